/*
 * Tests how time formats, optional time lengths and time data providers are named, stored as JSON
 * and restored. Fixed texts and the order of the registered kinds are compared as joined strings,
 * while configurations are loaded from JSON, changed through setters and saved again to see what
 * survives. Many cases concern fallbacks: an unknown, missing or disallowed identifier has to end
 * in a defined default without an error. Signal counts show which changes mark an object as
 * modified. The format tests run with the C locale so that number texts do not depend on the
 * machine.
 */
#include "acq/core/acqunits.h"
#include "hl/config/hlconfig.h"
#include "hl/config/timeformats/hlconfigstdabsdatetimeformats.h"
#include "hl/config/timeformats/hlconfigtimedataprovider.h"
#include "hl/config/timeformats/hlconfigtimeformat.h"
#include "hl/config/timeformats/hltimedataproviderplugin.h"
#include "hl/config/timeformats/hltimeformatabsdatetimeconfig.h"
#include "hl/config/timeformats/hltimeformatintervalscountconfig.h"
#include "hl/config/timeformats/hltimeformatrelativetimeconfig.h"
#include "hl/config/values/hlconfigsinvaluetypes.h"
#include "hl/config/values/hlconfigtimeoptionallen.h"
#include "hl/core/qtranslationswitch.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestjson.h"

#include <QJsonDocument>
#include <QSignalSpy>

namespace {
// Finds a registered provider kind by its type id. The tests compare the returned pointers, so two
// lookups of one id have to give the same object.
const HLTimeDataProviderPlugin *providerKind(const char *typeId)
{
    return HLPluginFamily<HLTimeDataProviderPlugin>::instance().find(QString::fromUtf8(typeId));
}
} // namespace

class TestTimeFormats : public QObject
{
    Q_OBJECT
public:
    // The fixed texts the tables below describe.
    enum Text {
        FullDateTime,
        FullTime,
        MinutesTimeDate,
        SinRms,
        SinAmplitude,
        TimeFormatKinds,
        RelativePatterns,
        ProviderKinds,
    };
    // Q_ENUM makes the enum known to the meta-type system, which addColumn and QFETCH need, and
    // lets a failed comparison print the name instead of a number.
    Q_ENUM(Text)

private:
    // Joins four properties with '|' so that one string comparison covers them all.
    static QString absFormatText(const HLConfigStdAbsDateTimeFormat &f)
    {
        return f.id() + '|' + f.displayName() + '|' + f.dateTimeFormat() + '|' + f.axisLabelFormat();
    }
    // Single objects return their text at once. The cases over a whole family fill the list and
    // leave the switch, so the result also fixes the order of the entries.
    static QString text(Text which)
    {
        QStringList list;
        switch (which) {
        case FullDateTime:
            return absFormatText(HLConfigStdAbsDateTimeFormats::fullDateTime());
        case FullTime:
            return absFormatText(HLConfigStdAbsDateTimeFormats::fullTime());
        case MinutesTimeDate:
            return absFormatText(HLConfigStdAbsDateTimeFormats::minutesTimeDate());
        case SinRms: {
            const auto &rms = HLConfigSinValueTypes::rms();
            // Sixteen significant digits are needed to check the factor 1/√2; the default six
            // would show only 0.707107 and hide a less exact constant.
            return rms.id() + '|' + rms.displayName() + '|' + QString::number(rms.value(1.0), 'g', 16);
        }
        case SinAmplitude: {
            const auto &amp = HLConfigSinValueTypes::amplitude();
            return amp.id() + '|' + amp.displayName() + '|' + QString::number(amp.value(2.5));
        }
        case TimeFormatKinds:
            for (const HLTimeFormatPlugin *p : HLTimeFormatPlugin::plugins())
                list << p->typeId() + '=' + p->displayName();
            break;
        case RelativePatterns:
            for (const HLTimeFormatRelativeTimePredefFmt *f : HLTimeFormatRelativeTimePredefFmts::all())
                list << f->id() + '=' + f->pattern();
            break;
        case ProviderKinds:
            for (const HLTimeDataProviderPlugin *p : HLTimeDataProviderPlugin::plugins())
                list << p->typeId() + '=' + p->displayName();
            break;
        }
        return list.join(',');
    }

private slots:
    // Texts format numbers in the chosen language's locale: the C locale here, whatever the machine's.
    void init() { QTranslationSwitch::instance()->setLanguage(QStringLiteral("C")); }
    // QtTest calls this after each test function and each data row, so the language set by init()
    // does not carry over to other test classes.
    void cleanup() { QTranslationSwitch::instance()->setLanguage(QString()); }
    // Runs once, before the first init(), and makes default-constructed QLocale objects use the C
    // locale.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void texts_data()
    {
        QTest::addColumn<Text>("text");
        QTest::addColumn<QString>("expected");
        // The axis label has a line break where the ordinary format has a space, so the date and
        // time stand on two lines.
        QTest::newRow("full datetime")
            << FullDateTime << "abst_full_datetime|Full date and time|dd.MM.yyyy hh:mm:ss|dd.MM.yyyy\nhh:mm:ss";
        QTest::newRow("full time") << FullTime << "abst_full_time|Full time only|hh:mm:ss|hh:mm:ss";
        QTest::newRow("minutes")
            << MinutesTimeDate << "abst_mins_timedate|Minutes precise time and date|HH:mm dd.MM.yyyy|HH:mm\ndd.MM.yyyy";
        QTest::newRow("rms") << SinRms << "sinval_rms|RMS|0.7071067811865475";
        QTest::newRow("amplitude") << SinAmplitude << "sinval_amplitude|Amplitude|2.5";
        // The order matters as much as the names: a kind added, removed or moved changes this
        // string.
        QTest::newRow("time format kinds")
            << TimeFormatKinds
            << "intervals_cnt=Invervals Count,relative_time=Relative time,abs_datetime=Absolute Time";
        QTest::newRow("relative patterns")
            << RelativePatterns
            << "relt_hmsz=%h:%m:%s.%z,relt_hms=%h:%m:%s,relt_dhms=%d %h:%m:%s,relt_ms=%m:%s,relt_sz=%s.%z";
        QTest::newRow("provider kinds") << ProviderKinds
                                        << "dp_interval_endval=Value at interval end,dp_interval_startval=Value at "
                                           "interval start,dp_session_endval=Value at experiment end";
    }
    void texts()
    {
        QFETCH(Text, text);
        QFETCH(QString, expected);
        QCOMPARE(TestTimeFormats::text(text), expected);
    }

