#ifndef HLCONFIGEVENTTYPE_H
#define HLCONFIGEVENTTYPE_H

#include "acq/core/acqunit.h"

#include <QList>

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

// The event types the events module knows, in lookup order.
class HLConfigEventTypes
{
public:
    static QList<const HLConfigEventType *> all();
    // The first type of all() with that id, or null.
    static const HLConfigEventType *fromId(const QString &id);
};

class HLConfigSetpointEventTypes
{
public:
    static const HLConfigEventType &alarm();
};

class HLVisSwitchConfigEventTypes
{
public:
    static const HLConfigEventType &activated();
};

class HLVisPushButtonConfigEventTypes
{
public:
    static const HLConfigEventType &clicked();
};

class HLProcChModuleFSMConfigEventTypes
{
public:
    static const HLConfigEventType &state();
};

class HLProcChModuleDiscreteEventConfigEventTypes
{
public:
    static const HLConfigEventType &discreteEdge();
    static const HLConfigEventType &discreteLevel();
};

#endif // HLCONFIGEVENTTYPE_H
