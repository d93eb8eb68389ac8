#ifndef HLEXECACQTRACKER_H
#define HLEXECACQTRACKER_H

#include "hl/exec/blocks/hlchanneldataconsumer.h"
#include "hl/exec/engine/hlexecschemeobject.h"
#include "hl/exec/views/hltimetracker.h"

#include <QDateTime>
#include <QMutex>
#include <QObject>

#include <functional>

class HLEventDetector;
class HLEventTimeTracker;
class HLExecSessionTimeResolver;
class HLTimeEventDetector;

// Watches the acquired blocks: fixes the wall-clock moment of session time 0 on the first block, keeps the
// latest acquired time and drives the time event detectors. Lives on the scheme's thread; currentTime is
// also read from device receiver threads.
class HLExecAcqTracker : public QObject, public HLExecSchemeObject, public HLChannelDataConsumer, public HLTimeProvider
{
    Q_OBJECT
public:
    explicit HLExecAcqTracker(QObject *parent = nullptr);
    ~HLExecAcqTracker() override;

    // The session time now; 0 until the first block has arrived. Any thread.
    HLRelTime currentTime() const override;
    void addEventTimeListener(HLTimeEventDetector *detector);

    bool isStarted() const { return m_started; }
    HLEventDetector *acqEventDetector() const { return m_acqEventDetector; }
    HLManualTimeTracker *timeTracker() const { return m_timeTracker; }
    HLEventTimeTracker *eventTimeTracker() const { return m_eventTimeTracker; }
    HLExecSessionTimeResolver *sessionTimeResolver() const { return m_sessionTimeResolver; }

    // Registers for the enabled analog, then discrete, input channels.
    void create(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLConfig *config) override;
    void start(HLExecSessionInfo *sessionInfo) override;
    void finishRequest(HLRelTime time) override;

    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override;
    void processDataFlush(const HLMapIndex &key) override;
    void processSegmentBreak(const HLMapIndex &key) override;

    // The wall clock read by processData and currentTime (any thread); tests replace it.
    void setClock(std::function<QDateTime()> clock);

signals:
    // On the first block, unless the finish was requested before it.
    void acqStarted(const QDateTime &startTime, HLRelTime execTime);
    void acqStopped(HLRelTime execTime);

private:
    mutable QMutex m_mutex;
    bool m_started = false;
    bool m_finishRequested = false;
    HLEventDetector *m_acqEventDetector;
    HLManualTimeTracker *m_timeTracker;
    HLEventTimeTracker *m_eventTimeTracker;
    HLExecSessionTimeResolver *m_sessionTimeResolver;
    std::function<QDateTime()> m_clock;
};

#endif // HLEXECACQTRACKER_H
