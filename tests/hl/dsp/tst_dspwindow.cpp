/*
 * Checks the window functions and the small integer helpers against results obtained
 * independently: coefficients come from a single scipy run made before the tests, summary values
 * from closed forms. One table pairs scipy names with window codes and drives the python
 * arguments, the slicing of the reply and the test rows, so all of them follow the same order. The
 * remaining tests cover refused arguments, application with gain correction, and the DC and RMS
 * calculation, including which buffers may be shared between input and scratch.
 */
#include "hl/dsp/dspinteger.h"
#include "hl/dsp/dspwindow.h"
#include "tests/common/axwtest.h"
#include "tests/hl/dsp/dsptestpython.h"

#include <QMap>
#include <QPair>

#include <cmath>
#include <memory>

namespace {
using WindowPtr = std::unique_ptr<DspWindow, decltype(&dsp_window_free)>;

// The deleter is a plain function pointer, so it has to be handed over together with the window. A
// refused window gives a null WindowPtr, for which unique_ptr does not run the deleter.
WindowPtr makeWindow(int code, int n)
{
    return WindowPtr(dsp_window_create(code, n), &dsp_window_free);
}

// scipy's names; the exact Blackman and the 7-term Blackman-Harris windows from their cosine coefficients.
const char *const referenceScript = R"(
exact = [7938/18608, 9240/18608, 1430/18608]
bh7 = [0.27105140069342415, 0.43329793923448606, 0.21812299954311062, 0.0659254463880309,
       0.010811742098372268, 0.0007765848252250934, 0.000013887217350903198]
for arg in sys.argv[1:]:
    name, n = arg.split(':')
    n = int(n)
    if name == 'exact':
        w = scipy.signal.windows.general_cosine(n, exact, sym=False)
    elif name == 'bh7':
        w = scipy.signal.windows.general_cosine(n, bh7, sym=False)
    else:
        w = scipy.signal.get_window(name, n, fftbins=True)
    out(w)
)";

// An odd length stands between two powers of two, so a formula that holds just for even n would
// show up at 1001.
const int sizes[] = {8, 1001, 1024};
// The first member is a name the python script understands, the second the code passed to
// dsp_window_create. The script builds "exact" and "bh7" itself and hands the other names to
// scipy's get_window, so a new row needs a name that one of these paths knows.
const QPair<const char *, int> references[] = {
    {"boxcar", DSP_WINDOW_RECTANGLE},      {"hann", DSP_WINDOW_HANN},
    {"hamming", DSP_WINDOW_HAMMING},       {"exact", DSP_WINDOW_EXACT_BLACKMAN},
    {"blackman", DSP_WINDOW_BLACKMAN},     {"blackmanharris", DSP_WINDOW_BLACKMAN_HARRIS_4},
    {"bh7", DSP_WINDOW_BLACKMAN_HARRIS_7}, {"nuttall", DSP_WINDOW_BLACKMAN_NUTTALL}};
} // namespace

class TestDspWindow : public QObject
{
    Q_OBJECT
private slots:
    // One python run for every reference window.
    void initTestCase()
    {
        // The arguments run window by window and size by size: boxcar:8, boxcar:1001, boxcar:1024,
        // hann:8 and so on. The script answers in argument order, and the slicing below depends on
        // that.
        QStringList specs;
        for (const auto &r : references) {
            for (int n : sizes)
                specs << QStringLiteral("%1:%2").arg(QLatin1String(r.first)).arg(n);
        }
        QString error;
        const QVector<double> all = DspTest::python(QString::fromUtf8(referenceScript), specs, {}, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The reply is one flat array, cut up by a running position in the same loop order as the
        // arguments. Boxcar takes 0 to 7, 8 to 1008 and 1009 to 2032, so hann starts at 2033.
        int pos = 0;
        for (const auto &r : references) {
            for (int n : sizes) {
                // mid() silently shortens a slice that runs past the end, so a reply that is too
                // short has to be stopped here.
                QVERIFY(pos + n <= all.size());
                m_reference.insert({r.second, n}, all.mid(pos, n));
                pos += n;
            }
        }
        // Nothing may be left over either: eight windows of 8 + 1001 + 1024 = 2033 points make
        // 16264 values.
        QCOMPARE(pos, all.size());
    }

    void againstScipy_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("n");
        for (const auto &r : references) {
            for (int n : sizes)
                QTest::addRow("%s %d", r.first, n) << r.second << n;
        }
    }

