/*
 * Checks the simulated MBX380 from frequency search and settings to complete frames. Module380
 * wraps one handle: open, then configure, then MBX380_Start, after which nextFrame waits for a
 * frame event and readFrame fetches and converts its words in pieces. Expected arrival times and
 * sample values are computed from the rig's signals, so the tests depend on simulated time rather
 * than on the speed of the machine. Closing the handle is left to the test.
 */
#include "platform/hwsim/mbx/mbx380api.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtesthwsim.h"

#include <cmath>
#include <limits>

using namespace HwSimTest;

namespace {

// Slot 2 comes with its firmware loaded and two known signals; slot 5 is not marked as loaded, so
// the firmware tests use it.
const char *const rig = R"({ "servers": [ { "crates": [ { "serial": "F1", "modules": [
  { "slot": 2, "type": "MBX380", "serial": "380-A", "fpgaLoaded": true,
    "channels": [ { "channel": 0, "type": "sine", "amplitude": 2.0, "frequency": 100 },
                  { "channel": 1, "type": "const", "value": -0.5 } ] },
  { "slot": 5, "type": "MBX380", "serial": "380-B" } ] } ] } ] })";

struct Module380
{
    MBX380_HANDLE h;
    int open(int slot = 2)
    {
        MBX380_Init(&h);
        return MBX380_Open(&h, kLocal, kPort, "F1", slot);
    }
    // Channel 0 on range 0, channel 1 on range 4 when two.
    int configure(int sync, uint32_t frameSize, uint32_t hist, double freq, int channels = 2, int rate = 0)
    {
        // The filled configuration reaches the module in SetADC, whose status is returned
        // unchecked so that tests can expect a particular error.
        MBX380_FillAdcFreq(&h.cfg, freq, 0, nullptr);
        MBX380_FillFrameFreq(&h.cfg, 50, nullptr);
        h.cfg.frameSize = frameSize;
        h.cfg.histSize = hist;
        h.cfg.syncMode = uint8_t(sync);
        h.cfg.groupMode = MBX380_GROUP_INDIV;
        h.cfg.transfRate = uint8_t(rate);
        h.cfg.flags = 0;
        // The closing 1.0 is the level in volts that the rising trigger of
        // levelTriggerAndTransferRate waits for.
        h.cfg.ch[0] = MBX380_CH_CONFIG{1, 0, 0, 0, -0.1, 1.0};
        h.cfg.ch[1] = MBX380_CH_CONFIG{uint8_t(channels > 1), 4, 0, 0, -0.1, 0.1};
        return MBX380_SetADC(&h);
    }
    // Waits for the next frame event; the simulated time it arrived at, or -1.
    qint64 nextFrame(int timeoutMs = 1000)
    {
        int event = -1;
        // A timeout, a failed wait and an event of another kind give the same -1, so tests can use
        // it to show that no frame came.
        if (MBX380_WaitEvent(&h, &event, nullptr, timeoutMs) != 0 || event != MBX380_EVENT_FRAME_READY)
            return -1;
        return HwSim::nowNs();
    }
    // Reads and processes one whole frame announced before; statuses of each piece.
    QVector<double> readFrame(int piece, QVector<int> *statuses)
    {
        QVector<double> all;
        QVector<uint32_t> words(piece);
        QVector<double> values(piece);
        // The length is taken from the handle state, so nextFrame has to succeed first. With 4000
        // words and pieces of 1500, the loop receives 1500, 1500 and 1000.
        int left = int(h.state.frameWords);
        while (left > 0) {
            const int got = MBX380_Recv(&h, words.data(), nullptr, std::min(piece, left), 1000);
            // An error or timeout ends the loop with the values gathered so far; the caller
            // notices by the size of the result.
            if (got <= 0)
                break;
            // count is the number of words going in and of values coming out, hence the mid()
            // below.
            int count = got;
            int status = -1;
            if (MBX380_ProcessData(&h, words.constData(), values.data(), &count, 7, &status, nullptr) != 0)
                break;
            // Statuses are appended, so a vector reused for a second frame keeps those of the
            // first.
            statuses->append(status);
            all += values.mid(0, count);
            left -= got;
        }
        return all;
    }
};

} // namespace

