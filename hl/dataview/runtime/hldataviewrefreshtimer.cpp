/*
 * Turns timer ticks into execution times for the views: start fixes the base, acqTimeUpdate raises
 * a lower bound, and onTimer emits the base plus the elapsed time or that bound, whichever is
 * later.
 */
#include "hl/dataview/runtime/hldataviewrefreshtimer.h"

HLDataviewRefreshTimer::HLDataviewRefreshTimer(QObject *parent)
    : QObject(parent)
    , m_timer(this)
{
    // Queued signals can carry HLRelTime only once it is a registered metatype.
    HLRelTime::registerMetaType();
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &HLDataviewRefreshTimer::onTimer);
}

HLDataviewRefreshTimer::~HLDataviewRefreshTimer() = default;

void HLDataviewRefreshTimer::setElapsedClock(std::function<qint64()> clock)
{
    m_clock = std::move(clock);
}

void HLDataviewRefreshTimer::start(const QDateTime &, HLRelTime execTime)
{
    if (m_started)
        return;
    m_startExecTime = execTime;
    m_lastAcqTime = execTime;
    m_started = true;
    m_elapsed.start();
    m_timer.start(periodMs);
}

void HLDataviewRefreshTimer::stop(HLRelTime)
{
    if (!m_started)
        return;
    m_timer.stop();
    m_started = false;
}

void HLDataviewRefreshTimer::acqTimeUpdate(HLRelTime execTime)
{
    if (m_started && execTime > m_lastAcqTime)
        m_lastAcqTime = execTime;
}

void HLDataviewRefreshTimer::onTimer()
{
    if (!m_started)
        return;
    const qint64 ms = m_clock ? m_clock() : m_elapsed.elapsed();
    // Started at 5 s with 40 ms elapsed, now is 5.04 s; if data up to 5.1 s has arrived, 5.1 s is
    // emitted.
    const HLRelTime now = m_startExecTime + HLRelTime(ms * HLRelTime::fractInMs);
    emit refreshUI(now > m_lastAcqTime ? now : m_lastAcqTime);
}
