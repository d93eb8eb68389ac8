#ifndef ACQMBXCRATEINFO_H
#define ACQMBXCRATEINFO_H

#include "acq/devices/acqdeviceinfo.h"

namespace Acq {

class MBXCrateTypeInfo;

// A crate: its model and serial plus the version texts its descriptor reports.
class MBXCrateInfo : public DeviceInfo
{
public:
    MBXCrateInfo(const MBXCrateTypeInfo &type, const QString &serial);
    MBXCrateInfo(const MBXCrateInfo &other) = default;

    DeviceInfo *clone() const override;

    QString firmwareVer;
    QString fpgaVer;
    QString bootldrVer;
    QString boardRev;

protected:
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;
};

} // namespace Acq

#endif // ACQMBXCRATEINFO_H
