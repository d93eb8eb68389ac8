#include "hl/storage/hlstoragedatareader.h"

#include "hl/core/hlbgtasklauncher.h"
#include "hl/exec/hlchanneldataconnector.h"

HLStorageDataReader::~HLStorageDataReader()
{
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
    HLChannelDataConnector *&connector = m_connectors[it->source];
    if (!connector)
        connector = new HLChannelDataConnector(it->source->channelCount());
    connector->addConsumer(it->channel, routingKey, consumer);
}

void HLStorageDataReader::clear()
{
    qDeleteAll(m_connectors);
    m_connectors.clear();
}

void HLStorageDataReader::readRange(HLRelTime from, HLRelTime to, const HLStorageReadOptions &options,
                                    const HLCancelIndicator *cancel, AcqError &err)
{
    for (auto it = m_connectors.constBegin(); it != m_connectors.constEnd(); ++it) {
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
    , m_from(from)
    , m_to(to)
    , m_options(options)
    , m_requestNumber(requestNumber)
{}

HLStorageDataLoadTask::~HLStorageDataLoadTask() = default;

bool HLStorageDataLoadTask::protStart()
{
    AcqError err;
    m_reader->readRange(m_from, m_to, m_options, this, err);
    return false;
}
