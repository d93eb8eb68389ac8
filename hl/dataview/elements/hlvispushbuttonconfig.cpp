/*
 * Keeps the settings of a push button element as a tree of configuration objects and moves them to
 * and from JSON. The element's configuration owns four children: the click event, the texts, the
 * looks and the control settings. Loading hands the JSON down the tree with one shared err, and
 * saving writes the same keys back, so each load and save pair must change together. Each parent
 * connects the modified signal of its children to its own setObjectModified, which is how an edit
 * deep in the tree is passed up. The HLVisOwnEvent functions stand outside the classes because the
 * switch configuration uses them too.
 */
#include "hl/dataview/elements/hlvispushbuttonconfig.h"

#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/channels/hlconfigchannelsreffromsource.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/events/hlconfigeventptr.h"
#include "hl/config/events/hlconfigeventtype.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/dataview/model/hlconfigappearobjects.h"

namespace {
// Load and save both take the key from here, so the two cannot drift apart.
QString disableInputKey()
{
    return QStringLiteral("DisableInput");
}
} // namespace

// HLVisOwnEvent

void HLVisOwnEvent::load(const QJsonObject &json, HLConfigEventPtr *event, const QString &key, AcqError &err)
{
    // Without an "Events" object toObject() gives an empty one, so loadChild still runs and finds
    // no entry under key. After an earlier failure the event is not touched at all.
    if (err.isSuccess())
        HLStoredItem::loadChild(json.value(HLConfigKeys::events()).toObject(), event, key, err);
}

void HLVisOwnEvent::save(QJsonObject &json, HLConfigEventPtr *event, const QString &key)
{
    // insert replaces whatever json already holds under the events key. An element can therefore
    // store one event this way: a second call on the same json with another key would drop the
    // first event.
    QJsonObject events;
    HLStoredItem::saveChild(events, event, key);
    json.insert(HLConfigKeys::events(), events);
}

// HLVisPushButtonAppearVariantConfig

