/*
 * Tests small stored values (texts, optional numbers, frequencies, decimal formats) together with
 * checks of network address texts. The stored values follow one pattern: construct with defaults,
 * load JSON with missing, odd or older content, then compare the getters and the saved form.
 * Signal spies show which setter calls count as a change, including differences too small to
 * matter. The address tests need no stored object and work from tables of accepted and rejected
 * texts. Fixed identifiers and names are compared as joined strings.
 */
#include "acq/core/acqunits.h"
#include "hl/config/hlconfig.h"
#include "hl/config/values/hlconfigdatadisplayformatreal.h"
#include "hl/config/values/hlconfigfrequnitvalue.h"
#include "hl/config/values/hlconfigoptionalvalue.h"
#include "hl/config/values/hlconfigtextvalue.h"
#include "hl/config/values/hlmacaddr.h"
#include "hl/config/values/hltextverifier.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestjson.h"

#include <QJsonDocument>
#include <QSignalSpy>

class TestConfigValues : public QObject
{
    Q_OBJECT
private slots:
    void textValue()
    {
        HLConfig cfg;
        // The constructor text is only a starting value; the load further down does not return to
        // it.
        HLConfigTextValue t(&cfg, QStringLiteral("Default"));
        QCOMPARE(t.parent(), &cfg);
        QCOMPARE(t.text(), QStringLiteral("Default"));
        QSignalSpy spy(&t, &HLStoredObject::modified);
        t.setText(QStringLiteral("Default"));
        QCOMPARE(spy.count(), 0);
        t.setText(QStringLiteral("New"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(AxwTest::saved(t), AxwTest::parseJson(R"({"Text": "New"})"));
        AcqError err;
        // A missing "Text" key gives an empty text, not the constructor's "Default" and not the
        // previous "New".
        t.load(QJsonObject(), err);
        QCOMPARE(t.text(), QString());
        QCOMPARE(spy.count(), 2); // every load announces itself once
    }

    void optionalValue()
    {
        HLConfig cfg;
        // The start value differs from 1.0 by a tiny amount on purpose, so that setting 1.0 below
        // tests the tolerance and not plain equality.
        HLConfigOptionalValue v(&cfg, true, 1.0 + 1e-14);
        QSignalSpy spy(&v, &HLStoredObject::modified);
        v.setValue(1.0);
        QCOMPARE(spy.count(), 0);
        QVERIFY(!v.isModified());
        // A change of 0.1 % is well beyond the tolerance and has to be announced.
        v.setValue(1.001);
        QCOMPARE(spy.count(), 1);
        v.setEnabled(false);
        QCOMPARE(spy.count(), 2);

        AcqError err;
        // The value was disabled just before, so reading back true shows that a missing "Enabled"
        // key takes the constructor's default.
        v.load(AxwTest::parseJson(R"({"Value": 5})"), err);
        QCOMPARE(v.isEnabled(), true);
        QCOMPARE(v.value(), 5.0);
        v.load(AxwTest::parseJson(R"({"Enabled": false})"), err);
        // The missing "Value" returns to the constructor's default, not to the 5 loaded before.
        // QCOMPARE is itself fuzzy for doubles, so this separates 1 from 5 but not 1.0 from 1.0 +
        // 1e-14.
        QCOMPARE(v.value(), 1.0 + 1e-14);
        QCOMPARE(AxwTest::saved(v).value(QStringLiteral("Enabled")).toBool(), false);
    }

    void frequencyValue_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<double>("baseValue");
        QTest::addColumn<QString>("dispUnitId");
        QTest::addColumn<QString>("text");
        // The base value is in hertz whatever unit is shown: 2500 Hz is displayed as 2.5 kHz.
        QTest::newRow("stored in kHz") << QByteArray(R"({"BaseValue": 2500, "DispUnit": {"UnitID": "freq_khz"}})")
                                       << 2500.0 << "freq_khz"
                                       << "2.5 kHz";
        // A time unit cannot show a frequency, so only the display unit is replaced; the stored 10
        // is kept.
        QTest::newRow("time unit shown") << QByteArray(R"({"BaseValue": 10, "DispUnit": {"UnitID": "time_ms"}})")
                                         << 10.0 << "freq_hz"
                                         << "10 Hz";
        // A base value stored in another frequency unit is converted on loading, 2 kHz to 2000 Hz.
        QTest::newRow("older base unit") << QByteArray(R"({"BaseValue": 2, "BaseUnit": {"UnitID": "freq_khz"}})")
                                         << 2000.0 << "freq_hz"
                                         << "2000 Hz";
        // With a time unit as its base, the stored 2 has no meaning as a frequency, so the whole
        // value gives way to the default of 50 Hz.
        QTest::newRow("base of another kind")
            << QByteArray(R"({"BaseValue": 2, "BaseUnit": {"UnitID": "time_ms"}})") << 50.0 << "freq_hz"
            << "50 Hz";
        QTest::newRow("nothing stored") << QByteArray("{}") << 50.0 << "freq_hz"
                                        << "50 Hz";
        // The text is cut to six significant digits, 1.23456789 to 1.23457, while the base value
        // keeps all of its digits.
        QTest::newRow("many digits") << QByteArray(R"({"BaseValue": 1234567.89, "DispUnit": {"UnitID": "freq_Mhz"}})")
                                     << 1234567.89 << "freq_Mhz"
                                     << "1.23457 MHz";
    }
    void frequencyValue()
    {
        QFETCH(QByteArray, json);
        QFETCH(double, baseValue);
        QFETCH(QString, dispUnitId);
        QFETCH(QString, text);
        HLConfig cfg;
        HLConfigFreqUnitValue v(&cfg, 50.0, Acq::Units::Frequency::Hz());
        AcqError err;
        v.load(AxwTest::parseJson(json), err);
        QCOMPARE(v.baseValue(), baseValue);
        QCOMPARE(v.dispUnit().id(), dispUnitId);
        QCOMPARE(v.displayText(), text);
        // Whatever base unit came in, the saved base unit is hertz, so data with an older base
        // unit is brought to the current form by saving it.
        const QJsonObject out = AxwTest::saved(v);
        QCOMPARE(out.value(QStringLiteral("BaseUnit")).toObject(), AxwTest::parseJson(R"({"UnitID": "freq_hz"})"));
        QCOMPARE(out.value(QStringLiteral("DispUnit")).toObject().value(QStringLiteral("UnitID")).toString(),
                 dispUnitId);
    }

    void frequencyValueSetters()
    {
        HLConfig cfg;
        HLConfigFreqUnitValue v(&cfg, 50.0, Acq::Units::Frequency::Hz());
        QSignalSpy spy(&v, &HLStoredObject::modified);
        // Two calls that must stay silent: a unit of the wrong kind is refused, and hertz is
        // already the current unit.
        v.setDispUnit(Acq::Units::Time::s());
        v.setDispUnit(Acq::Units::Frequency::Hz());
        QCOMPARE(spy.count(), 0);
        v.setDispUnit(Acq::Units::Frequency::kHz());
        QCOMPARE(spy.count(), 1);
        HLConfigFreqUnitValue copy(v);
        QVERIFY(copy.isEqual(v));
        // Equality allows for rounding: a relative difference of 1e-13 still counts as equal,
        // while 51 against 50 does not.
        copy.setBaseValue(50.0 * (1 + 1e-13));
        QVERIFY(copy.isEqual(v));
        copy.setBaseValue(51.0);
        QVERIFY(!copy.isEqual(v));
    }

    // Each text is put through both checks, so a row also shows that one kind of address is not
    // taken for the other.
    void addressChecks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ipv4");
        QTest::addColumn<bool>("mac");
        // Up to three digits per part are accepted, zeros in front included.
        QTest::newRow("leading zeros") << "192.168.001.010" << true << false;
        QTest::newRow("all 255") << "255.255.255.255" << true << false;
        QTest::newRow("part above 255") << "256.1.1.1" << false << false;
        QTest::newRow("three parts") << "1.2.3" << false << false;
        QTest::newRow("five parts") << "1.2.3.4.5" << false << false;
        // The last part is worth only 1, but it has four digits, so the length of a part is
        // checked as well as its value.
        QTest::newRow("four digits") << "1.2.3.0001" << false << false;
        QTest::newRow("empty part") << "1..3.4" << false << false;
        // Number parsers commonly accept "+4"; an address part may consist of digits only.
        QTest::newRow("sign") << "1.2.3.+4" << false << false;
        QTest::newRow("mac mixed case") << "00:1A:2b:3C:4d:5E" << false << true;
        // The check is called with ':' as the separator, so dashes are refused although the digits
        // are fine.
        QTest::newRow("mac other separator") << "00-1A-2b-3C-4d-5E" << false << false;
        QTest::newRow("mac three digits") << "00:1A:2b:3C:4d:5EF" << false << false;
        QTest::newRow("mac not hex") << "00:1A:2b:3C:4d:5G" << false << false;
    }
    void addressChecks()
    {
        QFETCH(QString, text);
        QFETCH(bool, ipv4);
        QFETCH(bool, mac);
        QCOMPARE(HLTextVerifier::isIpv4Address(text), ipv4);
        QCOMPARE(HLTextVerifier::isMacAddress(text, QLatin1Char(':')), mac);
    }

