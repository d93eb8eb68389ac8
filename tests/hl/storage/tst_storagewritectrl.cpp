#include "hl/config/values/hlconfigtimeoptionallen.h"
#include "hl/storage/hlconfigstoragewritectrl.h"
#include "hl/storage/hlstoragechannelreader.h"
#include "tests/common/axwtest.h"
#include "tests/hl/storage/storagetestrun.h"

#include <QDir>
#include <QPointer>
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
        QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, 60000);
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

    // Starts behind, at and ahead of the newest data, stops in the past and in the future, segment breaks:
    // every segment reads back sample for sample on the storage axis, and the session file holds the intervals.
    void recordingReadsBack()
    {
        const qint64 ms = HLRelTime::fractInMs;
        const struct
        {
            qint64 start;
            qint64 stop;
        } intervals[] = {{50 * ms, 150 * ms}, {199 * ms, 450 * ms}, {520 * ms, 650 * ms + ms / 2},
                         {700 * ms + ms / 4, 780 * ms}};
        CtrlRun run;
        run.config()->setWriteOnStart(false);
        run.setup();
        run.feed(0, 100);
        run.ctrl.writeStart(HLRelTime(intervals[0].start)); // behind the newest sample (99 ms)
        run.feed(100, 200);
        run.ctrl.writeStop(HLRelTime(intervals[0].stop)); // in the past
        run.ctrl.writeStart(HLRelTime(intervals[1].start)); // at the newest sample
        run.feed(200, 300);
        run.segmentBreak();
        run.feed(300, 400);
        run.ctrl.writeStop(HLRelTime(intervals[1].stop)); // in the future
        run.ctrl.writeStart(HLRelTime(intervals[2].start)); // ahead of the newest data
        run.feed(400, 700);
        run.ctrl.writeStop(HLRelTime(intervals[2].stop)); // in the past, between two samples
        run.ctrl.writeStart(HLRelTime(intervals[3].start)); // ahead, between two samples
        run.feed(700, 750);
        run.segmentBreak();
        run.feed(750, 800);
        run.finish(HLRelTime(intervals[3].stop)); // in the past

        // Execution time to the storage axis: the intervals laid end to end.
        const auto toStore = [&](qint64 t) {
            qint64 storeStart = 0;
            for (const auto &i : intervals) {
                if (t <= i.stop)
                    return storeStart + t - i.start;
                storeStart += i.stop - i.start;
            }
            return qint64(-1);
        };
        // Per segment: its first and last sample and its end, in execution time.
        const struct
        {
            qint64 first;
            qint64 last;
            qint64 end;
        } segments[] = {{50, 150, 150 * ms},  {199, 299, 299 * ms},          {300, 450, 450 * ms},
                        {520, 651, 650 * ms + ms / 2}, {701, 749, 749 * ms}, {750, 780, 780 * ms}};
        for (int c = 0; c < 2; ++c) {
            HLStorageChannelReader reader(run.f.of(c));
            AcqError err;
            reader.setSession(run.session, err);
            reader.loadSegments(err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
            QCOMPARE(reader.segmentCount(), 6);
            Reader r;
            reader.readRange(HLRelTime(), HLRelTime::fromMs(1000), r.connector, HLStorageReadOptions(), nullptr, err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
            // Each segment comes as its samples, its value at the end one tick later, and a break.
            int item = 0;
            for (const auto &seg : segments) {
                QCOMPARE(reader.segment(int(&seg - segments)).startTime().fractCnt(), toStore(seg.first * ms));
                QCOMPARE(reader.segment(int(&seg - segments)).endTime().fractCnt(), toStore(seg.end));
                QStringList got;
                QStringList want;
                for (qint64 i = seg.first; i < seg.last; ++i)
                    want << QString("%1=%2").arg(toStore(i * ms)).arg(i);
                for (; item < r.collector.items.size() && r.collector.items.at(item); ++item) {
                    const auto *b = static_cast<const HLChannelTimeData *>(r.collector.items.at(item).data());
                    const bool tail = item + 1 < r.collector.items.size() && !r.collector.items.at(item + 1);
                    if (tail) {
                        QCOMPARE(b->count(), 1);
                        QCOMPARE(b->firstTime().fractCnt(), toStore(seg.end) + 1);
                        QVERIFY(qAbs(b->value(0).toDouble() - double(seg.end) / ms) < 1e-9);
                        continue;
                    }
                    for (int k = 0; k < b->count(); ++k)
                        got << QString("%1=%2").arg(b->firstTime().fractCnt() + k * b->dt().fractCnt())
                                   .arg(b->value(k).toDouble());
                }
                QCOMPARE(got, want);
                QVERIFY(item < r.collector.items.size()); // the break
                ++item;
            }
            QCOMPARE(item, r.collector.items.size());
        }
        HLExecSessionInfo saved;
        AcqError err;
        saved.loadFile(QDir(run.tmp.path()).filePath(HLExecSessionInfo::fileName()), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(saved.timeResolver().intervalCount(), 4);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(saved.timeResolver().interval(i).length().fractCnt(), intervals[i].stop - intervals[i].start);
    }

    // A start that comes while the session finishes (the writer still waits for the data up to the stop) is
    // answered as stopped and begins nothing: the finish ends at the stop with the one interval.
    void startWhileFinishing_data()
    {
        QTest::addColumn<bool>("block");
        QTest::newRow("start") << false;
        QTest::newRow("block start") << true;
    }
    void startWhileFinishing()
    {
        QFETCH(bool, block);
        CtrlRun run;
        run.config()->setWriteOnStart(false);
        run.setup();
        QPointer<HLStorageWriteTask> task(run.ctrl.task());
        run.feed(0, 100);
        run.ctrl.writeStart(HLRelTime::fromMs(50));
        run.ctrl.finishRequest(HLRelTime::fromMs(150));
        QSignalSpy started(&run.ctrl, &HLStorageWriteCtrl::writeStarted);
        QSignalSpy stopped(&run.ctrl, &HLStorageWriteCtrl::writeStopped);
        if (block)
            run.ctrl.writeStartBlock(HLRelTime::fromMs(160), HLRelTime::fromMs(5000));
        else
            run.ctrl.writeStart(HLRelTime::fromMs(160));
        QCOMPARE(started.size(), 0);
        QCOMPARE(stopped.size(), 1);
        QVERIFY(!run.ctrl.isWriting());
        run.feed(100, 250);
        QTRY_VERIFY_WITH_TIMEOUT(!run.ctrl.isTaskRunning(), 60000);
        QCOMPARE(run.session.timeResolver().intervalCount(), 1);
        QCOMPARE(run.session.timeResolver().totalLength().toMs(), qint64(100));
        QVERIFY(task);
        task->stopRequest();
        QTRY_VERIFY_WITH_TIMEOUT(task.isNull(), 60000);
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
