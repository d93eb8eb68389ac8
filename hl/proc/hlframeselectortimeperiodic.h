#ifndef HLFRAMESELECTORTIMEPERIODIC_H
#define HLFRAMESELECTORTIMEPERIODIC_H

#include "hl/config/proc/hlconfigpointtimeparam.h"
#include "hl/exec/engine/hlframeselector.h"

#include <QVector>

class HLConfigFrameSelector;

// Cuts one analog channel into frames of size points, a frame starting once per period (ticks): each frame is
// sent as one analog block followed by a segment break. Frame starts lie on the input's sample grid; with a
// period shorter than a frame the frames share samples, with a longer one the samples between them are
// skipped. A channel whose size is below 1 or above maxSize, or whose period is not positive, gives no frames at all.
class HLFrameSelectorTimePeriodicChannel : public HLFrameSelectorChannel
{
    Q_OBJECT
public:
    // The largest frame, the points editor's upper bound: a longer one would need a buffer beyond what a QVector
    // can hold.
    static constexpr qint32 maxSize = HLConfigPointTimeParam::maxPoints;

    HLFrameSelectorTimePeriodicChannel(qint32 size, qint64 period, QObject *parent = nullptr);
    ~HLFrameSelectorTimePeriodicChannel() override;

    // Size from 1 to maxSize and a positive period.
    bool isCutting() const { return m_size >= 1 && m_size <= maxSize && m_period > 0; }

    void processFrameData(const HLChannelDataConstPtr &block) override;
    // Drops the frame being filled; the next frame starts at or after the awaited start.
    void segmentBreak() override;

private:
    const qint32 m_size;
    const qint64 m_period;
    qint64 m_nextStart = 0;
    qint32 m_fill = 0;
    // Shared with the last frame sent until it is written again (then copied once, if still held).
    QVector<double> m_buffer;
};

// The periodic frame selector: one cutting channel per input, with the frame size and period of the
// configuration's frames of that input.
class HLFrameSelectorTimePeriodic : public HLFrameSelector
{
    Q_OBJECT
public:
    explicit HLFrameSelectorTimePeriodic(HLConfigFrameSelector *config, QObject *parent = nullptr);
    ~HLFrameSelectorTimePeriodic() override;

    // A channel that cannot be cut (size below 1 or above the limit, period not positive) is built all the same,
    // without frames, and reported in the log.
    HLFrameSelectorChannel *createChannel(int input, const HLConfigChannelDataFrameDescr &descr,
                                          HLConfigChannel *inChannel, HLConfigChannel *outChannel) override;
};

#endif // HLFRAMESELECTORTIMEPERIODIC_H
