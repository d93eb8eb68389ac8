/*
 * Runs a recording through the main window and checks what the spectrum and time graphs show,
 * first live and then in the data viewer that follows the stop. Each test builds a script with
 * spectrumScript(), starts its mode, waits until the mode is ready and then triggers the start
 * action. The graphs are compared as short texts from peak() and firstAxisRange(), which can be
 * polled while data is still coming in. Launcher, window and store folder are new for each test.
 * The tests also save screenshots in the current directory.
 */
#include "app/axwdbcontrol.h"
#include "app/axwdbexperimentscript.h"
#include "app/dataviewer/axwstoragedataviewer.h"
#include "app/experiment/axwexperimentexecution.h"
#include "app/mainwindow.h"
#include "app/recording/experimentstorecontrol.h"
#include "hl/config/dsp/hlconfigmathwindow.h"
#include "hl/config/proc/hlconfigpointtimeparam.h"
#include "hl/config/proc/hlconfigprocchmodulewindowed.h"
#include "hl/core/hlbgtasklauncher.h"
#include "hl/dataview/grapheditors/hlgraphaxisscaleconfigwidget.h"
#include "hl/dataview/grapheditors/hlspectrumgraphvaluedbscaleconfigwidget.h"
#include "hl/dataview/hldataviewplugins.h"
#include "hl/dataview/model/hlconfigdataviewctl.h"
#include "hl/dataview/model/hlspectrumgraphconfig.h"
#include "hl/dataview/runtime/hldataviewexecui.h"
#include "hl/dataview/spectrumgraph/hlspectrumgraph.h"
#include "hl/dataview/spectrumgraph/hlspectrumgraphchannel.h"
#include "hl/dataview/spectrumgraph/hlspectrumgraphexecconfig.h"
#include "hl/dataview/spectrumgraph/hlspectrumgraphexecconfigdialog.h"
#include "hl/dataview/spectrumgraph/hlspectrumgraphloaderset.h"
#include "hl/dataview/spectrumgraph/hlspectrumgraphplot.h"
#include "hl/dataview/model/hltimegraphconfig.h"
#include "hl/dataview/timegraph/hltimegraph.h"
#include "hl/dataview/timegraph/hltimegraphexecconfigdialog.h"
#include "hl/dataview/timegraph/hltimegraphplot.h"
#include "hl/dataview/timegraph/hltimegraphvalueaxes.h"
#include "hl/widgets/units/hlunitvalueedit.h"
#include "platform/hwsim/hwsimrig.h"
#include "tests/app/appdbfixture.h"
#include "tests/app/apprecording.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestframes.h"
#include "tests/common/axwtestmodal.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace {
// The spectrum graph of a mode's data view, or null.
HLSpectrumGraph *spectrumGraph(HLDataviewExecStdUI *ui)
{
    // The first match wins, which is enough here because spectrumScript() adds a single spectrum
    // graph.
    for (HLDataviewVisualElement *element : ui->allElements())
        if (auto *graph = dynamic_cast<HLSpectrumGraph *>(element))
            return graph;
    return nullptr;
}

// The time graph of a mode's data view that plots channels (the script's own one has none), or null.
HLTimeGraph *timeGraph(HLDataviewExecStdUI *ui)
{
    // A graph whose plot has no channels yet counts as missing, so the callers ask only after the
    // mode or the viewer is there.
    for (HLDataviewVisualElement *element : ui->allElements())
        if (auto *graph = dynamic_cast<HLTimeGraph *>(element))
            if (graph->plot() && !graph->plot()->channels().isEmpty())
                return graph;
    return nullptr;
}

// The range of the time graph's first value axis as "lo..hi".
QString firstAxisRange(HLTimeGraph *graph)
{
    // An axis that does not exist gives an empty text. The limits are written in the short number
    // format: -2.0 and 2.0 become "-2..2".
    HLTimeGraphValueAxis *axis = graph->plot()->valueAxes()->axisById(0);
    return axis ? QString("%1..%2").arg(axis->axis()->range().lower).arg(axis->axis()->range().upper) : QString();
}

// Enters a fixed range the way the dialog's user does: autoscaling off, then each limit.
// setMinValue() and setMaxValue() take no argument, so the edit has to hold the number before the
// call.
void setScale(HLGraphAxisScaleConfigWidget *scale, double min, double max)
{
    scale->autoscaleBox()->setChecked(false);
    scale->minEdit()->setValue(min);
    scale->setMinValue();
    scale->maxEdit()->setValue(max);
    scale->setMaxValue();
}

