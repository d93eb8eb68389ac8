/*
 * Checks an FFT plan from creation to spectrum: amplitudes and phases against a numpy reference,
 * the window behind each type id, and how refusals and kernel failures reach the caller. Failures
 * are provoked through switches in the kernel that belong to no particular plan, so they are reset
 * after each test. A plan that could not be made is still an object, one that reports its error
 * and refuses to compute.
 */
#include "hl/dsp/hlfftplan.h"
#include "platform/dspkern/dspkern.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestdsp.h"
#include "tests/hl/dsp/dsptestpython.h"

#include <cmath>

class TestHLFFTPlan : public QObject
{
    Q_OBJECT
private slots:
    // Qt runs this after each test function and data row, including failed ones, so an armed
    // failure cannot spill over into the next test.
    void cleanup()
    {
        dspkern_test_fail_create(0);
        dspkern_test_fail_next_forward(0);
    }

    void againstNumpy_data()
    {
        // typeId selects the plan's window and scipyName the same window in the reference; a
        // mismatched pair would look like a wrong spectrum.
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
        const auto plan = AxwTest::makeFFTPlan(typeId, n);
        QVERIFY(plan->isValid());
        // A one-sided spectrum: 1024 samples give 513 bins, 1001 give 501 and 7 give 4. The
        // integer division covers odd lengths, which have no bin at half the sampling rate.
        QCOMPARE(plan->binCount(), n / 2 + 1);
        QVector<double> amp;
        QVector<double> phase;
        AcqError err;
        QCOMPARE(plan->compute(x, amp, phase, err), 0);
        QVERIFY(err.isSuccess());
        // The comparison returns a description of the mismatch, and an empty text means that the
        // spectra agree.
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
        const auto plan = AxwTest::makeFFTPlan(typeId, 256);
        QVERIFY(plan->isValid());
        QCOMPARE(plan->window().type().id(), typeId);
        // The window has no QObject parent, so no parent object can delete it while the plan uses
        // it.
        QCOMPARE(plan->window().parent(), nullptr);
        // The width separates the window families but not their members: Hanning and Hamming both
        // have 3. The type id is therefore compared as well.
        QCOMPARE(int(plan->windowParams()->mainLobeWidth), width);

        // A sine on bin 40 reads its amplitude there.
        QVector<double> x(256);
        // Forty whole periods in 256 samples put the signal exactly on bin 40. The amplitude reads
        // 0.8 only if the window's gain is divided out, and a cosine is the zero of the phase
        // scale.
        for (int i = 0; i < 256; ++i)
            x[i] = 0.8 * std::cos(2 * M_PI * 40 * i / 256);
        QVector<double> amp;
        QVector<double> phase;
        AcqError err;
        QCOMPARE(plan->compute(x, amp, phase, err), 0);
        QVERIFY(std::abs(amp[40] - 0.8) < 1e-12);
        QVERIFY(std::abs(phase[40]) < 1e-9);
    }

    // Arming the switch with 512 makes the kernel refuse a length that is otherwise usable. The
    // plan keeps the reason, names the size in its text, has no window parameters, and answers
    // compute with the same code.
    void refusedPlan()
    {
        dspkern_test_fail_create(512);
        const auto plan = AxwTest::makeFFTPlan(QStringLiteral("win_hanning"), 512);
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

        // The switch is cleared first, so that length 0 is refused for its own sake and not
        // because of the armed failure.
        dspkern_test_fail_create(0);
        QVERIFY(!AxwTest::makeFFTPlan(QStringLiteral("win_hanning"), 0)->isValid());
    }

    void computeErrors()
    {
        const auto plan = AxwTest::makeFFTPlan(QStringLiteral("win_rect"), 16);
        QVector<double> amp;
        QVector<double> phase;
        AcqError err;
        // The input has to match the plan's length exactly: 15 samples are refused by a 16-point
        // plan, neither padded nor read past their end.
        QCOMPARE(plan->compute(QVector<double>(15, 1.0), amp, phase, err), int(DSP_ERR_BAD_ARG));
        QCOMPARE(err.code(), int(DSP_ERR_BAD_ARG));

        // The first error wins; a kernel failure comes back with its status.
        dspkern_test_fail_next_forward(-9);
        // err still holds the length error from above. The return value reports the new failure as
        // -9, while err keeps its older code.
        QCOMPARE(plan->compute(QVector<double>(16, 1.0), amp, phase, err), -9);
        QCOMPARE(err.code(), int(DSP_ERR_BAD_ARG));
        AcqError fresh;
        dspkern_test_fail_next_forward(-9);
        // With an empty error object the kernel's status becomes both the return value and the
        // error's code, and it also appears in the text.
        QCOMPARE(plan->compute(QVector<double>(16, 1.0), amp, phase, fresh), -9);
        QCOMPARE(fresh.code(), -9);
        QVERIFY(fresh.text().contains(QStringLiteral("-9")));
    }
};

AXW_TEST_CLASS(TestHLFFTPlan)
#include "tst_hlfftplan.moc"
