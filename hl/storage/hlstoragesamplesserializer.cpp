#include "hl/storage/hlstoragesamplesserializer.h"

#include "hl/dsp/dspsimd.h"
#include "hl/storage/hlstoragefileaccess.h"

#include <QByteArray>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {
// Reads up to count samples of size bytes at sample index firstIndex into a scratch buffer; count becomes
// the whole samples read.
QByteArray readRaw(HLStorageFileAccess &file, qint64 firstIndex, qint64 size, qint64 &count, AcqError &err)
{
    QByteArray buf;
    if (count <= 0 || firstIndex < 0) {
        count = 0;
        return buf;
    }
    buf.resize(int(count * size));
    qint64 got = buf.size();
    file.read(firstIndex * size, buf.data(), got, err);
    count = err.isSuccess() ? got / size : 0;
    return buf;
}
// encode() over a block, in the order of selects the compiler turns into vector min, max and blends: not a number
// and values below the range give 0, the top and above 0xFFFF, a flat range (scale 0) the same as encode(). Built
// for the wider vector units too.
DSP_VECTOR_CLONES void encodeBlock(const double *values, quint16 *out, qint64 count, double min, double max,
                                   double scale)
{
    for (qint64 i = 0; i < count; ++i) {
        const double x = values[i];
        double code = (x - min) * scale;
        code = code > 0.0 ? code : 0.0;
        code = code < 65535.0 ? code : 65535.0;
        code = x >= max ? 65535.0 : code;
        code = x >= min ? code : 0.0;
        out[i] = quint16(int(code));
    }
}

// encodeBlock() for a proper range (min < max, finite positive scale) in fewer steps: a value below the range or
// not a number gives a negative code or NaN, which the lower clamp makes 0; one at or above max gives 0xFFFF; and
// below max (x - min) * scale stays under 65536, so no upper clamp is needed.
DSP_VECTOR_CLONES void encodeBlockInRange(const double *values, quint16 *out, qint64 count, double min, double max,
                                          double scale)
{
    for (qint64 i = 0; i < count; ++i) {
        const double x = values[i];
        double code = (x - min) * scale;
        code = code > 0.0 ? code : 0.0;
        code = x >= max ? 65535.0 : code;
        out[i] = quint16(int(code));
    }
}

// Doubles to singles, rounded to nearest. Built for the wider vector units too.
DSP_VECTOR_CLONES void toFloats(const double *values, float *out, qint64 count)
{
    for (qint64 i = 0; i < count; ++i)
        out[i] = float(values[i]);
}

// Blocks up to this many samples reuse the serializer's buffer; a larger one (rare) has its own.
constexpr qint64 keptSamples = 65536;

template <class T> T *blockBuffer(std::vector<T> &kept, std::vector<T> &own, qint64 count)
{
    std::vector<T> &buf = count <= keptSamples ? kept : own;
    if (buf.size() < std::size_t(count))
        buf.resize(std::size_t(count));
    return buf.data();
}
} // namespace

void HLStorageAnalogSamplesSerializerDouble::write(HLStorageFileAccess &file, const double *values, qint64 count,
                                                   AcqError &err)
{
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    file.write(reinterpret_cast<const char *>(values), count * 8, err);
#else
    QByteArray buf(int(count * 8), Qt::Uninitialized);
    for (qint64 i = 0; i < count; ++i) {
        quint64 bits;
        std::memcpy(&bits, values + i, 8);
        qToLittleEndian(bits, buf.data() + i * 8);
    }
    file.write(buf.constData(), buf.size(), err);
#endif
}

void HLStorageAnalogSamplesSerializerDouble::read(HLStorageFileAccess &file, qint64 firstIndex, double *values,
                                                  qint64 &count, AcqError &err)
{
    if (count <= 0 || firstIndex < 0) {
        count = 0;
        return;
    }
    qint64 got = count * 8;
    file.read(firstIndex * 8, reinterpret_cast<char *>(values), got, err);
    count = err.isSuccess() ? got / 8 : 0;
#if Q_BYTE_ORDER != Q_LITTLE_ENDIAN
    for (qint64 i = 0; i < count; ++i) {
        const quint64 bits = qFromLittleEndian<quint64>(values + i);
        std::memcpy(values + i, &bits, 8);
    }
#endif
}

