#include "hl/storage/hlstoragechannelwriter.h"

#include "hl/core/hlerrors.h"
#include "hl/storage/hlstoragewritetimeresolver.h"

#include <QDir>

void HLStorageRamBuffer::add(const QSharedPointer<const HLChannelTimeData> &block)
{
    const HLRelTime oldest = block->lastTime() - m_keepTime;
    while (!m_blocks.empty() && m_blocks.front()->lastTime() < oldest)
        m_blocks.pop_front();
    m_blocks.push_back(block);
}

QList<QSharedPointer<const HLChannelTimeData>> HLStorageRamBuffer::blocksFrom(HLRelTime from) const
{
    QList<QSharedPointer<const HLChannelTimeData>> out;
    for (const auto &b : m_blocks) {
        if (b->lastTime() >= from)
            out.append(b);
    }
    return out;
}

HLStorageChannelWriter::HLStorageChannelWriter(const HLStorageSegmentParams &params, const QString &segmentsDir,
                                               const HLStorageWriteTimeResolver *resolver)
    : m_params(params)
    , m_segmentsDir(segmentsDir)
    , m_resolver(resolver)
{}

HLStorageChannelWriter::~HLStorageChannelWriter()
{
    AcqError ignored;
    closeAll(ignored);
}

QString HLStorageChannelWriter::segmentName(qint64 n, qint32 storageVersion)
{
    if (storageVersion >= 1)
        return QStringLiteral("%1").arg(n, 9, 10, QLatin1Char('0'));
    return QStringLiteral("segment%1").arg(n, 5, 10, QLatin1Char('0'));
}

