/*
 * Checks that signal values produced one after another by SignalSteps agree with Signal::value,
 * which computes a value directly from its time and index. The first test compares the two over
 * long runs, the second cuts one run into blocks, and the third reads a simulated U780 stream in
 * pieces. Together they let a reader start at any index and still get the values of one continuous
 * signal.
 */
#include "platform/hwsim/hwsimrig.h"
#include "platform/hwsim/hwsimsignal.h"
#include "platform/hwsim/z780/u780api.h"
#include "platform/hwsim/z780/z780api.h"
#include "tests/common/axwtest.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

// Lets a Signal travel through QVariant, which the data columns and QFETCH need. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(HwSim::Signal)

using HwSim::Signal;
using HwSim::SignalSteps;

namespace {

// The phase is in radians, as in the formula whose rounding stepsMatchValue estimates.
Signal sine(double amplitude, double frequency, double phaseRad, double offset = 0)
{
    Signal s;
    s.type = Signal::Sine;
    s.amplitude = amplitude;
    s.frequency = frequency;
    s.phase = phaseRad;
    s.offset = offset;
    return s;
}

} // namespace

// Signal values taken step by step against the per-value formula.
class TestHwSimSignal : public QObject
{
    Q_OBJECT
private slots:
    void stepsMatchValue_data()
    {
        QTest::addColumn<Signal>("signal");
        QTest::addColumn<double>("dt");
        QTest::addColumn<double>("shift");
        QTest::addColumn<qulonglong>("first");
        QTest::addColumn<int>("count");
        const double pi = M_PI;
        // Frequencies from far below to near the Nyquist rate, phases all round, long blocks.
        QTest::newRow("1 Hz at 62.5 kHz") << sine(1, 1, 0) << 1 / 62500.0 << 0.0 << 0ull << 200000;
        // The shift of 31 / 2e6 s is 15.5 µs, just below the step of 16 µs, so the values lie
        // almost a whole step later than their index alone would give.
        QTest::newRow("100 Hz, 5 V, U780 slot") << sine(5, 100, 0) << 1 / 62500.0 << 31 / 2e6 << 0ull << 250000;
        QTest::newRow("50 Hz, phase, offset") << sine(1, 50, pi / 3, 0.25) << 1e-5 << 0.0 << 12345ull << 100000;
        QTest::newRow("irrational step") << sine(3, 1000 * std::sqrt(2.0), -2.5, -1) << 1 / 48000.0 << 0.0 << 7ull
                                         << 100000;
        // At 62.5 kHz the Nyquist rate is 31250 Hz. One hertz below it the phase moves by almost
        // pi per value, so neighbouring values nearly change sign while their size drifts slowly.
        QTest::newRow("near Nyquist") << sine(1, 31249, 1, 0) << 1 / 62500.0 << 0.0 << 33ull << 100000;
        // With a phase of pi / 2 the values alternate between 1 and -1. With a phase of 0 they
        // would all be zero and the row would show little.
        QTest::newRow("exactly Nyquist") << sine(1, 31250, pi / 2, 0) << 1 / 62500.0 << 0.0 << 0ull << 1000;
        // Frequency times step is 1, so each value is 2 * sin(0.5), about 0.959, apart from
        // rounding.
        QTest::newRow("step of a whole period") << sine(2, 1000, 0.5) << 1e-3 << 0.0 << 3ull << 1000;
        QTest::newRow("zero frequency") << sine(2, 0, 0.7) << 1e-3 << 0.0 << 5ull << 100;
        QTest::newRow("negative frequency") << sine(1, -440, 0.1) << 1 / 44100.0 << 0.0 << 0ull << 50000;
        // Index 30000001 at 1e-4 s is about 3000 s, where the phase has reached about 188500 rad.
        // Rounding of such a large phase is what the second part of the tolerance in
        // stepsMatchValue allows for.
        QTest::newRow("late start") << sine(1, 10, 2) << 1e-4 << 0.0 << 30000001ull << 20000;
        Signal ramp;
        ramp.type = Signal::Ramp;
        ramp.from = -1;
        ramp.to = 3;
        ramp.period = 0.01;
        // One period is 0.01 / 1e-5 = 1000 values, so 5000 values cross the jump from 3 back to -1
        // several times.
        QTest::newRow("ramp") << ramp << 1e-5 << 0.0 << 17ull << 5000;
        Signal noise;
        noise.type = Signal::Noise;
        noise.amplitude = 2;
        noise.seed = 99;
        QTest::newRow("noise") << noise << 1e-5 << 0.0 << 17ull << 5000;
        QTest::newRow("const") << Signal::constant(1.5) << 1e-5 << 0.0 << 0ull << 100;
    }
    void stepsMatchValue()
    {
        QFETCH(Signal, signal);
        QFETCH(double, dt);
        QFETCH(double, shift);
        QFETCH(qulonglong, first);
        QFETCH(int, count);
        SignalSteps steps(signal, first, dt, shift);
        const double eps = std::numeric_limits<double>::epsilon();
        for (int i = 0; i < count; ++i) {
            // The index is kept as a 64-bit integer and the time is computed afresh from it, so no
            // error builds up in the reference over a long run.
            const quint64 n = first + quint64(i);
            const double t = double(n) * dt + shift;
            const double plain = signal.value(t, n);
            const double v = steps.next();
            // QCOMPARE on doubles already allows a relative difference of about 1e-12. For a sine
            // that is not usable near its zero crossings, so the check below measures the error
            // against the amplitude instead.
            if (signal.type != Signal::Sine) {
                QCOMPARE(v, plain);
                continue;
            }
            // Beyond 1e-12 of the amplitude only the formula's own rounding of a large phase.
            const double arg = 2 * M_PI * std::fabs(signal.frequency) * t + std::fabs(signal.phase);
            const double err = std::fabs(v - plain) / signal.amplitude;
            // For the "late start" row the phase part is about 8 * 2.2e-16 * 188500 = 3.3e-10, far
            // more than the fixed 1e-12. Near time zero the fixed part decides.
            QVERIFY2(err <= 1e-12 + 8 * eps * arg,
                     qPrintable(QStringLiteral("index %1: %2 off by %3").arg(n).arg(v, 0, 'g', 17).arg(err)));
        }
    }