    void againstScipy()
    {
        QFETCH(int, code);
        QFETCH(int, n);
        const WindowPtr w = makeWindow(code, n);
        QVERIFY(w);
        QCOMPARE(dsp_window_size(w.get()), n);
        // value() gives an empty vector for an unknown key; the size check that follows turns this
        // into a failure instead of an out-of-range read in the loop.
        const QVector<double> &expected = m_reference.value({code, n});
        QCOMPARE(expected.size(), n);
        // Applying the window to ones yields its coefficients, as each output is 1.0 times one of
        // them.
        const QVector<double> ones(n, 1.0);
        QVector<double> coefficients(n);
        QCOMPARE(dsp_window_apply(ones.constData(), w.get(), coefficients.data()), 0);
        double sum = 0;
        double sumSquares = 0;
        for (int i = 0; i < n; ++i) {
            QVERIFY2(std::abs(coefficients[i] - expected[i]) < 1e-12,
                     qPrintable(QStringLiteral("w[%1] = %2, scipy %3").arg(i).arg(coefficients[i]).arg(expected[i])));
            sum += expected[i];
            sumSquares += expected[i] * expected[i];
        }
        // The expected statistics are built from scipy's coefficients, not from the window's own,
        // so they are an independent check. For hann at 8 points the sums are 4 and 3, giving a
        // mean of 4 / 8 = 0.5, a mean square of 3 / 8 = 0.375 and an enbw of 0.375 / 0.25 = 1.5.
        const DspWindowParams *p = dsp_window_params(w.get());
        QVERIFY(std::abs(p->mean - sum / n) < 1e-12);
        QVERIFY(std::abs(p->meanSquare - sumSquares / n) < 1e-12);
        // squaredMean is the square of the mean, not the mean of the squares; mixing it up with
        // meanSquare would make enbw 1 for any window.
        QVERIFY(std::abs(p->squaredMean - p->mean * p->mean) < 1e-15);
        QVERIFY(std::abs(p->enbw - p->meanSquare / p->squaredMean) < 1e-12);
        QCOMPARE(dsp_window_mean(w.get()), p->mean);
        QCOMPARE(dsp_window_mean_square(w.get()), p->meanSquare);
    }

