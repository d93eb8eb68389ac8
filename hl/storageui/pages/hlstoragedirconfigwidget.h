#ifndef HLSTORAGEDIRCONFIGWIDGET_H
#define HLSTORAGEDIRCONFIGWIDGET_H

#include "hl/storage/hlconfigstorage.h"
#include "hl/widgets/edits/hltextchangeinfo.h"
#include "hl/widgets/hlconfigfileselectionwidget.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>

// The store directory of the Storage page: typed or chosen with the browse button. With editing each change is an
// HLStorageConfigOpSetDir (quick typing is one step) and the line follows the storage's directory; without it
// the line changes nothing. An emptied line shows the default location once editing finishes. GUI thread only.
class HLStorageDirConfigWidget : public HLConfigFileSelectionWidget
{
    Q_OBJECT
public:
    explicit HLStorageDirConfigWidget(QWidget *parent = nullptr);
    ~HLStorageDirConfigWidget() override;

    // storage may be null (an empty line); binding again drops the previous connections.
    void setConfig(HLConfigStorage *storage, bool editEnabled);
    HLConfigStorage *storage() const { return m_storage; }

    // The first application-data location, where an unset store directory points.
    static QString defaultStoreDir();

public slots:
    void updateDir();
    void onEditingFinished();
    void setStorageDir(const HLTextChangeInfo &change);

protected:
    QString selectFile(QWidget *dialogParent, const QString &currentName) override;

private:
    void showDir();
    void disconnectAll();

    QPointer<HLConfigStorage> m_storage;
    bool m_updating = false;
    QList<QMetaObject::Connection> m_connections;
};

#endif // HLSTORAGEDIRCONFIGWIDGET_H
