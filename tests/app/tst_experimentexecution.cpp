/*
 * Runs whole experiments through the real main window on simulated hardware and checks what each
 * run leaves in the window, in the AXW_Experiments table and in a temporary storage root. The
 * usual path is a stored script, startExperimentMode(), a wait until the devices are ready, the
 * start action, state 5, the stop action and then the data viewer, whose store control saves or
 * drops the results. Message boxes and dialogs are modal, so an answerer has to exist before the
 * call that opens them. init() and cleanup() give each test its own window and root, and the
 * expected names count on numbering that starts at 1. A second, smaller class checks how the
 * choice between experiment and preview is restored from the settings.
 */
#include "acq/mbx/mbx610/acqmbx610config.h"
#include "app/axwdbcontrol.h"
#include "app/axwdbexperiment.h"
#include "app/axwdbexperimentscript.h"
#include "app/axwexperimentconfig.h"
#include "app/axwexperimentinfoconfig.h"
#include "app/dataviewer/axwstoragedataviewer.h"
#include "app/experiment/axwexperimentexecution.h"
#include "app/experiment/axwexperimentmode.h"
#include "app/experiment/experimentmodeselectionwidget.h"
#include "app/mainwindow.h"
#include "app/recording/experimentfinishdialog.h"
#include "app/recording/experimentstoragedirconfigwidget.h"
#include "app/recording/experimentstorecontrol.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/config/hlconfig.h"
#include "hl/config/values/hlconfigtimeoptionallen.h"
#include "hl/core/hlbgtasklauncher.h"
#include "hl/dataview/runtime/hldataviewrefreshtimer.h"
#include "hl/dataview/runtime/hldataviewstoragemanualwritectrl.h"
#include "hl/dataview/timegraph/hltimegraph.h"
#include "hl/dataview/timegraph/hltimegraphexecconfigdialog.h"
#include "hl/edit/hlbgerrorsviewctl.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlconfigstoragewritectrl.h"
#include "hl/storage/remote/hlconfigremoteudp.h"
#include "hl/widgets/edits/hlactioncombobox.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/hlmenutoolbarctl.h"
#include "platform/hwsim/hwsimrig.h"
#include "tests/app/appdbfixture.h"
#include "tests/app/apprecording.h"
#include "tests/app/apprecordingread.h"
#include "tests/app/apprig.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestdb.h"
#include "tests/common/axwtestmessagebox.h"
#include "tests/common/axwtestmodal.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QUdpSocket>

#include <memory>

namespace {
// The title when neither a script nor an experiment is named. The other expected titles append
// their text to it, and removalsEmptyTheMode() compares with it alone.
QString bareTitle()
{
    return QCoreApplication::applicationName() + QStringLiteral(" - ") + QCoreApplication::applicationVersion();
}

// Compared for equality with the text of the message box in two tests, so it has to match the
// application's message character by character.
const QString executingText =
    QStringLiteral("Experiment is executing. Your must stop experiment before exit or change programm mode!");

} // namespace

// The experiment execution mode in the real main window, on the demo rig, against the test server.
class ExperimentExecution : public QObject
{
    Q_OBJECT

    AppTest::DbFixture m_db{QStringLiteral("axwtapp_experiment")};
    // Filled by openRecordingWindow() in init() and taken down together with the window by
    // closeRunningWindow() in cleanup().
    std::unique_ptr<HLBgTaskLauncher> m_launcher;
    std::unique_ptr<MainWindow> m_window;
    // A new directory for every test, because the tests expect fixed names such as "0000000001" in
    // it and some check that it stays empty.
    std::unique_ptr<QTemporaryDir> m_root;

    // These accessors ask the window again on each call and keep nothing, because a run replaces
    // the execution mode by the data viewer. The result can be null, so the tests check it or wait
    // for it before they use it.
    AXWDbControl *db() const { return m_window->dbControl(); }
    AXWExperimentExecution *mode() const { return AppTest::executionMode(m_window.get()); }
    AXWStorageDataViewer *viewer() const { return AppTest::dataViewer(m_window.get()); }
    QString root() const { return m_root->path(); }
    // Reads over the fixture's admin access rather than through the window's database control, so
    // it shows what is really in the table and not what the application holds in memory. The %1 in
    // the statement becomes the name of the test database.
    QVariant value(const QString &sql) { return m_db.adminValue(sql.arg(m_db.dbName)); }
    int experimentRows() { return value(QStringLiteral("SELECT COUNT(*) FROM %1.AXW_Experiments")).toInt(); }

    // A stored script over the demo rig's MBX310, recording to the test's storage root.
    AXWDbExperimentScript *storedScript(const QString &name, bool writeOnStart = true)
    {
        // With writeOnStart false a run acquires data but writes nothing until something else
        // starts the writing. The empty run and the remote start depend on that.
        return AppTest::storedDemoScript(db(), name, root(), writeOnStart);
    }

    bool ready() { return AppTest::executionReady(m_window.get()); }

    // A stored script "Demo" in a new mode whose devices are ready; null when it did not get there.
    AXWDbExperimentScript *readyDemoScript()
    {
        AXWDbExperimentScript *script = storedScript(QStringLiteral("Demo"));
        if (!script)
            return nullptr;
        m_window->startExperimentMode(script);
        // A refused mode leaves mode() null, so that is tested before the wait. Null therefore
        // stands for a refused mode as well as for devices that were not ready within 60 seconds,
        // and callers need a single QVERIFY.
        return mode() && QTest::qWaitFor([this] { return ready(); }, 60000) ? script : nullptr;
    }

    // Callers use it straight after startExperimentMode() and look at the outcome right behind it,
    // so it has to cover the wait for the devices, the run of about ms milliseconds and its end.
    void record(int ms) { AppTest::recordRun(m_window.get(), ms); }

    // The recorded run of a new mode on script, handed over to the data viewer.
    AXWDbExperiment *recordedExperiment(AXWDbExperimentScript *script)
    {
        // This may replace a data viewer that is still open, so the results shown there should be
        // settled first. storingRefusesAnotherExperimentsDirectory() saves its first run before it
        // comes here again.
        m_window->startExperimentMode(script);
        if (!mode())
            return nullptr;
        record(500);
        // The returned experiment has a record but its results are still unsaved. A null viewer
        // means that the run was not handed over, as after a preview.
        return viewer() ? viewer()->experiment() : nullptr;
    }

    // The recorded run of script, stored on leaving the mode (null when it is not).
    AXWDbExperiment *storedExperiment(AXWDbExperimentScript *script)
    {
        AXWDbExperiment *recorded = recordedExperiment(script);
        if (!recorded)
            return nullptr;
        // Leaving the mode with unsaved results opens the save question, then the finish dialog,
        // then a confirmation. Both answerers must be in place before setMode(), which returns
        // only when all of these are closed.
        MessageBoxAnswerer yes(QMessageBox::Yes);
        ModalAnswerer<ExperimentFinishDialog> finish([](ExperimentFinishDialog *d) { d->accept(); });
        // The pointer is used after the viewer is gone: the resume tests pass it on to
        // startExperimentResume().
        return m_window->setMode(nullptr) ? recorded : nullptr;
    }

