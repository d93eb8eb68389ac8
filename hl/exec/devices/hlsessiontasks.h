#ifndef HLSESSIONTASKS_H
#define HLSESSIONTASKS_H

#include <QString>

#include <atomic>
#include <memory>

class HLBgMultiTaskWait;
class HLBgTask;

// The background tasks a device's outputs start for one session, each on a thread of its own, deleted by
// the launcher once stopped. Used from one thread (the launcher's).
class HLSessionTasks
{
public:
    HLSessionTasks();
    ~HLSessionTasks();

    // Starts task (auto-deleting, no parent) on a new thread of the global launcher, named threadName.
    void launch(HLBgTask *task, const QString &threadName);
    // Keeps the calling thread's events flowing until every launched task has ended and is deleted.
    void waitGone();

private:
    std::unique_ptr<HLBgMultiTaskWait> m_wait;
    std::shared_ptr<std::atomic<int>> m_live;
};

#endif // HLSESSIONTASKS_H
