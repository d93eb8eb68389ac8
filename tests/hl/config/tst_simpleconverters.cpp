/*
 * Tests the data converter configs and the curves behind the temperature kinds. The config tests
 * give a plugin, found by its id, a TstDescr as input and a context, then change settings or the
 * input and read the outcome from the output range, the default name, signal counts and saved
 * JSON. An input field written directly has to be followed by a notify call before an existing
 * converter can react. The curve tests skip the configs and evaluate the tables of the thermometer
 * and thermocouple types themselves. The stored-form tests check that absent or unknown members
 * fall back to defaults.
 */
#include "acq/core/acqerror.h"
#include "acq/core/acqunits.h"
#include "acq/core/acqunitsstorage.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/converters/hldataconvertercurrentshuntconfig.h"
#include "hl/config/converters/hldataconverterlinearconfig.h"
#include "hl/config/converters/hldataconverterplugin.h"
#include "hl/config/converters/hldataconverterrtdconfig.h"
#include "hl/config/converters/hldataconvertertcconfig.h"
#include "hl/config/converters/hldataconverterunitsconfig.h"
#include "hl/config/converters/hldataconvexponentialconfig.h"
#include "hl/config/hlconfig.h"
#include "hl/core/hlerrors.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>

#include <cmath>
#include <limits>
#include <memory>

namespace {
// Gives null for an unknown id and also when the plugin's config is not a Config, so the id and
// the template argument have to match. The caller owns the result. The callers declare the input
// and the context before the converter, which makes both outlive it.
template <class Config> std::unique_ptr<Config> make(const QString &id, TstDescr &in, TstConvContext &ctx)
{
    const HLDataConverterPlugin *plugin = HLDataConverterPlugin::findPlugin(id);
    if (!plugin)
        return nullptr;
    return std::unique_ptr<Config>(qobject_cast<Config *>(plugin->createConverterConfig(&in, &ctx)));
}

// Returns the two ends as the output descriptor reports them, without sorting. The exponential
// test relies on that, as its first end can be the larger one.
QPair<double, double> outRange(const HLConfigChannelDataConverter &conv)
{
    return {conv.outDataDescr()->minValue(), conv.outDataDescr()->maxValue()};
}

// For ranges that come from a division and may miss the literal by a rounding error. qFuzzyCompare
// is relative and does not work against zero, so ranges with an end at 0 are compared with
// QCOMPARE, which is exact for pairs.
bool near(QPair<double, double> got, QPair<double, double> want)
{
    return qFuzzyCompare(got.first, want.first) && qFuzzyCompare(got.second, want.second);
}

// A context that reports the output direction. measuringKindsApplicability() swaps it in to show
// that the direction alone can rule a converter out.
class TstOutputContext : public HLConfigDataConverterContext
{
public:
    QString contextKey() const override { return QStringLiteral("ctx_test_out"); }
    const HLConfigChannelDirection &direction() const override { return HLConfigChannelDirections::output(); }
};
} // namespace

class TestSimpleConverters : public QObject
{
    Q_OBJECT
private slots:
    void registryOrderAndApplicability()
    {
        const auto &plugins = HLDataConverterPlugin::plugins();
        // Guards the at() calls below, which need indexes 0 to 2. More plugins may follow, and
        // only the first three places are fixed here.
        QVERIFY(plugins.size() >= 3);
        QCOMPARE(plugins.at(0)->typeId(), QStringLiteral("units"));
        QCOMPARE(plugins.at(1)->typeId(), QStringLiteral("linear"));
        QCOMPARE(plugins.at(2)->typeId(), QStringLiteral("dc_exponential"));
        QCOMPARE(plugins.at(1)->description(),
                 QStringLiteral("Linear conversion by formula 'y = k * x + b' or 'y = k * (x + b)' or by two points"));

        HLConfig cfg;
        TstConvContext ctx;
        TstDescr analog(&cfg, HLChannelDataTypes::analog(), 0.001);
        TstDescr discrete(&cfg, HLChannelDataTypes::discrete(), 0.001);
        // The same three kinds are tried on two inputs that differ only in data type, so the type
        // is what decides.
        for (int i = 0; i < 3; ++i) {
            QVERIFY(plugins.at(i)->isApplicable(&analog, &ctx));
            QVERIFY(!plugins.at(i)->isApplicable(&discrete, &ctx));
        }
    }

    void unitsConvertRangeAndFollowInput()
    {
        HLConfig cfg;
        TstConvContext ctx;
        TstDescr in(&cfg, HLChannelDataTypes::analog(), 0.001);
        auto conv = make<HLDataConverterUnitsConfig>("units", in, ctx);
        QVERIFY(conv);
        // A new converter starts with the input's own unit as output, which is why its name reads
        // "V -> V". The units are compared by address.
        QCOMPARE(&conv->outUnit(), &Acq::Units::Voltage::V());
        QVERIFY(conv->supportedOutUnits().contains(&Acq::Units::Voltage::mV()));
        QVERIFY(!conv->supportedOutUnits().contains(&Acq::Units::Current::A()));
        QCOMPARE(conv->defaultName(), QStringLiteral("V -> V"));

        // The input range of -10 to 10 V becomes -10000 to 10000 in mV, and the name follows the
        // chosen unit.
        conv->setManualOutUnit(&Acq::Units::Voltage::mV());
        QCOMPARE(outRange(*conv), qMakePair(-10000.0, 10000.0));
        QCOMPARE(conv->defaultName(), QStringLiteral("V -> mV"));

        // Another unit of the same quantity keeps the list.
        QSignalSpy listChanged(conv.get(), &HLConfigChannelDataConverterManualOut::outSupportedUnitListChanged);
        QSignalSpy text(conv.get(), &HLConfigChannelDataConverter::displayTextChanged);
        // Writing the field tells nobody; the notify call that follows makes the converter look at
        // its input again.
        in.unit = &Acq::Units::Voltage::kV();
        in.notifyValueUnitChange();
        QCOMPARE(listChanged.count(), 0);
        QVERIFY(text.count() >= 1);
        // The mV chosen by hand survives the change from V to kV, because it is still a voltage
        // unit.
        QCOMPARE(&conv->outUnit(), &Acq::Units::Voltage::mV());

        // Another quantity: the output takes the input's unit, the list changes once.
        in.unit = &Acq::Units::Current::A();
        // mV cannot express a current, so the manual choice is dropped here. The count of exactly
        // one covers both notifications, since the one before it left the list alone.
        in.notifyValueUnitChange();
        QCOMPARE(listChanged.count(), 1);
        QCOMPARE(&conv->outUnit(), &Acq::Units::Current::A());
        QVERIFY(!conv->supportedOutUnits().contains(&Acq::Units::Voltage::V()));
        QVERIFY(conv->supportedOutUnits().contains(&Acq::Units::Current::mA()));

        // Stored form: only the base's members; a clone is the same converter.
        const QJsonObject out = AxwTest::saved(*conv);
        QCOMPARE(out.value("Type").toString(), QStringLiteral("units"));
        QVERIFY(out.contains("ManualOut"));
        // Nothing in this test touched the automatic output setting, so the saved true is its
        // default.
        QVERIFY(out.value("AutoOut").toObject().value("Enabled").toBool());
        // The clone is given its input and context anew and belongs to the caller.
        std::unique_ptr<HLConfigChannelDataConverter> copy(conv->clone(&in, &ctx));
        QVERIFY(copy->isSame(*conv));
    }

