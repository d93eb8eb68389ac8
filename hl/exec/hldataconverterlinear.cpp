/*
 * Converts analog samples by a formula that looks at one sample at a time. The linear and the
 * units converter both compute k·v + b and differ only in where k and b come from; the exponential
 * one raises a fixed base to the sample. The constructors read the configuration and process()
 * works from the stored numbers, overwriting the block's samples.
 */
#include "hl/exec/hldataconverterlinear.h"

#include "acq/core/acqunit.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/converters/hldataconverterlinearconfig.h"
#include "hl/config/converters/hldataconverterunitsconfig.h"
#include "hl/config/converters/hldataconvexponentialconfig.h"
#include "hl/exec/hlchanneldata.h"

#include <cmath>

namespace {
// In place over an analog block; other blocks pass unchanged.
template <class Op> void forEachSample(HLChannelData &block, Op op)
{
    auto *analog = dynamic_cast<HLChannelAnalogData *>(&block);
    if (!analog)
        return;
    QVector<double> &samples = analog->samples();
    // Taking the raw pointer detaches a shared vector once, before the loop, so the writes below
    // need no check per sample.
    double *v = samples.data();
    const int count = samples.size();
    for (int i = 0; i < count; ++i)
        v[i] = op(v[i]);
}
} // namespace

HLDataConverterLinear::HLDataConverterLinear(const HLDataConverterLinearConfig *config)
    : HLChannelDataConverter(config)
{
    // Read once here, so process() does not see later edits of the configuration. With k = 2 and b
    // = 1 a sample of 3 becomes 7.
    const QPair<double, double> kb = config->effectiveCoefs();
    m_k = kb.first;
    m_b = kb.second;
}

void HLDataConverterLinear::process(HLChannelData &block, HLErrorTracker *)
{
    const double k = m_k;
    const double b = m_b;
    forEachSample(block, [k, b](double v) { return k * v + b; });
}

HLDataConverterUnits::HLDataConverterUnits(const HLDataConverterUnitsConfig *config)
    : HLChannelDataConverter(config)
{
    // The conversion from input unit to output unit is reduced to a factor and an offset, so
    // process() does no unit lookup.
    const Acq::UnitConverter conv(config->input()->valueUnit(), config->outDataDescr()->valueUnit());
    m_k = conv.mul;
    m_b = conv.add;
}

void HLDataConverterUnits::process(HLChannelData &block, HLErrorTracker *)
{
    const double k = m_k;
    const double b = m_b;
    forEachSample(block, [k, b](double v) { return k * v + b; });
}

HLDataConvExponential::HLDataConvExponential(const HLDataConvExponentialConfig *config)
    : HLChannelDataConverter(config)
    , m_base(config->base())
{
}

void HLDataConvExponential::process(HLChannelData &block, HLErrorTracker *)
{
    const double base = m_base;
    // The sample is the exponent: base 10 turns 2 into 100 and 0 into 1.
    forEachSample(block, [base](double v) { return std::pow(base, v); });
}
