/*
 * Runs the synchronous output engine on a test device that logs the calls it gets and can plant
 * errors, full buffers or a missing start confirmation. A callback sets up channels and mode,
 * signals are then attached per channel, and prepare, start, wait and stop are judged by state,
 * error code and call log. Cycle mode loads one computed block up front, while stream mode goes on
 * sending blocks after the run call has returned. Further tests take the cycle length, the point
 * generator, the flush and the asynchronous outputs on their own.
 */
#include "tests/common/axwtest.h"
#include "tests/common/axwtestoutdevice.h"

#include "acq/devices/signals/acqanalogsignalmultipointconfig.h"
#include "acq/devices/signals/acqanalogsignals.h"
#include "acq/devices/signals/acqdiscretesignals.h"
#include "acq/devices/signals/acqsignaltype.h"

#include <QJsonArray>
#include <QSignalSpy>

using namespace TestModel;

namespace {

using State = Acq::DevOutSync::State;

// DAC 0 and DOUT 0 take part; cycle mode unless mode says otherwise.
void enableDac0Dout0(OutDevice &dev, int mode = 0, const char *syncJson = "{}")
{
    // Mode 0 leads to the cycle calls of the device and mode 1 to the stream calls; mode 2 is
    // passed by one test to have it refused. The lambda copies mode, so it does not depend on this
    // function's argument staying alive.
    dev.setup(
        [mode](Config &cfg) {
            cfg.out().outSyncDacChSetEnabled(0, true);
            cfg.out().outSyncDigChSetEnabled(0, true);
            cfg.out().outSyncSetRamMode(mode);
        },
        syncJson);
}

// Keeps the order of the array, so list positions match the expected values in the tests. The
// shared pointers own the created signals. Text that is not a JSON array gives an empty list.
QList<QSharedPointer<Acq::SignalConfig>> signalsFromJson(const QByteArray &text)
{
    QList<QSharedPointer<Acq::SignalConfig>> list;
    for (const QJsonValue &v : QJsonDocument::fromJson(text).array())
        list << QSharedPointer<Acq::SignalConfig>(
            Acq::SignalTypes::configFromJson(Acq::SignalTypes::all(), v.toObject()));
    return list;
}

int errCode(const AcqError &err)
{
    return err.code();
}

} // namespace

class TestDevOutSync : public QObject
{
    Q_OBJECT
private slots:
    void prepareWithoutChannels()
    {
        // With nothing enabled, prepare succeeds and reaches the prepared state, but no mode
        // implementation is chosen. It is the start that refuses, with -12, and the state stays
        // prepared.
        OutDevice dev;
        AcqError err;
        dev.sync().outSyncGenPrepare(err);
        QVERIFY(err.isSuccess());
        QCOMPARE(dev.sync().state(), int(State::StatePrepared));
        QCOMPARE(dev.sync().activeModeImpl(), nullptr);
        dev.sync().outSyncGenStart(err);
        QCOMPARE(err.code(), -12);
        QCOMPARE(dev.sync().state(), int(State::StatePrepared));
    }

    // The state machine walked through with the error code of every refused step.
    void stateMachine()
    {
        OutDevice dev;
        enableDac0Dout0(dev);
        Acq::DevOutSync &s = dev.sync();
        AcqError err;
        s.outSyncGenPrepare(err);
        // Preparing twice is allowed and does the work again: the call log below holds cycleLoad
        // and cycleSetup two times.
        s.outSyncGenPrepare(err);
        QVERIFY(err.isSuccess());
        QCOMPARE(s.state(), int(State::StatePrepared));
        QVERIFY(s.activeModeImpl());

        s.outSyncGenStop(err); // a prepared output stays prepared
        QCOMPARE(s.state(), int(State::StatePrepared));
        s.outSyncGenStart(err);
        QCOMPARE(s.state(), int(State::StateStarted));

        // Each refused step gets its own error object, so err stays successful and can be checked
        // after the stop.
        AcqError again;
        s.outSyncGenStart(again);
        QCOMPARE(again.code(), -20);
        QVERIFY(s.outSyncGenStartWait(10, err));
        QCOMPARE(s.state(), int(State::StateRunning));
        // Once running, the wait returns true without asking the device again; the log holds a
        // single cycleStartWait.
        QVERIFY(s.outSyncGenStartWait(10, err));

        AcqError running;
        s.outSyncGenStart(running);
        QCOMPARE(running.code(), -7);
        QCOMPARE(running.text(), QStringLiteral("Output generation already running"));
        AcqError prepRunning;
        s.outSyncGenPrepare(prepRunning);
        QCOMPARE(prepRunning.code(), -7);

        // The request alone does not end the run. The state becomes stopped and a new prepare is
        // still refused with -7, until outSyncGenStop() brings the output back to idle and
        // releases the mode implementation.
        s.outSyncGenStopRequest(err);
        QCOMPARE(s.state(), int(State::StateStopped));
        AcqError prepStopped;
        s.outSyncGenPrepare(prepStopped);
        QCOMPARE(prepStopped.code(), -7);
        s.outSyncGenStop(err);
        QVERIFY(err.isSuccess());
        QCOMPARE(s.state(), int(State::StateIdle));
        QCOMPARE(s.activeModeImpl(), nullptr);
        // The complete list also proves that the refused starts and prepares reached no device
        // call, and that stopping a merely prepared output sent no cycleStop.
        QCOMPARE(dev.outCalls().filter(QStringLiteral("cycle")),
                 (QStringList{"cycleLoad 1", "cycleSetup", "cycleLoad 1", "cycleSetup", "cycleStart",
                              "cycleStartWait 10", "cycleStop 30000", "cycleStopWait"}));

        // Start from idle prepares first.
        s.outSyncGenStart(err);
        // No separate prepare call was made after the stop; start took the output from idle to
        // started by itself.
        QCOMPARE(s.state(), int(State::StateStarted));
    }

