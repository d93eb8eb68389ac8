/*
 * Checks the spectrum graph from the numbers it draws to the way it gets its data. In acquisition
 * mode spectra are handed to a trace, directly or through a running scheme and often from another
 * thread, and are drawn later on the GUI thread in linear or decibel values. In the data viewer a
 * loader instead reads one recorded frame at the view time and computes its spectrum. Tests
 * therefore set the configuration first, then build the plot, feed it and let the event loop run
 * before they compare points. Two of them compare with numpy as an independent reference.
 */
#include "hl/config/dsp/hlconfigmathwindow.h"
#include "hl/config/proc/hlconfigpointtimeparam.h"
#include "hl/config/proc/hlconfigprocchmodulewindowed.h"
#include "hl/core/hlbgtasklauncher.h"
#include "hl/dataview/hldataviewplugins.h"
#include "hl/dataview/model/hlconfigdataviewctl.h"
#include "hl/dataview/model/hlconfiggraphvalueaxes.h"
#include "hl/dataview/model/hlspectrumgraphconfig.h"
#include "hl/dataview/spectrumgraph/hlspectrumgraph.h"
#include "hl/dataview/spectrumgraph/hlspectrumgraphchannel.h"
#include "hl/dataview/spectrumgraph/hlspectrumgraphexecconfig.h"
#include "hl/dataview/spectrumgraph/hlspectrumgraphloaderset.h"
#include "hl/dataview/spectrumgraph/hlspectrumgraphplot.h"
#include "hl/dsp/hlfftplan.h"
#include "hl/exec/blocks/hlchannelsdatasource.h"
#include "hl/exec/views/hlexecmode.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlconfigstoragechannels.h"
#include "hl/storage/hlstoragechannelreader.h"
#include "hl/storage/hlstoragestoredreader.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestdsp.h"
#include "tests/common/axwtestexecscheme.h"
#include "tests/common/axwtestframes.h"
#include "tests/common/axwtestpython.h"
#include "tests/hl/storage/storagetesthelpers.h"

#include <QAction>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <cmath>
#include <memory>

namespace {
// Ticks of HLRelTime in one second, the unit in which the expected load limits are written.
const qint64 sec = HLRelTime::fractInSec;

HLRelTime secs(double s)
{
    // The conversion cuts off fractions of a tick; the whole seconds used in these tests come
    // through exactly.
    return HLRelTime(qint64(s * double(sec)));
}

HLChannelDataConstPtr spectrum(const QVector<double> &amplitudes, double df, qint64 ms = 100)
{
    // A real transform of n points has n / 2 + 1 bins, so the frame size is worked back from the
    // bins: 3 amplitudes stand for a frame of 4 points. The phases are all zero because the graph
    // tests look at amplitudes.
    return HLChannelDataConstPtr(new HLChannelSpectrumData(
        HLRelTime::fromMs(ms), HLRelTime::fromMs(ms), HLRelTime::fromMs(ms + 1), df, 2 * (amplitudes.size() - 1),
        DspWindowParams{}, amplitudes, QVector<double>(amplitudes.size(), 0.0)));
}

// "key:value" of every point of the trace's graph, values to 4 decimals, NaN as "nan".
QStringList drawn(const HLSpectrumGraphChannel *trace)
{
    // Points become text so that a whole graph compares in one step and a failure shows it in
    // full. Four decimals hide rounding noise, and NaN gets a fixed spelling because NaN never
    // equals itself.
    QStringList out;
    for (auto it = trace->graph()->data()->constBegin(); it != trace->graph()->data()->constEnd(); ++it)
        out << QString("%1:%2").arg(it->key).arg(std::isnan(it->value) ? QString("nan")
                                                                       : QString::number(it->value, 'f', 4));
    return out;
}

// A sine that makes exactly bin periods in 1024 samples, raised by 0.25. The offset belongs to bin
// 0 and leaves the peak where it is. The argument first continues the phase from block to block: a
// block of 256 starting at 256 carries on where the one from 0 ended.
QVector<double> sines(int n, double amplitude, int bin, int first = 0)
{
    QVector<double> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = amplitude * std::sin(2 * M_PI * bin * double(first + i) / 1024.0) + 0.25;
    return v;
}

// A script whose device channel A (dx given) is cut into frames of 1024 points by a periodic selector, a
// Spectrum module (Hann window) over the frames, a device spectrum channel S (range -10..10) beside it, and a
// spectrum graph of every spectrum channel (A's spectrum first, then S).
struct SpectrumFixture
{
    explicit SpectrumFixture(double dx = 1e-4, int points = 1024)
    {
        dev = g.source(g.dev, QStringLiteral("d"));
        a = dev->add(QStringLiteral("A"), HLConfigChannelDirections::input(), HLChannelDataTypes::analog(), dx);
        selector = tstPeriodicSelector(g.cfg);
        // Duration and period are both given in points and set to the same number, so the frames
        // follow each other with neither gap nor overlap.
        selector->duration()->setCfgPointsMode(true);
        selector->duration()->setCfgPoints(points);
        selector->period()->setCfgPointsMode(true);
        selector->period()->setCfgPoints(points);
        fft = tstFrameModule(g.cfg, QStringLiteral("FFT"));
        setWindow(fft, "win_hanning");
        s = dev->add(QStringLiteral("S"), HLConfigChannelDirections::input(), HLChannelDataTypes::spectrum(), 10.0);
        // The width of this range, 20, is the reference level of the "dbzeropt_maxrange" rows.
        s->descr.setRange(-10, 10);
        TstChGraph::flush();
        auto *ctl = dynamic_cast<HLConfigDataviewCtl *>(g.cfg.module(HLConfig::moduleDataview()));
        AcqError err;
        HLConfigDataviewLayoutElement *element =
            ctl->defaultDataview()->windows().first()->pages().first()->layout()->addNewElement(
                HLPluginFamily<HLVisualElementPlugin>::instance().find(HLDataviewPlugins::spectrumGraphId()), err);
        graph = qobject_cast<HLSpectrumGraphConfig *>(element->elementConfig());
        AcqError e2;
        // "All" makes the graph take every spectrum channel without naming them, which is why two
        // traces appear, with S as the last.
        graph->input()->load(QJsonObject{{"Ref", QJsonObject{{"TypeKey", "All"}}}}, e2);
        TstChGraph::flush();
    }
    // The plot goes first so that it can start no further background work. Stopping and then
    // waiting ensures that no task still runs when the configuration and the scheme are destroyed.
    ~SpectrumFixture()
    {
        plot.reset();
        scheme.bgLauncher()->stopAll();
        scheme.bgLauncher()->waitAll();
    }
    // Looks the window type up by its id and leaves the window as it was when no type matches. The
    // module must be a windowed one, since the result of the cast is used unchecked.
    static void setWindow(HLConfigProcChModule *module, const char *id)
    {
        auto *windowed = qobject_cast<HLConfigProcChModuleWindowed *>(module);
        for (const HLConfigMathWindowType *t : windowed->window()->types())
            if (t->id() == QLatin1String(id))
                windowed->window()->setType(*t);
    }
    HLConfigChannel *fftOutput() const { return fft->channelsSource()->channels().first(); }
    HLSpectrumGraphChannelConfig *chConfig(HLConfigChannel *ch) const
    {
        // Gives the graph's own settings for one channel, such as the custom decibel reference,
        // not those of the channel itself.
        return qobject_cast<HLSpectrumGraphChannelConfig *>(graph->channels()->chConfig(ch));
    }
    // Builds a new plot from the current configuration and owns it. A second call destroys the
    // plot before it, and pointers to its traces and loaders go with it.
    HLSpectrumGraphPlot *make(const HLExecMode &mode)
    {
        plot = std::make_unique<HLSpectrumGraphPlot>();
        plot->resize(640, 400);
        plot->setConfig(*graph, &mode);
        return plot.get();
    }
    // The trace of channel S.
    HLSpectrumGraphChannel *traceS() const { return plot->traces().last(); }

