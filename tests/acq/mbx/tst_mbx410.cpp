/*
 * Checks the DAC module class on two levels: its configuration object alone, and the module opened
 * in a simulated crate. Typically a test fills a new configuration, lets update() derive the
 * frequency settings, passes it to configure() and then drives the output. Results are read back
 * from the simulator as the argument text of logged library calls, the words sent and the words
 * played. A data word holds the channel's position in the configured list in its upper half and
 * the 16-bit code in its lower half. The simulator is shared state, so exact call counts and word
 * lists rely on the fresh start made in init().
 */
#include "acq/mbx/acqmbxcrate.h"
#include "acq/mbx/acqmbxmoduleframereceiver.h"
#include "acq/mbx/mbx410/acqmbx410.h"
#include "acq/mbx/mbx410/acqmbx410config.h"
#include "acq/mbx/mbx410/acqmbx410typeinfo.h"
#include "acq/mbx/mbx510/acqmbx510config.h"
#include "acq/devices/acqdeviceinterface.h"
#include "acq/devices/output/acqdevoutsyncgenerator.h"
#include "acq/devices/signals/acqanalogsignals.h"
#include "acq/core/acqstderrors.h"
#include "tests/acq/mbx/mbxmoduletest.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestdevicemodel.h"
#include "platform/hwsim/hwsimdacrig.h"
#include "platform/hwsim/hwsimrig.h"

#include <QJsonArray>

using namespace Acq;
using TestModel::LogCapture;

namespace {

// Slot 1 gives no channel count and the tests expect the 8-channel modification there, while slot
// 2 asks for 4. The crate serial and the slot numbers are repeated in the HwSim queries below, so
// they have to change together.
const char *const dacRigJson = R"({
  "servers": [ { "address": "127.0.0.1", "port": 11111, "version": "2.1.0.4",
    "crates": [ { "serial": "CRO", "type": 30, "interface": "usb",
      "modules": [
        { "slot": 1, "type": "MBX410", "serial": "410-A", "fpga": "3.7" },
        { "slot": 2, "type": "MBX410", "serial": "410-B", "dacChannels": 4 }
      ] } ] } ]
})";

// Loads the rig before the lookup, so each call starts from the description above and not from
// what an earlier test left.
QSharedPointer<MBXCrate> dacCrate()
{
    MbxModuleTest::loadRig(dacRigJson);
    return MbxModuleTest::crate(QStringLiteral("CRO"));
}

// The code of a value in range 0 (+-10 V) as the library makes it.
quint32 code10(double v)
{
    // The mask turns a negative code into 16-bit two's complement and clears the upper half, where
    // callers then put the channel position. Example: -2.5 V gives -8191.75, rounded to -8192,
    // which is 0xE000; -10 V gives -32767, which is 0x8001.
    return quint32(std::lround(v / 10.0 * 32767)) & 0xFFFFu;
}

// Searches from the newest record backwards. If the call was not logged the result is an empty
// string, so the contains() and startsWith() checks of the callers fail.
QString lastArgs(const QString &call)
{
    const QVector<HwSim::CallRecord> log = HwSim::callLog();
    for (int i = log.size() - 1; i >= 0; --i)
        if (log.at(i).call == call)
            return log.at(i).args;
    return QString();
}

} // namespace

