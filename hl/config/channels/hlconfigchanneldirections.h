#ifndef HLCONFIGCHANNELDIRECTIONS_H
#define HLCONFIGCHANNELDIRECTIONS_H

#include "acq/core/acqunit.h"

#include <QList>

// Direction of a channel's data; one singleton per value, compared by identity.
class HLConfigChannelDirection : public Acq::EnumNamedValue<QString>
{
protected:
    HLConfigChannelDirection() = default;
};

class HLConfigChannelDirections
{
public:
    static const HLConfigChannelDirection &input();
    static const HLConfigChannelDirection &output();
    static QList<const HLConfigChannelDirection *> all();
};

#endif // HLCONFIGCHANNELDIRECTIONS_H
