/*
 * Turns type keys into the configurations, run-time objects and editors of a data view. A private
 * class per kind answers the factory calls: createConfig makes the configuration, createElement or
 * createObject the object that runs it, createConfigWidget its editor. The calls after
 * createConfig take a base pointer and cast it back to the kind's own configuration class. The
 * registerKinds functions fill two families with the kind instances, and HLDataviewPlugins reads
 * those families to list kinds and to rebuild configurations from JSON. Registration has to come
 * before the first load, since a key missing from its family yields null.
 */
#include "hl/dataview/hldataviewplugins.h"

#include "hl/dataview/elementeditors/hlvisgrouppanelconfigwidget.h"
#include "hl/dataview/elementeditors/hlvislabelconfigwidget.h"
#include "hl/dataview/elementeditors/hlvisledindicatorconfigwidget.h"
#include "hl/dataview/elementeditors/hlvisnumindicatorconfigwidget.h"
#include "hl/dataview/elementeditors/hlvispushbuttonconfigwidget.h"
#include "hl/dataview/elementeditors/hlvisswitchconfigwidget.h"
#include "hl/dataview/elementeditors/hlvistimepanelconfigwidget.h"
#include "hl/dataview/elements/hlvisgrouppanel.h"
#include "hl/dataview/elements/hlvisgrouppanelconfig.h"
#include "hl/dataview/elements/hlvislabel.h"
#include "hl/dataview/elements/hlvislabelconfig.h"
#include "hl/dataview/elements/hlvisledindicator.h"
#include "hl/dataview/elements/hlvisledindicatorconfig.h"
#include "hl/dataview/elements/hlvisnumindicator.h"
#include "hl/dataview/elements/hlvisnumindicatorconfig.h"
#include "hl/dataview/elements/hlvisnumindicators.h"
#include "hl/dataview/elements/hlvisnumindicatorsconfig.h"
#include "hl/dataview/elements/hlvispushbutton.h"
#include "hl/dataview/elements/hlvispushbuttonconfig.h"
#include "hl/dataview/elements/hlvisswitch.h"
#include "hl/dataview/elements/hlvisswitchconfig.h"
#include "hl/dataview/elementeditors/hlvisnumindicatorsconfigwidget.h"
#include "hl/dataview/grapheditors/hlspectrumgraphconfigwidget.h"
#include "hl/dataview/grapheditors/hltimegraphconfigwidget.h"
#include "hl/dataview/model/hlconfigdataview.h"
#include "hl/dataview/model/hlspectrumgraphconfig.h"
#include "hl/dataview/model/hltimegraphconfig.h"
#include "hl/dataview/model/hlvistimepanelconfig.h"
#include "hl/dataview/runtime/hldataviewexecui.h"
#include "hl/dataview/runtime/hlvistimepanel.h"
#include "hl/dataview/spectrumgraph/hlspectrumgraph.h"
#include "hl/dataview/timegraph/hltimegraph.h"
#include "hl/dataview/timegraph/hltimegraphtracegroup.h"

#include <QCoreApplication>

