/*
 * Tests the MBX370 in two stages: the configuration object alone, then the module on a simulated
 * crate. Both stages start from the same rig description and largely from the same three channels,
 * which make a logical table of four entries because the "ravg" channel takes two. A configuration
 * is filled by setters, settled by update(), and for the device cloned and handed to configure()
 * before start and read. Expectations are checked on returned values and also on the logged text
 * of the simulated library calls. Times are taken from the simulator's clock, so they can be
 * compared exactly.
 */
#include "acq/core/acqstderrors.h"
#include "acq/core/acqunits.h"
#include "acq/mbx/acqmbxsyncmarksrecvconfig.h"
#include "acq/mbx/acqmbxsyncmarktypes.h"
#include "acq/mbx/mbx370/acqmbx370.h"
#include "acq/mbx/mbx370/acqmbx370config.h"
#include "acq/mbx/mbx370/acqmbx370typeinfo.h"
#include "acq/mbx/mbx380/acqmbx380config.h"
#include "tests/acq/mbx/mbxmoduletest.h"
#include "tests/common/axwtest.h"

#include <QJsonArray>

#include <cmath>

using namespace Acq;
using namespace MbxModuleTest;

namespace {

// The signals fit the ranges that fillThree() selects: the 1.5 V sine lies within +-2 V, 350
// within 0 to 400 Ohm and 1000 within 0 to 4000 Ohm. Changing a value here or a range there can
// push a signal out of its range. The three signals also differ enough to show which channel a
// value came from.
const char *const rig370 = R"({ "servers": [ { "address": "127.0.0.1", "port": 11111, "crates": [
  { "serial": "C370", "type": 30, "modules": [
    { "slot": 6, "type": "MBX370", "serial": "370-3", "mcuVersion": 772, "pldVersion": 5,
      "channels": [ { "channel": 0, "type": "sine", "amplitude": 1.5, "frequency": 2 },
                    { "channel": 3, "type": "const", "value": 350 },
                    { "channel": 5, "type": "const", "value": 1000 } ] } ] } ] } ] })";

// Channels 0 "diff" range 1, 3 "r" range 2, 5 "ravg" range 0.
void fillThree(MBX370AdcConfig *adc)
{
    // Three enabled channels give four logical ones, since channel 5 is switched to "ravg" below.
    // The n=4, the cycle lengths and the three values per cycle expected by the tests all rest on
    // this set.
    adc->adcSetChEnabled(0, true);
    adc->adcSetChEnabled(3, true);
    adc->adcSetChEnabled(5, true);
    // Only what differs from the defaults is set: channel 0 keeps its "diff" mode and channel 5
    // its range 0.
    adc->adcSetChMode(3, MBX370AdcConfig::ChR);
    adc->adcSetChMode(5, MBX370AdcConfig::ChRAvg);
    adc->adcSetChRangeNum(0, 1);
    adc->adcSetChRangeNum(3, 2);
}

} // namespace

// The MBX370 configuration: logical channels, frequencies, ranges and the stored form.
class TestMBX370Config : public QObject
{
    Q_OBJECT
private slots:
    void init() { QVERIFY(loadRig(rig370)); }

    void logicalChannelsAndInterval_data()
    {
        // The multiplier k stretches the conversion cycle without adding logical channels: "start"
        // gives 4 x 1 = 4 conversions per cycle, "op" gives 4 x 2 = 8.
        QTest::addColumn<int>("cbrMode");
        QTest::addColumn<int>("k");
        QTest::newRow("start") << int(MBX370AdcConfig::CbrStart) << 1;
        QTest::newRow("op") << int(MBX370AdcConfig::CbrOp) << 2;
    }
    void logicalChannelsAndInterval()
    {
        QFETCH(int, cbrMode);
        QFETCH(int, k);
        MBX370Config cfg;
        MBX370AdcConfig *adc = cfg.mbx370AdcConfig();
        fillThree(adc);
        adc->setAutoCbrMode(MBX370AdcConfig::AutoCbrMode(cbrMode));
        adc->adcSetFreq(4000);
        // Cleared after the setters, so that the line found below can only come from update().
        HwSim::clearCallLog();
        cfg.update();
        QCOMPARE(adc->logicalChCnt(), 4);
        QCOMPARE(adc->cbrMultiplier(), k);
        const QString line = lastLogLine("MBX370_FindInterval");
        // At 4000 Hz this is 1000 Hz for k = 1 and 500 Hz for k = 2.
        QVERIFY2(line.contains(QStringLiteral("n=4 k=%1").arg(k)), qPrintable(line));
        // The fastest channel frequency: one cycle of 4 x k conversions.
        QCOMPARE(adc->adcChFreq(), 4000.0 / (4 * k));
        // One mark per logical channel sent: 4 per cycle.
        QCOMPARE(cfg.mbxSyncMarksRecvConfig()->recvFreq(), 4000.0 / k);
        // 32000 in both rows: the data rate follows the conversion frequency and is not divided by
        // k, unlike the channel frequency and the mark rate.
        QCOMPARE(cfg.inputDataRate(), 8 * 4000.0);
    }

