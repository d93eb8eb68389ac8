/*
 * Runs sample blocks through run-time converters and compares the results with known values. The
 * usual path is stored JSON to HLDataConverterPlugin::createConfig(), then
 * HLChannelDataConverterList::appendConverters(), then process(), which changes the block in
 * place. Tables cover units, linear and exponential conversion as well as shunts, resistance
 * thermometers and thermocouples; the thermometers are also checked against forward formulas. The
 * last test sends blocks for three converter chains through one HLAdcDataSource, as acquisition
 * data would arrive.
 */
#include "acq/core/acqunits.h"
#include "acq/core/acqunitsstorage.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/converters/hlconfigchanneldataconverterschain.h"
#include "hl/config/converters/hldataconverterlinearconfig.h"
#include "hl/config/converters/hldataconverterplugin.h"
#include "hl/config/converters/hldataconverterunitsconfig.h"
#include "hl/config/hlconfig.h"
#include "hl/core/hlerrortracker.h"
#include "hl/exec/blocks/hlchanneldata.h"
#include "hl/exec/blocks/hlchanneldataconverter.h"
#include "hl/exec/blocks/hlchanneldataconverterlist.h"
#include "hl/exec/devices/hladcdatasource.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestjson.h"

#include <cmath>
#include <memory>

class TestSimpleRunTimeConverters : public QObject
{
    Q_OBJECT
private slots:
    void convertBlocks_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QVector<double>>("in");
        QTest::addColumn<QVector<double>>("out");
        QTest::newRow("units V -> mV") << QByteArray(R"({"Type": "units", "ManualOut": {"Unit": {"UnitID": "voltage_mV"}}})")
                                       << QVector<double>{0.5, -1.2} << QVector<double>{500, -1200};
        QTest::newRow("linear defaults") << QByteArray(R"({"Type": "linear"})") << QVector<double>{5, -2}
                                         << QVector<double>{5, -2};
        // B is added to the original value before scaling: 2 * (5 - 3) = 4, whereas 2 * 5 - 3
        // would give 7.
        QTest::newRow("linear K 2 B -3 on original")
            << QByteArray(R"({"Type": "linear", "Coefs": {"K": 2, "B": -3}})") << QVector<double>{5}
            << QVector<double>{4};
        // The points map 1 to 0 and 5 to 20, a slope of 20 / 4 = 5. Input 0 lies outside the
        // points and is extrapolated to -5.
        QTest::newRow("linear points")
            << QByteArray(R"({"Type": "linear", "Mode": "points", "Points": [{"Phy": 0, "El": 1}, {"Phy": 20, "El": 5}]})")
            << QVector<double>{0, 1, 5} << QVector<double>{-5, 0, 20};
        // The default base is 10: 10^2 = 100 and 10^-1 = 0.1.
        QTest::newRow("exponential default") << QByteArray(R"({"Type": "dc_exponential"})")
                                             << QVector<double>{2, -1} << QVector<double>{100, 0.1};
        // Zero to a negative power is infinity, and the block carries it on as an ordinary sample.
        QTest::newRow("exponential base 0") << QByteArray(R"({"Type": "dc_exponential", "BaseVal": 0})")
                                            << QVector<double>{1, -1} << QVector<double>{0, INFINITY};
    }
    void convertBlocks()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QVector<double>, in);
        QFETCH(QVector<double>, out);
        HLConfig cfg;
        // The context and the descriptor are passed by address to the configuration, so they are
        // declared before it and outlive it.
        TstConvContext ctx;
        TstDescr input(&cfg, HLChannelDataTypes::analog(), 0.001);
        AcqError err;
        std::unique_ptr<HLConfigChannelDataConverter> config(
            HLDataConverterPlugin::createConfig(AxwTest::parseJson(stored), &input, &ctx, err));
        QVERIFY(config);
        HLChannelDataConverterList list;
        list.appendConverters(config.get());
        QCOMPARE(list.converters().size(), 1);
        // The list hands out a raw pointer, and the test takes ownership of it here.
        std::unique_ptr<HLChannelDataConverter> conv(list.converters().first());

        // The caller's vector stays as it was: the block detaches its shared samples.
        const QVector<double> shared = in;
        HLChannelAnalogData block(HLRelTime(), HLRelTime(), shared);
        HLErrorStdTracker errors;
        conv->process(block, &errors);
        QCOMPARE(shared, in);
        QCOMPARE(block.samples().size(), out.size());
        // Plain equality comes first because qFuzzyCompare() fails for two infinities, whose
        // difference is NaN.
        for (int i = 0; i < out.size(); ++i)
            QVERIFY2(block.samples().at(i) == out.at(i) || qFuzzyCompare(block.samples().at(i), out.at(i)),
                     qPrintable(QString::number(i)));

        // Later edits do not reach a converter already made.
        if (auto *linear = qobject_cast<HLDataConverterLinearConfig *>(config.get())) {
            // The run-time converter works with the coefficients it was made with. For K 2 and B
            // -3, input 5 must still give 4 after K becomes 100. A new block is needed, since the
            // first one was overwritten by its results.
            linear->setCoefK(100);
            HLChannelAnalogData again(HLRelTime(), HLRelTime(), in);
            conv->process(again, &errors);
            QVERIFY(qFuzzyCompare(again.samples().first(), out.first()));
        }
    }

    // The measuring kinds against reference values; tol is absolute, in the output unit.
    void measuringKinds_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("inUnit");
        QTest::addColumn<double>("in");
        QTest::addColumn<double>("out");
        QTest::addColumn<double>("tol");
        // The current is U / R; 5 V giving 0.005 A corresponds to a default of 1000 ohm.
        QTest::newRow("shunt defaults") << QByteArray(R"({"Type": "current_shunt"})") << "voltage_V" << 5.0 << 0.005
                                        << 1e-15;
        // The nominal pair sets the ratio: 37.5 mV is half of 75 mV, so half of 75 A, which is
        // 37500 in the requested mA.
        QTest::newRow("shunt 75 mV at 75 A, mV in, mA out")
            << QByteArray(R"({"Type": "current_shunt", "Mode": "UInom", "ManualOut": {"Unit": {"UnitID": "cur_mA"}}})")
            << "voltage_mV" << 37.5 << 37500.0 << 1e-9;
        QTest::newRow("shunt nominal, V in") << QByteArray(R"({"Type": "current_shunt", "Mode": "UInom"})")
                                             << "voltage_V" << 0.075 << 75.0 << 1e-12;
        // Division by a zero resistance is expected to give infinity, not an error or a skipped
        // sample.
        QTest::newRow("shunt R 0") << QByteArray(R"({"Type": "current_shunt", "R": {"ohm": 0}})") << "voltage_V"
                                   << 1.0 << double(INFINITY) << 0.0;
        QTest::newRow("shunt NaN") << QByteArray(R"({"Type": "current_shunt"})") << "voltage_V" << double(NAN)
                                   << double(NAN) << 0.0;
        const QByteArray pt100 = R"({"Type": "rtd", "RTD": {"Type": "rtd_platinum0385", "NominalR": 100}})";
        // For platinum 0.00385, W(100) = 1 + 0.39083 - 0.005775 = 1.385055, times 100 ohm. The
        // next row feeds the same resistance in kohm, so the input unit has to be taken into
        // account.
        QTest::newRow("rtd Pt100 at 100 C") << pt100 << "resistance_ohm" << 138.5055 << 100.0 << 1e-3;
        QTest::newRow("rtd Pt100 in kohm") << pt100 << "resistance_kohm" << 0.1385055 << 100.0 << 1e-3;
        // A ratio of 0.05 is below the curve, and a finite temperature is expected all the same.
        QTest::newRow("rtd Pt100 below the curve") << pt100 << "resistance_ohm" << 5.0 << -219.523 << 1e-3;
        QTest::newRow("rtd NaN") << pt100 << "resistance_ohm" << double(NAN) << double(NAN) << 0.0;
        // The defaults are copper with 100 ohm: 1 + 4.28e-3 * 100 = 1.428, so 142.8 ohm is 100 C.
        QTest::newRow("rtd copper 100") << QByteArray(R"({"Type": "rtd"})") << "resistance_ohm" << 142.8 << 100.0
                                        << 1e-9;
        // 50 / 0 gives an infinite ratio, yet the result stays finite: 233.645 C is where 1 +
        // 4.28e-3 * t reaches 2.
        QTest::newRow("rtd R0 0") << QByteArray(R"({"Type": "rtd", "RTD": {"NominalR": 0}})") << "resistance_ohm"
                                  << 50.0 << 233.645 << 1e-3;
        // Thermocouples against the reference tables of the standard, within 0.06 C.
        const QByteArray kAt0 = R"({"Type": "TC", "TC": {"ColdJuncTemp": {"Value": 0}}})";
        // Without a stored junction temperature, 25 C applies.
        const QByteArray kAt25 = R"({"Type": "TC"})";
        QTest::newRow("TC K, junction 0 C") << kAt0 << "voltage_mV" << 20.644 << 500.0 << 0.06;
        QTest::newRow("TC K in V") << kAt0 << "voltage_V" << 0.020644 << 500.0 << 0.06;
        // Type K gives 1.000 mV at 25 C, which is added to the measured voltage: 19.644 + 1.000 =
        // 20.644 mV, the table value for 500 C.
        QTest::newRow("TC K, junction 25 C") << kAt25 << "voltage_mV" << 19.644 << 500.0 << 0.06;
        QTest::newRow("TC K, 0 mV at 25 C") << kAt25 << "voltage_mV" << 0.0 << 25.0 << 0.06;
        // The junction voltage is added for negative input too: -4.554 + 1.000 = -3.554 mV, which
        // is -100 C.
        QTest::newRow("TC K, -4.554 mV at 25 C") << kAt25 << "voltage_mV" << -4.554 << -100.0 << 0.06;
        // Beyond the top of the curve the result stays near its upper end and does not grow with
        // the voltage.
        QTest::newRow("TC K above the curve") << kAt25 << "voltage_mV" << 60.0 << 1372.04 << 0.01;
        QTest::newRow("TC B, junction 25 C")
            << QByteArray(R"({"Type": "TC", "TC": {"Type": "tc_b"}})") << "voltage_mV" << 4.836831 << 1000.0 << 0.06;
        // A junction below zero contributes a negative voltage, -0.995 mV at -20 C, so the
        // measured voltage is higher than the table's 27.393 mV by that amount.
        QTest::newRow("TC J, junction -20 C")
            << QByteArray(R"({"Type": "TC", "TC": {"Type": "tc_j", "ColdJuncTemp": {"Value": -20}}})") << "voltage_mV"
            << 27.393 + 0.995 << 500.0 << 0.06;
        // Zero voltage means both ends are equally warm, so the result is the junction temperature
        // itself.
        QTest::newRow("TC L, 0 mV at 25 C")
            << QByteArray(R"({"Type": "TC", "TC": {"Type": "tc_l"}})") << "voltage_mV" << 0.0 << 25.0 << 1e-6;
        QTest::newRow("TC NaN") << kAt25 << "voltage_mV" << double(NAN) << double(NAN) << 0.0;
    }
    void measuringKinds()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, inUnit);
        QFETCH(double, in);
        QFETCH(double, out);
        QFETCH(double, tol);
        HLConfig cfg;
        TstConvContext ctx;
        TstDescr input(&cfg, HLChannelDataTypes::analog(), 0.001);
        input.unit = &Acq::UnitsStorage::loadUnit(QJsonObject{{"UnitID", inUnit}}, Acq::Units::Special::unknown());
        // An id that cannot be loaded falls back to the unknown unit; this check stops a mistyped
        // table entry from being tested with that unit.
        QCOMPARE(input.unit->id(), inUnit);
        AcqError err;
        std::unique_ptr<HLConfigChannelDataConverter> config(
            HLDataConverterPlugin::createConfig(AxwTest::parseJson(stored), &input, &ctx, err));
        QVERIFY(config);
        HLChannelDataConverterList list;
        list.appendConverters(config.get());
        QCOMPARE(list.converters().size(), 1);
        std::unique_ptr<HLChannelDataConverter> conv(list.converters().first());
        HLChannelAnalogData block(HLRelTime(), HLRelTime(), QVector<double>{in});
        HLErrorStdTracker errors;
        conv->process(block, &errors);
        const double got = block.samples().first();
        // NaN and infinity need their own branches: NaN is unequal to itself, and infinity minus
        // infinity is NaN, so the tolerance check would fail in both cases.
        if (std::isnan(out))
            QVERIFY2(std::isnan(got), qPrintable(QString::number(got)));
        else if (std::isinf(out))
            QCOMPARE(got, out);
        else
            QVERIFY2(std::fabs(got - out) <= tol, qPrintable(QStringLiteral("%1").arg(got, 0, 'g', 12)));
    }

    // Thermometers against the standard's forward functions W(t) = R(t) / R0, over the types' ranges.
    void rtdAgainstStandard_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("r0");
        QTest::addColumn<double>("t");
        for (double t : {-180.0, -50.0, 0.0, 100.0, 200.0})
            QTest::addRow("copper %g", t) << "rtd_copper" << 50.0 << t;
        // 50 and 150 lie on either side of 100 C, where the nickel formula gains its cubic term.
        for (double t : {-60.0, 50.0, 100.0, 150.0, 180.0})
            QTest::addRow("nickel %g", t) << "rtd_nickel" << 100.0 << t;
        // 850 C lies a hair above the 0.00391 curve's top ratio.
        for (double t : {-200.0, -100.0, -20.0, 100.0, 400.0, 800.0}) {
            QTest::addRow("platinum 0.00385 %g", t) << "rtd_platinum0385" << 100.0 << t;
            // The nominal resistance differs from the 0.00385 rows, so a result that ignored R0
            // would be far off.
            QTest::addRow("platinum 0.00391 %g", t) << "rtd_platinum0391" << 1000.0 << t;
        }
        QTest::addRow("platinum 0.00385 850") << "rtd_platinum0385" << 100.0 << 850.0;
    }
    void rtdAgainstStandard()
    {
        QFETCH(QString, type);
        QFETCH(double, r0);
        QFETCH(double, t);
        double w = 0;
        if (type == "rtd_copper") {
            // Linear from zero upwards; the extra terms apply below zero. At 100 C the ratio is
            // 1.428, which the 50 ohm element turns into 71.4 ohm.
            w = t >= 0 ? 1 + 4.28e-3 * t : 1 + 4.28e-3 * t - 6.2032e-7 * t * (t + 6.7) + 8.5154e-10 * t * t * t;
        } else if (type == "rtd_nickel") {
            // The cubic term has the factor t - 100, so it starts from zero at 100 C and the curve
            // has no step there.
            w = 1 + 5.4963e-3 * t + 6.7556e-6 * t * t + (t >= 100 ? 9.2004e-9 * (t - 100) * t * t : 0);
        } else {
            const bool pt385 = type == "rtd_platinum0385";
            const double a = pt385 ? 3.9083e-3 : 3.969e-3;
            const double b = pt385 ? -5.775e-7 : -5.841e-7;
            const double c = pt385 ? -4.183e-12 : -4.330e-12;
            // The c term belongs to negative temperatures only and is zero at t = 0, so both
            // branches meet at W = 1.
            w = 1 + a * t + b * t * t + (t < 0 ? c * (t - 100) * t * t * t : 0);
        }
        HLConfig cfg;
        TstConvContext ctx;
        TstDescr input(&cfg, HLChannelDataTypes::analog(), 0.001);
        input.unit = &Acq::Units::Resistance::ohm();
        AcqError err;
        std::unique_ptr<HLConfigChannelDataConverter> config(HLDataConverterPlugin::createConfig(
            QJsonObject{{"Type", "rtd"}, {"RTD", QJsonObject{{"Type", type}, {"NominalR", r0}}}}, &input, &ctx, err));
        HLChannelDataConverterList list;
        list.appendConverters(config.get());
        QCOMPARE(list.converters().size(), 1);
        std::unique_ptr<HLChannelDataConverter> conv(list.converters().first());
        // The forward formula supplies the resistance and the converter has to invert it back to
        // t, within 0.005 C.
        HLChannelAnalogData block(HLRelTime(), HLRelTime(), QVector<double>{w * r0});
        HLErrorStdTracker errors;
        conv->process(block, &errors);
        QVERIFY2(std::fabs(block.samples().first() - t) < 0.005, qPrintable(QString::number(block.samples().first())));
    }

    // A channel of each measuring kind through an ADC source: each block converted by its own chain.
    void measuringKindsThroughAdcSource()
    {
        HLConfig cfg;
        TstConvContext ctx;
        TstDescr volts(&cfg, HLChannelDataTypes::analog(), 0.001);
        TstDescr ohms(&cfg, HLChannelDataTypes::analog(), 0.001);
        ohms.unit = &Acq::Units::Resistance::ohm();
        TstDescr millivolts(&cfg, HLChannelDataTypes::analog(), 0.001);
        millivolts.unit = &Acq::Units::Voltage::mV();
        HLConfigChannelDataConvertersChain shunt(&volts, &ctx);
        HLConfigChannelDataConvertersChain rtd(&ohms, &ctx);
        HLConfigChannelDataConvertersChain tc(&millivolts, &ctx);
        AcqError err;
        shunt.insertStoredConverter(AxwTest::parseJson(R"({"Type": "current_shunt", "Mode": "UInom"})"), -1, err);
        rtd.insertStoredConverter(AxwTest::parseJson(R"({"Type": "rtd", "RTD": {"Type": "rtd_platinum0385"}})"), -1,
                                  err);
        tc.insertStoredConverter(AxwTest::parseJson(R"({"Type": "TC"})"), -1, err);
        // One check covers all three insertions, which share the error object.
        QVERIFY(err.isSuccess());

        HLErrorStdTracker errors;
        // The entries are in the order of the blocks passed to processAdcData(), so block 0 meets
        // the shunt chain, block 1 the thermometer and block 2 the thermocouple. The chains are
        // declared earlier and so outlive the source.
        HLAdcDataSource source({{nullptr, &shunt, 0}, {nullptr, &rtd, 1}, {nullptr, &tc, 2}}, false, &errors);
        QList<HLChannelDataConstList> received;
        QObject::connect(&source, &HLChannelsDataSource::chDataReceived,
                         [&received](const HLChannelDataConstList &l) { received << l; });
        const auto block = [](QVector<double> v) -> HLChannelDataPtr {
            return HLChannelDataPtr(new HLChannelAnalogData(HLRelTime(), HLRelTime::fromMs(1), v));
        };
        source.processAdcData({block({0.075, -0.0375}), block({100, 138.5055}), block({0, 19.644})});
        // Three channels arrive together in one signal, not in one signal each.
        QCOMPARE(received.size(), 1);
        // Per channel: 0.075 V is the nominal 75 A and -0.0375 V half of it reversed; 100 and
        // 138.5055 ohm are 0 and 100 C; 0 and 19.644 mV with a 25 C junction are 25 and 500 C.
        const QVector<double> expected[] = {{75, -37.5}, {0, 100}, {25, 500}};
        for (int ch = 0; ch < 3; ++ch) {
            const auto &out = static_cast<const HLChannelAnalogData &>(*received.first().at(ch)).samples();
            // The 0.06 limit is the thermocouple tolerance from the table above, applied here to
            // the other two channels as well.
            for (int i = 0; i < 2; ++i)
                QVERIFY2(std::fabs(out.at(i) - expected[ch].at(i)) < 0.06, qPrintable(QString::number(out.at(i))));
        }
    }
};

AXW_TEST_CLASS(TestSimpleRunTimeConverters)
#include "tst_simpleconverters.moc"
