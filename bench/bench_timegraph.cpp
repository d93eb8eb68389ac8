// Time graphs fed live: 4 graphs of 8 channels (and 1 of 32) at 10 kS/s per channel from 4 producer threads, 10 s
// views, refreshed every 20 ms as the data view does (time, then refreshData on every graph, then refreshView):
// the refresh's duration, the GUI thread's CPU time per period (merges included), overruns, resident size, and a
// stock QCustomPlot replot of the same points beside it, and of the same plots without their curves. Also the
// decimation's cost per sample beside a plain min/max loop, and a trace cursor's move beside a full replot.
#include "app/axwregistration.h"
#include "bench/benchmain.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/dataview/model/hlconfigdataviewctl.h"
#include "hl/dataview/hldataviewplugins.h"
#include "hl/dataview/model/hltimegraphconfig.h"
#include "hl/dataview/timegraph/hltimegraphplot.h"
#include "hl/dataview/timegraph/hltimegraphcursortracer.h"
#include "hl/dataview/timegraph/hltimegraphplotchannel.h"
#include "hl/dataview/timegraph/hltimegraphtimeaxis.h"
#include "hl/dataview/timegraph/hltimegraphtracegroup.h"
#include "hl/exec/blocks/hlchanneldata.h"
#include "hl/exec/views/hlexecmode.h"
#include "tests/common/axwtestchannels.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGridLayout>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <qcustomplot.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

namespace {
// Samples per second of each channel. The channel's dx, the block times in sineBlock and the
// producers' schedule derive from it, so data time runs in step with the wall clock. The tick
// length is an integer division, so a rate that does not divide fractInSec would let the two drift
// apart.
constexpr int rate = 10000;
// One block holds rate * feedPeriodMs / 1000 samples, here 100. That integer result must stay at
// least 1: with 0 the producers' catch-up loop would never advance.
constexpr int feedPeriodMs = 10;
constexpr int producers = 4;
const HLRelTime span(10 * HLRelTime::fractInSec);

// CPU time used so far by the calling thread alone. Differences between two calls leave out the
// producers and the time spent asleep, provided both calls come from the same thread.
double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Resident size from the second field of statm, which counts pages, taken as 4096 bytes each:
// 25600 pages give 100 MiB. Returns 0 when the file cannot be read.
double rssMiB()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * 4096.0 / 1048576.0 : 0;
}

// The q-quantile of v without interpolation: the index is cut down to a whole number, so 10 values
// at q = 0.5 give index 4, the fifth smallest. q = 0 is the minimum and q = 1 the maximum; an
// empty vector gives 0. v is a copy, so sorting leaves the caller's order in time alone.
double at(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[size_t(q * double(v.size() - 1))];
}

// Time graphs over channels of one device at 10 kHz (every graph shows every channel).
struct Graphs
{
    Graphs(int graphs, int channels)
    {
        QStringList ids;
        for (int i = 0; i < channels; ++i)
            ids << QStringLiteral("C%1").arg(i);
        TstChSource *src = g.source(g.dev, "d1", ids);
        // The same sample period, 0.0001 s, that sineBlock puts into its blocks.
        for (int i = 0; i < channels; ++i)
            src->ch(i)->descr.setDx(1.0 / rate);
        auto *ctl = dynamic_cast<HLConfigDataviewCtl *>(g.cfg.module(HLConfig::moduleDataview()));
        HLConfigDataviewLayout *layout = ctl->defaultDataview()->windows().first()->pages().first()->layout();
        const HLVisualElementPlugin *kind =
            HLPluginFamily<HLVisualElementPlugin>::instance().find(HLDataviewPlugins::timeGraphId());
        for (int i = 0; i < graphs; ++i) {
            AcqError err;
            auto *graph = qobject_cast<HLTimeGraphConfig *>(layout->addNewElement(kind, err)->elementConfig());
            // The input refers to all channels instead of naming them. The benchmarks rely on this
            // when they address every plot by a channel index from 0 to channels - 1.
            graph->input()->load(QJsonObject{{"Ref", QJsonObject{{"TypeKey", "All"}}}}, err);
            TstChGraph::flush();
            configs << graph;
        }
    }
    TstChGraph g;
    // Entry i is the config that the benchmarks set plot i up from, so the order of creation
    // matters.
    QList<HLTimeGraphConfig *> configs;
};