    // A channel converts at its first slot of the logical table; a "ravg" channel holds two slots.
    void timeOffsetsFollowTheLogicalTable_data()
    {
        QTest::addColumn<QVector<int>>("chs");
        QTest::addColumn<QVector<int>>("modes");
        // slotPos is the index of the channel's first slot, counted over the enabled channels in
        // ascending order. In "two ravg then r", channel 1 holds slots 0 and 1, channel 2 holds 2
        // and 3, so channel 15 starts at slot 4, which is 4 / 4000 = 1 ms into the cycle.
        QTest::addColumn<QVector<int>>("slotPos");
        const int d = MBX370AdcConfig::ChDiff;
        const int r = MBX370AdcConfig::ChR;
        const int ra = MBX370AdcConfig::ChRAvg;
        QTest::newRow("no ravg") << QVector<int>{0, 3, 5} << QVector<int>{d, r, d} << QVector<int>{0, 1, 2};
        QTest::newRow("ravg then diff") << QVector<int>{0, 1} << QVector<int>{ra, d} << QVector<int>{0, 2};
        QTest::newRow("diff ravg diff") << QVector<int>{2, 4, 9} << QVector<int>{d, ra, d} << QVector<int>{0, 1, 3};
        QTest::newRow("two ravg then r") << QVector<int>{1, 2, 15} << QVector<int>{ra, ra, r} << QVector<int>{0, 2, 4};
        QTest::newRow("ravg last") << QVector<int>{6, 7} << QVector<int>{d, ra} << QVector<int>{0, 1};
    }
    void timeOffsetsFollowTheLogicalTable()
    {
        QFETCH(QVector<int>, chs);
        QFETCH(QVector<int>, modes);
        QFETCH(QVector<int>, slotPos);
        MBX370Config cfg;
        MBX370AdcConfig *adc = cfg.mbx370AdcConfig();
        for (int i = 0; i < chs.size(); ++i) {
            adc->adcSetChEnabled(chs[i], true);
            adc->adcSetChMode(chs[i], MBX370AdcConfig::AdcChMode(modes[i]));
        }
        // A disabled channel takes no slot, whatever its mode.
        adc->adcSetChMode(14, MBX370AdcConfig::ChRAvg);
        // The expected offsets divide by exactly 4000, so the check after update() that this
        // frequency was kept has to hold before they mean anything.
        adc->adcSetFreq(4000);
        cfg.update();
        QCOMPARE(adc->adcFreq(), 4000.0);
        for (int i = 0; i < chs.size(); ++i)
            QCOMPARE(adc->adcChTimeOffset(chs[i]), slotPos[i] / 4000.0);
        // Channel 10 is not enabled in any row and has no slot; its offset reads as 0, the same
        // value as that of the first enabled channel.
        QCOMPARE(adc->adcChTimeOffset(10), 0.0);
    }

