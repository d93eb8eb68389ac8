/*
 * Keeps the settings of a graph that plots spectra (its input channels, the plotted channels with
 * their 0 dB level, and the axes) and turns them into JSON and back. The graph object builds its
 * parts in its constructor, the input first because the channel list is built on it, and listens
 * to the modified signal of each part, so a change in a part also marks the graph. The setters
 * mark only a real change, while the load functions assign plain fields directly. Zero-point types
 * are single static objects that are kept and compared by address.
 */
#include "hl/dataview/model/hlspectrumgraphconfig.h"

#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchanneldirections.h"
#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/channels/hlconfigchannelsrefdynamiclist.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/dataview/model/hlconfigappearvalues.h"

#include <QJsonArray>

namespace {
// Has no state, so capInfo() can hand the same instance to every spectrum graph.
class HLSpectrumGraphCapInfo final : public HLConfigGraphCapInfo
{
public:
    bool hasDataBreak() const override { return false; }
    bool hasStorageAxisRectBackground() const override { return false; }
    bool hasLegendValues() const override { return false; }
    bool hasTracer() const override { return false; }
    bool hasMarkers() const override { return false; }
    bool hasMeasurements() const override { return false; }
};

// Names the nested object inside the value axis object. JSON keys are case-sensitive and this one
// starts in lower case, unlike the two below; another spelling would leave stored settings unread.
QString dbScaleKey()
{
    return QStringLiteral("dbScale");
}

QString zeroTypeKey()
{
    return QStringLiteral("ZeroType");
}

QString dbZeroValKey()
{
    return QStringLiteral("DbZeroVal");
}
} // namespace

// Zero-point types

HLSpectrumGraphDbScaleZeroPointType::HLSpectrumGraphDbScaleZeroPointType(const char *id, const char *name)
    : HLConfigAppearEnumValue("HLSpectrumGraphDbScaleZeroPointTypes", id, name)
{
}

// Built on the first call and then the same object until the program ends, so callers may keep its
// address, as m_zeroType does. The id goes into stored documents and has to stay fixed; the text
// is only marked for translation here, not translated.
const HLSpectrumGraphDbScaleZeroPointType &HLSpectrumGraphDbScaleZeroPointTypes::maxSignal()
{
    static const HLSpectrumGraphDbScaleZeroPointType v(
        "dbzeropt_maxsig", QT_TRANSLATE_NOOP("HLSpectrumGraphDbScaleZeroPointTypes", "Maximum signal harmonic"));
    return v;
}

const HLSpectrumGraphDbScaleZeroPointType &HLSpectrumGraphDbScaleZeroPointTypes::maxRange()
{
    static const HLSpectrumGraphDbScaleZeroPointType v(
        "dbzeropt_maxrange", QT_TRANSLATE_NOOP("HLSpectrumGraphDbScaleZeroPointTypes", "Channel range"));
    return v;
}

const HLSpectrumGraphDbScaleZeroPointType &HLSpectrumGraphDbScaleZeroPointTypes::customValue()
{
    static const HLSpectrumGraphDbScaleZeroPointType v(
        "dbzeropt_custom", QT_TRANSLATE_NOOP("HLSpectrumGraphDbScaleZeroPointTypes", "Custom level"));
    return v;
}

// find() searches this list too, so a type left out here could be set from code but would come
// back as the default after saving and loading.
QList<const HLSpectrumGraphDbScaleZeroPointType *> HLSpectrumGraphDbScaleZeroPointTypes::types()
{
    return {&maxSignal(), &maxRange(), &customValue()};
}

const HLSpectrumGraphDbScaleZeroPointType &HLSpectrumGraphDbScaleZeroPointTypes::find(
    const QJsonValue &value, const HLSpectrumGraphDbScaleZeroPointType &def)
{
    // A missing or non-string value becomes an empty string, which matches none of the ids above,
    // so def is returned. The comparison is exact: "dbzeropt_custom" gives customValue(),
    // "Dbzeropt_Custom" gives def.
    const QString id = value.toString();
    for (const HLSpectrumGraphDbScaleZeroPointType *type : types()) {
        if (type->id() == id)
            return *type;
    }
    return def;
}

// HLSpectrumGraphValueDbScaleConfig

HLSpectrumGraphValueDbScaleConfig::HLSpectrumGraphValueDbScaleConfig(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent), m_zeroType(&HLSpectrumGraphDbScaleZeroPointTypes::maxSignal())
{
}

// The root comes from other, the parent from the caller. Signal connections are not copied, so the
// copy does not report changes to the axis that owns other.
HLSpectrumGraphValueDbScaleConfig::HLSpectrumGraphValueDbScaleConfig(const HLSpectrumGraphValueDbScaleConfig &other,
                                                                     QObject *parent)
    : HLConfigObject(other.root(), parent), m_enabled(other.m_enabled), m_zeroType(other.m_zeroType)
{
}

