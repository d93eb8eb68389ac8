#ifndef HLSTORAGEWRITECTRL_H
#define HLSTORAGEWRITECTRL_H

#include "acq/core/acqerror.h"
#include "hl/core/hlreltime.h"
#include "hl/exec/engine/hleventaction.h"

#include <QObject>
#include <QPointer>
#include <QSharedPointer>

class HLConfig;
class HLEventDetector;
class HLEventTimeTracker;
class HLExecScheme;
class HLExecSchemeCreateCtx;
class HLExecSessionInfo;
class HLStorageWriteTask;
class HLTimeEventDetectorSingleShot;

// The one place where storage writing starts, restarts with a new block length and stops: by the
// write-control settings (write on start, block and session length, as events of the scheme), by event
// actions, remote control and the data views' buttons. Lives on the scheme's thread.
class HLStorageWriteCtrl : public QObject
{
    Q_OBJECT
public:
    explicit HLStorageWriteCtrl(QObject *parent = nullptr);
    ~HLStorageWriteCtrl() override;

    void setup(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLConfig *config,
               AcqError &err);
    void start(HLExecSessionInfo *session);
    // The block-length detector's time; 0 without one.
    HLRelTime currentBlockLen() const;
    void deleteTask();

    bool isEnabled() const { return m_enabled; }
    bool isWriting() const { return m_writing; }
    bool isTaskRunning() const { return m_taskRunning; }
    HLStorageWriteTask *task() const { return m_task; }
    HLEventDetector *startedEvent() const { return m_startedEvent; }
    HLEventDetector *stoppedEvent() const { return m_stoppedEvent; }

    // A finish of the session: ends writing and asks the task to finish (3000 ms for lagging data).
    void finishRequest(HLRelTime time);

signals:
    void writeStarted(HLRelTime execTime);
    void writeStopped(HLRelTime execTime);
    void writeRestarted(HLRelTime execTime);
    void writeBlockLenChanged(HLRelTime len);

public slots:
    void writeStart(HLRelTime execTime);
    void writeStop(HLRelTime execTime);
    void writeStartBlock(HLRelTime execTime, HLRelTime blockLen);
    void onWrTaskFinished();

private:
    // After the task has finished or while the session finishes: answers a start request with writeStopped
    // and returns true.
    bool refuseStart(HLRelTime execTime);

    bool m_enabled = false;
    bool m_taskRunning = false;
    bool m_writing = false;
    // The writer task of this session has finished: write requests are refused.
    bool m_taskEnded = false;
    // The session finishes (from finishRequest until the next start): no new interval begins.
    bool m_finishing = false;
    HLEventDetector *m_startedEvent;
    HLEventDetector *m_stoppedEvent;
    HLEventTimeTracker *m_blockTimeEvents = nullptr;
    HLEventTimeTracker *m_storeTimeEvents = nullptr;
    HLTimeEventDetectorSingleShot *m_blockLenDetector = nullptr;
    HLRelTime m_configuredBlockLen = HLRelTime::fromMs(-1);
    HLExecScheme *m_scheme = nullptr;
    HLStorageWriteTask *m_task = nullptr; // owned until it reports finished
};

// Event actions that start and stop storage writing through the scheme's storage member.
class HLEventActionStartStorageWriting : public HLEventAction
{
    Q_OBJECT
public:
    explicit HLEventActionStartStorageWriting(HLStorageWriteCtrl *ctrl, QObject *parent = nullptr);
};

class HLEventActionStopStorageWriting : public HLEventAction
{
    Q_OBJECT
public:
    explicit HLEventActionStopStorageWriting(HLStorageWriteCtrl *ctrl, QObject *parent = nullptr);
};

#endif // HLSTORAGEWRITECTRL_H
