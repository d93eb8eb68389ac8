#include "acq/core/acqunits.h"
#include "acq/core/acqunitsstorage.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/converters/hldataconverterlinearconfig.h"
#include "hl/config/converters/hldataconverterplugin.h"
#include "hl/config/converters/hldataconverterunitsconfig.h"
#include "hl/config/hlconfig.h"
#include "hl/core/hlerrortracker.h"
#include "hl/exec/blocks/hlchanneldata.h"
#include "hl/exec/blocks/hlchanneldataconverter.h"
#include "hl/exec/blocks/hlchanneldataconverterlist.h"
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
        QTest::newRow("linear K 2 B -3 on original")
            << QByteArray(R"({"Type": "linear", "Coefs": {"K": 2, "B": -3}})") << QVector<double>{5}
            << QVector<double>{4};
        QTest::newRow("linear points")
            << QByteArray(R"({"Type": "linear", "Mode": "points", "Points": [{"Phy": 0, "El": 1}, {"Phy": 20, "El": 5}]})")
            << QVector<double>{0, 1, 5} << QVector<double>{-5, 0, 20};
        QTest::newRow("exponential default") << QByteArray(R"({"Type": "dc_exponential"})")
                                             << QVector<double>{2, -1} << QVector<double>{100, 0.1};
        QTest::newRow("exponential base 0") << QByteArray(R"({"Type": "dc_exponential", "BaseVal": 0})")
                                            << QVector<double>{1, -1} << QVector<double>{0, INFINITY};
    }
    void convertBlocks()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QVector<double>, in);
        QFETCH(QVector<double>, out);
        HLConfig cfg;
        TstConvContext ctx;
        TstDescr input(&cfg, HLChannelDataTypes::analog(), 0.001);
        AcqError err;
        std::unique_ptr<HLConfigChannelDataConverter> config(
            HLDataConverterPlugin::createConfig(AxwTest::parseJson(stored), &input, &ctx, err));
        QVERIFY(config);
        HLChannelDataConverterList list;
        list.appendConverters(config.get());
        QCOMPARE(list.converters().size(), 1);
        std::unique_ptr<HLChannelDataConverter> conv(list.converters().first());

        // The caller's vector stays as it was: the block detaches its shared samples.
        const QVector<double> shared = in;
        HLChannelAnalogData block(HLRelTime(), HLRelTime(), shared);
        HLErrorStdTracker errors;
        conv->process(block, &errors);
        QCOMPARE(shared, in);
        QCOMPARE(block.samples().size(), out.size());
        for (int i = 0; i < out.size(); ++i)
            QVERIFY2(block.samples().at(i) == out.at(i) || qFuzzyCompare(block.samples().at(i), out.at(i)),
                     qPrintable(QString::number(i)));

        // Later edits do not reach a converter already made.
        if (auto *linear = qobject_cast<HLDataConverterLinearConfig *>(config.get())) {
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
        QTest::newRow("shunt defaults") << QByteArray(R"({"Type": "current_shunt"})") << "voltage_V" << 5.0 << 0.005
                                        << 1e-15;
        QTest::newRow("shunt 75 mV at 75 A, mV in, mA out")
            << QByteArray(R"({"Type": "current_shunt", "Mode": "UInom", "ManualOut": {"Unit": {"UnitID": "cur_mA"}}})")
            << "voltage_mV" << 37.5 << 37500.0 << 1e-9;
        QTest::newRow("shunt nominal, V in") << QByteArray(R"({"Type": "current_shunt", "Mode": "UInom"})")
                                             << "voltage_V" << 0.075 << 75.0 << 1e-12;
        QTest::newRow("shunt R 0") << QByteArray(R"({"Type": "current_shunt", "R": {"ohm": 0}})") << "voltage_V"
                                   << 1.0 << double(INFINITY) << 0.0;
        QTest::newRow("shunt NaN") << QByteArray(R"({"Type": "current_shunt"})") << "voltage_V" << double(NAN)
                                   << double(NAN) << 0.0;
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
        if (std::isnan(out))
            QVERIFY2(std::isnan(got), qPrintable(QString::number(got)));
        else if (std::isinf(out))
            QCOMPARE(got, out);
        else
            QVERIFY2(std::fabs(got - out) <= tol, qPrintable(QStringLiteral("%1").arg(got, 0, 'g', 12)));
    }
};

AXW_TEST_CLASS(TestSimpleRunTimeConverters)
#include "tst_simpleconverters.moc"
