/*
 * Places the write intervals of a session on two axes: execution time, which runs on through
 * pauses, and storage time, where the intervals lie end to end. startWrite notes where an interval
 * begins on both, stopWrite closes it, and the conversions shift a time by the difference. The
 * base class holds the wall-clock intervals, taken ones included, while m_writeIntervals holds
 * those started since takeIntervals. One mutex guards both; it is not recursive, so locked methods
 * use totalLength(), not total().
 */
#include "hl/storage/hlstoragewritetimeresolver.h"

#include <QDateTime>
#include <QMutexLocker>

HLRelTime HLStorageExecToStoreTimeConverter::convert(HLRelTime time) const
{
    return m_resolver->execToStore(time);
}

HLRelTime HLStorageStoreToExecTimeConverter::convert(HLRelTime time) const
{
    return m_resolver->storeToExec(time);
}

HLStorageWriteTimeResolver::HLStorageWriteTimeResolver(QObject *parent)
    : HLIntervalTimeResolver(parent)
    , m_execToStore(this)
    , m_storeToExec(this)
{}

HLStorageWriteTimeResolver::~HLStorageWriteTimeResolver() = default;

void HLStorageWriteTimeResolver::takeIntervals(const HLIntervalTimeResolver &intervals)
{
    QMutexLocker lock(&m_mutex);
    assign(intervals);
    m_writeIntervals.clear();
}

void HLStorageWriteTimeResolver::closeOpenInterval(HLRelTime length, const QDateTime &start)
{
    QMutexLocker lock(&m_mutex);
    if (!lastInterval() || lastInterval()->isClosed())
        return;
    if (start.isValid())
        startInterval(start);
    stopInterval(length);
}

void HLStorageWriteTimeResolver::dropOpenInterval()
{
    QMutexLocker lock(&m_mutex);
    if (!lastInterval() || lastInterval()->isClosed())
        return;
    HLIntervalTimeResolver kept;
    // Rebuilds the list from the intervals before the last, which leaves out just the open one.
    for (int i = 0; i + 1 < intervalCount(); ++i) {
        kept.startInterval(interval(i).start());
        kept.stopInterval(interval(i).length());
    }
    assign(kept);
}

bool HLStorageWriteTimeResolver::hasOpenInterval() const
{
    QMutexLocker lock(&m_mutex);
    return lastInterval() && !lastInterval()->isClosed();
}

void HLStorageWriteTimeResolver::startWrite(HLRelTime execTime)
{
    QMutexLocker lock(&m_mutex);
    // Read before the new interval opens, so it begins where the closed ones end.
    const HLRelTime storeStart = totalLength();
    const QDateTime wall = m_sessionResolver ? m_sessionResolver->dateTimeOf(execTime) : QDateTime::currentDateTime();
    startInterval(wall);
    m_writeIntervals.push_back({storeStart, execTime, HLRelTime(), true});
}

void HLStorageWriteTimeResolver::stopWrite(HLRelTime execTime)
{
    QMutexLocker lock(&m_mutex);
    if (m_writeIntervals.empty() || !m_writeIntervals.back().open)
        return;
    WriteInterval &last = m_writeIntervals.back();
    last.execEnd = execTime;
    last.open = false;
    stopInterval(execTime - last.execStart);
}

// With 10 s of taken intervals, writes over 5..8 s and from 20 s lie at 10..13 s and from 13 s. So
// 6 s gives 11 s, 10 s (in the pause) gives 13 s, and 25 s gives 18 s. The last interval also
// converts times past its end.
HLRelTime HLStorageWriteTimeResolver::execToStore(HLRelTime t) const
{
    QMutexLocker lock(&m_mutex);
    if (m_writeIntervals.empty())
        return totalLength();
    for (size_t i = 0; i < m_writeIntervals.size(); ++i) {
        const WriteInterval &w = m_writeIntervals[i];
        if (t < w.execStart)
            return w.storeStart;
        if (i + 1 == m_writeIntervals.size() || t < w.execEnd)
            return w.storeStart + (t - w.execStart);
    }
    return totalLength();
}

HLRelTime HLStorageWriteTimeResolver::storeToExec(HLRelTime s) const
{
    QMutexLocker lock(&m_mutex);
    // Searched from the newest, so a joint belongs to the later interval: in the example at
    // execToStore, 13 s gives 20 s, not 8 s.
    for (auto it = m_writeIntervals.rbegin(); it != m_writeIntervals.rend(); ++it) {
        if (it->storeStart <= s)
            return it->execStart + (s - it->storeStart);
    }
    return HLRelTime();
}

HLRelTime HLStorageWriteTimeResolver::total() const
{
    QMutexLocker lock(&m_mutex);
    return totalLength();
}

int HLStorageWriteTimeResolver::completedIntervals() const
{
    QMutexLocker lock(&m_mutex);
    return finishedIntervalCount();
}
