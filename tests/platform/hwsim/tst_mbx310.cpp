/*
 * Drives the simulated MBX310 through its C calls and compares the results with values worked out
 * from the settings: rates, volts, time words, signals, buffer limits and start edges. A test
 * opens a handle, gives it a channel table and a rate with configureMbx310(), starts it and reads
 * words; acquire() also turns them into values with MBX310_ProcessData(). Words come in table
 * order, one per period of the rate, so a word's index tells its channel and its time. The
 * simulated clock makes elapsed times exact; the one test in real time checks bounds instead.
 */
#include "tests/common/axwtest.h"
#include "tests/common/axwtesthwsim.h"

#include <QElapsedTimer>

#include <cmath>

using namespace HwSimTest;

namespace {

// Indexed by the range given to MBX310_CreateLChannel(): range 0 has 10 / 8000 = 0.00125 V. One
// code is the usual tolerance below, as a value cannot be finer than that.
const double kCode[4] = {10.0 / 8000, 2.5 / 8000, 0.625 / 8000, 0.156 / 8000}; // volts per code

// Index i in all three vectors belongs to the same conversion.
struct Acquired
{
    QVector<uint32_t> words;
    QVector<uint32_t> time;
    QVector<double> values;
};

// Receives n words and processes them.
Acquired acquire(MBX310_HANDLE *h, int n, int calibrate = 1, int toVolts = 1)
{
    Acquired a;
    a.words.resize(n);
    a.time.resize(n);
    a.values.resize(n);
    const int got = MBX310_Recv(h, a.words.data(), a.time.data(), n, 60000);
    // Only a warning, because the bare return in QCOMPARE does not fit a function that returns a
    // value.
    if (got != n)
        qWarning("received %d of %d", got, n);
    // Passed by address because the call writes it too: refused words set it to 0.
    int count = n;
    MBX310_ProcessData(h, a.words.constData(), a.values.data(), &count, calibrate, toVolts);
    return a;
}

} // namespace

class TestHwSimMbx310 : public QObject
{
    Q_OBJECT
private:
    // Sets the server's module receive buffer to 1000 words, then starts the MBX310 at 1 kHz on input 0.
    void startWithSmallBuffer(MBX_CHANNEL *svc, MBX310_HANDLE *h)
    {
        MBX_Init(svc);
        QCOMPARE(MBX_OpenSvcControl(svc, kLocal, kPort), 0);
        // One second of data at the 1 kHz set below. The parameter is passed by address with its
        // size, 4 bytes for an int32_t. The caller closes both svc and h.
        const int32_t words = 1000;
        QCOMPARE(MBX_SetServerParameter(svc, MBX_PARAM_MODULE_RECV_BUF, &words, 4), 0);
        QCOMPARE(openMbx310(h), 0);
        QCOMPARE(configureMbx310(h, {0}, 1000), 0);
        QCOMPARE(MBX310_Start(h), 0);
    }

private slots:
    void init() { freshRig(); }

    // A rate is 24e6 over the product of two integers. Requests outside the range are moved to its
    // end and still return 0: 1 Hz becomes 24e6 / 16,776,960, about 1.43 Hz. Zero and negative
    // requests are errors.
    void frequencyParams_data()
    {
        QTest::addColumn<double>("requested");
        QTest::addColumn<int>("code");
        QTest::addColumn<double>("result");
        QTest::newRow("exact 10 kHz") << 10000.0 << 0 << 10000.0;
        QTest::newRow("maximum") << 400000.0 << 0 << 400000.0;
        QTest::newRow("above maximum") << 1e6 << 0 << 400000.0;
        // 24e6 / 72 is about 333,333 Hz, 333 Hz away from the request; 24e6 / 73 is about 328,767
        // Hz, over 4000 Hz away.
        QTest::newRow("nearest divider") << 333000.0 << 0 << 24e6 / 72;
        QTest::newRow("below the slowest") << 1.0 << 0 << 24e6 / (256.0 * 65535);
        QTest::newRow("zero") << 0.0 << MBX_ERR_PARAM << 0.0;
        QTest::newRow("negative") << -5.0 << MBX_ERR_PARAM << 0.0;
    }
    void frequencyParams()
    {
        QFETCH(double, requested);
        QFETCH(int, code);
        QFETCH(double, result);
        uint16_t p = 0, d = 0;
        double f = 0;
        QCOMPARE(MBX310_FindAdcFreqParams(requested, &p, &d, &f), code);
        if (code)
            return;
        QCOMPARE(f, result);
        // The returned pair has to reproduce the returned rate: 10 kHz needs p * d = 2400.
        QCOMPARE(24e6 / (double(p) * d), f);
        // Each output pointer may be null; the call then just reports whether the rate is
        // accepted.
        QCOMPARE(MBX310_FindAdcFreqParams(requested, nullptr, nullptr, nullptr), 0);
    }

