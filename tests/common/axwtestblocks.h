#ifndef AXWTESTBLOCKS_H
#define AXWTESTBLOCKS_H

// Channel data blocks written as text for the processing tests: discrete (with a bit offset), counter, event
// and analog blocks, a signal cut into blocks, and a feed that hands blocks and breaks of several inputs to a
// consumer in a given order (per-input rates, stalls, duplicate, late and empty blocks).

#include "hl/exec/blocks/hlchanneldata.h"
#include "hl/exec/blocks/hlchanneldataconsumer.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// Samples written as numbers separated by blanks ("0 0 1 1"); an empty text is no sample.
inline QVector<double> tstNumbers(const QString &text)
{
    QVector<double> v;
    for (const QString &s : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        v << s.toDouble();
    return v;
}

// A discrete block of the bits in text, t0 and dt in ticks; the bits start at bitOffset of the first byte and
// the bits before them are set opposite to the first sample, so an offset error shows.
inline HLChannelDataConstPtr tstDiscrete(qint64 t0, qint64 dt, const QString &text, int bitOffset = 0)
{
    const QVector<double> v = tstNumbers(text);
    QByteArray bytes((bitOffset + v.size() + 7) / 8 + 1, '\0');
    const bool fill = !v.isEmpty() && v.first() == 0;
    for (int i = 0; i < bitOffset + v.size(); ++i) {
        const bool bit = i < bitOffset ? fill : v.at(i - bitOffset) != 0;
        if (bit)
            bytes[i / 8] = char(quint8(bytes.at(i / 8)) | (1u << (i % 8)));
    }
    return HLChannelDataConstPtr(
        new HLChannelDiscreteData(HLRelTime(t0), HLRelTime(dt), bytes, v.size(), bitOffset));
}

// A counter block whose samples have the counts in text (hi) and noise in the lower half (lo).
inline HLChannelDataConstPtr tstCounter(qint64 t0, qint64 dt, const QString &text)
{
    QVector<Acq::DevInCntrData> samples;
    for (double c : tstNumbers(text)) {
        Acq::DevInCntrData d;
        d.hi = quint16(c);
        d.lo = 0xBEEF;
        samples << d;
    }
    return HLChannelDataConstPtr(new HLChannelCntrData(HLRelTime(t0), HLRelTime(dt), samples));
}

inline HLChannelDataConstPtr tstEvent(qint64 t, bool state, bool changed = true)
{
    return HLChannelDataConstPtr(new HLChannelEventData(HLRelTime(t), state, changed));
}

inline HLChannelDataConstPtr tstAnalog(qint64 t0, qint64 dt, const QVector<double> &values)
{
    return HLChannelDataConstPtr(new HLChannelAnalogData(HLRelTime(t0), HLRelTime(dt), values));
}

// A signal of samples (text as above) from t0, dt apart, cut into blocks of blockSize samples (the last one
// shorter); make builds one block from its first time, dt and its samples' text.
inline HLChannelDataConstList
tstSplit(qint64 t0, qint64 dt, const QString &text, int blockSize,
         const std::function<HLChannelDataConstPtr(qint64, qint64, const QString &)> &make)
{
    const QStringList all = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    HLChannelDataConstList blocks;
    for (int i = 0; i < all.size(); i += blockSize)
        blocks << make(t0 + i * dt, dt, all.mid(i, blockSize).join(QLatin1Char(' ')));
    return blocks;
}

// One step of a feed: a block or a segment break for routing key (input, sub).
struct TstFeedStep
{
    int input = 0;
    int sub = 0;
    HLChannelDataConstPtr block; // null: a segment break
};

// Steps in the order a scheme would deliver them.
class TstFeed
{
public:
    TstFeed &add(int input, int sub, const HLChannelDataConstPtr &block)
    {
        m_steps.append({input, sub, block});
        return *this;
    }
    TstFeed &add(int input, int sub, const HLChannelDataConstList &blocks)
    {
        for (const HLChannelDataConstPtr &b : blocks)
            add(input, sub, b);
        return *this;
    }
    TstFeed &addBreak(int input, int sub = 0)
    {
        m_steps.append({input, sub, {}});
        return *this;
    }
    // Interleaves the blocks of several inputs: one block of each in turn while any is left (different rates
    // show as different block lengths in time).
    TstFeed &interleave(const QList<QPair<int, HLChannelDataConstList>> &inputs)
    {
        for (int k = 0;; ++k) {
            bool any = false;
            for (const auto &in : inputs) {
                if (k < in.second.size()) {
                    add(0, in.first, in.second.at(k));
                    any = true;
                }
            }
            if (!any)
                return *this;
        }
    }
    void deliver(HLChannelDataConsumer *consumer) const
    {
        for (const TstFeedStep &s : m_steps) {
            if (s.block)
                consumer->processData(HLMapIndex(s.input, s.sub), s.block);
            else
                consumer->processSegmentBreak(HLMapIndex(s.input, s.sub));
        }
    }
    const QList<TstFeedStep> &steps() const { return m_steps; }

private:
    QList<TstFeedStep> m_steps;
};

// Ticks of ms milliseconds.
inline constexpr qint64 tstTicksMs(qint64 ms)
{
    return ms * 100000000LL;
}

#endif // AXWTESTBLOCKS_H
