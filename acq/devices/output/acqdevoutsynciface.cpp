/*
 * Default behaviour of the output primitives: the flush is built from the device's unsent-data
 * calls, and the waits answer true at once, so a start or switch counts as confirmed unless a
 * device overrides them.
 */
#include "acq/devices/output/acqdevoutsynciface.h"

#include "acq/core/acqstderrors.h"

namespace Acq {

void DevOutSyncIfaceSend::outSyncFlush(int timeoutMs, AcqError &err)
{
    if (err.isSuccess() && outSyncHasUnsentData()) {
        outSyncSendUnsentData(timeoutMs, err);
        if (err.isSuccess() && outSyncHasUnsentData())
            err = StdErrors::sendBufferFull();
    }
    // A separate error lets the drop run after a failure, which keepFirst then preserves.
    AcqError dropErr;
    outSyncDropUnsentData(dropErr);
    err.keepFirst(dropErr);
}

bool DevOutSyncIfaceStream::outStreamStartWait(int, AcqError &)
{
    return true;
}

int DevOutSyncIfaceCycle::outCycleMaxPoints(const DevOutSyncGenerator &) const
{
    return 0;
}

bool DevOutSyncIfaceCycle::outCycleStartWait(int, AcqError &)
{
    return true;
}

bool DevOutSyncIfaceCycle::outCycleSwitchWait(int, AcqError &)
{
    return true;
}

} // namespace Acq
