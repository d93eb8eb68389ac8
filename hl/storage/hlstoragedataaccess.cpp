/*
 * Stores one segment of equally spaced samples as two files and reads it back: an information file
 * with start, interval, encoding and end, and a sample file whose bytes are formed by the derived
 * encoding. While writing, m_nextTime decides which samples of a block are still wanted and the
 * stop time decides where the segment ends. The information is saved without an end at first and
 * again with one on finishing. For reading, the file size and the saved end together give the
 * number of samples, and a time range is turned into sample indexes and handed on in chunks.
 */
#include "hl/storage/hlstoragedataaccess.h"

#include "hl/core/hlbgtask.h"
#include "hl/core/hlerrors.h"
#include "hl/exec/blocks/hlchanneldataconnector.h"
#include "hl/exec/views/hltimetracker.h"
#include "hl/storage/hlstoragefileaccess.h"
#include "hl/storage/hlstoragetimemath.h"

#include <QScopeGuard>

#include <limits>

namespace TM = HLStorageTimeMath;

HLStorageDataAccess::~HLStorageDataAccess() = default;

// m_info is never null from here on, since info(), dt() and the time methods dereference it
// unchecked. openWrite and openRead replace the object, so a reference taken from info() must not
// be kept across them.
HLStorageTimeDataAccess::HLStorageTimeDataAccess(const QString &encodingId)
    : m_encodingId(encodingId)
    , m_info(std::make_unique<HLStorageTimeDataSegmentInfo>())
{}

// Defined here, where HLStorageFileAccess is a complete type, as deleting it through the
// unique_ptr member requires.
HLStorageTimeDataAccess::~HLStorageTimeDataAccess()
{
    // Closing does not finish the segment: while writing, finish or abortWrite must have run
    // before this for the end time to be saved.
    closeFile();
}

void HLStorageTimeDataAccess::setFiles(std::unique_ptr<HLStorageFileAccess> file, const QString &infoPath)
{
    m_file = std::move(file);
    m_infoPath = infoPath;
}

HLRelTime HLStorageTimeDataAccess::toStore(HLRelTime t) const
{
    return m_converter ? m_converter->convert(t) : t;
}

qint64 HLStorageTimeDataAccess::fileBytes() const
{
    if (m_readBytes >= 0)
        return m_readBytes;
    return m_file ? m_file->position() : 0;
}

void HLStorageTimeDataAccess::createWriteInfo(const HLChannelTimeData &block, HLRelTime writeStart)
{
    const qint64 dt = block.dt().fractCnt();
    const qint64 first = block.firstTime().fractCnt();
    qint64 next = first;
    // Moves the start up to the block's own sample grid. With first 100, dt 10 and writeStart 125,
    // divUp(25, 10) is 3, so the segment starts at 130. An invalid or earlier writeStart leaves
    // the start at the block's first sample.
    if (writeStart.isValid() && writeStart.fractCnt() > first && dt > 0)
        next = TM::add(first, TM::mul(TM::divUp(TM::sub(writeStart.fractCnt(), first), dt), dt));
    // Stays on the block time axis, because writeBlock and stopAt compare it with block times;
    // only the start and end put into m_info go through the converter.
    m_nextTime = HLRelTime(next);
    m_info = std::make_unique<HLStorageTimeDataSegmentInfo>();
    m_info->setStartTime(toStore(m_nextTime));
    m_info->setDt(block.dt());
    describeEncoding(*m_info);
}

void HLStorageTimeDataAccess::describeEncoding(HLStorageTimeDataSegmentInfo &info) const
{
    info.setEncodingId(m_encodingId);
}

void HLStorageTimeDataAccess::saveInfo(AcqError &err)
{
    if (!err.isSuccess())
        return;
    m_info->saveFile(m_infoPath, err);
}

void HLStorageTimeDataAccess::openWrite(const HLChannelTimeData &block, HLRelTime writeStart,
                                        const HLTimeConverter *converter, AcqError &err)
{
    if (!err.isSuccess() || !m_file)
        return;
    m_converter = converter;
    m_readBytes = -1;
    // A stop belongs to one writing run: one set before openWrite is forgotten here.
    m_stopSet = false;
    m_stopTime = HLRelTime::invalid();
    createWriteInfo(block, writeStart);
    // The information goes to disk before the sample file is opened, so no sample is written whose
    // start and interval could not be saved.
    saveInfo(err);
    if (err.isSuccess())
        m_file->openWrite(err);
    if (err.isSuccess())
        m_opened = true;
}

