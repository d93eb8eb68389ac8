#ifndef HLBGTASK_H
#define HLBGTASK_H

#include "acq/core/acqerror.h"

#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QRecursiveMutex>
#include <QString>

#include <atomic>

class HLBgTask;
class HLResponseRequest;
class HLResponseRequestProcessor;

// Result of a task.
struct HLBgTaskStatus
{
    HLBgTaskStatus(const AcqError &err = AcqError::success(), bool isCanceled = false)
        : error(err)
        , canceled(isCanceled)
    {}

    AcqError error;
    bool canceled;
};

// Progress reported by a task's body.
struct HLBgTaskProgress
{
    HLBgTaskProgress(qint64 progressDone = 0, qint64 progressTotal = 100, const QString &progressText = QString())
        : done(progressDone)
        , total(progressTotal)
        , text(progressText)
    {}

    qint64 done;
    qint64 total;
    QString text;
};

using HLFinishState = HLBgTaskStatus;
using HLProgressState = HLBgTaskProgress;

Q_DECLARE_METATYPE(HLBgTaskStatus)
Q_DECLARE_METATYPE(HLBgTaskProgress)

class HLCancelIndicator
{
public:
    virtual bool isCanceled() const { return false; }
    virtual ~HLCancelIndicator();
};

class HLProgressTracker
{
public:
    virtual ~HLProgressTracker();
    virtual void setProgress(const HLBgTaskProgress &progress) = 0;
};

class HLCancelTrigger
{
public:
    virtual ~HLCancelTrigger();
    virtual void cancel() = 0;
};

// Observer of a task; called in the task's thread, so implementations guard their own state.
// Every call runs with the task's tracker mutex held: it must return soon and must not add trackers.
class HLBgTaskTracker
{
public:
    virtual ~HLBgTaskTracker();
    // In the task's thread, before protStart.
    virtual void started(HLBgTask *task);
    // In the task's thread, after protStop, with the task's final status.
    virtual void finished(HLBgTask *task, const HLBgTaskStatus &status);
    // In the thread that calls setProgress (normally the task's).
    virtual void progressChanged(HLBgTask *task, const HLBgTaskProgress &progress);
};

// Base of background work run by HLBgTaskLauncher on a worker thread.
class HLBgTask : public QObject, public HLCancelIndicator, public HLProgressTracker, public HLCancelTrigger
{
    Q_OBJECT
public:
    explicit HLBgTask(QObject *parent = nullptr);
    ~HLBgTask() override;

    // Read once by HLBgTaskLauncher::startTask, under the launcher's mutex: the launcher deletes the task once it
    // has stopped. False: the owner deletes it (at the earliest after `stopped`).
    virtual bool isAutoDelete() const { return true; }

    bool isCanceled() const override;
    void setProgress(const HLBgTaskProgress &progress) override;
    // Same as stopRequest.
    void cancel() override;

    // Call before the task is started.
    void addTracker(HLBgTaskTracker *tracker);
    // After this returns the tracker is never called again by this task (a call under way has ended).
    void removeTracker(HLBgTaskTracker *tracker);
    QList<HLBgTaskTracker *> trackers() const;

    void setResponseRequestProcessor(HLResponseRequestProcessor *processor) { m_responseProcessor = processor; }
    HLResponseRequestProcessor *responseRequestProcessor() const { return m_responseProcessor; }

    // Blocks until the processor's thread has answered; a canceled answer cancels the task. Without a processor
    // the request stays unanswered. Once the task is stopped, requests come back canceled at once.
    void requestResponse(HLResponseRequest *req);

    void setError(const AcqError &err);
    HLBgTaskStatus status() const;
    bool isStopRequested() const { return m_stopRequested; }
    bool isAborted() const { return m_aborted; }
    // Meaningful in the task's thread only.
    bool isRunning() const { return m_running; }

signals:
    void startRequested();
    void started();
    void stopRequested();
    void stopped();

public slots:
    void startRequest();
    void stopRequest();
    void abort();
    void processStart();
    void processStop();

protected:
    // Runs in the thread that requests the stop (any thread; HLBgTaskLauncher::stopAll calls it with the
    // launcher's mutex held), before the stop reaches the task's thread. Must be quick and thread-safe, must not
    // touch objects of the task's thread and must not start tasks.
    virtual void onStopRequest() {}
    // Runs in the task's thread when the start request arrives, after the trackers' started. Returns true while
    // the task keeps running after it returns (it then ends on a stop request); false ends it at once. A stop that
    // reaches the task's thread while it runs ends the task only after it has returned. No lock is held. A long
    // body holds up the other tasks of the shared worker thread.
    virtual bool protStart() { return true; }
    // Runs once in the task's thread when the task ends, before the trackers' finished; no lock held.
    virtual void protStop() {}

private:
    friend class HLBgTaskLauncher;
    friend class HLBgMultiTaskWait;

    void finish();
    // Releases a question the body waits on and makes later ones come back canceled.
    void releaseResponseRequests();

    std::atomic<bool> m_stopRequested{false};
    std::atomic<bool> m_aborted{false};
    bool m_running = false;
    // Task's thread only: protStart is running; a stop reached processStop meanwhile.
    bool m_inStart = false;
    bool m_stopWhileStarting = false;
    mutable QRecursiveMutex m_trackersMutex;
    QList<HLBgTaskTracker *> m_trackers;
    HLResponseRequestProcessor *m_responseProcessor = nullptr;
    mutable QMutex m_statusMutex;
    HLBgTaskStatus m_status;
    QMutex m_requestMutex;
    HLResponseRequest *m_pendingRequest = nullptr;
    bool m_requestsClosed = false;
};

// A task whose body runs once.
class HLBgSingleShotTask : public HLBgTask
{
    Q_OBJECT
public:
    explicit HLBgSingleShotTask(QObject *parent = nullptr);

protected:
    bool protStart() override;
    void protStop() override {}
    // The body, run once in the task's thread from protStart; polls isCanceled to give up early. May call
    // setProgress and requestResponse (which blocks until the user answered). An error left in err becomes the
    // task's status.
    virtual void exec(AcqError &err) = 0;
};

// A task that runs a step on a timer until stopped.
class HLBgPeriodicTask : public HLBgTask
{
    Q_OBJECT
public:
    explicit HLBgPeriodicTask(QObject *parent = nullptr);

protected:
    void timerEvent(QTimerEvent *event) override;
    bool protStart() override;
    void protStop() override;

    // All in the task's thread, no lock held. protPeriodicStart runs at the start (false: the task ends at
    // once); periodInterval is read then, in milliseconds; periodicProc runs on every timer tick until a stop;
    // protPeriodicStop runs once when a started task ends.
    virtual bool protPeriodicStart() { return true; }
    virtual void protPeriodicStop() {}
    virtual void periodicProc() = 0;
    virtual int periodInterval() const = 0;

private:
    int m_timerId = -1;
};

#endif // HLBGTASK_H
