/*
 * Exercises setpoint conditions and levels: their texts, stored form, equality, change signals and
 * the checks that decide whether a value activates a setpoint. Most tests build an object on a
 * bare configuration, change it through its setters and compare the result with fixed text, JSON
 * or states. Texts depend on the language held by one shared object, so it is set before each test
 * and reset after it. The table-driven tests go through setCondition, which selects the condition
 * type by its stored id.
 */
#include "hl/config/hlconfig.h"
#include "hl/config/setpoints/hlconfigsetpointcondition.h"
#include "hl/config/setpoints/hlconfigsetpointlevel.h"
#include "hl/config/setpoints/hldatasetpointconditioncheck.h"
#include "hl/config/values/hlconfigtimeoptionallen.h"
#include "hl/core/qtranslationswitch.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestjson.h"

#include <QSignalSpy>

#include <limits>
#include <memory>

namespace {
// A condition of the type with that id.
void setCondition(HLConfigSetpointCondition &c, const QString &typeId, double lower, double upper, double hyst)
{
    // An id that is not known turns into the disabled type without any error, so a misspelt id in
    // a data row would quietly test a disabled condition.
    c.setType(HLConfigSetpointConditionTypes::fromJson(typeId, HLConfigSetpointConditionTypes::disabled()));
    c.setLowerThreshold(lower);
    c.setUpperThreshold(upper);
    c.setHyst(hyst);
}
} // namespace

