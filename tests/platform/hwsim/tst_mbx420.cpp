/*
 * Runs the MBX420 calls against a simulated module that is added and opened anew for each test.
 * The frequency test needs just a configuration record, while the others configure the handle,
 * send words, request a start or a page switch and poll until it is done. Time in the simulator
 * then passes, and the words played or echoed are compared with those sent. Both kinds of request
 * complete after the number of pending answers set in init().
 */
#include "tests/common/axwtest.h"
#include "tests/common/axwtesthwsim.h"

#include "platform/hwsim/hwsimdacrig.h"
#include "platform/hwsim/mbx/mbx420api.h"

#include <limits>

using namespace HwSimTest;

// The MBX420 library: frequency fills, start checks, output words and the page start word.
class TestHwSimMbx420 : public QObject
{
    Q_OBJECT
private:
    // A member rather than a local, so cleanup() can close it even when a failed check has left
    // the test slot early.
    MBX420_HANDLE h;

private slots:
    // Runs before each data row as well. The "startPending" value of 2 is why the waits below
    // answer MBX420_ERR_NOT_DONE twice before they succeed, and "modification" 2 sets the scale
    // behind the expected output words.
    void init()
    {
        freshRig();
        QString error;
        QVERIFY2(HwSim::addModule("CN16-0001",
                                  QJsonObject{{"slot", 9}, {"type", "MBX420"}, {"serial", "420-X"},
                                              {"modification", 2}, {"dacChannels", 4}, {"startPending", 2}},
                                  &error),
                 qPrintable(error));
        MBX420_Init(&h);
        QCOMPARE(MBX420_Open(&h, kLocal, kPort, "CN16-0001", 9), 0);
        QCOMPARE(int(h.modification), 2);
        QCOMPARE(int(h.dacCount), 4);
    }
    void cleanup() { MBX420_Close(&h); }

    // Output rates are 49152000 / n: n = 256 gives the 192000 maximum, and zero or NaN falls to
    // the slowest rate, n = 2^24, about 2.93 Hz. For 100000, n = 492 gives 99902.4, which is
    // nearer than the 100105.9 of n = 491.
    void frequencies_data()
    {
        QTest::addColumn<bool>("di");
        QTest::addColumn<double>("requested");
        QTest::addColumn<double>("result");
        QTest::newRow("output maximum") << false << 192000.0 << 192000.0;
        QTest::newRow("output above maximum") << false << 1e7 << 192000.0;
        QTest::newRow("output nearest") << false << 100000.0 << 49152000.0 / 492;
        QTest::newRow("output zero") << false << 0.0 << 49152000.0 / (1 << 24);
        QTest::newRow("output not a number") << false << std::numeric_limits<double>::quiet_NaN()
                                             << 49152000.0 / (1 << 24);
        // DI rates are 36864000 / n, with n = 4 at the maximum. For 1e6, n = 37 gives about 996324
        // and n = 36 gives 1024000, so 37 is nearer. Infinity is clamped like any other excessive
        // request.
        QTest::newRow("DI maximum") << true << 9216000.0 << 9216000.0;
        QTest::newRow("DI above maximum") << true << std::numeric_limits<double>::infinity() << 9216000.0;
        QTest::newRow("DI nearest") << true << 1e6 << 36864000.0 / 37;
    }
    void frequencies()
    {
        QFETCH(bool, di);
        QFETCH(double, requested);
        QFETCH(double, result);
        MBX420_CONFIG cfg = {};
        double r = 0;
        QCOMPARE(di ? MBX420_FillDIAcqFreq(&cfg, requested, &r) : MBX420_FillOutFreq(&cfg, requested, &r), 0);
        QCOMPARE(r, result);
    }

    void startIsDoneAfterThePendingChecks()
    {
        QCOMPARE(MBX420_Configure(&h), 0);
        // Waiting with no request made is a state error, distinct from "not done", so a polling
        // loop cannot spin on a start that was never asked for.
        QCOMPARE(MBX420_StreamStartWaitDone(&h, 1), MBX_ERR_STATE);
        QCOMPARE(MBX420_StreamStartRequest(&h, 0), 0);
        QCOMPARE(MBX420_StreamStartWaitDone(&h, 1), MBX420_ERR_NOT_DONE);
        QCOMPARE(MBX420_StreamStartWaitDone(&h, 1), MBX420_ERR_NOT_DONE);
        QCOMPARE(MBX420_StreamStartWaitDone(&h, 1), 0);
        QCOMPARE(int(h.streamRunning), 1);
        // The configuration is locked while the stream runs; it has to be stopped first.
        QCOMPARE(MBX420_Configure(&h), MBX_ERR_STATE);
        QCOMPARE(MBX420_StopWithTout(&h, 0, 100), 0);
        QCOMPARE(int(h.streamRunning), 0);
    }

