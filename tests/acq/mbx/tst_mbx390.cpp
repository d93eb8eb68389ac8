/*
 * Tests the MBX390 code at two levels with Qt Test. The configuration tests set or load values in
 * memory and read back rates, filters, availability and JSON, with no crate involved. The device
 * tests run on the simulated crate that the JSON rig describes: they open a slot, mostly configure
 * it, then read data or tare, and check results, error codes and the simulator's call log. Rates
 * are read after update(), and a fault is injected before the call that should meet it. Both test
 * classes carry Q_OBJECT in a .cpp, hence the .moc include at the end.
 */
#include "acq/core/acqstderrors.h"
#include "acq/core/acqunits.h"
#include "acq/mbx/acqmbxsyncmarksrecvconfig.h"
#include "acq/mbx/mbx370/acqmbx370config.h"
#include "acq/mbx/mbx390/acqmbx390.h"
#include "acq/mbx/mbx390/acqmbx390config.h"
#include "acq/mbx/mbx390/acqmbx390typeinfo.h"
#include "tests/acq/mbx/mbxmoduletest.h"
#include "tests/common/axwtest.h"

#include <QJsonArray>

#include <cmath>
#include <complex>

using namespace Acq;
using namespace MbxModuleTest;

namespace {

// Slot 7 has a known module type, its own BIOS version and inputs on channels 0 and 2. Slot 8
// exercises the fallbacks: type 7 matches no modification, no BIOS version is given, and its
// partial calibration mask of 1 lets the simulated library calibrate only bit 0.
const char *const rig390 = R"({ "servers": [ { "address": "127.0.0.1", "port": 11111, "crates": [
  { "serial": "C390", "type": 30, "modules": [
    { "slot": 7, "type": "MBX390", "serial": "390-1", "moduleType": 2, "biosVersion": "4.1",
      "channels": [ { "channel": 0, "type": "const", "value": 0.005 },
                    { "channel": 2, "type": "const", "value": -0.0125 } ] },
    { "slot": 8, "type": "MBX390", "serial": "390-2", "moduleType": 7, "partialCalibrationMask": 1 } ] } ] } ] })";

// A tare point that is neither zero nor scale, so that refusedRequests can ask the module for a
// point it does not know.
class OtherPoint : public DevAdcTarePoint
{
public:
    QString id() const override { return QStringLiteral("mid"); }
    QString displayName() const override { return id(); }
};

// Magnitude of a Q15 filter's response at f Hz for a 7680 Hz input, summed term by term.
double gainAt(const QVector<qint16> &coefs, double f)
{
    // Each coefficient is divided by 32768 to undo the Q15 scaling and turned by its delay of n
    // samples at 7680 Hz. At 0 Hz every turn is 1, so the result is simply the coefficient sum
    // over 32768.
    std::complex<double> sum = 0;
    for (int n = 0; n < coefs.size(); ++n)
        sum += double(coefs[n]) / 32768.0 * std::polar(1.0, -2 * M_PI * f / 7680.0 * n);
    return std::abs(sum);
}

} // namespace

