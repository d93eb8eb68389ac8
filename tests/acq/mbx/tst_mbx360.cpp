/*
 * Checks a carrier module whose channels depend on the mezzanines plugged into it, run against a
 * simulated rig. The fixture loads the JSON rig and opens the crate before each test, but leaves
 * the module closed. A hardware test therefore opens the module first, which reads the mezzanines
 * and builds the type, then configures it, starts the ADC and reads. Two tests need no module
 * calls and work on information or configuration objects and their JSON form alone. Injected
 * faults and the simulator's call log show how far a failing open or configure got.
 */
#include "acq/core/acqunits.h"
#include "acq/mbx/acqmbxsyncmarksrecvconfig.h"
#include "acq/mbx/mbx360/acqmbx360.h"
#include "acq/mbx/mbx360/acqmbx360config.h"
#include "acq/mbx/mbx360/acqmbx360typeinfo.h"
#include "tests/acq/mbx/mbxmoduletest.h"
#include "tests/common/axwtest.h"

#include <QJsonArray>

#include <cmath>

using namespace Acq;
using namespace MbxModuleTest;

namespace {

// Each mezzanine slot s serves channels 2s and 2s+1: U10 in slot 0 gives channels 0 and 1, R100 in
// slot 1 gives channel 2, and slot 5 would give 10 and 11. The constant inputs are what the read
// tests expect back, so changing them changes those tests too.
const char *const rig360 = R"({ "servers": [ { "address": "127.0.0.1", "port": 11111, "crates": [
  { "serial": "C360", "type": 30, "modules": [
    { "slot": 10, "type": "MBX360", "serial": "360-4", "mcu32": 16909060, "pldVersion": 3,
      "mezzanines": [ { "slot": 0, "name": "U10", "serial": "MZ-10", "revision": "C", "values": [0.000002, 0.5] },
                      { "slot": 1, "name": "R100", "serial": "MZ-R", "values": [0.00001, 0] },
                      { "slot": 5, "name": "X77", "serial": "??" } ],
      "channels": [ { "channel": 0, "type": "const", "value": 3.25 },
                    { "channel": 1, "type": "const", "value": -7.5 },
                    { "channel": 2, "type": "const", "value": 47.0 } ] } ] } ] } ] })";

} // namespace

// The MBX360: mezzanines decide channels, ranges and units.
class TestMBX360 : public QObject
{
    Q_OBJECT

    ModuleFixture<MBX360> m_fx;