    void unsupportedMode()
    {
        OutDevice dev;
        // Neither the cycle nor the stream mode matches 2, so prepare fails with -10, stays idle
        // and leaves the device untouched.
        enableDac0Dout0(dev, 2);
        AcqError err;
        dev.sync().outSyncGenPrepare(err);
        QCOMPARE(err.code(), -10);
        QCOMPARE(dev.sync().state(), int(State::StateIdle));
        QVERIFY(dev.outCalls().isEmpty());
    }

    // Signals that cannot be played are refused before anything reaches the device.
    void refusedSignals_data()
    {
        QTest::addColumn<bool>("dac");
        QTest::addColumn<QByteArray>("signal");
        QTest::addColumn<int>("code");
        // The codes group the reasons: -24 for a pulse without a usable frequency, -13 for a
        // signal of the wrong kind for the channel, and -7 when no cycle can hold the signal.
        QTest::newRow("new discrete pulse") << false << QByteArray(R"({"Class":"Discrete","SignalType":"Pulse"})")
                                            << -24;
        QTest::newRow("analog pulse at 0 Hz")
            << true << QByteArray(R"({"Class":"Analog","SignalType":"Pulse","Freq":0})") << -24;
        QTest::newRow("discrete signal on a DAC")
            << true << QByteArray(R"({"Class":"Discrete","SignalType":"Const"})") << -13;
        QTest::newRow("analog signal on a line") << false
                                                 << QByteArray(R"({"Class":"Analog","SignalType":"Const"})") << -13;
        // Its period is not known, so no cycle length holds it; one point would repeat sin(0).
        QTest::newRow("modulated sine in a cycle")
            << true << QByteArray(R"({"Class":"Analog","SignalType":"SinModulated"})") << -7;
    }
    void refusedSignals()
    {
        QFETCH(bool, dac);
        QFETCH(QByteArray, signal);
        QFETCH(int, code);
        OutDevice dev;
        enableDac0Dout0(dev);
        // The test keeps ownership: the engine is handed a plain pointer and works on its own
        // clone.
        std::unique_ptr<Acq::SignalConfig> sig(
            Acq::SignalTypes::configFromJson(Acq::SignalTypes::all(), QJsonDocument::fromJson(signal).object()));
        if (dac)
            dev.sync().setDacSignal(0, sig.get());
        else
            dev.sync().setDigSignal(0, sig.get());
        AcqError err;
        dev.sync().outSyncGenPrepare(err);
        QCOMPARE(err.code(), code);
        // A refused prepare must leave no trace: the state is idle and the device log is empty.
        QCOMPARE(dev.sync().state(), int(State::StateIdle));
        QVERIFY(dev.outCalls().isEmpty());
    }