    // One second is 100000000000 ticks, so 1.5 s is 150000000000 and a single tick is 10 ps, or
    // 1e-05 us.
    void optionalLenText_data()
    {
        QTest::addColumn<qint64>("ticks");
        QTest::addColumn<QString>("unitId");
        QTest::addColumn<QString>("number");
        QTest::newRow("1.5 s in ms") << qint64(150000000000) << "time_ms"
                                     << "1500";
        QTest::newRow("1.5 s in s") << qint64(150000000000) << "time_sec"
                                    << "1.5";
        // 9000000000000 ticks are 90 s, and 90 / 60 gives 1.5.
        QTest::newRow("90 s in min") << qint64(9000000000000) << "time_min"
                                     << "1.5";
        QTest::newRow("1 tick in us") << qint64(1) << "time_us"
                                      << "1e-05";
        // The largest count is about 92233720.37 s, or 25620.478 h, which six significant digits
        // turn into 25620.5. The row also shows that the conversion does not overflow at the end
        // of the range.
        QTest::newRow("largest time in h") << std::numeric_limits<qint64>::max() << "time_h"
                                           << "25620.5";
    }
    void optionalLenText()
    {
        QFETCH(qint64, ticks);
        QFETCH(QString, unitId);
        QFETCH(QString, number);
        HLConfig cfg;
        HLConfigTimeOptionalLen len(&cfg, HLRelTime(ticks), true);
        const Acq::Unit *unit = nullptr;
        // The unit is looked up among those offered for interval counts, so an id in the table
        // that is not offered fails at the QVERIFY below instead of dereferencing null.
        for (const Acq::Unit *u : HLTimeFormatIntervalsCountConfig::timeUnits()) {
            if (u->id() == unitId)
                unit = u;
        }
        QVERIFY(unit);
        len.setLenTimeUnit(*unit);
        // Addresses are compared because units are shared objects; the length has to refer to the
        // same unit, not to an equal copy.
        QCOMPARE(&len.lenTimeUnit(), unit);
        QCOMPARE(len.displayText(), number + QLatin1Char(' ') + unit->symbol());
    }

