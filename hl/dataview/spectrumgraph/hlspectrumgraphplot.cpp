/*
 * Draws one trace per configured channel and takes the spectra from one of two sources, fixed in
 * setConfig: the scheme's live blocks through the provider, or the loader set for stored data. The
 * position of a trace in m_traces is also the key of its channel at the provider, which is how
 * processData finds the trace for a block. A trace reports a new spectrum by dataUpdated, and the
 * plot then rescales its axes and queues a replot. setConfig has to run before the scheme is
 * connected, since it creates the source and the traces.
 */
#include "hl/dataview/spectrumgraph/hlspectrumgraphplot.h"

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/dataview/model/hlconfiggraphappear.h"
#include "hl/dataview/model/hlspectrumgraphconfig.h"
#include "hl/dataview/spectrumgraph/hlspectrumgraphchannel.h"
#include "hl/dataview/spectrumgraph/hlspectrumgraphexecconfig.h"
#include "hl/dataview/spectrumgraph/hlspectrumgraphloaderset.h"
#include "hl/edit/hlmousectl.h"
#include "hl/exec/views/hlexecmode.h"

#include <QContextMenuEvent>
#include <QMenu>

namespace {
// Queued connections find an argument type by its registered name, so the string has to match the
// parameter type as the signal valueDbScaleChaned spells it. The static makes the registration run
// once.
int registerDbScalePointer()
{
    static const int id = qRegisterMetaType<QSharedPointer<HLSpectrumGraphValueDbScaleConfig>>(
        "QSharedPointer<HLSpectrumGraphValueDbScaleConfig>");
    return id;
}

// Unlocks the mouse trace however the menu ends.
struct TraceLock
{
    TraceLock() { HLMouseCtl::instance()->traceLock(); }
    ~TraceLock() { HLMouseCtl::instance()->traceUnlock(); }
    TraceLock(const TraceLock &) = delete;
    TraceLock &operator=(const TraceLock &) = delete;
};
} // namespace

HLSpectrumGraphPlot::HLSpectrumGraphPlot(QWidget *parent)
    : HLGraphPlot(parent)
    , m_freqAxis(std::make_unique<HLGraphValueAxis>(xAxis))
    , m_valueAxis(std::make_unique<HLGraphValueAxis>(yAxis))
    , m_provider(new HLChannelsDataLocalProvider(this))
    , m_loadTimer(new QTimer(this))
{
    registerDbScalePointer();
    m_loadTimer->setSingleShot(true);
    // Each setViewTime restarts the single shot, so a burst of changes costs one load: changes at
    // 0, 4 and 8 ms load once, at about 18 ms, with the last time.
    m_loadTimer->setInterval(10);
    connect(m_loadTimer, &QTimer::timeout, this, &HLSpectrumGraphPlot::updateTimeData);
}

HLSpectrumGraphPlot::~HLSpectrumGraphPlot()
{
    // No block reaches a trace once these return; the traces go with the plot's children after.
    m_provider->disconnectFromScheme();
    // Destroying the loaders disconnects their providers while the traces they point to still
    // exist.
    m_loaders.reset();
}

// The order is fixed by the hooks: setupChannel tests m_loaders to pick a source and createChannel
// returns null without m_execConfig, so both are made before createChannels.
void HLSpectrumGraphPlot::setConfig(const HLSpectrumGraphConfig &config, const HLExecMode *mode)
{
    if (mode && mode->isStoredData())
        m_loaders = std::make_unique<HLSpectrumGraphLoaderSet>();
    setupLayout(config);
    m_execConfig = std::make_unique<HLSpectrumGraphExecConfig>(config);
    m_provider->addTracker(this);
    m_provider->addConsumer(this);
    const HLSpectrumGraphAxesConfig *axes = config.axes();
    m_freqAxis->applyValueFormat(*axes->freqAxis());
    m_valueAxis->applyValueFormat(*axes->valueAxis());
    const HLConfigGraphAppear *appear = config.appear();
    applyBackground(appear);
    if (appear && appear->baseAxis()) {
        m_freqAxis->applyAppear(*appear->baseAxis());
        m_valueAxis->applyAppear(*appear->baseAxis());
    }
    createChannels(config);
}

HLGraphPlotChannel *HLSpectrumGraphPlot::createChannel(HLConfigGraphChannel *config)
{
    auto *spectrumConfig = qobject_cast<HLSpectrumGraphChannelConfig *>(config);
    if (!spectrumConfig || !m_execConfig)
        return nullptr;
    const HLConfigChannel *channel = config->channel();
    const HLConfigChannelDataDescr *descr = channel ? channel->dataDescr() : nullptr;
    // The width of the channel's value range, for example 20 for -10 to 10, or 0 when the channel
    // has no data description.
    const double range = descr ? descr->maxValue() - descr->minValue() : 0.0;
    return new HLSpectrumGraphChannel(this, *spectrumConfig, range, *m_execConfig->valueAxis.dbScale);
}