namespace {
using ElementFamily = HLPluginFamily<HLVisualElementPlugin>;
using SharedFamily = HLPluginFamily<HLDataviewSharedObjectPlugin>;

// Kind of the trace group that time graphs share. It has no translated texts: the base class shows
// typeId() as the display name, so the translation macro of the element kinds is not needed here.
class HLTimeGraphTraceGroupPlugin final : public HLDataviewSharedObjectPlugin
{
    HL_PLUGIN_SINGLETON(HLTimeGraphTraceGroupPlugin)
public:
    QString typeId() const override { return HLDataviewPlugins::timeGraphTraceGroupId(); }
    HLConfigDataviewSharedObject *createConfig(HLConfigDataview *dataview) const override
    {
        return new HLTimeGraphTraceGroupConfig(this, dataview);
    }
    HLDataviewSharedObject *createObject(HLConfigDataviewSharedObject *config, HLDataviewExecStdUI *ui) const override
    {
        // qobject_cast gives null both for a null config and for a configuration of another kind,
        // so either input leads to a null result instead of an object built on the wrong type. The
        // element kinds below rely on the same check.
        auto *group = qobject_cast<HLTimeGraphTraceGroupConfig *>(config);
        return group ? new HLTimeGraphTraceGroup(*group, ui) : nullptr;
    }
};

// The one fixed element: it owns the view interval of the data view.
class HLVisualElementTimePanelPlugin final : public HLVisualElementPlugin
{
    // Places the tr() texts in the context HLVisualElementPlugin, shared by the element kinds
    // here. The class has no Q_OBJECT of its own, so without this macro lupdate would file the
    // texts under the class name while tr() looked them up under the base class.
    Q_DECLARE_TR_FUNCTIONS(HLVisualElementPlugin)
    HL_PLUGIN_SINGLETON(HLVisualElementTimePanelPlugin)
public:
    // Taken from the accessor and not spelled out, so the key other code asks for and the key
    // found in the family cannot drift apart.
    QString typeId() const override { return HLDataviewPlugins::timePanelId(); }
    QString displayName() const override { return tr("Time control panel"); }
    QString description() const override
    {
        return tr("Display current visible interval and elements to change it in dataview mode");
    }
    // The one kind that overrides this; the other nine element kinds keep false and stay addable
    // and removable.
    bool isFixed() const override { return true; }
    // The unnamed flag is createNew: this kind builds the same configuration for a fresh element
    // and for one about to be loaded.
    HLConfigDataviewVisualElement *createConfig(HLConfigDataviewLayoutElement *element, bool) const override
    {
        return new HLVisTimePanelConfig(this, element);
    }
    HLDataviewVisualElement *createElement(HLConfigDataviewVisualElement *config, HLDataviewExecStdUI *,
                                           const HLExecMode *) const override
    {
        auto *panel = qobject_cast<HLVisTimePanelConfig *>(config);
        return panel ? new HLVisTimePanel(panel) : nullptr;
    }
    // The editor is made without a parent, so the caller has to give it one or delete it.
    // editEnabled goes to the widget unchanged, which leaves the read-only case to the editor
    // itself.
    HLDataviewVisualElementConfigWidget *createConfigWidget(HLConfigDataviewVisualElement *config,
                                                            bool editEnabled) const override
    {
        auto *panel = qobject_cast<HLVisTimePanelConfig *>(config);
        return panel ? new HLVisTimePanelConfigWidget(nullptr, panel, editEnabled) : nullptr;
    }
};

// The time graph: its curves at run time, its editor of channels, general settings and value axes.
class HLVisualElementTimeGraphPlugin final : public HLVisualElementPlugin
{
    Q_DECLARE_TR_FUNCTIONS(HLVisualElementPlugin)
    HL_PLUGIN_SINGLETON(HLVisualElementTimeGraphPlugin)
public:
    QString typeId() const override { return HLDataviewPlugins::timeGraphId(); }
    QString displayName() const override { return tr("Time graph"); }
    QString description() const override { return tr("Display time signals on plot"); }
    HLConfigDataviewVisualElement *createConfig(HLConfigDataviewLayoutElement *element, bool) const override
    {
        return new HLTimeGraphConfig(this, element);
    }
    // Passes mode on as a pointer without testing it, where the indicator kinds refuse a null one.
    // Only the configuration decides between a graph and null here, and HLTimeGraph receives a
    // null mode as it is.
    HLDataviewVisualElement *createElement(HLConfigDataviewVisualElement *config, HLDataviewExecStdUI *ui,
                                           const HLExecMode *mode) const override
    {
        auto *graph = qobject_cast<HLTimeGraphConfig *>(config);
        return graph ? new HLTimeGraph(*graph, mode, ui) : nullptr;
    }
    HLDataviewVisualElementConfigWidget *createConfigWidget(HLConfigDataviewVisualElement *config,
                                                            bool editEnabled) const override
    {
        auto *graph = qobject_cast<HLTimeGraphConfig *>(config);
        return graph ? new HLTimeGraphConfigWidget(nullptr, graph, editEnabled) : nullptr;
    }
};

// Kind of the spectrum graph. It follows the time graph kind with one difference at run time: the
// UI is not passed on, so HLSpectrumGraph is built from its configuration and the mode alone.
class HLSpectrumGraphPlugin final : public HLVisualElementPlugin
{
    Q_DECLARE_TR_FUNCTIONS(HLVisualElementPlugin)
    HL_PLUGIN_SINGLETON(HLSpectrumGraphPlugin)
public:
    QString typeId() const override { return HLDataviewPlugins::spectrumGraphId(); }
    QString displayName() const override { return tr("Spectrum graph"); }
    QString description() const override { return tr("Display spectrum amplitudes on plot"); }
    HLConfigDataviewVisualElement *createConfig(HLConfigDataviewLayoutElement *element, bool) const override
    {
        return new HLSpectrumGraphConfig(this, element);
    }
    HLDataviewVisualElement *createElement(HLConfigDataviewVisualElement *config, HLDataviewExecStdUI *,
                                           const HLExecMode *mode) const override
    {
        auto *graph = qobject_cast<HLSpectrumGraphConfig *>(config);
        return graph ? new HLSpectrumGraph(*graph, mode) : nullptr;
    }
    HLDataviewVisualElementConfigWidget *createConfigWidget(HLConfigDataviewVisualElement *config,
                                                            bool editEnabled) const override
    {
        auto *graph = qobject_cast<HLSpectrumGraphConfig *>(config);
        return graph ? new HLSpectrumGraphConfigWidget(nullptr, graph, editEnabled) : nullptr;
    }
};

// Kind of the panel that shows the current values of several channels. It is placed on a page
// directly, since it keeps the base defaults isPageElement() true and isGroupElement() false,
// while the single indicator below reverses both.
class HLVisNumIndicatorsPlugin final : public HLVisualElementPlugin
{
    Q_DECLARE_TR_FUNCTIONS(HLVisualElementPlugin)
    HL_PLUGIN_SINGLETON(HLVisNumIndicatorsPlugin)
public:
    // Matched exactly when a stored configuration is loaded. It must stay distinct from
    // vis_num_indicator, the key of the single indicator, because the first match in the family
    // wins.
    QString typeId() const override { return QStringLiteral("NumericalIndicatorsGrid"); }
    QString displayName() const override { return tr("Numerical indicators panel"); }
    QString description() const override { return tr("Display current channels values in numerical indicators"); }
    HLConfigDataviewVisualElement *createConfig(HLConfigDataviewLayoutElement *element, bool) const override
    {
        return new HLVisNumIndicatorsConfig(this, element);
    }
    HLDataviewVisualElement *createElement(HLConfigDataviewVisualElement *config, HLDataviewExecStdUI *,
                                           const HLExecMode *mode) const override
    {
        auto *panel = qobject_cast<HLVisNumIndicatorsConfig *>(config);
        // Both tests run before *mode is evaluated: && stops at a null panel or a null mode, and
        // the conditional then returns null without dereferencing. A null result can therefore
        // mean a missing mode as well as a wrong configuration type.
        return panel && mode ? new HLVisNumIndicators(*panel, *mode) : nullptr;
    }
    HLDataviewVisualElementConfigWidget *createConfigWidget(HLConfigDataviewVisualElement *config,
                                                            bool editEnabled) const override
    {
        auto *panel = qobject_cast<HLVisNumIndicatorsConfig *>(config);
        return panel ? new HLVisNumIndicatorsConfigWidget(nullptr, panel, editEnabled) : nullptr;
    }
};

// One channel's current value inside an elements group.
class HLVisNumIndicatorPlugin final : public HLVisualElementPlugin
{
    Q_DECLARE_TR_FUNCTIONS(HLVisualElementPlugin)
    HL_PLUGIN_SINGLETON(HLVisNumIndicatorPlugin)
public:
    QString typeId() const override { return QStringLiteral("vis_num_indicator"); }
    QString displayName() const override { return tr("Numerical indicator"); }
    QString description() const override { return tr("Display current channel value in numerical indicator"); }
    // Together with the next override this moves the kind from pages into groups, as the defaults
    // are page true and group false. Changing one of the two alone would declare it fit for both
    // places or for neither.
    bool isPageElement() const override { return false; }
    bool isGroupElement() const override { return true; }
    HLConfigDataviewVisualElement *createConfig(HLConfigDataviewLayoutElement *element, bool) const override
    {
        return new HLVisNumIndicatorConfig(this, element);
    }
    HLDataviewVisualElement *createElement(HLConfigDataviewVisualElement *config, HLDataviewExecStdUI *,
                                           const HLExecMode *mode) const override
    {
        auto *indicator = qobject_cast<HLVisNumIndicatorConfig *>(config);
        return indicator && mode ? new HLVisNumIndicator(*indicator, *mode) : nullptr;
    }
    HLDataviewVisualElementConfigWidget *createConfigWidget(HLConfigDataviewVisualElement *config,
                                                            bool editEnabled) const override
    {
        auto *indicator = qobject_cast<HLVisNumIndicatorConfig *>(config);
        return indicator ? new HLVisNumIndicatorConfigWidget(nullptr, indicator, editEnabled) : nullptr;
    }
};

// The titled box with a grid of its own for the group element kinds.
class HLVisGroupPanelPlugin final : public HLVisualElementPlugin
{
    Q_DECLARE_TR_FUNCTIONS(HLVisualElementPlugin)
    HL_PLUGIN_SINGLETON(HLVisGroupPanelPlugin)
public:
    // The capital letters belong to the key, since lookup is by exact match: vis_grouppanel would
    // find no kind. The page and group flags keep their defaults, so a group panel does not
    // declare itself fit for use inside another group.
    QString typeId() const override { return QStringLiteral("vis_GroupPanel"); }
    QString displayName() const override { return tr("Elements group"); }
    QString description() const override { return tr("Panel for visual elemts grouping with border and title"); }
    HLConfigDataviewVisualElement *createConfig(HLConfigDataviewLayoutElement *element, bool) const override
    {
        return new HLVisGroupPanelConfig(this, element);
    }
    // ui is forwarded as it comes, null included, while a null mode ends in a null result.
    HLDataviewVisualElement *createElement(HLConfigDataviewVisualElement *config, HLDataviewExecStdUI *ui,
                                           const HLExecMode *mode) const override
    {
        auto *group = qobject_cast<HLVisGroupPanelConfig *>(config);
        return group && mode ? new HLVisGroupPanel(*group, ui, *mode) : nullptr;
    }
    HLDataviewVisualElementConfigWidget *createConfigWidget(HLConfigDataviewVisualElement *config,
                                                            bool editEnabled) const override
    {
        auto *group = qobject_cast<HLVisGroupPanelConfig *>(config);
        return group ? new HLVisGroupPanelConfigWidget(nullptr, group, editEnabled) : nullptr;
    }
};

// A text inside an elements group whose text and look follow active events.
class HLVisLabelPlugin final : public HLVisualElementPlugin
{
    Q_DECLARE_TR_FUNCTIONS(HLVisualElementPlugin)
    HL_PLUGIN_SINGLETON(HLVisLabelPlugin)
public:
    QString typeId() const override { return QStringLiteral("vis_label"); }
    QString displayName() const override { return tr("Text label"); }
    QString description() const override { return tr("Label with static text"); }
    bool isPageElement() const override { return false; }
    bool isGroupElement() const override { return true; }
    HLConfigDataviewVisualElement *createConfig(HLConfigDataviewLayoutElement *element, bool) const override
    {
        return new HLVisLabelConfig(this, element);
    }
    // Ignores ui and mode, so a label can be built where the indicators, switch and button return
    // null for want of a mode.
    HLDataviewVisualElement *createElement(HLConfigDataviewVisualElement *config, HLDataviewExecStdUI *,
                                           const HLExecMode *) const override
    {
        auto *label = qobject_cast<HLVisLabelConfig *>(config);
        return label ? new HLVisLabel(*label) : nullptr;
    }
    HLDataviewVisualElementConfigWidget *createConfigWidget(HLConfigDataviewVisualElement *config,
                                                            bool editEnabled) const override
    {
        auto *label = qobject_cast<HLVisLabelConfig *>(config);
        return label ? new HLVisLabelConfigWidget(nullptr, label, editEnabled) : nullptr;
    }
};

// A lamp of one channel's current value inside an elements group.
class HLVisLedIndicatorPlugin final : public HLVisualElementPlugin
{
    Q_DECLARE_TR_FUNCTIONS(HLVisualElementPlugin)
    HL_PLUGIN_SINGLETON(HLVisLedIndicatorPlugin)
public:
    QString typeId() const override { return QStringLiteral("vis_led_indicator"); }
    QString displayName() const override { return tr("LED indicator"); }
    QString description() const override { return tr("Display current discrete channel value on led indicator"); }
    bool isPageElement() const override { return false; }
    bool isGroupElement() const override { return true; }
    HLConfigDataviewVisualElement *createConfig(HLConfigDataviewLayoutElement *element, bool) const override
    {
        return new HLVisLedIndicatorConfig(this, element);
    }
    HLDataviewVisualElement *createElement(HLConfigDataviewVisualElement *config, HLDataviewExecStdUI *,
                                           const HLExecMode *mode) const override
    {
        auto *led = qobject_cast<HLVisLedIndicatorConfig *>(config);
        return led && mode ? new HLVisLedIndicator(*led, *mode) : nullptr;
    }
    HLDataviewVisualElementConfigWidget *createConfigWidget(HLConfigDataviewVisualElement *config,
                                                            bool editEnabled) const override
    {
        auto *led = qobject_cast<HLVisLedIndicatorConfig *>(config);
        return led ? new HLVisLedIndicatorConfigWidget(nullptr, led, editEnabled) : nullptr;
    }
};

// A switch inside an elements group whose position is its own event during a live run.
class HLVisSwitchPlugin final : public HLVisualElementPlugin
{
    Q_DECLARE_TR_FUNCTIONS(HLVisualElementPlugin)
    HL_PLUGIN_SINGLETON(HLVisSwitchPlugin)
public:
    QString typeId() const override { return QStringLiteral("vis_switch_btn"); }
    QString displayName() const override { return tr("Switch"); }
    QString description() const override { return tr("Switch control for generate user event"); }
    bool isPageElement() const override { return false; }
    bool isGroupElement() const override { return true; }
    // Here createNew is passed on, which the kinds above ignore: true for an element the user
    // adds, false from elementConfigFromJson. A wrong value would tell the configuration that
    // stored values follow when none do, or the reverse.
    HLConfigDataviewVisualElement *createConfig(HLConfigDataviewLayoutElement *element, bool createNew) const override
    {
        return new HLVisSwitchConfig(this, element, createNew);
    }
    HLDataviewVisualElement *createElement(HLConfigDataviewVisualElement *config, HLDataviewExecStdUI *,
                                           const HLExecMode *mode) const override
    {
        auto *sw = qobject_cast<HLVisSwitchConfig *>(config);
        return sw && mode ? new HLVisSwitch(*sw, *mode) : nullptr;
    }
    HLDataviewVisualElementConfigWidget *createConfigWidget(HLConfigDataviewVisualElement *config,
                                                            bool editEnabled) const override
    {
        auto *sw = qobject_cast<HLVisSwitchConfig *>(config);
        return sw ? new HLVisSwitchConfigWidget(nullptr, sw, editEnabled) : nullptr;
    }
};

// A button inside an elements group that raises its own click event during a live run.
class HLVisPushButtonPlugin final : public HLVisualElementPlugin
{
    Q_DECLARE_TR_FUNCTIONS(HLVisualElementPlugin)
    HL_PLUGIN_SINGLETON(HLVisPushButtonPlugin)
public:
    QString typeId() const override { return QStringLiteral("vis_pushbtn"); }
    QString displayName() const override { return tr("Push button"); }
    QString description() const override { return tr("Push button which generates event on click"); }
    bool isPageElement() const override { return false; }
    bool isGroupElement() const override { return true; }
    // Like the switch, and unlike the other eight element kinds, hands createNew to the
    // configuration. A new kind that must tell adding from loading has to do the same.
    HLConfigDataviewVisualElement *createConfig(HLConfigDataviewLayoutElement *element, bool createNew) const override
    {
        return new HLVisPushButtonConfig(this, element, createNew);
    }
    HLDataviewVisualElement *createElement(HLConfigDataviewVisualElement *config, HLDataviewExecStdUI *,
                                           const HLExecMode *mode) const override
    {
        auto *button = qobject_cast<HLVisPushButtonConfig *>(config);
        return button && mode ? new HLVisPushButton(*button, *mode) : nullptr;
    }
    HLDataviewVisualElementConfigWidget *createConfigWidget(HLConfigDataviewVisualElement *config,
                                                            bool editEnabled) const override
    {
        auto *button = qobject_cast<HLVisPushButtonConfig *>(config);
        return button ? new HLVisPushButtonConfigWidget(nullptr, button, editEnabled) : nullptr;
    }
};
} // namespace