    void temperatureUnitsShiftByOffset()
    {
        HLConfig cfg;
        TstConvContext ctx;
        TstDescr in(&cfg, HLChannelDataTypes::analog(), 0.001);
        in.unit = &Acq::Units::Temperature::degreeC();
        in.min = 0;
        in.max = 100;
        auto conv = make<HLDataConverterUnitsConfig>("units", in, ctx);
        // Celsius to kelvin is a shift, not a factor: 0 becomes 273.15 and 100 becomes 373.15. A
        // conversion that only multiplied would leave the lower end at 0.
        conv->setManualOutUnit(&Acq::Units::Temperature::K());
        QCOMPARE(outRange(*conv), qMakePair(273.15, 373.15));
    }

    void linearCoefs_data()
    {
        // "kDivisor" makes K divide instead of multiply, and "bToInput" adds B before K is applied
        // instead of after.
        QTest::addColumn<bool>("kDivisor");
        QTest::addColumn<bool>("bToInput");
        QTest::addColumn<double>("converted"); // of 5 with K 2, B -3
        QTest::addColumn<QString>("name");
        // With x = 5, K = 2 and B = -3 the four rows work out as 2 * (5 - 3) = 4, 2 * 5 - 3 = 7,
        // (5 - 3) / 2 = 1 and 5 / 2 - 3 = -0.5. The four results differ, so a mixed-up flag cannot
        // pass. A negative B is written as a subtraction in the name.
        QTest::newRow("factor, B on original") << false << true << 4.0 << "2 * (x - 3)";
        QTest::newRow("factor, B on result") << false << false << 7.0 << "2 * x - 3";
        QTest::newRow("divisor, B on original") << true << true << 1.0 << "(x - 3)/2";
        QTest::newRow("divisor, B on result") << true << false << -0.5 << "x/2 - 3";
    }
    void linearCoefs()
    {
        QFETCH(bool, kDivisor);
        QFETCH(bool, bToInput);
        QFETCH(double, converted);
        QFETCH(QString, name);
        HLConfig cfg;
        TstConvContext ctx;
        TstDescr in(&cfg, HLChannelDataTypes::analog(), 0.001);
        auto conv = make<HLDataConverterLinearConfig>("linear", in, ctx);
        // The defaults are K = 1 and B = 0, which leave the range as it is. A B of 0 is left out
        // of the name.
        QCOMPARE(conv->defaultName(), QStringLiteral("1 * x"));
        QCOMPARE(outRange(*conv), qMakePair(-10.0, 10.0));

        QSignalSpy text(conv.get(), &HLConfigChannelDataConverter::displayTextChanged);
        conv->setCoefK(2);
        conv->setCoefB(-3);
        conv->setKDivisor(kDivisor);
        conv->setBToInput(bToInput);
        // Reduces all four forms to y = first * x + second. For the divisor with B on the original
        // that is 0.5 and -1.5, and 0.5 * 5 - 1.5 = 1.
        const QPair<double, double> kb = conv->effectiveCoefs();
        QCOMPARE(kb.first * 5 + kb.second, converted);
        QCOMPARE(conv->defaultName(), name);
        // A lower bound only: K and B change in every row, while a flag may be set to the value it
        // already has.
        QVERIFY(text.count() >= 2);
        QVERIFY(conv->isModified());
    }

    void linearDegenerateLines_data()
    {
        // The expected factor is 0 in both rows, so only the constant part needs a column.
        QTest::addColumn<bool>("bToInput");
        QTest::addColumn<double>("b");
        QTest::newRow("zero divisor, B on original") << true << 0.0;
        QTest::newRow("zero divisor, B on result") << false << 4.0;
    }
    void linearDegenerateLines()
    {
        QFETCH(bool, bToInput);
        QFETCH(double, b);
        HLConfig cfg;
        TstConvContext ctx;
        TstDescr in(&cfg, HLChannelDataTypes::analog(), 0.001);
        auto conv = make<HLDataConverterLinearConfig>("linear", in, ctx);
        conv->setCoefB(4);
        conv->setCoefK(0);
        conv->setKDivisor(true);
        conv->setBToInput(bToInput);
        // Dividing by K = 0 must not let an infinity through. In (x + 4) / 0 the B is inside the
        // division and vanishes with it, giving 0 and 0; in x / 0 + 4 it stands outside and
        // remains as 4.
        QCOMPARE(conv->effectiveCoefs(), qMakePair(0.0, b));
    }

    void linearPointsAndRange()
    {
        HLConfig cfg;
        TstConvContext ctx;
        TstDescr in(&cfg, HLChannelDataTypes::analog(), 0.001);
        // Only the lower end is changed, so the input runs from 0 to 10 for the range checks
        // below.
        in.min = 0;
        auto conv = make<HLDataConverterLinearConfig>("linear", in, ctx);
        conv->setManualOutUnit(&Acq::Units::Current::A());

        // Switching to points that are still (0, 0): a flat line.
        conv->setPointsMethod(true);
        QCOMPARE(conv->defaultName(), QStringLiteral("0 V -> 0 A, 0 V -> 0 A"));
        QCOMPARE(outRange(*conv), qMakePair(0.0, 0.0));

        // The first argument picks the side, false for the original value and true for the
        // converted one; the second is the index of the point. The four calls make the points 1 ->
        // 0 and 5 -> 20.
        conv->setPointValue(false, 0, 1);
        conv->setPointValue(true, 0, 0);
        conv->setPointValue(false, 1, 5);
        conv->setPointValue(true, 1, 20);
        // The factor is (20 - 0) / (5 - 1) = 5 and the constant 0 - 5 * 1 = -5. The input's 0 and
        // 10 then give -5 and 45.
        QCOMPARE(conv->effectiveCoefs(), qMakePair(5.0, -5.0));
        QCOMPARE(outRange(*conv), qMakePair(-5.0, 45.0));
        QCOMPARE(conv->defaultName(), QStringLiteral("1 V -> 0 A, 5 V -> 20 A"));

        // The input's unit is in the name of the points method only.
        QSignalSpy text(conv.get(), &HLConfigChannelDataConverter::displayTextChanged);
        in.unit = &Acq::Units::Voltage::mV();
        in.notifyValueUnitChange();
        QCOMPARE(text.count(), 1);
        conv->setPointsMethod(false);
        // Changing the method can itself change the text, so the spy is emptied first. What it
        // counts afterwards can only come from the unit change.
        text.clear();
        in.unit = &Acq::Units::Voltage::V();
        in.notifyValueUnitChange();
        QCOMPARE(text.count(), 0);

        // Equal originals: nothing but zeros.
        conv->setPointsMethod(true);
        // Both points now have the original value 1 with different results, 0 and 20. No line runs
        // through them, and the difference to divide by is 0, so both coefficients become 0.
        conv->setPointValue(false, 1, 1);
        QCOMPARE(conv->effectiveCoefs(), qMakePair(0.0, 0.0));
        QCOMPARE(outRange(*conv), qMakePair(0.0, 0.0));

        // A negative factor swaps the ends.
        conv->setPointsMethod(false);
        // The points are ignored again and B is still 0, so y = -x. The input's -2 and 8 give 2
        // and -8, reported with the smaller one first.
        conv->setCoefK(-1);
        in.min = -2;
        in.max = 8;
        in.notifyValueRangeChange();
        // This also shows that the range notification alone is enough to recompute the output.
        QCOMPARE(outRange(*conv), qMakePair(-8.0, 2.0));
    }