// The MBX410 output item: frequency, channel list and stored form.
class TestMbx410Config : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this before each data row too, so lastArgs() cannot return a call made by an
    // earlier row.
    void init() { HwSim::clearCallLog(); }

    void frequencyFollowsTheChannelMode_data()
    {
        QTest::addColumn<int>("enabled");
        QTest::addColumn<int>("mode");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("three") << 3 << 4;
        QTest::newRow("five") << 5 << 8;
    }
    void frequencyFollowsTheChannelMode()
    {
        QFETCH(int, enabled);
        QFETCH(int, mode);
        MBX410Config cfg;
        MBX410OutConfig *out = cfg.mbx410OutConfig();
        out->outSetSyncModeEnabled(true);
        for (int ch = 0; ch < enabled; ++ch)
            out->outSyncDacChSetEnabled(ch, true);
        // The requested value need not be reachable with a whole divisor, so the test checks the
        // mode handed to the divisor search and the upper limit of the result, not an exact
        // frequency.
        out->outSetFreq(333333);
        cfg.update();
        // The space after the number is part of the match: without it, mode=4 would also accept a
        // longer number that begins with 4.
        QVERIFY(lastArgs("MBX410_FindDacFreqDivisor").contains(QStringLiteral("mode=%1 ").arg(mode)));
        QVERIFY(out->outSyncGenFreq() <= 500000);
    }

    // Saves a changed configuration and loads it into a second object. Settings that differ from
    // the defaults are used, because a default value would also be found if loading did nothing.
    void storedForm()
    {
        MBX410Config cfg;
        QCOMPARE(cfg.mbx410OutConfig()->reqFreq(), 500000.0);
        QCOMPARE(cfg.mbx410OutConfig()->outSyncGenFreq(), 500000.0);
        cfg.mbx410OutConfig()->outDacSetChRangeNum(6, 1);
        cfg.mbx410OutConfig()->outSetEchoEnabled(true);
        cfg.mbx410OutConfig()->outSetExtStartEnabled(true);
        cfg.mbx410OutConfig()->outSetFreq(1000);
        QJsonObject obj;
        cfg.save(obj);
        const QJsonObject dev = obj.value("Out").toObject().value("Dev").toObject();
        // The channel array holds all eight entries although just channel 6 was changed.
        QCOMPARE(dev.value("DacChannels").toArray().size(), 8);
        QCOMPARE(dev.value("EchoEn").toBool(), true);
        MBX410Config loaded;
        loaded.load(obj);
        QCOMPARE(loaded.mbx410OutConfig()->outDacChRangeNum(6), 1);
        // Compares the requested frequency and not the resulting one, since update() is not called
        // on the loaded object.
        QCOMPARE(loaded.mbx410OutConfig()->reqFreq(), 1000.0);
        QVERIFY(loaded.mbx410OutConfig()->outSyncEchoEnabled());
        QVERIFY(loaded.mbx410OutConfig()->extStartEnabled());
        // The stored flag and its effect are separate: extStartEnabled() returns what was loaded,
        // while outSyncExtStart() stays false because synchronous mode was not switched on.
        QVERIFY(!loaded.mbx410OutConfig()->outSyncExtStart());
    }

    // The limit for one signal is divided by the number of signals and rounded down: 2097151 / 3 =
    // 699050.33, so three signals get 699050 points. Without signals the answer has to be 0 and
    // not a division by zero.
    void cycleMaxPoints_data()
    {
        QTest::addColumn<int>("signalCnt");
        QTest::addColumn<int>("points");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("one") << 1 << 2097151;
        QTest::newRow("three") << 3 << 699050;
    }
    void cycleMaxPoints()
    {
        QFETCH(int, signalCnt);
        QFETCH(int, points);
        DevOutSyncGenerator::SignalList list;
        QList<int> channels;
        for (int i = 0; i < signalCnt; ++i) {
            list << QSharedPointer<SignalConfig>(new AnalogSignalSinConfig());
            channels << i;
        }
        // Signal i belongs to channel i, so both lists need the same length. The two empty lists
        // mean that there is no digital output.
        DevOutSyncGenerator gen(list, channels, {}, {}, nullptr);
        QSharedPointer<MBXCrate> crate = dacCrate();
        auto mod = qSharedPointerObjectCast<MBX410>(crate->module(1));
        QVERIFY(mod);
        // The module is neither opened nor configured here, so the limit has to follow from the
        // generator's signals.
        QCOMPARE(mod->outCycleMaxPoints(gen), points);
    }
};
AXW_TEST_CLASS(TestMbx410Config)

// The MBX410 against the simulated crate: configuration, starts, asynchronous values, sender and output.
class TestMbx410 : public QObject
{
    Q_OBJECT
private:
    // Both pointers are set by init() and released by cleanup(), so they are valid just within one
    // test function.
    QSharedPointer<MBXCrate> m_crate;
    QSharedPointer<MBX410> m_mod;

    // Configures the module after edit has changed a new configuration (the module object outlives a test).
    template <class Edit> void setup(Edit edit)
    {
        QSharedPointer<MBX410Config> cfg(new MBX410Config());
        edit(*cfg->mbx410OutConfig());
        // update() has to follow the edits, because the frequency and divisor are derived from
        // them, and has to come before configure(), which hands the result to the module.
        cfg->update();
        AcqError err;
        m_mod->configure(cfg, err);
        // A failing QVERIFY2 leaves this helper but not the calling test function, which is marked
        // as failed and runs on.
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
    }