    // The segment directories of every channel under an experiment's data directory.
    static int segmentCount(const QString &dir)
    {
        int n = 0;
        // Finds each directory called "segments" below chs and adds up the directories directly
        // inside it. Two channels with one segment each give 2, and a second segment in both gives
        // 4. Without a chs directory the loop does not run and the result is 0.
        QDirIterator it(dir + QStringLiteral("/chs"), {QStringLiteral("segments")}, QDir::Dirs,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            n += QDir(it.next()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
        return n;
    }

private slots:
    void initTestCase() { m_db.initCase(); }
    void cleanupTestCase() { m_db.cleanupCase(); }

    void init()
    {
        // The root is there before any script is stored, because storedScript() writes its path
        // into the script's configuration.
        m_root = std::make_unique<QTemporaryDir>();
        // The simulated clock is handed over again for each test, so a test that wants another one
        // sets it at its own beginning.
        AppTest::openRecordingWindow(m_db, HwSim::Clock::Fast, m_launcher, m_window);
    }

    void cleanup()
    {
        // Faults go first, so that one left in place, like the repeating one in
        // failedRestartKeepsNoRecord(), does not disturb the closing or the next test. The window
        // is closed before the root is deleted, since a run that is still going could write there.
        HwSim::clearFaults();
        AppTest::closeRunningWindow(m_window, m_launcher);
        m_root.reset();
    }

    // A recorded run keeps a new record with its directory; the next run gets the next free directory.
    void recordedRunsGetRecordsAndDirectories()
    {
        // Two seconds of the rig's real time, so the recorded intervals span them too.
        HwSim::setClock(HwSim::Clock::RealTime);
        // The run writes on start, so it has recorded data by the time it is stopped.
        AXWDbExperimentScript *script = storedScript(QStringLiteral("Demo"));
        QVERIFY(script);
        m_window->startExperimentMode(script);
        QVERIFY(mode());
        QCOMPARE(m_window->windowTitle(), bareTitle() + QStringLiteral(". Experiment execution for script 'Demo'"));
        QTRY_VERIFY_WITH_TIMEOUT(ready(), 60000);
        QVERIFY(!mode()->stopAction()->isEnabled());

        mode()->startAction()->trigger();
        // The states these tests meet are 0 without a script, 1 while initializing, 2 when ready
        // to start, 5 while running, 7 after a run has ended and 8 when the initialization failed.
        QTRY_COMPARE_WITH_TIMEOUT(mode()->state(), 5, 60000);
        // While it runs the window cannot be left and nothing else can be chosen.
        QVERIFY(!mode()->startAction()->isEnabled());
        QVERIFY(!mode()->configurationAction()->isEnabled());
        QVERIFY(!mode()->modeSelection()->comboBox()->isEnabled());
        // Waits for the time reached by the acquired data, not for time on the wall clock. The run
        // is stopped only after 2000 ms of data, which is what makes the length check on the
        // viewer's session below hold.
        QTRY_VERIFY_WITH_TIMEOUT(
            mode()->dataviewUi()->refreshTimer()->lastAcqTime() >= HLRelTime::fromMs(2000), 60000);
        mode()->stopAction()->trigger();
        // The results go to the data viewer.
        QTRY_VERIFY_WITH_TIMEOUT(viewer(), 60000);

        AXWDbExperiment *first = viewer()->experiment();
        QVERIFY(first);
        // The directory name is the experiment's number padded with zeros to ten digits, so number
        // 1 gives "0000000001".
        const QString dir = root() + QStringLiteral("/0000000001");
        QCOMPARE(first->name(), QStringLiteral("Experiment 1"));
        // Stored paths may differ in separators or a trailing slash, so both sides are compared in
        // their cleaned form.
        QCOMPARE(QDir::cleanPath(first->dataDir()), dir);
        QVERIFY(QFileInfo::exists(dir + QStringLiteral("/storesession.hlinfo")));
        // The demo script records two channels, and each has its own directory under chs.
        QCOMPARE(QDir(dir + QStringLiteral("/chs")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
        // No WHERE is needed while the table has a single row. Once there are two, the queries
        // select by Number.
        QCOMPARE(value(QStringLiteral("SELECT Name FROM %1.AXW_Experiments")).toString(), QStringLiteral("Experiment 1"));
        QCOMPARE(QDir::cleanPath(value(QStringLiteral("SELECT DataDir FROM %1.AXW_Experiments")).toString()), dir);
        QVERIFY(value(QStringLiteral("SELECT StartTime FROM %1.AXW_Experiments")).toDateTime().isValid());
        QVERIFY(viewer()->session()->timeResolver().totalLength() >= HLRelTime::fromMs(2000));
        // This title has no asterisk although the results are not saved yet. The execution title
        // does have one, see reloadAsksForUnsavedResults().
        QCOMPARE(m_window->windowTitle(),
                 bareTitle() + QStringLiteral(". Experiment 'Experiment 1' (script 'Demo') data view"));
        QVERIFY(viewer()->executeAction()->isEnabled());
        // Leaves a picture of the window in the current directory for a person to look at. The
        // test only requires that it could be written.
        QVERIFY(m_window->grab().save(QDir::current().filePath(QStringLiteral("axw-experiment-run.png"))));

        // A new experiment settles the results (stored unchanged) and records into the next free directory: the
        // foreign one of that number is taken.
        const QString foreign = root() + QStringLiteral("/0000000002");
        // Occupies the name that number 2 would get, and puts a file in it so that the test can
        // tell later whether it was left alone.
        QVERIFY(QDir().mkpath(foreign));
        QFile other(foreign + QStringLiteral("/notes.txt"));
        QVERIFY(other.open(QIODevice::WriteOnly) && other.write("x") == 1);
        other.close();
        {
            // The answerers live only in this block, so they cannot answer or count boxes of the
            // second run.
            MessageBoxAnswerer yes(QMessageBox::Yes);
            ModalAnswerer<ExperimentFinishDialog> finish([](ExperimentFinishDialog *d) { d->accept(); });
            // The trigger passes through the save question and the finish dialog, and after that a
            // new execution mode takes the viewer's place. The dialog is accepted unchanged, so
            // the first run keeps its name and directory.
            viewer()->executeAction()->trigger();
            QTRY_VERIFY_WITH_TIMEOUT(mode(), 60000);
            QCOMPARE(finish.seen, 1);
            // Two boxes are expected, the question before the finish dialog and the confirmation
            // after it.
            QCOMPARE(yes.boxes.size(), 2);
            QCOMPARE(yes.boxes.at(0).title, QStringLiteral("Unsaved experiment result"));
            QCOMPARE(yes.boxes.at(0).text,
                     QStringLiteral("There is unsaved last experiment results!\nDo you want save them?"));
            QCOMPARE(yes.boxes.at(0).defaultButton, QMessageBox::Yes);
            QCOMPARE(yes.boxes.at(1).text, QStringLiteral("Experiment results were stored in database successfully"));
        }
        // The row exists from the start of the run. IsSaved becomes 1 only when the results are
        // stored through the finish dialog.
        QCOMPARE(value(QStringLiteral("SELECT IsSaved FROM %1.AXW_Experiments WHERE Number = 1")).toInt(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(ready(), 60000);
        mode()->startAction()->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(mode()->state(), 5, 60000);
        // Read while the run is going, when the record and its directory are already settled.
        AXWDbExperiment *second = mode()->experiment();
        QVERIFY(second && second != first);
        QCOMPARE(second->name(), QStringLiteral("Experiment 2"));
        // Number 2 would use "0000000002", but that directory exists, so the suffix "-2" is added.
        // The name in the record stays "Experiment 2", because only the directory was taken.
        QCOMPARE(QDir::cleanPath(second->dataDir()), root() + QStringLiteral("/0000000002-2"));
        QVERIFY(QFileInfo::exists(foreign + QStringLiteral("/notes.txt")));
        mode()->stopAction()->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(viewer(), 60000);
    }

    // A number whose name another experiment took gets a suffix, so the record can be stored.
    void takenNameGetsASuffix()
    {
        AXWDbExperimentScript *script = storedScript(QStringLiteral("Demo"));
        QVERIFY(script);
        // This record takes number 1 but is given the name that belongs to number 2. The next run
        // gets number 2, finds "Experiment 2" in use and becomes "Experiment 2 2".
        AXWDbExperiment *renamed = db()->addExperiment(script);
        QVERIFY(renamed);
        renamed->setName(QStringLiteral("Experiment 2"));
        AcqError err;
        // Saved before the run, so that the name is taken in the database and not just in memory.
        db()->saveExperiment(renamed, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        AXWDbExperiment *recorded = recordedExperiment(script);
        QVERIFY(recorded);
        QCOMPARE(recorded->number(), 2);
        QCOMPARE(recorded->name(), QStringLiteral("Experiment 2 2"));
        // The record was stored under the name with the suffix, not only renamed in memory.
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM %1.AXW_Experiments WHERE Name = 'Experiment 2 2'")).toInt(), 1);
    }

    // A preview records nothing and keeps no record; the choice is the next mode's too.
    void previewKeepsNothing()
    {
        AXWDbExperimentScript *script = storedScript(QStringLiteral("Demo"));
        QVERIFY(script);
        m_window->startExperimentMode(script);
        QVERIFY(mode());
        // Addresses are compared because currentMode() refers to the shared mode objects. An equal
        // copy would not pass.
        QCOMPARE(&mode()->modeSelection()->currentMode(), &AXWExperimentMode::execMode());
        QMenu *modes = m_window->toolActions()->menu(QStringLiteral("experiment-exec-mode"));
        QVERIFY(modes);
        // The menu must hold the same QAction objects as the selection, in the same order, so a
        // choice made in one place shows in the other.
        QCOMPARE(modes->actions(), mode()->modeSelection()->actions());
        // Index 0 is the experiment and index 1 the preview; ExperimentModeSelection checks this
        // order by the texts of the actions.
        mode()->modeSelection()->actions().at(1)->trigger();
        QCOMPARE(&mode()->modeSelection()->currentMode(), &AXWExperimentMode::previewMode());
        record(500);
        QCOMPARE(mode()->experiment(), nullptr);
        QCOMPARE(experimentRows(), 0);
        // Hidden entries are not looked for, but no numbered directory and no file may have
        // appeared.
        QVERIFY(QDir(root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        QCOMPARE(m_window->windowTitle(), bareTitle() + QStringLiteral(". Experiment execution for script 'Demo'"));
        // Gives a late change of state time to happen. After a preview the mode stays in state 7
        // with the start enabled, while an experiment that recorded nothing goes back to state 2.
        QTest::qWait(100);
        QCOMPARE(mode()->state(), 7);
        QVERIFY(mode()->startAction()->isEnabled());

        // No answerer is set up here, as leaving after a preview has nothing to ask about.
        QVERIFY(m_window->setMode(nullptr));
        m_window->startExperimentMode(script);
        QVERIFY(mode());
        QCOMPARE(&mode()->modeSelection()->currentMode(), &AXWExperimentMode::previewMode());
    }

    // A run that recorded nothing leaves no record and no directory; the devices are made ready again.
    void emptyRunIsDropped()
    {
        // Without writing on start, and with nobody starting it by hand, this run acquires data
        // but records none.
        AXWDbExperimentScript *script = storedScript(QStringLiteral("Demo"), false);
        QVERIFY(script);
        m_window->startExperimentMode(script);
        QVERIFY(mode());
        QTRY_VERIFY_WITH_TIMEOUT(ready(), 60000);
        mode()->startAction()->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(mode()->state(), 5, 60000);
        // The record is made at the start, before it is known whether anything will be recorded.
        // That is why an empty run has something to remove.
        QCOMPARE(experimentRows(), 1);
        mode()->stopAction()->trigger();
        // The removal follows some time after the stop action, so the count is polled rather than
        // read once.
        QTRY_COMPARE_WITH_TIMEOUT(experimentRows(), 0, 60000);
        QCOMPARE(mode()->experiment(), nullptr);
        // State 2 and not 7: the devices were initialized again and the next start can follow
        // directly.
        QTRY_COMPARE_WITH_TIMEOUT(mode()->state(), 2, 60000);
        QVERIFY(mode()->startAction()->isEnabled());
        QVERIFY(!QFileInfo::exists(root() + QStringLiteral("/0000000001")));
    }

    // The experiment's scheme takes the UDP remote control: a run that does not write on start records once a
    // "start" command arrives, and its results are kept.
    void remoteStartRecords()
    {
        // Tells whether some other socket holds the port by trying to bind it without sharing. The
        // trial socket closes when the lambda returns, so a free port is free again afterwards.
        const auto portTaken = [](quint16 port) {
            QUdpSocket s;
            return !s.bind(QHostAddress::AnyIPv4, port, QUdpSocket::DontShareAddress);
        };
        QUdpSocket probe;
        // Binding to port 0 lets the system pick a free port. The probe is closed before the run,
        // as the remote control could not bind the port otherwise.
        QVERIFY(probe.bind(QHostAddress::AnyIPv4, 0, QUdpSocket::DontShareAddress));
        const quint16 port = probe.localPort();
        probe.close();
        AXWDbExperimentScript *script = storedScript(QStringLiteral("Remote"), false);
        QVERIFY(script);
        {
            // The configuration is edited in a document of its own: read from the script, changed,
            // written back into the script object and only then stored in the database.
            AXWExperimentConfig doc;
            AcqError err;
            doc.loadFromScript(script, err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
            HLConfigRemoteUdp *udp = HLConfigRemoteUdp::fromRoot(doc.config());
            auto *point = new HLConfigUdpListenPoint(doc.config());
            // The number chosen by the probe ties the test's datagram to the listener in the
            // experiment's configuration.
            point->setPort(port);
            udp->recv()->insertListenPoint(point, -1);
            udp->recv()->setEnabled(true);
            doc.saveToScript(script);
            db()->saveScript(script, err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        }
        // Bytes in the recorded segments of every channel.
        const QString dir = root() + QStringLiteral("/0000000001");
        // Adds up the sizes of all segdata.dat files. The result is 0 both when the files are
        // empty and when there is no chs directory yet, so it can be called at any moment of the
        // run.
        const auto recorded = [&] {
            qint64 bytes = 0;
            QDirIterator it(dir + QStringLiteral("/chs"), {QStringLiteral("segdata.dat")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                it.next();
                bytes += it.fileInfo().size();
            }
            return bytes;
        };
        m_window->startExperimentMode(script);
        QVERIFY(mode());
        QTRY_VERIFY_WITH_TIMEOUT(ready(), 60000);
        mode()->startAction()->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(mode()->state(), 5, 60000);
        // A datagram sent to a port nobody listens on is lost and is not sent again, so the
        // command has to wait until the listener holds the port.
        QTRY_VERIFY_WITH_TIMEOUT(portTaken(port), 60000);
        // The run is in state 5 and has still written nothing, so the bytes found later come from
        // the command.
        QCOMPARE(recorded(), 0);
        QUdpSocket remote;
        // The 5 is the length of "start". It proves only that the datagram was sent; the growing
        // files below prove that it was acted on.
        QCOMPARE(remote.writeDatagram("start", QHostAddress::LocalHost, port), qint64(5));
        QTRY_VERIFY_WITH_TIMEOUT(recorded() > 0, 60000);
        mode()->stopAction()->trigger();
        // The recording goes on to the data viewer.
        QTRY_VERIFY_WITH_TIMEOUT(viewer(), 60000);
        QVERIFY(viewer()->experiment());
        QCOMPARE(QDir::cleanPath(viewer()->experiment()->dataDir()), dir);
        QCOMPARE(experimentRows(), 1);
    }

    // An MBX610 counter channel is enabled only with its analog channel, which gives the run its clock: writing on
    // start records the analog channel (counters are not stored) on its moving time grid, and the maximum session
    // length ends the run.
    void counterRunRecords()
    {
        // Puts the counter rig in place before the mode opens any devices.
        QString error;
        QVERIFY2(AppTest::loadMbx610CounterRig(&error), qPrintable(error));
        AcqError err;
        // A new script with no server, crate or device in it, unlike storedScript(). The block
        // below builds the whole configuration and stores it.
        AXWDbExperimentScript *script = AppTest::newScript(db(), QStringLiteral("Counter"), err);
        QVERIFY2(script, qPrintable(err.text()));
        {
            AXWExperimentConfig doc;
            AppTest::addServer(doc.config(), err);
            AppTest::addCrate(doc.config(), QStringLiteral("CRC"), err);
            HLConfigDevice *device =
                AppTest::addMbx610Counters(doc.config(), QStringLiteral("CRC"), 3, QStringLiteral("610-C"), 1, err);
            // The same err is passed through the calls above, so its text can name a failure of an
            // earlier step when no device comes back.
            QVERIFY2(device, qPrintable(err.text()));
            const QList<HLConfigChannelCntrIn *> counters = device->channelsOf<HLConfigChannelCntrIn>();
            QVERIFY(!counters.isEmpty() && counters.first()->isEnabled());
            // The plain cast relies on the device having been added by addMbx610Counters() just
            // above.
            auto *cfg = static_cast<Acq::MBX610Config *>(device->devConfig().data());
            // Switching off analog channel 0 shows on the counter at once. After it is switched on
            // again, update() is called before the counter is checked.
            cfg->mbx610AdcConfig()->adcSetChEnabled(0, false);
            QVERIFY(!counters.first()->isEnabled());
            cfg->mbx610AdcConfig()->adcSetChEnabled(0, true);
            cfg->update();
            QVERIFY(counters.first()->isEnabled());
            HLConfigStorage *storage = HLConfigStorage::fromRoot(doc.config());
            storage->setStoreDir(root());
            // Writing begins with the run and is limited to 1500 ms, so this run needs neither a
            // write command nor a stop.
            storage->writeCtrl()->setWriteOnStart(true);
            storage->writeCtrl()->maxSessionLen()->setEnabled(true);
            // The length is set as a raw count of time units, so the 1500 ms are converted through
            // HLRelTime.
            storage->writeCtrl()->maxSessionLen()->setLenValue(HLRelTime::fromMs(1500).fractCnt());
            // This document was not loaded from the script, so the script's guid and name are
            // entered by hand.
            doc.info()->setGuid(script->guid());
            doc.info()->setName(script->name());
            doc.saveToScript(script);
            db()->saveScript(script, err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        }
        m_window->startExperimentMode(script);
        QVERIFY(mode());
        QTRY_VERIFY_WITH_TIMEOUT(ready(), 60000);
        mode()->startAction()->trigger();
        // No stop: the maximum length ends the run and hands it to the data viewer.
        QTRY_VERIFY_WITH_TIMEOUT(viewer(), 60000);
        QVERIFY(viewer()->experiment());
        // The limit must not cut the session short: the whole 1500 ms have to be there.
        QVERIFY(viewer()->session()->timeResolver().totalLength() >= HLRelTime::fromMs(1500));

        const QMap<QString, AppTest::RecordedChannel> channels =
            AppTest::readRecording(viewer()->experiment()->dataDir());
        // The complete list of channels is compared, so a stored counter channel would fail here
        // as well as a missing analog one.
        QCOMPARE(channels.keys(), QStringList({QStringLiteral("ch_dev_Device3_chinst_AdcCh1")}));
        const AppTest::RecordedChannel &c = channels.first();
        // A single segment means that the recording was not interrupted, and a positive dt that
        // the samples lie on a time grid.
        QVERIFY(c.segments == 1 && c.dt > 0 && c.samples.size() > 1);
        // The samples have to span 1000 ms and not the full 1500, which leaves room at both ends
        // of the session.
        QVERIFY(c.samples.last().time - c.samples.first().time >= HLRelTime::fromMs(1000).fractCnt());
        // Each time must be greater than the one before, so a repeated time fails too. The message
        // gives the index of the first bad sample.
        for (int i = 1; i < c.samples.size(); ++i)
            QVERIFY2(c.samples.at(i).time > c.samples.at(i - 1).time, qPrintable(QString::number(i)));
    }

    // The mode cannot be left while the launcher works.
    void leavingWhileExecutingIsRefused_data()
    {
        // The value is both the state to reach and the switch for how to reach it: 1 slows the
        // opening of the device, 5 starts a run.
        QTest::addColumn<int>("state");
        QTest::newRow("initializing") << 1;
        QTest::newRow("running") << 5;
    }
    void leavingWhileExecutingIsRefused()
    {
        QFETCH(int, state);
        AXWDbExperimentScript *script = storedScript(QStringLiteral("Demo"));
        QVERIFY(script);
        // The opening of the device is held up for 3000 ms, so that state 1 lasts long enough to
        // be observed. It has to be set before the mode starts, because the mode begins to open
        // devices by itself.
        if (state == 1)
            HwSim::setOpenDelay(QStringLiteral("CN16-0001/1"), 3000);
        m_window->startExperimentMode(script);
        QVERIFY(mode());
        if (state == 5) {
            QTRY_VERIFY_WITH_TIMEOUT(ready(), 60000);
            mode()->startAction()->trigger();
        }
        QTRY_COMPARE_WITH_TIMEOUT(mode()->state(), state, 60000);
        {
            MessageBoxAnswerer ok;
            // The refusal comes as a return value and as one message box, and the mode must still
            // be there afterwards.
            QVERIFY(!m_window->setMode(nullptr));
            QCOMPARE(ok.boxes.size(), 1);
            QCOMPARE(ok.boxes.at(0).text, executingText);
            QCOMPARE(ok.boxes.at(0).title, QStringLiteral("Error"));
        }
        QVERIFY(mode());
        // Takes the delay away again, so that it does not slow whatever opens the device next.
        HwSim::setOpenDelay(QStringLiteral("CN16-0001/1"), 0);
    }

    // While a start waits for the database (the record being saved), the window still takes clicks: a second
    // start and leaving the mode are refused, and the first start records into its own record and directory.
    void startWaitingForTheDatabaseIsNotDisturbed_data()
    {
        QTest::addColumn<bool>("leave");
        QTest::newRow("second start") << false;
        QTest::newRow("leave the mode") << true;
    }
    void startWaitingForTheDatabaseIsNotDisturbed()
    {
        QFETCH(bool, leave);
        QVERIFY(readyDemoScript());
        // Every update of an experiment row now takes 1.5 seconds longer, which opens a window in
        // the middle of the start. The result of SLEEP is put into a variable because a trigger
        // may not return a result set.
        QSqlQuery slow(m_db.admin);
        QVERIFY2(slow.exec(QStringLiteral("CREATE TRIGGER %1.axw_slow BEFORE UPDATE ON %1.AXW_Experiments FOR EACH ROW "
                                          "SET @axw_slept = SLEEP(1.5)")
                               .arg(m_db.dbName)),
                 qPrintable(slow.lastError().text()));
        // The session has its directory once the record is being saved.
        bool fired = false;
        bool startEnabled = false;
        bool left = false;
        MessageBoxAnswerer ok;
        // With an interval of 0 the timer fires whenever the event loop comes round. The start
        // action is triggered below in the same thread, so the timer can fire during it only if
        // the start handles events while it waits for the database.
        QTimer click;
        click.setInterval(0);
        connect(&click, &QTimer::timeout, this, [&] {
            AXWExperimentExecution *m = mode();
            // Ticks that come too early are ignored: the interesting moment begins when the
            // session has its storage directory.
            if (fired || !m || !m->session() || m->session()->storageDir().isEmpty())
                return;
            // Set before anything else, because the calls below may handle events themselves and
            // must not be entered a second time.
            fired = true;
            click.stop();
            // Only noted here and checked after the start has returned, since a failing QVERIFY
            // inside the lambda would leave the lambda and not the test.
            startEnabled = m->startAction()->isEnabled();
            // A disabled action ignores trigger(), so the second start calls startExperiment()
            // directly to reach the mode's own guard.
            if (leave)
                left = m_window->setMode(nullptr);
            else
                m->startExperiment();
        });
        click.start();
        mode()->startAction()->trigger();
        // Checked right after trigger() returns, this shows that the click landed inside the start
        // and not after it.
        QVERIFY(fired);
        QVERIFY(!startEnabled);
        QVERIFY(!left);
        QVERIFY(mode());
        // Leaving is refused with the usual message, while a second start is refused silently.
        if (leave) {
            QCOMPARE(ok.boxes.size(), 1);
            QCOMPARE(ok.boxes.at(0).text, executingText);
        } else {
            QCOMPARE(ok.boxes.size(), 0);
        }
        QTRY_COMPARE_WITH_TIMEOUT(mode()->state(), 5, 60000);
        // Removed before the run is stopped, so that the updates that follow are not slowed.
        QVERIFY2(slow.exec(QStringLiteral("DROP TRIGGER %1.axw_slow").arg(m_db.dbName)),
                 qPrintable(slow.lastError().text()));
        const QString dir = root() + QStringLiteral("/0000000001");
        // Number, name and directory of the first start are unchanged. A second start that got
        // through would have moved on to number 2.
        QCOMPARE(mode()->session()->number(), 1);
        QCOMPARE(mode()->session()->name(), QStringLiteral("Experiment 1"));
        QCOMPARE(QDir::cleanPath(mode()->session()->storageDir()), dir);
        QTRY_VERIFY_WITH_TIMEOUT(mode()->dataviewUi()->refreshTimer()->lastAcqTime() >= HLRelTime::fromMs(500), 60000);
        mode()->stopAction()->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(viewer(), 60000);
        QCOMPARE(viewer()->experiment()->name(), QStringLiteral("Experiment 1"));
        QCOMPARE(QDir::cleanPath(viewer()->experiment()->dataDir()), dir);
        // A single row shows that the disturbed start made no second record.
        QCOMPARE(experimentRows(), 1);
        QCOMPARE(value(QStringLiteral("SELECT Name FROM %1.AXW_Experiments")).toString(),
                 QStringLiteral("Experiment 1"));
        QCOMPARE(QDir::cleanPath(value(QStringLiteral("SELECT DataDir FROM %1.AXW_Experiments")).toString()), dir);
        QVERIFY(QFileInfo::exists(dir + QStringLiteral("/storesession.hlinfo")));
    }

    // The session file cannot be written after a recorded run: the mode keeps the results, and a reload of the
    // devices asks about them first; cancelled, it keeps them and its launcher.
    void reloadAsksForUnsavedResults()
    {
        QVERIFY(readyDemoScript());
        mode()->startAction()->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(mode()->state(), 5, 60000);
        // A directory takes the place of the session file, so the file cannot be written at the
        // end of the run. Unlike file permissions this also works when the tests run as root.
        const QString file = root() + QStringLiteral("/0000000001/storesession.hlinfo");
        // The result is not checked because the file need not exist yet. If it could not be
        // removed, the mkpath() that follows fails.
        QFile::remove(file);
        QVERIFY(QDir().mkpath(file));
        // The run needs some recorded data, as an empty one would be dropped instead of being kept
        // as unsaved.
        QTRY_VERIFY_WITH_TIMEOUT(mode()->dataviewUi()->refreshTimer()->lastAcqTime() >= HLRelTime::fromMs(500), 60000);
        {
            MessageBoxAnswerer ok;
            mode()->stopAction()->trigger();
            // The run ends in state 7 and stays there. Normally the data viewer would take over,
            // but here the results remain with the mode.
            QTRY_COMPARE_WITH_TIMEOUT(mode()->state(), 7, 60000);
            QTRY_VERIFY_WITH_TIMEOUT(!ok.boxes.isEmpty(), 60000);
            QVERIFY2(ok.boxes.at(0).text.startsWith(QStringLiteral("Cannot save session info to disk")),
                     qPrintable(ok.boxes.at(0).text));
        }
        QVERIFY(mode());
        QVERIFY(mode()->storeControl()->hasUnsavedResults());
        // Kept to show after the cancel that the launcher was not replaced, as a reload would have
        // done.
        AXWExperimentLauncher *launcher = mode()->launcher();
        QVERIFY(mode()->reloadAction()->isEnabled());
        {
            // Cancel ends the matter with the first question, so one box is expected and no finish
            // dialog.
            MessageBoxAnswerer cancel(QMessageBox::Cancel);
            mode()->reloadAction()->trigger();
            QCOMPARE(cancel.boxes.size(), 1);
            QCOMPARE(cancel.boxes.at(0).title, QStringLiteral("Unsaved experiment result"));
        }
        QVERIFY(mode()->storeControl()->hasUnsavedResults());
        QCOMPARE(mode()->launcher(), launcher);
        QCOMPARE(mode()->state(), 7);
        // The asterisk behind the name marks results that are not saved yet.
        QCOMPARE(m_window->windowTitle(),
                 bareTitle() + QStringLiteral(". Experiment 'Experiment 1'* (script 'Demo') execution"));
    }

    // A device that cannot be opened: state 8 with the errors listed, no start; a reload tries again.
    void failedInitializationCanBeRetried()
    {
        AXWDbExperimentScript *script = storedScript(QStringLiteral("Demo"));
        QVERIFY(script);
        HwSim::Fault fault;
        fault.call = QStringLiteral("MBX310_Open");
        // Every opening of the device fails until the fault is removed by its id, not just the
        // first.
        fault.repeat = true;
        const int id = HwSim::injectFault(fault);
        m_window->startExperimentMode(script);
        QVERIFY(mode());
        QTRY_COMPARE_WITH_TIMEOUT(mode()->state(), 8, 60000);
        // The errors action is enabled once there are errors to show, which may come a moment
        // after the change of state.
        QTRY_VERIFY_WITH_TIMEOUT(mode()->errorsViewAction()->isEnabled(), 60000);
        QVERIFY(mode()->errorsView()->errorsCount() > 0);
        QVERIFY(!mode()->startAction()->isEnabled());
        QVERIFY(mode()->reloadAction()->isEnabled());

        // The fault has to be gone before the reload, since the reload opens the device again.
        HwSim::removeFault(id);
        mode()->reloadAction()->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(mode()->state(), 2, 60000);
        QVERIFY(mode()->startAction()->isEnabled());
        // A new initialisation starts with an empty errors list.
        QVERIFY(!mode()->errorsViewAction()->isEnabled());
    }

    // After a preview, an experiment start whose devices cannot be opened again keeps no record: nothing ran,
    // so the title shows no unsaved results and leaving the mode asks nothing.
    void failedRestartKeepsNoRecord()
    {
        AXWDbExperimentScript *script = storedScript(QStringLiteral("Demo"));
        QVERIFY(script);
        m_window->startExperimentMode(script);
        QVERIFY(mode());
        // The preview comes first because it leaves the mode in state 7 without a record, and a
        // start from there has to open the devices again.
        mode()->modeSelection()->actions().at(1)->trigger();
        record(500);
        QTRY_COMPARE_WITH_TIMEOUT(mode()->state(), 7, 60000);
        mode()->modeSelection()->actions().at(0)->trigger();
        QCOMPARE(&mode()->modeSelection()->currentMode(), &AXWExperimentMode::execMode());
        HwSim::Fault fault;
        fault.call = QStringLiteral("MBX310_Open");
        fault.repeat = true;
        // Injected only now, as the first opening for the preview has to succeed. The id is not
        // kept because cleanup() clears all faults.
        HwSim::injectFault(fault);
        mode()->startAction()->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(mode()->state(), 8, 60000);
        // The record made for this start is removed again after the opening has failed, so the
        // count is polled.
        QTRY_COMPARE_WITH_TIMEOUT(experimentRows(), 0, 60000);
        QCOMPARE(mode()->experiment(), nullptr);
        QCOMPARE(m_window->windowTitle(), bareTitle() + QStringLiteral(". Experiment execution for script 'Demo'"));
        QVERIFY(!QFileInfo::exists(root() + QStringLiteral("/0000000001")));
        // This answerer is here to count: a question would be answered and the mode left all the
        // same, but the check for 0 boxes would fail.
        MessageBoxAnswerer yes(QMessageBox::Yes);
        QVERIFY(m_window->setMode(nullptr));
        QCOMPARE(yes.boxes.size(), 0);
    }

    // Leaving with unsaved results, Yes: the finish dialog's name and an empty target (hidden files do not count)
    // are stored, the data moved there.
    void storingMovesToAnEmptyTarget()
    {
        AXWDbExperimentScript *script = storedScript(QStringLiteral("Demo"));
        QVERIFY(script);
        AXWDbExperiment *recorded = recordedExperiment(script);
        QVERIFY(recorded);
        const QString source = QDir::cleanPath(recorded->dataDir());
        // The number of channel directories, to compare with what arrives at the target.
        const int recordedFiles = QDir(source + QStringLiteral("/chs")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
        const QString target = root() + QStringLiteral("/kept/run");
        QVERIFY(QDir().mkpath(target));
        // The leading dot makes the file hidden. The target must still count as empty.
        QFile hidden(target + QStringLiteral("/.directory"));
        QVERIFY(hidden.open(QIODevice::WriteOnly));
        hidden.close();

        MessageBoxAnswerer yes(QMessageBox::Yes);
        // A failing check leaves the lambda before accept(), so the dialog's entries are not
        // stored in that case.
        ModalAnswerer<ExperimentFinishDialog> finish([this](ExperimentFinishDialog *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Save experiment results"));
            QCOMPARE(d->nameEdit()->text(), QStringLiteral("Experiment 1"));
            // The dialog splits the directory into a base and a name. It first shows the root and
            // "0000000001"; the test enters root/kept and "run", which together give the target
            // root/kept/run.
            QCOMPARE(QDir::cleanPath(d->baseDirEdit()->fileName()), root());
            QCOMPARE(d->dirNameEdit()->text(), QStringLiteral("0000000001"));
            d->nameEdit()->setText(QStringLiteral("Calibration"));
            d->baseDirEdit()->setFileName(root() + QStringLiteral("/kept"));
            d->dirNameEdit()->setText(QStringLiteral("run"));
            d->completedBox()->setChecked(true);
            d->descriptionEdit()->setPlainText(QStringLiteral("first"));
            d->accept();
        });
        QVERIFY(m_window->setMode(nullptr));
        QCOMPARE(finish.seen, 1);
        QCOMPARE(yes.boxes.size(), 2);
        QCOMPARE(yes.boxes.at(1).title, QStringLiteral("Experiment results storage"));
        QVERIFY(!mode());
        // The data was moved and not copied, so the old directory is gone.
        QVERIFY(!QFileInfo::exists(source));
        QCOMPARE(QDir(target + QStringLiteral("/chs")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), recordedFiles);
        QVERIFY(QFileInfo::exists(target + QStringLiteral("/storesession.hlinfo")));
        QCOMPARE(value(QStringLiteral("SELECT Name FROM %1.AXW_Experiments")).toString(), QStringLiteral("Calibration"));
        QCOMPARE(QDir::cleanPath(value(QStringLiteral("SELECT DataDir FROM %1.AXW_Experiments")).toString()), target);
        QCOMPARE(value(QStringLiteral("SELECT Description FROM %1.AXW_Experiments")).toString(), QStringLiteral("first"));
        QCOMPARE(value(QStringLiteral("SELECT IsComplted FROM %1.AXW_Experiments")).toInt(), 1);
        QCOMPARE(value(QStringLiteral("SELECT IsSaved FROM %1.AXW_Experiments")).toInt(), 1);
        QVERIFY(value(QStringLiteral("SELECT FinishTime FROM %1.AXW_Experiments")).toDateTime().isValid());

        // The session file goes with the data and must be rewritten too. If it still had the old
        // name and directory, it would contradict the record.
        HLExecSessionInfo stored;
        AcqError err;
        stored.loadFile(target + QStringLiteral("/storesession.hlinfo"), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(stored.name(), QStringLiteral("Calibration"));
        QCOMPARE(QDir::cleanPath(stored.storageDir()), target);
    }

    // A target that holds something is refused and the dialog comes back with the user's entries; a target inside
    // the recording itself cannot take it either.
    void storingRefusesAnOccupiedTarget_data()
    {
        // subdir is typed into the dialog as the directory name, and message is the start of the
        // refusal. In the second row the target lies inside the directory that would have to be
        // moved, "0000000001/inner".
        QTest::addColumn<QString>("subdir");
        QTest::addColumn<QString>("message");
        QTest::newRow("not empty") << QStringLiteral("busy") << QStringLiteral("Invalid storage directory is specified");
        QTest::newRow("inside the recording") << QStringLiteral("0000000001/inner")
                                              << QStringLiteral("Cannot move experiment data!");
    }
    void storingRefusesAnOccupiedTarget()
    {
        QFETCH(QString, subdir);
        QFETCH(QString, message);
        AXWDbExperimentScript *script = storedScript(QStringLiteral("Demo"));
        QVERIFY(script);
        AXWDbExperiment *recorded = recordedExperiment(script);
        QVERIFY(recorded);
        const QString source = QDir::cleanPath(recorded->dataDir());
        // Made for both rows, though only the first one aims at it, so the checks at the end can
        // be the same.
        const QString busy = root() + QStringLiteral("/busy");
        QVERIFY(QDir().mkpath(busy));
        QFile file(busy + QStringLiteral("/data.bin"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("x") == 1);
        file.close();
        const QStringList before = QDir(source + QStringLiteral("/chs")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);

        MessageBoxAnswerer yes(QMessageBox::Yes);
        QStringList shownNames;
        // finish.seen is 1 during the first dialog. That one enters the bad target and accepts;
        // the second only notes the name it shows and gives up, which makes setMode() return
        // false.
        ModalAnswerer<ExperimentFinishDialog> finish([&](ExperimentFinishDialog *d) {
            shownNames << d->nameEdit()->text();
            if (finish.seen == 1) {
                d->nameEdit()->setText(QStringLiteral("Kept"));
                d->dirNameEdit()->setText(subdir);
                d->accept();
            } else {
                d->reject();
            }
        });
        QVERIFY(!m_window->setMode(nullptr));
        QCOMPARE(finish.seen, 2);
        // The second dialog shows "Kept" and not "Experiment 1" again, so the user's entries
        // survived the refusal.
        QCOMPARE(shownNames, QStringList({QStringLiteral("Experiment 1"), QStringLiteral("Kept")}));
        // Box 0 is the question whether to save and box 1 the refusal. There is no confirmation.
        QCOMPARE(yes.boxes.size(), 2);
        QVERIFY2(yes.boxes.at(1).text.startsWith(message), qPrintable(yes.boxes.at(1).text));
        if (subdir == QLatin1String("busy"))
            QVERIFY2(yes.boxes.at(1).text.contains(QStringLiteral("Directory '%1' is not empty").arg(busy)),
                     qPrintable(yes.boxes.at(1).text));
        // Nothing moved, nothing stored: the results are still held.
        QVERIFY(viewer());
        QVERIFY(viewer()->storeControl()->hasUnsavedResults());
        QCOMPARE(QDir(source + QStringLiteral("/chs")).entryList(QDir::Dirs | QDir::NoDotAndDotDot), before);
        QCOMPARE(QDir(busy).entryList(QDir::Files), QStringList({QStringLiteral("data.bin")}));
        // The row from the start of the run is still there, but it is not marked as saved.
        QCOMPARE(value(QStringLiteral("SELECT IsSaved FROM %1.AXW_Experiments")).toInt(), 0);
    }

    // The target of a save is another stored experiment's directory, lies inside or around it (also when that
    // directory is gone), or is not inside the base directory: refused and the dialog comes back, nothing moves.
    // A name that only starts like another experiment's directory is its own.
    void storingRefusesAnotherExperimentsDirectory_data()
    {
        // firstDir is where the first run is stored and removeFirst deletes that directory from
        // the disk while its record stays. subdir is the target tried for the second run, inUse
        // tells whether the refusal must speak of a directory in use, and stored whether the save
        // succeeds.
        QTest::addColumn<QString>("firstDir");
        QTest::addColumn<bool>("removeFirst");
        QTest::addColumn<QString>("subdir");
        QTest::addColumn<bool>("inUse");
        QTest::addColumn<bool>("stored");
        const QString one = QStringLiteral("0000000001");
        QTest::newRow("inside another") << one << false << QStringLiteral("0000000001/run2") << true << false;
        QTest::newRow("gone directory") << one << true << one << true << false;
        // The first run is stored in group/one and the whole of group is deleted. The target group
        // would then enclose a directory that still belongs to a record, even though neither
        // exists on disk.
        QTest::newRow("around a gone one")
            << QStringLiteral("group/one") << true << QStringLiteral("group") << true << false;
        // With a root of /tmp/abc this becomes ../abc-elsewhere and so /tmp/abc-elsewhere. It
        // begins with the same text as the root but lies beside it, which a plain comparison of
        // prefixes would miss.
        QTest::newRow("up and out") << one << false << QStringLiteral("../<root>-elsewhere") << false << false;
        QTest::newRow("absolute") << one << false << QStringLiteral("<other>/run") << false << false;
        // The counterpart inside the base directory: "0000000001-b" begins like the first run's
        // "0000000001" but is a directory of its own, so this save has to succeed.
        QTest::newRow("same start") << one << false << QStringLiteral("0000000001-b") << false << true;
    }
    void storingRefusesAnotherExperimentsDirectory()
    {
        QFETCH(QString, firstDir);
        QFETCH(bool, removeFirst);
        QFETCH(QString, subdir);
        QFETCH(bool, inUse);
        QFETCH(bool, stored);
        QTemporaryDir other;
        QVERIFY(other.isValid());
        // The names of the temporary directories are known only now, so the placeholders in the
        // test data are filled in here.
        subdir.replace(QStringLiteral("<root>"), QFileInfo(root()).fileName());
        subdir.replace(QStringLiteral("<other>"), other.path());
        // An absolute subdir is taken as it is, while a relative one is joined to the root.
        // cleanPath() then resolves the "..".
        const QString target = QDir::cleanPath(QDir(root()).absoluteFilePath(subdir));
        // Removes a target outside the root in case the application did store there, also when a
        // failed check ends the test early. The slash in the comparison keeps /tmp/abc-elsewhere
        // from counting as part of /tmp/abc.
        const auto tidy = qScopeGuard([&] {
            if (!target.startsWith(root() + QLatin1Char('/')))
                QDir(target).removeRecursively();
        });

        AXWDbExperimentScript *script = storedScript(QStringLiteral("Demo"));
        QVERIFY(script);
        QVERIFY(recordedExperiment(script));
        {
            MessageBoxAnswerer ok;
            ModalAnswerer<ExperimentFinishDialog> finish([&](ExperimentFinishDialog *d) {
                d->dirNameEdit()->setText(firstDir);
                d->accept();
            });
            // Saves from within the viewer without leaving it. The record of the first run now
            // owns firstDir.
            QVERIFY(viewer()->storeControl()->saveExperiment());
        }
        // Only the first part of the path is deleted together with all below it: "group" for
        // "group/one", and the name itself when it has no slash.
        if (removeFirst)
            QVERIFY(QDir(root() + QLatin1Char('/') + firstDir.section(QLatin1Char('/'), 0, 0)).removeRecursively());

        AXWDbExperiment *second = recordedExperiment(script);
        QVERIFY(second);
        const QString source = QDir::cleanPath(second->dataDir());
        // The second run gets number 2 even when the first one's directory was renamed or deleted,
        // because the number does not follow the directories on disk.
        QCOMPARE(source, root() + QStringLiteral("/0000000002"));
        MessageBoxAnswerer yes(QMessageBox::Yes);
        // The first dialog tries the target. A second one appears only after a refusal; it must
        // still show the entry and is then rejected.
        ModalAnswerer<ExperimentFinishDialog> finish([&](ExperimentFinishDialog *d) {
            if (finish.seen == 1) {
                d->dirNameEdit()->setText(subdir);
                d->accept();
            } else {
                QCOMPARE(d->dirNameEdit()->text(), subdir);
                d->reject();
            }
        });
        // The column is put in with replace() first, and value() fills in the database name for %1
        // afterwards.
        const auto secondRow = [this](const char *column) {
            return value(QStringLiteral("SELECT %2 FROM %1.AXW_Experiments WHERE Number = 2")
                             .replace(QStringLiteral("%2"), QLatin1String(column)));
        };
        QCOMPARE(viewer()->storeControl()->saveExperiment(), stored);
        if (stored) {
            QCOMPARE(finish.seen, 1);
            QVERIFY(QFileInfo::exists(target + QStringLiteral("/storesession.hlinfo")));
            QCOMPARE(QDir::cleanPath(secondRow("DataDir").toString()), target);
            return;
        }
        QCOMPARE(finish.seen, 2);
        // saveExperiment() is called directly, so the question that leaving the mode asks does not
        // come. The one box is the refusal.
        QCOMPARE(yes.boxes.size(), 1);
        const QString text = yes.boxes.at(0).text;
        QVERIFY2(text.startsWith(QStringLiteral("Invalid storage directory is specified")), qPrintable(text));
        // Checked in both directions: a target outside the base directory must be refused without
        // a claim that it is in use.
        QCOMPARE(text.contains(QStringLiteral("Experiment data directory is already in use!")), inUse);
        // Nothing moved, nothing stored.
        QVERIFY(QFileInfo::exists(source + QStringLiteral("/storesession.hlinfo")));
        QVERIFY(!QFileInfo::exists(target + QStringLiteral("/chs")));
        QVERIFY(viewer()->storeControl()->hasUnsavedResults());
        QCOMPARE(secondRow("IsSaved").toInt(), 0);
        QCOMPARE(QDir::cleanPath(secondRow("DataDir").toString()), source);
    }

    // No, then No to the removal: the results stay and the mode too.
    void declinedRemovalKeepsTheResults()
    {
        AXWDbExperimentScript *script = storedScript(QStringLiteral("Demo"));
        QVERIFY(script);
        AXWDbExperiment *recorded = recordedExperiment(script);
        QVERIFY(recorded);
        // Copied now, because the record is dropped further down while the path is still needed.
        const QString dir = recorded->dataDir();
        {
            MessageBoxAnswerer no(QMessageBox::No);
            QVERIFY(!m_window->setMode(nullptr));
            // The same No answers both questions, first the one about saving and then the one
            // about removing.
            QCOMPARE(no.boxes.size(), 2);
            QCOMPARE(no.boxes.at(1).title, QStringLiteral("Remove experiment resulst"));
            QCOMPARE(no.boxes.at(1).text, QStringLiteral("Do you really want to remove last experiment results?"));
            QCOMPARE(no.boxes.at(1).defaultButton, QMessageBox::No);
        }
        QVERIFY(viewer());
        QVERIFY(QFileInfo::exists(dir + QStringLiteral("/storesession.hlinfo")));
        QCOMPARE(experimentRows(), 1);
        // Yes to the removal drops record and data.
        {
            MessageBoxAnswerer answer(QMessageBox::No);
            // No stays the answer to the first question. Only the box with the removal title gets
            // its Yes clicked from here.
            answer.onShown = [](QMessageBox *box) {
                if (box->windowTitle() == QLatin1String("Remove experiment resulst"))
                    box->button(QMessageBox::Yes)->click();
            };
            QVERIFY(m_window->setMode(nullptr));
        }
        QCOMPARE(experimentRows(), 0);
        QVERIFY(!QFileInfo::exists(dir));
    }

    // Resuming records on into the experiment's directory with the stored configuration; the earlier segments stay.
    void resumeRecordsIntoTheSameDirectory()
    {
        AXWDbExperimentScript *script = storedScript(QStringLiteral("Demo"));
        QVERIFY(script);
        AXWDbExperiment *recorded = storedExperiment(script);
        QVERIFY(recorded);
        const QString dir = QDir::cleanPath(recorded->dataDir());
        // File paths with their sizes before the resume, to find files that were changed or lost.
        QMap<QString, qint64> before;
        {
            QDirIterator it(dir + QStringLiteral("/chs"), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                it.next();
                before.insert(it.filePath(), it.fileInfo().size());
            }
        }
        QVERIFY(!before.isEmpty());
        // The script changes meanwhile: the resumed run keeps the recorded configuration (channels 0 and 1).
        AXWExperimentConfig doc;
        AcqError err;
        doc.loadFromScript(script, err);
        // Adds another MBX310 to the stored script, so that a resume using the script instead of
        // the recorded configuration would give more channel directories.
        AppTest::addMbx310(doc.config(), QStringLiteral("CN16-0001"), 2, QStringLiteral("310-0002"), 1, 1000, err);
        doc.saveToScript(script);
        db()->saveScript(script, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));

        m_window->startExperimentResume(recorded);
        QVERIFY(mode());
        QVERIFY(mode()->isResume());
        // The resume works on the existing experiment and makes no new one, which the row count
        // after the run confirms.
        QCOMPARE(mode()->experiment(), recorded);
        record(500);
        QCOMPARE(experimentRows(), 1);
        QCOMPARE(QDir::cleanPath(viewer()->session()->storageDir()), dir);
        // Still the two recorded channels; the device added to the script has no part in the run.
        QCOMPARE(QDir(dir + QStringLiteral("/chs")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
        int after = 0;
        QDirIterator it(dir + QStringLiteral("/chs"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            ++after;
            // Files from before must keep their size. A file that has vanished is not met by this
            // loop, so the next one checks that each of them still exists.
            if (before.contains(it.filePath()))
                QCOMPARE(it.fileInfo().size(), before.value(it.filePath()));
        }
        for (auto b = before.cbegin(); b != before.cend(); ++b)
            QVERIFY2(QFileInfo::exists(b.key()), qPrintable(b.key()));
        // More files than before means that the resumed run wrote segments of its own.
        QVERIFY(after > before.size());
        // A resumed experiment was stored before: leaving stores the record's changes without a question.
        MessageBoxAnswerer none(QMessageBox::Cancel);
        QVERIFY(m_window->setMode(nullptr));
        QCOMPARE(none.boxes.size(), 0);
    }

    // Data moved by hand, or by a move whose saving of the session file failed: the file names the old folder.
    // The resumed run records where the file was found, and the old folder is not made again.
    void resumeRecordsWhereTheSessionFileIs()
    {
        AXWDbExperimentScript *script = storedScript(QStringLiteral("Demo"));
        QVERIFY(script);
        AXWDbExperiment *recorded = storedExperiment(script);
        QVERIFY(recorded);
        const QString dir = QDir::cleanPath(recorded->dataDir());
        // This folder is never created by the test, so it exists later only if the run followed
        // the path in the session file.
        const QString old = dir + QStringLiteral("-old");
        const QString file = QDir(dir).filePath(HLExecSessionInfo::fileName());
        {
            HLExecSessionInfo stored;
            AcqError err;
            stored.loadFile(file, err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
            // Only the session file is changed. The record in the database still names the real
            // directory, so the two now disagree.
            stored.setStorageDir(old);
            stored.saveFile(file, err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        }
        const int segmentsBefore = segmentCount(dir);
        QVERIFY(segmentsBefore > 0);

        m_window->startExperimentResume(recorded);
        QVERIFY(mode());
        QVERIFY(mode()->isResume());
        record(500);
        QCOMPARE(QDir::cleanPath(viewer()->session()->storageDir()), dir);
        QVERIFY(!QFileInfo::exists(old));
        // The new segments were added next to the old ones, in the directory where the file was
        // found.
        QVERIFY(segmentCount(dir) > segmentsBefore);
        MessageBoxAnswerer none(QMessageBox::Cancel);
        QVERIFY(m_window->setMode(nullptr));
        // Leaving stores the record, which must still name the real directory and not the one from
        // the file.
        QCOMPARE(QDir::cleanPath(recorded->dataDir()), dir);
    }

    // Removing the script ends the launcher and leaves the mode empty.
    void removalsEmptyTheMode()
    {
        AXWDbExperimentScript *script = storedScript(QStringLiteral("Demo"));
        QVERIFY(script);
        m_window->startExperimentMode(script);
        QVERIFY(mode());
        QTRY_VERIFY_WITH_TIMEOUT(ready(), 60000);
        AcqError err;
        // Removed through the window's own database control, so the open mode hears of it while it
        // still shows the script.
        db()->removeScript(script, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QVERIFY(mode());
        // The mode object stays but lets go of its launcher, so it has no devices to start or to
        // reload.
        QCOMPARE(mode()->launcher(), nullptr);
        QCOMPARE(mode()->state(), 0);
        QCOMPARE(m_window->windowTitle(), bareTitle());
        QVERIFY(!mode()->startAction()->isEnabled());
        QVERIFY(!mode()->reloadAction()->isEnabled());
    }

    // The new record cannot be stored: the user is told why, the record goes again and nothing starts.
    void unstoredRecordStartsNothing()
    {
        AXWDbExperimentScript *script = storedScript(QStringLiteral("Demo"));
        QVERIFY(script);
        m_window->startExperimentMode(script);
        QVERIFY(mode());
        QTRY_VERIFY_WITH_TIMEOUT(ready(), 60000);
        // The trigger makes the server reject every new experiment row, so the first save of the
        // record fails. SQLSTATE 45000 is the general code for an error raised by the user's own
        // SQL.
        QSqlQuery refuse(m_db.admin);
        QVERIFY2(refuse.exec(QStringLiteral("CREATE TRIGGER %1.axw_refuse BEFORE INSERT ON %1.AXW_Experiments FOR EACH "
                                            "ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'")
                                 .arg(m_db.dbName)),
                 qPrintable(refuse.lastError().text()));
        {
            MessageBoxAnswerer ok;
            // The message box is modal, so trigger() returns after it was answered and the outcome
            // can be checked directly.
            mode()->startAction()->trigger();
            QCOMPARE(ok.boxes.size(), 1);
            QVERIFY2(ok.boxes.at(0).text.startsWith(QStringLiteral("Cannot save experiment in database")),
                     qPrintable(ok.boxes.at(0).text));
        }
        QCOMPARE(mode()->experiment(), nullptr);
        // Asks the application's own list, so the record must be gone from memory as well and not
        // only be missing in the table.
        QCOMPARE(db()->experiments(script).size(), 0);
        QCOMPARE(m_window->windowTitle(), bareTitle() + QStringLiteral(". Experiment execution for script 'Demo'"));
        // A start that was merely delayed would show up within this time, as another state or as a
        // call of MBX310_Start.
        QTest::qWait(200);
        QCOMPARE(mode()->state(), 2);
        QCOMPARE(HwSim::callCount(QStringLiteral("MBX310_Start")), 0);
        QVERIFY(QDir(root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }

    // The store directory cannot be made: the run says that it does not record (the error in the errors view,
    // "Storage Writing" released, also after a click) and it records nothing, so Stop keeps no record.
    void unstartableStorageIsNotShownRecording()
    {
        // No directory can be created below /proc, not even by root, so preparing the storage is
        // bound to fail.
        AXWDbExperimentScript *script =
            AppTest::storedDemoScript(db(), QStringLiteral("Demo"), QStringLiteral("/proc/nope/axw"));
        QVERIFY(script);
        m_window->startExperimentMode(script);
        QVERIFY(mode());
        QTRY_VERIFY_WITH_TIMEOUT(ready(), 60000);
        mode()->startAction()->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(mode()->state(), 5, 60000);
        // The write control is one of several items of the data view and is found by its type.
        HLDataviewStorageManualWriteCtrl *write = nullptr;
        for (HLDataviewVisualItem *item : mode()->dataviewUi()->miscItems()) {
            if (auto *found = dynamic_cast<HLDataviewStorageManualWriteCtrl *>(item))
                write = found;
        }
        QVERIFY(write && write->action());
        QAction *action = write->action();
        QVERIFY(action->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(mode()->errorsViewAction()->isEnabled(), 60000);
        // The acquisition itself goes on without storage, and after 500 ms of data the button must
        // still be released.
        QTRY_VERIFY_WITH_TIMEOUT(
            mode()->dataviewUi()->refreshTimer()->lastAcqTime() >= HLRelTime::fromMs(500), 60000);
        QVERIFY(!action->isChecked());
        // The click asks for writing again. The button may go down for a moment but has to come
        // up, and the extra 200 ms show that it stays up.
        action->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!action->isChecked(), 60000);
        QTest::qWait(200);
        QVERIFY(!action->isChecked());
        QVERIFY(m_window->grab().save(QDir::current().filePath(QStringLiteral("axw-experiment-storage-failed.png"))));

        mode()->stopAction()->trigger();
        // As nothing was recorded, this ends like an empty run: back to state 2 and without a
        // record.
        QTRY_COMPARE_WITH_TIMEOUT(mode()->state(), 2, 60000);
        QCOMPARE(mode()->experiment(), nullptr);
        QCOMPARE(experimentRows(), 0);
    }

    // The database cannot tell whether the data directory is free: nothing starts, and the window names no
    // experiment, as none was created.
    void uncheckedDataDirectoryNamesNoExperiment()
    {
        AXWDbExperimentScript *script = storedScript(QStringLiteral("Demo"));
        QVERIFY(script);
        m_window->startExperimentMode(script);
        QVERIFY(mode());
        QTRY_VERIFY_WITH_TIMEOUT(ready(), 60000);
        // The experiments are read already; the table the check asks is gone.
        QCOMPARE(db()->experiments(script).size(), 0);
        QSqlQuery gone(m_db.admin);
        // Both table names take the database name from the same %1. Renaming the table makes the
        // query of the check fail, which is different from a check that finds the directory in
        // use.
        QVERIFY2(gone.exec(QStringLiteral("RENAME TABLE %1.AXW_Experiments TO %1.AXW_Experiments_gone").arg(m_db.dbName)),
                 qPrintable(gone.lastError().text()));
        {
            MessageBoxAnswerer ok;
            mode()->startAction()->trigger();
            QCOMPARE(ok.boxes.size(), 1);
            QVERIFY2(ok.boxes.at(0).text.startsWith(QStringLiteral("Cannot check experiment data directory in database")),
                     qPrintable(ok.boxes.at(0).text));
        }
        QCOMPARE(mode()->experiment(), nullptr);
        QCOMPARE(m_window->windowTitle(), bareTitle() + QStringLiteral(". Experiment execution for script 'Demo'"));
        // With no experiment there are no data to view, so this action must not be offered.
        QVERIFY(!mode()->viewDataAction()->isEnabled());
        QTest::qWait(200);
        QCOMPARE(mode()->state(), 2);
        QVERIFY(mode()->startAction()->isEnabled());
        QCOMPARE(HwSim::callCount(QStringLiteral("MBX310_Start")), 0);
    }

    // A configuration with no data view to build does not run: the mode says why and is not kept.
    void configurationWithoutDataViewDoesNotRun()
    {
        AXWDbExperimentScript *script = storedScript(QStringLiteral("Demo"));
        QVERIFY(script);
        // setModuleFactory() returns the factory that was set before. It is replaced by an empty
        // one just for the start of the mode.
        const HLConfig::ModuleFactory views = HLConfig::setModuleFactory(HLConfig::moduleDataview(), {});
        MessageBoxAnswerer ok;
        m_window->startExperimentMode(script);
        // Put back before the first check, because a failing check ends the test and would leave
        // the tests after it without data views.
        HLConfig::setModuleFactory(HLConfig::moduleDataview(), views);
        QVERIFY(!m_window->mode());
        QCOMPARE(ok.boxes.size(), 1);
        QVERIFY2(ok.boxes.at(0).text.startsWith(QStringLiteral("Cannot parse script configuration")),
                 qPrintable(ok.boxes.at(0).text));
        // The configuration is turned down before any device is opened.
        QCOMPARE(HwSim::callCount(QStringLiteral("MBX310_Open")), 0);
    }

    // Stored results: the dialog accepted without a change stores nothing and says nothing.
    void unchangedStoredResultsAreNotStoredAgain()
    {
        AXWDbExperimentScript *script = storedScript(QStringLiteral("Demo"));
        QVERIFY(script);
        QVERIFY(recordedExperiment(script));
        ExperimentStoreControl *store = viewer()->storeControl();
        QVERIFY(store->saveAction()->isEnabled() && store->dropAction()->isEnabled());
        {
            // The first save, with the dialog accepted as it came up, stores the results and
            // counts as a success.
            MessageBoxAnswerer ok;
            ModalAnswerer<ExperimentFinishDialog> finish([](ExperimentFinishDialog *d) { d->accept(); });
            QVERIFY(store->saveExperiment());
        }
        QVERIFY(!store->hasUnsavedResults());
        QCOMPARE(m_window->windowTitle(),
                 bareTitle() + QStringLiteral(". Experiment 'Experiment 1' (script 'Demo') data view"));
        MessageBoxAnswerer none(QMessageBox::Ok);
        ModalAnswerer<ExperimentFinishDialog> finish([](ExperimentFinishDialog *d) {
            QVERIFY(!d->isModified());
            d->accept();
        });
        // The result is false because nothing was stored, not because something failed. A caller
        // cannot tell the two apart by the return value alone.
        QVERIFY(!store->saveExperiment());
        QCOMPARE(finish.seen, 1);
        QCOMPARE(none.boxes.size(), 0);
        // Nothing to ask when the saved results are left.
        QVERIFY(store->checkSave(true));
        QCOMPARE(none.boxes.size(), 0);
    }

    // A run that ends while a run-time dialog of its views is open ("Change y scale..." of the time graph): the
    // mode and the dialog stay until it is closed, then a recording goes on to the data viewer and an empty run
    // makes the devices ready again.
    void runEndingUnderAnOpenDialog_data()
    {
        QTest::addColumn<bool>("recorded");
        QTest::newRow("recorded") << true;
        QTest::newRow("nothing recorded") << false;
    }
    void runEndingUnderAnOpenDialog()
    {
        QFETCH(bool, recorded);
        // The flag decides whether the run writes on start, and so whether its end leads to the
        // data viewer or to an empty run being dropped.
        AXWDbExperimentScript *script = storedScript(QStringLiteral("Demo"), recorded);
        QVERIFY(script);
        m_window->startExperimentMode(script);
        QTRY_VERIFY_WITH_TIMEOUT(ready(), 60000);
        // The time graph is picked from the elements of the data view by its type, since its own
        // action opens the dialog.
        HLTimeGraph *graph = nullptr;
        for (HLDataviewVisualElement *element : mode()->dataviewUi()->allElements())
            if (auto *g = dynamic_cast<HLTimeGraph *>(element))
                graph = g;
        QVERIFY(graph);
        mode()->startAction()->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(mode()->state(), 5, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(mode()->dataviewUi()->refreshTimer()->lastAcqTime() >= HLRelTime::fromMs(300), 60000);
        bool answered = false;
        // Registered before the dialog is opened, because opening it blocks until it is closed.
        // The function runs meanwhile, inside the dialog's event loop.
        whenModal([&](QDialog *d) {
            // The pointer becomes null when the dialog is deleted, so the check below works even
            // if the end of the run took the dialog with it.
            QPointer<QDialog> dialog(d);
            QVERIFY(qobject_cast<HLTimeGraphExecConfigDialog *>(d));
            mode()->stopAction()->trigger();
            // The wait also ends when the mode has gone, so the check below reports that at once
            // instead of a null mode being used.
            QTRY_VERIFY_WITH_TIMEOUT(!mode() || mode()->state() == 7, 60000);
            // Leaves time for a hand-over that comes late. The mode must wait for the dialog and
            // not just for a moment.
            QTest::qWait(300);
            QVERIFY(mode());
            QCOMPARE(mode()->state(), 7);
            QVERIFY(dialog && dialog->isVisible());
            // Reached only when every check above has passed, as a failing one leaves the function
            // early.
            answered = true;
            dialog->reject();
        });
        // Returns when the dialog is closed, that is after the function above has run. From then
        // on the mode is free to go on with the ended run.
        graph->graphWidget()->configAction()->trigger();
        QVERIFY(answered);
        if (recorded) {
            QTRY_VERIFY_WITH_TIMEOUT(viewer(), 60000);
            QVERIFY(viewer()->experiment());
            QVERIFY(viewer()->session()->timeResolver().totalLength() > HLRelTime(0));
            QCOMPARE(experimentRows(), 1);
        } else {
            // The empty run is dropped only after the dialog is closed, and then the devices are
            // made ready again.
            QTRY_COMPARE_WITH_TIMEOUT(experimentRows(), 0, 60000);
            QTRY_COMPARE_WITH_TIMEOUT(mode()->state(), 2, 60000);
            QVERIFY(mode()->startAction()->isEnabled());
        }
    }
};

// Opening the script database takes the server-wide lock "axwdbupdate".
AXW_TEST_RESOURCE_LOCK(axwdbupdate);
AXW_TEST_CLASS(ExperimentExecution)

// The tool-bar choice of the kind of run and what it keeps for the next time.
class ExperimentModeSelection : public QObject
{
    Q_OBJECT
private slots:
    // The first two rows have no usable value, either none at all or a name that no mode has, and
    // both must fall back to the experiment.
    void storedChoiceIsTakenBack_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("current");
        QTest::newRow("none") << QVariant() << QStringLiteral("experimentExec");
        QTest::newRow("unknown") << QVariant(QStringLiteral("record")) << QStringLiteral("experimentExec");
        QTest::newRow("preview") << QVariant(QStringLiteral("preview")) << QStringLiteral("preview");
        QTest::newRow("experiment") << QVariant(QStringLiteral("experimentExec")) << QStringLiteral("experimentExec");
    }
    void storedChoiceIsTakenBack()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, current);
        {
            // The settings object is closed before the widget is made, so the widget finds the
            // prepared value. An invalid QVariant stands for a missing key, which is removed
            // because an earlier test may have left one.
            HLUiStateWidgetSettings settings(QStringLiteral("ExperimentModeSelection"));
            if (stored.isValid())
                settings.setValue(QStringLiteral("Mode"), stored);
            else
                settings.settings()->remove(QStringLiteral("Mode"));
        }
        // Made only after the settings are prepared, since the widget shows the stored choice as
        // soon as it exists.
        auto widget = std::make_unique<ExperimentModeSelectionWidget>();
        QCOMPARE(widget->objectName(), QStringLiteral("ExperimentModeSelectionWidget"));
        QCOMPARE(widget->currentMode().id(), current);
        const QList<QAction *> actions = widget->actions();
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions.at(0)->text(), QStringLiteral("Experiment"));
        QCOMPARE(actions.at(1)->text(), QStringLiteral("Preview"));
        // The action and the combo box must agree on the choice, with preview at index 1 and
        // experiment at index 0.
        QCOMPARE(actions.at(current == QLatin1String("preview") ? 1 : 0)->isChecked(), true);
        QCOMPARE(widget->comboBox()->currentText(), current == QLatin1String("preview") ? QStringLiteral("Preview")
                                                                                        : QStringLiteral("Experiment"));

        // A choice in the combo box is the current mode and is kept.
        QSignalSpy changed(widget.get(), &ExperimentModeSelectionWidget::modeChanged);
        // The entry that is not current, so that setting it is a real change and gives exactly one
        // signal.
        const int other = current == QLatin1String("preview") ? 0 : 1;
        widget->comboBox()->setCurrentIndex(other);
        QCOMPARE(changed.size(), 1);
        QVERIFY(actions.at(other)->isChecked());
        const QString chosen = widget->currentMode().id();
        QVERIFY(chosen != current);
        // The widget is destroyed first and the settings are then read through a new object, so
        // the value must have outlived the widget.
        widget.reset();
        QCOMPARE(HLUiStateWidgetSettings(QStringLiteral("ExperimentModeSelection")).value(QStringLiteral("Mode")).toString(),
                 chosen);
    }
};

AXW_TEST_CLASS(ExperimentModeSelection)

#include "tst_experimentexecution.moc"