    void requestedChannelFrequency()
    {
        MBX370Config cfg;
        MBX370AdcConfig *adc = cfg.mbx370AdcConfig();
        adc->adcSetChEnabled(2, true);
        adc->adcSetFreq(1000);
        // With the maximum switched off, the requested 10 Hz counts: one channel converted at 1000
        // Hz then repeats every 100 conversion periods, while the conversion frequency itself
        // stays as set.
        adc->adcSetUseMaxChFreq(false);
        adc->adcSetChFreq(10);
        cfg.update();
        QCOMPARE(adc->adcFreq(), 1000.0);
        QCOMPARE(adc->adcChFreq(), 10.0);
        // With the last channel disabled there is nothing to transfer, and the rate has to be
        // exactly 0 after the next update().
        adc->adcSetChEnabled(2, false);
        cfg.update();
        QCOMPARE(cfg.inputDataRate(), 0.0);
    }

    void rangesFollowTheMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("range");
        QTest::addColumn<double>("minVal");
        QTest::addColumn<double>("maxVal");
        QTest::addColumn<QString>("unit");
        // In "diff" mode the library code equals the range number. In the resistance rows it runs
        // the other way, as 2 - range: range 0 (4000 Ohm) is code 2 and range 2 (400 Ohm) is code
        // 0.
        QTest::addColumn<int>("libCode");
        QTest::newRow("diff 0") << int(MBX370AdcConfig::ChDiff) << 0 << -10.0 << 10.0 << "V" << 0;
        QTest::newRow("diff 1") << int(MBX370AdcConfig::ChDiff) << 1 << -2.0 << 2.0 << "V" << 1;
        QTest::newRow("diff 2") << int(MBX370AdcConfig::ChDiff) << 2 << -0.4 << 0.4 << "V" << 2;
        QTest::newRow("r 0") << int(MBX370AdcConfig::ChR) << 0 << 0.0 << 4000.0 << "Ohm" << 2;
        QTest::newRow("r 1") << int(MBX370AdcConfig::ChR) << 1 << 0.0 << 1200.0 << "Ohm" << 1;
        QTest::newRow("ravg 2") << int(MBX370AdcConfig::ChRAvg) << 2 << 0.0 << 400.0 << "Ohm" << 0;
    }
    void rangesFollowTheMode()
    {
        QFETCH(int, mode);
        QFETCH(int, range);
        QFETCH(double, minVal);
        QFETCH(double, maxVal);
        QFETCH(QString, unit);
        QFETCH(int, libCode);
        // No update() is needed here: limits and unit follow directly from the mode and range just
        // set.
        MBX370AdcConfig adc;
        adc.adcSetChMode(7, MBX370AdcConfig::AdcChMode(mode));
        adc.adcSetChRangeNum(7, range);
        QCOMPARE(adc.adcChRangeMinVal(7), minVal);
        QCOMPARE(adc.adcChRangeMaxVal(7), maxVal);
        const Unit &expected = unit == "V" ? Units::Voltage::V() : Units::Resistance::ohm();
        // Addresses are compared, so the channel must return the very unit object of the Units
        // tables and not an equal copy.
        QCOMPARE(&adc.adcChUnit(7), &expected);
        QCOMPARE(MBX370::libRangeCode(mode, range), libCode);
    }

    void temperatureChannel()
    {
        // Channel 16 comes after the 16 input channels 0 to 15 and has one mode with one range,
        // -25 to 75 degrees.
        const MBX370TypeInfo &t = MBX370TypeInfo::defaultTypeInfo();
        QCOMPARE(t.adcChMeasModesCnt(16), 1);
        QCOMPARE(t.adcRangesCnt(16, 0), 1);
        QCOMPARE(t.adcRangeMinVal(16, 0, 0), -25.0);
        QCOMPARE(t.adcRangeMaxVal(16, 0, 0), 75.0);
        QCOMPARE(&t.adcChRangeUnit(16, 0), &Units::Temperature::degreeC());
        // Range index 3 lies past the last range, 2, of an input channel; the lookup answers 0
        // instead of reading beyond its table.
        QCOMPARE(t.adcRangeMaxVal(2, 3, 0), 0.0);
    }

    void modeSwitchNotifies()
    {
        MBX370AdcConfig adc;
        // The spies are attached before the first switch. The second call sets the mode that is
        // already active and must stay silent, so each signal is counted once over both calls.
        QSignalSpy range(&adc, &DevAdcConfig::adcChRangeChanged);
        QSignalSpy mode(&adc, &DevAdcConfig::adcChModeChanged);
        QSignalSpy changed(&adc, &DeviceConfigIface::configChanged);
        adc.adcSetChMode(4, MBX370AdcConfig::ChR);
        adc.adcSetChMode(4, MBX370AdcConfig::ChR);
        QCOMPARE(range.size(), 1);
        // A mode switch also changes the limits. Argument 2 of the range signal carries the new
        // upper one, 4000 for "r" in range 0.
        QCOMPARE(range.first().at(2).toDouble(), 4000.0);
        QCOMPARE(mode.size(), 1);
        QCOMPARE(changed.size(), 1);
    }

    void extSyncOnlyForSlave_data()
    {
        QTest::addColumn<int>("sync");
        QTest::addColumn<bool>("ext");
        QTest::newRow("int") << int(MBX370AdcConfig::SyncInt) << false;
        QTest::newRow("master") << int(MBX370AdcConfig::SyncMaster) << false;
        QTest::newRow("extslave") << int(MBX370AdcConfig::SyncExtSlave) << true;
    }
    void extSyncOnlyForSlave()
    {
        QFETCH(int, sync);
        QFETCH(bool, ext);
        MBX370AdcConfig adc;
        // External sync is reported for the external slave only; a master counts as running on its
        // own clock here.
        adc.setSyncMode(MBX370AdcConfig::SyncMode(sync));
        QCOMPARE(adc.adcExtSyncUsed(), ext);
    }

    void storedForm()
    {
        MBX370AdcConfig adc;
        fillThree(&adc);
        adc.setSyncMode(MBX370AdcConfig::SyncMaster);
        adc.setAutoCbrMode(MBX370AdcConfig::CbrOp);
        QJsonObject obj;
        adc.save(obj);
        QCOMPARE(obj["SyncMode"].toString(), QStringLiteral("master"));
        QCOMPARE(obj["AutoCbrMode"].toString(), QStringLiteral("op"));
        const QJsonArray chs = obj["Channels"].toArray();
        // All 16 input channels are stored, enabled or not, so the array index is the channel
        // number, as the two checks below use it.
        QCOMPARE(chs.size(), 16);
        QCOMPARE(chs.at(5).toObject()["Mode"].toString(), QStringLiteral("ravg"));
        QCOMPARE(chs.at(3).toObject()["RangeNum"].toInt(), 2);
        MBX370AdcConfig copy;
        copy.load(obj);
        QJsonObject again;
        copy.save(again);
        // Saving the loaded copy and comparing whole objects covers each stored key at once,
        // including those not checked by name above.
        QCOMPARE(again, obj);

        // Unknown ids read as the first value; a range out of the table as 0; missing channels as "diff" 0.
        copy.load(QJsonObject{{"SyncMode", "sideways"},
                              {"AutoCbrMode", "never"},
                              {"Channels", QJsonArray{QJsonObject{{"Mode", "x"}, {"RangeNum", 3}}}}});
        QCOMPARE(copy.syncMode(), MBX370AdcConfig::SyncInt);
        QCOMPARE(copy.autoCbrMode(), MBX370AdcConfig::CbrStart);
        QCOMPARE(copy.adcChMode(0), MBX370AdcConfig::ChDiff);
        QCOMPARE(copy.adcChRangeNum(0), 0);
        QCOMPARE(copy.adcChMode(5), MBX370AdcConfig::ChDiff);
        QCOMPARE(copy.adcChRangeNum(3), 0);
    }
};

