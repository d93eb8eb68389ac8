/*
 * Gives the answers shared by crate module models: their series, their connection interface and,
 * for models that receive them, the crate's sync marks.
 */
#include "acq/mbx/acqmbxmoduletypeinfo.h"

#include "acq/devices/acqdeviceinterface.h"
#include "acq/devices/acqdevicetypeseries.h"
#include "acq/mbx/acqmbxsyncmarktypes.h"

namespace Acq {

QList<const DevSyncMarkType *> MBXSyncMarksRecvInfo::syncMarkTypes() const
{
    return {&MBXSyncMarkTypes::start(), &MBXSyncMarkTypes::second()};
}

const DeviceTypeSeries *MBXModuleTypeInfo::series() const
{
    return &DeviceTypeStdSeries::mbx();
}

const DevSyncMarksRecvInfo *MBXModuleTypeInfo::syncMarksRecvInfo() const
{
    // Cross-cast within the object: a model that also derives from MBXSyncMarksRecvInfo returns
    // that part of itself, any other returns null.
    return dynamic_cast<const MBXSyncMarksRecvInfo *>(this);
}

QList<const DeviceInterface *> MBXModuleTypeInfo::supportedConInterfaces() const
{
    return {&DeviceInterfaces::mbxModule()};
}

} // namespace Acq