// The MBX390 configuration: frequencies, filters, availability and the stored form.
class TestMBX390Config : public QObject
{
    Q_OBJECT
private slots:
    // In med4ch the 7680 Hz input rate is divided by the decimation of the FIR: 7680 / 11 is about
    // 698.18 Hz and 7680 / 40 is 192 Hz. The high4ch and high8ch rows name a real filter on
    // purpose, because their 150.15 and 3.4 Hz must not be divided by it.
    void effectiveFrequency_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("fir");
        QTest::addColumn<double>("freq");
        QTest::newRow("med4ch") << "med4ch"
                                << "" << 7680.0;
        QTest::newRow("med4ch fir d11") << "med4ch"
                                        << "fir_d11_f258" << 7680.0 / 11;
        QTest::newRow("med4ch fir d40") << "med4ch"
                                        << "fir_d40_f25" << 192.0;
        QTest::newRow("high4ch ignores filters") << "high4ch"
                                                 << "fir_d5_f675" << 150.15;
        QTest::newRow("high8ch ignores filters") << "high8ch"
                                                 << "fir_d11_f258" << 3.4;
    }
    void effectiveFrequency()
    {
        QFETCH(QString, mode);
        QFETCH(QString, fir);
        QFETCH(double, freq);
        MBX390Config cfg;
        // An empty name becomes a disabled FIR with an empty ID, so the row without a filter takes
        // the same load path as the others.
        QJsonObject adc{{"AcqMode", mode}, {"FIR", QJsonObject{{"Enabled", !fir.isEmpty()}, {"ID", fir}}}};
        cfg.mbx390AdcConfig()->load(adc);
        // Loading only stores the settings; the rates below are read after the whole configuration
        // has been recomputed.
        cfg.update();
        QCOMPARE(cfg.adcConfig()->adcFreq(), freq);
        QCOMPARE(cfg.adcConfig()->adcChFreq(), freq);
        // The sync mark receiver has to run at the decimated rate as well, otherwise marks and
        // samples would no longer line up one to one.
        QCOMPARE(cfg.mbxSyncMarksRecvConfig()->recvFreq(), freq);
    }

    // Each cut-off lies below half the decimated rate, which keeps the passband clear of folding.
    // For d11 that half is 698.18 / 2, about 349 Hz, against 258 Hz; for d5 it is 1536 / 2 = 768
    // Hz against 675 Hz. Keep this relation when a table is changed.
    void firTables_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("taps");
        QTest::addColumn<int>("decimation");
        QTest::addColumn<double>("cutoff");
        QTest::newRow("d40") << "fir_d40_f25" << 229 << 40 << 25.0;
        QTest::newRow("d24") << "fir_d24_f70" << 225 << 24 << 70.0;
        QTest::newRow("d11") << "fir_d11_f258" << 217 << 11 << 258.0;
        QTest::newRow("d7") << "fir_d7_f456" << 221 << 7 << 456.0;
        QTest::newRow("d5") << "fir_d5_f675" << 229 << 5 << 675.0;
    }
    // Each table is a symmetric Q15 low-pass: unity at 0 Hz, about half at its cut-off, and at least 40 dB down past
    // the transition band of its length.
    void firTables()
    {
        QFETCH(QString, id);
        QFETCH(int, taps);
        QFETCH(int, decimation);
        QFETCH(double, cutoff);
        const MBX390Filter *f = MBX390Filter::fir(id);
        // An unknown ID gives a null pointer, and QVERIFY leaves the test here before the pointer
        // is used.
        QVERIFY(f);
        QCOMPARE(f->coefs.size(), taps);
        QCOMPARE(f->decimation, decimation);
        QCOMPARE(f->cutoffHz, cutoff);
        QVERIFY(!f->isIir);
        QCOMPARE(f->inputRate, 7680.0);
        int sum = 0;
        for (int i = 0; i < taps; ++i) {
            // Mirror symmetry gives the filter linear phase: all frequencies are delayed alike by
            // (taps - 1) / 2 input samples, which is 108 for the 217 taps of d11.
            QCOMPARE(f->coefs[i], f->coefs[taps - 1 - i]);
            sum += f->coefs[i];
        }
        // 32768 stands for 1.0 in Q15. The tolerance of 2 leaves room for coefficients rounded to
        // integers and amounts to a gain error of about 0.00006, far inside the 0.001 allowed on
        // the next line.
        QVERIFY(std::abs(sum - 32768) <= 2);
        QVERIFY(std::fabs(gainAt(f->coefs, 0) - 1) < 1e-3);
        // Between -6 and -3 dB at the cut-off (the 25 Hz table is as narrow as its length allows).
        const double atCutoff = gainAt(f->coefs, cutoff);
        QVERIFY2(atCutoff > 0.45 && atCutoff < 0.75, qPrintable(QString::number(atCutoff)));
        // The transition band narrows as the filter gets longer, so the start of the stop band
        // depends on the tap count. For d11 it is 258 + 3.5 * 7680 / 217, about 382 Hz; for d40 it
        // is 25 + 3.5 * 7680 / 229, about 142 Hz.
        const double stop = cutoff + 3.5 * 7680.0 / taps;
        // The scan ends at 3840 Hz, half the input rate, because the response of real coefficients
        // repeats mirrored above it. A gain of 0.01 is the 40 dB limit.
        for (double fr = stop; fr < 3840; fr += 7.3)
            QVERIFY2(gainAt(f->coefs, fr) < 0.01, qPrintable(QString::number(fr)));
    }

    // Filters are chosen by ID and held as pointers to shared table entries, so a loaded copy must
    // point at the same entry and not merely at equal coefficients. An ID that cannot be used
    // clears the choice instead of keeping the previous one.
    void filterSelection()
    {
        MBX390AdcConfig adc;
        adc.adcSetDspFIR(QStringLiteral("fir_d7_f456"));
        adc.adcSetDspIIR(QStringLiteral("iir_default"));
        QJsonObject obj;
        adc.save(obj);
        QCOMPARE(obj["FIR"].toObject(), (QJsonObject{{"Enabled", true}, {"ID", "fir_d7_f456"}}));
        QCOMPARE(obj["IIR"].toObject(), (QJsonObject{{"Enabled", true}, {"ID", "iir_default"}}));
        MBX390AdcConfig copy;
        copy.load(obj);
        QCOMPARE(copy.adcDspFIR(), MBX390Filter::fir(QStringLiteral("fir_d7_f456")));
        QCOMPARE(copy.adcDspIIR(), &MBX390Filter::iirDefault());
        QCOMPARE(MBX390Filter::iirDefault().coefs, (QVector<qint16>{21634, 23447, 5756, -11884, -6169}));

        adc.adcSetDspFIR(QStringLiteral("fir_unknown"));
        // The ID exists, but it names a FIR, so the IIR setter must refuse it and drop the
        // iir_default chosen earlier.
        adc.adcSetDspIIR(QStringLiteral("fir_d7_f456"));
        QVERIFY(!adc.adcDspFIR());
        QVERIFY(!adc.adcDspIIR());
        adc.save(obj);
        // The same object is saved into again, so this also shows that the whole FIR entry is
        // replaced and the old ID does not linger.
        QCOMPARE(obj["FIR"].toObject(), (QJsonObject{{"Enabled", false}}));
        // The copy still holds both filters at this point. An unknown ID leaves no filter even
        // when enabled, and a valid ID leaves none when disabled.
        copy.load(QJsonObject{{"FIR", QJsonObject{{"Enabled", true}, {"ID", "nope"}}},
                              {"IIR", QJsonObject{{"Enabled", false}, {"ID", "iir_default"}}}});
        QVERIFY(!copy.adcDspFIR());
        QVERIFY(!copy.adcDspIIR());
    }

    // Loads a deliberately incomplete channel list to pin the defaults, then checks that saving
    // and loading lose nothing.
    void storedChannels()
    {
        MBX390AdcConfig adc;
        adc.load(QJsonObject{
            {"AcqMode", "high8ch"},
            {"RefVal", "2.5"},
            {"CbrVal", "tare"},
            {"QbResistor", "custom"},
            {"Channels", QJsonArray{QJsonObject{{"Range", "u20"}, {"BridgeType", "qu"}}, QJsonObject{{"Range", "b10"}},
                                    QJsonObject{{"Enabled", true}, {"Range", "zz"}, {"BridgeType", "?"}}}}});
        QCOMPARE(adc.adcAcqMode(), MBX390AdcConfig::High8Ch);
        QCOMPARE(adc.adcRefValue(), MBX390AdcConfig::Ref2p5);
        QCOMPARE(adc.adcCbrMode(), MBX390AdcConfig::CbrTare);
        QCOMPARE(adc.adcQuarterBridgeResistor(), MBX390AdcConfig::QbCustom);
        // Without "Enabled" only channel 0 is on.
        QVERIFY(adc.adcChEnabled(0));
        QVERIFY(!adc.adcChEnabled(1));
        QVERIFY(adc.adcChEnabled(2));
        QCOMPARE(adc.adcChRange(0), MBX390AdcConfig::U20);
        // The unreadable "zz" and "?" fall back to the b80 range and the full bridge, while the
        // channel's valid "Enabled" still counts.
        QCOMPARE(adc.adcChRange(2), MBX390AdcConfig::B80);
        QCOMPARE(adc.adcChBridgeType(2), MBX390AdcConfig::BridgeFull);
        // The stored array has three entries; a channel beyond them is off and takes the default
        // range.
        QVERIFY(!adc.adcChEnabled(5));
        QCOMPARE(adc.adcChRange(5), MBX390AdcConfig::B80);
        // Channel 0 alone, stored as "qu", is enough to make this true.
        QVERIFY(adc.adcHasQuarterBridgeCh());
        QCOMPARE(adc.adcChRangeMinVal(0), 0.0);
        QCOMPARE(adc.adcChRangeMaxVal(0), 20.0);
        QCOMPARE(adc.adcChRangeMinVal(1), -10.0);
        // Range limits are in millivolts but samples are in volts, so the limit 20.0 of u20
        // corresponds to a reading of 0.020.
        QCOMPARE(&adc.adcChUnit(0), &Units::Voltage::mV());
        QCOMPARE(&adc.adcChDataUnit(0), &Units::Voltage::V());

        QJsonObject obj;
        adc.save(obj);
        MBX390AdcConfig copy;
        copy.load(obj);
        QJsonObject again;
        copy.save(again);
        // Comparing the second save with the first covers every stored key, including those not
        // checked one by one above.
        QCOMPARE(again, obj);
    }

    // In these rows user calibration needs a high mode, and on the base modification also the 5 V
    // reference. Fabric scale is missing only for the base modification at 2.5 V; M-1 and M-2 keep
    // it there. The numbers are cast to the enums in the test.
    void availability_data()
    {
        QTest::addColumn<int>("mod");
        QTest::addColumn<int>("acq");
        QTest::addColumn<int>("ref");
        QTest::addColumn<bool>("user");
        QTest::addColumn<bool>("fabricScale");
        QTest::newRow("base, med4ch, 5 V") << 0 << 0 << 0 << false << true;
        QTest::newRow("base, high4ch, 5 V") << 0 << 1 << 0 << true << true;
        QTest::newRow("base, high4ch, 2.5 V") << 0 << 1 << 1 << false << false;
        QTest::newRow("M-1, high8ch, 2.5 V") << 1 << 2 << 1 << true << true;
        QTest::newRow("M-2, med4ch, 2.5 V") << 2 << 0 << 1 << false << true;
    }
    void availability()
    {
        QFETCH(int, mod);
        QFETCH(int, acq);
        QFETCH(int, ref);
        QFETCH(bool, user);
        QFETCH(bool, fabricScale);
        MBX390Config cfg;
        cfg.setDevTypeInfo(&MBX390TypeInfo::modification(MBX390TypeInfo::Modification(mod)));
        MBX390AdcConfig *adc = cfg.mbx390AdcConfig();
        adc->adcSetAcqMode(MBX390AdcConfig::AcqMode(acq));
        adc->adcSetRefValue(MBX390AdcConfig::RefValue(ref));
        QCOMPARE(adc->adcUserCbrAvailable(), user);
        QCOMPARE(adc->adcFabricScaleCbrAvailable(), fabricScale);
        QCOMPARE(adc->adcAltRefAvailable(), acq == 0);
        QCOMPARE(adc->adcChAvailable(3), true);
        // Channels 0 to 3 exist in each mode, but channel 4 is the first that needs the
        // eight-channel mode.
        QCOMPARE(adc->adcChAvailable(4), acq == 2);
    }

    void modifications()
    {
        const MBX390TypeInfo &def = MBX390TypeInfo::defaultTypeInfo();
        QCOMPARE(def.modificationName(), QStringLiteral("MBX390M-1"));
        QStringList names;
        for (const DeviceTypeInfo *t : def.modificationList())
            names << t->modificationName();
        // The list is compared in order and starts with the base modification, although the
        // default type is M-1.
        QCOMPARE(names, (QStringList{"MBX390", "MBX390M-1", "MBX390M-2"}));
        QVERIFY(def.qbResistorConfigurable());
        QVERIFY(!MBX390TypeInfo::modification(MBX390TypeInfo::M2).qbResistorConfigurable());
        QVERIFY(!MBX390TypeInfo::modification(MBX390TypeInfo::Base).fabricCbrAnyRef());
        QCOMPARE(MBX390AdcTareCoefs::scaleCoef().displayName(), QStringLiteral("Scale Ceof"));
        QCOMPARE(&MBX390AdcTareCoefs::offsetCoef().unit(), &Units::Digital::codes());
        QVERIFY(MBX390AdcTareOps::externalTare().needsTareSignals());
        QVERIFY(!MBX390AdcTareOps::reset().needsTareSignals());
    }
};