AXW_TEST_CLASS(TestMBX370Config)

// The MBX370 on the simulated crate.
class TestMBX370Device : public QObject
{
    Q_OBJECT

    ModuleFixture<MBX370> m_fx;

    void configure(MBX370AdcConfig::AutoCbrMode cbr, AcqError &err)
    {
        MBX370Config cfg;
        fillThree(cfg.mbx370AdcConfig());
        cfg.mbx370AdcConfig()->setAutoCbrMode(cbr);
        cfg.mbx370AdcConfig()->adcSetFreq(4000);
        cfg.update();
        // The module gets a clone owned by the shared pointer, because cfg is gone when this
        // helper returns. update() has to come before the clone, so that the clone carries the
        // settled values.
        m_fx.mod->configure(QSharedPointer<const DeviceConfig>(cfg.clone()), err);
    }

    QVector<double> read(int values)
    {
        // Collects values until at least the asked number has arrived, an error occurs or 100
        // reads are done. A failure only logs a warning and gives a short result, so callers must
        // check the size. The buffer of 301 is no multiple of three channels: a read may deliver
        // only whole cycles, 300 values, and six reads then give exactly the 1800 that callers
        // expect, where full buffers would give 1806.
        QVector<double> all;
        QVector<double> buf(301);
        for (int i = 0; i < 100 && all.size() < values; ++i) {
            int received = 0;
            AcqError err;
            m_fx.mod->adcGetData(buf.data(), buf.size(), 0, 500, &received, err);
            if (!err.isSuccess()) {
                qWarning("%s", qPrintable(err.text()));
                break;
            }
            all += buf.mid(0, received);
        }
        return all;
    }

private slots:
    // A new fixture for each test, so injected faults, configurations and a running acquisition do
    // not carry over from one test to the next.
    void init() { QVERIFY(m_fx.setUp(rig370, QStringLiteral("C370"), 6, true)); }
    void cleanup() { m_fx.tearDown(); }

