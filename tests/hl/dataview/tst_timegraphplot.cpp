#include "hl/core/hlbgtasklauncher.h"
#include "hl/dataview/model/hlconfiggraphappear.h"
#include "hl/dataview/model/hlconfiggraphvalueaxes.h"
#include "hl/dataview/model/hltimegraphconfig.h"
#include "hl/dataview/plot/hlgraphitemrect.h"
#include "hl/dataview/timegraph/hltimegraph.h"
#include "hl/dataview/timegraph/hltimegraphlegend.h"
#include "hl/dataview/timegraph/hltimegraphplot.h"
#include "hl/dataview/timegraph/hltimegraphplotchannel.h"
#include "hl/dataview/timegraph/hltimegraphcursor.h"
#include "hl/dataview/timegraph/hltimegraphcursortracer.h"
#include "hl/dataview/timegraph/hltimegraphmousectl.h"
#include "hl/dataview/timegraph/hltimegraphtimeaxis.h"
#include "hl/dataview/timegraph/hltimegraphtracegroup.h"
#include "hl/edit/hlmousectl.h"
#include "hl/dataview/timegraph/hltimegraphvalueaxes.h"
#include "hl/dataview/timegraph/hltimegraphwritetimeindication.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/exec/views/hltimeresolver.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlconfigstoragewritectrl.h"
#include "hl/storage/hlstoragewritectrl.h"
#include "hl/exec/views/hlexecmode.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestexecscheme.h"
#include "tests/common/axwtestxvfb.h"
#include "tests/hl/dataview/dataviewtestkinds.h"
#include "tests/hl/dataview/graphconfigfixture.h"
#include "tests/hl/dataview/graphtestkinds.h"
#include "tests/hl/dataview/timegraphfixture.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <memory>

namespace {
using TimeGraphTest::PlotFixture;
using TimeGraphTest::sec;
using TimeGraphTest::secs;
using TimeGraphTest::TraceRun;

// Notes every load the plot asks for; starts none.
class RecordingReader final : public HLChannelsDataStoredReader
{
public:
    RecordingReader() { last = this; }
    ~RecordingReader() override
    {
        if (last == this)
            last = nullptr;
    }
    void setStorage(HLExecScheme *, const QSharedPointer<HLExecSchemeCreateCtx> &) override {}
    void addChannel(const QString &, const HLMapIndex &, HLChannelDataConsumer *) override {}
    HLBgTask *startLoadTask(HLRelTime from, HLRelTime to, const HLChannelsDataLoadOptions &options,
                            HLBgTaskTracker *, qint64) override
    {
        loads << QString("%1-%2").arg(from.toSecs()).arg(to.toSecs());
        this->options << options;
        return nullptr;
    }
    void close() override {}

    static inline RecordingReader *last = nullptr;
    QStringList loads;
    QList<HLChannelsDataLoadOptions> options;
};

HLChannelDataConstPtr sine(HLRelTime t0, HLRelTime dt, int n, double freq, qint32 flags = 0)
{
    QVector<double> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = std::sin(2 * M_PI * freq * (t0 + HLRelTime(i * dt.fractCnt())).toSecs());
    return HLChannelDataConstPtr(new HLChannelAnalogData(t0, dt, v, flags));
}

// Reads a stored recording of 1 kHz sines the way the storage reader does: loads one after another on the shared
// worker thread, channel after channel, in chunks of 1 s, the cancel flag looked at before each chunk only. Each
// chunk waits for the test's go-ahead, so the test decides which chunk is being read when the view moves; a chunk
// under way is delivered even once cancelled.
class ChunkReader final : public HLChannelsDataStoredReader
{
public:
    struct Load
    {
        HLRelTime from;
        HLRelTime to;
        QSemaphore gate;
        std::atomic<int> delivered{0};
        std::atomic<bool> done{false};
        std::atomic<bool> closed{false};
    };
    using LoadPtr = std::shared_ptr<Load>;

    ChunkReader() { last = this; }
    ~ChunkReader() override
    {
        if (last == this)
            last = nullptr;
    }
    static Factory factory()
    {
        return [] { return std::unique_ptr<HLChannelsDataStoredReader>(new ChunkReader); };
    }
    void setStorage(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &) override
    {
        m_launcher = scheme->bgLauncher();
    }
    void addChannel(const QString &, const HLMapIndex &index, HLChannelDataConsumer *consumer) override
    {
        m_channels.append({index.index(), consumer});
        std::sort(m_channels.begin(), m_channels.end(),
                  [](const Channel &a, const Channel &b) { return a.index < b.index; });
    }
    HLBgTask *startLoadTask(HLRelTime from, HLRelTime to, const HLChannelsDataLoadOptions &, HLBgTaskTracker *tracker,
                            qint64) override
    {
        auto load = std::make_shared<Load>();
        load->from = from;
        load->to = to;
        loads << load;
        auto *task = new Task(load, m_channels);
        task->addTracker(tracker);
        m_launcher->startTask(task, false);
        return task;
    }
    void close() override
    {
        for (const LoadPtr &load : qAsConst(loads))
            load->closed = true;
        m_channels.clear();
    }

    // Lets load i read n more chunks and waits until they are delivered.
    static bool step(int i, int n)
    {
        Load &load = *last->loads.at(i);
        const int target = load.delivered + n;
        load.gate.release(n);
        QElapsedTimer t;
        t.start();
        while (load.delivered < target && !load.done && t.elapsed() < 60000)
            QThread::msleep(1);
        return load.delivered == target;
    }
    // Lets every load read to its end; true once the plot has taken in what they delivered.
    static bool finishAll(HLTimeGraphPlot *plot)
    {
        for (const LoadPtr &load : qAsConst(last->loads))
            load->gate.release(1000000);
        QElapsedTimer t;
        t.start();
        auto finished = [plot] {
            QCoreApplication::processEvents();
            for (const LoadPtr &load : qAsConst(last->loads))
                if (!load->done)
                    return false;
            return !plot->isLoading();
        };
        while (!finished() && t.elapsed() < 60000)
            QThread::msleep(1);
        QCoreApplication::processEvents();
        return finished();
    }

    static inline ChunkReader *last = nullptr;
    QList<LoadPtr> loads;

private:
    struct Channel
    {
        int index;
        HLChannelDataConsumer *consumer;
    };
    class Task final : public HLBgSingleShotTask
    {
    public:
        Task(LoadPtr load, QList<Channel> channels)
            : m_load(std::move(load))
            , m_channels(std::move(channels))
        {}

    protected:
        void exec(AcqError &) override
        {
            const HLRelTime dt(HLRelTime::fractInMs);
            const int total = int((m_load->to - m_load->from).fractCnt() / dt.fractCnt()) + 1;
            for (const Channel &c : qAsConst(m_channels)) {
                for (int i0 = 0, n = 0; i0 < total && !isCanceled(); i0 += n) {
                    while (!m_load->gate.tryAcquire(1, 10))
                        if (m_load->closed)
                            return finish();
                    const HLRelTime t0 = m_load->from + HLRelTime(i0 * dt.fractCnt());
                    // The last chunk takes the sample at the load's end too.
                    n = total - i0 <= 1001 ? total - i0 : 1000;
                    c.consumer->processData(HLMapIndex(c.index), sine(t0, dt, n, 1.0 + c.index));
                    ++m_load->delivered;
                }
                c.consumer->processDataFlush(HLMapIndex(c.index));
            }
            finish();
        }

    private:
        void finish() { m_load->done = true; }
        LoadPtr m_load;
        QList<Channel> m_channels;
    };

    HLBgTaskLauncher *m_launcher = nullptr;
    QList<Channel> m_channels;
};

// The widest step, in seconds, between the points a channel holds over [from, to], the ends counted as points.
double widestGap(HLTimeGraphPlot *plot, HLTimeGraphPlotChannel *channel, double from, double to)
{
    const double k0 = plot->timeAxis()->timeToKey(secs(from));
    const double k1 = plot->timeAxis()->timeToKey(secs(to));
    const double perSec = plot->timeAxis()->timeToKey(secs(1)) - plot->timeAxis()->timeToKey(secs(0));
    double prev = k0;
    double widest = 0;
    for (auto it = channel->graph()->data()->constBegin(); it != channel->graph()->data()->constEnd(); ++it) {
        if (it->key < k0 || it->key > k1)
            continue;
        widest = std::max(widest, it->key - prev);
        prev = it->key;
    }
    return std::max(widest, k1 - prev) / perSec;
}

// The channels whose points leave a step of 10 ms or more over [from, to], with their widest step.
QStringList gapsOver(HLTimeGraphPlot *plot, double from, double to)
{
    QStringList gaps;
    for (HLTimeGraphPlotChannel *ch : plot->channels())
        if (const double gap = widestGap(plot, ch, from, to); gap >= 0.01)
            gaps << QString("%1: %2 s").arg(ch->displayName()).arg(gap);
    return gaps;
}

// The fixture's plot in view mode over the chunk reader, asked for [from, from + 10 s].
HLTimeGraphPlot *chunkView(PlotFixture &fx, double from)
{
    HLChannelsDataLocalProvider::setStoredReaderFactory(ChunkReader::factory());
    HLTimeGraphPlot *plot = fx.make();
    fx.connect();
    plot->setMode(HLTimeGraphPlot::View);
    plot->setTimeParams(HLRelTimeInterval(secs(from), secs(from + 10)));
    return plot;
}

class Ticker final : public HLTimeGraphTimeAxisTicker
{
public:
    using HLTimeGraphTimeAxisTicker::getTickLabel;
    using HLTimeGraphTimeAxisTicker::HLTimeGraphTimeAxisTicker;
};
} // namespace