void HLStorageTimeDataAccess::writeBlock(const HLChannelTimeData &block, AcqError &err)
{
    if (!err.isSuccess() || !m_opened)
        return;
    const qint64 dt = block.dt().fractCnt();
    if (dt <= 0 || block.count() <= 0)
        return;
    const qint64 blockFirst = block.firstTime().fractCnt();
    qint64 first = 0;
    qint64 n = block.count();
    // Skips samples before the next expected one. With m_nextTime 130 and a block of 5 samples
    // from 100 at dt 10, first becomes 3 and n becomes 2 (130 and 140). A block that ends earlier
    // leaves n at zero or below and writes nothing.
    if (blockFirst < m_nextTime.fractCnt()) {
        first = TM::divUp(TM::sub(m_nextTime.fractCnt(), blockFirst), dt);
        n -= first;
    }
    bool stopReached = false;
    if (m_stopSet && block.lastTime() >= m_stopTime) {
        if (n > 0) {
            const qint64 t = TM::add(blockFirst, TM::mul(first, dt));
            // Keeps samples up to the first one at or after the stop. With t 50, dt 10 and stop
            // 75, divUp(25, 10) + 1 is 4, so 50, 60, 70 and 80 are written.
            n = qMin(n, TM::divUp(TM::sub(m_stopTime.fractCnt(), t), dt) + 1);
        }
        // Set even when n is not positive, so a block that reaches the stop but brings nothing new
        // still finishes the segment.
        stopReached = true;
    }
    if (n > 0) {
        writeSamples(*m_file, block, first, n, err);
        // Moves on only after a successful write; abortWrite relies on this to end the segment at
        // the last sample that was counted.
        if (err.isSuccess())
            m_nextTime = HLRelTime(TM::add(blockFirst, TM::mul(first + n, dt)));
    }
    if (stopReached && err.isSuccess())
        finish(err);
}

void HLStorageTimeDataAccess::flush(AcqError &err)
{
    if (err.isSuccess() && m_file)
        m_file->flush();
}

void HLStorageTimeDataAccess::stopAt(HLRelTime time, AcqError &err)
{
    if (!err.isSuccess())
        return;
    m_stopSet = true;
    m_stopTime = time;
    if (!m_opened)
        return;
    const qint64 dt = m_info->dt().fractCnt();
    const HLRelTime last = m_nextTime - m_info->dt();
    if (last > time && dt > 0) {
        // Counts the samples to remove beyond the first one at or after the stop. With last 100,
        // time 75 and dt 10, k is 2: 100 and 90 go and 80 stays. m_nextTime is not moved back, as
        // finish takes the earlier stop time for the end.
        const qint64 k = TM::sub(last.fractCnt(), time.fractCnt()) / dt;
        if (k > 0)
            dropSamples(*m_file, k, err);
        if (err.isSuccess())
            m_file->flush();
    }
    // When the stop still lies ahead, the segment stays open and the writeBlock that reaches the
    // stop finishes it.
    if (last >= time)
        finish(err);
}

void HLStorageTimeDataAccess::finish(AcqError &err)
{
    if (!err.isSuccess() || !m_opened)
        return;
    // The end goes first: until the partial last unit (packed bits) is written, the file holds whole units
    // only, each bit of them a sample, and the end keeps a reader from taking that unit's padding as samples.
    HLRelTime end = m_nextTime - m_info->dt();
    // The end is the stop time itself, not the time of the sample kept after it: with samples up
    // to 80 and a stop at 75, the end is 75. Both are compared on the block axis, before the
    // conversion.
    if (m_stopTime.isValid() && m_stopTime < end)
        end = m_stopTime;
    m_info->setEndTime(toStore(end));
    saveInfo(err);
    if (err.isSuccess())
        flushPending(*m_file, err);
    if (!err.isSuccess())
        return;
    m_file->flush();
    // Cleared only on success. After a failure above, the segment still counts as open, which
    // abortWrite needs in order to act.
    m_opened = false;
}