    TstChGraph g;
    TstChSource *dev;
    TstChannel *a;
    TstChannel *s;
    HLFrameSelectorTimePeriodicConfig *selector;
    HLConfigProcChModuleInstPerCh *fft;
    HLSpectrumGraphConfig *graph;
    HLConfig schemeCfg;
    TstExecScheme scheme;
    std::unique_ptr<HLSpectrumGraphPlot> plot;
};

// An unknown id falls back to the maximum-signal type, so the ids in the data rows have to match
// exactly for a row to test what it says.
const HLSpectrumGraphDbScaleZeroPointType &zeroType(const QString &id)
{
    for (const HLSpectrumGraphDbScaleZeroPointType *t : HLSpectrumGraphDbScaleZeroPointTypes::types())
        if (t->id() == id)
            return *t;
    return HLSpectrumGraphDbScaleZeroPointTypes::maxSignal();
}

// Notes every load asked for; starts none.
class RecordingReader final : public HLChannelsDataStoredReader
{
public:
    void setStorage(HLExecScheme *, const QSharedPointer<HLExecSchemeCreateCtx> &) override {}
    // Keeps the id alone and drops the consumer, so no data can reach a loader through this
    // reader.
    void addChannel(const QString &id, const HLMapIndex &, HLChannelDataConsumer *) override { channels() << id; }
    HLBgTask *startLoadTask(HLRelTime from, HLRelTime to, const HLChannelsDataLoadOptions &options, HLBgTaskTracker *,
                            qint64) override
    {
        // Written as "from-to" in ticks, so one string comparison checks both ends of the
        // requested span.
        loads() << QString("%1-%2").arg(from.fractCnt()).arg(to.fractCnt());
        lastOptions() = options;
        // No task is started, so a test that needs data has to hand the blocks to the loader
        // itself.
        return nullptr;
    }
    void close() override {}

    // The factory creates the readers and the tests never hold one, so the notes are static and
    // shared by all instances. They outlive a test, and init() has to clear the two lists before
    // the next.
    static QStringList &channels()
    {
        static QStringList v;
        return v;
    }
    static QStringList &loads()
    {
        static QStringList v;
        return v;
    }
    // Not cleared between tests; it means something only after a load has been counted in the
    // current test.
    static HLChannelsDataLoadOptions &lastOptions()
    {
        static HLChannelsDataLoadOptions v;
        return v;
    }
};
} // namespace

