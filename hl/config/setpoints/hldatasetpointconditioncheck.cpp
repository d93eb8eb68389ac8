#include "hl/config/setpoints/hldatasetpointconditioncheck.h"

HLDataSetpointConditionCheck::~HLDataSetpointConditionCheck() = default;

bool HLDataSetpointConditionCheckDisabled::check(double, bool) const
{
    return false;
}

HLDataSetpointConditionCheckAbove::HLDataSetpointConditionCheckAbove(double level, double hysteresis)
    : m_on(level + 0.5 * hysteresis)
    , m_off(level - 0.5 * hysteresis)
{}

bool HLDataSetpointConditionCheckAbove::check(double value, bool active) const
{
    return value > (active ? m_off : m_on);
}

HLDataSetpointConditionCheckBelow::HLDataSetpointConditionCheckBelow(double level, double hysteresis)
    : m_on(level - 0.5 * hysteresis)
    , m_off(level + 0.5 * hysteresis)
{}

bool HLDataSetpointConditionCheckBelow::check(double value, bool active) const
{
    return value < (active ? m_off : m_on);
}

HLDataSetpointConditionCheckInBand::HLDataSetpointConditionCheckInBand(double lower, double upper, double hysteresis)
    : m_below(upper, hysteresis)
    , m_above(lower, hysteresis)
{}

bool HLDataSetpointConditionCheckInBand::check(double value, bool active) const
{
    return m_below.check(value, active) && m_above.check(value, active);
}

HLDataSetpointConditionCheckOutOfBand::HLDataSetpointConditionCheckOutOfBand(double lower, double upper,
                                                                             double hysteresis)
    : m_above(upper, hysteresis)
    , m_below(lower, hysteresis)
{}

bool HLDataSetpointConditionCheckOutOfBand::check(double value, bool active) const
{
    return m_above.check(value, active) || m_below.check(value, active);
}
