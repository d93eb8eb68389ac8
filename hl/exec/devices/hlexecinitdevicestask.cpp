/*
 * Opens the devices of a run together, then runs HLExecDeviceCtx::init for each opened one in a
 * background task and waits for all of them. A device that fails does not keep the others from
 * being initialised. The caller's err ends up with one first error, while the tracker gets open
 * failures here and init failures from the contexts.
 */
#include "hl/exec/devices/hlexecinitdevicestask.h"

#include "acq/devices/acqdevice.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/core/hlbgtasklauncher.h"
#include "hl/core/hlerrortracker.h"
#include "hl/exec/devices/hldevicesmonitor.h"
#include "hl/exec/devices/hlexecdevicectx.h"

HLExecInitDevicesTask::HLExecInitDevicesTask(const QList<HLExecDeviceCtx *> &deviceCtxs, HLErrorTracker *errorTracker)
    : m_deviceCtxs(deviceCtxs)
    , m_errorTracker(errorTracker)
{}

void HLExecInitDevicesTask::exec(AcqError &err)
{
    QList<const Acq::DeviceRef *> refs;
    for (HLExecDeviceCtx *ctx : qAsConst(m_deviceCtxs))
        refs << ctx->deviceConfig()->ref();
    auto openCtx = QSharedPointer<HLDevicesOpenContext>::create(refs);
    HLDevicesMonitor::instance()->requestOpenDevs(openCtx, true);
    const HLDeviceStateList states = openCtx->waitResult();

    HLBgMultiTaskWait wait;
    for (int i = 0; i < m_deviceCtxs.size(); ++i) {
        HLExecDeviceCtx *ctx = m_deviceCtxs.at(i);
        // States are matched to contexts by position, because refs was filled in the same order.
        // value(i) gives a null pointer if the list is shorter.
        const QSharedPointer<HLDeviceState> state = states.value(i);
        if (!state)
            continue;
        if (!state->error().isSuccess()) {
            if (m_errorTracker)
                m_errorTracker->addErrorMsg(tr("Connot open device '%1'").arg(ctx->displayName()), state->error());
            err.keepFirst(state->error());
            continue;
        }
        ctx->setDevice(state->device());
        if (state->device() && state->device()->isOpened()) {
            auto *task = new HLExecInitDeviceTask(ctx);
            // Registered before it is started, so the task cannot finish while the wait does not
            // know it.
            wait.addTask(task, ctx->deviceConfig()->instanceKey());
            HLBgTaskLauncher::instance()->startTask(task, true, QStringLiteral("axw-devinit"));
        }
    }
    wait.wait();

    // Open errors were kept earlier: if the first device fails in init and the second on opening,
    // err holds the second one's error.
    for (HLExecDeviceCtx *ctx : qAsConst(m_deviceCtxs)) {
        const std::optional<HLBgTaskStatus> status = wait.taskError(ctx->deviceConfig()->instanceKey());
        if (status)
            err.keepFirst(status->error);
    }
}

HLExecInitDeviceTask::HLExecInitDeviceTask(HLExecDeviceCtx *deviceCtx)
    : m_deviceCtx(deviceCtx)
{}

void HLExecInitDeviceTask::exec(AcqError &err)
{
    m_deviceCtx->init(err);
}
