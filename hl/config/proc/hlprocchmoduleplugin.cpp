/*
 * Holds the catalogue of processing module kinds: an id, translated texts and a config factory for
 * each, in one plugin singleton per kind. registerKinds() puts the singletons into the shared
 * HLPluginFamily, and the list, lookup and load functions read from that family. Loading runs from
 * the type key in the JSON to a plugin, then to createConfig(), then to load() on the new module.
 * The frame reductions, the logical NOT and the running statistics also have their config and
 * parameter classes here, while the other plugins create configs declared in the included headers.
 * Those local configs set their inputs first and then create their default parameters.
 */
#include "hl/config/proc/hlprocchmoduleplugin.h"

#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/config/proc/hlprocchmoduleacdcconfig.h"
#include "hl/config/proc/hlprocchmoduleanalogtodiscreteconfig.h"
#include "hl/config/proc/hlprocchmodulediscreteeventconfig.h"
#include "hl/config/proc/hlprocchmoduleeventcounterconfig.h"
#include "hl/config/proc/hlprocchmoduleeventsperintervalconfig.h"
#include "hl/config/proc/hlprocchmodulefftconfig.h"
#include "hl/config/proc/hlprocchmodulefsmconfig.h"
#include "hl/config/proc/hlprocchmodulelineartransfconfig.h"
#include "hl/config/proc/hlprocchmodulepairlogicalopconfig.h"
#include "hl/config/proc/hlprocchmodulepairmathopconfig.h"
#include "hl/config/proc/hlprocchmodulesetpointconfig.h"
#include "hl/config/proc/hlprocchmodulespectralfreqconfig.h"
#include "hl/config/proc/hlprocchmoduletimeintegrationconfig.h"

#include <QCoreApplication>

HLProcChModulePlugin::~HLProcChModulePlugin() = default;

// Fallback for kinds without a shorter text. displayName() is virtual, so the result is the
// translated name of the concrete kind: the average module answers "Average" to both calls, while
// the pair math module overrides this one with "Pair math op".
QString HLProcChModulePlugin::shortName() const
{
    return displayName();
}

// Reads the same family object that registerKinds() fills, so a kind that was not added there
// cannot be found through this list.
const HLProcChModulePlugin::List &HLProcChModulePlugin::plugins()
{
    return HLPluginFamily<HLProcChModulePlugin>::instance().plugins();
}

// Searches just the list passed in, so a caller can narrow the kinds it accepts. The result has to
// be tested for null before use, as configFromJson() does for an id that is not in the list.
const HLProcChModulePlugin *HLProcChModulePlugin::findPlugin(const List &list, const QString &typeId)
{
    return HLPluginFamily<HLProcChModulePlugin>::find(typeId, list);
}

// Searches the whole family. The NOT parameter also comes through here to borrow its module's
// description.
const HLProcChModulePlugin *HLProcChModulePlugin::findPlugin(const QString &typeId)
{
    return findPlugin(plugins(), typeId);
}

// An id missing from the list returns null without writing err, so a caller has to test the
// pointer as well as err. With a known id the returned module can still have failed to load, and
// then err is the only sign of it.
HLConfigProcChModule *HLProcChModulePlugin::configFromJson(const List &list, const QJsonObject &json, HLConfig *root,
                                                           AcqError &err)
{
    const HLProcChModulePlugin *plugin = findPlugin(list, HLConfigProcChModule::typeKeyFromJson(json));
    if (!plugin)
        return nullptr;
    // The module is built with its defaults before any stored value is read. For the configs
    // defined in this file that means the inputs and the default parameters already exist when
    // load() runs.
    HLConfigProcChModule *module = plugin->createConfig(root);
    // A load error does not discard the module: it is returned in whatever state load() left it,
    // and nothing here deletes it. What to do with it is the caller's decision.
    if (module)
        module->load(json, err);
    return module;
}

HLConfigProcChModule *HLProcChModulePlugin::configFromJson(const QJsonObject &json, HLConfig *root, AcqError &err)
{
    return configFromJson(plugins(), json, root, err);
}

// This and the other module ids below are matched against the type key in saved JSON. Changing a
// string makes configurations saved with the old one come back as null from configFromJson(). They
// are keys and not display texts, so they are not translated.
QString HLProcChModulePlugin::avgId()
{
    return QStringLiteral("Avg");
}

QString HLProcChModulePlugin::linearTransfId()
{
    return QStringLiteral("LinTransf");
}

// Used twice: as the type id of the module kind, and by the NOT parameter's plugin to find that
// kind at run time.
QString HLProcChModulePlugin::logicalNotId()
{
    return QStringLiteral("proc_logic_not");
}

QString HLProcChModulePlugin::totalCurParamsId()
{
    return QStringLiteral("TotalCurParams");
}

QString HLProcChModulePlugin::discreteEventId()
{
    return QStringLiteral("proc_discr_evt");
}

// The stored string ends in "dig" although the names in the code say discrete. Saved
// configurations carry the string, so it has to stay as it is even if the function is renamed.
QString HLProcChModulePlugin::analogToDiscreteId()
{
    return QStringLiteral("proc_ana_to_dig");
}

QString HLProcChModulePlugin::valueChangeId()
{
    return QStringLiteral("proc_value_change");
}

QString HLProcChModulePlugin::timeIntegrationId()
{
    return QStringLiteral("proc_time_integr");
}

