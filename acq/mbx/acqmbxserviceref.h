#ifndef ACQMBXSERVICEREF_H
#define ACQMBXSERVICEREF_H

#include "acq/devices/acqdeviceref.h"

#include <QCoreApplication>

namespace Acq {

// A crate server, found by IPv4 address and TCP port.
class MBXServiceRef : public DeviceRef
{
    Q_DECLARE_TR_FUNCTIONS(Acq::MBXServiceRef)
public:
    static constexpr quint32 localAddr = 0x7F000001;
    static constexpr quint16 defaultPort = 11111;

    explicit MBXServiceRef(quint32 addr = localAddr);
    MBXServiceRef(const MBXServiceRef &other) = default;

    DeviceRef *clone() const override;
    int deviceMatch(const Device *dev) const override;
    bool isSameDevice(const DeviceRef &other) const override;
    bool serialBased() const override { return false; }
    bool autoDetectable() const override { return false; }
    QString refType() const override;
    int position() const override { return 0; }
    void save(QJsonObject &obj) const override;
    void load(const QJsonObject &obj) override;
    QString displayText() const override;
    QString key() const override;
    bool ifaceSignificant() const override { return false; }

    quint32 addr() const { return m_addr; }
    // Also sets the interface: "unk" for the local address, else "eth".
    void setAddr(quint32 addr);
    quint16 port() const { return m_port; }
    void setPort(quint16 port) { m_port = port; }
    bool customPortEnabled() const { return m_customPort; }
    void setCustomPortEnabled(bool en) { m_customPort = en; }
    // The port when the custom-port flag is set, else the default port.
    quint16 effectivePort() const { return m_customPort ? m_port : defaultPort; }

    bool isLocalDefault() const;
    bool isSameAddress(const MBXServiceRef &other) const;

    static QString refTypeName();
    static QString addrText(quint32 addr);
    // Dotted form of exactly four numbers 0..255.
    static bool parseAddr(const QString &text, quint32 *addr);

private:
    quint32 m_addr = localAddr;
    quint16 m_port = defaultPort;
    bool m_customPort = false;
};

} // namespace Acq

#endif // ACQMBXSERVICEREF_H