    void runNeverConfirmed_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("stopCall");
        QTest::newRow("cycle") << 0 << "cycleStop 30000";
        QTest::newRow("stream") << 1 << "streamStop +";
    }
    void runNeverConfirmed()
    {
        QFETCH(int, mode);
        QFETCH(QString, stopCall);
        OutDevice dev;
        // The device accepts the start but does not confirm it, so the wait inside outSyncGenRun()
        // runs out.
        dev.confirmStart = false;
        enableDac0Dout0(dev, mode);
        AcqError err;
        // Run combines prepare, start and a wait of 5000. When the wait fails it also stops the
        // device and returns to idle, so the caller has nothing to undo.
        dev.sync().outSyncGenRun(err);
        QCOMPARE(err.code(), -21);
        QCOMPARE(err.text(), QStringLiteral("Generation start waiting timeout"));
        QVERIFY(dev.outCalls().contains(mode ? QStringLiteral("streamStartWait 5000")
                                             : QStringLiteral("cycleStartWait 5000")));
        QVERIFY(dev.outCalls().contains(stopCall));
        QCOMPARE(dev.sync().state(), int(State::StateIdle));

        // An error of the wait itself is the one reported.
        dev.startWaitErr = testError(-77);
        AcqError waitErr;
        // A second run on the same device is possible because the first one ended in idle. This
        // time the planted -77 replaces the timeout code -21.
        dev.sync().outSyncGenRun(waitErr);
        QCOMPARE(waitErr.code(), -77);
    }

    // Enabled channels without a signal output 0; a channel generated in hardware takes no part.
    void channelSelection()
    {
        OutDevice dev;
        dev.setup([](Config &cfg) {
            cfg.out().outSyncDacChSetEnabled(0, true);
            cfg.out().outSyncDacChSetEnabled(1, true);
            // The channel stays enabled in the configuration, yet it is not active in the engine
            // and gets no signal there.
            cfg.out().outDacChSetGenMode(1, Acq::DevOutSyncConfig::GenModeHard);
            cfg.out().outSyncDigChSetEnabled(3, true);
            cfg.out().outSyncDigChSetEnabled(7, true);
        });
        Acq::DiscreteSignalConstConfig high(true);
        dev.sync().setDigSignal(7, &high);
        QVERIFY(dev.sync().dacChSyncActive(0));
        QVERIFY(!dev.sync().dacChSyncActive(1));
        AcqError err;
        dev.sync().outSyncGenPrepare(err);
        QVERIFY(err.isSuccess());
        QCOMPARE(dev.sends().size(), 1);
        const OutDevice::Send s = dev.sends().first();
        QCOMPARE(s.dacCount, 1); // one DAC entry, one point (constants)
        QCOMPARE(s.dac, QVector<double>{0.0});
        QCOMPARE(s.dig, QVector<quint32>{0x80u});
        // No signal was set for channel 0, but the engine holds one for it, the constant 0 that
        // was sent above.
        QVERIFY(dev.sync().dacSignal(0));
        QVERIFY(!dev.sync().dacSignal(1));
    }

    // Cycle: one whole number of periods of every signal, generated once and loaded.
    void cycleLoad()
    {
        OutDevice dev;
        dev.setup([](Config &cfg) {
            cfg.out().outSyncDacChSetEnabled(0, true);
            cfg.out().outSyncDacChSetEnabled(1, true);
        });
        Acq::AnalogSignalSinConfig sine;
        // At 1000 points per second the sine takes 10 points and the 250 Hz pulse 4. The shortest
        // common length is 20 points, holding 2 sine and 5 pulse periods, which makes 40 values
        // for two channels.
        sine.setFreq(100);
        Acq::AnalogSignalPulseConfig pulse;
        pulse.setFreq(250);
        dev.sync().setDacSignal(0, &sine);
        dev.sync().setDacSignal(1, &pulse);
        // Created before the prepare, so that the success message is captured.
        LogCapture log;
        AcqError err;
        dev.sync().outSyncGenPrepare(err);
        QVERIFY(err.isSuccess());
        QVERIFY(dev.outCalls().contains(QStringLiteral("cycleLoad 20")));
        QCOMPARE(dev.sends().size(), 1);
        const QVector<double> dac = dev.sends().first().dac;
        QCOMPARE(dac.size(), 40);
        // Interleaved by point: sine at even, pulse at odd indexes; the pulse is 2 points high, 2 low.
        QCOMPARE(dac.mid(0, 8).toList(), (QList<double>{0, 1, std::sin(2 * M_PI / 10), 1, std::sin(4 * M_PI / 10), 0,
                                                         std::sin(6 * M_PI / 10), 0}));
        QVERIFY(log.texts().contains(QStringLiteral("M1, 1234: Output cycle generation setup done successfully")));
        // The engine works on its own clones: the caller's signal keeps its parameters.
        QCOMPARE(sine.genFreq(), -1.0);
        QCOMPARE(dev.sync().dacSignal(0)->genFreq(), 1000.0);

        OutDevice small;
        // Set before the signal is prepared: 50 Hz needs 1000 / 50 = 20 points, above the limit of
        // 15, so prepare refuses and stays idle.
        small.cycleMaxPoints = 15;
        small.setup([](Config &cfg) { cfg.out().outSyncDacChSetEnabled(0, true); });
        Acq::AnalogSignalSinConfig slow;
        slow.setFreq(50); // 20 points
        small.sync().setDacSignal(0, &slow);
        AcqError tooMany;
        small.sync().outSyncGenPrepare(tooMany);
        QCOMPARE(tooMany.code(), -7);
        QCOMPARE(tooMany.text(), QStringLiteral("Output signal requires too many points"));
        QCOMPARE(small.sync().state(), int(State::StateIdle));
    }

    void cycleLength_data()
    {
        QTest::addColumn<QByteArray>("signalList");
        QTest::addColumn<double>("freq");
        QTest::addColumn<int>("maxPoints");
        // One column serves both outcomes, because a length is positive and an error code
        // negative.
        QTest::addColumn<int>("length"); // -7: refused
        QTest::addColumn<QVector<double>>("genFreqs");

        // 100000 / 1000 gives a period of exactly 100 points, so a single period fills the cycle.
        QTest::newRow("1 kHz aligned at 100 kHz")
            << QByteArray(R"([{"Class":"Analog","SignalType":"Pulse","Freq":1000}])") << 100000.0 << 100000 << 100
            << QVector<double>{1000};
        // A period of 1500 Hz is 66.67 points, so three periods are needed to land on a whole
        // number: 200 points, which also hold two periods of 1000 Hz.
        QTest::newRow("and 1.5 kHz not aligned")
            << QByteArray(R"([{"Class":"Analog","SignalType":"Pulse","Freq":1000},
                              {"Class":"Analog","SignalType":"Sinus","Freq":1500}])")
            << 100000.0 << 100000 << 200 << QVector<double>{1000, 1500};
        // Two signals of one frequency do not lengthen the cycle: 200 points is what 1500 Hz needs
        // alone.
        QTest::newRow("equal frequencies")
            << QByteArray(R"([{"Class":"Analog","SignalType":"Sinus","Freq":1500},
                              {"Class":"Analog","SignalType":"Sinus","Freq":1500}])")
            << 100000.0 << 100000 << 200 << QVector<double>{1500, 1500};
        // 100000 / 3000 is 33.33 points. This pulse is rounded to 33 points, and the generated
        // frequency moves to about 3030.3 Hz.
        QTest::newRow("aligned frequency rounds to whole points")
            << QByteArray(R"([{"Class":"Discrete","SignalType":"Pulse","Freq":3000,"DutyPerc":0.5}])") << 100000.0
            << 100000 << 33 << QVector<double>{100000.0 / 33};
        // 90000 Hz would leave 1.1 points per period. The period is held at 2 points, so the ramp
        // comes out at 50000 Hz.
        QTest::newRow("above the point rate held to 2 points")
            << QByteArray(R"([{"Class":"Analog","SignalType":"Ramp","Freq":90000}])") << 100000.0 << 100000 << 2
            << QVector<double>{50000};
        // 100000 / 50 is 2000 points, twice what the device holds, and the generation frequency
        // stays unset at -1.
        QTest::newRow("denominator beyond the device")
            << QByteArray(R"([{"Class":"Analog","SignalType":"Sinus","Freq":50}])") << 100000.0 << 1000 << -7
            << QVector<double>{-1};
        // Beyond the device the last fraction that fitted is kept: 81 points, near 1234.5 Hz.
        QTest::newRow("nearest fit within the device")
            << QByteArray(R"([{"Class":"Analog","SignalType":"Sinus","Freq":1234.5}])") << 100000.0 << 1000 << 81
            << QVector<double>{100000.0 / 81};
        QTest::newRow("no cycle memory refuses periodic signals")
            << QByteArray(R"([{"Class":"Analog","SignalType":"Sinus","Freq":1000}])") << 100000.0 << 0 << -7
            << QVector<double>{-1};
        // Constants need no period, so one point is enough even when the device reports no cycle
        // memory.
        QTest::newRow("no cycle memory lets constants pass")
            << QByteArray(R"([{"Class":"Analog","SignalType":"Const","Amp":1},
                              {"Class":"Discrete","SignalType":"Const","Value":true}])")
            << 100000.0 << 0 << 1 << QVector<double>{-1, -1};
        QTest::newRow("modulated sine needs 2 points")
            << QByteArray(R"([{"Class":"Analog","SignalType":"SinModulated"}])") << 1000.0 << 1 << -7
            << QVector<double>{-1};
        // More memory does not help here: with 100000 points available the signal is refused just
        // as with one.
        QTest::newRow("modulated sine without a period")
            << QByteArray(R"([{"Class":"Analog","SignalType":"SinModulated"}])") << 100000.0 << 100000 << -7
            << QVector<double>{-1};
        // At 0 Hz the sine does not move, so it is treated like a constant and takes one point.
        QTest::newRow("sine at 0 Hz is one point")
            << QByteArray(R"([{"Class":"Analog","SignalType":"Sinus","Freq":0}])") << 100000.0 << 100000 << 1
            << QVector<double>{-1};
    }
    void cycleLength()
    {
        QFETCH(QByteArray, signalList);
        QFETCH(double, freq);
        QFETCH(int, maxPoints);
        QFETCH(int, length);
        QFETCH(QVector<double>, genFreqs);
        const auto list = signalsFromJson(signalList);
        // Cleared first, so that the check below proves computeCycle() switched the signals to
        // periodic, including in the refused rows.
        for (const auto &sig : list)
            sig->setPeriodicMode(false);
        AcqError err;
        const int n = Acq::DevOutSyncModeImplCycle::computeCycle(list, freq, maxPoints, err);
        QCOMPARE(err.isSuccess() ? n : errCode(err), length);
        for (int i = 0; i < list.size(); ++i) {
            QVERIFY(list.at(i)->periodicMode());
            // Some expected frequencies, such as 100000 / 33, have no exact binary form, hence the
            // small tolerance.
            QVERIFY(qAbs(list.at(i)->genSignalFreq() - genFreqs.at(i)) < 1e-9);
            // A refusal leaves the point rate unset on the signals; it is applied only when the
            // whole list fits.
            QCOMPARE(list.at(i)->genFreq(), err.isSuccess() ? freq : -1.0);
        }
    }

    // Streamed output with the end of a finite signal: the preload, then blocks up to the end, then idle.
    void streamBlocks()
    {
        OutDevice dev;
        // At 1000 points per second, times in milliseconds equal points. The default preload of
        // 2000 takes 2000 of the 3000 points, and blocks of 400 split the rest into 400, 400 and
        // 200.
        dev.setup([](Config &cfg) { cfg.out().outSyncDacChSetEnabled(0, true); cfg.out().outSyncSetRamMode(1); },
                  R"({"SendSigBlockTime":400,"StreamLoadStopAtSigEnd":true})");
        // Not periodic: 3000 points at 1 kHz.
        Acq::AnalogSignalMultiPointConfig mp;
        mp.setPeriodicMode(false);
        // The line climbs from 0 to 1 over 3000 points, so point i has the value i / 3000 and the
        // last one, index 2999, stays just below 1.
        mp.addPoint(3000, 1, Acq::AnalogSignalMultiPointConnectors::linear());
        dev.sync().setDacSignal(0, &mp);
        LogCapture log;
        AcqError err;
        dev.sync().outSyncGenRun(err);
        QVERIFY(err.isSuccess());
        // Blocks go out after the run call has returned, so the list is polled until it matches
        // instead of being checked once.
        QTRY_COMPARE_WITH_TIMEOUT(dev.sentPoints(1), (QList<int>{2000, 400, 400, 200}), 60000);
        // The preload is logged with 0 and the later blocks with 500.
        QCOMPARE(dev.outCalls().filter(QStringLiteral("send")),
                 (QStringList{"send 0", "send 500", "send 500", "send 500"}));
        QCOMPARE(dev.sends().last().dac.last(), 2999 / 3000.0);
        dev.sync().outSyncGenStopRequest(err);
        dev.sync().outSyncGenStop(err);
        QVERIFY(err.isSuccess());
        QCOMPARE(dev.sync().state(), int(State::StateIdle));
        QCOMPARE(dev.outCalls().last(), QStringLiteral("streamStop +"));
        // StreamLastPtReq is not set here, so the stop adds no closing point and the four blocks
        // remain.
        QCOMPARE(dev.sentPoints(1).size(), 4);
        QVERIFY(log.texts().contains(QStringLiteral("M1, 1234: Output data stream stopped successfully")));
    }

    void streamEndlessAndLastPoint()
    {
        OutDevice dev;
        enableDac0Dout0(dev, 1, R"({"PreloadSigTime":100,"SendSigBlockTime":50,"StreamLoadStopAtSigEnd":true,
                                    "StreamLastPtReq":true})");
        // A periodic sine has no end, so StreamLoadStopAtSigEnd does not stop this stream; it runs
        // until the stop request.
        Acq::AnalogSignalSinConfig sine;
        dev.sync().setDacSignal(0, &sine);
        AcqError err;
        dev.sync().outSyncGenPrepare(err);
        dev.fullAnswers = 2; // the first block meets a full buffer twice and is offered again
        dev.sync().outSyncGenRun(err);
        QVERIFY(err.isSuccess());
        // The stream keeps growing while the test looks at it, so it waits for at least four sends
        // and compares just the first four.
        QTRY_VERIFY_WITH_TIMEOUT(dev.sends().size() >= 4, 60000);
        QCOMPARE(dev.sentPoints(1).mid(0, 4), (QList<int>{100, 50, 50, 50}));
        dev.sync().outSyncGenStopRequest(err);
        dev.sync().outSyncGenStop(err);
        QVERIFY(err.isSuccess());
        // With StreamLastPtReq the stop sends one more point with the outputs at zero, on the DAC
        // and on the digital lines.
        const OutDevice::Send last = dev.sends().last();
        QCOMPARE(last.dac, QVector<double>{0.0});
        QCOMPARE(last.dig, QVector<quint32>{0u});
    }

    // A failing send ends the stream: no last point, the device is stopped, the error reaches the tracker
    // and the stop, and the run is released.
    void streamError()
    {
        OutDevice dev;
        dev.sendErr = testError(-5, QStringLiteral("cable"));
        // Two sends pass, the preload of 100 points and one block of 50; the next one fails with
        // -5.
        dev.sendErrAfter = 2;
        enableDac0Dout0(dev, 1, R"({"PreloadSigTime":100,"SendSigBlockTime":50,"StreamLastPtReq":true})");
        // Connected before the run, because the error can arise at any time once the stream is
        // going.
        QSignalSpy errors(dev.sync().statusTracker(), &Acq::DevOutSyncStatusTracker::errorOccured);
        LogCapture log;
        AcqError err;
        dev.sync().outSyncGenRun(err);
        // Run succeeds, since the start was confirmed; the failure comes later and is reported
        // through the tracker.
        QVERIFY(err.isSuccess());
        QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 60000);
        QCOMPARE(dev.sync().statusTracker()->lastError().code(), -5);
        QCOMPARE(dev.sentPoints(1), (QList<int>{100, 50}));
        // The device was stopped by the failing stream itself, before the test asked for a stop.
        // No closing point was sent, although StreamLastPtReq is set.
        QCOMPARE(dev.outCalls().last(), QStringLiteral("streamStop +"));
        QVERIFY(log.texts().contains(QStringLiteral("M1, 1234: Output data stream stop error")));

        // The stop hands over the stored stream error, yet it still completes and reaches idle.
        dev.sync().outSyncGenStopRequest(err);
        dev.sync().outSyncGenStop(err);
        QCOMPARE(err.code(), -5);
        QCOMPARE(dev.sync().state(), int(State::StateIdle));
        // A value of -1 turns the planted failure off, so the next prepare shows that the output
        // can be used again.
        dev.sendErrAfter = -1;
        AcqError again;
        dev.sync().outSyncGenPrepare(again);
        QVERIFY(again.isSuccess());
    }

    // Closing the device stops a running output before the hardware is closed.
    void closeStopsOutput()
    {
        OutDevice dev;
        AcqError err;
        // The device has to be open here, because the test is about what close() does to a running
        // output.
        dev.open(err);
        enableDac0Dout0(dev);
        dev.sync().outSyncGenRun(err);
        QVERIFY(err.isSuccess());
        QCOMPARE(dev.sync().state(), int(State::StateRunning));
        // Output calls are kept in a log of their own, so clearing this one leaves outCalls()
        // intact and lets close stand alone below.
        dev.calls.clear();
        dev.close();
        QCOMPARE(dev.sync().state(), int(State::StateIdle));
        QCOMPARE(dev.outCalls().mid(dev.outCalls().size() - 2), (QStringList{"cycleStop 30000", "cycleStopWait"}));
        QCOMPARE(dev.calls, QStringList{"close"});
    }

    void initialValues()
    {
        // Declared before the devices that use it, so it outlives them.
        const OutTypeInfo type(true, false);
        OutDevice dev(type);
        // Doubles the values of DAC 1 alone; DAC 0 has no converter, so its preset of 1.5 is
        // written unchanged.
        dev.conv().setConverter(1, QSharedPointer<ScaleConverter>::create(2.0));
        dev.setup([](Config &cfg) {
            cfg.out().outSyncDacChSetEnabled(0, true);
            cfg.out().outSyncDacChSetEnabled(1, true);
            cfg.out().outSyncDigChSetEnabled(0, true);
            cfg.out().outSyncDigChSetEnabled(1, true);
            cfg.out().outSyncDigChSetEnabled(2, true);
            cfg.out().outSyncDacChSetPreset(0, Acq::DevOutSyncConfig::PresetSpecVal, 1.5);
            cfg.out().outSyncDacChSetPreset(1, Acq::DevOutSyncConfig::PresetFirst, 0);
            cfg.out().outSyncDigChSetPreset(0, Acq::DevOutSyncConfig::PresetFirst, 0);
            cfg.out().outSyncDigChSetPreset(1, Acq::DevOutSyncConfig::PresetSpecVal, 1);
            cfg.out().outSyncDigChSetPreset(2, Acq::DevOutSyncConfig::PresetNotChange, 0);
        });
        Acq::AnalogSignalSinConfig sine;
        sine.setAmp(2);
        // At 90 degrees the sine starts at its peak, so the first value is the amplitude 2, and 4
        // after the converter.
        sine.setPhase(90);
        dev.sync().setDacSignal(1, &sine);
        Acq::DiscreteSignalConstConfig low(false);
        dev.sync().setDigSignal(0, &low);
        AcqError err;
        dev.sync().outSyncGenPrepare(err);
        QVERIFY(err.isSuccess());
        // Channel 1's first value passed its converter once (2 x 2), not twice. Digital: line 0 low, line 1
        // high, line 2 and the others keep their state (the kept word had bit 2 set).
        QCOMPARE(dev.outCalls().filter(QRegularExpression("^(dac|dig) ")),
                 (QStringList{"dac 0 1.5", "dac 1 4", "dig 6"}));
        // The loaded cycle starts at the first point again.
        QCOMPARE(dev.sends().first().dac.mid(0, 2), (QVector<double>{0, 4}));

        // With PresetNotChange on both channels, prepare must not write any initial value at all.
        OutDevice quiet(type);
        quiet.setup([](Config &cfg) {
            cfg.out().outSyncDacChSetEnabled(0, true);
            cfg.out().outSyncDigChSetEnabled(0, true);
            cfg.out().outSyncDacChSetPreset(0, Acq::DevOutSyncConfig::PresetNotChange, 0);
            cfg.out().outSyncDigChSetPreset(0, Acq::DevOutSyncConfig::PresetNotChange, 0);
        });
        quiet.sync().outSyncGenPrepare(err);
        QVERIFY(err.isSuccess());
        QVERIFY(quiet.outCalls().filter(QRegularExpression("^(dac|dig) ")).isEmpty());

        // A failing initial value leaves the output unprepared.
        OutDevice failing(type);
        // Fails the asynchronous digital write. Initial values are written before the cycle is
        // loaded, so no points have been sent when prepare gives up with -3.
        failing.asyncDigErr = testError(-3);
        failing.setup([](Config &cfg) { cfg.out().outSyncDigChSetEnabled(0, true); });
        AcqError digErr;
        failing.sync().outSyncGenPrepare(digErr);
        QCOMPARE(digErr.code(), -3);
        QCOMPARE(failing.sync().state(), int(State::StateIdle));
        QVERIFY(failing.sends().isEmpty());
    }
};
AXW_TEST_CLASS(TestDevOutSync)