// The largest point of the first trace as "key:value" rounded to 3 decimals, with its point count; "" without one.
QString peak(HLSpectrumGraph *graph)
{
    // A graph without a plot or traces gives "" and not a failure, so a QTRY comparison can keep
    // asking until the first spectrum has arrived.
    if (!graph || !graph->plot() || graph->plot()->traces().isEmpty())
        return QString();
    // A reference into the trace's own container, not a copy: it is good only for this call, as
    // new data may change the points once the event loop runs again.
    const QCPGraphDataContainer &data = *graph->plot()->traces().first()->graph()->data();
    if (data.isEmpty())
        return QString();
    auto best = data.constBegin();
    // The strict comparison keeps the first of several equal points, which is the one with the
    // lowest frequency.
    for (auto it = data.constBegin(); it != data.constEnd(); ++it)
        if (it->value > best->value)
            best = it;
    // Values that would round to zero are set to 0.0 first: -0.0003 would otherwise print as
    // "-0.000" and miss the expected "0.000". The text ends in "dB" even when the decibel scale is
    // off; the number is then a linear amplitude.
    return QString("%1 points, %2 Hz at %3 dB")
        .arg(data.size())
        .arg(best->key, 0, 'f', 3)
        .arg(std::abs(best->value) < 5e-4 ? 0.0 : best->value, 0, 'f', 3);
}
} // namespace

// A "Spectrum graph" of the demo rig's 50 Hz sine (the MBX310's channel 0 at 1 kHz, 200-point frames, a Hann
// window) in the real main window: live while recording, then recomputed from the recording in the data viewer.
class SpectrumGraphRun : public QObject
{
    Q_OBJECT

    AppTest::DbFixture m_db{QStringLiteral("axwtapp_spectrumgraph")};
    std::unique_ptr<HLBgTaskLauncher> m_launcher;
    std::unique_ptr<MainWindow> m_window;
    // The directory is deleted from disk together with this object, so it has to outlive whatever
    // records into it or reads from it.
    std::unique_ptr<QTemporaryDir> m_root;

    // The demo script with a periodic selector of 200 points, a Spectrum module and a spectrum graph on the main
    // page over every spectrum channel.
    AXWDbExperimentScript *spectrumScript(bool withTimeGraph = false)
    {
        // The script comes from the window's own facade, not from the fixture's, because the same
        // object is later passed to startExperimentMode().
        AXWDbControl *db = m_window->dbControl();
        AcqError err;
        AXWDbExperimentScript *script = AppTest::newScript(db, QStringLiteral("Spectrum"), err);
        if (!script)
            return nullptr;
        // The configuration is built in this local document. The script gets none of it before
        // saveToScript(), and the database none before saveScript().
        AXWExperimentConfig doc;
        HLConfig *cfg = doc.config();
        AppTest::addDemoDevices(cfg, err);
        HLConfigStorage *storage = HLConfigStorage::fromRoot(cfg);
        storage->setStoreDir(m_root->path());
        // Storing begins with the run itself, so the tests need no further action to have a
        // recording for the data viewer.
        storage->writeCtrl()->setWriteOnStart(true);
        HLFrameSelectorTimePeriodicConfig *selector = tstPeriodicSelector(*cfg);
        // Length and period are both 200 points, so the frames follow each other without gap or
        // overlap. At 1 kHz a frame lasts 0.2 s, which gives a bin width of 1000 / 200 = 5 Hz and
        // 200 / 2 + 1 = 101 bins. It holds ten whole periods of 50 Hz, so the line falls exactly
        // on a bin.
        selector->duration()->setCfgPointsMode(true);
        selector->duration()->setCfgPoints(200);
        selector->period()->setCfgPointsMode(true);
        selector->period()->setCfgPoints(200);
        auto *fft = qobject_cast<HLConfigProcChModuleWindowed *>(tstFrameModule(*cfg, QStringLiteral("FFT")));
        // The window type is picked by its id from the module's own list; if none matched, the
        // module would keep the type it has.
        for (const HLConfigMathWindowType *t : fft->window()->types())
            if (t->id() == QLatin1String("win_hanning"))
                fft->window()->setType(*t);
        auto *ctl = dynamic_cast<HLConfigDataviewCtl *>(cfg->module(HLConfig::moduleDataview()));
        HLConfigDataviewLayoutElement *element =
            ctl->defaultDataview()->windows().first()->pages().first()->layout()->addNewElement(
                HLPluginFamily<HLVisualElementPlugin>::instance().find(HLDataviewPlugins::spectrumGraphId()), err);
        if (!element)
            return nullptr;
        auto *graph = qobject_cast<HLSpectrumGraphConfig *>(element->elementConfig());
        // The input is set through its JSON form. "All" names no channel, so the script does not
        // depend on channel ids; with the demo devices it gives the two traces that
        // liveThenRecorded() counts.
        graph->input()->load(QJsonObject{{"Ref", QJsonObject{{"TypeKey", "All"}}}}, err);
        if (withTimeGraph) {
            HLConfigDataviewLayoutElement *timeElement =
                ctl->defaultDataview()->windows().first()->pages().first()->layout()->addNewElement(
                    HLPluginFamily<HLVisualElementPlugin>::instance().find(HLDataviewPlugins::timeGraphId()), err);
            if (!timeElement)
                return nullptr;
            qobject_cast<HLTimeGraphConfig *>(timeElement->elementConfig())
                ->input()
                ->load(QJsonObject{{"Ref", QJsonObject{{"TypeKey", "All"}}}}, err);
        }
        // The document takes over the script's guid before it is written back, so the saved
        // content and the script carry the same identity.
        doc.info()->setGuid(script->guid());
        doc.info()->setName(QStringLiteral("Spectrum"));
        doc.saveToScript(script);
        db->saveScript(script, err);
        // A failed save gives null as well, so a caller needs only one check before it starts the
        // mode.
        return err.isSuccess() ? script : nullptr;
    }

private slots:
    void initTestCase() { m_db.initCase(); }
    void cleanupTestCase() { m_db.cleanupCase(); }
    void init()
    {
        m_root = std::make_unique<QTemporaryDir>();
        // The simulated rig runs in real time: a spectrum needs 0.2 s of samples, so the tests
        // have to wait for data.
        AppTest::openRecordingWindow(m_db, HwSim::Clock::RealTime, m_launcher, m_window);
    }
    void cleanup()
    {
        // The window goes first: it may still have files open in the folder that the next line
        // deletes.
        AppTest::closeRunningWindow(m_window, m_launcher);
        m_root.reset();
    }

