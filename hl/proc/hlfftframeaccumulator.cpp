/*
 * Fills a buffer of one frame from successive analog blocks and runs the plan's transform when it
 * is full. m_count is the fill level carried from call to call; addData() returns null at each
 * exit before the transform succeeds.
 */
#include "hl/proc/hlfftframeaccumulator.h"

#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/dsp/hlfftplan.h"
#include "hl/proc/hlproclog.h"

#include <algorithm>
#include <cstring>

HLFFTFrameAccumulator::HLFFTFrameAccumulator(HLFFTPlan *plan, double df)
    : m_plan(plan)
    , m_df(df)
    , m_samples(plan->frameSize() > 0 ? plan->frameSize() : 0, 0.0)
{}

HLFFTFrameAccumulator::~HLFFTFrameAccumulator() = default;

QSharedPointer<const HLChannelSpectrumData> HLFFTFrameAccumulator::addData(const HLChannelData &block)
{
    if (&block.dataType() != &HLChannelDataTypes::analog())
        return nullptr;
    const auto *analog = dynamic_cast<const HLChannelAnalogData *>(&block);
    const int frameSize = m_samples.size();
    if (!analog || frameSize == 0)
        return nullptr;

    const QVector<double> &samples = analog->samples();
    // Takes no more than the frame still lacks: with a frame of 1024 and blocks of 400, the third
    // block gives 224 samples and its other 176 are left out.
    const int take = std::min(samples.size(), frameSize - m_count);
    if (take > 0) {
        std::memcpy(m_samples.data() + m_count, samples.constData(), sizeof(double) * std::size_t(take));
        m_count += take;
    }
    if (m_count < frameSize)
        return nullptr;

    // Cleared before the transform, so that the next block starts a new frame even when this one
    // fails.
    m_count = 0;
    QVector<double> amplitudes;
    QVector<double> phases;
    AcqError err;
    if (m_plan->compute(m_samples, amplitudes, phases, err) != 0 || !err.isSuccess()) {
        // An invalid plan is reported by its owner; a failed transform only costs this frame.
        if (m_plan->isValid())
            qCWarning(lcHlProc) << "FFT frame dropped:" << err.text();
        return nullptr;
    }
    return QSharedPointer<const HLChannelSpectrumData>::create(block.firstTime(), block.lastTime(), block.endTime(),
                                                               m_df, frameSize, *m_plan->windowParams(), amplitudes,
                                                               phases);
}