class TestDevOutSyncGenerator : public QObject
{
    Q_OBJECT
private slots:
    void interleavingBitsAndConverters()
    {
        // At 1000 points per second the ramp at 250 Hz has four points, 0, 1, 2 and 3, then starts
        // over.
        const auto dacs = signalsFromJson(R"([{"Class":"Analog","SignalType":"Ramp","AmpInit":0,"AmpEnd":3,"Freq":250},
                                              {"Class":"Analog","SignalType":"Const","Amp":7}])");
        const auto digs = signalsFromJson(R"([{"Class":"Discrete","SignalType":"Pulse","Freq":500,"DutyPerc":0.5},
                                              {"Class":"Discrete","SignalType":"Const","Value":true}])");
        // The generator does not work out frequencies itself: the signals must have their
        // generation parameters before it is reset.
        for (const auto &s : dacs + digs)
            s->setGenParams(s->signalFreq(), 1000);
        OutDevice dev;
        dev.conv().setConverter(1, QSharedPointer<ScaleConverter>::create(-1.0));
        // The lists of numbers tell where each signal goes: the second digital signal drives bit
        // 31, not bit 1. The converter turns the constant 7 on channel 1 into -7.
        Acq::DevOutSyncGenerator gen(dacs, {0, 1}, digs, {0, 31}, &dev.conv());
        gen.reset();
        // Periodic signals have no end, which is reported as -1.
        QCOMPARE(gen.remainingPoints(), -1);
        std::vector<double> dac;
        std::vector<quint32> dig;
        AcqError err;
        QCOMPARE(gen.generate(3, dac, dig, err), 3);
        QCOMPARE(dac, (std::vector<double>{0, -7, 1, -7, 2, -7}));
        // The 500 Hz pulse is high for one point and low for the next, so bit 0 alternates while
        // bit 31 stays set.
        QCOMPARE(dig, (std::vector<quint32>{0x80000001u, 0x80000000u, 0x80000001u}));
        QCOMPARE(gen.generatedPoints(), 3);
        // Blocks of the same size reuse the buffers.
        const double *dacData = dac.data();
        const quint32 *digData = dig.data();
        // Generation continues where the last block ended: the ramp gives its fourth point, 3, and
        // then wraps to 0 and 1.
        gen.generate(3, dac, dig, err);
        QCOMPARE(dac.data(), dacData);
        QCOMPARE(dig.data(), digData);
        QCOMPARE(dac, (std::vector<double>{3, -7, 0, -7, 1, -7}));

        // Only finite signals: the longest count; nothing is left after it.
        const auto finite = signalsFromJson(R"([{"Class":"Analog","SignalType":"Const","Amp":1}])");
        const auto burst = signalsFromJson(
            R"([{"Class":"Discrete","SignalType":"SinglePulseBurst","Freq":250,"DutyPerc":0.5,"PulsesCount":2}])");
        // Two pulses of 1000 / 250 = 4 points each make 8 points. The constant beside them does
        // not extend the count.
        burst.first()->setGenParams(250, 1000);
        Acq::DevOutSyncGenerator counted(finite, {0}, burst, {2}, nullptr);
        counted.reset();
        QCOMPARE(counted.totalPoints(), 8);
        counted.generate(5, dac, dig, err);
        QCOMPARE(counted.remainingPoints(), 3);
        // Asking for 5 points with 3 left ends at 0 remaining, not below.
        counted.generate(5, dac, dig, err);
        QCOMPARE(counted.remainingPoints(), 0);

        Acq::DevOutSyncGenerator empty({}, {}, {}, {}, nullptr);
        empty.reset();
        // The buffers still hold the previous block, so this shows that a generator without
        // channels empties them.
        empty.generate(4, dac, dig, err);
        QVERIFY(dac.empty());
        QVERIFY(dig.empty());
    }
};
AXW_TEST_CLASS(TestDevOutSyncGenerator)

