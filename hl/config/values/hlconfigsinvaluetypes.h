#ifndef HLCONFIGSINVALUETYPES_H
#define HLCONFIGSINVALUETYPES_H

#include "acq/core/acqunit.h"

#include <QList>

// How the size of a sine is expressed.
class HLConfigSinValueType : public Acq::EnumNamedValue<QString>
{
public:
    // The size of a sine of amplitude a in this kind.
    virtual double value(double amplitude) const = 0;
};

class HLConfigSinValueTypes
{
public:
    static const HLConfigSinValueType &rms();
    static const HLConfigSinValueType &amplitude();
    static QList<const HLConfigSinValueType *> all();
};

#endif // HLCONFIGSINVALUETYPES_H
