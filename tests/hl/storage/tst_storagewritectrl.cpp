#include "hl/config/values/hlconfigtimeoptionallen.h"
#include "hl/storage/hlconfigstoragewritectrl.h"
#include "tests/common/axwtest.h"
#include "tests/hl/storage/storagetestrun.h"

#include <QSignalSpy>

using namespace StorageTest;

class TestStorageWriteCtrl : public QObject
{
    Q_OBJECT
private slots:
    // Write on start with a 1 s delay starts when the acquisition time reaches 1 s.
    void delayedStart()
    {
        CtrlRun run;
        run.config()->setWriteOnStart(true);
        run.config()->startDelay()->setEnabled(true);
        run.setup();
        QSignalSpy started(&run.ctrl, &HLStorageWriteCtrl::writeStarted);
        run.acquireUntil(500);
        QCOMPARE(started.size(), 0);
        run.acquireUntil(1500);
        QTRY_COMPARE(started.size(), 1);
        QCOMPARE(started.at(0).at(0).value<HLRelTime>().toMs(), qint64(1000));
        QVERIFY(run.ctrl.isWriting());
    }

    // Without a block length the detector stays disabled at -1 ms; a block start while writing restarts
    // with its own length; a second start or a stop while idle does nothing.
    void blockLength()
    {
        CtrlRun run;
        run.config()->setWriteOnStart(false);
        run.setup();
        QCOMPARE(run.ctrl.currentBlockLen().toMs(), qint64(-1));
        QSignalSpy started(&run.ctrl, &HLStorageWriteCtrl::writeStarted);
        QSignalSpy restarted(&run.ctrl, &HLStorageWriteCtrl::writeRestarted);
        QSignalSpy stopped(&run.ctrl, &HLStorageWriteCtrl::writeStopped);
        QSignalSpy lenChanged(&run.ctrl, &HLStorageWriteCtrl::writeBlockLenChanged);
        run.ctrl.writeStop(HLRelTime::fromMs(10));
        QCOMPARE(stopped.size(), 0);
        run.ctrl.writeStart(HLRelTime::fromMs(100));
        run.ctrl.writeStart(HLRelTime::fromMs(200));
        QCOMPARE(started.size(), 1);
        run.ctrl.writeStartBlock(HLRelTime::fromMs(300), HLRelTime::fromMs(5000));
        QCOMPARE(restarted.size(), 1);
        QCOMPARE(started.size(), 1);
        QCOMPARE(run.ctrl.currentBlockLen().toMs(), qint64(5000));
        QCOMPARE(lenChanged.size(), 1);
        run.ctrl.writeStop(HLRelTime::fromMs(400));
        QCOMPARE(stopped.size(), 1);
        QVERIFY(!run.ctrl.isWriting());
    }

    // A session with storage off never starts the writer: every request is ignored.
    void storageDisabled()
    {
        CtrlRun run;
        run.session.setStorageEnable(false);
        run.setup();
        QSignalSpy started(&run.ctrl, &HLStorageWriteCtrl::writeStarted);
        run.ctrl.writeStart(HLRelTime::fromMs(100));
        QCOMPARE(started.size(), 0);
        QVERIFY(!run.ctrl.isTaskRunning());
    }
};

AXW_TEST_CLASS(TestStorageWriteCtrl)
#include "tst_storagewritectrl.moc"