// Flush and the software-masked digital output.
class TestDevOutPrimitives : public QObject
{
    Q_OBJECT
private slots:
    void flush_data()
    {
        QTest::addColumn<bool>("stillUnsent");
        QTest::addColumn<int>("dropCode");
        QTest::addColumn<int>("code");
        // The flush reports -2 when data is left after the sending attempt. If dropping fails too,
        // the earlier -2 is kept and -9 is lost.
        QTest::newRow("all sent") << false << 0 << 0;
        QTest::newRow("data left") << true << 0 << -2;
        QTest::newRow("drop fails") << false << -9 << -9;
        QTest::newRow("data left and drop fails") << true << -9 << -2;
    }
    void flush()
    {
        QFETCH(bool, stillUnsent);
        QFETCH(int, dropCode);
        QFETCH(int, code);
        // Stands in for a device with data waiting. One attempt to send either clears everything
        // or, with stays set, nothing.
        struct Sender : Acq::DevOutSyncIfaceSend
        {
            bool unsent = true;
            bool stays = false;
            int drops = 0;
            AcqError dropErr;
            void outSyncSendData(const double *, int, const quint32 *, int, int, AcqError &) override {}
            bool outSyncHasUnsentData() const override { return unsent; }
            void outSyncSendUnsentData(int, AcqError &) override { unsent = stays; }
            void outSyncDropUnsentData(AcqError &err) override
            {
                ++drops;
                err.keepFirst(dropErr);
            }
        } s;
        s.stays = stillUnsent;
        // With code 0 the drop error stays default constructed, which means success.
        if (dropCode)
            s.dropErr = testError(dropCode);
        AcqError err;
        s.outSyncFlush(100, err);
        QCOMPARE(err.code(), code);
        // The drop is done exactly once in each row, even when everything was sent or data was
        // left.
        QCOMPARE(s.drops, 1);
    }

