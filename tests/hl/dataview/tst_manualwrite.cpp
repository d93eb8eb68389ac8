/*
 * Runs a data view in a test window and checks the tool bar action that switches storage writing
 * by hand. A fixture builds the user interface and the run scheme, and a test then starts a
 * session if it needs one. Clicks on the action are followed to the item's request signals, and
 * notices of the storage write control are followed back to the action's checked state. The action
 * exists only for an acquisition with a storage part, and it is enabled only while a session that
 * records is set.
 */
#include "hl/dataview/runtime/hldataviewstoragemanualwritectrl.h"
#include "hl/exec/engine/hlexecacqtracker.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/storage/hlstoragewritectrl.h"
#include "tests/common/axwtest.h"
#include "tests/hl/dataview/dataviewtestkinds.h"

#include <QSignalSpy>
#include <QTemporaryDir>

using namespace DvTest;

namespace {
// A data view run by a test scheme in the main window; the session records into a temporary directory.
struct Run
{
    // Builds the interface and the scheme but starts nothing, so a test can look at the action
    // before any session. Both get the same execution mode.
    Run(bool acquisition, bool withStorage)
        : ui(nullptr, &host)
        , scheme(&ui, withStorage)
    {
        View::add(View::layout(view.addWindow("W", 1)), elementKind(), "A");
        ui.buildUi(view.dataview, acquisition ? HLExecModes::devAcq() : HLExecModes::dataView());
        scheme.create(&view.cfg, acquisition ? HLExecModes::devAcq() : HLExecModes::dataView());
        session.setStorageDir(dir.path());
    }
    ~Run() { end(); }
    void start(bool storageEnabled)
    {
        session.setStorageEnable(storageEnabled);
        scheme.start(&session);
        started = true;
    }
    // Ends the session in order: request the finish, wait for storage to finish if the scheme has
    // it, then stop. Does nothing if start() was not called.
    void end()
    {
        if (!started)
            return;
        // Cleared before the wait, which returns from this function on a timeout; the destructor's
        // call then does not repeat the shutdown.
        started = false;
        // 100 s of session time, later than the times the tests use, the largest being 1520 ms.
        scheme.finishRequestAt(HLRelTime::fromMs(100000));
        if (scheme.storage)
            QTRY_VERIFY_WITH_TIMEOUT(scheme.storage->isFinished(), 60000);
        scheme.stopRequest();
        scheme.stopWait();
    }
    HLDataviewStorageManualWriteCtrl *item() const
    {
        // Null if the view has no such item or the first one is of another type.
        return dynamic_cast<HLDataviewStorageManualWriteCtrl *>(ui.miscItems().value(0));
    }
    QList<QAction *> toolBarActions() const { return host.toolBar->actions(); }

    QTemporaryDir dir;
    View view;
    Host host;
    HLDataviewExecStdUI ui;
    // Declared after the view, host and ui it works with, so it is destroyed before them.
    UiScheme scheme;
    HLExecSessionInfo session;
    bool started = false;
};
} // namespace