    void linearStoredForm()
    {
        HLConfig cfg;
        TstConvContext ctx;
        TstDescr in(&cfg, HLChannelDataTypes::analog(), 0.001);
        AcqError err;
        // createConfig() chooses the plugin by "Type" and loads the rest. Only K is stored here,
        // so B and both flags have to come from the defaults.
        std::unique_ptr<HLConfigChannelDataConverter> loaded(HLDataConverterPlugin::createConfig(
            AxwTest::parseJson(R"({"Type": "linear", "Mode": "coefs", "Coefs": {"K": 3}})"), &in, &ctx, err));
        QVERIFY(err.isSuccess());
        auto *conv = qobject_cast<HLDataConverterLinearConfig *>(loaded.get());
        QVERIFY(conv);
        QCOMPARE(conv->coefK(), 3.0);
        QCOMPARE(conv->coefB(), 0.0);
        QVERIFY(conv->bToInput());
        QVERIFY(!conv->kDivisor());
        // Loading is not an edit: the flag has to be clear after it, although K differs from its
        // default.
        QVERIFY(!conv->isModified());

        // Loading again without "Coefs" returns K to 1 instead of keeping the 3 from before, so
        // load() replaces the state and does not merge into it. Points are not written while the
        // coefficients are in use.
        conv->load(AxwTest::parseJson(R"({"Type": "linear", "Mode": "coefs"})"), err);
        QCOMPARE(conv->coefK(), 1.0);
        QVERIFY(!AxwTest::saved(*conv).contains("Points"));

        // "El" is the original side and "Phy" the converted one, so these are again the points 1
        // -> 0 and 5 -> 20. The third entry is ignored, as the array saved below has two.
        conv->load(AxwTest::parseJson(R"({"Type": "linear", "Mode": "points",
                                          "Points": [{"Phy": 0, "El": 1}, {"Phy": 20, "El": 5}, {"Phy": 9}]})"),
                   err);
        QVERIFY(conv->pointsMethod());
        QCOMPARE(conv->effectiveCoefs(), qMakePair(5.0, -5.0));
        const QJsonObject out = AxwTest::saved(*conv);
        QCOMPARE(out.value("Mode").toString(), QStringLiteral("points"));
        QCOMPARE(out.value("Points").toArray().size(), 2);
        QCOMPARE(out.value("Points").toArray().at(1).toObject().value("Phy").toDouble(), 20.0);
        // "Coefs" is written in points mode too, unlike "Points", which is left out in coefficient
        // mode.
        QCOMPARE(out.value("Coefs").toObject().value("K").toDouble(), 1.0);

