#ifndef HLSTORAGEDATAREADER_H
#define HLSTORAGEDATAREADER_H

#include "hl/core/hlbgtask.h"
#include "hl/storage/hlstoragedatasource.h"

#include <QHash>
#include <QString>

#include <memory>

class HLBgTaskLauncher;
class HLBgTaskTracker;
class HLChannelDataConnector;
class HLChannelDataConsumer;
class HLMapIndex;

// A stored channel registered for a channel configuration key: the source and its channel.
struct HLStorageSourceEntry
{
    HLStorageDataSource *source = nullptr;
    int channel = 0;
};
using HLStorageSourceTable = QHash<QString, HLStorageSourceEntry>;

// The sources a consumer reads, each with its connector (owned), and range reads over all of them.
// Built on the scheme's thread; reads run on one reading thread at a time.
// Shared by a reader and its load tasks, so that a reader going away waits for a running load and a load that
// starts after it reads nothing.
struct HLStorageLoadGate;

class HLStorageDataReader
{
public:
    HLStorageDataReader();
    ~HLStorageDataReader();
    HLStorageDataReader(const HLStorageDataReader &) = delete;
    HLStorageDataReader &operator=(const HLStorageDataReader &) = delete;

    // Drops every connector; load tasks run on launcher (not owned).
    void setStorage(HLBgTaskLauncher *launcher);
    // consumer (not owned) gets the channel of key's entry with the routing key; keys without an entry are
    // ignored.
    void addChannel(const HLStorageSourceTable &table, const QString &key, const HLMapIndex &routingKey,
                    HLChannelDataConsumer *consumer);
    // Waits for a running load task of this reader to end, then drops every connector.
    void clear();
    int sourceCount() const { return m_connectors.size(); }

    // Every source is read even after an error; the first error is kept.
    void readRange(HLRelTime from, HLRelTime to, const HLStorageReadOptions &options, const HLCancelIndicator *cancel,
                   AcqError &err);
    // A load task on the launcher's shared worker thread, with tracker (may be null) added.
    HLBgTask *startLoadTask(HLRelTime from, HLRelTime to, const HLStorageReadOptions &options, HLBgTaskTracker *tracker,
                            qint64 requestNumber);

private:
    friend class HLStorageDataLoadTask;

    QHash<HLStorageDataSource *, HLChannelDataConnector *> m_connectors;
    HLBgTaskLauncher *m_launcher = nullptr;
    std::shared_ptr<HLStorageLoadGate> m_gate;
};

// One range read of a data reader on a worker thread; its error is dropped.
class HLStorageDataLoadTask : public HLBgTask
{
    Q_OBJECT
public:
    HLStorageDataLoadTask(HLStorageDataReader *reader, HLRelTime from, HLRelTime to,
                          const HLStorageReadOptions &options, qint64 requestNumber);
    ~HLStorageDataLoadTask() override;

    qint64 requestNumber() const { return m_requestNumber; }

protected:
    bool protStart() override;

private:
    HLStorageDataReader *m_reader;
    std::shared_ptr<HLStorageLoadGate> m_gate;
    HLRelTime m_from;
    HLRelTime m_to;
    HLStorageReadOptions m_options;
    qint64 m_requestNumber;
};

#endif // HLSTORAGEDATAREADER_H
