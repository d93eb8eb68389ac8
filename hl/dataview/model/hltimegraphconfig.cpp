/*
 * Keeps the settings of a graph that plots channels over time: input, plotted channels, value axes
 * and cursor tracer, along with the trace groups that graphs share and the texts of markers and
 * measurements. Each plotted channel points to one of the graph's value axes, so the axes are
 * built before the channels, and a new channel starts on the first axis. The tracer points to a
 * trace group that belongs to the data view rather than to the graph. Changes in the parts mark
 * the graph through their modified signals, and the load and save functions mirror each other in
 * JSON.
 */
#include "hl/dataview/model/hltimegraphconfig.h"

#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchanneldirections.h"
#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/channels/hlconfigchannelsfilter.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/dataview/model/hlconfiggraphvalueaxes.h"
#include "hl/dataview/hldataviewplugins.h"

namespace {
// Stateless like its counterpart for spectra, but with each optional feature switched on.
class HLTimeGraphCapInfo final : public HLConfigGraphCapInfo
{
public:
    bool hasDataBreak() const override { return true; }
    bool hasStorageAxisRectBackground() const override { return true; }
    bool hasLegendValues() const override { return true; }
    bool hasTracer() const override { return true; }
    bool hasMarkers() const override { return true; }
    bool hasMeasurements() const override { return true; }
};

// The result is given to the tracer's shared-object pointer as the kind of object it refers to.
// The lookup runs anew for each tracer that is built.
const HLDataviewSharedObjectPlugin *traceGroupKind()
{
    return HLPluginFamily<HLDataviewSharedObjectPlugin>::instance().find(HLDataviewPlugins::timeGraphTraceGroupId());
}
} // namespace

// HLTimeGraphChannelsParentRef

HLTimeGraphChannelsParentRef::HLTimeGraphChannelsParentRef(HLConfigChannelsRef *source, QObject *parent)
    : HLConfigChannelsRefDynamicList(
          source,
          {new HLConfigChannelsFilterDir(HLConfigChannelDirections::input()),
           new HLConfigChannelsFilterOr(new HLConfigChannelsFilterDataType(HLChannelDataTypes::analog()),
                                        new HLConfigChannelsFilterDataType(HLChannelDataTypes::discrete())),
           new HLConfigChannelsFilterFrameSelector(false)},
          parent)
{
}

HLTimeGraphChannelsParentRef::~HLTimeGraphChannelsParentRef() = default;

// HLTimeGraphChannelConfig

HLTimeGraphChannelConfig::HLTimeGraphChannelConfig(HLTimeGraphConfig *graph, const HLConfigChannelMappedPtr &ptr,
                                                   int index, QObject *parent)
    : HLConfigGraphChannel(graph, ptr, index, parent), m_axis(new HLConfigGraphValueAxisPtr(graph->valueAxes()))
{
    // The pointer is built from the axes alone, so it is made a child here to be deleted with the
    // channel.
    m_axis->setParent(this);
    // Gaining, losing and renaming the axis all end in the one signal axisChanged, so a listener
    // needs a single connection to follow the axis.
    connect(m_axis, &HLConfigGraphValueAxisPtr::axisAppend, this, &HLTimeGraphChannelConfig::axisChanged);
    connect(m_axis, &HLConfigGraphValueAxisPtr::axisRemoved, this, &HLTimeGraphChannelConfig::axisChanged);
    connect(m_axis, &HLConfigGraphValueAxisPtr::axisNameChanged, this, &HLTimeGraphChannelConfig::axisChanged);
    // The choice does not depend on the channel's index: with two axes, the third channel also
    // starts on axis 0. With no axes, the pointer is left unset until setValueAxis() or loading
    // provides one.
    if (graph->valueAxes()->count() > 0) {
        m_axis->setAxis(graph->valueAxes()->axis(0));
        setModified();
    }
}

HLTimeGraphChannelConfig::~HLTimeGraphChannelConfig() = default;

// There is no comparison with the current axis, so choosing the same axis again also marks the
// channel as modified.
void HLTimeGraphChannelConfig::setValueAxis(HLConfigGraphValueAxis *axis)
{
    m_axis->setAxis(axis);
    setModified();
}

void HLTimeGraphChannelConfig::loadGraphChConfig(const QJsonObject &json, AcqError &err)
{
    // Replaces the axis chosen in the constructor. The stored id may belong to an axis that no
    // longer exists; HLTimeGraphConfig::loadGraphConfig() deals with that case.
    loadChild(json, m_axis, HLConfigKeys::valueAxis(), err);
}

void HLTimeGraphChannelConfig::saveGraphChConfig(QJsonObject &json)
{
    saveChild(json, m_axis, HLConfigKeys::valueAxis());
}

// HLTimeGraphChannelsConfig