    void serviceNamesAndMulticast()
    {
        // 64 letters are the longest name accepted; one more is refused.
        QVERIFY(HLTextVerifier::isServiceInstanceName(QString(64, QLatin1Char('a'))));
        QVERIFY(!HLTextVerifier::isServiceInstanceName(QString(65, QLatin1Char('a'))));
        // The limit counts UTF-8 bytes, not characters. This letter takes two bytes, so 22 of them
        // make 44 and fit, while 33 make 66 and do not.
        QVERIFY(HLTextVerifier::isServiceInstanceName(QString(22, QChar(0x0416))));
        QVERIFY(!HLTextVerifier::isServiceInstanceName(QString(33, QChar(0x0416))));
        HLHostAddrIsMcastVerifier mcast;
        QVERIFY(mcast.check(QHostAddress(QStringLiteral("239.1.2.3"))));
        QVERIFY(!mcast.check(QHostAddress(QStringLiteral("192.168.1.1"))));
    }

    // An empty second column marks a text that has to be rejected; the test derives the expected
    // validity from it.
    void macAddr_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("dashed");
        QTest::newRow("mixed case") << "00:1A:2b:3C:4d:5E"
                                    << "00-1a-2b-3c-4d-5e";
        // Parsing accepts a single digit per part, and output pads each part to two: "f" comes
        // back as "0f".
        QTest::newRow("single digits") << "0:1:2:3:4:f"
                                       << "00-01-02-03-04-0f";
        QTest::newRow("five parts") << "00:1A:2b:3C:4d"
                                    << "";
        QTest::newRow("seven parts") << "00:1A:2b:3C:4d:5E:6F"
                                     << "";
        // FFF is 4095 and does not fit in one byte, so the whole address is invalid instead of
        // being cut to FF.
        QTest::newRow("part FFF") << "00:1A:2b:3C:4d:FFF"
                                  << "";
        QTest::newRow("empty part") << "00::2b:3C:4d:5E"
                                    << "";
    }
    void macAddr()
    {
        QFETCH(QString, text);
        QFETCH(QString, dashed);
        const HLMacAddr a = HLMacAddr::fromText(text, QLatin1Char(':'));
        QCOMPARE(a.isValid(), !dashed.isEmpty());
        // An invalid address gives an empty text, which is what the empty column is compared with
        // here.
        QCOMPARE(a.toText(QLatin1Char('-')), dashed);
    }

    // The pairs 00, 1a, 2b, 3c, 4d and 5e joined by '1' give 0011a12b13c14d15e. Building the text
    // from numbered placeholders would go wrong here, since "%1" followed by the digit 1 reads as
    // "%11" to QString::arg.
    void macAddrDigitSeparator()
    {
        // A separator that is itself a digit still joins the pairs plainly.
        QCOMPARE(HLMacAddr::fromBytes({0, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e}).toText(QLatin1Char('1')),
                 QStringLiteral("0011a12b13c14d15e"));
    }
};
AXW_TEST_CLASS(TestConfigValues)

