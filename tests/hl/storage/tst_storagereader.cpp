/*
 * Checks reading stored channel segments back, first through the channel reader alone and then
 * through a data view's provider. A fixture writes a small tree of three segments into a temporary
 * directory, and a test reads a time range from it into a collector, whose text trace is compared
 * with the expected one. The provider tests add the longer path: a table maps a key to an opened
 * channel, the scheme is created with that table, and the provider's load tasks deliver on a
 * worker thread. There the tests wait for the tracker's report before they look at the trace.
 */
#include "hl/core/hlbgtasklauncher.h"
#include "hl/exec/views/hlchannelsdatalocalprovider.h"
#include "hl/exec/views/hlexecmode.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/storage/hlstoragechannelreader.h"
#include "hl/storage/hlstoragedatareader.h"
#include "hl/storage/hlstoragestoredreader.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestbgtask.h"
#include "tests/common/axwtestexecscheme.h"
#include "tests/common/axwtestfiles.h"
#include "tests/hl/storage/storagetestconfig.h"
#include "tests/hl/storage/storagetesthelpers.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <thread>

#include <sys/resource.h>

using namespace StorageTest;

namespace {
// Three segments of ten samples (dt 1000): values 0.., 100.., 200.. at 0, 20000 and 40000.
struct ReaderFixture
{
    // The reader needs its session before segDir() can be used, since the segment paths are built
    // from the reader's segments directory. Only then are the segments written.
    ReaderFixture()
    {
        session.setStorageDir(tmp.path());
        settings = f.of(0);
        AcqError err;
        reader = std::make_unique<HLStorageChannelReader>(settings);
        reader->setSession(session, err);
        for (int s = 0; s < 3; ++s) {
            QVector<double> v;
            // A value names its own segment and index: 203 is sample 3 of segment 2. A wrong
            // sample in a trace can be placed at once.
            for (int i = 0; i < 10; ++i)
                v << double(100 * s + i);
            // Segment s covers 20000 * s to 20000 * s + 9000, so segment 0 ends at 9000 and
            // nothing is stored until 20000. The gap rows of the tests lie in such holes.
            writeAnalog(segDir(s), "AnalogDouble", v, 20000 * s, 1000, err);
        }
        // A constructor cannot use QVERIFY to stop the test, so a write error is kept here for the
        // test to check first.
        ok = err.isSuccess();
    }
    QString segDir(int s) const
    {
        // The name is the index padded with zeros to nine digits: segDir(3) ends in 000000003.
        // Tests also use it to name segments that do not exist yet.
        return QDir(reader->segmentsDir()).filePath(QString("%1").arg(s, 9, 10, QChar('0')));
    }

    // Declared first and so destroyed last: the directory is removed after the reader, the session
    // and the settings that refer to it are gone.
    QTemporaryDir tmp;
    StorageFixture f;
    HLExecSessionInfo session;
    // Not owned. It points to the settings of channel 0 as handed out by f, and tests change them
    // in place.
    HLConfigStorageChannel *settings;
    std::unique_ptr<HLStorageChannelReader> reader;
    bool ok = false;
};

// The reading side of another program: Python with numpy. moc does not read raw strings.
// The recorded tree of ReaderFixture seen through a data view: the registered reader, a data-view scheme
// whose creation context holds the stored channel under "k", and a provider asking for "k" and an unknown key.
struct ProviderFixture
{
    // The initializer list relies on the member order: rf must be built before channel, which
    // takes its settings.
    ProviderFixture()
        : channel(rf.settings)
        , ctx(QSharedPointer<HLStorageSchemeCreateCtx>::create())
    {
        channel.open(rf.session);
        // The table stores the bare address of channel. The member order keeps channel alive
        // longer than ctx, the scheme and the provider, which reach it through this entry.
        ctx->storedSources.insert("k", HLStorageSourceEntry{&channel, 0});
        scheme.create(&cfg, HLExecModes::dataView(), ctx);
        provider.addChannelById("k");
        // The unknown key has no entry in the table. It must neither fail the load nor add
        // anything to the trace of k.
        provider.addChannelById("unknown");
        provider.addConsumer(&collector);
        provider.addTracker(&tracker);
        provider.connectToScheme(&scheme, ctx);
    }

