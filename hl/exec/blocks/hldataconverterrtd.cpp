/*
 * Converts resistance samples to temperature with a unit line, curve and nominal resistance read
 * once from the configuration.
 */
#include "hl/exec/blocks/hldataconverterrtd.h"

#include "acq/core/acqunits.h"
#include "hl/config/converters/hldataconverterrtdconfig.h"

// The curve is kept by pointer, so its table has to outlive this object. With R0 = 100 an input of
// 138.5 ohms is looked up at 1.385.
HLDataConverterRTDValue::HLDataConverterRTDValue(const HLDataConverterRTDConfig *config)
    : m_k(Acq::UnitConverter(config->input()->valueUnit(), Acq::Units::Resistance::ohm()).mul)
    , m_b(Acq::UnitConverter(config->input()->valueUnit(), Acq::Units::Resistance::ohm()).add)
    , m_curve(config->type()->curve())
    , m_r0(config->nominalR())
{}

HLDataConverterRTD::HLDataConverterRTD(const HLDataConverterRTDConfig *config)
    : HLChannelDataConverter(config)
    , m_value(config)
{}

void HLDataConverterRTD::process(HLChannelData &block, HLErrorTracker *)
{
    convertSamples(block, m_value);
}
