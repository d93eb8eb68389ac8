#include "hl/storage/hlstoragediscretedataaccess.h"

#include "hl/storage/hlstoragefileaccess.h"

#include <cstring>

namespace {
// The discrete block of block when it covers samples first ... first + count - 1, else null.
const HLChannelDiscreteData *discreteRun(const HLChannelTimeData &block, qint64 first, qint64 count)
{
    const auto *d = dynamic_cast<const HLChannelDiscreteData *>(&block);
    if (!d || first < 0 || count < 0 || first + count > d->count())
        return nullptr;
    if ((qint64(d->bitOffset()) + first + count + 7) / 8 > d->bits().size())
        return nullptr;
    return d;
}

// The eight one-byte samples (0 or 1, low bit first) of each byte of packed bits.
struct ByteSamplesTable
{
    ByteSamplesTable()
    {
        for (int b = 0; b < 256; ++b) {
            for (int j = 0; j < 8; ++j)
                samples[b][j] = char((b >> j) & 1);
        }
    }
    char samples[256][8];
};

const ByteSamplesTable &byteSamples()
{
    static const ByteSamplesTable table;
    return table;
}
} // namespace

HLStorageDiscreteDataAccessPacked::HLStorageDiscreteDataAccessPacked(const QString &encodingId)
    : HLStorageTimeDataAccess(encodingId)
{}

void HLStorageDiscreteDataAccessPacked::writeSamples(HLStorageFileAccess &file, const HLChannelTimeData &block,
                                                     qint64 first, qint64 count, AcqError &err)
{
    const HLChannelDiscreteData *d = discreteRun(block, first, count);
    if (!d)
        return;
    const auto *bits = reinterpret_cast<const quint8 *>(d->bits().constData());
    // A failed write leaves the waiting samples as they were: the segment still counts them, not this block.
    const quint8 keptByte = m_pendingByte;
    const int keptCount = m_pendingCount;
    qint64 pos = d->bitOffset() + first; // the next sample's bit in bits
    qint64 remaining = count;
    // The bytes this block completes go out in one write, from a buffer kept for the next block up to a size.
    const qint64 outBytes = (m_pendingCount + count) / 8;
    constexpr qint64 keptBytes = 16384;
    std::vector<char> own;
    std::vector<char> &buffer = outBytes <= keptBytes ? m_bytes : own;
    if (buffer.size() < std::size_t(outBytes))
        buffer.resize(std::size_t(outBytes));
    auto *out = reinterpret_cast<quint8 *>(buffer.data());
    qint64 o = 0;
    if (m_pendingCount > 0) {
        for (; m_pendingCount < 8 && remaining > 0; ++pos, --remaining) {
            m_pendingByte |= quint8(((bits[pos / 8] >> (pos % 8)) & 1) << m_pendingCount);
            ++m_pendingCount;
        }
        if (m_pendingCount == 8) {
            out[o++] = m_pendingByte;
            m_pendingByte = 0;
            m_pendingCount = 0;
        }
    }
    // Whole bytes: copied when the source is on a byte boundary, else each from two source bytes (both inside the
    // block's samples, as the shift is not 0).
    const qint64 whole = remaining / 8;
    const int shift = int(pos % 8);
    const quint8 *src = bits + pos / 8;
    if (shift == 0) {
        if (whole > 0)
            std::memcpy(out + o, src, std::size_t(whole));
    } else {
        for (qint64 k = 0; k < whole; ++k)
            out[o + k] = quint8((src[k] >> shift) | (src[k + 1] << (8 - shift)));
    }
    o += whole;
    pos += whole * 8;
    remaining -= whole * 8;
    for (; remaining > 0; ++pos, --remaining) {
        m_pendingByte |= quint8(((bits[pos / 8] >> (pos % 8)) & 1) << m_pendingCount);
        ++m_pendingCount;
    }
    if (o > 0)
        file.write(buffer.data(), o, err);
    if (!err.isSuccess()) {
        m_pendingByte = keptByte;
        m_pendingCount = keptCount;
    }
}

void HLStorageDiscreteDataAccessPacked::flushPending(HLStorageFileAccess &file, AcqError &err)
{
    if (m_pendingCount <= 0)
        return;
    quint8 byte = m_pendingByte;
    if (byte & (1u << (m_pendingCount - 1)))
        byte |= quint8(0xFFu << m_pendingCount);
    const char c = char(byte);
    file.write(&c, 1, err);
    if (err.isSuccess()) {
        m_pendingByte = 0;
        m_pendingCount = 0;
    }
}

