/*
 * Turns the rising edge of an event channel into a frame request to the device. processData() runs
 * on the delivering thread and only emits a signal; the queued connection carries it to
 * requestFrame() on the thread the object lives in. start() hands the object to the task launcher,
 * and protStop() brings it back to its home thread. The active flag, set between protStart() and
 * protStop(), decides whether an arriving request is carried out.
 */
#include "hl/exec/hldeviceframereqgenerator.h"

#include "acq/devices/acqdevice.h"
#include "acq/devices/acqdevinframereq.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/core/hlbgtasklauncher.h"
#include "hl/core/hlerrortracker.h"
#include "hl/exec/hlchanneldata.h"

#include <QThread>

HLDeviceFrameReqGenerator::HLDeviceFrameReqGenerator(HLConfigDevice *deviceConfig, HLErrorTracker *errorTracker)
    : m_errorTracker(errorTracker)
    , m_deviceName(deviceConfig->displayName())
{
    setObjectName(QStringLiteral("axw-frame-requests"));
    HLConfigDeviceFrameReqGen *gen = deviceConfig->frameReqGen();
    const QList<HLConfigChannel *> channels =
        gen && gen->input() ? gen->input()->channels() : QList<HLConfigChannel *>();
    // Only the first channel of the input is watched. Without one the id stays empty, which also
    // turns start() into a no-op.
    if (!channels.isEmpty())
        m_eventChannelId = channels.first()->configKey();
    if (!m_eventChannelId.isEmpty())
        connect(this, &HLDeviceFrameReqGenerator::eventActivated, this, &HLDeviceFrameReqGenerator::requestFrame,
                Qt::QueuedConnection);
}

HLDeviceFrameReqGenerator::~HLDeviceFrameReqGenerator()
{
    if (m_taskWait) {
        // The task must have ended before the object goes, and the wait object has to be taken off
        // the tracker list before its own deletion.
        stopRequest();
        m_taskWait->wait();
        removeTracker(m_taskWait.get());
    }
}

void HLDeviceFrameReqGenerator::setDevice(const QSharedPointer<Acq::Device> &device)
{
    // Only a plain pointer is kept, so the device must outlive its use here; a null device clears
    // it and requestFrame() then does nothing.
    m_devInFrameReq = device ? device->devInFrameReq() : nullptr;
}

void HLDeviceFrameReqGenerator::start()
{
    if (m_eventChannelId.isEmpty())
        return;
    // Created and told of the task before the launch, so that even a task that ends at once is
    // seen by the wait.
    m_taskWait.reset(new HLBgMultiTaskWait);
    m_taskWait->addTask(this, QString());
    // Noted before the launch, while the object still lives on its owner's thread; protStop()
    // needs it to move back.
    m_home = thread();
    HLBgTaskLauncher::instance()->startTask(this, true);
}

void HLDeviceFrameReqGenerator::stop()
{
    if (!m_taskWait)
        return;
    m_taskWait->wait();
    // The generator outlives the wait and may start again.
    removeTracker(m_taskWait.get());
    // An empty pointer marks the generator as not started, so a second stop() returns at once and
    // the destructor has nothing to wait for.
    m_taskWait.reset();
}

bool HLDeviceFrameReqGenerator::protStart()
{
    m_active = true;
    return true;
}

void HLDeviceFrameReqGenerator::protStop()
{
    m_active = false;
    // Back to the owner's thread, so that the next start can hand the generator to a new thread.
    if (m_home && m_home != thread())
        moveToThread(m_home);
}

void HLDeviceFrameReqGenerator::processData(const HLMapIndex &, const HLChannelDataConstPtr &block)
{
    // The kind is checked by descriptor address, which is what permits the static_cast below.
    if (!block || &block->dataType() != &HLChannelDataTypes::events())
        return;
    const auto &event = static_cast<const HLChannelEventData &>(*block);
    // Both conditions are needed: a change to inactive or a repeated active state requests
    // nothing.
    if (event.changed() && event.state())
        emit eventActivated();
}

void HLDeviceFrameReqGenerator::processDataFlush(const HLMapIndex &) {}

void HLDeviceFrameReqGenerator::processSegmentBreak(const HLMapIndex &) {}

void HLDeviceFrameReqGenerator::requestFrame()
{
    // A signal queued before the stop can still arrive after it; the cleared flag drops it.
    if (!m_active || !m_devInFrameReq)
        return;
    AcqError err;
    m_devInFrameReq->frameRequest(err);
    // A failed request is only reported, and the next activation tries again.
    if (!err.isSuccess() && m_errorTracker)
        m_errorTracker->addErrorMsg(
            tr("Frame request programmaticaly generation error for device '%1'").arg(m_deviceName), err);
}
