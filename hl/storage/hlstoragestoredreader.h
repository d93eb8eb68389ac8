#ifndef HLSTORAGESTOREDREADER_H
#define HLSTORAGESTOREDREADER_H

#include "hl/exec/views/hlchannelsdatalocalprovider.h"
#include "hl/exec/engine/hlexecscheme.h"
#include "hl/storage/hlstoragedatareader.h"

// A creation context with the table of stored-channel sources, filled while a data-view scheme is created.
class HLStorageSchemeCreateCtx : public HLExecSchemeCreateCtx
{
public:
    HLStorageSourceTable storedSources;
};

// The data views' stored-data reader over HLStorageDataReader; the factory hlStorageRegister() sets.
class HLStorageStoredReader final : public HLChannelsDataStoredReader
{
public:
    HLStorageStoredReader();
    ~HLStorageStoredReader() override;

    static Factory factory();

    // Without an HLStorageSchemeCreateCtx there are no stored sources and loads deliver nothing.
    void setStorage(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx) override;
    void addChannel(const QString &channelId, const HLMapIndex &index, HLChannelDataConsumer *consumer) override;
    HLBgTask *startLoadTask(HLRelTime from, HLRelTime to, const HLChannelsDataLoadOptions &options,
                            HLBgTaskTracker *tracker, qint64 requestNumber) override;
    void close() override;

private:
    HLStorageDataReader m_reader;
    // Keeps the source table alive while channels are registered.
    QSharedPointer<HLStorageSchemeCreateCtx> m_ctx;
};

#endif // HLSTORAGESTOREDREADER_H
