/*
 * Decides sample by sample whether a setpoint condition holds, with hysteresis around each
 * threshold. The objects keep no running state: the caller passes in whether the condition held
 * before, and that flag selects the switch-on or the switch-off threshold. For a block of samples,
 * a caller can ask for the first index that flips the flag and go on from there with the flag
 * inverted, so check and firstChange must agree for every value, NaN included.
 */
#include "hl/config/setpoints/hldatasetpointconditioncheck.h"

namespace {
// The first index whose value satisfies hit, count when none does; four values per step without a branch
// between them.
template <class Hit> int firstWhere(const double *values, int count, Hit hit)
{
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        // The single | runs all four tests, so hit must be free of side effects. The block only
        // shows that one of the four hits; the loop below finds which. With count 10 and a hit at
        // 6, this stops at i = 4 and the loop tests 4, 5 and 6.
        if (hit(values[i]) | hit(values[i + 1]) | hit(values[i + 2]) | hit(values[i + 3]))
            break;
    }
    for (; i < count; ++i) {
        if (hit(values[i]))
            return i;
    }
    return count;
}
} // namespace

HLDataSetpointConditionCheck::~HLDataSetpointConditionCheck() = default;

int HLDataSetpointConditionCheck::firstChange(const double *values, int count, bool active) const
{
    // Up to the first differing sample the state stays at active, so passing the same flag for
    // each value equals feeding each result back.
    return firstWhere(values, count, [this, active](double x) { return check(x, active) != active; });
}

bool HLDataSetpointConditionCheckDisabled::check(double, bool) const
{
    return false;
}

int HLDataSetpointConditionCheckDisabled::firstChange(const double *, int count, bool active) const
{
    // check yields false for any value, so an active condition ends at index 0; for an empty block
    // that 0 equals count, which means no change.
    return active ? 0 : count;
}

// Level 10 with hysteresis 2 switches on above 11 and off at 9 or below; a value of 10 keeps
// whichever state held before.
HLDataSetpointConditionCheckAbove::HLDataSetpointConditionCheckAbove(double level, double hysteresis)
    : m_on(level + 0.5 * hysteresis)
    , m_off(level - 0.5 * hysteresis)
{}

bool HLDataSetpointConditionCheckAbove::check(double value, bool active) const
{
    return value > (active ? m_off : m_on);
}

int HLDataSetpointConditionCheckAbove::firstChange(const double *values, int count, bool active) const
{
    const double off = m_off;
    const double on = m_on;
    // Written as !(x > off), not x <= off, so that a NaN ends an active condition just as check
    // does.
    return active ? firstWhere(values, count, [off](double x) { return !(x > off); })
                  : firstWhere(values, count, [on](double x) { return x > on; });
}

HLDataSetpointConditionCheckBelow::HLDataSetpointConditionCheckBelow(double level, double hysteresis)
    : m_on(level - 0.5 * hysteresis)
    , m_off(level + 0.5 * hysteresis)
{}

bool HLDataSetpointConditionCheckBelow::check(double value, bool active) const
{
    return value < (active ? m_off : m_on);
}

int HLDataSetpointConditionCheckBelow::firstChange(const double *values, int count, bool active) const
{
    const double off = m_off;
    const double on = m_on;
    return active ? firstWhere(values, count, [off](double x) { return !(x < off); })
                  : firstWhere(values, count, [on](double x) { return x < on; });
}

// The upper edge is a below check and the lower edge an above check. A band of 0 to 10 with
// hysteresis 2 switches on between 1 and 9 and off at 11 and above or -1 and below.
HLDataSetpointConditionCheckInBand::HLDataSetpointConditionCheckInBand(double lower, double upper, double hysteresis)
    : m_below(upper, hysteresis)
    , m_above(lower, hysteresis)
{}

bool HLDataSetpointConditionCheckInBand::check(double value, bool active) const
{
    return m_below.check(value, active) && m_above.check(value, active);
}

int HLDataSetpointConditionCheckInBand::firstChange(const double *values, int count, bool active) const
{
    return firstWhere(values, count, [this, active](double x) {
        return (m_below.check(x, active) && m_above.check(x, active)) != active;
    });
}

HLDataSetpointConditionCheckOutOfBand::HLDataSetpointConditionCheckOutOfBand(double lower, double upper,
                                                                             double hysteresis)
    : m_above(upper, hysteresis)
    , m_below(lower, hysteresis)
{}

bool HLDataSetpointConditionCheckOutOfBand::check(double value, bool active) const
{
    // Both edges get the same flag, so once on, both use their switch-off thresholds. With limits
    // 0 and 10 and hysteresis 2, a jump from 12 to 0.5 stays on, since the lower edge then
    // releases only at 1.
    return m_above.check(value, active) || m_below.check(value, active);
}

int HLDataSetpointConditionCheckOutOfBand::firstChange(const double *values, int count, bool active) const
{
    return firstWhere(values, count, [this, active](double x) {
        return (m_above.check(x, active) || m_below.check(x, active)) != active;
    });
}
