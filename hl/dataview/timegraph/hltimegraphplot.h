#ifndef HLTIMEGRAPHPLOT_H
#define HLTIMEGRAPHPLOT_H

#include "hl/config/values/hlreltimeinterval.h"
#include "hl/core/hlreltime.h"
#include "hl/dataview/plot/hlgraphlayout.h"
#include "hl/dataview/plot/hlgraphplot.h"
#include "hl/exec/views/hlchannelsdataloadoptions.h"
#include "hl/exec/views/hlchannelsdatalocalprovider.h"

#include <QList>
#include <QMutex>

#include <memory>

class HLDataviewExecUI;
class HLExecMode;
class HLTimeFormat;
class HLTimeGraphConfig;
class HLTimeGraphCursorTracer;
class HLTimeGraphMouseCtl;
class HLTimeGraphExecConfig;
class HLTimeGraphPlot;
class HLTimeGraphPlotChannel;
class HLTimeGraphTimeAxis;
class HLTimeGraphValueAxes;
class HLTimeGraphWriteTimeIndication;
class HLTimeResolver;

// Something drawn along the time of a time graph (write-time areas, time breaks); the plot owns it.
class HLTimeGraphTimeDepObject
{
public:
    virtual ~HLTimeGraphTimeDepObject();
    virtual void viewRequested(HLRelTime from, HLRelTime to) = 0;
    virtual void trimBefore(HLRelTime time) = 0;
    virtual void trimAfter(HLRelTime time) = 0;
    virtual void clear() = 0;
};

// A time graph's layout: its legend shows channel values when the appearance asks for them.
class HLTimeGraphLayout : public HLGraphLayout
{
    Q_OBJECT
public:
    // Passes the shown interval to the legend's value provider.
    void setTimeInterval(const HLRelTimeInterval &interval);

protected:
    HLGraphLegend *createLegend(const HLConfigGraphLegendAppear &appear, const HLConfigGraphCapInfo &caps) override;
};

// Relays a replot request for one layer (or, made for a plot, for any layer) to the plot's layerReplotRequest.
class HLTimeGraphReplotNotifyItem : public QObject
{
    Q_OBJECT
public:
    explicit HLTimeGraphReplotNotifyItem(QCPLayer *layer, QObject *parent = nullptr);
    HLTimeGraphReplotNotifyItem(HLTimeGraphPlot *plot, QObject *parent);

signals:
    void replotRequested(QCPLayer &layer);

public slots:
    void replotRequest();

private:
    QCPLayer *m_layer = nullptr;
};

// The plot of a time graph: channel blocks from producer threads become curves (one plot channel per configured
// channel), shown over a view interval of time, either following live data or loading the missing parts of the
// view from the stored experiment.
class HLTimeGraphPlot : public HLGraphPlot, public HLChannelDataConsumer, public HLChannelsDataLocalProviderTracker
{
    Q_OBJECT
public:
    enum Mode { Idle = 0, Live = 1, View = 2 };

    explicit HLTimeGraphPlot(QWidget *parent = nullptr);
    ~HLTimeGraphPlot() override;

    // Layout, axes, channels and an empty view of the configuration; mode (may be null) tells acquisition; the
    // cursor tracer finds its trace group at ui (may be null).
    void setup(const HLTimeGraphConfig &config, const HLExecMode *mode, HLDataviewExecUI *ui = nullptr);

    // The configuration of the last setup; null before.
    const HLTimeGraphConfig *config() const { return m_config; }
    const QList<HLTimeGraphPlotChannel *> &channels() const { return m_channels; }
    HLTimeGraphTimeAxis *timeAxis() const { return m_timeAxis.get(); }
    HLTimeGraphValueAxes *valueAxes() const { return m_valueAxes; }
    HLTimeGraphExecConfig *execConfig() const { return m_execConfig; }
    void setExecConfig(const HLTimeGraphExecConfig &config);
    HLChannelsDataLocalProvider *provider() const { return m_provider; }
    const HLChannelsDataLoadOptions &requestOptions() const { return m_requestOptions; }
    QCPLayer *cursorLayer() const { return upperLayer(); }
    QCPLayer *areaLayer() const { return lowerLayer(); }
    int mode() const;
    void setMode(int mode);
    bool isLoading() const { return m_loading; }
    HLRelTimeInterval loaded() const;
    HLRelTimeInterval view() const;
    HLRelTime lastDataTime() const;
    // View mode: something is loaded; otherwise live data beyond the view start and beyond 1 s.
    bool hasData() const;

