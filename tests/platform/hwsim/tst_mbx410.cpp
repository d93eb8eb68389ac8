/*
 * Checks the simulated MBX410 output module: divisor search, a buffer that fills and runs dry,
 * echoed words with their times, and cyclic output. The tests share the handle h, which init opens
 * on a fresh rig and cleanup closes after each test, even with the output still running. Streaming
 * tests call configure, then Send to preload words, then DACStart; simulated time then moves on
 * through waits and advanceMs.
 */
#include "tests/common/axwtest.h"
#include "tests/common/axwtesthwsim.h"

#include "platform/hwsim/hwsimdacrig.h"
#include "platform/hwsim/mbx/mbx410api.h"

#include <limits>

using namespace HwSimTest;

// The MBX410 library: frequency search, bounded output buffer, cycle and echo.
class TestHwSimMbx410 : public QObject
{
    Q_OBJECT
private:
    MBX410_HANDLE h;

    void configure(int channels, double freq, int ring, int echo)
    {
        h.lchCount = uint8_t(channels);
        // Channel numbers in the table start at 1, so the valid ones here are 1 to 8.
        for (int i = 0; i < channels; ++i)
            h.lchTable[i] = MBX410_CreateLChannel(i + 1, 0);
        // The divisor depends on the number of channels, so it is searched again for each
        // configuration and must be set before Config.
        QCOMPARE(MBX410_FindDacFreqDivisor(freq, channels, &h.freqDivisor, nullptr), 0);
        h.ringMode = uint8_t(ring);
        h.echo = uint8_t(echo);
        QCOMPARE(MBX410_Config(&h), 0);
    }

private slots:
    void init()
    {
        freshRig();
        MBX410_Init(&h);
        QCOMPARE(MBX410_Open(&h, kLocal, kPort, "CN16-0001", 5), 0);
        QCOMPARE(int(h.dacCount), 8);
    }
    void cleanup() { MBX410_Close(&h); }

    void frequencySearch_data()
    {
        QTest::addColumn<double>("requested");
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("result");
        QTest::newRow("maximum, 8 channels") << 500000.0 << 8 << 500000.0;
        // The rate is 48e6 / (divisor * channels), with 5 channels counted as 8. For 480000 the
        // divisor would be 12.5; 13 gives 461538 and 12 gives 500000, and 13 is nearer.
        QTest::newRow("five channels as eight") << 480000.0 << 5 << 48e6 / (13 * 8);
        QTest::newRow("above maximum") << 1e9 << 1 << 500000.0;
        QTest::newRow("nearest") << 1000.0 << 2 << 1000.0;
        // The divisor stops at 65535, so the slowest rate depends on the channel count: about 91.6
        // Hz for 8. Zero and NaN end at this limit too, infinity at the maximum.
        QTest::newRow("too slow") << 0.001 << 8 << 48e6 / (65535.0 * 8);
        QTest::newRow("zero") << 0.0 << 4 << 48e6 / (65535.0 * 4);
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 1 << 48e6 / 65535.0;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 1 << 500000.0;
    }
    void frequencySearch()
    {
        QFETCH(double, requested);
        QFETCH(int, mode);
        QFETCH(double, result);
        double r = 0;
        QCOMPARE(MBX410_FindDacFreqDivisor(requested, mode, nullptr, &r), 0);
        QCOMPARE(r, result);
    }

    void boundedStreamBuffer()
    {
        QVERIFY(HwSim::setDacSinkWords("CN16-0001", 5, 100));
        configure(2, 1000, 0, 1);
        QVector<uint32_t> words(300);
        for (int i = 0; i < words.size(); ++i)
            words[i] = uint32_t(i);
        // With no time to wait, Send takes just what fits into the 100 word buffer and returns
        // that count.
        QCOMPARE(MBX410_Send(&h, words.constData(), 300, 0), 100);
        QCOMPARE(MBX410_DACStart(&h), 0);
        QCOMPARE(int(h.dacRunning), 1);
        // 2000 words per second: 50 ms free room for another 100.
        QCOMPARE(MBX410_Send(&h, words.constData() + 100, 200, 50), 100);
        QCOMPARE(HwSim::nowNs(), qint64(50000000));
        QCOMPARE(HwSim::dacConsumedTotal("CN16-0001", 5), quint64(100));
        uint32_t echo[150];
        // Echoed words 0 to 149 run on without a gap because the second Send began where the first
        // had stopped. The last 50 of them take another 25 ms to play.
        QCOMPARE(MBX410_Recv(&h, echo, nullptr, 150, 1000), 150);
        for (int i = 0; i < 150; ++i)
            QCOMPARE(echo[i], uint32_t(i));
        // An empty buffer stalls the output.
        HwSim::advanceMs(1000);
        // Of the 300 words 200 were accepted; once they are played the total stays there, however
        // long the wait.
        QCOMPARE(HwSim::dacConsumedTotal("CN16-0001", 5), quint64(200));
        QCOMPARE(MBX410_DACStopRequest(&h), 0);
        QCOMPARE(MBX410_DACStopResponseWait(&h, 100), 0);
        QCOMPARE(int(h.dacRunning), 0);
    }