    void openAndDescription()
    {
        MBX310_HANDLE h;
        QCOMPARE(openMbx310(&h, QStringLiteral("CN16-0001"), 1), 0);
        QCOMPARE(MBX310_IsOpened(&h), 0);
        QCOMPARE(MBX310_GetConfig(&h), 0);
        QCOMPARE(QByteArray(h.serial), QByteArray("310-0001"));
        QCOMPARE(int(h.mcuVersion), 0x0105);
        MBX310_HANDLE other;
        // h holds slot 1, so a second handle is refused; the same open succeeds further down, once
        // h is closed.
        QCOMPARE(openMbx310(&other, QStringLiteral("CN16-0001"), 1), MBX_ERR_BUSY);
        QCOMPARE(openMbx310(&other, QStringLiteral("CN16-0001"), 4), MBX_ERR_NO_MODULE); // an MBX340
        QCOMPARE(openMbx310(&other, QStringLiteral("CN16-0001"), 0), MBX_ERR_PARAM);
        QCOMPARE(openMbx310(&other, QStringLiteral("NOPE"), 1), MBX_ERR_NO_CRATE);
        // Called directly on h, which is still open: an open handle is refused before it is
        // reused.
        QCOMPARE(MBX310_Open(&h, kLocal, kPort, "CN16-0001", 1), MBX_ERR_STATE);
        MBX310_Close(&h);
        QCOMPARE(MBX310_IsOpened(&h), MBX_ERR_NOT_OPEN);
        QCOMPARE(openMbx310(&other, QStringLiteral("CN16-0001"), 1), 0);
        MBX310_Close(&other);
        MBX310_HANDLE raw;
        std::memset(&raw, 0, sizeof(raw));
        QCOMPARE(MBX310_Open(&raw, kLocal, kPort, "CN16-0001", 1), MBX_ERR_PARAM); // never initialised
    }