class TestDisplayFormats : public QObject
{
    Q_OBJECT
public:
    enum Value { DecPointSystem, DecPointPeriod, DecPointComma, RealFmtF, RealFmtE, RealFmtG };
    // Needed so that the enum can be a column type in the test table and is printed by name on
    // failure.
    Q_ENUM(Value)

private:
    // Works for both families because it relies only on id() and displayName().
    template <typename T> static QString idAndName(const T &v) { return v.id() + QLatin1Char('|') + v.displayName(); }
    static QString text(Value value)
    {
        switch (value) {
        case DecPointSystem:
            return idAndName(HLConfigDecimalPointSymbols::system());
        case DecPointPeriod:
            return idAndName(HLConfigDecimalPointSymbols::period());
        case DecPointComma:
            return idAndName(HLConfigDecimalPointSymbols::comma());
        case RealFmtF:
            return idAndName(HLConfigRealValueFormatTypes::f());
        case RealFmtE:
            return idAndName(HLConfigRealValueFormatTypes::e());
        case RealFmtG:
            return idAndName(HLConfigRealValueFormatTypes::g());
        }
        return QString();
    }

private slots:
    void enumTexts_data()
    {
        QTest::addColumn<Value>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("system") << DecPointSystem << "decpt_system|System";
        QTest::newRow("period") << DecPointPeriod << "decpt_period|.";
        QTest::newRow("comma") << DecPointComma << "decpt_comma|,";
        QTest::newRow("fixed") << RealFmtF << "realfmt_f|Fixed decimals";
        QTest::newRow("exp") << RealFmtE << "realfmt_e|Exponential";
        QTest::newRow("general") << RealFmtG << "realfmt_g|Compact";
    }
    void enumTexts()
    {
        QFETCH(Value, value);
        QFETCH(QString, expected);
        QCOMPARE(text(value), expected);
    }

