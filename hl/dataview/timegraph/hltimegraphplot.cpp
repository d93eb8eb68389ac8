/*
 * Plots channel data over time: keeps a visible range, loads or trims the curves to fit it and
 * holds the axes and the legend in step. setup() builds the plot from a configuration, and the
 * provider's callbacks then fill the channels through processData() and report finished loads to
 * taskFinished(). A new range enters at setTimeParams(): in View mode it goes through a queued
 * signal to viewPrepare(), which requests only what is missing, while in Live mode it applies at
 * once. These paths share the view range, the loaded range and the mode, which are accessed under
 * m_mutex.
 */
#include "hl/dataview/timegraph/hltimegraphplot.h"

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/dataview/model/hlconfiggraphappear.h"
#include "hl/dataview/model/hlconfiggraphvalueaxes.h"
#include "hl/dataview/model/hltimegraphconfig.h"
#include "hl/dataview/timegraph/hltimegraphcursortracer.h"
#include "hl/dataview/timegraph/hltimegraphexecconfig.h"
#include "hl/dataview/timegraph/hltimegraphlegend.h"
#include "hl/dataview/timegraph/hltimegraphmousectl.h"
#include "hl/dataview/timegraph/hltimegraphplotchannel.h"
#include "hl/dataview/timegraph/hltimegraphtimeaxis.h"
#include "hl/dataview/timegraph/hltimegraphvalueaxes.h"
#include "hl/dataview/timegraph/hltimegraphwritetimeindication.h"
#include "hl/edit/hlmousectl.h"
#include "hl/exec/blocks/hlchanneldata.h"
#include "hl/exec/views/hlexecmode.h"
#include "hl/exec/views/hltimeformat.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMutexLocker>
#include <QPointer>
#include <QScopedValueRollback>

#include <cmath>

