/*
 * Checks how the resolvers translate between execution time, an offset that runs only inside
 * intervals, and wall-clock moments, and how a manually set tracker reports its time. The interval
 * cases mostly start from the two intervals of fillTwo, so their expected values are sums of L,
 * half a second and single ticks. Intervals are closed at both ends, which makes a length one tick
 * more than end minus start. The tracker test then records signals in arrival order to check both
 * their sequence and their arguments.
 */
#include "hl/exec/views/hltimeresolver.h"
#include "hl/exec/views/hltimetracker.h"
#include "tests/common/axwtest.h"

#include <QJsonArray>
#include <QSignalSpy>

namespace {

// Needs three millisecond digits: a text that doesn't match the format gives an invalid QTime, and
// QDateTime turns that into midnight without an error.
QDateTime at(const char *hms)
{
    return QDateTime(QDate(2026, 3, 2), QTime::fromString(QString::fromLatin1(hms), "HH:mm:ss.zzz"));
}

// These constants are initialised in the order they are written, so tick and oneSec must stay
// above L. One second is 100000000000 ticks.
const HLRelTime tick(1);
const HLRelTime oneSec = HLRelTime::fromMs(1000);
const HLRelTime halfSec = HLRelTime::fromMs(500);
// The length of a closed interval of one second.
const HLRelTime L = oneSec + tick;

// Two closed intervals 10:00:00.000-10:00:01.000 and 10:05:00.000-10:05:01.000, the second open on request.
void fillTwo(HLIntervalTimeResolver &r, bool secondOpen = false)
{
    r.startInterval(at("10:00:00.000"));
    r.stopIntervalAt(at("10:00:01.000"));
    // The second start comes only after the first interval is stopped; the gap of almost five
    // minutes adds nothing to execution time.
    r.startInterval(at("10:05:00.000"));
    if (!secondOpen)
        r.stopIntervalAt(at("10:05:01.000"));
}

} // namespace

class TestTimeResolvers : public QObject
{
    Q_OBJECT
private slots:
    void intervalLength()
    {
        const HLTimeInterval i(at("10:00:00.000"), at("10:00:01.000"));
        QCOMPARE(i.length().fractCnt(), 100000000001LL);
        HLTimeInterval open(at("10:00:00.000"), QDateTime());
        QCOMPARE(open.length(), HLRelTime());
        // One tick short of 1.5 s is 1499.99999999 ms, and the end is cut to whole milliseconds,
        // not rounded, hence .499.
        open.setLength(HLRelTime::fromMs(1500) - tick);
        QCOMPARE(open.end(), at("10:00:01.499"));
    }

    void walk_data()
    {
        QTest::addColumn<qint64>("time");
        QTest::addColumn<bool>("next");
        QTest::addColumn<QString>("dateTime");
        QTest::newRow("inside the second") << (L + halfSec).fractCnt() << false << "10:05:00.500";
        // Offset L belongs to two moments, the end of the first interval and the start of the
        // second; the next flag picks the later one.
        QTest::newRow("end of the first") << L.fractCnt() << false << "10:00:01.000";
        QTest::newRow("end of the first, next") << L.fractCnt() << true << "10:05:00.000";
        // The first interval uses up one second and one tick, leaving 500 ms less a tick, which is
        // cut to 499 ms.
        QTest::newRow("1.5 s truncates") << HLRelTime::fromMs(1500).fractCnt() << false << "10:05:00.499";
        QTest::newRow("zero") << qint64(0) << false << "10:00:00.000";
        // Offsets beyond the total continue from the last interval: after the first L, two seconds
        // and a tick remain, counted from 10:05:00.
        QTest::newRow("past the end") << (L + L + oneSec).fractCnt() << false << "10:05:02.000";
    }
    void walk()
    {
        QFETCH(qint64, time);
        QFETCH(bool, next);
        QFETCH(QString, dateTime);
        HLIntervalTimeResolver r;
        fillTwo(r);
        QCOMPARE(r.dateTimeOf(HLRelTime(time), next), at(dateTime.toLatin1().constData()));
    }

    void execTimes()
    {
        HLIntervalTimeResolver r;
        fillTwo(r);
        QCOMPARE(r.totalLength(), L + L);
        QCOMPARE(r.execTimeOf(at("10:05:00.500")), L + halfSec);
        QCOMPARE(r.execTimeOf(at("10:00:00.250")), HLRelTime::fromMs(250));
        // A moment in the gap gives a negative offset into the next interval.
        QCOMPARE(r.execTimeOf(at("10:04:59.000")), L - oneSec);

        HLIntervalTimeResolver empty;
        QCOMPARE(empty.execTimeOf(at("10:00:00.000")), HLRelTime());
        // With no intervals the resolver falls back to the current time, so the check allows a
        // minute of difference.
        QVERIFY(qAbs(QDateTime::currentDateTime().msecsTo(empty.dateTimeOf(HLRelTime()))) < 60000);
    }