// Covers acquisition mode. setSpectrum() may be called from any thread here, but points appear in
// the graph only once the GUI thread has run its events, so the checks wait or process events
// first.
class TestSpectrumGraph : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    // Amplitudes [2, 1, 0.5] (or as given), df 10, against 20 log10(a / r): never an infinity.
    void decibels_data()
    {
        QTest::addColumn<QVector<double>>("amplitudes");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("zeroType");
        QTest::addColumn<double>("dbZero");
        QTest::addColumn<QStringList>("points");
        const QVector<double> a{2, 1, 0.5};
        // The largest amplitude, 2, is the reference: 20 log10(2 / 2) = 0, 20 log10(1 / 2) =
        // -6.0206 and 20 log10(0.5 / 2) = -12.0412. The custom level of 10 plays no part.
        QTest::newRow("maxsig") << a << true << "dbzeropt_maxsig" << 10.0
                                << QStringList{"0:0.0000", "10:-6.0206", "20:-12.0412"};
        // With a fixed reference of 10, amplitude 1 gives 20 log10(0.1) = -20, and 2 lies 6.0206
        // above it.
        QTest::newRow("custom 10") << a << true << "dbzeropt_custom" << 10.0
                                   << QStringList{"0:-13.9794", "10:-20.0000", "20:-26.0206"};
        QTest::newRow("off") << a << false << "dbzeropt_custom" << 10.0
                             << QStringList{"0:2.0000", "10:1.0000", "20:0.5000"};
        // The reference is the channel's range of 20, so amplitude 2 gives 20 log10(2 / 20) = -20.
        QTest::newRow("maxrange 20") << QVector<double>{20, 2} << true << "dbzeropt_maxrange" << 10.0
                                     << QStringList{"0:0.0000", "10:-20.0000"};
        // The largest amplitude is 0 and cannot serve as a reference; 0 / 0 would give NaN, but
        // the points stay at plain 0.
        QTest::newRow("all zeros") << QVector<double>{0, 0} << true << "dbzeropt_maxsig" << 10.0
                                   << QStringList{"0:0.0000", "10:0.0000"};
        // A reference of zero or below has no logarithm, so the amplitudes are drawn as they are,
        // although the decibel scale is on.
        QTest::newRow("custom 0") << a << true << "dbzeropt_custom" << 0.0
                                  << QStringList{"0:2.0000", "10:1.0000", "20:0.5000"};
        QTest::newRow("custom -1") << a << true << "dbzeropt_custom" << -1.0
                                   << QStringList{"0:2.0000", "10:1.0000", "20:0.5000"};
        // The logarithm of 0 is minus infinity, which would ruin an automatic axis range; -400 dB
        // takes its place.
        QTest::newRow("zero amplitude") << QVector<double>{1, 0} << true << "dbzeropt_maxsig" << 10.0
                                        << QStringList{"0:0.0000", "10:-400.0000"};
        // A negative amplitude has no decibel value. The point keeps its key and carries NaN, so
        // the points after it do not shift.
        QTest::newRow("negative amplitude")
            << QVector<double>{1, -1} << true << "dbzeropt_maxsig" << 10.0 << QStringList{"0:0.0000", "10:nan"};
        QTest::newRow("NaN amplitude") << QVector<double>{1, std::nan("")} << true << "dbzeropt_custom" << 1.0
                                       << QStringList{"0:0.0000", "10:nan"};
    }
    void decibels()
    {
        QFETCH(QVector<double>, amplitudes);
        QFETCH(bool, enabled);
        QFETCH(QString, zeroType);
        QFETCH(double, dbZero);
        QFETCH(QStringList, points);
        SpectrumFixture fx;
        fx.graph->axes()->valueAxis()->dbScale()->setEnabled(enabled);
        // The fetched variable hides the helper function of the same name, hence the leading
        // colons.
        fx.graph->axes()->valueAxis()->dbScale()->setZeroType(::zeroType(zeroType));
        // Set for every row, though it decides the result only in the rows with the custom type.
        fx.chConfig(fx.s)->setDbZeroValue(dbZero);
        fx.make(HLExecModes::devAcq());
        HLSpectrumGraphChannel *trace = fx.traceS();
        QCOMPARE(trace->range(), 20.0);
        // The spy has to be in place before the spectrum is set, or the single update that is
        // waited for could be missed.
        QSignalSpy updated(trace, &HLSpectrumGraphChannel::dataUpdated);
        trace->setSpectrum(spectrum(amplitudes, 10.0));
        QTRY_COMPARE_WITH_TIMEOUT(updated.count(), 1, 60000);
        QCOMPARE(drawn(trace), points);
        // Neither the graph nor the autoscale sees an infinity.
        bool found = false;
        // QCustomPlot reports through found whether it saw a usable value at all; the range has
        // meaning only when it did.
        const QCPRange range = trace->graph()->getValueRange(found);
        QVERIFY(!found || (std::isfinite(range.lower) && std::isfinite(range.upper)));
    }

    // 32768 bins against numpy for each reference; a zero bin is -400 dB where numpy has -inf.
    void decibelsAgainstNumpy()
    {
        QVector<double> a = AxwTest::noise(32768, 5);
        // Amplitudes are not negative, so the noise is folded to positive values. Bin 7 is then
        // set to zero to be sure of one infinite result in numpy.
        for (double &v : a)
            v = std::abs(v) * 3.0;
        a[7] = 0.0;
        struct Case
        {
            QString zeroType;
            double r;
        };
        // Taken after the values are final, because numpy has to divide by the same maximum that
        // the maximum-signal type finds.
        const double maxA = *std::max_element(a.begin(), a.end());
        for (const Case &c :
             {Case{"dbzeropt_maxsig", maxA}, Case{"dbzeropt_custom", 10.0}, Case{"dbzeropt_maxrange", 20.0}}) {
            // Calls the conversion directly, without a plot. The bin step is 0.5, the range 20 and
            // the custom level 10; the type picks the reference among them, and r in each case is
            // the number it should pick.
            const QVector<QCPGraphData> points = HLSpectrumGraphChannel::points(a, 0.5, true, c.zeroType, 20.0, 10.0);
            QString error;
            // Seventeen significant digits carry a double to the script and back without loss, so
            // both sides divide by the same number.
            const QVector<double> ref = AxwTest::python("out(20 * np.log10(inp / float(sys.argv[1])))",
                                                        {QString::number(c.r, 'g', 17)}, a, &error);
            // A failed script is recognised by the wrong number of values; the loop below would
            // otherwise read past the end.
            QVERIFY2(ref.size() == a.size(), qPrintable(error));
            for (int i = 0; i < a.size(); ++i) {
                QCOMPARE(points.at(i).key, i == 0 ? 0.0 : points.at(i - 1).key + 0.5);
                // Infinity has to be sorted out first, since no finite value lies within 1e-9 of
                // it.
                if (std::isinf(ref.at(i)))
                    QCOMPARE(points.at(i).value, HLSpectrumGraphChannel::zeroDb);
                else
                    QVERIFY2(std::abs(points.at(i).value - ref.at(i)) < 1e-9, qPrintable(QString::number(i)));
            }
        }
    }

    // Two spectra before the GUI thread draws: only the second is drawn; a cleared trace shows nothing.
    void handOver()
    {
        SpectrumFixture fx;
        fx.graph->axes()->valueAxis()->dbScale()->setEnabled(false);
        fx.make(HLExecModes::devAcq());
        HLSpectrumGraphChannel *trace = fx.traceS();
        QSignalSpy updated(trace, &HLSpectrumGraphChannel::dataUpdated);
        std::unique_ptr<QThread> producer(QThread::create([trace] {
            trace->setSpectrum(spectrum({1, 2}, 10.0));
            trace->setSpectrum(spectrum({3, 4, 5}, 10.0));
        }));
        producer->start();
        // QThread::wait() blocks the GUI thread without running its events, so nothing can be
        // drawn between the two spectra. Both are certain to have been handed over before the
        // first drawing.
        QVERIFY(producer->wait(30000));
        QTRY_VERIFY_WITH_TIMEOUT(updated.count() >= 1, 60000);
        QCoreApplication::processEvents();
        // Three points also show that the old graph was replaced as a whole and not just
        // overwritten where the two spectra overlap.
        QCOMPARE(drawn(trace), (QStringList{"0:3.0000", "10:4.0000", "20:5.0000"}));
        const int before = updated.count();
        // The spectrum of 7 is still waiting to be drawn when the trace is cleared. Clearing must
        // discard it too, or it would turn up as soon as the events run.
        trace->setSpectrum(spectrum({7}, 10.0));
        trace->clearData();
        QCoreApplication::processEvents();
        QVERIFY(updated.count() > before);
        QCOMPARE(drawn(trace), QStringList());
    }

    // Only a changed decibel flag or zero type reaches the traces, once, and redraws every one; the value scale
    // alone does not; before any spectrum the value axis shows its configured -150..0.
    void execConfig_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("zeroType");
        QTest::addColumn<int>("emitted");
        // The graph starts with the decibel scale on and the maximum-signal type, so this row
        // repeats the current state and no signal may come.
        QTest::newRow("value scale only") << true << "dbzeropt_maxsig" << 0;
        QTest::newRow("flag") << false << "dbzeropt_maxsig" << 1;
        QTest::newRow("zero type") << true << "dbzeropt_custom" << 1;
        QTest::newRow("both") << false << "dbzeropt_custom" << 1;
    }
    void execConfig()
    {
        QFETCH(bool, enabled);
        QFETCH(QString, zeroType);
        QFETCH(int, emitted);
        SpectrumFixture fx;
        HLSpectrumGraphPlot *plot = fx.make(HLExecModes::devAcq());
        QCOMPARE(plot->traces().size(), 2);
        QCOMPARE(plot->yAxis->range(), QCPRange(-150, 0));
        QVERIFY(plot->traces().first()->graph()->data()->isEmpty());
        // Both traces get a spectrum, so that a redraw reaching just one of them would be noticed.
        for (HLSpectrumGraphChannel *trace : plot->traces())
            trace->setSpectrum(spectrum({2, 1}, 10.0));
        QCoreApplication::processEvents();
        // Fixes the starting point: the default scale draws amplitudes 2 and 1 as 0 and -6.0206
        // dB.
        QCOMPARE(drawn(fx.traceS()), (QStringList{"0:0.0000", "10:-6.0206"}));

        // Both settings are applied in one call, so the row that changes both expects one signal,
        // not two.
        QSignalSpy spy(plot, &HLSpectrumGraphPlot::valueDbScaleChaned);
        HLSpectrumGraphExecConfig settings(*plot->execConfig());
        settings.valueAxis.dbScale->setEnabled(enabled);
        settings.valueAxis.dbScale->setZeroType(::zeroType(zeroType));
        // Changed in every row. The axis must follow even in the row where the traces are not told
        // anything.
        settings.valueAxis.scale->setScaleMin(-80);
        plot->applyExecConfig(settings);
        QCOMPARE(spy.count(), emitted);
        QCOMPARE(plot->yAxis->range(), QCPRange(-80, 0));
        QCoreApplication::processEvents();
        // custom reference 10 (the default level), linear when off.
        const QStringList expected = !enabled                        ? QStringList{"0:2.0000", "10:1.0000"}
                                     : zeroType == "dbzeropt_custom" ? QStringList{"0:-13.9794", "10:-20.0000"}
                                                                     : QStringList{"0:0.0000", "10:-6.0206"};
        // No spectrum is set after the change, so the traces have to convert the one they kept,
        // starting from its amplitudes and not from the decibel values drawn before.
        for (HLSpectrumGraphChannel *trace : plot->traces())
            QCOMPARE(drawn(trace), expected);
    }

    // A producer sets spectra as fast as it can while the GUI thread toggles the decibel scale 4000 times: every drawn
    // value is finite or NaN, and once both stop the trace shows the last spectrum in the last scale (ASan / TSan
    // watch the rest).
    void producerAndToggles()
    {
        SpectrumFixture fx;
        HLSpectrumGraphPlot *plot = fx.make(HLExecModes::devAcq());
        HLSpectrumGraphChannel *trace = fx.traceS();
        // Both variables are used from two threads at once, so they are atomic; the producer
        // refers to them and has to be joined before they go out of scope.
        std::atomic<bool> stop{false};
        std::atomic<int> sent{0};
        std::unique_ptr<QThread> producer(QThread::create([trace, &stop, &sent] {
            for (int i = 0; !stop; ++i) {
                QVector<double> a(64);
                for (int k = 0; k < a.size(); ++k)
                    a[k] = k % 5 == 0 ? 0.0 : double((i + k) % 7);
                trace->setSpectrum(spectrum(a, 10.0, i));
                ++sent;
            }
        }));
        producer->start();
        HLSpectrumGraphExecConfig settings(*plot->execConfig());
        // Toggling starts only when the producer is known to run, so that the two really overlap.
        QTRY_VERIFY_WITH_TIMEOUT(sent > 0, 60000);
        for (int i = 0; i < 4000; ++i) {
            // The scale starts switched on, so even the first pass changes it, and each later pass
            // changes it again.
            settings.valueAxis.dbScale->setEnabled(i % 2 == 1);
            plot->applyExecConfig(settings);
            // Events run on one pass in eight, so several scale changes and many spectra can pile
            // up before the next drawing.
            if (i % 8 != 0)
                continue;
            QCoreApplication::processEvents();
            for (auto it = trace->graph()->data()->constBegin(); it != trace->graph()->data()->constEnd(); ++it)
                QVERIFY(!std::isinf(it->value));
        }
        QTRY_VERIFY_WITH_TIMEOUT(sent > 50, 60000);
        stop = true;
        // The producer has to be finished before the last spectrum is set, or one of its own could
        // still replace it.
        QVERIFY(producer->wait(30000));
        const QVector<double> last{1, 2, 0, 4};
        trace->setSpectrum(spectrum(last, 10.0));
        settings.valueAxis.dbScale->setEnabled(true);
        plot->applyExecConfig(settings);
        QCoreApplication::processEvents();
        // The reference is the largest amplitude, 4: 1 / 4 gives -12.0412 dB, 2 / 4 gives -6.0206,
        // the zero bin gives -400 and 4 itself gives 0.
        QCOMPARE(drawn(trace), (QStringList{"0:-12.0412", "10:-6.0206", "20:-400.0000", "30:0.0000"}));
    }

    // Live: blocks of A sent from a producer thread through the scheme's selector and Spectrum module reach the
    // element's trace; a sine at bin 10 of amplitude 2 peaks at 0 dB at 10 df. Cleanup while blocks still come.
    void liveThroughScheme()
    {
        SpectrumFixture fx;
        const HLVisualElementPlugin *kind =
            HLPluginFamily<HLVisualElementPlugin>::instance().find(HLDataviewPlugins::spectrumGraphId());
        // The element comes from its plugin, so creation through the plugin is covered as well as
        // the plot.
        std::unique_ptr<HLDataviewVisualElement> element(
            kind->createElement(fx.graph, nullptr, &HLExecModes::devAcq()));
        auto *graph = dynamic_cast<HLSpectrumGraph *>(element.get());
        QVERIFY(graph && graph->plot());
        QCOMPARE(graph->widget()->objectName(), QString("HLSpectrumGraphWidget"));
        QCOMPARE(graph->graphWidget()->configAction()->text(), QString("Change axes scale..."));
        QVERIFY(graph->graphWidget()->configAction()->isVisible());
        // During acquisition the data arrives by itself, so there are no loaders for recorded
        // data.
        QVERIFY(!graph->plot()->loaders());

        HLChannelsDataSource device(1);
        TstExecScheme scheme;
        TstChannelSourceObject object({fx.a}, &device);
        scheme.addObject(&object);
        auto ctx = QSharedPointer<HLExecSchemeCreateCtx>::create();
        scheme.create(&fx.g.cfg, HLExecModes::devAcq(), ctx);
        // The scheme must already be created, and the element gets the same context the scheme was
        // created with.
        graph->init(&scheme, ctx, nullptr);
        graph->setTimeInterval(HLRelTimeInterval(secs(5), secs(6)));
        // A changed time interval starts the load timer in the data viewer but must leave it alone
        // here.
        QVERIFY(!graph->plot()->loadTimer()->isActive());

        std::atomic<bool> stop{false};
        std::atomic<int> blocks{0};
        std::unique_ptr<QThread> producer(QThread::create([&device, &stop, &blocks] {
            // Blocks of 256 samples follow each other in time and phase, so four of them fill one
            // frame of 1024 and the sine runs on without a jump.
            for (int first = 0; !stop; first += 256) {
                device.sendData(HLChannelDataConstPtr(
                    new HLChannelAnalogData(HLRelTime(first * HLRelTime::fromSecs(1e-4).fractCnt()),
                                            HLRelTime::fromSecs(1e-4), sines(256, 2.0, 10, first))));
                ++blocks;
                QThread::usleep(500);
            }
        }));
        producer->start();
        HLSpectrumGraphChannel *trace = graph->plot()->traces().first();
        // 513 is 1024 / 2 + 1, the number of bins of one frame.
        QTRY_COMPARE_WITH_TIMEOUT(trace->graph()->dataCount(), 513, 60000);
        // The bin step is the inverse of the frame length: 1 / 0.1024 s = 9.765625 Hz, so the peak
        // belongs at 97.65625 Hz and the last bin, 512, at 5000 Hz.
        const double df = 1.0 / (1e-4 * 1024);
        auto peak = trace->graph()->data()->constBegin();
        for (auto it = peak; it != trace->graph()->data()->constEnd(); ++it)
            if (it->value > peak->value)
                peak = it;
        QVERIFY2(std::abs(peak->key - 10 * df) < 1e-9, qPrintable(QString::number(peak->key)));
        // Under the default type the largest bin is its own reference, so the peak sits at 0 dB
        // whatever its amplitude.
        QVERIFY2(std::abs(peak->value) < 1e-9, qPrintable(QString::number(peak->value)));
        // The frequency axis follows the data.
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(graph->plot()->xAxis->range().upper - 512 * df) < 1e-6, 60000);

        const int before = blocks;
        graph->cleanup();
        // Twenty more blocks after the cleanup show that the source keeps running while the
        // element no longer takes part.
        QTRY_VERIFY_WITH_TIMEOUT(blocks > before + 20, 60000);
        stop = true;
        QVERIFY(producer->wait(30000));
        // Events still queued from the running phase are worked off while the element exists, and
        // only then is it destroyed.
        QCoreApplication::processEvents();
        element.reset();
        TstChGraph::flush();
    }
};

