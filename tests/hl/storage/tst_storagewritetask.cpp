#include "hl/core/hlbgtasklauncher.h"
#include "hl/core/hlerrortracker.h"
#include "hl/exec/hlexecsessioninfo.h"
#include "hl/storage/hlstoragechannelreader.h"
#include "hl/storage/hlstoragewritetask.h"
#include "tests/common/axwtest.h"
#include "tests/hl/storage/storagetestconfig.h"
#include "tests/hl/storage/storagetesthelpers.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace StorageTest;

namespace {
constexpr qint64 kMs = HLRelTime::fractInMs;

QStringList dirs(const QString &path)
{
    return QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// A task on a thread of its own over channels A and B of the fixture, fed from the test thread.
struct TaskRun
{
    explicit TaskRun(const QString &storageDir)
    {
        session.setStorageDir(storageDir);
        session.setStorageEnable(true);
        task = new HLStorageWriteTask(&errors);
        chA = task->addChannel(f.of(0));
        chB = task->addChannel(f.of(1));
        task->setSession(&session);
        finished = std::make_unique<QSignalSpy>(task, &HLStorageWriteTask::finished);
    }
    void start() { HLBgTaskLauncher::instance()->startTask(task, true)->setObjectName("StorageWriter"); }
    void call(const char *slot, HLRelTime t) { QMetaObject::invokeMethod(task, slot, Qt::QueuedConnection, Q_ARG(HLRelTime, t)); }
    void feed(int ch, const HLChannelDataConstPtr &b) { task->processData(HLMapIndex(ch), b); }
    void stop()
    {
        QPointer<HLStorageWriteTask> p(task);
        task->stopRequest();
        QTRY_VERIFY(p.isNull());
    }

    StorageFixture f;
    HLExecSessionInfo session;
    HLErrorStdTracker errors;
    HLStorageWriteTask *task;
    int chA = 0;
    int chB = 0;
    std::unique_ptr<QSignalSpy> finished;
};
} // namespace

class TestStorageWriteTask : public QObject
{
    Q_OBJECT
private slots:
    // Intervals 0-2 s, 3-5 s, 6-8 s over 9 s of data: three segments of 2 s per channel, on the storage axis
    // end to end, and three intervals in the session file.
    void threeIntervals()
    {
        QTemporaryDir tmp;
        TaskRun run(tmp.path());
        run.start();
        for (qint64 s : {0, 3, 6}) {
            run.call("startWrite", HLRelTime::fromMs(s * 1000));
            run.call("stopWrite", HLRelTime::fromMs(s * 1000 + 2000));
        }
        for (int b = 0; b < 18; ++b) { // 0.5 s blocks at 1 kHz
            run.feed(run.chA, rampBlock(b * 500, 500, kMs));
            run.feed(run.chB, rampBlock(b * 500, 500, kMs));
        }
        emit run.task->finishRequested(HLRelTime::fromMs(9000), 3000);
        QTRY_COMPARE(run.finished->count(), 1);
        QVERIFY2(run.errors.error().isSuccess(), qPrintable(run.errors.error().text()));
        run.stop();

        HLStorageChannelReader reader(run.f.of(0));
        AcqError err;
        reader.setSession(run.session, err);
        QCOMPARE(dirs(reader.segmentsDir()), QStringList({"000000000", "000000001", "000000002"}));
        reader.loadSegments(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(reader.segmentCount(), 3);
        for (int s = 0; s < 3; ++s) {
            QCOMPARE(reader.segment(s).startTime().toMs(), qint64(2000 * s));
            QCOMPARE(reader.segment(s).endTime().toMs(), qint64(2000 * s + 2000));
        }
        HLExecSessionInfo saved;
        saved.loadFile(QDir(tmp.path()).filePath(HLExecSessionInfo::fileName()), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(saved.timeResolver().intervalCount(), 3);
        QCOMPARE(saved.timeResolver().totalLength().toMs(), qint64(6000));
    }

    // A finish whose data never arrives ends on the timer with what the segments hold.
    void finishWithLaggingData()
    {
        QTemporaryDir tmp;
        TaskRun run(tmp.path());
        run.start();
        run.call("startWrite", HLRelTime());
        run.feed(run.chA, rampBlock(0, 500, kMs));
        emit run.task->finishRequested(HLRelTime::fromMs(9000), 300);
        QTRY_COMPARE_WITH_TIMEOUT(run.finished->count(), 1, 3000);
        run.stop();
        HLStorageChannelReader reader(run.f.of(0));
        AcqError err;
        reader.setSession(run.session, err);
        reader.loadSegments(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(reader.segmentCount(), 1);
        QCOMPARE(reader.segment(0).endTime().toMs(), qint64(499));
    }

    // A session resumed after a program ended while writing: its open interval closes where the old
    // segments end, and new data follows in the next segment on the storage axis.
    void resumeAfterInterruptedInterval()
    {
        QTemporaryDir tmp;
        TaskRun run(tmp.path());
        HLIntervalTimeResolver old;
        old.startInterval(QDateTime::currentDateTimeUtc());
        run.session.setWriteIntervals(old);
        HLStorageChannelReader reader(run.f.of(0));
        AcqError err;
        reader.setSession(run.session, err);
        writeAnalog(QDir(reader.segmentsDir()).filePath("000000000"), "AnalogDouble", ramp(1000), 0, kMs, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        run.task->setSession(&run.session);
        run.start();
        run.call("startWrite", HLRelTime::fromMs(5000));
        run.feed(run.chA, rampBlock(5000, 500, kMs));
        emit run.task->finishRequested(HLRelTime::fromMs(5499), 3000);
        QTRY_COMPARE(run.finished->count(), 1);
        run.stop();
        QVERIFY(QFile::exists(QDir(reader.segmentsDir()).filePath("000000000")));
        reader.loadSegments(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(reader.segmentCount(), 2);
        QCOMPARE(reader.segment(1).startTime().toMs(), qint64(999));
        QCOMPARE(run.session.timeResolver().intervalCount(), 2);
        QCOMPARE(run.session.timeResolver().interval(0).length().toMs(), qint64(999));
    }

    // A channel whose directory is unsafe or another channel's does not start; the others are written.
    void unsafeOrSharedDirectory_data()
    {
        QTest::addColumn<QString>("dirA");
        QTest::addColumn<QString>("dirB");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("bWritten");
        QTest::newRow("leads out") << ".." << "" << -105 << true;
        QTest::newRow("shared") << "same" << "same" << -210 << false;
    }
    void unsafeOrSharedDirectory()
    {
        QFETCH(QString, dirA);
        QFETCH(QString, dirB);
        QFETCH(int, code);
        QFETCH(bool, bWritten);
        QTemporaryDir tmp;
        TaskRun run(tmp.path());
        run.f.of(0)->setSubDir(dirA);
        run.f.of(1)->setSubDir(dirB);
        run.task->setSession(&run.session);
        QSignalSpy errors(&run.errors, &HLErrorStdTracker::errorOccured);
        run.start();
        run.call("startWrite", HLRelTime());
        run.feed(run.chA, rampBlock(0, 100, kMs));
        run.feed(run.chB, rampBlock(0, 100, kMs));
        emit run.task->finishRequested(HLRelTime::fromMs(99), 3000);
        QTRY_COMPARE(run.finished->count(), 1);
        run.stop();
        QCOMPARE(run.errors.error().code(), code);
        QCOMPARE(errors.first().at(0).value<QSharedPointer<const HLErrorDescription>>()->message(),
                 QString("Start store channel data error"));
        QCOMPARE(QDir(tmp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), bWritten ? 1 : 0);
    }

    // A new session never deletes a directory that holds something other than an old session.
    void foreignDirectoryStaysUntouched()
    {
        QTemporaryDir tmp;
        QFile foreign(tmp.filePath("notes.txt"));
        QVERIFY(foreign.open(QIODevice::WriteOnly));
        foreign.close();
        TaskRun run(tmp.path());
        run.start();
        QTRY_COMPARE(run.finished->count(), 1);
        QCOMPARE(run.errors.error().code(), -104);
        run.stop();
        QVERIFY(QFile::exists(tmp.filePath("notes.txt")));
        QVERIFY(!QFile::exists(tmp.filePath(HLExecSessionInfo::fileName())));
    }
};

AXW_TEST_CLASS(TestStorageWriteTask)
#include "tst_storagewritetask.moc"