    ReaderFixture rf;
    HLStorageChannel channel;
    QSharedPointer<HLStorageSchemeCreateCtx> ctx;
    HLConfig cfg;
    TstExecScheme scheme;
    HLChannelsDataLocalProvider provider;
    Collector collector;
    TstLoadTracker tracker;
};

// Lowers the process's soft limit of open files to the files open now plus headroom; restores it when gone.
struct OpenFileLimit
{
    // The headroom is counted from the files open now, so the test does not depend on what the
    // process has already opened: with 10 open and a headroom of 64 the limit becomes 74.
    explicit OpenFileLimit(rlim_t headroom)
    {
        ok = getrlimit(RLIMIT_NOFILE, &saved) == 0;
        rlimit lowered = saved;
        lowered.rlim_cur = rlim_t(QDir("/proc/self/fd").entryList(QDir::Files | QDir::System).size()) + headroom;
        // A limit that is already as low counts as a failure, because the test would then not run
        // under the headroom it asked for. Only the soft limit is changed, and an unprivileged
        // process may raise that again up to the hard limit.
        ok = ok && lowered.rlim_cur < saved.rlim_cur && setrlimit(RLIMIT_NOFILE, &lowered) == 0;
    }
    ~OpenFileLimit()
    {
        // After a failed constructor there is nothing to restore, and saved may not have been
        // filled.
        if (ok)
            setrlimit(RLIMIT_NOFILE, &saved);
    }
    rlimit saved{};
    bool ok = false;
};

#ifndef Q_MOC_RUN
// Python stops at the first failed assertion with a traceback on its error output, so the final ok
// is printed only after all the checks have passed. The expected times, 500 for the start and 100
// for the interval, must match what pythonCrossCheck() writes.
const char *crossCheckScript()
{
    return R"PY(
import json, sys, numpy as np
root = sys.argv[1]
def info(d):
    raw = open(f"{root}/{d}/seginfo.hlinfo").read()
    assert raw == json.dumps(json.loads(raw), separators=(",", ":")), "not compact"
    body = json.loads(raw)["HLStorageDataSegmentInfo"]
    assert body["StartTime"]["TimeOffsetValue"]["FractCnt"] == "500"
    assert body["dt"]["TimeValue"]["FractCnt"] == "100"
    assert abs(body["dt"]["Secs"] - 1e-9) < 1e-20
    assert "EndTime" in body
    return body
def data(d, t): return np.fromfile(f"{root}/{d}/segdata.dat", dtype=t)
info("double"); assert list(data("double", "<f8")) == [1.5, -2.25, 3e10]
info("float"); assert np.allclose(data("float", "<f4"), [1.5, -2.25, 0.1]) and data("float", "<f4")[2] == np.float32(0.1)
b = info("uint16"); assert b["ValueRange"] == {"Min": 0, "Max": 10}; assert list(data("uint16", "<u2")) == [0, 32767, 65535]
info("DiscretePackedBits")
bits = np.unpackbits(data("DiscretePackedBits", "u1"), bitorder="little")[:11]
assert list(bits) == [1,0,1,1,0,0,0,1,1,0,1], bits
info("DiscreteByte"); assert list(data("DiscreteByte", "u1")) == [1,0,1,1,0,0,0,1,1,0,1]
info("marks"); assert list(data("marks", "<u2")) == [1, 65535, 300]
print("ok")
)PY";
}
#endif
} // namespace