    void digitalSwMask_data()
    {
        QTest::addColumn<quint32>("value");
        QTest::addColumn<quint32>("keep");
        QTest::addColumn<quint32>("written");
        // Kept bits come from the stored word 0x4 and the others from value. In the last row 0x3
        // passes the mask and bit 2 is kept, giving 0x7.
        QTest::newRow("keep all") << 0xFFu << 0xFFFFFFFFu << 0x4u;
        QTest::newRow("keep none") << 0x13u << 0u << 0x13u;
        QTest::newRow("low bits") << 0x3u << ~0x3u << 0x7u;
    }
    void digitalSwMask()
    {
        QFETCH(quint32, value);
        QFETCH(quint32, keep);
        QFETCH(quint32, written);
        OutDevice dev; // kept word 0x4 at start
        // The write is made to fail, and the stored word must still take the new value, as the
        // last check shows.
        dev.asyncDigErr = testError(-1);
        AcqError err;
        dev.outAsyncDig(value, keep, err);
        QCOMPARE(err.code(), -1);
        QCOMPARE(dev.outCalls(), QStringList{QStringLiteral("dig %1").arg(written)});
        QCOMPARE(dev.outAsyncDigState(), written);
    }

    void dacThroughConverter()
    {
        OutDevice dev;
        AcqError err;
        // Without a converter the value goes out as given. A factor of 10 on channel 0 makes it
        // 12.5 and leaves channel 1 alone.
        dev.outAsyncDac(0, 1.25, err);
        dev.conv().setConverter(0, QSharedPointer<ScaleConverter>::create(10.0));
        dev.outAsyncDac(0, 1.25, err);
        dev.outAsyncDac(1, 1.25, err);
        QCOMPARE(dev.outCalls(), (QStringList{"dac 0 1.25", "dac 0 12.5", "dac 1 1.25"}));
    }