    // While recording the graph shows one line at 50 Hz (bin 10 of df 5) at 0 dB over 101 bins; the data viewer
    // shows the same line for the view's start.
    void liveThenRecorded()
    {
        AXWDbExperimentScript *script = spectrumScript();
        QVERIFY(script);
        m_window->startExperimentMode(script);
        // The mode is not ready when startExperimentMode() returns. Its data view and graphs are
        // fetched only after this wait.
        QTRY_VERIFY_WITH_TIMEOUT(AppTest::executionReady(m_window.get()), 60000);
        AXWExperimentExecution *mode = AppTest::executionMode(m_window.get());
        HLSpectrumGraph *live = spectrumGraph(mode->dataviewUi());
        QVERIFY(live);
        // A live plot has no loaders, as its spectra come from the running acquisition. The
        // viewer's plot, checked further down, has one for each trace.
        QVERIFY(!live->plot()->loaders());
        QCOMPARE(live->plot()->traces().size(), 2);
        mode->startAction()->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(mode->state(), 5, 60000);
        const QString line = QStringLiteral("101 points, 50.000 Hz at 0.000 dB");
        QTRY_COMPARE_WITH_TIMEOUT(peak(live), line, 60000);
        // At least 600 ms are acquired before the stop, the length of three frames, so the
        // recording has whole frames for the viewer to compute from.
        QTRY_VERIFY_WITH_TIMEOUT(mode->dataviewUi()->refreshTimer()->lastAcqTime() >= HLRelTime::fromMs(600), 60000);
        QVERIFY(live->widget()->grab().save(QDir::current().filePath(QStringLiteral("spectrumgraph-live.png"))));
        mode->stopAction()->trigger();

        QTRY_VERIFY_WITH_TIMEOUT(AppTest::dataViewer(m_window.get()), 60000);
        HLSpectrumGraph *viewed = spectrumGraph(AppTest::dataViewer(m_window.get())->dataviewUi());
        // From here on live is compared only as an address and not followed, since its data view
        // may have gone with the execution mode.
        QVERIFY(viewed && viewed != live);
        QVERIFY(viewed->plot()->loaders());
        // QCOMPARE wants the same type on both sides, hence the cast of size() to int.
        QCOMPARE(int(viewed->plot()->loaders()->loaders().size()), 2);
        QTRY_COMPARE_WITH_TIMEOUT(peak(viewed), line, 60000);
        QVERIFY(viewed->widget()->grab().save(QDir::current().filePath(QStringLiteral("spectrumgraph-viewer.png"))));
    }