    // Echo time words follow the words as played: a stalled output plays its next words later.
    void echoTimeWordsFollowPlayedWords()
    {
        MBX_CHANNEL crate;
        MBX_Init(&crate);
        QCOMPARE(MBX_OpenCrate(&crate, kLocal, kPort, 0, "CN16-0001"), 0);
        configure(1, 1000, 0, 1);
        QVector<uint32_t> words(1500);
        for (int i = 0; i < words.size(); ++i)
            words[i] = uint32_t(i);
        QCOMPARE(MBX410_Send(&h, words.constData(), 1500, 0), 1500);
        QCOMPARE(MBX410_DACStart(&h), 0);
        // Started at the same simulated moment as the output, so second 0 begins with the first
        // word.
        QCOMPARE(MBX_StartSecondMark(&crate, MBX_MARK_INTERNAL), 0);
        QVector<uint32_t> echo(1500), time(1500);
        QCOMPARE(MBX410_Recv(&h, echo.data(), time.data(), 1500, 5000), 1500);
        for (int i = 0; i < 1500; ++i) {
            QCOMPARE(echo[i], uint32_t(i));
            QCOMPARE(int(MBX_TIME_SECOND(time[i])), (i + 1) / 1000); // word i played at (i + 1) ms
        }
        // The buffer ran empty at 1.5 s; words sent at 3.2 s play from then on.
        HwSim::advanceMs(1700);
        QCOMPARE(MBX410_Send(&h, words.constData(), 1000, 0), 1000);
        QCOMPARE(MBX410_Recv(&h, echo.data(), time.data(), 1000, 5000), 1000);
        QCOMPARE(int(MBX_TIME_SECOND(time[0])), 3);
        // Word j plays at 3200 + j + 1 ms: 798 at 3999 ms is still in second 3, 800 at 4001 ms is
        // in second 4. Word 799 falls exactly on the mark and is left out.
        QCOMPARE(int(MBX_TIME_SECOND(time[798])), 3);
        QCOMPARE(int(MBX_TIME_SECOND(time[800])), 4);
        QCOMPARE(int(MBX_TIME_SECOND(time[999])), 4);
        QCOMPARE(MBX410_DACStop(&h), 0);
        MBX_Close(&crate);
    }

    void cycleRepeats()
    {
        configure(1, 10000, 1, 0);
        const uint32_t cycle[3] = {7, 8, 9};
        QCOMPARE(MBX410_Send(&h, cycle, 3, 0), 3);
        QCOMPARE(MBX410_DACStart(&h), 0);
        // One millisecond at 10000 words per second plays 10 words: three full cycles and the
        // first word of a fourth.
        HwSim::advanceMs(1);
        QCOMPARE(HwSim::dacConsumedWords("CN16-0001", 5).mid(0, 7), (QVector<quint32>{7, 8, 9, 7, 8, 9, 7}));
        QCOMPARE(HwSim::dacConsumedTotal("CN16-0001", 5), quint64(10));
        // The output is still running, so a new configuration is refused.
        QCOMPARE(MBX410_Config(&h), MBX_ERR_STATE);
    }

    void badChannelListIsRefused()
    {
        h.lchCount = 1;
        h.lchTable[0] = MBX410_CreateLChannel(9, 0);
        QCOMPARE(MBX410_Config(&h), MBX410_ERR_CONFIG);
        h.lchCount = 0;
        QCOMPARE(MBX410_Config(&h), MBX410_ERR_CONFIG);
        const double nan = std::numeric_limits<double>::quiet_NaN();
        uint32_t w = 0;
        // The channel count is checked before the data: with no channels the NaN is not reached
        // and the error is about the configuration. With one channel the same NaN becomes a data
        // error.
        QCOMPARE(MBX410_ProcessData(&h, &nan, &w, 1, 1), MBX410_ERR_CONFIG);
        h.lchCount = 1;
        QCOMPARE(MBX410_ProcessData(&h, &nan, &w, 1, 1), MBX410_ERR_DATA);
    }
};
AXW_TEST_CLASS(TestHwSimMbx410)

#include "tst_mbx410.moc"
