/*
 * Runs one open request through the devices monitor and blocks the task's thread until the answer
 * is in. An error of the open ends the task; otherwise the device is configured if asked. The
 * caller's pointer is set last, once no step has failed.
 */
#include "hl/exec/devices/hldevopentask.h"

#include "acq/devices/acqdevice.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/core/hlerrortracker.h"
#include "hl/exec/devices/hldevicesmonitor.h"

HLDevOpenTask::HLDevOpenTask(HLConfigDevice *device, bool configure, HLErrorTracker *errorTracker,
                             QSharedPointer<Acq::Device> *result)
    : m_device(device)
    , m_configure(configure)
    , m_errorTracker(errorTracker)
    , m_result(result)
{}

void HLDevOpenTask::exec(AcqError &err)
{
    auto ctx = QSharedPointer<HLDevicesOpenContext>::create(m_device->ref());
    HLDevicesMonitor::instance()->requestOpenDevs(ctx, true);
    // One reference gives one state; value(0) yields null for an empty list.
    const QSharedPointer<HLDeviceState> state = ctx->waitResult().value(0);
    if (!state)
        return;
    err.keepFirst(state->error());
    if (!err.isSuccess()) {
        if (m_errorTracker)
            m_errorTracker->addErrorMsg(tr("Cannot open specified device"), err);
        return;
    }
    const QSharedPointer<Acq::Device> dev = state->device();
    if (!dev)
        return;
    if (m_configure) {
        dev->configure(m_device->devConfig(), err);
        if (!err.isSuccess()) {
            if (m_errorTracker)
                m_errorTracker->addErrorMsg(tr("Cannot configure device"), err);
            // A device that failed to configure is not handed out, so it is closed here.
            dev->close();
        }
    }
    if (err.isSuccess() && m_result)
        *m_result = dev;
}
