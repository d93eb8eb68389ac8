#ifndef HLDATACONVERTERLINEAR_H
#define HLDATACONVERTERLINEAR_H

#include "hl/exec/blocks/hlchanneldataconverter.h"

class HLConfigChannelDataConverter;
class HLDataConverterLinearConfig;
class HLDataConverterUnitsConfig;
class HLDataConvExponentialConfig;

// Run-time "linear": v := k * v + b with the configuration's effective line, fixed when made.
class HLDataConverterLinear : public HLChannelDataConverter
{
public:
    explicit HLDataConverterLinear(const HLDataConverterLinearConfig *config);
    void process(HLChannelData &block, HLErrorTracker *errors) override;

    double k() const { return m_k; }
    double b() const { return m_b; }

protected:
    HLDataConverterLinear(const HLConfigChannelDataConverter *config, double k, double b);

private:
    double m_k;
    double m_b;
};

// Run-time "units": the line from the input unit to the output unit, fixed when made (identity for units of
// different quantities).
class HLDataConverterUnits : public HLDataConverterLinear
{
public:
    explicit HLDataConverterUnits(const HLDataConverterUnitsConfig *config);
};

// Run-time "dc_exponential": v := base ^ v (pow's results for odd bases flow on unchanged).
class HLDataConvExponential : public HLChannelDataConverter
{
public:
    explicit HLDataConvExponential(const HLDataConvExponentialConfig *config);
    void process(HLChannelData &block, HLErrorTracker *errors) override;

private:
    double m_base;
};

#endif // HLDATACONVERTERLINEAR_H
