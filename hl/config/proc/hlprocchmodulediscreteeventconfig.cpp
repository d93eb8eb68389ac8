/*
 * Produces event channels from discrete inputs, in five kinds: three for edges and two for levels.
 * Each kind is a stateless static object that names itself, gives its event type and creates both
 * its parameter and its generator. The parameter keeps a pointer to its kind and one event
 * descriptor, which the outputs it creates share. At run time the caller asks the parameter for a
 * generator, the parameter forwards this to its kind, and the generator then decides sample by
 * sample through check. The generators keep no history, so the caller has to supply the previous
 * sample.
 */
#include "hl/config/proc/hlprocchmodulediscreteeventconfig.h"

#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/events/hlconfigevent.h"
#include "hl/config/events/hlconfigeventdescr.h"
#include "hl/config/events/hlconfigeventtype.h"
#include "hl/config/proc/hlprocchmoduleplugin.h"

#include <QCoreApplication>

// The destructor is virtual because callers own generators through this base type and delete them
// through it.
HLProcChModuleDiscreteEventGen::~HLProcChModuleDiscreteEventGen() = default;

namespace {
// Needs a known low sample before the high one. For the samples 1, 0, 1, 1 the results are false,
// false, true, false: the first 1 has no predecessor, and the last one repeats its level.
class RiseGen final : public HLProcChModuleDiscreteEventGen
{
public:
    bool check(bool cur, bool prev, bool havePrev) const override { return cur && !prev && havePrev; }
    bool isEdge() const override { return true; }
};

// The mirror of RiseGen: for 0, 1, 0, 0 the result is true at the third sample alone. A run that
// starts low gives no event at its first sample.
class FallGen final : public HLProcChModuleDiscreteEventGen
{
public:
    bool check(bool cur, bool prev, bool havePrev) const override { return !cur && prev && havePrev; }
    bool isEdge() const override { return true; }
};

// True exactly where RiseGen or FallGen would be: for 0, 1, 1, 0 at the second and fourth samples.
// The havePrev test keeps the caller's placeholder for prev from counting as a change at the
// start.
class BothEdgesGen final : public HLProcChModuleDiscreteEventGen
{
public:
    bool check(bool cur, bool prev, bool havePrev) const override { return cur != prev && havePrev; }
    bool isEdge() const override { return true; }
};

// Ignores the history, so it can be true at the first sample already and stays true as long as the
// input is high: 1, 1, 0 gives true, true, false.
class HighGen final : public HLProcChModuleDiscreteEventGen
{
public:
    bool check(bool cur, bool, bool) const override { return cur; }
    bool isEdge() const override { return false; }
};

// The exact inverse of HighGen for the same sample, the first one included.
class LowGen final : public HLProcChModuleDiscreteEventGen
{
public:
    bool check(bool cur, bool, bool) const override { return !cur; }
    bool isEdge() const override { return false; }
};

// One output kind: disabled in a new module, optional, one per module, described as the module.
class DiscreteEventKind : public HLConfigProcChModuleCalcParamPlugin
{
public:
    // Shared by the five kinds, which differ in display name but not in description; an empty
    // string results if the module's plugin is not found.
    QString description() const override
    {
        const HLProcChModulePlugin *kind = HLProcChModulePlugin::findPlugin(HLProcChModulePlugin::discreteEventId());
        return kind ? kind->description() : QString();
    }
    bool isDefaultEnabled() const override { return false; }
    // Defined after DiscreteEventParam, whose complete type it needs.
    HLConfigProcChModuleCalcParam *createParam(HLConfigProcChModule *module) const override;

