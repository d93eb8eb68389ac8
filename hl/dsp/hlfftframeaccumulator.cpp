/*
 * Gathers blocks of samples into a buffer of one plan frame and, once it is full, has the plan
 * turn it into a spectrum. The buffer is allocated once and m_count alone says how much of it is
 * valid, so a finished or reset frame is simply overwritten.
 */
#include "hl/dsp/hlfftframeaccumulator.h"

#include "hl/dsp/hlfftplan.h"

#include <algorithm>
#include <cstring>

HLFFTFrameAccumulator::HLFFTFrameAccumulator(HLFFTPlan *plan, double df)
    : m_plan(plan)
    , m_df(df)
    , m_samples(plan->frameSize() > 0 ? plan->frameSize() : 0, 0.0)
{}

HLFFTFrameAccumulator::~HLFFTFrameAccumulator() = default;

std::unique_ptr<HLFFTSpectrum> HLFFTFrameAccumulator::addSamples(const double *samples, int count, HLRelTime firstTime,
                                                                 HLRelTime lastTime, HLRelTime endTime)
{
    const int frameSize = m_samples.size();
    if (frameSize == 0)
        return nullptr;
    // With a frame of 1024, 1000 samples held and a block of 100, take is 24 and 76 samples are
    // left out.
    const int take = std::min(count, frameSize - m_count);
    if (take > 0 && samples) {
        std::memcpy(m_samples.data() + m_count, samples, sizeof(double) * std::size_t(take));
        m_count += take;
    }
    if (m_count < frameSize)
        return nullptr;

    // Cleared before the transform, so a failed frame is not offered again with the next block.
    m_count = 0;
    auto spectrum = std::make_unique<HLFFTSpectrum>();
    AcqError err;
    if (m_plan->compute(m_samples, spectrum->amplitudes, spectrum->phases, err) != 0 || !err.isSuccess())
        return nullptr;
    spectrum->firstTime = firstTime;
    spectrum->lastTime = lastTime;
    spectrum->endTime = endTime;
    spectrum->df = m_df;
    // A successful compute means that the plan is valid, so the window parameters exist here.
    spectrum->windowParams = *m_plan->windowParams();
    return spectrum;
}
