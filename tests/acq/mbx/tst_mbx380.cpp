/*
 * Tests the MBX380 in two stages: the configuration object alone, then the module on a simulated
 * crate. The configuration tests compare requested settings with the effective ones that update()
 * derives from channel count, sync mode and group mode. The device tests follow the order the
 * module needs: open, FPGA load, configure, start, read. They cover a continuous stream as well as
 * frames that are periodic or started by request. Two rig slots serve different ends: slot 3
 * starts without firmware, slot 4 has it loaded and loses its keep-alive.
 */
#include "acq/core/acqstderrors.h"
#include "acq/mbx/acqmbxmoduleframereceiver.h"
#include "acq/mbx/acqmbxsyncmarksrecvconfig.h"
#include "acq/mbx/mbx310/acqmbx310config.h"
#include "acq/mbx/mbx380/acqmbx380.h"
#include "acq/mbx/mbx380/acqmbx380config.h"
#include "acq/mbx/mbx380/acqmbx380typeinfo.h"
#include "tests/acq/mbx/mbxmoduletest.h"
#include "tests/common/axwtest.h"

#include <QJsonArray>

#include <cmath>

using namespace Acq;
using namespace MbxModuleTest;

namespace {

// Channel 0 of slot 3 is a 1 kHz sine and channel 1 a constant 0.25, which fits range 4 (+-0.5 V)
// set by configure(), so a swapped channel order shows at once. Slot 4 has its FPGA marked as
// loaded and needs no load step.
const char *const rig380 = R"({ "servers": [ { "address": "127.0.0.1", "port": 11111, "crates": [
  { "serial": "C380", "type": 30, "modules": [
    { "slot": 3, "type": "MBX380", "serial": "380-7", "pldVersion": 9,
      "channels": [ { "channel": 0, "type": "sine", "amplitude": 1.0, "frequency": 1000 },
                    { "channel": 1, "type": "const", "value": 0.25 } ] },
    { "slot": 4, "type": "MBX380", "serial": "380-8", "fpgaLoaded": true, "keepAliveLostMs": 1000 } ] } ] } ] })";

// Records each progress call in four parallel lists: the entries at one index belong to the same
// call.
class Progress : public DevFwLoadProgress
{
public:
    void fwLoadProgress(Device *dev, qint64 done, qint64 total, const QString &text) override
    {
        devices << dev;
        steps << done;
        totals << total;
        texts << text;
    }
    QList<Device *> devices;
    QList<qint64> steps;
    QList<qint64> totals;
    QStringList texts;
};

} // namespace

