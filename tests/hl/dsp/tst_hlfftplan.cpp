#include "hl/config/dsp/hlconfigmathwindow.h"
#include "hl/config/hlconfig.h"
#include "hl/config/values/hlconfigedgetypes.h"
#include "hl/dsp/hlfftframeaccumulator.h"
#include "hl/dsp/hlfftplan.h"
#include "platform/dspkern/dspkern.h"
#include "tests/common/axwtest.h"
#include "tests/hl/dsp/dsptestpython.h"

#include <QAtomicInt>
#include <QThread>

#include <cmath>
#include <memory>

namespace {
std::unique_ptr<HLFFTPlan> makePlan(const QString &typeId, int n)
{
    HLConfig cfg;
    HLConfigMathWindow window(&cfg);
    window.setType(*findEnumValue(typeId, HLConfigMathWindowTypes::all()));
    return std::make_unique<HLFFTPlan>(window, n);
}

HLRelTime ms(qint64 v)
{
    return HLRelTime::fromMs(v);
}
} // namespace

class TestHLFFTPlan : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        dspkern_test_fail_create(0);
        dspkern_test_fail_next_forward(0);
    }

    void againstNumpy_data()
    {
        QTest::addColumn<QString>("typeId");
        QTest::addColumn<QString>("scipyName");
        QTest::addColumn<int>("n");
        QTest::newRow("hann 1024") << "win_hanning"
                                   << "hann" << 1024;
        QTest::newRow("4-term 1001") << "win_bh4term"
                                     << "blackmanharris" << 1001;
        QTest::newRow("rectangle 7") << "win_rect"
                                     << "boxcar" << 7;
    }

    void againstNumpy()
    {
        QFETCH(QString, typeId);
        QFETCH(QString, scipyName);
        QFETCH(int, n);
        const QVector<double> x = DspTest::noise(n, 11);
        QString error;
        const QVector<double> ref = DspTest::numpySpectrum(x, scipyName, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const auto plan = makePlan(typeId, n);
        QVERIFY(plan->isValid());
        QCOMPARE(plan->binCount(), n / 2 + 1);
        QVector<double> amp;
        QVector<double> phase;
        AcqError err;
        QCOMPARE(plan->compute(x, amp, phase, err), 0);
        QVERIFY(err.isSuccess());
        const QString mismatch = DspTest::compareSpectrum(amp, phase, ref);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // Every window type makes a plan over its own window of the table.
    void windowTypes_data()
    {
        QTest::addColumn<QString>("typeId");
        QTest::addColumn<int>("width");
        QTest::newRow("rect") << "win_rect" << 9;
        QTest::newRow("hanning") << "win_hanning" << 3;
        QTest::newRow("hamming") << "win_hamming" << 3;
        QTest::newRow("exact blackman") << "win_exact_blkmn" << 5;
        QTest::newRow("nuttall") << "win_blkmn_nuttal" << 7;
        QTest::newRow("blackman") << "win_blkmn" << 5;
        QTest::newRow("bh4term") << "win_bh4term" << 7;
        QTest::newRow("bh7term") << "win_bh7term" << 13;
    }

    void windowTypes()
    {
        QFETCH(QString, typeId);
        QFETCH(int, width);
        const auto plan = makePlan(typeId, 256);
        QVERIFY(plan->isValid());
        QCOMPARE(plan->window().type().id(), typeId);
        QCOMPARE(plan->window().parent(), nullptr);
        QCOMPARE(int(plan->windowParams()->mainLobeWidth), width);

        // A sine on bin 40 reads its amplitude there.
        QVector<double> x(256);
        for (int i = 0; i < 256; ++i)
            x[i] = 0.8 * std::cos(2 * M_PI * 40 * i / 256);
        QVector<double> amp;
        QVector<double> phase;
        AcqError err;
        QCOMPARE(plan->compute(x, amp, phase, err), 0);
        QVERIFY(std::abs(amp[40] - 0.8) < 1e-12);
        QVERIFY(std::abs(phase[40]) < 1e-9);
    }

    void refusedPlan()
    {
        dspkern_test_fail_create(512);
        const auto plan = makePlan(QStringLiteral("win_hanning"), 512);
        QVERIFY(!plan->isValid());
        QCOMPARE(plan->error().code(), int(DSP_ERR_BAD_ARG));
        QCOMPARE(plan->error().domain(), QStringLiteral("HL"));
        QVERIFY(plan->error().text().contains(QStringLiteral("512")));
        QVERIFY(!plan->windowParams());
        QVector<double> amp;
        QVector<double> phase;
        AcqError err;
        QCOMPARE(plan->compute(QVector<double>(512, 1.0), amp, phase, err), int(DSP_ERR_BAD_ARG));
        QCOMPARE(err.code(), int(DSP_ERR_BAD_ARG));

        HLFFTFrameAccumulator acc(plan.get(), 1.0);
        for (int i = 0; i < 3; ++i)
            QVERIFY(!acc.addSamples(QVector<double>(512, 1.0).constData(), 512, ms(i), ms(i), ms(i + 1)));

        dspkern_test_fail_create(0);
        QVERIFY(!makePlan(QStringLiteral("win_hanning"), 0)->isValid());
    }

    void computeErrors()
    {
        const auto plan = makePlan(QStringLiteral("win_rect"), 16);
        QVector<double> amp;
        QVector<double> phase;
        AcqError err;
        QCOMPARE(plan->compute(QVector<double>(15, 1.0), amp, phase, err), int(DSP_ERR_BAD_ARG));
        QCOMPARE(err.code(), int(DSP_ERR_BAD_ARG));

        // The first error wins; a kernel failure comes back with its status.
        dspkern_test_fail_next_forward(-9);
        QCOMPARE(plan->compute(QVector<double>(16, 1.0), amp, phase, err), -9);
        QCOMPARE(err.code(), int(DSP_ERR_BAD_ARG));
        AcqError fresh;
        dspkern_test_fail_next_forward(-9);
        QCOMPARE(plan->compute(QVector<double>(16, 1.0), amp, phase, fresh), -9);
        QCOMPARE(fresh.code(), -9);
        QVERIFY(fresh.text().contains(QStringLiteral("-9")));
    }
};

class TestHLFFTFrameAccumulator : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { dspkern_test_fail_next_forward(0); }

    void wholeFrames()
    {
        const auto plan = makePlan(QStringLiteral("win_hanning"), 1024);
        HLFFTFrameAccumulator acc(plan.get(), 0.5);
        for (int b = 0; b < 3; ++b) {
            const QVector<double> block = DspTest::noise(1024, quint32(b + 1));
            const auto s = acc.addSamples(block.constData(), block.size(), ms(10 * b), ms(10 * b + 9), ms(10 * b + 10));
            QVERIFY(s);
            QCOMPARE(s->amplitudes.size(), 513);
            QCOMPARE(s->phases.size(), 513);
            QCOMPARE(s->firstTime, ms(10 * b));
            QCOMPARE(s->lastTime, ms(10 * b + 9));
            QCOMPARE(s->endTime, ms(10 * b + 10));
            QCOMPARE(s->df, 0.5);
            QCOMPARE(s->windowParams.enbw, plan->windowParams()->enbw);
            QCOMPARE(int(s->windowParams.mainLobeWidth), 3);

            QVector<double> amp;
            QVector<double> phase;
            AcqError err;
            plan->compute(block, amp, phase, err);
            QCOMPARE(s->amplitudes, amp);
            QCOMPARE(s->phases, phase);
        }
        QCOMPARE(acc.count(), 0);
    }

    // 600-sample blocks: the first frame is block 1 and samples 0..423 of block 2; the rest of block 2 is
    // dropped and the next frame starts with block 3.
    void partialBlocks()
    {
        const auto plan = makePlan(QStringLiteral("win_rect"), 1024);
        HLFFTFrameAccumulator acc(plan.get(), 1.0);
        QVector<QVector<double>> blocks;
        for (int b = 0; b < 4; ++b)
            blocks << DspTest::noise(600, quint32(100 + b));
        QVERIFY(!acc.addSamples(blocks[0].constData(), 600, ms(0), ms(1), ms(2)));
        QCOMPARE(acc.count(), 600);
        const auto first = acc.addSamples(blocks[1].constData(), 600, ms(3), ms(4), ms(5));
        QVERIFY(first);
        QCOMPARE(first->firstTime, ms(3));
        QCOMPARE(first->endTime, ms(5));
        QVERIFY(!acc.addSamples(blocks[2].constData(), 600, ms(6), ms(7), ms(8)));
        const auto second = acc.addSamples(blocks[3].constData(), 600, ms(9), ms(10), ms(11));
        QVERIFY(second);

        AcqError err;
        QVector<double> amp;
        QVector<double> phase;
        plan->compute(blocks[0] + blocks[1].mid(0, 424), amp, phase, err);
        QCOMPARE(first->amplitudes, amp);
        plan->compute(blocks[2] + blocks[3].mid(0, 424), amp, phase, err);
        QCOMPARE(second->amplitudes, amp);
    }

    void resetForgetsCollected()
    {
        const auto plan = makePlan(QStringLiteral("win_rect"), 1024);
        HLFFTFrameAccumulator acc(plan.get(), 1.0);
        const QVector<double> early(500, 7.0);
        QVERIFY(!acc.addSamples(early.constData(), 500, ms(0), ms(1), ms(2)));
        acc.reset();
        QCOMPARE(acc.count(), 0);
        const QVector<double> block(1024, -2.0);
        const auto s = acc.addSamples(block.constData(), 1024, ms(3), ms(4), ms(5));
        QVERIFY(s);
        QVERIFY(std::abs(s->amplitudes[0] - 2.0) < 1e-12);
        QVERIFY(std::abs(std::abs(s->phases[0]) - M_PI) < 1e-12);
    }

    void failedTransformDropsFrame()
    {
        const auto plan = makePlan(QStringLiteral("win_rect"), 64);
        HLFFTFrameAccumulator acc(plan.get(), 1.0);
        const QVector<double> block(64, 1.0);
        dspkern_test_fail_next_forward(DSPKERN_ERR_FAILED);
        QVERIFY(!acc.addSamples(block.constData(), 64, ms(0), ms(1), ms(2)));
        QCOMPARE(acc.count(), 0);
        const auto s = acc.addSamples(block.constData(), 64, ms(3), ms(4), ms(5));
        QVERIFY(s);
        QCOMPARE(s->firstTime, ms(3));
    }

    // Accumulators on two threads share one plan; the plan's lock keeps every frame's spectrum its own.
    void sharedPlanAcrossThreads()
    {
        const int n = 1024;
        const int frames = 1000;
        const auto plan = makePlan(QStringLiteral("win_bh4term"), n);
        QVector<QVector<double>> inputs;
        QVector<QVector<double>> expected;
        for (int t = 0; t < 2; ++t) {
            inputs << DspTest::noise(n, quint32(500 + t));
            QVector<double> amp;
            QVector<double> phase;
            AcqError err;
            plan->compute(inputs[t], amp, phase, err);
            expected << amp + phase;
        }
        QAtomicInt mismatches;
        QAtomicInt produced;
        std::unique_ptr<QThread> threads[2];
        for (int t = 0; t < 2; ++t) {
            threads[t].reset(QThread::create([&, t] {
                HLFFTFrameAccumulator acc(plan.get(), 1.0);
                for (int f = 0; f < frames; ++f) {
                    const auto s = acc.addSamples(inputs[t].constData(), n, ms(f), ms(f), ms(f + 1));
                    if (!s)
                        continue;
                    produced.fetchAndAddRelaxed(1);
                    if (s->amplitudes + s->phases != expected[t])
                        mismatches.fetchAndAddRelaxed(1);
                }
            }));
            threads[t]->setObjectName(QStringLiteral("fft test %1").arg(t));
        }
        for (auto &t : threads)
            t->start();
        for (auto &t : threads)
            QVERIFY(t->wait(120000));
        QCOMPARE(produced.loadRelaxed(), 2 * frames);
        QCOMPARE(mismatches.loadRelaxed(), 0);
    }
};

AXW_TEST_CLASS(TestHLFFTPlan)
AXW_TEST_CLASS(TestHLFFTFrameAccumulator)
#include "tst_hlfftplan.moc"
