#ifndef GRAPHTESTKINDS_H
#define GRAPHTESTKINDS_H

// A small graph kind for the tests: its configuration over a channel input (as the time graph's is), a fixture of
// channels to show, and a plot that draws one line per channel and notes the calls it gets.

#include "hl/config/channels/hlconfiginput.h"
#include "hl/dataview/model/hlconfigdataviewctl.h"
#include "hl/dataview/model/hlconfiggraph.h"
#include "hl/dataview/model/hlconfiggraphappear.h"
#include "hl/dataview/hldataviewplugins.h"
#include "hl/dataview/plot/hlgraphlayout.h"
#include "hl/dataview/plot/hlgraphplot.h"
#include "tests/common/axwtestchannels.h"

#include <QStringList>

// Everything offered, as the time graph does, or nothing (offers false), as the spectrum graph.
class TstCaps final : public HLConfigGraphCapInfo
{
public:
    explicit TstCaps(bool offers = true)
        : m_offers(offers)
    {}
    bool hasDataBreak() const override { return m_offers; }
    bool hasStorageAxisRectBackground() const override { return m_offers; }
    bool hasLegendValues() const override { return m_offers; }
    bool hasTracer() const override { return m_offers; }
    bool hasMarkers() const override { return m_offers; }
    bool hasMeasurements() const override { return m_offers; }

private:
    bool m_offers;
};

// A graph kind over a channel input, as the time graph is.
class TstGraph : public HLConfigGraph
{
public:
    TstGraph(HLConfigDataviewLayoutElement *element, HLConfigInput *input)
        : HLConfigGraph(HLPluginFamily<HLVisualElementPlugin>::instance().find(HLDataviewPlugins::timeGraphId()),
                        element)
        , chs(new HLConfigGraphChannels(this, input))
        , look(new HLConfigGraphAppear(root(), this))
    {}
    const HLConfigGraphCapInfo &capInfo() const override { return caps; }
    const HLConfigGraphChannels *channels() const override { return chs; }
    HLConfigGraphChannels *channels() override { return chs; }
    const HLConfigGraphAppear *appear() const override { return look; }
    HLConfigGraphAppear *appear() override { return look; }
    void loadGraphConfig(const QJsonObject &json, AcqError &) override { own = json.value("Own").toInt(); }
    void saveGraphConfig(QJsonObject &json) override { json.insert("Own", own); }

    TstCaps caps;
    HLConfigGraphChannels *chs;
    HLConfigGraphAppear *look;
    int own = 0;
};

// Channels C0... of one device, all of them the input of the graphs made on the default data view's first page.
struct TstGraphFixture
{
    explicit TstGraphFixture(int channels = 33)
    {
        QStringList ids;
        for (int i = 0; i < channels; ++i)
            ids << QString("C%1").arg(i);
        g.source(g.dev, "d1", ids);
        input = new HLConfigInput(g.ctl->enabledChannelsRef());
        AcqError err;
        input->load(QJsonObject{{"Ref", QJsonObject{{"TypeKey", "All"}}}}, err);
        auto *ctl = dynamic_cast<HLConfigDataviewCtl *>(g.cfg.module(HLConfig::moduleDataview()));
        layout = ctl->defaultDataview()->windows().first()->pages().first()->layout();
    }
    ~TstGraphFixture() { delete input; }
    TstChGraph g;
    HLConfigInput *input;
    HLConfigDataviewLayout *layout;
};

// One line per channel, in the channel's pen.
class TstPlotChannel final : public HLGraphPlotChannel
{
public:
    TstPlotChannel(HLGraphPlot *plot, const HLConfigGraphChannel &config)
        : HLGraphPlotChannel(plot, config)
        , graph(plot->addGraph())
    {
        graph->setName(displayName());
        graph->setPen(config.pen()->qtPen());
    }
    QCPAbstractPlottable *plottable() const override { return graph; }
    QCPGraph *graph;
};

// Notes its hook calls in calls ("scheme", "reset", "extra <row>,<column> <channel>").
class TstLegend final : public HLGraphLegend
{
public:
    TstLegend(const HLConfigGraphLegendAppear &appear, const HLConfigGraphCapInfo &caps, QStringList &calls)
        : HLGraphLegend(appear, caps)
        , m_calls(calls)
    {}
    void connectToScheme(HLExecScheme *, const QSharedPointer<HLExecSchemeCreateCtx> &) override { m_calls << "scheme"; }
    void reset(const HLExecSessionInfo *) override { m_calls << "reset"; }
    void setupChannelLegend(int row, int column, HLGraphChannelLegend *entry, const HLConfigGraphChannel &) override
    {
        m_calls << QString("extra %1,%2 %3").arg(row).arg(column).arg(entry->plotChannel()->displayName());
    }

private:
    QStringList &m_calls;
};

class TstLayout final : public HLGraphLayout
{
public:
    explicit TstLayout(QStringList &calls)
        : m_calls(calls)
    {}

protected:
    HLGraphLegend *createLegend(const HLConfigGraphLegendAppear &appear, const HLConfigGraphCapInfo &caps) override
    {
        return new TstLegend(appear, caps, m_calls);
    }

private:
    QStringList &m_calls;
};

// Skips the channels named in skip; notes "setup <channel> <graph channel>" for the others.
class TstPlot final : public HLGraphPlot
{
public:
    using HLGraphPlot::createChannels;
    const QList<QSharedPointer<QCPAbstractPaintBuffer>> &paintBuffers() const { return mPaintBuffers; }

    QStringList calls;
    QStringList skip;

protected:
    HLGraphLayout *createLayout() override { return new TstLayout(calls); }
    HLGraphPlotChannel *createChannel(HLConfigGraphChannel *config) override
    {
        if (skip.contains(config->displayName()))
            return nullptr;
        return new TstPlotChannel(this, *config);
    }
    void setupChannel(HLGraphPlotChannel *plotChannel, HLConfigChannel *channel, HLConfigGraphChannel *config) override
    {
        calls << QString("setup %1 %2").arg(plotChannel->displayName(), config->displayName());
        Q_UNUSED(channel)
    }
};

// Counts the paint events a widget gets.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

#endif // GRAPHTESTKINDS_H