    void symbolsAndChars()
    {
        QCOMPARE(HLConfigDecimalPointSymbols::period().symbol(), QLatin1Char('.'));
        QCOMPARE(HLConfigDecimalPointSymbols::comma().symbol(), QLatin1Char(','));
        // The system symbol depends on the machine's settings, so it is compared with
        // QLocale::system() and not with a fixed character.
        QCOMPARE(HLConfigDecimalPointSymbols::system().symbol(), QLocale::system().decimalPoint());
        QCOMPARE(HLConfigRealValueFormatTypes::f().formatChar(), 'f');
        QCOMPARE(HLConfigRealValueFormatTypes::e().formatChar(), 'e');
        QCOMPARE(HLConfigRealValueFormatTypes::g().formatChar(), 'g');
        QCOMPARE(HLConfigRealValueFormatTypes::all().size(), 3);
        // The position is part of the check: the system symbol has to come first in the list.
        QCOMPARE(HLConfigDecimalPointSymbols::all().first(), &HLConfigDecimalPointSymbols::system());
    }

    void realFormatLoad_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("precision");
        QTest::addColumn<QString>("fmt");
        QTest::addColumn<QString>("decPoint");
        // 4.9 gives 4, so the fraction is cut off; rounding would give 5.
        QTest::newRow("fraction truncated") << QByteArray(R"({"Precision": 4.9, "FmtType": "realfmt_e",
                                                          "DecPoint": "decpt_comma"})")
                                            << 4 << "realfmt_e"
                                            << "decpt_comma";
        // Unknown ids are replaced one by one and do not spoil the load: the precision of 2 from
        // the same object is still used.
        QTest::newRow("unknown ids") << QByteArray(R"({"Precision": 2, "FmtType": "x", "DecPoint": "y"})") << 2
                                     << "realfmt_g"
                                     << "decpt_system";
        QTest::newRow("missing") << QByteArray("{}") << 5 << "realfmt_g"
                                 << "decpt_system";
        // The range is 0 to 99. The limit has to be applied while the number is still a double,
        // because converting 1e300 to int is undefined behaviour in C++.
        QTest::newRow("huge precision") << QByteArray(R"({"Precision": 1e300})") << 99 << "realfmt_g"
                                        << "decpt_system";
        QTest::newRow("negative precision") << QByteArray(R"({"Precision": -1e300})") << 0 << "realfmt_g"
                                            << "decpt_system";
        // A digit inside a string is not a number here, so the precision falls back to the
        // constructor's 5.
        QTest::newRow("precision text") << QByteArray(R"({"Precision": "7"})") << 5 << "realfmt_g"
                                        << "decpt_system";
    }
    void realFormatLoad()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, precision);
        QFETCH(QString, fmt);
        QFETCH(QString, decPoint);
        HLConfig cfg;
        HLConfigDataDisplayFormatReal f(&cfg, HLConfigRealValueFormatTypes::g(), 5, true);
        // Set to something other than the system symbol first, so that a result of "decpt_system"
        // proves the load replaced it.
        f.setDecPointSym(HLConfigDecimalPointSymbols::period());
        AcqError err;
        f.load(AxwTest::parseJson(json), err);
        // Replaced, limited or missing values are not reported as errors.
        QVERIFY(err.isSuccess());
        QCOMPARE(f.precision(), precision);
        QCOMPARE(f.fmtType().id(), fmt);
        QCOMPARE(f.decPointSym().id(), decPoint);
    }

    void realFormatSave()
    {
        HLConfig cfg;
        // The last argument turns the decimal point choice off. A stored "DecPoint" is then
        // ignored on loading and the key is left out on saving.
        HLConfigDataDisplayFormatReal noDecPoint(&cfg, HLConfigRealValueFormatTypes::e(), 2, false);
        AcqError err;
        noDecPoint.load(AxwTest::parseJson(R"({"DecPoint": "decpt_comma"})"), err);
        QCOMPARE(&noDecPoint.decPointSym(), &HLConfigDecimalPointSymbols::system());
        QCOMPARE(AxwTest::saved(noDecPoint), AxwTest::parseJson(R"({"Precision": 2, "FmtType": "realfmt_e"})"));

        HLConfigChannelValueDisplayFormat ch(&cfg);
        QSignalSpy spy(&ch, &HLStoredObject::modified);
        // The changes are made on the nested analog format but counted on ch. The two calls
        // together give a single signal, though the saved form below holds both settings.
        ch.analogFormat()->setUnitDispEn(true);
        ch.analogFormat()->setPrecision(3);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(AxwTest::saved(ch),
                 AxwTest::parseJson(R"({"Analog": {"Precision": 3, "FmtType": "realfmt_f", "DecPoint": "decpt_system",
                                                 "UnitDisplay": {"Enabled": true}}})"));
        // Unit display was on before this load, so the check proves that a missing "UnitDisplay"
        // switches it off.
        ch.load(AxwTest::parseJson(R"({"Analog": {"Precision": 1}})"), err);
        QVERIFY(!ch.analogFormat()->isUnitDispEn());
        QCOMPARE(ch.analogFormat()->precision(), 1);
    }
};
AXW_TEST_CLASS(TestDisplayFormats)

#include "tst_hlconfigvalues.moc"