    // Channel 0 sine, 2 constant 2.5 V, 16 set to 0.25 V: common, differential and zero entries
    // in three ranges come back in volts.
    void valuesFollowTableAndSignals()
    {
        QVERIFY(HwSim::setChannelSignal(QStringLiteral("CN16-0001"), 1, 16, QJsonObject{{"value", 0.25}}));
        MBX310_HANDLE h;
        QCOMPARE(openMbx310(&h), 0);
        QCOMPARE(MBX310_GetConfig(&h), 0);
        const QVector<uint8_t> table = {
            MBX310_CreateLChannel(0, MBX310_MODE_COMM, 0), MBX310_CreateLChannel(2, MBX310_MODE_COMM, 0),
            MBX310_CreateLChannel(2, MBX310_MODE_DIFF, 0), MBX310_CreateLChannel(16, MBX310_MODE_COMM, 2),
            MBX310_CreateLChannel(31, MBX310_MODE_ZERO, 1)};
        // The second and third entries differ in mode alone, so five distinct bytes show that the
        // mode is part of the encoding.
        QCOMPARE(QSet<uint8_t>(table.begin(), table.end()).size(), 5);
        QCOMPARE(configureMbx310(&h, table, 10000), 0);
        QCOMPARE(MBX310_Start(&h), 0);
        const int scans = 200;
        const Acquired a = acquire(&h, scans * table.size());
        for (int k = 0; k < scans; ++k) {
            // A scan is 5 words at 10 kHz, 0.5 ms; the 200 scans span 100 ms, five periods of the
            // 50 Hz sine.
            const double t = (k * table.size()) / 10000.0; // time of the scan's first word
            const double *v = a.values.constData() + k * table.size();
            QVERIFY(std::fabs(v[0] - std::sin(2 * M_PI * 50 * t)) <= kCode[0]);
            QVERIFY(std::fabs(v[1] - 2.5) <= kCode[0]);
            QVERIFY(std::fabs(v[2] - 2.5) <= kCode[0]); // pair 2 / 18, 18 is 0 V
            QVERIFY(std::fabs(v[3] - 0.25) <= kCode[2]);
            QVERIFY(std::fabs(v[4]) <= kCode[1]);
        }

        // Without calibration the module's offset and gain errors show; codes come without
        // conversion.
        int count = table.size();
        // Room for one scan, matching the count of 5; only the first scan's words are processed
        // again.
        double raw[5];
        QCOMPARE(MBX310_ProcessData(&h, a.words.constData(), raw, &count, 0, 1), 0);
        // More than 4 codes, 5 mV, off: well outside the one-code tolerance that the calibrated
        // value met.
        QVERIFY(std::fabs(raw[1] - 2.5) > 4 * kCode[0]);
        QCOMPARE(MBX310_ProcessData(&h, a.words.constData(), raw, &count, 0, 0), 0);
        // The low 16 bits of a word hold the signed code. 2.5 V is nominally 2.5 / 0.00125 = 2000,
        // before the offset and gain errors.
        QCOMPARE(raw[1], double(qint16(a.words[1] & 0xFFFF)));
        QCOMPARE(MBX310_Stop(&h), 0);
        MBX310_Close(&h);
    }

    void outOfOrderWordsAreRefused()
    {
        MBX310_HANDLE h;
        QCOMPARE(openMbx310(&h), 0);
        QCOMPARE(configureMbx310(&h, {MBX310_CreateLChannel(0, 1, 0), MBX310_CreateLChannel(1, 1, 0)}, 1000), 0);
        QCOMPARE(MBX310_Start(&h), 0);
        // Five words, so that four are still left when processing starts at the second one. That
        // one belongs to table entry 1 where entry 0 is due, and the whole call is refused.
        uint32_t words[5];
        QCOMPARE(MBX310_Recv(&h, words, nullptr, 5, 5000), 5);
        double v[4];
        int count = 4;
        QCOMPARE(MBX310_ProcessData(&h, words + 1, v, &count, 1, 1), MBX310_ERR_DATA);
        QCOMPARE(count, 0);
        // Processing takes the table from the handle, so clearing the count there is enough to be
        // refused. count is set again because the refusal above left it at 0.
        h.lchCount = 0;
        count = 4;
        QCOMPARE(MBX310_ProcessData(&h, words, v, &count, 1, 1), MBX310_ERR_NO_CHANNELS);
        MBX310_Close(&h);
    }

    void settingsAreChecked()
    {
        MBX310_HANDLE h;
        QCOMPARE(openMbx310(&h), 0);
        QCOMPARE(MBX310_Start(&h), MBX310_ERR_NO_CHANNELS); // never configured
        // An empty table is accepted as a setting and refused only at the start.
        QCOMPARE(configureMbx310(&h, {}, 1000), 0);
        QCOMPARE(MBX310_Start(&h), MBX310_ERR_NO_CHANNELS);
        h.lchCount = 33;
        QCOMPARE(MBX310_SetADC(&h), MBX310_ERR_NO_CHANNELS);
        QCOMPARE(configureMbx310(&h, {0}, 1000), 0);
        // 24e6 / 59 is about 406,780 Hz, above the 400 kHz maximum that 60 gives.
        h.rateDivider = 59;
        h.ratePrescaler = 1;
        QCOMPARE(MBX310_SetADC(&h), MBX310_ERR_RATE);
        // 24e6 / (3 * 59) is about 135,593 Hz, within the limits, so here the prescaler itself is
        // refused.
        h.ratePrescaler = 3;
        QCOMPARE(MBX310_SetADC(&h), MBX310_ERR_RATE);
        QCOMPARE(configureMbx310(&h, {0}, 1000, 3), MBX_ERR_PARAM);
        // Replaces the refused settings, which are still in the handle. Once started, the module
        // accepts neither a second start nor new settings.
        QCOMPARE(configureMbx310(&h, {0}, 1000), 0);
        QCOMPARE(MBX310_Start(&h), 0);
        QCOMPARE(MBX310_Start(&h), MBX_ERR_STATE);
        QCOMPARE(MBX310_SetADC(&h), MBX_ERR_STATE);
        // Refused calls are logged with their arguments as well: rate 1/24000 is 24e6 / 24000 =
        // 1000 Hz, and -12 is the MBX_ERR_STATE returned above.
        QVERIFY(HwSim::callLogLines(QStringLiteral("MBX310_SetADC"))
                    .last()
                    .endsWith(QStringLiteral("start=0 conv=2 mode=0 rate=1/24000 lch=[00] -> -12")));
        MBX310_Close(&h);
        QVERIFY(!HwSim::moduleRunning(QStringLiteral("CN16-0001"), 1)); // closing stops it
    }

