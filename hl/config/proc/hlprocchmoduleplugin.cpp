#include "hl/config/proc/hlprocchmoduleplugin.h"

#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/config/proc/hlconfigstoredelement.h"
#include "hl/config/proc/hlprocchmoduleacdcconfig.h"
#include "hl/config/proc/hlprocchmodulefftconfig.h"
#include "hl/config/proc/hlprocchmodulespectralfreqconfig.h"

#include <QCoreApplication>

HLProcChModulePlugin::~HLProcChModulePlugin() = default;

QString HLProcChModulePlugin::shortName() const
{
    return displayName();
}

const HLProcChModulePlugin::List &HLProcChModulePlugin::plugins()
{
    return HLPluginFamily<HLProcChModulePlugin>::instance().plugins();
}

const HLProcChModulePlugin *HLProcChModulePlugin::findPlugin(const List &list, const QString &typeId)
{
    return HLPluginFamily<HLProcChModulePlugin>::find(typeId, list);
}

const HLProcChModulePlugin *HLProcChModulePlugin::findPlugin(const QString &typeId)
{
    return findPlugin(plugins(), typeId);
}

HLConfigProcChModule *HLProcChModulePlugin::configFromJson(const List &list, const QJsonObject &json, HLConfig *root,
                                                           AcqError &err)
{
    const HLProcChModulePlugin *plugin = findPlugin(list, HLConfigProcChModule::typeKeyFromJson(json));
    if (!plugin)
        return nullptr;
    HLConfigProcChModule *module = plugin->createConfig(root);
    if (module)
        module->load(json, err);
    return module;
}

HLConfigProcChModule *HLProcChModulePlugin::configFromJson(const QJsonObject &json, HLConfig *root, AcqError &err)
{
    return configFromJson(plugins(), json, root, err);
}

QString HLProcChModulePlugin::avgId()
{
    return QStringLiteral("Avg");
}

QString HLProcChModulePlugin::valueChangeId()
{
    return QStringLiteral("proc_value_change");
}

QString HLProcChModulePlugin::acdcId()
{
    return QStringLiteral("ACDC");
}

QString HLProcChModulePlugin::fftId()
{
    return QStringLiteral("FFT");
}

QString HLProcChModulePlugin::spectralFreqId()
{
    return QStringLiteral("SpectralFreqParams");
}

HLConfigProcChModuleStored::HLConfigProcChModuleStored(HLConfig *root, const HLProcChModulePlugin &plugin)
    : HLConfigProcChModule(root, plugin)
{}

HLConfigProcChModuleStored::~HLConfigProcChModuleStored() = default;

QList<const HLConfigProcChModuleCalcParamPlugin *> HLConfigProcChModuleStored::calcParamPlugins() const
{
    return {};
}

void HLConfigProcChModuleStored::loadNamedConfig(const QJsonObject &json, AcqError &)
{
    m_json = json;
}

void HLConfigProcChModuleStored::saveNamedConfig(QJsonObject &json)
{
    // The id and the name are written by the bases (the name may have been made unique on insertion).
    hlWriteStoredElement(json, m_json, typeKey());
}

void HLConfigProcChModuleStored::loadInput(const QJsonObject &, AcqError &) {}

void HLConfigProcChModuleStored::saveInput(QJsonObject &) {}

