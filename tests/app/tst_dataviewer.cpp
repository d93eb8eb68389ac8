/*
 * Records short demo runs in a real main window and checks what the data viewer makes of them:
 * which actions it offers, what it reads back, how it keeps view state, and how it follows data
 * that is removed, moved or fails to move. A test usually starts with recorded(), which takes a
 * new script through the execution mode into the viewer. storeResults and storeMovedOnce then
 * answer the finish dialog, and read() pulls samples through the viewer's scheme into a Collector.
 * The move tests hook the database control's signal sent before the data moves. After a test,
 * cleanup drops unsaved results before leaving the mode, as leaving would otherwise ask about
 * them.
 */
#include "app/axwdbcontrol.h"
#include "app/axwdbexperiment.h"
#include "app/axwdbexperimentscript.h"
#include "app/dataviewer/axwdataviewscheme.h"
#include "app/dataviewer/axwstoragedataviewer.h"
#include "app/mainwindow.h"
#include "app/recording/experimentfinishdialog.h"
#include "app/recording/experimentstoragedirconfigwidget.h"
#include "app/recording/experimentstorecontrol.h"
#include "hl/config/hlconfig.h"
#include "hl/core/hlbgtasklauncher.h"
#include "hl/dataview/runtime/hldataviewexecuistate.h"
#include "hl/dataview/runtime/hldataviewstoragemanualwritectrl.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/storage/hlstorage.h"
#include "hl/storage/hlstoragedatareader.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/hlmenutoolbarctl.h"
#include "platform/hwsim/hwsimrig.h"
#include "tests/app/appdbfixture.h"
#include "tests/app/apprecording.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestdb.h"
#include "tests/common/axwtestmessagebox.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <QThread>
#include <QToolBar>

#include <atomic>
#include <memory>

namespace {
// The title when no experiment is shown. It is also the beginning of the titles that do name one.
QString bareTitle()
{
    return QCoreApplication::applicationName() + QStringLiteral(" - ") + QCoreApplication::applicationVersion();
}

// A view's state worth keeping: one value.
class ValueState final : public HLDataviewItemState
{
public:
    QString typeKey() const override { return QStringLiteral("tst_value"); }
    bool isPersistent() const override { return true; }
    // An entry that is missing or not an integer leaves the current value in place, because toInt
    // falls back to it.
    void loadState(const QJsonObject &json, AcqError &) override { value = json.value("Value").toInt(value); }
    void saveState(QJsonObject &json) override { json.insert("Value", value); }
    void setValue(int v)
    {
        // The value is set before the change is announced, so whoever reacts to the announcement
        // reads the new one.
        value = v;
        setModified();
    }
    int value = 0;
};

// Loads into and saves from the same state member, so the test can change that member and watch it
// reach the session file.
class StateObject final : public HLDataviewItemStateObject
{
public:
    using HLDataviewItemStateObject::HLDataviewItemStateObject;
    HLDataviewItemState *loadTarget() override { return &state; }
    HLDataviewItemState *saveSource() override { return &state; }
    ValueState state;
};

// Counts the samples a read delivers per channel and the times they span.
class Collector final : public HLChannelDataConsumer
{
public:
    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override
    {
        // Blocks without time data and empty blocks are ignored, so a channel that delivered
        // nothing has no entry at all. The checks on the number of entries rely on that.
        auto samples = block.dynamicCast<const HLChannelTimeData>();
        if (!samples || samples->count() == 0)
            return;
        counts[key.index()] += samples->count();
        // The first time is kept from the first block, while the last time is overwritten by each
        // later one. Blocks of 100 and 50 samples give a count of 150, the start of the first and
        // the end of the second. This expects a channel's blocks in time order.
        if (!first.contains(key.index()))
            first.insert(key.index(), samples->firstTime());
        last.insert(key.index(), samples->lastTime());
    }
    // The keys of the three maps are the indexes that read() gave the channels.
    QMap<int, qint64> counts;
    QMap<int, HLRelTime> first;
    QMap<int, HLRelTime> last;
};

// A consumer on the load's thread that holds its first block until a move of the data begins, then stays inside
// that segment's read a while longer.
class HeldCollector final : public HLChannelDataConsumer
{
public:
    void processData(const HLMapIndex &, const HLChannelDataConstPtr &) override
    {
        // The increment returns the old count, so only the first block sees 0 and is held. Later
        // blocks return at once.
        if (blocks++ > 0)
            return;
        // Set from inside the read, so the test can be sure that the load is busy before it starts
        // the move.
        started = true;
        QElapsedTimer waited;
        waited.start();
        // The limit of 30 seconds lets the load end even when no move is announced, so a failing
        // test does not leave the thread waiting for good.
        while (!moving && waited.elapsed() < 30000)
            QThread::msleep(1);
        // The move is announced before the files are closed. The extra time keeps this read going
        // while the viewer gets to closing them.
        QThread::msleep(200);
    }
    // Atomic because the load's thread and the test's thread both use these flags without a lock.
    std::atomic<int> blocks{0};
    std::atomic<bool> started{false};
    std::atomic<bool> moving{false};
};

// Turns the end of a background task into a flag the test can poll. The status is not looked at,
// so the flag says that the load ended, not that it succeeded.
class LoadEnd final : public HLBgTaskTracker
{
public:
    void finished(HLBgTask *, const HLBgTaskStatus &) override { done = true; }
    std::atomic<bool> done{false};
};

// Writes a menu down as a list of words, so that one comparison covers both its content and its
// order. A separator becomes "|", an action with an object name becomes that name, and an unnamed
// one becomes "store" plus its position in the given list, with -1 for an action not in it.
QStringList actionNames(const QList<QAction *> &actions, const QList<QAction *> &named)
{
    QStringList names;
    for (QAction *a : actions) {
        if (a->isSeparator())
            names << QStringLiteral("|");
        else if (a->objectName().isEmpty())
            names << QStringLiteral("store%1").arg(named.indexOf(a));
        else
            names << a->objectName();
    }
    return names;
}
} // namespace

