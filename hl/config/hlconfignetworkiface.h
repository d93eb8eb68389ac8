#ifndef HLCONFIGNETWORKIFACE_H
#define HLCONFIGNETWORKIFACE_H

#include "hl/config/hlconfigobject.h"
#include "hl/config/hlnetworkifaceprovider.h"

// The network interface a feature is bound to: whether one is chosen, its system name (the identity) and
// its human-readable name at the time of choosing.
class HLConfigNetworkIface : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigNetworkIface(HLConfig *root, QObject *parent = nullptr);
    HLConfigNetworkIface(const HLConfigNetworkIface &other, QObject *parent = nullptr);
    ~HLConfigNetworkIface() override;

    HLConfigNetworkIface &operator=(const HLConfigNetworkIface &other);
    // Same flag and system name; the display name does not count.
    bool operator==(const HLConfigNetworkIface &other) const;
    bool operator!=(const HLConfigNetworkIface &other) const { return !(*this == other); }

    bool isEnabled() const { return m_enabled; }
    const QString &ifaceName() const { return m_ifaceName; }
    const QString &ifaceDisplayName() const { return m_ifaceDisplayName; }
    void setEnabled(bool enabled);
    void setIfaceName(const QString &name);
    void setIfaceDisplayName(const QString &name);

    QString displayText() const;
    bool matches(const HLNetworkIfaceInfo &iface) const;
    bool matches(const QNetworkInterface &iface) const;
    void setFromSelection(const HLNetworkIfaceInfo &iface);
    void setFromSelection(const QNetworkInterface &iface);

    // Not enabled: an invalid interface and no error. Otherwise the first interface of that name, or an
    // invalid one and -304. provider null: HLNetworkIfaceProvider::current().
    HLNetworkIfaceInfo resolveIface(AcqError &err, const HLNetworkIfaceProvider *provider = nullptr) const;
    // The interface's first IPv4 address; -305 when it has none, resolveIface's error when it is missing.
    QHostAddress resolveAddress(AcqError &err, const HLNetworkIfaceProvider *provider = nullptr) const;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    bool m_enabled = false;
    QString m_ifaceName;
    QString m_ifaceDisplayName;
};

#endif // HLCONFIGNETWORKIFACE_H