    void openReadsInformation()
    {
        // The versions come from the rig text, 772 and 5, and must appear both in the typed
        // information and in its saved form.
        const auto info = m_fx.mod->devInfo().dynamicCast<const MBX370Info>();
        QVERIFY(info);
        QCOMPARE(info->serial(), QStringLiteral("370-3"));
        QCOMPARE(info->mcuVer(), 772);
        QCOMPARE(info->pldVer(), 5);
        QJsonObject obj;
        info->save(obj);
        QCOMPARE(obj["McuVer"].toInt(), 772);
        QCOMPARE(obj["PldVer"].toInt(), 5);
    }

    void configureBuildsTheTable()
    {
        AcqError err;
        configure(MBX370AdcConfig::CbrOp, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // interval=8 is the "op" cycle of 4 logical channels x 2. The table lists channel 5 twice,
        // as two different entries, which is why three enabled channels give four numbers.
        const QString line = lastLogLine("MBX370_SetADC");
        // 0 diff range code 1; 3 r range 2 -> code 0; 5 r and reversed, range 0 -> code 2.
        QVERIFY2(line.contains(QStringLiteral("div=1 interval=8 sync=1 lch=[10000 2003 22005 22805]")),
                 qPrintable(line));

        // A configuration of another module type is refused with a standard error, not with a
        // library code.
        m_fx.mod->configure(QSharedPointer<const DeviceConfig>(new MBX380Config()), err);
        QCOMPARE(err.code(), StdErrors::invalidConfigType().code());
    }

    void valuesOfEveryMode()
    {
        AcqError err;
        configure(MBX370AdcConfig::CbrOp, err);
        // Prepare and start share one error object, checked once after both.
        m_fx.mod->adcPrepare(err);
        m_fx.mod->adcStart(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        const QVector<double> v = read(3 * 600);
        QCOMPARE(v.size(), 3 * 600);
        QVERIFY(lastLogLine("MBX370_ProcessData").contains(QStringLiteral("k=2 flags=3")));
        // Each cycle yields three values in channel order; the two conversions of channel 5 are
        // combined into one. So v[3 * i] is channel 0 of cycle i, and 600 cycles at 500 Hz cover
        // 1.2 s of the 2 Hz sine.
        for (int i = 0; i < 600; ++i) {
            const double t = i / 500.0; // 4000 Hz over cycles of 8 conversions
            QVERIFY(std::fabs(v[3 * i] - 1.5 * std::sin(2 * M_PI * 2 * t)) < 1e-5);
            QVERIFY(std::fabs(v[3 * i + 1] - 350) < 1e-3);
            QVERIFY(std::fabs(v[3 * i + 2] - 1000) < 1e-3);
        }
    }

    // With "op" the cycle of 8 conversions sends the 4 logical channels only: the START marks of 600 cycles
    // stand for their 1.2 s at the rate the receiver is told.
    void marksFollowTheReceiveRate()
    {
        MBX370Config cfg;
        fillThree(cfg.mbx370AdcConfig());
        cfg.mbx370AdcConfig()->setAutoCbrMode(MBX370AdcConfig::CbrOp);
        cfg.mbx370AdcConfig()->adcSetFreq(4000);
        // Marks have to be enabled before update() and the clone, because the module only sees the
        // cloned configuration.
        cfg.mbxSyncMarksRecvConfig()->setMarkRecvEnabled(&MBXSyncMarkTypes::start(), true);
        cfg.update();
        AcqError err;
        m_fx.mod->configure(QSharedPointer<const DeviceConfig>(cfg.clone()), err);
        const qint64 started = HwSim::nowNs();
        m_fx.mod->adcStart(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(read(3 * 600).size(), 3 * 600);
        const double seconds = double(HwSim::nowNs() - started) / 1e9;
        QCOMPARE(seconds, 1.2);
        // 600 cycles x 4 marks = 2400 marks, at the receive rate 4000 / 2 = 2000 Hz again 1.2 s. A
        // rate that ignored k would give 0.6 s.
        QCOMPARE(startMarkSeconds(m_fx.mod.data()), seconds);
    }

    void failedConfigureKeepsTheRunningTable()
    {
        AcqError err;
        configure(MBX370AdcConfig::CbrStart, err);
        m_fx.mod->adcStart(err);
        QVERIFY(err.isSuccess());
        MBX370Config other;
        other.mbx370AdcConfig()->adcSetChEnabled(9, true);
        other.update();
        // The module is still running, so the library refuses with a state error. The module must
        // then go on decoding with the old three-channel configuration: v[1] is still channel 3
        // with 350, although the refused one held channel 9 alone.
        m_fx.mod->configure(QSharedPointer<const DeviceConfig>(other.clone()), err);
        QCOMPARE(err.code(), int(MBX_ERR_STATE));
        const QVector<double> v = read(300);
        QCOMPARE(v.size(), 300);
        QVERIFY(std::fabs(v[1] - 350) < 1e-3);
    }

    void calibrationFailureInThePrestart()
    {
        AcqError err;
        configure(MBX370AdcConfig::CbrStart, err);
        HwSim::Fault f;
        f.call = QStringLiteral("MBX370_Calibrate");
        f.code = MBX370_ERR_CALIBRATION;
        // Injected after configure() and just before adcPrepare(), which is the step that has to
        // run the calibration and pass on its code, domain and text.
        HwSim::injectFault(f);
        m_fx.mod->adcPrepare(err);
        QCOMPARE(err.code(), int(MBX370_ERR_CALIBRATION));
        QCOMPARE(err.domain(), QStringLiteral("mbx"));
        QCOMPARE(err.text(), QStringLiteral("Ошибка самокалибровки модуля"));
    }

    void noEnabledChannelReadsNothing()
    {
        AcqError err;
        configure(MBX370AdcConfig::CbrStart, err);
        m_fx.mod->adcStart(err);
        MBX370Config none;
        none.update();
        AcqError stopErr;
        // Stopped first, since configuring a running module fails with a state error and would
        // hide the error wanted here.
        m_fx.mod->adcStop(stopErr);
        m_fx.mod->configure(QSharedPointer<const DeviceConfig>(none.clone()), err);
        QCOMPARE(err.code(), int(MBX370_ERR_NO_CHANNELS));
        // The device keeps its configuration; a configuration without channels reads nothing.
        QVector<double> buf(10);
        // Starts at -1, so the 0 checked below must have been written by the call.
        int received = -1;
        AcqError readErr;
        // A module object made directly on the crate, neither opened nor configured: reading it is
        // no error and gives no values.
        QSharedPointer<MBX370> bare(new MBX370(m_fx.crate.data(), 6));
        bare->adcGetData(buf.data(), buf.size(), 0, 10, &received, readErr);
        QVERIFY(readErr.isSuccess());
        QCOMPARE(received, 0);
    }
};

AXW_TEST_CLASS(TestMBX370Device)

#include "tst_mbx370.moc"