HLVisualElementPlugin::~HLVisualElementPlugin() = default;

// Fallback for a kind without a run-time element. The ten kinds above override it, so a null from
// them comes from their own checks; callers have to handle both cases alike.
HLDataviewVisualElement *HLVisualElementPlugin::createElement(HLConfigDataviewVisualElement *, HLDataviewExecStdUI *,
                                                              const HLExecMode *) const
{
    return nullptr;
}

// The same fallback for editors: a new kind can be registered before its editor exists, and asking
// for one then gives null, where a pure virtual would keep the kind from compiling.
HLDataviewVisualElementConfigWidget *HLVisualElementPlugin::createConfigWidget(HLConfigDataviewVisualElement *,
                                                                               bool) const
{
    return nullptr;
}

// The sequence is visible to the user, so a new kind goes where it should appear in the dialog.
// Nothing here guards against a second call, which would hand each kind to the family again.
void HLVisualElementPlugin::registerKinds()
{
    ElementFamily &family = ElementFamily::instance();
    // The fixed time panel is listed though the dialog does not offer it: without this entry its
    // stored configuration would find no kind when loaded.
    family.add(HLVisualElementTimePanelPlugin::instance());
    family.add(HLVisGroupPanelPlugin::instance());
    family.add(HLVisNumIndicatorsPlugin::instance());
    family.add(HLVisLabelPlugin::instance());
    family.add(HLVisNumIndicatorPlugin::instance());
    family.add(HLVisLedIndicatorPlugin::instance());
    family.add(HLVisSwitchPlugin::instance());
    family.add(HLVisPushButtonPlugin::instance());
    family.add(HLVisualElementTimeGraphPlugin::instance());
    family.add(HLSpectrumGraphPlugin::instance());
}

