#ifndef HLDATASETPOINTCONDITIONCHECK_H
#define HLDATASETPOINTCONDITIONCHECK_H

// Evaluates one setpoint condition sample by sample. Thresholds are computed once, at construction; all
// comparisons are strict, so a NaN value never satisfies an above or below check.
class HLDataSetpointConditionCheck
{
public:
    virtual ~HLDataSetpointConditionCheck();
    // Whether the condition holds for value, given whether it held for the previous value (hysteresis).
    // Called on the thread that runs the setpoint module; must not block.
    virtual bool check(double value, bool active) const = 0;
    // The index of the first of count values for which check(value, active) differs from active; count when
    // none does. The same answers as calling check on each value in turn, in one call.
    virtual int firstChange(const double *values, int count, bool active) const;
};

class HLDataSetpointConditionCheckDisabled final : public HLDataSetpointConditionCheck
{
public:
    bool check(double value, bool active) const override;
    int firstChange(const double *values, int count, bool active) const override;
};

// On above level + hysteresis / 2, off at level - hysteresis / 2 or below.
class HLDataSetpointConditionCheckAbove final : public HLDataSetpointConditionCheck
{
public:
    HLDataSetpointConditionCheckAbove(double level, double hysteresis);
    bool check(double value, bool active) const override;
    int firstChange(const double *values, int count, bool active) const override;

private:
    double m_on;
    double m_off;
};

// On below level - hysteresis / 2, off at level + hysteresis / 2 or above.
class HLDataSetpointConditionCheckBelow final : public HLDataSetpointConditionCheck
{
public:
    HLDataSetpointConditionCheckBelow(double level, double hysteresis);
    bool check(double value, bool active) const override;
    int firstChange(const double *values, int count, bool active) const override;

private:
    double m_on;
    double m_off;
};

// Below upper and above lower, the same hysteresis at both edges.
class HLDataSetpointConditionCheckInBand final : public HLDataSetpointConditionCheck
{
public:
    HLDataSetpointConditionCheckInBand(double lower, double upper, double hysteresis);
    bool check(double value, bool active) const override;
    int firstChange(const double *values, int count, bool active) const override;

private:
    HLDataSetpointConditionCheckBelow m_below;
    HLDataSetpointConditionCheckAbove m_above;
};

// Above upper or below lower, the same hysteresis at both edges.
class HLDataSetpointConditionCheckOutOfBand final : public HLDataSetpointConditionCheck
{
public:
    HLDataSetpointConditionCheckOutOfBand(double lower, double upper, double hysteresis);
    bool check(double value, bool active) const override;
    int firstChange(const double *values, int count, bool active) const override;

private:
    HLDataSetpointConditionCheckAbove m_above;
    HLDataSetpointConditionCheckBelow m_below;
};

#endif // HLDATASETPOINTCONDITIONCHECK_H