// Tests of the channel reader on its own, without a scheme or a provider except where a load task
// is the subject. A test builds its own tree, so damaging one cannot affect the next.
class TestStorageReader : public QObject
{
    Q_OBJECT
private slots:
    // In a trace the values are separated by blanks and a bar marks the break after a segment. The
    // bar appears once the read has delivered the segment's last sample: 2000 to 5000 gives no
    // bar, while 7000 to 22000 gives one after 9.
    void readRange_data()
    {
        QTest::addColumn<qint64>("from");
        QTest::addColumn<qint64>("to");
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<QString>("trace");
        QTest::newRow("inside one") << 2000LL << 5000LL << QStringList() << "2 3 4 5";
        QTest::newRow("across two") << 7000LL << 22000LL << QStringList() << "7 8 9 | 100 101 102";
        QTest::newRow("gap") << 12000LL << 15000LL << QStringList() << "";
        QTest::newRow("gap prevSegment") << 12000LL << 15000LL << QStringList{"prevSegment"} << "9 |";
        // With prevSegmentLastOnly the earlier segment is not taken for a gap between segments,
        // only for a range after the last one, as the row at 60000 shows.
        QTest::newRow("gap prevSegmentLastOnly")
            << 12000LL << 15000LL << QStringList{"prevSegment", "prevSegmentLastOnly"} << "";
        QTest::newRow("gap nextSegment") << 12000LL << 15000LL << QStringList{"nextSegment"} << "";
        // The range ends 500 before the next segment, less than one sample interval, and gets its
        // first sample. The row above ends 5000 before it and gets nothing.
        QTest::newRow("gap nextSegment near") << 12000LL << 19500LL << QStringList{"nextSegment"} << "100";
        QTest::newRow("gap nextSegment whole") << 12000LL << 15000LL << QStringList{"nextSegment", "wholeSegments"}
                                               << "100 101 102 103 104 105 106 107 108 109 |";
        QTest::newRow("after the last") << 60000LL << 70000LL << QStringList{"prevSegment", "prevSegmentLastOnly"}
                                        << "209 |";
        // The range touches all three segments, yet only the first is delivered.
        QTest::newRow("firstSegmentOnly")
            << 0LL << 50000LL << QStringList{"firstSegmentOnly"} << "0 1 2 3 4 5 6 7 8 9 |";
        // Segment 0 ends at 9000: a read up to it without its end, then a read from it, give each sample once.
        QTest::newRow("to a segment's end excludeEnd") << 5000LL << 9000LL << QStringList{"excludeEnd"} << "5 6 7 8";
        QTest::newRow("from a segment's end") << 9000LL << 15000LL << QStringList() << "9 |";
        // excludeEnd concerns the end of the range alone: a sample exactly at its start is still
        // delivered.
        QTest::newRow("from a segment's end excludeEnd") << 9000LL << 15000LL << QStringList{"excludeEnd"} << "9 |";
        QTest::newRow("from a segment's end across") << 9000LL << 21000LL << QStringList() << "9 | 100 101";
        // The range is a single point that hits a sample, so asking for the next sample or segment
        // must not add 100 from the segment after the gap. The row below checks the same for the
        // other direction.
        QTest::newRow("at a segment's end nextSample nextSegment")
            << 9000LL << 9000LL << QStringList{"nextSample", "nextSegment"} << "9 |";
        QTest::newRow("at a segment's end prevSample prevSegment")
            << 9000LL << 9000LL << QStringList{"prevSample", "prevSegment"} << "9 |";
        // A read of one segment takes the one holding the range's data, not the one whose end meets from.
        QTest::newRow("from a segment's end firstSegmentOnly")
            << 9000LL << 22000LL << QStringList{"prevSegment", "prevSegmentLastOnly", "nextSegment", "firstSegmentOnly"}
            << "100 101 102";
        QTest::newRow("from a segment's end firstSegmentOnly whole")
            << 9000LL << 22000LL
            << QStringList{"prevSegment", "prevSegmentLastOnly", "nextSegment", "wholeSegments", "firstSegmentOnly"}
            << "100 101 102 103 104 105 106 107 108 109 |";
    }
    void readRange()
    {
        QFETCH(qint64, from);
        QFETCH(qint64, to);
        QFETCH(QStringList, flags);
        QFETCH(QString, trace);
        ReaderFixture rf;
        QVERIFY(rf.ok);
        AcqError err;
        rf.reader->loadSegments(err);
        QVERIFY(err.isSuccess());
        QCOMPARE(rf.reader->segmentCount(), 3);
        // A flag is matched by its name as text. A misspelled name in a row would not be noticed
        // here and would simply leave the option off.
        HLStorageReadOptions o;
        o.prevSample = flags.contains("prevSample");
        o.nextSample = flags.contains("nextSample");
        o.excludeEnd = flags.contains("excludeEnd");
        o.prevSegment = flags.contains("prevSegment");
        o.prevSegmentLastOnly = flags.contains("prevSegmentLastOnly");
        o.nextSegment = flags.contains("nextSegment");
        o.wholeSegments = flags.contains("wholeSegments");
        o.firstSegmentOnly = flags.contains("firstSegmentOnly");
        Reader r;
        rf.reader->readRange(HLRelTime(from), HLRelTime(to), r.connector, o, nullptr, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(r.collector.trace(), trace);
    }

    // The session directory exists but holds no channel tree, as before anything was recorded.
    // Opening and reading must then give an empty result and no error.
    void noSegmentsDirectory()
    {
        QTemporaryDir tmp;
        StorageFixture f;
        HLExecSessionInfo session;
        session.setStorageDir(tmp.path());
        HLStorageChannel ch(f.of(0));
        ch.open(session);
        QCOMPARE(ch.reader().segmentCount(), 0);
        Reader r;
        AcqError err;
        ch.readRange(HLRelTime(0), HLRelTime(100000), r.connector, HLStorageReadOptions(), nullptr, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(r.collector.trace(), QString());
    }

    // The stored-data reader and its load task deliver on the worker thread.
    void dataReaderTask()
    {
        ReaderFixture rf;
        QVERIFY(rf.ok);
        HLStorageChannel ch(rf.settings);
        ch.open(rf.session);
        HLStorageSourceTable table;
        table.insert("k", HLStorageSourceEntry{&ch, 0});
        HLStorageDataReader reader;
        Collector c1;
        Collector c2;
        // Two consumers ask for the same key under different indexes. They share one source, hence
        // the count of 1, and both still get the whole range. The unknown key adds no source.
        reader.addChannel(table, "k", HLMapIndex(0), &c1);
        reader.addChannel(table, "k", HLMapIndex(1), &c2);
        reader.addChannel(table, "unknown", HLMapIndex(2), &c2);
        QCOMPARE(reader.sourceCount(), 1);
        HLStorageReadOptions o;
        HLBgTask *task = reader.startLoadTask(HLRelTime(2000), HLRelTime(4000), o, nullptr, 7);
        QSignalSpy stopped(task, &HLBgTask::stopped);
        QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 1, 60000);
        QCOMPARE(c1.trace(), QString("2 3 4"));
        QCOMPARE(c2.trace(), QString("2 3 4"));
    }

    // A fourth segment directory as a writer that stopped left it, or damaged: leftovers without a sample are
    // passed over quietly, damage is reported; the other segments read either way.
    void lastSegmentLeftovers_data()
    {
        QTest::addColumn<QString>("info");
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("segments");
        QTest::addColumn<int>("code");
        // The fourth segment starts at 60000, where the fixture's spacing of 20000 would put it.
        // Without an end time it looks like a segment whose writer never closed it.
        const QString noEnd = R"({"HLStorageDataSegmentInfo":{"StartTime":{"TimeOffsetValue":{"FractCnt":"60000"}},)"
                              R"("dt":{"TimeValue":{"FractCnt":"1000"}}}})";
        const QString withEnd = R"({"HLStorageDataSegmentInfo":{"StartTime":{"TimeOffsetValue":{"FractCnt":"60000"}},)"
                                R"("EndTime":{"TimeOffsetValue":{"FractCnt":"61000"}},)"
                                R"("dt":{"TimeValue":{"FractCnt":"1000"}}}})";
        // The tick count still fits into 64 bits, but the 48 bytes of samples make six doubles,
        // and already two intervals of about 6.9e18 exceed the largest signed value of about
        // 9.2e18.
        const QString hugeDx =
            R"({"HLStorageDataSegmentInfo":{"TimeOffset":{},"dx":{"FractCnt":"6866624110961585440"}}})";
        // info / data: "-" none; "tmp:" a temporary file of a cut save instead of the information file.
        QTest::newRow("empty directory") << "-" << "-" << 3 << 0;
        QTest::newRow("temporary information") << "tmp:" + noEnd.left(20) << "-" << 3 << 0;
        QTest::newRow("no end, no sample file") << noEnd << "-" << 3 << 0;
        // An empty sample file is enough for the segment to count, so four are expected, although
        // it has no sample to give.
        QTest::newRow("no end, empty sample file") << noEnd << "" << 4 << 0;
        // An end time says the segment was closed, so a missing sample file is damage here and
        // reported, unlike in the row without an end.
        QTest::newRow("end, no sample file") << withEnd << "-" << 3 << -200;
        QTest::newRow("times beyond the tick range") << hugeDx << QString(48, 'x') << 3 << -203;
    }
    void lastSegmentLeftovers()
    {
        QFETCH(QString, info);
        QFETCH(QString, data);
        QFETCH(int, segments);
        QFETCH(int, code);
        ReaderFixture rf;
        QVERIFY(rf.ok);
        // Index 3 is the first one the fixture leaves free, so its three good segments stay
        // untouched.
        const QString dir = rf.segDir(3);
        QVERIFY(QDir().mkpath(dir));
        if (info.startsWith("tmp:"))
            QVERIFY(AxwTest::writeFile(dir + "/seginfo.hlinfo.Xb3kQz", info.mid(4).toUtf8()));
        else if (info != "-")
            QVERIFY(AxwTest::writeFile(dir + "/seginfo.hlinfo", info.toUtf8()));
        // An empty text still creates the file, with no bytes in it. Only the dash leaves it out.
        if (data != "-")
            QVERIFY(AxwTest::writeFile(dir + "/segdata.dat", data.toUtf8()));
        AcqError err;
        rf.reader->loadSegments(err);
        QCOMPARE(err.code(), code);
        QCOMPARE(rf.reader->segmentCount(), segments);
        Reader r;
        HLStorageReadOptions o;
        o.wholeSegments = true;
        // A separate error object keeps the result of the read apart from the one that loading may
        // have reported: a damaged segment must not make the read fail.
        AcqError rerr;
        rf.reader->readRange(HLRelTime(-100000), HLRelTime(100000), r.connector, o, nullptr, rerr);
        QVERIFY(rerr.isSuccess());
        // A fourth segment that was accepted holds no samples and shows up only as one more break
        // at the end.
        QCOMPARE(r.collector.trace(), QString("0 1 2 3 4 5 6 7 8 9 | 100 101 102 103 104 105 106 107 108 109 | "
                                              "200 201 202 203 204 205 206 207 208 209 |") +
                                          (segments == 4 ? " |" : ""));
    }

    // A directory name that leaves the tree is refused; nothing is read.
    void unsafeSubDir()
    {
        // The fixture's own reader was set up with the valid name, so a second reader is made
        // after the change to meet the bad one.
        ReaderFixture rf;
        rf.settings->setSubDir("../x");
        HLStorageChannelReader reader(rf.settings);
        AcqError err;
        reader.setSession(rf.session, err);
        QCOMPARE(err.code(), -105);
        // The empty path is what keeps the later loading from looking anywhere outside the tree.
        QVERIFY(reader.segmentsDir().isEmpty());
        reader.loadSegments(err);
        QCOMPARE(reader.segmentCount(), 0);
    }

    // A session with more stored segments than the process may open files at once: every segment is loaded
    // and every sample reads back, twice over.
    void manySegmentsOverFileLimit()
    {
        ReaderFixture rf;
        QVERIFY(rf.ok);
        // Well above the headroom of 64 set below, so keeping one file open per segment would run
        // into the limit.
        constexpr int segments = 200;
        QStringList expected;
        AcqError err;
        for (int s = 0; s < segments; ++s) {
            QVector<double> v;
            for (int i = 0; i < 10; ++i) {
                v << double(100 * s + i);
                expected << QString::number(100 * s + i);
            }
            expected << "|";
            // The fixture has already written segments 0 to 2 with the same values and times, so
            // only their expected text is added here.
            if (s >= 3)
                writeAnalog(rf.segDir(s), "AnalogDouble", v, 20000 * s, 1000, err);
        }
        QVERIFY(err.isSuccess());
        // Set after the writing and before the channel is opened, so that both loading and reading
        // run under it. The channel is declared later and therefore closes its files before the
        // limit is restored.
        const OpenFileLimit limit(64);
        QVERIFY(limit.ok);
        HLStorageChannel ch(rf.settings);
        ch.open(rf.session);
        QCOMPARE(ch.reader().segmentCount(), segments);
        // The second pass shows that the first gave its descriptors back and that a segment read
        // once can be read again.
        for (int pass = 0; pass < 2; ++pass) {
            Reader r;
            // The end is 4000000, past the last sample at 199 * 20000 + 9000 = 3989000.
            ch.readRange(HLRelTime(0), HLRelTime(20000LL * segments), r.connector, HLStorageReadOptions(), nullptr,
                         err);
            QVERIFY(err.isSuccess());
            QCOMPARE(r.collector.trace(), expected.join(' '));
        }
    }

    // Broken segments are left out, the others read; nothing crashes.
    void corruptedTrees()
    {
        // The seeds are fixed, so a failing one makes the same choices on the next run.
        for (quint32 seed = 1; seed <= 40; ++seed) {
            QRandomGenerator rnd(seed);
            ReaderFixture rf;
            QVERIFY(rf.ok);
            const int victim = rnd.bounded(3);
            const QString info = rf.segDir(victim) + "/seginfo.hlinfo";
            const QString data = rf.segDir(victim) + "/segdata.dat";
            QFile infoFile(info);
            QVERIFY(infoFile.open(QIODevice::ReadOnly));
            QByteArray json = infoFile.readAll();
            infoFile.close();
            // Kinds 3 and 4 both fall to the default case, which makes a shortened sample file
            // twice as likely as each other kind of damage.
            const int kind = rnd.bounded(5);
            bool unreadable = true;
            switch (kind) {
            case 0: // truncated information
                // The new length is always below the old one, so at least the closing brace is
                // lost and the text is no longer valid JSON.
                json.truncate(rnd.bounded(json.size()));
                break;
            case 1: // wrong types
                // The old object moves to another key instead of being removed. The text stays
                // well-formed JSON, and only the types of the two values are wrong.
                json.replace("\"StartTime\":{", "\"StartTime\":3,\"x\":{");
                json.replace("\"dt\":{", "\"dt\":\"a\",\"y\":{");
                break;
            case 2: // interval not positive
                json.replace("\"FractCnt\":\"1000\"", rnd.bounded(2) ? "\"FractCnt\":\"0\"" : "\"FractCnt\":\"-7\"");
                break;
            default: // sample file cut short, even mid-sample
                // Ten doubles take 80 bytes and the new size is 0 to 79, so something is always
                // missing. A size of 43 leaves five whole samples and three odd bytes.
                QVERIFY(QFile::resize(data, rnd.bounded(80)));
                unreadable = false;
                break;
            }
            QVERIFY(AxwTest::writeFile(info, json));
            AcqError err;
            rf.reader->loadSegments(err);
            // Broken information costs the segment and reports an error. A short sample file does
            // neither: the segment still counts, with fewer samples.
            QCOMPARE(rf.reader->segmentCount(), unreadable ? 2 : 3);
            QCOMPARE(err.isSuccess(), !unreadable);
            // A sample file shortened while open ends the read of that segment.
            if (rnd.bounded(2))
                QVERIFY(QFile::resize(rf.segDir((victim + 1) % 3) + "/segdata.dat", 3));
            Reader r;
            HLStorageReadOptions o;
            o.wholeSegments = true;
            AcqError rerr;
            rf.reader->readRange(HLRelTime(-100000), HLRelTime(100000), r.connector, o, nullptr, rerr);
            QVERIFY(rerr.isSuccess());
            const QString trace = r.collector.trace();
            for (int s = 0; s < 3; ++s) {
                // The segment after the victim may have been shortened too, so it is skipped
                // whether or not that happened. With victim 2 the neighbour is 0, and only segment
                // 1 is checked, by its value 105.
                if (s == victim || s == (victim + 1) % 3)
                    continue;
                QVERIFY2(trace.contains(QString::number(100 * s + 5)), qPrintable(trace));
            }
        }
    }

    // Another program reads the tree with the documented layout.
    void pythonCrossCheck()
    {
        QTemporaryDir tmp;
        AcqError err;
        const QString root = tmp.path();
        writeAnalog(root + "/double", "AnalogDouble", {1.5, -2.25, 3e10}, 500, 100, err);
        writeAnalog(root + "/float", "AnalogFloat", {1.5, -2.25, 0.1}, 500, 100, err);
        // The range 0 to 10 is spread over 0 to 65535. The middle value 5.0 falls on 32767.5 and
        // is expected in the file as 32767.
        writeAnalog(root + "/uint16", "AnalogUInt16", {0.0, 5.0, 10.0}, 500, 100, err, 0.0, 10.0);
        // The bits are taken from the lowest upwards: 8d gives 1 0 1 1 0 0 0 1 and 05 gives 1 0 1,
        // eleven in all. The script expects this list for both encodings.
        const QByteArray bits = QByteArray::fromHex("8d05");
        for (const QString &enc : {QString("DiscretePackedBits"), QString("DiscreteByte")}) {
            HLStorageSegment seg(params(enc), root + "/" + enc);
            const HLChannelDiscreteData b(HLRelTime(500), HLRelTime(100), bits, 11, 0);
            // The block passed to openWrite() is passed to write() as well. The segment is closed
            // before Python looks at it, as the script asks for an end time in the information.
            seg.openWrite(b, HLRelTime::invalid(), nullptr, err);
            seg.write(b, err);
            seg.close(err);
        }
        HLStorageSegment marks(params("SyncMarksUInt16"), root + "/marks");
        const HLChannelSyncMarksData mb(HLRelTime(500), HLRelTime(100), QVector<quint16>{1, 65535, 300});
        marks.openWrite(mb, HLRelTime::invalid(), nullptr, err);
        marks.write(mb, err);
        marks.close(err);
        QVERIFY(err.isSuccess());

        // The directory names given above are also the names the script opens under its first
        // argument, so the two must be changed together.
        const QString script = QString::fromUtf8(crossCheckScript());
        QProcess py;
        // The Debian interpreter: numpy comes from the Debian package.
        py.start("/usr/bin/python3", {"-c", script, root});
        QVERIFY(py.waitForFinished(60000));
        // Compared before the output so that a failed assertion shows its Python traceback in the
        // test's message.
        QCOMPARE(QString::fromUtf8(py.readAllStandardError()), QString());
        QCOMPARE(py.readAllStandardOutput().trimmed(), QByteArray("ok"));
    }
};
AXW_TEST_CLASS(TestStorageReader)

// A data view loading recorded data through the registered stored-data reader.
class TestStoredLoad : public QObject
{
    Q_OBJECT
private slots:
    // The traces here are time=value pairs, which also check the times of the delivered blocks:
    // segment 1 starts with 100 at 20000.
    void load_data()
    {
        QTest::addColumn<qint64>("from");
        QTest::addColumn<qint64>("to");
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<QString>("trace");
        QTest::newRow("inside one") << 2000LL << 4000LL << QStringList() << "2000=2 3000=3 4000=4";
        QTest::newRow("across two") << 7000LL << 22000LL << QStringList()
                                    << "7000=7 8000=8 9001=9 | 20000=100 21000=101 22000=102";
        QTest::newRow("gap prevSegment") << 12000LL << 15000LL << QStringList{"prevSegment"} << "9001=9 |";
        // The range lies between the end of segment 1 at 29000 and the start of segment 2 at
        // 40000, so everything delivered comes from the two flags.
        QTest::newRow("gap nextSegment whole")
            << 32000LL << 35000LL << QStringList{"nextSegment", "wholeSegments"}
            << "40000=200 41000=201 42000=202 43000=203 44000=204 45000=205 46000=206 47000=207 48000=208 "
               "49001=209 |";
        QTest::newRow("out of the recording") << 60000LL << 70000LL << QStringList() << "";
        // The same range as in the row above. The flags alone bring the last recorded value, which
        // a view needs to show what held before its range.
        QTest::newRow("out of the recording, last value")
            << 60000LL << 70000LL << QStringList{"prevSegment", "prevSegmentLastOnly"} << "49001=209 |";
    }
    // Every flag reaches the segment reads; the blocks carry the recorded times (a segment's last value comes
    // as a tail block one tick after its last sample, before its break).
    void load()
    {
        QFETCH(qint64, from);
        QFETCH(qint64, to);
        QFETCH(QStringList, flags);
        QFETCH(QString, trace);
        ProviderFixture pf;
        QVERIFY(pf.rf.ok);
        QVERIFY(pf.provider.hasStoredAccess());
        HLChannelsDataLoadOptions o;
        o.prevSegment = flags.contains("prevSegment");
        o.nextSegment = flags.contains("nextSegment");
        o.prevSegmentLastOnly = flags.contains("prevSegmentLastOnly");
        o.wholeSegments = flags.contains("wholeSegments");
        // Requests are numbered from 1 for each provider, and the tracker reports a finished load
        // by that number.
        QCOMPARE(pf.provider.requestData(HLRelTime(from), HLRelTime(to), o), qint64(1));
        QTRY_COMPARE_WITH_TIMEOUT(pf.tracker.finished, QList<qint64>{1}, 60000);
        // The state goes to true once and back to false once. The trace is compared only after
        // that, when no more blocks are due.
        QTRY_COMPARE_WITH_TIMEOUT(pf.tracker.states, (QList<bool>{true, false}), 60000);
        QCOMPARE(pf.collector.timedTrace(), trace);
    }

