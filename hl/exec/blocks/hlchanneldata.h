#ifndef HLCHANNELDATA_H
#define HLCHANNELDATA_H

#include "acq/devices/input/acqdevincntr.h"
#include "hl/core/hlreltime.h"
#include "hl/dsp/dspwindow.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QSharedPointer>
#include <QVector>

class HLChannelDataType;

// One sample as a typed value: what a block's value(i) hands out.
class HLChannelDataValue
{
public:
    enum Kind : qint32 { None = 0, Real = 1, Int = 2, Bool = 3, Time = 4, Cntr = 5 };

    HLChannelDataValue() = default;
    explicit HLChannelDataValue(double v)
        : m_kind(Real)
        , m_real(v)
    {}
    explicit HLChannelDataValue(qint32 v)
        : m_kind(Int)
        , m_int(v)
    {}
    explicit HLChannelDataValue(bool v)
        : m_kind(Bool)
        , m_int(v ? 1 : 0)
    {}
    explicit HLChannelDataValue(HLRelTime v)
        : m_kind(Time)
        , m_int(v.fractCnt())
    {}
    explicit HLChannelDataValue(const Acq::DevInCntrData &v)
        : m_kind(Cntr)
        , m_cntr(v)
    {}

    Kind kind() const { return m_kind; }
    double toReal() const { return m_kind == Real ? m_real : 0.0; }
    qint32 toInt() const { return m_kind == Int ? qint32(m_int) : 0; }
    bool toBool() const { return m_kind == Bool && m_int != 0; }
    HLRelTime toTime() const { return m_kind == Time ? HLRelTime(m_int) : HLRelTime(); }
    Acq::DevInCntrData toCntr() const { return m_kind == Cntr ? m_cntr : Acq::DevInCntrData(); }

    // Real as is, integer and boolean widened, time in seconds, a counter record its count; none gives 0.
    double toDouble() const;

private:
    Kind m_kind = None;
    double m_real = 0.0;
    qint64 m_int = 0; // integer, boolean (0/1) or time ticks
    Acq::DevInCntrData m_cntr;
};

// A piece of one channel's data over a span of time. Immutable once handed to a consumer (shared as
// QSharedPointer<const HLChannelData>); only the ADC path rewrites analog blocks before that.
class HLChannelData
{
public:
    virtual ~HLChannelData();

    virtual const HLChannelDataType &dataType() const = 0;
    // Seconds between samples; -1 for blocks that carry no samples (events).
    virtual double sampleInterval() const = 0;

    HLRelTime firstTime() const { return m_firstTime; }
    HLRelTime lastTime() const { return m_lastTime; }
    HLRelTime endTime() const { return m_endTime; }
    qint32 flags() const { return m_flags; }

    // Moves the block onto another time base.
    void shiftTime(HLRelTime offset);

protected:
    HLChannelData(HLRelTime first, HLRelTime last, HLRelTime end, qint32 flags);

private:
    HLRelTime m_firstTime;
    HLRelTime m_lastTime;
    HLRelTime m_endTime;
    qint32 m_flags;
};

using HLChannelDataPtr = QSharedPointer<HLChannelData>;
using HLChannelDataConstPtr = QSharedPointer<const HLChannelData>;
using HLChannelDataList = QList<HLChannelDataPtr>;
using HLChannelDataConstList = QList<HLChannelDataConstPtr>;

// Equally spaced samples: first t0, then every dt ticks.
class HLChannelTimeData : public HLChannelData
{
public:
    HLRelTime dt() const { return m_dt; }
    qint32 count() const { return m_count; }
    double sampleInterval() const override;
    // Sample i (0 <= i < count()).
    virtual HLChannelDataValue value(int i) const = 0;

protected:
    HLChannelTimeData(HLRelTime t0, HLRelTime dt, qint32 count, qint32 flags);

private:
    HLRelTime m_dt;
    qint32 m_count;
};

template <class T> class HLChannelTimeVectorData : public HLChannelTimeData
{
public:
    // Shares the caller's vector (a deep copy only when it is marked unsharable).
    HLChannelTimeVectorData(HLRelTime t0, HLRelTime dt, const QVector<T> &samples, qint32 flags = 0)
        : HLChannelTimeData(t0, dt, samples.size(), flags)
        , m_samples(samples)
    {}

    const QVector<T> &samples() const { return m_samples; }
    // Writable samples: detaches a shared vector (one copy), an unshared one keeps its data.
    QVector<T> &samples() { return m_samples; }

private:
    QVector<T> m_samples;
};

