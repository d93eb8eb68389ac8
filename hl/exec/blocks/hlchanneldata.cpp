/*
 * Implements the blocks of channel data that carry a time span and, depending on the type,
 * samples, bits, an event or a spectrum. The base class holds the first, last and end times, and
 * the derived constructors either compute these from a start, step and count or pass them on as
 * given. Each dataType() returns the descriptor that tells users of a base reference which kind of
 * block they hold.
 */
#include "hl/exec/blocks/hlchanneldata.h"

#include "hl/config/channels/hlchanneldatatypes.h"

double HLChannelDataValue::toDouble() const
{
    switch (m_kind) {
    case Real:
        return m_real;
    // Whole numbers and flags share the m_int member.
    case Int:
    case Bool:
        return double(m_int);
    case Time:
        return HLRelTime(m_int).toSecs();
    case Cntr:
        return m_cntr.count();
    case None:
        break;
    }
    // An empty value reads as 0.0, the same as a real zero, so check the kind where the difference
    // matters.
    return 0.0;
}

HLChannelData::HLChannelData(HLRelTime first, HLRelTime last, HLRelTime end, qint32 flags)
    : m_firstTime(first)
    , m_lastTime(last)
    , m_endTime(end)
    , m_flags(flags)
{}

HLChannelData::~HLChannelData() = default;

// All three times move together, which keeps the block's length unchanged.
void HLChannelData::shiftTime(HLRelTime offset)
{
    m_firstTime += offset;
    m_lastTime += offset;
    m_endTime += offset;
}

// The last time is that of the final sample, and the end is one step later, where a following
// block would start. With t0 1000, dt 10 and count 5 they are 1040 and 1050. Widening count to
// qint64 first keeps the product from overflowing 32 bits.
HLChannelTimeData::HLChannelTimeData(HLRelTime t0, HLRelTime dt, qint32 count, qint32 flags)
    : HLChannelData(t0, HLRelTime(t0.fractCnt() + (qint64(count) - 1) * dt.fractCnt()),
                    HLRelTime(t0.fractCnt() + qint64(count) * dt.fractCnt()), flags)
    , m_dt(dt)
    , m_count(count)
{}

double HLChannelTimeData::sampleInterval() const
{
    // Gives seconds; a step of a quarter of fractInSec yields 0.25.
    return double(m_dt.fractCnt()) / double(HLRelTime::fractInSec);
}

HLChannelAnalogData::HLChannelAnalogData(HLRelTime t0, HLRelTime dt, const QVector<double> &samples, qint32 flags)
    : HLChannelTimeVectorData<double>(t0, dt, samples, flags)
{}

HLChannelAnalogData::HLChannelAnalogData(HLRelTime t0, HLRelTime dt, double sample, qint32 flags)
    : HLChannelTimeVectorData<double>(t0, dt, QVector<double>{sample}, flags)
{}

const HLChannelDataType &HLChannelAnalogData::dataType() const
{
    return HLChannelDataTypes::analog();
}

const HLChannelDataType &HLChannelSyncMarksData::dataType() const
{
    return HLChannelDataTypes::syncMarks();
}

const HLChannelDataType &HLChannelCntrData::dataType() const
{
    return HLChannelDataTypes::counters();
}

// The caller supplies the count, since the size of a byte array gives only whole bytes.
HLChannelDiscreteData::HLChannelDiscreteData(HLRelTime t0, HLRelTime dt, const QByteArray &bits, qint32 count,
                                             qint32 bitOffset, qint32 flags)
    : HLChannelTimeData(t0, dt, count, flags)
    , m_bitOffset(bitOffset)
    , m_bits(bits)
{}

const HLChannelDataType &HLChannelDiscreteData::dataType() const
{
    return HLChannelDataTypes::discrete();
}

// An event is a point in time, so first, last and end are equal.
HLChannelEventData::HLChannelEventData(HLRelTime time, bool state, bool changed)
    : HLChannelData(time, time, time, 0)
    , m_changed(changed)
    , m_state(state)
{}

const HLChannelDataType &HLChannelEventData::dataType() const
{
    return HLChannelDataTypes::events();
}

void HLChannelDataMeta::registerTypes()
{
    // The static initializer runs the registration once, however often this is called. Call it
    // before these lists travel through queued connections, which look types up by the registered
    // name.
    static const bool done = [] {
        qRegisterMetaType<HLChannelDataConstList>("QList<QSharedPointer<const HLChannelData> >");
        qRegisterMetaType<HLChannelDataList>("QList<QSharedPointer<HLChannelData> >");
        return true;
    }();
    Q_UNUSED(done)
}

// The times are taken as given, not derived from the frame size or df.
HLChannelSpectrumData::HLChannelSpectrumData(HLRelTime first, HLRelTime last, HLRelTime end, double df, int frameSize,
                                             const DspWindowParams &windowParams, const QVector<double> &amplitudes,
                                             const QVector<double> &phases)
    : HLChannelData(first, last, end, 0)
    , m_df(df)
    , m_frameSize(frameSize)
    , m_windowParams(windowParams)
    , m_amplitudes(amplitudes)
    , m_phases(phases)
{}

const HLChannelDataType &HLChannelSpectrumData::dataType() const
{
    return HLChannelDataTypes::spectrum();
}
