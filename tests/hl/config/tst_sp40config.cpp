/*
 * Checks the converter configuration of the sp40 kind: which signals it is offered for, how stored
 * JSON is read and written back, how its default name is built and how edits spread to its output
 * and signals. Qt Test runs each slot that has a matching _data slot once per row, and QFETCH
 * pulls in that row's values. Every test builds its own input descriptor and, where needed, its
 * own converter, while the root configuration and the input context are shared by the whole class.
 */
#include "acq/core/acqerror.h"
#include "acq/core/acqunits.h"
#include "acq/sp40/acqsp40.h"
#include "acq/sp40/acqsp40typeinfo.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigdatameasmode.h"
#include "hl/config/converters/hlconfigtransducertedsaccess.h"
#include "hl/config/converters/hldataconverterplugin.h"
#include "hl/config/converters/hldataconvertersp40config.h"
#include "hl/config/hlconfig.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestjson.h"

#include <QSignalSpy>

#include <memory>

namespace {

// An analog input that may carry the ICP measurement mode.
class IcpDescr final : public TstDescr
{
public:
    IcpDescr(HLConfig *root, bool icp)
        : TstDescr(root, HLChannelDataTypes::analog(), 0.001)
    {
        // Without the flag no ICP mode is added, which gives the input that the plugin must turn
        // down.
        if (icp)
            modes << new HLDataMeasModeICPConfig(root, this);
    }
};

// Stands in for the shared context when a row needs an output signal; the direction is what sets
// the case apart.
class OutContext final : public HLConfigDataConverterContext
{
public:
    QString contextKey() const override { return QStringLiteral("ctx_test"); }
    const HLConfigChannelDirection &direction() const override { return HLConfigChannelDirections::output(); }
};

// Looked up by id among the registered plugins, so the pointer can be compared directly with an
// entry of plugins().
const HLDataConverterPlugin *sp40Kind()
{
    return HLDataConverterPlugin::findPlugin(HLDataConverterPlugin::sp40Id());
}

// The type a converter is expected to have when the stored data names none or an unknown one, and
// the one a newly made converter starts with.
const Acq::SP40TypeInfo &defType()
{
    return Acq::SP40TypeInfo::typeInfoU230Ch1();
}

} // namespace

class TestSp40Config : public QObject
{
    Q_OBJECT

    HLConfig m_root;
    TstConvContext m_ctx;

    // The cast gives null if the plugin builds another class. Callers declare the descriptor
    // before the converter, so the converter is destroyed first.
    std::unique_ptr<HLDataConverterSP40Config> make(HLConfigChannelDataDescr *in)
    {
        return std::unique_ptr<HLDataConverterSP40Config>(
            qobject_cast<HLDataConverterSP40Config *>(sp40Kind()->createConverterConfig(in, &m_ctx)));
    }

private slots:
    void offeredForIcpVoltageInputs_data()
    {
        QTest::addColumn<bool>("icp");
        QTest::addColumn<bool>("current");
        QTest::addColumn<bool>("output");
        QTest::addColumn<bool>("offered");
        // The first row meets all conditions; each later row breaks exactly one of them, so a
        // failure points to the condition that is not honoured.
        QTest::newRow("icp voltage input") << true << false << false << true;
        QTest::newRow("without icp") << false << false << false << false;
        QTest::newRow("current input") << true << true << false << false;
        QTest::newRow("output signal") << true << false << true << false;
    }
    void offeredForIcpVoltageInputs()
    {
        QFETCH(bool, icp);
        QFETCH(bool, current);
        QFETCH(bool, output);
        QFETCH(bool, offered);
        IcpDescr in(&m_root, icp);
        if (current)
            in.unit = &Acq::Units::Current::mA();
        OutContext out;
        // The two context classes are unrelated siblings, so one branch must be cast to the base
        // for the conditional expression to have a common type.
        const HLConfigDataConverterContext *ctx = output ? static_cast<HLConfigDataConverterContext *>(&out) : &m_ctx;
        QCOMPARE(sp40Kind()->isApplicable(&in, ctx), offered);
        // Holds regardless of the row: the plugin comes last in the list of registered plugins.
        QCOMPARE(HLDataConverterPlugin::plugins().last(), sp40Kind());
        QCOMPARE(sp40Kind()->positionRequirement(), 1);
    }

