#include "hl/storage/hlstoragechannelwriter.h"
#include "hl/storage/hlstoragewritetimeresolver.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestfiles.h"
#include "tests/hl/storage/storagetesthelpers.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using StorageTest::bitsBlock;
using StorageTest::checkExactPrefix;
using StorageTest::readSegment;
using StorageTest::segmentNames;
constexpr qint64 kMs = HLRelTime::fractInMs;

} // namespace

class TestStorageWriteTimeResolver : public QObject
{
    Q_OBJECT
private slots:
    // Intervals [1 s, 3 s) and [5 s, open): store axis 0..2 s, then 2 s on.
    void convert_data()
    {
        QTest::addColumn<qint64>("execMs");
        QTest::addColumn<qint64>("storeMs");
        QTest::newRow("before the first") << qint64(0) << qint64(0);
        QTest::newRow("inside the first") << qint64(2000) << qint64(1000);
        QTest::newRow("in the gap") << qint64(4000) << qint64(2000);
        QTest::newRow("inside the open one") << qint64(6500) << qint64(3500);
    }
    void convert()
    {
        QFETCH(qint64, execMs);
        QFETCH(qint64, storeMs);
        HLStorageWriteTimeResolver r;
        r.startWrite(HLRelTime::fromMs(1000));
        r.stopWrite(HLRelTime::fromMs(3000));
        r.startWrite(HLRelTime::fromMs(5000));
        QCOMPARE(r.execToStoreConverter()->convert(HLRelTime::fromMs(execMs)).toMs(), storeMs);
        if (execMs != 0 && execMs != 4000)
            QCOMPARE(r.storeToExecConverter()->convert(HLRelTime::fromMs(storeMs)).toMs(), execMs);
        QCOMPARE(r.completedIntervals(), 1);
        QCOMPARE(r.total().toMs(), qint64(2000));
    }
};

