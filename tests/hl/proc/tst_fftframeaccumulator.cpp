/*
 * Checks how HLFFTFrameAccumulator turns a stream of channel blocks into spectrum blocks: analog
 * samples are collected until a frame is full, then addData() returns a spectrum, and otherwise
 * null. Where noise is fed, the expected spectrum comes from running the same FFT plan directly on
 * the same samples, so the two can be compared for exact equality. Other tests feed constant
 * frames, whose amplitudes are known without a reference. Failures are set up through test hooks
 * of the FFT kernel, which cleanup() puts back after each test.
 */
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/dsp/hlfftplan.h"
#include "hl/exec/blocks/hlchanneldata.h"
#include "hl/proc/hlfftframeaccumulator.h"
#include "platform/dspkern/dspkern.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestdsp.h"

#include <QAtomicInt>
#include <QThread>

#include <cmath>
#include <memory>

namespace {
// 1 µs between samples.
const HLRelTime sampleStep(100000);

// Start times are whole milliseconds while 600 samples last only 0.6 ms, so the blocks that share
// a frame in partialBlocks() are not contiguous in time; the accumulator joins them by sample
// order alone.
HLChannelAnalogData analogBlock(qint64 startMs, const QVector<double> &samples)
{
    return HLChannelAnalogData(HLRelTime::fromMs(startMs), sampleStep, samples);
}

// What the plan makes of one frame, amplitudes then phases.
QVector<double> planSpectrum(HLFFTPlan &plan, const QVector<double> &frame)
{
    // Adding two QVectors appends the second to the first: a 1024-point frame gives 513 amplitudes
    // followed by 513 phases.
    QVector<double> amp;
    QVector<double> phase;
    AcqError err;
    plan.compute(frame, amp, phase, err);
    return amp + phase;
}

// Keeps the order of planSpectrum(), so a single comparison covers amplitudes and phases.
QVector<double> spectrumOf(const HLChannelSpectrumData &s)
{
    return s.amplitudes() + s.phases();
}
} // namespace