class TestTimeGraphPlot : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }
    void init()
    {
        m_previous = HLChannelsDataLocalProvider::setStoredReaderFactory(
            [] { return std::unique_ptr<HLChannelsDataStoredReader>(new RecordingReader); });
    }
    void cleanup() { HLChannelsDataLocalProvider::setStoredReaderFactory(m_previous); }

    // View mode with [10 s, 20 s] of a 60 s recording loaded: a moved view asks only for what it lacks.
    void viewLoadsMissingParts_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<QStringList>("loads");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("later") << 13.0 << QStringList{"20-23"} << false;
        QTest::newRow("earlier") << 7.0 << QStringList{"7-10"} << false;
        QTest::newRow("same") << 10.0 << QStringList{} << false;
        QTest::newRow("past the loaded data") << 40.0 << QStringList{"40-50"} << true;
    }
    void viewLoadsMissingParts()
    {
        QFETCH(double, start);
        QFETCH(QStringList, loads);
        QFETCH(bool, cleared);
        PlotFixture fx;
        HLTimeGraphPlot *plot = fx.make();
        fx.connect();
        RecordingReader *reader = RecordingReader::last;
        QVERIFY(reader);
        plot->setMode(HLTimeGraphPlot::View);
        plot->setTimeParams(HLRelTimeInterval(secs(0), secs(10)));
        QTRY_COMPARE_WITH_TIMEOUT(reader->loads, QStringList{"0-10"}, 60000);
        plot->viewPrepare(secs(10));
        QCOMPARE(reader->loads.last(), QString("10-20"));
        QVERIFY(reader->options.last().prevSample && reader->options.last().nextSample);
        QVERIFY(!reader->options.last().excludeEnd && !reader->options.last().prevSegment);
        HLTimeGraphPlotChannel *ch = plot->channels().first();
        plot->processData(HLMapIndex(0), sine(secs(10), secs(0.001), 10001, 1.0));
        plot->taskFinished({2, secs(10), secs(20)});
        ch->processNewDataQueue();
        QCOMPARE(plot->loaded(), HLRelTimeInterval(secs(10), secs(20)));
        reader->loads.clear();

        plot->viewPrepare(secs(start));
        QCOMPARE(reader->loads, loads);
        ch->processNewDataQueue();
        QCOMPARE(ch->graph()->data()->isEmpty(), cleared);
        if (!cleared) {
            // Kept points lie in the new view (one sample interval beyond its ends at most).
            const double from = plot->timeAxis()->timeToKey(secs(std::max(start, 10.0) - 0.003));
            QVERIFY(ch->graph()->data()->constBegin()->key >= from - 1e-9);
        }
        QCOMPARE(plot->xAxis->range().lower, plot->timeAxis()->timeToKey(secs(start)));
    }

    // A 300 s recording in view mode: a chunk still being read when the view moves away arrives after the old data
    // was dropped; the view it lands next to is then moved by a step (Forward). Every channel holds the new view
    // without a gap.
    void viewLateChunkLeavesNoGap_data()
    {
        QTest::addColumn<double>("away");
        QTest::addColumn<double>("next");
        QTest::newRow("jump away, then forward") << 100.0 << 102.0;
        QTest::newRow("jump to just before, then forward") << 185.0 << 187.0;
    }
    void viewLateChunkLeavesNoGap()
    {
        QFETCH(double, away);
        QFETCH(double, next);
        PlotFixture fx;
        HLTimeGraphPlot *plot = chunkView(fx, 200);
        QVERIFY(ChunkReader::last);
        const QList<ChunkReader::LoadPtr> &loads = ChunkReader::last->loads;
        QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 1, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(plot->isLoading(), 60000);
        // Two chunks of the first channel are in; the third is being read.
        QVERIFY(ChunkReader::step(0, 2));

        plot->setTimeParams(HLRelTimeInterval(secs(away), secs(away + 10)));
        QTRY_COMPARE_WITH_TIMEOUT(plot->view(), HLRelTimeInterval(secs(away), secs(away + 10)), 60000);
        QCOMPARE(loads.size(), 2);
        QVERIFY(ChunkReader::step(0, 1));
        QVERIFY(ChunkReader::finishAll(plot));

        plot->setTimeParams(HLRelTimeInterval(secs(next), secs(next + 10)));
        QTRY_COMPARE_WITH_TIMEOUT(plot->view(), HLRelTimeInterval(secs(next), secs(next + 10)), 60000);
        QVERIFY(ChunkReader::finishAll(plot));
        QCOMPARE(gapsOver(plot, next, next + 10), QStringList());
        QCOMPARE(plot->loaded(), HLRelTimeInterval(secs(next), secs(next + 10)));
    }

    // [0, 10] loaded, Forward to [2, 12]: the load of [10, 12] has delivered its first channel and reads the
    // second when Backward returns to [0, 10], which cuts the first channel's new data. Forward again loads it anew.
    void viewLoadCutWhileReadingIsLoadedAgain()
    {
        PlotFixture fx;
        HLTimeGraphPlot *plot = chunkView(fx, 0);
        QVERIFY(ChunkReader::last);
        const QList<ChunkReader::LoadPtr> &loads = ChunkReader::last->loads;
        QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 1, 60000);
        QVERIFY(ChunkReader::finishAll(plot));
        QCOMPARE(plot->loaded(), HLRelTimeInterval(secs(0), secs(10)));

        plot->setTimeParams(HLRelTimeInterval(secs(2), secs(12)));
        QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 2, 60000);
        QCOMPARE(loads.at(1)->from, secs(10));
        QTRY_VERIFY_WITH_TIMEOUT(plot->isLoading(), 60000);
        // Both chunks of the first channel are in.
        QVERIFY(ChunkReader::step(1, 2));
        QTRY_VERIFY_WITH_TIMEOUT(plot->channels().first()->rangeTo() >= secs(12), 60000);

        plot->setTimeParams(HLRelTimeInterval(secs(0), secs(10)));
        QTRY_COMPARE_WITH_TIMEOUT(plot->view(), HLRelTimeInterval(secs(0), secs(10)), 60000);
        QVERIFY(ChunkReader::finishAll(plot));

        plot->setTimeParams(HLRelTimeInterval(secs(2), secs(12)));
        QTRY_COMPARE_WITH_TIMEOUT(plot->view(), HLRelTimeInterval(secs(2), secs(12)), 60000);
        QVERIFY(ChunkReader::finishAll(plot));
        QCOMPARE(gapsOver(plot, 2, 12), QStringList());
        QCOMPARE(plot->loaded(), HLRelTimeInterval(secs(2), secs(12)));
    }

    // The view's start far from the time axis's base moves the base by whole hours; tick labels show absolute
    // seconds; a zoom that changes m forgets what was loaded.
    void timeAxisBase()
    {
        PlotFixture fx;
        HLTimeGraphPlot *plot = fx.make();
        plot->setMode(HLTimeGraphPlot::Live);
        QSignalSpy changed(plot, &HLTimeGraphPlot::timeChanged);
        plot->setTimeParams(HLRelTimeInterval(secs(9000), secs(9010)));
        QCOMPARE(plot->timeAxis()->keyProducer()->baseTime(), secs(7200));
        QCOMPARE(plot->channels().first()->keyProducer()->baseTime(), secs(7200));
        QCOMPARE(plot->xAxis->range().lower, 1800.0);
        QCOMPARE(changed.count(), 1);
        plot->setTimeParams(HLRelTimeInterval(HLRelTime(-1), HLRelTime(-1)));
        QCOMPARE(changed.count(), 1);

        Ticker ticker(plot->timeAxis()->keyProducer());
        QCOMPARE(ticker.getTickLabel(1.5, QLocale::c(), 'g', 6), QString("7201.5"));

        QCOMPARE(plot->channels().first()->m(), 2);
        plot->setTimeParams(HLRelTimeInterval(secs(9000), secs(9100)));
        QCOMPARE(plot->channels().first()->m(), 25);
    }

    // Two days into a run a one-second view still gets tick labels that differ: the step's decimals are shown.
    void timeAxisLabelsFarFromZero()
    {
        HLPlotTimeKeyProducer keys;
        keys.setBaseTime(secs(172800));
        HLTimeGraphTimeAxisTicker ticker(&keys);
        QVector<double> ticks;
        QVector<QString> labels;
        ticker.generate(QCPRange(0, 1), QLocale::c(), 'g', 6, ticks, nullptr, &labels);
        QVERIFY(ticks.size() >= 3);
        QVERIFY(ticks.contains(0.4));
        QCOMPARE(labels.at(ticks.indexOf(0.4)), QString("172800.4"));
        for (int i = 1; i < labels.size(); ++i)
            QVERIFY2(labels.at(i) != labels.at(i - 1), qPrintable(labels.at(i)));
    }

    // Live: no data until data lies beyond 1 s and beyond the view start.
    void liveHasData()
    {
        PlotFixture fx;
        HLTimeGraphPlot *plot = fx.make(HLExecModes::devAcq());
        plot->setMode(HLTimeGraphPlot::Live);
        plot->setTimeParams(HLRelTimeInterval(secs(0), secs(1)));
        QVERIFY(!plot->hasData());
        plot->processData(HLMapIndex(0), sine(secs(0), secs(0.001), 800, 2.0));
        QVERIFY(!plot->hasData());
        plot->processData(HLMapIndex(0), sine(secs(0.8), secs(0.001), 400, 2.0));
        QVERIFY(plot->hasData());
        QCOMPARE(plot->lastDataTime(), secs(1.2));
        // Blocks of unknown channels are dropped.
        plot->processData(HLMapIndex(7), sine(secs(5), secs(0.001), 10, 2.0));
        plot->processDataFlush(HLMapIndex(-1));
        QCOMPARE(plot->lastDataTime(), secs(1.2));
    }

    // refreshData draws the buffers once without a paint; refreshView paints once; the picture is a stock replot's.
    void refreshPasses()
    {
        PlotFixture fx;
        HLTimeGraphPlot *plot = fx.make(HLExecModes::devAcq());
        plot->setMode(HLTimeGraphPlot::Live);
        plot->setTimeParams(HLRelTimeInterval(secs(0), secs(1)));
        plot->show();
        QVERIFY(QTest::qWaitForWindowExposed(plot));
        for (int i = 0; i < 3; ++i)
            plot->processData(HLMapIndex(i), sine(secs(0), secs(0.001), 1000, 1.0 + i));
        QCoreApplication::processEvents();
        PaintCounter paints(plot);
        QSignalSpy after(plot, &QCustomPlot::afterReplot);
        plot->refreshData();
        QCoreApplication::processEvents();
        QCOMPARE(paints.paints, 0);
        QCOMPARE(after.count(), 1);
        plot->refreshView();
        QCOMPARE(paints.paints, 1);
        const QImage ours = plot->grab().toImage();
        plot->replot(QCustomPlot::rpImmediateRefresh);
        QCOMPARE(ours, plot->grab().toImage());
    }

    // Value axes left, right, left use the first left, the first right and the second left axis; a legend with
    // values shows "---" until the first value.
    void axesAndLegend()
    {
        PlotFixture fx;
        HLConfigGraphValueAxes *axes = fx.graph->valueAxes();
        HLConfigGraphValueAxis *right = axes->insertNewAxis();
        right->setPosititionType(HLConfigGraphValueAxisPositions::right());
        HLConfigGraphValueAxis *left = axes->insertNewAxis();
        qobject_cast<HLTimeGraphChannelConfig *>(fx.graph->channels()->configs().at(2))->setValueAxis(left);
        fx.graph->appear()->legend()->setShowValues(true);
        HLTimeGraphPlot *plot = fx.make();
        QCPAxisRect *rect = plot->axisRect();
        QCOMPARE(plot->valueAxes()->axisById(axes->axis(0)->id())->axis(), rect->axis(QCPAxis::atLeft, 0));
        QCOMPARE(plot->valueAxes()->axisById(right->id())->axis(), rect->axis(QCPAxis::atRight, 0));
        QCOMPARE(plot->valueAxes()->axisById(left->id())->axis(), rect->axis(QCPAxis::atLeft, 1));
        QCOMPARE(plot->channels().at(2)->graph()->valueAxis(), rect->axis(QCPAxis::atLeft, 1));
        QCOMPARE(plot->channels().at(0)->graph()->valueAxis(), rect->axis(QCPAxis::atLeft, 0));

        auto *legend = qobject_cast<HLTimeGraphLegend *>(plot->graphLayout()->legend());
        QVERIFY(legend && legend->valueProvider());
        QCOMPARE(legend->valueProvider()->indicatorCount(), 3);
        auto *entry = dynamic_cast<HLTimeGraphChannelLegend *>(legend->channelLegends().first());
        QCOMPARE(entry->indicator()->element()->text(), QString("---"));
        entry->indicator()->updateValue(HLMapIndex(), {secs(1), HLChannelDataValue(0.25)});
        QVERIFY(entry->indicator()->element()->text().contains("0.25"));
        plot->refreshLegend();
        QVERIFY(plot->channels().isEmpty());
        QCOMPARE(legend->valueProvider()->indicatorCount(), 0);
    }

    // A legend of 32 channels in a window too narrow for one row wraps into rows of equal length, in channel
    // order with aligned columns, and the graph asks for no more than its window; a wide window has them all in one
    // row again. Values growing long move the entries on to more rows rather than out of the plot.
    void manyChannelsLegend_data()
    {
        QTest::addColumn<bool>("values");
        QTest::newRow("names") << false;
        QTest::newRow("names and values") << true;
    }
    void manyChannelsLegend()
    {
        QFETCH(bool, values);
        QWidget window;
        auto *box = new QVBoxLayout(&window);
        box->setContentsMargins(0, 0, 0, 0);
        PlotFixture fx;
        for (int i = 3; i < 32; ++i)
            fx.f.src->add(QString("A%1").arg(i));
        GraphConfigFixture::selectAll(fx.graph->input());
        fx.graph->appear()->legend()->setShowValues(values);
        HLTimeGraphPlot *plot = fx.make();
        box->addWidget(plot);
        HLGraphLegend *legend = plot->graphLayout()->legend();
        const QList<HLGraphChannelLegend *> &entries = legend->channelLegends();
        QCOMPARE(entries.size(), 32);

        // Entry i at row i / perRow, column 2 (i % perRow), the value to its right; rows inside the plot.
        auto checkPlaced = [&](int perRow) {
            const QRect view = plot->viewport();
            QVERIFY(view.contains(legend->outerRect()));
            QVERIFY(view.contains(plot->axisRect()->outerRect()));
            QCOMPARE(legend->rowCount(), (32 + perRow - 1) / perRow);
            for (int i = 0; i < 32; ++i) {
                const int row = i / perRow;
                const int column = 2 * (i % perRow);
                QCPAbstractLegendItem *item = entries.at(i)->item();
                QCOMPARE(legend->element(row, column), item);
                QVERIFY(legend->rect().contains(item->outerRect()));
                if (values) {
                    auto *entry = dynamic_cast<HLTimeGraphChannelLegend *>(entries.at(i));
                    QCOMPARE(legend->element(row, column + 1), entry->indicator()->element());
                    QVERIFY(entry->indicator()->element()->outerRect().left() >= item->outerRect().right());
                    QVERIFY(legend->rect().contains(entry->indicator()->element()->outerRect()));
                }
                if (i % perRow)
                    QVERIFY(item->outerRect().left() > entries.at(i - 1)->item()->outerRect().right());
                if (row)
                    QCOMPARE(item->outerRect().left(), entries.at(i - perRow)->item()->outerRect().left());
            }
        };

        int lastPerRow = 33;
        for (int width : {1920, 800, 8000}) {
            window.resize(width, 1080);
            window.show();
            QTRY_COMPARE_WITH_TIMEOUT(plot->width(), width, 30000);
            QCOMPARE(window.width(), width);
            QVERIFY(plot->minimumSizeHint().width() <= width);
            plot->replot(QCustomPlot::rpImmediateRefresh);
            const int perRow = legend->entriesPerRow();
            if (width == 8000) {
                QCOMPARE(perRow, 32);
            } else {
                QVERIFY(perRow < lastPerRow);
                // As few rows as fit, their lengths as even as can be.
                QVERIFY((32 + perRow - 1) / perRow * perRow - 32 < (32 + perRow - 1) / perRow);
                lastPerRow = perRow;
            }
            checkPlaced(perRow);
        }

        if (values) {
            for (HLGraphChannelLegend *entry : entries)
                dynamic_cast<HLTimeGraphChannelLegend *>(entry)->indicator()->element()->setText(
                    QStringLiteral("-123456.789012 mV"));
            plot->replot(QCustomPlot::rpImmediateRefresh);
            QVERIFY(legend->entriesPerRow() < 32);
            checkPlaced(legend->entriesPerRow());
        }

        plot->refreshLegend();
        QCOMPARE(legend->itemCount(), 0);
    }

    // Blocks from four threads while the graph is cleaned up: no call reaches a deleted channel (ASan watches).
    void cleanupUnderLoad()
    {
        PlotFixture fx;
        HLTimeGraphPlot *plot = fx.make(HLExecModes::devAcq());
        plot->setMode(HLTimeGraphPlot::Live);
        plot->setTimeParams(HLRelTimeInterval(secs(0), secs(1)));
        std::atomic<bool> stop{false};
        std::atomic<int> delivered{0};
        QList<QThread *> threads;
        for (int t = 0; t < 4; ++t) {
            threads << QThread::create([plot, t, &stop, &delivered] {
                for (qint64 i = 0; !stop; ++i) {
                    plot->processData(HLMapIndex(t % 3), sine(secs(0.01 * double(i)), secs(0.001), 10, 1.0, 1));
                    if (i % 4 == 0)
                        plot->processDataFlush(HLMapIndex(t % 3));
                    if (i % 7 == 0)
                        plot->processSegmentBreak(HLMapIndex(t % 3));
                    ++delivered;
                }
            });
            threads.last()->start();
        }
        QTRY_VERIFY_WITH_TIMEOUT(delivered > 200, 60000);
        plot->refreshLegend();
        const int after = delivered;
        QTRY_VERIFY_WITH_TIMEOUT(delivered > after + 200, 60000);
        stop = true;
        for (QThread *t : qAsConst(threads)) {
            QVERIFY(t->wait(30000));
            delete t;
        }
        QCoreApplication::processEvents();
        QVERIFY(plot->channels().isEmpty());
    }

    // The data view makes the element from the kind; its widget holds the plot and the hidden scale action.
    void elementFromKind()
    {
        PlotFixture fx;
        const HLVisualElementPlugin *kind =
            HLPluginFamily<HLVisualElementPlugin>::instance().find(HLDataviewPlugins::timeGraphId());
        std::unique_ptr<HLDataviewVisualElement> element(kind->createElement(fx.graph, nullptr, &HLExecModes::devAcq()));
        auto *graph = dynamic_cast<HLTimeGraph *>(element.get());
        QVERIFY(graph && graph->plot());
        QCOMPARE(graph->widget()->objectName(), QString("HLTimeGraphWidget"));
        QCOMPARE(graph->plot()->channels().size(), 3);
        QCOMPARE(graph->graphWidget()->configAction()->text(), QString("Change y scale..."));
        QVERIFY(graph->graphWidget()->configAction()->isVisible());
        graph->uiBuilt();
        QCOMPARE(graph->plot()->mode(), int(HLTimeGraphPlot::Live));
        graph->cleanup();
        QCOMPARE(graph->plot()->mode(), int(HLTimeGraphPlot::Idle));
    }

    // A live run of a minute at 1 kHz on the data view, with its time panel and with the panel taken out: the graph
    // follows the newest data over a 10 s view and holds no more than that view's samples.
    void liveFollowsWithoutTimePanel_data()
    {
        QTest::addColumn<bool>("timePanel");
        QTest::newRow("time panel") << true;
        QTest::newRow("no time panel") << false;
    }
    void liveFollowsWithoutTimePanel()
    {
        QFETCH(bool, timePanel);
        PlotFixture fx;
        if (!timePanel) {
            const QList<HLConfigDataviewLayoutElement *> elements = fx.f.layout->elements();
            for (HLConfigDataviewLayoutElement *e : elements)
                if (e->elementConfig() && e->elementConfig()->typeId() == HLDataviewPlugins::timePanelId())
                    QVERIFY(fx.f.layout->elementList().remove(e));
        }
        DvTest::Host host;
        HLDataviewExecStdUI ui(nullptr, &host);
        DvTest::UiScheme scheme(&ui, false);
        // In the program's order: the UI is built, then the scheme created inits the elements.
        ui.buildUi(fx.f.dataview, HLExecModes::devAcq());
        ui.notifyUiBuilt();
        scheme.create(&fx.f.g.cfg, HLExecModes::devAcq());
        HLTimeGraphPlot *plot = nullptr;
        for (HLDataviewVisualElement *e : ui.allElements())
            if (auto *g = dynamic_cast<HLTimeGraph *>(e); g && g->plot()->config() == fx.graph)
                plot = g->plot();
        QVERIFY(plot);

        const int rate = 1000;
        const double block = 0.1;
        for (int b = 0; b < 600; ++b) {
            for (int c = 0; c < 3; ++c) {
                plot->processData(HLMapIndex(c), sine(secs(block * b), secs(1.0 / rate), int(block * rate), 1.0));
                plot->processDataFlush(HLMapIndex(c));
            }
            QCoreApplication::processEvents();
            ui.refreshUI(plot->lastDataTime());
        }
        QCOMPARE(plot->lastDataTime(), secs(60));
        for (HLTimeGraphPlotChannel *channel : plot->channels())
            QVERIFY2(channel->graph()->dataCount() <= int((10 + 2 * block) * rate),
                     qPrintable(QString::number(channel->graph()->dataCount())));
        const double base = plot->timeAxis()->keyProducer()->baseTime().toSecs();
        QCOMPARE(plot->xAxis->range().upper + base, 60.0);
        QCOMPARE(plot->xAxis->range().lower + base, 50.0);
        ui.clearUi();
    }

