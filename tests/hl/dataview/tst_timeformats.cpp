/*
 * Checks that a time span becomes the right text, from a bare pattern up to a format made from
 * stored JSON. The pattern tests build the relative format and its parser directly. The stored
 * ones load JSON into a config, let the plugin hook for its type make the format and compare the
 * text. Absolute formats also need a resolver that knows when the interval started, and give empty
 * text without one.
 */
#include "tests/common/axwtest.h"
#include "acq/core/acqunits.h"
#include "hl/config/hlconfig.h"
#include "hl/config/timeformats/hlconfigtimeformat.h"
#include "hl/config/timeformats/hltimeformatplugin.h"
#include "hl/dataview/timeformats/hltimeformats.h"
#include "hl/exec/views/hltimeresolver.h"
#include "tests/common/axwtestjson.h"

#include <memory>

using AxwTest::parseJson;

namespace {
HLRelTime secs(double s)
{
    return HLRelTime(qint64(std::llround(s * 1e11)));
}

// The run-time format the program makes for a stored time format.
std::unique_ptr<HLTimeFormat> runTimeFormat(HLConfig &root, const QByteArray &json)
{
    // The config lives only inside this function, so the returned format is used after its config
    // is gone.
    HLConfigTimeFormat config(&root);
    AcqError err;
    config.load(parseJson(json), err);
    // The hook is looked up by the type the JSON selected; a type without one yields null, which
    // callers must check before use.
    const auto make = HLPluginFamily<HLTimeFormatPlugin>::instance().hook<HLTimeFormatRunTimeHook>(config.currentType());
    return std::unique_ptr<HLTimeFormat>(make ? make(config.params()) : nullptr);
}
} // namespace

class TestTimeFormats : public QObject
{
    Q_OBJECT
private slots:
    void relativeText_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("expected");
        QTest::newRow("hmsz") << "%h:%m:%s.%z" << 3723.4567 << "01:02:03.457";
        // The time is rounded to the smallest unit shown before it is split: 59.9996 s becomes
        // 60000 ms, and with no minutes in the pattern the seconds take all 60.
        QTest::newRow("carry into seconds") << "%s.%z" << 59.9996 << "60.000";
        QTest::newRow("zero") << "%s.%z" << 0.0 << "00.000";
        // The largest unit in a pattern has no upper limit: 90061 s is 25 h 1 min 1 s, and only a
        // %d turns 24 of those hours into a day.
        QTest::newRow("hours not limited") << "%h:%m:%s" << 90061.0 << "25:01:01";
        QTest::newRow("days") << "%d %h:%m:%s" << 90061.0 << "1 01:01:01";
        QTest::newRow("minutes not limited") << "%m:%s" << 3600.0 << "60:00";
        QTest::newRow("order of the pattern") << "%s s after %m min" << 61.0 << "01 s after 01 min";
        QTest::newRow("no placeholder") << "plain" << 5.0 << "plain";
    }

    void relativeText()
    {
        QFETCH(QString, pattern);
        QFETCH(double, seconds);
        QFETCH(QString, expected);
        HLTimeFormatRelativeTime format(pattern);
        QCOMPARE(format.timeText(secs(seconds)), expected);
    }

    void parsedPattern()
    {
        HLTimeFormatRelativeTimeParsedFmt fmt("%s.%z / %d %h");
        // Arguments are numbered from the largest unit to the smallest, not by place in the
        // pattern: day 0, hour 1, second 2, millisecond 3.
        QCOMPARE(fmt.argTemplate(), QString("%2.%3 / %0 %1"));
        const auto parts = fmt.parts();
        QCOMPARE(parts.size(), 4);
        QCOMPARE(parts.at(0).countPerLarger, 0);
        QCOMPARE(parts.at(1).countPerLarger, 24);
        // Minutes are absent, so seconds count up to the next larger unit present, the hour: 60 *
        // 60 = 3600. The day has nothing above it and holds 0.
        QCOMPARE(parts.at(2).countPerLarger, 3600);
        QCOMPARE(parts.at(3).countPerLarger, 1000);
        QCOMPARE(parts.at(2).position, 0);
        QCOMPARE(fmt.smallestUnit(), &HLTimeFormatRelativeTimeFmtUnits::ms());

        HLTimeFormatRelativeTimeParsedFmt hms("%h:%m:%s.%z");
        QCOMPARE(hms.split(secs(3723.4567)), QList<int>({1, 2, 3, 457}));
        // Combining returns the rounded time, 3723.457 s, because split has already dropped the
        // finer digits of 3723.4567.
        QCOMPARE(hms.combine({1, 2, 3, 457}).fractCnt(), secs(3723.457).fractCnt());
        QCOMPARE(HLTimeFormatRelativeTimeParsedFmt("none").smallestUnit(), nullptr);
    }

    void storedFormats_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("expected");
        QTest::newRow("intervals in seconds") << QByteArray("{\"TypeKey\": \"intervals_cnt\"}") << 1.5 << "1.500";
        QTest::newRow("older interval units")
            << QByteArray("{\"TypeKey\": \"intervals_cnt\", \"IntervalUnits\": \"time_ms\"}") << 1.5 << "1500.000";
        QTest::newRow("relative default") << QByteArray("{\"TypeKey\": \"relative_time\"}") << 3723.4567
                                          << "01:02:03.457";
        QTest::newRow("relative minutes")
            << QByteArray("{\"TypeKey\": \"relative_time\", \"TimeStdFmt\": \"relt_ms\"}") << 3600.0 << "60:00";
        QTest::newRow("absolute without resolver") << QByteArray("{\"TypeKey\": \"abs_datetime\"}") << 1.0 << "";
    }

    void storedFormats()
    {
        QFETCH(QByteArray, json);
        QFETCH(double, seconds);
        QFETCH(QString, expected);
        // The C locale fixes the decimal point, so "1.500" doesn't depend on the machine's
        // settings.
        QLocale::setDefault(QLocale::c());
        HLConfig root;
        auto format = runTimeFormat(root, json);
        QVERIFY(format);
        QCOMPARE(format->timeText(secs(seconds)), expected);
        QCOMPARE(format->timeText(HLRelTime::invalid()), QString());
    }

    void absoluteWithResolver()
    {
        HLConfig root;
        auto full = runTimeFormat(root, "{\"TypeKey\": \"abs_datetime\"}");
        auto time = runTimeFormat(root, "{\"TypeKey\": \"abs_datetime\", \"DateTimeStdFmt\": \"abst_full_time\"}");
        HLIntervalTimeResolver resolver;
        resolver.startInterval(QDateTime(QDate(2024, 3, 7), QTime(14, 5, 0)));
        full->setTimeResolver(&resolver);
        time->setTimeResolver(&resolver);
        // 14:05:00 plus 9.2 s is 14:05:09.2, and the fraction isn't shown.
        QCOMPARE(full->timeText(secs(9.2)), QString("07.03.2024 14:05:09"));
        QCOMPARE(time->timeText(secs(9.2)), QString("14:05:09"));
        full->resetTimeResolver();
        QCOMPARE(full->timeText(secs(9.2)), QString());
    }
};
AXW_TEST_CLASS(TestTimeFormats)

#include "tst_timeformats.moc"
