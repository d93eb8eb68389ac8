/*
 * Carries a background task from start request to end in the thread its object lives in.
 * startRequest and stopRequest emit signals that reach processStart and processStop there, queued
 * when the caller is in another thread and direct otherwise. Both paths end in finish, which runs
 * protStop, gives the trackers the final status and then emits stopped. Single-shot and periodic
 * tasks plug in through protStart and protStop. Trackers, status and response requests each have
 * their own mutex, because other threads reach them too.
 */
#include "hl/core/hlbgtask.h"

#include "hl/core/hlresponserequest.h"

#include <QTimerEvent>

HLCancelIndicator::~HLCancelIndicator() = default;
HLProgressTracker::~HLProgressTracker() = default;
HLCancelTrigger::~HLCancelTrigger() = default;
HLBgTaskTracker::~HLBgTaskTracker() = default;

void HLBgTaskTracker::started(HLBgTask *) {}

void HLBgTaskTracker::finished(HLBgTask *, const HLBgTaskStatus &) {}

void HLBgTaskTracker::progressChanged(HLBgTask *, const HLBgTaskProgress &) {}

HLBgTask::HLBgTask(QObject *parent)
    : QObject(parent)
{
    // Runs once per process. Queued signals look argument types up by name, so the alias spellings
    // are registered as well.
    static const bool registered = [] {
        qRegisterMetaType<HLBgTaskStatus>("HLBgTaskStatus");
        qRegisterMetaType<HLBgTaskStatus>("HLFinishState");
        qRegisterMetaType<HLBgTaskProgress>("HLBgTaskProgress");
        qRegisterMetaType<HLBgTaskProgress>("HLProgressState");
        return true;
    }();
    Q_UNUSED(registered)
    connect(this, &HLBgTask::startRequested, this, &HLBgTask::processStart);
    connect(this, &HLBgTask::stopRequested, this, &HLBgTask::processStop);
}

HLBgTask::~HLBgTask()
{
    disconnect(this, &HLBgTask::startRequested, this, &HLBgTask::processStart);
    disconnect(this, &HLBgTask::stopRequested, this, &HLBgTask::processStop);
}

bool HLBgTask::isCanceled() const
{
    return m_stopRequested || m_aborted;
}

void HLBgTask::setProgress(const HLBgTaskProgress &progress)
{
    QMutexLocker locker(&m_trackersMutex);
    for (HLBgTaskTracker *tracker : qAsConst(m_trackers))
        tracker->progressChanged(this, progress);
}

void HLBgTask::cancel()
{
    stopRequest();
}

void HLBgTask::addTracker(HLBgTaskTracker *tracker)
{
    QMutexLocker locker(&m_trackersMutex);
    m_trackers.append(tracker);
}

void HLBgTask::removeTracker(HLBgTaskTracker *tracker)
{
    QMutexLocker locker(&m_trackersMutex);
    m_trackers.removeAll(tracker);
}

QList<HLBgTaskTracker *> HLBgTask::trackers() const
{
    QMutexLocker locker(&m_trackersMutex);
    return m_trackers;
}

void HLBgTask::requestResponse(HLResponseRequest *req)
{
    if (!m_responseProcessor || !req)
        return;
    {
        QMutexLocker locker(&m_requestMutex);
        if (m_requestsClosed) {
            req->release();
        } else {
            m_pendingRequest = req;
            // Unlocked while the processor blocks, so that a stop from another thread can take the
            // mutex and release the pending request.
            locker.unlock();
            m_responseProcessor->request(req);
            locker.relock();
            m_pendingRequest = nullptr;
        }
    }
    // Must come after the lock is gone: cancel leads to releaseResponseRequests, which takes the
    // same non-recursive mutex.
    if (req->isCanceled())
        cancel();
}

void HLBgTask::releaseResponseRequests()
{
    QMutexLocker locker(&m_requestMutex);
    m_requestsClosed = true;
    if (m_pendingRequest)
        m_pendingRequest->release();
}

void HLBgTask::setError(const AcqError &err)
{
    QMutexLocker locker(&m_statusMutex);
    m_status.error = err;
}

HLBgTaskStatus HLBgTask::status() const
{
    QMutexLocker locker(&m_statusMutex);
    return m_status;
}

void HLBgTask::startRequest()
{
    emit startRequested();
}

void HLBgTask::stopRequest()
{
    // The flag and the canceled status are set before the signal, because in the task's own thread
    // the emit can run finish directly, which reads the status.
    m_stopRequested = true;
    {
        QMutexLocker locker(&m_statusMutex);
        m_status.canceled = true;
    }
    onStopRequest();
    releaseResponseRequests();
    emit stopRequested();
}

void HLBgTask::abort()
{
    m_aborted = true;
}

void HLBgTask::processStart()
{
    m_running = true;
    emit started();
    {
        QMutexLocker locker(&m_trackersMutex);
        for (HLBgTaskTracker *tracker : qAsConst(m_trackers))
            tracker->started(this);
    }
    m_inStart = true;
    m_stopWhileStarting = false;
    const bool keepRunning = protStart();
    m_inStart = false;
    // A body that returned true still ends here if a stop came in meanwhile; one that returned
    // false ends either way.
    if (!m_running || (keepRunning && !m_stopWhileStarting))
        return;
    finish();
}

void HLBgTask::processStop()
{
    // Drops a stop that arrives after the task has ended, so finish does not run again.
    if (!m_running)
        return;
    // Reached from inside the start work (the body canceled itself, or ran the thread's events): processStart
    // ends the task once the body has returned.
    if (m_inStart) {
        m_stopWhileStarting = true;
        return;
    }
    finish();
}

void HLBgTask::finish()
{
    protStop();
    // Copied after protStop, so an error set there still reaches the trackers.
    const HLBgTaskStatus st = status();
    {
        QMutexLocker locker(&m_trackersMutex);
        for (HLBgTaskTracker *tracker : qAsConst(m_trackers))
            tracker->finished(this, st);
    }
    emit stopped();
    m_running = false;
}

HLBgSingleShotTask::HLBgSingleShotTask(QObject *parent)
    : HLBgTask(parent)
{}

bool HLBgSingleShotTask::protStart()
{
    AcqError err = AcqError::success();
    exec(err);
    // Success is not written back, which keeps an error the body stored through setError itself.
    if (!err.isSuccess())
        setError(err);
    return false;
}

HLBgPeriodicTask::HLBgPeriodicTask(QObject *parent)
    : HLBgTask(parent)
{}

void HLBgPeriodicTask::timerEvent(QTimerEvent *event)
{
    if (m_timerId > 0 && event->timerId() == m_timerId)
        periodicProc();
    else
        HLBgTask::timerEvent(event);
}

bool HLBgPeriodicTask::protStart()
{
    const bool start = protPeriodicStart();
    if (start)
        m_timerId = startTimer(periodInterval(), Qt::CoarseTimer);
    return start;
}

void HLBgPeriodicTask::protStop()
{
    // -1 means protPeriodicStart refused, so there is nothing to undo. If startTimer failed the id
    // is 0: no timer to kill, but protPeriodicStop still runs.
    if (m_timerId == -1)
        return;
    if (m_timerId > 0)
        killTimer(m_timerId);
    m_timerId = -1;
    protPeriodicStop();
}