HLSpectrumGraphValueDbScaleConfig &
HLSpectrumGraphValueDbScaleConfig::operator=(const HLSpectrumGraphValueDbScaleConfig &other)
{
    if (&other != this) {
        m_enabled = other.m_enabled;
        m_zeroType = other.m_zeroType;
    }
    return *this;
}

void HLSpectrumGraphValueDbScaleConfig::setEnabled(bool enabled)
{
    // Writing back the current value must not mark the configuration as changed.
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    setModified();
}

// Only the address is kept, so type has to outlive this object, as the static ones do. A separate
// object with the same id would count as a different type.
void HLSpectrumGraphValueDbScaleConfig::setZeroType(const HLSpectrumGraphDbScaleZeroPointType &type)
{
    if (&type == m_zeroType)
        return;
    m_zeroType = &type;
    setModified();
}

// Tells whether an assignment from other would change anything. Callers need this because
// operator= itself sends no notice.
bool HLSpectrumGraphValueDbScaleConfig::differs(const HLSpectrumGraphValueDbScaleConfig &other) const
{
    return m_enabled != other.m_enabled || m_zeroType != other.m_zeroType;
}

void HLSpectrumGraphValueDbScaleConfig::loadConfig(const QJsonObject &json, AcqError &)
{
    // An absent or non-boolean entry means enabled, as in a newly built object. An empty JSON
    // object therefore loads as enabled with the maximum signal as zero point.
    m_enabled = json.value(HLConfigKeys::enabled()).toBool(true);
    m_zeroType = &HLSpectrumGraphDbScaleZeroPointTypes::find(json.value(zeroTypeKey()),
                                                             HLSpectrumGraphDbScaleZeroPointTypes::maxSignal());
}

void HLSpectrumGraphValueDbScaleConfig::saveConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::enabled(), m_enabled);
    // The id is stored rather than the display name, so the document does not depend on the
    // language; find() maps it back.
    json.insert(zeroTypeKey(), m_zeroType->id());
}

// Axes

HLSpectrumGraphValueAxisConfig::HLSpectrumGraphValueAxisConfig(HLConfig *root, QObject *parent)
    : HLConfigGraphValueAxis(root, 0, HLConfigGraphAxisScale(root, -150.0, 0.0, false)),
      m_dbScale(new HLSpectrumGraphValueDbScaleConfig(root, this))
{
    // The base constructor receives no parent, so the axis is attached to its owner here and is
    // deleted with it.
    setParent(parent);
    HLConfigAppear::forwarded(m_dbScale, this);
}

HLSpectrumGraphValueAxisConfig::~HLSpectrumGraphValueAxisConfig() = default;

void HLSpectrumGraphValueAxisConfig::loadConfig(const QJsonObject &json, AcqError &err)
{
    // The base class and the decibel scale read from the same JSON object. The scale has its own
    // nested object, so its "Enabled" entry cannot clash with a key of the axis.
    HLConfigGraphValueAxis::loadConfig(json, err);
    loadChild(json, m_dbScale, dbScaleKey(), err);
}

void HLSpectrumGraphValueAxisConfig::saveConfig(QJsonObject &json)
{
    HLConfigGraphValueAxis::saveConfig(json);
    saveChild(json, m_dbScale, dbScaleKey());
}

HLSpectrumGraphFreqAxisConfig::HLSpectrumGraphFreqAxisConfig(HLConfig *root, QObject *parent)
    : HLConfigGraphValueAxis(root, 0, HLConfigGraphAxisScale(root, 0.0, 10000.0, true))
{
    setParent(parent);
}

HLSpectrumGraphFreqAxisConfig::~HLSpectrumGraphFreqAxisConfig() = default;

HLSpectrumGraphAxesConfig::HLSpectrumGraphAxesConfig(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent), m_valueAxis(new HLSpectrumGraphValueAxisConfig(root, this)),
      m_freqAxis(new HLSpectrumGraphFreqAxisConfig(root, this))
{
    HLConfigAppear::forwarded(m_valueAxis, this);
    HLConfigAppear::forwarded(m_freqAxis, this);
}

HLSpectrumGraphAxesConfig::~HLSpectrumGraphAxesConfig() = default;

void HLSpectrumGraphAxesConfig::loadConfig(const QJsonObject &json, AcqError &err)
{
    loadChild(json, m_freqAxis, HLConfigKeys::x(), err);
    // One value axis: further list entries are ignored.
    const QJsonArray list = json.value(HLConfigKeys::y()).toObject().value(HLConfigKeys::axesList()).toArray();
    // A missing or wrongly typed level on the way to the list yields an empty array, and the axis
    // then keeps what it has, which is -150..0 after construction. The entry has no key of its
    // own, hence load() rather than loadChild().
    if (!list.isEmpty())
        m_valueAxis->load(list.first().toObject(), err);
}

