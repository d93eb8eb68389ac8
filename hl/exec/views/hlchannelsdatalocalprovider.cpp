/*
 * Links a view's consumers to a scheme's live channels and, for stored data, to a reader that
 * loads time intervals in background tasks. Channels, consumers and trackers are added first, and
 * connectToScheme() then wires every pair. A load goes from the pending list to the finished list
 * in its task's thread, and a queued call announces it on the provider's thread. The mutex guards
 * these two lists and the request counter, and trackers are called without it.
 */
#include "hl/exec/views/hlchannelsdatalocalprovider.h"

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/exec/views/hlexecmode.h"
#include "hl/exec/engine/hlexecscheme.h"

#include <QMutexLocker>

namespace {
HLChannelsDataStoredReader::Factory &readerFactory()
{
    // A function-local static is built on first use, so a factory may be set during static
    // initialisation of another source.
    static HLChannelsDataStoredReader::Factory factory;
    return factory;
}
} // namespace

HLChannelsDataStoredReader::~HLChannelsDataStoredReader() = default;
HLChannelsDataLocalProviderTracker::~HLChannelsDataLocalProviderTracker() = default;
HLChannelsDataTaskFilter::~HLChannelsDataTaskFilter() = default;

HLChannelsDataLocalProvider::HLChannelsDataLocalProvider(QObject *parent)
    : QObject(parent)
{}

HLChannelsDataLocalProvider::~HLChannelsDataLocalProvider()
{
    // Named with its class because a destructor does not reach derived overrides; a derived class
    // must release its own consumers itself.
    HLChannelsDataLocalProvider::disconnectFromScheme();
}

HLChannelsDataStoredReader::Factory HLChannelsDataLocalProvider::setStoredReaderFactory(
    HLChannelsDataStoredReader::Factory factory)
{
    // After the swap the parameter holds the previous factory, which is returned so the caller can
    // restore it.
    std::swap(readerFactory(), factory);
    return factory;
}

void HLChannelsDataLocalProvider::addChannel(const HLConfigChannel *channel)
{
    addChannelById(channel->configKey());
}

void HLChannelsDataLocalProvider::addChannel(const HLConfigChannel *channel, const HLMapIndex &index)
{
    addChannelById(channel->configKey(), index);
}

void HLChannelsDataLocalProvider::addChannelById(const QString &id)
{
    // With two requests already present the new one gets (2, 0, 0).
    addChannelById(id, HLMapIndex(qint32(m_requests.size()), 0, 0));
}

void HLChannelsDataLocalProvider::addChannelById(const QString &id, const HLMapIndex &index)
{
    // Cloned, so the caller's index may go away after the call.
    m_requests.append({id, std::shared_ptr<HLMapIndex>(index.clone())});
}

void HLChannelsDataLocalProvider::addConsumer(HLChannelDataConsumer *consumer)
{
    m_consumers.append(consumer);
}

void HLChannelsDataLocalProvider::addTracker(HLChannelsDataLocalProviderTracker *tracker)
{
    m_trackers.append(tracker);
}

void HLChannelsDataLocalProvider::connectToScheme(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx)
{
    // The old reader goes first, as it still refers to consumers of the previous connection.
    closeStoredAccess();
    if (scheme->execMode() && scheme->execMode()->isStoredData() && readerFactory()) {
        m_storedAccess = readerFactory()();
        if (m_storedAccess)
            m_storedAccess->setStorage(scheme, ctx);
    }
    // Reconnecting to the same scheme keeps the registrations and the list of them; another scheme
    // must first let go of the old ones.
    if (m_scheme != scheme)
        dropRegistrations();
    m_scheme = scheme;
    for (const HLChannelsDataRequest &r : qAsConst(m_requests)) {
        for (HLChannelDataConsumer *c : qAsConst(m_consumers)) {
            // A local copy, because wrapConsumer() may replace the pointer and m_consumers must
            // keep the original for the next connection. The index is cloned per pair for the same
            // reason.
            HLChannelDataConsumer *consumer = c;
            std::unique_ptr<HLMapIndex> index(r.index->clone());
            wrapConsumer(consumer, index);
            // A consumer wired to several channels is listed once, since it is later disconnected
            // by its pointer alone.
            if (scheme->connectChannelConsumer(ctx, r.channelId, *index, consumer) && !m_registered.contains(consumer))
                m_registered.append(consumer);
            if (m_storedAccess)
                m_storedAccess->addChannel(r.channelId, *index, consumer);
        }
    }
}

void HLChannelsDataLocalProvider::disconnectFromScheme()
{
    dropRegistrations();
    // Cleared before the loads are aborted, so the notification queued by abortTasks() finds no
    // tracker to call.
    m_trackers.clear();
    m_consumers.clear();
    m_requests.clear();
    abortTasks();
    closeStoredAccess();
    QMutexLocker lock(&m_mutex);
    // The next load is number 1 again, so numbers are unique only within one connection.
    m_requestCounter = 0;
}

void HLChannelsDataLocalProvider::closeStoredAccess()
{
    if (m_storedAccess) {
        m_storedAccess->close();
        m_storedAccess.reset();
    }
}

void HLChannelsDataLocalProvider::dropRegistrations()
{
    // The pointer turns null when the scheme is deleted, and then only the list is cleared.
    if (m_scheme) {
        for (const HLChannelDataConsumer *consumer : qAsConst(m_registered))
            m_scheme->disconnectChannelConsumer(consumer);
    }
    m_registered.clear();
    m_scheme.clear();
}

