#ifndef ACQDEVICETYPEINFO_H
#define ACQDEVICETYPEINFO_H

#include <QList>
#include <QString>

namespace Acq {

class DeviceTypeSeries;
class DeviceInterface;
class DevAdcInfo;
class DevAdcTareInfo;
class DevOutInfo;
class DevInDigInfo;
class DevInCntrInfo;
class DevSyncMarksGenInfo;
class DevSyncMarksRecvInfo;

// What a device type (or one modification of it) is and can do. Static instances are process-wide
// singletons; a dynamic one is built from what the hardware reports and belongs to its DeviceInfo.
class DeviceTypeInfo
{
public:
    virtual QString typeName() const = 0;
    virtual QString displayName() const { return typeName(); }
    virtual QString modificationName() const { return typeName(); }
    virtual const DeviceTypeSeries *series() const = 0;
    virtual int maxChildCount() const { return 0; }
    virtual const DevAdcInfo *adcInfo() const { return nullptr; }
    virtual const DevAdcTareInfo *adcTareInfo() const { return nullptr; }
    virtual const DevOutInfo *outInfo() const { return nullptr; }
    virtual const DevInDigInfo *inDigInfo() const { return nullptr; }
    virtual const DevInCntrInfo *inCntrInfo() const { return nullptr; }
    virtual const DevSyncMarksGenInfo *syncMarksGenInfo() const { return nullptr; }
    virtual const DevSyncMarksRecvInfo *syncMarksRecvInfo() const { return nullptr; }
    // A static type answers itself; a dynamic one a new copy owned by the caller.
    virtual const DeviceTypeInfo *clone() const { return this; }
    virtual ~DeviceTypeInfo() = default;
    virtual QList<const DeviceTypeInfo *> modificationList() const = 0;
    virtual QList<const DeviceTypeInfo *> visibleModificationList() const { return modificationList(); }
    virtual bool isSameType(const DeviceTypeInfo *other) const { return other && typeName() == other->typeName(); }
    virtual QList<const DeviceInterface *> supportedConInterfaces() const = 0;
    virtual bool isDynamic() const { return false; }

protected:
    DeviceTypeInfo() = default;
    DeviceTypeInfo(const DeviceTypeInfo &) = default;
    DeviceTypeInfo &operator=(const DeviceTypeInfo &) = delete;
};

} // namespace Acq

#endif // ACQDEVICETYPEINFO_H
