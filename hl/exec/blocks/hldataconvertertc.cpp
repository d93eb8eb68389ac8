/*
 * Converts thermocouple voltages to temperature, with the cold-junction compensation folded into
 * the line's offset.
 */
#include "hl/exec/blocks/hldataconvertertc.h"

#include "acq/core/acqunits.h"
#include "hl/config/converters/hldataconvertertcconfig.h"

// For an input in volts k is 1000; with a cold-junction voltage of 1 mV a sample of 0.004 is
// looked up at 5 mV.
HLDataConverterTCValue::HLDataConverterTCValue(const HLDataConverterTCConfig *config)
    : m_k(Acq::UnitConverter(config->input()->valueUnit(), Acq::Units::Voltage::mV()).mul)
    , m_b(Acq::UnitConverter(config->input()->valueUnit(), Acq::Units::Voltage::mV()).add +
          config->type()->voltage(config->coldJunctionTemp()))
    , m_curve(config->type()->curve())
{}

HLDataConverterTC::HLDataConverterTC(const HLDataConverterTCConfig *config)
    : HLChannelDataConverter(config)
    , m_value(config)
{}

void HLDataConverterTC::process(HLChannelData &block, HLErrorTracker *)
{
    convertSamples(block, m_value);
}
