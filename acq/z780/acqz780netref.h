/*
 * Identifies U780 and U240 modules on the network and carries their Ethernet settings. An address
 * reference holds what is needed to reach its module, while a service reference holds a name that
 * has to be paired with a record announced to the browser. References can be cloned and stored as
 * JSON; a service record owns a library handle, so it cannot be copied and is passed around by
 * shared pointer.
 */
#ifndef ACQZ780NETREF_H
#define ACQZ780NETREF_H

#include "acq/devices/acqdevicenetsvcrecord.h"
#include "acq/devices/acqdevicenetworkbrowser.h"
#include "acq/devices/acqdeviceref.h"
#include "platform/hwsim/z780/u780api.h"

#include <QHostAddress>

#include <array>
#include <optional>

namespace Acq {

// A U780 or U240 named by its IPv4 address and ports (reference type "u780ipaddr").
class z780DeviceRefIPAddr : public DeviceRef
{
public:
    static constexpr quint16 defaultCmdPort = U780_DEFAULT_CMD_PORT;
    static constexpr quint16 defaultDataPort = U780_DEFAULT_DATA_PORT;

    z780DeviceRefIPAddr(const DeviceInfo &info, const QHostAddress &addr, int conTimeoutMs);
    z780DeviceRefIPAddr(const z780DeviceRefIPAddr &other);
    explicit z780DeviceRefIPAddr(const QJsonObject &obj);

    DeviceRef *clone() const override { return new z780DeviceRefIPAddr(*this); }
    int deviceMatch(const Device *dev) const override;
    bool isSameDevice(const DeviceRef &other) const override;
    bool serialBased() const override { return false; }
    // False makes the resolver create a device from the reference itself, since no bus listing or
    // browse would bring it up.
    bool autoDetectable() const override { return false; }
    bool ifaceSignificant() const override { return true; }
    QString refType() const override { return refTypeName(); }
    QString displayText() const override;
    QString key() const override;
    void save(QJsonObject &obj) const override;
    void load(const QJsonObject &obj) override;

    const QHostAddress &address() const { return m_addr; }
    // Takes any address, but makeDevRecord() can pass on only IPv4.
    void setAddress(const QHostAddress &addr) { m_addr = addr; }
    int conTimeout() const { return m_conTimeout; }
    bool customPorts() const { return m_customPorts; }
    quint16 cmdPort() const { return m_cmdPort; }
    quint16 dataPort() const { return m_dataPort; }
    // Use the effective ports to compare or connect; cmdPort() and dataPort() return the stored
    // numbers even while custom ports are off.
    quint16 effectiveCmdPort() const { return m_customPorts ? m_cmdPort : defaultCmdPort; }
    quint16 effectiveDataPort() const { return m_customPorts ? m_dataPort : defaultDataPort; }
    void setCustomPorts(bool en, quint16 cmdPort, quint16 dataPort);

    // Fills record for this address; the library's code (0 on success).
    int makeDevRecord(Z780_DEV_RECORD *record) const;

    // Static, so the resolver can test a reference's type before casting it. The text identifies
    // the reference kind, so it has to differ from that of z780DeviceRefNetSvc.
    static QString refTypeName() { return QStringLiteral("u780ipaddr"); }

private:
    QHostAddress m_addr;
    // The same value load() falls back to when the JSON has no timeout; keep the two in step.
    int m_conTimeout = 3000;
    bool m_customPorts = false;
    quint16 m_cmdPort = defaultCmdPort;
    quint16 m_dataPort = defaultDataPort;
};

class z780NetSvcRecord;

// A U780 or U240 named by the instance name of its network service (reference type "u780ethsvc").
class z780DeviceRefNetSvc : public DeviceRef
{
public:
    z780DeviceRefNetSvc(const DeviceInfo &info, const QString &instanceName, int conTimeoutMs);
    z780DeviceRefNetSvc(const z780DeviceRefNetSvc &other) = default;
    explicit z780DeviceRefNetSvc(const QJsonObject &obj);

    DeviceRef *clone() const override { return new z780DeviceRefNetSvc(*this); }
    int deviceMatch(const Device *dev) const override;
    bool isSameDevice(const DeviceRef &other) const override;
    bool serialBased() const override { return false; }
    // True makes the resolver skip this reference when it creates devices from addresses. The
    // device appears once the browser has a matching record, and the reference then supplies its
    // settings.
    bool autoDetectable() const override { return true; }
    bool ifaceSignificant() const override { return true; }
    QString refType() const override { return refTypeName(); }
    QString displayText() const override;
    QString key() const override;
    void save(QJsonObject &obj) const override;
    void load(const QJsonObject &obj) override;

    bool matchesRecord(const DeviceNetSvcRecord &record) const;
    const QString &instanceName() const { return m_instance; }
    void setInstanceName(const QString &name) { m_instance = name; }
    int conTimeout() const { return m_conTimeout; }

    static QString refTypeName() { return QStringLiteral("u780ethsvc"); }

private:
    QString m_instance;
    int m_conTimeout = 0;
};

// One announced U780 / U240 network service; owns the library's record.
class z780NetSvcRecord : public DeviceNetSvcRecord
{
public:
    // Takes over the handle, which the destructor frees, so the caller must not free it as well.
    explicit z780NetSvcRecord(U780_ETH_SVC_RECORD record);
    ~z780NetSvcRecord() override;
    // A copy would hold the same handle and free it a second time.
    z780NetSvcRecord(const z780NetSvcRecord &) = delete;
    z780NetSvcRecord &operator=(const z780NetSvcRecord &) = delete;

    QString instanceName() const override;
    QString deviceName() const override;
    QString serial() const override;
    QHostAddress ipv4Addr() const override;
    bool isSameInstance(const DeviceNetSvcRecord &other) const override;

    // Lends the handle: it is valid only while this object lives, so keep the shared pointer for
    // as long as the handle is in use.
    U780_ETH_SVC_RECORD record() const { return m_record; }

private:
    U780_ETH_SVC_RECORD m_record;
    // Filled by the const ipv4Addr(); null means not resolved yet.
    mutable QHostAddress m_addr;
};

// Follows the U780 / U240 service announcements on its own thread.
class z780NetworkBrowser : public DeviceNetworkBrowser
{
    Q_OBJECT
public:
    z780NetworkBrowser() = default;
    ~z780NetworkBrowser() override;

protected:
    // Runs until a stop is requested or the library reports an error, and does not restart the
    // browse after an error.
    void browseProcess() override;
};

// The Ethernet interface settings held by a U780 or U240.
struct z780IfaceSettings
{
    bool enabled = false;
    QString instanceName;
    QHostAddress addr{QStringLiteral("192.168.0.1")};
    QHostAddress mask{QStringLiteral("255.255.255.0")};
    QHostAddress gate;
    bool autoIp = false;
    bool userMacEnabled = false;
    // Six bytes, all zero until filled in; userMacEnabled is a separate flag, so a zero address
    // does not by itself say that the user's MAC is off.
    std::array<quint8, 6> userMac = {};
    std::array<quint8, 6> factoryMac = {};
    bool setNewPassword = false;
    QString newPassword;
    // Ports to write; unset keeps the device's own (they cannot be read back).
    std::optional<quint16> cmdPort;
    // Independent of cmdPort: either may be set alone. Test for a value before reading it, as an
    // unset port is not 0.
    std::optional<quint16> dataPort;
};

} // namespace Acq

#endif // ACQZ780NETREF_H