private:
    HLChannelsDataStoredReader::Factory m_previous;
};

AXW_TEST_CLASS(TestTimeGraphPlot)

// A live graph on a real X server: what the window system shows is what the plot drew.
class TestTimeGraphScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    // 640 x 400, fed at 10 kS/s with a 2 Hz sine of amplitude 1 over a 1 s view on -1.5..1.5: every column of the
    // axis rectangle holds the curve, whose extremes lie on the rows of +1 and -1; a channel without sample interval
    // beside it stays empty.
    void liveSine()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            // Run again on Xvfb, this class alone.
            AxwTest::Xvfb x;
            x.start();
            if (QTest::currentTestFailed())
                return;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("DISPLAY", x.display);
            env.insert("QT_QPA_PLATFORM", "xcb");
            env.insert("AXW_TEST_XVFB_FBDIR", x.fbDir);
            env.insert("QT_ACCESSIBILITY", "0");
            env.insert("QT_QPA_PLATFORMTHEME", "generic");
            env.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
            env.insert("DBUS_SYSTEM_BUS_ADDRESS", "disabled:");
            env.insert("QT_XCB_GL_INTEGRATION", "none");
            QProcess run;
            run.setProcessEnvironment(env);
            run.setProcessChannelMode(QProcess::MergedChannels);
            run.start(QCoreApplication::applicationFilePath(), {"--class=TestTimeGraphScreen"});
            QVERIFY(run.waitForFinished(240000));
            const QByteArray out = run.readAll();
            QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, out.constData());
            return;
        }

        PlotFixture fx;
        fx.f.src->ch(0)->descr.setDx(1e-4);
        fx.f.src->ch(1)->descr.setDx(0);
        fx.graph->valueAxes()->axis(0)->scale() = HLConfigGraphAxisScale(nullptr, -1.5, 1.5, false);
        HLTimeGraphPlot *plot = fx.make(HLExecModes::devAcq());
        const QColor pen(0, 0, 255);
        plot->channels().at(0)->graph()->setPen(QPen(pen, 2));
        plot->setMode(HLTimeGraphPlot::Live);
        plot->setTimeParams(HLRelTimeInterval(secs(0), secs(1)));
        plot->setWindowFlag(Qt::FramelessWindowHint);
        plot->resize(640, 400);
        plot->show();
        QVERIFY(QTest::qWaitForWindowExposed(plot));

        // Fed from a thread in 10 ms blocks for 1.5 s of data while the 20 ms refresh passes run.
        std::atomic<bool> done{false};
        std::unique_ptr<QThread> producer(QThread::create([plot, &done] {
            for (int b = 0; b < 150; ++b) {
                plot->processData(HLMapIndex(0), sine(secs(0.01 * b), secs(1e-4), 100, 2.0));
                plot->processData(HLMapIndex(1), sine(secs(0.01 * b), secs(1e-4), 100, 2.0));
                QThread::msleep(10);
            }
            done = true;
        }));
        producer->start();
        QElapsedTimer clock;
        clock.start();
        while (!done) {
            const HLRelTime last = plot->lastDataTime();
            if (last > secs(1))
                plot->setTimeParams(HLRelTimeInterval(last - secs(1), last));
            plot->refreshData();
            plot->refreshView();
            QTest::qWait(20);
        }
        QVERIFY(producer->wait(30000));
        QCoreApplication::processEvents();
        const HLRelTime last = plot->lastDataTime();
        QCOMPARE(last, secs(1.5));
        plot->setTimeParams(HLRelTimeInterval(last - secs(1), last));
        plot->refreshData();
        plot->refreshView();
        QCOMPARE(plot->channels().at(1)->graph()->dataCount(), 0);

        const QImage grab = plot->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect window(plot->mapToGlobal(QPoint(0, 0)), plot->size());
        QImage shown;
        QTRY_VERIFY_WITH_TIMEOUT((shown = AxwTest::readXvfbScreen(qEnvironmentVariable("AXW_TEST_XVFB_FBDIR"))
                                              .copy(window)
                                              .convertToFormat(QImage::Format_RGB32)) == grab,
                                 30000);
        QVERIFY(shown.save(QDir::current().filePath("timegraph-live-sine.png")));

        const auto nearPen = [&pen](QRgb c) {
            return std::abs(qRed(c) - pen.red()) < 60 && std::abs(qGreen(c) - pen.green()) < 60 &&
                   std::abs(qBlue(c) - pen.blue()) < 60;
        };
        const QRect rect = plot->axisRect()->rect();
        int top = rect.bottom();
        int bottom = rect.top();
        for (int x = rect.left() + 1; x < rect.right(); ++x) {
            bool found = false;
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                if (nearPen(shown.pixel(x, y))) {
                    found = true;
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
            QVERIFY2(found, qPrintable(QString("column %1 holds no curve").arg(x)));
        }
        QVERIFY(std::abs(top - plot->yAxis->coordToPixel(1.0)) <= 2);
        QVERIFY(std::abs(bottom - plot->yAxis->coordToPixel(-1.0)) <= 2);
    }
};

