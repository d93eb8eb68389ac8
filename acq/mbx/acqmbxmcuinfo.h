#ifndef ACQMBXMCUINFO_H
#define ACQMBXMCUINFO_H

#include "acq/devices/acqdeviceinfo.h"

namespace Acq {

// A crate module that reports its microcontroller firmware version as text ("McuVer").
class MBXMcuInfo : public DeviceInfo
{
public:
    MBXMcuInfo(const DeviceTypeInfo *type, const QString &serial, const QString &mcuVer);
    MBXMcuInfo(const MBXMcuInfo &other) = default;

    DeviceInfo *clone() const override;
    const QString &mcuVer() const { return m_mcuVer; }

protected:
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;

private:
    QString m_mcuVer;
};

} // namespace Acq

#endif // ACQMBXMCUINFO_H
