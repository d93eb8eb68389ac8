/*
 * Drives the program from outside with clicks, keystrokes and screenshots, and judges it by its
 * window titles, the files of its recording and the rows in its database. Both tests prepare
 * alike: the database is dropped, a script is stored in it, the connection parameters are written,
 * and then the program starts. One test stops its recording through the menu and saves the
 * results; the other kills the process and opens the same database again with a MainWindow inside
 * the test process. The program sends the test no signals, so the steps wait by polling for a
 * title, a colour or a file size before the next input.
 */
#include "app/axwdbexperiment.h"
#include "app/axwdbexperimentscript.h"
#include "app/axwexperimentconfig.h"
#include "app/axwexperimentinfoconfig.h"
#include "app/recording/experimentfinishdialog.h"
#include "app/recording/experimentstorecontrol.h"
#include "hl/edit/hluistatesettings.h"
#include "platform/hwsim/hwsimrig.h"
#include "tests/app/apprecording.h"
#include "tests/app/apprecordingread.h"
#include "tests/app/apprig.h"
#include "tests/app/axwprogramfixture.h"
#include "tests/common/axwtestmessagebox.h"

#include <QColor>
#include <QDirIterator>
#include <QFileInfo>

#include <signal.h>

namespace {
// Put into SQL as plain text by QString::arg, without quoting, so it has to stay a valid bare
// identifier.
const QString programDb = QStringLiteral("axwtapp_experimentprogram");
// The main window is recognised by this text plus a suffix for its current state, so a changed
// caption makes the waits below time out.
const QString mainTitle = QStringLiteral("Korvel Axworks - 1.4.8");
const QString selectionTitle = QStringLiteral("Operation selection");
} // namespace

// A recorded run of the real AXW under Xvfb on the demo rig, from the operation selection to the stored results.
class ExperimentProgram : public QObject, private AppTest::AxwProgramFixture
{
    Q_OBJECT

    QSqlDatabase m_admin;

    // The statement must hold %1 where the database name belongs. The query runs on the test's own
    // admin connection, so it sees what the program has really written.
    QVariant value(const QString &sql) { return DbTest::adminValue(m_admin, sql.arg(programDb)); }

