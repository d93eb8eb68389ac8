/*
 * Carries a crate's four version texts and moves them between the object and JSON under fixed
 * keys. The crate type and serial go to the base class.
 */
#include "acq/mbx/acqmbxcrateinfo.h"

#include "acq/mbx/acqmbxcratetypeinfo.h"
#include "acq/core/acqstdconfigkeys.h"

namespace Acq {

namespace {
const QLatin1String firmwareKey("FirmwareVer");
const QLatin1String bootldrKey("BootldrVer");
} // namespace

MBXCrateInfo::MBXCrateInfo(const MBXCrateTypeInfo &type, const QString &serial)
    : DeviceInfo(&type, serial)
{}

// The defaulted copy constructor takes over the four texts as well, so a new member is cloned
// without changes here.
DeviceInfo *MBXCrateInfo::clone() const
{
    return new MBXCrateInfo(*this);
}

void MBXCrateInfo::protSave(QJsonObject &obj) const
{
    obj[firmwareKey] = firmwareVer;
    obj[StdConfigKeys::fpgaVer()] = fpgaVer;
    obj[bootldrKey] = bootldrVer;
    obj[StdConfigKeys::boardRev()] = boardRev;
}

// A missing key gives an empty text, so no value from before the load remains.
void MBXCrateInfo::protLoad(const QJsonObject &obj)
{
    firmwareVer = obj.value(firmwareKey).toString();
    fpgaVer = obj.value(StdConfigKeys::fpgaVer()).toString();
    bootldrVer = obj.value(bootldrKey).toString();
    boardRev = obj.value(StdConfigKeys::boardRev()).toString();
}

} // namespace Acq
