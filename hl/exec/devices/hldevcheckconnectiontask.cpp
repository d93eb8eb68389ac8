/*
 * Tries to open one device and reports how that went. exec() hands an open context to the devices
 * monitor, waits on that context for the result and passes the error both to the task's status
 * and, with a message, to the tracker.
 */
#include "hl/exec/devices/hldevcheckconnectiontask.h"

#include "acq/devices/acqdevice.h"
#include "acq/devices/acqdeviceref.h"
#include "hl/core/hlerrortracker.h"
#include "hl/core/hlopinfo.h"
#include "hl/exec/devices/hldevicesmonitor.h"

#include <QCoreApplication>

namespace {

class CheckConnectionOp final : public HLOpTypeDescription
{
public:
    QString name() const override
    {
        return QCoreApplication::translate("HLDevCheckConnectionTask", "Check device connection");
    }
};

} // namespace

HLDevCheckConnectionTask::HLDevCheckConnectionTask(const Acq::DeviceRef *ref, HLErrorTracker *errorTracker)
    : m_ref(ref ? ref->clone() : nullptr)
    , m_errorTracker(errorTracker)
{}

HLDevCheckConnectionTask::~HLDevCheckConnectionTask() = default;

const HLOpTypeDescription *HLDevCheckConnectionTask::opType()
{
    // A single static object keeps the returned pointer valid after the call and equal from call
    // to call.
    static const CheckConnectionOp op;
    return &op;
}

void HLDevCheckConnectionTask::exec(AcqError &err)
{
    if (m_errorTracker)
        m_errorTracker->clear();
    auto ctx = QSharedPointer<HLDevicesOpenContext>::create(m_ref.get());
    HLDevicesMonitor::instance()->requestOpenDevs(ctx, true);
    // value(0) gives a null pointer when the result list is empty; err is then left as it came.
    const QSharedPointer<HLDeviceState> state = ctx->waitResult().value(0);
    if (!state)
        return;
    err.keepFirst(state->error());
    if (!state->error().isSuccess() && m_errorTracker)
        m_errorTracker->addErrorMsg(tr("Cannot open specified device"), state->error());
    // Tested apart from the error, so a device that was delivered along with an error is closed
    // too.
    if (state->device())
        state->device()->close();
}