void HLChannelsDataLocalProvider::wrapConsumer(HLChannelDataConsumer *&, std::unique_ptr<HLMapIndex> &) {}

qint64 HLChannelsDataLocalProvider::requestData(HLRelTime from, HLRelTime to, const HLChannelsDataLoadOptions &options)
{
    // Held across the start and the append: a task that finishes at once waits in finished() until
    // its pending entry exists.
    QMutexLocker lock(&m_mutex);
    if (!m_storedAccess)
        return m_requestCounter;
    // The number is used up even if no task starts: after 4, a failed start returns 5 and leaves
    // nothing pending.
    ++m_requestCounter;
    HLBgTask *task = m_storedAccess->startLoadTask(from, to, options, this, m_requestCounter);
    if (!task)
        return m_requestCounter;
    m_pendingTasks.append({task, {m_requestCounter, from, to}});
    // Queued, because the slot takes the same mutex and calls trackers, neither of which may
    // happen under this lock.
    if (!m_active)
        QMetaObject::invokeMethod(this, "updateActiveStateNotification", Qt::QueuedConnection);
    return m_requestCounter;
}

void HLChannelsDataLocalProvider::abortTasks()
{
    QList<Pending> aborted;
    {
        QMutexLocker lock(&m_mutex);
        aborted.swap(m_pendingTasks);
        m_finishedTasks.clear();
        if (m_active)
            QMetaObject::invokeMethod(this, "updateActiveStateNotification", Qt::QueuedConnection);
    }
    // Outside the lock: a task finishing now may be inside finished(), waiting for it. Once removed, an aborted
    // task never calls this provider again, which may be going away.
    for (const Pending &p : qAsConst(aborted)) {
        p.task->removeTracker(this);
        p.task->abort();
    }
}

void HLChannelsDataLocalProvider::abortTasksMatching(const HLChannelsDataTaskFilter &filter)
{
    QList<HLBgTask *> aborted;
    {
        QMutexLocker lock(&m_mutex);
        bool removed = false;
        // Walks backwards so that removing an entry does not shift those still to be visited.
        for (int i = m_pendingTasks.size() - 1; i >= 0; --i) {
            // The filter runs under the lock and must not call provider methods that take it. With
            // the out-of-interval filter on [10, 20], a load of [21, 30] is aborted and one of
            // [20, 30] stays.
            if (filter.accepts(m_pendingTasks.at(i).info)) {
                aborted.append(m_pendingTasks.takeAt(i).task);
                removed = true;
            }
        }
        // Loads that are done but not yet announced are dropped as well, so trackers hear nothing
        // of them.
        for (int i = m_finishedTasks.size() - 1; i >= 0; --i) {
            if (filter.accepts(m_finishedTasks.at(i))) {
                m_finishedTasks.removeAt(i);
                removed = true;
            }
        }
        if (m_active && removed)
            QMetaObject::invokeMethod(this, "updateActiveStateNotification", Qt::QueuedConnection);
    }
    // As in abortTasks: outside the lock, so that the provider may go before the launcher ends these tasks.
    for (HLBgTask *task : qAsConst(aborted)) {
        task->removeTracker(this);
        task->abort();
    }
}

void HLChannelsDataLocalProvider::finished(HLBgTask *task, const HLBgTaskStatus &)
{
    QMutexLocker lock(&m_mutex);
    // A task no longer in the list was aborted in the meantime, and its end is ignored.
    for (int i = 0; i < m_pendingTasks.size(); ++i) {
        if (m_pendingTasks.at(i).task == task) {
            m_finishedTasks.append(m_pendingTasks.takeAt(i).info);
            QMetaObject::invokeMethod(this, "updateFinishTasksNotification", Qt::QueuedConnection);
            return;
        }
    }
}

void HLChannelsDataLocalProvider::updateFinishTasksNotification()
{
    QList<HLChannelsDataTaskInfo> taken;
    {
        QMutexLocker lock(&m_mutex);
        // Takes all finished loads at once; calls queued for the others then find the list empty
        // and do nothing.
        taken.swap(m_finishedTasks);
    }
    // Iterates over a copy, so a tracker may change the provider's list from its callback.
    const QList<HLChannelsDataLocalProviderTracker *> trackers = m_trackers;
    for (const HLChannelsDataTaskInfo &info : qAsConst(taken)) {
        for (HLChannelsDataLocalProviderTracker *tracker : trackers)
            tracker->taskFinished(info);
    }
    if (!taken.isEmpty())
        updateActiveStateNotification();
}

void HLChannelsDataLocalProvider::updateActiveStateNotification()
{
    bool active;
    {
        QMutexLocker lock(&m_mutex);
        // A finished load counts as active until it has been announced, so trackers get
        // taskFinished() before the change to inactive.
        active = !m_pendingTasks.isEmpty() || !m_finishedTasks.isEmpty();
    }
    if (active == m_active)
        return;
    // Set before the callbacks, so isActive() already agrees with the value they receive.
    m_active = active;
    const QList<HLChannelsDataLocalProviderTracker *> trackers = m_trackers;
    for (HLChannelsDataLocalProviderTracker *tracker : trackers)
        tracker->activeStateChanged(active);
}
