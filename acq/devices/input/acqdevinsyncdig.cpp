/*
 * Runs digital input start and stop as a preparatory step plus a device step, and sets the running
 * flag from their combined result.
 */
#include "acq/devices/input/acqdevinsyncdig.h"

#include "acq/devices/acqdevice.h"

namespace Acq {

void DevInSyncDig::inDigStart(AcqError &err)
{
    protInDigPreStart(err);
    if (err.isSuccess())
        protInDigStart(err);
    if (err.isSuccess())
        m_running = true;
}

void DevInSyncDig::inDigStop(AcqError &err)
{
    protInDigPreStop(err);
    // A fresh error object keeps a failed pre-stop from reaching protInDigStop() as input.
    AcqError stopErr;
    protInDigStop(stopErr);
    err.keepFirst(stopErr);
    if (err.isSuccess())
        m_running = false;
}

DevInDigConfig *DevInSyncDig::inDigConfig() const
{
    const QSharedPointer<DeviceConfig> cfg = m_device ? m_device->config() : QSharedPointer<DeviceConfig>();
    return cfg ? cfg->inDigConfig() : nullptr;
}

} // namespace Acq
