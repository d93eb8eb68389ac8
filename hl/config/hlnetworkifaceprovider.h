#ifndef HLNETWORKIFACEPROVIDER_H
#define HLNETWORKIFACEPROVIDER_H

#include <QHostAddress>
#include <QList>
#include <QNetworkInterface>
#include <QString>

// What the configuration needs to know of one network interface of the computer.
struct HLNetworkIfaceInfo
{
    QString name;
    QString humanReadableName;
    QNetworkInterface::InterfaceFlags flags;
    QList<QHostAddress> addresses;

    bool isValid() const { return !name.isEmpty(); }
    // The system's interface of that name (invalid when it is gone).
    QNetworkInterface toInterface() const { return QNetworkInterface::interfaceFromName(name); }

    static HLNetworkIfaceInfo fromInterface(const QNetworkInterface &iface);
};

// The one way to the interfaces present at run time, so that tests can put their own in its place.
class HLNetworkIfaceProvider
{
public:
    virtual ~HLNetworkIfaceProvider();
    virtual QList<HLNetworkIfaceInfo> allInterfaces() const = 0;

    // The provider in use: the system's unless another was set.
    static const HLNetworkIfaceProvider &current();
    // Not owned; null goes back to the system's.
    static void setCurrent(const HLNetworkIfaceProvider *provider);
};

#endif // HLNETWORKIFACEPROVIDER_H