namespace {
const HLRelTime oneSecond(HLRelTime::fractInSec);
const HLRelTime oneHour(3600 * HLRelTime::fractInSec);

// Equal when both lie within 1e-12 of zero, or when they differ by at most the smaller magnitude times 1e-12.
bool fuzzyEqual(double a, double b)
{
    // The relative test below cannot settle values around zero: 0 against 1e-13 would need a
    // difference of exactly 0.
    if (std::abs(a) <= 1e-12 && std::abs(b) <= 1e-12)
        return true;
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

int registerGraphDataVector()
{
    static const int id = qRegisterMetaType<QVector<QCPGraphData>>("QVector<QCPGraphData>");
    return id;
}
} // namespace

HLTimeGraphTimeDepObject::~HLTimeGraphTimeDepObject() = default;

void HLTimeGraphLayout::setTimeInterval(const HLRelTimeInterval &interval)
{
    // A legend that shows no values has no provider, and the interval is then dropped.
    auto *timeLegend = qobject_cast<HLTimeGraphLegend *>(legend());
    if (timeLegend && timeLegend->valueProvider())
        timeLegend->valueProvider()->provider()->setTimeInterval(interval);
}

HLGraphLegend *HLTimeGraphLayout::createLegend(const HLConfigGraphLegendAppear &appear,
                                               const HLConfigGraphCapInfo &caps)
{
    return new HLTimeGraphLegend(appear, caps);
}

HLTimeGraphReplotNotifyItem::HLTimeGraphReplotNotifyItem(QCPLayer *layer, QObject *parent)
    : QObject(parent)
    , m_layer(layer)
{}

HLTimeGraphReplotNotifyItem::HLTimeGraphReplotNotifyItem(HLTimeGraphPlot *plot, QObject *parent)
    : QObject(parent)
{
    connect(this, &HLTimeGraphReplotNotifyItem::replotRequested, plot, &HLTimeGraphPlot::layerReplotRequest);
}

void HLTimeGraphReplotNotifyItem::replotRequest()
{
    if (m_layer)
        emit replotRequested(*m_layer);
}

HLTimeGraphPlot::HLTimeGraphPlot(QWidget *parent)
    : HLGraphPlot(parent)
    , m_timeAxis(std::make_unique<HLTimeGraphTimeAxis>(xAxis))
    , m_valueAxes(new HLTimeGraphValueAxes(this))
    , m_provider(new HLChannelsDataLocalProvider(this))
    , m_mouseCtl(new HLTimeGraphMouseCtl(this))
{
    // The queued viewPrepareRequested carries an HLRelTime, and Qt can store an argument for a
    // queued call only if its type is registered.
    HLRelTime::registerMetaType();
    registerGraphDataVector();
    m_requestOptions.prevSample = true;
    m_requestOptions.nextSample = true;
    // Queued, so viewPrepare() runs later from the event loop and takes the mutex afresh, not
    // inside the setTimeParams() call that asked for it.
    connect(this, &HLTimeGraphPlot::viewPrepareRequested, this, &HLTimeGraphPlot::viewPrepare,
            Qt::QueuedConnection);
}

HLTimeGraphPlot::~HLTimeGraphPlot()
{
    delete m_cursorTracer;
    // Comes before the deletions, so that no provider callback reaches objects that are gone.
    // m_writeTimeIndication needs no delete of its own, as it is in m_timeDepObjects.
    m_provider->disconnectFromScheme();
    qDeleteAll(m_timeDepObjects);
    qDeleteAll(m_timeBreakIndicators);
}

// May be called again with another configuration: the helpers of the earlier one are removed
// first. The configuration is kept by pointer and must stay alive as long as the plot uses it.
void HLTimeGraphPlot::setup(const HLTimeGraphConfig &config, const HLExecMode *mode, HLDataviewExecUI *ui)
{
    m_config = &config;
    setupLayout(config);
    delete m_execConfig;
    m_execConfig = new HLTimeGraphExecConfig(config, this);
    if (m_writeTimeIndication) {
        QMutexLocker lock(&m_mutex);
        // Taken out of the list before it is deleted, because clearing, trimming and the
        // destructor all go through that list.
        m_timeDepObjects.removeOne(m_writeTimeIndication);
        delete m_writeTimeIndication;
        m_writeTimeIndication = nullptr;
    }
    delete m_cursorTracer;
    m_cursorTracer = nullptr;
    if (config.tracer() && config.tracer()->isEnabled())
        m_cursorTracer = new HLTimeGraphCursorTracer(this, config, ui);
    if (mode && mode->isAcquisition()) {
        m_writeTimeIndication = new HLTimeGraphWriteTimeIndication(config, this, m_timeAxis->keyProducer());
        addTimeDepObject(m_writeTimeIndication);
    }
    const HLConfigGraphAppear *appear = config.appear();
    applyBackground(appear);
    if (appear && appear->baseAxis()) {
        m_timeAxis->applyAppear(*appear->baseAxis());
        if (config.valueAxes())
            m_valueAxes->rebuild(*config.valueAxes(), *appear->baseAxis());
    }
    m_provider->addConsumer(this);
    m_provider->addTracker(this);
    // Comes after the value axes are rebuilt, since createChannel() looks up a channel's axis in
    // m_valueAxes.
    createChannels(config);

    QMutexLocker lock(&m_mutex);
    m_provider->abortTasks();
    clearDataLocked();
    deleteTimeBreakIndicators();
    // The view starts at time 0 and keeps its span: with a span of 10 s it is 0 to 10 s.
    m_viewTo = m_viewSpan;
    m_viewFrom = HLRelTime();
    m_lastDataTime = HLRelTime();
    updateTimeAxis();
    m_valueAxes->applyExecConfig(*m_execConfig);
    replot(rpQueuedReplot);
}

void HLTimeGraphPlot::setExecConfig(const HLTimeGraphExecConfig &config)
{
    // Copied into the existing object, so pointers to it stay valid.
    if (m_execConfig)
        *m_execConfig = config;
    else
        m_execConfig = new HLTimeGraphExecConfig(config);
    m_valueAxes->applyExecConfig(*m_execConfig);
    replot(rpQueuedReplot);
}

int HLTimeGraphPlot::mode() const
{
    QMutexLocker lock(&m_mutex);
    return m_mode;
}

void HLTimeGraphPlot::setMode(int mode)
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_mode == mode)
            return;
        m_mode = mode;
    }
    // Runs after the mutex is released and only on a real change of mode; contains() keeps later
    // changes from adding an action twice.
    if (m_cursorTracer && m_cursorTracer->hasActions())
        for (QAction *action : m_cursorTracer->actions())
            if (!actions().contains(action))
                addAction(action);
}

