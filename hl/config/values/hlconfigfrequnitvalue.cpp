/*
 * Makes a unit-display value a frequency by answering the virtual methods for base unit, display
 * units and defaults.
 */
#include "hl/config/values/hlconfigfrequnitvalue.h"

#include "acq/core/acqunits.h"

// The defaults go to the base constructor and are also kept here, because virtual calls made while
// the base is being built cannot reach these overrides.
HLConfigFreqUnitValue::HLConfigFreqUnitValue(HLConfig *root, double defaultValue, const Acq::Unit &defaultDispUnit,
                                             QObject *parent)
    : HLConfigUnitDispValue(root, defaultValue, defaultDispUnit, parent)
    , m_defaultValue(defaultValue)
    , m_defaultDispUnit(&defaultDispUnit)
{}

HLConfigFreqUnitValue::~HLConfigFreqUnitValue() = default;

const Acq::Unit &HLConfigFreqUnitValue::baseUnit() const
{
    return Acq::Units::Frequency::Hz();
}

const Acq::Unit &HLConfigFreqUnitValue::defaultDispUnit() const
{
    return *m_defaultDispUnit;
}

QList<const Acq::Unit *> HLConfigFreqUnitValue::dispUnits() const
{
    return {&Acq::Units::Frequency::Hz(), &Acq::Units::Frequency::kHz(), &Acq::Units::Frequency::MHz()};
}

double HLConfigFreqUnitValue::defaultValue() const
{
    return m_defaultValue;
}
