/*
 * Converts execution time, which adds up only the lengths of successive intervals, to calendar
 * time and back. startInterval opens an interval at the end of the list, and stopInterval or
 * stopIntervalAt closes it and adds its length to m_total. Lookups walk the list from the front,
 * taking off or adding up the lengths of closed intervals, so the list order is the order of
 * execution time. The current-moment resolver keeps no intervals and measures from the clock at
 * each call.
 */
#include "hl/exec/views/hltimeresolver.h"

#include <QJsonArray>

namespace {

QString keyStart()
{
    return QStringLiteral("StartTime");
}
QString keyEnd()
{
    return QStringLiteral("EndTime");
}
QString keyLen()
{
    return QStringLiteral("Len");
}
QString keyIntervals()
{
    return QStringLiteral("Intervals");
}

QDateTime addTicks(const QDateTime &dt, HLRelTime time)
{
    return dt.addMSecs(time.toMs());
}

} // namespace

HLTimeInterval::HLTimeInterval(const QDateTime &start, const QDateTime &end)
    : m_start(start)
{
    setEnd(end);
}

void HLTimeInterval::setEnd(const QDateTime &end)
{
    m_end = end;
    // The extra HLRelTime(1) keeps the end moment inside the interval: a time of exactly end minus
    // start is still below the length, so dateTimeOf does not move on to the next interval. An
    // invalid end leaves the length at its default.
    m_length = end.isValid() ? HLRelTime::fromMs(m_start.msecsTo(end)) + HLRelTime(1) : HLRelTime();
}

void HLTimeInterval::setLength(HLRelTime length)
{
    m_length = length;
    // The end is rounded to the milliseconds of QDateTime, so m_length keeps the given value and
    // is not derived from the end.
    m_end = addTicks(m_start, length);
}

QString HLTimeInterval::dateTimeFormat()
{
    return QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");
}

void HLTimeInterval::load(const QJsonObject &obj)
{
    m_start = QDateTime::fromString(obj.value(keyStart()).toString(), dateTimeFormat());
    m_end = QDateTime::fromString(obj.value(keyEnd()).toString(), dateTimeFormat());
    // Read back rather than computed from start and end, which hold milliseconds only.
    m_length.load(obj.value(keyLen()).toObject());
}

void HLTimeInterval::save(QJsonObject &obj) const
{
    if (m_start.isValid())
        obj.insert(keyStart(), m_start.toString(dateTimeFormat()));
    if (m_end.isValid()) {
        obj.insert(keyEnd(), m_end.toString(dateTimeFormat()));
        QJsonObject len;
        m_length.save(len);
        obj.insert(keyLen(), len);
    }
}

HLTimeResolver::HLTimeResolver(QObject *parent)
    : QObject(parent)
{
    // Needed for signals that carry an HLRelTime, such as startNewInterval, to pass through queued
    // connections.
    HLRelTime::registerMetaType();
}

HLTimeResolver::~HLTimeResolver() = default;

HLIntervalTimeResolver::HLIntervalTimeResolver(QObject *parent)
    : HLTimeResolver(parent)
{}

HLIntervalTimeResolver::HLIntervalTimeResolver(const HLIntervalTimeResolver &other, QObject *parent)
    : HLTimeResolver(parent)
{
    assign(other);
}

HLIntervalTimeResolver::~HLIntervalTimeResolver() = default;

void HLIntervalTimeResolver::assign(const HLIntervalTimeResolver &other)
{
    // Without this check, clearing the list would also empty the source. The intervals are copied,
    // so the two resolvers share none; no signal is emitted.
    if (&other == this)
        return;
    m_intervals.clear();
    for (const auto &i : other.m_intervals)
        m_intervals.push_back(std::make_unique<HLTimeInterval>(*i));
    m_total = other.m_total;
}

QDateTime HLIntervalTimeResolver::dateTimeOf(HLRelTime time, bool nextAtBoundary) const
{
    if (m_intervals.empty())
        return addTicks(QDateTime::currentDateTime(), time);
    const size_t last = m_intervals.size() - 1;
    for (size_t n = 0;; ++n) {
        const HLTimeInterval &i = *m_intervals[n];
        // With closed intervals of 10 s and 5 s, time 12 s gives the second start plus 2 s. Time
        // 10 s gives the end of the first, or the start of the second with nextAtBoundary. The
        // last interval is never skipped, so a time past the total runs on from its start.
        if (n < last && i.isClosed() && (i.length() < time || (nextAtBoundary && i.length() == time))) {
            time -= i.length();
            continue;
        }
        return addTicks(i.start(), time);
    }
}