AXW_TEST_CLASS(TestTimeGraphScreen)


namespace {
QList<double> markTimes(const HLTimeGraphTimeMarks &marks)
{
    QList<double> times;
    for (const auto &m : marks)
        times << m->time().toSecs();
    return times;
}

// "3-5" for a closed area, "3-" for an open one.
QStringList areaTexts(const HLTimeGraphWriteTimeIndication &w)
{
    QStringList texts;
    for (const auto &a : w.areas())
        texts << (a->isOpen() ? QString("%1-").arg(a->start().toSecs())
                              : QString("%1-%2").arg(a->start().toSecs()).arg(a->end().toSecs()));
    return texts;
}

// A live data view of one time graph in the main window, run by a test scheme with storage that records into a
// temporary directory.
struct WriteRun
{
    explicit WriteRun(bool writeOnStart)
        : ui(nullptr, &host)
        , scheme(&ui, true)
    {
        HLConfigStorage::fromRoot(&fx.f.g.cfg)->writeCtrl()->setWriteOnStart(writeOnStart);
        ui.buildUi(fx.f.dataview, HLExecModes::devAcq());
        scheme.create(&fx.f.g.cfg, HLExecModes::devAcq());
        session.setStorageDir(dir.path());
    }
    ~WriteRun()
    {
        if (started) {
            scheme.finishRequestAt(HLRelTime::fromMs(100000));
            QTRY_VERIFY_WITH_TIMEOUT(scheme.storage->isFinished(), 60000);
            scheme.stopRequest();
            scheme.stopWait();
        }
        ui.clearUi();
    }
    void start(bool storageEnabled)
    {
        session.setStorageEnable(storageEnabled);
        scheme.start(&session);
        started = true;
    }
    HLTimeGraph *graph() const
    {
        for (HLDataviewVisualElement *e : ui.allElements())
            if (auto *g = dynamic_cast<HLTimeGraph *>(e))
                return g;
        return nullptr;
    }
    HLTimeGraphWriteTimeIndication *indication() const
    {
        return graph() && graph()->plot() ? graph()->plot()->writeTimeIndication() : nullptr;
    }

