/*
 * Converts the amplitude of a sine into the chosen measure of its size, through one shared object
 * per measure.
 */
#include "hl/config/values/hlconfigsinvaluetypes.h"

#include <QCoreApplication>

#include <cmath>

namespace {
class SinRms final : public HLConfigSinValueType
{
public:
    QString id() const override { return QStringLiteral("sinval_rms"); }
    QString displayName() const override { return QCoreApplication::translate("HLConfigSinValueTypes", "RMS"); }
    // Holds for a pure sine without offset: an amplitude of 10 gives about 7.07.
    double value(double amplitude) const override { return amplitude / std::sqrt(2.0); }
};

class SinAmplitude final : public HLConfigSinValueType
{
public:
    QString id() const override { return QStringLiteral("sinval_amplitude"); }
    QString displayName() const override { return QCoreApplication::translate("HLConfigSinValueTypes", "Amplitude"); }
    // The input is already an amplitude, so it passes through unchanged.
    double value(double amplitude) const override { return amplitude; }
};
} // namespace

const HLConfigSinValueType &HLConfigSinValueTypes::rms()
{
    static const SinRms v;
    return v;
}

const HLConfigSinValueType &HLConfigSinValueTypes::amplitude()
{
    static const SinAmplitude v;
    return v;
}

QList<const HLConfigSinValueType *> HLConfigSinValueTypes::all()
{
    return {&rms(), &amplitude()};
}
