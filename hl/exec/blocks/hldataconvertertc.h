#ifndef HLDATACONVERTERTC_H
#define HLDATACONVERTERTC_H

#include "hl/config/converters/hlcurvepiece.h"
#include "hl/exec/blocks/hlchanneldataconverter.h"

class HLDataConverterTCConfig;

// t = curve(E + E(t cold junction)), E the input converted to millivolts: the cold junction's own thermo-voltage
// joins the measured one before the inversion. Unit line, curve and cold-junction voltage fixed when made.
class HLDataConverterTCValue final : public HLDataConverter
{
public:
    explicit HLDataConverterTCValue(const HLDataConverterTCConfig *config);
    double convert(double value) const override { return evalPiecewiseTable(m_curve, m_k * value + m_b); }

private:
    double m_k;
    double m_b; // the unit line's offset plus the cold junction's voltage
    const HLCurvePiece *m_curve;
};

// Run-time "TC". Reports nothing: voltages off the curve take its end values, a NaN stays NaN.
class HLDataConverterTC : public HLChannelDataConverter
{
public:
    explicit HLDataConverterTC(const HLDataConverterTCConfig *config);
    void process(HLChannelData &block, HLErrorTracker *errors) override;

private:
    HLDataConverterTCValue m_value;
};

#endif // HLDATACONVERTERTC_H
