#include "hl/core/hlbgtasklauncher.h"
#include "hl/dataview/model/hlconfiggraphappear.h"
#include "hl/dataview/model/hlconfiggraphvalueaxes.h"
#include "hl/dataview/model/hltimegraphconfig.h"
#include "hl/dataview/timegraph/hltimegraph.h"
#include "hl/dataview/timegraph/hltimegraphlegend.h"
#include "hl/dataview/timegraph/hltimegraphplot.h"
#include "hl/dataview/timegraph/hltimegraphplotchannel.h"
#include "hl/dataview/timegraph/hltimegraphtimeaxis.h"
#include "hl/dataview/timegraph/hltimegraphvalueaxes.h"
#include "hl/exec/views/hlexecmode.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestexecscheme.h"
#include "tests/common/axwtestxvfb.h"
#include "tests/hl/dataview/graphconfigfixture.h"
#include "tests/hl/dataview/graphtestkinds.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QThread>

#include <atomic>
#include <memory>

namespace {
const qint64 sec = HLRelTime::fractInSec;

HLRelTime secs(double s)
{
    return HLRelTime(qint64(s * double(sec)));
}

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

// A time graph of the fixture's three analog channels at 1 kHz.
struct PlotFixture
{
    PlotFixture()
        : graph(f.add<HLTimeGraphConfig>(HLDataviewPlugins::timeGraphId()))
    {
        GraphConfigFixture::selectAll(graph->input());
    }
    HLTimeGraphPlot *make(const HLExecMode &mode = HLExecModes::dataView())
    {
        plot = std::make_unique<HLTimeGraphPlot>();
        plot->resize(640, 400);
        plot->setup(*graph, &mode);
        return plot.get();
    }
    // Scheme of stored data the plot's provider reads from.
    void connect()
    {
        scheme.create(&cfg, HLExecModes::dataView());
        plot->connectLegendToScheme(&scheme, QSharedPointer<HLExecSchemeCreateCtx>::create());
    }
    ~PlotFixture()
    {
        plot.reset();
        scheme.bgLauncher()->stopAll();
        scheme.bgLauncher()->waitAll();
    }

    GraphConfigFixture f;
    HLTimeGraphConfig *graph;
    HLConfig cfg;
    TstExecScheme scheme;
    std::unique_ptr<HLTimeGraphPlot> plot;
};

HLChannelDataConstPtr sine(HLRelTime t0, HLRelTime dt, int n, double freq, qint32 flags = 0)
{
    QVector<double> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = std::sin(2 * M_PI * freq * (t0 + HLRelTime(i * dt.fractCnt())).toSecs());
    return HLChannelDataConstPtr(new HLChannelAnalogData(t0, dt, v, flags));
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

#include "tst_timegraphplot.moc"