HLVisPushButtonAppearVariantConfig::HLVisPushButtonAppearVariantConfig(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent)
    , m_style(new HLConfigTextStyle(root, HLConfigColor(QColor(Qt::black)), this))
{
    // Without this connection a change of the text style would not mark the look that holds it as
    // modified.
    connect(m_style, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLVisPushButtonAppearVariantConfig::~HLVisPushButtonAppearVariantConfig() = default;

void HLVisPushButtonAppearVariantConfig::loadConfig(const QJsonObject &json, AcqError &err)
{
    loadChild(json, m_style, HLConfigKeys::textStyle(), err);
}

void HLVisPushButtonAppearVariantConfig::saveConfig(QJsonObject &json)
{
    saveChild(json, m_style, HLConfigKeys::textStyle());
}

// HLVisPushButtonEventAppearConfig

HLVisPushButtonEventAppearConfig::HLVisPushButtonEventAppearConfig(const HLConfigChannelMappedPtr &ptr, QObject *parent)
    : HLConfigChannelMapped(ptr, parent)
    , m_appear(new HLVisPushButtonAppearVariantConfig(ptr.root(), this))
{
    connect(m_appear, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLVisPushButtonEventAppearConfig::~HLVisPushButtonEventAppearConfig() = default;

void HLVisPushButtonEventAppearConfig::loadMappedConfig(const QJsonObject &json, AcqError &err)
{
    // Only the look is handled here and in saveMappedConfig; the channel reference of the entry is
    // not part of this override.
    loadChild(json, m_appear, HLConfigKeys::appearance(), err);
}

void HLVisPushButtonEventAppearConfig::saveMappedConfig(QJsonObject &json)
{
    saveChild(json, m_appear, HLConfigKeys::appearance());
}

// HLVisPushButtonEventsAppearConfigSelector

HLVisPushButtonEventsAppearConfigSelector::HLVisPushButtonEventsAppearConfigSelector(HLConfig *root, QObject *parent)
    : HLConfigEventsSelector(root, parent)
{
    // Here, not in the base: the entries are made by this class's createMapped.
    setChannelsRef(selectorInput());
}

HLVisPushButtonEventsAppearConfigSelector::~HLVisPushButtonEventsAppearConfigSelector() = default;

// Builds the entry for one event channel, with the selector as its QObject parent. variant() casts
// the entries back to this class, so another type made here would have to be changed there too, or
// every lookup would give null.
HLConfigChannelMapped *HLVisPushButtonEventsAppearConfigSelector::createMapped(const HLConfigChannelMappedPtr &ptr, int)
{
    return new HLVisPushButtonEventAppearConfig(ptr, this);
}

// HLVisPushButtonAppearConfig

HLVisPushButtonAppearConfig::HLVisPushButtonAppearConfig(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent)
    , m_default(new HLVisPushButtonAppearVariantConfig(root, this))
    , m_events(new HLVisPushButtonEventsAppearConfigSelector(root, this))
{
    connect(m_default, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    connect(m_events, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLVisPushButtonAppearConfig::~HLVisPushButtonAppearConfig() = default;

HLVisPushButtonAppearVariantConfig *HLVisPushButtonAppearConfig::variant(const QString &chKey) const
{
    // qobject_cast passes a null pointer through, so an unknown channel key and an entry of
    // another class end the same way, in null. The default look is not substituted here; a caller
    // that wants it has to take defaultVariant() itself.
    auto *look = qobject_cast<HLVisPushButtonEventAppearConfig *>(m_events->findByChannelKey(chKey));
    return look ? look->appearance() : nullptr;
}

void HLVisPushButtonAppearConfig::loadConfig(const QJsonObject &json, AcqError &err)
{
    // The default look reads from json itself, not from a child object: its text style lies beside
    // the event looks. The two must therefore not use the same key. Wrapping the default in an
    // object of its own would change the stored format.
    m_default->load(json, err);
    loadChild(json, m_events, HLConfigKeys::eventAppearance(), err);
}

void HLVisPushButtonAppearConfig::saveConfig(QJsonObject &json)
{
    m_default->save(json);
    saveChild(json, m_events, HLConfigKeys::eventAppearance());
}

// HLVisPushButtonControlConfig

HLVisPushButtonControlConfig::HLVisPushButtonControlConfig(HLConfig *root, HLConfigChannelsSourcePtr *eventSource,
                                                           QObject *parent)
    : HLConfigObject(root, parent)
{
    // fromRoot can give null, and then the list of candidates is built with a null reference to
    // the enabled channels.
    HLConfigChannelsCtl *ctl = HLConfigChannelsCtl::fromRoot(root);
    // The source of the button's own event goes into the candidates so that channels following it
    // can be left out. Otherwise a click could drive the very input that disables the button.
    auto *candidates =
        new HLConfigChannelsRefNoSourcePtrCycle(eventSource, ctl ? ctl->enabledChannelsRef() : nullptr, {}, this);
    // Made in the body, not in the initialiser list, because the candidates must exist first. Both
    // objects get this as their parent.
    m_disable = new HLConfigInputSingleChannel(candidates, this);
    connect(m_disable, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLVisPushButtonControlConfig::~HLVisPushButtonControlConfig() = default;

void HLVisPushButtonControlConfig::loadConfig(const QJsonObject &json, AcqError &err)
{
    loadChild(json, m_disable, disableInputKey(), err);
}

void HLVisPushButtonControlConfig::saveConfig(QJsonObject &json)
{
    saveChild(json, m_disable, disableInputKey());
}

// HLVisPushButtonConfig

HLVisPushButtonConfig::HLVisPushButtonConfig(const HLVisualElementPlugin *plugin,
                                             HLConfigDataviewLayoutElement *element, bool createEvent)
    : HLConfigDataviewVisualElement(plugin, element)
    , m_event(new HLConfigEventPtr(this, HLVisPushButtonConfigEventTypes::clicked(), createEvent))
    , m_text(new HLConfigEventText(root(), this))
    , m_appear(new HLVisPushButtonAppearConfig(root(), this))
    , m_control(new HLVisPushButtonControlConfig(root(), m_event->sourcePtr(), this))
{
    // m_event must stay declared before m_control: members are built in declaration order, and the
    // initialiser of m_control calls m_event->sourcePtr(). The list names its element type because
    // the four pointers have different types, from which none could be deduced.
    for (HLStoredObject *child : std::initializer_list<HLStoredObject *>{m_event, m_text, m_appear, m_control})
        connect(child, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLVisPushButtonConfig::~HLVisPushButtonConfig() = default;

QString HLVisPushButtonConfig::objectTitle() const
{
    return layoutElement() ? layoutElement()->name() : QString();
}

void HLVisPushButtonConfig::loadElementConfig(const QJsonObject &json, AcqError &err)
{
    // The texts are read from json directly, while the looks and the control settings have child
    // objects of their own.
    m_text->load(json, err);
    loadChild(json, m_appear, HLConfigKeys::appearance(), err);
    loadChild(json, m_control, HLConfigKeys::control(), err);
    // Comes last on purpose of the err check inside: a failure in the texts, the looks or the
    // control settings leaves the event unread. Moved further up, it would be read before those
    // errors are known.
    HLVisOwnEvent::load(json, m_event, HLConfigKeys::click(), err);
}

void HLVisPushButtonConfig::saveElementConfig(QJsonObject &json)
{
    m_text->save(json);
    saveChild(json, m_appear, HLConfigKeys::appearance());
    saveChild(json, m_control, HLConfigKeys::control());
    HLVisOwnEvent::save(json, m_event, HLConfigKeys::click());
}
