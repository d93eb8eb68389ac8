/*
 * Stores the latest error, success included, but signals only failures.
 */
#include "acq/devices/output/acqdevoutsyncmodeimpl.h"

namespace Acq {

void DevOutSyncStatusTracker::setError(AcqError err)
{
    m_lastError = err;
    if (!err.isSuccess())
        emit errorOccured(err);
}

} // namespace Acq