    void loadAndSave_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<double>("sens");
        QTest::addColumn<bool>("readOnStart");
        const double def = defType().nominalSensitivity();
        const double i51 = Acq::SP40TypeInfo::typeInfoI5_1().nominalSensitivity();
        QTest::newRow("type alone") << QByteArray(R"({"Type": "sp40"})") << 2500 << "" << def << false;
        QTest::newRow("full") << QByteArray(R"({"Type": "sp40", "TEDS": {"ReadOnStart": true},
                                  "SP40": {"ModelID": 2501, "Serial": "77", "Sens": 0.008}})")
                              << 2501 << "77" << 0.008 << true;
        // With no stored sensitivity, the nominal value must come from the type that was loaded,
        // here 2502, and not from the default type.
        QTest::newRow("sensitivity of the type")
            << QByteArray(R"({"Type": "sp40", "SP40": {"ModelID": 2502}})") << 2502 << "" << i51 << false;
        // Code 9999 falls back to 2500, yet the serial "5" survives. ReadOnStart is the number 1
        // rather than a JSON boolean, so it must read as false.
        QTest::newRow("unknown type") << QByteArray(R"({"Type": "sp40", "TEDS": {"ReadOnStart": 1},
                                          "SP40": {"ModelID": 9999, "Serial": "5"}})")
                                      << 2500 << "5" << def << false;
    }
    void loadAndSave()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, code);
        QFETCH(QString, serial);
        QFETCH(double, sens);
        QFETCH(bool, readOnStart);
        IcpDescr in(&m_root, true);
        AcqError err;
        std::unique_ptr<HLConfigChannelDataConverter> loaded(
            HLDataConverterPlugin::createConfig(AxwTest::parseJson(stored), &in, &m_ctx, err));
        auto *conv = qobject_cast<HLDataConverterSP40Config *>(loaded.get());
        // Also catches a failed load, since casting a null pointer gives null; QVERIFY then leaves
        // the test before conv is used.
        QVERIFY(conv);
        QCOMPARE(conv->sensorType()->typeCode(), code);
        QCOMPARE(conv->sensorSerial(), serial);
        QCOMPARE(conv->sensitivity(), sens);
        QCOMPARE(conv->tedsSettings()->readTedsDataOnStart(), readOnStart);
        // Compares addresses, so the output must refer to the very unit object of the sensor type,
        // not merely an equal one.
        QCOMPARE(&conv->outDataDescr()->valueUnit(), &conv->sensorType()->inputUnit());
        QCOMPARE(conv->outDataDescr()->maxValue(), conv->sensorType()->inputMax());

        // Saving writes every key, including those absent from the input: the "type alone" row
        // comes back with ModelID 2500, an empty Serial and the nominal Sens. The unknown code
        // 9999 is likewise saved as 2500.
        const QJsonObject out = AxwTest::saved(*conv);
        QCOMPARE(out.value("Type").toString(), QStringLiteral("sp40"));
        QCOMPARE(out.value("TEDS").toObject(), QJsonObject({{"ReadOnStart", readOnStart}}));
        QCOMPARE(out.value("SP40").toObject(), QJsonObject({{"ModelID", code}, {"Serial", serial}, {"Sens", sens}}));
        std::unique_ptr<HLConfigChannelDataConverter> copy(conv->clone(&in, &m_ctx));
        QVERIFY(copy->isSame(*conv));
        // Flipping the flag on the copy alone shows that isSame covers the TEDS settings and that
        // the clone has its own; if they were shared, both would change and still compare equal.
        qobject_cast<HLDataConverterSP40Config *>(copy.get())->tedsSettings()->setReadTedsDataOnStart(!readOnStart);
        QVERIFY(!copy->isSame(*conv));
    }

    void defaultName_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("serial") << "1234"
                                << " (1234), Sens = 0.01";
        // An empty serial drops the parentheses as well, leaving the display name followed
        // directly by the sensitivity.
        QTest::newRow("no serial") << ""
                                   << ", Sens = 0.01";
    }
    void defaultName()
    {
        QFETCH(QString, serial);
        QFETCH(QString, suffix);
        IcpDescr in(&m_root, true);
        auto conv = make(&in);
        conv->setSensorSerial(serial);
        conv->setSensitivity(0.01);
        QCOMPARE(conv->defaultName(), defType().displayName() + suffix);
    }

    // A type change takes the type's standard record (no serial) and keeps the sensitivity; the output follows.
    // Taking a sensor's settings copies type, serial and sensitivity. Each edit marks the converter modified.
    void editsAndOutput()
    {
        IcpDescr in(&m_root, true);
        auto conv = make(&in);
        // Both values are set before the type change so that the cleared serial and the kept 0.02
        // can be told apart from initial values.
        conv->setSensorSerial(QStringLiteral("12"));
        conv->setSensitivity(0.02);
        // The spies are attached after the setup edits, so their counts start at the type change.
        QSignalSpy typeChanged(conv.get(), &HLDataConverterSP40Config::sensorTypeChanged);
        QSignalSpy unitChanged(conv->outDataDescr(), &HLConfigChannelDataDescr::valueUnitChanged);
        QSignalSpy text(conv.get(), &HLConfigChannelDataConverter::displayTextChanged);
        QSignalSpy modified(conv.get(), &HLStoredObject::modified);
        const auto &i5 = Acq::SP40TypeInfo::typeInfoI5_2();
        conv->setSensorType(&i5);
        QCOMPARE(conv->sensorType(), &i5);
        QCOMPARE(conv->sensorSerial(), QString());
        QCOMPARE(conv->sensitivity(), 0.02);
        QCOMPARE(typeChanged.count(), 1);
        QCOMPARE(unitChanged.count(), 1);
        QCOMPARE(&conv->outDataDescr()->valueUnit(), &i5.inputUnit());
        QCOMPARE(conv->outDataDescr()->minValue(), i5.inputMin());
        // Setting the same type again must be silent: the count of 1 covers both calls, and the
        // first one must announce its text change only once.
        conv->setSensorType(&i5);
        QCOMPARE(text.count(), 1);

        Acq::SP40 other(&Acq::SP40TypeInfo::typeInfoU230Ch2());
        other.setSerial(QStringLiteral("99"));
        other.setSensitivity(0.003);
        // Unlike a type change, this replaces the sensitivity too: 0.02 becomes 0.003.
        conv->setSensorInfo(other);
        QCOMPARE(conv->sensorType(), &Acq::SP40TypeInfo::typeInfoU230Ch2());
        QCOMPARE(conv->sensorSerial(), QStringLiteral("99"));
        QCOMPARE(conv->sensitivity(), 0.003);

        // The earlier edits have already emitted modified, so only a rise above this count proves
        // that a change in the nested TEDS settings reaches the converter.
        const int before = modified.count();
        conv->tedsSettings()->setReadTedsDataOnStart(true);
        QVERIFY(modified.count() > before);
        // Three edits were made that change something: type, sensor info and TEDS flag. The bound
        // is a minimum because one edit may emit more than once.
        QVERIFY(modified.count() >= 3);
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file
// rather than in a header.
AXW_TEST_CLASS(TestSp40Config)
#include "tst_sp40config.moc"
