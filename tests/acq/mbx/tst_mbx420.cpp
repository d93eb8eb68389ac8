/*
 * Checks a module class whose DAC output, digital output and digital input share one stream, first
 * through its configuration objects and type variants and then in a simulated crate. A start of
 * input or output, or an asynchronous value, brings the stream up; later users join it, and it
 * ends when no started input or output needs it. The tests follow this through streamState() and
 * the number of library start and stop calls. setup() returns the error of configure() instead of
 * failing, so refused settings can be tested as well. In the 24-bit format a value takes two
 * words, which doubles the word indexes in the checks.
 */
#include "acq/mbx/acqmbxcrate.h"
#include "acq/mbx/acqmbxsyncmarksrecvconfig.h"
#include "acq/mbx/mbx420/acqmbx420.h"
#include "acq/mbx/mbx420/acqmbx420config.h"
#include "acq/mbx/mbx420/acqmbx420typeinfo.h"
#include "acq/devices/acqdeviceinterface.h"
#include "acq/devices/output/acqdevoutsyncgenerator.h"
#include "acq/devices/signals/acqanalogsignals.h"
#include "acq/devices/signals/acqdiscretesignals.h"
#include "acq/core/acqstderrors.h"
#include "tests/acq/mbx/mbxmoduletest.h"
#include "tests/common/axwtest.h"
#include "platform/hwsim/hwsimdacrig.h"
#include "platform/hwsim/hwsimrig.h"

#include <QAtomicInt>
#include <QJsonArray>
#include <QSignalSpy>
#include <QThread>

#include <cmath>

using namespace Acq;

namespace {

// The three slots serve different tests. In slot 1 the second input repeats 2863311530, which is
// 0xAAAAAAAA, so its samples are known in advance. Slot 2 is another modification with 4 channels.
// Slot 3 keeps a requested start pending, for startCheckGivesUp().
const char *const rig420Json = R"({
  "servers": [ { "address": "127.0.0.1", "port": 11111, "version": "2.1.0.4",
    "crates": [ { "serial": "CRF", "type": 30, "interface": "usb",
      "modules": [
        { "slot": 1, "type": "MBX420", "serial": "420-A", "fpgaVersion": 21, "pldVersion": 4,
          "di": [ { "type": "random", "seed": 5 }, { "type": "counter", "start": 2863311530, "step": 0 } ] },
        { "slot": 2, "type": "MBX420", "serial": "420-B", "modification": 2, "dacChannels": 4 },
        { "slot": 3, "type": "MBX420", "serial": "420-C", "startPending": 1000000 }
      ] } ] } ]
})";

QSharedPointer<MBXCrate> crate420()
{
    MbxModuleTest::loadRig(rig420Json);
    return MbxModuleTest::crate(QStringLiteral("CRF"));
}

// Used together with channels() of the same length: the generator pairs signal i with channel
// number i.
DevOutSyncGenerator::SignalList sines(int n)
{
    DevOutSyncGenerator::SignalList list;
    for (int i = 0; i < n; ++i)
        list << QSharedPointer<SignalConfig>(new AnalogSignalSinConfig());
    return list;
}

QList<int> channels(int n)
{
    QList<int> list;
    for (int i = 0; i < n; ++i)
        list << i;
    return list;
}

// Receives count words of the synchronous digital input; fewer when a reception fails.
QVector<unsigned> receiveWords(MBX420 &mod, int count, AcqError &err)
{
    // A reception may return fewer words than asked for, so the next one continues behind those
    // already stored and asks for the rest.
    QVector<unsigned> words(count);
    int got = 0, received = 0;
    while (got < count && err.isSuccess()) {
        mod.inDigGetData(words.data() + got, count - got, 1000, &received, err);
        got += received;
    }
    // Cuts the vector to what has arrived, so a caller sees a failed reception in the size and
    // does not compare unfilled zeros.
    words.resize(got);
    return words;
}

} // namespace

