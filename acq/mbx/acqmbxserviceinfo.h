#ifndef ACQMBXSERVICEINFO_H
#define ACQMBXSERVICEINFO_H

#include "acq/devices/acqdeviceinfo.h"
#include "acq/devices/acqdevicetypeinfo.h"

namespace Acq {

// The crate server "mbxd" as a device type.
class MBXServiceTypeInfo : public DeviceTypeInfo
{
public:
    static const MBXServiceTypeInfo &defaultTypeInfo();

    QString typeName() const override;
    const DeviceTypeSeries *series() const override;
    int maxChildCount() const override;
    QList<const DeviceTypeInfo *> modificationList() const override;
    QList<const DeviceInterface *> supportedConInterfaces() const override;

private:
    MBXServiceTypeInfo() = default;
};

// A crate server with its version: one byte per dotted part, most significant first; 0 when never asked.
class MBXServiceInfo : public DeviceInfo
{
public:
    explicit MBXServiceInfo(quint32 version = 0);
    MBXServiceInfo(const MBXServiceInfo &other) = default;

    DeviceInfo *clone() const override;

    quint32 version() const { return m_version; }
    // "a.b.c.d"; empty for version 0.
    QString verStr() const;
    static QString verStr(quint32 version);

protected:
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;

private:
    quint32 m_version;
};

} // namespace Acq

#endif // ACQMBXSERVICEINFO_H
