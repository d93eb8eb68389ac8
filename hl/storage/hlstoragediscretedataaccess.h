#ifndef HLSTORAGEDISCRETEDATAACCESS_H
#define HLSTORAGEDISCRETEDATAACCESS_H

#include "hl/storage/hlstoragedataaccess.h"

#include <vector>

// Discrete samples packed eight to a byte, least significant bit first. Samples that do not fill a byte wait
// in a pending byte until more come or the segment finishes; then the unused bits repeat the last sample, and
// the byte goes out only after the segment's end is saved (so no reader takes those bits as samples).
class HLStorageDiscreteDataAccessPacked final : public HLStorageTimeDataAccess
{
public:
    explicit HLStorageDiscreteDataAccessPacked(const QString &encodingId);

    int pendingBits() const { return m_pendingCount; }

protected:
    qint64 bytesPerUnit() const override { return 1; }
    qint64 samplesPerUnit() const override { return 8; }
    void writeSamples(HLStorageFileAccess &file, const HLChannelTimeData &block, qint64 first, qint64 count,
                      AcqError &err) override;
    void flushPending(HLStorageFileAccess &file, AcqError &err) override;
    void dropSamples(HLStorageFileAccess &file, qint64 count, AcqError &err) override;
    void readSamples(HLStorageFileAccess &file, QSharedPointer<HLChannelTimeData> &out, qint64 first, qint64 &count,
                     AcqError &err) override;

private:
    quint8 m_pendingByte = 0;
    int m_pendingCount = 0;
    std::vector<char> m_bytes; // the bytes of a block, kept for the next one up to a size
};

// One byte per discrete sample: 1 set, 0 clear; any non-zero byte reads as set.
class HLStorageDiscreteDataAccessByte final : public HLStorageTimeDataAccess
{
public:
    explicit HLStorageDiscreteDataAccessByte(const QString &encodingId);

protected:
    qint64 bytesPerUnit() const override { return 1; }
    void writeSamples(HLStorageFileAccess &file, const HLChannelTimeData &block, qint64 first, qint64 count,
                      AcqError &err) override;
    void readSamples(HLStorageFileAccess &file, QSharedPointer<HLChannelTimeData> &out, qint64 first, qint64 &count,
                     AcqError &err) override;

private:
    std::vector<char> m_bytes; // the samples of a block, kept for the next one up to a size
};

#endif // HLSTORAGEDISCRETEDATAACCESS_H