AXW_TEST_CLASS(TestSpectrumGraph)

// In the data viewer: spectra recomputed from one recorded frame of the Spectrum module's source.
class TestSpectrumGraphViewer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }
    // Qt runs this before every test function and every data row. The factory has to be replaced
    // before a test builds its plot, so that the loaders get the recording reader.
    void init()
    {
        RecordingReader::channels().clear();
        RecordingReader::loads().clear();
        m_previous = HLChannelsDataLocalProvider::setStoredReaderFactory(
            [] { return std::unique_ptr<HLChannelsDataStoredReader>(new RecordingReader); });
    }
    // Qt runs this after a failed test as well, so the previous factory comes back in any case.
    void cleanup() { HLChannelsDataLocalProvider::setStoredReaderFactory(m_previous); }

    // The loader of A's spectrum reads A itself (the channel the selector cut) over one frame from the view start
    // with the fixed read options; dx = 1/3 ms still gives a whole frame. S, from no module, gets no loader.
    void sourceAndSpan_data()
    {
        QTest::addColumn<double>("dx");
        QTest::addColumn<qint64>("end");
        QTest::newRow("dx 0.1 ms") << 1e-4 << qint64(1024) * HLRelTime::fromSecs(1e-4).fractCnt();
        // Here the load ends one sample interval beyond the frame's length in seconds, while the
        // row above ends after exactly 1024 intervals.
        QTest::newRow("dx 1/3 ms: one interval more")
            << 1.0 / 3000 << HLRelTime::fromSecs(1024.0 / 3000).fractCnt() + HLRelTime::fromSecs(1.0 / 3000).fractCnt();
    }
    void sourceAndSpan()
    {
        QFETCH(double, dx);
        QFETCH(qint64, end);
        SpectrumFixture fx(dx);
        HLSpectrumGraphPlot *plot = fx.make(HLExecModes::dataView());
        QVERIFY(plot->loaders());
        QCOMPARE(plot->traces().size(), 2);
        // One loader for two traces: A's spectrum can be computed again from A, but S has no
        // source to compute it from.
        QCOMPARE(int(plot->loaders()->loaders().size()), 1);
        const auto &loader = plot->loaders()->loaders().front();
        QCOMPARE(loader->trace(), plot->traces().first());
        // The span is the length of a frame: 1024 samples of 0.1 ms make 0.1024 s.
        QCOMPARE(loader->span(), HLRelTime::fromSecs(1024 * dx));
        QCOMPARE(loader->plan()->frameSize(), 1024);
        QCOMPARE(loader->plan()->window().type().id(), QString("win_hanning"));

        // The loaders reach the reader through the scheme, so it is created before the plot is
        // connected. The channel is registered on connecting, before any view time is set.
        fx.scheme.create(&fx.schemeCfg, HLExecModes::dataView());
        plot->connectLegendToScheme(&fx.scheme, QSharedPointer<HLExecSchemeCreateCtx>::create());
        QCOMPARE(RecordingReader::channels(), QStringList{fx.a->configKey()});
        plot->setViewTime(secs(2));
        // The load is started by a timer and not by setViewTime() itself, so the event loop has to
        // run first.
        QTRY_COMPARE_WITH_TIMEOUT(RecordingReader::loads().size(), 1, 60000);
        QCOMPARE(RecordingReader::loads().first(), QString("%1-%2").arg(2 * sec).arg(2 * sec + end));
        HLChannelsDataLoadOptions expected;
        expected.prevSegment = expected.nextSegment = expected.prevSegmentLastOnly = true;
        expected.firstSegmentOnly = true;
        QVERIFY(RecordingReader::lastOptions() == expected);
        // A's recorded frames are samples one after the other, not frames of their own.
        fx.a->descr.framed = true;
        QVERIFY(!fx.a->descr.frameDescr());
        fx.a->descr.framed = false;
    }

    // Plans are shared by frame size and window type. A spectrum channel of no Spectrum module, or of one whose
    // input has no frame size or is not one channel, gets no loader.
    void plans_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("plans");
        QTest::newRow("same size and window") << "win_hanning" << 1024 << 1;
        QTest::newRow("other window") << "win_rect" << 1024 << 2;
        QTest::newRow("other size") << "win_hanning" << 512 << 2;
    }
    void plans()
    {
        QFETCH(QString, window);
        QFETCH(int, points);
        QFETCH(int, plans);
        SpectrumFixture fx;
        HLSpectrumGraphPlot *plot = fx.make(HLExecModes::dataView());
        HLSpectrumGraphChannel *trace = plot->traces().first();
        // A set of its own and not the plot's, so the counts start at zero.
        HLSpectrumGraphLoaderSet set;
        // The first loader takes its plan from the current settings. The same channel is added
        // again after the change below, and the two plans coincide only when frame size and window
        // type are both unchanged.
        set.addChannel(trace, fx.fftOutput());
        SpectrumFixture::setWindow(fx.fft, window.toLatin1().constData());
        // Duration and period change together, so the frames still follow each other without a
        // gap.
        fx.selector->duration()->setCfgPoints(points);
        fx.selector->period()->setCfgPoints(points);
        TstChGraph::flush();
        set.addChannel(trace, fx.fftOutput());
        QCOMPARE(int(set.loaders().size()), 2);
        QCOMPARE(set.planCount(), plans);
        QCOMPARE(set.loaders().back()->plan()->frameSize(), points);

        // Sits in the Spectrum module's source, but its input is the raw channel A, which has no
        // frame size.
        TstChannel unframed(fx.fft->channelsSource(), "X", HLConfigChannelDirections::input(),
                            HLChannelDataTypes::spectrum());
        unframed.inputs = {fx.a};
        // Left without inputs, so there is no single channel to read from.
        TstChannel noInput(fx.fft->channelsSource(), "Y", HLConfigChannelDirections::input(),
                           HLChannelDataTypes::spectrum());
        for (const HLConfigChannel *ch : std::initializer_list<const HLConfigChannel *>{fx.s, &unframed, &noInput})
            set.addChannel(trace, ch);
        // All three channels are passed over without a trace: neither the loaders nor the plans
        // have grown.
        QCOMPARE(int(set.loaders().size()), 2);
        QCOMPARE(set.planCount(), plans);
    }

    // View moves within 10 ms load once, at the last start; after clearSession nothing more loads.
    void viewMovesAndClear()
    {
        SpectrumFixture fx;
        HLSpectrumGraphPlot *plot = fx.make(HLExecModes::dataView());
        fx.scheme.create(&fx.schemeCfg, HLExecModes::dataView());
        plot->connectLegendToScheme(&fx.scheme, QSharedPointer<HLExecSchemeCreateCtx>::create());
        plot->setViewTime(secs(1));
        plot->setViewTime(secs(2));
        plot->setViewTime(secs(3));
        // The view time is taken over at once; just the load is held back.
        QCOMPARE(plot->viewTime(), secs(3));
        QTRY_COMPARE_WITH_TIMEOUT(RecordingReader::loads().size(), 1, 60000);
        QVERIFY(RecordingReader::loads().first().startsWith(QString("%1-").arg(3 * sec)));
        // Waits well beyond the 10 ms of the timer, so that a second load, if one were pending,
        // would have shown up.
        QTest::qWait(50);
        QCOMPARE(RecordingReader::loads().size(), 1);

        // Afterwards neither a new view time nor a direct updateTimeData() may ask for data, so
        // the count stays at 1.
        plot->clearSizeDepItems();
        plot->setViewTime(secs(4));
        QTest::qWait(50);
        plot->updateTimeData();
        QCOMPARE(RecordingReader::loads().size(), 1);
    }

    // What reaches a loader: blocks of an aborted load for another start are not part of the frame; a frame at the
    // time of the last drawn one is not drawn again until the loader is disconnected.
    void loaderBlocks()
    {
        SpectrumFixture fx;
        HLSpectrumGraphPlot *plot = fx.make(HLExecModes::dataView());
        const auto &loader = plot->loaders()->loaders().front();
        HLSpectrumGraphChannel *trace = plot->traces().first();
        // Counts the spectra handed to the trace and not the drawings, so it can be checked at
        // once, without the event loop.
        QSignalSpy drawnSpy(trace, &HLSpectrumGraphChannel::processNewDataQueueRequest);
        const HLRelTime dt = HLRelTime::fromSecs(1e-4);
        // The samples start at phase zero in each block. That does no harm, as this test depends
        // on times and counts alone.
        auto frame = [dt](HLRelTime t0, int n) {
            return HLChannelDataConstPtr(new HLChannelAnalogData(t0, dt, sines(n, 1.0, 10)));
        };
        loader->load(secs(1));
        // Long enough for a whole frame, but it starts at 0 while the load was for 1 s, so it has
        // to be ignored.
        loader->processData(HLMapIndex(0), frame(HLRelTime(), 1024));
        QCOMPARE(drawnSpy.count(), 0);
        loader->processData(HLMapIndex(0), frame(secs(1), 600));
        // The break throws away the 600 samples collected so far. Without it the next 600 would
        // make 1200 and complete a frame that has a hole in it.
        loader->processSegmentBreak(HLMapIndex(0));
        loader->processData(HLMapIndex(0), frame(secs(1), 600));
        QCOMPARE(drawnSpy.count(), 0);
        // Joins on directly after the last 600, so 1200 samples are there, more than the 1024
        // needed, and one spectrum goes out.
        loader->processData(HLMapIndex(0), frame(secs(1) + HLRelTime(600 * dt.fractCnt()), 600));
        QCOMPARE(drawnSpy.count(), 1);

        loader->load(secs(1));
        loader->processData(HLMapIndex(0), frame(secs(1), 600));
        loader->processData(HLMapIndex(0), frame(secs(1) + HLRelTime(600 * dt.fractCnt()), 600));
        QCOMPARE(drawnSpy.count(), 1);
        // Disconnecting makes the loader forget the time of the last drawn frame, so the same
        // blocks count as new again.
        loader->disconnect();
        loader->load(secs(1));
        loader->processData(HLMapIndex(0), frame(secs(1), 600));
        loader->processData(HLMapIndex(0), frame(secs(1) + HLRelTime(600 * dt.fractCnt()), 600));
        QCOMPARE(drawnSpy.count(), 2);
    }

    // The real stored reader over a recorded A (Hann window, 1024 points, a sine at bin 10 over 2.5 frames): the
    // spectrum at the view start equals numpy's; the same start again draws nothing new; a view start whose frame
    // the recording cuts short keeps the previous spectrum; a start one tick later draws the frame from the next
    // sample, though the block that completes it ends where the first one's did.
    void recordedAgainstNumpy_data()
    {
        QTest::addColumn<double>("dx");
        QTest::newRow("dx 0.1 ms") << 1e-4;
        QTest::newRow("dx 1/3 ms") << 1.0 / 3000;
    }
    void recordedAgainstNumpy()
    {
        QFETCH(double, dx);
        // Undoes what init() set up, because this test needs real reading. It has to happen before
        // the plot is built.
        HLChannelsDataLocalProvider::setStoredReaderFactory(m_previous);
        SpectrumFixture fx(dx);
        // Linear values compare with numpy directly, and small bins are not stretched by a
        // logarithm.
        fx.graph->axes()->valueAxis()->dbScale()->setEnabled(false);
        QTemporaryDir tmp;
        HLExecSessionInfo session;
        session.setStorageDir(tmp.path());
        HLConfigStorageChannel *settings = HLConfigStorage::fromRoot(&fx.g.cfg)->channels()->storageChannel(fx.a);
        QVERIFY(settings);
        AcqError err;
        // Used only to learn in which folder the recording of A belongs.
        HLStorageChannelReader reader(settings);
        reader.setSession(session, err);
        const qint64 dt = HLRelTime::fromSecs(dx).fractCnt();
        QVector<double> recorded;
        // With 10.3 periods per 1024 samples the sine does not fit a frame evenly, so its spectrum
        // depends on where the frame starts. This makes a shift by one sample visible later. Bin
        // 10 remains the nearest, and the cosine at bin 31 adds a second, smaller peak.
        for (int i = 0; i < 2560; ++i)
            recorded << 2.0 * std::sin(2 * M_PI * 10.3 * i / 1024.0) + 0.5 * std::cos(2 * M_PI * 31 * i / 1024.0);
        // The segment's folder is named by its number, padded with zeros to nine digits.
        StorageTest::writeAnalog(QDir(reader.segmentsDir()).filePath(QString("%1").arg(0, 9, 10, QChar('0'))),
                                 "AnalogDouble", recorded, 0, dt, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        HLStorageChannel channel(settings);
        channel.open(session);
        auto ctx = QSharedPointer<HLStorageSchemeCreateCtx>::create();
        // The entry holds a pointer, so the opened channel has to stay alive as long as loads can
        // run.
        ctx->storedSources.insert(fx.a->configKey(), HLStorageSourceEntry{&channel, 0});
        fx.scheme.create(&fx.schemeCfg, HLExecModes::dataView(), ctx);

        const HLVisualElementPlugin *kind =
            HLPluginFamily<HLVisualElementPlugin>::instance().find(HLDataviewPlugins::spectrumGraphId());
        std::unique_ptr<HLDataviewVisualElement> element(
            kind->createElement(fx.graph, nullptr, &HLExecModes::dataView()));
        auto *graph = dynamic_cast<HLSpectrumGraph *>(element.get());
        graph->init(&fx.scheme, ctx, nullptr);
        HLSpectrumGraphChannel *trace = graph->plot()->traces().first();
        // Counts finished loads. Without it, "nothing new was drawn" could not be told apart from
        // "not loaded yet".
        TstLoadTracker loads;
        graph->plot()->loaders()->loaders().front()->provider()->addTracker(&loads);
        QSignalSpy updated(trace, &HLSpectrumGraphChannel::dataUpdated);

        // Samples 300 to 1323 lie well inside the 2560 recorded ones, so this frame is complete.
        const int start = 300;
        graph->setTimeInterval(HLRelTimeInterval(HLRelTime(start * dt), HLRelTime(start * dt) + secs(1)));
        QTRY_COMPARE_WITH_TIMEOUT(trace->graph()->dataCount(), 513, 60000);
        QString error;
        auto numpyFrame = [&](int first) {
            // Dividing the Hann window by its mean makes up for the amplitude it takes away. The
            // factor 2 adds the negative frequencies that rfft leaves out; bin 0 and the last bin
            // have no such partner and keep factor 1.
            return AxwTest::python("n = len(inp); w = scipy.signal.get_window('hann', n, fftbins=True)\n"
                                   "c = np.full(n // 2 + 1, 2.0); c[0] = 1.0; c[-1] = 1.0\n"
                                   "out(np.abs(np.fft.rfft(inp * w / np.mean(w))) * c / n)\n",
                                   {}, recorded.mid(first, 1024), &error);
        };
        const QVector<double> ref = numpyFrame(start);
        QVERIFY2(ref.size() == 513, qPrintable(error));
        int peak = 0;
        int i = 0;
        for (auto it = trace->graph()->data()->constBegin(); it != trace->graph()->data()->constEnd(); ++it, ++i) {
            QVERIFY2(std::abs(it->value - ref.at(i)) < 1e-6, qPrintable(QString::number(i)));
            if (it->value > trace->graph()->data()->at(peak)->value)
                peak = i;
        }
        QCOMPARE(peak, int(std::max_element(ref.begin(), ref.end()) - ref.begin()));
        QCOMPARE(peak, 10);

        // The first load has to be over before the counts below are taken, or its end could be
        // mistaken for that of the second.
        QTRY_COMPARE_WITH_TIMEOUT(loads.finished.size(), 1, 60000);

        // The same start (after a move within 10 ms): loaded again, nothing new drawn.
        QCoreApplication::processEvents();
        const int drawnBefore = updated.count();
        // The short move and the return both happen before the timer fires, so a single load runs
        // and it is for the old start.
        graph->setTimeInterval(HLRelTimeInterval(HLRelTime(start * dt) + HLRelTime(1), secs(1)));
        graph->setTimeInterval(HLRelTimeInterval(HLRelTime(start * dt), secs(1)));
        QTRY_COMPARE_WITH_TIMEOUT(loads.finished.size(), 2, 60000);
        QCoreApplication::processEvents();
        QCOMPARE(updated.count(), drawnBefore);

        // 2000 samples in: only 560 left, no spectrum; the previous one stays.
        const QStringList before = drawn(trace);
        // The frame would need samples 2000 to 3023, but the recording ends at 2559.
        graph->setTimeInterval(HLRelTimeInterval(HLRelTime(2000 * dt), secs(1)));
        QTRY_COMPARE_WITH_TIMEOUT(loads.finished.size(), 3, 60000);
        QCoreApplication::processEvents();
        QCOMPARE(drawn(trace), before);

        // One tick after the first start: the frame of samples start + 1 on, whose last block ends at the time the
        // first frame's did.
        const QVector<double> next = numpyFrame(start + 1);
        QVERIFY2(next.size() == 513, qPrintable(error));
        double moved = 0.0;
        for (int k = 0; k < 513; ++k)
            moved = std::max(moved, std::abs(next.at(k) - ref.at(k)));
        // The two spectra must differ by more than ten times the tolerance of 1e-6, or the old
        // spectrum could pass for the new one.
        QVERIFY2(moved > 1e-5, qPrintable(QString::number(moved))); // well beyond the tolerance below
        // Gives the largest deviation from the expected spectrum, or at least 1 when the number of
        // points is wrong, so that case can never pass. value() returns 0 beyond the end, which
        // keeps the loop within bounds.
        auto offNext = [&] {
            double off = trace->graph()->dataCount() == 513 ? 0.0 : 1.0;
            int k = 0;
            for (auto it = trace->graph()->data()->constBegin(); it != trace->graph()->data()->constEnd(); ++it)
                off = std::max(off, std::abs(it->value - next.value(k++)));
            return off;
        };
        graph->setTimeInterval(HLRelTimeInterval(HLRelTime(start * dt) + HLRelTime(1), secs(1)));
        QTRY_COMPARE_WITH_TIMEOUT(loads.finished.size(), 4, 60000);
        // A finished load does not mean a finished drawing, so the deviation is polled until the
        // new spectrum has arrived.
        QTRY_VERIFY2_WITH_TIMEOUT(offNext() < 1e-6, qPrintable(QString::number(offNext())), 30000);

        graph->clearSession();
        QVERIFY(trace->graph()->data()->isEmpty());
        // The element lets go of the scheme and is destroyed while the scheme, the stored channel
        // and the load tracker still exist.
        graph->cleanup();
        element.reset();
    }

private:
    // The factory that was in place before init(); cleanup() puts it back, and the test on real
    // recordings uses it directly.
    HLChannelsDataStoredReader::Factory m_previous;
};

AXW_TEST_CLASS(TestSpectrumGraphViewer)
#include "tst_spectrumgraph.moc"
