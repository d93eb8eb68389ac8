/*
 * Extends QCustomPlot into the widget behind data-view graphs, with a replaceable layout for title
 * and legend, channels built from configuration, a delayed loading text and items that follow the
 * widget size. setupLayout comes before createChannels, because legend entries go to the layout
 * that exists at that moment. Derived plots shape the result through createChannel, setupChannel
 * and createLayout. Legend and load-indication calls do nothing while there is no legend or
 * indication. replotBuffers redraws the layers without repainting the widget, and resizeEvent fits
 * layout and items before it replots.
 */
#include "hl/dataview/hlgraphplot.h"

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/dataview/hlconfiggraph.h"
#include "hl/dataview/hlconfiggraphappear.h"
#include "hl/dataview/hlgraphlayout.h"
#include "hl/dataview/runtime/hldataviewvisualitem.h"

#include <QElapsedTimer>
#include <QResizeEvent>

namespace {
// The protected QCPLayer::drawToPaintBuffer, reached through a member pointer that a derived class may form.
class LayerBufferDraw final : public QCPLayer
{
public:
    // Naming the member through the derived class satisfies the protected check, while its type
    // stays a QCPLayer member pointer that can be called on each layer.
    static void (QCPLayer::*member())() { return &LayerBufferDraw::drawToPaintBuffer; }
};

QString lowerLayerName()
{
    return QStringLiteral("hlLowerLayer");
}

QString upperLayerName()
{
    return QStringLiteral("hlUpperLayer");
}
} // namespace

HLGraphPlotChannel::HLGraphPlotChannel(HLGraphPlot *plot, const HLConfigGraphChannel &config)
    : QObject(plot)
    , m_plot(plot)
    , m_displayName(config.displayName())
{}

HLGraphPlotChannel::~HLGraphPlotChannel() = default;

HLGraphPlotLoadIndication::HLGraphPlotLoadIndication(HLGraphPlot *plot, const HLConfigGraphLoadIndicationAppear &appear)
    : QObject(plot)
    , m_plot(plot)
    , m_text(new QCPItemText(plot))
{
    m_text->setFont(appear.textStyle()->font().qtFont());
    m_text->setColor(appear.textStyle()->color().color());
    m_text->position->setType(QCPItemPosition::ptViewportRatio);
    // Ratios of the viewport: in 800 by 600 pixels the text is centred on 400, 300, and it stays
    // central after a resize.
    m_text->position->setCoords(0.5, 0.5);
    m_text->setPositionAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_text->setText(QString());
    m_text->setVisible(false);
    m_timer.setInterval(appear.displayDelay());
    // A load that ends within the delay stops the timer first, so short loads do not flash the
    // text.
    m_timer.setSingleShot(true);
    if (appear.isVisible())
        connect(&m_timer, &QTimer::timeout, this, &HLGraphPlotLoadIndication::showLoadText);
}

// The text item belongs to the plot, which removes it when it replaces the indication.
HLGraphPlotLoadIndication::~HLGraphPlotLoadIndication() = default;

void HLGraphPlotLoadIndication::start()
{
    // A repeated start keeps the running timer, so the delay counts from the first call.
    if (m_active)
        return;
    m_active = true;
    m_timer.start();
}

void HLGraphPlotLoadIndication::stop()
{
    if (!m_active)
        return;
    m_active = false;
    m_timer.stop();
    if (m_text->visible()) {
        m_text->setVisible(false);
        m_plot->replot(QCustomPlot::rpQueuedReplot);
    }
}

void HLGraphPlotLoadIndication::showLoadText()
{
    if (!m_active || m_text->visible())
        return;
    m_text->setText(tr("Load data...."));
    m_text->setVisible(true);
    m_plot->replot(QCustomPlot::rpQueuedReplot);
}

HLGraphPlot::HLGraphPlot(QWidget *parent)
    : QCustomPlot(parent)
{
    // setOpenGl(false, 16) without its note in the log that this build has no OpenGL: the plot draws in software
    // and keeps 16 samples for OpenGL.
    mOpenGlMultisamples = 16;
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Just above the bottom layer, while the upper one goes just below the top: QCustomPlot's
    // grid, main, axes and legend layers lie between them.
    addLayer(lowerLayerName(), layer(0), QCustomPlot::limAbove);
    m_lowerLayer = layer(lowerLayerName());
    addLayer(upperLayerName(), layer(layerCount() - 1), QCustomPlot::limBelow);
    m_upperLayer = layer(upperLayerName());
    // A paint buffer of its own lets this layer be redrawn without the others.
    m_upperLayer->setMode(QCPLayer::lmBuffered);
}

HLGraphPlot::~HLGraphPlot()
{
    // The layout takes its title and legend out of the plot layout, which still exists here.
    m_layout.reset();
}

void HLGraphPlot::setupLayout(const HLConfigGraph &graph)
{
    m_elementName = graph.layoutElement() ? graph.layoutElement()->name() : QString();
    std::unique_ptr<HLGraphLayout> layout(createLayout());
    // The old layout goes first, so its title and legend have left the plot before the new one
    // applies its own.
    m_layout.reset();
    m_layout = std::move(layout);
    if (m_layout)
        m_layout->applyConfig(this, graph);
}

