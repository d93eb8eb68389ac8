/*
 * Shows channel values beside their entries in a time graph's legend. The legend has a value
 * provider only when its appearance asks for values; setupChannelLegend() then puts an entry's
 * text element into the grid and registers its indicator, and the provider writes to it through
 * updateValue() and clearValue(). A text element belongs to the grid once added and to its
 * indicator before that, so the two must agree on who deletes it.
 */
#include "hl/dataview/timegraph/hltimegraphlegend.h"

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/timeformats/hlconfigtimedataprovider.h"
#include "hl/config/timeformats/hltimedataproviderplugin.h"
#include "hl/core/hlpluginfamily.h"
#include "hl/dataview/model/hlconfigappearobjects.h"
#include "hl/dataview/model/hlconfiggraph.h"
#include "hl/dataview/model/hlconfiggraphappear.h"
#include "hl/dataview/timegraph/hltimegraphplotchannel.h"
#include "hl/exec/views/hldatadisplayformat.h"

// The new element is in no layout yet, so until the legend takes it in this object has to delete
// it. It starts out as "---" through clearValue(), which ignores its index.
HLTimeGraphValueIndicator::HLTimeGraphValueIndicator(QCustomPlot *plot, const QColor &color, const QFont &font,
                                                     const HLDataDisplayFormat *formatter)
    : m_element(new QCPTextElement(plot, QString(), font))
    , m_formatter(formatter)
{
    m_element->setTextFlags(Qt::AlignLeft | Qt::AlignVCenter);
    m_element->setTextColor(color);
    m_element->setMargins(QMargins(1, 0, 20, 0));
    clearValue(HLMapIndex());
}

HLTimeGraphValueIndicator::~HLTimeGraphValueIndicator()
{
    delete m_element.data();
}

QCPTextElement *HLTimeGraphValueIndicator::takeElement()
{
    // Clearing the QPointer turns the destructor's delete into a no-op.
    QCPTextElement *element = m_element.data();
    m_element.clear();
    return element;
}

void HLTimeGraphValueIndicator::updateValue(const HLMapIndex &, const HLTimeValue &value)
{
    // The element may already have gone with the legend's grid, in which case the QPointer is
    // null. Without a formatter the value is printed as a plain double.
    if (m_element)
        m_element->setText(m_formatter ? m_formatter->text(value.value) : QString::number(value.value.toDouble()));
}

void HLTimeGraphValueIndicator::clearValue(const HLMapIndex &)
{
    if (m_element)
        m_element->setText(QStringLiteral("---"));
}

HLTimeGraphChannelLegend::HLTimeGraphChannelLegend(const HLConfigGraphLegendAppear &appear,
                                                   HLTimeGraphLegend *legend, const HLConfigGraphChannel &config,
                                                   HLTimeGraphPlotChannel *plotChannel, bool withValue)
    : HLGraphChannelLegend(appear, legend, config, plotChannel)
{
    // The colour comes from the curve's pen, so a channel without a graph gets no indicator.
    if (withValue && plotChannel && plotChannel->graph()) {
        m_indicator = std::make_unique<HLTimeGraphValueIndicator>(legend->parentPlot(),
                                                                  plotChannel->graph()->pen().color(),
                                                                  appear.textStyle()->font().qtFont(),
                                                                  plotChannel->formatter());
    }
}

HLTimeGraphChannelLegend::~HLTimeGraphChannelLegend()
{
    // The legend deletes an element it holds; one it does not hold goes with the indicator.
    if (m_indicator && m_indicator->element() && legend()->remove(m_indicator->element()))
        m_indicator->takeElement();
}

HLTimeGraphLegend::HLTimeGraphLegend(const HLConfigGraphLegendAppear &appear, const HLConfigGraphCapInfo &caps)
    : HLGraphLegend(appear, caps)
{
    // Without values m_valueProvider stays null, which the other methods test for.
    if (!appear.showValues())
        return;
    // The provider copies what it needs of a configuration.
    HLConfigTimeDataProviderSingleValue config(
        nullptr, HLPluginFamily<HLTimeDataProviderPlugin>::instance().find(
                     HLTimeDataProviderPlugin::intervalEndValueId()));
    config.setInterpolationEn(true);
    m_valueProvider = new HLTimeValueIndicatorsDataProvider(&config, this);
}

HLTimeGraphLegend::~HLTimeGraphLegend()
{
    // The entries own the indicators and the provider is handed plain pointers to them, so it has
    // to let go of them before the base class is destroyed.
    if (m_valueProvider)
        m_valueProvider->clearIndicators();
}

void HLTimeGraphLegend::connectToScheme(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx)
{
    if (m_valueProvider)
        m_valueProvider->connectToScheme(scheme, ctx);
}

void HLTimeGraphLegend::reset(const HLExecSessionInfo *session)
{
    if (m_valueProvider)
        m_valueProvider->reset(const_cast<HLExecSessionInfo *>(session));
}

void HLTimeGraphLegend::refresh()
{
    // Comes before the base refresh, so that the provider holds no indicator of an entry that the
    // refresh replaces. The indexes given out in setupChannelLegend() start from 0 again.
    if (m_valueProvider)
        m_valueProvider->clearIndicators();
    HLGraphLegend::refresh();
}

HLGraphChannelLegend *HLTimeGraphLegend::createChannelLegend(HLGraphPlotChannel *plotChannel,
                                                             const HLConfigGraphChannel &config)
{
    // A plot channel of another type casts to null and gets an entry without an indicator.
    return new HLTimeGraphChannelLegend(appear(), this, config, qobject_cast<HLTimeGraphPlotChannel *>(plotChannel),
                                        m_valueProvider != nullptr);
}

void HLTimeGraphLegend::setupChannelLegend(int row, int column, HLGraphChannelLegend *entry,
                                           const HLConfigGraphChannel &config)
{
    auto *channelLegend = dynamic_cast<HLTimeGraphChannelLegend *>(entry);
    if (!m_valueProvider || !channelLegend || !channelLegend->indicator() || !config.channel())
        return;
    addElement(row, column, channelLegend->indicator()->element());
    // The count is read before the indicator is added, so the first one gets index 0 and the
    // second one 1.
    m_valueProvider->addIndicator(config.channel(), channelLegend->indicator(),
                                  HLMapIndex(m_valueProvider->indicatorCount()));
}