void HLStorageAnalogSamplesSerializerFloat::write(HLStorageFileAccess &file, const double *values, qint64 count,
                                                  AcqError &err)
{
    if (count <= 0)
        return;
    std::vector<float> own;
    float *out = blockBuffer(m_floats, own, count);
    toFloats(values, out, count);
#if Q_BYTE_ORDER != Q_LITTLE_ENDIAN
    for (qint64 i = 0; i < count; ++i) {
        quint32 bits;
        std::memcpy(&bits, out + i, 4);
        qToLittleEndian(bits, out + i);
    }
#endif
    file.write(reinterpret_cast<const char *>(out), count * 4, err);
}

void HLStorageAnalogSamplesSerializerFloat::read(HLStorageFileAccess &file, qint64 firstIndex, double *values,
                                                 qint64 &count, AcqError &err)
{
    const QByteArray buf = readRaw(file, firstIndex, 4, count, err);
    for (qint64 i = 0; i < count; ++i) {
        const quint32 bits = qFromLittleEndian<quint32>(buf.constData() + i * 4);
        float f;
        std::memcpy(&f, &bits, 4);
        values[i] = double(f);
    }
}

HLStorageAnalogSamplesSerializerUInt16::HLStorageAnalogSamplesSerializerUInt16(double min, double max)
    : m_min(min)
    , m_max(max)
    , m_scale(min < max ? 65535.0 / (max - min) : 0.0)
    , m_inRange(min < max && m_scale > 0 && std::isfinite(m_scale))
{}

double HLStorageAnalogSamplesSerializerUInt16::decode(quint16 code) const
{
    return m_scale > 0 ? double(code) / m_scale + m_min : 0.0;
}

void HLStorageAnalogSamplesSerializerUInt16::write(HLStorageFileAccess &file, const double *values, qint64 count,
                                                   AcqError &err)
{
    if (count <= 0)
        return;
    std::vector<quint16> own;
    quint16 *out = blockBuffer(m_codes, own, count);
    if (m_inRange)
        encodeBlockInRange(values, out, count, m_min, m_max, m_scale);
    else
        encodeBlock(values, out, count, m_min, m_max, m_scale);
#if Q_BYTE_ORDER != Q_LITTLE_ENDIAN
    for (qint64 i = 0; i < count; ++i)
        out[i] = qToLittleEndian(out[i]);
#endif
    file.write(reinterpret_cast<const char *>(out), count * 2, err);
}

void HLStorageAnalogSamplesSerializerUInt16::read(HLStorageFileAccess &file, qint64 firstIndex, double *values,
                                                  qint64 &count, AcqError &err)
{
    const QByteArray buf = readRaw(file, firstIndex, 2, count, err);
    for (qint64 i = 0; i < count; ++i)
        values[i] = decode(qFromLittleEndian<quint16>(buf.constData() + i * 2));
}

void HLStorageSyncMarksSamplesSerializerUInt16::write(HLStorageFileAccess &file, const unsigned short *values,
                                                      qint64 count, AcqError &err)
{
    QByteArray buf(int(count * 2), Qt::Uninitialized);
    char *out = buf.data();
    for (qint64 i = 0; i < count; ++i)
        qToLittleEndian(quint16(values[i]), out + i * 2);
    file.write(buf.constData(), buf.size(), err);
}

void HLStorageSyncMarksSamplesSerializerUInt16::read(HLStorageFileAccess &file, qint64 firstIndex,
                                                     unsigned short *values, qint64 &count, AcqError &err)
{
    const QByteArray buf = readRaw(file, firstIndex, 2, count, err);
    for (qint64 i = 0; i < count; ++i)
        values[i] = qFromLittleEndian<quint16>(buf.constData() + i * 2);
}