    // An aborted load reads nothing and is not reported; the next one is.
    void abort()
    {
        ProviderFixture pf;
        QVERIFY(pf.rf.ok);
        // Hold the scheme's shared worker so the load waits behind this task.
        QSemaphore gate;
        // The task refers to the local semaphore, so it must have ended before the test leaves.
        // Waiting for the second load ensures that, as this load runs behind it.
        pf.scheme.bgLauncher()->startTask(new FnTask([&gate](FnTask *, AcqError &) { gate.acquire(); }), false);
        QCOMPARE(pf.provider.requestData(HLRelTime(0), HLRelTime(50000), HLChannelsDataLoadOptions()), qint64(1));
        // The first request is still queued at this point. Had it run, its range of 0 to 50000
        // would have put all three segments into the trace.
        pf.provider.abortTasks();
        // The aborted request keeps its number, so this one gets 2 and a late report of the first
        // could not be mistaken for it.
        QCOMPARE(pf.provider.requestData(HLRelTime(2000), HLRelTime(3000), HLChannelsDataLoadOptions()), qint64(2));
        gate.release();
        QTRY_COMPARE_WITH_TIMEOUT(pf.tracker.finished, QList<qint64>{2}, 60000);
        QTRY_COMPARE_WITH_TIMEOUT(pf.tracker.states.last(), false, 60000);
        QCOMPARE(pf.collector.timedTrace(), QString("2000=2 3000=3"));
    }