class TestHLFFTFrameAccumulator : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each data row, also when one has failed.
    // refusedPlan() leaves its hook set and relies on this; a create failure still armed would
    // spoil the plans of later tests.
    void cleanup()
    {
        dspkern_test_fail_create(0);
        dspkern_test_fail_next_forward(0);
    }

    // Blocks of the frame size: one spectrum block per block, carrying that block's times.
    void wholeBlocks()
    {
        const auto plan = AxwTest::makeFFTPlan(QStringLiteral("win_hanning"), 1024);
        HLFFTFrameAccumulator acc(plan.get(), 0.5);
        // A different noise seed per block makes samples left over from the previous round show up
        // as a mismatch.
        for (int b = 0; b < 3; ++b) {
            const HLChannelAnalogData block = analogBlock(10 * b, AxwTest::noise(1024, quint32(b + 1)));
            const auto s = acc.addData(block);
            QVERIFY(s);
            QCOMPARE(&s->dataType(), &HLChannelDataTypes::spectrum());
            // A real transform of 1024 points has 1024 / 2 + 1 = 513 bins.
            QCOMPARE(s->binCount(), 513);
            QCOMPARE(s->frameSize(), 1024);
            QCOMPARE(s->phases().size(), 513);
            QCOMPARE(s->firstTime(), block.firstTime());
            QCOMPARE(s->lastTime(), block.lastTime());
            QCOMPARE(s->endTime(), block.endTime());
            // The second constructor argument comes back as the bin spacing, and the block's
            // sample interval holds the same value instead of a time step.
            QCOMPARE(s->df(), 0.5);
            QCOMPARE(s->sampleInterval(), 0.5);
            QCOMPARE(s->flags(), 0);
            QCOMPARE(s->windowParams().enbw, plan->windowParams()->enbw);
            QCOMPARE(int(s->windowParams().mainLobeWidth), 3);
            QCOMPARE(spectrumOf(*s), planSpectrum(*plan, block.samples()));
            QCOMPARE(acc.count(), 0);
        }
    }

    // 600-sample blocks: the first frame is block 1 and samples 0..423 of block 2; the rest of block 2 is
    // dropped and the next frame starts with block 3.
    void partialBlocks()
    {
        const auto plan = AxwTest::makeFFTPlan(QStringLiteral("win_rect"), 1024);
        HLFFTFrameAccumulator acc(plan.get(), 1.0);
        QVector<HLChannelAnalogData> blocks;
        for (int b = 0; b < 4; ++b)
            blocks << analogBlock(10 * b, AxwTest::noise(600, quint32(100 + b)));
        // Only 600 of 1024 samples are on hand, so there is no frame yet.
        QVERIFY(!acc.addData(blocks[0]));
        QCOMPARE(acc.count(), 600);
        const auto first = acc.addData(blocks[1]);
        QVERIFY(first);
        // 600 + 424 samples fill the frame; the 176 left in the block are not counted towards the
        // next one.
        QCOMPARE(acc.count(), 0);
        // The spectrum takes its times from the block that completed the frame, not from the one
        // that held its first sample.
        QCOMPARE(first->firstTime(), blocks[1].firstTime());
        QCOMPARE(first->endTime(), blocks[1].endTime());
        QVERIFY(!acc.addData(blocks[2]));
        const auto second = acc.addData(blocks[3]);
        QVERIFY(second);
        QCOMPARE(second->lastTime(), blocks[3].lastTime());

        QCOMPARE(spectrumOf(*first), planSpectrum(*plan, blocks[0].samples() + blocks[1].samples().mid(0, 424)));
        // Had the 176 left-over samples been kept, the second frame would start with them and
        // differ from this reference.
        QCOMPARE(spectrumOf(*second), planSpectrum(*plan, blocks[2].samples() + blocks[3].samples().mid(0, 424)));
    }

    // Blocks that are not analog give null and leave the frame being collected as it was.
    void otherBlocksIgnored_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("discrete") << "discrete";
        QTest::newRow("events") << "events";
        QTest::newRow("sync marks") << "syncMarks";
        QTest::newRow("counters") << "counters";
        QTest::newRow("spectrum") << "spectrum";
    }

    void otherBlocksIgnored()
    {
        QFETCH(QString, kind);
        const int n = 1024;
        std::unique_ptr<HLChannelData> other;
        // The packed discrete block needs n / 8 = 128 bytes for 1024 one-bit samples, and the
        // spectrum block's frame size 2 * (n - 1) = 2046 matches its 1024 bins. The last branch
        // takes whatever kind is not named above it, so a new row needs a branch of its own before
        // it.
        if (kind == "discrete")
            other = std::make_unique<HLChannelDiscreteData>(HLRelTime(0), sampleStep, QByteArray(n / 8, '\xff'), n, 0);
        else if (kind == "events")
            other = std::make_unique<HLChannelEventData>(HLRelTime(0), true, true);
        else if (kind == "syncMarks")
            other = std::make_unique<HLChannelSyncMarksData>(HLRelTime(0), sampleStep, QVector<quint16>(n, 7));
        else if (kind == "counters")
            other = std::make_unique<HLChannelCntrData>(HLRelTime(0), sampleStep, QVector<Acq::DevInCntrData>(n));
        else
            other = std::make_unique<HLChannelSpectrumData>(HLRelTime(0), HLRelTime(0), HLRelTime(0), 1.0, 2 * (n - 1),
                                                            DspWindowParams{}, QVector<double>(n, 9.0),
                                                            QVector<double>(n, 0.0));

        const auto plan = AxwTest::makeFFTPlan(QStringLiteral("win_rect"), n);
        HLFFTFrameAccumulator acc(plan.get(), 1.0);
        // 500 + 524 samples make up the frame, and the other block arrives between the two parts.
        const QVector<double> head = AxwTest::noise(500, 1);
        const QVector<double> tail = AxwTest::noise(n - 500, 2);
        QVERIFY(!acc.addData(analogBlock(0, head)));
        QVERIFY(!acc.addData(*other));
        QCOMPARE(acc.count(), 500);
        const auto s = acc.addData(analogBlock(1, tail));
        QVERIFY(s);
        QCOMPARE(spectrumOf(*s), planSpectrum(*plan, head + tail));
    }

    // reset() after 500 samples: the next frame starts with the next block's first sample.
    void resetForgetsCollected()
    {
        const auto plan = AxwTest::makeFFTPlan(QStringLiteral("win_rect"), 1024);
        HLFFTFrameAccumulator acc(plan.get(), 1.0);
        // Had these 500 sevens stayed, the next frame would hold them and 524 samples of -2, with
        // a mean of (3500 - 1048) / 1024, about 2.39, instead of -2.
        QVERIFY(!acc.addData(analogBlock(0, QVector<double>(500, 7.0))));
        acc.reset();
        QCOMPARE(acc.count(), 0);
        const auto s = acc.addData(analogBlock(1, QVector<double>(1024, -2.0)));
        QVERIFY(s);
        QVERIFY(std::abs(s->amplitudes()[0] - 2.0) < 1e-12);
        // The amplitude is a magnitude, so the sign of the constant -2 goes into the phase; +pi
        // and -pi are the same angle and both are accepted.
        QVERIFY(std::abs(std::abs(s->phases()[0]) - M_PI) < 1e-12);
        // A constant under a rectangular window has nothing outside bin 0.
        for (int k = 1; k < s->binCount(); ++k)
            QVERIFY2(s->amplitudes()[k] < 1e-12, qPrintable(QString::number(k)));
    }

    // A plan refused at creation yields no block, frame after frame.
    void refusedPlan_data()
    {
        QTest::addColumn<int>("failSize");
        QTest::addColumn<int>("n");
        QTest::newRow("FFT refused") << 512 << 512;
        // The hook gets the same 0 here that cleanup() passes, so this plan is refused for its
        // size and not by the hook.
        QTest::newRow("no points") << 0 << 0;
    }

    void refusedPlan()
    {
        QFETCH(int, failSize);
        QFETCH(int, n);
        dspkern_test_fail_create(failSize);
        const auto plan = AxwTest::makeFFTPlan(QStringLiteral("win_hanning"), n);
        QVERIFY(!plan->isValid());
        HLFFTFrameAccumulator acc(plan.get(), 1.0);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!acc.addData(analogBlock(i, QVector<double>(512, 1.0))));
            // Samples must not pile up while no frame can come of them.
            QCOMPARE(acc.count(), 0);
        }
    }

    // A failed transform costs its frame only; the next frame starts with the next block.
    void failedTransformDropsFrame()
    {
        const auto plan = AxwTest::makeFFTPlan(QStringLiteral("win_rect"), 64);
        HLFFTFrameAccumulator acc(plan.get(), 1.0);
        // Set after the plan is made, and it hits one forward transform only: the second addData()
        // below works without clearing it.
        dspkern_test_fail_next_forward(DSPKERN_ERR_FAILED);
        QVERIFY(!acc.addData(analogBlock(0, QVector<double>(64, 1.0))));
        // The samples of the failed frame are given up, not kept for another try. With 1.0 in the
        // lost frame and 3.0 in the next, an amplitude of 3 shows that none were mixed in.
        QCOMPARE(acc.count(), 0);
        const HLChannelAnalogData next = analogBlock(1, QVector<double>(64, 3.0));
        const auto s = acc.addData(next);
        QVERIFY(s);
        QCOMPARE(s->firstTime(), next.firstTime());
        QVERIFY(std::abs(s->amplitudes()[0] - 3.0) < 1e-12);
    }

    // Accumulators on two threads share one plan; each of their 1000 frames gives the single-threaded spectrum.
    void sharedPlanAcrossThreads()
    {
        const int n = 1024;
        const int frames = 1000;
        const auto plan = AxwTest::makeFFTPlan(QStringLiteral("win_bh4term"), n);
        QVector<HLChannelAnalogData> inputs;
        QVector<QVector<double>> expected;
        for (int t = 0; t < 2; ++t) {
            // Each thread gets its own noise, so working memory shared through the plan would mix
            // two different frames and change the result.
            inputs << analogBlock(t, AxwTest::noise(n, quint32(500 + t)));
            expected << planSpectrum(*plan, inputs[t].samples());
        }
        QAtomicInt mismatches;
        QAtomicInt produced;
        std::unique_ptr<QThread> threads[2];
        for (int t = 0; t < 2; ++t) {
            // The index t is captured by value because the loop goes on to change it; the rest is
            // captured by reference, so those locals have to outlive the threads.
            threads[t].reset(QThread::create([&, t] {
                HLFFTFrameAccumulator acc(plan.get(), 1.0);
                for (int f = 0; f < frames; ++f) {
                    const auto s = acc.addData(inputs[t]);
                    if (!s)
                        continue;
                    // Null results are skipped above, so without this count a run that produced
                    // nothing would show no mismatch and pass.
                    produced.fetchAndAddRelaxed(1);
                    if (spectrumOf(*s) != expected[t])
                        mismatches.fetchAndAddRelaxed(1);
                }
            }));
            threads[t]->setObjectName(QStringLiteral("fft test %1").arg(t));
        }
        for (auto &t : threads)
            t->start();
        for (auto &t : threads)
            QVERIFY(t->wait(120000));
        // wait() has joined both threads, so the relaxed counters hold their final values.
        QCOMPARE(produced.loadRelaxed(), 2 * frames);
        QCOMPARE(mismatches.loadRelaxed(), 0);
    }
};

// The class is declared in a .cpp file, so its moc output has to be included here as well.
AXW_TEST_CLASS(TestHLFFTFrameAccumulator)
#include "tst_fftframeaccumulator.moc"