HLTimeGraphChannelsConfig::HLTimeGraphChannelsConfig(HLTimeGraphConfig *graph, HLConfigInput *input)
    : HLConfigGraphChannels(graph, input)
{
}

HLTimeGraphChannelsConfig::~HLTimeGraphChannelsConfig() = default;

HLConfigGraphChannel *HLTimeGraphChannelsConfig::createGraphChannel(HLConfigGraph *graph,
                                                                    const HLConfigChannelMappedPtr &ptr, int index)
{
    // The cast is unchecked: graph must be a HLTimeGraphConfig, because the channel's constructor
    // asks it for its value axes. The list becomes the parent of the channel.
    return new HLTimeGraphChannelConfig(static_cast<HLTimeGraphConfig *>(graph), ptr, index, this);
}

// HLTimeGraphTraceGroupConfig

HLTimeGraphTraceGroupConfig::HLTimeGraphTraceGroupConfig(const HLDataviewSharedObjectPlugin *plugin,
                                                         HLConfigDataview *dataview)
    : HLConfigDataviewSharedObject(plugin, dataview, dataview)
{
}

HLTimeGraphTraceGroupConfig::~HLTimeGraphTraceGroupConfig() = default;

void HLTimeGraphTraceGroupConfig::setCustomName(const QString &name)
{
    // An unchanged name must not mark the data view's shared object as modified.
    if (name == m_customName)
        return;
    m_customName = name;
    setModified();
}

void HLTimeGraphTraceGroupConfig::loadSharedObjConfig(const QJsonObject &json, AcqError &)
{
    // A missing or non-string entry clears the name instead of keeping the present one.
    m_customName = json.value(HLConfigKeys::customName()).toString();
}

void HLTimeGraphTraceGroupConfig::saveSharedObjConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::customName(), m_customName);
}

// HLGraphTracerConfig

HLGraphTracerConfig::HLGraphTracerConfig(HLConfigDataview *dataview, QObject *parent)
    : HLConfigObject(dataview->root(), parent),
      m_traceGroup(new HLConfigDataviewSharedObjectPointer(dataview, traceGroupKind(), false))
{
    // A removed group keeps its reference here, so an undone removal joins the graph to it again.
    m_traceGroup->setParent(this);
    // The pointer reports its own changes, which is why setTraceGroup() and setTraceGroupRef() do
    // not call setModified() themselves.
    connect(m_traceGroup, &HLConfigDataviewSharedObjectPointer::pointerChanged, this,
            &HLStoredObject::setObjectModified);
}

HLGraphTracerConfig::~HLGraphTracerConfig() = default;

HLTimeGraphTraceGroupConfig *HLGraphTracerConfig::traceGroup() const
{
    // Gives null when the pointer has no object at the moment or when the object is not a trace
    // group, so callers have to check the result.
    return qobject_cast<HLTimeGraphTraceGroupConfig *>(m_traceGroup->object());
}

void HLGraphTracerConfig::setEnabled(bool en)
{
    if (en == m_enabled)
        return;
    m_enabled = en;
    setModified();
}

void HLGraphTracerConfig::setTraceGroup(HLTimeGraphTraceGroupConfig *group)
{
    if (group == m_traceGroup->object())
        return;
    m_traceGroup->setObject(group);
}

// Takes a reference instead of an object, so the caller does not need the group itself at hand.
void HLGraphTracerConfig::setTraceGroupRef(const HLDataviewSharedObjectRef &ref)
{
    m_traceGroup->setRef(ref);
}

void HLGraphTracerConfig::loadConfig(const QJsonObject &json, AcqError &err)
{
    // A document without this entry gets an enabled tracer, matching the initial value of
    // m_enabled.
    m_enabled = json.value(HLConfigKeys::enabled()).toBool(true);
    loadChild(json, m_traceGroup, HLConfigKeys::traceGroup(), err);
}

void HLGraphTracerConfig::saveConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::enabled(), m_enabled);
    saveChild(json, m_traceGroup, HLConfigKeys::traceGroup());
}

// HLTimeGraphConfig

