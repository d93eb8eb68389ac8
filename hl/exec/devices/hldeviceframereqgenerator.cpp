/*
 * Asks a device for a frame when an event channel switches on. processData() watches the blocks
 * and emits eventActivated, and a queued connection takes that to the task, so the device call
 * does not hold up the delivery of data. setDevice() has to come before start(), because the task
 * takes the frame request pointer when it is made. Ending takes stopRequest() and then stop(),
 * which waits for the task.
 */
#include "hl/exec/devices/hldeviceframereqgenerator.h"

#include "acq/devices/acqdevice.h"
#include "acq/devices/input/acqdevinframereq.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/core/hlerrortracker.h"
#include "hl/exec/blocks/hlchanneldata.h"
#include "hl/exec/devices/hlsessiontasks.h"

HLDeviceFrameReqTask::HLDeviceFrameReqTask(Acq::DevInFrameReq *devInFrameReq, HLErrorTracker *errorTracker,
                                           const QString &deviceName)
    : m_devInFrameReq(devInFrameReq)
    , m_errorTracker(errorTracker)
    , m_deviceName(deviceName)
{}

bool HLDeviceFrameReqTask::protStart()
{
    m_active = true;
    return true;
}

void HLDeviceFrameReqTask::protStop()
{
    // Frame requests still queued at this point are dropped by the m_active test in
    // requestFrame().
    m_active = false;
}

void HLDeviceFrameReqTask::requestFrame()
{
    if (!m_active || !m_devInFrameReq)
        return;
    AcqError err;
    // A failed request is reported and leaves the task active, so the next event tries again.
    m_devInFrameReq->frameRequest(err);
    if (!err.isSuccess() && m_errorTracker)
        m_errorTracker->addErrorMsg(
            tr("Frame request programmaticaly generation error for device '%1'").arg(m_deviceName), err);
}

HLDeviceFrameReqGenerator::HLDeviceFrameReqGenerator(HLConfigDevice *deviceConfig, HLErrorTracker *errorTracker)
    : m_errorTracker(errorTracker)
    , m_deviceName(deviceConfig->displayName())
    , m_tasks(new HLSessionTasks)
{
    // Only the input's first channel gives the event. Without a generator, an input or a channel
    // the id stays empty and start() does nothing.
    HLConfigDeviceFrameReqGen *gen = deviceConfig->frameReqGen();
    const QList<HLConfigChannel *> channels =
        gen && gen->input() ? gen->input()->channels() : QList<HLConfigChannel *>();
    if (!channels.isEmpty())
        m_eventChannelId = channels.first()->configKey();
}

HLDeviceFrameReqGenerator::~HLDeviceFrameReqGenerator()
{
    // Both calls are needed: stop() returns at once unless a stop was requested, and the task
    // would then outlast this destructor's wait.
    stopRequest();
    stop();
}

void HLDeviceFrameReqGenerator::setDevice(const QSharedPointer<Acq::Device> &device)
{
    // Only a raw pointer is kept, not a share in the device, so the caller must keep the device
    // alive while the task runs.
    m_devInFrameReq = device ? device->devInFrameReq() : nullptr;
}

void HLDeviceFrameReqGenerator::start()
{
    if (m_eventChannelId.isEmpty() || m_task)
        return;
    m_task = new HLDeviceFrameReqTask(m_devInFrameReq, m_errorTracker, m_deviceName);
    m_stopRequested = false;
    connect(this, &HLDeviceFrameReqGenerator::eventActivated, m_task, &HLDeviceFrameReqTask::requestFrame,
            Qt::QueuedConnection);
    m_tasks->launch(m_task, QStringLiteral("axw-framereq"));
}

void HLDeviceFrameReqGenerator::stopRequest()
{
    // The task ends only on this request, so it is still there.
    if (m_task && !m_stopRequested) {
        // The flag limits repeated calls to one request and tells stop() that waiting will come to
        // an end.
        m_stopRequested = true;
        m_task->stopRequest();
    }
}

void HLDeviceFrameReqGenerator::stop()
{
    // Without a request the task would run on, and the wait below would not return.
    if (!m_task || !m_stopRequested)
        return;
    m_tasks->waitGone();
    // A null task lets start() launch a new one.
    m_task = nullptr;
}

void HLDeviceFrameReqGenerator::processData(const HLMapIndex &, const HLChannelDataConstPtr &block)
{
    // Data types are told apart by address; this match is what makes the static_cast below valid.
    if (!block || &block->dataType() != &HLChannelDataTypes::events())
        return;
    const auto &event = static_cast<const HLChannelEventData &>(*block);
    // Only a change to the on state counts: states 0, 1, 1, 0, 1 with each difference flagged as
    // changed give two requests.
    if (event.changed() && event.state())
        emit eventActivated();
}

void HLDeviceFrameReqGenerator::processDataFlush(const HLMapIndex &) {}

void HLDeviceFrameReqGenerator::processSegmentBreak(const HLMapIndex &) {}