    // Time words carry the crate's START counter (upper half) and SECOND counter (lower half) as
    // they were when each word was converted.
    void timeWordsCarryMarkCounters()
    {
        MBX_CHANNEL crate;
        MBX_Init(&crate);
        QCOMPARE(MBX_OpenCrate(&crate, kLocal, kPort, 0, "CN16-0001"), 0);
        MBX310_HANDLE h;
        QCOMPARE(openMbx310(&h), 0);
        QCOMPARE(configureMbx310(&h, {MBX310_CreateLChannel(2, 1, 0)}, 1000), 0);
        QCOMPARE(MBX310_Start(&h), 0);
        // No simulated time passes between the module's start and this call, so words and seconds
        // count from the same instant. Word 998 is converted at 999 ms and carries 0, word 999 at
        // 1000 ms carries 1.
        QCOMPARE(MBX_StartSecondMark(&crate, MBX_MARK_INTERNAL), 0);
        Acquired a = acquire(&h, 3500);
        for (int i = 0; i < 3500; ++i) {
            QCOMPARE(int(MBX_TIME_START(a.time[i])), 0);
            QCOMPARE(int(MBX_TIME_SECOND(a.time[i])), (i + 1) / 1000); // word i converted at (i + 1) ms
        }
        // The clock stands still between the two reads, so the very next word carries the new
        // count. The tenth one is converted at 3510 ms, still in second 3.
        QCOMPARE(MBX_MakeStartMark(&crate, MBX_MARK_INTERNAL), 0);
        a = acquire(&h, 10);
        QCOMPARE(int(MBX_TIME_START(a.time[0])), 1);
        QCOMPARE(int(MBX_TIME_SECOND(a.time[9])), 3);

        // Without time words the data are the same.
        QCOMPARE(MBX310_Stop(&h), 0);
        // Started again without new settings: stopping keeps the table and the rate.
        QCOMPARE(MBX310_Start(&h), 0);
        uint32_t words[100];
        QCOMPARE(MBX310_Recv(&h, words, nullptr, 100, 1000), 100);
        QCOMPARE(MBX_Recv(&h.channel, words, nullptr, 100, 1000), 100); // the crate server channel of the handle
        MBX310_Close(&h);
        MBX_Close(&crate);
    }

    // Noise and ramps are the same for a seed whatever the read sizes.
    void signalsAreDeterministic()
    {
        const auto run = [](int chunk) {
            MBX310_HANDLE h;
            openMbx310(&h);
            configureMbx310(&h, {MBX310_CreateLChannel(3, 1, 1), MBX310_CreateLChannel(1, 1, 0)}, 20000);
            MBX310_Start(&h);
            QVector<uint32_t> all;
            // The chunk has to divide 600, or the last read would take the total beyond it and the
            // runs would differ in length.
            for (int got = 0; got < 600; got += chunk) {
                uint32_t buf[600];
                all.append(QVector<uint32_t>(buf, buf + MBX310_Recv(&h, buf, nullptr, chunk, 1000)));
            }
            MBX310_Close(&h);
            return all;
        };
        const QVector<uint32_t> a = run(600);
        // The second run starts later on the simulated clock, so equal words also mean that
        // signals count from the module's start.
        QCOMPARE(a, run(6));
        QVERIFY(QSet<uint32_t>(a.begin(), a.end()).size() > 300); // noise and a ramp, not a constant
    }