// The MBX420 configuration items and type information.
class TestMbx420Config : public QObject
{
    Q_OBJECT
private slots:
    // Separates two signals: configChanged for a changed setting, and the frequency signal for a
    // change of the frequency in effect. The manual value moves the second one just while manual
    // mode is on.
    void manualFrequencyChanges()
    {
        MBX420Config cfg;
        MBX420OutConfig *out = cfg.mbx420OutConfig();
        QSignalSpy changed(out, &DeviceConfigItem::configChanged);
        QSignalSpy freq(out, &DevOutSyncConfig::outDacChConfiguredFreqChanged);
        // This is a different double from 192000 but differs by rounding noise, so it has to count
        // as no change.
        out->outSetManualFreqVal(192000.0000000001);
        QCOMPARE(changed.count(), 0);
        out->outSetManualFreqVal(96000);
        QCOMPARE(changed.count(), 1);
        // Manual mode is still off, so the new value is stored without affecting the output
        // frequency.
        QCOMPARE(freq.count(), 0);
        out->outSetManualFreqEnabled(true);
        QCOMPARE(freq.count(), 1);
        cfg.update();
        QCOMPARE(out->outSyncGenFreq(), 96000.0);
        out->outSetStdFreq(MBX420OutConfig::StdFreq48K);
        // While the manual value is in use, choosing a standard frequency changes nothing in
        // effect, so the count stays at 1.
        QCOMPARE(freq.count(), 1);
    }

    // Synchronous input is refused when synchronous output runs in cycle mode or uses the echo.
    // The last row shows that the cycle mode alone does not matter: without synchronous output the
    // input stays allowed.
    void syncInputAllowed_data()
    {
        QTest::addColumn<bool>("syncMode");
        QTest::addColumn<int>("ramMode");
        QTest::addColumn<bool>("echo");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("cyclic synchronous") << true << int(DevOutSyncConfig::RamModeCycle) << false << false;
        QTest::newRow("streamed") << true << int(DevOutSyncConfig::RamModeStream) << false << true;
        QTest::newRow("streamed with echo") << true << int(DevOutSyncConfig::RamModeStream) << true << false;
        QTest::newRow("cycle mode, no synchronous output") << false << int(DevOutSyncConfig::RamModeCycle) << false
                                                          << true;
    }
    void syncInputAllowed()
    {
        QFETCH(bool, syncMode);
        QFETCH(int, ramMode);
        QFETCH(bool, echo);
        QFETCH(bool, allowed);
        MBX420Config cfg;
        cfg.mbx420OutConfig()->outSetSyncModeEnabled(syncMode);
        cfg.mbx420OutConfig()->outSyncSetRamMode(ramMode);
        cfg.mbx420OutConfig()->setEcho(echo, 0);
        // Just channel 0 is enabled, while the last check asks about channel 1: availability has
        // to follow the mode and not the channel's own flag.
        cfg.inDigConfig()->inDigSetChEnabled(0, true);
        QCOMPARE(cfg.mbx420InConfig()->inDigSyncAllowed(), allowed);
        QCOMPARE(cfg.inDigConfig()->inDigSyncEnabled(), allowed);
        QCOMPARE(cfg.inDigConfig()->inDigChAvailable(1), allowed);
    }

    // One enabled input fills all 24 bits of a word; two inputs get 12 bits each. The first sample
    // is in the highest bit of its part.
    void inputBitLayout()
    {
        MBX420Config cfg;
        MBX420InConfig *in = cfg.mbx420InConfig();
        in->inDigSetChEnabled(1, true);
        QCOMPARE(in->inDigWordBits(), 24);
        QCOMPARE(in->inDigChBitNum(1, 0), 23);
        in->inDigSetChEnabled(0, true);
        QCOMPARE(in->inDigWordBits(), 12);
        QCOMPARE(in->inDigChBitNum(0, 0), 11);
        // With two inputs, channel 0 uses bits 11 to 0 and channel 1 bits 23 to 12, so sample 11
        // of channel 0 is in bit 0 and sample 0 of channel 1 in bit 23.
        QCOMPARE(in->inDigChBitNum(0, 11), 0);
        QCOMPARE(in->inDigChBitNum(1, 0), 23);
        in->inDigSetFreq(5e6);
        cfg.update();
        // The rate is 36.864 MHz divided by a whole number. For 5 MHz the quotient is 7.37, so 7
        // is used and the result is about 5.27 MHz.
        QCOMPARE(in->inDigFreq(), 36.864e6 / 7);
        // With two inputs a word holds 12 samples per channel, so words arrive at a twelfth of the
        // input rate, about 438857 Hz.
        QCOMPARE(cfg.syncMarksRecvConfig()->recvFreq(), 36.864e6 / 7 / 12);
    }

