#ifndef HLSPECTRUMGRAPHPLOT_H
#define HLSPECTRUMGRAPHPLOT_H

#include "hl/core/hlreltime.h"
#include "hl/dataview/plot/hlgraphaxis.h"
#include "hl/dataview/plot/hlgraphplot.h"
#include "hl/exec/views/hlchannelsdatalocalprovider.h"

#include <QList>
#include <QSharedPointer>
#include <QTimer>

#include <memory>

class HLExecMode;
class HLSpectrumGraphChannel;
class HLSpectrumGraphConfig;
class HLSpectrumGraphExecConfig;
class HLSpectrumGraphLoaderSet;
class HLSpectrumGraphValueDbScaleConfig;

// The plot of a spectrum graph: frequency on x, amplitude or decibels on y, one trace per configured channel
// showing the channel's newest spectrum. Live, the spectra come from the scheme through the provider; in the data
// viewer a loader set recomputes them from the recorded source at the start of the view (10 ms after the last view
// change). GUI thread, except processData.
class HLSpectrumGraphPlot : public HLGraphPlot, public HLChannelDataConsumer, public HLChannelsDataLocalProviderTracker
{
    Q_OBJECT
public:
    explicit HLSpectrumGraphPlot(QWidget *parent = nullptr);
    ~HLSpectrumGraphPlot() override;

    // Layout, run-time settings, axes, background and traces of config (kept by the caller while the plot
    // lives); a mode of stored data (may be null) makes the loader set.
    void setConfig(const HLSpectrumGraphConfig &config, const HLExecMode *mode);

    HLGraphValueAxis *freqAxis() const { return m_freqAxis.get(); }
    HLGraphValueAxis *valueAxis() const { return m_valueAxis.get(); }
    const QList<HLSpectrumGraphChannel *> &traces() const { return m_traces; }
    HLChannelsDataLocalProvider *provider() const { return m_provider; }
    const HLSpectrumGraphExecConfig *execConfig() const { return m_execConfig.get(); }
    // Null outside the data viewer.
    HLSpectrumGraphLoaderSet *loaders() const { return m_loaders.get(); }
    HLRelTime viewTime() const { return m_viewTime; }
    const QTimer *loadTimer() const { return m_loadTimer; }

    // A changed decibel scale goes to every trace (valueDbScaleChaned); then the settings and axis scales are
    // taken over and the plot replotted.
    void applyExecConfig(const HLSpectrumGraphExecConfig &settings);
    // Keeps time; in the data viewer (re)starts the load timer.
    void setViewTime(HLRelTime time);

    // Producer threads: the spectrum of the trace at key's index.
    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override;
    void processDataFlush(const HLMapIndex &) override {}
    void processSegmentBreak(const HLMapIndex &) override {}
    // No load indication.
    void taskFinished(const HLChannelsDataTaskInfo &) override {}
    void activeStateChanged(bool) override {}

    void refreshLegend() override;
    void connectLegendToScheme(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx) override;
    void clearSizeDepItems() override;

signals:
    void valueDbScaleChaned(QSharedPointer<HLSpectrumGraphValueDbScaleConfig> dbScale);

public slots:
    void onDataUpdated();
    void updateTimeData();

protected:
    HLGraphPlotChannel *createChannel(HLConfigGraphChannel *config) override;
    void setupChannel(HLGraphPlotChannel *plotChannel, HLConfigChannel *channel, HLConfigGraphChannel *config) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    std::unique_ptr<HLGraphValueAxis> m_freqAxis;
    std::unique_ptr<HLGraphValueAxis> m_valueAxis;
    QList<HLSpectrumGraphChannel *> m_traces;
    HLChannelsDataLocalProvider *m_provider;
    std::unique_ptr<HLSpectrumGraphExecConfig> m_execConfig;
    std::unique_ptr<HLSpectrumGraphLoaderSet> m_loaders;
    HLRelTime m_viewTime;
    QTimer *m_loadTimer;
};

#endif // HLSPECTRUMGRAPHPLOT_H