    // Bytes recorded so far in the segment files of the first channel of directory dir.
    qint64 recordedBytes(const QString &dir)
    {
        // Sorting by name makes "first channel" the same one on each poll. A directory that does
        // not exist yet gives an empty list, so callers can start polling before the recording has
        // created it.
        const QStringList channels = QDir(dir + QStringLiteral("/chs")).entryList(QDir::Dirs | QDir::NoDotAndDotDot,
                                                                                 QDir::Name);
        if (channels.isEmpty())
            return 0;
        qint64 bytes = 0;
        // The search is recursive, so the sizes of segdata.dat files at any depth below the
        // channel are added up.
        QDirIterator it(dir + QStringLiteral("/chs/") + channels.first(), {QStringLiteral("segdata.dat")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            bytes += it.fileInfo().size();
        }
        return bytes;
    }

    // The tool bar shows a green start arrow (and mode icon) only while the mode is idle: devices ready, no run.
    bool idleOnScreen()
    {
        // One matching pixel in the top left 600 x 70 area is enough. qMin keeps the scan inside a
        // smaller screenshot, and a null image has no rows, which gives false.
        const QImage shot = screen();
        for (int y = 0; y < qMin(70, shot.height()); ++y) {
            for (int x = 0; x < qMin(600, shot.width()); ++x) {
                const QColor c = shot.pixelColor(x, y);
                // Each component may be off by at most 11, so red 35 to 57, green 114 to 136 and
                // blue 39 to 61 match.
                if (qAbs(c.red() - 46) < 12 && qAbs(c.green() - 125) < 12 && qAbs(c.blue() - 50) < 12)
                    return true;
            }
        }
        return false;
    }

    // The stored script "Demo": the demo rig's MBX310 (two channels at 1 kHz), with withU780 also its U780.
    void storeDemoScript(bool withU780)
    {
        // Declared before the control that uses it: locals are destroyed in reverse order, so the
        // launcher outlives the control even when a QVERIFY leaves early.
        HLBgTaskLauncher launcher;
        AcqError err;
        std::unique_ptr<AXWDbControl> control = AppTest::openControl(&launcher, programDb, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        AXWDbExperimentScript *script = AppTest::newScript(control.get(), QStringLiteral("Demo"), err);
        QVERIFY2(script, qPrintable(err.text()));
        AXWExperimentConfig doc;
        AppTest::addDemoDevices(doc.config(), err);
        if (withU780)
            QVERIFY(AppTest::addU780(doc.config(), QStringLiteral("4T123456"), err));
        // The document takes over the GUID of the script it is saved into, so that both identify
        // the same script.
        doc.info()->setGuid(script->guid());
        doc.info()->setName(QStringLiteral("Demo"));
        doc.saveToScript(script);
        control->saveScript(script, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // The control is closed while its launcher still works; only then are the tasks told to
        // stop and waited for.
        AppTest::closeControl(control);
        launcher.stopAll();
        launcher.waitAll();
    }

    // From the operation selection through the configurator to a started recording of "Demo" in window main.
    void startRecording(QString &main)
    {
        // Fills main as soon as the execution window exists. Callers keep using that id after the
        // title has changed, so they rely on the program staying in this one window. A failed
        // check returns from this function only, which is why the caller has to ask whether the
        // test has failed.
        QTRY_VERIFY_WITH_TIMEOUT(!window(selectionTitle).isEmpty(), startMs);
        const QRect dialog = geometry(window(selectionTitle));
        // The click lands at a fixed offset from the dialog's corner, on the single script in the
        // list: a dialog at (200, 100) is clicked at (320, 184). With --sync the pointer has
        // arrived before the two clicks, 100 ms apart, make the double click.
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(dialog.x() + 120),
                 QString::number(dialog.y() + 84), QStringLiteral("click"), QStringLiteral("--repeat"),
                 QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("100"), QStringLiteral("1")});
        const QString configuratorTitle = mainTitle + QStringLiteral(". Configure script 'Demo'");
        QTRY_VERIFY_WITH_TIMEOUT(!window(configuratorTitle).isEmpty(), startMs);
        experimentMenu(window(configuratorTitle), QStringLiteral("e"));
        const QString executionTitle = mainTitle + QStringLiteral(". Experiment execution for script 'Demo'");
        QTRY_VERIFY_WITH_TIMEOUT(!window(executionTitle).isEmpty(), startMs);
        main = window(executionTitle);
        // The window title appears before the devices need to be ready, so the start key waits for
        // the green arrow as well.
        QTRY_VERIFY_WITH_TIMEOUT(idleOnScreen(), startMs);
        experimentMenu(main, QStringLiteral("s"));
        // The asterisk after the experiment's name belongs to the title during the run; the data
        // viewer's title comes without it.
        const QString recordingTitle = mainTitle + QStringLiteral(". Experiment 'Experiment 1'* (script 'Demo') execution");
        QTRY_VERIFY_WITH_TIMEOUT(!window(recordingTitle).isEmpty(), startMs);
    }

    // The Experiment menu, then the entry of its mnemonic.
    void experimentMenu(const QString &main, const QString &mnemonic)
    {
        // The keystrokes name no window, so the right one must have the focus before they are
        // sent; --sync waits until it has.
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), main});
        key(QStringLiteral("alt+e"));
        key(mnemonic);
    }