// This id and the two after it name parameters inside the "TotalCurParams" module, not module
// kinds. No kind registered here answers to them, so they are of no use as an argument to
// findPlugin().
QString HLProcChModulePlugin::totalAvgParamId()
{
    return QStringLiteral("totalavg");
}

QString HLProcChModulePlugin::totalMaxParamId()
{
    return QStringLiteral("totalmax");
}

QString HLProcChModulePlugin::totalMinParamId()
{
    return QStringLiteral("totalmin");
}

QString HLProcChModulePlugin::acdcId()
{
    return QStringLiteral("ACDC");
}

QString HLProcChModulePlugin::fftId()
{
    return QStringLiteral("FFT");
}

QString HLProcChModulePlugin::eventCounterId()
{
    return QStringLiteral("proc_evt_counter");
}

QString HLProcChModulePlugin::eventsPerIntervalId()
{
    return QStringLiteral("proc_evts_per_interval");
}

QString HLProcChModulePlugin::pairMathOpId()
{
    return QStringLiteral("PairMathOp");
}

QString HLProcChModulePlugin::pairLogicalOpId()
{
    return QStringLiteral("proc_logic_pair_ops");
}

QString HLProcChModulePlugin::fsmId()
{
    return QStringLiteral("proc_state_machine");
}

QString HLProcChModulePlugin::setpointId()
{
    return QStringLiteral("proc_setpoint");
}

QString HLProcChModulePlugin::spectralFreqId()
{
    return QStringLiteral("SpectralFreqParams");
}

