/*
 * Derives session time from acquired blocks and a wall clock. processData moves the time tracker
 * forward with the end of each newer block, and the first such block fixes the start moment that
 * currentTime counts from. The mutex covers the clock and the time resolver, which other threads
 * reach through currentTime; signals go out with it released.
 */
#include "hl/exec/engine/hlexecacqtracker.h"

#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/exec/engine/hleventdetector.h"
#include "hl/exec/engine/hlexecscheme.h"
#include "hl/exec/views/hlexecsessioninfo.h"

#include <QMutexLocker>

// m_eventTimeTracker is built from m_timeTracker, so the header has to declare the time tracker
// first.
HLExecAcqTracker::HLExecAcqTracker(QObject *parent)
    : QObject(parent)
    , m_acqEventDetector(new HLEventDetector(this))
    , m_timeTracker(new HLManualTimeTracker(this))
    , m_eventTimeTracker(new HLEventTimeTracker(m_timeTracker, this))
    , m_sessionTimeResolver(new HLExecSessionTimeResolver(this))
    , m_clock([] { return QDateTime::currentDateTime(); })
{}

HLExecAcqTracker::~HLExecAcqTracker() = default;

HLRelTime HLExecAcqTracker::currentTime() const
{
    QMutexLocker lock(&m_mutex);
    return m_sessionTimeResolver->execTimeOf(m_clock());
}

void HLExecAcqTracker::addEventTimeListener(HLTimeEventDetector *detector)
{
    m_eventTimeTracker->addDetector(detector);
}

void HLExecAcqTracker::create(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLConfig *config)
{
    const HLConfigChannelsCtl *channels = HLConfigChannelsCtl::fromRoot(config);
    if (!channels)
        return;
    const QList<HLConfigChannel *> enabled = channels->enabledChannels();
    // Looping over the types outside puts the analog channels ahead of the discrete ones. One
    // shared key is enough, as processData ignores it.
    for (const HLChannelDataType *type : {&HLChannelDataTypes::analog(), &HLChannelDataTypes::discrete()}) {
        for (const HLConfigChannel *ch : enabled) {
            if (ch->isInput() && ch->dataDescr() && &ch->dataDescr()->dataType() == type)
                scheme->connectChannelConsumer(ctx, ch, HLMapIndex(0, 0, 0), this);
        }
    }
}

void HLExecAcqTracker::start(HLExecSessionInfo *)
{
    m_finishRequested = false;
    m_eventTimeTracker->resetTime();
    m_acqEventDetector->init();
}

void HLExecAcqTracker::finishRequest(HLRelTime time)
{
    {
        QMutexLocker lock(&m_mutex);
        m_sessionTimeResolver->finish(time);
    }
    m_finishRequested = true;
    emit acqStopped(time);
}

void HLExecAcqTracker::processData(const HLMapIndex &, const HLChannelDataConstPtr &block)
{
    if (!block)
        return;
    const HLRelTime t = block->lastTime();
    // Blocks of several channels cover the same stretch of time; one that ends no later than the
    // time already reached brings nothing new.
    if (t <= m_timeTracker->currentTime())
        return;
    m_timeTracker->setTime(t);
    if (m_started)
        return;
    m_started = true;
    QDateTime startTime;
    {
        QMutexLocker lock(&m_mutex);
        // The end of the block is taken as now: if t is 250 ms and the clock reads 12:00:00.250,
        // session time 0 falls at 12:00:00.000.
        startTime = m_clock().addMSecs(-t.toMs());
        m_sessionTimeResolver->setStartTime(startTime);
    }
    // Runs after the lock's scope has closed, because a slot that calls currentTime would deadlock
    // on the non-recursive mutex.
    m_acqEventDetector->trigger(HLRelTime());
    // A first block that comes in the finish wait announces no start: the listeners have seen the stop.
    if (!m_finishRequested)
        emit acqStarted(startTime, m_timeTracker->currentTime());
}

void HLExecAcqTracker::processDataFlush(const HLMapIndex &) {}

void HLExecAcqTracker::processSegmentBreak(const HLMapIndex &) {}

void HLExecAcqTracker::setClock(std::function<QDateTime()> clock)
{
    QMutexLocker lock(&m_mutex);
    m_clock = std::move(clock);
}