    // The converter table follows the modification: removed channels lose their entries, new ones are empty.
    void converterFollowsTheType()
    {
        OutDevice dev;
        dev.conv().setConverter(0, QSharedPointer<ScaleConverter>::create(2.0));
        dev.conv().setConverter(1, QSharedPointer<ScaleConverter>::create(3.0));
        // Has a single DAC, so switching to it drops the entry of channel 1, while channel 0 keeps
        // its converter.
        const OutTypeInfo one(false, false, 1, 8);
        dev.setDevInfo(Acq::DeviceInfo(&one, QStringLiteral("1234")));
        QCOMPARE(dev.conv().channelsCnt(), 1);
        QVERIFY(dev.conv().hasConverter(0));
        dev.setDevInfo(Acq::DeviceInfo(&TypeInfo::m1(), QStringLiteral("1234")));
        QCOMPARE(dev.conv().channelsCnt(), 2);
        QVERIFY(!dev.conv().hasConverter(1));
        // A channel without a converter returns its value unchanged. Channel 0 still doubles, so
        // its entry survived both type changes.
        QCOMPARE(dev.conv().convert(1, 5.0), 5.0);
        QCOMPARE(dev.conv().convert(0, 5.0), 10.0);
    }
};
AXW_TEST_CLASS(TestDevOutPrimitives)

#include "tst_devoutsync.moc"