qint64 HLStorageChannelWriter::highestSegmentNumber() const
{
    qint64 highest = -1;
    const QStringList names = QDir(m_segmentsDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (QString name : names) {
        if (name.startsWith(QLatin1String("segment")))
            name = name.mid(7);
        bool ok = false;
        const qint64 n = name.toLongLong(&ok);
        if (ok && n > highest)
            highest = n;
    }
    return highest;
}

void HLStorageChannelWriter::start(qint32 storageVersion, AcqError &err)
{
    m_active = false;
    m_finishing = false;
    if (!err.isSuccess())
        return;
    m_storageVersion = storageVersion;
    if (!QDir().mkpath(m_segmentsDir)) {
        err = HLErrors::cannotCreateDir(m_segmentsDir);
        return;
    }
    const qint64 completed = m_resolver ? m_resolver->completedIntervals() : 0;
    m_segmentCounter = qMax(completed, highestSegmentNumber() + 1);
    m_active = true;
}

void HLStorageChannelWriter::startWrite(HLRelTime execTime, AcqError &err)
{
    if (!m_active)
        return;
    const bool wasEmpty = m_writeBlocks.empty();
    m_writeBlocks.push_back(WriteBlock{execTime, HLRelTime(), false, nullptr});
    if (!wasEmpty)
        return;
    // The start may lie before the newest data: what the buffer still holds from then on is written now.
    const auto recent = m_buffer.blocksFrom(execTime);
    for (const auto &b : recent) {
        writeBlocks(*b, err);
        if (!err.isSuccess())
            break;
    }
}

void HLStorageChannelWriter::stopWrite(HLRelTime execTime, AcqError &err)
{
    if (!m_active || m_writeBlocks.empty())
        return;
    WriteBlock &last = m_writeBlocks.back();
    last.stop = execTime;
    last.stopSet = true;
    if (last.segment)
        last.segment->stopAt(execTime, err);
    releaseClosed(err);
}

void HLStorageChannelWriter::processBlock(const QSharedPointer<const HLChannelTimeData> &block, AcqError &err)
{
    if (!m_active || !block)
        return;
    m_buffer.add(block);
    // Space may be back: the ends that could not be saved go first (a failure was reported when it happened).
    AcqError ignored;
    retryUnfinished(ignored);
    writeBlocks(*block, err);
    if (m_finishing)
        releaseClosed(err);
}

void HLStorageChannelWriter::writeBlocks(const HLChannelTimeData &block, AcqError &err)
{
    AcqError own;
    bool wrote = false;
    while (!m_writeBlocks.empty()) {
        WriteBlock &wb = m_writeBlocks.front();
        if (wb.segment && wb.segment->isOpened() && wb.segment->access() &&
            block.firstTime() > wb.segment->access()->nextTime() + HLRelTime(block.dt().fractCnt() / 2)) {
            // A gap without a break: the segment ends here and the block starts the next one.
            closeSegment(wb, own);
        }
        if (!wb.segment) {
            // An interval that ended before this block never gets a segment; one starting after it waits.
            if (wb.stopSet && block.firstTime() > wb.stop) {
                m_writeBlocks.erase(m_writeBlocks.begin());
                continue;
            }
            if (block.lastTime() < wb.start)
                break;
        }
        if (!wb.segment && own.isSuccess())
            newSegment(wb, block, own);
        if (!own.isSuccess() || !wb.segment)
            break;
        wb.segment->write(block, own);
        if (!own.isSuccess()) {
            // The samples written so far stay readable; the next block opens a new segment.
            wb.segment->dropPartialSample();
            AcqError ignored;
            closeSegment(wb, ignored);
            break;
        }
        wrote = true;
        if (wb.segment->isOpened())
            break;
        wb.segment.reset();
        m_writeBlocks.erase(m_writeBlocks.begin());
    }
    if (!own.isSuccess()) {
        // One report per run of failures: the next comes after a write has succeeded again.
        if (!m_failing)
            err.keepFirst(own);
        m_failing = true;
    } else if (wrote) {
        m_failing = false;
    }
}

void HLStorageChannelWriter::newSegment(WriteBlock &wb, const HLChannelTimeData &block, AcqError &err)
{
    const qint64 n = m_segmentCounter++;
    const QString dir = QDir(m_segmentsDir).filePath(segmentName(n, m_storageVersion));
    auto segment = std::make_unique<HLStorageSegment>(m_params, dir);
    segment->openWrite(block, wb.start, m_resolver ? m_resolver->execToStoreConverter() : nullptr, err);
    if (err.isSuccess() && wb.stopSet)
        segment->stopAt(wb.stop, err);
    if (!err.isSuccess()) {
        AcqError ignored;
        segment->abortWrite(ignored);
        segment.reset();
        // A new number is never one already used: what the failed opening left is ours alone.
        QDir(dir).removeRecursively();
        return;
    }
    wb.segment = std::move(segment);
}

void HLStorageChannelWriter::closeSegment(WriteBlock &wb, AcqError &err)
{
    if (!wb.segment)
        return;
    AcqError own;
    wb.segment->close(own);
    if (!own.isSuccess())
        m_unfinished.push_back(std::move(wb.segment)); // its end needs space: kept open and tried again
    err.keepFirst(own);
    wb.segment.reset();
}

void HLStorageChannelWriter::retryUnfinished(AcqError &err)
{
    for (auto it = m_unfinished.begin(); it != m_unfinished.end();) {
        AcqError own;
        (*it)->close(own);
        if (own.isSuccess()) {
            it = m_unfinished.erase(it);
        } else {
            err.keepFirst(own);
            ++it;
        }
    }
}

void HLStorageChannelWriter::segmentBreak(AcqError &err)
{
    if (!m_active || m_writeBlocks.empty())
        return;
    closeSegment(m_writeBlocks.front(), err);
    releaseClosed(err);
}

void HLStorageChannelWriter::finishRequest(HLRelTime stopTime, AcqError &err)
{
    if (!m_active)
        return;
    m_finishing = true;
    AcqError own;
    for (WriteBlock &wb : m_writeBlocks) {
        if (!wb.stopSet || wb.stop <= HLRelTime() || wb.stop > stopTime) {
            wb.stop = stopTime;
            wb.stopSet = true;
            if (wb.segment) {
                AcqError one;
                wb.segment->stopAt(stopTime, one);
                own.keepFirst(one);
            }
        }
    }
    if (own.isSuccess())
        releaseClosed(own);
    err.keepFirst(own);
}

void HLStorageChannelWriter::releaseClosed(AcqError &err)
{
    while (!m_writeBlocks.empty() && m_writeBlocks.front().segment && !m_writeBlocks.front().segment->isOpened())
        closeSegmentAndRemoveFront(err);
    if (!m_finishing || !m_writeBlocks.empty())
        return;
    // Done once every end is saved; otherwise the next block or closeAll tries again.
    AcqError ignored;
    retryUnfinished(ignored);
    if (m_unfinished.empty())
        m_active = false;
}

void HLStorageChannelWriter::closeSegmentAndRemoveFront(AcqError &err)
{
    closeSegment(m_writeBlocks.front(), err);
    m_writeBlocks.erase(m_writeBlocks.begin());
}

void HLStorageChannelWriter::closeAll(AcqError &err)
{
    m_finishing = false;
    for (WriteBlock &wb : m_writeBlocks)
        closeSegment(wb, err);
    m_writeBlocks.clear();
    // The last try: a segment whose end still cannot be saved keeps its whole samples, without an end.
    for (const auto &segment : m_unfinished) {
        AcqError own;
        segment->close(own);
        if (!own.isSuccess()) {
            AcqError ignored;
            segment->abortWrite(ignored);
        }
        err.keepFirst(own);
    }
    m_unfinished.clear();
    m_active = false;
}