class TestSetpoints : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test function and data row. A fixed language keeps the expected texts,
    // with their decimal points, independent of the machine's settings.
    void init() { QTranslationSwitch::instance()->setLanguage(QStringLiteral("C")); }
    void cleanup() { QTranslationSwitch::instance()->setLanguage(QString()); }

    void languageLocale()
    {
        QTranslationSwitch *sw = QTranslationSwitch::instance();
        sw->setLanguage(QString());
        QCOMPARE(sw->locale(), QLocale::system());
        // Created after the language was cleared, so it counts only what follows: the first "ru"
        // signals, the repeated one does not.
        QSignalSpy changed(sw, &QTranslationSwitch::languageChanged);
        sw->setLanguage(QStringLiteral("ru"));
        sw->setLanguage(QStringLiteral("ru"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(sw->locale().language(), QLocale::Russian);
        // Setpoint texts follow the chosen language: a decimal comma in Russian.
        HLConfig cfg;
        HLConfigSetpointCondition c(&cfg);
        c.setType(HLConfigSetpointConditionTypes::above());
        c.setUpperThreshold(2.5);
        QCOMPARE(c.displayText(), QStringLiteral("X > 2,5"));
    }

    void conditionTexts_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<double>("hyst");
        QTest::addColumn<qint64>("activateMs");
        QTest::addColumn<qint64>("deactivateMs");
        QTest::addColumn<QString>("text");
        // A delay of -1 means that the delay is left switched off. The hysteresis is the full
        // width and is shown as half to each side, so 0.2 gives 0.1.
        QTest::newRow("above") << "sptype_above" << 0.0 << 5.0 << 0.2 << qint64(-1) << qint64(-1)
                               << QString::fromUtf8("X > 5 \u00b10.1");
        // A hysteresis this close to zero is treated as none and left out of the text.
        QTest::newRow("tiny hysteresis") << "sptype_above" << 0.0 << 5.0 << 1e-13 << qint64(-1) << qint64(-1) << "X > 5";
        // The upper threshold of 9 does not appear, as this type uses only the lower one. The up
        // arrow marks the activation delay and the down arrow the deactivation delay. An escape
        // takes exactly four hex digits, so the "1.5" after the first arrow is plain text.
        QTest::newRow("below with delays") << "sptype_below" << -1.5 << 9.0 << 0.0 << qint64(1500) << qint64(2000)
                                           << QString::fromUtf8("X < -1.5; \u21911.5 s; \u21932 s");
        QTest::newRow("out of band") << "sptype_outofband" << 0.0 << 10.0 << 0.0 << qint64(-1) << qint64(-1)
                                     << "(X < 0) or (X > 10)";
        // Numbers are shown with six significant digits, which turns 1234567 into 1.23457e+06.
        QTest::newRow("in band") << "sptype_inband" << 1.0 << 1234567.0 << 0.0 << qint64(-1) << qint64(-1)
                                 << "1 < X < 1.23457e+06";
        QTest::newRow("disabled ignores the rest") << "sptype_dis" << 1.0 << 2.0 << 4.0 << qint64(1000) << qint64(1000)
                                                   << "Disabled";
    }
    void conditionTexts()
    {
        QFETCH(QString, type);
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(double, hyst);
        QFETCH(qint64, activateMs);
        QFETCH(qint64, deactivateMs);
        QFETCH(QString, text);
        HLConfig cfg;
        HLConfigSetpointCondition c(&cfg);
        setCondition(c, type, lower, upper, hyst);
        if (activateMs >= 0) {
            c.activateDelay()->setEnabled(true);
            // The length is set as a fractional count and not in milliseconds, so the value has to
            // be converted through HLRelTime.
            c.activateDelay()->setLenValue(HLRelTime::fromMs(activateMs).fractCnt());
        }
        if (deactivateMs >= 0) {
            c.deactivateDelay()->setEnabled(true);
            c.deactivateDelay()->setLenValue(HLRelTime::fromMs(deactivateMs).fractCnt());
        }
        QCOMPARE(c.displayText(), text);
    }

    void conditionStoredFormAndEquality()
    {
        HLConfig cfg;
        HLConfigSetpointCondition a(&cfg);
        QSignalSpy modified(&a, &HLStoredObject::modified);
        a.setType(HLConfigSetpointConditionTypes::below());
        a.setLowerThreshold(3);
        a.setUpperThreshold(7);
        a.setUpperThreshold(7 + 1e-14);
        // Type, lower and the first upper value make three changes. The last call differs by
        // 1e-14, which a double near 7 can still hold, so setters compare with a tolerance.
        QCOMPARE(modified.count(), 3);

        // Every threshold is written; a "Below" copy differing only in "Upper" is equal.
        const QJsonObject saved = AxwTest::saved(a);
        QCOMPARE(saved.value("Type").toString(), QStringLiteral("sptype_below"));
        QCOMPARE(saved.value("Threshold").toObject().value("Upper").toDouble(), 7.0);
        HLConfigSetpointCondition b(a);
        QVERIFY(b.isEqual(a));
        b.setUpperThreshold(100);
        QVERIFY(b.isEqual(a));
        b.setHyst(0.5);
        QVERIFY(!b.isEqual(a));
        // Assigning brings back the hysteresis of a, so the next difference can come only from the
        // delay.
        b.assign(a);
        QVERIFY(b.isEqual(a));
        b.activateDelay()->setEnabled(true);
        QVERIFY(!b.isEqual(a));

        // Unknown or missing ids read as disabled; the stored form loads back equal.
        HLConfigSetpointCondition c(&cfg);
        AcqError err;
        // The unknown type does not stop the load: the upper threshold of 4 is still read.
        c.load(AxwTest::parseJson(R"({"Type": "sptype_nothing", "Threshold": {"Upper": 4}})"), err);
        QCOMPARE(&c.type(), &HLConfigSetpointConditionTypes::disabled());
        QCOMPARE(c.upperThreshold(), 4.0);
        c.load(saved, err);
        QVERIFY(err.isSuccess());
        QVERIFY(c.isEqual(a));
        // Stricter than the equality above, which ignores "Upper" for this type: the stored 7 has
        // to replace the 4 loaded earlier.
        QCOMPARE(AxwTest::saved(c), saved);
    }

    void levelSeverity()
    {
        HLConfig cfg;
        HLConfigSetpointLevel level(&cfg, HLConfigSetpointLevelTypes::alert());
        QSignalSpy severity(&level, &HLConfigSetpointLevel::severityChanged);
        QSignalSpy modified(&level, &HLStoredObject::modified);
        QCOMPARE(level.severity(), 600);
        QCOMPARE(level.displayName(), QStringLiteral("Alert"));

        // A custom severity of a non-custom level is kept but changes nothing visible.
        level.setCustomSeverity(600);
        // The object did change, because the custom value is stored, but the effective severity is
        // still the alert's own 600.
        QCOMPARE(modified.count(), 1);
        QCOMPARE(severity.count(), 0);
        level.setType(HLConfigSetpointLevelTypes::danger());
        QCOMPARE(severity.count(), 1);
        QCOMPARE(severity.at(0).at(0).toInt(), 900);
        level.setType(HLConfigSetpointLevelTypes::alert());
        severity.clear();
        // The custom severity was set to 600 earlier, the same as the alert's, so the switch
        // changes the type but not the severity and no signal is sent.
        level.setType(HLConfigSetpointLevelTypes::custom());
        QCOMPARE(severity.count(), 0);
        level.setCustomSeverity(700);
        QCOMPARE(severity.count(), 1);

        // Starts as danger, to show that loading an empty object overwrites the type with custom,
        // severity 0 and no name, instead of keeping what was there.
        HLConfigSetpointLevel loaded(&cfg, HLConfigSetpointLevelTypes::danger());
        AcqError err;
        loaded.load(QJsonObject(), err);
        QCOMPARE(&loaded.type(), &HLConfigSetpointLevelTypes::custom());
        QCOMPARE(loaded.severity(), 0);
        QVERIFY(loaded.displayName().isEmpty());
        level.setCustomName(QStringLiteral("Hot"));
        loaded.load(AxwTest::saved(level), err);
        QVERIFY(loaded.isEqual(level));
        QCOMPARE(loaded.displayName(), QStringLiteral("Hot"));
        QCOMPARE(AxwTest::saved(loaded), AxwTest::parseJson(R"({"Type": "splvl_custom",
            "Custom": {"Name": "Hot", "Severity": 700}})"));
    }

    void checks_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<double>("hyst");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QList<bool>>("states");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // The state switches on above 5.1 and off at 4.9. So 5.1 itself does not activate, 5.11
        // does, 5.0 and 4.91 hold, 4.9 ends it, and 5.05 is then too low to start again.
        QTest::newRow("above 5 +-0.1") << "sptype_above" << 0.0 << 5.0 << 0.2
                                       << QList<double>{5.1, 5.11, 5.0, 4.91, 4.9, 5.05, nan}
                                       << QList<bool>{false, true, true, true, false, false, false};
        // NaN ends an active state too; hysteresis does not hold it.
        QTest::newRow("above, NaN while active") << "sptype_above" << 0.0 << 5.0 << 0.2 << QList<double>{6, nan}
                                                 << QList<bool>{true, false};
        QTest::newRow("below 0") << "sptype_below" << 0.0 << 0.0 << 0.0 << QList<double>{-0.1, 0.0, -1e-9, nan}
                                 << QList<bool>{true, false, true, false};
        // Half the hysteresis is 1, so activation needs a value between 1 and 9, while an active
        // state holds between -1 and 11. That is why 9.5 does not start it but 10.9 keeps it, and
        // why 11 and -1 end it.
        QTest::newRow("in band 0..10 +-1") << "sptype_inband" << 0.0 << 10.0 << 2.0
                                           << QList<double>{0.5, 9.5, 5, 10.9, -0.9, 11, 5, -1}
                                           << QList<bool>{false, false, true, true, true, false, true, false};
        // The limits count as inside the band, so 10 and 0 stay inactive and only values beyond
        // them activate.
        QTest::newRow("out of band 0..10") << "sptype_outofband" << 0.0 << 10.0 << 0.0
                                           << QList<double>{10, 10.0001, 0, -0.0001}
                                           << QList<bool>{false, true, false, true};
        QTest::newRow("disabled") << "sptype_dis" << 0.0 << 0.0 << 0.0 << QList<double>{-1e9, 0, 1e9}
                                  << QList<bool>{false, false, false};
    }
    void checks()
    {
        QFETCH(QString, type);
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(double, hyst);
        QFETCH(QList<double>, values);
        QFETCH(QList<bool>, states);
        HLConfig cfg;
        HLConfigSetpointCondition c(&cfg);
        setCondition(c, type, lower, upper, hyst);
        const std::unique_ptr<HLDataSetpointConditionCheck> check(
            c.type().createCheck(c.lowerThreshold(), c.upperThreshold(), c.hyst()));
        bool active = false;
        QList<bool> got;
        for (double v : values) {
            // The previous result is passed back in, since the hysteresis depends on it. The order
            // of the values in a row therefore matters.
            active = check->check(v, active);
            got << active;
        }
        QCOMPARE(got, states);
    }

    void typeTables()
    {
        QStringList ids;
        // Each entry is the id followed by two digits for the use of the lower and upper
        // threshold: "10" is lower only, "11" is both. The order of the table is checked as well.
        for (const HLConfigSetpointConditionType *t : HLConfigSetpointConditionTypes::all())
            ids << t->id() + QLatin1Char(':') + QString::number(t->usesLower()) + QString::number(t->usesUpper());
        QCOMPARE(ids, QStringList({"sptype_dis:00", "sptype_above:01", "sptype_below:10", "sptype_outofband:11",
                                   "sptype_inband:11"}));
        QStringList levels;
        // Custom has -1 as its default because its severity comes from the custom value, as
        // levelSeverity shows.
        for (const HLConfigSetpointLevelType *t : HLConfigSetpointLevelTypes::all())
            levels << t->id() + QLatin1Char(':') + QString::number(t->defaultSeverity());
        QCOMPARE(levels, QStringList({"splvl_custom:-1", "splvl_alert:600", "splvl_danger:900"}));
    }
};

AXW_TEST_CLASS(TestSetpoints)
#include "tst_setpoints.moc"
