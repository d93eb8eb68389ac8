/*
 * Reads a time range from several storage sources and passes the samples to the consumers
 * registered for their channels, either directly or in a background task. Channels are added
 * first, grouped into one connector per source, and each read then walks over all connectors. A
 * gate shared between the reader and its tasks keeps the connectors alive while a load runs and
 * turns away loads that start after the reader is gone.
 */
#include "hl/storage/hlstoragedatareader.h"

#include "hl/core/hlbgtasklauncher.h"
#include "hl/exec/blocks/hlchanneldataconnector.h"

#include <condition_variable>
#include <mutex>

// Owned jointly by the reader and its load tasks, so a task that starts late can still lock it
// after the reader is destroyed. The mutex guards closed and running.
struct HLStorageLoadGate
{
    std::mutex mutex;
    std::condition_variable idle;
    bool closed = false;
    int running = 0;
};

HLStorageDataReader::HLStorageDataReader()
    : m_gate(std::make_shared<HLStorageLoadGate>())
{}

HLStorageDataReader::~HLStorageDataReader()
{
    {
        // Loads queued behind this point find the gate closed; a running one is waited for.
        std::lock_guard<std::mutex> lock(m_gate->mutex);
        m_gate->closed = true;
    }
    clear();
}

void HLStorageDataReader::setStorage(HLBgTaskLauncher *launcher)
{
    clear();
    m_launcher = launcher;
}

void HLStorageDataReader::addChannel(const HLStorageSourceTable &table, const QString &key,
                                     const HLMapIndex &routingKey, HLChannelDataConsumer *consumer)
{
    const auto it = table.constFind(key);
    if (it == table.constEnd() || !it->source)
        return;
    // The reference points into the map, where a missing entry starts as null, so the new
    // connector below is stored directly. Channels of one source share a connector and are read in
    // one pass.
    HLChannelDataConnector *&connector = m_connectors[it->source];
    if (!connector)
        connector = new HLChannelDataConnector(it->source->channelCount());
    connector->addConsumer(it->channel, routingKey, consumer);
}

void HLStorageDataReader::clear()
{
    std::unique_lock<std::mutex> lock(m_gate->mutex);
    // Waits until no load is using the connectors, and keeps the lock while deleting them so that
    // none can begin meanwhile. Calling this from within a load of the same reader would wait for
    // itself forever.
    m_gate->idle.wait(lock, [this] { return m_gate->running == 0; });
    qDeleteAll(m_connectors);
    m_connectors.clear();
}

void HLStorageDataReader::readRange(HLRelTime from, HLRelTime to, const HLStorageReadOptions &options,
                                    const HLCancelIndicator *cancel, AcqError &err)
{
    for (auto it = m_connectors.constBegin(); it != m_connectors.constEnd(); ++it) {
        // Each source starts with a fresh error, so a failure in one does not stop the others; err
        // keeps the first.
        AcqError own;
        it.key()->readRange(from, to, *it.value(), options, cancel, own);
        err.keepFirst(own);
    }
}

HLBgTask *HLStorageDataReader::startLoadTask(HLRelTime from, HLRelTime to, const HLStorageReadOptions &options,
                                             HLBgTaskTracker *tracker, qint64 requestNumber)
{
    auto *task = new HLStorageDataLoadTask(this, from, to, options, requestNumber);
    if (tracker)
        task->addTracker(tracker);
    HLBgTaskLauncher *launcher = m_launcher ? m_launcher : HLBgTaskLauncher::instance();
    launcher->startTask(task, false);
    return task;
}

HLStorageDataLoadTask::HLStorageDataLoadTask(HLStorageDataReader *reader, HLRelTime from, HLRelTime to,
                                             const HLStorageReadOptions &options, qint64 requestNumber)
    : m_reader(reader)
    , m_gate(reader->m_gate)
    , m_from(from)
    , m_to(to)
    , m_options(options)
    , m_requestNumber(requestNumber)
{}

HLStorageDataLoadTask::~HLStorageDataLoadTask() = default;

bool HLStorageDataLoadTask::protStart()
{
    {
        std::lock_guard<std::mutex> lock(m_gate->mutex);
        // Checked before m_reader is touched, since the pointer may dangle once the gate is
        // closed.
        if (m_gate->closed)
            return false;
        ++m_gate->running;
    }
    AcqError err;
    m_reader->readRange(m_from, m_to, m_options, this, err);
    {
        std::lock_guard<std::mutex> lock(m_gate->mutex);
        --m_gate->running;
    }
    // The reader may already be gone by now; the task's own share keeps the gate in existence.
    m_gate->idle.notify_all();
    return false;
}