private slots:
    void initTestCase()
    {
        DBTEST_REQUIRE_SERVER();
        startXvfb();
        m_admin = DbTest::adminDb(QStringLiteral("admin.experimentprogram"));
        QVERIFY(m_admin.isOpen());
    }
    void cleanupTestCase()
    {
        // Qt Test calls this even after initTestCase has failed, so the connection may never have
        // been opened.
        if (m_admin.isOpen()) {
            m_admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(programDb));
            DbTest::dropAdminDb(m_admin);
        }
        stopXvfb();
    }

    void recordedRunIsStored()
    {
        // The expected directory 0000000001 and the name 'Experiment 1' hold only for the first
        // experiment, hence the new home and the dropped database. The script has to be stored
        // before the program starts and lists it.
        newHome();
        m_admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(programDb));
        storeDemoScript(false);
        writeDbCon(DbTest::mysqlParams(programDb));

        std::unique_ptr<QProcess> run = startAxw();
        QTRY_VERIFY_WITH_TIMEOUT(!window(selectionTitle).isEmpty(), startMs);
        // The one script, double-clicked: the configurator; its "&Execute new experiment" runs the script.
        const QRect dialog = geometry(window(selectionTitle));
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(dialog.x() + 120),
                 QString::number(dialog.y() + 84), QStringLiteral("click"), QStringLiteral("--repeat"),
                 QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("100"), QStringLiteral("1")});
        const QString configuratorTitle = mainTitle + QStringLiteral(". Configure script 'Demo'");
        QTRY_VERIFY_WITH_TIMEOUT(!window(configuratorTitle).isEmpty(), startMs);
        experimentMenu(window(configuratorTitle), QStringLiteral("e"));
        const QString executionTitle = mainTitle + QStringLiteral(". Experiment execution for script 'Demo'");
        QTRY_VERIFY_WITH_TIMEOUT(!window(executionTitle).isEmpty(), startMs);
        const QString main = window(executionTitle);

        // "&Start Experiment" once the devices are ready.
        const QString dir = appDataDir() + QStringLiteral("/0000000001");
        QTRY_VERIFY_WITH_TIMEOUT(idleOnScreen(), startMs);
        experimentMenu(main, QStringLiteral("s"));
        const QString recordingTitle = mainTitle + QStringLiteral(". Experiment 'Experiment 1'* (script 'Demo') execution");
        QTRY_VERIFY_WITH_TIMEOUT(!window(recordingTitle).isEmpty(), startMs);
        // The arrow must also lose its green: this shows that the run has left the idle mode,
        // beyond the change of title.
        QTRY_VERIFY_WITH_TIMEOUT(!idleOnScreen(), startMs);
        // Two seconds of acquisition: both channels at 1 kHz, 8 bytes a sample.
        QTRY_VERIFY_WITH_TIMEOUT(recordedBytes(dir) >= 2 * 1000 * 8, startMs);
        // The stop hands the recording over to the data viewer.
        experimentMenu(main, QStringLiteral("o"));
        const QString viewerTitle = mainTitle + QStringLiteral(". Experiment 'Experiment 1' (script 'Demo') data view");
        QTRY_VERIFY_WITH_TIMEOUT(!window(viewerTitle).isEmpty(), startMs);
        QVERIFY(QFileInfo::exists(dir + QStringLiteral("/storesession.hlinfo")));
        // The row is polled for because the viewer's title may show up before it; the columns
        // after it are then read once.
        QTRY_COMPARE_WITH_TIMEOUT(value(QStringLiteral("SELECT COUNT(*) FROM %1.AXW_Experiments")).toInt(), 1, startMs);
        QCOMPARE(value(QStringLiteral("SELECT Name FROM %1.AXW_Experiments")).toString(), QStringLiteral("Experiment 1"));
        // cleanPath removes differences of notation, such as doubled or trailing slashes, before
        // the paths are compared as text.
        QCOMPARE(QDir::cleanPath(value(QStringLiteral("SELECT DataDir FROM %1.AXW_Experiments")).toString()), dir);
        QVERIFY(value(QStringLiteral("SELECT StartTime FROM %1.AXW_Experiments")).toDateTime().isValid());
        const QImage shot = screen();
        QVERIFY(!shot.isNull());
        QVERIFY(shot.save(QDir::current().filePath(QStringLiteral("axw-experiment-stopped.png"))));

        // Leaving asks about the results: Yes, the finish dialog as it stands, the notice; the program ends.
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), main});
        // Alt+F opens the menu, Up wraps round to its last entry and Return runs it, so the entry
        // that leaves the program must stay the last one.
        key(QStringLiteral("alt+f"));
        key(QStringLiteral("Up"));
        key(QStringLiteral("Return"));
        // Each Return is sent only after the title of the dialog it answers has appeared; sent
        // earlier, it would go to the window before.
        QTRY_VERIFY_WITH_TIMEOUT(!window(QStringLiteral("Unsaved experiment result")).isEmpty(), startMs);
        key(QStringLiteral("Return"));
        QTRY_VERIFY_WITH_TIMEOUT(!window(QStringLiteral("Save experiment results")).isEmpty(), startMs);
        const QImage finish = screen();
        QVERIFY(finish.save(QDir::current().filePath(QStringLiteral("axw-experiment-finish.png"))));
        key(QStringLiteral("Return"));
        QTRY_VERIFY_WITH_TIMEOUT(!window(QStringLiteral("Experiment results storage")).isEmpty(), startMs);
        key(QStringLiteral("Return"));
        // The saved flag and the finish time are read after the program has ended, when it can no
        // longer change them.
        QCOMPARE(finished(*run), 0);
        QCOMPARE(value(QStringLiteral("SELECT IsSaved FROM %1.AXW_Experiments")).toInt(), 1);
        QVERIFY(value(QStringLiteral("SELECT FinishTime FROM %1.AXW_Experiments")).toDateTime().isValid());
    }

    // AXW killed while it records: the experiment's row says it did not finish, every channel reads back as an
    // exact prefix of what was acquired (the U780's digital lines as packed bits too), and the next start views
    // the experiment and resumes it.
    void killedRecordingIsKept()
    {
        newHome();
        m_admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(programDb));
        storeDemoScript(true);
        writeDbCon(DbTest::mysqlParams(programDb));
        std::unique_ptr<QProcess> run = startAxw();
        QString main;
        startRecording(main);
        // A failed check inside startRecording returned from there only; without this test the
        // code below would go on with an empty window id.
        if (QTest::currentTestFailed())
            return;
        const QString dir = appDataDir() + QStringLiteral("/0000000001");
        QTRY_VERIFY_WITH_TIMEOUT(recordedBytes(dir) >= 2 * 1000 * 8, startMs);
        ::kill(pid_t(run->processId()), SIGKILL);
        QVERIFY(run->waitForFinished(60000));
        // QProcess reports an end by signal as CrashExit, so this proves that SIGKILL ended the
        // program and that it did not leave by itself with a chance to finish its files.
        QCOMPARE(run->exitStatus(), QProcess::CrashExit);

        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM %1.AXW_Experiments")).toInt(), 1);
        QVERIFY(value(QStringLiteral("SELECT StartTime FROM %1.AXW_Experiments")).toDateTime().isValid());
        QVERIFY(value(QStringLiteral("SELECT FinishTime FROM %1.AXW_Experiments")).isNull());

        const QMap<QString, AppTest::RecordedChannel> channels = AppTest::readRecording(dir);
        // The MBX310's two channels and three more that come with the U780.
        QCOMPARE(channels.size(), 5);
        // Relative time units in a millisecond, which is the distance between two samples at 1
        // kHz.
        const qint64 ms = HLRelTime::fractInMs;
        for (auto it = channels.cbegin(); it != channels.cend(); ++it) {
            const AppTest::RecordedChannel &c = it.value();
            // The wait above saw 2000 samples, but in one channel only. The others may have got
            // less to disk before the kill, so half of that is enough here.
            QVERIFY2(c.segments == 1 && c.samples.size() >= 1000, qPrintable(it.key()));
            const qint64 first = c.samples.first().time;
            QVERIFY2(first >= 0 && first < ms, qPrintable(it.key()));
            for (int i = 0; i < c.samples.size(); ++i) {
                const QByteArray at = it.key().toUtf8() + " sample " + QByteArray::number(i);
                // Sample i belongs at first + i * ms. Only the last sample may also lie one unit
                // later: t takes that unit off again, while for the samples before it t is simply
                // their time.
                const qint64 t = c.samples.at(i).time - (i + 1 == c.samples.size() ? 1 : 0);
                QVERIFY2(c.samples.at(i).time == first + i * ms || t == first + i * ms, at.constData());
                // The expected lines are bits of the sample index. DigInCh1 is bit 0 and
                // alternates 0, 1, 0, 1; DigInCh4 is bit 3, so samples 0 to 7 read 0, samples 8 to
                // 15 read 1 and sample 16 reads 0 again. A lost or shifted sample breaks the
                // pattern.
                if (it.key().endsWith(QStringLiteral("DigInCh1")))
                    QVERIFY2(c.samples.at(i).value == double(i & 1), at.constData());
                else if (it.key().endsWith(QStringLiteral("DigInCh4")))
                    QVERIFY2(c.samples.at(i).value == double((i >> 3) & 1), at.constData());
            }
        }

        // The next start: the experiment is there, its recording in the data viewer, and it can be resumed.
        HwSim::useDemoRig();
        HwSim::setClock(HwSim::Clock::Fast);
        HLUiStateSettings::instance().remove(QString());
        HLBgTaskLauncher launcher;
        // From here on this variable hides the fixture's window() function of the same name.
        auto window = std::make_unique<MainWindow>();
        window->setModeTitle(QString());
        window->show();
        AXWDbControl *control = window->dbControl();
        control->setTaskLauncher(&launcher);
        AcqError err;
        control->open(DbTest::mysqlParams(programDb), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        control->loadScripts(err);
        AXWDbExperimentScript *script = control->scriptByName(QStringLiteral("Demo"));
        QVERIFY(script);
        control->loadExperiments(script, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(control->experiments(script).size(), 1);
        AXWDbExperiment *experiment = control->experiments(script).first();
        window->startDataViewMode(experiment);
        // The viewer and its session appear some time after the call; the first operand guards the
        // second while there is no viewer yet.
        QTRY_VERIFY_WITH_TIMEOUT(AppTest::dataViewer(window.get()) && AppTest::dataViewer(window.get())->session(),
                                 60000);
        AXWStorageDataViewer *viewer = AppTest::dataViewer(window.get());
        QCOMPARE(viewer->experiment(), experiment);
        // The killed run never completed its session and its results were never stored, which is
        // why leaving the viewer has to ask.
        QVERIFY(!viewer->session()->isCompleted());
        QVERIFY(viewer->storeControl() && viewer->storeControl()->hasUnsavedResults());
        {
            // Leaving asks about the results: they are stored.
            MessageBoxAnswerer yes(QMessageBox::Yes);
            // Both answerers must exist before setMode opens the modal dialogs, which block until
            // answered. setMode is called again until it returns true, and the count of 1 shows
            // that the finish dialog still came only once.
            ModalAnswerer<ExperimentFinishDialog> finish([](ExperimentFinishDialog *d) { d->accept(); });
            QTRY_VERIFY_WITH_TIMEOUT(window->setMode(nullptr), 60000);
            QCOMPARE(finish.seen, 1);
        }
        QCOMPARE(value(QStringLiteral("SELECT IsSaved FROM %1.AXW_Experiments")).toInt(), 1);
        // The experiment is resumed although its results have just been saved; only its session is
        // incomplete.
        window->startExperimentResume(experiment);
        AXWExperimentExecution *mode = AppTest::executionMode(window.get());
        QVERIFY(mode);
        QVERIFY(mode->isResume());
        QTRY_VERIFY_WITH_TIMEOUT(AppTest::executionReady(window.get()), 60000);
        {
            MessageBoxAnswerer no(QMessageBox::No);
            QTRY_VERIFY_WITH_TIMEOUT(window->setMode(nullptr), 60000);
        }
        // The window goes before the launcher stops, because its control holds a pointer to the
        // launcher.
        control->close(err);
        window.reset();
        launcher.stopAll();
        launcher.waitAll();
    }
};

// Opening the script database takes the server-wide lock "axwdbupdate".
AXW_TEST_RESOURCE_LOCK(axwdbupdate);
// The moc include has to follow the class: the class is defined in a .cpp file, and the generated
// code needs its full definition.
AXW_TEST_CLASS(ExperimentProgram)
#include "tst_experimentprogram.moc"