void HLSpectrumGraphAxesConfig::saveConfig(QJsonObject &json)
{
    saveChild(json, m_freqAxis, HLConfigKeys::x());
    // The single axis is still wrapped in a list, because loadConfig() looks for it there: one
    // axis gives "Y": {"AxesList": [{...}]}.
    QJsonObject value;
    m_valueAxis->save(value);
    json.insert(HLConfigKeys::y(), QJsonObject{{HLConfigKeys::axesList(), QJsonArray{value}}});
}

// Channels

HLSpectrumGraphChannelConfig::HLSpectrumGraphChannelConfig(HLSpectrumGraphConfig *graph,
                                                           const HLConfigChannelMappedPtr &ptr, int index,
                                                           QObject *parent)
    : HLConfigGraphChannel(graph, ptr, index, parent)
{
}

HLSpectrumGraphChannelConfig::~HLSpectrumGraphChannelConfig() = default;

void HLSpectrumGraphChannelConfig::setDbZeroValue(double value)
{
    if (hlConfigAppearSameDouble(m_dbZeroValue, value))
        return;
    m_dbZeroValue = value;
    setModified();
}

void HLSpectrumGraphChannelConfig::loadGraphChConfig(const QJsonObject &json, AcqError &)
{
    // A missing or non-numeric entry gives 10.0, the same as the member's initial value; the
    // string "5" also ends up as 10.0.
    m_dbZeroValue = json.value(dbZeroValKey()).toDouble(10.0);
}

void HLSpectrumGraphChannelConfig::saveGraphChConfig(QJsonObject &json)
{
    // Written whatever zero-point type the axis uses, so a custom level survives a switch to
    // another type and back.
    json.insert(dbZeroValKey(), m_dbZeroValue);
}

HLSpectrumGraphChannelsConfig::HLSpectrumGraphChannelsConfig(HLSpectrumGraphConfig *graph, HLConfigInput *input)
    : HLConfigGraphChannels(graph, input)
{
}

HLSpectrumGraphChannelsConfig::~HLSpectrumGraphChannelsConfig() = default;

HLConfigGraphChannel *HLSpectrumGraphChannelsConfig::createGraphChannel(HLConfigGraph *graph,
                                                                        const HLConfigChannelMappedPtr &ptr,
                                                                        int index)
{
    // The cast is unchecked, so graph must be a HLSpectrumGraphConfig, the type this list is
    // constructed with. The list becomes the parent of the new channel.
    return new HLSpectrumGraphChannelConfig(static_cast<HLSpectrumGraphConfig *>(graph), ptr, index, this);
}

// HLSpectrumGraphConfig

HLSpectrumGraphConfig::HLSpectrumGraphConfig(const HLVisualElementPlugin *plugin,
                                             HLConfigDataviewLayoutElement *element)
    : HLConfigGraph(plugin, element)
{
    HLConfigChannelsCtl *ctl = HLConfigChannelsCtl::fromRoot(root());
    // Without a channel control in the root there are no candidates, and the input is built with a
    // null list. Otherwise only enabled input channels of spectrum type are offered.
    auto *candidates = ctl ? new HLConfigChannelsRefDirType(ctl->enabledChannelsRef(),
                                                             HLConfigChannelDirections::input(),
                                                             HLChannelDataTypes::spectrum())
                           : nullptr;
    m_input = new HLConfigInput(candidates, this);
    // The candidate list has to exist before the input that receives it, so its ownership can only
    // be handed over afterwards.
    if (candidates)
        candidates->setParent(m_input);
    m_channels = new HLSpectrumGraphChannelsConfig(this, m_input);
    m_axes = new HLSpectrumGraphAxesConfig(root(), this);
    m_appear = new HLSpectrumGraphAppearConfig(root(), this);
    // Connected after all four parts exist, so notices sent while they are being built do not
    // reach the graph this way.
    for (HLStoredObject *child : std::initializer_list<HLStoredObject *>{m_input, m_channels, m_axes, m_appear})
        connect(child, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLSpectrumGraphConfig::~HLSpectrumGraphConfig() = default;

const HLConfigGraphCapInfo &HLSpectrumGraphConfig::capInfo() const
{
    static const HLSpectrumGraphCapInfo caps;
    return caps;
}

void HLSpectrumGraphConfig::loadGraphConfig(const QJsonObject &json, AcqError &err)
{
    // The input is read before the channels because the channel list works on it. No result is
    // checked in between, so the axes are still read after an error reported for the input.
    loadChild(json, m_input, HLConfigKeys::input(), err);
    // Again, now against the loaded input.
    loadChild(json, m_channels, HLConfigKeys::chs(), err);
    loadChild(json, m_axes, HLConfigKeys::axes(), err);
}

void HLSpectrumGraphConfig::saveGraphConfig(QJsonObject &json)
{
    // Uses the same three keys as loadGraphConfig(); a new part of the graph needs a line in both
    // functions.
    saveChild(json, m_input, HLConfigKeys::input());
    saveChild(json, m_channels, HLConfigKeys::chs());
    saveChild(json, m_axes, HLConfigKeys::axes());
}