    // During a live run the plots' context actions open the run-time settings: "Change y scale..." sets the time
    // graph to -2..2, "Change axes scale..." turns the decibel scale off; both redraw at once, and the next data view
    // (the data viewer after the run) starts from the configured scales again.
    void runTimeSettingsLive()
    {
        AXWDbExperimentScript *script = spectrumScript(true);
        QVERIFY(script);
        m_window->startExperimentMode(script);
        QTRY_VERIFY_WITH_TIMEOUT(AppTest::executionReady(m_window.get()), 60000);
        AXWExperimentExecution *mode = AppTest::executionMode(m_window.get());
        HLSpectrumGraph *spectrum = spectrumGraph(mode->dataviewUi());
        HLTimeGraph *time = timeGraph(mode->dataviewUi());
        QVERIFY(spectrum && time);
        mode->startAction()->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(mode->state(), 5, 60000);
        // Waiting for the decibel line first makes sure that the change checked below comes from
        // the dialog and not from a graph that is still empty.
        QTRY_COMPARE_WITH_TIMEOUT(peak(spectrum), QStringLiteral("101 points, 50.000 Hz at 0.000 dB"), 60000);

        // trigger() would work even if the plot did not offer the action, so its presence among
        // the plot's actions is checked separately.
        QVERIFY(time->plot()->actions().contains(time->graphWidget()->configAction()));
        // The handler has to be set before trigger(), which opens the dialog and returns only
        // after it is closed. The handler runs in between and ends the dialog with OK.
        whenModal([](QDialog *d) {
            auto *dialog = qobject_cast<HLTimeGraphExecConfigDialog *>(d);
            QVERIFY(dialog);
            setScale(dialog->configWidget()->axesWidget()->scaleEditor(), -2, 2);
            dialog->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        });
        time->graphWidget()->configAction()->trigger();
        // Compared without a wait: the new range has to be in place as soon as the dialog has
        // closed.
        QCOMPARE(firstAxisRange(time), QStringLiteral("-2..2"));

        QVERIFY(spectrum->plot()->actions().contains(spectrum->graphWidget()->configAction()));
        whenModal([](QDialog *d) {
            auto *dialog = qobject_cast<HLSpectrumGraphExecConfigDialog *>(d);
            QVERIFY(dialog);
            dialog->configWidget()->valueAxisDbScale()->enabledBox()->setChecked(false);
            // The limits 0 to 2 are meant for the linear amplitudes that replace the decibels. One
            // OK applies both changes.
            setScale(dialog->configWidget()->valueAxisScale(), 0, 2);
            dialog->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        });
        spectrum->graphWidget()->configAction()->trigger();
        // Linear amplitudes: the line stays at 50 Hz, no longer at 0 dB.
        QTRY_VERIFY_WITH_TIMEOUT(peak(spectrum).startsWith("101 points, 50.000 Hz at ") &&
                                     !peak(spectrum).endsWith(" at 0.000 dB"),
                                 60000);
        // Looks at the setting itself as well, since the peak's text shows only its effect on the
        // points.
        QVERIFY(!spectrum->plot()->execConfig()->valueAxis.dbScale->isEnabled());
        QVERIFY(m_window->grab().save(
            QDir::current().filePath(QStringLiteral("graphs-runtime-settings.png"))));
        mode->stopAction()->trigger();

        QTRY_VERIFY_WITH_TIMEOUT(AppTest::dataViewer(m_window.get()), 60000);
        // The viewer has a data view of its own, so both graphs are looked up again; the pointers
        // from the live run do not lead to them.
        HLDataviewExecStdUI *viewer = AppTest::dataViewer(m_window.get())->dataviewUi();
        HLSpectrumGraph *viewedSpectrum = spectrumGraph(viewer);
        HLTimeGraph *viewedTime = timeGraph(viewer);
        QVERIFY(viewedSpectrum && viewedTime);
        // The dialog changed the run-time settings of the live plot, not the script. The viewer's
        // plot has its own settings, made from the configuration, where the decibel scale is on.
        QVERIFY(viewedSpectrum->plot()->execConfig()->valueAxis.dbScale->isEnabled());
        QVERIFY(firstAxisRange(viewedTime) != QStringLiteral("-2..2"));
    }
};

// Opening the script database takes the server-wide lock "axwdbupdate".
AXW_TEST_RESOURCE_LOCK(axwdbupdate);
AXW_TEST_CLASS(SpectrumGraphRun)
#include "tst_spectrumgraphrun.moc"