    // Refresh passes: the value axes follow the data and the buffers are redrawn (refreshData), the widget
    // repaints (refreshView).
    void refreshData();
    void refreshView();
    void clearSession();
    // Every channel forgets its data; nothing is loaded.
    void clearData();

    // Owned from now on.
    void addTimeDepObject(HLTimeGraphTimeDepObject *object);
    void addTimeBreakIndicator(HLTimeGraphTimeDepObject *indicator);
    // A time-break indicator for resolver (not owned), in the data-break pen.
    void addTimeBreakIndicator(HLTimeResolver *resolver);
    const QList<HLTimeGraphTimeDepObject *> &timeBreakIndicators() const { return m_timeBreakIndicators; }
    // Acquisition only: the marks of storage writing and the periods not written; null otherwise.
    HLTimeGraphWriteTimeIndication *writeTimeIndication() const { return m_writeTimeIndication; }
    // Null when the graph's tracer is off.
    HLTimeGraphCursorTracer *cursorTracer() const { return m_cursorTracer; }
    HLTimeGraphMouseCtl *mouseCtl() const { return m_mouseCtl; }
    // The plot whose context menu is open (its actions run while it is), or null. GUI thread.
    static HLTimeGraphPlot *contextMenuPlot();

    // Producer threads.
    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override;
    void processDataFlush(const HLMapIndex &key) override;
    void processSegmentBreak(const HLMapIndex &key) override;
    // Provider notifications.
    void taskFinished(const HLChannelsDataTaskInfo &info) override;
    void activeStateChanged(bool active) override;

    void refreshLegend() override;
    void connectLegendToScheme(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx) override;
    void resetLegend(const HLExecSessionInfo *session) override;

signals:
    void viewPrepareRequested(HLRelTime from);
    void timeChanged();
    void dataUpdated(HLRelTime from, HLRelTime to);

public slots:
    // A new view: a negative start keeps the current one, a span not above 0 keeps the span.
    void setTimeParams(const HLRelTimeInterval &params);
    void setTimeFormat(HLTimeFormat *format);
    void layerReplotRequest(QCPLayer &layer);
    // View mode: keeps what is loaded inside the view starting at from and requests the rest.
    void viewPrepare(HLRelTime from);
    void rescale();

protected:
    HLGraphLayout *createLayout() override;
    HLGraphPlotChannel *createChannel(HLConfigGraphChannel *config) override;
    void setupChannel(HLGraphPlotChannel *plotChannel, HLConfigChannel *channel, HLConfigGraphChannel *config) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    HLTimeGraphPlotChannel *channelAt(const HLMapIndex &key) const;
    void trimAllBefore();
    void updateTimeAxis();
    void clearDataLocked();
    void deleteTimeBreakIndicators();
    void request(HLRelTime from, HLRelTime to);

    HLTimeGraphExecConfig *m_execConfig = nullptr;
    QList<HLTimeGraphPlotChannel *> m_channels;
    std::unique_ptr<HLTimeGraphTimeAxis> m_timeAxis;
    HLTimeGraphValueAxes *m_valueAxes;
    const HLTimeGraphConfig *m_config = nullptr;
    int m_mode = Idle;
    HLRelTime m_loadedFrom;
    HLRelTime m_loadedTo;
    HLRelTime m_viewFrom;
    HLRelTime m_viewTo;
    HLRelTime m_viewSpan;
    HLRelTime m_lastDataTime;
    mutable QMutex m_mutex;
    QList<HLTimeGraphTimeDepObject *> m_timeDepObjects;
    QList<HLTimeGraphTimeDepObject *> m_timeBreakIndicators;
    HLChannelsDataLocalProvider *m_provider;
    bool m_loading = false;
    HLChannelsDataLoadOptions m_requestOptions;
    HLTimeGraphWriteTimeIndication *m_writeTimeIndication = nullptr;
    HLTimeGraphCursorTracer *m_cursorTracer = nullptr;
    HLTimeGraphMouseCtl *m_mouseCtl;
};

#endif // HLTIMEGRAPHPLOT_H