HLDataviewSharedObjectPlugin::~HLDataviewSharedObjectPlugin() = default;

// Fallback for shared objects that exist just as configuration; the trace group overrides it.
HLDataviewSharedObject *HLDataviewSharedObjectPlugin::createObject(HLConfigDataviewSharedObject *,
                                                                   HLDataviewExecStdUI *) const
{
    return nullptr;
}

// Shared kinds have a family of their own, so a shared key may equal an element key without a
// clash: each lookup searches one family.
void HLDataviewSharedObjectPlugin::registerKinds()
{
    SharedFamily::instance().add(HLTimeGraphTraceGroupPlugin::instance());
}

// Built on the first call, which C++ makes thread-safe, and kept to the end of the program. The
// object stores no kinds itself, the families do, so it can be fetched early but finds nothing
// until the kinds are registered.
const HLDataviewPlugins &HLDataviewPlugins::instance()
{
    static const HLDataviewPlugins registry;
    return registry;
}

const QList<const HLVisualElementPlugin *> &HLDataviewPlugins::elementPlugins() const
{
    return ElementFamily::instance().plugins();
}

const QList<const HLDataviewSharedObjectPlugin *> &HLDataviewPlugins::sharedObjectPlugins() const
{
    return SharedFamily::instance().plugins();
}