// The data viewer in the real main window, over experiments the demo rig recorded, against the test server.
class DataViewer : public QObject
{
    Q_OBJECT

    AppTest::DbFixture m_db{QStringLiteral("axwtapp_dataviewer")};
    // Declared before the window, so that the window is destroyed first if cleanup did not get to
    // it.
    std::unique_ptr<HLBgTaskLauncher> m_launcher;
    std::unique_ptr<MainWindow> m_window;
    // Holds the recordings of one test function. Resetting it deletes the directory with its
    // content.
    std::unique_ptr<QTemporaryDir> m_root;

    AXWDbControl *db() const { return m_window->dbControl(); }
    // Null while the current mode is not the data viewer, which is why callers test it.
    AXWStorageDataViewer *viewer() const { return AppTest::dataViewer(m_window.get()); }
    QString root() const { return m_root->path(); }

    // A recorded run of a new script, now in the viewer.
    AXWDbExperiment *recorded(AXWDbExperimentScript **scriptOut = nullptr)
    {
        AXWDbExperimentScript *script = AppTest::storedDemoScript(db(), QStringLiteral("Demo"), root());
        // Handed out before the null check, so the caller also gets a null when the script could
        // not be stored.
        if (scriptOut)
            *scriptOut = script;
        if (!script)
            return nullptr;
        m_window->startExperimentMode(script);
        // Later checks lean on this length: they expect at least 500 ms of total time and, at 1
        // kHz, at least 500 samples per channel.
        AppTest::recordRun(m_window.get(), 500);
        // Null when the run did not end in the viewer, so the tests verify the result before they
        // use it.
        return viewer() ? viewer()->experiment() : nullptr;
    }

    // Stores the viewed results through the finish dialog: completed or not, optionally moved to target.
    bool storeResults(bool completed, const QString &target = QString())
    {
        MessageBoxAnswerer ok;
        // Both answerers have to exist before saveExperiment is called, because the dialog is
        // modal and this handler runs while that call is still waiting for it.
        ModalAnswerer<ExperimentFinishDialog> finish([&](ExperimentFinishDialog *d) {
            d->completedBox()->setChecked(completed);
            if (!target.isEmpty()) {
                // The dialog takes the parent directory and the name separately: a target ending
                // in kept/run is split into the path up to kept and the name run. Without a target
                // the dialog's own proposal stays.
                d->baseDirEdit()->setFileName(QFileInfo(target).absolutePath());
                d->dirNameEdit()->setText(QFileInfo(target).fileName());
            }
            d->accept();
        });
        return viewer()->storeControl()->saveExperiment();
    }

    // Stores the viewed results moved to target, tried once: the finish dialog shown again after a failure is
    // cancelled. The message boxes shown and the times the dialog was go to boxes and shown.
    bool storeMovedOnce(const QString &target, QList<MessageBoxAnswerer::Box> &boxes, int &shown)
    {
        MessageBoxAnswerer ok;
        shown = 0;
        ModalAnswerer<ExperimentFinishDialog> finish([&](ExperimentFinishDialog *d) {
            // The first showing counts 1 and is filled in and accepted. The one after a failure
            // counts 2 and is rejected; accepting it again would repeat the same failing move.
            if (++shown > 1) {
                d->reject();
                return;
            }
            d->baseDirEdit()->setFileName(QFileInfo(target).absolutePath());
            d->dirNameEdit()->setText(QFileInfo(target).fileName());
            d->accept();
        });
        const bool stored = viewer()->storeControl()->saveExperiment();
        // Copied out because the answerer, and the list in it, ends with this function.
        boxes = ok.boxes;
        return stored;
    }

