/*
 * Declares the settings of a crate server connection: a buffer item with a switch and two sizes,
 * and the configuration that owns it. MBXService reads the item when it is configured and sends
 * the sizes to the server if the switch is on.
 */
#ifndef ACQMBXSERVICECONFIG_H
#define ACQMBXSERVICECONFIG_H

#include "acq/devices/acqdeviceconfig.h"

namespace Acq {

// Module buffer sizes the crate server is told (key "MbxdModulesBufs"), in 32-bit words.
class MBXServiceModuleBufConfig : public DeviceConfigIface
{
    Q_OBJECT
public:
    // 524288 words of 4 bytes are 2 MiB.
    static constexpr int defaultSendBufSize = 524288;
    // 1048576 words are 4 MiB, twice the sending size.
    static constexpr int defaultRecvBufSize = 1048576;

    explicit MBXServiceModuleBufConfig(QObject *parent = nullptr);
    MBXServiceModuleBufConfig(const MBXServiceModuleBufConfig &other);

    QString key() const override;

    bool isEnabled() const { return m_enabled; }
    int sendBufSize() const { return m_sendBufSize; }
    int recvBufSize() const { return m_recvBufSize; }

public slots:
    void setEnabled(bool en);
    void setSendBufSize(int words);
    void setRecvBufSize(int words);

protected:
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;

private:
    // Off at first, so the sizes below have no effect on a server until someone enables them.
    bool m_enabled = false;
    int m_sendBufSize = defaultSendBufSize;
    int m_recvBufSize = defaultRecvBufSize;
};

// Configuration of a crate server connection.
class MBXServiceConfig : public DeviceConfig
{
    Q_OBJECT
public:
    explicit MBXServiceConfig(QObject *parent = nullptr);
    MBXServiceConfig(const MBXServiceConfig &other);

    QString typeName() const override;
    DeviceConfig *clone() const override;

    // The item belongs to the configuration and lives as long as it does; callers must not delete
    // it.
    MBXServiceModuleBufConfig *moduleBufConfig() const { return m_bufs; }

    static QString typeNameText();

protected:
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;

private:
    // Call once per object, after m_bufs is set: it connects a signal, and a second call would
    // connect it twice.
    void attach();

    MBXServiceModuleBufConfig *m_bufs;
};

} // namespace Acq

#endif // ACQMBXSERVICECONFIG_H