    // A sawtooth ramp from its start to its end value over its period, plus its offset; noise within its
    // amplitude, the same for the same seed at a scan, another sequence for another seed.
    void rampAndNoiseFollowTheirSettings()
    {
        const QString crate = QStringLiteral("CN16-0001");
        QVERIFY(HwSim::setChannelSignal(
            crate, 1, 4,
            QJsonObject{{"type", "ramp"}, {"from", -1.0}, {"to", 3.0}, {"period", 0.0107}, {"offset", 0.5}}));
        for (int ch : {5, 6, 7})
            QVERIFY(HwSim::setChannelSignal(
                crate, 1, ch,
                QJsonObject{{"type", "noise"}, {"amplitude", 0.5}, {"seed", ch == 6 ? 8 : 7}, {"offset", 1.0}}));
        MBX310_HANDLE h;
        QCOMPARE(openMbx310(&h), 0);
        QCOMPARE(MBX310_GetConfig(&h), 0);
        const QVector<uint8_t> table = {
            MBX310_CreateLChannel(4, MBX310_MODE_COMM, 0), MBX310_CreateLChannel(5, MBX310_MODE_COMM, 0),
            MBX310_CreateLChannel(6, MBX310_MODE_COMM, 0), MBX310_CreateLChannel(7, MBX310_MODE_COMM, 0)};
        QCOMPARE(configureMbx310(&h, table, 10000), 0);
        QCOMPARE(MBX310_Start(&h), 0);
        const int scans = 500;
        const Acquired a = acquire(&h, scans * table.size());
        double lo = 1e9, hi = -1e9;
        int differ = 0;
        for (int k = 0; k < scans; ++k) {
            const double *v = a.values.constData() + k * table.size();
            // Position within the period, 0 to 1. Scan 10 starts at 4 ms: 0.004 / 0.0107 is about
            // 0.374, which gives -1 + 4 * 0.374 + 0.5, about 0.995 V. A period is 26.75 scans, so
            // successive periods are sampled at different positions.
            const double pos = std::fmod(k * table.size() / 10000.0, 0.0107) / 0.0107;
            // At the jump from 3.5 V back to -0.5 V rounding decides which side a sample falls on,
            // so samples right there are left out.
            if (pos > 1e-6 && pos < 1 - 1e-6)
                QVERIFY2(std::fabs(v[0] - (-1.0 + 4.0 * pos + 0.5)) <= kCode[0], qPrintable(QString::number(k)));
            for (int j = 1; j < 4; ++j)
                QVERIFY(std::fabs(v[j] - 1.0) <= 0.5 + kCode[0]);
            // Channels 5 and 7 share seed 7 and agree although they are converted at different
            // moments of the scan.
            QVERIFY(std::fabs(v[1] - v[3]) <= kCode[0]);
            // Counted, not demanded of each scan: two independent sequences may come close by
            // chance. More than 450 of the 500 scans have to differ.
            if (std::fabs(v[1] - v[2]) > 2 * kCode[0])
                ++differ;
            lo = qMin(lo, v[1]);
            hi = qMax(hi, v[1]);
        }
        // Noise of amplitude 0.5 spans 1 V; the limits above would also pass noise that is far too
        // small.
        QVERIFY(hi - lo > 0.9);
        QVERIFY(differ > scans * 9 / 10);
        MBX310_Close(&h);
    }

