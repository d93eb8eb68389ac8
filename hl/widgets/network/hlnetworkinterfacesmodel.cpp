/*
 * Lists network interfaces as a read-only table, where each column is a parameter object that
 * turns an interface into text. refreshList takes a snapshot from the system and passes it to
 * setInterfaces, which replaces the rows with heap copies. The model must delete these copies
 * itself, both on replacement and on destruction.
 */
#include "hl/widgets/network/hlnetworkinterfacesmodel.h"

#include <QCoreApplication>

namespace {
// Common part of the columns: a concrete column supplies its title, width and text, and this class
// answers the model's queries from them.
class HLNetworkInterfacesModelParam : public TableParameter<QNetworkInterface *>
{
public:
    bool isReadOnly(QNetworkInterface *) const override { return true; }
    bool keepsReadOnlyBackground(QNetworkInterface *iface) const override
    {
        // False for an interface that is down, which gives its cells the read-only background.
        return iface->flags().testFlag(QNetworkInterface::IsUp);
    }
    QVariant value(QNetworkInterface *iface, int role) const override
    {
        // Roles other than display get an invalid QVariant, so only the text comes from here.
        return role == Qt::DisplayRole ? QVariant(text(*iface)) : QVariant();
    }
    virtual QString text(const QNetworkInterface &iface) const = 0;
};

class HLNetworkInterfacesModelParamName final : public HLNetworkInterfacesModelParam
{
public:
    QString name() const override { return QCoreApplication::translate("HLNetworkInterfacesModel", "Name"); }
    int defaultWidth() const override { return 180; }
    QString text(const QNetworkInterface &iface) const override { return iface.humanReadableName(); }
};

// Shows the system name, the same value by which the selection dialog finds the configured
// interface.
class HLNetworkInterfacesModelParamID final : public HLNetworkInterfacesModelParam
{
public:
    QString name() const override { return QCoreApplication::translate("HLNetworkInterfacesModel", "Identifier"); }
    int defaultWidth() const override { return 180; }
    QString text(const QNetworkInterface &iface) const override { return iface.name(); }
};

class HLNetworkInterfacesModelParamHwAddr final : public HLNetworkInterfacesModelParam
{
public:
    QString name() const override { return QCoreApplication::translate("HLNetworkInterfacesModel", "MAC Address"); }
    int defaultWidth() const override { return 150; }
    QString text(const QNetworkInterface &iface) const override { return iface.hardwareAddress(); }
};

// Only IPv4 addresses are listed. An interface with two of them and one IPv6 address shows the
// two, separated by "; "; one with IPv6 alone has an empty cell.
class HLNetworkInterfacesModelParamIpAddr final : public HLNetworkInterfacesModelParam
{
public:
    QString name() const override { return QCoreApplication::translate("HLNetworkInterfacesModel", "IP Address"); }
    int defaultWidth() const override { return 150; }
    QString text(const QNetworkInterface &iface) const override
    {
        QStringList addresses;
        const QList<QNetworkAddressEntry> entries = iface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries)
            if (!entry.ip().isNull() && entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                addresses << entry.ip().toString();
        return addresses.join(QStringLiteral("; "));
    }
};
} // namespace

HLNetworkInterfacesModel::HLNetworkInterfacesModel(QObject *parent)
    : TableParamsModel<QNetworkInterface>(parent)
{
    addParam(new HLNetworkInterfacesModelParamName);
    addParam(new HLNetworkInterfacesModelParamID);
    addParam(new HLNetworkInterfacesModelParamHwAddr);
    addParam(new HLNetworkInterfacesModelParamIpAddr);
}

HLNetworkInterfacesModel::~HLNetworkInterfacesModel()
{
    clearOwned();
}

// Each pointer leaves the list before its object is deleted, so the removal code never meets a
// dangling item. The loop relies on removeItem shortening the list.
void HLNetworkInterfacesModel::clearOwned()
{
    while (!items.isEmpty()) {
        QNetworkInterface *iface = items.first();
        removeItem(0);
        delete iface;
    }
}

void HLNetworkInterfacesModel::refreshList()
{
    setInterfaces(QNetworkInterface::allInterfaces());
}

// Deletes the former copies, so pointers from interfaceAt must not be kept across this call. An
// empty list leaves an empty table.
void HLNetworkInterfacesModel::setInterfaces(const QList<QNetworkInterface> &ifaces)
{
    beginResetModel();
    clearOwned();
    for (const QNetworkInterface &iface : ifaces) {
        items.append(new QNetworkInterface(iface));
        // Called after the append, so the index is that of the new last item: the third interface
        // is reported as 2.
        itemAdded(items.size() - 1, items.last());
    }
    endResetModel();
}