    PlotFixture fx;
    QTemporaryDir dir;
    DvTest::Host host;
    HLDataviewExecStdUI ui;
    DvTest::UiScheme scheme;
    HLExecSessionInfo session;
    bool started = false;
};
} // namespace

// Where recorded intervals end, and in a live run where storage writing started, stopped or restarted.
class TestTimeGraphMarks : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }
    void init()
    {
        m_previous = HLChannelsDataLocalProvider::setStoredReaderFactory(
            [] { return std::unique_ptr<HLChannelsDataStoredReader>(new RecordingReader); });
    }
    void cleanup() { HLChannelsDataLocalProvider::setStoredReaderFactory(m_previous); }

    // Intervals of 2, 3 and 1 s: marks at their ends inside each loaded part of the view, dropped when the view
    // leaves them, placed again when the key base moves.
    void timeBreaks()
    {
        PlotFixture fx;
        const QDateTime t0 = QDateTime::currentDateTime();
        HLIntervalTimeResolver resolver;
        for (double len : {2.0, 3.0, 1.0}) {
            resolver.startInterval(t0);
            resolver.stopInterval(secs(len));
        }
        HLTimeGraph element(*fx.graph, &HLExecModes::dataView());
        HLTimeGraphPlot *plot = element.plot();
        fx.scheme.create(&fx.cfg, HLExecModes::dataView());
        plot->connectLegendToScheme(&fx.scheme, QSharedPointer<HLExecSchemeCreateCtx>::create());
        element.setTimeResolver(&resolver);
        QCOMPARE(plot->timeBreakIndicators().size(), 1);
        QPointer<HLTimeGraphTimeBreakIndicator> breaks =
            dynamic_cast<HLTimeGraphTimeBreakIndicator *>(plot->timeBreakIndicators().first());
        QVERIFY(breaks);
        plot->setMode(HLTimeGraphPlot::View);
        plot->setTimeParams(HLRelTimeInterval(secs(0), secs(6)));
        QTRY_COMPARE_WITH_TIMEOUT(markTimes(breaks->marks()), QList<double>({2, 5}), 60000);
        const int items = plot->itemCount();

        plot->taskFinished({1, secs(0), secs(6)});

        // The view moves to [3 s, 9 s): the mark at 2 s goes, the missing tail brings the end of the last interval.
        plot->viewPrepare(secs(3));
        QCOMPARE(markTimes(breaks->marks()), QList<double>({5, 6}));
        QCOMPARE(plot->itemCount(), items);
        QCOMPARE(breaks->marks().front()->line()->point1->key(), 5.0);
        plot->timeAxis()->setBaseTime(secs(1));
        QCOMPARE(breaks->marks().front()->line()->point1->key(), 4.0);
        QCOMPARE(breaks->marks().front()->line()->point2->key(), 4.0);

        // A new session: the indicators go, the next resolver brings its own.
        element.clearSession();
        QVERIFY(plot->timeBreakIndicators().isEmpty());
        QCOMPARE(plot->itemCount(), items - 2);
        QCOMPARE(breaks.isNull(), true);
    }

    // Storage notices of the scheme's write control, sent from another thread, reach the graph of a live run
    // through the data view.
    void writeTime_data()
    {
        QTest::addColumn<bool>("writeOnStart");
        QTest::addColumn<bool>("storage");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QList<double>>("marks");
        QTest::addColumn<QStringList>("areas");
        QTest::newRow("written from the start") << true << true << QStringList() << QList<double>() << QStringList();
        QTest::newRow("stopped and started again")
            << true << true << QStringList{"stop 3", "start 5"} << QList<double>{3, 5} << QStringList{"3-5"};
        QTest::newRow("stopped for good") << true << true << QStringList{"stop 3"} << QList<double>{3}
                                          << QStringList{"3-"};
        QTest::newRow("two events at one time")
            << true << true << QStringList{"restart 4", "stop 4"} << QList<double>{4} << QStringList{"4-"};
        QTest::newRow("started at the start of the gap")
            << true << true << QStringList{"stop 3", "start 3"} << QList<double>{3} << QStringList();
        QTest::newRow("restarted while writing")
            << true << true << QStringList{"restart 2"} << QList<double>{2} << QStringList();
        QTest::newRow("restarted while not writing")
            << true << true << QStringList{"stop 1", "restart 2"} << QList<double>{1} << QStringList{"1-"};
        QTest::newRow("storage off") << true << false << QStringList() << QList<double>() << QStringList{"0-"};
        QTest::newRow("storage off, restart") << true << false << QStringList{"restart 2"} << QList<double>()
                                              << QStringList{"0-"};
        QTest::newRow("writing starts later")
            << false << true << QStringList{"start 2"} << QList<double>{2} << QStringList{"0-2"};
    }
    void writeTime()
    {
        QFETCH(bool, writeOnStart);
        QFETCH(bool, storage);
        QFETCH(QStringList, events);
        QFETCH(QList<double>, marks);
        QFETCH(QStringList, areas);
        WriteRun run(writeOnStart);
        HLTimeGraphWriteTimeIndication *w = run.indication();
        QVERIFY(w);
        QCOMPARE(w->initiallyWriting(), writeOnStart);
        run.start(storage);
        QCOMPARE(w->isWriting(), storage && writeOnStart);

        HLStorageWriteCtrl *ctrl = run.scheme.storage->writeCtrl();
        QVERIFY(ctrl);
        std::unique_ptr<QThread> sender(QThread::create([ctrl, events] {
            for (const QString &e : events) {
                const HLRelTime t = secs(e.section(' ', 1).toDouble());
                if (e.startsWith("stop"))
                    emit ctrl->writeStopped(t);
                else if (e.startsWith("start"))
                    emit ctrl->writeStarted(t);
                else
                    emit ctrl->writeRestarted(t);
            }
        }));
        sender->start();
        QVERIFY(sender->wait(30000));
        // Queued after the relayed notices: once it ran, they have all been handled.
        bool done = false;
        QMetaObject::invokeMethod(&run.ui, [&done] { done = true; }, Qt::QueuedConnection);
        QTRY_VERIFY_WITH_TIMEOUT(done, 60000);
        QCOMPARE(markTimes(w->marks()), marks);
        QCOMPARE(areaTexts(*w), areas);
    }

    // Trimming the start drops the closed areas that end before it and keeps an open one; trimming the end drops
    // what starts after it; clearing forgets everything.
    void writeTimeTrim()
    {
        PlotFixture fx;
        HLTimeGraphPlot *plot = fx.make(HLExecModes::devAcq());
        HLTimeGraphWriteTimeIndication *w = plot->writeTimeIndication();
        QVERIFY(w);
        const int items = plot->itemCount();
        w->writeStopped(secs(1));
        w->writeStarted(secs(2));
        w->writeStopped(secs(4));
        QCOMPARE(areaTexts(*w), QStringList({"1-2", "4-"}));
        QCOMPARE(plot->itemCount(), items + 5);
        plot->setMode(HLTimeGraphPlot::Live);
        plot->setTimeParams(HLRelTimeInterval(secs(3), secs(13)));
        QCOMPARE(markTimes(w->marks()), QList<double>({4}));
        QCOMPARE(areaTexts(*w), QStringList({"4-"}));
        plot->setTimeParams(HLRelTimeInterval(secs(5), secs(15)));
        QCOMPARE(markTimes(w->marks()), QList<double>());
        QCOMPARE(areaTexts(*w), QStringList({"4-"}));
        w->trimAfter(secs(3));
        QVERIFY(w->areas().empty());
        w->writeStarted(secs(6));
        w->writeStopped(secs(7));
        plot->clearData();
        QVERIFY(w->marks().empty() && w->areas().empty());
        QCOMPARE(plot->itemCount(), items);
        // The mark time starts over: an event at an earlier time marks again.
        w->writeStopped(secs(2));
        QCOMPARE(markTimes(w->marks()), QList<double>({2}));
    }

    // A graph without curves: the "Disabled" brush covers the axis rect only between the keys of 3 s and 5 s,
    // under the grid and apart from the mark lines.
    void writeGapPicture()
    {
        PlotFixture fx;
        const QColor disabled(200, 30, 160);
        fx.graph->appear()->background()->axisRectDisabled()->setBgColor(HLConfigBrush(HLConfigColor(disabled)));
        HLTimeGraphPlot *plot = fx.make(HLExecModes::devAcq());
        plot->setMode(HLTimeGraphPlot::Live);
        plot->setTimeParams(HLRelTimeInterval(secs(0), secs(10)));
        plot->replot();
        const QImage before = plot->grab().toImage().convertToFormat(QImage::Format_RGB32);
        HLTimeGraphWriteTimeIndication *w = plot->writeTimeIndication();
        w->writeStopped(secs(3));
        w->writeStarted(secs(5));
        plot->replot();
        const QImage after = plot->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect rect = plot->axisRect()->rect();
        const double x3 = plot->xAxis->coordToPixel(3);
        const double x5 = plot->xAxis->coordToPixel(5);
        QVERIFY(x5 - x3 > 20);
        // The empty axis rect's own colour: the most frequent one in it.
        QHash<QRgb, int> counts;
        for (int x = rect.left(); x <= rect.right(); ++x)
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                ++counts[before.pixel(x, y)];
        const QRgb background = std::max_element(counts.cbegin(), counts.cend()).key();
        int shaded = 0;
        for (int x = rect.left() + 1; x < rect.right(); ++x) {
            if (std::abs(x - x3) < 2 || std::abs(x - x5) < 2)
                continue;
            for (int y = rect.top() + 1; y < rect.bottom(); y += 7) {
                const QRgb was = before.pixel(x, y);
                const QRgb is = after.pixel(x, y);
                const bool inside = x > x3 && x < x5;
                const bool ok = inside ? QColor(is) == disabled || (is == was && was != background) : is == was;
                QVERIFY2(ok, qPrintable(QString("pixel %1, %2: %3").arg(x).arg(y).arg(QColor(is).name())));
                shaded += QColor(is) == disabled;
            }
        }
        QVERIFY(shaded > 100);
    }