HLTimeGraphConfig::HLTimeGraphConfig(const HLVisualElementPlugin *plugin, HLConfigDataviewLayoutElement *element)
    : HLConfigGraph(plugin, element)
{
    HLConfigChannelsCtl *ctl = HLConfigChannelsCtl::fromRoot(root());
    // Without a channel control in the root, the input is built with a null candidate list.
    // Otherwise the list narrows the enabled channels: an analog input channel passes, a spectrum
    // channel does not.
    auto *candidates = ctl ? new HLTimeGraphChannelsParentRef(ctl->enabledChannelsRef()) : nullptr;
    m_input = new HLConfigInput(candidates, this);
    // The list is created before the input it is passed to, so the input can become its parent
    // only now.
    if (candidates)
        candidates->setParent(m_input);
    // The axes come before the channels: a new channel takes the first axis.
    m_valueAxes = new HLConfigGraphValueAxes(root(), this);
    m_channels = new HLTimeGraphChannelsConfig(this, m_input);
    // The tracer needs the data view and not just the root, because the trace groups are shared
    // objects of the data view.
    m_tracer = new HLGraphTracerConfig(dataview(), this);
    m_appear = new HLTimeGraphAppearConfig(root(), this);
    // The connections come last, so the notice a part sends during its own construction does not
    // mark the graph through them.
    for (HLStoredObject *child : std::initializer_list<HLStoredObject *>{m_input, m_valueAxes, m_channels, m_tracer,
                                                                          m_appear})
        connect(child, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLTimeGraphConfig::~HLTimeGraphConfig() = default;

const HLConfigGraphCapInfo &HLTimeGraphConfig::capInfo() const
{
    static const HLTimeGraphCapInfo caps;
    return caps;
}

void HLTimeGraphConfig::loadGraphConfig(const QJsonObject &json, AcqError &err)
{
    loadChild(json, m_input, HLConfigKeys::input(), err);
    loadChild(json, m_tracer, HLConfigKeys::tracer(), err);
    // Loading empties the list, so a document without axes keeps the constructed one.
    const QJsonObject axes = json.value(HLConfigKeys::axes()).toObject();
    // With "Axes": {"Y": {...}} the stored axes replace the constructed one. With "Axes": {} or no
    // entry at all, the load is skipped and channels still have an axis to use.
    if (axes.value(HLConfigKeys::y()).isObject())
        loadChild(axes, m_valueAxes, HLConfigKeys::y(), err);
    // The ids of removed axes are not stored: a channel still waiting for one keeps it from a new axis.
    for (HLConfigChannelMapped *cfg : m_channels->configs()) {
        // Relies on the channels already holding their stored ids, since this function does not
        // load them itself. If a channel refers to axis id 3 and only 1 and 2 were loaded,
        // reserving 3 stops the next new axis from getting that id and silently taking over the
        // channel.
        if (auto *ch = qobject_cast<HLTimeGraphChannelConfig *>(cfg))
            m_valueAxes->reserveId(ch->axis()->axisId());
    }
}

void HLTimeGraphConfig::saveGraphConfig(QJsonObject &json)
{
    saveChild(json, m_input, HLConfigKeys::input());
    saveChild(json, m_tracer, HLConfigKeys::tracer());
    // The axes are nested one level deeper than the other parts, as "Axes": {"Y": ...}, because
    // loadGraphConfig() looks for "Y" inside that object.
    QJsonObject axes;
    saveChild(axes, m_valueAxes, HLConfigKeys::y());
    json.insert(HLConfigKeys::axes(), axes);
}

// HLGraphItemTextConfig

HLGraphItemTextConfig::HLGraphItemTextConfig(HLConfig *root, const QString &name, QObject *owner)
    : HLConfigObject(root, owner), m_name(name)
{
}

// Copies the texts and the root, but takes a new owner. Connections to the signals of other are
// not carried over.
HLGraphItemTextConfig::HLGraphItemTextConfig(const HLGraphItemTextConfig &other, QObject *owner)
    : HLConfigObject(other.root(), owner), m_name(other.m_name), m_description(other.m_description)
{
}

HLGraphItemTextConfig::~HLGraphItemTextConfig() = default;

HLGraphItemTextConfig &HLGraphItemTextConfig::operator=(const HLGraphItemTextConfig &other)
{
    // The code below marks the item without comparing texts, so assigning an item to itself has to
    // leave early to avoid a false notice.
    if (&other == this)
        return *this;
    // The fields are set directly because setName() and setDescription() would each send their own
    // notice.
    m_name = other.m_name;
    m_description = other.m_description;
    setModified();
    return *this;
}

void HLGraphItemTextConfig::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    setModified();
    // Sent after m_name is stored, so a slot that reads name() gets the new text. A changed
    // description sends only the modification notice.
    emit displayTextChanged();
}

void HLGraphItemTextConfig::setDescription(const QString &text)
{
    if (text == m_description)
        return;
    m_description = text;
    setModified();
}

void HLGraphItemTextConfig::loadConfig(const QJsonObject &json, AcqError &)
{
    // Missing entries clear the texts, including the name given to the constructor.
    // displayTextChanged is not emitted here, so a view that is already showing the item has to be
    // refreshed by whoever loads it.
    m_name = json.value(HLConfigKeys::name()).toString();
    m_description = json.value(HLConfigKeys::description()).toString();
}

void HLGraphItemTextConfig::saveConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::name(), m_name);
    json.insert(HLConfigKeys::description(), m_description);
}
