/*
 * Adapts the data views' stored-data interface to an HLStorageDataReader, which does the loading.
 * setStorage has to come before addChannel, because channels are looked up in the source table of
 * the context it keeps; close clears the reader first and then lets go of that context.
 */
#include "hl/storage/hlstoragestoredreader.h"

HLStorageStoredReader::HLStorageStoredReader() = default;

HLStorageStoredReader::~HLStorageStoredReader() = default;

HLChannelsDataStoredReader::Factory HLStorageStoredReader::factory()
{
    return [] { return std::unique_ptr<HLChannelsDataStoredReader>(new HLStorageStoredReader); };
}

void HLStorageStoredReader::setStorage(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx)
{
    m_reader.setStorage(scheme ? scheme->bgLauncher() : nullptr);
    // The cast gives null for a context of another class, and addChannel then registers nothing.
    m_ctx = ctx.dynamicCast<HLStorageSchemeCreateCtx>();
}

void HLStorageStoredReader::addChannel(const QString &channelId, const HLMapIndex &index,
                                       HLChannelDataConsumer *consumer)
{
    if (m_ctx)
        m_reader.addChannel(m_ctx->storedSources, channelId, index, consumer);
}

HLBgTask *HLStorageStoredReader::startLoadTask(HLRelTime from, HLRelTime to, const HLChannelsDataLoadOptions &options,
                                               HLBgTaskTracker *tracker, qint64 requestNumber)
{
    return m_reader.startLoadTask(from, to, options, tracker, requestNumber);
}

void HLStorageStoredReader::close()
{
    m_reader.clear();
    m_ctx.reset();
}
