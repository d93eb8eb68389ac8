/*
 * Keeps the saved settings of an elements group: title, child layout and the look of the box with
 * its alignment. Each part is a child object that passes its modified signal to its owner, so an
 * edit to the alignment also reaches the element. Loading and saving use the same keys for the
 * same parts, with one extra place to look for the title.
 */
#include "hl/dataview/elements/hlvisgrouppanelconfig.h"

#include "hl/config/hlconfigkeys.h"
#include "hl/dataview/model/hlconfigappearobjects.h"
#include "hl/dataview/model/hlconfigindicatorappear.h"

// HLVisGroupPanelAppearConfig

HLVisGroupPanelAppearConfig::HLVisGroupPanelAppearConfig(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent)
    , m_align(new HLConfigAlignment(root, HLConfigHorizontalAlignments::left(), HLConfigVerticalAlignments::top(), this))
    , m_group(new HLConfigVisGroupAppear(root, this))
{
    connect(m_align, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    connect(m_group, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLVisGroupPanelAppearConfig::~HLVisGroupPanelAppearConfig() = default;

void HLVisGroupPanelAppearConfig::loadConfig(const QJsonObject &json, AcqError &err)
{
    // The look reads straight from this object, beside the alignment, so the two must not share a
    // key.
    m_group->load(json, err);
    loadChild(json, m_align, HLConfigKeys::alignment(), err);
}

void HLVisGroupPanelAppearConfig::saveConfig(QJsonObject &json)
{
    m_group->save(json);
    saveChild(json, m_align, HLConfigKeys::alignment());
}

// HLVisGroupPanelConfig

HLVisGroupPanelConfig::HLVisGroupPanelConfig(const HLVisualElementPlugin *plugin, HLConfigDataviewLayoutElement *element)
    : HLConfigDataviewVisualElement(plugin, element)
    , m_title(new HLConfigTitle(root(), this))
    , m_layout(new HLConfigDataviewLayout(this))
    , m_appear(new HLVisGroupPanelAppearConfig(root(), this))
{
    // The list type is spelled out because three different pointer types cannot be deduced as one.
    for (HLStoredObject *child : std::initializer_list<HLStoredObject *>{m_title, m_layout, m_appear})
        connect(child, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLVisGroupPanelConfig::~HLVisGroupPanelConfig() = default;

void HLVisGroupPanelConfig::loadElementConfig(const QJsonObject &json, AcqError &err)
{
    loadChild(json, m_appear, HLConfigKeys::appearance(), err);
    loadChild(json, m_layout, HLConfigKeys::layout(), err);
    loadChild(json, m_title, HLConfigKeys::title(), err);
    // Comes after the normal load so that its result stands. With a title at both levels the top
    // one wins; an appearance that is not an object reads as an empty one.
    if (!json.contains(HLConfigKeys::title()) && json.contains(HLConfigKeys::appearance()))
        loadChild(json.value(HLConfigKeys::appearance()).toObject(), m_title, HLConfigKeys::title(), err);
}

void HLVisGroupPanelConfig::saveElementConfig(QJsonObject &json)
{
    saveChild(json, m_appear, HLConfigKeys::appearance());
    saveChild(json, m_layout, HLConfigKeys::layout());
    saveChild(json, m_title, HLConfigKeys::title());
}