    void outputWordsAndPageStart()
    {
        h.config.stream = 0;
        h.config.dataFormat = 1;
        h.config.dacEnabled[0] = 1;
        h.config.dacEnabled[1] = 1;
        QCOMPARE(MBX420_Configure(&h), 0);
        const double values[4] = {20.0, -20.0, 10.0, 0.0};
        const uint32_t dout[2] = {0x5, 0xA};
        uint32_t words[6];
        // Two points, each with two channel words and one digital word, need 6 words, so room for
        // 5 is refused.
        QCOMPARE(MBX420_PrepareData(&h, values, 4, dout, 2, 1, words, 5), MBX_ERR_PARAM);
        QCOMPARE(MBX420_PrepareData(&h, values, 4, dout, 2, 1, words, 6), 0);
        // Modification 2: 20 V full scale.
        QCOMPARE(words[0], 0x7FFFFu);
        // The channel number sits above the 20-bit code, and negative codes are two's complement:
        // -0x7FFFF is 0x100000 - 0x7FFFF = 0x80001.
        QCOMPARE(words[1], 0x100000u | 0x80001u);
        QCOMPARE(words[2], 0xF00005u);
        // Half of full scale is 0x7FFFF / 2 = 262143.5, which rounds up to 0x40000.
        QCOMPARE(words[3], 0x03FFFFu + 1);
        QCOMPARE(words[5], 0xF0000Au);
        QCOMPARE(MBX420_Send(&h, words, 6, 0), 6);
        // This word closes the first page of 6 words; the 3 words sent after it form the page to
        // switch to.
        const uint32_t page = 0xF30000u;
        QCOMPARE(MBX420_Send(&h, &page, 1, 0), 1);
        QCOMPARE(MBX420_Send(&h, words, 3, 0), 3);
        QCOMPARE(MBX420_SwitchCyclePageRequest(&h, 0), 0);
        QCOMPARE(MBX420_SwitchCyclePageWaitDone(&h, 1), MBX420_ERR_NOT_DONE);
        QCOMPARE(MBX420_SwitchCyclePageWaitDone(&h, 1), MBX420_ERR_NOT_DONE);
        QCOMPARE(MBX420_SwitchCyclePageWaitDone(&h, 1), 0);
        HwSim::advanceMs(1);
        // The new page only: three words a point at 192 kHz.
        const QVector<quint32> played = HwSim::dacConsumedWords("CN16-0001", 9);
        QCOMPARE(played.size(), 3 * 192);
        QCOMPARE(played.mid(0, 6), (QVector<quint32>{words[0], words[1], words[2], words[0], words[1], words[2]}));
    }

    // Echo words carry the crate's mark counters as they were when each word was played.
    void echoTimeWordsCarryMarkCounters()
    {
        MBX_CHANNEL crate;
        MBX_Init(&crate);
        QCOMPARE(MBX_OpenCrate(&crate, kLocal, kPort, 0, "CN16-0001"), 0);
        h.config.inMode = MBX420_IN_ECHO;
        double rate = 0;
        QCOMPARE(MBX420_FillOutFreq(&h.config, 1000, &rate), 0);
        QCOMPARE(rate, 1000.0);
        QCOMPARE(MBX420_Configure(&h), 0);
        QVector<uint32_t> words(2000);
        for (int i = 0; i < words.size(); ++i)
            words[i] = uint32_t(i);
        QCOMPARE(MBX420_Send(&h, words.constData(), words.size(), 0), words.size());
        QCOMPARE(MBX420_StreamStartRequest(&h, 0), 0);
        // The loop ends on failure as well as on success, hence the check of streamRunning after
        // it.
        while (MBX420_StreamStartWaitDone(&h, 1) == MBX420_ERR_NOT_DONE) {
        }
        QCOMPARE(int(h.streamRunning), 1);
        // Started after the stream but before any simulated time is spent, so the marks and the
        // played words share one time origin.
        QCOMPARE(MBX_StartSecondMark(&crate, MBX_MARK_INTERNAL), 0);
        QVector<uint32_t> echo(1500), time(1500);
        // 1500 of the 2000 queued words are read, enough to cross the first mark: word 998 still
        // carries 0 and word 999 carries 1.
        QCOMPARE(MBX420_RecvInStreamData(&h, echo.data(), time.data(), 1500, 5000), 1500);
        for (int i = 0; i < echo.size(); ++i) {
            QCOMPARE(echo[i], uint32_t(i));
            QCOMPARE(int(MBX_TIME_SECOND(time[i])), (i + 1) / 1000); // word i played at (i + 1) ms
        }
        QCOMPARE(MBX420_StopWithTout(&h, 0, 100), 0);
        MBX_Close(&crate);
    }
};
AXW_TEST_CLASS(TestHwSimMbx420)

#include "tst_mbx420.moc"