    virtual const HLConfigEventType &eventType() const = 0;
    // Returns a new object on each call, which passes through createEventGen to the caller, who
    // must delete it.
    virtual HLProcChModuleDiscreteEventGen *createGen() const = 0;
};

class DiscreteEventParam final : public HLProcChModuleDiscreteEventConfigParam
{
public:
    // The event type is read from the argument, because the base constructor needs it before
    // m_kind is set and before virtual calls reach this class.
    DiscreteEventParam(HLConfigProcChModule *module, const DiscreteEventKind &kind)
        : HLProcChModuleDiscreteEventConfigParam(module, kind.eventType())
        , m_kind(&kind)
    {}
    const HLConfigProcChModuleCalcParamPlugin *plugin() const override { return m_kind; }
    HLProcChModuleDiscreteEventGen *createEventGen() const override { return m_kind->createGen(); }

private:
    // Not owned. It points to one of the static kinds, which outlive the parameters made from
    // them.
    const DiscreteEventKind *m_kind;
};

HLConfigProcChModuleCalcParam *DiscreteEventKind::createParam(HLConfigProcChModule *module) const
{
    return new DiscreteEventParam(module, *this);
}

// Each kind passes itself as Kind, which gives it a static instance of its own and lets instance()
// return the concrete type. Gen ties the kind to its test, so a new kind needs just its names, its
// event type and a generator class.
template <class Kind, class Gen> class DiscreteEventKindOf : public DiscreteEventKind
{
public:
    static const Kind &instance()
    {
        static const Kind kind;
        return kind;
    }
    HLProcChModuleDiscreteEventGen *createGen() const override { return new Gen; }
};

class HLProcChModuleDiscreteEventConfigParamRisePlugin final
    : public DiscreteEventKindOf<HLProcChModuleDiscreteEventConfigParamRisePlugin, RiseGen>
{
public:
    // The id is not translated, unlike the display name, so it stays the same in each language of
    // the program.
    QString paramId() const override { return QStringLiteral("Rise"); }
    QString displayName() const override
    {
        return QCoreApplication::translate("HLProcChModuleDiscreteEventConfigParamRisePlugin", "Rise edge");
    }
    // The event type and the generator's isEdge are set in separate places, and the compiler does
    // not compare them. Here both say edge; a change to one has to be made in the other.
    const HLConfigEventType &eventType() const override
    {
        return HLProcChModuleDiscreteEventConfigEventTypes::discreteEdge();
    }
};

class HLProcChModuleDiscreteEventConfigParamFallPlugin final
    : public DiscreteEventKindOf<HLProcChModuleDiscreteEventConfigParamFallPlugin, FallGen>
{
public:
    QString paramId() const override { return QStringLiteral("Fall"); }
    QString displayName() const override
    {
        return QCoreApplication::translate("HLProcChModuleDiscreteEventConfigParamFallPlugin", "Fall edge");
    }
    const HLConfigEventType &eventType() const override
    {
        return HLProcChModuleDiscreteEventConfigEventTypes::discreteEdge();
    }
};

// A separate kind, not a switch that turns on Rise and Fall: it has its own parameter, descriptor
// and generator, and can be enabled along with them.
class HLProcChModuleDiscreteEventConfigParamBothEdgesPlugin final
    : public DiscreteEventKindOf<HLProcChModuleDiscreteEventConfigParamBothEdgesPlugin, BothEdgesGen>
{
public:
    QString paramId() const override { return QStringLiteral("BothEdges"); }
    QString displayName() const override
    {
        return QCoreApplication::translate("HLProcChModuleDiscreteEventConfigParamBothEdgesPlugin", "Both edges");
    }
    const HLConfigEventType &eventType() const override
    {
        return HLProcChModuleDiscreteEventConfigEventTypes::discreteEdge();
    }
};

class HLProcChModuleDiscreteEventConfigParamHighPlugin final
    : public DiscreteEventKindOf<HLProcChModuleDiscreteEventConfigParamHighPlugin, HighGen>
{
public:
    QString paramId() const override { return QStringLiteral("High"); }
    QString displayName() const override
    {
        return QCoreApplication::translate("HLProcChModuleDiscreteEventConfigParamHighPlugin", "High level");
    }
    // A level type, to match HighGen, whose isEdge is false; the state lasts over samples and is
    // not a pulse.
    const HLConfigEventType &eventType() const override
    {
        return HLProcChModuleDiscreteEventConfigEventTypes::discreteLevel();
    }
};

class HLProcChModuleDiscreteEventConfigParamLowPlugin final
    : public DiscreteEventKindOf<HLProcChModuleDiscreteEventConfigParamLowPlugin, LowGen>
{
public:
    QString paramId() const override { return QStringLiteral("Low"); }
    QString displayName() const override
    {
        return QCoreApplication::translate("HLProcChModuleDiscreteEventConfigParamLowPlugin", "Low level");
    }
    const HLConfigEventType &eventType() const override
    {
        return HLProcChModuleDiscreteEventConfigEventTypes::discreteLevel();
    }
};
} // namespace

// Creates one descriptor per parameter, not per output, so a change to it applies to all outputs
// of this kind. It is given the module and not this parameter, because it has to outlast the
// parameter for a while.
HLProcChModuleDiscreteEventConfigParam::HLProcChModuleDiscreteEventConfigParam(HLConfigProcChModule *module,
                                                                               const HLConfigEventType &type)
    : HLConfigProcChModuleInstPerChCalcParam(module)
    , m_eventDescr(new HLConfigEventDescr(module->root(), type, 0, module))
{}

HLProcChModuleDiscreteEventConfigParam::~HLProcChModuleDiscreteEventConfigParam()
{
    // Removed outputs are deleted through the event loop and may still be asked for their events until then.
    m_eventDescr->deleteLater();
}

HLConfigChannel *HLProcChModuleDiscreteEventConfigParam::createOutChannel(HLConfigChannel *inChannel)
{
    // The data description is new for each output, but the event descriptor inside it is the
    // shared one.
    return new HLConfigProcChannelSingleIn(this, inChannel, new HLConfigEventChannelDataDescr(m_eventDescr));
}

HLProcChModuleDiscreteEventConfig::HLProcChModuleDiscreteEventConfig(HLConfig *root, const HLProcChModulePlugin &plugin)
    : HLConfigProcChModuleInstPerCh(root, plugin)
{
    HLConfigChannelsCtl *ctl = HLConfigChannelsCtl::fromRoot(root);
    // Without a channels controller the reference is made with a null source.
    setInputRefs(new HLConfigProcChModuleInChannelParentRef(this, ctl ? ctl->discreteInChannelsRef() : nullptr));
    createDefaultCalcParams();
}

HLProcChModuleDiscreteEventConfig::~HLProcChModuleDiscreteEventConfig() = default;

// Returns pointers to static objects, which the caller must not delete. A kind that is missing
// from this list is not offered by the module, even if its class exists.
QList<const HLConfigProcChModuleCalcParamPlugin *> HLProcChModuleDiscreteEventConfig::calcParamPlugins() const
{
    return {&HLProcChModuleDiscreteEventConfigParamRisePlugin::instance(),
            &HLProcChModuleDiscreteEventConfigParamFallPlugin::instance(),
            &HLProcChModuleDiscreteEventConfigParamBothEdgesPlugin::instance(),
            &HLProcChModuleDiscreteEventConfigParamHighPlugin::instance(),
            &HLProcChModuleDiscreteEventConfigParamLowPlugin::instance()};
}