// The trace is appended before its key is taken, so the key is the last index: the third trace
// gets 2. Appending in another place would send spectra to the wrong trace.
void HLSpectrumGraphPlot::setupChannel(HLGraphPlotChannel *plotChannel, HLConfigChannel *channel,
                                       HLConfigGraphChannel *)
{
    auto *trace = qobject_cast<HLSpectrumGraphChannel *>(plotChannel);
    if (!trace)
        return;
    m_traces.append(trace);
    if (m_loaders)
        m_loaders->addChannel(trace, channel);
    else
        m_provider->addChannel(channel, HLMapIndex(m_traces.size() - 1));
    connect(trace, &HLSpectrumGraphChannel::dataUpdated, this, &HLSpectrumGraphPlot::onDataUpdated);
    connect(this, &HLSpectrumGraphPlot::valueDbScaleChaned, trace, &HLSpectrumGraphChannel::updateDbScale);
}

void HLSpectrumGraphPlot::connectLegendToScheme(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx)
{
    HLGraphPlot::connectLegendToScheme(scheme, ctx);
    if (m_loaders)
        m_loaders->connect(scheme, ctx);
    else
        m_provider->connectToScheme(scheme, ctx);
}

void HLSpectrumGraphPlot::refreshLegend()
{
    HLGraphPlot::refreshLegend();
    if (m_loaders)
        m_loaders->disconnect();
    else
        m_provider->disconnectFromScheme();
}

// The timer and running loads stop before the traces are cleared, or a late spectrum could fill
// them again. The disconnect afterwards also makes the loaders forget the last drawn frame, so the
// same frame can be shown anew.
void HLSpectrumGraphPlot::clearSizeDepItems()
{
    HLGraphPlot::clearSizeDepItems();
    if (m_loaders) {
        m_loadTimer->stop();
        m_loaders->abort();
    }
    for (HLSpectrumGraphChannel *trace : qAsConst(m_traces))
        trace->clearData();
    if (m_loaders)
        m_loaders->disconnect();
}

void HLSpectrumGraphPlot::processData(const HLMapIndex &key, const HLChannelDataConstPtr &block)
{
    // The list is complete before the scheme connects and unchanged while it delivers.
    const int i = key.index();
    // A key without a trace is ignored.
    if (i >= 0 && i < m_traces.size())
        m_traces.at(i)->setSpectrum(block);
}

void HLSpectrumGraphPlot::setViewTime(HLRelTime time)
{
    m_viewTime = time;
    if (m_loaders)
        m_loadTimer->start();
}

void HLSpectrumGraphPlot::updateTimeData()
{
    if (m_loaders)
        m_loaders->load(m_viewTime);
}

// The axes are scaled to the new data before drawing. The replot is queued, so traces updated
// close together can share one redraw.
void HLSpectrumGraphPlot::onDataUpdated()
{
    m_freqAxis->updateAutoscale();
    m_valueAxis->updateAutoscale();
    replot(rpQueuedReplot);
}

// The decibel scale is compared before m_execConfig is overwritten, otherwise no difference would
// be found. The traces receive a copy of their own, independent of the caller's settings. The
// first settings ever taken raise no signal.
void HLSpectrumGraphPlot::applyExecConfig(const HLSpectrumGraphExecConfig &settings)
{
    if (!m_execConfig)
        m_execConfig = std::make_unique<HLSpectrumGraphExecConfig>(settings);
    else if (settings.valueAxis.dbScale->differs(*m_execConfig->valueAxis.dbScale))
        emit valueDbScaleChaned(
            QSharedPointer<HLSpectrumGraphValueDbScaleConfig>::create(*settings.valueAxis.dbScale, nullptr));
    *m_execConfig = settings;
    m_freqAxis->setScale(*m_execConfig->freqAxis.scale);
    m_valueAxis->setScale(*m_execConfig->valueAxis.scale);
    replot(rpQueuedReplot);
}

void HLSpectrumGraphPlot::contextMenuEvent(QContextMenuEvent *event)
{
    QList<QAction *> shown;
    for (QAction *action : actions())
        if (action->isVisible())
            shown << action;
    // Without a visible action no empty menu pops up. The lock spans exec, which returns when the
    // menu closes.
    if (!shown.isEmpty()) {
        QMenu menu;
        menu.addActions(shown);
        TraceLock lock;
        menu.exec(event->globalPos());
    }
    // Accepted even when no menu was shown, so the event doesn't go on to the parent widget.
    event->accept();
}