namespace {
// The modules that reduce every frame of a framed analog input to one value: one parameter kind, one output
// per input channel with one value per frame, nothing stored beyond the per-channel base. Kind is the module
// kind; it gives the parameter's id and its texts.
template <class Kind> class FrameModuleParamPlugin;

template <class Kind> class FrameModuleParam final : public HLConfigProcChModuleInstPerChCalcParam
{
public:
    using HLConfigProcChModuleInstPerChCalcParam::HLConfigProcChModuleInstPerChCalcParam;

    const HLConfigProcChModuleCalcParamPlugin *plugin() const override
    {
        return &FrameModuleParamPlugin<Kind>::instance();
    }
    HLConfigChannel *createOutChannel(HLConfigChannel *inChannel) override
    {
        return new HLConfigProcChannelSingleIn(this, inChannel, new HLConfigChannelDataDescrPointPerFrame(inChannel));
    }
};

template <class Kind> class FrameModuleParamPlugin final : public HLConfigProcChModuleCalcParamPlugin
{
public:
    static const FrameModuleParamPlugin &instance()
    {
        static const FrameModuleParamPlugin plugin;
        return plugin;
    }
    QString paramId() const override { return Kind::paramId(); }
    QString displayName() const override { return Kind::instance().displayName(); }
    QString description() const override { return Kind::instance().description(); }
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
    FrameModuleConfig(HLConfig *root, const Kind &kind)
        : HLConfigProcChModuleInstPerCh(root, kind)
    {
        setInputRefs(new HLConfigProcChModuleFramedInChannelsRef(this));
        createDefaultCalcParams();
    }
    QList<const HLConfigProcChModuleCalcParamPlugin *> calcParamPlugins() const override
    {
        return {&FrameModuleParamPlugin<Kind>::instance()};
    }
};

class HLProcChModuleAvgPlugin;
class HLProcChModuleValueChangePlugin;
using HLProcChModuleAvgConfig = FrameModuleConfig<HLProcChModuleAvgPlugin>;
using HLProcChModuleValueChangeConfig = FrameModuleConfig<HLProcChModuleValueChangePlugin>;

// The mean of every frame ("avg").
class HLProcChModuleAvgPlugin final : public HLProcChModulePlugin
{
    HL_PLUGIN_SINGLETON(HLProcChModuleAvgPlugin)
public:
    static QString paramId() { return QStringLiteral("avg"); }
    QString typeId() const override { return avgId(); }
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
} // namespace

// Each kind: type id, display name, short name (null: the display name) and description, translated in the
// context of the kind's class name, where each text is marked with QT_TRANSLATE_NOOP for the translators. Until
// a kind's configuration is built, its modules keep their element.
#define HL_PROC_KIND(Kind, id, name, shortText, descr)                                                                 \
    namespace {                                                                                                        \
    class Kind final : public HLProcChModulePlugin                                                                     \
    {                                                                                                                  \
        HL_PLUGIN_SINGLETON(Kind)                                                                                      \
    public:                                                                                                            \
        QString typeId() const override { return QStringLiteral(id); }                                                 \
        QString displayName() const override { return tr_(name); }                                                     \
        QString shortName() const override { return shortText; }                                                       \
        QString description() const override { return descr; }                                                         \
        HLConfigProcChModule *createConfig(HLConfig *root) const override                                              \
        {                                                                                                              \
            return new HLConfigProcChModuleStored(root, *this);                                                        \
        }                                                                                                              \
                                                                                                                       \
    private:                                                                                                           \
        static QString tr_(const char *text) { return QCoreApplication::translate(#Kind, text); }                      \
        Kind() = default;                                                                                              \
    };                                                                                                                 \
    }

HL_PROC_KIND(HLProcChModuleLinearTransfPlugin, "LinTransf",
             QT_TRANSLATE_NOOP("HLProcChModuleLinearTransfPlugin", "Linear Transformation"), displayName(),
             tr_(QT_TRANSLATE_NOOP("HLProcChModuleLinearTransfPlugin",
                                   "Input signal Linear transformation with constant coefficients")))
HL_PROC_KIND(
    HLProcChModulePairMathOpPlugin, "PairMathOp",
    QT_TRANSLATE_NOOP("HLProcChModulePairMathOpPlugin", "Pair math operations"),
    tr_(QT_TRANSLATE_NOOP("HLProcChModulePairMathOpPlugin", "Pair math op")),
    tr_(QT_TRANSLATE_NOOP("HLProcChModulePairMathOpPlugin",
                          "Calculates mathematical oparations (addition, substraction, multiplication, division) for "
                          "channels in pairs")))
HL_PROC_KIND(HLProcChModulePairLogicalOpPlugin, "proc_logic_pair_ops",
             QT_TRANSLATE_NOOP("HLProcChModulePairLogicalOpPlugin", "Pair logical operations"),
             tr_(QT_TRANSLATE_NOOP("HLProcChModulePairLogicalOpPlugin", "Pair logical op")),
             tr_(QT_TRANSLATE_NOOP("HLProcChModulePairLogicalOpPlugin",
                                   "Calculates logical oparations (OR, AND, XOR) for discrete channels in pairs")))
HL_PROC_KIND(HLProcChModuleLogicalNotPlugin, "proc_logic_not",
             QT_TRANSLATE_NOOP("HLProcChModuleLogicalNotPlugin", "Logical NOT"), displayName(),
             tr_(QT_TRANSLATE_NOOP("HLProcChModuleLogicalNotPlugin",
                                   "Calculates logical NOT operation for selected discrete or event channels.")))
HL_PROC_KIND(
    HLProcChModuleTotalCurParamsPlugin, "TotalCurParams",
    QT_TRANSLATE_NOOP("HLProcChModuleTotalCurParamsPlugin", "Total Current Values"),
    tr_(QT_TRANSLATE_NOOP("HLProcChModuleTotalCurParamsPlugin", "Total Values")),
    tr_(QT_TRANSLATE_NOOP("HLProcChModuleTotalCurParamsPlugin",
                          "Calculates total parameters (average, maximum, minum) of channel samples from beginnig of "
                          "experimet to current moment with frequency of original signal.")))
HL_PROC_KIND(HLProcChModuleDiscreteEventPlugin, "proc_discr_evt",
             QT_TRANSLATE_NOOP("HLProcChModuleDiscreteEventPlugin", "Discrete Data Event"), displayName(),
             tr_(QT_TRANSLATE_NOOP("HLProcChModuleDiscreteEventPlugin",
                                   "Generates event based on edges or levels of discrete channels.")))
HL_PROC_KIND(HLProcChModuleSetpointPlugin, "proc_setpoint",
             QT_TRANSLATE_NOOP("HLProcChModuleSetpointPlugin", "Setpoint"), displayName(),
             tr_(QT_TRANSLATE_NOOP(
                 "HLProcChModuleSetpointPlugin",
                 "Module compares input channels data values with setpoint condition and generate alarm events on "
                 "setpoint condition fail.")))
HL_PROC_KIND(HLProcChModuleEventCounterPlugin, "proc_evt_counter",
             QT_TRANSLATE_NOOP("HLProcChModuleEventCounterPlugin", "Event counter"), displayName(),
             tr_(QT_TRANSLATE_NOOP(
                 "HLProcChModuleEventCounterPlugin",
                 "Calculates event count with conversion to analog data and optional reset and direction inputs")))
HL_PROC_KIND(HLProcChModuleEventsPerIntervalPlugin, "proc_evts_per_interval",
             QT_TRANSLATE_NOOP("HLProcChModuleEventsPerIntervalPlugin", "Events per interval"), displayName(),
             tr_(QT_TRANSLATE_NOOP("HLProcChModuleEventsPerIntervalPlugin",
                                   "Calculates event count per interval with conversion to analog data")))
HL_PROC_KIND(HLProcChModuleAnalogToDiscretePlugin, "proc_ana_to_dig",
             QT_TRANSLATE_NOOP("HLProcChModuleAnalogToDiscretePlugin", "Analog to discrete"), displayName(),
             tr_(QT_TRANSLATE_NOOP("HLProcChModuleAnalogToDiscretePlugin",
                                   "Converts analog date to discrete using two thresholds")))
HL_PROC_KIND(HLProcChModuleTimeIntegrationPlugin, "proc_time_integr",
             QT_TRANSLATE_NOOP("HLProcChModuleTimeIntegrationPlugin", "Time domain integration"), displayName(),
             tr_(QT_TRANSLATE_NOOP("HLProcChModuleTimeIntegrationPlugin",
                                   "Calculates signal integral in time domain as sum value * dt")))
HL_PROC_KIND(HLProcChModuleFSMPlugin, "proc_state_machine",
             QT_TRANSLATE_NOOP("HLProcChModuleFSMPlugin", "State Machine"), displayName(),
             tr_(QT_TRANSLATE_NOOP("HLProcChModuleFSMPlugin",
                                   "State machine wich generate separate event on each state")))
namespace {
// Windowed DC and AC values of every frame.
class HLProcChModuleACDCPlugin final : public HLProcChModulePlugin
{
    HL_PLUGIN_SINGLETON(HLProcChModuleACDCPlugin)
public:
    QString typeId() const override { return acdcId(); }
    QString displayName() const override { return tr_(QT_TRANSLATE_NOOP("HLProcChModuleACDCPlugin", "AC/DC")); }
    QString shortName() const override { return QStringLiteral("ACDC"); }
    QString description() const override
    {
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

void HLProcChModulePlugin::registerKinds()
{
    auto &family = HLPluginFamily<HLProcChModulePlugin>::instance();
    family.add(HLProcChModuleAvgPlugin::instance());
    family.add(HLProcChModuleLinearTransfPlugin::instance());
    family.add(HLProcChModulePairMathOpPlugin::instance());
    family.add(HLProcChModulePairLogicalOpPlugin::instance());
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