HLRelTimeInterval HLTimeGraphPlot::loaded() const
{
    QMutexLocker lock(&m_mutex);
    return HLRelTimeInterval(m_loadedFrom, m_loadedTo);
}

HLRelTimeInterval HLTimeGraphPlot::view() const
{
    QMutexLocker lock(&m_mutex);
    return HLRelTimeInterval(m_viewFrom, m_viewTo);
}

HLRelTime HLTimeGraphPlot::lastDataTime() const
{
    QMutexLocker lock(&m_mutex);
    return m_lastDataTime;
}

bool HLTimeGraphPlot::hasData() const
{
    QMutexLocker lock(&m_mutex);
    if (m_mode == View)
        return m_loadedTo > m_loadedFrom;
    // Outside View mode the newest sample decides, and it must lie past both the view's start and
    // the first second: with the view at 0, data up to 0.5 s does not count yet, data up to 2 s
    // does.
    return m_lastDataTime > m_viewFrom && m_lastDataTime > oneSecond;
}

void HLTimeGraphPlot::refreshData()
{
    // During a load the value axes stay as they are; activeStateChanged() rescales them when it
    // ends.
    if (!m_loading && hasData())
        m_valueAxes->rescale();
    replotBuffers();
}

void HLTimeGraphPlot::refreshView()
{
    // Paints again what is already drawn, without a replot.
    repaint();
}

// Goes back to an empty view at time 0 with the current span, but keeps the channels and the
// configuration. The execution settings are applied again once the mutex is released.
void HLTimeGraphPlot::clearSession()
{
    {
        QMutexLocker lock(&m_mutex);
        m_provider->abortTasks();
        clearDataLocked();
        deleteTimeBreakIndicators();
        m_viewTo = m_viewSpan;
        m_lastDataTime = HLRelTime();
        m_viewFrom = HLRelTime();
        updateTimeAxis();
    }
    if (m_execConfig)
        m_valueAxes->applyExecConfig(*m_execConfig);
    replot(rpQueuedReplot);
}

void HLTimeGraphPlot::clearData()
{
    QMutexLocker lock(&m_mutex);
    clearDataLocked();
}

// The caller holds m_mutex. Channels and time-dependent objects are emptied, not deleted, and the
// view stays where it is; equal ends of the loaded range mean that nothing is held.
void HLTimeGraphPlot::clearDataLocked()
{
    for (HLTimeGraphPlotChannel *channel : qAsConst(m_channels))
        channel->resetData();
    for (HLTimeGraphTimeDepObject *o : qAsConst(m_timeDepObjects))
        o->clear();
    for (HLTimeGraphTimeDepObject *o : qAsConst(m_timeBreakIndicators))
        o->clear();
    m_loadedFrom = m_loadedTo = HLRelTime();
}

void HLTimeGraphPlot::deleteTimeBreakIndicators()
{
    qDeleteAll(m_timeBreakIndicators);
    m_timeBreakIndicators.clear();
}

// The plot takes ownership: the destructor deletes what is in this list.
void HLTimeGraphPlot::addTimeDepObject(HLTimeGraphTimeDepObject *object)
{
    QMutexLocker lock(&m_mutex);
    m_timeDepObjects.append(object);
}

void HLTimeGraphPlot::addTimeBreakIndicator(HLTimeGraphTimeDepObject *indicator)
{
    QMutexLocker lock(&m_mutex);
    m_timeBreakIndicators.append(indicator);
}

void HLTimeGraphPlot::addTimeBreakIndicator(HLTimeResolver *resolver)
{
    const HLConfigGraphAppear *appear = m_config ? m_config->appear() : nullptr;
    const QPen pen = appear ? appear->dataBreak()->pen()->qtPen() : QPen();
    addTimeBreakIndicator(new HLTimeGraphTimeBreakIndicator(this, m_timeAxis->keyProducer(), resolver, pen));
}