    // In these rows a cosine sum of K terms has a main lobe width of 2K - 1: 3 for the two-term
    // Hann, 5 for Blackman, 7 for the 4-term and 13 for the 7-term window. The rectangle does not
    // follow this and expects 9. The tolerance column applies to meanSquare and enbw, not to the
    // mean.
    void statistics_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("mean");
        QTest::addColumn<double>("meanSquare");
        QTest::addColumn<double>("enbw");
        QTest::addColumn<double>("tolerance");
        QTest::newRow("rectangle") << int(DSP_WINDOW_RECTANGLE) << 5 << 9 << 1.0 << 1.0 << 1.0 << 1e-15;
        // The mean square of a cosine sum is a0² plus half of each further squared coefficient:
        // 0.25 + 0.25 / 2 = 0.375, and 0.375 / 0.5² = 1.5.
        QTest::newRow("hann 8") << int(DSP_WINDOW_HANN) << 8 << 3 << 0.5 << 0.375 << 1.5 << 1e-15;
        // 0.54² + 0.46² / 2 = 0.2916 + 0.1058 = 0.3974, and 0.3974 / 0.2916 = 1.3628; the rounded
        // enbw is why this row needs a wider tolerance.
        QTest::newRow("hamming") << int(DSP_WINDOW_HAMMING) << 1024 << 3 << 0.54 << 0.3974 << 1.3628 << 1e-4;
        QTest::newRow("exact blackman") << int(DSP_WINDOW_EXACT_BLACKMAN) << 1024 << 5 << 7938.0 / 18608 << -1.0 << -1.0
                                        << 0.0;
        QTest::newRow("blackman") << int(DSP_WINDOW_BLACKMAN) << 1024 << 5 << 0.42 << -1.0 << -1.0 << 0.0;
        QTest::newRow("4-term") << int(DSP_WINDOW_BLACKMAN_HARRIS_4) << 1024 << 7 << 0.35875 << -1.0 << 2.0044 << 1e-4;
        QTest::newRow("7-term") << int(DSP_WINDOW_BLACKMAN_HARRIS_7) << 1024 << 13 << 0.27105140069342415 << -1.0
                                << -1.0 << 0.0;
        QTest::newRow("nuttall") << int(DSP_WINDOW_BLACKMAN_NUTTALL) << 1024 << 7 << 0.3635819 << -1.0 << 1.9761
                                 << 1e-4;
    }

    // Negative expectations are not checked; the mean of a periodic cosine sum is its first coefficient.
    void statistics()
    {
        QFETCH(int, code);
        QFETCH(int, n);
        QFETCH(int, width);
        QFETCH(double, mean);
        QFETCH(double, meanSquare);
        QFETCH(double, enbw);
        QFETCH(double, tolerance);
        const WindowPtr w = makeWindow(code, n);
        QVERIFY(w);
        const DspWindowParams *p = dsp_window_params(w.get());
        QCOMPARE(int(p->mainLobeWidth), width);
        // The mean is compared at a fixed 1e-12 in each row, because its expected value is an
        // exact coefficient and not a rounded figure.
        QVERIFY2(std::abs(p->mean - mean) < 1e-12, qPrintable(QString::number(p->mean, 'g', 17)));
        if (meanSquare >= 0)
            QVERIFY2(std::abs(p->meanSquare - meanSquare) <= tolerance, qPrintable(QString::number(p->meanSquare)));
        if (enbw >= 0)
            QVERIFY2(std::abs(p->enbw - enbw) <= tolerance, qPrintable(QString::number(p->enbw, 'g', 10)));
    }

    void noWindow_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("n");
        // The size is a usable one, so the code alone can be the reason for the refusal.
        for (int code : {3, 6, 9, 10, 12, -1})
            QTest::addRow("code %d", code) << code << 64;
        QTest::newRow("size 0") << int(DSP_WINDOW_HANN) << 0;
        QTest::newRow("negative size") << int(DSP_WINDOW_RECTANGLE) << -5;
        // One point of these is 0 (or rounds below it): every gain-corrected value would be 0/0.
        QTest::newRow("Hann of one point") << int(DSP_WINDOW_HANN) << 1;
        // The single point is 0.42 - 0.5 + 0.08, which is zero on paper but comes out slightly
        // negative in doubles, so comparing it with exactly 0 would let this window through.
        QTest::newRow("Blackman of one point") << int(DSP_WINDOW_BLACKMAN) << 1;
    }

    void noWindow()
    {
        QFETCH(int, code);
        QFETCH(int, n);
        QVERIFY(!dsp_window_create(code, n));
        // Freeing null has to be a no-op, so that the result of a refused create can be passed on
        // without a check.
        dsp_window_free(nullptr);
    }

    // The normalised variant also divides by the window's mean. For Hann that is 0.5, so its
    // output is twice the plain one, and the 0.5 in the loop is this mean.
    void applyNorm()
    {
        const WindowPtr w = makeWindow(DSP_WINDOW_HANN, 8);
        const QVector<double> src = DspTest::noise(8, 3);
        QVector<double> plain(8);
        QVector<double> norm(8);
        QCOMPARE(dsp_window_apply(src.constData(), w.get(), plain.data()), 0);
        QCOMPARE(dsp_window_apply_norm(src.constData(), w.get(), norm.data()), 0);
        for (int i = 0; i < 8; ++i)
            QVERIFY(std::abs(norm[i] - plain[i] / 0.5) < 1e-15);
        QVector<double> inPlace = src;
        QCOMPARE(dsp_window_apply(inPlace.constData(), w.get(), inPlace.data()), 0);
        QCOMPARE(inPlace, plain);
        // Between them, the two functions are tried with a null source, a null window and a null
        // destination.
        QCOMPARE(dsp_window_apply(nullptr, w.get(), plain.data()), DSP_ERR_BAD_ARG);
        QCOMPARE(dsp_window_apply_norm(src.constData(), nullptr, plain.data()), DSP_ERR_BAD_ARG);
        QCOMPARE(dsp_window_apply_norm(src.constData(), w.get(), nullptr), DSP_ERR_BAD_ARG);
    }

    void dcRmsOfConstant_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<double>("c");
        for (const auto &r : references)
            QTest::addRow("%s", r.first) << r.second << -2.75;
    }

    // The RMS leaves out the DC part, so a constant of -2.75 has to give dc = -2.75 and rms = 0.
    // The dc is right only when the windowed mean is divided by the window's mean: under Hann the
    // uncorrected value would be -2.75 * 0.5 = -1.375.
    void dcRmsOfConstant()
    {
        QFETCH(int, code);
        QFETCH(double, c);
        const WindowPtr w = makeWindow(code, 1001);
        const QVector<double> samples(1001, c);
        QVector<double> work(1001);
        // Both start values differ from the expected results, so a call that returns 0 without
        // writing its outputs fails.
        double dc = 0;
        double rms = -1;
        QCOMPARE(dsp_dc_rms(samples.constData(), w.get(), work.data(), &dc, &rms), 0);
        QVERIFY2(std::abs(dc - c) < 1e-12, qPrintable(QString::number(dc, 'g', 17)));
        QVERIFY2(std::abs(rms) < 1e-12, qPrintable(QString::number(rms, 'g', 17)));
    }

    // The sine makes three whole periods in 1024 points while a Hann window spreads by one bin, so
    // nothing of it reaches bin 0 and the DC is 0 whatever the phase. Its square varies at bin 6,
    // beyond the two bins that the squared window reaches, so the RMS is a / √2 = 2.1213 without a
    // window error.
    void dcRmsOfSine()
    {
        const int n = 1024;
        const double a = 3.0;
        QVector<double> samples(n);
        for (int i = 0; i < n; ++i)
            samples[i] = a * std::sin(2 * M_PI * 3 * i / n + 0.4);
        const WindowPtr w = makeWindow(DSP_WINDOW_HANN, n);
        QVector<double> work(n);
        double dc = 1;
        double rms = 0;
        QCOMPARE(dsp_dc_rms(samples.constData(), w.get(), work.data(), &dc, &rms), 0);
        QVERIFY(std::abs(dc) < 1e-12);
        QVERIFY2(std::abs(rms - a / std::sqrt(2.0)) < 1e-12, qPrintable(QString::number(rms, 'g', 17)));

        // Outputs are optional; the DC alone may use the samples as its scratch.
        rms = 0;
        // rms was reset before this call because the value left by the first one would pass the
        // check even if nothing were written.
        QCOMPARE(dsp_dc_rms(samples.constData(), w.get(), work.data(), nullptr, &rms), 0);
        QVERIFY(std::abs(rms - a / std::sqrt(2.0)) < 1e-12);
        QVector<double> scratch = samples;
        QCOMPARE(dsp_dc_rms(scratch.constData(), w.get(), scratch.data(), &dc, nullptr), 0);
        QVERIFY(std::abs(dc) < 1e-12);
    }

    // The buffer holds 2n samples so that scratch areas at different offsets can be tried within
    // one allocation: the same start, one element off, and the untouched second half.
    void dcRmsRefusals()
    {
        const int n = 64;
        const WindowPtr w = makeWindow(DSP_WINDOW_HANN, n);
        QVector<double> buffer = DspTest::noise(2 * n, 7);
        const QVector<double> before = buffer;
        QVector<double> work(n);
        double dc = 0;
        double rms = 0;
        // The RMS pass reads the samples again: work must not be them, nor overlap them.
        QCOMPARE(dsp_dc_rms(buffer.constData(), w.get(), buffer.data(), &dc, &rms), DSP_ERR_BAD_ARG);
        // Shifted by one element, work still covers 63 of the 64 samples.
        QCOMPARE(dsp_dc_rms(buffer.constData(), w.get(), buffer.data() + 1, &dc, &rms), DSP_ERR_BAD_ARG);
        // With no RMS requested the samples themselves may serve as scratch, but a partial overlap
        // is still refused.
        QCOMPARE(dsp_dc_rms(buffer.constData() + 1, w.get(), buffer.data(), &dc, nullptr), DSP_ERR_BAD_ARG);
        // A refusal has to come before the first write, so the samples are unchanged.
        QCOMPARE(buffer, before);
        // Samples 0 to 63 and scratch 64 to 127 touch without overlapping, which is the closest
        // accepted placement.
        QCOMPARE(dsp_dc_rms(buffer.constData(), w.get(), buffer.data() + n, &dc, &rms), 0);
        QCOMPARE(dsp_dc_rms(nullptr, w.get(), work.data(), &dc, &rms), DSP_ERR_BAD_ARG);
        QCOMPARE(dsp_dc_rms(buffer.constData(), nullptr, work.data(), &dc, &rms), DSP_ERR_BAD_ARG);
        QCOMPARE(dsp_dc_rms(buffer.constData(), w.get(), nullptr, &dc, &rms), DSP_ERR_BAD_ARG);
    }

    void integers_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("gcd");
        QTest::addColumn<int>("lcm");
        QTest::newRow("8, 3") << 8 << 3 << 1 << 24;
        QTest::newRow("8, 4") << 8 << 4 << 4 << 8;
        // With a zero argument the gcd is the other number and the lcm is 0. The next row has the
        // zero on the other side, so neither order may divide by it.
        QTest::newRow("8, 0") << 8 << 0 << 8 << 0;
        QTest::newRow("0, 6") << 0 << 6 << 6 << 0;
        QTest::newRow("12, 18") << 12 << 18 << 6 << 36;
        // The product divided by the gcd: 1000 * 48 / 8 = 6000.
        QTest::newRow("1000, 48") << 1000 << 48 << 8 << 6000;
    }

    void integers()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, gcd);
        QFETCH(int, lcm);
        QCOMPARE(dsp_gcd(a, b), gcd);
        QCOMPARE(dsp_lcm(a, b), lcm);
    }

private:
    // Coefficients keyed by window code and size. initTestCase fills the map once, and the tests
    // only read it.
    QMap<QPair<int, int>, QVector<double>> m_reference;
};

AXW_TEST_CLASS(TestDspWindow)
#include "tst_dspwindow.moc"