    void optionalLenStorage()
    {
        HLConfig cfg;
        HLConfigTimeOptionalLen len(&cfg, HLRelTime::fromMs(5), Acq::Units::Time::ms(), true);
        QCOMPARE(len.timeLen(), HLRelTime::fromMs(5));
        QSignalSpy formatSpy(&len, &HLConfigTimeOptionalLen::timeFormatChanged);
        QSignalSpy modSpy(&len, &HLStoredObject::modified);
        // Days are not among the units this length accepts, so the call is ignored and
        // milliseconds stay in place.
        len.setLenTimeUnit(Acq::Units::Time::day());
        QCOMPARE(formatSpy.count(), 0);
        len.setLenTimeUnit(Acq::Units::Time::s());
        // Changing to seconds emits both signals once. The count of 1 for modified also confirms
        // that the rejected day unit emitted nothing.
        QCOMPARE(formatSpy.count(), 1);
        QCOMPARE(modSpy.count(), 1);
        // Writing the value it already holds must not mark the object modified.
        len.setLenValue(HLRelTime::fromMs(5).fractCnt());
        QCOMPARE(modSpy.count(), 1);

        // 5 ms is 0.005 × 100000000000 = 500000000 ticks. The counts are strings because a number
        // held as a double is exact only up to 2^53, about 25 hours of ticks. The resolution is
        // stored beside the count.
        QCOMPARE(
            AxwTest::saved(len),
            AxwTest::parseJson(R"({"Enabled": true, "TimeLen": {"FractInSec": "100000000000", "FractCnt": "500000000"},
                                       "Format": {"TypeKey": "intervals_cnt", "TimeUnit": {"UnitID": "time_sec"}}})"));

        HLConfigTimeOptionalLen copy(len);
        QVERIFY(copy == len);
        // The display unit takes part in equality, even though the length itself is the same in
        // both objects.
        copy.setLenTimeUnit(Acq::Units::Time::ms());
        QVERIFY(copy != len);
        copy = len;
        QVERIFY(copy == len);

        AcqError err;
        // A missing "Enabled" key reads as off, and timeLen() then reports zero while lenValue()
        // still gives the stored 7 ticks. Without "FractInSec" the count is taken as it stands.
        len.load(AxwTest::parseJson(R"({"TimeLen": {"FractCnt": "7"}})"), err);
        QVERIFY(!len.isEnabled());
        QCOMPARE(len.timeLen(), HLRelTime());
        QCOMPARE(len.lenValue(), HLRelTime(7));
        // Seconds were already in use before the load, so this check does not tell a default from
        // a kept unit.
        QCOMPARE(len.lenTimeUnit().id(), QStringLiteral("time_sec"));
    }