HLTimeGraphPlotChannel *HLTimeGraphPlot::channelAt(const HLMapIndex &key) const
{
    // The key is the channel's position in m_channels, as handed out by setupChannel(). A key out
    // of range gives null, and the callbacks then ignore the call.
    const int i = key.index();
    return i >= 0 && i < m_channels.size() ? m_channels.at(i) : nullptr;
}

void HLTimeGraphPlot::processData(const HLMapIndex &key, const HLChannelDataConstPtr &block)
{
    if (!block)
        return;
    QMutexLocker lock(&m_mutex);
    HLTimeGraphPlotChannel *channel = channelAt(key);
    if (!channel)
        return;
    if (m_mode == View) {
        // A cancelled load still delivers the chunk it was reading when the view moved. Taken in, a block beyond
        // what the view keeps would stretch the channel's range over time it holds no data for.
        const auto *timed = dynamic_cast<const HLChannelTimeData *>(block.data());
        // Blocks a little outside the view are still taken. If m() is 100 and dt() 10 ms, the
        // margin is 1 s: for a view of 20 to 30 s a block that ends at 19.5 s goes in, one that
        // ends at 18 s is dropped.
        const HLRelTime margin(channel->m() * channel->dt().fractCnt());
        if (timed && timed->count() > 0 &&
            (timed->lastTime() < m_viewFrom - margin || timed->firstTime() > m_viewTo + margin))
            return;
    }
    HLRelTime last;
    // Only moves forward, so loading an older block leaves the newest time as it was.
    if (channel->addData(*block, &last) && last > m_lastDataTime)
        m_lastDataTime = last;
}

void HLTimeGraphPlot::processDataFlush(const HLMapIndex &key)
{
    QMutexLocker lock(&m_mutex);
    if (HLTimeGraphPlotChannel *channel = channelAt(key))
        channel->flush();
}

void HLTimeGraphPlot::processSegmentBreak(const HLMapIndex &key)
{
    QMutexLocker lock(&m_mutex);
    if (HLTimeGraphPlotChannel *channel = channelAt(key))
        channel->segmentBreak();
}

void HLTimeGraphPlot::taskFinished(const HLChannelsDataTaskInfo &info)
{
    HLRelTime a = info.from;
    HLRelTime b = info.to;
    {
        QMutexLocker lock(&m_mutex);
        // The view may have moved while the load ran and cut part of what it delivered: only what lies in the
        // view now is held.
        const HLRelTime from = std::max(a, m_viewFrom);
        // With a view of 5 to 15 s, a task for 0 to 10 s counts as 5 to 10 s; if 10 to 12 s was
        // held before, the loaded range becomes 5 to 12 s.
        const HLRelTime to = std::min(b, m_viewTo);
        // The same test as hasData(), which takes the mutex itself.
        const bool has = m_mode == View ? m_loadedTo > m_loadedFrom
                                        : m_lastDataTime > m_viewFrom && m_lastDataTime > oneSecond;
        if (to <= from) {
            // Nothing of it is in the view.
        } else if (has) {
            m_loadedTo = std::max(m_loadedTo, to);
            m_loadedFrom = std::min(m_loadedFrom, from);
        } else {
            m_loadedFrom = from;
            m_loadedTo = to;
        }
    }
    // Sent after the mutex is released, and with the task's whole interval, not the part cut to
    // the view.
    emit dataUpdated(a, b);
}

void HLTimeGraphPlot::activeStateChanged(bool active)
{
    if (active == m_loading)
        return;
    m_loading = active;
    if (active) {
        startLoadIndication();
    } else {
        // Makes up for the rescaling that refreshData() and rescale() skip while a load is active.
        stopLoadIndication();
        if (hasData())
            m_valueAxes->rescale();
    }
    replot(rpQueuedReplot);
}

void HLTimeGraphPlot::rescale()
{
    if (!m_loading && hasData())
        m_valueAxes->rescale();
}

