#ifndef ACQDEVOUTSYNC_H
#define ACQDEVOUTSYNC_H

#include "acq/core/acqerror.h"

namespace Acq {

class Device;
class DeviceInfo;
class DevOutSyncConfig;

// Synchronous output function of a device.
// So far only the part the device lifecycle calls: following the configuration and the type information,
// and the stop that close runs. Without a started generation the stop has nothing to do.
class DevOutSync
{
public:
    explicit DevOutSync(Device *dev);
    virtual ~DevOutSync();

    void setOutSyncConfig(DevOutSyncConfig *config) { m_config = config; }
    DevOutSyncConfig *outSyncConfig() const { return m_config; }
    void updateTypeInfo(const DeviceInfo &devInfo);
    void outSyncGenStop(AcqError &err);

    Device *device() const { return m_device; }

private:
    Device *m_device;
    DevOutSyncConfig *m_config = nullptr;
};

} // namespace Acq

#endif // ACQDEVOUTSYNC_H