    // Reads [from, to] of every recorded channel through the viewer's scheme.
    std::unique_ptr<Collector> read(HLRelTime from, HLRelTime to)
    {
        auto collector = std::make_unique<Collector>();
        HLStorageDataReader reader;
        const HLStorageSourceTable &table = viewer()->scheme()->channels();
        int i = 0;
        // The channels are numbered in the order of the table, so the indexes 0 and 1 in the tests
        // mean its first and second entry.
        for (auto it = table.cbegin(); it != table.cend(); ++it)
            reader.addChannel(table, it.key(), HLMapIndex(i++), collector.get());
        AcqError err;
        reader.readRange(from, to, HLStorageReadOptions(), nullptr, err);
        // A failed read only leaves a warning here. The test notices it through missing counts.
        if (!err.isSuccess())
            qWarning("read failed: %s", qPrintable(err.text()));
        return collector;
    }

private slots:
    void initTestCase() { m_db.initCase(); }
    void cleanupTestCase() { m_db.cleanupCase(); }

    void init()
    {
        // Created before the window, since the scripts made later take this directory as their
        // place for recordings.
        m_root = std::make_unique<QTemporaryDir>();
        // The rig's real time: the recorded intervals then span the acquired data.
        AppTest::openRecordingWindow(m_db, HwSim::Clock::RealTime, m_launcher, m_window);
    }

    void cleanup()
    {
        // Done first, so that simulated faults set by a test do not reach into the shutdown or the
        // next test.
        HwSim::clearFaults();
        if (m_window) {
            // Results not stored would make the leave below ask a question. The store control is
            // null for a completed experiment, hence the second check.
            if (AXWStorageDataViewer *v = viewer()) {
                if (v->storeControl())
                    v->storeControl()->clear();
            }
            // The same for a test that ends in the execution mode, as the resume and the refused
            // switch do.
            if (AXWExperimentExecution *m = AppTest::executionMode(m_window.get()))
                m->storeControl()->clear();
            QVERIFY(m_window->setMode(nullptr));
            AcqError err;
            // db() goes through the window, so the database is closed while the window still
            // exists.
            db()->close(err);
            m_window.reset();
        }
        if (m_launcher) {
            m_launcher->stopAll();
            m_launcher->waitAll();
        }
        m_launcher.reset();
        // Removed last, when the window and the background tasks that could hold recording files
        // open are gone.
        m_root.reset();
    }

    // A recorded run opens in the viewer with its recorded channels; ranges read back what was recorded.
    void recordedRunOpensInTheViewer()
    {
        AXWDbExperiment *experiment = recorded();
        QVERIFY(experiment);
        AXWStorageDataViewer *v = viewer();
        QVERIFY(v);
        QCOMPARE(v->modeId(), QStringLiteral("data-view"));
        QCOMPARE(m_window->windowTitle(), bareTitle() + QStringLiteral(". Experiment 'Experiment 1' (script 'Demo') data view"));
        // Both sides are cleaned, so that a doubled or trailing separator does not make equal
        // paths differ.
        QCOMPARE(QDir::cleanPath(v->sessionFile()),
                 QDir::cleanPath(experiment->dataDir()) + QStringLiteral("/storesession.hlinfo"));

        // Not stored yet: store and remove, no resume.
        ExperimentStoreControl *store = v->storeControl();
        QVERIFY(store && store->hasUnsavedResults());
        // The order sets the names used below: store0 is the save action and store1 the remove
        // action.
        const QList<QAction *> storeActions{store->saveAction(), store->dropAction()};
        QCOMPARE(actionNames(m_window->toolActions()->menu(QStringLiteral("experiment"))->actions(), storeActions),
                 QStringList({"actionExecuteExperiment", "|", "store0", "store1"}));
        QCOMPARE(actionNames(m_window->findChild<QMenu *>(QStringLiteral("menuFile"))->actions(), storeActions),
                 QStringList({"actionSelectOperation", "|", "actionExportData", "actionExit"}));
        // Before storing, the resume action is missing from the tool bar altogether, besides being
        // disabled as checked further down.
        QVERIFY(!m_window->findChild<QToolBar *>(QStringLiteral("toolBar"))->actions().contains(v->resumeAction()));
        QVERIFY(v->executeAction()->isEnabled());
        QVERIFY(v->exportAction()->isEnabled());
        QVERIFY(!v->resumeAction()->isEnabled());
        // Also leaves a picture of the window in the current directory. The test fails if it
        // cannot be written.
        QVERIFY(m_window->grab().save(QDir::current().filePath(QStringLiteral("axw-data-viewer.png"))));

        // Both recorded channels, read where the recording is.
        QCOMPARE(v->scheme()->channels().size(), 2);
        // The total has to cover the range read below, which ends at 300 ms.
        QVERIFY(v->scheme()->totalTime() >= HLRelTime::fromMs(500));
        const HLRelTime from = HLRelTime::fromMs(100);
        const HLRelTime to = HLRelTime::fromMs(300);
        std::unique_ptr<Collector> part = read(from, to);
        QCOMPARE(part->counts.size(), 2);
        for (int ch = 0; ch < 2; ++ch) {
            // 1 kHz: about 200 samples, none outside the range.
            QVERIFY2(qAbs(part->counts.value(ch) - 200) <= 2, qPrintable(QString::number(part->counts.value(ch))));
            // One millisecond of slack is one sample period at 1 kHz, so a sample right at the
            // edge of the range is accepted.
            QVERIFY(part->first.value(ch) >= from - HLRelTime::fromMs(1));
            QVERIFY(part->last.value(ch) <= to + HLRelTime::fromMs(1));
        }
    }

