#include "acqmbxmoduletypeinfo.h"

#include "acqdeviceinterface.h"
#include "acqdevicetypeseries.h"
#include "acqmbxsyncmarktypes.h"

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
    return dynamic_cast<const MBXSyncMarksRecvInfo *>(this);
}

QList<const DeviceInterface *> MBXModuleTypeInfo::supportedConInterfaces() const
{
    return {&DeviceInterfaces::mbxModule()};
}

} // namespace Acq