class TestStorageManualWrite : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each data row too, so every row has its own kinds. A Run is local to the test
    // function and is gone before cleanup() drops them.
    void init() { m_kinds = std::make_unique<Kinds>(); }
    void cleanup() { m_kinds.reset(); }

    void offeredOnlyWhenRecordingCanBeSwitched_data()
    {
        QTest::addColumn<bool>("acquisition");
        QTest::addColumn<bool>("storage");
        QTest::addColumn<bool>("offered");
        QTest::newRow("experiment with storage") << true << true << true;
        QTest::newRow("data viewer") << false << true << false;
        QTest::newRow("no storage part") << true << false << false;
    }
    void offeredOnlyWhenRecordingCanBeSwitched()
    {
        QFETCH(bool, acquisition);
        QFETCH(bool, storage);
        QFETCH(bool, offered);
        Run run(acquisition, storage);
        HLDataviewStorageManualWriteCtrl *item = run.item();
        QVERIFY(item);
        QCOMPARE(item->isEnabled(), offered);
        QCOMPARE(item->action() != nullptr, offered);
        QCOMPARE(run.toolBarActions().size(), offered ? 1 : 0);
        // Here action() is null, so the calls below check that the item copes without one. The
        // check is that they return.
        if (!offered) {
            // The other operations do nothing.
            HLExecSessionInfo session;
            session.setStorageEnable(true);
            item->setSession(&session);
            item->storageWriteStarted(HLRelTime());
            item->onActionActivated(false);
            item->clearSession();
            return;
        }
        QAction *action = item->action();
        QCOMPARE(run.toolBarActions().first(), action);
        QCOMPARE(action->text(), QString("Storage Writing"));
        QCOMPARE(action->shortcut(), QKeySequence("Ctrl+Shift+W"));
        QVERIFY(action->isCheckable());
        // Offered but disabled, as no session has started yet.
        QVERIFY(!action->isEnabled());
        QVERIFY(!action->icon().isNull());

        // A later run files its action anew: the earlier one leaves the tool bar.
        run.scheme.create(&run.view.cfg, HLExecModes::devAcq());
        QCOMPARE(run.toolBarActions(), QList<QAction *>({item->action()}));
        run.ui.clearUi();
        QVERIFY(run.toolBarActions().isEmpty());
    }

    void enabledBySessionStorage_data()
    {
        QTest::addColumn<bool>("storage");
        QTest::newRow("session records") << true;
        QTest::newRow("session without storage") << false;
    }
    void enabledBySessionStorage()
    {
        QFETCH(bool, storage);
        Run run(true, true);
        QAction *action = run.item()->action();
        run.start(storage);
        QCOMPARE(action->isEnabled(), storage);
        // The session is taken from the interface alone; the scheme still runs until the Run is
        // destroyed.
        run.ui.clearSession();
        QVERIFY(!action->isEnabled());
    }

    void clicksRequestAtTheirTimes()
    {
        Run run(true, true);
        HLDataviewStorageManualWriteCtrl *item = run.item();
        QAction *action = item->action();
        run.start(true);
        const QDateTime t0 = QDateTime::currentDateTime();
        HLExecAcqTracker *acq = run.scheme.acqTracker();
        // The start time and the clock are both fixed, so a click's session time is exact: t0 +
        // 1500 ms on the clock gives a request at 1500 ms.
        acq->sessionTimeResolver()->setStartTime(t0);
        QSignalSpy starts(item, &HLDataviewStorageManualWriteCtrl::writeStartRequest);
        QSignalSpy stops(item, &HLDataviewStorageManualWriteCtrl::writeStopRequest);

        acq->setClock([t0] { return t0.addMSecs(1500); });
        action->trigger();
        acq->setClock([t0] { return t0.addMSecs(1520); });
        // The action is checkable, so the second trigger unchecks it and asks for a stop, 20 ms
        // after the start.
        action->trigger();
        QCOMPARE(starts.size(), 1);
        QCOMPARE(starts.at(0).at(0).value<HLRelTime>(), HLRelTime::fromMs(1500));
        QCOMPARE(stops.size(), 1);
        QCOMPARE(stops.at(0).at(0).value<HLRelTime>(), HLRelTime::fromMs(1520));
        QVERIFY(!item->isWriting());
        QVERIFY(!action->isChecked());
    }

    void noticesFromElsewhereCheckTheAction()
    {
        Run run(true, true);
        HLDataviewStorageManualWriteCtrl *item = run.item();
        QAction *action = item->action();
        run.start(true);
        QSignalSpy starts(item, &HLDataviewStorageManualWriteCtrl::writeStartRequest);
        QSignalSpy stops(item, &HLDataviewStorageManualWriteCtrl::writeStopRequest);

        // The remote control starts writing: the control's notice reaches the item through the run time.
        HLStorageWriteCtrl *ctrl = run.scheme.storage->writeCtrl();
        emit ctrl->writeStarted(HLRelTime::fromMs(100));
        QVERIFY(item->isWriting());
        QVERIFY(action->isChecked());
        emit ctrl->writeRestarted(HLRelTime::fromMs(150));
        QVERIFY(action->isChecked());
        emit ctrl->writeStopped(HLRelTime::fromMs(200));
        QVERIFY(!action->isChecked());
        // Following a notice must not send a request back, or a start made elsewhere would be
        // asked for again.
        QCOMPARE(starts.size() + stops.size(), 0);
    }

private:
    std::unique_ptr<Kinds> m_kinds;
};
AXW_TEST_CLASS(TestStorageManualWrite)

#include "tst_manualwrite.moc"
