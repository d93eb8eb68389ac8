/*
 * Detectors hold an on/off state and announce it at strictly rising times within a run. Time
 * detectors are fired by a tracker that catches up on the activation times passed since its last
 * update, while channel detectors scan incoming blocks for state changes. The event channel turns
 * the resulting activations and keep-alives back into event blocks for data consumers.
 */
#include "hl/exec/engine/hleventdetector.h"

#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/exec/engine/hlexecscheme.h"
#include "hl/exec/views/hltimetracker.h"

namespace {
constexpr HLRelTime oneTick(1);
} // namespace

HLEventDetector::HLEventDetector(QObject *parent)
    : QObject(parent)
{}

HLEventDetector::~HLEventDetector() = default;

// Begins a new run: with no last time, the first announcement is accepted however early it is. The
// enabled flag is set directly, so activeStateChanged is not emitted.
void HLEventDetector::init()
{
    m_lastTime = HLRelTime::invalid();
    m_enabled = true;
    m_state = false;
}

void HLEventDetector::setActive(bool active)
{
    if (active == m_enabled)
        return;
    m_enabled = active;
    emit activeStateChanged(active);
}

// Unlike setState, this announces even when the state is already on, so repeated time activations
// are not swallowed as unchanged.
void HLEventDetector::trigger(HLRelTime time)
{
    m_state = true;
    if (m_enabled)
        announce(time);
}

void HLEventDetector::setState(HLRelTime time, bool state, bool force)
{
    if (state == m_state && !force)
        return;
    // Recorded even while disabled, so later changes are judged against the current state and not
    // the last announced one.
    m_state = state;
    if (m_enabled)
        announce(time);
}

void HLEventDetector::announce(HLRelTime time)
{
    // An announcement at the same time as the last one moves on by a tick: after one at 100, a
    // second at 100 goes out at 101. A third at 100 is then older than the last and is dropped.
    const HLRelTime t = time == m_lastTime ? time + oneTick : time;
    if (m_lastTime.isValid() && t <= m_lastTime)
        return;
    m_lastTime = t;
    emit activated(t, m_state);
}

void HLEventDetector::sendKeepAlive(HLRelTime time)
{
    // Going one tick back leaves the given time free: a keep-alive for 100 records 99, so an
    // activation at 100 still gets through.
    const HLRelTime t = time - oneTick;
    if (m_lastTime.isValid() && t <= m_lastTime)
        return;
    m_lastTime = t;
    emit keepAlive(t);
}

HLTimeEventDetectorSingleShot::HLTimeEventDetectorSingleShot(HLRelTime time, QObject *parent)
    : HLTimeEventDetector(parent)
{
    if (time != HLRelTime()) {
        m_time = time;
        setActive(time >= HLRelTime());
        emit timeChanged(time);
    }
}

void HLTimeEventDetectorSingleShot::init()
{
    HLEventDetector::init();
    // The base init enables the detector unconditionally, so a negative time has to switch it off
    // again.
    setEnabledQuietly(m_time >= HLRelTime());
}

void HLTimeEventDetectorSingleShot::setTime(HLRelTime time)
{
    if (time == m_time)
        return;
    m_time = time;
    setActive(time >= HLRelTime());
    emit timeChanged(time);
}

HLEventTimeTracker::HLEventTimeTracker(HLTimeTracker *tracker, QObject *parent)
    : QObject(parent)
{
    HLRelTime::registerMetaType();
    // Both connections are queued, so the slots run on this object's thread and a reset keeps its
    // place among the updates.
    connect(tracker, &HLTimeTracker::timeUpdate, this, &HLEventTimeTracker::updateTime, Qt::QueuedConnection);
    connect(tracker, &HLTimeTracker::timeReset, this, &HLEventTimeTracker::resetTime, Qt::QueuedConnection);
}

HLEventTimeTracker::~HLEventTimeTracker() = default;

void HLEventTimeTracker::addDetector(HLTimeEventDetector *detector)
{
    m_detectors.append(detector);
}

