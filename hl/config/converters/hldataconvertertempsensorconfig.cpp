/*
 * Presents a sensor's output as the input's data with the range and unit replaced. The range is
 * read from the config at each call, so nothing cached can go stale when the type changes; the
 * unit is fixed to degrees Celsius.
 */
#include "hl/config/converters/hldataconvertertempsensorconfig.h"

#include "acq/core/acqunits.h"

HLDataConverterTempSensorDataDescr::HLDataConverterTempSensorDataDescr(HLDataConverterTempSensorConfig *config,
                                                                       HLConfigChannelDataDescr *input)
    : HLConfigChannelDataDescrCopy(input, config)
    , m_config(config)
{
    // Without this, listeners would keep the old type's limits.
    connect(config, &HLDataConverterTempSensorConfig::typeChanged, this,
            &HLConfigChannelDataDescr::notifyValueRangeChange);
}

double HLDataConverterTempSensorDataDescr::maxValue() const
{
    return m_config->maxTemperature();
}

double HLDataConverterTempSensorDataDescr::minValue() const
{
    return m_config->minTemperature();
}

const Acq::Unit &HLDataConverterTempSensorDataDescr::valueUnit() const
{
    return Acq::Units::Temperature::degreeC();
}

void HLDataConverterTempSensorConfig::makeOutDataDescr()
{
    // Until this runs, outDataDescr() returns null.
    m_out = new HLDataConverterTempSensorDataDescr(this, input());
}

HLConfigChannelDataDescr *HLDataConverterTempSensorConfig::outDataDescr() const
{
    return m_out;
}