namespace {
// The modules that reduce every frame of a framed analog input to one value: one parameter kind, one output
// per input channel with one value per frame, nothing stored beyond the per-channel base. Kind is the module
// kind; it gives the parameter's id and its texts.
template <class Kind> class FrameModuleParamPlugin;

// Carries no settings of its own. The template argument is what ties a parameter to its plugin:
// FrameModuleParam<Kind> returns the FrameModuleParamPlugin<Kind> singleton, and that singleton's
// createParam() makes a FrameModuleParam<Kind> again.
template <class Kind> class FrameModuleParam final : public HLConfigProcChModuleInstPerChCalcParam
{
public:
    using HLConfigProcChModuleInstPerChCalcParam::HLConfigProcChModuleInstPerChCalcParam;

    const HLConfigProcChModuleCalcParamPlugin *plugin() const override
    {
        // The plugin template is only declared at this point, not defined. That is enough because
        // the body of a template member is compiled for a concrete Kind when it is needed, and by
        // then the full definition further down has been seen.
        return &FrameModuleParamPlugin<Kind>::instance();
    }
    HLConfigChannel *createOutChannel(HLConfigChannel *inChannel) override
    {
        // The description is made for the reduced signal and not copied from the input, unlike in
        // the NOT and running statistics parameters: a frame of 1000 samples leaves one output
        // point.
        return new HLConfigProcChannelSingleIn(this, inChannel, new HLConfigChannelDataDescrPointPerFrame(inChannel));
    }
};

// Kind has to offer a static paramId() and an instance() with the virtual text methods. The
// parameter has no texts of its own, so it shows the same name and description as its module, for
// example "Average" for both.
template <class Kind> class FrameModuleParamPlugin final : public HLConfigProcChModuleCalcParamPlugin
{
public:
    static const FrameModuleParamPlugin &instance()
    {
        // A function-local static is constructed once, on the first call, and keeps its address
        // until the program ends. That is why plugin() and calcParamPlugins() can hand out plain
        // pointers to it.
        static const FrameModuleParamPlugin plugin;
        return plugin;
    }
    QString paramId() const override { return Kind::paramId(); }
    QString displayName() const override { return Kind::instance().displayName(); }
    QString description() const override { return Kind::instance().description(); }
    // The single parameter of its module: without it the module would have nothing to calculate.
    bool isOptional() const override { return false; }
    HLConfigProcChModuleCalcParam *createParam(HLConfigProcChModule *module) const override
    {
        return new FrameModuleParam<Kind>(module);
    }

private:
    FrameModuleParamPlugin() = default;
};

template <class Kind> class FrameModuleConfig final : public HLConfigProcChModuleInstPerCh
{
public:
    // Takes the concrete Kind rather than the base plugin, so a config cannot be constructed with
    // the plugin of another kind and then disagree with its own parameter type.
    FrameModuleConfig(HLConfig *root, const Kind &kind)
        : HLConfigProcChModuleInstPerCh(root, kind)
    {
        // The inputs come before the default parameters, the order the other configs in this file
        // keep too. This is done here and not in a base constructor because a virtual call reaches
        // this class's overrides, such as calcParamPlugins(), only once the base classes are
        // complete.
        setInputRefs(new HLConfigProcChModuleFramedInChannelsRef(this));
        createDefaultCalcParams();
    }
    QList<const HLConfigProcChModuleCalcParamPlugin *> calcParamPlugins() const override
    {
        // The list holds pointers to a static singleton, so whoever receives it must not delete
        // the entries.
        return {&FrameModuleParamPlugin<Kind>::instance()};
    }
};

// The two declarations let the aliases below name the kinds before they are defined. An alias does
// not instantiate the template; that happens in createConfig() of each kind, where the kind is
// already complete.
class HLProcChModuleAvgPlugin;
class HLProcChModuleValueChangePlugin;
using HLProcChModuleAvgConfig = FrameModuleConfig<HLProcChModuleAvgPlugin>;
using HLProcChModuleValueChangeConfig = FrameModuleConfig<HLProcChModuleValueChangePlugin>;

// The mean of every frame ("avg").
class HLProcChModuleAvgPlugin final : public HLProcChModulePlugin
{
    // The macro supplies the static instance() that registerKinds() calls and that the parameter
    // plugin uses to reach the texts.
    HL_PLUGIN_SINGLETON(HLProcChModuleAvgPlugin)
public:
    // Differs from the module id "Avg" in case only, and the two are not interchangeable: this one
    // identifies the parameter, the other the module that holds it.
    static QString paramId() { return QStringLiteral("avg"); }
    // avgId() is the static of the base class. Outside code that needs the id calls the same
    // function, so the string is written down in one place.
    QString typeId() const override { return avgId(); }
    // Qt finds a translation by context and source text together. Changing either argument here
    // loses the existing translation, and the English source text is shown instead.
    QString displayName() const override { return QCoreApplication::translate("HLProcChModuleAvgPlugin", "Average"); }
    QString description() const override
    {
        return QCoreApplication::translate("HLProcChModuleAvgPlugin", "Calculates average of signal frame points.");
    }
    HLConfigProcChModule *createConfig(HLConfig *root) const override
    {
        return new HLProcChModuleAvgConfig(root, *this);
    }

private:
    HLProcChModuleAvgPlugin() = default;
};

// The last value of every frame minus its first ("change").
class HLProcChModuleValueChangePlugin final : public HLProcChModulePlugin
{
    HL_PLUGIN_SINGLETON(HLProcChModuleValueChangePlugin)
public:
    static QString paramId() { return QStringLiteral("change"); }
    QString typeId() const override { return valueChangeId(); }
    QString displayName() const override
    {
        return QCoreApplication::translate("HLProcChModuleValueChangePlugin", "Value change");
    }
    // The short name is a translation entry of its own, separate from the display name, although
    // the two differ in a single capital letter.
    QString shortName() const override
    {
        return QCoreApplication::translate("HLProcChModuleValueChangePlugin", "Value Change");
    }
    QString description() const override
    {
        return QCoreApplication::translate("HLProcChModuleValueChangePlugin", "Calculates value change in frame");
    }
    HLConfigProcChModule *createConfig(HLConfig *root) const override
    {
        return new HLProcChModuleValueChangeConfig(root, *this);
    }

private:
    HLProcChModuleValueChangePlugin() = default;
};

// y = k·x + b on every analog input.
class HLProcChModuleLinearTransfPlugin final : public HLProcChModulePlugin
{
    HL_PLUGIN_SINGLETON(HLProcChModuleLinearTransfPlugin)
public:
    QString typeId() const override { return linearTransfId(); }
    QString displayName() const override
    {
        return QCoreApplication::translate("HLProcChModuleLinearTransfPlugin", "Linear Transformation");
    }
    QString description() const override
    {
        return QCoreApplication::translate("HLProcChModuleLinearTransfPlugin",
                                           "Input signal Linear transformation with constant coefficients");
    }
    // The plugin keeps no data about the modules it makes; what a module stores lives in the new
    // config. One const singleton can therefore serve any number of modules.
    HLConfigProcChModule *createConfig(HLConfig *root) const override
    {
        return new HLProcChModuleLinearTransfConfig(root, *this);
    }

private:
    HLProcChModuleLinearTransfPlugin() = default;
};

// The inputs of the logical NOT: discrete inputs and input event channels that report a state (not momentary
// events), severity 0 to 1000; never the module's own outputs.
class HLProcChModuleLogicalNotInChannelsParentRef final : public HLConfigProcChModuleInChannelParentRef
{
public:
    explicit HLProcChModuleLogicalNotInChannelsParentRef(HLConfigProcChModule *module)
        : HLConfigProcChModuleInChannelParentRef(module, stateInputs(module))
    {}

private:
    // Has to be static: the constructor calls it to compute an argument for the base class, when
    // no part of this object exists yet. It may use just the module passed in.
    static HLConfigChannelsRef *stateInputs(HLConfigProcChModule *module)
    {
        // A root without a channels controller gives null, and the base constructor then receives
        // null in place of a set of channels. The running statistics config treats a missing
        // controller the same way.
        HLConfigChannelsCtl *ctl = HLConfigChannelsCtl::fromRoot(module->root());
        return ctl ? ctl->stateEventSourcesRef() : nullptr;
    }
};

// The output of one input: the input's own data description (discrete or events).
class HLProcChModuleLogicalNotConfigParam final : public HLConfigProcChModuleInstPerChCalcParam
{
public:
    using HLConfigProcChModuleInstPerChCalcParam::HLConfigProcChModuleInstPerChCalcParam;

