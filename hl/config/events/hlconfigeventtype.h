#ifndef HLCONFIGEVENTTYPE_H
#define HLCONFIGEVENTTYPE_H

#include "acq/core/acqunit.h"

// Kind of an event (setpoint alarm, button click, signal edge...); one singleton per kind.
class HLConfigEventType : public Acq::EnumNamedValue<QString>
{
public:
    virtual bool isContinuous() const { return false; }
    // Stateless events (edges, clicks) mark a moment; the others report a state.
    virtual bool isStateless() const = 0;

protected:
    HLConfigEventType() = default;
};

#endif // HLCONFIGEVENTTYPE_H
