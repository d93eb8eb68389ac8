#ifndef HLPROCCHMODULEDISCRETEEVENTCONFIG_H
#define HLPROCCHMODULEDISCRETEEVENTCONFIG_H

#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/config/proc/hlconfigprocchmodule.h"

class HLConfigEventDescr;
class HLConfigEventType;

// The state of one event output of a discrete input, from the current sample, the previous one and whether there
// was a previous one. Edge kinds give pulses, level kinds follow the input. Pure; one per output and run.
class HLProcChModuleDiscreteEventGen
{
public:
    virtual ~HLProcChModuleDiscreteEventGen();
    virtual bool check(bool cur, bool prev, bool havePrev) const = 0;
    virtual bool isEdge() const = 0;
};

// One event output kind ("Rise", "Fall", "BothEdges", "High", "Low"): its outputs are event channels of its
// event descriptor (severity 0, the kind's event type).
class HLProcChModuleDiscreteEventConfigParam : public HLConfigProcChModuleInstPerChCalcParam
{
    Q_OBJECT
public:
    HLProcChModuleDiscreteEventConfigParam(HLConfigProcChModule *module, const HLConfigEventType &type);
    ~HLProcChModuleDiscreteEventConfigParam() override;

    HLConfigChannel *createOutChannel(HLConfigChannel *inChannel) override;
    // A new generator of this kind, owned by the caller (the run time, on the scheme's thread).
    virtual HLProcChModuleDiscreteEventGen *createEventGen() const = 0;

    HLConfigEventDescr *eventDescr() const { return m_eventDescr; }

private:
    HLConfigEventDescr *m_eventDescr;
};

// "proc_discr_evt": event channels from the edges and levels of every discrete input channel. A new module has no
// parameter; each kind is added by the user. Nothing stored beyond the base's keys.
class HLProcChModuleDiscreteEventConfig : public HLConfigProcChModuleInstPerCh
{
    Q_OBJECT
public:
    HLProcChModuleDiscreteEventConfig(HLConfig *root, const HLProcChModulePlugin &plugin);
    ~HLProcChModuleDiscreteEventConfig() override;

    QList<const HLConfigProcChModuleCalcParamPlugin *> calcParamPlugins() const override;
};

#endif // HLPROCCHMODULEDISCRETEEVENTCONFIG_H