    // Declared here and defined below the plugin class, because the body needs that class to be
    // complete. The frame parameters can do without this split as they are templates.
    const HLConfigProcChModuleCalcParamPlugin *plugin() const override;
    HLConfigChannel *createOutChannel(HLConfigChannel *inChannel) override
    {
        return new HLConfigProcChannelSingleIn(this, inChannel, new HLConfigChannelDataDescrInChannelCopy(inChannel));
    }
};

class HLProcChModuleLogicalNotConfigParamPlugin final : public HLConfigProcChModuleCalcParamPlugin
{
public:
    static const HLProcChModuleLogicalNotConfigParamPlugin &instance()
    {
        static const HLProcChModuleLogicalNotConfigParamPlugin plugin;
        return plugin;
    }
    // The id of the parameter within the module. The module's own id is "proc_logic_not", so the
    // two cannot be mixed up in a lookup.
    QString paramId() const override { return QStringLiteral("LogicalNot"); }
    QString displayName() const override
    {
        return QCoreApplication::translate("HLProcChModuleLogicalNotConfigParamPlugin", "NOT");
    }
    QString description() const override
    {
        // Goes through the registered kinds because the NOT module's plugin class is defined
        // further down and cannot be named here. The text therefore depends on registerKinds():
        // while the kind is not in the family, the lookup gives null and the description is empty.
        const HLProcChModulePlugin *kind = findPlugin(logicalNotId());
        return kind ? kind->description() : QString();
    }
    bool isOptional() const override { return false; }
    HLConfigProcChModuleCalcParam *createParam(HLConfigProcChModule *module) const override
    {
        return new HLProcChModuleLogicalNotConfigParam(module);
    }

private:
    // This class describes a parameter and does not derive from HLProcChModulePlugin, so the
    // statics of that class are out of reach by their bare names. The two forwarders make them
    // callable in description().
    static const HLProcChModulePlugin *findPlugin(const QString &id) { return HLProcChModulePlugin::findPlugin(id); }
    static QString logicalNotId() { return HLProcChModulePlugin::logicalNotId(); }
    HLProcChModuleLogicalNotConfigParamPlugin() = default;
};

const HLConfigProcChModuleCalcParamPlugin *HLProcChModuleLogicalNotConfigParam::plugin() const
{
    return &HLProcChModuleLogicalNotConfigParamPlugin::instance();
}

class HLProcChModuleLogicalNotConfig final : public HLConfigProcChModuleInstPerCh
{
public:
    HLProcChModuleLogicalNotConfig(HLConfig *root, const HLProcChModulePlugin &plugin)
        : HLConfigProcChModuleInstPerCh(root, plugin)
    {
        // The input reference asks the module for its root while the constructor is still running.
        // That works because the base constructor has already finished with the root it was given,
        // so this call cannot move into the initializer list ahead of the base.
        setInputRefs(new HLProcChModuleLogicalNotInChannelsParentRef(this));
        createDefaultCalcParams();
    }
    QList<const HLConfigProcChModuleCalcParamPlugin *> calcParamPlugins() const override
    {
        return {&HLProcChModuleLogicalNotConfigParamPlugin::instance()};
    }
};

// The logical inverse of every discrete or state event input.
class HLProcChModuleLogicalNotPlugin final : public HLProcChModulePlugin
{
    HL_PLUGIN_SINGLETON(HLProcChModuleLogicalNotPlugin)
public:
    QString typeId() const override { return logicalNotId(); }
    QString displayName() const override
    {
        return QCoreApplication::translate("HLProcChModuleLogicalNotPlugin", "Logical NOT");
    }
    QString description() const override
    {
        return QCoreApplication::translate("HLProcChModuleLogicalNotPlugin",
                                           "Calculates logical NOT operation for selected discrete or event channels.");
    }
    HLConfigProcChModule *createConfig(HLConfig *root) const override
    {
        return new HLProcChModuleLogicalNotConfig(root, *this);
    }

private:
    HLProcChModuleLogicalNotPlugin() = default;
};

// The running statistics: one optional kind each, outputs with the input's data description.
class TotalCurParamsKind : public HLConfigProcChModuleCalcParamPlugin
{
public:
    // One factory for the three statistics below. The body comes after TotalCurParamsParam, since
    // it has to construct one.
    HLConfigProcChModuleCalcParam *createParam(HLConfigProcChModule *module) const override;
};

class TotalCurParamsParam final : public HLConfigProcChModuleInstPerChCalcParam
{
public:
    // Keeps the address of the kind and not a copy, so the kind must outlive the parameter. The
    // three kinds that exist are function-local statics, which meet this; a temporary kind would
    // leave a dangling pointer.
    TotalCurParamsParam(HLConfigProcChModule *module, const TotalCurParamsKind &kind)
        : HLConfigProcChModuleInstPerChCalcParam(module)
        , m_kind(&kind)
    {}
    // The stored kind is all that tells an average from a maximum or a minimum. A parameter
    // created by the maximum kind, for instance, answers "totalmax" to plugin()->paramId(), and
    // code that has to choose the calculation can go by that id.
    const HLConfigProcChModuleCalcParamPlugin *plugin() const override { return m_kind; }
    HLConfigChannel *createOutChannel(HLConfigChannel *inChannel) override
    {
        return new HLConfigProcChannelSingleIn(this, inChannel, new HLConfigChannelDataDescrInChannelCopy(inChannel));
    }

private:
    const TotalCurParamsKind *m_kind;
};

HLConfigProcChModuleCalcParam *TotalCurParamsKind::createParam(HLConfigProcChModule *module) const
{
    // Here *this is the concrete statistic the call was made on, so a new kind derived from this
    // class gets a working createParam() without writing one.
    return new TotalCurParamsParam(module, *this);
}

class HLProcChModuleTotalCurParamsAvgPlugin final : public TotalCurParamsKind
{
public:
    static const HLProcChModuleTotalCurParamsAvgPlugin &instance()
    {
        static const HLProcChModuleTotalCurParamsAvgPlugin kind;
        return kind;
    }
    // The id comes from a public static of HLProcChModulePlugin because this class sits in an
    // unnamed namespace: code in another source file can name the parameter through that static,
    // but not through this class.
    QString paramId() const override { return HLProcChModulePlugin::totalAvgParamId(); }
    QString displayName() const override
    {
        return QCoreApplication::translate("HLProcChModuleTotalCurParamsAvgPlugin", "Average");
    }
    QString description() const override
    {
        return QCoreApplication::translate("HLProcChModuleTotalCurParamsAvgPlugin",
                                           "Total average value of signal samples");
    }
};

class HLProcChModuleTotalCurParamsMaxPlugin final : public TotalCurParamsKind
{
public:
    static const HLProcChModuleTotalCurParamsMaxPlugin &instance()
    {
        static const HLProcChModuleTotalCurParamsMaxPlugin kind;
        return kind;
    }
    QString paramId() const override { return HLProcChModulePlugin::totalMaxParamId(); }
    QString displayName() const override
    {
        return QCoreApplication::translate("HLProcChModuleTotalCurParamsMaxPlugin", "Maximum");
    }
    QString description() const override
    {
        return QCoreApplication::translate("HLProcChModuleTotalCurParamsMaxPlugin", "Maximum value of all samples");
    }
    // Maximum and minimum both answer false, so they have to be switched on in a new module. The
    // average does not override this and keeps the answer of the base class.
    bool isDefaultEnabled() const override { return false; }
};

class HLProcChModuleTotalCurParamsMinPlugin final : public TotalCurParamsKind
{
public:
    static const HLProcChModuleTotalCurParamsMinPlugin &instance()
    {
        static const HLProcChModuleTotalCurParamsMinPlugin kind;
        return kind;
    }
    QString paramId() const override { return HLProcChModulePlugin::totalMinParamId(); }
    QString displayName() const override
    {
        return QCoreApplication::translate("HLProcChModuleTotalCurParamsMinPlugin", "Minumum");
    }
    QString description() const override
    {
        return QCoreApplication::translate("HLProcChModuleTotalCurParamsMinPlugin", "Minumum value of all samples");
    }
    bool isDefaultEnabled() const override { return false; }
};

class HLProcChModuleTotalCurParamsConfig final : public HLConfigProcChModuleInstPerCh
{
public:
    HLProcChModuleTotalCurParamsConfig(HLConfig *root, const HLProcChModulePlugin &plugin)
        : HLConfigProcChModuleInstPerCh(root, plugin)
    {
        HLConfigChannelsCtl *ctl = HLConfigChannelsCtl::fromRoot(root);
        // Takes the analog inputs in general through the plain parent reference, where the frame
        // modules use the framed inputs reference: a running statistic does not need the signal to
        // be cut into frames.
        setInputRefs(new HLConfigProcChModuleInChannelParentRef(this, ctl ? ctl->analogInChannelsRef() : nullptr));
        createDefaultCalcParams();
    }
    QList<const HLConfigProcChModuleCalcParamPlugin *> calcParamPlugins() const override
    {
        // Each statistic listed here is a separate parameter with its own output for an input.
        // With two inputs and the average and maximum enabled, that makes four output channels. A
        // fourth statistic needs an entry here as well as its class, or the module will not offer
        // it.
        return {&HLProcChModuleTotalCurParamsAvgPlugin::instance(), &HLProcChModuleTotalCurParamsMaxPlugin::instance(),
                &HLProcChModuleTotalCurParamsMinPlugin::instance()};
    }
};

// The running average, maximum and minimum of every analog input since the start of the run.
class HLProcChModuleTotalCurParamsPlugin final : public HLProcChModulePlugin
{
    HL_PLUGIN_SINGLETON(HLProcChModuleTotalCurParamsPlugin)
public:
    QString typeId() const override { return totalCurParamsId(); }
    QString displayName() const override
    {
        return QCoreApplication::translate("HLProcChModuleTotalCurParamsPlugin", "Total Current Values");
    }
    QString shortName() const override
    {
        return QCoreApplication::translate("HLProcChModuleTotalCurParamsPlugin", "Total Values");
    }
    QString description() const override
    {
        // The compiler joins the adjacent literals into one source text, and so into one
        // translation entry. Breaking the lines elsewhere changes nothing, but adding or dropping
        // a space at a join changes the key.
        return QCoreApplication::translate(
            "HLProcChModuleTotalCurParamsPlugin",
            "Calculates total parameters (average, maximum, minum) of channel samples from beginnig of experimet to "
            "current moment with frequency of original signal.");
    }
    HLConfigProcChModule *createConfig(HLConfig *root) const override
    {
        return new HLProcChModuleTotalCurParamsConfig(root, *this);
    }

private:
    HLProcChModuleTotalCurParamsPlugin() = default;
};

// Edge and level events of every discrete input.
class HLProcChModuleDiscreteEventPlugin final : public HLProcChModulePlugin
{
    HL_PLUGIN_SINGLETON(HLProcChModuleDiscreteEventPlugin)
public:
    QString typeId() const override { return discreteEventId(); }
    QString displayName() const override
    {
        return QCoreApplication::translate("HLProcChModuleDiscreteEventPlugin", "Discrete Data Event");
    }
    QString description() const override
    {
        return QCoreApplication::translate("HLProcChModuleDiscreteEventPlugin",
                                           "Generates event based on edges or levels of discrete channels.");
    }
    HLConfigProcChModule *createConfig(HLConfig *root) const override
    {
        return new HLProcChModuleDiscreteEventConfig(root, *this);
    }

private:
    HLProcChModuleDiscreteEventPlugin() = default;
};

// A comparator with hysteresis from every analog input to a discrete output.
class HLProcChModuleAnalogToDiscretePlugin final : public HLProcChModulePlugin
{
    HL_PLUGIN_SINGLETON(HLProcChModuleAnalogToDiscretePlugin)
public:
    QString typeId() const override { return analogToDiscreteId(); }
    QString displayName() const override
    {
        return QCoreApplication::translate("HLProcChModuleAnalogToDiscretePlugin", "Analog to discrete");
    }
    QString description() const override
    {
        return QCoreApplication::translate("HLProcChModuleAnalogToDiscretePlugin",
                                           "Converts analog date to discrete using two thresholds");
    }
    HLConfigProcChModule *createConfig(HLConfig *root) const override
    {
        return new HLProcChModuleAnalogToDiscreteConfig(root, *this);
    }

private:
    HLProcChModuleAnalogToDiscretePlugin() = default;
};

// The running integral of every analog input.
class HLProcChModuleTimeIntegrationPlugin final : public HLProcChModulePlugin
{
    HL_PLUGIN_SINGLETON(HLProcChModuleTimeIntegrationPlugin)
public:
    QString typeId() const override { return timeIntegrationId(); }
    QString displayName() const override
    {
        return QCoreApplication::translate("HLProcChModuleTimeIntegrationPlugin", "Time domain integration");
    }
    QString description() const override
    {
        return QCoreApplication::translate("HLProcChModuleTimeIntegrationPlugin",
                                           "Calculates signal integral in time domain as sum value * dt");
    }
    HLConfigProcChModule *createConfig(HLConfig *root) const override
    {
        return new HLProcChModuleTimeIntegrationConfig(root, *this);
    }

private:
    HLProcChModuleTimeIntegrationPlugin() = default;
};
} // namespace

