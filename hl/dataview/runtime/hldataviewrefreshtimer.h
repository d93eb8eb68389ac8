#ifndef HLDATAVIEWREFRESHTIMER_H
#define HLDATAVIEWREFRESHTIMER_H

#include "hl/core/hlreltime.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

// Paces the live views: between the acquisition's start and stop a precise 20 ms timer emits refreshUI with
// the execution time that has passed on the wall clock since the start, never earlier than the newest
// acquired time. Lives in the GUI thread; the acquisition tracker's signals reach it queued.
class HLDataviewRefreshTimer : public QObject
{
    Q_OBJECT
public:
    static constexpr int periodMs = 20;

    explicit HLDataviewRefreshTimer(QObject *parent = nullptr);
    ~HLDataviewRefreshTimer() override;

    bool isStarted() const { return m_started; }
    HLRelTime lastAcqTime() const { return m_lastAcqTime; }
    // Milliseconds since start; tests replace the monotonic clock (empty: the real one again).
    void setElapsedClock(std::function<qint64()> clock);

signals:
    void refreshUI(HLRelTime time);

public slots:
    // Ignored while started.
    void start(const QDateTime &startTime, HLRelTime execTime);
    void stop(HLRelTime execTime);
    // Keeps the newest acquired time.
    void acqTimeUpdate(HLRelTime execTime);
    void onTimer();

private:
    bool m_started = false;
    HLRelTime m_startExecTime;
    HLRelTime m_lastAcqTime;
    QElapsedTimer m_elapsed;
    std::function<qint64()> m_clock;
    QTimer m_timer;
};

#endif // HLDATAVIEWREFRESHTIMER_H
