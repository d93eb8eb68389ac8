/*
 * Applies a formula to the samples of an analog block in place: a straight line for the linear and
 * units converters, a power for the exponential one. The constructors take the numbers from the
 * configuration, so process() never goes back to it. The units converter differs only in where k
 * and b come from and inherits the linear process().
 */
#include "hl/exec/blocks/hldataconverterlinear.h"

#include "acq/core/acqunit.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/converters/hldataconverterlinearconfig.h"
#include "hl/config/converters/hldataconverterunitsconfig.h"
#include "hl/config/converters/hldataconvexponentialconfig.h"
#include "hl/exec/blocks/hlchanneldata.h"

#include <cmath>

namespace {
// In place over an analog block; other blocks pass unchanged.
template <class Op> void forEachSample(HLChannelData &block, Op op)
{
    auto *analog = dynamic_cast<HLChannelAnalogData *>(&block);
    if (!analog)
        return;
    // data() detaches a shared vector once, so the loop can write through a plain pointer without
    // touching anybody else's copy.
    QVector<double> &samples = analog->samples();
    double *v = samples.data();
    const int count = samples.size();
    for (int i = 0; i < count; ++i)
        v[i] = op(v[i]);
}
} // namespace

HLDataConverterLinear::HLDataConverterLinear(const HLDataConverterLinearConfig *config)
    : HLDataConverterLinear(config, config->effectiveCoefs().first, config->effectiveCoefs().second)
{
}

HLDataConverterLinear::HLDataConverterLinear(const HLConfigChannelDataConverter *config, double k, double b)
    : HLChannelDataConverter(config)
    , m_k(k)
    , m_b(b)
{
}

void HLDataConverterLinear::process(HLChannelData &block, HLErrorTracker *)
{
    const double k = m_k;
    const double b = m_b;
    forEachSample(block, [k, b](double v) { return k * v + b; });
}

namespace {
Acq::UnitConverter unitsLine(const HLDataConverterUnitsConfig *config)
{
    return Acq::UnitConverter(config->input()->valueUnit(), config->outDataDescr()->valueUnit());
}
} // namespace

HLDataConverterUnits::HLDataConverterUnits(const HLDataConverterUnitsConfig *config)
    : HLDataConverterLinear(config, unitsLine(config).mul, unitsLine(config).add)
{
}

HLDataConvExponential::HLDataConvExponential(const HLDataConvExponentialConfig *config)
    : HLChannelDataConverter(config)
    , m_base(config->base())
{
}

void HLDataConvExponential::process(HLChannelData &block, HLErrorTracker *)
{
    const double base = m_base;
    // With base 10 a sample of 2 becomes 100; a negative base with a fractional sample gives NaN,
    // which is stored like any other result.
    forEachSample(block, [base](double v) { return std::pow(base, v); });
}
