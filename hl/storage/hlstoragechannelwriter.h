#ifndef HLSTORAGECHANNELWRITER_H
#define HLSTORAGECHANNELWRITER_H

#include "acq/core/acqerror.h"
#include "hl/exec/blocks/hlchanneldata.h"
#include "hl/storage/hlstoragesegment.h"

#include <QList>
#include <QString>

#include <deque>
#include <memory>
#include <vector>

class HLStorageWriteTimeResolver;

// The blocks of the last keep time of one channel, so a write start in the recent past finds its data.
class HLStorageRamBuffer
{
public:
    explicit HLStorageRamBuffer(HLRelTime keepTime = HLRelTime::fromMs(1000))
        : m_keepTime(keepTime)
    {}
    void add(const QSharedPointer<const HLChannelTimeData> &block);
    // In arrival order, those whose last sample lies at or after from.
    QList<QSharedPointer<const HLChannelTimeData>> blocksFrom(HLRelTime from) const;

private:
    HLRelTime m_keepTime;
    std::deque<QSharedPointer<const HLChannelTimeData>> m_blocks; // no node per block, as a QList would have
};

// Writes one stored channel: each write interval as one or more numbered segments of its segments directory.
// Used on the writer's thread only.
class HLStorageChannelWriter
{
public:
    // resolver: not owned; its execution-to-store converter stamps the segments.
    HLStorageChannelWriter(const HLStorageSegmentParams &params, const QString &segmentsDir,
                           const HLStorageWriteTimeResolver *resolver);
    ~HLStorageChannelWriter();

    // Creates the segments directory; the first segment number follows both the completed intervals and
    // every segment already there, so a resumed session never overwrites one.
    void start(qint32 storageVersion, AcqError &err);
    void startWrite(HLRelTime execTime, AcqError &err);
    void stopWrite(HLRelTime execTime, AcqError &err);
    void processBlock(const QSharedPointer<const HLChannelTimeData> &block, AcqError &err);
    void segmentBreak(AcqError &err);
    void finishRequest(HLRelTime stopTime, AcqError &err);
    void closeAll(AcqError &err);

    bool isActive() const { return m_active; }
    // Segments taken out of writing whose end could not be saved yet (a full disk).
    bool hasUnfinished() const { return !m_unfinished.empty(); }
    QString segmentsDir() const { return m_segmentsDir; }
    qint64 nextSegmentNumber() const { return m_segmentCounter; }
    // The segment directory name of number n for a storage version.
    static QString segmentName(qint64 n, qint32 storageVersion);

private:
    struct WriteBlock
    {
        HLRelTime start;
        HLRelTime stop;
        bool stopSet = false; // the stop has been ordered
        std::unique_ptr<HLStorageSegment> segment;
    };

    void writeBlocks(const HLChannelTimeData &block, AcqError &err);
    void newSegment(WriteBlock &wb, const HLChannelTimeData &block, AcqError &err);
    void closeSegment(WriteBlock &wb, AcqError &err);
    void releaseClosed(AcqError &err);
    void closeSegmentAndRemoveFront(AcqError &err);
    void retryUnfinished(AcqError &err);
    qint64 highestSegmentNumber() const;

    HLStorageSegmentParams m_params;
    QString m_segmentsDir;
    const HLStorageWriteTimeResolver *m_resolver;
    HLStorageRamBuffer m_buffer;
    std::vector<WriteBlock> m_writeBlocks;
    // Still open: their end is saved at the next write attempt or at the end (closeAll).
    std::vector<std::unique_ptr<HLStorageSegment>> m_unfinished;
    qint64 m_segmentCounter = 0;
    qint32 m_storageVersion = 1;
    bool m_active = false;
    bool m_finishing = false;
    bool m_failing = false; // the last write failed and was reported
};

#endif // HLSTORAGECHANNELWRITER_H
