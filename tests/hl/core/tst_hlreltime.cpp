/*
 * Checks that HLRelTime, a signed 64-bit count of 10 ps ticks, converts, compares, adds and passes
 * through JSON and a queued signal without wrapping or losing a value. The conversion and loading
 * cases are table-driven: a slot ending in _data fills rows, and Qt Test runs the slot of the same
 * name once per row. The tick size follows from the tables, where 1 ns is 100 ticks and 1 s is
 * 100000000000. One count, minTicks + 1, is reserved as the invalid time, so the range ends are
 * tested with care around it.
 */
#include "tests/common/axwtest.h"
#include "hl/core/hlreltime.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace {
constexpr qint64 maxTicks = std::numeric_limits<qint64>::max();
constexpr qint64 minTicks = std::numeric_limits<qint64>::min();
constexpr double inf = std::numeric_limits<double>::infinity();
} // namespace

class RelTimeEmitter : public QObject
{
    Q_OBJECT
signals:
    void timeChanged(HLRelTime time);
};

class TestHLRelTime : public QObject
{
    Q_OBJECT
public:
    enum Unit { Ms, Ns, Secs, ScaledSecs };
    Q_ENUM(Unit)

private slots:
    // Whole milliseconds and nanoseconds; numbers outside the range saturate at its ends.
    void fromCount_data()
    {
        QTest::addColumn<Unit>("unit");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("ms 1") << Ms << qint64(1) << qint64(100000000);
        QTest::newRow("ms -1") << Ms << qint64(-1) << qint64(-100000000);
        QTest::newRow("ns 1") << Ns << qint64(1) << qint64(100);
        QTest::newRow("ms max") << Ms << maxTicks << maxTicks;
        QTest::newRow("ms min") << Ms << minTicks << minTicks;
        // maxTicks / 100000000 is 92233720368 ms, so one more gives 9223372036900000000 ticks,
        // past the limit of 9223372036854775807. The next row takes the last count that still fits
        // and must not saturate.
        QTest::newRow("ms just above range") << Ms << maxTicks / 100000000 + 1 << maxTicks;
        QTest::newRow("ms largest in range") << Ms << maxTicks / 100000000 << maxTicks / 100000000 * 100000000;
        // Integer division truncates toward zero to -92233720368547758, so subtracting 1 is what
        // makes the product, -9223372036854775900, fall below the minimum.
        QTest::newRow("ns below range") << Ns << minTicks / 100 - 1 << minTicks;
    }
    void fromCount()
    {
        QFETCH(Unit, unit);
        QFETCH(qint64, count);
        QFETCH(qint64, expected);
        QCOMPARE((unit == Ms ? HLRelTime::fromMs(count) : HLRelTime::fromNs(count)).fractCnt(), expected);
    }

    // Seconds, and seconds times a scale; outside numbers saturate and never land on the invalid time.
    void fromSecs_data()
    {
        QTest::addColumn<Unit>("unit");
        QTest::addColumn<double>("secs");
        QTest::addColumn<double>("scale"); // of ScaledSecs
        QTest::addColumn<qint64>("expected");
        QTest::newRow("secs 1.5") << Secs << 1.5 << 1.0 << qint64(150000000000);
        // 0.5e-11 s is half a tick. Flooring would give -1 here, so these rows pin truncation
        // toward zero on both sides.
        QTest::newRow("secs -0.5e-11 truncates to 0") << Secs << -0.5e-11 << 1.0 << qint64(0);
        QTest::newRow("secs 2.9e-11 truncates to 2") << Secs << 2.9e-11 << 1.0 << qint64(2);
        QTest::newRow("secs -2.9e-11 truncates to -2") << Secs << -2.9e-11 << 1.0 << qint64(-2);
        QTest::newRow("secs nan") << Secs << std::nan("") << 1.0 << qint64(0);
        QTest::newRow("secs +inf") << Secs << inf << 1.0 << maxTicks;
        QTest::newRow("secs -inf") << Secs << -inf << 1.0 << minTicks;
        QTest::newRow("secs 1e300") << Secs << 1e300 << 1.0 << maxTicks;
        QTest::newRow("secs -1e300") << Secs << -1e300 << 1.0 << minTicks;
        // 92233720.37 s times 1e11 is 9.223372037e18, only just over the largest count, unlike the
        // 1e300 rows.
        QTest::newRow("secs just above range") << Secs << 92233720.37 << 1.0 << maxTicks;
        QTest::newRow("scaled 2 min") << ScaledSecs << 2.0 << 60.0 << qint64(12000000000000);
        QTest::newRow("scaled 0.001 h") << ScaledSecs << 0.001 << 3600.0 << qint64(360000000000);
        // inf times 0 is NaN, so the product becomes 0 as in the nan row and does not saturate.
        QTest::newRow("scaled inf times 0") << ScaledSecs << inf << 0.0 << qint64(0);
        QTest::newRow("scaled overflow") << ScaledSecs << 1e8 << 3600.0 << maxTicks;
        QTest::newRow("scaled -overflow") << ScaledSecs << -1e8 << 3600.0 << minTicks;
    }
    void fromSecs()
    {
        QFETCH(Unit, unit);
        QFETCH(double, secs);
        QFETCH(double, scale);
        QFETCH(qint64, expected);
        const HLRelTime t = unit == Secs ? HLRelTime::fromSecs(secs) : HLRelTime::fromScaledSecs(secs, scale);
        QCOMPARE(t.fractCnt(), expected);
    }

