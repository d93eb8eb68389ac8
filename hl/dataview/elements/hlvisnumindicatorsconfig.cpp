/*
 * Holds the settings of the numerical indicators panel as a tree of objects and moves them to and
 * from JSON. HLVisNumIndicatorsConfig is the top: it owns the title, the look, the input and the
 * list of indicators, and loads and saves them in that order. The constructors connect the
 * children's modified signal to their own setObjectModified, so that a change deep in the tree is
 * reported upward level by level. The list works on the input's channels, so the input is created
 * before the list and the list is detached from it in the destructor.
 */
#include "hl/dataview/elements/hlvisnumindicatorsconfig.h"

#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/values/hlconfigenumvalues.h"

namespace {
// Load and save both take the key from here, so they can't drift apart; another text would leave
// the alignment in existing files unread.
QString panelAlignKey()
{
    return QStringLiteral("PanelAlign");
}

QString adjPosKey()
{
    return QStringLiteral("AdjPos");
}

// Used by load, by save and by the lookup of an older title. A corrected spelling would no longer
// find the appearance in saved panels.
QString genAppearKey()
{
    return QStringLiteral("GenAppereance"); // the stored spelling
}
} // namespace

// HLVisNumIndicatorsPanelAppearConfig

HLVisNumIndicatorsPanelAppearConfig::HLVisNumIndicatorsPanelAppearConfig(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent)
    , m_alignment(
          new HLConfigAlignment(root, HLConfigHorizontalAlignments::left(), HLConfigVerticalAlignments::top(), this))
    , m_group(new HLConfigVisGroupAppear(root, this))
{
    // The alignment and the group box are stored objects of their own; without these links an edit
    // to either would not mark this object as modified.
    connect(m_alignment, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    connect(m_group, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLVisNumIndicatorsPanelAppearConfig::~HLVisNumIndicatorsPanelAppearConfig() = default;

void HLVisNumIndicatorsPanelAppearConfig::loadConfig(const QJsonObject &json, AcqError &err)
{
    loadChild(json, m_alignment, panelAlignKey(), err);
    // The group gets the whole object and not a child of it, because its keys lie beside the
    // alignment's.
    m_group->load(json, err);
    // Read after the group, so that an older border, where there is one, replaces what the group's
    // own load put there. Save leaves this key out, so the border moves to the group's keys the
    // first time the panel is saved.
    const QString legacyBorder = QStringLiteral("PanelBorder");
    if (json.contains(legacyBorder))
        loadChild(json, m_group->border(), legacyBorder, err);
}

void HLVisNumIndicatorsPanelAppearConfig::saveConfig(QJsonObject &json)
{
    saveChild(json, m_alignment, panelAlignKey());
    m_group->save(json);
}

// HLVisNumIndicatorsLabelAppearConfig

HLVisNumIndicatorsLabelAppearConfig::HLVisNumIndicatorsLabelAppearConfig(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent)
    , m_text(new HLConfigTextStyle(root, this))
    , m_position(&HLConfigAdjacentPositions::left())
    , m_alignment(&HLConfigHorizontalAlignments::left())
{
    // Only the text style has a signal to forward. The position and the alignment are plain
    // pointers to enum values, so their setters call setModified themselves.
    connect(m_text, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLVisNumIndicatorsLabelAppearConfig::~HLVisNumIndicatorsLabelAppearConfig() = default;

void HLVisNumIndicatorsLabelAppearConfig::setAdjacentPosition(const HLConfigAdjacentPosition &position)
{
    // Compared by id, so setting the present value again does not mark the configuration as
    // modified.
    if (m_position->id() == position.id())
        return;
    // Keeps the address and not a copy: the value passed in must outlive this object, and a
    // temporary would leave adjacentPosition() with a dangling reference.
    m_position = &position;
    setModified();
}

void HLVisNumIndicatorsLabelAppearConfig::setHorizontalAlignment(const HLConfigHorizontalAlignment &alignment)
{
    if (m_alignment->id() == alignment.id())
        return;
    // Kept by address as well, with the same demand on the lifetime of the argument.
    m_alignment = &alignment;
    setModified();
}

// The two enum values are assigned directly and not through the setters, so reading them does not
// call setModified. A missing key gives fromJson an undefined value; the result is then its
// fallback and not the value held before.
void HLVisNumIndicatorsLabelAppearConfig::loadConfig(const QJsonObject &json, AcqError &err)
{
    m_text->load(json, err);
    m_position = &HLConfigAdjacentPositions::fromJson(json.value(adjPosKey()));
    m_alignment = &HLConfigHorizontalAlignments::fromJson(json.value(HLConfigKeys::hAlignment()));
}

void HLVisNumIndicatorsLabelAppearConfig::saveConfig(QJsonObject &json)
{
    m_text->save(json);
    json.insert(adjPosKey(), enumValueToJson(*m_position));
    json.insert(HLConfigKeys::hAlignment(), enumValueToJson(*m_alignment));
}

// HLVisNumIndicatorsAppearConfig

HLVisNumIndicatorsAppearConfig::HLVisNumIndicatorsAppearConfig(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent)
    , m_panel(new HLVisNumIndicatorsPanelAppearConfig(root, this))
    , m_labels(new HLVisNumIndicatorsLabelAppearConfig(root, this))
    , m_indicators(new HLConfigTextValueIndicatorAppear(root, this))
{
    // The base type is spelled out because the three children have different classes and a plain
    // braced list could not deduce a common one.
    for (HLStoredObject *child : std::initializer_list<HLStoredObject *>{m_panel, m_labels, m_indicators})
        connect(child, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLVisNumIndicatorsAppearConfig::~HLVisNumIndicatorsAppearConfig() = default;

void HLVisNumIndicatorsAppearConfig::loadConfig(const QJsonObject &json, AcqError &err)
{
    // The panel reads its keys from this same object, while the labels and the indicators each
    // have a child object. A new panel key must therefore not be named like one of those two.
    m_panel->load(json, err);
    loadChild(json, m_labels, HLConfigKeys::labels(), err);
    loadChild(json, m_indicators, QStringLiteral("Indicators"), err);
}

void HLVisNumIndicatorsAppearConfig::saveConfig(QJsonObject &json)
{
    m_panel->save(json);
    saveChild(json, m_labels, HLConfigKeys::labels());
    saveChild(json, m_indicators, QStringLiteral("Indicators"));
}

// HLVisNumIndicatorsChannelConfig

HLVisNumIndicatorsChannelConfig::HLVisNumIndicatorsChannelConfig(HLVisNumIndicatorsConfig *owner,
                                                                 const HLConfigChannelMappedPtr &ptr, int row,
                                                                 QObject *parent)
    : HLConfigChannelMapped(ptr, parent)
    , m_owner(owner)
    , m_cell(row, 0, 1, 1)
    , m_view(new HLConfigTimeDataPointView(ptr.root(), true, 1000, this))
{
    // The cell position is a member by value, unlike the view, so its address is connected and it
    // needs no deletion.
    connect(&m_cell, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    connect(m_view, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLVisNumIndicatorsChannelConfig::~HLVisNumIndicatorsChannelConfig() = default;

// The cell has a child object of its own; the view's keys lie beside it at the same level.
void HLVisNumIndicatorsChannelConfig::loadMappedConfig(const QJsonObject &json, AcqError &err)
{
    loadChild(json, m_cell, QStringLiteral("CellPos"), err);
    m_view->load(json, err);
}

void HLVisNumIndicatorsChannelConfig::saveMappedConfig(QJsonObject &json)
{
    saveChild(json, m_cell, QStringLiteral("CellPos"));
    m_view->save(json);
}

// HLVisNumIndicatorsChannelsConfig

HLVisNumIndicatorsChannelsConfig::HLVisNumIndicatorsChannelsConfig(HLVisNumIndicatorsConfig *owner,
                                                                   HLConfigInput *input)
    : HLConfigChannelsMappedCachedInstConfig(owner->root(), owner)
    , m_owner(owner)
{
    // The base class signals carry the general channel type. The three slots pass them on with
    // this panel's own type, so that listeners need no cast.
    connect(this, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigAppend, this,
            &HLVisNumIndicatorsChannelsConfig::onChMappedConfigAppend);
    connect(this, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigRemoved, this,
            &HLVisNumIndicatorsChannelsConfig::onChMappedConfigRemoved);
    connect(this, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigChanged, this,
            &HLVisNumIndicatorsChannelsConfig::onChMappedConfigChanged);
    // Comes last, so that whatever is signalled while the input is being attached already reaches
    // the slots connected above.
    setChannelsRef(input);
}

HLVisNumIndicatorsChannelsConfig::~HLVisNumIndicatorsChannelsConfig() = default;

// With three indicators present, index is 3 and the new one starts in row 3, column 0. The
// static_casts in this class rely on the entries being made here: another type in the list would
// break them.
HLConfigChannelMapped *HLVisNumIndicatorsChannelsConfig::createMapped(const HLConfigChannelMappedPtr &ptr, int index)
{
    // index is the number of indicators there are: each new one takes the next row.
    return new HLVisNumIndicatorsChannelConfig(m_owner, ptr, index, this);
}

QString HLVisNumIndicatorsChannelsConfig::listKey() const
{
    return QStringLiteral("VisualChannels");
}

// The list is a new one, but its pointers are borrowed: the indicators stay children of this
// object.
QList<HLVisNumIndicatorsChannelConfig *>
HLVisNumIndicatorsChannelsConfig::channelConfigs(const HLConfigChannel *ch) const
{
    QList<HLVisNumIndicatorsChannelConfig *> list;
    for (HLConfigChannelMapped *cfg : channelsOfRef(ch))
        list << static_cast<HLVisNumIndicatorsChannelConfig *>(cfg);
    return list;
}

HLVisNumIndicatorsChannelConfig *
HLVisNumIndicatorsChannelsConfig::channelConfig(const HLConfigChannelMappedKey &key) const
{
    // A null from findByKey stays null through the cast, so callers have to test the result.
    return static_cast<HLVisNumIndicatorsChannelConfig *>(findByKey(key));
}

void HLVisNumIndicatorsChannelsConfig::onChMappedConfigAppend(HLConfigChannelMapped *cfg)
{
    emit visualChannelAppend(static_cast<HLVisNumIndicatorsChannelConfig *>(cfg));
}

void HLVisNumIndicatorsChannelsConfig::onChMappedConfigRemoved(HLConfigChannelMapped *cfg)
{
    emit visualChannelRemoved(static_cast<HLVisNumIndicatorsChannelConfig *>(cfg));
}

void HLVisNumIndicatorsChannelsConfig::onChMappedConfigChanged(HLConfigChannelMapped *cfg)
{
    emit visualChannelConfigChanged(static_cast<HLVisNumIndicatorsChannelConfig *>(cfg));
}

// HLVisNumIndicatorsConfig

HLVisNumIndicatorsConfig::HLVisNumIndicatorsConfig(const HLVisualElementPlugin *plugin,
                                                   HLConfigDataviewLayoutElement *element)
    : HLConfigDataviewVisualElement(plugin, element)
    , m_title(new HLConfigTitle(root(), this))
    , m_appear(new HLVisNumIndicatorsAppearConfig(root(), this))
{
    // The root may have no channels controller; the input is then built on a null reference.
    HLConfigChannelsCtl *ctl = HLConfigChannelsCtl::fromRoot(root());
    m_input = new HLConfigInput(ctl ? ctl->enabledChannelsRef() : nullptr, this);
    m_channels = new HLVisNumIndicatorsChannelsConfig(this, m_input);
    // Linked only after the children are built, so what they signal during construction does not
    // mark a new panel as modified.
    for (HLStoredObject *child : std::initializer_list<HLStoredObject *>{m_title, m_appear, m_input, m_channels})
        connect(child, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLVisNumIndicatorsConfig::~HLVisNumIndicatorsConfig()
{
    // The input and the list are children, and QObject deletes children after this body in the
    // order they were created, the input before the list. Detaching now keeps the list from
    // referring to a deleted input.
    m_channels->setChannelsRef(nullptr);
}

void HLVisNumIndicatorsConfig::loadElementConfig(const QJsonObject &json, AcqError &err)
{
    // The title at this level wins: the older place is read only when this key is absent, so a
    // file with both keeps this one.
    loadChild(json, m_title, HLConfigKeys::title(), err);
    loadChild(json, m_appear, genAppearKey(), err);
    // Older panels kept the title inside the appearance.
    if (!json.contains(HLConfigKeys::title()) && json.contains(genAppearKey()))
        loadChild(json.value(genAppearKey()).toObject(), m_title, HLConfigKeys::title(), err);
    // Loaded before the list, whose indicators belong to the channels of this input.
    loadChild(json, m_input, HLConfigKeys::input(), err);
    loadChild(json, m_channels, HLConfigKeys::chs(), err);
}

void HLVisNumIndicatorsConfig::saveElementConfig(QJsonObject &json)
{
    // Written only at this level, so a panel with the older layout takes the present one when it
    // is saved.
    saveChild(json, m_title, HLConfigKeys::title());
    saveChild(json, m_appear, genAppearKey());
    saveChild(json, m_input, HLConfigKeys::input());
    saveChild(json, m_channels, HLConfigKeys::chs());
}
