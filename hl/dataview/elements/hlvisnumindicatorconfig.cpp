/*
 * Stores the settings of the numerical indicator: how the value is taken over time, the input
 * channel, the default look and a look per event. Each object passes loading and saving on to its
 * children and marks itself modified when one of them changes, so an edit deep in an event look
 * reaches the element. Two of the objects add no JSON level of their own: the point view writes
 * straight into the data display's object, and the appearance object straight into the element's.
 */
#include "hl/dataview/elements/hlvisnumindicatorconfig.h"

#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/hlconfigkeys.h"

// HLVisNumIndicatorDataDisplayConfig

HLVisNumIndicatorDataDisplayConfig::HLVisNumIndicatorDataDisplayConfig(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent)
    , m_view(new HLConfigTimeDataPointView(root, true, 1000, this))
{
    // The view is the only state of this object, so its changes are the only ones to pass on.
    connect(m_view, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLVisNumIndicatorDataDisplayConfig::~HLVisNumIndicatorDataDisplayConfig() = default;

void HLVisNumIndicatorDataDisplayConfig::loadConfig(const QJsonObject &json, AcqError &err)
{
    // The same object is passed through, not a nested one; loading a sub-object here would no
    // longer match what saveConfig writes.
    m_view->load(json, err);
}

void HLVisNumIndicatorDataDisplayConfig::saveConfig(QJsonObject &json)
{
    m_view->save(json);
}

// HLVisNumIndicatorEventAppearConfig

HLVisNumIndicatorEventAppearConfig::HLVisNumIndicatorEventAppearConfig(const HLConfigChannelMappedPtr &ptr,
                                                                       QObject *parent)
    : HLConfigChannelMapped(ptr, parent)
    , m_appear(new HLConfigTextValueIndicatorAppear(ptr.root(), this))
{
    // Passes an edit of this event's look on to the entry, which is what the owner of the entries
    // can watch.
    connect(m_appear, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLVisNumIndicatorEventAppearConfig::~HLVisNumIndicatorEventAppearConfig() = default;

void HLVisNumIndicatorEventAppearConfig::loadMappedConfig(const QJsonObject &json, AcqError &err)
{
    // Only the look is handled here, from the JSON that the base class hands over for this entry.
    loadChild(json, m_appear, HLConfigKeys::appearance(), err);
}

void HLVisNumIndicatorEventAppearConfig::saveMappedConfig(QJsonObject &json)
{
    saveChild(json, m_appear, HLConfigKeys::appearance());
}

// HLVisNumIndicatorEventsAppearConfigSelector

HLVisNumIndicatorEventsAppearConfigSelector::HLVisNumIndicatorEventsAppearConfigSelector(HLConfig *root,
                                                                                         QObject *parent)
    : HLConfigEventsSelector(root, parent)
{
    // Here, not in the base: the entries are made by this class's createMapped.
    setChannelsRef(selectorInput());
}

HLVisNumIndicatorEventsAppearConfigSelector::~HLVisNumIndicatorEventsAppearConfigSelector() = default;

HLConfigChannelMapped *HLVisNumIndicatorEventsAppearConfigSelector::createMapped(const HLConfigChannelMappedPtr &ptr,
                                                                                 int)
{
    // The new entry is a child of the selector, so Qt deletes it with the selector at the latest.
    // The index plays no part, as entries of all positions are of the same class.
    return new HLVisNumIndicatorEventAppearConfig(ptr, this);
}

// HLVisNumIndicatorAppearConfig

HLVisNumIndicatorAppearConfig::HLVisNumIndicatorAppearConfig(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent)
    , m_default(new HLConfigTextValueIndicatorAppear(root, this))
    , m_events(new HLVisNumIndicatorEventsAppearConfigSelector(root, this))
{
    // Default look and event looks report separately; dropping either connection would leave edits
    // of that part unnoticed by the element.
    connect(m_default, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    connect(m_events, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLVisNumIndicatorAppearConfig::~HLVisNumIndicatorAppearConfig() = default;

void HLVisNumIndicatorAppearConfig::loadConfig(const QJsonObject &json, AcqError &err)
{
    // The JSON is the element's own object, so these two keys sit beside the data display and
    // input keys and must differ from them.
    loadChild(json, m_default, HLConfigKeys::appearance(), err);
    loadChild(json, m_events, HLConfigKeys::eventAppearance(), err);
}

void HLVisNumIndicatorAppearConfig::saveConfig(QJsonObject &json)
{
    saveChild(json, m_default, HLConfigKeys::appearance());
    saveChild(json, m_events, HLConfigKeys::eventAppearance());
}

// HLVisNumIndicatorConfig

HLVisNumIndicatorConfig::HLVisNumIndicatorConfig(const HLVisualElementPlugin *plugin,
                                                 HLConfigDataviewLayoutElement *element)
    : HLConfigDataviewVisualElement(plugin, element)
    , m_appear(new HLVisNumIndicatorAppearConfig(root(), this))
    , m_display(new HLVisNumIndicatorDataDisplayConfig(root(), this))
{
    // The lookup can give null when the root has no channels controller; the input is then built
    // with a null reference rather than the enabled channels.
    HLConfigChannelsCtl *ctl = HLConfigChannelsCtl::fromRoot(root());
    m_input = new HLConfigInputSingleChannel(ctl ? ctl->enabledChannelsRef() : nullptr, this);
    // The explicit list type lets three different classes be connected in one loop through their
    // common base.
    for (HLStoredObject *child : std::initializer_list<HLStoredObject *>{m_appear, m_display, m_input})
        connect(child, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLVisNumIndicatorConfig::~HLVisNumIndicatorConfig() = default;

void HLVisNumIndicatorConfig::loadElementConfig(const QJsonObject &json, AcqError &err)
{
    loadChild(json, m_display, HLConfigKeys::dataDisplay(), err);
    loadChild(json, m_input, HLConfigKeys::input(), err);
    // Loaded from the whole element object, unlike the two children above, because the appearance
    // object finds its own keys in it.
    m_appear->load(json, err);
}

void HLVisNumIndicatorConfig::saveElementConfig(QJsonObject &json)
{
    saveChild(json, m_display, HLConfigKeys::dataDisplay());
    saveChild(json, m_input, HLConfigKeys::input());
    // Adds its keys to the same object that already holds the data display and the input,
    // mirroring loadElementConfig.
    m_appear->save(json);
}