// n samples of a sine for curve ch, starting at sample index first. The frequency is 1 to 32 Hz by
// ch, so the 32 curves of a run all differ. The phase comes from the absolute index, which lets
// consecutive blocks join without a jump: first = 100 and n = 100 cover 10 ms up to 20 ms.
HLChannelDataConstPtr sineBlock(qint64 first, int n, int ch)
{
    QVector<double> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = std::sin(2 * M_PI * (ch % 32 + 1) * double(first + i) / rate);
    const qint64 dt = HLRelTime::fractInSec / rate;
    return HLChannelDataConstPtr(new HLChannelAnalogData(HLRelTime(first * dt), HLRelTime(dt), v));
}

// Runs one live session on the GUI thread in fixed stages: feed and refresh for the given seconds,
// block the GUI thread for 2 s, drain, join the producers, then time the plots at rest against
// stock copies. The later stages need the points the live stage left in the plots.
void liveGraphs(benchmark::State &state, int graphCount, int channels, int width, int height)
{
    // The environment variable overrides the registered run length of every live case, which
    // allows a short trial or a long soak without a rebuild.
    const int seconds = qEnvironmentVariableIsSet("AXW_BENCH_LIVE_SECONDS")
                            ? qEnvironmentVariableIntValue("AXW_BENCH_LIVE_SECONDS")
                            : int(state.range(0));
    for (auto _ : state) {
        // Declared before the window so that it is destroyed after it: the plots become children
        // of the window through the grid and are set up from configs kept here.
        Graphs graphs(graphCount, channels);
        QWidget window;
        auto *grid = new QGridLayout(&window);
        grid->setContentsMargins(0, 0, 0, 0);
        QList<HLTimeGraphPlot *> plots;
        for (int i = 0; i < graphCount; ++i) {
            auto *plot = new HLTimeGraphPlot;
            plot->setup(*graphs.configs.at(i), &HLExecModes::devAcq());
            plot->setMode(HLTimeGraphPlot::Live);
            plot->setTimeParams(HLRelTimeInterval(HLRelTime(), span));
            // The stock copies below get the same setting, so antialiasing does not tilt the
            // comparison.
            plot->setNotAntialiasedElements(QCP::aeAll);
            grid->addWidget(plot, i / 2, i % 2);
            plots << plot;
        }
        window.resize(width, height);
        window.show();
        // Lets the layout size the plots and the first paint happen before the clock starts.
        QCoreApplication::processEvents();

        // One clock for everybody: producers derive the samples due from it and the refresh
        // derives the view and the latency, so the figures need no conversion between time bases.
        QElapsedTimer clock;
        clock.start();
        std::atomic<bool> stop{false};
        std::vector<std::unique_ptr<QThread>> threads;
        for (int t = 0; t < producers; ++t) {
            // t is captured by value because the loop variable moves on while the thread runs.
            // Everything else is a reference to a local, so the threads must be joined before this
            // scope ends.
            threads.emplace_back(QThread::create([&, t] {
                qint64 fed = 0;
                const int n = rate * feedPeriodMs / 1000;
                while (!stop) {
                    // Samples due by now, of which only whole blocks are sent: at 25 ms 250 are
                    // due, so two blocks go out and 50 samples wait. After a late wake-up the
                    // inner loop sends all missed blocks at once, keeping the average rate.
                    const qint64 due = clock.elapsed() * rate / 1000;
                    while (fed + n <= due) {
                        // A pair numbers one channel of one graph: with 8 channels, pair 13 is
                        // graph 1, channel 5. Thread t takes every fourth pair starting at t, so a
                        // given curve is fed by one thread only and its blocks are sent in time
                        // order.
                        for (int pair = t; pair < graphCount * channels; pair += producers)
                            plots.at(pair / channels)->processData(HLMapIndex(pair % channels),
                                                                   sineBlock(fed, n, pair));
                        fed += n;
                    }
                    QThread::msleep(2);
                }
            }));
            threads.back()->start();
        }

        std::vector<double> refresh;
        std::vector<double> cpuPerPeriod;
        std::vector<double> latency;
        // 0 stands for not taken yet; the first reading past the mark replaces it.
        double rssMinute1 = 0;
        double lastCpu = threadCpuMs();
        QTimer tick;
        // A coarse timer may shift its timeouts by some percent, which would blur the 20 ms period
        // being measured.
        tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            QElapsedTimer spent;
            spent.start();
            const HLRelTime now(clock.elapsed() * HLRelTime::fractInMs);
            // The view stands at 0 to 10 s until the clock passes span, then scrolls with its
            // right edge at now: at 12.5 s it shows 2.5 to 12.5 s.
            const HLRelTime from = now > span ? now - span : HLRelTime();
            for (HLTimeGraphPlot *plot : qAsConst(plots))
                plot->setTimeParams(HLRelTimeInterval(from, from + span));
            for (HLTimeGraphPlot *plot : qAsConst(plots))
                plot->refreshData();
            for (HLTimeGraphPlot *plot : qAsConst(plots))
                plot->refreshView();
            // Taken before the latency lookup below, so that lookup does not count as refresh
            // time. It does count in the CPU time per period.
            refresh.push_back(double(spent.nsecsElapsed()) / 1e6);
            // Samples are handed over as soon as they are due: the newest one drawn tells how long data takes
            // from processData to the screen.
            const QCPGraphDataContainer &shown = *plots.first()->channels().first()->graph()->data();
            // The container is sorted by key, so the element before the end is the newest. Before
            // the first data arrives there is none, and no latency is recorded.
            if (!shown.isEmpty()) {
                const HLRelTime newest =
                    plots.first()->timeAxis()->keyProducer()->keyToTime((shown.constEnd() - 1)->key);
                // The clock is read again after the refresh, so the refresh's own duration is part
                // of the latency: newest sample at 5008 ms, clock at 5020 ms, latency 12 ms.
                latency.push_back(double(clock.elapsed()) - double(newest.toMs()));
            }
            // Covers everything the GUI thread did since the previous tick, including events
            // handled between ticks, not just this callback.
            const double cpu = threadCpuMs();
            cpuPerPeriod.push_back(cpu - lastCpu);
            lastCpu = cpu;
            // The mark is at 60 s, or at half of a shorter run: 22 s for the 45 s case because the
            // halving is an integer division, 10 s for the 20 s case.
            if (rssMinute1 == 0 && clock.elapsed() >= std::min(60, seconds / 2) * 1000)
                rssMinute1 = rssMiB();
        });
        QEventLoop loop;
        QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
        tick.start(20);
        loop.exec();
        // Stopped here so that no refresh runs inside the drain measured below.
        tick.stop();
        const double rssEnd = rssMiB();
        // AXW_BENCH_TIMEGRAPH_SHOT=<prefix>: the window as the run left it, in <prefix><graphs>x<channels>.png.
        if (qEnvironmentVariableIsSet("AXW_BENCH_TIMEGRAPH_SHOT"))
            window.grab().save(qEnvironmentVariable("AXW_BENCH_TIMEGRAPH_SHOT") +
                               QStringLiteral("%1x%2.png").arg(graphCount).arg(channels));

        // The GUI thread blocked for 2 s while the producers go on: batches wait in the channels' queues.
        QThread::msleep(2000);
        // Counted before any event is processed, while the producers are still sending. In 2 s
        // each channel is sent about 200 blocks.
        int queued = 0;
        for (HLTimeGraphPlot *plot : qAsConst(plots))
            for (HLTimeGraphPlotChannel *ch : plot->channels())
                queued += ch->queuedEntries();
        // Must be read before the drain, while the backlog is still held in memory.
        const double rssBlocked = rssMiB();
        QElapsedTimer drain;
        drain.start();
        QCoreApplication::processEvents();
        const double drainMs = double(drain.nsecsElapsed()) / 1e6;
        // Each producer sees the flag once its current catch-up is done. Joining them here freezes
        // the data for the comparison and ends their use of the plots before those are destroyed.
        stop = true;
        for (auto &t : threads)
            t->wait();
        // Handles what the last blocks posted before the threads ended.
        QCoreApplication::processEvents();

        // The same points in stock plots of the same size, replotted at once, beside our refresh of them.
        std::vector<double> ours;
        std::vector<double> stock;
        std::vector<std::unique_ptr<QCustomPlot>> bare;
        for (HLTimeGraphPlot *plot : qAsConst(plots)) {
            auto copy = std::make_unique<QCustomPlot>();
            copy->setNotAntialiasedElements(QCP::aeAll);
            for (HLTimeGraphPlotChannel *ch : plot->channels()) {
                QCPGraph *g = copy->addGraph();
                // By default QCPGraph thins dense lines before drawing. Turned off, the stock plot
                // draws every point it is given.
                g->setAdaptiveSampling(false);
                g->setPen(ch->graph()->pen());
                g->data()->set(*ch->graph()->data());
            }
            // Same ranges and same size mean the same visible points over the same pixels.
            copy->xAxis->setRange(plot->xAxis->range());
            copy->yAxis->setRange(plot->yAxis->range());
            copy->resize(plot->size());
            // An immediate replot repaints the widget, and Qt does not paint a hidden one, so the
            // copy has to be shown for its timing to include painting.
            copy->show();
            bare.push_back(std::move(copy));
        }
        QCoreApplication::processEvents();
        // Both sides take turns within each round so that a change in machine load hits both. No
        // new samples arrive any more, so this is the refresh of a view at rest, unlike the live
        // figures above.
        for (int r = 0; r < 10; ++r) {
            QElapsedTimer t;
            t.start();
            for (HLTimeGraphPlot *plot : qAsConst(plots))
                plot->refreshData();
            for (HLTimeGraphPlot *plot : qAsConst(plots))
                plot->refreshView();
            ours.push_back(double(t.nsecsElapsed()) / 1e6);
            t.restart();
            for (auto &copy : bare)
                copy->replot(QCustomPlot::rpImmediateRefresh);
            stock.push_back(double(t.nsecsElapsed()) / 1e6);
        }

        // The same stock plots without their curves: what a replot costs before a single point is drawn.
        std::vector<double> empty;
        // Hidden graphs keep their data but are not drawn, while axes and grid still are. This
        // changes the copies, so it has to follow the stock timing.
        for (auto &copy : bare)
            for (int i = 0; i < copy->graphCount(); ++i)
                copy->graph(i)->setVisible(false);
        for (int r = 0; r < 10; ++r) {
            QElapsedTimer t;
            t.start();
            for (auto &copy : bare)
                copy->replot(QCustomPlot::rpImmediateRefresh);
            empty.push_back(double(t.nsecsElapsed()) / 1e6);
        }

        state.counters["periods"] = double(refresh.size());
        state.counters["refresh_p50_ms"] = at(refresh, 0.5);
        state.counters["refresh_p99_ms"] = at(refresh, 0.99);
        state.counters["refresh_max_ms"] = at(refresh, 1.0);
        state.counters["cpu_period_p50_ms"] = at(cpuPerPeriod, 0.5);
        state.counters["cpu_period_p99_ms"] = at(cpuPerPeriod, 0.99);
        state.counters["cpu_period_max_ms"] = at(cpuPerPeriod, 1.0);
        // 20 ms is the tick period: a longer refresh delays the next one.
        state.counters["overruns_20ms"] =
            double(std::count_if(refresh.begin(), refresh.end(), [](double v) { return v > 20.0; }));
        state.counters["points_per_curve"] = plots.isEmpty() || plots.first()->channels().isEmpty()
                                                 ? 0
                                                 : double(plots.first()->channels().first()->graph()->dataCount());
        state.counters["latency_p50_ms"] = at(latency, 0.5);
        state.counters["latency_p99_ms"] = at(latency, 0.99);
        state.counters["blocked2s_queued_entries"] = queued;
        state.counters["blocked2s_rss_growth_MiB"] = rssBlocked - rssEnd;
        state.counters["blocked2s_drain_ms"] = drainMs;
        state.counters["rss_min1_MiB"] = rssMinute1;
        state.counters["rss_end_MiB"] = rssEnd;
        state.counters["ours_min_ms"] = at(ours, 0);
        state.counters["ours_med_ms"] = at(ours, 0.5);
        state.counters["ours_max_ms"] = at(ours, 1);
        state.counters["stock_min_ms"] = at(stock, 0);
        state.counters["stock_med_ms"] = at(stock, 0.5);
        state.counters["stock_max_ms"] = at(stock, 1);
        state.counters["no_curves_med_ms"] = at(empty, 0.5);
        // Below 1 our refresh is the cheaper one: 3 ms against 6 ms gives 0.5. The tiny floor only
        // keeps the division from meeting zero.
        state.counters["ratio_med"] = at(ours, 0.5) / std::max(at(stock, 0.5), 1e-9);
        for (HLTimeGraphPlot *plot : qAsConst(plots))
            plot->refreshLegend();
    }
}

