#ifndef HLCHANNELDATATYPES_H
#define HLCHANNELDATATYPES_H

#include "acq/core/acqunit.h"

#include <QList>

// Kind of data a channel delivers; one singleton per value, compared by identity.
class HLChannelDataType : public Acq::EnumNamedValue<QString>
{
protected:
    HLChannelDataType() = default;
};

class HLChannelDataTypes
{
public:
    static const HLChannelDataType &analog();
    static const HLChannelDataType &discrete();
    static const HLChannelDataType &events();
    static const HLChannelDataType &counters();
    static const HLChannelDataType &syncMarks();
    static const HLChannelDataType &spectrum();
    // In the order analog, discrete, events, counters, sync marks, spectrum.
    static QList<const HLChannelDataType *> all();
    // The type whose id is key, or null.
    static const HLChannelDataType *fromKey(const QString &key);
};

#endif // HLCHANNELDATATYPES_H