    // Checks the names written by a default configuration, then loads a changed copy that has a
    // shortened channel array and an unknown frequency name.
    void storedForm()
    {
        MBX420Config cfg;
        QJsonObject obj;
        cfg.save(obj);
        const QJsonObject dev = obj.value("Out").toObject().value("Dev").toObject();
        QCOMPARE(dev.value("DacDataFmt"), QJsonValue(QString()));
        QCOMPARE(dev.value("DacChannels").toArray().size(), 8);
        QCOMPARE(dev.value("OutFreq").toObject().value("StdVal").toString(), QStringLiteral("192K"));
        QCOMPARE(obj.value("MBX420Sync").toObject().value("StartMode").toString(), QStringLiteral("int"));

        QJsonObject changed = obj;
        // QJsonObject::value() returns a copy, so the nested objects are changed separately and
        // written back from the inside out: the device part into Out, then Out into the whole.
        QJsonObject d = dev;
        d["DacDataFmt"] = "24";
        d["OutFreq"] = QJsonObject{{"StdVal", "nonsense"}};
        QJsonArray chs;
        chs.append(QJsonObject{{"RangeNum", 1}, {"HardSrcNum", 3}, {"HardSrcOut", "cos"}});
        d["DacChannels"] = chs;
        QJsonObject out = changed.value("Out").toObject();
        out["Dev"] = d;
        changed["Out"] = out;
        changed["MBX420Sync"] = QJsonObject{{"StartMode", "slave"}, {"SlaveSrc", "di2_fall"}};
        MBX420Config loaded;
        loaded.load(changed);
        QCOMPARE(loaded.mbx420OutConfig()->dataFmt(), int(MBX420OutConfig::DataFmt24));
        // A sample of the 24-bit format takes two 32-bit words, hence 8 bytes.
        QCOMPARE(loaded.mbx420OutConfig()->outDacSampleSize(), 8);
        // The unknown name was loaded without an error and gives index 0.
        QCOMPARE(loaded.mbx420OutConfig()->stdFreq(), 0);
        QCOMPARE(loaded.mbx420OutConfig()->hardSrcNum(0), 3);
        QCOMPARE(loaded.mbx420OutConfig()->hardSrcOut(0), int(MBX420OutConfig::HardSrcCos));
        QCOMPARE(loaded.mbx420OutConfig()->outDacChRangeNum(0), 1);
        QCOMPARE(loaded.mbx420SyncConfig()->startMode(), int(MBX420SyncConfig::StartSlave));
        QCOMPARE(loaded.mbx420SyncConfig()->slaveSrc(), int(MBX420SyncConfig::SlaveDi2Fall));
        // The slave start mode is loaded, but it counts as an external start of the output just
        // after synchronous mode is switched on two lines below.
        QVERIFY(!loaded.mbx420OutConfig()->outSyncExtStart());
        loaded.mbx420OutConfig()->outSetSyncModeEnabled(true);
        QVERIFY(loaded.mbx420OutConfig()->outSyncExtStart());
        QVERIFY(loaded.inDigConfig()->inDigExtSyncUsed());
    }

