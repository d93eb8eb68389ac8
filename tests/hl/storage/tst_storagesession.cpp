#include "hl/config/values/hlconfigtimeoptionallen.h"
#include "hl/exec/engine/hleventdetector.h"
#include "hl/exec/engine/hlexecacqtracker.h"
#include "hl/exec/views/hlexecmode.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/storage/hlconfigstoragewritectrl.h"
#include "hl/storage/hlstorage.h"
#include "hl/storage/hlstoragechannelreader.h"
#include "hl/storage/hlstoragestoredreader.h"
#include "hl/storage/hlstoragewritectrl.h"
#include "hl/storage/hlstoragewritetask.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestexecscheme.h"
#include "tests/hl/storage/storagetestconfig.h"
#include "tests/hl/storage/storagetesthelpers.h"

#include <QSignalSpy>
#include <QTemporaryDir>

using namespace StorageTest;

namespace {
constexpr qint64 kMs = HLRelTime::fractInMs;

// The test scheme with the storage member, as the application's schemes have it.
class StorageScheme : public TstExecScheme
{
public:
    StorageScheme()
        : storage(new HLStorage(this))
    {
        setStorage(storage);
    }
    HLStorage *storage;
};

// An acquisition session over a Double channel "A" and a packed-bits channel "D" of one device, fed by the
// test block by block on the acquisition's own time: after each block the writer and the write control have
// handled everything it caused before the next one is sent.
struct SessionRun
{
    SessionRun()
    {
        dev = g.source(g.dev, "d1");
        dev->add("A");
        dev->add("D", HLConfigChannelDirections::input(), HLChannelDataTypes::discrete());
        g.flush();
        storage = HLConfigStorage::fromRoot(&g.cfg);
        const auto &encodings = HLStorageDataAccessPlugin::Family::instance();
        ch(0)->setEncoding(encodings.find(HLStorageDataAccessPlugin::analogDoubleId()));
        ch(1)->setEncoding(encodings.find(HLStorageDataAccessPlugin::discretePackedBitsId()));
        session.setStorageDir(tmp.path());
        session.setStorageEnable(true);
    }
    ~SessionRun()
    {
        if (started)
            end(HLRelTime::fromMs(1000000));
    }
    HLConfigStorageChannel *ch(int i) const { return storage->channels()->storageChannel(dev->ch(i)); }
    QString key(int i) const { return dev->ch(i)->configKey(); }
    HLConfigStorageWriteCtrl *wc() const { return storage->writeCtrl(); }
    HLStorageWriteCtrl *ctrl() const { return scheme.storage->writeCtrl(); }