class HLChannelAnalogData final : public HLChannelTimeVectorData<double>
{
public:
    HLChannelAnalogData(HLRelTime t0, HLRelTime dt, const QVector<double> &samples, qint32 flags = 0);
    // A one-sample block.
    HLChannelAnalogData(HLRelTime t0, HLRelTime dt, double sample, qint32 flags = 0);

    const HLChannelDataType &dataType() const override;
    HLChannelDataValue value(int i) const override { return HLChannelDataValue(samples().at(i)); }
};

class HLChannelSyncMarksData final : public HLChannelTimeVectorData<quint16>
{
public:
    using HLChannelTimeVectorData<quint16>::HLChannelTimeVectorData;

    const HLChannelDataType &dataType() const override;
    HLChannelDataValue value(int i) const override { return HLChannelDataValue(qint32(samples().at(i))); }
};

class HLChannelCntrData final : public HLChannelTimeVectorData<Acq::DevInCntrData>
{
public:
    using HLChannelTimeVectorData<Acq::DevInCntrData>::HLChannelTimeVectorData;

    const HLChannelDataType &dataType() const override;
    HLChannelDataValue value(int i) const override { return HLChannelDataValue(samples().at(i)); }
};

// Packed one-bit samples, least significant bit first: sample i is bit (i + bitOffset) % 8 of byte
// (i + bitOffset) / 8.
class HLChannelDiscreteData final : public HLChannelTimeData
{
public:
    HLChannelDiscreteData(HLRelTime t0, HLRelTime dt, const QByteArray &bits, qint32 count, qint32 bitOffset,
                          qint32 flags = 0);

    const HLChannelDataType &dataType() const override;
    HLChannelDataValue value(int i) const override { return HLChannelDataValue(bit(i)); }
    bool bit(int i) const
    {
        const int pos = i + m_bitOffset;
        return (quint8(m_bits.at(pos / 8)) >> (pos % 8)) & 1;
    }
    qint32 bitOffset() const { return m_bitOffset; }
    const QByteArray &bits() const { return m_bits; }

private:
    qint32 m_bitOffset;
    QByteArray m_bits;
};

// One event: an activation (changed) or a keep-alive of the current state. Its time is lastTime().
class HLChannelEventData final : public HLChannelData
{
public:
    HLChannelEventData(HLRelTime time, bool state, bool changed);

    const HLChannelDataType &dataType() const override;
    double sampleInterval() const override { return -1.0; }
    bool state() const { return m_state; }
    bool changed() const { return m_changed; }

private:
    bool m_changed;
    bool m_state;
};

// The spectrum of one frame of frameSize samples: frameSize/2 + 1 bins, bin k at frequency k·df, single-sided peak
// amplitudes in the input's unit with the window's coherent gain corrected (bin 0 the DC value), phases
// atan2(im, re), and the statistics of the window it was taken with. Its times are those of the input block that
// completed the frame; flags 0.
class HLChannelSpectrumData final : public HLChannelData
{
public:
    // Shares the vectors; amplitudes and phases hold one value per bin each.
    HLChannelSpectrumData(HLRelTime first, HLRelTime last, HLRelTime end, double df, int frameSize,
                          const DspWindowParams &windowParams, const QVector<double> &amplitudes,
                          const QVector<double> &phases);

    const HLChannelDataType &dataType() const override;
    // The bin spacing df in Hz.
    double sampleInterval() const override { return m_df; }

    double df() const { return m_df; }
    // The samples of the frame: an odd and the even size below it give the same bin count, not the same aliases.
    int frameSize() const { return m_frameSize; }
    const DspWindowParams &windowParams() const { return m_windowParams; }
    int binCount() const { return m_amplitudes.size(); }
    const QVector<double> &amplitudes() const { return m_amplitudes; }
    const QVector<double> &phases() const { return m_phases; }

private:
    double m_df;
    int m_frameSize;
    DspWindowParams m_windowParams;
    QVector<double> m_amplitudes;
    QVector<double> m_phases;
};

Q_DECLARE_METATYPE(HLChannelDataConstList)
Q_DECLARE_METATYPE(HLChannelDataList)

namespace HLChannelDataMeta {
// Registers both block-list types for queued connections; safe to call any number of times.
void registerTypes();
} // namespace HLChannelDataMeta

#endif // HLCHANNELDATA_H