void HLStorageDiscreteDataAccessPacked::dropSamples(HLStorageFileAccess &file, qint64 count, AcqError &)
{
    if (count > m_pendingCount) {
        const qint64 bytes = (count - m_pendingCount) / 8;
        m_pendingCount = 0;
        m_pendingByte = 0;
        if (bytes > 0)
            file.truncate(bytes);
    } else {
        m_pendingCount -= int(count);
        m_pendingByte &= quint8((1u << m_pendingCount) - 1);
    }
}

void HLStorageDiscreteDataAccessPacked::readSamples(HLStorageFileAccess &file, QSharedPointer<HLChannelTimeData> &out,
                                                    qint64 first, qint64 &count, AcqError &err)
{
    out.reset();
    if (count <= 0 || first < 0) {
        count = 0;
        return;
    }
    const qint64 byteOffset = first / 8;
    const int bitOffset = int(first % 8);
    const qint64 bytes = (count + bitOffset + 7) / 8;
    QByteArray buf(int(bytes), Qt::Uninitialized);
    qint64 got = bytes;
    file.read(byteOffset, buf.data(), got, err);
    if (!err.isSuccess()) {
        count = 0;
        return;
    }
    if (got < bytes)
        count = qMax<qint64>(0, qMin(count, got * 8 - bitOffset));
    if (count <= 0) {
        count = 0;
        return;
    }
    buf.resize(int(got));
    out = QSharedPointer<HLChannelDiscreteData>::create(timeAtIndex(first), dt(), buf, qint32(count), bitOffset, 1);
}

HLStorageDiscreteDataAccessByte::HLStorageDiscreteDataAccessByte(const QString &encodingId)
    : HLStorageTimeDataAccess(encodingId)
{}

void HLStorageDiscreteDataAccessByte::writeSamples(HLStorageFileAccess &file, const HLChannelTimeData &block,
                                                   qint64 first, qint64 count, AcqError &err)
{
    const HLChannelDiscreteData *d = discreteRun(block, first, count);
    if (!d)
        return;
    // Blocks up to this many samples reuse one buffer; a larger one (rare) has its own.
    constexpr qint64 keptBytes = 131072;
    std::vector<char> own;
    std::vector<char> &out = count <= keptBytes ? m_bytes : own;
    if (out.size() < std::size_t(count))
        out.resize(std::size_t(count));
    char *bytes = out.data();
    const auto *bits = reinterpret_cast<const quint8 *>(d->bits().constData());
    const qint64 pos = d->bitOffset() + first;
    // Bit by bit up to a byte boundary of the source, then eight samples per source byte from the table.
    qint64 i = 0;
    for (; i < count && (pos + i) % 8 != 0; ++i)
        bytes[i] = char((bits[(pos + i) / 8] >> ((pos + i) % 8)) & 1);
    const ByteSamplesTable &table = byteSamples();
    for (; i + 8 <= count; i += 8)
        std::memcpy(bytes + i, table.samples[bits[(pos + i) / 8]], 8);
    for (; i < count; ++i)
        bytes[i] = char((bits[(pos + i) / 8] >> ((pos + i) % 8)) & 1);
    file.write(bytes, count, err);
}

void HLStorageDiscreteDataAccessByte::readSamples(HLStorageFileAccess &file, QSharedPointer<HLChannelTimeData> &out,
                                                  qint64 first, qint64 &count, AcqError &err)
{
    out.reset();
    if (count <= 0 || first < 0) {
        count = 0;
        return;
    }
    QByteArray buf(int(count), Qt::Uninitialized);
    qint64 got = count;
    file.read(first, buf.data(), got, err);
    if (!err.isSuccess() || got <= 0) {
        count = 0;
        return;
    }
    count = got;
    QByteArray bits(int((count + 7) / 8), '\0');
    for (qint64 i = 0; i < count; ++i) {
        if (buf.at(int(i)) != 0)
            bits[int(i / 8)] = char(quint8(bits.at(int(i / 8))) | quint8(1u << (i % 8)));
    }
    out = QSharedPointer<HLChannelDiscreteData>::create(timeAtIndex(first), dt(), bits, qint32(count), 0, 1);
}