    // What the viewer offers follows the experiment's state.
    void actionsFollowTheExperimentState_data()
    {
        QTest::addColumn<bool>("store");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<QStringList>("menu");
        // A stored run still offers resuming and saving again but no longer removal, so store1 is
        // absent. A completed one keeps only the execute action.
        QTest::newRow("stored") << true << false
                                << QStringList({"actionExecuteExperiment", "actionResumeExperiment", "|", "store0"});
        QTest::newRow("completed") << true << true << QStringList({"actionExecuteExperiment"});
    }
    void actionsFollowTheExperimentState()
    {
        QFETCH(bool, store);
        QFETCH(bool, completed);
        QFETCH(QStringList, menu);
        AXWDbExperiment *experiment = recorded();
        QVERIFY(experiment);
        if (store)
            QVERIFY(storeResults(completed));
        // A stored experiment loses its remove action at once.
        QVERIFY(!viewer()->storeControl()->dropAction()->isEnabled());
        // Leaving and opening again makes the viewer start from the stored experiment instead of
        // from the run that just ended.
        QVERIFY(m_window->setMode(nullptr));
        m_window->startDataViewMode(experiment);
        AXWStorageDataViewer *v = viewer();
        QVERIFY(v);
        // A completed experiment gets no store control at all, not just disabled actions, so the
        // list of its actions is built empty below.
        QCOMPARE(v->storeControl() != nullptr, !completed);
        const QList<QAction *> storeActions =
            v->storeControl() ? QList<QAction *>{v->storeControl()->saveAction(), v->storeControl()->dropAction()}
                              : QList<QAction *>();
        QCOMPARE(actionNames(m_window->toolActions()->menu(QStringLiteral("experiment"))->actions(), storeActions),
                 menu);
        QCOMPARE(v->resumeAction()->isEnabled(), !completed);
        QVERIFY(v->exportAction()->isEnabled());
        if (!completed) {
            // Resume records on into the same experiment.
            v->resumeAction()->trigger();
            // The switch to the execution mode is awaited instead of being expected as soon as
            // trigger returns.
            QTRY_VERIFY_WITH_TIMEOUT(AppTest::executionMode(m_window.get()), 30000);
            QCOMPARE(AppTest::executionMode(m_window.get())->experiment(), experiment);
            QVERIFY(AppTest::executionMode(m_window.get())->isResume());
        }
    }

