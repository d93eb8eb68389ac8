// The data-view run time: the framework's cost of one refresh over 300 items that do nothing, building and tearing
// down 10 windows of 5 pages with 30 elements each, and a live run of 4 plots (10 s kept) of 8 channels each at
// 10 kS/s, fed from a scheme on its own thread: the refresh's duration per 20 ms tick, with stock QCustomPlot plots
// (replot()) and with graph plots that redraw their paint buffers only (HLGraphPlot::replotBuffers()).
#include "app/axwregistration.h"
#include "bench/benchmain.h"
#include "hl/config/hlconfig.h"
#include "hl/dataview/model/hlconfigdataview.h"
#include "hl/dataview/model/hlconfigdataviewctl.h"
#include "hl/dataview/hldataviewplugins.h"
#include "hl/dataview/plot/hlgraphplot.h"
#include "hl/dataview/runtime/hldataviewexecui.h"
#include "hl/dataview/runtime/hldataviewvisualitem.h"
#include "hl/exec/blocks/hlchanneldata.h"
#include "hl/exec/blocks/hlchannelsdatasource.h"
#include "hl/exec/engine/hlexecscheme.h"
#include "hl/exec/views/hlexecmode.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMutex>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

namespace {
// Measures the data-view UI at three depths: refreshing elements that do nothing, building and
// clearing whole windows, and drawing live data. A BenchView supplies the configuration, and its
// BenchKind decides which element the UI creates for each layout cell. In the live runs a timer on
// the scheme's thread emits blocks, PlotElement queues them under its mutex, and a 20 ms timer on
// the main thread calls refreshUI, which is timed. The scheme must be stopped and brought back to
// the main thread before the UI is cleared and the scheme deleted.
constexpr int plotChannels = 8;
constexpr int plots = 4;
constexpr int rate = 10000;     // samples per second and channel
constexpr int feedPeriodMs = 10; // one block per channel every 10 ms
// At 10,000 samples per second this keeps about 100,000 points per graph, or 3.2 million over the
// 32 channels of a live run.
constexpr double keptSecs = 10;

double threadCpuMs()
{
    // This clock advances only while the calling thread runs, so time spent waiting for a core or
    // for events is left out.
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

QString channelKey(int i)
{
    return QStringLiteral("bench_ch%1").arg(i);
}

// An element that does nothing: what remains is the run time's own cost.
class NullElement final : public HLDataviewVisualElement
{
public:
    NullElement()
        : m_widget(new QWidget)
    {}
    QWidget *widget() override { return m_widget; }

private:
    QWidget *m_widget;
};

// A graph plot without channels of its own: the bench adds the graphs.
class BenchGraphPlot final : public HLGraphPlot
{
protected:
    HLGraphPlotChannel *createChannel(HLConfigGraphChannel *) override { return nullptr; }
};

// A plot of 8 channels: blocks are queued under a mutex on the scheme's thread, moved into the plot's data in
// refreshData (dropping what is older than 10 s) and drawn in refreshView: a stock plot by replot() (its repaint
// queued), a graph plot into its paint buffers, with its repaint queued.
class PlotElement final : public HLDataviewVisualElement, public HLChannelDataConsumer
{
public:
    // One of the two plot types is created, and m_plot points to it in both cases; m_graphPlot
    // stays null for a stock plot, which is how refreshView tells them apart. The hues are 40
    // degrees apart, from 0 to 280, so the eight graphs differ in colour.
    PlotElement(int first, bool graphPlot)
        : m_first(first)
        , m_graphPlot(graphPlot ? new BenchGraphPlot : nullptr)
        , m_plot(graphPlot ? m_graphPlot : new QCustomPlot)
    {
        for (int i = 0; i < plotChannels; ++i)
            m_plot->addGraph()->setPen(QPen(QColor::fromHsv(i * 40, 200, 200)));
        // The fed sines run from -1 to 1, so a fixed range with some margin fits them and no
        // rescaling enters the measurement.
        m_plot->yAxis->setRange(-1.2, 1.2);
        // The library's own settings for fast live plots: lines neither antialiased nor joined.
        m_plot->setNotAntialiasedElements(QCP::aeAll);
        m_plot->setPlottingHint(QCP::phFastPolylines, true);
    }
    QWidget *widget() override { return m_plot; }
    bool isConnected() const { return m_scheme != nullptr; }

    // Subscribes to eight consecutive channel names. The index given as key comes back in
    // processData and selects the graph, so channel m_first + 3 ends up in graph 3.
    void init(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLDataviewExecUI *) override
    {
        m_scheme = scheme;
        for (int i = 0; i < plotChannels; ++i)
            scheme->connectChannelConsumer(ctx, channelKey(m_first + i), HLMapIndex(i), this);
    }
    void cleanup() override
    {
        // The scheme is null before init and after an earlier cleanup, and then there is nothing
        // to disconnect.
        if (m_scheme)
            m_scheme->disconnectChannelConsumer(this);
        m_scheme = nullptr;
    }
    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override
    {
        QMutexLocker lock(&m_mutex);
        // Stores the shared pointer, which keeps the block alive until refreshData has copied its
        // samples into the graph.
        m_queued.push_back({key.index(), block});
    }
    void refreshTime(HLRelTime time) override { m_time = time.toSecs(); }
    void refreshData() override
    {
        // Swapping with an empty vector holds the lock for a moment only, so the feeding thread
        // does not wait while points are added to the graphs.
        std::vector<std::pair<int, HLChannelDataConstPtr>> taken;
        {
            QMutexLocker lock(&m_mutex);
            taken.swap(m_queued);
        }
        for (const auto &entry : taken) {
            // The cast is unchecked; it holds because the feed in livePlots sends analog blocks
            // and nothing else.
            const auto &data = static_cast<const HLChannelAnalogData &>(*entry.second);
            const int n = data.samples().size();
            QVector<double> keys(n);
            const double t0 = data.firstTime().toSecs();
            const double dt = data.dt().toSecs();
            // Each key is computed from the block's start rather than by repeated addition, so
            // rounding does not build up. With t0 = 0.01 and dt = 0.0001, the 100 keys run from
            // 0.01 to 0.0199.
            for (int i = 0; i < n; ++i)
                keys[i] = t0 + i * dt;
            // The last argument tells QCustomPlot that the keys are already sorted. That holds
            // within a block, and the feed emits the blocks in time order.
            m_plot->graph(entry.first)->addData(keys, data.samples(), true);
        }
        // Uses the time last given to refreshTime. At 12 s points before 2 s are dropped; during
        // the first 10 s the limit is negative and nothing goes.
        for (int i = 0; i < plotChannels; ++i)
            m_plot->graph(i)->data()->removeBefore(m_time - keptSecs);
        m_plot->xAxis->setRange(m_time - keptSecs, m_time);
    }
    void refreshView() override
    {
        if (m_graphPlot) {
            m_graphPlot->replotBuffers();
            // update() just posts a paint event, so putting the buffers on screen happens after
            // refreshUI has returned and is not part of the measured duration.
            m_graphPlot->update();
        } else {
            m_plot->replot();
        }
    }

private:
    int m_first;
    // Must stay declared before m_plot: members are initialised in declaration order, and the
    // initialiser of m_plot reads this pointer.
    HLGraphPlot *m_graphPlot;
    QCustomPlot *m_plot;
    HLExecScheme *m_scheme = nullptr;
    double m_time = 0;
    // Guards m_queued, the one member touched by both the scheme's thread and the UI thread.
    QMutex m_mutex;
    std::vector<std::pair<int, HLChannelDataConstPtr>> m_queued;
};

class BenchElementConfig final : public HLConfigDataviewVisualElement
{
public:
    using HLConfigDataviewVisualElement::HLConfigDataviewVisualElement;
    void loadElementConfig(const QJsonObject &, AcqError &) override {}
    void saveElementConfig(QJsonObject &) override {}
};

// "bench_null", "bench_plot" and "bench_graphplot" (the plots' channels start at 8 times the element's
// row * 2 + column).
class BenchKind final : public HLVisualElementPlugin
{
public:
    enum Plot { None, Stock, Graph };
    explicit BenchKind(Plot plot)
        : m_plot(plot)
    {}
    // The three names must differ, since they are what tells the kinds apart once they are in the
    // same plugin family.
    QString typeId() const override
    {
        switch (m_plot) {
        case Stock:
            return QStringLiteral("bench_plot");
        case Graph:
            return QStringLiteral("bench_graphplot");
        default:
            return QStringLiteral("bench_null");
        }
    }
    QString displayName() const override { return typeId(); }
    HLConfigDataviewVisualElement *createConfig(HLConfigDataviewLayoutElement *element, bool) const override
    {
        return new BenchElementConfig(this, element);
    }
    HLDataviewVisualElement *createElement(HLConfigDataviewVisualElement *config, HLDataviewExecStdUI *,
                                           const HLExecMode *) const override
    {
        if (m_plot == None)
            return new NullElement;
        // The four plots of a live run sit in cells (0,0), (0,1), (1,0) and (1,1), so they start
        // at channels 0, 8, 16 and 24 and share none of the 32.
        const HLConfigCellPosition &cell = config->layoutElement()->cellPosition();
        return new PlotElement(plotChannels * (cell.row() * 2 + cell.column()), m_plot == Graph);
    }

private:
    Plot m_plot;
};

// A static instance, because createConfig passes the kind's own address to the element
// configurations and the hook at the end registers the same object.
const BenchKind &nullKind()
{
    static const BenchKind k(BenchKind::None);
    return k;
}

const BenchKind &plotKind()
{
    static const BenchKind k(BenchKind::Stock);
    return k;
}

const BenchKind &graphPlotKind()
{
    static const BenchKind k(BenchKind::Graph);
    return k;
}

// A data view of windows x pages x elements of kind, the elements in rows of two.
struct BenchView
{
    BenchView(int windows, int pages, int elements, const BenchKind &kind)
        : dataview(static_cast<HLConfigDataviewCtl *>(cfg.module(HLConfig::moduleDataview()))->defaultDataview())
    {
        // Removes what the default data view starts with, so the counts are exactly those asked
        // for.
        dataview->clear();
        AcqError err;
        for (int w = 0; w < windows; ++w) {
            // The third argument differs from the default; every page of the window is then
            // inserted by the loop below, from the first one on.
            HLConfigDataviewWindow *window = dataview->windowList().insert(
                std::make_unique<HLConfigDataviewWindow>(dataview, QStringLiteral("W%1").arg(w), false), err);
            for (int p = 0; p < pages; ++p) {
                HLConfigDataviewPage *page = window->pageList().insert(
                    std::make_unique<HLConfigDataviewPage>(window, QStringLiteral("P%1").arg(p)), err);
                for (int e = 0; e < elements; ++e) {
                    HLConfigDataviewLayoutElement *element = page->layout()->addNewElement(&kind, err);
                    // Two columns per row: element 5 goes to row 2, column 1. PlotElement's
                    // channel range depends on this placement.
                    element->cellPosition().setRow(e / 2);
                    element->cellPosition().setColumn(e % 2);
                }
            }
        }
    }

    // Must stay declared before dataview, whose initialiser looks the data view up in this
    // configuration.
    HLConfig cfg;
    HLConfigDataview *dataview;
};

// No devices: the channels come from one source the bench feeds on the scheme's thread.
class BenchScheme final : public HLExecScheme
{
public:
    // The object passed in is what execUi returns; the base class gets no parent, which lets
    // livePlots move the scheme to another thread.
    explicit BenchScheme(QObject *ui)
        : m_ui(ui)
    {}
    bool createDeviceCtx(const QSharedPointer<HLExecSchemeCreateCtx> &, const QObject *) override { return false; }
    HLChannelsDataSource *adcSource(const QSharedPointer<HLExecSchemeCreateCtx> &, const QObject *) override
    {
        return nullptr;
    }
    QObject *execUi() override { return m_ui; }

protected:
    void onCreateFinished(const QSharedPointer<HLExecSchemeCreateCtx> &, HLConfig *) override {}

private:
    QObject *m_ui;
};

void BM_RefreshFramework(benchmark::State &state)
{
    // 1 window x 10 pages x 30 elements makes the 300 items. The UI is built once, outside the
    // timed loop.
    BenchView view(1, 10, 30, nullKind());
    HLDataviewExecStdUI ui(nullptr, nullptr);
    ui.buildUi(view.dataview, HLExecModes::devAcq());
    const int items = ui.items().size();
    qint64 t = 0;
    for (auto _ : state) {
        ui.refreshUI(HLRelTime(t));
        // Moves the data time on by 20 ms per call, the same step as the live runs' tick, however
        // fast the loop itself runs.
        t += 20 * HLRelTime::fractInMs;
    }
    state.counters["items"] = items;
}

void BM_BuildClearUi(benchmark::State &state)
{
    // The configuration is made once; an iteration covers creating and clearing the UI for its
    // 1,500 elements.
    BenchView view(10, 5, 30, nullKind());
    HLDataviewExecStdUI ui(nullptr, nullptr);
    for (auto _ : state) {
        ui.buildUi(view.dataview, HLExecModes::devAcq());
        ui.clearUi();
    }
    state.counters["elements"] = 10 * 5 * 30;
}

void livePlots(benchmark::State &state, const BenchKind &kind)
{
    // AXW_BENCH_LIVE_SECONDS shortens the run (for a profile).
    const int seconds = qEnvironmentVariableIsSet("AXW_BENCH_LIVE_SECONDS")
                            ? qEnvironmentVariableIntValue("AXW_BENCH_LIVE_SECONDS")
                            : int(state.range(0));
    for (auto _ : state) {
        BenchView view(1, 1, plots, kind);
        HLDataviewExecStdUI ui(nullptr, nullptr);
        ui.buildUi(view.dataview, HLExecModes::devAcq());

        QThread schemeThread;
        schemeThread.setObjectName(QStringLiteral("bench-scheme"));
        auto *scheme = new BenchScheme(&ui);
        // Source and timer are children of the scheme, so the single moveToThread below takes all
        // three along.
        auto *source = new HLChannelsDataSource(plots * plotChannels, scheme);
        auto *feed = new QTimer(scheme);
        scheme->moveToThread(&schemeThread);
        schemeThread.start();
        QElapsedTimer clock;
        // The scheme now lives on the other thread, so the call is queued and runs there. The
        // locals captured by reference outlive it, because this function waits below until the
        // plots are connected.
        QMetaObject::invokeMethod(scheme, [&] {
            auto ctx = QSharedPointer<HLExecSchemeCreateCtx>::create();
            // Registers 32 keys under the names PlotElement::init asks for, each mapped to the
            // output of the same number in the one source.
            for (int i = 0; i < plots * plotChannels; ++i)
                scheme->addChannelSource(ctx, channelKey(i), source, i);
            scheme->create(&view.cfg, HLExecModes::devAcq(), ctx);
        });
        // init registers the plots' consumers from this thread.
        const auto connected = [&ui] {
            const QList<HLDataviewVisualElement *> all = ui.allElements();
            return std::all_of(all.begin(), all.end(),
                               [](HLDataviewVisualElement *e) { return static_cast<PlotElement *>(e)->isConnected(); });
        };
        // Events must be processed here: init runs on this thread, and without a turning event
        // loop the elements would never get their scheme.
        while (!connected())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);

        // One block of 100 samples per channel every 10 ms, on the scheme's thread.
        clock.start();
        qint64 fed = 0;
        // A QTimer has to be started on the thread it lives on, hence the call through the scheme.
        QMetaObject::invokeMethod(scheme, [&, feed] {
            feed->setTimerType(Qt::PreciseTimer);
            QObject::connect(feed, &QTimer::timeout, source, [&] {
                // Works out how many samples should exist by now, so a late tick is made up for.
                // At 25 ms 250 are due: two blocks of 100 go out and the remaining 50 wait for a
                // later tick.
                const qint64 due = clock.elapsed() * rate / 1000;
                HLChannelDataConstList list;
                while (fed + rate * feedPeriodMs / 1000 <= due) {
                    const int n = rate * feedPeriodMs / 1000;
                    list.clear();
                    for (int ch = 0; ch < plots * plotChannels; ++ch) {
                        QVector<double> v(n);
                        // Channel ch carries a sine of ch + 1 Hz. The phase counts from the start
                        // of the run, not of the block, so the curve has no jumps at block
                        // borders.
                        for (int i = 0; i < n; ++i)
                            v[i] = std::sin(2 * M_PI * (ch + 1) * double(fed + i) / rate);
                        list.append(HLChannelDataConstPtr(new HLChannelAnalogData(
                            HLRelTime(fed * (HLRelTime::fractInSec / rate)), HLRelTime(HLRelTime::fractInSec / rate),
                            v)));
                    }
                    // Moved on after the block is built, since both the phase and the block's
                    // start time are taken from the old value.
                    fed += n;
                    emit source->chDataReceived(list);
                }
            });
            feed->start(feedPeriodMs);
        });

        // Wall-clock and this thread's CPU time of each refresh: on a loaded machine the first also counts the
        // time the thread waited for a core.
        std::vector<double> durations;
        std::vector<double> cpu;
        // 50 ticks per second plus a margin, 2,010 entries for 40 s, so the vectors need not
        // reallocate during the run.
        durations.reserve(size_t(seconds) * 50 + 10);
        cpu.reserve(size_t(seconds) * 50 + 10);
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const double cpuStart = threadCpuMs();
            QElapsedTimer spent;
            spent.start();
            // Takes the time from the clock that paces the feed, so the right edge of the plots
            // follows the newest samples.
            ui.refreshUI(HLRelTime(clock.elapsed() * HLRelTime::fractInMs));
            durations.push_back(double(spent.nsecsElapsed()) / 1e6);
            cpu.push_back(threadCpuMs() - cpuStart);
        });
        QEventLoop loop;
        QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
        tick.start(20);
        loop.exec();
        tick.stop();

