#ifndef HLCONFIGMATHWINDOWTYPES_H
#define HLCONFIGMATHWINDOWTYPES_H

#include "acq/core/acqunit.h"

#include <QList>

// A window function a spectral computation applies to its frames.
class HLConfigMathWindowType : public Acq::EnumNamedValue<QString>
{
public:
    // The window's code in the DSP routines' window table (DspWindowCode).
    virtual int windowCode() const = 0;

protected:
    HLConfigMathWindowType() = default;
};

// The eight window types; display names are translated in the context "HLConfigMathWindowTypes".
class HLConfigMathWindowTypes
{
public:
    static const HLConfigMathWindowType &rectangle();
    static const HLConfigMathWindowType &hanning();
    static const HLConfigMathWindowType &hamming();
    static const HLConfigMathWindowType &exact_blackman();
    static const HLConfigMathWindowType &blackman_nuttal();
    static const HLConfigMathWindowType &blackman();
    static const HLConfigMathWindowType &bh4term();
    static const HLConfigMathWindowType &bh7term();
    // In the order above: the order of every window choice.
    static const QList<const HLConfigMathWindowType *> &all();
};

#endif // HLCONFIGMATHWINDOWTYPES_H