namespace {
// Sum, difference, product and quotient of analog channel pairs.
class HLProcChModulePairMathOpPlugin final : public HLProcChModulePlugin
{
    HL_PLUGIN_SINGLETON(HLProcChModulePairMathOpPlugin)
public:
    QString typeId() const override { return pairMathOpId(); }
    QString displayName() const override
    {
        // QT_TRANSLATE_NOOP just marks the literal for extraction and returns it unchanged. The
        // lookup happens in tr_() on each call, so the text follows the translator installed at
        // that moment.
        return tr_(QT_TRANSLATE_NOOP("HLProcChModulePairMathOpPlugin", "Pair math operations"));
    }
    QString shortName() const override
    {
        return tr_(QT_TRANSLATE_NOOP("HLProcChModulePairMathOpPlugin", "Pair math op"));
    }
    QString description() const override
    {
        return tr_(QT_TRANSLATE_NOOP("HLProcChModulePairMathOpPlugin",
                                     "Calculates mathematical oparations (addition, substraction, multiplication, "
                                     "division) for channels in pairs"));
    }
    // The new config has a separate parameter plugin for each operation, from addPlugin() to
    // divPlugin(). The arithmetic itself comes from the parameter's createOp(), so this plugin
    // knows nothing about it.
    HLConfigProcChModule *createConfig(HLConfig *root) const override
    {
        return new HLProcChModulePairMathOpConfig(root, *this);
    }

private:
    // The context here must equal the first argument of the QT_TRANSLATE_NOOP calls above.
    // Extraction files a text under the macro's context and this function searches under its own;
    // if they differ, nothing is found and the English text is shown.
    static QString tr_(const char *text) { return QCoreApplication::translate("HLProcChModulePairMathOpPlugin", text); }
    HLProcChModulePairMathOpPlugin() = default;
};

// AND, OR and XOR of discrete or event channel pairs.
class HLProcChModulePairLogicalOpPlugin final : public HLProcChModulePlugin
{
    HL_PLUGIN_SINGLETON(HLProcChModulePairLogicalOpPlugin)
public:
    QString typeId() const override { return pairLogicalOpId(); }
    QString displayName() const override
    {
        return tr_(QT_TRANSLATE_NOOP("HLProcChModulePairLogicalOpPlugin", "Pair logical operations"));
    }
    QString shortName() const override
    {
        return tr_(QT_TRANSLATE_NOOP("HLProcChModulePairLogicalOpPlugin", "Pair logical op"));
    }
    QString description() const override
    {
        return tr_(QT_TRANSLATE_NOOP("HLProcChModulePairLogicalOpPlugin",
                                     "Calculates logical oparations (OR, AND, XOR) for discrete channels in pairs"));
    }
    HLConfigProcChModule *createConfig(HLConfig *root) const override
    {
        return new HLProcChModulePairLogicalOpConfig(root, *this);
    }

private:
    // Each plugin that uses this pattern has its own tr_(), because the context is the plugin's
    // name. When a plugin is copied to start a new one, the context has to be changed both here
    // and in the macros.
    static QString tr_(const char *text)
    {
        return QCoreApplication::translate("HLProcChModulePairLogicalOpPlugin", text);
    }
    HLProcChModulePairLogicalOpPlugin() = default;
};
} // namespace
namespace {
// Alarm events of analog channels against setpoints.
class HLProcChModuleSetpointPlugin final : public HLProcChModulePlugin
{
    HL_PLUGIN_SINGLETON(HLProcChModuleSetpointPlugin)
public:
    QString typeId() const override { return setpointId(); }
    // There is no shortName() override, so this text serves as the short name too and should stay
    // brief.
    QString displayName() const override { return tr_(QT_TRANSLATE_NOOP("HLProcChModuleSetpointPlugin", "Setpoint")); }
    QString description() const override
    {
        return tr_(QT_TRANSLATE_NOOP("HLProcChModuleSetpointPlugin",
                                     "Module compares input channels data values with setpoint condition and generate "
                                     "alarm events on setpoint condition fail."));
    }
    HLConfigProcChModule *createConfig(HLConfig *root) const override
    {
        return new HLProcChModuleSetpointConfig(root, *this);
    }

private:
    static QString tr_(const char *text) { return QCoreApplication::translate("HLProcChModuleSetpointPlugin", text); }
    HLProcChModuleSetpointPlugin() = default;
};

// Events counted into an analog counter sampled every update interval.
class HLProcChModuleEventCounterPlugin final : public HLProcChModulePlugin
{
    HL_PLUGIN_SINGLETON(HLProcChModuleEventCounterPlugin)
public:
    QString typeId() const override { return eventCounterId(); }
    QString displayName() const override
    {
        return tr_(QT_TRANSLATE_NOOP("HLProcChModuleEventCounterPlugin", "Event counter"));
    }
    QString description() const override
    {
        // The reset and direction inputs mentioned in this text belong to the config that
        // createConfig() returns; the plugin has no part in setting them up.
        return tr_(QT_TRANSLATE_NOOP(
            "HLProcChModuleEventCounterPlugin",
            "Calculates event count with conversion to analog data and optional reset and direction inputs"));
    }
    HLConfigProcChModule *createConfig(HLConfig *root) const override
    {
        return new HLProcChModuleEventCounterConfig(root, *this);
    }

private:
    static QString tr_(const char *text)
    {
        return QCoreApplication::translate("HLProcChModuleEventCounterPlugin", text);
    }
    HLProcChModuleEventCounterPlugin() = default;
};

// Weighted events per fixed interval, as an analog channel.
class HLProcChModuleEventsPerIntervalPlugin final : public HLProcChModulePlugin
{
    HL_PLUGIN_SINGLETON(HLProcChModuleEventsPerIntervalPlugin)
public:
    QString typeId() const override { return eventsPerIntervalId(); }
    QString displayName() const override
    {
        return tr_(QT_TRANSLATE_NOOP("HLProcChModuleEventsPerIntervalPlugin", "Events per interval"));
    }
    QString description() const override
    {
        return tr_(QT_TRANSLATE_NOOP("HLProcChModuleEventsPerIntervalPlugin",
                                     "Calculates event count per interval with conversion to analog data"));
    }
    HLConfigProcChModule *createConfig(HLConfig *root) const override
    {
        return new HLProcChModuleEventsPerIntervalConfig(root, *this);
    }

private:
    static QString tr_(const char *text)
    {
        return QCoreApplication::translate("HLProcChModuleEventsPerIntervalPlugin", text);
    }
    HLProcChModuleEventsPerIntervalPlugin() = default;
};
} // namespace
namespace {
// A list of states, one event channel per state.
class HLProcChModuleFSMPlugin final : public HLProcChModulePlugin
{
    HL_PLUGIN_SINGLETON(HLProcChModuleFSMPlugin)
public:
    QString typeId() const override { return fsmId(); }
    QString displayName() const override { return tr_(QT_TRANSLATE_NOOP("HLProcChModuleFSMPlugin", "State Machine")); }
    QString description() const override
    {
        // The macro needs a literal as its argument, since extraction reads the source text. A
        // string built at run time could be passed to tr_(), but it would never reach the
        // translation files.
        return tr_(
            QT_TRANSLATE_NOOP("HLProcChModuleFSMPlugin", "State machine wich generate separate event on each state"));
    }
    HLConfigProcChModule *createConfig(HLConfig *root) const override
    {
        return new HLProcChModuleFSMConfig(root, *this);
    }

private:
    static QString tr_(const char *text) { return QCoreApplication::translate("HLProcChModuleFSMPlugin", text); }
    HLProcChModuleFSMPlugin() = default;
};
} // namespace
namespace {
// Windowed DC and AC values of every frame.
class HLProcChModuleACDCPlugin final : public HLProcChModulePlugin
{
    HL_PLUGIN_SINGLETON(HLProcChModuleACDCPlugin)
public:
    QString typeId() const override { return acdcId(); }
    QString displayName() const override { return tr_(QT_TRANSLATE_NOOP("HLProcChModuleACDCPlugin", "AC/DC")); }
    // Not passed through translation, so it is the same in every language. It happens to equal the
    // string from acdcId(), but the two are independent: this one may be changed for display, the
    // id may not.
    QString shortName() const override { return QStringLiteral("ACDC"); }
    QString description() const override
    {
        // Three translation entries joined at run time, so each sentence is translated by itself
        // and a missing translation leaves just that sentence in English.
        return tr_(QT_TRANSLATE_NOOP(
                   "HLProcChModuleACDCPlugin",
                   "Module extracts constant (DC) and alternating (AC) components from analogue signal frame.")) +
               tr_(QT_TRANSLATE_NOOP(
                   "HLProcChModuleACDCPlugin",
                   "Module can also calculate based on AC to DC ratio parametrs such as pulsation factor.")) +
               tr_(QT_TRANSLATE_NOOP("HLProcChModuleACDCPlugin",
                                     "Windows function is used for smoothing leakages in accaunt of noninteger number "
                                     "of sampled alternating signal periods."));
    }
    HLConfigProcChModule *createConfig(HLConfig *root) const override
    {
        return new HLProcChModuleACDCConfig(root, *this);
    }

private:
    static QString tr_(const char *text) { return QCoreApplication::translate("HLProcChModuleACDCPlugin", text); }
    HLProcChModuleACDCPlugin() = default;
};

// The amplitude and phase spectrum of every frame.
class HLProcChModuleFFTPlugin final : public HLProcChModulePlugin
{
    HL_PLUGIN_SINGLETON(HLProcChModuleFFTPlugin)
public:
    QString typeId() const override { return fftId(); }
    QString displayName() const override { return tr_(QT_TRANSLATE_NOOP("HLProcChModuleFFTPlugin", "Spectrum")); }
    QString description() const override
    {
        // The second entry has the same wording as one in the AC/DC plugin but is filed under this
        // plugin's context. Each needs its own translation, and editing one does not affect the
        // other.
        return tr_(QT_TRANSLATE_NOOP("HLProcChModuleFFTPlugin",
                                     "Module calculate signal amplitude and phase spectrum based on signal frame.")) +
               tr_(QT_TRANSLATE_NOOP("HLProcChModuleFFTPlugin",
                                     "Windows function is used for smoothing leakages in accaunt of noninteger number "
                                     "of sampled alternating signal periods."));
    }
    HLConfigProcChModule *createConfig(HLConfig *root) const override
    {
        return new HLProcChModuleFFTConfig(root, *this);
    }

private:
    static QString tr_(const char *text) { return QCoreApplication::translate("HLProcChModuleFFTPlugin", text); }
    HLProcChModuleFFTPlugin() = default;
};

// The strongest line of every spectrum and its distortion figures.
class HLProcChModuleSpectralFreqPlugin final : public HLProcChModulePlugin
{
    HL_PLUGIN_SINGLETON(HLProcChModuleSpectralFreqPlugin)
public:
    QString typeId() const override { return spectralFreqId(); }
    // Also the short name, as this kind does not override shortName().
    QString displayName() const override
    {
        return tr_(QT_TRANSLATE_NOOP("HLProcChModuleSpectralFreqPlugin", "Spectral Parameters"));
    }
    QString description() const override
    {
        return tr_(QT_TRANSLATE_NOOP("HLProcChModuleSpectralFreqPlugin",
                                     "Module calculate single frequency  parameters (Amplitude, Frequency, SNR, THD "
                                     "etc) by signal spectruem"));
    }
    HLConfigProcChModule *createConfig(HLConfig *root) const override
    {
        return new HLProcChModuleSpectralFreqConfig(root, *this);
    }

private:
    static QString tr_(const char *text)
    {
        return QCoreApplication::translate("HLProcChModuleSpectralFreqPlugin", text);
    }
    HLProcChModuleSpectralFreqPlugin() = default;
};
} // namespace