void HLTimeGraphPlot::setTimeParams(const HLRelTimeInterval &params)
{
    bool replotNow = false;
    bool prepare = false;
    HLRelTime newFrom;
    {
        QMutexLocker lock(&m_mutex);
        newFrom = m_viewFrom;
        bool startChanged = false;
        // A negative start is ignored, and so is a span of zero or less below; if neither value is
        // usable and new, the call ends without effect.
        if (params.start() >= HLRelTime() && params.start() != m_viewFrom) {
            newFrom = params.start();
            startChanged = true;
        }
        const HLRelTime span = params.length();
        if (span > HLRelTime() && span != m_viewSpan) {
            m_viewSpan = span;
            bool changed = false;
            // The call stands left of the ||, so every channel gets the new span even after one
            // has reported a change.
            for (HLTimeGraphPlotChannel *channel : qAsConst(m_channels))
                changed = channel->setTimeSpan(span) || changed;
            if (changed) {
                // Once a channel reports a change, what was loaded for the old span no longer
                // counts, and running loads are stopped.
                m_loadedFrom = m_loadedTo = HLRelTime();
                m_provider->abortTasks();
            }
        } else if (!startChanged) {
            return;
        }
        if (m_mode == View) {
            // m_viewFrom keeps its old value here, because viewPrepare() may need the old range to
            // work out what is held.
            prepare = true;
        } else if (m_mode == Live) {
            // Live mode requests nothing; it moves the window and drops what lies before it. The
            // replot here is needed only as long as no data has arrived.
            m_viewFrom = newFrom;
            m_viewTo = newFrom + m_viewSpan;
            trimAllBefore();
            updateTimeAxis();
            replotNow = m_lastDataTime <= HLRelTime();
        }
    }
    if (prepare)
        emit viewPrepareRequested(newFrom);
    if (replotNow)
        replot(rpQueuedReplot);
}

// The caller holds m_mutex and has already set the new m_viewFrom.
void HLTimeGraphPlot::trimAllBefore()
{
    for (HLTimeGraphPlotChannel *channel : qAsConst(m_channels))
        channel->trimBefore(m_viewFrom);
    for (HLTimeGraphTimeDepObject *o : qAsConst(m_timeDepObjects))
        o->trimBefore(m_viewFrom);
    for (HLTimeGraphTimeDepObject *o : qAsConst(m_timeBreakIndicators))
        o->trimBefore(m_viewFrom);
    m_loadedFrom = std::max(m_loadedFrom, m_viewFrom);
}

void HLTimeGraphPlot::request(HLRelTime from, HLRelTime to)
{
    // Time-dependent objects and break indicators are told the same interval as the provider, so
    // they can cover the part being loaded.
    m_provider->requestData(from, to, m_requestOptions);
    for (HLTimeGraphTimeDepObject *o : qAsConst(m_timeDepObjects))
        o->viewRequested(from, to);
    for (HLTimeGraphTimeDepObject *o : qAsConst(m_timeBreakIndicators))
        o->viewRequested(from, to);
}

