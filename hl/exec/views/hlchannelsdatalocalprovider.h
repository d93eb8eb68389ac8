#ifndef HLCHANNELSDATALOCALPROVIDER_H
#define HLCHANNELSDATALOCALPROVIDER_H

#include "hl/core/hlbgtask.h"
#include "hl/core/hlreltime.h"
#include "hl/exec/blocks/hlchanneldataconsumer.h"
#include "hl/exec/views/hlchannelsdataloadoptions.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>

#include <array>
#include <functional>
#include <memory>

class HLConfigChannel;
class HLExecScheme;
class HLExecSchemeCreateCtx;

// Access to a stored experiment's blocks, made by the factory a higher folder sets.
class HLChannelsDataStoredReader
{
public:
    using Factory = std::function<std::unique_ptr<HLChannelsDataStoredReader>()>;

    virtual ~HLChannelsDataStoredReader();
    // Called once on the provider's thread when it connects to a stored-data scheme; load tasks run on the
    // scheme's background-task launcher.
    virtual void setStorage(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx) = 0;
    // consumer (not owned) gets the channel with routing key index; unknown channels are ignored.
    virtual void addChannel(const QString &channelId, const HLMapIndex &index, HLChannelDataConsumer *consumer) = 0;
    // Starts a load of [from, to] with tracker added; returns the started task (owned by its launcher).
    virtual HLBgTask *startLoadTask(HLRelTime from, HLRelTime to, const HLChannelsDataLoadOptions &options,
                                    HLBgTaskTracker *tracker, qint64 requestNumber) = 0;
    // Drops the registrations; called before the reader is deleted.
    virtual void close() = 0;
};

// A request: one channel and the routing index its blocks carry.
struct HLChannelsDataRequest
{
    QString channelId;
    std::shared_ptr<HLMapIndex> index;
};

// Identity of one load.
struct HLChannelsDataTaskInfo
{
    qint64 requestNumber = 0;
    HLRelTime from;
    HLRelTime to;
};

// Observer of a provider's loads; called on the provider's thread, with no lock held.
class HLChannelsDataLocalProviderTracker
{
public:
    virtual ~HLChannelsDataLocalProviderTracker();
    virtual void taskFinished(const HLChannelsDataTaskInfo &info) = 0;
    virtual void activeStateChanged(bool active) = 0;
};

class HLChannelsDataTaskFilter
{
public:
    virtual ~HLChannelsDataTaskFilter();
    virtual bool accepts(const HLChannelsDataTaskInfo &info) const = 0;
};

// Accepts loads lying wholly outside [from, to].
class HLChannelsDataTaskFilterOutOfInterval final : public HLChannelsDataTaskFilter
{
public:
    HLChannelsDataTaskFilterOutOfInterval(HLRelTime from, HLRelTime to)
        : m_from(from)
        , m_to(to)
    {}
    bool accepts(const HLChannelsDataTaskInfo &info) const override { return info.from > m_to || info.to < m_from; }

private:
    HLRelTime m_from;
    HLRelTime m_to;
};

// A data view's channels, consumers and load observers: subscribes every consumer to every channel of the
// scheme and, for a stored experiment, loads the blocks of time intervals as background tasks.
class HLChannelsDataLocalProvider : public QObject, public HLBgTaskTracker
{
    Q_OBJECT
public:
    explicit HLChannelsDataLocalProvider(QObject *parent = nullptr);
    ~HLChannelsDataLocalProvider() override;

    // Sets the factory of stored-data readers (empty: none); returns the previous one.
    static HLChannelsDataStoredReader::Factory setStoredReaderFactory(HLChannelsDataStoredReader::Factory factory);

    // Routing index (n, 0, 0), n the number of requests before.
    void addChannel(const HLConfigChannel *channel);
    void addChannel(const HLConfigChannel *channel, const HLMapIndex &index);
    void addChannelById(const QString &id);
    void addChannelById(const QString &id, const HLMapIndex &index);
    void addConsumer(HLChannelDataConsumer *consumer);
    void addTracker(HLChannelsDataLocalProviderTracker *tracker);

    const QList<HLChannelsDataRequest> &requests() const { return m_requests; }
    bool hasStoredAccess() const { return bool(m_storedAccess); }
    bool isActive() const { return m_active; }

    // Both on the provider's thread, which need not be the scheme's: the scheme's connectors lock their
    // registrations. connectToScheme wires every consumer to every request (through wrapConsumer); overrides
    // call the base.
    virtual void connectToScheme(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx);
    // Drops every registration (dropRegistrations), aborts the loads, closes the reader and restarts the
    // numbering.
    virtual void disconnectFromScheme();

    // Starts a load of [from, to] when stored data is connected; returns its number, or the last one.
    qint64 requestData(HLRelTime from, HLRelTime to, const HLChannelsDataLoadOptions &options);
    void abortTasks();
    void abortTasksMatching(const HLChannelsDataTaskFilter &filter);

    // Load tasks, in their thread.
    void finished(HLBgTask *task, const HLBgTaskStatus &status) override;

public slots:
    void updateActiveStateNotification();
    void updateFinishTasksNotification();

protected:
    // Takes every consumer connectToScheme registered out of the scheme's connectors (while the scheme lives),
    // keeping consumers and requests for a later connectToScheme; once it returns none of them is in a call or
    // called again, whichever thread delivers. On the provider's thread; overrides of disconnectFromScheme call
    // it before they let a registered consumer go.
    void dropRegistrations();
    // Closes the stored-data reader, which also holds the wrapped consumers: overrides call it before they let
    // one go. A later load finds no reader until the next connectToScheme.
    void closeStoredAccess();
    // From connectToScheme, once per (consumer, request): may put its own consumer in front.
    virtual void wrapConsumer(HLChannelDataConsumer *&consumer, std::unique_ptr<HLMapIndex> &index);

private:
    struct Pending
    {
        HLBgTask *task;
        HLChannelsDataTaskInfo info;
    };

    QMutex m_mutex;
    QList<HLChannelsDataRequest> m_requests;
    QList<HLChannelDataConsumer *> m_consumers;
    // The scheme connectToScheme registered with, and what it registered there (wrapped consumers included).
    QPointer<HLExecScheme> m_scheme;
    QList<const HLChannelDataConsumer *> m_registered;
    QList<HLChannelsDataLocalProviderTracker *> m_trackers;
    std::unique_ptr<HLChannelsDataStoredReader> m_storedAccess;
    bool m_active = false;
    qint64 m_requestCounter = 0;
    QList<Pending> m_pendingTasks;
    QList<HLChannelsDataTaskInfo> m_finishedTasks;
};

#endif // HLCHANNELSDATALOCALPROVIDER_H
