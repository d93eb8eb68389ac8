/*
 * Launches session tasks and counts the task objects still alive, because a task that has ended
 * may still be awaiting deletion.
 */
#include "hl/exec/devices/hlsessiontasks.h"

#include "hl/core/hlbgtasklauncher.h"

#include <QCoreApplication>
#include <QTimer>

HLSessionTasks::HLSessionTasks()
    : m_live(std::make_shared<std::atomic<int>>(0))
{}

HLSessionTasks::~HLSessionTasks()
{
    waitGone();
}

void HLSessionTasks::launch(HLBgTask *task, const QString &threadName)
{
    if (!m_wait)
        m_wait.reset(new HLBgMultiTaskWait);
    // The lambda shares ownership of the counter, so it stays valid whenever a task is destroyed.
    const std::shared_ptr<std::atomic<int>> live = m_live;
    ++*live;
    // Runs on the task's thread while it is deleted.
    QObject::connect(task, &QObject::destroyed, [live] { --*live; });
    m_wait->addTask(task, QString());
    HLBgTaskLauncher::instance()->startTask(task, true, threadName);
}

void HLSessionTasks::waitGone()
{
    if (m_wait) {
        m_wait->wait();
        m_wait.reset();
    }
    while (*m_live > 0) {
        // The timer bounds each wait to about 10 ms, since the count drops without posting an
        // event here.
        QTimer limit;
        limit.setSingleShot(true);
        limit.start(10);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}
