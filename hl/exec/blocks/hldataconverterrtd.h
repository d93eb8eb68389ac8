#ifndef HLDATACONVERTERRTD_H
#define HLDATACONVERTERRTD_H

#include "hl/config/converters/hlcurvepiece.h"
#include "hl/exec/blocks/hlchanneldataconverter.h"

class HLDataConverterRTDConfig;

// t = curve(R / R0), R the input converted to ohms; unit line, curve and R0 fixed when made.
class HLDataConverterRTDValue final : public HLDataConverter
{
public:
    explicit HLDataConverterRTDValue(const HLDataConverterRTDConfig *config);
    double convert(double value) const override { return evalPiecewiseTable(m_curve, (m_k * value + m_b) / m_r0); }

private:
    double m_k;
    double m_b;
    const HLCurvePiece *m_curve;
    double m_r0;
};

// Run-time "rtd". Reports nothing: values off the curve take its end values, a NaN stays NaN.
class HLDataConverterRTD : public HLChannelDataConverter
{
public:
    explicit HLDataConverterRTD(const HLDataConverterRTDConfig *config);
    void process(HLChannelData &block, HLErrorTracker *errors) override;

private:
    HLDataConverterRTDValue m_value;
};

#endif // HLDATACONVERTERRTD_H