        // Stopping a timer and moving an object away must both happen on the thread they live on.
        // The blocking call makes sure this is done before the thread quits, and that the feed's
        // lambda no longer uses the locals it captured.
        QMetaObject::invokeMethod(scheme, [&] {
            feed->stop();
            scheme->moveToThread(qApp->thread());
        }, Qt::BlockingQueuedConnection);
        schemeThread.quit();
        schemeThread.wait();
        // The elements keep a pointer to the scheme and use it in cleanup, so the UI is cleared
        // while the scheme still exists.
        ui.clearUi();
        delete scheme;

        std::sort(durations.begin(), durations.end());
        std::sort(cpu.begin(), cpu.end());
        // Expects a sorted vector with at least one entry and takes a recorded value without
        // interpolating: of 2,000 ticks, q = 0.99 gives index 1979.
        const auto at = [](const std::vector<double> &v, double q) { return v[size_t(q * double(v.size() - 1))]; };
        state.counters["ticks"] = double(durations.size());
        state.counters["p50_ms"] = at(durations, 0.5);
        state.counters["p99_ms"] = at(durations, 0.99);
        state.counters["max_ms"] = durations.back();
        state.counters["cpu_p50_ms"] = at(cpu, 0.5);
        state.counters["cpu_p99_ms"] = at(cpu, 0.99);
        // Stays near 50 while refreshes fit into the 20 ms period and falls when ticks are lost.
        state.counters["ticks_per_s"] = double(durations.size()) / seconds;
    }
}

void BM_LivePlots(benchmark::State &state)
{
    livePlots(state, plotKind());
}

void BM_LiveGraphPlots(benchmark::State &state)
{
    livePlots(state, graphPlotKind());
}
} // namespace

BENCHMARK(BM_RefreshFramework)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildClearUi)->Unit(benchmark::kMillisecond);
// The argument is the run's length in seconds. One iteration is a whole run, so the library must
// not choose the count itself.
BENCHMARK(BM_LivePlots)->Arg(40)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_LiveGraphPlots)->Arg(40)->Iterations(1)->Unit(benchmark::kSecond);

namespace {
const AxwBenchHooks hooks([] {
    axwRegisterAll();
    HLPluginFamily<HLVisualElementPlugin>::instance().add(nullKind());
    HLPluginFamily<HLVisualElementPlugin>::instance().add(plotKind());
    HLPluginFamily<HLVisualElementPlugin>::instance().add(graphPlotKind());
    return true;
});
} // namespace