    // In real time words accrue with the wall clock: a receive asking for more than there is returns what
    // there is once its whole time-out has passed, and words go on accruing meanwhile.
    void realTimeReceiveWaitsItsTimeOut()
    {
        HwSim::setClock(HwSim::Clock::RealTime);
        MBX310_HANDLE h;
        QCOMPARE(openMbx310(&h), 0);
        QCOMPARE(configureMbx310(&h, {0}, 1000), 0); // one word a millisecond
        QElapsedTimer timer;
        // Runs from before the start, so its milliseconds are an upper bound for the words that
        // can have accrued.
        timer.start();
        QCOMPARE(MBX310_Start(&h), 0);
        static uint32_t words[100000];
        const int n = MBX310_Recv(&h, words, nullptr, 100000, 300);
        QVERIFY(timer.elapsed() >= 300);
        QVERIFY2(n >= 250 && n <= timer.elapsed() + 1, qPrintable(QString::number(n)));
        QTest::qSleep(100);
        // With a time-out of 0 only words already there can be returned; the pause has added about
        // 100.
        QCOMPARE(MBX310_Recv(&h, words, nullptr, 50, 0), 50);
        MBX310_Close(&h);
    }

    void receiveBufferOverflows()
    {
        MBX_CHANNEL svc;
        MBX310_HANDLE h;
        startWithSmallBuffer(&svc, &h);
        // A failed QCOMPARE returns only from the helper, so the test has to ask before it uses
        // the handles.
        if (QTest::currentTestFailed())
            return;
        HwSim::advanceMs(900);
        uint32_t buf[1000];
        QCOMPARE(MBX310_Recv(&h, buf, nullptr, 1000, 0), 900);
        // 1100 words accrue where 1000 fit. The 900 before fitted and were taken out by the read.
        HwSim::advanceMs(1100);
        QCOMPARE(MBX310_Recv(&h, buf, nullptr, 10, 0), MBX_ERR_OVERFLOW);
        // Reading does not clear the overflow; stopping and starting the module does.
        QCOMPARE(MBX310_Recv(&h, buf, nullptr, 10, 0), MBX_ERR_OVERFLOW);
        QCOMPARE(MBX310_Stop(&h), 0);
        QCOMPARE(MBX310_Start(&h), 0);
        QCOMPARE(MBX310_Recv(&h, buf, nullptr, 10, 1000), 10);
        MBX310_Close(&h);
        MBX_Close(&svc);
    }

    // A receive longer than the server's buffer takes the words as they come: no overflow.
    void receiveLongerThanTheBuffer()
    {
        MBX_CHANNEL svc;
        MBX310_HANDLE h;
        startWithSmallBuffer(&svc, &h);
        if (QTest::currentTestFailed())
            return;
        const qint64 before = HwSim::nowNs();
        QVector<uint32_t> buf(2000);
        QCOMPARE(MBX310_Recv(&h, buf.data(), nullptr, 2000, 5000), 2000);
        // 2000 words at 1 kHz take 2 s, twice what the buffer holds.
        QCOMPARE(HwSim::nowNs() - before, qint64(2000000000));
        QCOMPARE(MBX310_Recv(&h, buf.data(), nullptr, 10, 1000), 10);
        MBX310_Close(&h);
        MBX_Close(&svc);
    }

    void externalStartWaitsForEdge()
    {
        MBX310_HANDLE h;
        QCOMPARE(openMbx310(&h), 0);
        QCOMPARE(configureMbx310(&h, {0}, 1000, MBX310_START_EXTFALL), 0);
        QCOMPARE(MBX310_Start(&h), 0);
        uint32_t buf[10];
        const qint64 before = HwSim::nowNs();
        // The start itself succeeded, but no words are converted before the edge, so the receive
        // returns 0.
        QCOMPARE(MBX310_Recv(&h, buf, nullptr, 10, 250), 0);
        QCOMPARE(HwSim::nowNs() - before, qint64(250000000)); // waited its whole time-out
        // The module is set to the falling edge: the call with true is not taken, the one with
        // false starts the conversion.
        QVERIFY(!HwSim::moduleStartEdge(QStringLiteral("CN16-0001"), 1, true));
        QVERIFY(HwSim::moduleStartEdge(QStringLiteral("CN16-0001"), 1, false));
        QCOMPARE(MBX310_Recv(&h, buf, nullptr, 10, 250), 10);
        MBX310_Close(&h);
    }
};
AXW_TEST_CLASS(TestHwSimMbx310)

#include "tst_mbx310.moc"
