/*
 * Checks the real-input FFT wrapper and its phase kernel against three kinds of reference: numpy
 * spectra, a separate plain FFTW plan, and signals whose spectrum is known by hand. Each transform
 * follows the same path: the frame is written into the buffer owned by the transform object,
 * directly or through the window's normalising multiply, and dsp_fft_compute then turns it into
 * bins, amplitudes and phases. Frame size n gives n / 2 + 1 bins, and a null output pointer skips
 * that output. The kernel's failure switches are state shared by all tests, so they are reset
 * after each one.
 */
#include "hl/dsp/dspfft.h"
#include "hl/dsp/dspwindow.h"
#include "platform/dspkern/dspkern.h"
#include "tests/common/axwtest.h"
#include "tests/hl/dsp/dsptestpython.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include <fftw3.h>

namespace {
using FftPtr = std::unique_ptr<DspFft, decltype(&dsp_fft_free)>;
using WindowPtr = std::unique_ptr<DspWindow, decltype(&dsp_window_free)>;

// The result is empty when creation fails, and the deleter does not run on an empty pointer.
// Callers that may meet a failure must therefore test it before use.
FftPtr makeFft(int n)
{
    return FftPtr(dsp_fft_create(n), &dsp_fft_free);
}
} // namespace

class TestDspFft : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and data row, even a failed one, so a failure
    // switch left on by an aborted check cannot spoil the next test.
    void cleanup()
    {
        dspkern_test_fail_create(0);
        dspkern_test_fail_next_forward(0);
    }

    void againstNumpy_data()
    {
        QTest::addColumn<int>("n");
        // Size 1 has only bin 0, and size 2 only bin 0 and the Nyquist bin, so neither has an
        // ordinary doubled bin. 1001 is 7·11·13 and 10007 is prime, which takes the transform away
        // from powers of two.
        for (int n : {1, 2, 7, 8, 1001, 1024, 10007})
            QTest::addRow("%d", n) << n;
    }

    void againstNumpy()
    {
        QFETCH(int, n);
        const QVector<double> x = DspTest::noise(n, quint32(n));
        QString error;
        const QVector<double> ref = DspTest::numpySpectrum(x, QStringLiteral("boxcar"), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Integer division makes this right for both parities: n = 7 gives 4 bins, n = 8 gives 5
        // and n = 1 gives 1.
        const int bins = n / 2 + 1;

        const FftPtr f = makeFft(n);
        QVERIFY(f);
        QCOMPARE(dsp_fft_bin_count(f.get()), bins);
        std::memcpy(dsp_fft_buffer(f.get()), x.constData(), sizeof(double) * std::size_t(n));
        // No amplitude is negative, so a bin the transform left unwritten shows up as a mismatch.
        QVector<double> amp(bins, -1.0);
        QVector<double> phase(bins, -9.0);
        QCOMPARE(dsp_fft_compute(f.get(), 0, amp.data(), phase.data()), 0);
        const QString mismatch = DspTest::compareSpectrum(amp, phase, ref);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // Through the coherent-gain correction a sine on bin k shows its amplitude there, whatever the window; for an
    // odd size the last bin is an ordinary one and shows it too.
    void onBinSine_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("bin");
        for (int code : {0, 1, 2, 4, 5, 7, 8, 11})
            QTest::addRow("code %d", code) << code << 1024 << 100;
        // Size 7 has bins 0 to 3. Bin 3 still stands for a positive and a negative frequency, so
        // it needs the factor 2; treating the last bin as Nyquist would read 1.25 here instead of
        // 2.5.
        QTest::newRow("odd size, last bin") << int(DSP_WINDOW_RECTANGLE) << 7 << 3;
        QTest::newRow("odd size, last bin of 1001") << int(DSP_WINDOW_RECTANGLE) << 1001 << 500;
    }

    void onBinSine()
    {
        QFETCH(int, code);
        QFETCH(int, n);
        QFETCH(int, bin);
        const double a = 2.5;
        QVector<double> x(n);
        // The frame holds a whole number of periods, so no energy leaks from the rectangular
        // window. The product is a double from its first factor on, so bin * i / n is not an
        // integer division. The offset of 0.3 rad spreads the line over the real and imaginary
        // parts, and the amplitude has to combine both.
        for (int i = 0; i < n; ++i)
            x[i] = a * std::sin(2 * M_PI * bin * i / n + 0.3);
        const WindowPtr w(dsp_window_create(code, n), &dsp_window_free);
        const FftPtr f = makeFft(n);
        QCOMPARE(dsp_window_apply_norm(x.constData(), w.get(), dsp_fft_buffer(f.get())), 0);
        QVector<double> amp(dsp_fft_bin_count(f.get()));
        QCOMPARE(dsp_fft_compute(f.get(), 0, amp.data(), nullptr), 0);
        QVERIFY2(std::abs(amp[bin] - a) < 1e-9, qPrintable(QString::number(amp[bin], 'g', 17)));
    }

    void constant_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<double>("c");
        QTest::addColumn<double>("bin1");
        QTest::newRow("rectangle, positive") << int(DSP_WINDOW_RECTANGLE) << 1.5 << 0.0;
        QTest::newRow("rectangle, negative") << int(DSP_WINDOW_RECTANGLE) << -1.5 << 0.0;
        // Divided by its mean of 0.5, the Hann window is 1 - cos(2πi/n). A constant of 1.5 thus
        // becomes 1.5 on bin 0 plus a cosine of amplitude 1.5 on bin 1. Amplitudes are magnitudes,
        // so the negative constant expects the same value.
        QTest::newRow("hann, positive") << int(DSP_WINDOW_HANN) << 1.5 << 1.5;
        QTest::newRow("hann, negative") << int(DSP_WINDOW_HANN) << -1.5 << 1.5;
    }

    void constant()
    {
        QFETCH(int, code);
        QFETCH(double, c);
        QFETCH(double, bin1);
        const int n = 64;
        const QVector<double> x(n, c);
        const WindowPtr w(dsp_window_create(code, n), &dsp_window_free);
        const FftPtr f = makeFft(n);
        dsp_window_apply_norm(x.constData(), w.get(), dsp_fft_buffer(f.get()));
        QVector<double> amp(33);
        QVector<double> phase(33);
        QCOMPARE(dsp_fft_compute(f.get(), 0, amp.data(), phase.data()), 0);
        QVERIFY(std::abs(amp[0] - std::abs(c)) < 1e-12);
        QVERIFY(std::abs(amp[1] - bin1) < 1e-12);
        for (int k = 2; k < 33; ++k)
            QVERIFY(std::abs(amp[k]) < 1e-12);
        // A negative constant lies on the negative real axis, where atan2 gives π or -π depending
        // on the sign of a zero imaginary part. Both describe the same phase, so only the
        // magnitude is checked.
        if (c > 0)
            QCOMPARE(phase[0], 0.0);
        else
            QVERIFY(std::abs(std::abs(phase[0]) - M_PI) < 1e-12);
    }

    void phaseModes()
    {
        // A sine of zero phase on bin 4 reads 0 as a sine (mode 1) and -π/2 as a cosine (mode 0).
        const int n = 32;
        const FftPtr f = makeFft(n);
        QVector<double> phase(17);
        for (int mode : {1, 0}) {
            // The frame is written anew for each mode, so the test does not depend on the input
            // surviving a transform.
            double *x = dsp_fft_buffer(f.get());
            for (int i = 0; i < n; ++i)
                x[i] = std::sin(2 * M_PI * 4 * i / n);
            QCOMPARE(dsp_fft_compute(f.get(), mode, nullptr, phase.data()), 0);
            QVERIFY2(std::abs(phase[4] - (mode == 1 ? 0.0 : -M_PI / 2)) < 1e-12, qPrintable(QString::number(phase[4])));
        }
        // Real part 0 and imaginary part -1 have the cosine phase -π/2; mode 1 adds π/2 and gives
        // 0. Mode 7 gives the same π/4 as the cosine reading, without that shift.
        QCOMPARE(dsp_phase(0.0, -1.0, 1), 0.0);
        QCOMPARE(dsp_phase(-1.0, 0.0, 0), M_PI);
        QCOMPARE(dsp_phase(1.0, 1.0, 7), M_PI / 4);
    }

    // The vector phase pass against dsp_phase (std::atan2) on bins of every octant and magnitude, and on the
    // values whose quotient or sign needs care, both in the 8-bin blocks and in the tail: zeros of either sign,
    // infinite and NaN parts, subnormal and huge parts (whose sum overflows), equal magnitudes, ratios around the
    // 0.66 switch.
    void phasesAgainstPlainForm_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QVector<double>>("bins");
        QVector<double> random;
        quint32 seed = 7;
        const QVector<double> u = DspTest::noise(4 * 1001, seed);
        // Two noise values make one part: the first is the mantissa, the second sets the power of
        // ten. The 2002 parts form 1001 bins, that is 125 blocks of eight and a tail of one.
        for (int i = 0; i < 2 * 1001; ++i)
            random << u[2 * i] * std::pow(10.0, 30 * u[2 * i + 1]);
        const double inf = std::numeric_limits<double>::infinity();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double sub = std::numeric_limits<double>::denorm_min();
        const QVector<double> values{0.0,
                                     -0.0,
                                     1.0,
                                     -1.0,
                                     0.66,
                                     -0.66,
                                     0.6600000000000001,
                                     0.65999999999999,
                                     inf,
                                     -inf,
                                     nan,
                                     sub,
                                     -sub,
                                     3 * sub,
                                     1e-300,
                                     1e-308,
                                     1e300,
                                     -1e308,
                                     0.7e308,
                                     3.0,
                                     -0.5};
        QVector<double> pairs;
        // The 21 values paired with each other give 441 bins, so each value meets each other one
        // as real and as imaginary part. That is 55 full blocks and a tail of one.
        for (double a : values)
            for (double b : values)
                pairs << a << b;
        for (int mode : {0, 1}) {
            QTest::addRow("random, mode %d", mode) << mode << random;
            QTest::addRow("special, mode %d", mode) << mode << pairs;
            // Seven bins are fewer than one block, so this row runs through the tail loop alone.
            // They all have real part 0.0, with the first seven values as imaginary parts.
            QTest::addRow("special tail, mode %d", mode) << mode << pairs.mid(0, 2 * 7);
        }
    }

    void phasesAgainstPlainForm()
    {
        QFETCH(int, mode);
        QFETCH(QVector<double>, bins);
        const int count = bins.size() / 2;
        // No phase can be -9, so a bin the pass skipped fails the comparison below.
        QVector<double> phase(count, -9.0);
        dsp_fft_phases(bins.constData(), count, mode, phase.data());
        for (int k = 0; k < count; ++k) {
            const double re = bins[2 * k], im = bins[2 * k + 1];
            const double plain = dsp_phase(re, im, mode);
            // NaN never equals itself, so it is matched by kind. The sign bit is compared
            // separately because 0.0 and -0.0 differ by nothing yet are different phases. Doubles
            // between 2 and 4 lie 4.44e-16 apart, so the tolerance allows one step near π.
            const bool same = std::isnan(plain) ? std::isnan(phase[k])
                                                : std::signbit(plain) == std::signbit(phase[k]) &&
                                                      std::abs(phase[k] - plain) <= 4.5e-16;
            QVERIFY2(same, qPrintable(QStringLiteral("bin %1 (%2, %3): %4, std::atan2 %5")
                                          .arg(k)
                                          .arg(re, 0, 'g', 17)
                                          .arg(im, 0, 'g', 17)
                                          .arg(phase[k], 0, 'g', 17)
                                          .arg(plain, 0, 'g', 17)));
        }
        // A transform's phases are the same pass over its bins.
        const int n = 1001;
        // The 501 bins of this size are 62 blocks and a tail of five, so both loops take part.
        const FftPtr f = makeFft(n);
        const QVector<double> x = DspTest::noise(n, quint32(n));
        std::memcpy(dsp_fft_buffer(f.get()), x.constData(), sizeof(double) * std::size_t(n));
        QVector<double> fromTransform(n / 2 + 1);
        QCOMPARE(dsp_fft_compute(f.get(), mode, nullptr, fromTransform.data()), 0);
        QVector<double> fromBins(n / 2 + 1);
        dsp_fft_phases(f->bins, n / 2 + 1, mode, fromBins.data());
        QCOMPARE(fromTransform, fromBins);
    }

    // Window + transform + amplitudes against the plain form: the windowed frame w·x/mean transformed by a plain
    // FFTW plan of its own, and each amplitude as sqrt(re² + im²)·c/N of the transform's own bins, exact to a few
    // units in the last place: every size's loop tails, every window, and frames whose squared magnitudes leave
    // the normal range (zero, subnormal, overflowing) or straddle it.
    void againstPlainForm_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("scale");
        for (int code : {0, 1, 2, 4, 5, 7, 8, 11})
            for (int n : {1024, 4096, 10007, 1001, 33, 7})
                QTest::addRow("code %d, %d", code, n) << code << n << 1.0;
        QTest::newRow("zeros") << int(DSP_WINDOW_HANN) << 1024 << 0.0;
        // Noise scaled by 1e-160 has squares near 1e-320, below the smallest normal double of
        // about 2.2e-308. Scaled by 1e160, the squares pass the largest double of about 1.8e308
        // and become infinite.
        QTest::newRow("subnormal squares") << int(DSP_WINDOW_HANN) << 1024 << 1e-160;
        QTest::newRow("overflowing squares") << int(DSP_WINDOW_HANN) << 1024 << 1e160;
        QTest::newRow("around the smallest normal square") << int(DSP_WINDOW_RECTANGLE) << 4096 << 1e-155;
    }

    void againstPlainForm()
    {
        QFETCH(int, code);
        QFETCH(int, n);
        QFETCH(double, scale);
        QVector<double> x = DspTest::noise(n, quint32(n + code));
        for (double &v : x)
            v *= scale;
        const int bins = n / 2 + 1;
        const WindowPtr w(dsp_window_create(code, n), &dsp_window_free);
        QVERIFY(w);

        // The plain form, planned while no background measurement of the kernel uses FFTW's planner.
        dspkern_wait_refined();
        auto *in = static_cast<double *>(fftw_malloc(sizeof(double) * std::size_t(n)));
        auto *out = static_cast<fftw_complex *>(fftw_malloc(sizeof(fftw_complex) * std::size_t(bins)));
        for (int i = 0; i < n; ++i)
            in[i] = w->coefficients[i] * x[i] / w->params.mean;
        // FFTW_ESTIMATE plans without touching the arrays, which is why the input may be filled
        // first. A measuring flag would overwrite it.
        fftw_plan plan = fftw_plan_dft_r2c_1d(n, in, out, FFTW_ESTIMATE);
        fftw_execute(plan);
        // The complex bins are copied out as re, im, re, im, the layout of the transform's own
        // bins, before FFTW's buffers are freed.
        std::vector<double> plain(2 * std::size_t(bins));
        std::memcpy(plain.data(), out, sizeof(double) * plain.size());
        fftw_destroy_plan(plan);
        fftw_free(in);
        fftw_free(out);

        const FftPtr f = makeFft(n);
        QVERIFY(f);
        QCOMPARE(dsp_window_apply_norm(x.constData(), w.get(), dsp_fft_buffer(f.get())), 0);
        QVector<double> amp(bins, -1.0);
        QCOMPARE(dsp_fft_compute(f.get(), 0, amp.data(), nullptr), 0);

        // The two plans may round differently, so the tolerance follows the largest part of the
        // whole spectrum; a bin close to zero could not meet one relative to itself. For the zero
        // frame the peak is 0 and the match must be exact.
        double peak = 0;
        for (double v : plain)
            peak = std::max(peak, std::abs(v));
        const double *own = f->bins;
        for (int j = 0; j < 2 * bins; ++j)
            QVERIFY2(
                std::abs(own[j] - plain[std::size_t(j)]) <= 1e-12 * peak,
                qPrintable(QStringLiteral("value %1: %2, plain %3").arg(j).arg(own[j]).arg(plain[std::size_t(j)])));
        for (int k = 0; k < bins; ++k) {
            // Bins other than 0 and Nyquist also carry their negative-frequency twin, hence the 2.
            // For n = 8, bins 0 and 4 get 1; for n = 7 only bin 0 does.
            const double c = (k == 0 || (n % 2 == 0 && k == bins - 1)) ? 1.0 : 2.0;
            const double re = own[2 * k];
            const double im = own[2 * k + 1];
            const double expected = std::sqrt(re * re + im * im) * c / n;
            // Equality has to be tried first: when the squares overflow, both sides are infinite
            // and their difference is NaN, which no tolerance accepts.
            const bool same = expected == amp[k] ||
                              std::abs(amp[k] - expected) <= 4 * std::numeric_limits<double>::epsilon() * expected;
            QVERIFY2(
                same,
                qPrintable(
                    QStringLiteral("bin %1: %2, plain %3").arg(k).arg(amp[k], 0, 'g', 17).arg(expected, 0, 'g', 17)));
        }
    }

    void kernelFailures()
    {
        QVERIFY(!dsp_fft_create(0));
        // The switch names one size: 48 is refused while 49 still works, and 0 turns it off again.
        dspkern_test_fail_create(48);
        QVERIFY(!dsp_fft_create(48));
        QVERIFY(makeFft(49));
        dspkern_test_fail_create(0);
        QVERIFY(makeFft(48));

        // A failed transform reports the kernel's status and leaves the outputs alone; the next one works.
        const FftPtr f = makeFft(16);
        for (int i = 0; i < 16; ++i)
            dsp_fft_buffer(f.get())[i] = 1.0;
        QVector<double> amp(9, -1.0);
        // This switch acts on a single transform. The call after it succeeds without refilling the
        // buffer and reads 1.0 on bin 0, the mean of sixteen ones.
        dspkern_test_fail_next_forward(-7);
        QCOMPARE(dsp_fft_compute(f.get(), 0, amp.data(), nullptr), -7);
        QCOMPARE(amp, QVector<double>(9, -1.0));
        QCOMPARE(dsp_fft_compute(f.get(), 0, amp.data(), nullptr), 0);
        QCOMPARE(amp[0], 1.0);
        // A null transform is refused with an error code, while freeing null is allowed and does
        // nothing.
        QCOMPARE(dsp_fft_compute(nullptr, 0, amp.data(), nullptr), DSP_ERR_BAD_ARG);
        dsp_fft_free(nullptr);
    }
};

AXW_TEST_CLASS(TestDspFft)
#include "tst_dspfft.moc"
