#ifndef HLDATACONVERTERCURRENTSHUNT_H
#define HLDATACONVERTERCURRENTSHUNT_H

#include "hl/exec/blocks/hlchanneldataconverter.h"

class HLDataConverterCurrentShuntConfig;

// I = (k * v + b) / R: k, b take the input's unit to volts and amperes to the output unit; all fixed when made.
class HLDataConverterCurrentShuntValue final : public HLDataConverter
{
public:
    explicit HLDataConverterCurrentShuntValue(const HLDataConverterCurrentShuntConfig *config);
    double convert(double value) const override { return (m_k * value + m_b) / m_r; }

private:
    double m_k;
    double m_b;
    double m_r;
};

// Run-time "current_shunt". Reports nothing: a zero R gives what IEEE division gives.
class HLDataConverterCurrentShunt : public HLChannelDataConverter
{
public:
    explicit HLDataConverterCurrentShunt(const HLDataConverterCurrentShuntConfig *config);
    void process(HLChannelData &block, HLErrorTracker *errors) override;

private:
    HLDataConverterCurrentShuntValue m_value;
};

#endif // HLDATACONVERTERCURRENTSHUNT_H