bool HLStorageTimeDataAccess::closeStoredAt(HLRelTime end, AcqError &err)
{
    if (!err.isSuccess() || !m_file || m_opened || m_info->endTime().isValid() || !end.isValid())
        return false;
    const qint64 m = samplesInBytes(fileBytes());
    // There is something to cut only when the last stored sample lies after end; an end before the
    // segment's start is refused as well.
    if (m <= 0 || end < startTime() || timeAtIndex(m - 1) <= end)
        return false;
    // As a stop at end: the end first, so that a cut cut short still reads right, then the surplus samples.
    m_info->setEndTime(end);
    saveInfo(err);
    if (!err.isSuccess())
        return false;
    // sampleCount already uses the end just set. With start 0, dt 10, 12 samples of 8 bytes and
    // end 75, it gives 9 samples or 72 bytes, so 24 of the 96 bytes are surplus.
    const qint64 surplus = fileBytes() - bytesForSamples(sampleCount());
    if (surplus > 0) {
        m_file->open(false, err);
        if (err.isSuccess()) {
            m_file->truncate(surplus);
            m_file->flush();
            m_readBytes = m_file->position();
        }
        m_file->close();
    }
    return true;
}

void HLStorageTimeDataAccess::dropPartialSample()
{
    if (m_opened && m_file)
        m_file->truncate(m_file->position() % bytesPerUnit());
}

void HLStorageTimeDataAccess::abortWrite(AcqError &err)
{
    if (!m_opened)
        return;
    dropPartialSample();
    // Samples a short write left beyond the recorded ones stay out: the end is the last sample counted.
    AcqError finishErr;
    // Needs an error object of its own: the caller's err normally holds the failed write already,
    // and finish does nothing when it is given a failure.
    finish(finishErr);
    err.keepFirst(finishErr);
    m_opened = false;
    if (m_file)
        m_file->close();
}

void HLStorageTimeDataAccess::openRead(AcqError &err)
{
    if (!err.isSuccess() || !m_file)
        return;
    m_readBytes = -1;
    m_info = std::make_unique<HLStorageTimeDataSegmentInfo>();
    m_info->loadFile(m_infoPath, err);
    if (!err.isSuccess())
        return;
    // Without a start or a positive sample interval no sample has a time: the segment cannot be read.
    if (!m_info->startTime().isValid() || m_info->dt().fractCnt() <= 0) {
        err = HLErrors::cannotReadFile(m_infoPath);
        return;
    }
    // A session may hold more segments than files may be open at once: the size is all a segment keeps.
    m_file->open(true, err);
    if (!err.isSuccess())
        return;
    // The position right after opening is taken as the file's size.
    const qint64 bytes = m_file->position();
    m_file->close();
    // Blocks carry the time just past their last sample, and the segment's last value comes one tick after
    // its end: times beyond the 64-bit range would make that overflow.
    const qint64 m = samplesInBytes(bytes);
    qint64 span = 0;
    qint64 end = 0;
    if (__builtin_mul_overflow(m, m_info->dt().fractCnt(), &span) ||
        __builtin_add_overflow(m_info->startTime().fractCnt(), span, &end) ||
        end == std::numeric_limits<qint64>::max()) {
        err = HLErrors::cannotReadFile(m_infoPath);
        return;
    }
    m_readBytes = bytes;
}

HLRelTime HLStorageTimeDataAccess::startTime() const
{
    return m_info->startTime();
}

HLRelTime HLStorageTimeDataAccess::timeAtIndex(qint64 i) const
{
    return HLRelTime(TM::add(m_info->startTime().fractCnt(), TM::mul(i, m_info->dt().fractCnt())));
}

HLRelTime HLStorageTimeDataAccess::endTime() const
{
    const qint64 m = samplesInBytes(fileBytes());
    const HLRelTime last = timeAtIndex(m - 1);
    const HLRelTime end = m_info->endTime();
    // The saved end counts only while the file reaches it; a file cut shorter ends at its last
    // whole sample. Without any whole sample, last is index -1, one interval before the start.
    return end.isValid() && end <= last ? end : last;
}

qint64 HLStorageTimeDataAccess::sampleCount() const
{
    const qint64 dt = m_info->dt().fractCnt();
    const qint64 m = samplesInBytes(fileBytes());
    if (m <= 0 || dt <= 0)
        return 0; // a file without a whole sample holds none
    const qint64 span = TM::sub(endTime().fractCnt(), m_info->startTime().fractCnt());
    // The end may fall between samples: start 0, dt 10 and end 25 give divUp(25, 10) + 1, that is
    // 4 samples up to 30. With several samples to a unit this also leaves out padding: 10 samples
    // in two units of 8 count as 16 by size, and an end at 90 brings that back to 10.
    const qint64 n = TM::divUp(span, dt) + 1;
    return qBound<qint64>(0, n, m);
}

