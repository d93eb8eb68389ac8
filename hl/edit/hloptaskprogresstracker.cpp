/*
 * Turns the callbacks of one background task into signals for the shared progress indication, and
 * a cancel into a stop request for that task. m_task, guarded by the mutex, links both directions:
 * started stores it, finished clears it, and callbacks for a different task are dropped.
 * runAndWait joins these steps for a caller that needs the finish state before going on.
 */
#include "hl/edit/hloptaskprogresstracker.h"

#include "hl/core/hlbgtasklauncher.h"

#include <QWidget>

HLOpTaskProgressTracker::HLOpTaskProgressTracker(const HLOpTypeDescription *type, const QString &id, bool cancellable,
                                                 QObject *parent)
    : QObject(parent)
    , m_opInfo(type, id, cancellable ? static_cast<HLCancelTrigger *>(this) : nullptr)
{
    HLOpProgressIndication *indication = HLOpProgressIndication::instance();
    connect(this, &HLOpTaskProgressTracker::opStart, indication, &HLOpProgressIndication::showOpStart);
    // showOpFinish has two overloads, so the one that takes the state is named explicitly.
    connect(this, &HLOpTaskProgressTracker::opFinish, indication,
            qOverload<QString, HLFinishState>(&HLOpProgressIndication::showOpFinish));
    connect(this, &HLOpTaskProgressTracker::opProgress, indication, &HLOpProgressIndication::showOpProgress);
}

void HLOpTaskProgressTracker::started(HLBgTask *task)
{
    {
        QMutexLocker locker(&m_taskMutex);
        // The first task wins: another one starting meanwhile sends no opStart, and its later
        // callbacks fail the comparison with m_task.
        if (m_task)
            return;
        m_task = task;
    }
    // Emitted after the lock is released, since a directly called slot that cancels would lock the
    // non-recursive mutex again.
    emit opStart(m_opInfo);
}

void HLOpTaskProgressTracker::progressChanged(HLBgTask *task, const HLBgTaskProgress &progress)
{
    {
        QMutexLocker locker(&m_taskMutex);
        if (!task || task != m_task)
            return;
    }
    emit opProgress(m_opInfo.id, progress);
}

void HLOpTaskProgressTracker::finished(HLBgTask *task, const HLBgTaskStatus &status)
{
    {
        QMutexLocker locker(&m_taskMutex);
        if (!task || task != m_task)
            return;
        m_task = nullptr;
    }
    emit opFinish(m_opInfo.id, status);
}

void HLOpTaskProgressTracker::cancel()
{
    QMutexLocker locker(&m_taskMutex);
    if (m_task)
        m_task->stopRequest();
}

HLFinishState HLOpTaskProgressTracker::runAndWait(HLBgTask *task, const HLOpTypeDescription *type, const QString &id,
                                                  bool cancellable, QWidget *blocked)
{
    // The task may still touch the tracker while it winds down after the finish came: it goes later.
    auto *progress = new HLOpTaskProgressTracker(type, id, cancellable);
    task->addTracker(progress);
    blocked->setEnabled(false);
    HLBgTaskLauncher::instance()->startTask(task, false);
    HLFinishState state;
    HLOpProgressIndication::instance()->waitOpStart(id, state);
    blocked->setEnabled(true);
    progress->deleteLater();
    return state;
}
