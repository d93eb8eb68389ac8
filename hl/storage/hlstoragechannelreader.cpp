/*
 * Opens the stored segments of a channel and chooses which of them to read for a time range.
 * setSession finds the directories and loadSegments then opens what is in them, the order
 * HLStorageChannel::open follows. readRange walks the list once from front to back and lets each
 * chosen segment send its data to the connector. It stops at the first segment at or after the
 * range, so it relies on name order being time order too.
 */
#include "hl/storage/hlstoragechannelreader.h"

#include "hl/core/hlbgtask.h"
#include "hl/exec/blocks/hlchanneldataconnector.h"
#include "hl/storage/hlconfigstoragechannels.h"
#include "hl/storage/hlstoragelog.h"

#include <QDir>

HLStorageDataSource::~HLStorageDataSource() = default;

HLStorageChannelReader::HLStorageChannelReader(const HLConfigStorageChannel *settings)
    : m_settings(settings)
{}

HLStorageChannelReader::~HLStorageChannelReader() = default;

void HLStorageChannelReader::setSession(const HLExecSessionInfo &session, AcqError &err)
{
    // Cleared first, so that a refused session does not leave the paths of the one before.
    m_channelDir.clear();
    m_segmentsDir.clear();
    if (!err.isSuccess() || !m_settings)
        return;
    m_channelDir = m_settings->channelDir(session, err);
    if (err.isSuccess())
        m_segmentsDir = m_settings->segmentsSubdir(session, err);
    // Both paths or neither: the first may have been found before the second failed.
    if (!err.isSuccess()) {
        m_channelDir.clear();
        m_segmentsDir.clear();
    }
}

void HLStorageChannelReader::loadSegments(AcqError &err)
{
    clearSegments();
    if (!m_settings || m_segmentsDir.isEmpty())
        return;
    const HLStorageSegmentParams params = m_settings->segmentParams();
    const QDir dir(m_segmentsDir);
    // Sorting by name gives number order because the writer pads its numbers with zeros: 000000009
    // comes before 000000010, while a plain 10 would sort before 9.
    const QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // Filled without the mutex, since opening files takes time; a reader is held up only by the
    // move at the end.
    std::vector<std::unique_ptr<HLStorageSegment>> segments;
    for (const QString &name : names) {
        auto seg = std::make_unique<HLStorageSegment>(params, dir.filePath(name));
        // An error of its own for each segment, so one that cannot be read does not keep the rest
        // from loading.
        AcqError own;
        seg->openRead(own);
        if (own.isSuccess()) {
            segments.push_back(std::move(seg));
        } else if (seg->isEmptyLeftover()) {
            // A writer that stopped before the segment's first sample: nothing is missing.
            qCInfo(lcHlStorage) << "segment without samples left out:" << seg->dir();
        } else {
            qCDebug(lcHlStorage) << "segment left out:" << seg->dir();
            err.keepFirst(own);
        }
    }
    std::lock_guard<std::mutex> lock(m_segmentsMutex);
    m_segments = std::move(segments);
}

void HLStorageChannelReader::clearSegments()
{
    // Declared before the lock and so destroyed after it: the files are closed once the mutex is
    // free again.
    std::vector<std::unique_ptr<HLStorageSegment>> gone;
    std::lock_guard<std::mutex> lock(m_segmentsMutex);
    gone.swap(m_segments);
}

void HLStorageChannelReader::readRange(HLRelTime from, HLRelTime to, HLChannelDataConnector &connector,
                                       const HLStorageReadOptions &options, const HLCancelIndicator *cancel,
                                       AcqError &err)
{
    // Held for the whole read, as selected points into m_segments. The mutex is not recursive, so
    // the connector must not load or clear this reader's segments while it receives data.
    std::lock_guard<std::mutex> lock(m_segmentsMutex);
    const size_t count = m_segments.size();
    size_t idx = 0;
    int read = 0;
    // Each pass picks at most one segment, with idx already moved past it, and reads it. An error
    // in err on entry means nothing is read.
    while (idx < count && err.isSuccess() && !(cancel && cancel->isCanceled())) {
        HLStorageSegment *selected = nullptr;
        while (idx < count) {
            HLStorageSegment &seg = *m_segments[idx];
            const HLRelTime s = seg.startTime();
            const HLRelTime e = seg.endTime();
            // A segment ending exactly at from still has its last sample in the range: a read that ended there
            // without its end left it out. A read of one segment only looks on for the one holding the range.
            if (s < to && (e > from || (e == from && !options.firstSegmentOnly))) {
                // For the range 10 to 20 s this takes segments of 5 to 12 s and 15 to 30 s, but
                // not one starting at 20 s.
                selected = &seg;
                ++idx;
                break;
            }
            if (e <= from) {
                // The segment before the range is wanted when from falls in a gap: for 10 to 20 s
                // and segments 0 to 3, 4 to 8 and 12 to 15 s, the second is taken, because the
                // next starts after 10. With prevSegmentLastOnly it is taken only as the last of
                // the list.
                if (options.prevSegment) {
                    const bool last = idx + 1 == count;
                    const bool nextAfter = !last && m_segments[idx + 1]->startTime() > from;
                    if (last || (nextAfter && !options.prevSegmentLastOnly)) {
                        selected = &seg;
                        ++idx;
                        break;
                    }
                }
                ++idx;
                continue;
            }
            // At or after the range: nothing later is read.
            if (options.nextSegment && (read == 0 || (idx > 0 && m_segments[idx - 1]->endTime() < to)))
                selected = &seg;
            // Ends the outer loop after this segment. With nextSegment, the range 10 to 20 s and
            // segments 8 to 14 and 25 to 30 s, the second is read too, since the first ends before
            // 20; had the first ended at 20 s, it would not be.
            idx = count;
            break;
        }
        if (!selected)
            break;
        AcqError own;
        selected->readRange(from, to, connector, options, cancel, own);
        // A failed segment ends the walk through the loop condition; what earlier ones delivered
        // stays with the connector.
        err.keepFirst(own);
        ++read;
        // Counts whichever segment was read, also one chosen as the previous or next.
        if (options.firstSegmentOnly)
            break;
    }
}

HLStorageChannel::HLStorageChannel(const HLConfigStorageChannel *settings)
    : m_reader(settings)
{}

HLStorageChannel::~HLStorageChannel() = default;

void HLStorageChannel::readRange(HLRelTime from, HLRelTime to, HLChannelDataConnector &connector,
                                 const HLStorageReadOptions &options, const HLCancelIndicator *cancel, AcqError &err)
{
    m_reader.readRange(from, to, connector, options, cancel, err);
    // Runs after a failed or canceled read as well, so the connector is flushed in those cases
    // too.
    connector.processDataFlush();
}

void HLStorageChannel::open(const HLExecSessionInfo &session)
{
    AcqError err;
    m_reader.setSession(session, err);
    if (err.isSuccess())
        m_reader.loadSegments(err);
}

void HLStorageChannel::clearSegments()
{
    m_reader.clearSegments();
}