    void formatKinds()
    {
        HLConfig cfg;
        AcqError err;
        HLConfigIntervalTimeFormat interval(&cfg);
        QCOMPARE(interval.currentType(), HLTimeFormatPlugin::find("intervals_cnt"));
        // This format does not accept an absolute date and time. It changes to relative time, not
        // back to the interval count it began with, and takes the default pattern because the
        // loaded parameters belong to another kind.
        interval.load(AxwTest::parseJson(R"({"TypeKey": "abs_datetime", "DateTimeStdFmt": "abst_full_time"})"), err);
        QCOMPARE(interval.currentType(), HLTimeFormatPlugin::find("relative_time"));
        // The class of params() follows the current kind, so a successful cast proves that the
        // parameter object was replaced along with the type.
        auto *rel = qobject_cast<HLTimeFormatRelativeTimeConfig *>(interval.params());
        QVERIFY(rel);
        QCOMPARE(rel->timeFormat(), &HLTimeFormatRelativeTimePredefFmts::hmsz());

        HLConfigTimeFormat general(&cfg);
        QCOMPARE(general.currentType(), HLTimeFormatPlugin::find("intervals_cnt"));
        QSignalSpy spy(&general, &HLStoredObject::modified);
        // Neither an unknown kind nor the current one counts as a change.
        general.setFormatType(QStringLiteral("unknown"));
        general.setFormatType(QStringLiteral("intervals_cnt"));
        QCOMPARE(spy.count(), 0);
        QVERIFY(!general.isModified());
        // Switching the kind brings new parameters with their defaults, which is why the saved
        // form already holds "abst_full_datetime".
        general.setFormatType(QStringLiteral("abs_datetime"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(AxwTest::saved(general),
                 AxwTest::parseJson(R"({"TypeKey": "abs_datetime", "DateTimeStdFmt": "abst_full_datetime"})"));

        // Editing the parameters modifies the format.
        qobject_cast<HLTimeFormatAbsDateTimeConfig *>(general.params())
            ->setDateTimeFormat(&HLConfigStdAbsDateTimeFormats::fullTime());
        // The edit was made on the nested parameter object; the second signal shows that the
        // format passes its changes on.
        QCOMPARE(spy.count(), 2);

        HLConfigTimeFormat copy(general);
        QVERIFY(copy == general);
        // Only the kind is changed in the copy, and that alone makes the two unequal.
        copy.setFormatType(QStringLiteral("relative_time"));
        QVERIFY(!(copy == general));

        // The optional-length format offers intervals count only.
        HLConfigTimeOptionalLenFormat lenFmt(&cfg);
        lenFmt.setFormatType(QStringLiteral("relative_time"));
        QCOMPARE(lenFmt.currentType(), HLTimeFormatPlugin::find("intervals_cnt"));
    }

    // Each row gives a stored form and the form expected when it is saved again, so both the
    // fallback and the rewrite are covered.
    void parameterFallbacks_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("saved");
        // The flat "IntervalUnits" key is still read, but saving writes the nested "TimeUnit" form
        // only.
        QTest::newRow("older interval unit")
            << QByteArray(R"({"TypeKey": "intervals_cnt", "IntervalUnits": "time_ms"})")
            << QByteArray(R"({"TypeKey": "intervals_cnt", "TimeUnit": {"UnitID": "time_ms"}})");
        // An id that cannot be used under the older key gives seconds.
        QTest::newRow("unknown older unit")
            << QByteArray(R"({"TypeKey": "intervals_cnt", "IntervalUnits": "time_day"})")
            << QByteArray(R"({"TypeKey": "intervals_cnt", "TimeUnit": {"UnitID": "time_sec"}})");
        // Under the current key, a unit outside the offered list is kept, so loading and saving
        // does not lose it. This differs from the older key above.
        QTest::newRow("unit not offered")
            << QByteArray(R"({"TypeKey": "intervals_cnt", "TimeUnit": {"UnitID": "time_ns"}})")
            << QByteArray(R"({"TypeKey": "intervals_cnt", "TimeUnit": {"UnitID": "time_ns"}})");
        QTest::newRow("empty unit id") << QByteArray(R"({"TypeKey": "intervals_cnt", "TimeUnit": {}})")
                                       << QByteArray(
                                              R"({"TypeKey": "intervals_cnt", "TimeUnit": {"UnitID": "time_sec"}})");
        // This pattern does exist, as texts() shows, but an absolute time format may not use it,
        // so it is replaced by the default.
        QTest::newRow("date pattern not offered")
            << QByteArray(R"({"TypeKey": "abs_datetime", "DateTimeStdFmt": "abst_mins_timedate"})")
            << QByteArray(R"({"TypeKey": "abs_datetime", "DateTimeStdFmt": "abst_full_datetime"})");
        QTest::newRow("relative pattern") << QByteArray(R"({"TypeKey": "relative_time", "TimeStdFmt": "relt_ms"})")
                                          << QByteArray(R"({"TypeKey": "relative_time", "TimeStdFmt": "relt_ms"})");
        QTest::newRow("unknown relative pattern")
            << QByteArray(R"({"TypeKey": "relative_time", "TimeStdFmt": "x"})")
            << QByteArray(R"({"TypeKey": "relative_time", "TimeStdFmt": "relt_hmsz"})");
        // Without a kind, the remaining keys cannot be assigned to one: the relative pattern is
        // dropped and the default kind appears with its default unit.
        QTest::newRow("no type key") << QByteArray(R"({"TimeStdFmt": "relt_ms"})")
                                     << QByteArray(
                                            R"({"TypeKey": "intervals_cnt", "TimeUnit": {"UnitID": "time_sec"}})");
    }
    void parameterFallbacks()
    {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, saved);
        HLConfig cfg;
        HLConfigTimeFormat fmt(&cfg);
        AcqError err;
        fmt.load(AxwTest::parseJson(json), err);
        // Falling back is not an error; the caller sees success even when a stored value was
        // replaced.
        QVERIFY(err.isSuccess());
        QCOMPARE(AxwTest::saved(fmt), AxwTest::parseJson(saved));
    }
};
AXW_TEST_CLASS(TestTimeFormats)

