#include "hl/core/hlbgtasklauncher.h"

#include "hl/core/hlcorelog.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

namespace {

// Processes the calling thread's events for at most 100 ms; returns early after events were handled
// or the dispatcher was woken.
void processEventsSlice()
{
    QTimer limit;
    limit.setSingleShot(true);
    limit.start(100);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace

HLBgTaskLauncher::HLBgTaskLauncher(QObject *parent)
    : QObject(parent)
{
    connect(this, &HLBgTaskLauncher::threadStopRequested, this, &HLBgTaskLauncher::threadStop);
}

HLBgTaskLauncher::~HLBgTaskLauncher()
{
    // Normally waitAll has emptied the list; otherwise end the threads rather than destroy running ones.
    for (const auto &worker : m_workers) {
        worker->thread->quit();
        worker->thread->wait();
    }
}

HLBgTaskLauncher *HLBgTaskLauncher::instance()
{
    static HLBgTaskLauncher launcher;
    // Its slots must run in a thread that lives as long as the application, whichever thread asks first.
    static HLBgTaskLauncher *const global = [] {
        if (QCoreApplication *app = QCoreApplication::instance())
            launcher.moveToThread(app->thread());
        return &launcher;
    }();
    return global;
}

QThread *HLBgTaskLauncher::startTask(HLBgTask *task, bool newThread, const QString &threadName)
{
    QMutexLocker locker(&m_mutex);
    Worker *worker;
    if (newThread) {
        worker = createWorker(threadName.isEmpty() ? QStringLiteral("axw-task") : threadName);
    } else {
        if (!m_sharedWorker)
            m_sharedWorker = createWorker(QStringLiteral("axw-worker"));
        worker = m_sharedWorker;
    }
    attachTask(worker, task);
    return worker->thread.get();
}

HLBgTaskLauncher::Worker *HLBgTaskLauncher::createWorker(const QString &threadName)
{
    m_workers.push_back(std::make_unique<Worker>());
    Worker *worker = m_workers.back().get();
    worker->thread = std::make_unique<QThread>();
    // Named before the start: the system takes the thread's name when it starts.
    worker->thread->setObjectName(threadName);
    worker->thread->start(QThread::InheritPriority);
    return worker;
}

void HLBgTaskLauncher::attachTask(Worker *worker, HLBgTask *task)
{
    task->moveToThread(worker->thread.get());
    connect(task, &HLBgTask::stopped, this, &HLBgTaskLauncher::onTaskStopped);
    if (task->isAutoDelete()) {
        m_autoDelete.insert(task);
        connect(task, &QObject::destroyed, this, &HLBgTaskLauncher::onTaskDeleted);
    } else {
        // Its owner may delete it as soon as it has stopped, before onTaskStopped runs (which then no longer
        // finds a sender). Forget it while it is being deleted, in the deleting thread.
        connect(
            task, &QObject::destroyed, this, [this](QObject *obj) { forgetTask(obj); }, Qt::DirectConnection);
    }
    worker->tasks.append(task);
    m_taskNames.insert(task, QString::fromLatin1(task->metaObject()->className()));
    m_tasks.append(task);
    // A task started while stopping is not asked to stop, but it cannot ask the user anything any more.
    if (m_stopping)
        task->releaseResponseRequests();
    task->startRequest();
}

void HLBgTaskLauncher::stopAll()
{
    QMutexLocker locker(&m_mutex);
    m_stopping = true;
    for (HLBgTask *task : qAsConst(m_tasks))
        task->stopRequest();
    for (const auto &worker : m_workers) {
        if (worker->tasks.isEmpty())
            emit threadStopRequested(worker->thread.get());
    }
}

bool HLBgTaskLauncher::waitAll(int timeoutMs)
{
    QElapsedTimer elapsed;
    elapsed.start();
    forever
    {
        {
            QMutexLocker locker(&m_mutex);
            QStringList running;
            for (const auto &worker : m_workers) {
                if (!worker->thread->isRunning())
                    continue;
                // A task may be gone already while its worker still lists it: only its name is used.
                QStringList tasks;
                for (const HLBgTask *task : qAsConst(worker->tasks))
                    tasks.append(m_taskNames.value(task));
                running.append(
                    QStringLiteral("%1 (%2)").arg(worker->thread->objectName(), tasks.join(QStringLiteral(", "))));
            }
            if (running.isEmpty())
                break;
            if (timeoutMs >= 0 && elapsed.hasExpired(timeoutMs)) {
                qCWarning(lcHlCore, "still running after %d ms, not waited for: %s", timeoutMs,
                          qUtf8Printable(running.join(QStringLiteral("; "))));
                return false;
            }
        }
        processEventsSlice();
    }
    QMutexLocker locker(&m_mutex);
    for (const auto &worker : m_workers)
        worker->thread->wait();
    m_workers.clear();
    m_sharedWorker = nullptr;
    m_tasks.clear();
    m_autoDelete.clear();
    m_taskNames.clear();
    return true;
}

void HLBgTaskLauncher::startQueued()
{
    QMutexLocker locker(&m_mutex);
    for (const auto &worker : m_workers) {
        const QList<HLBgTask *> queued = worker->queued;
        worker->queued.clear();
        for (HLBgTask *task : queued)
            attachTask(worker.get(), task);
    }
}

void HLBgTaskLauncher::onTaskStopped()
{
    // Compared by address only: a task that its owner deletes may be gone by now.
    QObject *obj = sender();
    QMutexLocker locker(&m_mutex);
    HLBgTask *task = nullptr;
    for (HLBgTask *t : qAsConst(m_tasks)) {
        if (static_cast<QObject *>(t) == obj) {
            task = t;
            break;
        }
    }
    if (!task)
        return;
    m_tasks.removeOne(task);
    if (m_autoDelete.remove(task)) {
        task->deleteLater();
        return;
    }
    locker.unlock();
    detachTask(task);
}

void HLBgTaskLauncher::forgetTask(QObject *task)
{
    {
        QMutexLocker locker(&m_mutex);
        for (int i = 0; i < m_tasks.size(); ++i) {
            if (static_cast<QObject *>(m_tasks.at(i)) == task) {
                m_tasks.removeAt(i);
                break;
            }
        }
    }
    detachTask(task);
}

void HLBgTaskLauncher::onTaskDeleted(QObject *obj)
{
    if (obj)
        detachTask(obj);
}

void HLBgTaskLauncher::detachTask(QObject *task)
{
    QMutexLocker locker(&m_mutex);
    for (const auto &worker : m_workers) {
        for (int i = 0; i < worker->tasks.size(); ++i) {
            if (static_cast<QObject *>(worker->tasks.at(i)) != task)
                continue;
            worker->tasks.removeAt(i);
            m_taskNames.remove(task);
            if ((m_stopping || worker.get() != m_sharedWorker) && worker->tasks.isEmpty())
                emit threadStopRequested(worker->thread.get());
            return;
        }
    }
}

void HLBgTaskLauncher::threadStop(QThread *thread)
{
    thread->quit();
}

HLBgMultiTaskWait::HLBgMultiTaskWait() = default;

HLBgMultiTaskWait::~HLBgMultiTaskWait()
{
    // A task reports under its trackers' lock and then takes ours, so take its lock only by trying, and let it
    // finish (leaving the pending list) when that fails.
    forever
    {
        QMutexLocker locker(&m_mutex);
        if (m_pending.isEmpty())
            return;
        HLBgTask *task = m_pending.first();
        if (task->m_trackersMutex.try_lock()) {
            task->m_trackers.removeAll(this);
            task->m_trackersMutex.unlock();
            m_pending.removeAll(task);
        } else {
            locker.unlock();
            QThread::yieldCurrentThread();
        }
    }
}

void HLBgMultiTaskWait::addTask(HLBgTask *task, const QString &name)
{
    task->addTracker(this);
    QMutexLocker locker(&m_mutex);
    m_pending.append(task);
    if (!name.isEmpty())
        m_names.insert(task, name);
}

void HLBgMultiTaskWait::finished(HLBgTask *task, const HLBgTaskStatus &status)
{
    QMutexLocker locker(&m_mutex);
    m_pending.removeAll(task);
    const auto it = m_names.find(task);
    if (it != m_names.end()) {
        m_results.insert(it.value(), status);
        m_names.erase(it);
    }
    if (m_waitingThread) {
        if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(m_waitingThread))
            dispatcher->wakeUp();
    }
}

void HLBgMultiTaskWait::wait()
{
    forever
    {
        {
            QMutexLocker locker(&m_mutex);
            if (m_pending.isEmpty()) {
                m_waitingThread = nullptr;
                return;
            }
            m_waitingThread = QThread::currentThread();
        }
        processEventsSlice();
    }
}

std::optional<HLBgTaskStatus> HLBgMultiTaskWait::taskError(const QString &name) const
{
    QMutexLocker locker(&m_mutex);
    const auto it = m_results.constFind(name);
    if (it == m_results.constEnd())
        return std::nullopt;
    return it.value();
}