    // Covers the list of variants and the lookup by modification and channel count, including a
    // lookup that finds nothing.
    void variants()
    {
        const MBX420TypeInfo &type = MBX420TypeInfo::defaultTypeInfo();
        QStringList names;
        for (const DeviceTypeInfo *t : type.modificationList())
            names << t->modificationName();
        QCOMPARE(names, (QStringList{"MBX420-1-8", "MBX420-1-4", "MBX420-1", "MBX420-2-8", "MBX420-2-4", "MBX420-2",
                                     "MBX420-3"}));
        // Four of the seven modifications are offered for selection; the others are still known by
        // name.
        QCOMPARE(type.visibleModificationList().size(), 4);
        QCOMPARE(MBX420TypeInfo::variant(3, 8).outDigChannelsCnt(), 16);
        QCOMPARE(MBX420TypeInfo::variant(2, 4).outDacRangeMinVal(0, 0), -2.0);
        QVERIFY(!MBX420TypeInfo::variant(1, 0).outDacSyncSupport());
        // Modification 7 does not exist, so the lookup falls back to the default type. Addresses
        // are compared because the same object is expected, not an equal one.
        QCOMPARE(&MBX420TypeInfo::variant(7, 8), &type);
        MBX420Config cfg;
        // A new configuration refers to the default type until something else is set.
        QCOMPARE(cfg.outConfig()->outInfo(), static_cast<const DevOutInfo *>(&type));
    }
};
AXW_TEST_CLASS(TestMbx420Config)

// The MBX420 against the simulated crate.
class TestMbx420 : public QObject
{
    Q_OBJECT
private:
    QSharedPointer<MBXCrate> m_crate;
    QSharedPointer<MBX420> m_mod;

    // Returns null when the slot holds no module of this class. A failed open() is written as a
    // warning and the module is returned all the same.
    QSharedPointer<MBX420> openSlot(int slot)
    {
        auto mod = qSharedPointerObjectCast<MBX420>(m_crate->module(slot));
        if (mod) {
            AcqError err;
            mod->open(err);
            if (!err.isSuccess())
                qWarning("%s", qPrintable(err.text()));
        }
        return mod;
    }

    // Hands the error back instead of checking it, so a test has to wrap the call in a check or
    // compare the code itself.
    template <class Edit> AcqError setup(Edit edit)
    {
        QSharedPointer<MBX420Config> cfg(new MBX420Config());
        edit(*cfg);
        cfg->update();
        AcqError err;
        m_mod->configure(cfg, err);
        return err;
    }

private slots:
    void init()
    {
        m_crate = crate420();
        QVERIFY(m_crate);
        m_mod = openSlot(1);
        QVERIFY(m_mod);
    }
    void cleanup()
    {
        if (m_mod) {
            // Some tests hand over the addresses of local signal objects, which are gone when the
            // test function has returned. The signals are taken back here so that none stays set
            // on the module.
            for (int ch = 0; ch < 8; ++ch)
                m_mod->setDacSignal(ch, nullptr);
            m_mod->close();
        }
        m_mod.reset();
        m_crate.reset();
    }

    // Slot 1 names no modification and no channel count, so the full first variant is expected;
    // slot 2 gives both. The version numbers have to match the rig.
    void openChoosesTheVariant()
    {
        QCOMPARE(m_mod->devInfo()->modificationName(), QStringLiteral("MBX420-1-8"));
        QCOMPARE(m_mod->devInfo().dynamicCast<const MBX420Info>()->fpgaVer(), 21);
        QCOMPARE(m_mod->devInfo().dynamicCast<const MBX420Info>()->pldVer(), 4);
        auto m2 = openSlot(2);
        QCOMPARE(m2->devInfo()->modificationName(), QStringLiteral("MBX420-2-4"));
        QCOMPARE(m2->devOutDacConverter()->channelsCnt(), 4);
        QVERIFY(m2->devInSyncDig() && m2->devSyncMarksRecv() && m2->devOutAsyncDig() && m2->devOutSync());
        m2->close();
    }

