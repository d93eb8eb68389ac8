#include "hl/core/hlbgtasklauncher.h"
#include "hl/core/hlerrortracker.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/storage/hlstoragechannelreader.h"
#include "hl/storage/hlstoragewritetask.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestfiles.h"
#include "tests/hl/storage/storagetaskrun.h"
#include "tests/hl/storage/storagetestconfig.h"
#include "tests/hl/storage/storagetesthelpers.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace StorageTest;

namespace {
constexpr qint64 kMs = HLRelTime::fractInMs;

// Runs in the forked child, so only plain system calls: a user and mount namespace of its own with a 1 MiB
// tmpfs on mountPoint. 0, or the failing step in the high byte and errno in the low bits.
int enterSmallTmpfs(const char *mountPoint)
{
    const unsigned uid = ::getuid(), gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return 0x100 | errno;
    auto writeProc = [](const char *path, const char *text) {
        const int fd = ::open(path, O_WRONLY);
        if (fd < 0)
            return false;
        const bool ok = ::write(fd, text, strlen(text)) == ssize_t(strlen(text));
        ::close(fd);
        return ok;
    };
    char map[64];
    writeProc("/proc/self/setgroups", "deny"); // absent on old kernels
    std::snprintf(map, sizeof map, "%u %u 1\n", uid, uid);
    if (!writeProc("/proc/self/uid_map", map))
        return 0x200 | errno;
    std::snprintf(map, sizeof map, "%u %u 1\n", gid, gid);
    if (!writeProc("/proc/self/gid_map", map))
        return 0x300 | errno;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return 0x400 | errno;
    if (::mount("axwtest", mountPoint, "tmpfs", MS_NOSUID | MS_NODEV, "size=1m") != 0)
        return 0x500 | errno;
    return 0;
}

// A segment in dir holding block's samples that was never ended, as a writer that stopped midway leaves it.
void writeUnended(const HLStorageSegmentParams &params, const QString &dir, const HLChannelDataConstPtr &block,
                  AcqError &err)
{
    HLStorageSegment seg(params, dir);
    const auto &b = static_cast<const HLChannelTimeData &>(*block);
    seg.openWrite(b, HLRelTime::invalid(), nullptr, err);
    seg.write(b, err);
}

// A 1 MiB tmpfs that only a child process sees, reached through the child's root (/proc/<pid>/root); the
// child holds it until this object goes.
class SmallTmpfs
{
public:
    explicit SmallTmpfs(const QString &mountPoint)
    {
        int report[2], hold[2];
        if (::pipe(report) != 0 || ::pipe(hold) != 0) {
            refusal = "no pipe";
            return;
        }
        const QByteArray point = mountPoint.toLocal8Bit();
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(report[0]);
            ::close(hold[1]);
            const int result = enterSmallTmpfs(point.constData());
            if (::write(report[1], &result, sizeof result) == sizeof result && result == 0) {
                char c;
                while (::read(hold[0], &c, 1) > 0) {
                }
            }
            ::_exit(0);
        }
        ::close(report[1]);
        ::close(hold[0]);
        m_hold = hold[1];
        int result = -1;
        const bool got = m_pid > 0 && ::read(report[0], &result, sizeof result) == sizeof result;
        ::close(report[0]);
        if (!got)
            refusal = "the namespace child did not answer";
        else if (result != 0)
            refusal = QString("no private mount namespace with a tmpfs here (step %1: %2)")
                          .arg(result >> 8)
                          .arg(QString::fromLocal8Bit(strerror(result & 0xff)));
        else
            path = QString("/proc/%1/root%2").arg(m_pid).arg(mountPoint);
    }
    ~SmallTmpfs()
    {
        if (m_hold >= 0)
            ::close(m_hold);
        if (m_pid > 0)
            ::waitpid(m_pid, nullptr, 0);
    }
    QString refusal;
    QString path;

private:
    pid_t m_pid = -1;
    int m_hold = -1;
};

// The messages of the reported errors, in order.
QStringList messages(const QSignalSpy &errors)
{
    QStringList out;
    for (const auto &args : errors)
        out << args.at(0).value<QSharedPointer<const HLErrorDescription>>()->message();
    return out;
}

