/*
 * Remembers the owning device; type updates and the generation stop do nothing and leave err
 * untouched.
 */
#include "acq/devices/acqdevoutsync.h"

namespace Acq {

DevOutSync::DevOutSync(Device *dev)
    : m_device(dev)
{}

DevOutSync::~DevOutSync() = default;

void DevOutSync::updateTypeInfo(const DeviceInfo &) {}

void DevOutSync::outSyncGenStop(AcqError &) {}

} // namespace Acq