    // 4194304 points are divided among the signals and rounded down, and the digital output counts
    // as one signal. Eight DAC channels get 4194304 / 8 = 524288, and with the digital output
    // 4194304 / 9 = 466033.8, so 466033. No signal at all gives 0.
    void cycleMaxPoints_data()
    {
        QTest::addColumn<int>("dac");
        QTest::addColumn<bool>("dout");
        QTest::addColumn<int>("points");
        QTest::newRow("8 DAC and DOUT") << 8 << true << 466033;
        QTest::newRow("8 DAC") << 8 << false << 524288;
        QTest::newRow("DOUT only") << 0 << true << 4194304;
        QTest::newRow("none") << 0 << false << 0;
    }
    void cycleMaxPoints()
    {
        QFETCH(int, dac);
        QFETCH(bool, dout);
        QFETCH(int, points);
        DevOutSyncGenerator::SignalList dig;
        if (dout)
            dig << QSharedPointer<SignalConfig>(new DiscreteSignalConstConfig(true));
        DevOutSyncGenerator gen(sines(dac), channels(dac), dig, channels(dig.size()), nullptr);
        QCOMPARE(m_mod->outCycleMaxPoints(gen), points);
    }

    // A cycle without digital output has one digital value sent ahead when its loading starts; a
    // cycle that brings its own digital signal gets none.
    void cycleLoadPrimesWithoutDout()
    {
        QVERIFY(setup([](MBX420Config &cfg) {
                    cfg.mbx420OutConfig()->outSetSyncModeEnabled(true);
                    cfg.mbx420OutConfig()->outSyncDacChSetEnabled(0, true);
                }).isSuccess());
        DevOutSyncGenerator withDout(sines(1), channels(1),
                                     {QSharedPointer<SignalConfig>(new DiscreteSignalConstConfig(true))}, {0}, nullptr);
        AcqError err;
        // This load has to come first: the sent words are collected over the whole test, so the
        // check for an empty list would fail after the other load.
        m_mod->outCycleLoadStart(withDout, 10, err);
        QVERIFY(HwSim::sentWords("CRF", 1).isEmpty());
        DevOutSyncGenerator dacOnly(sines(1), channels(1), {}, {}, nullptr);
        m_mod->outCycleLoadStart(dacOnly, 10, err);
        QVERIFY(err.isSuccess());
        const QVector<quint32> sent = HwSim::sentWords("CRF", 1);
        QCOMPARE(sent.size(), 2); // one DOUT word in the 24-bit format
        QCOMPARE(sent.first() & 0xFFFFFu, 0x30000u);
        // The value sent ahead was prepared as digital data alone, without a DAC value.
        QVERIFY(HwSim::callLogLines("MBX420_PrepareData").last().contains("dac=0 dout=1"));
    }

    // The first row has a usable signal but a source number that is refused. The second has a
    // usable source number but a pulse, a signal type the hardware generator does not support.
    void configureFailures_data()
    {
        QTest::addColumn<int>("hardSrcNum");
        QTest::addColumn<bool>("pulse");
        QTest::addColumn<int>("code");
        QTest::newRow("generator 4") << 4 << false << -10202;
        QTest::newRow("pulse signal") << 1 << true << -13;
    }
    void configureFailures()
    {
        QFETCH(int, hardSrcNum);
        QFETCH(bool, pulse);
        QFETCH(int, code);
        QVERIFY(setup([](MBX420Config &) {}).isSuccess());
        // Kept from a successful configuration, to be compared at the end with what is written
        // after the failure.
        const QString before = HwSim::callLogLines("MBX420_Configure").last();
        AnalogSignalPulseConfig pulseSig;
        AnalogSignalSinConfig sine;
        // The signal has to be set before setup(), because configure() checks it for channels in
        // hardware mode. The cast gives both branches one pointer type, as two different derived
        // classes have no common one by themselves.
        m_mod->setDacSignal(2, pulse ? static_cast<SignalConfig *>(&pulseSig) : &sine);
        const AcqError err = setup([hardSrcNum](MBX420Config &cfg) {
            MBX420OutConfig *out = cfg.mbx420OutConfig();
            out->outSetSyncModeEnabled(true);
            out->outSyncDacChSetEnabled(2, true);
            out->outDacChSetGenMode(2, DevOutSyncConfig::GenModeHard);
            out->setHardSrc(2, hardSrcNum, MBX420OutConfig::HardSrcSin);
        });
        QCOMPARE(err.code(), code);
        if (code == -10202)
            QCOMPARE(err.text(), QString::fromUtf8("Неверный источник арифметического генератора"));
        else
            QCOMPARE(err.text(), StdErrors::signalTypeNotSupported().text());
        // Still the one line from the first setup: both errors are found before anything is
        // written to the module.
        QCOMPARE(HwSim::callLogLines("MBX420_Configure").size(), 1);
        // The handle holds the old settings again: configuring the module as it was writes the same.
        QVERIFY(setup([](MBX420Config &) {}).isSuccess());
        QCOMPARE(HwSim::callLogLines("MBX420_Configure").last(), before);
    }

