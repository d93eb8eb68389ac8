/*
 * Turns requests to start, restart and stop writing into signals for a write task and into started
 * and stopped events. setup builds the task and the time detectors from the configuration, start
 * hands the task to a launcher, and finishRequest asks it to end, after which onWrTaskFinished
 * forgets it. m_writing holds the state between requests, while m_taskEnded and m_finishing refuse
 * new starts until start is called again.
 */
#include "hl/storage/hlstoragewritectrl.h"

#include "hl/config/values/hlconfigtimeoptionallen.h"
#include "hl/core/hlbgtasklauncher.h"
#include "hl/core/hlerrortracker.h"
#include "hl/exec/engine/hleventdetector.h"
#include "hl/exec/engine/hlexecacqtracker.h"
#include "hl/exec/engine/hlexecctl.h"
#include "hl/exec/views/hlexecmode.h"
#include "hl/exec/engine/hlexecscheme.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlconfigstoragewritectrl.h"
#include "hl/storage/hlstoragewritetask.h"

HLStorageWriteCtrl::HLStorageWriteCtrl(QObject *parent)
    : QObject(parent)
    , m_startedEvent(new HLEventDetector(this))
    , m_stoppedEvent(new HLEventDetector(this))
{}

HLStorageWriteCtrl::~HLStorageWriteCtrl()
{
    deleteTask();
}

void HLStorageWriteCtrl::deleteTask()
{
    // A started task belongs to the launcher, which deletes it once it has stopped.
    if (m_task && m_taskRunning)
        m_task->stopRequest();
    else
        delete m_task;
    // The pointer is cleared in both cases, since a running task must not be touched here after
    // the stop request.
    m_task = nullptr;
    m_taskRunning = false;
}

void HLStorageWriteCtrl::setup(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx,
                               HLConfig *config, AcqError &err)
{
    m_scheme = scheme;
    // Outside acquisition no task is created, and start then returns early on the null task.
    m_enabled = scheme && scheme->execMode() && scheme->execMode()->isAcquisition();
    if (!m_enabled || !err.isSuccess())
        return;
    const HLConfigStorage *storage = HLConfigStorage::fromRoot(config);
    if (!storage) {
        m_enabled = false;
        return;
    }
    m_task = new HLStorageWriteTask(scheme->errorTracker());
    m_task->init(scheme, ctx, storage, err);
    if (!err.isSuccess()) {
        // The task has not been launched yet, so this deletes it directly.
        deleteTask();
        m_enabled = false;
        return;
    }
    // Block and session length are measured by trackers of the write task, whereas the start delay
    // below listens to the acquisition tracker.
    m_blockTimeEvents = new HLEventTimeTracker(m_task->blockTimeTracker(), this);
    m_storeTimeEvents = new HLEventTimeTracker(m_task->storeTimeTracker(), this);

    const HLConfigStorageWriteCtrl *wc = storage->writeCtrl();
    HLExecAcqTracker *acq = scheme->acqTracker();
    if (wc->writeOnStart()) {
        auto *startAction = new HLEventActionStartStorageWriting(this, this);
        if (wc->startsImmediately()) {
            if (acq)
                startAction->connectToDetector(acq->acqEventDetector());
        } else {
            auto *delay = new HLTimeEventDetectorSingleShot(wc->startDelay()->lenValue(), this);
            if (acq)
                acq->addEventTimeListener(delay);
            startAction->connectToDetector(delay);
        }
    }
    // A disabled limit is passed as -1 ms. The detector is created even then, because
    // writeStartBlock may give it a length later.
    m_configuredBlockLen = wc->maxBlockLen()->isEnabled() ? wc->maxBlockLen()->lenValue() : HLRelTime::fromMs(-1);
    m_blockLenDetector = new HLTimeEventDetectorSingleShot(m_configuredBlockLen, this);
    m_blockTimeEvents->addDetector(m_blockLenDetector);
    auto *stopAction = new HLEventActionStopStorageWriting(this, this);
    stopAction->connectToDetector(m_blockLenDetector);
    connect(m_blockLenDetector, &HLTimeEventDetectorSingleShot::timeChanged, this,
            &HLStorageWriteCtrl::writeBlockLenChanged);
    // Reaching the session length runs the scheme's finish action, not just a stop of writing as
    // the block length does.
    if (wc->maxSessionLen()->isEnabled() && scheme->ctl() && scheme->ctl()->finishAction()) {
        auto *sessionLen = new HLTimeEventDetectorSingleShot(wc->maxSessionLen()->lenValue(), this);
        m_storeTimeEvents->addDetector(sessionLen);
        scheme->ctl()->finishAction()->connectToDetector(sessionLen);
    }
}