    void valueSemantics()
    {
        QCOMPARE(HLRelTime().fractCnt(), qint64(0));
        QVERIFY(HLRelTime().isValid());
        QVERIFY(!HLRelTime::invalid().isValid());
        // The reserved count sits next to the minimum, not at it. That leaves minTicks itself a
        // valid time, which is where fromSecs puts -inf.
        QCOMPARE(HLRelTime::invalid().fractCnt(), minTicks + 1);
        QVERIFY(HLRelTime(minTicks).isValid());
        QVERIFY(HLRelTime(maxTicks).isValid());

        const HLRelTime a(-5), b(3);
        QVERIFY(a < b && a <= b && b > a && b >= a && a != b && !(a == b));
        QCOMPARE((a + b).fractCnt(), qint64(-2));
        QCOMPARE((b - a).fractCnt(), qint64(8));
        HLRelTime c = b;
        c -= a;
        c += HLRelTime(2);
        QCOMPARE(c, HLRelTime(10));

        QCOMPARE(HLRelTime::fromSecs(1.5).toSecs(), 1.5);
        // -2.5 ms truncates toward zero to -2; flooring would give -3.
        QCOMPARE(HLRelTime(-250000000).toMs(), qint64(-2));
        QCOMPARE(HLRelTime::fromMs(7).toMs(), qint64(7));
    }

    void save()
    {
        QJsonObject obj;
        HLRelTime(-5).save(obj);
        QCOMPARE(QJsonDocument(obj).toJson(QJsonDocument::Compact),
                 QByteArray(R"({"FractCnt":"-5","FractInSec":"100000000000"})"));
    }

    void roundTrip_data()
    {
        QTest::addColumn<qint64>("ticks");
        QTest::newRow("-5") << qint64(-5);
        QTest::newRow("invalid") << HLRelTime::invalidFractCnt;
        QTest::newRow("max") << maxTicks;
        QTest::newRow("min") << minTicks;
        // 2^53 + 1 is the first whole number a double cannot hold; carried as a JSON double it
        // would come back as 9007199254740992.
        QTest::newRow("above 2^53") << qint64(9007199254740993);
    }
    void roundTrip()
    {
        QFETCH(qint64, ticks);
        QJsonObject obj;
        HLRelTime(ticks).save(obj);
        // Through text, as a file would carry it.
        obj = QJsonDocument::fromJson(QJsonDocument(obj).toJson()).object();
        // Starts from a count no row uses, so a load that did nothing would show.
        HLRelTime t(123);
        t.load(obj);
        QCOMPARE(t.fractCnt(), ticks);
    }

    void load_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("ticks");
        QTest::newRow("missing") << QByteArray("{}") << qint64(0);
        QTest::newRow("number, not a string") << QByteArray(R"({"FractCnt":17})") << qint64(0);
        QTest::newRow("not a number") << QByteArray(R"({"FractCnt":"12ab"})") << qint64(0);
        QTest::newRow("above 64 bits") << QByteArray(R"({"FractCnt":"9223372036854775808"})") << qint64(0);
        QTest::newRow("below 64 bits") << QByteArray(R"({"FractCnt":"-9223372036854775809"})") << qint64(0);
        QTest::newRow("old key") << QByteArray(R"({"fract_cnt_str":"1000"})") << qint64(1000);
        // Only a null or absent FractCnt hands over to fract_cnt_str. A value of the wrong type
        // counts as present and gives 0, as the next row shows.
        QTest::newRow("null falls back to old key")
            << QByteArray(R"({"FractCnt":null,"fract_cnt_str":"42"})") << qint64(42);
        QTest::newRow("number does not fall back") << QByteArray(R"({"FractCnt":1,"fract_cnt_str":"42"})") << qint64(0);
        QTest::newRow("new key wins") << QByteArray(R"({"FractCnt":"7","fract_cnt_str":"42"})") << qint64(7);
        QTest::newRow("FractInSec not read") << QByteArray(R"({"FractInSec":"1000","FractCnt":"1"})") << qint64(1);
    }
    void load()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, ticks);
        // 99 must be replaced even when nothing usable is stored: bad input resets the time to 0
        // and does not leave the old value.
        HLRelTime t(99);
        t.load(QJsonDocument::fromJson(json).object());
        QCOMPARE(t.fractCnt(), ticks);
    }

    // The type travels by value through queued connections under its registered name.
    void queuedSignal()
    {
        QCOMPARE(QMetaType::type("HLRelTime"), qMetaTypeId<HLRelTime>());
        RelTimeEmitter emitter;
        HLRelTime received;
        QObject::connect(
            &emitter, &RelTimeEmitter::timeChanged, this, [&](HLRelTime t) { received = t; }, Qt::QueuedConnection);
        emit emitter.timeChanged(HLRelTime(-9));
        // Queued delivery happens only when the event loop runs, which this macro does while it
        // polls; comparing right after the emit would still see the initial 0.
        QTRY_VERIFY_WITH_TIMEOUT(received == HLRelTime(-9), 60000);
    }
};

AXW_TEST_CLASS(TestHLRelTime)
#include "tst_hlreltime.moc"
