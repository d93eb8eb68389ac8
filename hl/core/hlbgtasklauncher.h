#ifndef HLBGTASKLAUNCHER_H
#define HLBGTASKLAUNCHER_H

#include "hl/core/hlbgtask.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QThread;

// Runs background tasks on worker threads: a shared worker used in turn, or a thread of the task's own.
class HLBgTaskLauncher : public QObject
{
    Q_OBJECT
public:
    explicit HLBgTaskLauncher(QObject *parent = nullptr);
    ~HLBgTaskLauncher() override;

    // The application's launcher, created on first use.
    static HLBgTaskLauncher *instance();

    // The task must have no parent. Returns the worker thread it runs in. A thread of the task's own is named
    // threadName before it starts ("axw-task" when empty; see the thread table in HACKING.md); the shared
    // worker is "axw-worker" whatever the name.
    QThread *startTask(HLBgTask *task, bool newThread, const QString &threadName = QString());
    void stopAll();
    // Keeps the calling thread's events flowing until every worker thread has ended, then forgets the workers; true.
    // With a limit (ms), gives up once it has passed: logs the threads still running with their tasks, keeps them
    // (a later waitAll waits for them again) and returns false.
    bool waitAll(int timeoutMs = -1);
    void startQueued();

signals:
    void threadStopRequested(QThread *thread);

public slots:
    void onTaskStopped();
    void onTaskDeleted(QObject *obj);
    void threadStop(QThread *thread);

private:
    struct Worker
    {
        std::unique_ptr<QThread> thread;
        QList<HLBgTask *> tasks;
        QList<HLBgTask *> queued;
    };

    Worker *createWorker(const QString &threadName);
    void attachTask(Worker *worker, HLBgTask *task);
    void detachTask(QObject *task);
    // Drops a task that is being deleted by its owner from the task list and its worker.
    void forgetTask(QObject *task);

    QMutex m_mutex;
    QList<HLBgTask *> m_tasks;
    // Tasks of m_tasks the launcher deletes; read once at start so that a stopped task is not touched again.
    QSet<QObject *> m_autoDelete;
    // The class name of each task a worker lists, for the log (a listed task may be deleted already).
    QHash<const QObject *, QString> m_taskNames;
    std::vector<std::unique_ptr<Worker>> m_workers;
    Worker *m_sharedWorker = nullptr;
    bool m_stopping = false;
};

// Lets one thread start several tasks and wait for all of them, keeping each named task's status.
class HLBgMultiTaskWait : public HLBgTaskTracker
{
public:
    HLBgMultiTaskWait();
    // Stops tracking the tasks that have not finished yet.
    ~HLBgMultiTaskWait() override;

    // Call before the task is started.
    void addTask(HLBgTask *task, const QString &name);
    // Keeps the calling thread's events flowing until every added task has finished; no time-out.
    void wait();
    // Status of the last finished task of that name; none when no such task has finished.
    std::optional<HLBgTaskStatus> taskError(const QString &name) const;

    void finished(HLBgTask *task, const HLBgTaskStatus &status) override;

private:
    mutable QMutex m_mutex;
    QList<HLBgTask *> m_pending;
    QMap<HLBgTask *, QString> m_names;
    QMap<QString, HLBgTaskStatus> m_results;
    QThread *m_waitingThread = nullptr;
};

#endif // HLBGTASKLAUNCHER_H