AXW_TEST_CLASS(TestMBX390Config)

// The MBX390 on the simulated crate: open, configure, data and hardware tare.
class TestMBX390Device : public QObject
{
    Q_OBJECT

    ModuleFixture<MBX390> m_fx;

    // Selects the module under test and opens it. The fixture keeps the pointer, so the other
    // helpers work on whichever slot was opened last.
    void openSlot(int slot)
    {
        m_fx.mod = module<MBX390>(m_fx.crate, slot);
        QVERIFY(m_fx.mod);
        AcqError err;
        m_fx.mod->open(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
    }

    // Channels 0 (b10, full bridge) and 2 (b20, quarter 350); med4ch with "fir_d11_f258".
    void configure(MBX390AdcConfig::RefValue ref = MBX390AdcConfig::Ref5)
    {
        MBX390Config cfg;
        MBX390AdcConfig *adc = cfg.mbx390AdcConfig();
        adc->adcSetChEnabled(0, true);
        adc->adcSetChEnabled(2, true);
        adc->adcSetChRange(0, MBX390AdcConfig::B10);
        adc->adcSetChRange(2, MBX390AdcConfig::B20);
        adc->adcSetChBridgeType(2, MBX390AdcConfig::BridgeQuarter);
        adc->adcSetQuarterBridgeResistor(MBX390AdcConfig::Qb350);
        adc->adcSetDspFIR(QStringLiteral("fir_d11_f258"));
        adc->adcSetCbrMode(MBX390AdcConfig::CbrFabric);
        adc->adcSetRefValue(ref);
        cfg.update();
        AcqError err;
        // The module receives a clone because cfg lives on the stack: a shared pointer to cfg
        // itself would try to delete it.
        m_fx.mod->configure(QSharedPointer<const DeviceConfig>(cfg.clone()), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
    }

    // Returns the mask of channels actually tared and leaves err to the caller, because QVERIFY
    // contains a plain return and cannot stand in a function that returns a value.
    quint32 tare(const DevAdcTareOp &op, const DevAdcTarePoint &point, quint32 mask, AcqError &err)
    {
        // A value that no test expects, so a path that forgets to write the mask cannot pass for
        // one that reports 0.
        quint32 done = 0xDEAD;
        m_fx.mod->adcTareExec(&op, &point, mask, &done, err);
        return done;
    }

    double coef(int ch, const DevAdcTareCoefType &type)
    {
        DevAdcTareCoefs coefs;
        m_fx.mod->adcTareChCoefs(ch, coefs);
        const DevAdcTareCoef c = DevAdcTare::coef(coefs, &type);
        // NaN compares unequal to any expected number, so an invalid coefficient fails the test
        // even if its stored value happens to fit.
        return c.valid ? c.value : std::nan("");
    }

private slots:
    // Qt Test runs this before each test function and data row. No slot is opened here; the tests
    // choose slot 7 or 8 themselves.
    void init() { QVERIFY(m_fx.setUp(rig390, QStringLiteral("C390"), 0, false)); }
    void cleanup() { m_fx.tearDown(); }

    void openChoosesTheModification_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("modification");
        QTest::newRow("type 2") << 7 << "MBX390M-2";
        QTest::newRow("unknown type byte") << 8 << "MBX390M-1";
    }
    void openChoosesTheModification()
    {
        QFETCH(int, slot);
        QFETCH(QString, modification);
        openSlot(slot);
        const auto info = m_fx.mod->devInfo().dynamicCast<const MBX390Info>();
        QVERIFY(info);
        QCOMPARE(info->typeInfo()->modificationName(), modification);
        QJsonObject obj;
        info->save(obj);
        // Slot 8 names no BIOS version in the rig, so 3.2 is what the simulator reports by
        // default.
        QCOMPARE(obj["BiosVerStr"].toString(), slot == 7 ? QStringLiteral("4.1") : QStringLiteral("3.2"));
    }

    void openStopsAtTheFirstFailure()
    {
        m_fx.mod = module<MBX390>(m_fx.crate, 7);
        // Kept to show that a failed open leaves the same information object in place; the
        // comparison at the end is between pointers.
        const auto before = m_fx.mod->devInfo();
        HwSim::Fault f;
        f.call = QStringLiteral("MBX390_TestEEPROM");
        f.code = MBX390_ERR_EEPROM;
        HwSim::injectFault(f);
        AcqError err;
        m_fx.mod->open(err);
        QCOMPARE(err.code(), int(MBX390_ERR_EEPROM));
        QCOMPARE(err.text(), QStringLiteral("Ошибка проверки EEPROM модуля"));
        QCOMPARE(HwSim::callCount(QStringLiteral("MBX390_ReadUSR_Clb")), 0);
        QCOMPARE(m_fx.mod->devInfo(), before);
    }

    void configureAndRead()
    {
        openSlot(7);
        configure();
        const QString line = lastLogLine("MBX390_SetADCExpFlt");
        // The fir part reads on, decimation 11, 217 taps, which matches the row for fir_d11_f258
        // in firTables. The list lch has one entry for each of the two enabled channels.
        QVERIFY2(line.contains(QStringLiteral("acq=0 ref=1 cbr=2 alt=0 lch=[1 213] fir=1/11/217 iir=0/0")),
                 qPrintable(line));
        AcqError err;
        m_fx.mod->adcStart(err);
        QVERIFY(err.isSuccess());
        QVector<double> buf(100);
        int received = 0;
        m_fx.mod->adcGetData(buf.data(), buf.size(), 0, 1000, &received, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(received, 100);
        // Samples are interleaved in channel order: even places hold channel 0 and odd places
        // channel 2. The input of -12.5 mV on channel 2 would not fit into b10, which is why
        // configure gives that channel b20.
        for (int i = 0; i < 100; i += 2) {
            QVERIFY(std::fabs(buf[i] - 0.005) < 1e-8);
            QVERIFY(std::fabs(buf[i + 1] + 0.0125) < 1e-8);
        }
        // 50 samples at 7680 / 11 Hz.
        QCOMPARE(HwSim::nowNs(), qint64(std::ceil(50 * 11 / 7680.0 * 1e9)));
    }

    // The module keeps its run state itself: a close while the ADC runs ends it.
    void closeEndsTheRun()
    {
        openSlot(7);
        configure();
        AcqError err;
        m_fx.mod->adcStart(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QVERIFY(m_fx.mod->adcIsRunning());
        m_fx.mod->close();
        QVERIFY(!m_fx.mod->adcIsRunning());
    }

    // Both filters are selected, yet the logged call must carry zeros for them. This is the device
    // side of what effectiveFrequency checks for the computed rates.
    void highModesSendNoFilter()
    {
        openSlot(7);
        MBX390Config cfg;
        cfg.mbx390AdcConfig()->adcSetAcqMode(MBX390AdcConfig::High8Ch);
        cfg.mbx390AdcConfig()->adcSetChEnabled(6, true);
        cfg.mbx390AdcConfig()->adcSetDspFIR(QStringLiteral("fir_d11_f258"));
        cfg.mbx390AdcConfig()->adcSetDspIIR(QStringLiteral("iir_default"));
        cfg.update();
        AcqError err;
        m_fx.mod->configure(QSharedPointer<const DeviceConfig>(cfg.clone()), err);
        QVERIFY(err.isSuccess());
        QVERIFY(lastLogLine("MBX390_SetADCExpFlt")
                    .contains(QStringLiteral("acq=2 ref=1 cbr=0 alt=0 lch=[37] fir=0/0/0 iir=0/0")));
    }

    void tareOperationsPerPoint()
    {
        openSlot(7);
        configure(MBX390AdcConfig::Ref2p5);
        // Collects the IDs in list order, so the comparisons below fix the order of the operations
        // as well as their presence.
        auto ids = [this](const DevAdcTarePoint &p) {
            QStringList l;
            for (const DevAdcTareOp *op : m_fx.mod->adcTareOps(&p))
                l << op->id();
            return l;
        };
        // med4ch: no user calibration at zero; M-2 scales with any reference.
        QCOMPARE(ids(DevAdcTarePoints::zero()), (QStringList{"external", "reset"}));
        QCOMPARE(ids(DevAdcTarePoints::scale()), (QStringList{"external", "fabric", "reset"}));
    }

    void resetShowsNeutralCoefficients()
    {
        openSlot(7);
        configure();
        AcqError err;
        // Mask 0x5 is channels 0 and 2. The simulator gives them different offsets, 1000 and 1002,
        // so a mix-up of channels would show.
        QCOMPARE(tare(MBX390AdcTareOps::externalTare(), DevAdcTarePoints::zero(), 0x5, err), 0x5u);
        QVERIFY(err.isSuccess());
        QCOMPARE(coef(2, MBX390AdcTareCoefs::dacValue()), 6 * 2.5);
        QCOMPARE(coef(2, MBX390AdcTareCoefs::offsetCoef()), 1002.0);
        QCOMPARE(tare(MBX390AdcTareOps::externalTare(), DevAdcTarePoints::scale(), 0x1, err), 0x1u);
        QCOMPARE(coef(0, MBX390AdcTareCoefs::scaleCoef()), (5848298.0 + 10000) / 5848298.0);

        // Only channel 2 is reset, and channel 0 must keep its offset of 1000. Neutral means 0 for
        // the DAC value and the offset but 1 for the scale, which multiplies.
        QCOMPARE(tare(MBX390AdcTareOps::reset(), DevAdcTarePoints::zero(), 0x4, err), 0x4u);
        QVERIFY(err.isSuccess());
        QCOMPARE(coef(2, MBX390AdcTareCoefs::dacValue()), 0.0);
        QCOMPARE(coef(2, MBX390AdcTareCoefs::offsetCoef()), 0.0);
        QCOMPARE(coef(0, MBX390AdcTareCoefs::offsetCoef()), 1000.0);
        QCOMPARE(tare(MBX390AdcTareOps::reset(), DevAdcTarePoints::scale(), 0x1, err), 0x1u);
        QCOMPARE(coef(0, MBX390AdcTareCoefs::scaleCoef()), 1.0);
        // Four tares ran, two external and two resets, but the user calibration was written only
        // twice.
        QVERIFY(HwSim::callCount(QStringLiteral("MBX390_WriteUSR_Clb")) == 2);
    }

    void partialAndRefusedTare()
    {
        openSlot(8);
        configure();
        AcqError err;
        // The library does only its bit 0 (channel 0); channel 5 is not enabled.
        QCOMPARE(tare(MBX390AdcTareOps::fabricCoefs(), DevAdcTarePoints::zero(), 0x25, err), 0x1u);
        QVERIFY(err.isSuccess());
        QVERIFY(lastLogLine("MBX390_Calibrate").contains(QStringLiteral("mask=0x3 mode=0 flags=0 -> 0x1")));
        // With channel 5 alone nothing is left to do, which counts as success with an empty mask.
        QCOMPARE(tare(MBX390AdcTareOps::externalTare(), DevAdcTarePoints::zero(), 0x20, err), 0u);
        QVERIFY(err.isSuccess());

        HwSim::Fault f;
        f.call = QStringLiteral("MBX390_Load_Clb");
        // The partial code is expected to be tolerated: the tare of channel 2 below still
        // succeeds.
        f.code = MBX390_ERR_PARTIAL_CBR;
        HwSim::injectFault(f);
        // The fabric tare above has already logged a calibration, so the log is emptied to make
        // the count of 0 below speak for this one tare.
        HwSim::clearCallLog();
        QCOMPARE(tare(MBX390AdcTareOps::externalTare(), DevAdcTarePoints::scale(), 0x4, err), 0x4u);
        QVERIFY(err.isSuccess());
        QCOMPARE(HwSim::callCount(QStringLiteral("MBX390_Calibrate")), 0);

        f.call = QStringLiteral("MBX390_Calibrate");
        f.code = MBX_ERR_FAILED;
        HwSim::injectFault(f);
        // A real failure of the calibration passes the library's code through and reports no
        // channel as done.
        QCOMPARE(tare(MBX390AdcTareOps::externalTare(), DevAdcTarePoints::zero(), 0x1, err), 0u);
        QCOMPARE(err.code(), int(MBX_ERR_FAILED));
    }

    void refusedRequests()
    {
        openSlot(7);
        AcqError err;
        // A configuration of another module type is refused by its type, and the module can still
        // be configured properly afterwards.
        m_fx.mod->configure(QSharedPointer<const DeviceConfig>(new MBX370Config()), err);
        QCOMPARE(err.code(), StdErrors::invalidConfigType().code());

        configure();
        // Drops the refusal above, so that the code checked below can only come from the tare.
        err = AcqError();
        const OtherPoint mid;
        QCOMPARE(tare(MBX390AdcTareOps::externalTare(), mid, 0x1, err), 0u);
        QCOMPARE(err.code(), int(MBX_ERR_PARAM));
        QCOMPARE(err.text(), QStringLiteral("Неверный параметр"));
    }
};

AXW_TEST_CLASS(TestMBX390Device)

#include "tst_mbx390.moc"
