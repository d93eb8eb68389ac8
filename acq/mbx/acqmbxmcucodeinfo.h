#ifndef ACQMBXMCUCODEINFO_H
#define ACQMBXMCUCODEINFO_H

#include "acq/devices/acqdeviceinfo.h"

namespace Acq {

// A crate module that reports its firmware version as a 16-bit code (upper byte major, lower byte minor),
// stored as that number ("McuVer").
class MBXMcuCodeInfo : public DeviceInfo
{
public:
    MBXMcuCodeInfo(const DeviceTypeInfo *type, const QString &serial, quint16 mcuVer);
    MBXMcuCodeInfo(const MBXMcuCodeInfo &other) = default;

    quint16 mcuVer() const { return m_mcuVer; }
    // "major.minor" in decimal.
    QString mcuVerStr() const;

protected:
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;

private:
    quint16 m_mcuVer;
};

} // namespace Acq

#endif // ACQMBXMCUCODEINFO_H