qint64 HLStorageTimeDataAccess::samplesInBytes(qint64 bytes) const
{
    // Divides first, so a partial unit at the end of the file counts for nothing.
    return bytes / bytesPerUnit() * samplesPerUnit();
}

qint64 HLStorageTimeDataAccess::bytesForSamples(qint64 n) const
{
    // Rounds up to hold every sample: with 8 samples to a one-byte unit, 9 samples need (9 + 7) /
    // 8, that is 2 bytes.
    return (n * bytesPerUnit() + samplesPerUnit() - 1) / samplesPerUnit();
}

void HLStorageTimeDataAccess::closeFile()
{
    if (m_file)
        m_file->close();
}

void HLStorageTimeDataAccess::flushPending(HLStorageFileAccess &, AcqError &) {}

void HLStorageTimeDataAccess::dropSamples(HLStorageFileAccess &file, qint64 count, AcqError &)
{
    // Exact where a unit holds one sample. With several to a unit, the rounding up would also take
    // samples that are to stay, so such an encoding needs its own version.
    file.truncate(bytesForSamples(count));
}

void HLStorageTimeDataAccess::readLastValue(HLStorageFileAccess &file, QSharedPointer<HLChannelTimeData> &out,
                                            qint64 index, HLRelTime atTime, AcqError &err)
{
    out.reset();
    qint64 count = 1;
    readSamples(file, out, index, count, err);
    if (!err.isSuccess() || count != 1 || !out) {
        out.reset();
        return;
    }
    // Moves the sample from its grid time to atTime: one read at 80 for an end of 75 is shifted by
    // -5.
    out->shiftTime(atTime - out->firstTime());
}

void HLStorageTimeDataAccess::readRange(HLRelTime from, HLRelTime to, HLChannelDataConnector &connector,
                                        const HLStorageReadOptions &options, const HLCancelIndicator *cancel,
                                        AcqError &err)
{
    if (!err.isSuccess() || !m_file)
        return;
    // A segment opened for reading holds its sample file only while a read runs (the reads open it).
    const auto closeAfter = qScopeGuard([this] {
        if (m_readBytes >= 0)
            m_file->close();
    });
    const qint64 s = m_info->startTime().fractCnt();
    const qint64 dt = m_info->dt().fractCnt();
    if (dt <= 0)
        return;
    const qint64 n = sampleCount();
    qint64 i0 = 0;
    qint64 i1 = n;
    if (!options.wholeSegments) {
        if (from.fractCnt() > s) {
            const qint64 off = TM::sub(from.fractCnt(), s);
            // With an offset of 25 and dt 10, prevSample starts at index 2 (time 20), otherwise
            // reading starts at index 3 (time 30).
            i0 = options.prevSample ? off / dt : TM::divUp(off, dt);
        }
        qint64 d = TM::sub(to.fractCnt(), s);
        if (options.nextSample)
            d = TM::add(d, dt - 1);
        else if (options.excludeEnd)
            d = TM::sub(d, 1);
        // One past the last index wanted. With dt 10 and to 25 after the start this is 3 (up to
        // 20), or 4 with nextSample (up to 30). With to exactly at 20, excludeEnd lowers d to 19,
        // which gives 2 and leaves the sample at 20 out.
        i1 = TM::add(d / dt, 1);
    }
    bool tail = false;
    if (i1 >= n) {
        i1 = n - 1;
        tail = true;
    }
    if (i0 < 0)
        i0 = 0;
    const qint64 chunk = maxReadChunk();
    while (i0 < i1 && err.isSuccess() && !(cancel && cancel->isCanceled())) {
        qint64 count = qMin(i1 - i0, chunk);
        QSharedPointer<HLChannelTimeData> block;
        readSamples(*m_file, block, i0, count, err);
        if (!err.isSuccess() || count <= 0 || !block)
            break; // a file shortened under us ends the read
        connector.processData(HLChannelDataConstList{block});
        // Advances by what was really read, as readSamples may lower count below the number asked
        // for.
        i0 += count;
    }
    // A range that ends inside the segment gets no segment break, because the segment's data go on
    // after it.
    if (!tail)
        return;
    if (err.isSuccess() && n > 0) {
        QSharedPointer<HLChannelTimeData> last;
        readLastValue(*m_file, last, n - 1, endTime(), err);
        if (err.isSuccess() && last) {
            last->shiftTime(HLRelTime(1));
            connector.processData(HLChannelDataConstList{last});
        }
    }
    connector.processSegmentBreak();
}
