#ifndef HLSTORAGEANALOGDATAACCESS_H
#define HLSTORAGEANALOGDATAACCESS_H

#include "hl/storage/hlstoragedataaccess.h"
#include "hl/storage/hlstoragesamplesserializer.h"

// Analog samples through a serializer (owned); the end of a segment is interpolated between its last two
// samples, a segment of one sample ends with that sample.
class HLStorageAnalogDataAccess : public HLStorageTimeDataAccess
{
public:
    ~HLStorageAnalogDataAccess() override;

protected:
    HLStorageAnalogDataAccess(const QString &encodingId, std::unique_ptr<HLStorageAnalogSamplesSerializer> ser);

    qint64 bytesPerUnit() const override { return m_serializer->bytesPerSample(); }
    void writeSamples(HLStorageFileAccess &file, const HLChannelTimeData &block, qint64 first, qint64 count,
                      AcqError &err) override;
    void readSamples(HLStorageFileAccess &file, QSharedPointer<HLChannelTimeData> &out, qint64 first,
                     qint64 &count, AcqError &err) override;
    void readLastValue(HLStorageFileAccess &file, QSharedPointer<HLChannelTimeData> &out, qint64 index,
                       HLRelTime atTime, AcqError &err) override;

    HLStorageAnalogSamplesSerializer &serializer() const { return *m_serializer; }

private:
    std::unique_ptr<HLStorageAnalogSamplesSerializer> m_serializer;
};

class HLStorageAnalogDataAccessDouble final : public HLStorageAnalogDataAccess
{
public:
    explicit HLStorageAnalogDataAccessDouble(const QString &encodingId);
};

class HLStorageAnalogDataAccessFloat final : public HLStorageAnalogDataAccess
{
public:
    explicit HLStorageAnalogDataAccessFloat(const QString &encodingId);
};

// Codes over the range [min, max] of the channel (or the range recorded with the segment).
class HLStorageAnalogDataAccessUInt16 final : public HLStorageAnalogDataAccess
{
public:
    HLStorageAnalogDataAccessUInt16(const QString &encodingId, double min, double max);

protected:
    // Records the range next to the encoding: the codes mean nothing without it.
    void describeEncoding(HLStorageTimeDataSegmentInfo &info) const override;

private:
    double m_min;
    double m_max;
};

#endif // HLSTORAGEANALOGDATAACCESS_H
