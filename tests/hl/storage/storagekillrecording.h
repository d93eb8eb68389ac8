#ifndef STORAGEKILLRECORDING_H
#define STORAGEKILLRECORDING_H

// The recording the kill test's child writer makes (writerchild/storagewriterchild.cpp) and the test checks
// (tst_storagekill.cpp): channels of several encodings, all fed the same sample indexes.

#include "hl/exec/blocks/hlchanneldata.h"
#include "hl/storage/hlstoragedataaccessplugin.h"
#include "tests/hl/storage/storagetestconfig.h"

#include <QVector>

namespace StorageTest {
namespace KillRecording {

// Sample interval: 1 ms.
constexpr qint64 dt = HLRelTime::fractInMs;

// One channel per way of writing: whole samples through a serializer, packed bits with their pending byte,
// and one byte per discrete sample. (Each run of the child costs time, and each channel adds file operations.)
inline QVector<ChannelSpec> channels()
{
    const HLChannelDataType *analog = &HLChannelDataTypes::analog();
    const HLChannelDataType *discrete = &HLChannelDataTypes::discrete();
    return {{"A", analog, HLStorageDataAccessPlugin::analogDoubleId(), 0.0, 0.0},
            {"P", discrete, HLStorageDataAccessPlugin::discretePackedBitsId(), 0.0, 0.0},
            {"Y", discrete, HLStorageDataAccessPlugin::discreteByteId(), 0.0, 0.0}};
}

inline bool isDiscrete(const ChannelSpec &spec)
{
    return spec.type == &HLChannelDataTypes::discrete();
}

// The value acquired at sample index i: i on the analog channel; on discrete ones the parity of i's set bits,
// which never repeats a value three times in a row, so padding that repeats a last sample shows.
inline double value(const ChannelSpec &spec, qint64 i)
{
    return isDiscrete(spec) ? double(__builtin_popcountll(quint64(i)) % 2) : double(i);
}

// Samples first ... first + n - 1 of a channel.
inline HLChannelDataConstPtr block(const ChannelSpec &spec, qint64 first, int n)
{
    if (!isDiscrete(spec)) {
        QVector<double> v;
        for (int i = 0; i < n; ++i)
            v << value(spec, first + i);
        return QSharedPointer<HLChannelAnalogData>::create(HLRelTime(first * dt), HLRelTime(dt), v);
    }
    QByteArray bits((n + 7) / 8, '\0');
    for (int i = 0; i < n; ++i) {
        if (value(spec, first + i) != 0.0)
            bits[i / 8] = char(quint8(bits.at(i / 8)) | (1 << (i % 8)));
    }
    return QSharedPointer<HLChannelDiscreteData>::create(HLRelTime(first * dt), HLRelTime(dt), bits, n, 0);
}

// The child's recording, in execution time (ms): writing from 0; samples 0-43, a segment break on every
// channel, 44-59; a stop at 50 (in the past: the samples after it are cut); a start at 80 (ahead of the data);
// samples 60-99; the end at 97. Packed bits finish a partial byte at the break and at the end.
constexpr qint64 secondStartMs = 80;
constexpr qint64 firstStopMs = 50;
// A segment of the second write interval starts at this storage time or later.
constexpr qint64 secondStoreStartMs = firstStopMs;

// What an uninterrupted child leaves, per channel: the segments' sample indexes.
inline QStringList wholeSegments()
{
    return {"0-43", "44-50", "80-97"};
}

} // namespace KillRecording
} // namespace StorageTest

#endif // STORAGEKILLRECORDING_H