void BM_LiveTimeGraphs(benchmark::State &state)
{
    liveGraphs(state, 4, 8, 1280, 800);
}

// The same 32 curves and total sample rate as the four-graph case, put into one larger plot, so
// the two differ in layout and not in load.
void BM_LiveTimeGraph32(benchmark::State &state)
{
    liveGraphs(state, 1, 32, 1920, 1080);
}

// Counts the paint events of the widgets it filters while counting.
class PaintCounter final : public QObject
{
public:
    // Returns false so that the event still reaches the widget; returning true would swallow the
    // paint that is being timed.
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += counting && event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
    // Switched on only around a move, which keeps the repaints of the full replots out of the
    // count.
    bool counting = false;
    int count = 0;
};

// A trace cursor moved over 4 graphs x 8 channels x 4000 points (each graph in a group of its own, all moved):
// the cursor layer's replot and the window's paint of what the moves updated, against a full replot of the same
// graphs with its immediate repaint.
void BM_CursorMove(benchmark::State &state)
{
    constexpr int graphCount = 4;
    constexpr int channels = 8;
    constexpr int points = 4000;
    // 4000 points at 10 kHz span 0.4 s, so the view holds exactly the points fed below.
    const HLRelTime shown(qint64(points) * HLRelTime::fractInSec / rate);
    for (auto _ : state) {
        Graphs graphs(graphCount, channels);
        QWidget window;
        auto *grid = new QGridLayout(&window);
        grid->setContentsMargins(0, 0, 0, 0);
        QList<HLTimeGraphPlot *> plots;
        for (int i = 0; i < graphCount; ++i) {
            graphs.configs.at(i)->tracer()->setEnabled(true);
            auto *plot = new HLTimeGraphPlot;
            plot->setup(*graphs.configs.at(i), &HLExecModes::devAcq());
            plot->setMode(HLTimeGraphPlot::Live);
            plot->setTimeParams(HLRelTimeInterval(HLRelTime(), shown));
            plot->setNotAntialiasedElements(QCP::aeAll);
            grid->addWidget(plot, i / 2, i % 2);
            plots << plot;
        }
        window.resize(1280, 800);
        window.show();
        QCoreApplication::processEvents();
        // Fed once from this thread, with no producers: the curves stay fixed and only the cursor
        // changes between measurements.
        for (int i = 0; i < graphCount; ++i)
            for (int c = 0; c < channels; ++c)
                plots.at(i)->processData(HLMapIndex(c), sineBlock(0, points, i * channels + c));
        for (HLTimeGraphPlot *plot : qAsConst(plots)) {
            plot->refreshData();
            plot->refreshView();
        }
        QCoreApplication::processEvents();

        QList<HLTimeGraphTraceGroup *> groups;
        for (HLTimeGraphPlot *plot : qAsConst(plots)) {
            // Without a tracer or its group there is no cursor to move, so the case is reported as
            // skipped rather than timed.
            HLTimeGraphTraceGroup *group = plot->cursorTracer() ? plot->cursorTracer()->group() : nullptr;
            if (!group) {
                state.SkipWithError("a graph without its trace group");
                return;
            }
            // Tracing is switched on and the cursor entered at time 0 before the timing, and the
            // events are processed after it, so the first timed move is an ordinary one.
            group->traceAction()->setChecked(true);
            group->mouseEnter(plot, HLTimeGraphTracePos{HLRelTime(), 0.5});
            groups << group;
        }
        QCoreApplication::processEvents();

        std::vector<double> move;
        std::vector<double> full;
        std::vector<double> posOnly;
        std::vector<double> paint;
        // A move replots the cursor layer alone: a full replot in a move is counted.
        int fullInMoves = 0;
        // Needed because the reference replots in the same loop also emit beforeReplot; only those
        // seen while this is true are counted.
        bool moving = false;
        for (HLTimeGraphPlot *plot : qAsConst(plots))
            QObject::connect(plot, &QCustomPlot::beforeReplot, [&] { fullInMoves += moving ? 1 : 0; });
        // Each move paints every plot (the part of it the cursor moved over).
        PaintCounter paints;
        for (HLTimeGraphPlot *plot : qAsConst(plots))
            plot->installEventFilter(&paints);
        constexpr int steps = 200;
        for (int k = 1; k <= steps; ++k) {
            // Dividing by steps + 1 keeps the cursor inside the view: step 1 is near 2 ms and step
            // 200 near 398 ms of 400 ms. The second value climbs from 0.302 to 0.7, so both change
            // on every step.
            const HLTimeGraphTracePos pos{HLRelTime(shown.fractCnt() * k / (steps + 1)), 0.3 + 0.4 * k / steps};
            QElapsedTimer t;
            moving = true;
            paints.counting = true;
            t.start();
            for (int i = 0; i < graphCount; ++i)
                groups.at(i)->mouseMove(plots.at(i), pos);
            posOnly.push_back(double(t.nsecsElapsed()) / 1e6);
            // The window paints what the moves asked to repaint, as its event loop would.
            QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
            // The timer was not restarted after the moves, so this is moves plus painting, and the
            // difference below is the painting alone: 0.8 ms and then 2.0 ms in total give 1.2 ms.
            move.push_back(double(t.nsecsElapsed()) / 1e6);
            paint.push_back(move.back() - posOnly.back());
            moving = false;
            paints.counting = false;
            t.restart();
            // The reference: all curves redrawn and painted at once, with the cursor where the
            // move just left it.
            for (HLTimeGraphPlot *plot : qAsConst(plots))
                plot->replot(QCustomPlot::rpImmediateRefresh);
            full.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        state.counters["points_per_curve"] =
            plots.first()->channels().isEmpty() ? 0 : double(plots.first()->channels().first()->graph()->dataCount());
        state.counters["cursor_move_med_ms"] = at(move, 0.5);
        state.counters["cursor_move_p99_ms"] = at(move, 0.99);
        state.counters["layer_replot_med_ms"] = at(posOnly, 0.5);
        state.counters["move_paint_med_ms"] = at(paint, 0.5);
        state.counters["full_replots_in_moves"] = fullInMoves;
        // 4 when each of the four plots is painted once per move.
        state.counters["plot_paints_per_move"] = double(paints.count) / steps;
        state.counters["full_replot_med_ms"] = at(full, 0.5);
        state.counters["ratio_med"] = at(move, 0.5) / std::max(at(full, 0.5), 1e-9);
        for (HLTimeGraphTraceGroup *group : qAsConst(groups))
            group->traceAction()->setChecked(false);
        for (HLTimeGraphPlot *plot : qAsConst(plots))
            plot->refreshLegend();
    }
}

// Decimation of n samples in blocks of 1000 on one core: analog at m = state.range(1), discrete at m = 250 when
// range(1) is 0.
void BM_Decimate(benchmark::State &state)
{
    const int n = int(state.range(0));
    const int m = int(state.range(1));
    const qint64 dt = HLRelTime::fractInSec / 100000;
    // Declared before the processor, which is given its address, so that it is destroyed after it.
    HLPlotTimeKeyProducer keys;
    std::unique_ptr<HLTimeGraphPlotChDataProc> proc;
    if (m > 0)
        proc = std::make_unique<HLTimeGraphPlotChDataProcAnalog>(HLRelTime(dt), &keys);
    else
        proc = std::make_unique<HLTimeGraphPlotChDataProcDiscrete>(HLRelTime(dt), &keys);
    proc->setM(m > 0 ? m : 250);
    std::vector<HLChannelDataConstPtr> blocks;
    // Blocks are built before the timed loop, so generating the signal costs nothing in the
    // result. The last one is shorter when n is not a multiple of 1000.
    for (int first = 0; first < n; first += 1000) {
        const int count = std::min(1000, n - first);
        if (m > 0) {
            QVector<double> v(count);
            for (int i = 0; i < count; ++i)
                v[i] = std::sin(double(first + i) * 0.001) + 0.1 * std::sin(double(first + i) * 0.37);
            // A slow sine with a ripple of about 17 samples per period, so neighbouring samples
            // keep changing the minimum and maximum.
            blocks.push_back(HLChannelDataConstPtr(new HLChannelAnalogData(HLRelTime(first * dt), HLRelTime(dt), v, 1)));
        } else {
            QByteArray bits((count + 7) / 8, 0);
            // Packs one bit per sample, lowest bit first: sample 9 of a block is bit 1 of byte 1.
            // The level flips every 700 samples of the whole signal, so edges fall at changing
            // places within the blocks.
            for (int i = 0; i < count; ++i)
                if ((first + i) / 700 % 2)
                    bits[i / 8] = char(quint8(bits.at(i / 8)) | (1 << (i % 8)));
            blocks.push_back(HLChannelDataConstPtr(
                new HLChannelDiscreteData(HLRelTime(first * dt), HLRelTime(dt), bits, count, 0, 1)));
        }
    }
    for (auto _ : state) {
        // A fresh container and a reset processor make every iteration start from the same empty
        // state.
        QCPGraphDataContainer out;
        proc->reset();
        for (const HLChannelDataConstPtr &b : blocks) {
            const auto &block = static_cast<const HLChannelTimeData &>(*b);
            proc->process(block, block.firstTime(), 0, block.count(), out);
        }
        // Called once after the last block, inside the timing, so that the end of the signal is
        // part of the cost too.
        proc->flushRest(out);
        benchmark::DoNotOptimize(out.size());
    }
    // The library multiplies n by the iterations, divides by the measured time and inverts:
    // 1000000 samples in 5 ms come out as 5e-9 s, that is 5 ns per sample.
    state.counters["ns_per_sample"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The plain loop: (min, max) of every 500 samples into a vector.
void BM_PlainMinMax(benchmark::State &state)
{
    // Works on the same signal as the analog decimation, so the two costs per sample can be
    // compared.
    const int n = int(state.range(0));
    std::vector<double> x(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        x[size_t(i)] = std::sin(double(i) * 0.001) + 0.1 * std::sin(double(i) * 0.37);
    for (auto _ : state) {
        std::vector<double> out;
        // Room for two values per group plus a partial last group: n = 1200 reserves 6 values for
        // its 3 groups, so no reallocation is timed.
        out.reserve(size_t(n / 500 * 2 + 2));
        for (int g = 0; g < n; g += 500) {
            // The end is clipped to n for a short last group. A group is never empty because g
            // stays below n.
            const auto [lo, hi] = std::minmax_element(x.begin() + g, x.begin() + std::min(n, g + 500));
            out.push_back(*lo);
            out.push_back(*hi);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["ns_per_sample"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
} // namespace

// Nine cases: each length with analog at 1 and 250, and with 0, which selects the discrete
// processor.
BENCHMARK(BM_Decimate)->ArgsProduct({{100000, 1000000, 10000000}, {1, 250, 0}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainMinMax)->Arg(100000)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);
// The argument is the run length in seconds. One iteration is a whole session with its own
// percentiles, and the counters are overwritten on each, so repeating it would keep only the last.
BENCHMARK(BM_LiveTimeGraphs)->Arg(45)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_LiveTimeGraph32)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_CursorMove)->Iterations(1)->Unit(benchmark::kSecond);

namespace {
// Graphs looks up its element kind in a plugin family, so the registration has to be done before a
// benchmark body runs.
const AxwBenchHooks hooks([] {
    axwRegisterAll();
    tstRegisterChTypes();
    return true;
});
} // namespace