// The segment directories and files under dir, relative, sorted.
QStringList treeOf(const QString &dir)
{
    QStringList out;
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(dir).relativeFilePath(it.next());
    out.sort();
    return out;
}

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
        QTRY_COMPARE_WITH_TIMEOUT(run.finished->count(), 1, TaskRun::finishWaitMs);
        QVERIFY2(run.errors.error().isSuccess(), qPrintable(run.errors.error().text()));
        run.stop();

        HLStorageChannelReader reader(run.f.of(0));
        AcqError err;
        reader.setSession(run.session, err);
        QCOMPARE(segmentNames(reader.segmentsDir()), QStringList({"000000000", "000000001", "000000002"}));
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

    // A task without a scheme stamps its interval with the current moment, which the session file keeps as local
    // time (the class runs in a zone other than UTC).
    void intervalWallTimeWithoutScheme()
    {
        QTemporaryDir tmp;
        TaskRun run(tmp.path());
        run.start();
        const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
        run.call("startWrite", HLRelTime());
        run.call("stopWrite", HLRelTime::fromMs(500));
        run.sync();
        const QDateTime after = QDateTime::currentDateTime().addMSecs(1);
        run.finish(HLRelTime::fromMs(500), 300);
        HLExecSessionInfo saved;
        AcqError err;
        saved.loadFile(QDir(tmp.path()).filePath(HLExecSessionInfo::fileName()), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(saved.timeResolver().intervalCount(), 1);
        const QDateTime start = saved.timeResolver().interval(0).start();
        QVERIFY2(start >= before && start <= after, qPrintable(start.toString(Qt::ISODateWithMs)));
    }

    // A finish whose data never arrives ends on the timer with what the segments hold.
    void finishWithLaggingData()
    {
        QTemporaryDir tmp;
        TaskRun run(tmp.path());
        run.start();
        run.call("startWrite", HLRelTime());
        run.feed(run.chA, rampBlock(0, 500, kMs));
        run.finish(HLRelTime::fromMs(9000), 300);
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
        run.finish(HLRelTime::fromMs(5499), 3000);
        QVERIFY(QFile::exists(QDir(reader.segmentsDir()).filePath("000000000")));
        reader.loadSegments(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(reader.segmentCount(), 2);
        QCOMPARE(reader.segment(1).startTime().toMs(), qint64(999));
        QCOMPARE(run.session.timeResolver().intervalCount(), 2);
        QCOMPARE(run.session.timeResolver().interval(0).length().toMs(), qint64(999));
    }

    // A session resumed the way the program resumes one: loaded from the file the killed run left, started
    // (its new interval opened) before the writer takes it. The killed run's data keeps the killed run's
    // start date and its stored length; the new run's interval follows on the storage axis.
    void resumeStartedSession_data()
    {
        QTest::addColumn<qint64>("storedLenMs"); // -1: the killed run's interval was left open
        QTest::addColumn<int>("samples");        // written from 0 ms, the segment never ended
        QTest::addColumn<qint64>("oldLenMs");
        QTest::newRow("killed while writing") << qint64(-1) << 1000 << qint64(999);
        // Killed after the stop was saved, before the samples past it were cut.
        QTest::newRow("killed before the cut") << qint64(500) << 600 << qint64(500);
    }
    void resumeStartedSession()
    {
        QFETCH(qint64, storedLenMs);
        QFETCH(int, samples);
        QFETCH(qint64, oldLenMs);
        QTemporaryDir tmp;
        TaskRun run(tmp.path());
        const QDateTime day1(QDate(2026, 3, 10), QTime(10, 0));
        AcqError err;
        {
            HLExecSessionInfo killed;
            killed.setStorageDir(tmp.path());
            killed.setStorageEnable(true);
            HLIntervalTimeResolver old;
            old.startInterval(day1);
            if (storedLenMs >= 0)
                old.stopInterval(HLRelTime::fromMs(storedLenMs));
            killed.setWriteIntervals(old);
            killed.saveToStorageDir(err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        }
        run.session.loadFile(QDir(tmp.path()).filePath(HLExecSessionInfo::fileName()), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        HLStorageChannelReader reader(run.f.of(0));
        reader.setSession(run.session, err);
        const QString oldDir = QDir(reader.segmentsDir()).filePath("000000000");
        writeUnended(run.f.of(0)->segmentParams(), oldDir, rampBlock(0, samples, kMs), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        run.session.start();
        run.task->setSession(&run.session);
        run.start();
        run.call("startWrite", HLRelTime::fromMs(5000));
        run.feed(run.chA, rampBlock(5000, 100, kMs));
        run.finish(HLRelTime::fromMs(5099), 3000);
        QVERIFY2(run.errors.error().isSuccess(), qPrintable(run.errors.error().text()));

        HLExecSessionInfo saved;
        saved.loadFile(QDir(tmp.path()).filePath(HLExecSessionInfo::fileName()), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        const HLIntervalTimeResolver &intervals = saved.timeResolver();
        QCOMPARE(intervals.intervalCount(), 2);
        QCOMPARE(intervals.interval(0).start(), day1);
        QCOMPARE(intervals.interval(0).length().toMs(), oldLenMs);
        QVERIFY2(intervals.interval(1).start() >= before,
                 qPrintable(intervals.interval(1).start().toString(Qt::ISODateWithMs)));
        QCOMPARE(intervals.interval(1).length().toMs(), qint64(99));
        reader.loadSegments(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(reader.segmentCount(), 2);
        QCOMPARE(reader.segment(1).startTime().toMs(), oldLenMs);
    }

    // A session resumed after a program ended between recording a stop (the session file has it) and cutting
    // the samples written past it: that segment ends at the stop as the stop would have left it, and the new
    // samples follow it on the storage axis instead of sharing its times.
    void resumeAfterUncutStop_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<qint64>("keptBytes");
        QTest::newRow("double") << HLStorageDataAccessPlugin::analogDoubleId() << qint64(501 * 8);
        QTest::newRow("packed bits") << HLStorageDataAccessPlugin::discretePackedBitsId() << qint64(63);
    }
    void resumeAfterUncutStop()
    {
        QFETCH(QString, encoding);
        QFETCH(qint64, keptBytes);
        const bool bits = encoding == HLStorageDataAccessPlugin::discretePackedBitsId();
        QTemporaryDir tmp;
        ChannelSpec spec;
        spec.id = "A";
        spec.type = bits ? &HLChannelDataTypes::discrete() : &HLChannelDataTypes::analog();
        spec.encoding = encoding;
        TaskRun run(tmp.path(), {spec});
        HLIntervalTimeResolver old;
        old.startInterval(QDateTime::currentDateTimeUtc());
        old.stopInterval(HLRelTime::fromMs(500));
        run.session.setWriteIntervals(old);
        HLStorageChannelReader reader(run.f.of(0));
        AcqError err;
        reader.setSession(run.session, err);
        const QString oldDir = QDir(reader.segmentsDir()).filePath("000000000");
        {
            // Samples 0-599 written, the segment never ended.
            writeUnended(run.f.of(0)->segmentParams(), oldDir, bits ? bitsBlock(0, 600, kMs) : rampBlock(0, 600, kMs),
                         err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        }
        run.task->setSession(&run.session);
        run.start();
        run.call("startWrite", HLRelTime::fromMs(5000));
        run.feed(run.chA, bits ? bitsBlock(5000, 100, kMs) : rampBlock(5000, 100, kMs));
        run.finish(HLRelTime::fromMs(5099), 3000);
        QVERIFY2(run.errors.error().isSuccess(), qPrintable(run.errors.error().text()));
        reader.loadSegments(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(reader.segmentCount(), 2);
        QCOMPARE(reader.segment(0).endTime().toMs(), qint64(500));
        QCOMPARE(reader.segment(1).startTime().toMs(), qint64(500));
        QCOMPARE(QFileInfo(QDir(oldDir).filePath("segdata.dat")).size(), keptBytes);
        const QVector<Sample> kept = readSegment(encoding, oldDir, err);
        QCOMPARE(kept.size(), 501);
        QCOMPARE(kept.last().time, 500 * kMs);
        QCOMPARE(kept.last().value, bits ? double((500 / 3) % 2) : 500.0);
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
        run.finish(HLRelTime::fromMs(99), 3000);
        QCOMPARE(run.errors.error().code(), code);
        QCOMPARE(errors.first().at(0).value<QSharedPointer<const HLErrorDescription>>()->message(),
                 QString("Start store channel data error"));
        QCOMPARE(QDir(tmp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), bWritten ? 1 : 0);
    }

    // The storage directory on a 1 MiB tmpfs fills: each channel reports the failed write once, keeps every
    // whole sample it wrote, and once space is freed the next block opens a new segment; the session file
    // stays readable.
    void diskFullOnTmpfs()
    {
        QTemporaryDir tmp;
        SmallTmpfs fs(tmp.path());
        if (!fs.refusal.isEmpty())
            QSKIP(qPrintable(fs.refusal));
        QFile filler(fs.path + "/filler"); // leaves room for about two blocks per channel
        QVERIFY2(filler.open(QIODevice::WriteOnly), qPrintable(filler.errorString()));
        QCOMPARE(filler.write(QByteArray(640 * 1024, 'x')), qint64(640 * 1024));
        filler.close();

        TaskRun run(fs.path + "/session");
        QSignalSpy errors(&run.errors, &HLErrorStdTracker::errorOccured);
        run.start();
        run.call("startWrite", HLRelTime());
        const int n = 10000; // 80 KB per block and channel
        for (int k = 0; k < 8; ++k) {
            run.feed(run.chA, rampBlock(qint64(k) * n, n, kMs));
            run.feed(run.chB, rampBlock(qint64(k) * n, n, kMs));
        }
        run.sync();
        auto dataErrors = [&] {
            QStringList out;
            for (const auto &args : errors) {
                const auto e = args.at(0).value<QSharedPointer<const HLErrorDescription>>();
                if (e->message() == "Store channel data error")
                    out << QString("%1 %2").arg(e->error().code()).arg(e->error().text().section(':', 0, 0));
            }
            return out;
        };
        QCOMPARE(dataErrors(), QStringList({"-202 Cannot write to file", "-202 Cannot write to file"}));

        QVERIFY(QFile::remove(filler.fileName()));
        for (int k = 8; k < 10; ++k) {
            run.feed(run.chA, rampBlock(qint64(k) * n, n, kMs));
            run.feed(run.chB, rampBlock(qint64(k) * n, n, kMs));
        }
        run.finish(HLRelTime::fromMs(10 * n), 3000);
        QCOMPARE(dataErrors().size(), 2);

        for (int c = 0; c < 2; ++c) {
            HLStorageChannelReader reader(run.f.of(c));
            AcqError err;
            reader.setSession(run.session, err);
            const QStringList names = segmentNames(reader.segmentsDir());
            QVERIFY2(names.size() >= 2, qPrintable(names.join(' ')));
            // Every segment holds whole samples of what was sent, in order; the last one all after the freeing.
            const QString enc = HLStorageDataAccessPlugin::analogDoubleId();
            QCOMPARE(checkExactPrefix(enc, reader.segmentsDir(), kMs, false), qint64(10 * n));
            const auto last = readSegment(enc, QDir(reader.segmentsDir()).filePath(names.last()), err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
            QCOMPARE(last.first().value, double(8 * n));
            QCOMPARE(last.size(), 2 * n);
        }
        HLExecSessionInfo saved;
        AcqError err;
        saved.loadFile(QDir(run.session.storageDir()).filePath(HLExecSessionInfo::fileName()), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(saved.timeResolver().intervalCount(), 1);
    }

    // A new session never deletes a directory that holds something other than an old session; the temporary
    // file of a session file whose first save was cut short is ours.
    void foreignDirectoryStaysUntouched_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("code");
        QTest::newRow("foreign") << "notes.txt" << -104;
        QTest::newRow("cut session save") << "storesession.hlinfo.Xb3kQz" << 0;
    }
    void foreignDirectoryStaysUntouched()
    {
        QFETCH(QString, file);
        QFETCH(int, code);
        QTemporaryDir tmp;
        QFile foreign(tmp.filePath(file));
        QVERIFY(foreign.open(QIODevice::WriteOnly));
        foreign.close();
        TaskRun run(tmp.path());
        run.start();
        if (code != 0) {
            QTRY_COMPARE_WITH_TIMEOUT(run.finished->count(), 1, TaskRun::finishWaitMs);
        } else {
            run.call("startWrite", HLRelTime());
            run.feed(run.chA, rampBlock(0, 10, kMs));
            run.feed(run.chB, rampBlock(0, 10, kMs));
            emit run.task->finishRequested(HLRelTime::fromMs(9), 3000);
            QTRY_COMPARE_WITH_TIMEOUT(run.finished->count(), 1, TaskRun::finishWaitMs);
        }
        QCOMPARE(run.errors.error().code(), code);
        run.stop();
        QCOMPARE(QFile::exists(tmp.filePath(file)), code != 0);
        QCOMPARE(QFile::exists(tmp.filePath(HLExecSessionInfo::fileName())), code == 0);
    }

    // A resumed session first removes what a writer that stopped midway left (temporary files of cut saves,
    // a last segment without samples), then writes on in the next free segment.
    void resumeRemovesLeftovers()
    {
        QTemporaryDir tmp;
        TaskRun run(tmp.path());
        HLIntervalTimeResolver old;
        old.startInterval(QDateTime::currentDateTimeUtc());
        old.stopInterval(HLRelTime::fromMs(1000));
        run.session.setWriteIntervals(old);
        AcqError err;
        QVERIFY(AxwTest::writeFile(tmp.filePath("storesession.hlinfo.Xb3kQz"), "{\"HLSess"));
        QStringList dirs;
        for (int c = 0; c < 2; ++c) {
            HLStorageChannelReader reader(run.f.of(c));
            reader.setSession(run.session, err);
            dirs << reader.segmentsDir();
            const QDir segs(reader.segmentsDir());
            writeAnalog(segs.filePath("000000000"), "AnalogDouble", ramp(1000), 0, kMs, err);
            QVERIFY(AxwTest::writeFile(segs.filePath("000000000/seginfo.hlinfo.Ab12Cd"), "{"));
            QVERIFY(segs.mkpath("000000001"));
        }
        // A: the information of the new segment was saved, its sample file not yet created; B: only the directory.
        QVERIFY(QFile::copy(QDir(dirs[0]).filePath("000000000/seginfo.hlinfo"),
                            QDir(dirs[0]).filePath("000000001/seginfo.hlinfo")));
        QJsonObject body =
            QJsonDocument::fromJson(AxwTest::readFile(QDir(dirs[0]).filePath("000000001/seginfo.hlinfo")))
                .object()
                .value("HLStorageDataSegmentInfo")
                .toObject();
        body.remove("EndTime");
        QVERIFY(AxwTest::writeFile(QDir(dirs[0]).filePath("000000001/seginfo.hlinfo"),
                                   QJsonDocument(QJsonObject{{"HLStorageDataSegmentInfo", body}}).toJson()));
        QVERIFY(err.isSuccess());

        run.task->setSession(&run.session);
        run.start();
        run.call("startWrite", HLRelTime::fromMs(5000));
        run.feed(run.chA, rampBlock(5000, 500, kMs));
        run.feed(run.chB, rampBlock(5000, 500, kMs));
        run.finish(HLRelTime::fromMs(5499), 3000);
        QVERIFY2(run.errors.error().isSuccess(), qPrintable(run.errors.error().text()));
        QVERIFY(!QFile::exists(tmp.filePath("storesession.hlinfo.Xb3kQz")));
        for (int c = 0; c < 2; ++c) {
            QCOMPARE(treeOf(dirs[c]), QStringList({"000000000", "000000000/segdata.dat", "000000000/seginfo.hlinfo",
                                                   "000000001", "000000001/segdata.dat", "000000001/seginfo.hlinfo"}));
            HLStorageChannelReader reader(run.f.of(c));
            reader.setSession(run.session, err);
            reader.loadSegments(err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
            QCOMPARE(reader.segmentCount(), 2);
            QCOMPARE(reader.segment(1).startTime().toMs(), qint64(1000));
            const auto resumed = readSegment("AnalogDouble", QDir(dirs[c]).filePath("000000001"), err);
            QCOMPARE(resumed.size(), 500);
            QCOMPARE(resumed.first().value, 5000.0);
        }
    }

    // The saves that end a session need space: with none they wait, and the next block or the session's end
    // saves every segment's end and the closed interval; when space never comes back, that is reported.
    void endSavesWaitForSpace_data()
    {
        QTest::addColumn<QString>("spaceBack");
        QTest::newRow("next block") << "block";
        QTest::newRow("session end") << "end";
        QTest::newRow("never") << "never";
    }
    void endSavesWaitForSpace()
    {
        QFETCH(QString, spaceBack);
        QTemporaryDir tmp;
        TaskRun run(tmp.path());
        QSignalSpy errors(&run.errors, &HLErrorStdTracker::errorOccured);
        run.start();
        run.call("startWrite", HLRelTime());
        run.feed(run.chA, rampBlock(0, 1000, kMs));
        run.feed(run.chB, rampBlock(0, 1000, kMs));
        run.sync();
        QCOMPARE(errors.size(), 0);
        {
            // Every file is larger than this: no write and no save goes through, as on a full disk.
            AxwTest::FileSizeLimit full(16);
            QVERIFY(full.isSet());
            run.feed(run.chA, rampBlock(1000, 100, kMs));
            run.feed(run.chB, rampBlock(1000, 100, kMs));
            emit run.task->finishRequested(HLRelTime::fromMs(1099), 600000);
            run.sync();
            QCOMPARE(run.finished->count(), 0);
            if (spaceBack == "never") {
                QMetaObject::invokeMethod(run.task, "bgFinish", Qt::BlockingQueuedConnection);
                QCOMPARE(run.finished->count(), 1);
            }
        }
        QVERIFY(messages(errors).contains("Store channel data error"));
        QVERIFY(messages(errors).contains("Cannot save the session information"));
        if (spaceBack == "block") {
            run.feed(run.chA, rampBlock(1100, 100, kMs));
            run.feed(run.chB, rampBlock(1100, 100, kMs));
        } else if (spaceBack == "end") {
            QMetaObject::invokeMethod(run.task, "bgFinish", Qt::QueuedConnection);
        }
        QTRY_COMPARE_WITH_TIMEOUT(run.finished->count(), 1, TaskRun::finishWaitMs);
        run.stop();

        const bool saved = spaceBack != "never";
        if (!saved) {
            const QStringList late = messages(errors).mid(messages(errors).lastIndexOf("Store channel data error") + 1);
            QVERIFY2(late.contains("Finish store channel data error"), qPrintable(late.join(", ")));
            QVERIFY2(late.contains("Cannot save the session information"), qPrintable(late.join(", ")));
        }
        for (int c = 0; c < 2; ++c) {
            HLStorageChannelReader reader(run.f.of(c));
            AcqError err;
            reader.setSession(run.session, err);
            reader.loadSegments(err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
            QCOMPARE(reader.segmentCount(), 1);
            HLStorageTimeDataSegmentInfo info;
            info.loadFile(reader.segment(0).infoPath(), err);
            QVERIFY(err.isSuccess());
            QCOMPARE(info.endTime().isValid(), saved);
            if (saved)
                QCOMPARE(info.endTime().toMs(), qint64(999));
            QCOMPARE(readSegment("AnalogDouble", reader.segment(0).dir(), err).size(), 1000);
        }
        HLExecSessionInfo file;
        AcqError err;
        file.loadFile(QDir(tmp.path()).filePath(HLExecSessionInfo::fileName()), err);
        QVERIFY(err.isSuccess());
        QCOMPARE(file.timeResolver().intervalCount(), 1);
        QCOMPARE(file.timeResolver().totalLength().toMs(), saved ? qint64(1099) : qint64(0));
    }
};

AXW_TEST_CLASS(TestStorageWriteTask)
#include "tst_storagewritetask.moc"
