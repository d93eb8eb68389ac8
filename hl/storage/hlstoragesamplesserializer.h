#ifndef HLSTORAGESAMPLESSERIALIZER_H
#define HLSTORAGESAMPLESSERIALIZER_H

#include "acq/core/acqerror.h"

#include <QtGlobal>

#include <vector>

class HLStorageFileAccess;

// Byte form of fixed-size samples of value type T in a sample file (little-endian).
template <class T> class HLStorageSamplesSerializer
{
public:
    virtual ~HLStorageSamplesSerializer() = default;
    virtual qint64 bytesPerSample() const = 0;
    // Appends count values at the file's position.
    virtual void write(HLStorageFileAccess &file, const T *values, qint64 count, AcqError &err) = 0;
    // Reads up to count values from sample index firstIndex; count becomes the values read.
    virtual void read(HLStorageFileAccess &file, qint64 firstIndex, T *values, qint64 &count, AcqError &err) = 0;
};

using HLStorageAnalogSamplesSerializer = HLStorageSamplesSerializer<double>;
using HLStorageSyncMarksSamplesSerializer = HLStorageSamplesSerializer<unsigned short>;

// IEEE 754 double, 8 bytes.
class HLStorageAnalogSamplesSerializerDouble final : public HLStorageAnalogSamplesSerializer
{
public:
    qint64 bytesPerSample() const override { return 8; }
    void write(HLStorageFileAccess &file, const double *values, qint64 count, AcqError &err) override;
    void read(HLStorageFileAccess &file, qint64 firstIndex, double *values, qint64 &count, AcqError &err) override;
};

// IEEE 754 single (rounded to nearest), 4 bytes.
class HLStorageAnalogSamplesSerializerFloat final : public HLStorageAnalogSamplesSerializer
{
public:
    qint64 bytesPerSample() const override { return 4; }
    void write(HLStorageFileAccess &file, const double *values, qint64 count, AcqError &err) override;
    void read(HLStorageFileAccess &file, qint64 firstIndex, double *values, qint64 &count, AcqError &err) override;

private:
    std::vector<float> m_floats; // the singles of a block, kept for the next one up to a size
};

// Unsigned 16-bit codes scaled over [min, max]: below min (and NaN) 0, at or above max 65535.
class HLStorageAnalogSamplesSerializerUInt16 final : public HLStorageAnalogSamplesSerializer
{
public:
    HLStorageAnalogSamplesSerializerUInt16(double min, double max);

    double minValue() const { return m_min; }
    double maxValue() const { return m_max; }
    // Below the range or not a number: 0; at or above its top: 0xFFFF. Inline and free of branches: it runs
    // once per sample of every block written.
    quint16 encode(double x) const { return encode(x, m_min, m_max, m_scale); }
    static quint16 encode(double x, double min, double max, double scale)
    {
        double code = x >= max ? 65535.0 : (x - min) * scale;
        code = x >= min ? code : 0.0;
        return quint16(int(code >= 65535.0 ? 65535.0 : code));
    }
    double decode(quint16 code) const;

    qint64 bytesPerSample() const override { return 2; }
    void write(HLStorageFileAccess &file, const double *values, qint64 count, AcqError &err) override;
    void read(HLStorageFileAccess &file, qint64 firstIndex, double *values, qint64 &count, AcqError &err) override;

private:
    double m_min;
    double m_max;
    double m_scale;
    bool m_inRange; // a proper range: blocks take the shorter encoding
    std::vector<quint16> m_codes; // the codes of a block, kept for the next one up to a size
};

class HLStorageSyncMarksSamplesSerializerUInt16 final : public HLStorageSyncMarksSamplesSerializer
{
public:
    qint64 bytesPerSample() const override { return 2; }
    void write(HLStorageFileAccess &file, const unsigned short *values, qint64 count, AcqError &err) override;
    void read(HLStorageFileAccess &file, qint64 firstIndex, unsigned short *values, qint64 &count,
              AcqError &err) override;
};

#endif // HLSTORAGESAMPLESSERIALIZER_H