void HLTimeGraphPlot::viewPrepare(HLRelTime from)
{
    bool replotNow = false;
    {
        QMutexLocker lock(&m_mutex);
        // While a load is active the whole old view counts as held, since its data is already on
        // the way. Both values must be read before the view is overwritten below.
        HLRelTime heldFrom = m_loading ? m_viewFrom : m_loadedFrom;
        HLRelTime heldTo = m_loading ? m_viewTo : m_loadedTo;
        m_viewFrom = from;
        m_viewTo = from + m_viewSpan;
        HLRelTimeInterval r1(m_viewFrom, m_viewTo);
        HLRelTimeInterval r2;
        if (heldTo <= heldFrom) {
            // Nothing held: keep what there is and load the whole view.
        } else if (heldTo <= m_viewFrom || heldFrom >= m_viewTo) {
            // Old and new range do not touch, as when 0 to 10 s is held and the view goes to 20 to
            // 30 s, so nothing can be reused and r1 stays the whole view.
            clearDataLocked();
        } else {
            trimAllBefore();
            for (HLTimeGraphPlotChannel *channel : qAsConst(m_channels))
                channel->trimAfter(m_viewTo);
            for (HLTimeGraphTimeDepObject *o : qAsConst(m_timeDepObjects))
                o->trimAfter(m_viewTo);
            for (HLTimeGraphTimeDepObject *o : qAsConst(m_timeBreakIndicators))
                o->trimAfter(m_viewTo);
            m_loadedTo = std::min(m_loadedTo, m_viewTo);
            // Held 0 to 10 s with a view of 5 to 15 s leaves only 10 to 15 s to load. Zooming out
            // from 5 to 10 s to a view of 0 to 20 s needs both sides: r1 is 10 to 20 s and r2 is 0
            // to 5 s.
            if (m_viewTo > heldTo) {
                r1 = HLRelTimeInterval(heldTo, m_viewTo);
                if (m_viewFrom < heldFrom)
                    r2 = HLRelTimeInterval(m_viewFrom, heldFrom);
            } else if (m_viewFrom < heldFrom) {
                r1 = HLRelTimeInterval(m_viewFrom, heldFrom);
            } else {
                // The view lies within what is held: the empty interval means no request, just a
                // replot.
                r1 = HLRelTimeInterval();
            }
        }
        updateTimeAxis();
        if (r1.end() <= r1.start()) {
            replotNow = true;
        } else {
            m_provider->abortTasksMatching(HLChannelsDataTaskFilterOutOfInterval(m_viewFrom, m_viewTo));
            request(r1.start(), r1.end());
            if (r2.end() > r2.start())
                request(r2.start(), r2.end());
        }
    }
    if (replotNow)
        replot(rpQueuedReplot);
}

void HLTimeGraphPlot::updateTimeAxis()
{
    const HLRelTime base = m_timeAxis->keyProducer()->baseTime();
    const HLRelTime distance = m_viewFrom - base;
    // Keys count from a base time, which moves in whole hours once the view starts more than an
    // hour away from it. With base 0 and a view from 2.5 h, the division gives 2, the base becomes
    // 2 h and the view starts half an hour after it. The channels' keys must shift along, or the
    // curves would no longer match the axis.
    if (distance > oneHour || distance < HLRelTime() - oneHour) {
        const qint64 hours = distance.fractCnt() / oneHour.fractCnt();
        const HLRelTime newBase = base + HLRelTime(hours * oneHour.fractCnt());
        m_timeAxis->setBaseTime(newBase);
        for (HLTimeGraphPlotChannel *channel : qAsConst(m_channels))
            channel->shiftKeys(newBase);
    }
    const double kFrom = m_timeAxis->timeToKey(m_viewFrom);
    const double kTo = m_timeAxis->timeToKey(m_viewTo);
    const QCPRange range = xAxis->range();
    // An unchanged range ends here, without a new interval for the legend and without timeChanged.
    if (fuzzyEqual(kFrom, range.lower) && fuzzyEqual(kTo, range.upper))
        return;
    xAxis->setRange(kFrom, kTo);
    if (auto *layout = qobject_cast<HLTimeGraphLayout *>(graphLayout()))
        layout->setTimeInterval(HLRelTimeInterval(m_viewFrom, m_viewTo));
    // The callers hold m_mutex, so directly connected slots run with it held.
    emit timeChanged();
}

void HLTimeGraphPlot::setTimeFormat(HLTimeFormat *format)
{
    m_timeAxis->setTimeFormat(format);
}

void HLTimeGraphPlot::layerReplotRequest(QCPLayer &layer)
{
    // QCustomPlot redraws a buffered layer alone, which spares the curves a full replot.
    layer.replot();
    update();
}

void HLTimeGraphPlot::refreshLegend()
{
    HLGraphPlot::refreshLegend();
    // No block is delivered any more once this returns: only then may the channels go.
    m_provider->disconnectFromScheme();
    QList<HLTimeGraphPlotChannel *> channels;
    {
        // The list is emptied under the mutex and its channels are deleted after that, when
        // channelAt() can no longer find them.
        QMutexLocker lock(&m_mutex);
        channels.swap(m_channels);
        deleteTimeBreakIndicators();
        m_mode = Idle;
        m_lastDataTime = HLRelTime();
        m_loadedFrom = HLRelTime();
        // An end 1 ms before the start makes the range empty, so View mode sees no data.
        m_loadedTo = HLRelTime() - HLRelTime(HLRelTime::fractInMs);
    }
    qDeleteAll(channels);
    clearSizeDepItems();
    m_timeAxis->reset();
}

