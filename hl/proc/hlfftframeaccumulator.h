#ifndef HLFFTFRAMEACCUMULATOR_H
#define HLFFTFRAMEACCUMULATOR_H

#include "hl/exec/blocks/hlchanneldata.h"

#include <QSharedPointer>
#include <QVector>

class HLFFTPlan;

// Collects the samples of one analog channel into frames of the plan's size and turns each complete frame into a
// spectrum block. A frame starts with the first sample of a block; the rest of the block that completes a frame
// is dropped and the next frame starts with the next block. Used from one thread at a time; the plan may be
// shared with accumulators on other threads.
class HLFFTFrameAccumulator
{
public:
    // plan is not owned and outlives the accumulator; df is the spacing of the spectrum's bins in Hz.
    HLFFTFrameAccumulator(HLFFTPlan *plan, double df);
    ~HLFFTFrameAccumulator();
    HLFFTFrameAccumulator(const HLFFTFrameAccumulator &) = delete;
    HLFFTFrameAccumulator &operator=(const HLFFTFrameAccumulator &) = delete;

    // Adds the samples of an analog block. Returns a new spectrum block, stamped with this block's times, when
    // the block completes a frame, else null. Any other block returns null and changes nothing; a frame whose
    // transform fails (every frame of an invalid plan) gives no block and is dropped.
    QSharedPointer<const HLChannelSpectrumData> addData(const HLChannelData &block);
    // Forgets the samples collected so far (a segment break, a reload).
    void reset() { m_count = 0; }
    int count() const { return m_count; }
    HLFFTPlan *plan() const { return m_plan; }
    double df() const { return m_df; }

private:
    HLFFTPlan *m_plan;
    double m_df;
    QVector<double> m_samples;
    int m_count = 0;
};

#endif // HLFFTFRAMEACCUMULATOR_H
