/*
 * Computes the value at the end of an analog segment and pairs each sample encoding with its
 * serializer. The three concrete classes share the interpolation and differ in the serializer they
 * pass up; the UInt16 one also keeps its range to describe the encoding.
 */
#include "hl/storage/hlstorageanalogdataaccess.h"

#include "hl/storage/hlstoragefileaccess.h"

void HLStorageAnalogDataAccess::readLastValue(HLStorageFileAccess &file, QSharedPointer<HLChannelTimeData> &out,
                                              qint64 index, HLRelTime atTime, AcqError &err)
{
    // Stays null when the read fails or returns fewer than two samples; in the second case err may
    // still report success, so callers have to check out as well.
    out.reset();
    if (index < 1) {
        // One sample: nothing to interpolate, the sample itself ends the segment.
        HLStorageTimeDataAccess::readLastValue(file, out, index, atTime, err);
        return;
    }
    double values[2];
    qint64 count = 2;
    serializer().read(file, index - 1, values, count, err);
    if (!err.isSuccess() || count != 2)
        return;
    const HLRelTime t0 = timeAtIndex(index - 1);
    // Linear between the two samples: with values 2 and 4, a dt of 10 ms and atTime 5 ms after t0,
    // the result is 2 + 2 * 0.5 = 3. Nothing clamps the ratio, so a time beyond the second sample
    // extrapolates.
    const double v = values[0] + (values[1] - values[0]) * ((atTime - t0).toSecs() / dt().toSecs());
    // The single sample is stamped with atTime itself, which need not lie on the sample grid.
    out = QSharedPointer<HLChannelAnalogData>::create(atTime, dt(), v, 1);
}

HLStorageAnalogDataAccessDouble::HLStorageAnalogDataAccessDouble(const QString &encodingId)
    : HLStorageAnalogDataAccess(encodingId, std::make_unique<HLStorageAnalogSamplesSerializerDouble>())
{}

HLStorageAnalogDataAccessFloat::HLStorageAnalogDataAccessFloat(const QString &encodingId)
    : HLStorageAnalogDataAccess(encodingId, std::make_unique<HLStorageAnalogSamplesSerializerFloat>())
{}

HLStorageAnalogDataAccessUInt16::HLStorageAnalogDataAccessUInt16(const QString &encodingId, double min, double max)
    : HLStorageAnalogDataAccess(encodingId, std::make_unique<HLStorageAnalogSamplesSerializerUInt16>(min, max))
    , m_min(min)
    , m_max(max)
{}

void HLStorageAnalogDataAccessUInt16::describeEncoding(HLStorageTimeDataSegmentInfo &info) const
{
    HLStorageAnalogDataAccess::describeEncoding(info);
    info.setValueRange(m_min, m_max);
}