class TestTimeDataProvider : public QObject
{
    Q_OBJECT
private slots:
    void storedForm()
    {
        HLConfig cfg;
        const HLTimeDataProviderPlugin *end = providerKind("dp_interval_endval");
        // With no parent given, the configuration becomes a child of cfg, as the next check shows.
        HLConfigTimeDataProviderSingleValue *v = end->createConfig(&cfg, nullptr);
        QCOMPARE(v->parent(), &cfg);
        QCOMPARE(AxwTest::saved(*v),
                 AxwTest::parseJson(R"({"TypeKey": "dp_interval_endval", "Interpolation": {"En": false}})"));

        QSignalSpy spy(v, &HLStoredObject::modified);
        // Unlike the setters of the format classes above, this one neither emits modified nor sets
        // the modified flag.
        v->setInterpolationEn(true);
        QCOMPARE(spy.count(), 0);
        QVERIFY(!v->isModified());
        AcqError err;
        // Interpolation was just switched on, so this proves that a missing key turns it off
        // rather than leaving it alone.
        v->load(AxwTest::parseJson(R"({"TypeKey": "dp_interval_endval"})"), err);
        QVERIFY(!v->interpolationEn());

        // Interpolation is off in both objects, so the difference can come only from the provider
        // kind.
        HLConfigTimeDataProviderSingleValue start(&cfg, providerKind("dp_interval_startval"));
        QVERIFY(!v->isEqual(start));
        HLConfigTimeDataProviderSingleValue end2(&cfg, end);
        QVERIFY(v->isEqual(end2));
        // Same kind but different interpolation: both have to agree for two configurations to be
        // equal.
        end2.setInterpolationEn(true);
        QVERIFY(!v->isEqual(end2));
        // Deleting a child takes it off its parent's list, so cfg does not delete it again. If a
        // check fails earlier, cfg still frees it.
        delete v;
    }

    void fromJson()
    {
        HLConfig cfg;
        // Declared after cfg and therefore destroyed first, so the configuration it owns goes away
        // while cfg still exists.
        QObject owner;
        AcqError err;
        // The empty list of allowed kinds means no restriction, and the given owner, not cfg,
        // becomes the parent.
        HLConfigTimeDataProviderSingleValue *v = HLTimeDataProviderPlugin::configFromJson(
            AxwTest::parseJson(R"({"TypeKey": "dp_session_endval", "Interpolation": {"En": true}})"), &cfg, &owner, {},
            err);
        QVERIFY(v);
        QCOMPARE(v->parent(), &owner);
        QCOMPARE(v->plugin(), providerKind("dp_session_endval"));
        QVERIFY(v->interpolationEn());

        // An unknown kind gives null instead of a default configuration, so callers have to test
        // the result.
        QCOMPARE(HLTimeDataProviderPlugin::configFromJson(AxwTest::parseJson(R"({"TypeKey": "dp_other"})"), &cfg,
                                                          &owner, {}, err),
                 nullptr);
        // A kind outside the allowed list is not taken.
        QCOMPARE(HLTimeDataProviderPlugin::configFromJson(AxwTest::parseJson(R"({"TypeKey": "dp_session_endval"})"), &cfg, &owner,
                                                          {providerKind("dp_interval_endval")}, err),
                 nullptr);
        QCOMPARE(HLTimeDataProviderPlugin::defaultPlugin(), providerKind("dp_interval_endval"));
    }
};
AXW_TEST_CLASS(TestTimeDataProvider)

#include "tst_hlconfigtimeformats.moc"
