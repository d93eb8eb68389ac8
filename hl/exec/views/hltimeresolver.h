#ifndef HLTIMERESOLVER_H
#define HLTIMERESOLVER_H

#include "hl/core/hlreltime.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QObject>

#include <memory>
#include <vector>

// One stretch of wall-clock time of a session: start, end (invalid while open) and its exec-time length.
class HLTimeInterval
{
public:
    HLTimeInterval() = default;
    // The length follows from start and end (see setEnd).
    HLTimeInterval(const QDateTime &start, const QDateTime &end);

    const QDateTime &start() const { return m_start; }
    const QDateTime &end() const { return m_end; }
    HLRelTime length() const { return m_length; }
    bool isClosed() const { return m_end.isValid(); }

    void setStart(const QDateTime &start) { m_start = start; }
    // Length: the milliseconds from start to end plus one tick; 0 for an invalid end.
    void setEnd(const QDateTime &end);
    // End: start plus the length's whole milliseconds (truncated toward zero).
    void setLength(HLRelTime length);

    // {"StartTime", "EndTime", "Len"}: the times as local "yyyy-MM-ddTHH:mm:ss.zzz", each only when valid.
    void load(const QJsonObject &obj);
    void save(QJsonObject &obj) const;

    static QString dateTimeFormat();

private:
    QDateTime m_start;
    QDateTime m_end;
    HLRelTime m_length;
};

// Maps exec times (ticks from the start of the session) to wall-clock date-times and back.
//
// Contract of the virtuals: called on the thread that owns the resolver (time formats, the scheme); no lock
// is held by the caller; they must not emit the resolver's signals.
class HLTimeResolver : public QObject
{
    Q_OBJECT
public:
    explicit HLTimeResolver(QObject *parent = nullptr);
    ~HLTimeResolver() override;

    // The wall-clock moment of time; at the end of a closed interval, nextAtBoundary gives the next one's start.
    virtual QDateTime dateTimeOf(HLRelTime time, bool nextAtBoundary = false) const = 0;
    virtual HLRelTime execTimeOf(const QDateTime &dateTime) const = 0;
    virtual HLRelTime totalLength() const = 0;
    // Exec times in [from, to) where one closed interval ends and the next begins.
    virtual QList<HLRelTime> intervalBoundaries(HLRelTime from, HLRelTime to) const = 0;

signals:
    void startTimeChanged();
    // A new interval begins at exec time time (the total length before it).
    void startNewInterval(HLRelTime time);
};

// A chain of intervals, oldest first; all but the last are closed. JSON: {"Intervals": [...]}.
class HLIntervalTimeResolver : public HLTimeResolver
{
    Q_OBJECT
public:
    explicit HLIntervalTimeResolver(QObject *parent = nullptr);
    HLIntervalTimeResolver(const HLIntervalTimeResolver &other, QObject *parent = nullptr);
    ~HLIntervalTimeResolver() override;

    void assign(const HLIntervalTimeResolver &other);

    QDateTime dateTimeOf(HLRelTime time, bool nextAtBoundary = false) const override;
    HLRelTime execTimeOf(const QDateTime &dateTime) const override;
    HLRelTime totalLength() const override;
    QList<HLRelTime> intervalBoundaries(HLRelTime from, HLRelTime to) const override;

    // Replaces the intervals (total from their "Len"), then emits startTimeChanged.
    void load(const QJsonObject &obj);
    void save(QJsonObject &obj) const;

    // Drops an interval left open, appends an open one at start, emits startNewInterval(totalLength()).
    void startInterval(const QDateTime &start);
    // Closes the last interval with that length; the total grows by length even without one.
    void stopInterval(HLRelTime length);
    // Closes the last interval at end (nothing without one).
    void stopIntervalAt(const QDateTime &end);

    int intervalCount() const { return int(m_intervals.size()); }
    const HLTimeInterval &interval(int i) const { return *m_intervals[size_t(i)]; }
    const HLTimeInterval *lastInterval() const { return m_intervals.empty() ? nullptr : m_intervals.back().get(); }
    // Start of the first interval, or now without one.
    QDateTime startDateTime() const;
    // End of the last interval, or invalid without one.
    QDateTime finishDateTime() const;
    // Leading intervals that are closed.
    int finishedIntervalCount() const;

private:
    std::vector<std::unique_ptr<HLTimeInterval>> m_intervals;
    HLRelTime m_total;
};

// No intervals: exec time 0 is the current moment.
class HLCurrentMomentTimeResolver final : public HLTimeResolver
{
    Q_OBJECT
public:
    // The shared instance, made on first use.
    static HLCurrentMomentTimeResolver &instance();

    QDateTime dateTimeOf(HLRelTime time, bool nextAtBoundary = false) const override;
    HLRelTime execTimeOf(const QDateTime &dateTime) const override;
    HLRelTime totalLength() const override;
    QList<HLRelTime> intervalBoundaries(HLRelTime from, HLRelTime to) const override;

private:
    HLCurrentMomentTimeResolver() = default;
};

#endif // HLTIMERESOLVER_H