        // Only the active method's values are compared.
        std::unique_ptr<HLConfigChannelDataConverter> copy(conv->clone(&in, &ctx));
        auto *other = qobject_cast<HLDataConverterLinearConfig *>(copy.get());
        QVERIFY(other->isSame(*conv));
        other->setPointValue(true, 1, 30);
        QVERIFY(!other->isSame(*conv));
        // The second point still differs, 30 against 20, but once both sides use coefficients it
        // no longer counts.
        other->setPointsMethod(false);
        conv->setPointsMethod(false);
        QVERIFY(other->isSame(*conv));
    }

    void exponential()
    {
        HLConfig cfg;
        TstConvContext ctx;
        TstDescr in(&cfg, HLChannelDataTypes::analog(), 0.001);
        in.min = -1;
        in.max = 3;
        auto conv = make<HLDataConvExponentialConfig>("dc_exponential", in, ctx);
        QCOMPARE(conv->base(), 10.0);
        QCOMPARE(conv->defaultName(), QStringLiteral("10 ^ x"));
        QCOMPARE(&conv->outUnit(), &Acq::Units::Voltage::V());
        const QPair<double, double> range = outRange(*conv);
        // 10 to the power -1 need not hit 0.1 exactly, so the ends are checked one by one instead
        // of as an exact pair.
        QVERIFY(qFuzzyCompare(range.first, 0.1));
        QCOMPARE(range.second, 1000.0);

        QSignalSpy text(conv.get(), &HLConfigChannelDataConverter::displayTextChanged);
        conv->setBaseValue(2.5);
        QCOMPARE(text.count(), 1);
        QCOMPARE(conv->defaultName(), QStringLiteral("2.5 ^ x"));
        // A change of 1e-14 counts as no change. The signal count stays at 1, so rounding noise
        // from an editor does not trigger an update.
        conv->setBaseValue(2.5 + 1e-14);
        QCOMPARE(text.count(), 1);

        // A base below 1 gives the ends as computed.
        in.min = 0;
        in.max = 2;
        in.notifyValueRangeChange();
        conv->setBaseValue(0.5);
        // 0.5 ^ 0 = 1 and 0.5 ^ 2 = 0.25, so the first end is the larger one. Unlike the linear
        // kind with a negative factor, this one does not swap them.
        QCOMPARE(outRange(*conv), qMakePair(1.0, 0.25));

        // Stored without a unit: the input's unit, as at creation.
        AcqError err;
        // Set to mV first, so that finding V after the load proves the unit was reset and not
        // merely left alone.
        conv->setManualOutUnit(&Acq::Units::Voltage::mV());
        conv->load(AxwTest::parseJson(R"({"Type": "dc_exponential", "ManualOut": {}})"), err);
        QCOMPARE(&conv->outUnit(), &Acq::Units::Voltage::V());
        conv->load(AxwTest::parseJson(R"({"Type": "dc_exponential"})"), err);
        // A missing "BaseVal" gives the default of 10, not the 0.5 that was set before.
        QCOMPARE(conv->base(), 10.0);
        QCOMPARE(&conv->outUnit(), &Acq::Units::Voltage::V());
        // A negative base is taken as stored and written back unchanged.
        conv->load(AxwTest::parseJson(R"({"Type": "dc_exponential", "BaseVal": -2})"), err);
        QCOMPARE(conv->base(), -2.0);
        QCOMPARE(AxwTest::saved(*conv).value("BaseVal").toDouble(), -2.0);
    }

    // Which measuring kinds are offered where: voltage and resistance inputs of input channels only.
    void measuringKindsApplicability_data()
    {
        // A row that is not offered breaks one condition only, be it the unit, the direction or
        // the data type, so its failure points at that condition.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("unitId");
        QTest::addColumn<bool>("output");
        QTest::addColumn<bool>("discrete");
        QTest::addColumn<bool>("offered");
        QTest::newRow("shunt on mV") << "current_shunt" << "voltage_mV" << false << false << true;
        QTest::newRow("shunt on ohm") << "current_shunt" << "resistance_ohm" << false << false << false;
        // The unit would be accepted on an input channel, so the direction alone rules it out.
        QTest::newRow("shunt on an output") << "current_shunt" << "voltage_V" << true << false << false;
        QTest::newRow("shunt on discrete") << "current_shunt" << "voltage_V" << false << true << false;
        QTest::newRow("rtd on kohm") << "rtd" << "resistance_kohm" << false << false << true;
        QTest::newRow("rtd on V") << "rtd" << "voltage_V" << false << false << false;
        QTest::newRow("rtd on an output") << "rtd" << "resistance_ohm" << true << false << false;
        QTest::newRow("TC on uV") << "TC" << "voltage_uV" << false << false << true;
        QTest::newRow("TC on ohm") << "TC" << "resistance_ohm" << false << false << false;
        QTest::newRow("TC on an output") << "TC" << "voltage_mV" << true << false << false;
    }
    void measuringKindsApplicability()
    {
        QFETCH(QString, type);
        QFETCH(QString, unitId);
        QFETCH(bool, output);
        QFETCH(bool, discrete);
        QFETCH(bool, offered);
        HLConfig cfg;
        TstConvContext in;
        TstOutputContext out;
        TstDescr input(&cfg, discrete ? HLChannelDataTypes::discrete() : HLChannelDataTypes::analog(), 0.001);
        input.unit = &Acq::UnitsStorage::loadUnit(QJsonObject{{"UnitID", unitId}}, Acq::Units::Special::unknown());
        // Makes sure the id in the row was recognised. Otherwise the fallback unit would be used,
        // and the rows that expect no offer could pass for the wrong reason.
        QCOMPARE(input.unit->id(), unitId);
        const HLDataConverterPlugin *plugin = HLDataConverterPlugin::findPlugin(type);
        QVERIFY(plugin);
        // The two contexts are different classes, so the conditional needs one branch cast to
        // their common base to have a type at all.
        QCOMPARE(plugin->isApplicable(&input, output ? static_cast<HLConfigDataConverterContext *>(&out) : &in),
                 offered);
    }

    void shuntDefaultsAndMethod()
    {
        HLConfig cfg;
        TstConvContext ctx;
        TstDescr in(&cfg, HLChannelDataTypes::analog(), 0.001);
        auto conv = make<HLDataConverterCurrentShuntConfig>("current_shunt", in, ctx);
        QVERIFY(conv);
        QCOMPARE(conv->plugin()->displayName(), QStringLiteral("Current sense shunt"));
        // false means that the resistance is given directly, and true that it is derived from the
        // nominal voltage and current.
        QVERIFY(!conv->method());
        QCOMPARE(conv->effectiveR(), 1000.0);
        QCOMPARE(conv->defaultName(), QStringLiteral("Current shunt 1000 \u03a9"));
        QCOMPARE(&conv->outUnit(), &Acq::Units::Current::A());
        // 10 V over 1000 ohm is 0.01 A.
        QVERIFY(near(outRange(*conv), {-0.01, 0.01}));

        QSignalSpy text(conv.get(), &HLConfigChannelDataConverter::displayTextChanged);
        // The nominal values start at 75 mV and 75 A, so R = 0.075 / 75 = 0.001 ohm, and 10 V over
        // it is 10000 A.
        conv->setMethod(true);
        QCOMPARE(text.count(), 1);
        QVERIFY(conv->isModified());
        QVERIFY(qFuzzyCompare(conv->effectiveR(), 0.001));
        QCOMPARE(conv->defaultName(), QStringLiteral("Current shunt 75 mV 75 A"));
        QVERIFY(near(outRange(*conv), {-10000.0, 10000.0}));

        // An edit of a value reaches the range and the name; mA out scales before the division.
        conv->iNom()->setBaseValue(150);
        QVERIFY(near(outRange(*conv), {-20000.0, 20000.0}));
        QCOMPARE(conv->defaultName(), QStringLiteral("Current shunt 75 mV 150 A"));
        conv->setManualOutUnit(&Acq::Units::Current::mA());
        QVERIFY(near(outRange(*conv), {-2e7, 2e7}));

        // A zero nominal current divides as IEEE does: R is infinite, the range collapses to 0.
        conv->iNom()->setBaseValue(0);
        QCOMPARE(conv->effectiveR(), qInf());
        // Dividing -10 by infinity gives a negative zero. The pair comparison uses ==, for which
        // -0.0 and 0.0 are equal, so the sign does not matter.
        QCOMPARE(outRange(*conv), qMakePair(-0.0, 0.0));

        // Only the active method's values are compared.
        std::unique_ptr<HLConfigChannelDataConverter> copy(conv->clone(&in, &ctx));
        auto *other = qobject_cast<HLDataConverterCurrentShuntConfig *>(copy.get());
        QVERIFY(other->isSame(*conv));
        // The nominal method is active in both, so a different resistance in the copy goes
        // unnoticed by isSame().
        other->r()->setBaseValue(5);
        QVERIFY(other->isSame(*conv));
        // The display unit is part of the comparison: the voltage itself is unchanged, and the two
        // still stop being the same.
        other->uNom()->setDispUnit(Acq::Units::Voltage::V());
        QVERIFY(!other->isSame(*conv));
        // The clone's values are its own and still drive its range.
        other->setMethod(false);
        QCOMPARE(conv->r()->baseValue(), 1000.0);
        // Back on the direct method the copy uses its own 5 ohm: 10 / 5 = 2 A, which is 2000 in
        // the mA taken over from the original. The original still holds 1000 ohm.
        QVERIFY(near(outRange(*other), {-2000.0, 2000.0}));
    }

    void shuntStoredForm_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("method");
        QTest::addColumn<double>("r");
        QTest::addColumn<QString>("rUnit");
        QTest::newRow("empty") << QByteArray(R"({"Type": "current_shunt"})") << false << 1000.0 << "resistance_ohm";
        // The stored 1 counts in the stored base unit: 1 kohm is read as 1000 ohm. The display
        // unit is independent of that and stays mohm.
        QTest::newRow("R in kohm base") << QByteArray(R"({"Type": "current_shunt",
            "R": {"ohm": 1, "Unit": {"UnitID": "resistance_mohm"}, "BaseUnit": {"UnitID": "resistance_kohm"}}})")
                                        << false << 1000.0 << "resistance_mohm";
        // A display unit that this value does not offer is replaced by ohm, while the number 2 is
        // kept.
        QTest::newRow("unit not offered") << QByteArray(R"({"Type": "current_shunt",
            "R": {"ohm": 2, "Unit": {"UnitID": "resistance_Mohm"}}})") << false << 2.0 << "resistance_ohm";
        // The mode is matched case-sensitively. "uinom" is not recognised, so the direct
        // resistance with its default of 1000 stays in force.
        QTest::newRow("Mode in other case") << QByteArray(R"({"Type": "current_shunt", "Mode": "uinom"})") << false
                                            << 1000.0 << "resistance_ohm";
        // 0.06 V over 30 A gives 0.002 ohm.
        QTest::newRow("nominal values") << QByteArray(R"({"Type": "current_shunt", "Mode": "UInom",
            "Unom": {"BaseValue": 0.06}, "Inom": {"BaseValue": 30, "DispUnit": {"UnitID": "cur_mA"}}})")
                                        << true << 0.002 << "resistance_ohm";
    }
    void shuntStoredForm()
    {
        QFETCH(QByteArray, stored);
        QFETCH(bool, method);
        QFETCH(double, r);
        QFETCH(QString, rUnit);
        HLConfig cfg;
        TstConvContext ctx;
        TstDescr in(&cfg, HLChannelDataTypes::analog(), 0.001);
        AcqError err;
        std::unique_ptr<HLConfigChannelDataConverter> loaded(
            HLDataConverterPlugin::createConfig(AxwTest::parseJson(stored), &in, &ctx, err));
        QVERIFY(err.isSuccess());
        auto *conv = qobject_cast<HLDataConverterCurrentShuntConfig *>(loaded.get());
        QVERIFY(conv);
        QVERIFY(!conv->isModified());
        QCOMPARE(conv->method(), method);
        QVERIFY(qFuzzyCompare(conv->effectiveR(), r));
        QCOMPARE(conv->r()->dispUnit().id(), rUnit);
        // The input runs from -10 to 10 V, so the ends are 10 / r on both sides: 0.01 A for 1000
        // ohm and 5000 A for 0.002 ohm.
        QVERIFY(near(outRange(*conv), {-10 / r, 10 / r}));

        const QJsonObject out = AxwTest::saved(*conv);
        QCOMPARE(out.value("Mode").toString(), QString(method ? "UInom" : "Rval"));
        // Saving always uses ohm as the base unit, even for the row that was read in kohm. The
        // value of "R" is stored under "ohm", those of "Unom" and "Inom" under "BaseValue".
        QCOMPARE(out.value("R").toObject().value("BaseUnit").toObject().value("UnitID").toString(),
                 QStringLiteral("resistance_ohm"));
        QVERIFY(out.value("R").toObject().contains("ohm"));
        QVERIFY(out.value("Unom").toObject().contains("BaseValue"));
        // Only the row with nominal values stores a display unit for the current; the others show
        // the default.
        QCOMPARE(out.value("Inom").toObject().value("DispUnit").toObject().value("UnitID").toString(),
                 QString(method ? "cur_mA" : "cur_A"));
    }

    // What a measuring kind saves reads back to the same bytes.
    void measuringKindsSaveBack_data()
    {
        // "edits" is loaded over a freshly created converter, and "{}" means that it stays as
        // created.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("edits");
        QTest::newRow("shunt defaults") << "current_shunt" << QByteArray("{}");
        QTest::newRow("shunt nominal") << "current_shunt" << QByteArray(R"({"Type": "current_shunt", "Mode": "UInom",
            "Unom": {"BaseValue": 0.06, "DispUnit": {"UnitID": "voltage_uV"}}, "CustomName": "Main",
            "ManualOut": {"Unit": {"UnitID": "cur_mA"}}, "AutoOut": {"Enabled": false}})");
        QTest::newRow("rtd defaults") << "rtd" << QByteArray("{}");
        QTest::newRow("rtd platinum") << "rtd" << QByteArray(R"({"Type": "rtd", "CustomName": "Oil",
            "RTD": {"Type": "rtd_platinum0391", "NominalR": 46.5}})");
        QTest::newRow("TC defaults") << "TC" << QByteArray("{}");
        QTest::newRow("TC type L") << "TC" << QByteArray(R"({"Type": "TC", "TC": {"Type": "tc_l", "ColdJuncTemp": {"Value": -120.5}}})");
    }
    void measuringKindsSaveBack()
    {
        QFETCH(QString, type);
        QFETCH(QByteArray, edits);
        HLConfig cfg;
        TstConvContext ctx;
        TstDescr in(&cfg, HLChannelDataTypes::analog(), 0.001);
        // The plugin is called directly without asking isApplicable(), so the thermometer kind can
        // be built on this voltage input as well.
        std::unique_ptr<HLConfigChannelDataConverter> conv(
            HLDataConverterPlugin::findPlugin(type)->createConverterConfig(&in, &ctx));
        AcqError err;
        if (edits != "{}")
            conv->load(AxwTest::parseJson(edits), err);
        // The members of a QJsonObject come out in a fixed order, sorted by key, so equal content
        // gives equal bytes and the texts can be compared directly.
        const QByteArray first = QJsonDocument(AxwTest::saved(*conv)).toJson();
        // The second converter knows nothing but the saved text. A setting that is not written
        // would be back at its default here and show up in isSame().
        std::unique_ptr<HLConfigChannelDataConverter> again(
            HLDataConverterPlugin::createConfig(QJsonDocument::fromJson(first).object(), &in, &ctx, err));
        QVERIFY(err.isSuccess());
        QCOMPARE(QJsonDocument(AxwTest::saved(*again)).toJson(), first);
        QVERIFY(again->isSame(*conv));
    }

    void shuntInputCheck()
    {
        HLConfig cfg;
        TstConvContext ctx;
        TstDescr in(&cfg, HLChannelDataTypes::analog(), 0.001);
        // Differs from the accepted input only in its unit, so the unit is the reason for the
        // refusal.
        TstDescr ohms(&cfg, HLChannelDataTypes::analog(), 0.001);
        ohms.unit = &Acq::Units::Resistance::ohm();
        auto conv = make<HLDataConverterCurrentShuntConfig>("current_shunt", in, ctx);
        AcqError err;
        conv->setInput(&ohms, err);
        QCOMPARE(err.code(), -21);
        // The message is compared letter for letter and ends with the converter's default name, so
        // a change to that name changes this text as well.
        QCOMPARE(err.text(), QStringLiteral("Unuspported input data unit for converter Current shunt 1000 \u03a9"));
        // A refused input must not replace the old one: the converter still reads from the voltage
        // channel.
        QCOMPARE(&conv->input()->valueUnit(), &Acq::Units::Voltage::V());
    }

    // The thermometer curves at their joints and ends: off the curve the end values, NaN stays NaN.
    void rtdCurves_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("w");
        QTest::addColumn<double>("t");
        QTest::addColumn<bool>("inRange");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // All four types have to give 0 at exactly 1.0, so they share one row definition, named
        // after the type.
        for (const char *type : {"rtd_copper", "rtd_nickel", "rtd_platinum0385", "rtd_platinum0391"})
            QTest::newRow(type) << type << 1.0 << 0.0 << true;
        QTest::newRow("copper second piece") << "rtd_copper" << 1.428 << 100.0 << true;
        // Above the last piece the curve is not extended. The result is the value at its end, and
        // the point is reported as out of range.
        QTest::newRow("copper above") << "rtd_copper" << 3.0 << 233.645 << false;
        QTest::newRow("nickel joint: root piece") << "rtd_nickel" << 1.6172 << 100.002 << true;
        QTest::newRow("nickel above") << "rtd_nickel" << 2.6 << 210.421 << false;
        QTest::newRow("nickel below") << "rtd_nickel" << 0.05 << -227.185 << false;
        QTest::newRow("platinum below") << "rtd_platinum0385" << 0.05 << -219.523 << false;
        QTest::newRow("platinum above") << "rtd_platinum0385" << 5.0 << 849.996 << false;
        // NaN lies in no piece, yet it must not be turned into an end value, which would look like
        // a real temperature.
        QTest::newRow("platinum NaN") << "rtd_platinum0385" << nan << nan << false;
    }
    void rtdCurves()
    {
        QFETCH(QString, type);
        QFETCH(double, w);
        QFETCH(double, t);
        QFETCH(bool, inRange);
        const HLDataConverterRTDType *rtd = HLDataConverterRTDTypes::find(type);
        QVERIFY(rtd);
        // Starts with the opposite of the expected answer, so the check below fails if the
        // function leaves the flag untouched.
        bool found = !inRange;
        const double got = evalPiecewiseTable(rtd->curve(), w, &found);
        QCOMPARE(found, inRange);
        // NaN is not equal to itself and any difference with it is NaN, so it needs a check of its
        // own.
        if (std::isnan(t))
            QVERIFY(std::isnan(got));
        else
            QVERIFY2(std::fabs(got - t) < 1e-3, qPrintable(QString::number(got, 'g', 10)));
    }

    // A gap between pieces gives 0; a curve of no pieces gives 0 everywhere.
    void curveGapsAndEmptyCurve()
    {
        static const double one[] = {1.0};
        // A piece holds its bounds, its function, the coefficients and their count. The piece with
        // a null function ends the table. Both real pieces are the constant 1, so a 0 can only
        // come from the gap between 1 and 2.
        static const HLCurvePiece gapped[] = {{0, 1, tcPolynomial, one, 1}, {2, 3, tcPolynomial, one, 1}, {0, 0, nullptr, nullptr, 0}};
        static const HLCurvePiece empty[] = {{0, 0, nullptr, nullptr, 0}};
        bool found = true;
        QCOMPARE(evalPiecewiseTable(gapped, 1.5, &found), 0.0);
        QVERIFY(!found);
        // The flag is optional, and a caller that needs only the value leaves it out.
        QCOMPARE(evalPiecewiseTable(gapped, 2.5), 1.0);
        QCOMPARE(evalPiecewiseTable(empty, 1.0, &found), 0.0);
        QVERIFY(!found);
    }

    void rtdConfig()
    {
        HLConfig cfg;
        TstConvContext ctx;
        TstDescr in(&cfg, HLChannelDataTypes::analog(), 0.001);
        in.unit = &Acq::Units::Resistance::ohm();
        auto conv = make<HLDataConverterRTDConfig>("rtd", in, ctx);
        QVERIFY(conv);
        QCOMPARE(conv->plugin()->displayName(), QStringLiteral("RTD"));
        QCOMPARE(conv->type(), HLDataConverterRTDTypes::copper());
        QCOMPARE(conv->type()->fullName(), QStringLiteral(" Copper"));
        QCOMPARE(conv->defaultName(), QStringLiteral("100 \u03a9 Copper RTD"));
        QCOMPARE(&conv->outDataDescr()->valueUnit(), &Acq::Units::Temperature::degreeC());
        // The range belongs to the thermometer type and is not computed from the input's range.
        QCOMPARE(outRange(*conv), qMakePair(-180.0, 200.0));

        QSignalSpy range(conv->outDataDescr(), &HLConfigChannelDataDescr::valueRangeChanged);
        QSignalSpy text(conv.get(), &HLConfigChannelDataConverter::displayTextChanged);
        conv->setType(HLDataConverterRTDTypes::platinum0385());
        QCOMPARE(range.count(), 1);
        QCOMPARE(text.count(), 1);
        QVERIFY(conv->isModified());
        QCOMPARE(outRange(*conv), qMakePair(-200.0, 850.0));
        conv->setNominalR(46.5);
        // A new nominal resistance signals a range change although the ends stay the same, so a
        // listener must not take the signal as proof of different values.
        QCOMPARE(range.count(), 2);
        QCOMPARE(conv->defaultName(), QStringLiteral("46.5 \u03a9 Platinum (0.00385) RTD"));
        QCOMPARE(outRange(*conv), qMakePair(-200.0, 850.0));
        // Neither call changes anything: the resistance differs by rounding noise only, and the
        // type is the one already set. The count stays at 2.
        conv->setNominalR(46.5 + 1e-13);
        conv->setType(HLDataConverterRTDTypes::platinum0385());
        QCOMPARE(text.count(), 2);
        // The input's range does not move the output's.
        in.setRange(0, 1e6);
        QCOMPARE(outRange(*conv), qMakePair(-200.0, 850.0));

        std::unique_ptr<HLConfigChannelDataConverter> copy(conv->clone(&in, &ctx));
        auto *other = qobject_cast<HLDataConverterRTDConfig *>(copy.get());
        QVERIFY(other->isSame(*conv));
        QCOMPARE(other->nominalR(), 46.5);
        // Each converter needs its own output descriptor. With a shared one, the type change on
        // the copy below would move the original's range too.
        QVERIFY(other->outDataDescr() != conv->outDataDescr());
        other->setType(HLDataConverterRTDTypes::nickel());
        QVERIFY(!other->isSame(*conv));
        QCOMPARE(outRange(*conv), qMakePair(-200.0, 850.0));
    }

    void rtdStoredForm_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("r0");
        QTest::newRow("no RTD") << QByteArray(R"({"Type": "rtd"})") << "rtd_copper" << 100.0;
        // An unknown type falls back to copper, but the resistance next to it is still read.
        QTest::newRow("unknown type") << QByteArray(R"({"Type": "rtd", "RTD": {"Type": "rtd_gold", "NominalR": 50}})")
                                      << "rtd_copper" << 50.0;
        // A stored 0 is a value of its own and is not replaced by the default of 100.
        QTest::newRow("nickel, R0 0") << QByteArray(R"({"Type": "rtd", "RTD": {"Type": "rtd_nickel", "NominalR": 0}})")
                                      << "rtd_nickel" << 0.0;
    }
    void rtdStoredForm()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, type);
        QFETCH(double, r0);
        HLConfig cfg;
        TstConvContext ctx;
        TstDescr in(&cfg, HLChannelDataTypes::analog(), 0.001);
        in.unit = &Acq::Units::Resistance::ohm();
        auto conv = make<HLDataConverterRTDConfig>("rtd", in, ctx);
        // Both settings are moved off their defaults first. If load() left absent members alone,
        // the platinum type and the 500 would show through.
        conv->setType(HLDataConverterRTDTypes::platinum0391());
        conv->setNominalR(500);
        AcqError err;
        conv->load(AxwTest::parseJson(stored), err);
        QVERIFY(err.isSuccess());
        QVERIFY(!conv->isModified());
        QCOMPARE(conv->type()->id(), type);
        QCOMPARE(conv->nominalR(), r0);
        const QJsonObject out = AxwTest::saved(*conv).value("RTD").toObject();
        QCOMPARE(out.value("Type").toString(), type);
        QCOMPARE(out.value("NominalR").toDouble(), r0);
    }

    // The thermocouple curves (E in mV) at their ends, joints and inside; off the curve the end values.
    void tcCurves_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("e");
        QTest::addColumn<double>("t");
        // The tolerance differs by row, since the expected values are given with different numbers
        // of decimals.
        QTest::addColumn<double>("tol");
        // Below the curve the result is its end value, which is close to the nominal -200 but not
        // equal to it.
        QTest::newRow("K below") << "tc_k" << -6.0 << -199.933 << 1e-3;
        QTest::newRow("K above") << "tc_k" << 60.0 << 1372.043 << 1e-3;
        QTest::newRow("K 1 mV") << "tc_k" << 1.0 << 24.98 << 0.01;
        QTest::newRow("K second piece end") << "tc_k" << 20.644 << 499.98 << 0.01;
        QTest::newRow("B below") << "tc_b" << 0.1 << 249.916 << 1e-3;
        QTest::newRow("T below") << "tc_t" << -6.0 << -199.964 << 1e-3;
        QTest::newRow("R 5 mV") << "tc_r" << 5.0 << 548.07 << 0.01;
        QTest::newRow("S 5 mV") << "tc_s" << 5.0 << 576.53 << 0.01;
        QTest::newRow("A-3 top") << "tc_a3" << 26.773 << 1799.6 << 0.05;
        QTest::newRow("M top") << "tc_m" << 4.722 << 102.48 << 0.01;
        QTest::newRow("M bottom") << "tc_m" << -6.154 << -195.97 << 0.01;
        // Two pieces meet at 0. The tolerance of 1e-8 is tight enough to require the first piece's
        // own value there instead of a plain 0.
        QTest::newRow("L joint: first piece") << "tc_l" << 0.0 << 0.00011573 << 1e-8;
        // NAN is a float constant, and QTest needs the exact type of the column, hence the
        // conversion to double. The tolerance is not used in this row.
        QTest::newRow("NaN") << "tc_k" << double(NAN) << double(NAN) << 0.0;
    }
    void tcCurves()
    {
        QFETCH(QString, type);
        QFETCH(double, e);
        QFETCH(double, t);
        QFETCH(double, tol);
        const HLDataConverterTCType *tc = HLDataConverterTCTypes::find(type);
        QVERIFY(tc);
        const double got = evalPiecewiseTable(tc->curve(), e);
        if (std::isnan(t))
            QVERIFY(std::isnan(got));
        else
            QVERIFY2(std::fabs(got - t) <= tol, qPrintable(QString::number(got, 'g', 10)));
    }

    // Every curve spans its voltage range, its pieces join within 0.1 C, and but for T and M its ends give the
    // type's temperature limits within about a degree (A-2 starts at 1.12 C).
    void tcTypesSpanTheirRanges()
    {
        const QList<const HLDataConverterTCType *> &types = HLDataConverterTCTypes::list();
        QStringList ids;
        for (const HLDataConverterTCType *type : types)
            ids << type->id();
        // Without the parentheses the commas inside the braces would split the macro's arguments.
        QCOMPARE(ids, (QStringList{"tc_r", "tc_s", "tc_b", "tc_j", "tc_t", "tc_e", "tc_k", "tc_n", "tc_a1", "tc_a2",
                                   "tc_a3", "tc_l", "tc_m"}));
        QCOMPARE(HLDataConverterTCTypes::A1()->displayName(), QStringLiteral("A-1"));
        for (const HLDataConverterTCType *type : types) {
            const HLCurvePiece *curve = type->curve();
            // The tables have to start at the type's lowest voltage and, as checked after the
            // loop, end at its highest, so the stated limits and the curve cannot drift apart.
            QCOMPARE(curve->lo, type->minVoltage());
            const HLCurvePiece *p = curve;
            // Stops on the last real piece, the one followed by the entry with a null function, so
            // p can be used after the loop. Neighbouring pieces must share their bound exactly, or
            // a gap between them would read as 0.
            for (; p[1].function; ++p) {
                QCOMPARE(p->hi, p[1].lo);
                // Both pieces are evaluated at the bound they share, and the difference is the
                // jump a reading would make when crossing it.
                QVERIFY2(std::fabs(p->function(*p, p->hi) - p[1].function(p[1], p->hi)) < 0.1, qPrintable(type->id()));
            }
            QCOMPARE(p->hi, type->maxVoltage());
            // For M the curve ends at about 102.48 and -195.97, while the stated limits are 100
            // and -200, so its ends are further off than the 1.2 allowed below.
            if (type == HLDataConverterTCTypes::T() || type == HLDataConverterTCTypes::M())
                continue;
            QVERIFY2(std::fabs(evalPiecewiseTable(curve, type->minVoltage()) - type->minTemperature()) < 1.2,
                     qPrintable(type->id()));
            QVERIFY2(std::fabs(evalPiecewiseTable(curve, type->maxVoltage()) - type->maxTemperature()) < 1.2,
                     qPrintable(type->id()));
        }
    }

    // The cold junction's voltage: the reference tables of the standard (mV, three decimals); the types without
    // a reference function here invert their own curve.
    void tcReferenceVoltages_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("t");
        QTest::addColumn<double>("e");
        QTest::newRow("K 25") << "tc_k" << 25.0 << 1.000;
        QTest::newRow("K 500") << "tc_k" << 500.0 << 20.644;
        QTest::newRow("K -100") << "tc_k" << -100.0 << -3.554;
        QTest::newRow("J 100") << "tc_j" << 100.0 << 5.269;
        QTest::newRow("J 1000") << "tc_j" << 1000.0 << 57.953;
        QTest::newRow("T -200") << "tc_t" << -200.0 << -5.603;
        QTest::newRow("T 200") << "tc_t" << 200.0 << 9.288;
        QTest::newRow("E 500") << "tc_e" << 500.0 << 37.005;
        QTest::newRow("N 1000") << "tc_n" << 1000.0 << 36.256;
        QTest::newRow("R 1000") << "tc_r" << 1000.0 << 10.506;
        QTest::newRow("R 1768.1") << "tc_r" << 1768.1 << 21.103;
        QTest::newRow("S 1000") << "tc_s" << 1000.0 << 9.587;
        QTest::newRow("B 1000") << "tc_b" << 1000.0 << 4.834;
        // Type B's voltage curve starts near 250 degrees, so 25 can only be answered by the
        // reference function. The voltage there is slightly negative.
        QTest::newRow("B 25") << "tc_b" << 25.0 << -0.002;
    }
    void tcReferenceVoltages()
    {
        QFETCH(QString, type);
        QFETCH(double, t);
        QFETCH(double, e);
        const HLDataConverterTCType *tc = HLDataConverterTCTypes::find(type);
        // These rows are meant for the types with a reference function; without one, voltage()
        // would take the inversion route and the row would test something else.
        QVERIFY(tc->referenceCurve());
        // The table values are rounded to three decimals and can be off by 0.0005 themselves, so
        // the limit lies just above that.
        QVERIFY2(std::fabs(tc->voltage(t) - e) < 0.0006, qPrintable(QString::number(tc->voltage(t), 'g', 10)));
    }

    void tcVoltageByCurveInversion()
    {
        for (const HLDataConverterTCType *type : {HLDataConverterTCTypes::L(), HLDataConverterTCTypes::M(),
                                                  HLDataConverterTCTypes::A2()}) {
            QVERIFY(!type->referenceCurve());
            // A round trip: the voltage found for 25 degrees is put back into the curve and has to
            // return 25 almost exactly, which shows how closely the inversion converges.
            const double e = type->voltage(25);
            QVERIFY2(std::fabs(evalPiecewiseTable(type->curve(), e) - 25) < 1e-9, qPrintable(type->id()));
            // Off the curve: its end voltages.
            QCOMPARE(type->voltage(-1000), type->minVoltage());
            QCOMPARE(type->voltage(5000), type->maxVoltage());
            QVERIFY(std::isnan(type->voltage(std::numeric_limits<double>::quiet_NaN())));
        }
        // K has a reference function, so this covers NaN on the other route through voltage().
        QVERIFY(std::isnan(HLDataConverterTCTypes::K()->voltage(std::numeric_limits<double>::quiet_NaN())));
    }

    void tcConfig()
    {
        HLConfig cfg;
        TstConvContext ctx;
        TstDescr in(&cfg, HLChannelDataTypes::analog(), 0.001);
        auto conv = make<HLDataConverterTCConfig>("TC", in, ctx);
        QVERIFY(conv);
        QCOMPARE(conv->plugin()->displayName(), QStringLiteral("Thermocouple"));
        QCOMPARE(conv->type(), HLDataConverterTCTypes::K());
        QCOMPARE(conv->coldJunctionTemp(), 25.0);
        QCOMPARE(conv->defaultName(), QStringLiteral("Thermocouple type K"));
        QCOMPARE(&conv->outDataDescr()->valueUnit(), &Acq::Units::Temperature::degreeC());
        QCOMPARE(outRange(*conv), qMakePair(-200.0, 1372.0));

        // The cold junction moves neither the range nor the name.
        QSignalSpy range(conv->outDataDescr(), &HLConfigChannelDataDescr::valueRangeChanged);
        QSignalSpy text(conv.get(), &HLConfigChannelDataConverter::displayTextChanged);
        QSignalSpy cold(conv.get(), &HLDataConverterTCConfig::coldJunctionConfigChanged);
        conv->setColdJunctionTempValue(60);
        // The cold junction has its own signal. A listener that only follows the range or the text
        // does not learn of this change.
        QCOMPARE(cold.count(), 1);
        QCOMPARE(range.count(), 0);
        QCOMPARE(text.count(), 0);
        QVERIFY(conv->isModified());
        QCOMPARE(outRange(*conv), qMakePair(-200.0, 1372.0));
        // A difference of 1e-13 counts as no change, so the signal is not sent a second time.
        conv->setColdJunctionTempValue(60 + 1e-13);
        QCOMPARE(cold.count(), 1);

        conv->setType(HLDataConverterTCTypes::M());
        QCOMPARE(range.count(), 1);
        QCOMPARE(text.count(), 1);
        // The range comes from the type's temperature limits, not from the ends of its curve,
        // which for M lie elsewhere.
        QCOMPARE(outRange(*conv), qMakePair(-200.0, 100.0));
        QCOMPARE(conv->defaultName(), QStringLiteral("Thermocouple type M"));

        std::unique_ptr<HLConfigChannelDataConverter> copy(conv->clone(&in, &ctx));
        auto *other = qobject_cast<HLDataConverterTCConfig *>(copy.get());
        QVERIFY(other->isSame(*conv));
        QCOMPARE(other->coldJunctionTemp(), 60.0);
        // The cold junction counts as a difference in isSame(), although it appears in neither the
        // name nor the range.
        other->setColdJunctionTempValue(20);
        QVERIFY(!other->isSame(*conv));
    }

    void tcStoredForm_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("coldJunction");
        QTest::newRow("no TC") << QByteArray(R"({"Type": "TC"})") << "tc_k" << 25.0;
        // Only the type falls back to K here; the temperature stored beside it is still used.
        QTest::newRow("unknown type") << QByteArray(R"({"Type": "TC", "TC": {"Type": "tc_x", "ColdJuncTemp": {"Value": 3}}})")
                                      << "tc_k" << 3.0;
        // Loading does not limit the temperature: 150 is taken and saved as it stands.
        QTest::newRow("B beyond the editor's limits")
            << QByteArray(R"({"Type": "TC", "TC": {"Type": "tc_b", "ColdJuncTemp": {"Value": 150}}})") << "tc_b" << 150.0;
    }
    void tcStoredForm()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, type);
        QFETCH(double, coldJunction);
        HLConfig cfg;
        TstConvContext ctx;
        TstDescr in(&cfg, HLChannelDataTypes::analog(), 0.001);
        auto conv = make<HLDataConverterTCConfig>("TC", in, ctx);
        // Type and temperature are set away from their defaults, so the expected K and 25 of the
        // first row can only come from load() resetting them.
        conv->setType(HLDataConverterTCTypes::S());
        conv->setColdJunctionTempValue(-5);
        AcqError err;
        conv->load(AxwTest::parseJson(stored), err);
        QVERIFY(err.isSuccess());
        QVERIFY(!conv->isModified());
        QCOMPARE(conv->type()->id(), type);
        QCOMPARE(conv->coldJunctionTemp(), coldJunction);
        const QJsonObject out = AxwTest::saved(*conv).value("TC").toObject();
        QCOMPARE(out.value("Type").toString(), type);
        // The temperature is saved one level deeper, as "Value" inside the "ColdJuncTemp" object,
        // in the same form in which the rows store it.
        QCOMPARE(out.value("ColdJuncTemp").toObject().value("Value").toDouble(), coldJunction);
    }
};

AXW_TEST_CLASS(TestSimpleConverters)
#include "tst_simpleconverters.moc"