    // A session file that cannot be read, or a recorded configuration without a data view, opens nothing.
    void unreadableRecordingOpensNothing_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("missing") << QStringLiteral("missing");
        QTest::newRow("garbled") << QStringLiteral("garbled");
        QTest::newRow("no data view") << QStringLiteral("noview");
    }
    void unreadableRecordingOpensNothing()
    {
        QFETCH(QString, fault);
        AXWDbExperiment *experiment = recorded();
        QVERIFY(experiment);
        // Stored first, so that leaving asks nothing and the experiment is kept to be opened again
        // below.
        QVERIFY(storeResults(false));
        QVERIFY(m_window->setMode(nullptr));
        const QString file = QDir(experiment->dataDir()).filePath(QStringLiteral("storesession.hlinfo"));
        if (fault == QLatin1String("missing")) {
            QVERIFY(QFile::remove(file));
        } else if (fault == QLatin1String("garbled")) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The JSON breaks off inside an array, so the file is there and can be opened but does
            // not parse.
            f.write("{\"Session\": [1, 2");
        }
        // Only the row without a data view swaps the factory for an empty one. The call returns
        // the previous factory, which is kept to be put back.
        const HLConfig::ModuleFactory views = fault == QLatin1String("noview")
                                                  ? HLConfig::setModuleFactory(HLConfig::moduleDataview(), {})
                                                  : HLConfig::ModuleFactory();
        MessageBoxAnswerer ok;
        m_window->startDataViewMode(experiment);
        // Put back before the checks, because a failed check returns from the test at once and the
        // later tests would then run without a data view module.
        if (fault == QLatin1String("noview"))
            HLConfig::setModuleFactory(HLConfig::moduleDataview(), views);
        QCOMPARE(m_window->mode(), nullptr);
        // The fault is reported once, in a box that begins the same way for the three kinds of
        // fault.
        QCOMPARE(ok.boxes.size(), 1);
        QVERIFY2(ok.boxes.at(0).text.startsWith(QStringLiteral("Cannot load stored data info")),
                 qPrintable(ok.boxes.at(0).text));
        QCOMPARE(m_window->windowTitle(), bareTitle());
    }

    // A recording moved by hand is read where its session file is, not where the file says it was written.
    void recordingMovedByHandOpens()
    {
        AXWDbExperiment *experiment = recorded();
        QVERIFY(experiment);
        QVERIFY(storeResults(false));
        QVERIFY(m_window->setMode(nullptr));
        const QString moved = root() + QStringLiteral("/elsewhere");
        QVERIFY(QDir().rename(experiment->dataDir(), moved));
        // Only the experiment's record learns the new place. The session file was moved along
        // unchanged and still names the old one.
        experiment->setDataDir(moved);
        AcqError err;
        db()->saveExperiment(experiment, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));

        m_window->startDataViewMode(experiment);
        QVERIFY(viewer());
        QCOMPARE(QDir::cleanPath(viewer()->session()->storageDir()), moved);
        // Reading the whole length shows that the channel files were found in the new place, which
        // the path check alone does not.
        std::unique_ptr<Collector> all = read(HLRelTime(0), viewer()->scheme()->totalTime());
        QCOMPARE(all->counts.size(), 2);
        QVERIFY(all->counts.value(0) >= 500);
    }

    // A changed view state reaches the session file within about a second, an unchanged one writes nothing; a
    // file that cannot be written is reported and the view goes on.
    void viewStateGoesIntoTheRecording()
    {
        AXWDbExperiment *experiment = recorded();
        QVERIFY(experiment);
        AXWStorageDataViewer *v = viewer();
        const QString file = v->sessionFile();
        // Loads the session file from disk on each call. It gives -1 while the file cannot be read
        // or holds no value yet, so the polling below just tries again.
        const auto stored = [&file]() -> int {
            HLExecSessionInfo session;
            AcqError err;
            session.loadFile(file, err);
            const QString text = QString::fromUtf8(QJsonDocument(session.state().item(0).state()).toJson());
            const int at = text.indexOf(QStringLiteral("\"Value\": "));
            // The searched text, with its quotes, colon and space, is 9 characters long, so the
            // two characters after it are the digits of 11 or 42, the values read back this way.
            return err.isSuccess() && session.state().itemCount() > 0 && at >= 0 ? text.mid(at + 9, 2).toInt() : -1;
        };
        StateObject object(v->dataviewUi(), QStringLiteral("tst_state"));
        object.state.setValue(11);
        AcqError err;
        v->dataviewUi()->uiState()->addStateObject(&object, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QTRY_COMPARE_WITH_TIMEOUT(stored(), 11, 5000);

        const QDateTime written = QFileInfo(file).lastModified();
        // Longer than the second or so that a save takes to follow a change, so a needless write
        // would show in the file's time.
        QTest::qWait(1500);
        QCOMPARE(QFileInfo(file).lastModified(), written);

        object.state.setValue(42);
        QTRY_COMPARE_WITH_TIMEOUT(stored(), 42, 5000);

        // A directory in the file's place: the save fails and says so.
        QVERIFY(QFile::remove(file));
        // A directory of the same name cannot be opened for writing, so the next save has to fail.
        QVERIFY(QDir().mkdir(file));
        MessageBoxAnswerer ok;
        object.state.setValue(7);
        QTRY_COMPARE_WITH_TIMEOUT(ok.boxes.size(), 1, 5000);
        QVERIFY2(ok.boxes.at(0).text.startsWith(QStringLiteral("Cannot save session state")),
                 qPrintable(ok.boxes.at(0).text));
        // The failed save must leave the same viewer open, not close or replace it.
        QCOMPARE(viewer(), v);
        QVERIFY(QDir().rmdir(file));
        // The state object is a local of this test, so it is taken out before it goes out of
        // scope.
        v->dataviewUi()->uiState()->removeStateObject(&object);
    }

    // Removing the experiment empties the viewer, which stays; removing its script leaves nothing to execute.
    void removalsEmptyTheViewer()
    {
        AXWDbExperimentScript *script = nullptr;
        AXWDbExperiment *experiment = recorded(&script);
        QVERIFY(experiment);
        AXWStorageDataViewer *v = viewer();
        AcqError err;
        db()->removeExperiment(experiment, true, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // The same viewer stays in place. Its experiment and scheme are null, which the code
        // around it has to cope with from here on.
        QCOMPARE(viewer(), v);
        QCOMPARE(v->experiment(), nullptr);
        QCOMPARE(v->scheme(), nullptr);
        QCOMPARE(m_window->windowTitle(), bareTitle());
        QVERIFY(!v->exportAction()->isEnabled());
        // The script still exists at this point, so a new run can be started from the emptied
        // viewer.
        QVERIFY(v->executeAction()->isEnabled());
        QVERIFY(!v->storeControl()->saveAction()->isEnabled());

        db()->removeScript(script, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(viewer(), v);
        QCOMPARE(v->script(), nullptr);
        QVERIFY(!v->executeAction()->isEnabled());
        // Nothing left to ask about.
        MessageBoxAnswerer none;
        QVERIFY(m_window->setMode(nullptr));
        QCOMPARE(none.boxes.size(), 0);
    }

    // Storing with a move closes the channel files and reads the data from the new place afterwards.
    void storingWithAMoveFollowsTheData()
    {
        AXWDbExperiment *experiment = recorded();
        QVERIFY(experiment);
        // Noted before storing, because the experiment's directory changes with the move.
        const QString source = QDir::cleanPath(experiment->dataDir());
        // Neither kept nor run exists beforehand, so storing has to create the path to the target
        // as well.
        const QString target = root() + QStringLiteral("/kept/run");
        QVERIFY(storeResults(false, target));
        // The recording must be moved, not copied, so nothing may remain at the old place.
        QVERIFY(!QFileInfo::exists(source));
        AXWStorageDataViewer *v = viewer();
        QCOMPARE(QDir::cleanPath(v->session()->storageDir()), target);
        QCOMPARE(QDir::cleanPath(v->sessionFile()), target + QStringLiteral("/storesession.hlinfo"));
        std::unique_ptr<Collector> all = read(HLRelTime(0), v->scheme()->totalTime());
        QCOMPARE(all->counts.size(), 2);
        QVERIFY(all->counts.value(1) >= 500);
        QCOMPARE(m_window->windowTitle(), bareTitle() + QStringLiteral(". Experiment 'Experiment 1' (script 'Demo') data view"));
    }

    // A load running on the worker thread when storing moves the data ends on the files it was reading: they close
    // after it, and the data is read from the new place afterwards.
    void aMoveWaitsForARunningLoad()
    {
        HeldCollector held;
        // Ties the connection below to this test. It is declared after held and so destroyed
        // before it, and the signal cannot reach a collector that is gone.
        QObject guard;
        // Told before the viewer closes the files.
        connect(db(), &AXWDbControl::experimentDataAboutToMove, &guard, [&held] { held.moving = true; });
        AXWDbExperiment *experiment = recorded();
        QVERIFY(experiment);
        AXWStorageDataViewer *v = viewer();
        // Lives outside the block below, so that the reader, which ends with that block, is gone
        // before the tracker it reports to.
        LoadEnd end;
        {
            HLStorageDataReader reader;
            reader.setStorage(v->scheme()->taskLauncher());
            const HLStorageSourceTable &table = v->scheme()->channels();
            int i = 0;
            for (auto it = table.cbegin(); it != table.cend(); ++it)
                reader.addChannel(table, it.key(), HLMapIndex(i++), &held);
            reader.startLoadTask(HLRelTime(0), v->scheme()->totalTime(), HLStorageReadOptions(), &end, 1);
            // Storing may start only once the load is inside its first block. Otherwise the move
            // could be over before there is a read to wait for.
            QTRY_VERIFY_WITH_TIMEOUT(held.started, 30000);
            const QString target = root() + QStringLiteral("/kept/run");
            QVERIFY(storeResults(false, target));
            // The wait is longer than the 30 seconds a block can be held. The load has to be over
            // before held and end go out of scope.
            QTRY_VERIFY_WITH_TIMEOUT(end.done, 60000);
        }
        std::unique_ptr<Collector> all = read(HLRelTime(0), v->scheme()->totalTime());
        QCOMPARE(all->counts.size(), 2);
        QVERIFY(all->counts.value(1) >= 500);
    }

    // A switch to another experiment's data that the current mode refuses (its unsaved results, Cancel) leaves that
    // mode as it was: its title and the "Storage Writing" action of its views stay.
    void refusedSwitchKeepsTheCurrentMode_data()
    {
        QTest::addColumn<bool>("execution");
        QTest::newRow("data view") << false;
        QTest::newRow("experiment execution") << true;
    }
    void refusedSwitchKeepsTheCurrentMode()
    {
        QFETCH(bool, execution);
        AXWDbExperimentScript *script = nullptr;
        AXWDbExperiment *other = recorded(&script);
        QVERIFY(other);
        // The first run is stored, so that the unsaved results asked about later belong to the
        // second one.
        QVERIFY(storeResults(false));
        m_window->startExperimentMode(script);
        // Stays null in the data view row, which turns off the checks on the action at the end.
        QAction *write = nullptr;
        if (!execution) {
            AppTest::recordRun(m_window.get(), 500);
            // The second run has to have made an experiment of its own, or the switch below would
            // not lead to other data.
            QVERIFY(viewer() && viewer()->experiment() != other);
        } else {
            // The session file cannot be written: the mode keeps the results after the run.
            AXWExperimentExecution *mode = AppTest::executionMode(m_window.get());
            QVERIFY(mode);
            QTRY_VERIFY_WITH_TIMEOUT(AppTest::executionReady(m_window.get()), 60000);
            mode->startAction()->trigger();
            QTRY_COMPARE_WITH_TIMEOUT(mode->state(), 5, 60000);
            const QString file = QDir(mode->session()->storageDir()).filePath(QStringLiteral("storesession.hlinfo"));
            QFile::remove(file);
            QVERIFY(QDir().mkpath(file));
            // Lets the run gather some data first, so that there are results to keep when it
            // stops.
            QTRY_VERIFY_WITH_TIMEOUT(mode->dataviewUi()->refreshTimer()->lastAcqTime() >= HLRelTime::fromMs(500),
                                     60000);
            {
                // Takes the report of the failed write in a scope of its own, so that it is not
                // counted with the question answered by Cancel below.
                MessageBoxAnswerer ok;
                mode->stopAction()->trigger();
                QTRY_COMPARE_WITH_TIMEOUT(mode->state(), 7, 60000);
                QTRY_VERIFY_WITH_TIMEOUT(!ok.boxes.isEmpty(), 60000);
            }
            QCOMPARE(AppTest::executionMode(m_window.get()), mode);
            QVERIFY(mode->storeControl()->hasUnsavedResults());
            // The action is found through the type of the view item that owns it.
            for (HLDataviewVisualItem *item : mode->dataviewUi()->miscItems()) {
                if (auto *found = dynamic_cast<HLDataviewStorageManualWriteCtrl *>(item))
                    write = found->action();
            }
            QVERIFY(write);
            QVERIFY(m_window->findChild<QToolBar *>(QStringLiteral("toolBar"))->actions().contains(write));
        }
        // Mode, title and the places showing the action are noted before the refused switch, to be
        // compared with the state after it.
        AXWModeExecution *current = m_window->mode();
        const QString title = m_window->windowTitle();
        QVERIFY(title != bareTitle());
        const QList<QWidget *> shownIn = write ? write->associatedWidgets() : QList<QWidget *>();
        {
            // Cancel stands for a user who wants neither to save nor to lose the results. Exactly
            // one question may come up, and the switch must then be given up.
            MessageBoxAnswerer cancel(QMessageBox::Cancel);
            m_window->startDataViewMode(other);
            QCOMPARE(cancel.boxes.size(), 1);
            QCOMPARE(cancel.boxes.at(0).text,
                     QStringLiteral("There is unsaved last experiment results!\nDo you want save them?"));
        }
        QCOMPARE(m_window->mode(), current);
        if (write) {
            QVERIFY(m_window->findChild<QToolBar *>(QStringLiteral("toolBar"))->actions().contains(write));
            // Compares the full list of widgets showing the action, which also catches a place
            // that was lost or added outside the tool bar.
            QCOMPARE(write->associatedWidgets(), shownIn);
        }
        QCOMPARE(m_window->windowTitle(), title);
    }

    // A move that fails leaves the data where it was, and the viewer goes on reading it there.
    void aFailedMoveKeepsTheDataReadable()
    {
        AXWDbExperiment *experiment = recorded();
        QVERIFY(experiment);
        const QString source = QDir::cleanPath(experiment->dataDir());
        // A recording cannot go inside itself.
        const QString target = source + QStringLiteral("/inner");
        AXWStorageDataViewer *v = viewer();
        QList<MessageBoxAnswerer::Box> boxes;
        int shown = 0;
        QVERIFY(!storeMovedOnce(target, boxes, shown));
        // The dialog comes up once for the attempt and once more after its failure, when the
        // handler rejects it.
        QCOMPARE(shown, 2);
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.at(0).text.startsWith(QStringLiteral("Cannot move experiment data!")),
                 qPrintable(boxes.at(0).text));
        // The failed attempt must not leave a started target directory inside the recording.
        QVERIFY(!QFileInfo::exists(target));
        QCOMPARE(QDir::cleanPath(experiment->dataDir()), source);
        // The experiment's record and the open session must both still name the old place, as the
        // viewer reads from there.
        QCOMPARE(QDir::cleanPath(v->session()->storageDir()), source);
        std::unique_ptr<Collector> all = read(HLRelTime(0), v->scheme()->totalTime());
        QCOMPARE(all->counts.size(), 2);
        QVERIFY(all->counts.value(1) >= 500);
    }

    // The record cannot take the new place and the data cannot go back: the viewer reads the data where it now is.
    void aMoveLeftAtTheTargetIsReadThere()
    {
        AXWDbExperiment *experiment = recorded();
        QVERIFY(experiment);
        const QString source = QDir::cleanPath(experiment->dataDir());
        const QString target = root() + QStringLiteral("/kept/run");
        // The record's write waits for a table lock; once the data is at the target a file takes its old place and
        // the write is interrupted.
        QSqlDatabase locker = DbTest::adminDb(QStringLiteral("locker.dataviewer"), m_db.dbName);
        QVERIFY2(locker.isOpen(), qPrintable(locker.lastError().text()));
        QObject guard;
        // The signal comes before the data is moved, so the lock is already held when the record
        // is to be written.
        connect(db(), &AXWDbControl::experimentDataAboutToMove, &guard,
                [&locker] { QSqlQuery(locker).exec(QStringLiteral("LOCK TABLES AXW_Experiments WRITE")); });
        bool interrupted = false;
        // The timer runs in this thread, so it fires while storeMovedOnce is still busy and events
        // are being processed.
        QTimer poll;
        poll.setInterval(5);
        connect(&poll, &QTimer::timeout, &guard, [&] {
            // Acts once, and only when the source is gone and the target is there, which means the
            // data has been moved.
            if (interrupted || QFileInfo::exists(source) || !QFileInfo::exists(target))
                return;
            QSqlQuery waiting(m_db.admin);
            // Looks for a statement in this test's database that waits for the lock, which is the
            // record's write held up by the lock above.
            waiting.exec(QStringLiteral("SELECT ID FROM information_schema.PROCESSLIST WHERE DB = '%1' AND "
                                        "STATE LIKE '%metadata lock%'")
                             .arg(m_db.dbName));
            // The write has not reached the lock yet, so the next tick, 5 ms later, looks again.
            if (!waiting.next())
                return;
            // A plain file at the old path keeps the directory from being moved back. It has to
            // exist before the write is interrupted, because the failed write is what starts the
            // move back.
            QFile taken(source);
            taken.open(QIODevice::WriteOnly);
            taken.close();
            // KILL QUERY ends the waiting statement but keeps its connection, so the program gets
            // an error and can go on using the database.
            QSqlQuery(m_db.admin).exec(QStringLiteral("KILL QUERY %1").arg(waiting.value(0).toLongLong()));
            QSqlQuery(locker).exec(QStringLiteral("UNLOCK TABLES"));
            interrupted = true;
        });
        poll.start();
        AXWStorageDataViewer *v = viewer();
        QList<MessageBoxAnswerer::Box> boxes;
        int shown = 0;
        const bool saved = storeMovedOnce(target, boxes, shown);
        poll.stop();
        // Repeated for the case that the timer never got as far as unlocking. Like dropping the
        // connection, it comes before the checks, which may return early.
        QSqlQuery(locker).exec(QStringLiteral("UNLOCK TABLES"));
        DbTest::dropAdminDb(locker);
        QVERIFY(interrupted);
        QVERIFY(!saved);
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.at(0).text.contains(QStringLiteral("could not be moved back")), qPrintable(boxes.at(0).text));
        // The experiment, the session and the session file's path must agree on the target
        // although the database refused the new place.
        QCOMPARE(QDir::cleanPath(experiment->dataDir()), target);
        QCOMPARE(QDir::cleanPath(v->session()->storageDir()), target);
        QCOMPARE(QDir::cleanPath(v->sessionFile()), target + QStringLiteral("/storesession.hlinfo"));
        std::unique_ptr<Collector> all = read(HLRelTime(0), v->scheme()->totalTime());
        QCOMPARE(all->counts.size(), 2);
        QVERIFY(all->counts.value(1) >= 500);
    }
};

// Opening the script database takes the server-wide lock "axwdbupdate".
AXW_TEST_RESOURCE_LOCK(axwdbupdate);
AXW_TEST_CLASS(DataViewer)

#include "tst_dataviewer.moc"
