#ifndef HLSTORAGEANALOGDATAACCESS_H
#define HLSTORAGEANALOGDATAACCESS_H

#include "hl/storage/hlstorageserializeddataaccess.h"

// Analog samples through a serializer; the end of a segment is interpolated between its last two samples, a
// segment of one sample ends with that sample.
class HLStorageAnalogDataAccess : public HLStorageSerializedDataAccess<double, HLChannelAnalogData>
{
protected:
    using HLStorageSerializedDataAccess::HLStorageSerializedDataAccess;

    void readLastValue(HLStorageFileAccess &file, QSharedPointer<HLChannelTimeData> &out, qint64 index,
                       HLRelTime atTime, AcqError &err) override;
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