    // A provider that goes while its load is delivering waits for that load: the load never reaches a reader,
    // connector, consumer or provider that is gone.
    void leaveDuringLoad()
    {
        // Holds the worker inside a delivery: entered tells the test that the first block has
        // arrived, and release lets the worker go on.
        struct Blocking : HLChannelDataConsumer
        {
            QSemaphore entered;
            QSemaphore release;
            bool first = true;
            void processData(const HLMapIndex &, const HLChannelDataConstPtr &) override
            {
                // Later blocks pass straight through. The test releases only once, so a second
                // wait would never end.
                if (!first)
                    return;
                first = false;
                entered.release();
                release.acquire();
            }
        };
        ReaderFixture rf;
        QVERIFY(rf.ok);
        HLStorageChannel channel(rf.settings);
        channel.open(rf.session);
        const auto ctx = QSharedPointer<HLStorageSchemeCreateCtx>::create();
        ctx->storedSources.insert("k", HLStorageSourceEntry{&channel, 0});
        HLConfig cfg;
        TstExecScheme scheme;
        scheme.create(&cfg, HLExecModes::dataView(), ctx);
        Blocking blocker;
        // On the heap so that the test can destroy it at a chosen moment, while the scheme,
        // channel and consumer live on.
        auto provider = std::make_unique<HLChannelsDataLocalProvider>();
        provider->addChannelById("k");
        provider->addConsumer(&blocker);
        provider->connectToScheme(&scheme, ctx);
        QCOMPARE(provider->requestData(HLRelTime(0), HLRelTime(50000), HLChannelsDataLoadOptions()), qint64(1));
        // From here on the load is known to be in the middle of a delivery, which is the case to
        // test.
        QVERIFY(blocker.entered.tryAcquire(1, 10000));
        // The release must come from another thread, because the next step blocks this one until
        // the load has ended. The pause gives the destructor time to start waiting first.
        std::thread releaser([&blocker] {
            QThread::msleep(100);
            blocker.release.release();
        });
        provider.reset();
        releaser.join();
        // The blocker is destroyed before the scheme, so any remaining task is stopped and waited
        // for while the consumer still exists.
        scheme.bgLauncher()->stopAll();
        scheme.bgLauncher()->waitAll();
    }

    // Without the stored-channel table of the creation context the reader has nothing to read.
    void plainContext()
    {
        // The context is of the plain type, which has no table of stored channels. The provider
        // still reports stored access, and the load is still reported as finished, so a view
        // waiting for it does not hang; it just delivers nothing.
        HLConfig cfg;
        TstExecScheme scheme;
        const auto ctx = QSharedPointer<HLExecSchemeCreateCtx>::create();
        scheme.create(&cfg, HLExecModes::dataView(), ctx);
        HLChannelsDataLocalProvider provider;
        Collector collector;
        TstLoadTracker tracker;
        provider.addChannelById("k");
        provider.addConsumer(&collector);
        provider.addTracker(&tracker);
        provider.connectToScheme(&scheme, ctx);
        QVERIFY(provider.hasStoredAccess());
        QCOMPARE(provider.requestData(HLRelTime(0), HLRelTime(50000), HLChannelsDataLoadOptions()), qint64(1));
        QTRY_COMPARE_WITH_TIMEOUT(tracker.finished, QList<qint64>{1}, 60000);
        QCOMPARE(collector.timedTrace(), QString());
    }
};
AXW_TEST_CLASS(TestStoredLoad)

#include "tst_storagereader.moc"