void HLEventTimeTracker::updateTime(HLRelTime time, HLRelTime execTime)
{
    if (m_lastExecTime.isValid() && execTime <= m_lastExecTime)
        return;
    for (HLTimeEventDetector *detector : qAsConst(m_detectors)) {
        if (!detector->isEnabled())
            continue;
        // prev follows the activations already fired, so one update can fire several: going from
        // 10 to 25, a detector due at 15, 20 and 25 fires three times. A next time that does not
        // advance ends the loop, as does a detector that becomes disabled.
        HLRelTime prev = m_lastTime;
        for (;;) {
            const HLRelTime next = detector->nextActivationTime();
            if (next <= prev || next > time || !detector->isEnabled())
                break;
            // Converts to exec time by the distance from now: with time 25, execTime 125 and next
            // 20, the activation is at 120.
            detector->trigger(execTime - (time - next));
            prev = next;
        }
    }
    m_lastTime = time;
    m_lastExecTime = execTime;
}

void HLEventTimeTracker::resetTime()
{
    // Lets the next update through even if its exec time starts lower again.
    m_lastExecTime = HLRelTime::invalid();
    for (HLTimeEventDetector *detector : qAsConst(m_detectors))
        detector->init();
}

HLEventDetectorChannel::HLEventDetectorChannel(const QString &channelId, QObject *parent)
    : HLEventDetector(parent)
    , m_channelId(channelId)
{}

HLEventDetectorChannel::~HLEventDetectorChannel() = default;

bool HLEventDetectorChannel::connectToScheme(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx)
{
    // Done before connecting, so the first data is compared with the off state and not with one
    // left from an earlier run.
    init();
    return scheme->connectChannelConsumer(ctx, m_channelId, HLMapIndex(0, 0, 0), this);
}

void HLEventDetectorChannel::processData(const HLMapIndex &, const HLChannelDataConstPtr &block)
{
    if (!block)
        return;
    const HLChannelDataType &type = block->dataType();
    if (&type == &HLChannelDataTypes::discrete()) {
        const auto &data = static_cast<const HLChannelDiscreteData &>(*block);
        const auto *bytes = reinterpret_cast<const quint8 *>(data.bits().constData());
        const int n = data.count();
        for (int i = 0; i < n;) {
            // Samples are packed from the lowest bit up: with an offset of 3, sample 5 is at
            // position 8, bit 0 of byte 1. The skip below needs eight samples left, because the
            // rest of the last byte may lie outside the block.
            const int pos = data.bitOffset() + i;
            // Whole bytes that match the state hold no change.
            if ((pos & 7) == 0 && i + 8 <= n && bytes[pos >> 3] == (state() ? 0xFF : 0x00)) {
                i += 8;
                continue;
            }
            const bool b = (bytes[pos >> 3] >> (pos & 7)) & 1;
            // setState updates the state at once, so each edge is reported once, at its own
            // sample: first time 1000, step 10 and i = 5 give 1050.
            if (b != state())
                setState(HLRelTime(data.firstTime().fractCnt() + qint64(i) * data.dt().fractCnt()), b);
            ++i;
        }
    } else if (&type == &HLChannelDataTypes::events()) {
        const auto &data = static_cast<const HLChannelEventData &>(*block);
        if (data.state() != state())
            setState(data.firstTime(), data.state());
    }
}

void HLEventDetectorChannel::processDataFlush(const HLMapIndex &) {}

void HLEventDetectorChannel::processSegmentBreak(const HLMapIndex &) {}

HLEventChannel::HLEventChannel(QObject *parent)
    : HLChannelsDataSource(1, parent)
{}

HLEventChannel::~HLEventChannel() = default;

void HLEventChannel::connectDetector(HLEventDetector *detector)
{
    connect(detector, &HLEventDetector::activated, this, &HLEventChannel::onActivated);
    connect(detector, &HLEventDetector::keepAlive, this, &HLEventChannel::onKeepAlive);
}

void HLEventChannel::onActivated(HLRelTime time, bool state)
{
    // Kept for keep-alives, whose signal carries a time but no state.
    m_lastState = state;
    emit chDataReceived({HLChannelDataConstPtr(new HLChannelEventData(time, state, true))});
}

void HLEventChannel::onKeepAlive(HLRelTime time)
{
    // The final false marks a block that only moves time on; an activation passes true.
    emit chDataReceived({HLChannelDataConstPtr(new HLChannelEventData(time, m_lastState, false))});
}