// Reads the key, finds the kind, then lets it create and load. For the key vis_led_indicator, find
// returns the LED kind, createConfig makes an HLVisLedIndicatorConfig under element, and load
// fills it from the same JSON. With an unknown key nothing after find runs, so null is the sole
// sign of it.
HLConfigDataviewVisualElement *HLDataviewPlugins::elementConfigFromJson(const QJsonObject &json,
                                                                        HLConfigDataviewLayoutElement *element,
                                                                        AcqError &err) const
{
    const HLVisualElementPlugin *kind = ElementFamily::instance().find(
        HLConfigDataviewVisualElement::typeKeyFromJson(json));
    // createNew is false because load follows at once; true would present a stored switch or
    // button to its configuration as newly added.
    HLConfigDataviewVisualElement *config = kind ? kind->createConfig(element, false) : nullptr;
    if (config)
        config->load(json, err);
    // The configuration is returned even when load reports an error, so callers must check err as
    // well as null. By then the object already belongs to element.
    return config;
}

// Mirrors elementConfigFromJson with the shared family, and with dataview as the owner.
// createConfig has no createNew flag here, so shared kinds cannot tell adding from loading.
HLConfigDataviewSharedObject *HLDataviewPlugins::sharedObjectConfigFromJson(const QJsonObject &json,
                                                                           HLConfigDataview *dataview,
                                                                           AcqError &err) const
{
    const HLDataviewSharedObjectPlugin *kind = SharedFamily::instance().find(
        HLConfigDataviewSharedObject::typeKeyFromJson(json));
    HLConfigDataviewSharedObject *config = kind ? kind->createConfig(dataview) : nullptr;
    if (config)
        config->load(json, err);
    return config;
}

// config must not be null, as nothing tests it. The kind key that sharedObjectConfigFromJson needs
// is not added here, so it has to come from save or from the caller.
void HLDataviewPlugins::sharedObjectConfigToJson(QJsonObject &json, HLConfigDataviewSharedObject *config) const
{
    config->save(json);
}

// This id and the three below are part of the stored JSON. Changing a text would make find miss
// for existing configurations, which then come back as null.
QString HLDataviewPlugins::timePanelId()
{
    return QStringLiteral("TimePanel");
}

QString HLDataviewPlugins::timeGraphId()
{
    return QStringLiteral("TimeGraph");
}

QString HLDataviewPlugins::spectrumGraphId()
{
    return QStringLiteral("SpectrumGraph");
}

QString HLDataviewPlugins::timeGraphTraceGroupId()
{
    return QStringLiteral("timegraph_tracegroup");
}