void HLStorageWriteCtrl::start(HLExecSessionInfo *session)
{
    m_startedEvent->init();
    m_stoppedEvent->init();
    m_taskEnded = false;
    m_finishing = false;
    if (!m_task)
        return;
    // This replaces the value from setup. When the session does not store, the task is not
    // launched and stays owned here.
    m_enabled = session && session->isStorageEnabled();
    if (!m_enabled)
        return;
    m_task->setSession(session);
    // The connections are made before the launch, so that no request and no finished signal can be
    // missed.
    connect(m_task, &HLStorageWriteTask::finished, this, &HLStorageWriteCtrl::onWrTaskFinished);
    connect(this, &HLStorageWriteCtrl::writeStarted, m_task, &HLStorageWriteTask::startWrite);
    connect(this, &HLStorageWriteCtrl::writeStopped, m_task, &HLStorageWriteTask::stopWrite);
    connect(this, &HLStorageWriteCtrl::writeRestarted, m_task, &HLStorageWriteTask::restartWrite);
    HLBgTaskLauncher *launcher = m_scheme && m_scheme->bgLauncher() ? m_scheme->bgLauncher()
                                                                    : HLBgTaskLauncher::instance();
    // From here on deleteTask must request a stop instead of deleting the task.
    m_taskRunning = true;
    launcher->startTask(m_task, true, QStringLiteral("axw-storage"));
}

HLRelTime HLStorageWriteCtrl::currentBlockLen() const
{
    return m_blockLenDetector ? m_blockLenDetector->time() : HLRelTime();
}

void HLStorageWriteCtrl::writeStart(HLRelTime execTime)
{
    // The refusal is tested first because it answers the requester. A start while storage is
    // disabled or writing already runs is ignored without a signal.
    if (refuseStart(execTime) || !m_enabled || m_writing)
        return;
    // Restores the configured length, which an earlier writeStartBlock may have replaced.
    if (m_blockLenDetector)
        m_blockLenDetector->setTime(m_configuredBlockLen);
    m_writing = true;
    emit writeStarted(execTime);
    m_startedEvent->trigger(execTime);
}

void HLStorageWriteCtrl::writeStartBlock(HLRelTime execTime, HLRelTime blockLen)
{
    if (refuseStart(execTime) || !m_enabled)
        return;
    if (m_blockLenDetector)
        m_blockLenDetector->setTime(blockLen);
    // During writing only the restart is signalled: m_writing stays true and the started event
    // does not trigger again.
    if (m_writing) {
        emit writeRestarted(execTime);
        return;
    }
    m_writing = true;
    emit writeStarted(execTime);
    m_startedEvent->trigger(execTime);
}

void HLStorageWriteCtrl::writeStop(HLRelTime execTime)
{
    if (!m_enabled || !m_writing)
        return;
    // The state changes before the signals go out, so a slot that queries it or calls writeStop
    // again finds writing already ended.
    m_writing = false;
    emit writeStopped(execTime);
    m_stoppedEvent->trigger(execTime);
}

void HLStorageWriteCtrl::finishRequest(HLRelTime time)
{
    if (!m_task || !m_taskRunning)
        return;
    // The stop is signalled before the finish request, so the task is told where the open interval
    // ends first. When nothing is being written this does nothing.
    writeStop(time);
    // The devices run on while the writer waits for the data up to the stop: a start now would begin an
    // interval that never ends.
    m_finishing = true;
    emit m_task->finishRequested(time, 3000);
}

void HLStorageWriteCtrl::onWrTaskFinished()
{
    m_taskRunning = false;
    // The launcher deletes it when the scheme stops its background tasks.
    m_task = nullptr;
    // Nothing is written any more (the storage could not start, or every channel writer gave up): a writing
    // state ends here, so that no view shows a recording that does not happen.
    m_taskEnded = m_enabled;
    if (m_taskEnded && m_writing) {
        // Without an acquisition tracker the stop carries a default-constructed time.
        const HLRelTime time = m_scheme && m_scheme->acqTracker() ? m_scheme->acqTracker()->currentTime() : HLRelTime();
        m_writing = false;
        emit writeStopped(time);
        m_stoppedEvent->trigger(time);
    }
}

bool HLStorageWriteCtrl::refuseStart(HLRelTime execTime)
{
    if (!m_taskEnded && !m_finishing)
        return false;
    // The requester (a pressed button) learns that writing stays stopped.
    emit writeStopped(execTime);
    // True tells writeStart and writeStartBlock to return before they change the block length or
    // the writing state.
    return true;
}

HLEventActionStartStorageWriting::HLEventActionStartStorageWriting(HLStorageWriteCtrl *ctrl, QObject *parent)
    : HLEventAction(parent)
{
    // The action uses the same slot as other requesters, so the checks in writeStart apply to it
    // as well.
    connect(this, &HLEventAction::executed, ctrl, &HLStorageWriteCtrl::writeStart);
}

HLEventActionStopStorageWriting::HLEventActionStopStorageWriting(HLStorageWriteCtrl *ctrl, QObject *parent)
    : HLEventAction(parent)
{
    // A stop action that fires when nothing is being written has no effect, because writeStop
    // checks the state.
    connect(this, &HLEventAction::executed, ctrl, &HLStorageWriteCtrl::writeStop);
}