    // A value does not depend on where its block starts: any cut gives the values of one long block exactly.
    void blocksContinue()
    {
        const Signal s = sine(4, 777.7, 1.25, 0.5);
        const double dt = 1 / 62500.0;
        const double shift = 3 / 2e6;
        const int count = 20000;
        std::vector<double> whole;
        SignalSteps all(s, 100, dt, shift);
        for (int i = 0; i < count; ++i)
            whole.push_back(all.next());
        // A fixed seed gives the same cuts in every run, so a failure can be repeated.
        QRandomGenerator rnd(7);
        int at = 0;
        while (at < count) {
            // Blocks are 1 to 100 values long, and the last one is cut to what remains. A period
            // is about 80 values, so blocks begin at many different phases.
            const int len = std::min(count - at, 1 + int(rnd.bounded(100)));
            SignalSteps block(s, quint64(100 + at), dt, shift);
            for (int i = 0; i < len; ++i, ++at)
                QCOMPARE(block.next(), whole[size_t(at)]);
        }
    }

    // A U780's stream holds the same words whether it is read at once or in small reads that start inside
    // frames: sines of single and differential inputs at several rates.
    void u780WordsWhateverTheReads()
    {
        QString error;
        QVERIFY2(HwSim::loadRigJson(R"({ "z780": [ { "model": "U780", "serial": "S1", "channels": [
            { "channel": 0, "type": "sine", "amplitude": 2, "frequency": 1234.5, "phase": 30 },
            { "channel": 3, "type": "sine", "amplitude": 0.75, "frequency": 7000, "offset": 0.1 },
            { "channel": 19, "type": "sine", "amplitude": 0.25, "frequency": 3001, "phase": -90 },
            { "channel": 5, "type": "noise", "amplitude": 1, "seed": 5 } ] } ] })",
                                    &error),
                 qPrintable(error));
        HwSim::setClock(HwSim::Clock::Fast);
        Z780_DEV_RECORD record;
        uint32_t present = 0;
        QCOMPARE(U780_UsbGetDevRecordsList(&record, 1, 0, &present), 1);
        Z780_HANDLE h = Z780_Create(nullptr);
        QCOMPARE(Z780_OpenByDevRecord(h, &record), 0);
        QCOMPARE(Z780_SetLChannel(h, 0, 0, 0, 0, 1), 0);
        QCOMPARE(Z780_SetLChannel(h, 1, 3, 1, 0, 1), 0); // 3 minus 19
        QCOMPARE(Z780_SetLChannel(h, 2, 5, 0, 0, 1), 0);
        QCOMPARE(Z780_SetLChannelCount(h, 3), 0);
        double adcFreq = 600000, frameFreq = 0, dinFreq = 250000;
        QCOMPARE(Z780_SetAdcFreq(h, &adcFreq, &frameFreq), 0);
        QCOMPARE(Z780_SetDinFreq(h, &dinFreq), 0);
        QCOMPARE(Z780_Configure(h, 0), 0);
        QCOMPARE(Z780_StreamsEnable(h, Z780_STREAM_ADC | Z780_STREAM_DIN), 0);
        const int total = 50000;
        // Runs the stream once from start to stop. With chunks 0 it asks for all the words still
        // wanted; with 17 it asks for 1 to 17 at a time, so reads also begin in the middle of a
        // three-slot frame. Comparing two runs relies on each start giving the stream from its
        // beginning again.
        auto read = [h](int chunks) {
            std::vector<uint32_t> words(total);
            Z780_StreamsStart(h);
            QRandomGenerator rnd(11);
            for (int at = 0; at < total;) {
                const int want = chunks ? std::min(total - at, 1 + int(rnd.bounded(chunks))) : total;
                const int n = Z780_Recv(h, words.data() + at, uint32_t(want), 1000);
                // After a timeout or an error the rest of the vector stays zero, which the count
                // of zero words at the end brings to light.
                if (n <= 0)
                    break;
                at += n;
            }
            Z780_StreamsStop(h);
            return words;
        };
        const std::vector<uint32_t> once = read(0);
        const std::vector<uint32_t> pieces = read(17);
        for (int i = 0; i < total; ++i)
            QVERIFY2(pieces[size_t(i)] == once[size_t(i)], qPrintable(QStringLiteral("word %1").arg(i)));
        // Two runs that both received nothing would be equal too, as vectors of zeros.
        QVERIFY(std::count(once.begin(), once.end(), 0u) < 100); // the stream was there
        Z780_Close(h);
        Z780_Free(h);
    }
};

AXW_TEST_CLASS(TestHwSimSignal)
#include "tst_signal.moc"
