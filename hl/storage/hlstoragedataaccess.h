#ifndef HLSTORAGEDATAACCESS_H
#define HLSTORAGEDATAACCESS_H

#include "acq/core/acqerror.h"
#include "hl/exec/blocks/hlchanneldata.h"
#include "hl/storage/hlstoragedatasegmentinfo.h"
#include "hl/storage/hlstoragereadoptions.h"

#include <QSharedPointer>
#include <QString>

#include <memory>

class HLCancelIndicator;
class HLChannelDataConnector;
class HLStorageFileAccess;
class HLTimeConverter;

// One segment of one channel: its information file and its sample file, and the conversion between blocks
// and stored samples. An access is used by one thread at a time (the writer's, or the reading task's).
class HLStorageDataAccess
{
public:
    virtual ~HLStorageDataAccess();

    // Writing, in this order: openWrite, writeBlock*, stopAt, writeBlock* (up to the stop), finish.
    // The segment starts with the first sample of block at or after writeStart; converter (not owned; null
    // means none) maps block times to the storage time axis.
    virtual void openWrite(const HLChannelTimeData &block, HLRelTime writeStart, const HLTimeConverter *converter,
                           AcqError &err) = 0;
    virtual void writeBlock(const HLChannelTimeData &block, AcqError &err) = 0;
    virtual void flush(AcqError &err) = 0;
    virtual void stopAt(HLRelTime time, AcqError &err) = 0;
    virtual void finish(AcqError &err) = 0;
    virtual bool isOpened() const = 0;

    // Reading: openRead, then readRange any number of times.
    virtual void openRead(AcqError &err) = 0;
    // Delivers the samples of [from, to] to channel 0 of connector in chunks, and when the range reaches the
    // segment's end its last value one tick after the end and a segment break.
    virtual void readRange(HLRelTime from, HLRelTime to, HLChannelDataConnector &connector,
                           const HLStorageReadOptions &options, const HLCancelIndicator *cancel, AcqError &err) = 0;
    virtual HLRelTime startTime() const = 0;
    virtual HLRelTime endTime() const = 0;
    virtual void closeFile() = 0;
};

// Equally spaced samples; the encodings derive from it and give the byte form of a run of samples.
class HLStorageTimeDataAccess : public HLStorageDataAccess
{
public:
    static constexpr qint64 defaultMaxReadChunk = 0x100000;

    ~HLStorageTimeDataAccess() override;

    // The sample file (owned) and the path of the information file; called once after construction.
    void setFiles(std::unique_ptr<HLStorageFileAccess> file, const QString &infoPath);
    // The encoding's type id, recorded in the information of new segments.
    QString encodingId() const { return m_encodingId; }

    void openWrite(const HLChannelTimeData &block, HLRelTime writeStart, const HLTimeConverter *converter,
                   AcqError &err) override;
    void writeBlock(const HLChannelTimeData &block, AcqError &err) override;
    void flush(AcqError &err) override;
    void stopAt(HLRelTime time, AcqError &err) override;
    void finish(AcqError &err) override;
    bool isOpened() const override { return m_opened; }
    // After a failed write: cuts the sample file back to its last whole sample.
    void dropPartialSample();
    // After a failed write: dropPartialSample, then finishes the segment with what it holds; the segment is
    // closed afterwards even when that fails (err keeps the first error).
    void abortWrite(AcqError &err);
    // While writing: the time of the next sample the segment expects.
    HLRelTime nextTime() const { return m_nextTime; }

    // Loads the information (refused when it has no start, a sample interval that is not positive, or sample
    // times beyond the 64-bit tick range) and takes the sample file's size, which fixes the samples the segment
    // holds for reading. The file is not kept open: each readRange opens it and closes it when done.
    void openRead(AcqError &err) override;
    void readRange(HLRelTime from, HLRelTime to, HLChannelDataConnector &connector, const HLStorageReadOptions &options,
                   const HLCancelIndicator *cancel, AcqError &err) override;
    HLRelTime startTime() const override;
    HLRelTime endTime() const override;
    void closeFile() override;
    // After openRead, for a segment whose writer stopped before saving its end: when its samples run past end
    // (the end of its write interval), saves end as its end time and cuts the samples after the first one at or
    // after end off the file, as a stop at end does. True when it saved an end.
    bool closeStoredAt(HLRelTime end, AcqError &err);

    void saveInfo(AcqError &err);
    const HLStorageTimeDataSegmentInfo &info() const { return *m_info; }
    HLRelTime dt() const { return m_info->dt(); }
    HLRelTime timeAtIndex(qint64 i) const;
    // The samples of the segment (the count rule of the format; 0 for a file without a whole sample).
    qint64 sampleCount() const;

    qint64 samplesInBytes(qint64 bytes) const;
    qint64 bytesForSamples(qint64 n) const;

protected:
    explicit HLStorageTimeDataAccess(const QString &encodingId);

    // Encoding hooks. All run on the access's thread with err success on entry; file is the segment's sample
    // file. They must not call the public operations of the access.
    virtual qint64 bytesPerUnit() const = 0;
    virtual qint64 samplesPerUnit() const { return 1; }
    // Writes samples first ... first + count - 1 of block (count > 0).
    virtual void writeSamples(HLStorageFileAccess &file, const HLChannelTimeData &block, qint64 first, qint64 count,
                              AcqError &err) = 0;
    // Writes what is held back (a partial byte of packed bits).
    virtual void flushPending(HLStorageFileAccess &file, AcqError &err);
    // Removes the last count written samples.
    virtual void dropSamples(HLStorageFileAccess &file, qint64 count, AcqError &err);
    // Reads up to count samples from index first into a new block (flags 1); count becomes the samples read
    // (0 and no block when none came back).
    virtual void readSamples(HLStorageFileAccess &file, QSharedPointer<HLChannelTimeData> &out, qint64 first,
                             qint64 &count, AcqError &err) = 0;
    // The one-sample block standing for the segment's end: sample index moved to atTime.
    virtual void readLastValue(HLStorageFileAccess &file, QSharedPointer<HLChannelTimeData> &out, qint64 index,
                               HLRelTime atTime, AcqError &err);
    virtual qint64 maxReadChunk() const { return defaultMaxReadChunk; }
    // Adds what the reader needs to decode the samples later to the information of a new segment.
    virtual void describeEncoding(HLStorageTimeDataSegmentInfo &info) const;

    HLStorageFileAccess &file() { return *m_file; }

private:
    void createWriteInfo(const HLChannelTimeData &block, HLRelTime writeStart);
    HLRelTime toStore(HLRelTime t) const;
    // The bytes of the sample file that hold samples: the size taken by openRead, else the write position.
    qint64 fileBytes() const;

    QString m_encodingId;
    bool m_opened = false;
    const HLTimeConverter *m_converter = nullptr;
    std::unique_ptr<HLStorageFileAccess> m_file;
    // The sample file's size at openRead; -1 when the access was not opened for reading.
    qint64 m_readBytes = -1;
    QString m_infoPath;
    std::unique_ptr<HLStorageTimeDataSegmentInfo> m_info;
    HLRelTime m_nextTime;
    HLRelTime m_stopTime = HLRelTime::invalid();
    bool m_stopSet = false;
};

#endif // HLSTORAGEDATAACCESS_H