void HLGraphPlot::applyBackground(const HLConfigGraphAppear *appear)
{
    m_appear = appear;
    // Null keeps the present brushes and load indication.
    if (!appear)
        return;
    setBackground(appear->background()->base()->brush().qtBrush());
    const QBrush axisRectBrush = appear->background()->axisRectEnabled()->brush().qtBrush();
    for (QCPAxisRect *rect : axisRects())
        rect->setBackground(axisRectBrush);
    if (m_loadIndication) {
        // The item must be fetched and removed before the indication is deleted, since that
        // destructor leaves the text in the plot.
        removeItem(m_loadIndication->textItem());
        delete m_loadIndication;
        m_loadIndication = nullptr;
    }
    if (appear->loadIndication()->isVisible())
        m_loadIndication = new HLGraphPlotLoadIndication(this, *appear->loadIndication());
}

void HLGraphPlot::createChannels(const HLConfigGraph &graph)
{
    const HLConfigGraphChannels *channels = graph.channels();
    if (!channels)
        return;
    for (HLConfigChannel *channel : channels->channels()) {
        auto *config = qobject_cast<HLConfigGraphChannel *>(channels->chConfig(channel));
        if (!config)
            continue;
        HLGraphPlotChannel *plotChannel = createChannel(config);
        // A derived plot may decline a channel by returning null; it then gets no legend entry
        // either.
        if (!plotChannel)
            continue;
        setupChannel(plotChannel, channel, config);
        if (m_layout)
            m_layout->addChannelLegend(plotChannel, *config);
    }
}

void HLGraphPlot::registerSizeDepItem(HLDataviewSizeDepItem *item)
{
    m_sizeDepItems.append(item);
}

void HLGraphPlot::unregisterSizeDepItem(HLDataviewSizeDepItem *item)
{
    // The list holds plain pointers and drops one match per call, so an item must unregister
    // before it dies.
    m_sizeDepItems.removeOne(item);
}

void HLGraphPlot::startLoadIndication()
{
    if (m_loadIndication)
        m_loadIndication->start();
}

void HLGraphPlot::stopLoadIndication()
{
    if (m_loadIndication)
        m_loadIndication->stop();
}

void HLGraphPlot::replotBuffers()
{
    // replot()'s own steps, less its repaint() / update().
    if (mReplotting)
        return;
    // Blocks re-entry: a beforeReplot or afterReplot handler that calls this again returns at
    // once.
    mReplotting = true;
    mReplotQueued = false;
    emit beforeReplot();

    QElapsedTimer timer;
    timer.start();
    // Geometry first, then buffers, then layers: drawing needs both in place.
    updateLayout();
    setupPaintBuffers();
    const auto draw = LayerBufferDraw::member();
    for (QCPLayer *layer : qAsConst(mLayers))
        (layer->*draw)();
    for (const QSharedPointer<QCPAbstractPaintBuffer> &buffer : qAsConst(mPaintBuffers))
        buffer->setInvalidated(false);

    // Nanoseconds to milliseconds: 2500000 becomes 2.5. The average then takes a tenth of the new
    // value, so 10 ms followed by 20 ms gives 11.
    mReplotTime = double(timer.nsecsElapsed()) * 1e-6;
    if (!qFuzzyIsNull(mReplotTimeAverage))
        mReplotTimeAverage = mReplotTimeAverage * 0.9 + mReplotTime * 0.1;
    else
        mReplotTimeAverage = mReplotTime;
    emit afterReplot();
    mReplotting = false;
}

void HLGraphPlot::refreshLegend()
{
    if (HLGraphLegend *legend = m_layout ? m_layout->legend() : nullptr)
        legend->refresh();
}

void HLGraphPlot::connectLegendToScheme(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx)
{
    if (HLGraphLegend *legend = m_layout ? m_layout->legend() : nullptr)
        legend->connectToScheme(scheme, ctx);
}

void HLGraphPlot::resetLegend(const HLExecSessionInfo *session)
{
    if (HLGraphLegend *legend = m_layout ? m_layout->legend() : nullptr)
        legend->reset(session);
}

void HLGraphPlot::clearSizeDepItems()
{
    m_sizeDepItems.clear();
}

HLGraphLayout *HLGraphPlot::createLayout()
{
    return new HLGraphLayout;
}

void HLGraphPlot::setupChannel(HLGraphPlotChannel *, HLConfigChannel *, HLConfigGraphChannel *) {}

void HLGraphPlot::resizeEvent(QResizeEvent *)
{
    setViewport(rect());
    // The items place themselves by the axis rectangle of the new size.
    updateLayout();
    // Over a copy: an item may unregister itself.
    const QList<HLDataviewSizeDepItem *> items = m_sizeDepItems;
    for (HLDataviewSizeDepItem *item : items)
        item->sizeChanged();
    // Draws into the buffers now and queues just the repaint.
    replot(QCustomPlot::rpQueuedRefresh);
}