void HLTimeGraphPlot::connectLegendToScheme(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx)
{
    HLGraphPlot::connectLegendToScheme(scheme, ctx);
    m_provider->connectToScheme(scheme, ctx);
}

void HLTimeGraphPlot::resetLegend(const HLExecSessionInfo *session)
{
    HLGraphPlot::resetLegend(session);
    if (m_writeTimeIndication)
        m_writeTimeIndication->prepareSession(session);
}

HLGraphLayout *HLTimeGraphPlot::createLayout()
{
    return new HLTimeGraphLayout;
}

HLGraphPlotChannel *HLTimeGraphPlot::createChannel(HLConfigGraphChannel *config)
{
    auto *timeConfig = qobject_cast<HLTimeGraphChannelConfig *>(config);
    const HLConfigGraphValueAxis *axisConfig =
        timeConfig && timeConfig->axis() ? timeConfig->axis()->axis() : nullptr;
    // Without a configured axis, or one that m_valueAxes does not know, the channel falls back to
    // the plot's own yAxis.
    HLTimeGraphValueAxis *axis = m_valueAxes->axisFor(axisConfig);
    auto *channel = new HLTimeGraphPlotChannel(this, *config, config->channel(), axis ? axis->axis() : yAxis,
                                               axisConfig ? axisConfig->graphValuesFormat() : nullptr);
    // updateTimeAxis() shifts only the channels that exist when the base moves, so a new one has
    // to start from the current base.
    channel->keyProducer()->setBaseTime(m_timeAxis->keyProducer()->baseTime());
    channel->graph()->setPen(config->pen()->qtPen());
    return channel;
}

void HLTimeGraphPlot::setupChannel(HLGraphPlotChannel *plotChannel, HLConfigChannel *channel, HLConfigGraphChannel *)
{
    auto *timeChannel = qobject_cast<HLTimeGraphPlotChannel *>(plotChannel);
    if (!timeChannel)
        return;
    {
        QMutexLocker lock(&m_mutex);
        // Appended before the provider learns of the channel, so that its key already leads to an
        // entry in m_channels.
        m_channels.append(timeChannel);
        timeChannel->setTimeSpan(m_viewSpan);
    }
    // The key is the place just filled: the third channel gets 2, and processData() finds it again
    // by that number.
    m_provider->addChannel(channel, HLMapIndex(m_channels.size() - 1));
}

namespace {
// One value for all plots: the plot whose context menu is open. As a QPointer it turns null if
// that plot is destroyed.
QPointer<HLTimeGraphPlot> &menuPlot()
{
    static QPointer<HLTimeGraphPlot> plot;
    return plot;
}
} // namespace

HLTimeGraphPlot *HLTimeGraphPlot::contextMenuPlot()
{
    return menuPlot().data();
}

void HLTimeGraphPlot::contextMenuEvent(QContextMenuEvent *event)
{
    // Hidden actions are left out, and if none is visible no menu opens; the event is accepted
    // either way.
    QList<QAction *> shown;
    for (QAction *action : actions())
        if (action->isVisible())
            shown << action;
    if (!shown.isEmpty()) {
        QMenu menu;
        menu.addActions(shown);
        // exec() runs its own event loop, in which timers and mouse events go on. The lock keeps
        // the trackers at their place while the menu is open.
        HLMouseCtl::instance()->traceLock();
        {
            // Actions triggered from the menu run before exec() returns and can ask
            // contextMenuPlot() for their plot. The block ends before the unlock, so the former
            // value is back when traceUnlocked makes the mouse controls update.
            const QScopedValueRollback<QPointer<HLTimeGraphPlot>> shownFor(menuPlot(), this);
            menu.exec(event->globalPos());
        }
        HLMouseCtl::instance()->traceUnlock();
    }
    event->accept();
}
