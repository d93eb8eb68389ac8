/*
 * The code under test creates the reader through factory() and owns it, so a test reaches it
 * through the static last pointer. setStorage must run before startLoadTask, which uses the
 * launcher taken there without a check.
 */
#ifndef TSTSTOREDREADER_H
#define TSTSTOREDREADER_H

// A stored-data reader for the provider tests: records what it is asked and runs empty load tasks on the
// scheme's launcher (held running until stopped when holdTasks is set).

#include "hl/core/hlbgtasklauncher.h"
#include "hl/exec/views/hlchannelsdatalocalprovider.h"
#include "hl/exec/engine/hlexecscheme.h"

#include <QPointer>

class TstLoadTask final : public HLBgTask
{
public:
    explicit TstLoadTask(bool hold)
        : m_hold(hold)
    {}

protected:
    bool protStart() override { return m_hold; }

private:
    bool m_hold;
};

class TstStoredReader final : public HLChannelsDataStoredReader
{
public:
    TstStoredReader() { last = this; }
    ~TstStoredReader() override
    {
        // A newer reader may already have replaced this one in last; its pointer must survive this
        // destructor.
        if (last == this)
            last = nullptr;
    }
    static Factory factory()
    {
        return [] { return std::unique_ptr<HLChannelsDataStoredReader>(new TstStoredReader); };
    }

    void setStorage(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &) override
    {
        launcher = scheme->bgLauncher();
    }
    void addChannel(const QString &channelId, const HLMapIndex &index, HLChannelDataConsumer *) override
    {
        channels << channelId + QStringLiteral(":") + QString::number(index.index());
    }
    HLBgTask *startLoadTask(HLRelTime from, HLRelTime to, const HLChannelsDataLoadOptions &opts,
                            HLBgTaskTracker *tracker, qint64) override
    {
        auto *task = new TstLoadTask(holdTasks);
        // The tracker is attached and the call recorded before the start, since a task that isn't
        // held can finish at once.
        task->addTracker(tracker);
        ranges << qMakePair(from, to);
        options << opts;
        tasks << task;
        launcher->startTask(task, false);
        return task;
    }
    void close() override { channels.clear(); }

    static inline TstStoredReader *last = nullptr;
    HLBgTaskLauncher *launcher = nullptr;
    bool holdTasks = false;
    QStringList channels;
    QList<QPair<HLRelTime, HLRelTime>> ranges;
    QList<HLChannelsDataLoadOptions> options;
    // QPointer turns null when a task is deleted, so a test can look at old entries.
    QList<QPointer<HLBgTask>> tasks;
};

#endif // TSTSTOREDREADER_H