// A new kind takes effect only with a line here. The plugin classes sit in unnamed namespaces, so
// no other source file can reach their instance() to add them, and until a kind is added a saved
// module with its type key is not recognised. The function stands at the end because it needs all
// of those classes defined.
void HLProcChModulePlugin::registerKinds()
{
    // Has to be a reference: plain auto would ask for a copy, and the kinds would be added to that
    // instead of to the shared family.
    auto &family = HLPluginFamily<HLProcChModulePlugin>::instance();
    family.add(HLProcChModuleAvgPlugin::instance());
    family.add(HLProcChModuleLinearTransfPlugin::instance());
    family.add(HLProcChModulePairMathOpPlugin::instance());
    family.add(HLProcChModulePairLogicalOpPlugin::instance());
    // The NOT parameter depends on this entry too, as it reads its description from the registered
    // kind.
    family.add(HLProcChModuleLogicalNotPlugin::instance());
    family.add(HLProcChModuleTotalCurParamsPlugin::instance());
    family.add(HLProcChModuleDiscreteEventPlugin::instance());
    family.add(HLProcChModuleSetpointPlugin::instance());
    family.add(HLProcChModuleEventCounterPlugin::instance());
    family.add(HLProcChModuleEventsPerIntervalPlugin::instance());
    family.add(HLProcChModuleAnalogToDiscretePlugin::instance());
    family.add(HLProcChModuleValueChangePlugin::instance());
    family.add(HLProcChModuleTimeIntegrationPlugin::instance());
    family.add(HLProcChModuleFSMPlugin::instance());
    family.add(HLProcChModuleACDCPlugin::instance());
    family.add(HLProcChModuleFFTPlugin::instance());
    family.add(HLProcChModuleSpectralFreqPlugin::instance());
}