    void boundaries()
    {
        HLIntervalTimeResolver r;
        fillTwo(r);
        const HLRelTime far = HLRelTime::fromMs(3600000);
        QCOMPARE(r.intervalBoundaries(HLRelTime(), far), QList<HLRelTime>({L, L + L}));
        // A range that starts one tick after L no longer reports the first boundary.
        QCOMPARE(r.intervalBoundaries(L + tick, far), QList<HLRelTime>({L + L}));
        // The upper limit is exclusive: a boundary lying exactly on it is left out.
        QCOMPARE(r.intervalBoundaries(HLRelTime(), L), QList<HLRelTime>());

        HLIntervalTimeResolver open;
        fillTwo(open, true);
        // An open interval has no end yet, so it adds no boundary and isn't counted as finished.
        QCOMPARE(open.intervalBoundaries(HLRelTime(), far), QList<HLRelTime>({L}));
        QCOMPARE(open.finishedIntervalCount(), 1);
        QVERIFY(!open.finishDateTime().isValid());
    }

    void saveLoadAndRestart()
    {
        HLIntervalTimeResolver r;
        fillTwo(r, true);
        QSignalSpy newInterval(&r, &HLTimeResolver::startNewInterval);
        QJsonObject json;
        r.save(json);
        const QJsonArray list = json.value("Intervals").toArray();
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).toObject().value("StartTime").toString(), QString("2026-03-02T10:00:00.000"));
        // The tick count is stored as a JSON string; toString() on a JSON number would return an
        // empty text and fail here.
        QCOMPARE(list.at(0).toObject().value("Len").toObject().value("FractCnt").toString(), QString("100000000001"));
        QVERIFY(!list.at(1).toObject().contains("EndTime"));
        QVERIFY(!list.at(1).toObject().contains("Len"));

        HLIntervalTimeResolver loaded;
        QSignalSpy changed(&loaded, &HLTimeResolver::startTimeChanged);
        loaded.load(json);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(loaded.intervalCount(), 2);
        QCOMPARE(loaded.totalLength(), L);
        // The interval left open by the earlier run is dropped.
        QSignalSpy spy(&loaded, &HLTimeResolver::startNewInterval);
        loaded.startInterval(at("11:00:00.000"));
        // The count stays at two because the new interval takes the place of the dropped one.
        QCOMPARE(loaded.intervalCount(), 2);
        QCOMPARE(loaded.lastInterval()->start(), at("11:00:00.000"));
        QCOMPARE(spy.count(), 1);
        // The signal carries the execution time at which the new interval begins, here the length
        // of the one finished interval.
        QCOMPARE(spy.at(0).at(0).value<HLRelTime>(), L);
        // Stops by length instead of by moment: half a second after 11:00:00 gives the finish time
        // checked below.
        loaded.stopInterval(halfSec);
        QCOMPARE(loaded.totalLength(), L + halfSec);
        QCOMPARE(loaded.finishDateTime(), at("11:00:00.500"));

        const HLIntervalTimeResolver copy(loaded);
        QCOMPARE(copy.totalLength(), loaded.totalLength());
        QCOMPARE(copy.intervalCount(), 2);

        QJsonObject none;
        HLIntervalTimeResolver().save(none);
        QVERIFY(none.isEmpty());
    }

    void currentMoment()
    {
        HLCurrentMomentTimeResolver &r = HLCurrentMomentTimeResolver::instance();
        QCOMPARE(&r, &HLCurrentMomentTimeResolver::instance());
        QCOMPARE(r.totalLength(), HLRelTime());
        QVERIFY(r.intervalBoundaries(HLRelTime(), oneSec).isEmpty());
        const QDateTime later = QDateTime::currentDateTime().addSecs(60);
        // Execution time is counted from now, so a moment 60 s ahead gives about 60000 ms; the 5 s
        // margin covers a slow run.
        QVERIFY(qAbs(r.execTimeOf(later).toMs() - 60000) < 5000);
    }
};

AXW_TEST_CLASS(TestTimeResolvers)

class TestTimeTrackers : public QObject
{
    Q_OBJECT
private slots:
    void offsetTracker()
    {
        // Declared before the tracker, which gets its address, so that it is destroyed after the
        // tracker.
        HLTimeOffsetConverter offset(HLRelTime::fromMs(10000));
        HLManualTimeTracker tracker(&offset);
        QStringList order;
        connect(&tracker, &HLTimeTracker::timeUpdate, this,
                [&](HLRelTime t, HLRelTime e) { order << QString("update %1 %2").arg(t.toMs()).arg(e.toMs()); });
        connect(&tracker, &HLTimeTracker::timeUpdatePost, this,
                [&](HLRelTime t, HLRelTime e) { order << QString("post %1 %2").arg(t.toMs()).arg(e.toMs()); });
        tracker.setTime(HLRelTime::fromMs(2000));
        // Setting the same time again must emit nothing, so the list holds one update and one
        // post; the second argument is 2000 + 10000 ms.
        tracker.setTime(HLRelTime::fromMs(2000));
        QCOMPARE(order, QStringList({"update 2000 12000", "post 2000 12000"}));
        QCOMPARE(tracker.currentTime(), HLRelTime::fromMs(2000));

        QSignalSpy reset(&tracker, &HLTimeTracker::timeReset);
        tracker.reset();
        QCOMPARE(reset.count(), 1);
        // After a reset zero counts as the current time, so setting it adds no entry.
        tracker.setTime(HLRelTime());
        QCOMPARE(order.size(), 2);

        // Without a converter both signal arguments are equal.
        HLManualTimeTracker plain;
        QSignalSpy update(&plain, &HLTimeTracker::timeUpdate);
        plain.setTime(oneSec);
        QCOMPARE(update.at(0).at(1).value<HLRelTime>(), oneSec);
    }
};

AXW_TEST_CLASS(TestTimeTrackers)
#include "tst_timeresolver.moc"