class TestStorageChannelWriter : public QObject
{
    Q_OBJECT
private slots:
    // Start at 0, stop and start again at 1 s before the data arrives: the block crossing 1 s is split; a
    // segment break continues in the next number; the segment times lie on the storage axis.
    void intervalsAndBreaks()
    {
        QTemporaryDir tmp;
        const qint64 dt = kMs; // 1 kHz
        HLStorageWriteTimeResolver resolver;
        HLStorageChannelWriter w(StorageTest::params(HLStorageDataAccessPlugin::analogDoubleId()), tmp.path(),
                                 &resolver);
        AcqError err;
        w.start(1, err);
        resolver.startWrite(HLRelTime());
        w.startWrite(HLRelTime(), err);
        resolver.stopWrite(HLRelTime::fromMs(1000));
        w.stopWrite(HLRelTime::fromMs(1000), err);
        resolver.startWrite(HLRelTime::fromMs(1500));
        w.startWrite(HLRelTime::fromMs(1500), err);
        for (int b = 0; b < 4; ++b)
            w.processBlock(StorageTest::rampBlock(b * 600, 600, dt), err); // 0 .. 2.4 s
        w.segmentBreak(err);
        w.processBlock(StorageTest::rampBlock(2400, 600, dt), err);
        w.finishRequest(HLRelTime::fromMs(2999), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QVERIFY(!w.isActive());
        QCOMPARE(segmentNames(tmp.path()), QStringList({"000000000", "000000001", "000000002"}));
        const QString enc = HLStorageDataAccessPlugin::analogDoubleId();
        const auto s0 = readSegment(enc, tmp.filePath("000000000"), err);
        const auto s1 = readSegment(enc, tmp.filePath("000000001"), err);
        const auto s2 = readSegment(enc, tmp.filePath("000000002"), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(s0.size(), 1001);
        QCOMPARE(s0.first().value, 0.0);
        QCOMPARE(s0.last().value, 1000.0);
        // Second interval: store axis from 1 s on (exec 1.5 s).
        QCOMPARE(s1.first().value, 1500.0);
        QCOMPARE(s1.first().time, 1000 * kMs);
        QCOMPARE(s1.last().value, 2399.0);
        QCOMPARE(s2.first().value, 2400.0);
        QCOMPARE(s2.last().value, 2999.0);
    }

    // A start 0.5 s before the newest block writes what the buffer holds from then on; 2 s before, only
    // the last second.
    void startInThePast_data()
    {
        QTest::addColumn<qint64>("startMs");
        QTest::addColumn<double>("firstValue");
        QTest::newRow("0.5 s back") << qint64(2500) << 2500.0;
        QTest::newRow("2 s back") << qint64(1000) << 1800.0;
    }
    void startInThePast()
    {
        QFETCH(qint64, startMs);
        QFETCH(double, firstValue);
        QTemporaryDir tmp;
        HLStorageChannelWriter w(StorageTest::params(HLStorageDataAccessPlugin::analogDoubleId()), tmp.path(),
                                 nullptr);
        AcqError err;
        w.start(1, err);
        for (int b = 0; b < 15; ++b)
            w.processBlock(StorageTest::rampBlock(b * 200, 200, kMs), err); // up to 2.999 s
        w.startWrite(HLRelTime::fromMs(startMs), err);
        w.finishRequest(HLRelTime::fromMs(2999), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        const auto s = readSegment(HLStorageDataAccessPlugin::analogDoubleId(), tmp.filePath("000000000"), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(s.first().value, firstValue);
        QCOMPARE(s.last().value, 2999.0);
    }

    // A block that starts after the next expected sample (a gap without a break) starts a new segment.
    void gapStartsNewSegment()
    {
        QTemporaryDir tmp;
        HLStorageChannelWriter w(StorageTest::params(HLStorageDataAccessPlugin::analogDoubleId()), tmp.path(),
                                 nullptr);
        AcqError err;
        w.start(1, err);
        w.startWrite(HLRelTime(), err);
        w.processBlock(StorageTest::rampBlock(0, 100, kMs), err);
        w.processBlock(StorageTest::rampBlock(150, 100, kMs), err);
        w.closeAll(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(segmentNames(tmp.path()).size(), 2);
        QCOMPARE(checkExactPrefix(HLStorageDataAccessPlugin::analogDoubleId(), tmp.path(), kMs, false), qint64(250));
    }

    // A stop the open segment has not reached, then a block after a gap beyond the stop: the segment ends at its
    // data and no segment is opened for the block; the next interval takes the next number.
    void gapAfterStopOpensNoSegment()
    {
        QTemporaryDir tmp;
        const QString enc = HLStorageDataAccessPlugin::analogDoubleId();
        HLStorageChannelWriter w(StorageTest::params(enc), tmp.path(), nullptr);
        AcqError err;
        w.start(1, err);
        w.startWrite(HLRelTime(), err);
        w.processBlock(StorageTest::rampBlock(0, 100, kMs), err);
        w.stopWrite(HLRelTime::fromMs(120), err);
        w.processBlock(StorageTest::rampBlock(150, 100, kMs), err);
        QCOMPARE(segmentNames(tmp.path()), QStringList({"000000000"}));
        w.startWrite(HLRelTime::fromMs(300), err);
        w.processBlock(StorageTest::rampBlock(300, 100, kMs), err);
        w.finishRequest(HLRelTime::fromMs(399), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QVERIFY(!w.isActive());
        QCOMPARE(segmentNames(tmp.path()), QStringList({"000000000", "000000001"}));
        const auto s0 = readSegment(enc, tmp.filePath("000000000"), err);
        const auto s1 = readSegment(enc, tmp.filePath("000000001"), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(s0.size(), 100);
        QCOMPARE(s0.last().value, 99.0);
        QCOMPARE(s1.size(), 100);
        QCOMPARE(s1.first().value, 300.0);
    }

    // Resuming never reuses a number: the larger of the completed intervals and one past the highest segment.
    void resumeNumbering_data()
    {
        QTest::addColumn<int>("completed");
        QTest::addColumn<int>("existing");
        QTest::addColumn<qint32>("version");
        QTest::addColumn<QString>("expected");
        QTest::newRow("3 intervals, segments 0-5") << 3 << 6 << 1 << "000000006";
        QTest::newRow("3 intervals, no segments") << 3 << 0 << 1 << "000000003";
        QTest::newRow("new, version 0") << 0 << 0 << 0 << "segment00000";
        QTest::newRow("version 0, segments 0-1") << 0 << 2 << 0 << "segment00002";
    }
    void resumeNumbering()
    {
        QFETCH(int, completed);
        QFETCH(int, existing);
        QFETCH(qint32, version);
        QFETCH(QString, expected);
        QTemporaryDir tmp;
        for (int i = 0; i < existing; ++i)
            QVERIFY(QDir(tmp.path()).mkpath(HLStorageChannelWriter::segmentName(i, version)));
        HLStorageWriteTimeResolver resolver;
        for (int i = 0; i < completed; ++i) {
            resolver.startWrite(HLRelTime::fromMs(i * 10));
            resolver.stopWrite(HLRelTime::fromMs(i * 10 + 5));
        }
        HLStorageChannelWriter w(StorageTest::params(HLStorageDataAccessPlugin::analogDoubleId()), tmp.path(),
                                 &resolver);
        AcqError err;
        w.start(version, err);
        w.startWrite(HLRelTime::fromMs(100), err);
        w.processBlock(StorageTest::rampBlock(100, 10, kMs), err);
        w.closeAll(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QVERIFY(segmentNames(tmp.path()).contains(expected));
        QCOMPARE(segmentNames(tmp.path()).size(), existing + 1);
    }

    // A writing child killed at random moments leaves every channel an exact prefix holding at least every
    // block it had reported written; writing again adds segments after the old ones.
    void killedWriterLeavesExactPrefix()
    {
        const qint64 dt = HLRelTime::fractInUs * 100; // 10 kHz
        const int perBlock = 500;
        for (int run = 0; run < 10; ++run) {
            QTemporaryDir tmp;
            const QString dirA = tmp.filePath("a"), dirB = tmp.filePath("b");
            int fds[2];
            QVERIFY(::pipe(fds) == 0);
            const pid_t pid = ::fork();
            QVERIFY(pid >= 0);
            if (pid == 0) {
                ::close(fds[0]);
                AcqError err;
                HLStorageChannelWriter a(StorageTest::params(HLStorageDataAccessPlugin::analogDoubleId()), dirA,
                                         nullptr);
                HLStorageChannelWriter b(StorageTest::params(HLStorageDataAccessPlugin::discretePackedBitsId()),
                                         dirB, nullptr);
                a.start(1, err);
                b.start(1, err);
                a.startWrite(HLRelTime(), err);
                b.startWrite(HLRelTime(), err);
                for (qint32 k = 0; err.isSuccess(); ++k) {
                    a.processBlock(StorageTest::rampBlock(qint64(k) * perBlock, perBlock, dt), err);
                    b.processBlock(bitsBlock(qint64(k) * perBlock, perBlock, dt), err);
                    if (err.isSuccess() && ::write(fds[1], &k, sizeof k) != sizeof k)
                        break;
                }
                ::_exit(1);
            }
            ::close(fds[1]);
            ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
            const qint32 target = QRandomGenerator::global()->bounded(1, 60);
            qint32 reported = -1;
            auto readReports = [&] {
                qint32 k;
                while (::read(fds[0], &k, sizeof k) == sizeof k)
                    reported = k;
                return reported >= target;
            };
            QTRY_VERIFY_WITH_TIMEOUT(readReports(), 20000);
            ::kill(pid, SIGKILL);
            int status = 0;
            ::waitpid(pid, &status, 0);
            readReports();
            ::close(fds[0]);
            QVERIFY(WIFSIGNALED(status));
            const qint64 mustHave = qint64(reported + 1) * perBlock;
            const qint64 gotA = checkExactPrefix(HLStorageDataAccessPlugin::analogDoubleId(), dirA, dt, false);
            const qint64 gotB = checkExactPrefix(HLStorageDataAccessPlugin::discretePackedBitsId(), dirB, dt, true);
            QVERIFY2(gotA >= mustHave, qPrintable(QString("run %1: %2 < %3").arg(run).arg(gotA).arg(mustHave)));
            QVERIFY2(gotB >= mustHave - 7, qPrintable(QString("run %1: %2 < %3").arg(run).arg(gotB).arg(mustHave)));

            // Resuming after the crash adds new segments behind the old ones.
            const QStringList before = segmentNames(dirA);
            HLStorageChannelWriter again(StorageTest::params(HLStorageDataAccessPlugin::analogDoubleId()), dirA,
                                         nullptr);
            AcqError err;
            again.start(1, err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
            QCOMPARE(again.nextSegmentNumber(), qint64(before.size()));
        }
    }

    // A full disk (a file size limit in a child): the failure is reported once per run of failures, the
    // segment keeps every whole sample written, and once there is room the next block opens a new segment.
    void fullDiskKeepsWhatWasWritten()
    {
        QTemporaryDir tmp;
        const QString dir = tmp.filePath("ch");
        const pid_t pid = ::fork();
        QVERIFY(pid >= 0);
        if (pid == 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit lim;
            ::getrlimit(RLIMIT_FSIZE, &lim);
            const rlim_t old = lim.rlim_cur;
            lim.rlim_cur = 10000; // bytes per file: 1250 doubles
            if (::setrlimit(RLIMIT_FSIZE, &lim) != 0)
                ::_exit(10);
            HLStorageChannelWriter w(StorageTest::params(HLStorageDataAccessPlugin::analogDoubleId()), dir,
                                     nullptr);
            AcqError err;
            w.start(1, err);
            w.startWrite(HLRelTime(), err);
            int reports = 0;
            for (int k = 0; k < 6; ++k) { // 6 blocks of 300: the fifth crosses the limit, then nothing fits
                AcqError e;
                w.processBlock(StorageTest::rampBlock(k * 300, 300, kMs), e);
                if (k == 4) {
                    lim.rlim_cur = 1;
                    ::setrlimit(RLIMIT_FSIZE, &lim);
                }
                if (!e.isSuccess()) {
                    ++reports;
                    if (e.code() != -202)
                        ::_exit(11);
                }
            }
            if (reports != 1)
                ::_exit(12);
            lim.rlim_cur = old;
            ::setrlimit(RLIMIT_FSIZE, &lim);
            AcqError e;
            w.processBlock(StorageTest::rampBlock(1800, 300, kMs), e);
            w.closeAll(e);
            ::_exit(e.isSuccess() ? 0 : 13);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        const QStringList names = segmentNames(dir);
        QVERIFY2(names.size() >= 2, qPrintable(names.join(' ')));
        AcqError err;
        const auto first = readSegment(HLStorageDataAccessPlugin::analogDoubleId(), QDir(dir).filePath(names.first()),
                                       err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(first.size(), 1200);
        for (int i = 0; i < first.size(); ++i)
            QCOMPARE(first.at(i).value, double(i));
        const auto last = readSegment(HLStorageDataAccessPlugin::analogDoubleId(), QDir(dir).filePath(names.last()),
                                      err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(last.first().value, 1800.0);
        QCOMPARE(last.last().value, 2099.0);
    }

    // Packed bits on a full disk: a block whose write fails leaves the bits that were waiting for a whole byte
    // as they were, so the end saved once there is room again reads the samples recorded, not the failed ones.
    void fullDiskKeepsWaitingBits()
    {
        QTemporaryDir tmp;
        const QString enc = HLStorageDataAccessPlugin::discretePackedBitsId();
        HLStorageChannelWriter w(StorageTest::params(enc), tmp.path(), nullptr);
        auto block = [](int index, bool ones) { // ten samples 1 ms apart from index * 10 ms
            return QSharedPointer<const HLChannelTimeData>(new HLChannelDiscreteData(
                HLRelTime(index * 10 * kMs), HLRelTime(kMs), QByteArray(2, ones ? '\xff' : '\0'), 10, 0));
        };
        AcqError err;
        w.start(1, err);
        w.startWrite(HLRelTime(), err);
        w.processBlock(block(0, true), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        {
            AxwTest::FileSizeLimit full(1); // the sample file holds its byte: nothing more fits, no save either
            QVERIFY(full.isSet());
            w.processBlock(block(1, false), err);
        }
        QCOMPARE(err.code(), -202);
        AcqError later;
        w.processBlock(block(2, true), later);
        w.closeAll(later);
        QVERIFY2(later.isSuccess(), qPrintable(later.text()));
        QCOMPARE(segmentNames(tmp.path()), QStringList({"000000000", "000000001"}));
        const auto s0 = readSegment(enc, tmp.filePath("000000000"), later);
        const auto s1 = readSegment(enc, tmp.filePath("000000001"), later);
        QVERIFY2(later.isSuccess(), qPrintable(later.text()));
        QCOMPARE(s0.size(), 10);
        for (const auto &x : s0)
            QCOMPARE(x.value, 1.0);
        QCOMPARE(s1.size(), 10);
        QCOMPARE(s1.first().time, 20 * kMs);
        for (const auto &x : s1)
            QCOMPARE(x.value, 1.0);
    }
};

AXW_TEST_CLASS(TestStorageWriteTimeResolver)
AXW_TEST_CLASS(TestStorageChannelWriter)
#include "tst_storagewriter.moc"