private:
    HLChannelsDataStoredReader::Factory m_previous;
};

AXW_TEST_CLASS(TestTimeGraphMarks)

namespace {
// Counts what a plot's mouse control reports.
class MouseLog final : public HLTimeGraphMouseTracker
{
public:
    void mouseEnter(HLTimeGraphPlot *, const HLTimeGraphTracePos &) override { ++enters; }
    void mouseMove(HLTimeGraphPlot *, const HLTimeGraphTracePos &) override { ++moves; }
    void mouseLeave(HLTimeGraphPlot *) override { ++leaves; }
    void mouseEvent(HLTimeGraphPlot *, QMouseEvent *, const HLTimeGraphTracePos &) override {}
    int enters = 0;
    int moves = 0;
    int leaves = 0;
};

// Times in whole milliseconds.
class MsFormat final : public HLTimeFormat
{
public:
    QString timeText(HLRelTime time) const override
    {
        return QString("%1 ms").arg(time.fractCnt() / HLRelTime::fractInMs);
    }
};

} // namespace

// Cursor tracing over the time graphs of one trace group, with the mouse moved over the run time's windows.
class TestTimeGraphTrace : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    // The mouse over the lower graph shows cursors on both; entering the upper one shows them again with it current;
    // leaving hides them with one notice; the action toggled to its state changes nothing.
    void groupSharesCursor()
    {
        TraceRun run;
        run.first->tracer()->setTraceGroup(run.group);
        run.second->tracer()->setTraceGroup(run.group);
        run.build();
        if (QTest::currentTestFailed())
            return;
        HLTimeGraphTraceGroup *group = run.traceGroup();
        QVERIFY(group);
        QCOMPARE(run.plots.at(1)->cursorTracer()->group(), group);
        QCOMPARE(group->objectName(), QString("Both"));
        QCOMPARE(group->plots(), run.plots);
        QAction *trace = group->traceAction();
        QCOMPARE(trace->text(), QString("Trace cursor graph values"));
        QCOMPARE(trace->shortcut(), QKeySequence("Ctrl+Shift+T"));
        QCOMPARE(trace->shortcutContext(), Qt::ApplicationShortcut);
        QVERIFY(trace->isCheckable() && !trace->icon().isNull());
        QVERIFY(run.plots.at(0)->actions().contains(trace));

        MouseLog log;
        run.plots.at(1)->mouseCtl()->addTracker(&log);
        // Tracing on with the mouse over no graph shows nothing.
        TraceRun::moveMouse(run.host.mapToGlobal(QPoint(2, 2)));
        trace->setChecked(true);
        QVERIFY(group->isTraceOn() && !group->cursorsShown());

        TraceRun::moveMouse(run.at(1, 2.5, 0.5));
        QTRY_VERIFY_WITH_TIMEOUT(run.cursor(0) && run.cursor(1), 60000);
        QCOMPARE(group->currentPlot(), run.plots.at(1));
        QVERIFY(!run.cursor(1)->valuesRect()->tracer()->visible());
        QVERIFY(run.cursor(0)->valuesRect()->tracer()->visible());
        QCOMPARE(run.cursor(0)->position(), run.cursor(1)->position());
        QVERIFY(std::abs(run.cursor(0)->position().time.toSecs() - 2.5) < 0.05);
        QVERIFY(std::abs(run.cursor(0)->line()->point1->key() - 2.5) < 0.05);

        // Into the upper graph: shown again, the upper one current.
        HLTimeGraphCursor *old = run.cursor(0);
        QPointer<HLTimeGraphCursor> oldGuard(old);
        TraceRun::moveMouse(run.at(0, 6, 0.25));
        QTRY_COMPARE_WITH_TIMEOUT(group->currentPlot(), run.plots.at(0), 60000);
        QVERIFY(oldGuard.isNull());
        QVERIFY(run.cursor(0) && run.cursor(1));
        QVERIFY(!run.cursor(0)->valuesRect()->tracer()->visible());
        QVERIFY(std::abs(run.cursor(1)->position().time.toSecs() - 6) < 0.05);
        QVERIFY(std::abs(run.cursor(1)->position().yRatio - 0.25) < 0.01);
        // The lower graph's poll sees the mouse gone.
        QTRY_COMPARE_WITH_TIMEOUT(log.leaves, 1, 60000);
        QVERIFY(run.cursor(0) && run.cursor(1));

        // A move within the graph replots the cursor layer alone.
        QTest::qWait(50);
        QSignalSpy fullReplots(run.plots.at(0), &QCustomPlot::beforeReplot);
        QSignalSpy otherReplots(run.plots.at(1), &QCustomPlot::beforeReplot);
        TraceRun::moveMouse(run.at(0, 7, 0.5));
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(run.cursor(1)->position().time.toSecs() - 7) < 0.05, 60000);
        QVERIFY(std::abs(run.cursor(1)->line()->point1->key() - 7) < 0.05);
        QTest::qWait(150);
        QCOMPARE(fullReplots.size(), 0);
        QCOMPARE(otherReplots.size(), 0);

        // Out of both: hidden, the upper graph stays current.
        TraceRun::moveMouse(run.host.mapToGlobal(QPoint(2, 2)));
        QTRY_VERIFY_WITH_TIMEOUT(!group->cursorsShown(), 60000);
        QVERIFY(!run.cursor(0) && !run.cursor(1));
        QCOMPARE(group->currentPlot(), run.plots.at(0));
        QTest::qWait(300);
        QCOMPARE(log.leaves, 1);

        // The action told its own state changes nothing.
        TraceRun::moveMouse(run.at(0, 6, 0.25));
        QTRY_VERIFY_WITH_TIMEOUT(group->cursorsShown(), 60000);
        HLTimeGraphCursor *shown = run.cursor(0);
        group->onTraceAction();
        QCOMPARE(run.cursor(0), shown);
        trace->setChecked(false);
        QVERIFY(!group->cursorsShown() && !run.cursor(0));
        run.plots.at(1)->mouseCtl()->removeTracker(&log);
    }

    // A point on the axis rect's border is inside; one step out is a single leave.
    void borderIsInside()
    {
        PlotFixture fx;
        HLTimeGraphPlot *plot = fx.make();
        plot->replot();
        MouseLog log;
        plot->mouseCtl()->addTracker(&log);
        HLMouseCtl::instance()->traceLock(); // the poll stays out of this
        const QRect r = plot->axisRect()->rect();
        plot->mouseCtl()->update(r.bottomRight());
        QCOMPARE(log.enters, 1);
        QCOMPARE(plot->mouseCtl()->position().yRatio, double(r.height() - 1) / r.height());
        plot->mouseCtl()->update(r.topLeft());
        QCOMPARE(log.moves, 1);
        QCOMPARE(plot->mouseCtl()->position().yRatio, 0.0);
        plot->mouseCtl()->update(r.topLeft() - QPoint(1, 0));
        plot->mouseCtl()->update(r.topLeft() - QPoint(2, 0));
        QCOMPARE(log.leaves, 1);
        HLMouseCtl::instance()->traceUnlock();
        plot->mouseCtl()->removeTracker(&log);
    }

    // A graph without a group of the view traces in a private one named after it, which the run time holds.
    void privateGroup_data()
    {
        QTest::addColumn<bool>("missing");
        QTest::newRow("no group named") << false;
        QTest::newRow("group the view lacks") << true;
    }
    void privateGroup()
    {
        QFETCH(bool, missing);
        TraceRun run;
        run.first->tracer()->setTraceGroup(run.group);
        if (missing)
            run.second->tracer()->setTraceGroupRef(HLDataviewSharedObjectRef(
                HLPluginFamily<HLDataviewSharedObjectPlugin>::instance().find(HLDataviewPlugins::timeGraphTraceGroupId()),
                QStringLiteral("dataview_cfg"), HLObjectInstanceId(9999)));
        run.build();
        if (QTest::currentTestFailed())
            return;
        HLTimeGraphTraceGroup *own = run.plots.at(1)->cursorTracer()->group();
        QVERIFY(own && own != run.traceGroup());
        QCOMPARE(own->objectName(), QString("Lower"));
        QVERIFY(run.ui.sharedObjects().contains(own));
        QCOMPARE(own->plots(), QList<HLTimeGraphPlot *>({run.plots.at(1)}));
    }

    // A graph on a second page, shown once and then left for the first: the mouse over the upper graph of the first
    // page, where the hidden graph's axis rect was, is not over the hidden graph; its group takes no current plot.
    void hiddenPageIsOutside()
    {
        TraceRun run;
        AcqError err;
        HLConfigDataviewWindow *window = run.fx.f.dataview->windows().first();
        window->pageList().insert(std::make_unique<HLConfigDataviewPage>(window, QStringLiteral("Page 2")), err);
        HLConfigDataviewLayoutElement *element = window->pages().at(1)->layout()->addNewElement(
            HLPluginFamily<HLVisualElementPlugin>::instance().find(HLDataviewPlugins::timeGraphId()), err);
        QVERIFY(element);
        element->setName("Hidden");
        auto *config = qobject_cast<HLTimeGraphConfig *>(element->elementConfig());
        GraphConfigFixture::selectAll(config->input());
        run.build();
        if (QTest::currentTestFailed())
            return;
        HLTimeGraphPlot *hidden = nullptr;
        for (HLDataviewVisualElement *e : run.ui.allElements())
            if (auto *g = dynamic_cast<HLTimeGraph *>(e); g && g->plot()->config() == config)
                hidden = g->plot();
        QVERIFY(hidden && hidden->cursorTracer());
        HLTimeGraphTraceGroup *group = hidden->cursorTracer()->group();
        QVERIFY(group && group != run.traceGroup());
        auto *tabs = run.host.findChild<QTabWidget *>();
        QVERIFY(tabs);
        QCOMPARE(tabs->count(), 2);

        TraceRun::moveMouse(run.host.mapToGlobal(QPoint(2, 2)));
        tabs->setCurrentIndex(1);
        QTRY_VERIFY_WITH_TIMEOUT(hidden->isVisible(), 60000);
        hidden->setTimeParams(HLRelTimeInterval(secs(0), secs(10)));
        const QPoint global = run.at(0, 5, 0.5);
        QTRY_VERIFY_WITH_TIMEOUT((hidden->replot(), hidden->axisRect()->rect().contains(hidden->mapFromGlobal(global))),
                                 60000);
        tabs->setCurrentIndex(0);
        QTRY_VERIFY_WITH_TIMEOUT(!hidden->isVisible() && run.plots.at(0)->isVisible(), 60000);
        QVERIFY(hidden->axisRect()->rect().contains(hidden->mapFromGlobal(global)));

        group->traceAction()->setChecked(true);
        TraceRun::moveMouse(global);
        QTRY_COMPARE_WITH_TIMEOUT(run.traceGroup()->currentPlot(), run.plots.at(0), 60000);
        hidden->mouseCtl()->mouseGlobalPosUpdate();
        QVERIFY(!hidden->mouseCtl()->isInside());
        QVERIFY(!group->currentPlot());
        QVERIFY(!group->cursorsShown());
    }

    // While a dialog holds the trace lock the cursor stays; at unlock it jumps to the mouse; with a still mouse a view
    // move changes the time under it.
    void lockAndPoll()
    {
        TraceRun run;
        run.build();
        if (QTest::currentTestFailed())
            return;
        HLTimeGraphTraceGroup *group = run.traceGroup();
        group->traceAction()->setChecked(true);
        TraceRun::moveMouse(run.at(0, 3, 0.5));
        QTRY_VERIFY_WITH_TIMEOUT(run.cursor(0), 60000);
        QVERIFY(std::abs(run.cursor(0)->position().time.toSecs() - 3) < 0.05);

        HLMouseCtl::instance()->traceLock();
        TraceRun::moveMouse(run.at(0, 7, 0.5));
        QTest::qWait(300);
        QVERIFY(std::abs(run.cursor(0)->position().time.toSecs() - 3) < 0.05);
        HLMouseCtl::instance()->traceUnlock();
        QVERIFY(std::abs(run.cursor(0)->position().time.toSecs() - 7) < 0.05);

        run.plots.at(0)->setTimeParams(HLRelTimeInterval(secs(1), secs(11)));
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(run.cursor(0)->position().time.toSecs() - 8) < 0.05, 60000);
    }

    // A ramp v = t fed from a thread into the first channel, none into the others: the box shows the cursor time in
    // the plot's format, the value there, the placeholder for the empty curves; new data around the cursor time
    // refreshes it, data elsewhere not.
    void valuesBox()
    {
        MsFormat format;
        TraceRun run;
        run.build();
        if (QTest::currentTestFailed())
            return;
        HLTimeGraphPlot *plot = run.plots.at(0);
        plot->setTimeFormat(&format);
        std::unique_ptr<QThread> producer(QThread::create([plot] {
            // At the channels' 1 kHz.
            for (int b = 0; b < 10; ++b) {
                QVector<double> v(500);
                for (int i = 0; i < 500; ++i)
                    v[i] = 0.5 * b + 0.001 * i;
                plot->processData(HLMapIndex(0), HLChannelDataConstPtr(new HLChannelAnalogData(
                                                     secs(0.5 * b), secs(0.001), v, 0)));
            }
        }));
        producer->start();
        QVERIFY(producer->wait(30000));
        QTRY_VERIFY_WITH_TIMEOUT((plot->refreshData(), plot->channels().at(0)->graph()->dataCount() > 0), 60000);

        run.traceGroup()->traceAction()->setChecked(true);
        TraceRun::moveMouse(run.at(0, 2.5, 0.5));
        QTRY_VERIFY_WITH_TIMEOUT(run.cursor(0), 60000);
        HLTimeGraphValuesRect *box = run.cursor(0)->valuesRect();
        const double t = run.cursor(0)->position().time.toSecs();
        QCOMPARE(box->valueCount(), 3);
        QVERIFY(box->hasValue(0));
        QVERIFY2(std::abs(box->valueAt(0) - t) < 0.006, qPrintable(QString("%1 at %2").arg(box->valueAt(0)).arg(t)));
        QVERIFY(!box->hasValue(1) && !box->hasValue(2));
        QCOMPARE(box->texts().at(0), format.timeText(run.cursor(0)->position().time));
        QVERIFY(box->texts().at(0).endsWith(" ms"));
        QCOMPARE(box->texts().at(2), QString("---"));
        QCOMPARE(box->shownTime(), run.cursor(0)->position().time);

        QSignalSpy updated(run.cursor(0), &HLTimeGraphCursor::valuesUpdated);
        emit plot->dataUpdated(secs(6), secs(8));
        emit plot->dataUpdated(secs(0), secs(1));
        QCOMPARE(updated.size(), 0);
        emit plot->dataUpdated(secs(2), secs(3));
        QCOMPARE(updated.size(), 1);
    }

    // Two recorded segments, [0 s, 2 s) and [3 s, 5 s), each closed by a break, on an analog ramp v = t and a
    // discrete line at 1; the third curve is empty. In the gap and right of the data end the curves hold no value:
    // those lines show the placeholder, as the empty curve's does.
    void valuesBoxGaps_data()
    {
        QTest::addColumn<double>("time");
        QTest::addColumn<bool>("value");
        QTest::newRow("on the data") << 1.0 << true;
        QTest::newRow("in the gap") << 2.5 << false;
        QTest::newRow("right of the end") << 7.0 << false;
    }
    void valuesBoxGaps()
    {
        QFETCH(double, time);
        QFETCH(bool, value);
        PlotFixture fx;
        fx.f.src->ch(1)->descr.type = &HLChannelDataTypes::discrete();
        HLTimeGraphPlot *plot = fx.make(HLExecModes::devAcq());
        plot->setMode(HLTimeGraphPlot::Live);
        plot->setTimeParams(HLRelTimeInterval(secs(0), secs(10)));
        for (double t0 : {0.0, 3.0}) {
            QVector<double> v(2000);
            for (int i = 0; i < v.size(); ++i)
                v[i] = t0 + 0.001 * i;
            plot->processData(HLMapIndex(0),
                              HLChannelDataConstPtr(new HLChannelAnalogData(secs(t0), secs(0.001), v, 0)));
            plot->processData(HLMapIndex(1), HLChannelDataConstPtr(new HLChannelDiscreteData(
                                                 secs(t0), secs(0.001), QByteArray(250, char(0xff)), 2000, 0, 0)));
            for (int c : {0, 1}) {
                plot->processSegmentBreak(HLMapIndex(c));
                plot->processDataFlush(HLMapIndex(c));
            }
        }
        QTRY_VERIFY_WITH_TIMEOUT((plot->refreshData(), plot->channels().at(0)->graph()->dataCount() > 0 &&
                                                           plot->channels().at(1)->graph()->dataCount() > 0),
                                 60000);
        HLTimeGraphCursor cursor(plot, *fx.graph->appear()->tracer()->cursor(), true);
        cursor.setPosition(HLTimeGraphTracePos{secs(time), 0.5});
        const HLTimeGraphValuesRect *box = cursor.valuesRect();
        const QStringList texts = box->texts();
        if (!value)
            QVERIFY2(texts.mid(1) == QStringList({"---", "---", "---"}), qPrintable(texts.join('|')));
        QCOMPARE(box->hasValue(0), value);
        QCOMPARE(box->hasValue(1), value);
        QVERIFY(!box->hasValue(2));
        QCOMPARE(texts.at(3), QString("---"));
        if (value) {
            QVERIFY2(std::abs(box->valueAt(0) - time) < 0.006, qPrintable(texts.join('|')));
            QCOMPARE(box->valueAt(1), 1.0);
        }
    }

    // A move redraws only where the cursor was and is: after moves (the box flipped to the other side and back), a
    // hide, a full replot, a resize and buffers of another pixel ratio, the plot shows what a full replot draws: no
    // pixel of an old cursor left, nothing of the new one cut off.
    void cursorPartRepaint()
    {
        TraceRun run;
        run.build();
        if (QTest::currentTestFailed())
            return;
        HLTimeGraphPlot *plot = run.plots.at(0);
        std::unique_ptr<QThread> producer(QThread::create([plot] {
            for (int c = 0; c < 3; ++c) {
                QVector<double> v(10000);
                for (int i = 0; i < v.size(); ++i)
                    v[i] = std::sin(0.003 * i + c);
                plot->processData(HLMapIndex(c),
                                  HLChannelDataConstPtr(new HLChannelAnalogData(secs(0), secs(0.001), v, 0)));
            }
        }));
        producer->start();
        QVERIFY(producer->wait(30000));
        QTRY_VERIFY_WITH_TIMEOUT((plot->refreshData(), plot->channels().at(2)->graph()->dataCount() > 0), 60000);
        plot->replot();
        run.traceGroup()->traceAction()->setChecked(true);

        // The buffers as the moves left them against a full replot's.
        const auto grab = [plot] { return plot->grab().toImage().convertToFormat(QImage::Format_RGB32); };
        const auto sameAsFull = [&] {
            const QImage moved = grab();
            plot->replotBuffers();
            return grab() == moved;
        };
        const auto moveTo = [&](double t, double ratio) {
            TraceRun::moveMouse(run.at(0, t, ratio));
            QTRY_VERIFY_WITH_TIMEOUT(run.cursor(0) && std::abs(run.cursor(0)->position().time.toSecs() - t) < 0.05,
                                     60000);
        };
        moveTo(2, 0.5);
        QVERIFY(!run.cursor(0)->tracers().isEmpty() && run.cursor(0)->tracers().first()->visible());
        QVERIFY2(sameAsFull(), "shown");
        const auto boxLeftOfLine = [&] {
            return run.cursor(0)->valuesRect()->rect()->topLeft->pixelPosition().x() <
                   run.cursor(0)->line()->point1->pixelPosition().x();
        };
        QVERIFY(!boxLeftOfLine());
        // The replot the cursor's show queued runs first.
        QTest::qWait(50);
        QSignalSpy fullReplots(plot, &QCustomPlot::beforeReplot);
        moveTo(2.3, 0.3);
        moveTo(3, 0.6);
        QCOMPARE(fullReplots.size(), 0);
        QVERIFY2(sameAsFull(), "moved");
        // Near the right edge the box is on the line's left.
        moveTo(9.8, 0.8);
        QVERIFY(boxLeftOfLine());
        QVERIFY2(sameAsFull(), "flipped");
        moveTo(1, 0.1);
        QVERIFY2(sameAsFull(), "flipped back");

        TraceRun::moveMouse(run.host.mapToGlobal(QPoint(2, 2)));
        QTRY_VERIFY_WITH_TIMEOUT(!run.cursor(0), 60000);
        QVERIFY2(sameAsFull(), "hidden");
        moveTo(5, 0.5);
        plot->replot();
        moveTo(5.5, 0.4);
        QVERIFY2(sameAsFull(), "after a full replot");

        const int width = plot->width();
        run.host.resize(run.host.width() + 100, run.host.height() + 60);
        QTRY_VERIFY_WITH_TIMEOUT(plot->width() != width, 60000);
        moveTo(6, 0.5);
        moveTo(6.4, 0.7);
        QVERIFY2(sameAsFull(), "resized");

        plot->setBufferDevicePixelRatio(2.0);
        moveTo(7, 0.5);
        moveTo(7.2, 0.45);
        QVERIFY2(sameAsFull(), "another pixel ratio");
    }
};

AXW_TEST_CLASS(TestTimeGraphTrace)

#include "tst_timegraphplot.moc"
