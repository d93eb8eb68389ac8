/*
 * Ties the channels, title and appearance of a graph to the graph element's JSON object and passes
 * changes upwards. HLConfigGraph creates only the title itself and reaches the channels and the
 * appearance through virtual functions of the graph kind. The channel set makes one settings
 * object per mapped channel and repeats the base class's signals with the graph channel type. Each
 * level handles the shared keys first and then calls a virtual function for the kind's own keys.
 */
#include "hl/dataview/model/hlconfiggraph.h"

#include "hl/config/hlconfigkeys.h"
#include "hl/dataview/model/hlconfiggraphappear.h"
#include "hl/dataview/model/hlconfiggraphvalueaxes.h"

HLConfigGraphCapInfo::~HLConfigGraphCapInfo() = default;

// HLConfigGraphChannel

HLConfigGraphChannel::HLConfigGraphChannel(HLConfigGraph *graph, const HLConfigChannelMappedPtr &ptr, int index,
                                           QObject *parent)
    : HLConfigChannelMapped(ptr, parent), m_graph(graph),
      m_pen(new HLConfigPen(root(), HLConfigPenParams(HLConfigColor(paletteColor(index)), HLConfigLineStyles::solid(),
                                                      1.0),
                            this))
{
    // A change inside the pen runs through penChanged to setObjectModified, so listeners can watch
    // the pen alone while the channel is still marked as modified.
    connect(m_pen, &HLStoredObject::modified, this, &HLConfigGraphChannel::penChanged);
    connect(this, &HLConfigGraphChannel::penChanged, this, &HLStoredObject::setObjectModified);
}

HLConfigGraphChannel::~HLConfigGraphChannel() = default;

QColor HLConfigGraphChannel::paletteColor(int index)
{
    static const QRgb palette[32] = {
        0x0000ff, 0xff0000, 0x008000, 0xff00ff, 0x008b8b, 0xffa500, 0x7cfc00, 0x8b4513, 0x00008b, 0x00ffff, 0x8b0000,
        0xffd700, 0xdda0dd, 0x2f4f4f, 0xffc0cb, 0x800080, 0x808000, 0x7fffd4, 0xffff00, 0xdb7093, 0x32cd32, 0x4b0082,
        0xdeb887, 0x00ced1, 0xfa8072, 0x6b8e23, 0xe6e6fa, 0xff69b4, 0xbdb76b, 0x00bfff, 0x8fbc8f, 0xbc8f8f};
    // In C++ the remainder takes the sign of the left operand, so 32 is added before the second
    // remainder to keep the array index within 0 to 31. Index 33 gives 1, and index -1 gives -1 +
    // 32 = 31, the last colour.
    return QColor(palette[((index % 32) + 32) % 32]);
}

void HLConfigGraphChannel::loadMappedConfig(const QJsonObject &json, AcqError &err)
{
    // The kind's keys are read from the same object as the pen, so a kind must not use the pen's
    // key for something else.
    loadChild(json, m_pen, HLConfigKeys::pen(), err);
    loadGraphChConfig(json, err);
}

void HLConfigGraphChannel::saveMappedConfig(QJsonObject &json)
{
    saveChild(json, m_pen, HLConfigKeys::pen());
    saveGraphChConfig(json);
}

void HLConfigGraphChannel::loadGraphChConfig(const QJsonObject &, AcqError &) {}

void HLConfigGraphChannel::saveGraphChConfig(QJsonObject &) {}

// HLConfigGraphChannels

HLConfigGraphChannels::HLConfigGraphChannels(HLConfigGraph *graph, HLConfigInput *input)
    : HLConfigChannelsMappedCachedInstConfig(graph->root(), graph), m_graph(graph)
{
    // Connected before setChannelsRef(), so that a signal raised while the reference is being set
    // already reaches these slots.
    connect(this, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigAppend, this,
            &HLConfigGraphChannels::onChMappedConfigAppend);
    connect(this, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigRemoved, this,
            &HLConfigGraphChannels::onChMappedConfigRemoved);
    connect(this, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigChanged, this,
            &HLConfigGraphChannels::onChMappedConfigChanged);
    setChannelsRef(input);
}

HLConfigGraphChannels::~HLConfigGraphChannels() = default;

HLConfigChannelMapped *HLConfigGraphChannels::createMapped(const HLConfigChannelMappedPtr &ptr, int index)
{
    return createGraphChannel(m_graph, ptr, index);
}

QString HLConfigGraphChannels::listKey() const
{
    return QStringLiteral("GraphChannels");
}

HLConfigGraphChannel *HLConfigGraphChannels::createGraphChannel(HLConfigGraph *graph,
                                                                const HLConfigChannelMappedPtr &ptr, int index)
{
    return new HLConfigGraphChannel(graph, ptr, index, this);
}

void HLConfigGraphChannels::onChMappedConfigAppend(HLConfigChannelMapped *chMappedCfg)
{
    // The static_cast is not checked at run time; it relies on createMapped() being final and
    // returning only HLConfigGraphChannel objects. The two slots below rely on the same rule.
    emit graphChannelAppend(static_cast<HLConfigGraphChannel *>(chMappedCfg));
}

void HLConfigGraphChannels::onChMappedConfigRemoved(HLConfigChannelMapped *chMappedCfg)
{
    emit graphChannelRemoved(static_cast<HLConfigGraphChannel *>(chMappedCfg));
}

void HLConfigGraphChannels::onChMappedConfigChanged(HLConfigChannelMapped *chMappedCfg)
{
    emit graphChannelConfigChanged(static_cast<HLConfigGraphChannel *>(chMappedCfg));
}

// HLConfigGraph

HLConfigGraph::HLConfigGraph(const HLVisualElementPlugin *plugin, HLConfigDataviewLayoutElement *element)
    : HLConfigDataviewVisualElement(plugin, element), m_title(new HLConfigGraphTitle(root(), this))
{
    // Only the title is connected here: channels() and appear() are still pure virtual while this
    // constructor runs and must not be called from it.
    connect(m_title, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLConfigGraph::~HLConfigGraph() = default;

void HLConfigGraph::loadElementConfig(const QJsonObject &json, AcqError &err)
{
    loadChild(json, channels(), HLConfigKeys::chs(), err);
    loadChild(json, m_title, HLConfigKeys::title(), err);
    appear()->load(json, err);
    loadGraphConfig(json, err);
}

void HLConfigGraph::saveElementConfig(QJsonObject &json)
{
    saveChild(json, channels(), HLConfigKeys::chs());
    saveChild(json, m_title, HLConfigKeys::title());
    appear()->save(json);
    saveGraphConfig(json);
}
