/*
 * Holds the saved settings of the text label: its event texts, a default look and a look for each
 * listed event. The parts pass their modified signal up from owner to owner, so a change of one
 * event's style reaches the element. Event looks are entries of a channel selector, made in
 * createMapped and found again by channel key in variant. Texts, default look and event looks are
 * all read from the element's own JSON object, without a level between.
 */
#include "hl/dataview/elements/hlvislabelconfig.h"

#include "hl/config/hlconfigkeys.h"
#include "hl/dataview/model/hlconfigappearobjects.h"

// HLVisLabelAppearVariantConfig

HLVisLabelAppearVariantConfig::HLVisLabelAppearVariantConfig(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent)
    , m_style(new HLConfigTextStyle(root, this))
    , m_align(
          new HLConfigAlignment(root, HLConfigHorizontalAlignments::right(), HLConfigVerticalAlignments::center(), this))
{
    connect(m_style, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    connect(m_align, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLVisLabelAppearVariantConfig::~HLVisLabelAppearVariantConfig() = default;

void HLVisLabelAppearVariantConfig::loadConfig(const QJsonObject &json, AcqError &err)
{
    loadChild(json, m_style, HLConfigKeys::textStyle(), err);
    // Only the presence of the key counts. Without it both axes are set again, though the
    // constructor chose the same pair, because the object may have been edited or loaded before
    // this call.
    if (json.contains(HLConfigKeys::alignment())) {
        loadChild(json, m_align, HLConfigKeys::alignment(), err);
        return;
    }
    // A look never edited is right-aligned and vertically centred, not the alignment's own default.
    m_align->setHorizontal(HLConfigHorizontalAlignments::right());
    m_align->setVertical(HLConfigVerticalAlignments::center());
}

void HLVisLabelAppearVariantConfig::saveConfig(QJsonObject &json)
{
    saveChild(json, m_style, HLConfigKeys::textStyle());
    saveChild(json, m_align, HLConfigKeys::alignment());
}

// HLVisLabelEventAppearConfig

HLVisLabelEventAppearConfig::HLVisLabelEventAppearConfig(const HLConfigChannelMappedPtr &ptr, QObject *parent)
    : HLConfigChannelMapped(ptr, parent)
    , m_appear(new HLVisLabelAppearVariantConfig(ptr.root(), this))
{
    // First link of the chain for an event's look: from here the change still has to pass the
    // selector, the appearance and the element.
    connect(m_appear, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLVisLabelEventAppearConfig::~HLVisLabelEventAppearConfig() = default;

void HLVisLabelEventAppearConfig::loadMappedConfig(const QJsonObject &json, AcqError &err)
{
    // An event's look is nested under a key of its own, unlike the default look, whose keys lie
    // directly in the element's object.
    loadChild(json, m_appear, HLConfigKeys::appearance(), err);
}

void HLVisLabelEventAppearConfig::saveMappedConfig(QJsonObject &json)
{
    saveChild(json, m_appear, HLConfigKeys::appearance());
}

// HLVisLabelEventsAppearConfigSelector

HLVisLabelEventsAppearConfigSelector::HLVisLabelEventsAppearConfigSelector(HLConfig *root, QObject *parent)
    : HLConfigEventsSelector(root, parent)
{
    // Here, not in the base: the entries are made by this class's createMapped.
    setChannelsRef(selectorInput());
}

HLVisLabelEventsAppearConfigSelector::~HLVisLabelEventsAppearConfigSelector() = default;

HLConfigChannelMapped *HLVisLabelEventsAppearConfigSelector::createMapped(const HLConfigChannelMappedPtr &ptr, int)
{
    // The index is not needed, since the entry knows its channel through ptr. The type matters:
    // variant casts entries to it and would find no look in another kind.
    return new HLVisLabelEventAppearConfig(ptr, this);
}

// HLVisLabelAppearConfig

HLVisLabelAppearConfig::HLVisLabelAppearConfig(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent)
    , m_default(new HLVisLabelAppearVariantConfig(root, this))
    , m_events(new HLVisLabelEventsAppearConfigSelector(root, this))
{
    connect(m_default, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    connect(m_events, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLVisLabelAppearConfig::~HLVisLabelAppearConfig() = default;

HLVisLabelAppearVariantConfig *HLVisLabelAppearConfig::variant(const QString &chKey) const
{
    // The empty key stands for the default look, so this case gives a non-null result.
    if (chKey.isEmpty())
        return m_default;
    // The cast passes null through, so a channel without an entry gives null and the caller must
    // test for it; the label at run time then uses its default look.
    auto *look = qobject_cast<HLVisLabelEventAppearConfig *>(m_events->findByChannelKey(chKey));
    return look ? look->appearance() : nullptr;
}

void HLVisLabelAppearConfig::loadConfig(const QJsonObject &json, AcqError &err)
{
    // The default look shares this object with the list of event looks, so neither its text style
    // nor its alignment may be stored under the list's key.
    m_default->load(json, err);
    loadChild(json, m_events, HLConfigKeys::eventAppearance(), err);
}

void HLVisLabelAppearConfig::saveConfig(QJsonObject &json)
{
    m_default->save(json);
    saveChild(json, m_events, HLConfigKeys::eventAppearance());
}

// HLVisLabelConfig

HLVisLabelConfig::HLVisLabelConfig(const HLVisualElementPlugin *plugin, HLConfigDataviewLayoutElement *element)
    : HLConfigDataviewVisualElement(plugin, element)
    , m_text(new HLConfigEventText(root(), this))
    , m_appear(new HLVisLabelAppearConfig(root(), this))
{
    connect(m_text, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    connect(m_appear, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLVisLabelConfig::~HLVisLabelConfig() = default;

void HLVisLabelConfig::loadElementConfig(const QJsonObject &json, AcqError &err)
{
    // Both parts read the same object and each takes only its own keys, so a key added to one must
    // not be in use by the other.
    m_text->load(json, err);
    m_appear->load(json, err);
}

void HLVisLabelConfig::saveElementConfig(QJsonObject &json)
{
    // Texts are written first and looks second into one object; under a shared key the look would
    // replace the text.
    m_text->save(json);
    m_appear->save(json);
}