    void start()
    {
        ctx = QSharedPointer<HLStorageSchemeCreateCtx>::create();
        scheme.addChannelSource(ctx, key(0), &srcA, 0);
        scheme.addChannelSource(ctx, key(1), &srcD, 0);
        scheme.create(&g.cfg, HLExecModes::devAcq(), ctx);
        QVERIFY(ctrl() && ctrl()->task());
        task = ctrl()->task();
        scheme.start(&session);
        started = true;
    }
    // A start action at each acquisition time.
    void startAt(std::initializer_list<qint64> ms)
    {
        for (qint64 t : ms) {
            auto *at = new HLTimeEventDetectorSingleShot(HLRelTime::fromMs(t), &scheme);
            scheme.acqTracker()->addEventTimeListener(at);
            (new HLEventActionStartStorageWriting(ctrl(), &scheme))->connectToDetector(at);
        }
    }
    // Samples [first, first + n) of both channels, 1 kHz.
    void feed(qint64 first, int n)
    {
        srcA.sendData(rampBlock(first, n, kMs));
        srcD.sendData(bitsBlock(first, n, kMs));
        settle();
    }
    void feedUntil(qint64 fromMs, qint64 toMs, int blockMs)
    {
        for (qint64 t = fromMs; t < toMs; t += blockMs)
            feed(t, blockMs);
    }
    // Each round lets the writer's thread empty its queue, then runs what it posted back here (tracker
    // updates, the control's reactions); three rounds cover block -> detector -> control -> writer.
    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            if (task && ctrl() && ctrl()->isTaskRunning())
                QMetaObject::invokeMethod(
                    task, [] {}, Qt::BlockingQueuedConnection);
            QCoreApplication::sendPostedEvents();
        }
    }
    // As the application ends a session: finish at time, wait, stop.
    void end(HLRelTime time)
    {
        started = false;
        scheme.finishRequestAt(time);
        QTRY_VERIFY_WITH_TIMEOUT(scheme.storage->isFinished(), 60000);
        scheme.stopRequest();
        scheme.stopWait();
        QTRY_VERIFY_WITH_TIMEOUT(task.isNull(), 60000);
    }
    QStringList segments(int i) const
    {
        AcqError err;
        return QDir(ch(i)->segmentsSubdir(session, err)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir tmp;
    TstChGraph g;
    TstChSource *dev;
    HLConfigStorage *storage;
    HLExecSessionInfo session;
    StorageScheme scheme;
    QSharedPointer<HLStorageSchemeCreateCtx> ctx;
    HLChannelsDataSource srcA{1};
    HLChannelsDataSource srcD{1};
    QPointer<HLStorageWriteTask> task;
    bool started = false;
};

// A data-view session over the recorded session: what the data views read through the stored sources.
struct ViewRun
{
    explicit ViewRun(SessionRun &rec)
    {
        AcqError err;
        session.loadFile(QDir(rec.tmp.path()).filePath(HLExecSessionInfo::fileName()), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        session.setStorageDir(rec.tmp.path());
        ctx = QSharedPointer<HLStorageSchemeCreateCtx>::create();
        scheme.create(&rec.g.cfg, HLExecModes::dataView(), ctx);
        scheme.start(&session);
        for (int i = 0; i < 2; ++i)
            reader.addChannel(ctx->storedSources, rec.key(i), HLMapIndex(i), &got[i]);
    }
    ~ViewRun()
    {
        reader.clear();
        scheme.stopRequest();
        scheme.stopWait();
    }
    void read(HLRelTime from, HLRelTime to)
    {
        AcqError err;
        reader.readRange(from, to, HLStorageReadOptions(), nullptr, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
    }

    HLExecSessionInfo session;
    StorageScheme scheme;
    QSharedPointer<HLStorageSchemeCreateCtx> ctx;
    HLStorageDataReader reader;
    Collector got[2];
};

// The samples of a read, one list per segment (a break starts the next), as (store time in ticks, value).
QVector<QVector<Sample>> bySegment(const Collector &c)
{
    QVector<QVector<Sample>> out(1);
    for (const auto &b : c.items) {
        if (!b) {
            if (!out.last().isEmpty())
                out.append(QVector<Sample>());
            continue;
        }
        const auto *t = static_cast<const HLChannelTimeData *>(b.data());
        for (int i = 0; i < t->count(); ++i)
            out.last().append({t->firstTime().fractCnt() + i * t->dt().fractCnt(), t->value(i).toDouble()});
    }
    if (out.last().isEmpty())
        out.removeLast();
    return out;
}

// A segment of a read holds, on the storage axis from storeStartMs on, the samples sent from execStartMs on:
// count of them, or one more when the sample at the interval's stop is kept; bits: the bit pattern, else the
// ramp. The last value comes one tick after the segment's end.
bool holdsSent(const QVector<Sample> &seg, qint64 storeStartMs, qint64 execStartMs, int count, bool bits)
{
    if (seg.size() != count && seg.size() != count + 1) {
        qWarning() << "segment has" << seg.size() << "samples, expected" << count;
        return false;
    }
    for (int k = 0; k < seg.size(); ++k) {
        const qint64 i = execStartMs + k;
        const double want = bits ? double((i / 3) % 2) : double(i);
        const qint64 time = seg.at(k).time - (k == seg.size() - 1 ? 1 : 0);
        if (time != (storeStartMs + k) * kMs || seg.at(k).value != want) {
            qWarning() << "sample" << k << "at" << seg.at(k).time << "=" << seg.at(k).value << "expected"
                       << (storeStartMs + k) * kMs << "=" << want;
            return false;
        }
    }
    return true;
}
} // namespace

class TestStorageSession : public QObject
{
    Q_OBJECT
private slots:
    // The stored channels of a scheme are the data views' stored sources, by channel key; a plain creation
    // context gets none, and a channel not stored has no entry.
    void storedSources()
    {
        SessionRun rec;
        rec.ch(1)->setEnabled(false);
        auto ctx = QSharedPointer<HLStorageSchemeCreateCtx>::create();
        StorageScheme view;
        view.create(&rec.g.cfg, HLExecModes::dataView(), ctx);
        QCOMPARE(ctx->storedSources.keys(), QStringList({rec.key(0)}));
        QCOMPARE(view.storage->channelCount(), 1);
        QCOMPARE(ctx->storedSources.value(rec.key(0)).source, view.storage->channel(0));
        QCOMPARE(ctx->storedSources.value(rec.key(0)).channel, 0);
        QVERIFY(!view.storage->writeCtrl());
        QVERIFY(view.storage->isFinished());

        // A new creation replaces the channels; the new table holds only the new ones.
        rec.ch(1)->setEnabled(true);
        auto again = QSharedPointer<HLStorageSchemeCreateCtx>::create();
        view.create(&rec.g.cfg, HLExecModes::dataView(), again);
        QCOMPARE(view.storage->channelCount(), 2);
        QCOMPARE(again->storedSources.size(), 2);
        QCOMPARE(again->storedSources.value(rec.key(1)).source, view.storage->channel(1));

        StorageScheme plain;
        plain.create(&rec.g.cfg, HLExecModes::dataView());
        QCOMPARE(plain.storage->channelCount(), 2);
    }

    // Write on start, 2 s blocks, starts again at 3 s and 6 s, 9 s of data: three 2 s segments per channel,
    // read back bit for bit through the data views' stored sources, three intervals in the session file.
    void blocksOfTwoSeconds()
    {
        SessionRun rec;
        rec.wc()->setWriteOnStart(true);
        rec.wc()->maxBlockLen()->setEnabled(true);
        rec.wc()->maxBlockLen()->setLenValue(2000 * kMs);
        rec.start();
        rec.startAt({3000, 6000});
        rec.feedUntil(0, 9000, 250);
        rec.end(HLRelTime::fromMs(9000));

        const QStringList names{"000000000", "000000001", "000000002"};
        QCOMPARE(rec.segments(0), names);
        QCOMPARE(rec.segments(1), names);

        ViewRun view(rec);
        QCOMPARE(view.session.timeResolver().intervalCount(), 3);
        QCOMPARE(view.session.timeResolver().totalLength().toMs(), qint64(6000));
        view.read(HLRelTime(), HLRelTime::fromMs(6000));
        for (int c = 0; c < 2; ++c) {
            const auto segs = bySegment(view.got[c]);
            QCOMPARE(segs.size(), 3);
            for (int s = 0; s < 3; ++s)
                QVERIFY2(holdsSent(segs.at(s), 2000 * s, 3000 * s, 2000, c == 1), qPrintable(QString::number(s)));
        }
    }

    // Manual starts and stops as the data views' buttons send them.
    void manualWriting_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<qint64>("dataMs");
        QTest::addColumn<QStringList>("segments"); // storeStart:execStart:count
        // A start 0.5 s before the newest block writes what the buffer holds from then on.
        QTest::newRow("start in the past")
            << "feed 2000;start 1500;feed 3000" << qint64(3000) << QStringList{"0:1500:1500"};
        // Stop and start again before the data arrives: one block is split over two segments.
        QTest::newRow("split block") << "start 0;stop 1000;start 1500;feed 2000" << qint64(2000)
                                     << QStringList{"0:0:1000", "1000:1500:500"};
    }
    void manualWriting()
    {
        QFETCH(QString, script);
        QFETCH(qint64, dataMs);
        QFETCH(QStringList, segments);
        SessionRun rec;
        rec.wc()->setWriteOnStart(false);
        rec.start();
        qint64 sent = 0;
        for (const QString &step : script.split(';')) {
            const QStringList w = step.split(' ');
            const qint64 ms = w.at(1).toLongLong();
            if (w.at(0) == "feed") {
                rec.feed(sent, int(ms - sent));
                sent = ms;
            } else if (w.at(0) == "start") {
                rec.ctrl()->writeStart(HLRelTime::fromMs(ms));
            } else {
                rec.ctrl()->writeStop(HLRelTime::fromMs(ms));
            }
        }
        rec.end(HLRelTime::fromMs(dataMs));
        QCOMPARE(rec.segments(0).size(), segments.size());

        ViewRun view(rec);
        view.read(HLRelTime(), HLRelTime::fromMs(dataMs));
        for (int c = 0; c < 2; ++c) {
            const auto segs = bySegment(view.got[c]);
            QCOMPARE(segs.size(), segments.size());
            for (int s = 0; s < segs.size(); ++s) {
                const QStringList p = segments.at(s).split(':');
                QVERIFY2(holdsSent(segs.at(s), p.at(0).toLongLong(), p.at(1).toLongLong(), p.at(2).toInt(), c == 1),
                         qPrintable(segments.at(s)));
            }
        }
    }

    // Every write interval starts at the wall-clock moment of its acquisition time, on the acquisition's own
    // clock, in memory and in the session file: a write that starts later is no later on the wall clock.
    void intervalWallTimes_data()
    {
        QTest::addColumn<QString>("second");         // how the second interval begins at 10 s
        QTest::addColumn<QVector<qint64>>("bounds"); // start:end of each interval, ms of acquisition time
        QTest::newRow("stop at 5 s, start at 10 s") << "start" << QVector<qint64>{0, 5000, 10000, 12000};
        QTest::newRow("restart at 10 s") << "restart" << QVector<qint64>{0, 10000, 10000, 12000};
    }
    void intervalWallTimes()
    {
        QFETCH(QString, second);
        QFETCH(QVector<qint64>, bounds);
        // A moment far from now: a stamp taken from the current moment cannot pass for it.
        const QDateTime clock(QDate(2025, 3, 4), QTime(9, 30));
        SessionRun rec;
        rec.wc()->setWriteOnStart(true);
        rec.start();
        rec.scheme.acqTracker()->setClock([clock] { return clock; });
        if (second == "start") {
            rec.feedUntil(0, 5000, 250);
            rec.ctrl()->writeStop(HLRelTime::fromMs(5000));
            rec.feedUntil(5000, 10000, 250);
            rec.ctrl()->writeStart(HLRelTime::fromMs(10000));
        } else {
            rec.feedUntil(0, 10000, 250);
            rec.ctrl()->writeStartBlock(HLRelTime::fromMs(10000), HLRelTime::fromMs(-1));
        }
        rec.feedUntil(10000, 12000, 250);
        rec.end(HLRelTime::fromMs(12000));

        // Acquisition time 0 is the clock less the first block's last time.
        const QDateTime zero = clock.addMSecs(-249);
        QCOMPARE(rec.scheme.execTimeResolver()->dateTimeOf(HLRelTime()), zero);
        ViewRun view(rec);
        for (const HLIntervalTimeResolver *r : {&rec.session.timeResolver(), &view.session.timeResolver()}) {
            QCOMPARE(r->intervalCount(), 2);
            for (int i = 0; i < 2; ++i) {
                QCOMPARE(r->interval(i).start(), zero.addMSecs(bounds.at(2 * i)));
                QCOMPARE(r->interval(i).end(), zero.addMSecs(bounds.at(2 * i + 1)));
            }
        }
    }

    // A maximum session length of 60 s ends the session once 60 s are stored across all intervals: 25 s
    // blocks from 0, 30 s and 60 s reach 60 s stored at acquisition time 70 s.
    void sessionLength()
    {
        SessionRun rec;
        rec.wc()->setWriteOnStart(true);
        rec.wc()->maxBlockLen()->setEnabled(true);
        rec.wc()->maxBlockLen()->setLenValue(25000 * kMs);
        rec.wc()->maxSessionLen()->setEnabled(true);
        rec.wc()->maxSessionLen()->setLenValue(60000 * kMs);
        rec.start();
        rec.startAt({30000, 60000});
        QSignalSpy finish(&rec.scheme, &HLExecScheme::finishRequested);
        rec.feedUntil(0, 69000, 1000);
        QCOMPARE(finish.size(), 0);
        rec.feedUntil(69000, 75000, 1000);
        QCOMPARE(finish.size(), 1);
        QCOMPARE(finish.at(0).at(0).value<HLRelTime>().toMs(), qint64(70000));
        QTRY_VERIFY_WITH_TIMEOUT(rec.scheme.storage->isFinished(), 60000);
        rec.end(HLRelTime::fromMs(70000));
        QCOMPARE(rec.session.timeResolver().intervalCount(), 3);
        QCOMPARE(rec.session.timeResolver().totalLength().toMs(), qint64(60000));
        QCOMPARE(rec.segments(0).size(), 3);
    }
};

AXW_TEST_CLASS(TestStorageSession)
#include "tst_storagesession.moc"