    // Compares the hardware generator with the sine computed here, so amplitude, offset, phase and
    // frequency are all covered by the same points.
    void hardSineAt1kHz()
    {
        AnalogSignalSinConfig sine;
        sine.setFreq(1000);
        sine.setAmp(2);
        sine.setOffs(0.5);
        sine.setPhase(90);
        // Set before the configuration, which takes the generator's frequency from this signal.
        m_mod->setDacSignal(0, &sine);
        QVERIFY(setup([](MBX420Config &cfg) {
                    MBX420OutConfig *out = cfg.mbx420OutConfig();
                    out->outSetSyncModeEnabled(true);
                    out->outSyncSetRamMode(DevOutSyncConfig::RamModeStream);
                    out->outSyncDacChSetEnabled(0, true);
                    out->outDacChSetGenMode(0, DevOutSyncConfig::GenModeHard);
                    out->setHardSrc(0, 2, MBX420OutConfig::HardSrcSin);
                }).isSuccess());
        QCOMPARE(m_mod->arithFreq(2), 1000.0);
        // Source 0 is not used by any channel and reports 0.
        QCOMPARE(m_mod->arithFreq(0), 0.0);
        AcqError err;
        m_mod->outSyncGenPrepare(err);
        m_mod->outSyncGenRun(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QVERIFY(HwSim::callLogLines("MBX420_SetArithAmp").last().contains("ch=0 amp=2 offs=0.5"));
        const double outFreq = HwSim::mbx420OutFreq("CRF", 1);
        QCOMPARE(outFreq, 192000.0);
        // A period is 192 points. With a phase of 90 degrees point 0 is the maximum, 0.5 + 2 =
        // 2.5, and point 96, half a period on, is the minimum, 0.5 - 2 = -1.5. The last point ends
        // one second of output, where a small frequency error would have added up.
        for (quint64 n : {0ull, 1ull, 47ull, 96ull, 1000ull, 191999ull}) {
            const double expected = 0.5 + 2 * std::sin(2 * M_PI * 1000 * double(n) / outFreq + M_PI / 2);
            QVERIFY2(std::fabs(HwSim::mbx420ArithValue("CRF", 1, 0, n) - expected) < 1e-3, qPrintable(QString::number(n)));
        }
        m_mod->outSyncGenStop(err);
        QVERIFY(err.isSuccess());
    }

    // Slot 3 does not complete its start, so the wait has to end by its time limit. That is a
    // false result without an error, and the request stays open.
    void startCheckGivesUp()
    {
        m_mod = openSlot(3);
        QVERIFY(m_mod);
        QVERIFY(setup([](MBX420Config &) {}).isSuccess());
        AcqError err;
        m_mod->outStreamStart(err);
        QVERIFY(err.isSuccess());
        QCOMPARE(m_mod->streamState(), int(MBX420::StreamStartRequested));
        QVERIFY(!m_mod->outStreamStartWait(40, err));
        QVERIFY(err.isSuccess());
        QCOMPARE(m_mod->streamState(), int(MBX420::StreamStartRequested));
        // At least two calls show that the wait asks repeatedly and does not give up after the
        // first answer.
        QVERIFY(HwSim::callCount("MBX420_StreamStartWaitDone") >= 2);
        QVERIFY(!HwSim::dacRunning("CRF", 3));
        // The stop has to work from the requested state too, although the stream was never
        // running.
        m_mod->outStreamStop(100, err);
        QVERIFY(err.isSuccess());
    }

    // Input and output use the same stream. Stopping the output first must leave the input
    // running, and the module itself is stopped with the last user.
    void outputStopKeepsInputStream()
    {
        QVERIFY(setup([](MBX420Config &cfg) {
                    cfg.mbx420OutConfig()->outSetSyncModeEnabled(true);
                    cfg.mbx420OutConfig()->outSyncSetRamMode(DevOutSyncConfig::RamModeStream);
                    cfg.mbx420InConfig()->inDigSetChEnabled(0, true);
                    cfg.mbx420InConfig()->inDigSetChEnabled(1, true);
                    cfg.mbx420InConfig()->inDigSetFreq(1e6);
                }).isSuccess());
        QVERIFY(HwSim::callLogLines("MBX420_Configure").last().contains("in=2 echo=0 di=3"));
        AcqError err;
        m_mod->inDigStart(err);
        m_mod->outStreamStart(err);
        QVERIFY(m_mod->outStreamStartWait(1000, err));
        QVERIFY(err.isSuccess());
        // The input and the output were both started, but together they make one request to the
        // library.
        QCOMPARE(HwSim::callCount("MBX420_StreamStartRequest"), 1);

        // Two inputs: DI1 in bits 11-0, DI2 in bits 23-12, first sample in the highest bit.
        const QVector<unsigned> words = receiveWords(*m_mod, 50, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // The size is checked first, since the loop would pass with no words. Twelve samples 0, 1,
        // 0, 1 and so on, first one highest, read 0x555; as 12 is even, the next word begins with
        // 0 again.
        QCOMPARE(words.size(), 50);
        // DI2 alternates 0, 1 (every pattern value is 0xAAAAAAAA, lowest bit first).
        for (int w = 0; w < words.size(); ++w)
            QCOMPARE((words.at(w) >> 12) & 0xFFFu, 0x555u);

        m_mod->outStreamStop(1000, err);
        QVERIFY(err.isSuccess());
        QVERIFY(!m_mod->dacRunning());
        QCOMPARE(m_mod->streamState(), int(MBX420::StreamRunning));
        // No stop call has reached the library yet: the output ended by itself while the stream
        // went on for the input.
        QCOMPARE(HwSim::callCount("MBX420_StopWithTout"), 0);
        m_mod->inDigStop(err);
        QVERIFY(err.isSuccess());
        QCOMPARE(m_mod->streamState(), int(MBX420::StreamStopped));
        QCOMPARE(HwSim::callCount("MBX420_StopWithTout"), 1);
    }

    void asyncOutputs()
    {
        QVERIFY(setup([](MBX420Config &) {}).isSuccess());
        AcqError err;
        m_mod->outAsyncDig(0xA5, 0, err);
        // Bits set in the second argument keep their old value. From 0xA5 the upper half 0xA0
        // remains, the lower half becomes 0x0F, and the result is 0xAF.
        m_mod->outAsyncDig(0x0F, 0xF0, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // The first value started the stream and the second was sent into it.
        QCOMPARE(HwSim::callCount("MBX420_StreamStart"), 1);
        const QVector<quint32> sent = HwSim::sentWords("CRF", 1);
        // Per point 8 DAC values and the DOUT word, two words each in the 24-bit format.
        QCOMPARE(sent.size(), 2 * 18);
        // The 8 DAC values fill words 0 to 15 of a point, so the digital value begins at word 16.
        // The second point begins at word 18, which puts its digital value at 34.
        QCOMPARE(sent.at(16) & 0xFFFFFu, 0xA5u);
        QCOMPARE(sent.at(18 + 16) & 0xFFFFFu, 0xAFu);
        // Starts with all 16 bits set, so the check for at most 3, one bit for each of the two
        // inputs, also shows that the call has written the word.
        unsigned word = 0xFFFF;
        m_mod->inAsyncDig(&word, err);
        QVERIFY(err.isSuccess());
        QVERIFY(word <= 3);
    }

    // Covers the opposite order: an asynchronous value has already started the stream when the
    // input is started.
    void asyncOutputThenInputStream()
    {
        QVERIFY(setup([](MBX420Config &cfg) {
                    cfg.mbx420InConfig()->inDigSetChEnabled(0, true);
                    cfg.mbx420InConfig()->inDigSetFreq(1e6);
                }).isSuccess());
        AcqError err;
        // The initial value of an asynchronous channel starts the module stream.
        m_mod->outAsyncDac(0, 1.5, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        m_mod->inDigStart(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // The input joined the running stream, so there is neither a second start nor a start
        // request.
        QCOMPARE(HwSim::callCount("MBX420_StreamStart"), 1);
        QCOMPARE(HwSim::callCount("MBX420_StreamStartRequest"), 0);
        QCOMPARE(receiveWords(*m_mod, 20, err).size(), 20);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        m_mod->outAsyncDac(1, -0.5, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(HwSim::callCount("MBX420_StreamStart"), 1);
        m_mod->inDigStop(err);
        QVERIFY(err.isSuccess());
        // An asynchronous output does not hold the stream open: stopping the input ends it and the
        // DAC with it.
        QCOMPARE(m_mod->streamState(), int(MBX420::StreamStopped));
        QVERIFY(!HwSim::dacRunning("CRF", 1));
    }

    // The end of a streamed run: the stream thread stops the output while the receiver stops the inputs.
    void concurrentStopsStopTheStream()
    {
        // Streamed output and an input are both enabled, so the stream has two users that can be
        // stopped separately.
        QVERIFY(setup([](MBX420Config &cfg) {
                    cfg.mbx420OutConfig()->outSetSyncModeEnabled(true);
                    cfg.mbx420OutConfig()->outSyncSetRamMode(DevOutSyncConfig::RamModeStream);
                    cfg.mbx420InConfig()->inDigSetChEnabled(0, true);
                    cfg.mbx420InConfig()->inDigSetFreq(1e6);
                }).isSuccess());
        // Whether the two stops really overlap depends on the timing of the threads, so one round
        // would prove little.
        for (int i = 0; i < 300; ++i) {
            AcqError err;
            m_mod->inDigStart(err);
            m_mod->outStreamStart(err);
            QVERIFY(m_mod->outStreamStartWait(1000, err));
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
            // The counter runs on over all rounds, so the check at the end uses the difference.
            const int stopsBefore = HwSim::callCount("MBX420_StopWithTout");
            // A meeting point for the two threads: each adds 1 and spins until the value is 2, so
            // both stops begin at nearly the same moment.
            QAtomicInt ready(0);
            // The stream thread has its own error object; the main thread reads it after wait()
            // has returned, so it is not used by both at once.
            AcqError outErr;
            QScopedPointer<QThread> streamThread(QThread::create([&] {
                ready.fetchAndAddOrdered(1);
                while (ready.loadAcquire() < 2) {
                }
                m_mod->outStreamStop(1000, outErr);
            }));
            streamThread->start();
            ready.fetchAndAddOrdered(1);
            while (ready.loadAcquire() < 2) {
            }
            m_mod->inDigStop(err);
            // The thread's function uses local variables of this round by reference, so it has to
            // be finished before they are read below and go out of scope.
            QVERIFY(streamThread->wait(10000));
            QVERIFY(err.isSuccess() && outErr.isSuccess());
            QCOMPARE(m_mod->streamState(), int(MBX420::StreamStopped));
            // Exactly one library stop is expected. With none, each side would have left it to the
            // other; with two, both would have taken themselves for the last user.
            QCOMPARE(HwSim::callCount("MBX420_StopWithTout") - stopsBefore, 1);
        }
    }
};
AXW_TEST_CLASS(TestMbx420)

#include "tst_mbx420.moc"
