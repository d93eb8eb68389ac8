/*
 * Lets a configuration pick event channels and attach a setting to each, here a text. The selector
 * owns an input that determines the channels, and its mapped base class keeps one setting per
 * channel, made by createMapped() of the derived class. HLConfigEventText puts a default text
 * beside such a selector and falls back to it when a channel has no text of its own. Changes in
 * the texts travel upwards through the modified connections.
 */
#include "hl/config/events/hlconfigeventsselector.h"

#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/channels/hlconfigchannelsrefplugins.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/values/hlconfigtextvalue.h"

#include <QJsonObject>

namespace {

// Null without a channels module; the selector's constructor then leaves its input without the
// preset choice.
HLConfigChannelsRef *stateEventChannels(HLConfig *root)
{
    HLConfigChannelsCtl *ctl = HLConfigChannelsCtl::fromRoot(root);
    return ctl ? ctl->stateEventChannelsRef() : nullptr;
}
} // namespace

HLConfigEventsSelector::HLConfigEventsSelector(HLConfig *root, HLConfigChannelsRef *candidates, QObject *parent)
    : HLConfigChannelsMappedCachedInstConfig(root, parent)
    , m_selInput(new HLConfigInput(candidates, this))
{
    // A new selector offers every candidate event channel.
    const HLConfigChannelsRefPlugin *all = HLConfigChannelsRefPlugins::plugin(HLConfigChannelsRefPlugins::allId());
    if (candidates && all)
        m_selInput->setChannelsRef(all->createConfig(candidates));
}

HLConfigEventsSelector::HLConfigEventsSelector(HLConfig *root, QObject *parent)
    : HLConfigEventsSelector(root, stateEventChannels(root), parent)
{}

HLConfigEventsSelector::~HLConfigEventsSelector()
{
    // Detaches from the input while this object is still a selector. The input is a child and is
    // deleted later, by the QObject destructor.
    setChannelsRef(nullptr);
}

int HLConfigEventsSelector::maxInstances() const
{
    // One setting for each channel, so a lookup by channel has a single answer.
    return 1;
}

QString HLConfigEventsSelector::listKey() const
{
    return HLConfigKeys::channels();
}

void HLConfigEventsSelector::loadConfig(const QJsonObject &json, AcqError &err)
{
    // The input goes first, so the choice of channels is in place when the base loads the settings
    // that belong to them.
    HLStoredItem::loadChild(json, *m_selInput, HLConfigKeys::input(), err);
    HLConfigChannelsMappedCachedInstConfig::loadConfig(json, err);
}

void HLConfigEventsSelector::saveConfig(QJsonObject &json)
{
    HLStoredItem::saveChild(json, *m_selInput, HLConfigKeys::input());
    HLConfigChannelsMappedCachedInstConfig::saveConfig(json);
}

HLConfigEventTextVariant::HLConfigEventTextVariant(const HLConfigChannelMappedPtr &ptr, QObject *parent)
    : HLConfigChannelMapped(ptr, parent)
    , m_text(new HLConfigTextValue(ptr.root(), QString(), this))
{
    // Without this link an edited text would not mark the variant as modified.
    connect(m_text, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLConfigEventTextVariant::~HLConfigEventTextVariant() = default;

void HLConfigEventTextVariant::loadMappedConfig(const QJsonObject &json, AcqError &err)
{
    HLStoredItem::loadChild(json, *m_text, HLConfigKeys::text(), err);
}

void HLConfigEventTextVariant::saveMappedConfig(QJsonObject &json)
{
    HLStoredItem::saveChild(json, *m_text, HLConfigKeys::text());
}

HLConfigEventTextSelector::HLConfigEventTextSelector(HLConfig *root, QObject *parent)
    : HLConfigEventsSelector(root, parent)
{
    // Here, not in the base: the settings are made by this class's createMapped.
    setChannelsRef(selectorInput());
}

HLConfigEventTextSelector::~HLConfigEventTextSelector() = default;

// Called for the mapped base whenever it needs a setting; the selector becomes the parent of the
// variant.
HLConfigChannelMapped *HLConfigEventTextSelector::createMapped(const HLConfigChannelMappedPtr &ptr, int)
{
    return new HLConfigEventTextVariant(ptr, this);
}

HLConfigEventText::HLConfigEventText(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent)
    , m_defaultText(new HLConfigTextValue(root, QString(), this))
    , m_selector(new HLConfigEventTextSelector(root, this))
{
    connect(m_defaultText, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    connect(m_selector, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLConfigEventText::~HLConfigEventText() = default;

HLConfigTextValue *HLConfigEventText::eventText(const HLConfigChannel *ch) const
{
    if (!ch)
        return m_defaultText;
    // qobject_cast of null is null, so one test covers a channel without a setting and a setting
    // of another class. If only channel A has a variant, A gets that text and B gets the default
    // text.
    auto *v = qobject_cast<HLConfigEventTextVariant *>(m_selector->findByChannel(ch));
    return v ? v->text() : m_defaultText;
}

// Does the same lookup by channel key, for callers that have no channel object; an empty key
// stands for the default text.
HLConfigTextValue *HLConfigEventText::textVariant(const QString &chKey) const
{
    if (chKey.isEmpty())
        return m_defaultText;
    auto *v = qobject_cast<HLConfigEventTextVariant *>(m_selector->findByChannelKey(chKey));
    return v ? v->text() : m_defaultText;
}

void HLConfigEventText::loadConfig(const QJsonObject &json, AcqError &err)
{
    // The variants use this same key for their own texts, but deeper inside the selector's object,
    // so the two do not collide.
    HLStoredItem::loadChild(json, *m_defaultText, HLConfigKeys::text(), err);
    HLStoredItem::loadChild(json, *m_selector, HLConfigKeys::eventText(), err);
}

void HLConfigEventText::saveConfig(QJsonObject &json)
{
    HLStoredItem::saveChild(json, *m_defaultText, HLConfigKeys::text());
    HLStoredItem::saveChild(json, *m_selector, HLConfigKeys::eventText());
}