// Effective settings, queries and the stored form of the MBX380 configuration.
class TestMBX380Config : public QObject
{
    Q_OBJECT
private slots:
    void effectiveFrameAndHistory_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("frameSize");
        QTest::addColumn<int>("histSize");
        QTest::addColumn<int>("effFrame");
        QTest::addColumn<int>("effHist");
        // The expected sizes share one total between the channels: 16776704 points for one
        // channel, 16776704 / 2 = 8388352 each for two. Without an enabled channel the divisor is
        // 1, not 0. The history can never exceed the effective frame, so 9000000 becomes 8388352.
        QTest::newRow("one channel, oversize") << 1 << 20000000 << 0 << 16776704 << 0;
        QTest::newRow("two channels, oversize") << 2 << 20000000 << 0 << 8388352 << 0;
        QTest::newRow("no channel counts as one") << 0 << 20000000 << 5 << 16776704 << 5;
        QTest::newRow("history cut to the frame") << 2 << 20000000 << 9000000 << 8388352 << 8388352;
        QTest::newRow("small frame kept") << 2 << 1000 << 200 << 1000 << 200;
    }
    void effectiveFrameAndHistory()
    {
        QFETCH(int, channels);
        QFETCH(int, frameSize);
        QFETCH(int, histSize);
        QFETCH(int, effFrame);
        QFETCH(int, effHist);
        MBX380Config cfg;
        QJsonObject adc;
        QJsonArray chs;
        // Enables the first `channels` of the two channels: 0 enables none, 1 only channel 0, 2
        // both.
        for (int ch = 0; ch < 2; ++ch)
            chs.append(QJsonObject{{"Enabled", ch < channels}});
        adc["Channels"] = chs;
        adc["FrameSize"] = frameSize;
        adc["HistSize"] = histSize;
        // The settings go in through load(), so the test does not depend on the clamping that
        // adcSetFrameSize() does on its own.
        cfg.mbx380AdcConfig()->load(adc);
        cfg.update();
        // adcFrameSize() and effectiveHistorySize() give the values settled by update();
        // frameSize() and historySize(), used in the next test, give the requested ones.
        QCOMPARE(cfg.mbx380AdcConfig()->adcFrameSize(), effFrame);
        QCOMPARE(cfg.mbx380AdcConfig()->effectiveHistorySize(), effHist);
    }

    void setterClamps()
    {
        MBX380AdcConfig adc;
        // The setters clamp without update(): a frame has at least 1 point and at most
        // maxFramePoints, and a negative history becomes 0.
        adc.adcSetFrameSize(0);
        QCOMPARE(adc.frameSize(), 1);
        adc.adcSetFrameSize(30000000);
        QCOMPARE(adc.frameSize(), MBX380AdcConfig::maxFramePoints);
        adc.adcSetHistorySize(-4);
        QCOMPARE(adc.historySize(), 0);
        QSignalSpy changed(&adc, &DeviceConfigIface::configChanged);
        adc.adcSetFreq(1e6);
        // Differs from the first value by about 1e-8 Hz, a real difference in a double. The setter
        // has to treat it as equal, so only the first call notifies.
        adc.adcSetFreq(1e6 * (1 + 1e-14));
        QCOMPARE(changed.size(), 1);
    }

    void frequencyLimits_data()
    {
        QTest::addColumn<QString>("sync");
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("channels");
        QTest::addColumn<double>("requested");
        QTest::addColumn<double>("asked");
        // Only continuous mode is held to the transfer rate, 500000 values per second shared by
        // the channels: 250000 Hz for two, 500000 Hz for one. A slave set to "Cont" works in
        // frames, so its 1e7 stays, as it does for "Periodic".
        QTest::newRow("Cont, two channels") << "Cont"
                                            << "Indiv" << 2 << 1e7 << 250000.0;
        QTest::newRow("Cont, one channel") << "Cont"
                                           << "Indiv" << 1 << 1e7 << 500000.0;
        QTest::newRow("Cont as slave is frame mode") << "Cont"
                                                     << "Slave" << 2 << 1e7 << 1e7;
        QTest::newRow("Periodic") << "Periodic"
                                  << "Indiv" << 2 << 1e7 << 1e7;
        QTest::newRow("Periodic, slower") << "Periodic"
                                          << "Indiv" << 2 << 1e6 << 1e6;
    }
    void frequencyLimits()
    {
        QFETCH(QString, sync);
        QFETCH(QString, group);
        QFETCH(int, channels);
        QFETCH(double, requested);
        QFETCH(double, asked);
        MBX380Config cfg;
        QJsonObject adc{{"SyncMode", sync}, {"GroupMode", group}, {"AdcFreq", requested}};
        QJsonArray chs;
        for (int ch = 0; ch < 2; ++ch)
            chs.append(QJsonObject{{"Enabled", ch < channels}});
        adc["Channels"] = chs;
        cfg.mbx380AdcConfig()->load(adc);
        // Cleared after load(), so the logged call belongs to update().
        HwSim::clearCallLog();
        cfg.update();
        const QString line = lastLogLine("MBX380_FillAdcFreq");
        // Twelve digits keep 1e7 written out as 10000000, where the default precision would give
        // 1e+07. The blanks around the text stop a match on a longer number.
        QVERIFY2(line.contains(QStringLiteral(" freq=%1 ").arg(asked, 0, 'g', 12)), qPrintable(line));
        QCOMPARE(cfg.adcConfig()->adcFreq(), asked);
        // The channels are not multiplexed, so each one runs at the full ADC frequency, and the
        // marks come at that rate too.
        QCOMPARE(cfg.adcConfig()->adcChFreq(), asked);
        QCOMPARE(cfg.mbxSyncMarksRecvConfig()->recvFreq(), asked);
    }

    void frameQueries_data()
    {
        QTest::addColumn<int>("sync");
        QTest::addColumn<int>("group");
        QTest::addColumn<bool>("frameMode");
        QTest::addColumn<bool>("reqUsed");
        QTest::addColumn<bool>("extSync");
        // A frame frequency of 4 is set in each row but is reported only for "Periodic"; where
        // something else starts the frames, or there are none, it reads 0.
        QTest::addColumn<double>("frameFreq");
        QTest::newRow("Periodic") << int(MBX380AdcConfig::Periodic) << int(MBX380AdcConfig::Indiv) << true << false
                                  << false << 4.0;
        // Software requests count only when the module itself decides on the start: "Internal" as
        // a master uses them, while "Internal" as a slave waits for external sync instead.
        QTest::newRow("Internal") << int(MBX380AdcConfig::Internal) << int(MBX380AdcConfig::Master) << true << true
                                  << false << 0.0;
        QTest::newRow("Internal slave") << int(MBX380AdcConfig::Internal) << int(MBX380AdcConfig::Slave) << true
                                        << false << true << 0.0;
        QTest::newRow("Cont") << int(MBX380AdcConfig::Cont) << int(MBX380AdcConfig::Indiv) << false << false << false
                              << 0.0;
        QTest::newRow("Ch2Fall") << int(MBX380AdcConfig::Ch2Fall) << int(MBX380AdcConfig::Indiv) << true << false
                                 << false << 0.0;
    }
    void frameQueries()
    {
        QFETCH(int, sync);
        QFETCH(int, group);
        QFETCH(bool, frameMode);
        QFETCH(bool, reqUsed);
        QFETCH(bool, extSync);
        QFETCH(double, frameFreq);
        MBX380Config cfg;
        MBX380AdcConfig *adc = cfg.mbx380AdcConfig();
        adc->adcSetSyncMode(MBX380AdcConfig::SyncMode(sync));
        adc->adcSetGroupMode(MBX380AdcConfig::GroupMode(group));
        adc->adcSetFrameFreq(4.0);
        adc->adcSetChEnabled(0, true);
        adc->adcSetChEnabled(1, true);
        adc->setAdcIfaceTransfRate(MBX380AdcConfig::Rate100K);
        cfg.update();
        QCOMPARE(adc->adcFrameMode(), frameMode);
        QCOMPARE(adc->adcFrameReqUsed(), reqUsed);
        // Support is a property of the module and holds in each row, while use depends on the
        // mode.
        QVERIFY(adc->adcFrameReqSupported());
        QCOMPARE(adc->adcExtSyncUsed(), extSync);
        QCOMPARE(adc->adcFrameFreq(), frameFreq);
        // Frames are limited by the transfer rate shared by the channels.
        QCOMPARE(adc->adcChAvgFreq(0), frameMode ? 50000.0 : adc->adcChFreq());
    }

    void storedForm()
    {
        MBX380Config cfg;
        MBX380AdcConfig *adc = cfg.mbx380AdcConfig();
        adc->adcSetChEnabled(1, true);
        adc->adcSetChRangeNum(1, 3);
        adc->adcSetChMode(1, MBX380AdcConfig::AcOnly);
        adc->adcSetChSyncThresholdHigh(1, 0.7);
        adc->adcSetChSyncThresholdLow(1, -0.2);
        adc->adcSetSyncMode(MBX380AdcConfig::Ch2Rise);
        adc->adcSetGroupMode(MBX380AdcConfig::Master);
        adc->adcSetFrameSize(4096);
        adc->adcSetHistorySize(128);
        adc->setAdcIfaceTransfRate(MBX380AdcConfig::Rate25K);
        // Set away from the state that WrAutoSuspEn keeps below: that flag is not touched here and
        // must be stored as true.
        adc->setAdcKeepAliveEnabled(false);
        QJsonObject obj;
        adc->save(obj);
        QCOMPARE(obj["SyncMode"].toString(), QStringLiteral("Ch2Rise"));
        QCOMPARE(obj["GroupMode"].toString(), QStringLiteral("Master"));
        QCOMPARE(obj["TransfRate"].toString(), QStringLiteral("25K"));
        QCOMPARE(obj["KeepAliveEn"].toBool(), false);
        QCOMPARE(obj["WrAutoSuspEn"].toBool(), true);
        const QJsonObject ch1 = obj["Channels"].toArray().at(1).toObject();
        QCOMPARE(ch1["Mode"].toString(), QStringLiteral("AcOnly"));
        // The two thresholds are stored in an object of their own inside the channel.
        QCOMPARE(ch1["Threshold"].toObject()["High"].toDouble(), 0.7);

        MBX380AdcConfig copy;
        copy.load(obj);
        QJsonObject again;
        copy.save(again);
        QCOMPARE(again, obj);
        // With "AcOnly" the DC part is cut off, so a DC value of channel 1 has no meaning; channel
        // 0, left in its default mode, still has one.
        QVERIFY(!copy.adcChDcValid(1));
        QVERIFY(copy.adcChDcValid(0));
    }

    void looseLoad()
    {
        MBX380AdcConfig adc;
        // Channel 1 gets settings other than the defaults first, so that the checks show which
        // ones load() resets and which it leaves.
        adc.adcSetChSyncThresholdHigh(1, 0.9);
        adc.adcSetChEnabled(1, true);
        adc.adcSetChMode(1, MBX380AdcConfig::Zero);
        // Unknown names fall back to a fixed value for each setting. RangeNum 5 is one past the
        // last of the five ranges, 0 to 4, and becomes 0. The array holds channel 0 only, so
        // channel 1 counts as missing.
        adc.load(QJsonObject{{"SyncMode", "Sideways"},
                             {"GroupMode", "?"},
                             {"TransfRate", "1M"},
                             {"Channels", QJsonArray{QJsonObject{{"Enabled", true}, {"RangeNum", 5}, {"Mode", "x"}}}}});
        QCOMPARE(adc.syncMode(), MBX380AdcConfig::Internal);
        QCOMPARE(adc.groupMode(), MBX380AdcConfig::Indiv);
        QCOMPARE(adc.adcIfaceTransfRate(), MBX380AdcConfig::Rate500K);
        QCOMPARE(adc.adcChRangeNum(0), 0);
        QCOMPARE(adc.adcChMode(0), MBX380AdcConfig::AcDc);
        // The missing channel: disabled, range 0, AC+DC, thresholds kept.
        QVERIFY(!adc.adcChEnabled(1));
        QCOMPARE(adc.adcChMode(1), MBX380AdcConfig::AcDc);
        QCOMPARE(adc.adcChSyncThresholdHigh(1), 0.9);
    }

    void typeInfo()
    {
        const MBX380TypeInfo &t = MBX380TypeInfo::defaultTypeInfo();
        QCOMPARE(t.typeName(), QStringLiteral("MBX380"));
        // Both channels convert at once, unlike a module that switches one converter between its
        // inputs; this is why the ADC and channel frequencies are equal in the tests above.
        QVERIFY(!t.isMultiplexed());
        QCOMPARE(t.adcRangesCnt(0, 0), 5);
        QCOMPARE(t.adcRangeMinVal(1, 2, 0), -2.0);
        QCOMPARE(t.adcRangeMaxVal(1, 4, 0), 0.5);
        QVERIFY(t.syncMarksRecvInfo());
        MBX380Info info(QStringLiteral("380-1"), 12);
        QJsonObject obj;
        info.save(obj);
        QCOMPARE(obj["PldVer"].toInt(), 12);
    }
};