    // Starts the configured module and fills buf with values read from it.
    void startAndRead(QVector<double> &buf)
    {
        // The buffer size must be a multiple of the enabled channel count, because only whole
        // frames are delivered and the last check wants the buffer full. A failed check here
        // returns from this helper only, so callers must test currentTestFailed() before they use
        // buf.
        AcqError err;
        m_fx.mod->adcStart(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        int received = 0;
        m_fx.mod->adcGetData(buf.data(), buf.size(), 0, 2000, &received, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(received, buf.size());
    }

private slots:
    // The last argument keeps the module closed, so that a test can watch its first open or inject
    // a fault before a later one.
    void init() { QVERIFY(m_fx.setUp(rig360, QStringLiteral("C360"), 10, false)); }
    void cleanup() { m_fx.tearDown(); }

    void mezzaninesMakeTheType()
    {
        AcqError err;
        m_fx.mod->open(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        const auto info = m_fx.mod->devInfo().dynamicCast<const MBX360Info>();
        QVERIFY(info);
        // 16909060 is 0x01020304; each byte becomes one part of the version, the highest first.
        QCOMPARE(info->mcuVerStr(), QStringLiteral("1.2.3.4"));
        QCOMPARE(info->pldVer(), 3);
        // Mezzanine types and units are shared objects, so they are compared by address here and
        // below.
        QCOMPARE(info->mezzanines()[0].type, &MBX360MezzanineTypeInfo::U10());
        QCOMPARE(info->mezzanines()[0].revision, QStringLiteral("C"));
        QCOMPARE(info->mezzanines()[1].serial, QStringLiteral("MZ-R"));
        QVERIFY(!info->mezzanines()[5].type); // unknown name: empty
        QVERIFY(info->typeInfo()->isDynamic());

        const DevAdcConfig *adc = m_fx.mod->config()->adcConfig();
        QVERIFY(adc->adcChAvailable(0));
        QVERIFY(adc->adcChAvailable(1));
        QVERIFY(adc->adcChAvailable(2));
        QVERIFY(!adc->adcChAvailable(3)); // the resistance mezzanine has one channel
        QVERIFY(!adc->adcChAvailable(10));
        QCOMPARE(adc->adcChRangeMinVal(1), -10.0);
        QCOMPARE(&adc->adcChUnit(2), &Units::Resistance::ohm());
        QCOMPARE(adc->adcChRangeMaxVal(2), 100.0);
        // An unavailable channel still answers: it has the unknown unit and a range of zero.
        QCOMPARE(&adc->adcChUnit(3), &Units::Special::unknown());
        QCOMPARE(adc->adcChRangeMaxVal(3), 0.0);
        QCOMPARE(&adc->adcChUnit(11), &Units::Special::unknown());

        QJsonObject obj;
        info->save(obj);
        const QJsonArray list = obj["Mezzanines"].toArray();
        QCOMPARE(list.size(), 8);
        // The stored form leaves out the revision, which is "C" in the rig. An empty slot is
        // stored as an empty object, so the position in the list remains the slot number.
        QCOMPARE(list.at(0).toObject(), (QJsonObject{{"Type", "U10"}, {"Serial", "MZ-10"}}));
        QCOMPARE(list.at(2).toObject(), QJsonObject());
        MBX360Info loaded;
        loaded.load(obj);
        QJsonObject again;
        loaded.save(again);
        QCOMPARE(again, obj);
        const auto *type = dynamic_cast<const MBX360TypeInfo *>(loaded.typeInfo());
        QVERIFY(type && type->isDynamic());
        // Loading rebuilds the dynamic type from the stored mezzanine names, without a device:
        // channel 2 leads to slot 1 and so to R100.
        QCOMPARE(type->channelMezzanine(2), &MBX360MezzanineTypeInfo::R100());
    }

    // A list with fewer than eight entries is accepted, and the slots past its end count as empty.
    // Channel 3 is the second channel of slot 1, which T provides although R100 does not.
    void shortMezzanineListLoads()
    {
        MBX360Info info;
        QJsonObject obj{{"DevTypeName", "MBX360"},
                        {"McuVer", 5},
                        {"Mezzanines", QJsonArray{QJsonObject{}, QJsonObject{{"Type", "T"}, {"Serial", "t1"}}}}};
        info.load(obj);
        QVERIFY(!info.mezzanines()[0].type);
        QCOMPARE(info.mezzanines()[1].type, &MBX360MezzanineTypeInfo::T());
        QVERIFY(!info.mezzanines()[7].type);
        QCOMPARE(info.typeInfo()->adcInfo()->adcRangeMinVal(3, 0, 0), -25.0);
        QCOMPARE(&info.typeInfo()->adcInfo()->adcChRangeUnit(3, 0), &Units::Voltage::mV());
        QVERIFY(!info.typeInfo()->adcInfo()->adcChAvailable(0));
        QVERIFY(!MBX360TypeInfo::defaultTypeInfo().isDynamic());
        // Cloning the default type gives the same shared object back, not a copy.
        QCOMPARE(MBX360TypeInfo::defaultTypeInfo().clone(), &MBX360TypeInfo::defaultTypeInfo());
    }

    void failingDescriptionKeepsTheInformation()
    {
        AcqError err;
        m_fx.mod->open(err);
        const auto before = m_fx.mod->devInfo();
        m_fx.mod->close();
        HwSim::Fault f;
        f.call = QStringLiteral("MBX360_GetDescription");
        f.code = MBX_ERR_FAILED;
        // The count starts when the fault is injected; the calls of the first open do not use it
        // up.
        f.nth = 3; // the module, slot 0, then slot 1
        HwSim::injectFault(f);
        m_fx.mod->open(err);
        QCOMPARE(err.code(), int(MBX_ERR_FAILED));
        // Compares pointers: the failed open must leave the earlier information object in place,
        // not an equal or half-filled one.
        QCOMPARE(m_fx.mod->devInfo(), before);
        // The failing call is also the last one logged, so the remaining slots are not asked.
        QVERIFY(lastLogLine("MBX360_GetDescription").contains(QStringLiteral("which=4")));
    }

    // A mezzanine taken out between two opens of the same module object leaves its slot empty.
    void removedMezzanineEmptiesItsSlot()
    {
        AcqError err;
        m_fx.mod->open(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        m_fx.mod->close();
        m_fx.crate->close();
        QByteArray changed(rig360);
        // Must match the text in rig360 byte for byte, with the trailing comma, so that the rig
        // stays valid JSON once it is cut out. The check below stops the test if the two drift
        // apart.
        const QByteArray u10 =
            R"({ "slot": 0, "name": "U10", "serial": "MZ-10", "revision": "C", "values": [0.000002, 0.5] },)";
        QVERIFY(changed.contains(u10));
        changed.replace(u10, QByteArray());
        QVERIFY(loadRig(changed.constData()));
        const QSharedPointer<MBXCrate> c = crate(QStringLiteral("C360"));
        QVERIFY(c);
        c->open(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // The test rests on this identity: only a reused module object can still hold the
        // mezzanine of its first open.
        QCOMPARE(module<MBX360>(c, 10), m_fx.mod);

        m_fx.mod->open(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        const auto info = m_fx.mod->devInfo().dynamicCast<const MBX360Info>();
        QVERIFY(info);
        QVERIFY(!info->mezzanines()[0].type);
        QVERIFY(info->mezzanines()[0].serial.isEmpty());
        QCOMPARE(info->mezzanines()[1].serial, QStringLiteral("MZ-R"));
        const DevAdcConfig *adc = m_fx.mod->config()->adcConfig();
        QVERIFY(!adc->adcChAvailable(0));
        QVERIFY(!adc->adcChAvailable(1));
        QVERIFY(adc->adcChAvailable(2));

        // No calibration of the mezzanine that left: its positions give plain zeros.
        MBX360Config cfg;
        // The rig still feeds 3.25 to channel 0, so a calibration left over from the first open
        // would show up as nonzero values. Configuring a channel without a mezzanine is accepted.
        cfg.mbx360AdcConfig()->adcSetChEnabled(0, true);
        cfg.update();
        m_fx.mod->configure(QSharedPointer<const DeviceConfig>(cfg.clone()), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QVector<double> buf(4);
        startAndRead(buf);
        QVERIFY(!QTest::currentTestFailed());
        for (double v : qAsConst(buf))
            QCOMPARE(v, 0.0);
    }

    // A failed frequency search fails the configuration before anything reaches the module: the old channels stay
    // the ones the data is read for.
    void failedFrequencySearchKeepsTheConfiguration()
    {
        AcqError err;
        m_fx.mod->open(err);
        MBX360Config one;
        one.mbx360AdcConfig()->adcSetChEnabled(1, true);
        one.update();
        m_fx.mod->configure(QSharedPointer<const DeviceConfig>(one.clone()), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // Taken after the first, successful configuration, so any further call raises the count.
        const int setConfig = HwSim::callCount(QStringLiteral("MBX360_SetConfig"));

        MBX360Config all;
        for (int ch = 0; ch < MBX360_CHANNELS; ++ch)
            all.mbx360AdcConfig()->adcSetChEnabled(ch, true);
        all.mbx360AdcConfig()->adcSetFreq(20);
        all.update();
        HwSim::Fault f;
        f.call = QStringLiteral("MBX360_FindAdcFreqParams");
        f.code = MBX_ERR_FAILED;
        // Every search call fails, so a repeated attempt within configure cannot succeed.
        f.repeat = true;
        HwSim::injectFault(f);
        m_fx.mod->configure(QSharedPointer<const DeviceConfig>(all.clone()), err);
        QCOMPARE(err.code(), int(MBX_ERR_FAILED));
        HwSim::clearFaults();
        QCOMPARE(HwSim::callCount(QStringLiteral("MBX360_SetConfig")), setConfig);
        QCOMPARE(m_fx.mod->config()->adcConfig()->adcEnabledChCnt(), 1);

        QVector<double> buf(10);
        // With one channel still enabled, ten values are ten frames, all from channel 1 at -7.5.
        // Reading them as frames of 16 channels would not fit the buffer.
        startAndRead(buf);
        QVERIFY(!QTest::currentTestFailed());
        for (double v : qAsConst(buf))
            QVERIFY(std::fabs(v + 7.5) < 1e-5);
    }

    void readsEnabledChannels()
    {
        AcqError err;
        m_fx.mod->open(err);
        MBX360Config cfg;
        cfg.mbx360AdcConfig()->adcSetChEnabled(1, true);
        cfg.mbx360AdcConfig()->adcSetChEnabled(2, true);
        cfg.mbx360AdcConfig()->adcSetFreq(50);
        cfg.update();
        // The expected rate is 3200 with two channels enabled; the end of this test shows that it
        // drops to 0 when none is.
        QCOMPARE(cfg.inputDataRate(), 4 * 50.0 * 16);
        m_fx.mod->configure(QSharedPointer<const DeviceConfig>(cfg.clone()), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        m_fx.mod->adcStart(err);
        // One more than 20 frames of two channels need: the odd place cannot hold a whole frame,
        // so 40 values arrive.
        QVector<double> buf(41);
        int received = 0;
        m_fx.mod->adcGetData(buf.data(), buf.size(), 0, 2000, &received, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(received, 40);
        // Values are interleaved by frame in channel order: even places hold channel 1, odd places
        // channel 2.
        for (int i = 0; i < 40; i += 2) {
            QVERIFY(std::fabs(buf[i] + 7.5) < 1e-5);
            QVERIFY(std::fabs(buf[i + 1] - 47.0) < 1e-4);
        }
        // An absolute time, 20 / 50 = 0.4 s. It holds only while the clock counts from zero for
        // this rig and opening, configuring and starting take no simulated time.
        QCOMPARE(HwSim::nowNs(), qint64(400000000)); // 20 frames at 50 Hz

        MBX360Config none;
        none.update();
        QCOMPARE(none.inputDataRate(), 0.0);
    }

    // The carrier keeps its run state itself: a close while the ADC runs ends it.
    void closeEndsTheRun()
    {
        AcqError err;
        m_fx.mod->open(err);
        MBX360Config cfg;
        cfg.mbx360AdcConfig()->adcSetChEnabled(1, true);
        cfg.update();
        m_fx.mod->configure(QSharedPointer<const DeviceConfig>(cfg.clone()), err);
        m_fx.mod->adcStart(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QVERIFY(m_fx.mod->adcIsRunning());
        // No adcStop comes first, so the cleared run state is due to close alone; cleanup then
        // finds nothing to stop.
        m_fx.mod->close();
        QVERIFY(!m_fx.mod->adcIsRunning());
    }

    void storedForm()
    {
        MBX360AdcConfig adc;
        adc.adcSetChEnabled(15, true);
        adc.adcSetFreq(20);
        QJsonObject obj;
        adc.save(obj);
        // All 16 channels are stored, not just the enabled one.
        QCOMPARE(obj["Channels"].toArray().size(), 16);
        QCOMPARE(obj["AdcFreq"].toDouble(), 20.0);
        MBX360AdcConfig copy;
        copy.adcSetChEnabled(3, true);
        // Holds an entry for channel 0 only and no AdcFreq. Channel 3 was switched on beforehand
        // to show that loading does not reset what the object leaves out.
        copy.load(QJsonObject{{"Channels", QJsonArray{QJsonObject{{"Enabled", true}}}}});
        QVERIFY(copy.adcChEnabled(0));
        QVERIFY(copy.adcChEnabled(3)); // missing objects keep their value
        QCOMPARE(copy.adcReqFreq(), 10.0);
    }
};

// The class is declared in a source file, so the code that moc generates for it has to be included
// below; without it the Q_OBJECT members stay undefined.
AXW_TEST_CLASS(TestMBX360)

#include "tst_mbx360.moc"