    // Cyclic output of channels 1 and 4 at 10 kHz with echo.
    void setupCycle()
    {
        setup([](MBX410OutConfig &out) {
            out.outSetSyncModeEnabled(true);
            out.outSyncSetRamMode(DevOutSyncConfig::RamModeCycle);
            out.outSyncDacChSetEnabled(1, true);
            out.outSyncDacChSetEnabled(4, true);
            // verifyPlayedCycle() waits for echoed points, so its callers depend on this setting.
            out.outSetEchoEnabled(true);
            // With the 1 kHz sine of setCycleSignals() this makes a period of 10 points, or 20
            // words for two channels.
            out.outSetFreq(10000);
        });
    }

    // A 1 kHz sine of 5 V on channel 1 and a constant level on channel 4.
    void setCycleSignals(double level)
    {
        AnalogSignalSinConfig sine;
        sine.setFreq(1000);
        sine.setAmp(5);
        AnalogSignalConstConfig constant;
        // The level is what tells two loaded cycles apart: the sine on channel 1 is the same in
        // both, so a changed cycle shows in the words of channel 4.
        constant.setAmp(level);
        m_mod->devOutSync()->setDacSignal(1, &sine);
        m_mod->devOutSync()->setDacSignal(4, &constant);
    }

    // 25 echoed points: the module has played the given cycle over and over.
    void verifyPlayedCycle(const QVector<quint32> &cycle)
    {
        AcqError err;
        // The echo has to be started before the wait, which counts the points that come back.
        m_mod->outSyncEchoStart(err);
        quint64 reached = 0;
        m_mod->outSyncEchoWait(25, 1000, &reached, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(reached, quint64(25));
        const QVector<quint32> played = HwSim::dacConsumedWords("CRO", 1);
        // 25 points of two channels are 50 words. With a cycle of 20 words that is two and a half
        // rounds, so the comparison below passes the wrap from the last word to the first twice.
        // The cycle must not be empty because of the modulo; both callers check its size first.
        QVERIFY(played.size() >= 50);
        for (int i = 0; i < played.size(); ++i)
            QCOMPARE(played.at(i), cycle.at(i % cycle.size()));
    }

private slots:
    void init()
    {
        // Loading the rig again for each test function gives the exact counts and word lists in
        // the tests a known start.
        m_crate = dacCrate();
        QVERIFY(m_crate);
        m_mod = qSharedPointerObjectCast<MBX410>(m_crate->module(1));
        QVERIFY(m_mod);
        AcqError err;
        m_mod->open(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
    }
    void cleanup()
    {
        // m_mod is null if init() stopped before it had found the module. The module is closed and
        // released before the crate it came from.
        if (m_mod)
            m_mod->close();
        m_mod.reset();
        m_crate.reset();
    }

    void openChoosesTheModification()
    {
        QCOMPARE(m_mod->devInfo()->modificationName(), QStringLiteral("MBX410-8"));
        QCOMPARE(m_mod->devInfo().dynamicCast<const MBX410Info>()->fpgaVer(), QStringLiteral("3.7"));
        // Opened next to the module of init(), so it has to be closed at the end of this test:
        // cleanup() closes m_mod alone.
        auto four = qSharedPointerObjectCast<MBX410>(m_crate->module(2));
        AcqError err;
        four->open(err);
        QVERIFY(err.isSuccess());
        QCOMPARE(four->devInfo()->modificationName(), QStringLiteral("MBX410-4"));
        QCOMPARE(four->devOutDacConverter()->channelsCnt(), 4);
        QVERIFY(!four->devAdc() && !four->devOutAsyncDig() && four->devOutSyncEchoTracker());
        four->close();
    }

    // The frame receiver serves the echo only: the module offers no sync-mark reception.
    void echoReceiverTakesNoMarks()
    {
        QVERIFY(m_mod->frameReceiver());
        QVERIFY(!m_mod->devSyncMarksRecv());
    }

    // Compares the complete settings that reach the library for a partial channel list, for
    // operation without synchronous mode, and for a configuration of the wrong type.
    void channelList()
    {
        // Five synchronous channels: the 8-channel divisor, five entries.
        setup([](MBX410OutConfig &out) {
            out.outSetSyncModeEnabled(true);
            out.outSyncSetRamMode(DevOutSyncConfig::RamModeCycle);
            for (int ch : {0, 2, 3, 5, 7})
                out.outSyncDacChSetEnabled(ch, true);
            out.outDacSetChRangeNum(3, 1);
        });
        QVERIFY(lastArgs("MBX410_FindDacFreqDivisor").contains(QStringLiteral("mode=5 -> 12 500000")));
        // A list entry is the channel number plus 1, plus 100 for range 1. Channel 3 with range 1
        // therefore appears as 104, and channels 0, 2, 5 and 7 in range 0 as 1, 3, 6 and 8.
        QVERIFY2(lastArgs("MBX410_Config").startsWith(QStringLiteral("div=12 lch=[1,3,104,6,8] flag=1 echo=0 ext=0 ring=1")),
                 qPrintable(lastArgs("MBX410_Config")));

        // Without synchronous mode: every channel, ring mode off whatever the mode says.
        setup([](MBX410OutConfig &out) {
            out.outSyncSetRamMode(DevOutSyncConfig::RamModeCycle);
            out.outSyncDacChSetEnabled(1, true);
            // Set without synchronous mode, the external start still has to reach the library as
            // ext=0.
            out.outSetExtStartEnabled(true);
        });
        QVERIFY2(lastArgs("MBX410_Config").startsWith(QStringLiteral("div=12 lch=[1,2,3,4,5,6,7,8] flag=1 echo=0 ext=0 ring=0")),
                 qPrintable(lastArgs("MBX410_Config")));

        // Another model's configuration writes nothing.
        const int configs = HwSim::callCount("MBX410_Config");
        AcqError err;
        m_mod->configure(QSharedPointer<const DeviceConfig>(new MBX510Config()), err);
        QCOMPARE(err.code(), -8);
        QCOMPARE(HwSim::callCount("MBX410_Config"), configs);
    }

    // A failed configure keeps the old channel list in the handle: later points still have its size.
    void failedConfigureKeepsTheOldSettings()
    {
        // One enabled channel makes a list of one entry, so a point is a single word from here on.
        setup([](MBX410OutConfig &out) {
            out.outSetSyncModeEnabled(true);
            out.outSyncDacChSetEnabled(3, true);
        });
        HwSim::Fault f;
        f.call = "MBX410_Config";
        f.code = MBX410_ERR_CONFIG;
        HwSim::injectFault(f);
        // This configuration has no synchronous mode. Had it been accepted, the list would hold
        // eight channels and the value below would be sent as eight words.
        QSharedPointer<MBX410Config> cfg(new MBX410Config());
        cfg->update();
        AcqError err;
        m_mod->configure(cfg, err);
        QCOMPARE(err.code(), MBX410_ERR_CONFIG);
        AcqError asyncErr;
        m_mod->outAsyncDac(3, 1.0, asyncErr);
        QVERIFY2(asyncErr.isSuccess(), qPrintable(asyncErr.text()));
        // Channel 3 is at position 0 of the one-entry list, so the upper half of the word is 0 and
        // just the code of 1.0 V, 3277, remains.
        QCOMPARE(HwSim::sentWords("CRO", 1), QVector<quint32>{code10(1.0)});
    }

    // The settings written by setup() serve the first start, so the reset count stays at 1. A
    // start after a stop has to reset and configure the module again, which brings both counts to
    // 2.
    void everyStartConfiguresAgain()
    {
        setup([](MBX410OutConfig &) {});
        QCOMPARE(HwSim::callCount("MBX410_Reset"), 1);
        AcqError err;
        m_mod->outStreamStart(err);
        QCOMPARE(HwSim::callCount("MBX410_Reset"), 1);
        m_mod->outStreamStop(1000, err);
        m_mod->outStreamStart(err);
        QVERIFY(err.isSuccess());
        QCOMPARE(HwSim::callCount("MBX410_Reset"), 2);
        QCOMPARE(HwSim::callCount("MBX410_Config"), 2);
        QCOMPARE(HwSim::callCount("MBX410_DACStart"), 2);
        m_mod->outStreamStop(1000, err);
        QVERIFY(err.isSuccess());
        QVERIFY(!HwSim::dacRunning("CRO", 1));
    }

    // Without a configuration the first value has to do everything: it sends a full point of eight
    // words, with 0 for the channels not yet set, and starts the DAC.
    void asyncValueBeforeAnyConfigure()
    {
        AcqError err;
        m_mod->outAsyncDac(2, 1.5, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QVector<quint32> expected(8);
        for (int i = 0; i < 8; ++i)
            expected[i] = (quint32(i) << 16) | (i == 2 ? code10(1.5) : 0);
        QCOMPARE(HwSim::sentWords("CRO", 1), expected);
        QVERIFY(HwSim::dacRunning("CRO", 1));
        // Moves the simulated time on so that the module plays the words; they were sent before
        // but not yet consumed.
        HwSim::advanceMs(1);
        QCOMPARE(HwSim::dacConsumedWords("CRO", 1), expected);

        // The next value keeps the others.
        m_mod->outAsyncDac(0, -10.0, err);
        QVERIFY(err.isSuccess());
        // Skips the eight words of the first point and looks at the start of the second: -10 V in
        // channel 0, still 0 in channel 1, and the 1.5 V set earlier in channel 2.
        QCOMPARE(HwSim::sentWords("CRO", 1).mid(8, 3), (QVector<quint32>{code10(-10.0), 1u << 16,
                                                                         (2u << 16) | code10(1.5)}));
    }

    // Ten values make five points of two channels. The simulated library takes 3 words, so 7 have
    // to wait in the sender, and the call still counts as a success.
    void partialSendKeepsTheRest()
    {
        setup([](MBX410OutConfig &out) {
            out.outSetSyncModeEnabled(true);
            out.outSyncDacChSetEnabled(0, true);
            out.outSyncDacChSetEnabled(1, true);
        });
        HwSim::Fault partial;
        partial.call = "MBX410_Send";
        partial.kind = HwSim::FaultKind::Partial;
        partial.words = 3;
        const int id = HwSim::injectFault(partial);
        const double values[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        AcqError err;
        m_mod->outSyncSendData(values, 10, nullptr, 0, 0, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(HwSim::sentWords("CRO", 1).size(), 3);
        QCOMPARE(m_mod->sender().unsentCount(), 7);
        // The first waiting word is value number 3, counted from 0: 3 % 2 = 1 gives the second
        // channel, and the value is 4.
        QCOMPARE(m_mod->sender().unsent().first(), (1u << 16) | code10(4));

        // New data while words remain: the rest goes first, the new block is refused.
        HwSim::Fault none = partial;
        // Accepting no word, again and again, keeps the rest from draining, so the new block meets
        // a sender that is still full.
        none.words = 0;
        none.repeat = true;
        HwSim::removeFault(id);
        const int noneId = HwSim::injectFault(none);
        m_mod->outSyncSendData(values, 2, nullptr, 0, 0, err);
        QCOMPARE(err.code(), -2);
        QCOMPARE(err.text(), QStringLiteral("Data sending in progress. No free space for new data"));
        // Still 7 and not 9: the two values of the refused block were not queued.
        QCOMPARE(m_mod->sender().unsentCount(), 7);
        HwSim::removeFault(noneId);

        // A new error object is needed, as err still holds the refusal.
        AcqError later;
        m_mod->outSyncSendUnsentData(0, later);
        QVERIFY(later.isSuccess());
        QVERIFY(!m_mod->outSyncHasUnsentData());
        QVector<quint32> expected;
        for (int i = 0; i < 10; ++i)
            expected << ((quint32(i % 2) << 16) | code10(values[i]));
        // Ten words in their first order show that the retry lost nothing, repeated nothing and
        // took nothing from the refused block.
        QCOMPARE(HwSim::sentWords("CRO", 1), expected);
    }

    // Covers the two places where a block can fail, the transfer and the preparation of the data
    // before it. Both have to return the library's code and leave their own log text.
    void failingSendIsLogged()
    {
        setup([](MBX410OutConfig &) {});
        HwSim::Fault f;
        f.call = "MBX410_Send";
        f.code = -55;
        f.text = QString::fromUtf8("Сбой передачи");
        HwSim::injectFault(f);
        // Has to exist before the failing call, so that its entries are there to be searched.
        LogCapture log;
        const double values[8] = {};
        AcqError err;
        m_mod->outSyncSendData(values, 8, nullptr, 0, 0, err);
        QCOMPARE(err.code(), -55);
        QCOMPARE(err.text(), QString::fromUtf8("Сбой передачи"));
        // Looks for one entry that matches in level, ending and code together, because other lines
        // may be logged around it and the text may have a prefix.
        bool logged = false;
        for (const LogCapture::Entry &e : log.entries())
            logged = logged || (e.level == 2 && e.text.endsWith("Data send error") && e.code == -55);
        QVERIFY(logged);

        HwSim::Fault bad;
        bad.call = "MBX410_ProcessData";
        bad.code = MBX410_ERR_DATA;
        HwSim::injectFault(bad);
        AcqError prepErr;
        m_mod->outSyncSendData(values, 8, nullptr, 0, 0, prepErr);
        QCOMPARE(prepErr.code(), MBX410_ERR_DATA);
        QVERIFY(log.texts().last().endsWith("Prepare data error"));
    }

    // Follows a cycle from the signals through prepare and run to the words played, then stops it.
    void cycleOutputAndEcho()
    {
        setupCycle();
        setCycleSignals(-2.5);
        AcqError err;
        m_mod->devOutSync()->outSyncGenPrepare(err);
        m_mod->devOutSync()->outSyncGenRun(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        const QVector<quint32> cycle = HwSim::sentWords("CRO", 1);
        QCOMPARE(cycle.size(), 20); // one period of 10 points, two channels
        // Word 1 is the second word of the first point. It belongs to channel 4, which has
        // position 1 in the list of enabled channels.
        QCOMPARE(cycle.at(1), (1u << 16) | code10(-2.5));
        verifyPlayedCycle(cycle);

        m_mod->devOutSync()->outSyncGenStop(err);
        QVERIFY(err.isSuccess());
        QVERIFY(!HwSim::dacRunning("CRO", 1));
        // A page switch of a running cycle is not supported.
        AcqError sw;
        m_mod->outCycleSwitch(sw);
        QCOMPARE(sw.code(), StdErrors::featureNotSupported().code());
    }

    // A run prepared but never started, then prepared again: the module plays the second cycle only.
    void secondCycleLoadReplacesTheFirst()
    {
        setupCycle();
        // This first cycle is sent to the module by the prepare call but not started, so it must
        // not appear in the played words.
        setCycleSignals(-2.5);
        AcqError err;
        m_mod->devOutSync()->outSyncGenPrepare(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        setCycleSignals(3.0);
        m_mod->devOutSync()->outSyncGenPrepare(err);
        m_mod->devOutSync()->outSyncGenRun(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // The log holds both loads one after the other; the first 20 words are the cycle that was
        // replaced.
        const QVector<quint32> cycle = HwSim::sentWords("CRO", 1).mid(20);
        QCOMPARE(cycle.size(), 20);
        QCOMPARE(cycle.at(1), (1u << 16) | code10(3.0));
        verifyPlayedCycle(cycle);
        m_mod->devOutSync()->outSyncGenStop(err);
        QVERIFY(err.isSuccess());
    }

    void streamedOutputInOrder()
    {
        // The run below waits for more than 200000 words, about 49 times this size, so one filling
        // cannot be enough and the output has to be fed while it runs.
        HwSim::setDacSinkWords("CRO", 1, 4096);
        setup([](MBX410OutConfig &out) {
            out.outSetSyncModeEnabled(true);
            out.outSyncSetRamMode(DevOutSyncConfig::RamModeStream);
            out.outSyncDacChSetEnabled(0, true);
            out.outSetEchoEnabled(true);
            out.outSetFreq(100000);
        });
        AnalogSignalSinConfig sine;
        // A period is about 81.04 points at 100 kHz. As this is not a whole number, blocks that
        // were lost, repeated or swapped do not line up with the right ones.
        sine.setFreq(1234);
        m_mod->devOutSync()->setDacSignal(0, &sine);
        AcqError err;
        m_mod->devOutSync()->outSyncGenPrepare(err);
        m_mod->devOutSync()->outSyncGenRun(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // Polls while the event loop keeps running. One channel at 100 kHz needs 200000 points for
        // this, which is two seconds of output.
        QTRY_VERIFY_WITH_TIMEOUT(HwSim::dacConsumedTotal("CRO", 1) > 200000, 60000);
        m_mod->devOutSync()->outSyncGenStop(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        const QVector<quint32> sent = HwSim::sentWords("CRO", 1);
        const QVector<quint32> played = HwSim::dacConsumedWords("CRO", 1);
        // Words may have been sent and not yet played when the output stops, so the played words
        // have to be a beginning of the sent ones and not equal to them.
        QVERIFY(played.size() <= sent.size());
        QCOMPARE(played, sent.mid(0, played.size()));
    }
};
AXW_TEST_CLASS(TestMbx410)

#include "tst_mbx410.moc"
