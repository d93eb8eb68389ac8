#ifndef HLFFTFRAMEACCUMULATOR_H
#define HLFFTFRAMEACCUMULATOR_H

#include "hl/core/hlreltime.h"
#include "hl/dsp/dspwindow.h"

#include <QVector>

#include <memory>

class HLFFTPlan;

// The spectrum of one frame: single-sided peak amplitudes in the input's unit (bin 0 the DC value) and phases
// atan2(im, re), bin k at frequency k·df, stamped with the times of the block that completed the frame.
struct HLFFTSpectrum
{
    HLRelTime firstTime;
    HLRelTime lastTime;
    HLRelTime endTime;
    double df = 0.0;
    DspWindowParams windowParams{};
    QVector<double> amplitudes;
    QVector<double> phases;
};

// Collects the samples of one analog channel into frames of the plan's size and turns each complete frame into
// its spectrum. A frame starts with the first sample of a block; the rest of the block that completes a frame
// is dropped. Used from one thread at a time; the plan may be shared with other accumulators.
class HLFFTFrameAccumulator
{
public:
    // plan is not owned and outlives the accumulator; df is the spacing of the spectrum's bins in Hz.
    HLFFTFrameAccumulator(HLFFTPlan *plan, double df);
    ~HLFFTFrameAccumulator();
    HLFFTFrameAccumulator(const HLFFTFrameAccumulator &) = delete;
    HLFFTFrameAccumulator &operator=(const HLFFTFrameAccumulator &) = delete;

    // Adds one block of count samples with its first-sample, last-sample and end times. Returns the spectrum
    // when the block completes a frame, else null; a frame whose transform fails (or an invalid plan) gives
    // none and is dropped.
    std::unique_ptr<HLFFTSpectrum> addSamples(const double *samples, int count, HLRelTime firstTime, HLRelTime lastTime,
                                              HLRelTime endTime);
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