// The MBX380 stand-in: frequencies, validation, firmware and frames per trigger.
class TestHwSimMbx380 : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QString error;
        QVERIFY2(HwSim::loadRigJson(rig, &error), qPrintable(error));
        HwSim::setClock(HwSim::Clock::Fast);
    }

    void frequencySearch_data()
    {
        QTest::addColumn<double>("requested");
        QTest::addColumn<double>("adc");
        QTest::addColumn<double>("frame");
        QTest::newRow("exact") << 1e6 << 1e6 << 1e5;
        QTest::newRow("slow") << 20.0 << 20.0 << 20.0;
        QTest::newRow("above maximum") << 5e7 << 1e7 << 1e5;
        // The ADC rate is 1e7 over a whole divider: 3 gives 3.33 MHz and 4 gives 2.5 MHz, and the
        // first is nearer to 3 MHz. The frame rate is capped at 1e5 instead.
        QTest::newRow("nearest divider") << 3e6 << 1e7 / 3 << 1e5;
        // Zero, negative and NaN requests end at the slowest setting: 10 Hz for the ADC, and 1e6 /
        // 4e9 = 0.00025 Hz for frames, one every 4000 s.
        QTest::newRow("zero") << 0.0 << 10.0 << 1e6 / 4e9;
        QTest::newRow("negative") << -3.0 << 10.0 << 1e6 / 4e9;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 10.0 << 1e6 / 4e9;
    }
    void frequencySearch()
    {
        QFETCH(double, requested);
        QFETCH(double, adc);
        QFETCH(double, frame);
        double f = -1;
        QCOMPARE(MBX380_FillAdcFreq(nullptr, requested, 0, &f), 0);
        QCOMPARE(f, adc);
        double ff = -1;
        QCOMPARE(MBX380_FillFrameFreq(nullptr, requested, &ff), 0);
        QVERIFY(ff > 0);
        QCOMPARE(ff, frame);
    }

    void settingsChecked()
    {
        Module380 m;
        QCOMPARE(m.open(), 0);
        QCOMPARE(QByteArray(m.h.info.serial), QByteArray("380-A"));
        // In continuous mode two channels at 1 MHz make 2 million words per second, too many for
        // the link; 250 kHz makes 500000, which is accepted.
        QCOMPARE(m.configure(MBX380_SYNC_CONT, 1, 0, 1e6), int(MBX380_ERR_RATE));
        QCOMPARE(m.configure(MBX380_SYNC_CONT, 1, 0, 250000), 0);
        // The frame limit counts points of both channels together: half the maximum plus one is
        // too long for two channels, while one channel may use the full maximum.
        QCOMPARE(m.configure(MBX380_SYNC_PERIODIC, MBX380_MAX_FRAME_POINTS / 2 + 1, 0, 1e7), int(MBX_ERR_PARAM));
        QCOMPARE(m.configure(MBX380_SYNC_PERIODIC, MBX380_MAX_FRAME_POINTS, 0, 1e7, 1), 0);
        // History is part of the frame, so 101 points of it cannot fit into a frame of 100.
        QCOMPARE(m.configure(MBX380_SYNC_PERIODIC, 100, 101, 1e7), int(MBX_ERR_PARAM));

        Module380 cold;
        QCOMPARE(cold.open(5), 0);
        QCOMPARE(MBX380_FPGAIsLoaded(&cold.h), int(MBX380_ERR_FPGA_NOT_LOADED));
        // The same settings are refused before the firmware load and accepted after it.
        QCOMPARE(cold.configure(MBX380_SYNC_CONT, 1, 0, 1000), int(MBX380_ERR_FPGA_NOT_LOADED));
        QCOMPARE(MBX380_LoadFPGA(&cold.h, "", nullptr, nullptr), 0);
        QCOMPARE(MBX380_FPGAIsLoaded(&cold.h), 0);
        QCOMPARE(cold.configure(MBX380_SYNC_CONT, 1, 0, 1000), 0);
        MBX380_Close(&cold.h);
        MBX380_Close(&m.h);
    }

    // Periodic frames at 50 Hz; with history the frame begins before its trigger.
    void periodicFramesWithHistory()
    {
        Module380 m;
        m.open();
        QCOMPARE(m.configure(MBX380_SYNC_PERIODIC, 2000, 500, 1e5), 0);
        QCOMPARE(MBX380_Start(&m.h), 0);
        for (int k = 0; k < 3; ++k) {
            const qint64 at = m.nextFrame();
            // Ready once the 1500 points after the trigger at k / 50 s are in.
            QCOMPARE(at, qint64(k) * 20000000 + 15000000);
            QCOMPARE(int(m.h.state.frameWords), 4000);
            QVector<int> statuses;
            const QVector<double> v = m.readFrame(1500, &statuses);
            QCOMPARE(v.size(), 4000);
            QCOMPARE(statuses, (QVector<int>{1, 1, 2}));
            // Values alternate between channel 0 and channel 1. Point 500 falls on the trigger, so
            // point 0 of the first frame is at -5 ms. A step of 111 points does not divide the
            // sine period of 1000 points, so different phases are sampled.
            for (int i = 0; i < 2000; i += 111) {
                const double t = k / 50.0 + (i - 500) / 1e5;
                QVERIFY(std::fabs(v[2 * i] - 2 * std::sin(2 * M_PI * 100 * t)) < 1e-3);
                QVERIFY(std::fabs(v[2 * i + 1] + 0.5) < 1e-4);
            }
        }
        MBX380_Close(&m.h);
    }

    // A level trigger on channel 1 (index 0) rising through 1 V: the sine of 2 V at 100 Hz crosses it at 1/1200 s
    // of each period; the transfer rate spaces the frames further.
    void levelTriggerAndTransferRate()
    {
        Module380 m;
        m.open();
        QCOMPARE(m.configure(MBX380_SYNC_CH1_RISE, 1000, 0, 1e6, 1), 0);
        QCOMPARE(MBX380_Start(&m.h), 0);
        const qint64 first = m.nextFrame();
        // The frame is ready after the crossing at 833333 ns plus 1000 points at 1 MHz, about 1.83
        // ms. The tolerance of 1000 ns is one sample.
        QVERIFY(std::llabs(first - (1000000000ll / 1200 + 1000000)) <= 1000);
        QVector<int> statuses;
        const QVector<double> v = m.readFrame(1000, &statuses);
        QVERIFY(std::fabs(v.first() - 1.0) < 0.01);
        const qint64 second = m.nextFrame();
        // The next frame follows one sine period, 10 ms, later.
        QVERIFY(std::llabs(second - first - 10000000) <= 1000);
        MBX380_Stop(&m.h);

        // At 10000 words/s one frame of 1000 words takes 0.1 s: one of every ten periods comes.
        QCOMPARE(m.configure(MBX380_SYNC_CH1_RISE, 1000, 0, 1e6, 1, 5), 0);
        QCOMPARE(MBX380_Start(&m.h), 0);
        const qint64 a = m.nextFrame();
        m.readFrame(1000, &statuses);
        const qint64 b = m.nextFrame();
        QVERIFY(b - a >= 100000000);
        MBX380_Close(&m.h);
    }

    void requestAndSyncEdge()
    {
        Module380 m;
        m.open();
        QCOMPARE(m.configure(MBX380_SYNC_INTERNAL, 100, 0, 1e6), 0);
        QCOMPARE(MBX380_FrameStart(&m.h), int(MBX_ERR_STATE));
        QCOMPARE(MBX380_Start(&m.h), 0);
        // In this mode Start alone produces no frame. One FrameStart gives exactly one, so the
        // wait after it succeeds and the next one times out.
        QCOMPARE(m.nextFrame(30), qint64(-1));
        QCOMPARE(MBX380_FrameStart(&m.h), 0);
        QVERIFY(m.nextFrame(30) > 0);
        QCOMPARE(m.nextFrame(30), qint64(-1));
        MBX380_Stop(&m.h);

        QCOMPARE(m.configure(MBX380_SYNC_EXT_FALL, 100, 0, 1e6), 0);
        QCOMPARE(MBX380_Start(&m.h), 0);
        // The last argument picks the edge: with falling sync a rising edge is turned down and
        // starts nothing, a falling one is accepted.
        QVERIFY(!HwSim::moduleStartEdge(QStringLiteral("F1"), 2, true));
        QCOMPARE(m.nextFrame(30), qint64(-1));
        QVERIFY(HwSim::moduleStartEdge(QStringLiteral("F1"), 2, false));
        QVERIFY(m.nextFrame(30) > 0);
        MBX380_Close(&m.h);
    }

    void loadProgressAndFiles()
    {
        Module380 m;
        m.open(5);
        QList<QPair<uint32_t, uint32_t>> steps;
        // The lambda captures nothing, so it converts to the plain C callback; the list travels
        // through the context pointer.
        auto progress = [](void *ctx, uint32_t done, uint32_t total) {
            static_cast<QList<QPair<uint32_t, uint32_t>> *>(ctx)->append({done, total});
        };
        QCOMPARE(MBX380_LoadFPGA(&m.h, "/no/such/file.bin", progress, &steps), int(MBX380_ERR_FPGA_FILE));
        QVERIFY(steps.isEmpty());
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write(QByteArray(100000, 'x'));
        // The loader opens the file by name, so the bytes must have left the write buffer before
        // the call.
        file.flush();
        QCOMPARE(MBX380_LoadFPGA(&m.h, file.fileName().toLocal8Bit().constData(), progress, &steps), 0);
        QCOMPARE(steps.size(), 2);
        QCOMPARE(steps.last(), (QPair<uint32_t, uint32_t>{100000, 100000}));
        MBX380_Close(&m.h);
    }
};

AXW_TEST_CLASS(TestHwSimMbx380)

#include "tst_mbx380.moc"