HLRelTime HLIntervalTimeResolver::execTimeOf(const QDateTime &dateTime) const
{
    HLRelTime result;
    // Wraps around for an empty list, which does no harm: the loop is then not entered.
    const size_t last = m_intervals.size() - 1;
    for (size_t n = 0; n < m_intervals.size(); ++n) {
        const HLTimeInterval &i = *m_intervals[n];
        // A moment equal to a closed interval's end belongs to the next interval, while the last
        // or an open one takes whatever reaches it.
        if (n == last || !i.isClosed() || dateTime < i.end())
            return result + HLRelTime::fromMs(i.start().msecsTo(dateTime));
        result += i.length();
    }
    return result;
}

HLRelTime HLIntervalTimeResolver::totalLength() const
{
    return m_total;
}

QList<HLRelTime> HLIntervalTimeResolver::intervalBoundaries(HLRelTime from, HLRelTime to) const
{
    QList<HLRelTime> list;
    HLRelTime acc;
    for (const auto &i : m_intervals) {
        if (!i->isClosed())
            break;
        acc += i->length();
        // from is included and to is not: lengths of 10 s, 5 s and 20 s, asked for 10 s to 35 s,
        // give 10 s and 15 s.
        if (acc >= to)
            break;
        if (acc >= from)
            list.append(acc);
    }
    return list;
}

void HLIntervalTimeResolver::load(const QJsonObject &obj)
{
    m_total = HLRelTime();
    m_intervals.clear();
    const QJsonArray list = obj.value(keyIntervals()).toArray();
    for (const QJsonValue &v : list) {
        auto interval = std::make_unique<HLTimeInterval>();
        interval->load(v.toObject());
        m_total += interval->length();
        m_intervals.push_back(std::move(interval));
    }
    // Emitted last, so that receivers find the list and the total complete.
    emit startTimeChanged();
}

void HLIntervalTimeResolver::save(QJsonObject &obj) const
{
    if (m_intervals.empty())
        return;
    QJsonArray list;
    for (const auto &i : m_intervals) {
        QJsonObject o;
        i->save(o);
        list.append(o);
    }
    obj.insert(keyIntervals(), list);
}

void HLIntervalTimeResolver::startInterval(const QDateTime &start)
{
    const size_t count = size_t(finishedIntervalCount());
    // Drops an interval that was started but never stopped. m_total needs no correction, since a
    // length is added only on stopping.
    while (m_intervals.size() > count)
        m_intervals.pop_back();
    m_intervals.push_back(std::make_unique<HLTimeInterval>(start, QDateTime()));
    // The total so far is the execution time at which the new interval begins.
    emit startNewInterval(totalLength());
}

void HLIntervalTimeResolver::stopInterval(HLRelTime length)
{
    if (!m_intervals.empty())
        m_intervals.back()->setLength(length);
    // Each call adds to the total, so an interval must be stopped once only, by this method or
    // stopIntervalAt.
    m_total += length;
}

void HLIntervalTimeResolver::stopIntervalAt(const QDateTime &end)
{
    if (m_intervals.empty())
        return;
    m_intervals.back()->setEnd(end);
    m_total += m_intervals.back()->length();
}

QDateTime HLIntervalTimeResolver::startDateTime() const
{
    return m_intervals.empty() ? QDateTime::currentDateTime() : m_intervals.front()->start();
}

QDateTime HLIntervalTimeResolver::finishDateTime() const
{
    return m_intervals.empty() ? QDateTime() : m_intervals.back()->end();
}

int HLIntervalTimeResolver::finishedIntervalCount() const
{
    int count = 0;
    for (const auto &i : m_intervals) {
        if (!i->isClosed())
            break;
        ++count;
    }
    return count;
}

HLCurrentMomentTimeResolver &HLCurrentMomentTimeResolver::instance()
{
    static HLCurrentMomentTimeResolver resolver;
    return resolver;
}

QDateTime HLCurrentMomentTimeResolver::dateTimeOf(HLRelTime time, bool) const
{
    return addTicks(QDateTime::currentDateTime(), time);
}

HLRelTime HLCurrentMomentTimeResolver::execTimeOf(const QDateTime &dateTime) const
{
    // Reads the clock anew, so converting a time to a date and back can differ by the time between
    // the calls.
    return HLRelTime::fromMs(QDateTime::currentDateTime().msecsTo(dateTime));
}

HLRelTime HLCurrentMomentTimeResolver::totalLength() const
{
    return HLRelTime();
}

QList<HLRelTime> HLCurrentMomentTimeResolver::intervalBoundaries(HLRelTime, HLRelTime) const
{
    return {};
}
