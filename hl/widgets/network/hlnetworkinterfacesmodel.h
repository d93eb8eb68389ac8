#ifndef HLNETWORKINTERFACESMODEL_H
#define HLNETWORKINTERFACESMODEL_H

#include "hl/edit/tableparamsmodel.h"

#include <QNetworkInterface>

// The computer's network interfaces (copies owned by the model); interfaces that are down are greyed.
class HLNetworkInterfacesModel : public TableParamsModel<QNetworkInterface>
{
    Q_OBJECT
public:
    explicit HLNetworkInterfacesModel(QObject *parent = nullptr);
    ~HLNetworkInterfacesModel() override;

    const QNetworkInterface *interfaceAt(int row) const { return items.value(row); }
    // Replaces the list; tests hand in their own interfaces.
    void setInterfaces(const QList<QNetworkInterface> &ifaces);

public slots:
    void refreshList();

private:
    void clearOwned();
};

#endif // HLNETWORKINTERFACESMODEL_H
