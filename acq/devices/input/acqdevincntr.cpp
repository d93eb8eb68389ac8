/*
 * Runs the model's counter start and stop hooks and tracks the running state, which is set only
 * after both start steps succeed and cleared only after a stop without error.
 */
#include "acq/devices/input/acqdevincntr.h"

#include "acq/devices/acqdevice.h"

namespace Acq {

void DevInCntr::cntrStart(AcqError &err)
{
    protCntrPreStart(err);
    if (err.isSuccess())
        protCntrStart(err);
    if (err.isSuccess())
        m_running = true;
}

void DevInCntr::cntrStop(AcqError &err)
{
    protCntrPreStop(err);
    // The stop is attempted even after a failed pre-stop, with its own error object so that the
    // earlier error isn't passed into it.
    AcqError stopErr;
    protCntrStop(stopErr);
    err.keepFirst(stopErr);
    if (err.isSuccess())
        m_running = false;
}

DevInCntrConfig *DevInCntr::inCntrConfig() const
{
    const QSharedPointer<DeviceConfig> cfg = m_device ? m_device->config() : QSharedPointer<DeviceConfig>();
    return cfg ? cfg->inCntrConfig() : nullptr;
}

} // namespace Acq
