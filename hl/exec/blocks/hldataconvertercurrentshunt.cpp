/*
 * Turns the voltage across a shunt into a current, with both unit conversions folded into one line
 * at construction so that process() only runs fixed numbers over the samples.
 */
#include "hl/exec/blocks/hldataconvertercurrentshunt.h"

#include "acq/core/acqunits.h"
#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/converters/hldataconvertercurrentshuntconfig.h"

namespace {
Acq::UnitConverter shuntLine(const HLDataConverterCurrentShuntConfig *config)
{
    // For millivolts in and milliamperes out the factors 0.001 and 1000 give k = 1, so 50 mV with
    // R = 0.1 comes out as 500 mA.
    return Acq::UnitConverter(Acq::UnitConverter(config->input()->valueUnit(), Acq::Units::Voltage::V()),
                              Acq::UnitConverter(Acq::Units::Current::A(), config->outUnit()));
}
} // namespace

HLDataConverterCurrentShuntValue::HLDataConverterCurrentShuntValue(const HLDataConverterCurrentShuntConfig *config)
    : m_k(shuntLine(config).mul)
    , m_b(shuntLine(config).add)
    , m_r(config->effectiveR())
{}

HLDataConverterCurrentShunt::HLDataConverterCurrentShunt(const HLDataConverterCurrentShuntConfig *config)
    : HLChannelDataConverter(config)
    , m_value(config)
{}

void HLDataConverterCurrentShunt::process(HLChannelData &block, HLErrorTracker *)
{
    convertSamples(block, m_value);
}