AXW_TEST_CLASS(TestMBX380Config)

// The MBX380 on the simulated crate: firmware, configure, continuous and frame acquisition.
class TestMBX380Device : public QObject
{
    Q_OBJECT

    ModuleFixture<MBX380> m_fx;

    // The fixture is set up without opening a module, since the tests need different slots. The
    // handle is kept in m_fx.mod, which the other helpers use, so this has to run first.
    void openSlot(int slot)
    {
        m_fx.mod = module<MBX380>(m_fx.crate, slot);
        QVERIFY(m_fx.mod);
        AcqError err;
        m_fx.mod->open(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
    }

    void loadFpga()
    {
        AcqError err;
        // An empty file name selects the built-in default firmware, and a null listener means no
        // progress reports. Needed before configure() on slot 3, which otherwise fails with
        // MBX380_ERR_FPGA_NOT_LOADED.
        m_fx.mod->fwLoad(DevFwLoader::fpgaFwTypeName(), QString(), nullptr, err);
        QVERIFY(err.isSuccess());
    }

    // Both channels, ranges 0 (+-10 V) and 4 (+-0.5 V), 1 MHz.
    void configure(MBX380AdcConfig::SyncMode sync, int frameSize = 1000, int hist = 0,
                   MBX380AdcConfig::GroupMode group = MBX380AdcConfig::Indiv, double adcFreq = 1e6,
                   bool startMarks = false)
    {
        MBX380Config cfg;
        if (startMarks) {
            auto *recv = qobject_cast<MBXSyncMarksRecvConfig *>(cfg.syncMarksRecvConfig());
            QVERIFY(recv);
            // Has to be switched on before update() and clone(), as the module only sees the
            // clone.
            recv->setMarkRecvEnabled(&MBXSyncMarkTypes::start(), true);
        }
        MBX380AdcConfig *adc = cfg.mbx380AdcConfig();
        adc->adcSetChEnabled(0, true);
        adc->adcSetChEnabled(1, true);
        adc->adcSetChRangeNum(1, 4);
        adc->adcSetSyncMode(sync);
        adc->adcSetGroupMode(group);
        adc->adcSetFreq(adcFreq);
        // Matters for "Periodic" only: a frame starts every 1 / 100 s = 10 ms, which at 1 MHz is
        // 10000 points.
        adc->adcSetFrameFreq(100);
        adc->adcSetFrameSize(frameSize);
        adc->adcSetHistorySize(hist);
        cfg.update();
        AcqError err;
        m_fx.mod->configure(QSharedPointer<const DeviceConfig>(cfg.clone()), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
    }

    // The result of a single adcGetData() call, with the frame state that belongs to it.
    struct Read
    {
        int received = 0;
        bool finished = false;
        AcqError err;
    };

    Read readOnce(QVector<double> &buf, unsigned timeoutMs = 200)
    {
        Read r;
        m_fx.mod->adcGetData(buf.data(), buf.size(), 0, timeoutMs, &r.received, r.err);
        // Taken right after the read, because the status describes the latest one and the next
        // call replaces it.
        r.finished = m_fx.mod->adcRecvStatus().frameFinished;
        return r;
    }

private slots:
    void init() { QVERIFY(m_fx.setUp(rig380, QStringLiteral("C380"), 0, false)); }
    void cleanup() { m_fx.tearDown(); }

    void openReadsInformation()
    {
        openSlot(3);
        const auto info = m_fx.mod->devInfo().dynamicCast<const MBX380Info>();
        QVERIFY(info);
        QCOMPARE(info->serial(), QStringLiteral("380-7"));
        QCOMPARE(info->pldVer(), 9);
        // QCOMPARE needs both sides of one type, and the cast also moves the pointer to the right
        // base class, so the test proves that the module itself is the interface object.
        QCOMPARE(m_fx.mod->devInFrameReq(), static_cast<DevInFrameReq *>(m_fx.mod.data()));
        // Marks are handled by the frame receiver, not by the module object.
        QCOMPARE(m_fx.mod->devSyncMarksRecv(), static_cast<DevSyncMarksRecv *>(m_fx.mod->frameReceiver()));
        QCOMPARE(m_fx.mod->fwTypes(), QStringList{QStringLiteral("FPGA")});
    }

    void firmwareOnDemand()
    {
        openSlot(3);
        AcqError err;
        // False here is an answer, not a failure: err stays successful. Further down the same
        // false comes with an error when the query itself fails, so callers must look at both.
        QVERIFY(!m_fx.mod->fwIsLoaded(DevFwLoader::fpgaFwTypeName(), err));
        QVERIFY(err.isSuccess());

        // Nothing runs before the FPGA is there.
        MBX380Config cfg;
        cfg.mbx380AdcConfig()->adcSetChEnabled(0, true);
        cfg.update();
        m_fx.mod->configure(QSharedPointer<const DeviceConfig>(cfg.clone()), err);
        QCOMPARE(err.code(), int(MBX380_ERR_FPGA_NOT_LOADED));
        QCOMPARE(err.text(), QStringLiteral("ПЛИС модуля не загружена"));

        // Reset because the refused configure() left its error in the object.
        err = AcqError();
        Progress progress;
        m_fx.mod->fwLoad(DevFwLoader::fpgaFwTypeName(), QString(), &progress, err);
        QVERIFY(err.isSuccess());
        // Several steps, never going backwards, and the last one equal to the total: a listener
        // can rely on this to show a bar that ends full.
        QVERIFY(progress.steps.size() > 1);
        QCOMPARE(progress.steps.last(), progress.totals.last());
        QVERIFY(std::is_sorted(progress.steps.begin(), progress.steps.end()));
        QCOMPARE(progress.devices.first(), static_cast<Device *>(m_fx.mod.data()));
        QVERIFY(progress.texts.first().isEmpty());
        QVERIFY(lastLogLine("MBX380_LoadFPGA").contains(QStringLiteral("default")));
        QVERIFY(m_fx.mod->fwIsLoaded(DevFwLoader::fpgaFwTypeName(), err));

        // A fault in the library call must come back as the library's code in the "mbx" domain.
        HwSim::Fault f;
        f.call = QStringLiteral("MBX380_FPGAIsLoaded");
        f.code = MBX_ERR_FAILED;
        HwSim::injectFault(f);
        QVERIFY(!m_fx.mod->fwIsLoaded(DevFwLoader::fpgaFwTypeName(), err));
        QCOMPARE(err.code(), int(MBX_ERR_FAILED));
        QCOMPARE(err.domain(), QStringLiteral("mbx"));

        err = AcqError();
        // A missing file is an error of its own, with no fall-back to the default firmware. The
        // Cyrillic name also takes a non-ASCII path through the call.
        m_fx.mod->fwLoad(DevFwLoader::fpgaFwTypeName(), QStringLiteral("/nonexistent/прошивка.bin"), nullptr, err);
        QCOMPARE(err.code(), int(MBX380_ERR_FPGA_FILE));
    }

    void configureWritesTheLibraryRecord()
    {
        openSlot(3);
        loadFpga();
        configure(MBX380AdcConfig::Ch1Fall, 5000, 100, MBX380AdcConfig::Slave);
        // period=10000 is 1 MHz over the 100 Hz frame frequency. The frame of 5000 and the history
        // of 100 arrive unchanged, and in the channel list the second channel carries range 4.
        const QString line = lastLogLine("MBX380_SetADC");
        QVERIFY2(line.contains(QStringLiteral("div=10 period=10000 frame=5000 hist=100 group=2 sync=0 rate=0 flags=3 "
                                              "ch=[1,0,0 1,4,0]")),
                 qPrintable(line));
        // 2e5 stays below the 250000 Hz allowed for two continuous channels, so the frequency is
        // not cut.
        configure(MBX380AdcConfig::Cont, 5000, 100, MBX380AdcConfig::Indiv, 2e5);
        QVERIFY2(lastLogLine("MBX380_SetADC").contains(QStringLiteral("sync=8 rate=0 flags=0")),
                 qPrintable(lastLogLine("MBX380_SetADC")));

        AcqError err;
        m_fx.mod->configure(QSharedPointer<const DeviceConfig>(new MBX310Config()), err);
        QCOMPARE(err.code(), StdErrors::invalidConfigType().code());
    }

    void continuousStream()
    {
        openSlot(3);
        loadFpga();
        configure(MBX380AdcConfig::Cont, 1000, 0, MBX380AdcConfig::Indiv, 2e5);
        QCOMPARE(m_fx.mod->config()->adcConfig()->adcFreq(), 200000.0);
        AcqError err;
        m_fx.mod->adcStart(err);
        QVERIFY(err.isSuccess());
        QVector<double> all;
        QVector<double> buf(999); // odd: the channel order runs on across reads
        // Even positions in the joined data must be channel 0 and odd ones channel 1, whatever the
        // read sizes were. 4000 values are 2000 scans, or 10 ms, ten periods of the sine.
        while (all.size() < 4000) {
            const Read r = readOnce(buf);
            QVERIFY2(r.err.isSuccess(), qPrintable(r.err.text()));
            // A continuous stream has no frames, so no read may report an end.
            QVERIFY(!r.finished);
            all += buf.mid(0, r.received);
        }
        for (int i = 0; i + 1 < all.size(); i += 2) {
            const double t = (i / 2) / 200000.0;
            QVERIFY(std::fabs(all[i] - std::sin(2 * M_PI * 1000 * t)) < 1e-3);
            QVERIFY(std::fabs(all[i + 1] - 0.25) < 1e-4);
        }
    }

    // Reads of an odd number of values take whole scans: each scan of the two channels keeps its mark.
    void oddReadsKeepAMarkPerScan()
    {
        openSlot(3);
        loadFpga();
        configure(MBX380AdcConfig::Cont, 1000, 0, MBX380AdcConfig::Indiv, 2e5, true);
        AcqError err;
        m_fx.mod->adcStart(err);
        QVERIFY(err.isSuccess());
        QVector<double> all;
        QVector<double> buf(999);
        while (all.size() < 4000) {
            const Read r = readOnce(buf);
            QVERIFY2(r.err.isSuccess(), qPrintable(r.err.text()));
            all += buf.mid(0, r.received);
        }
        QCOMPARE(all.size() % 2, 0);
        // One START mark per scan: the total must be even and the marks exactly half of it. Half a
        // scan at the end of a read would break the first check.
        QCOMPARE(m_fx.mod->devSyncMarksRecv()->takeMarks(&MBXSyncMarkTypes::start()).size(), all.size() / 2);
        for (int i = 0; i + 1 < all.size(); i += 2)
            QVERIFY(std::fabs(all[i + 1] - 0.25) < 1e-4);
    }

    void framesLongerThanTheBuffer()
    {
        openSlot(3);
        loadFpga();
        configure(MBX380AdcConfig::Periodic, 1000, 250);
        AcqError err;
        m_fx.mod->adcStart(err);
        QVERIFY(err.isSuccess());
        // A frame is 1000 points x 2 channels = 2000 values, so it needs three reads: 700, 700 and
        // 600. Only the last may report the end, and it must stop there instead of filling up with
        // the next frame.
        QVector<double> buf(700);
        for (int frame = 0; frame < 3; ++frame) {
            QVector<double> values;
            QVector<bool> finished;
            while (finished.isEmpty() || !finished.last()) {
                const Read r = readOnce(buf);
                QVERIFY2(r.err.isSuccess(), qPrintable(r.err.text()));
                // An empty read is just a wait for the next frame and must not count as part of
                // this one.
                if (r.received == 0)
                    continue;
                values += buf.mid(0, r.received);
                finished << r.finished;
                // Ends the loop if the end of the frame is never reported.
                QVERIFY(finished.size() < 10);
            }
            QCOMPARE(values.size(), 2000);
            QCOMPARE(finished, (QVector<bool>{false, false, true}));
            QVERIFY(m_fx.mod->adcRecvStatus().frameValid);
            // Frame k starts at k / 100 s; 250 points come before the trigger.
            for (int i = 0; i < 1000; i += 97) {
                // Point 250 is the trigger at time 0 of the frame. In frame 0, point 0 lies 250 us
                // earlier, a quarter period of the 1 kHz sine, so its value is sin(-pi / 2) = -1.
                const double t = frame / 100.0 + (i - 250) / 1e6;
                QVERIFY2(std::fabs(values[2 * i] - std::sin(2 * M_PI * 1000 * t)) < 1e-3,
                         qPrintable(QString::number(i)));
            }
        }
    }

    void requestStartsAFrame()
    {
        openSlot(3);
        loadFpga();
        configure(MBX380AdcConfig::Internal, 500);
        QVERIFY(m_fx.mod->config()->adcConfig()->adcFrameReqUsed());
        AcqError err;
        m_fx.mod->adcStart(err);
        QVector<double> buf(4000);
        // Without a request the read times out with no values, and that is a success, not an
        // error.
        Read r = readOnce(buf, 50);
        QVERIFY(r.err.isSuccess());
        QCOMPARE(r.received, 0);
        m_fx.mod->frameRequest(err);
        QVERIFY(err.isSuccess());
        r = readOnce(buf);
        QVERIFY2(r.err.isSuccess(), qPrintable(r.err.text()));
        // 500 points x 2 channels. The buffer has room for 4000, so the read ends with the frame
        // and does not wait to fill it.
        QCOMPARE(r.received, 1000);
        QVERIFY(r.finished);
        // One request gives one frame. The finished flag must also drop again and not stay set
        // from the read before.
        r = readOnce(buf, 50);
        QCOMPARE(r.received, 0);
        QVERIFY(!r.finished);
    }

    void keepAliveLoss()
    {
        openSlot(4);
        // No frame is ever requested, so the reads stay empty and only the lost connection can end
        // the loop with an error. The limit of 1000 reads stops the test if it never comes.
        configure(MBX380AdcConfig::Internal, 500);
        AcqError err;
        m_fx.mod->adcStart(err);
        QVector<double> buf(100);
        Read r;
        for (int i = 0; i < 1000 && r.err.isSuccess(); ++i) {
            r = readOnce(buf, 100);
            QCOMPARE(r.received, 0);
        }
        QCOMPARE(r.err.code(), int(MBX380_ERR_KEEPALIVE));
        QCOMPARE(r.err.text(), QStringLiteral("Потеряна связь с модулем (нет слов поддержки соединения)"));
        // 6 s on the simulator's clock, so a single missed word soon after the start must not
        // already count as a loss.
        QVERIFY(HwSim::nowNs() > 6000000000ll);
    }
};

AXW_TEST_CLASS(TestMBX380Device)

#include "tst_mbx380.moc"
