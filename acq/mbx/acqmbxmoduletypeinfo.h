#ifndef ACQMBXMODULETYPEINFO_H
#define ACQMBXMODULETYPEINFO_H

#include "acq/devices/acqdevicetypeinfo.h"
#include "acq/devices/acqdevsyncmarks.h"

namespace Acq {

// Reception of the crate's START and SECOND marks.
class MBXSyncMarksRecvInfo : public DevSyncMarksRecvInfo
{
public:
    QList<const DevSyncMarkType *> syncMarkTypes() const override;
};

// Base of the type information of every crate module model.
class MBXModuleTypeInfo : public DeviceTypeInfo
{
public:
    const DeviceTypeSeries *series() const override;
    int maxChildCount() const override { return 0; }
    // The model's own reception description when it has one.
    const DevSyncMarksRecvInfo *syncMarksRecvInfo() const override;
    QList<const DeviceInterface *> supportedConInterfaces() const override;

protected:
    MBXModuleTypeInfo() = default;
};

} // namespace Acq

#endif // ACQMBXMODULETYPEINFO_H
