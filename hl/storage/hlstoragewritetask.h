#ifndef HLSTORAGEWRITETASK_H
#define HLSTORAGEWRITETASK_H

#include "hl/core/hlbgtask.h"
#include "hl/exec/blocks/hlchanneldataconsumer.h"
#include "hl/exec/views/hltimedataprovider.h"
#include "hl/exec/views/hltimetracker.h"
#include "hl/storage/hlstoragechannelwriter.h"
#include "hl/storage/hlstoragewritetimeresolver.h"

#include <QPointer>
#include <QSharedPointer>
#include <QTimer>

#include <memory>
#include <vector>

class HLConfigStorage;
class HLConfigStorageChannel;
class HLErrorTracker;
class HLExecScheme;
class HLExecSchemeCreateCtx;
class HLExecSessionInfo;

// Records the stored channels of an acquisition session on a thread of its own: blocks arrive from the
// receiver threads as queued signals, write starts and stops from the write control; it keeps the write
// intervals in the session file "storesession.hlinfo".
class HLStorageWriteTask : public HLBgTask, public HLChannelDataConsumer
{
    Q_OBJECT
public:
    // errors: where failures are shown (not owned; null: only the task's status keeps the first).
    explicit HLStorageWriteTask(HLErrorTracker *errors = nullptr, QObject *parent = nullptr);
    ~HLStorageWriteTask() override;

    // A writer for each enabled stored channel, connected as a consumer of its channel.
    void init(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx, const HLConfigStorage *storage,
              AcqError &err);
    // A channel to record; its blocks come with the returned input number. Before setSession.
    int addChannel(const HLConfigStorageChannel *settings);
    // Before the start, on the caller's thread: takes the session's intervals and the channels' directories.
    void setSession(HLExecSessionInfo *session);
    void setSessionTimeResolver(const HLTimeResolver *resolver) { m_resolver.setSessionTimeResolver(resolver); }

    HLManualTimeTracker *blockTimeTracker() { return &m_blockTimeTracker; }
    HLManualTimeTracker *storeTimeTracker() { return &m_storeTimeTracker; }
    const HLStorageWriteTimeResolver &resolver() const { return m_resolver; }
    // Meaningful on the task's thread.
    bool isWriting() const { return m_writing; }

    bool isAutoDelete() const override { return true; }

    // Receiver threads: only emit.
    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override;
    void processSegmentBreak(const HLMapIndex &key) override;
    void processDataFlush(const HLMapIndex &key) override;

signals:
    void finished();
    void dataReceived(int chNum, QSharedPointer<const HLChannelData> chData);
    void segmentBreakReceived(int chNum);
    void finishRequested(HLRelTime time, int tout);

public slots:
    void startWrite(HLRelTime execTime);
    void stopWrite(HLRelTime execTime);
    void restartWrite(HLRelTime execTime);
    void bgProcessData(int chNum, QSharedPointer<const HLChannelData> chData);
    void bgProcessSegmentBreak(int chNum);
    void bgFinishRequest(HLRelTime stopTime, int tout);
    void bgFinish();
    AcqError saveSessionInfo();

protected:
    bool protStart() override;
    void protStop() override;

private slots:
    void onSessionModified();

private:
    struct Channel
    {
        const HLConfigStorageChannel *settings = nullptr;
        QString segmentsDir;
        AcqError dirError;
        std::unique_ptr<HLStorageChannelWriter> writer;
    };

    void report(const QString &message, const AcqError &err);
    void prepareStorageDir(AcqError &err);
    void removeLeftovers();
    void closeInterruptedInterval();
    void cutSurplusSamples();
    void retrySessionSave(bool reportFailure);
    void beginWrite(HLRelTime execTime);
    bool anyActive() const;
    void checkFinished();
    HLStorageChannelWriter *activeWriter(int chNum) const;

    HLErrorTracker *m_errors;
    QPointer<HLExecSessionInfo> m_session;
    QString m_filePath;
    QString m_storageDir;
    qint32 m_storageVersion = 1;
    bool m_running = false;
    bool m_storageEnabled = false;
    bool m_writing = false;
    bool m_sessionUnsaved = false; // the last save of the session file failed
    HLStorageWriteTimeResolver m_resolver;
    HLTimeOffsetConverter m_execOffset;
    HLRelTime m_storeStart;
    HLRelTime m_writeStart;
    HLRelTime m_lastBlockTime;
    bool m_haveLastBlock = false;
    HLManualTimeTracker m_blockTimeTracker;
    HLManualTimeTracker m_storeTimeTracker;
    QTimer m_finishTimer;
    std::vector<Channel> m_channels;
};

#endif // HLSTORAGEWRITETASK_H
