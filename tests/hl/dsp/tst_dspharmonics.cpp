/*
 * Checks the search for a spectral line and the harmonic analysis built on amplitude spectra. Most
 * tests use hand-made spectra with chosen window parameters, so expected bins and powers can be
 * counted by hand; others transform real sines under a real window. Harmonic analysis has two
 * stages: dsp_harmonic_bins assigns a range of bins to each multiple of the fundamental, folding
 * those beyond the last bin, and dsp_harmonics_accumulate sums a spectrum over these ranges into
 * fundamental, harmonic and noise power. dsp_harmonics gives the same kind of result in one call.
 * Powers are sums of squared amplitudes divided by the window's ENBW, so a sine of amplitude a has
 * power a².
 */
#include "hl/dsp/dspfft.h"
#include "hl/dsp/dspharmonics.h"
#include "hl/dsp/dspwindow.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestpython.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace {
// Parameters without a window behind them, so a test can choose lobe width and ENBW freely. With a
// mean of 1, the mean square equals the ENBW and the three values stay consistent.
DspWindowParams params(int width, double enbw = 1.5)
{
    DspWindowParams p{};
    p.mainLobeWidth = width;
    p.enbw = enbw;
    p.mean = 1.0;
    p.meanSquare = enbw;
    p.squaredMean = 1.0;
    return p;
}

// Heap copies of exactly n bins, so that the address sanitizer sees any read past the last one.
struct Spectrum
{
    explicit Spectrum(int n, double fill = 0.0)
        : bins(static_cast<double *>(std::malloc(sizeof(double) * std::size_t(n))), &std::free)
        , n(n)
    {
        // malloc leaves the memory undefined, so each bin is set before a test changes single
        // ones.
        for (int i = 0; i < n; ++i)
            bins.get()[i] = fill;
    }
    double &operator[](int i) { return bins.get()[i]; }
    const double *data() const { return bins.get(); }

    std::unique_ptr<double, decltype(&std::free)> bins;
    int n;
};

using BinsPtr = std::unique_ptr<DspHarmonicBins, decltype(&std::free)>;

// The bins of an even frame size.
BinsPtr harmonicBins(int n, double f0OverDf, int width, int count, int flags = 0)
{
    // Here n counts bins, and 2 * (n - 1) is the even frame size behind them: 513 bins give 1024.
    // The bin spacing is 1.0, so the fundamental is given directly in bins. p lives only during
    // this call while the result is used later, so the result must not depend on its address.
    const DspWindowParams p = params(width);
    return BinsPtr(dsp_harmonic_bins(n, 2 * (n - 1), 1.0, &p, f0OverDf, count, flags), &std::free);
}

// The amplitude spectrum of sum of sines (amplitude, bin) under a Hann window, coherent gain corrected.
QVector<double> hannSpectrum(int n, const QVector<QPair<double, int>> &sines, DspWindowParams *windowParams)
{
    // Here n is the frame size, not the bin count: 1024 samples return 513 amplitudes.
    DspWindow *w = dsp_window_create(DSP_WINDOW_HANN, n);
    DspFft *f = dsp_fft_create(n);
    QVector<double> x(n, 0.0);
    for (const auto &s : sines) {
        for (int i = 0; i < n; ++i)
            x[i] += s.first * std::sin(2 * M_PI * s.second * i / n + 0.7);
    }
    dsp_window_apply_norm(x.constData(), w, dsp_fft_buffer(f));
    QVector<double> amp(dsp_fft_bin_count(f));
    dsp_fft_compute(f, 0, amp.data(), nullptr);
    *windowParams = *dsp_window_params(w);
    // The parameters were reached through the window, so they are copied to the caller before the
    // window is freed.
    dsp_fft_free(f);
    dsp_window_free(w);
    return amp;
}
} // namespace

// Covers dsp_peak_find in both its modes. Limits of 0 and 0 search the whole spectrum, while two
// equal limits above 0 measure the line at that bin.
class TestDspPeakFind : public QObject
{
    Q_OBJECT
private slots:
    void sineOnBin()
    {
        DspWindowParams p;
        const double a = 1.75;
        const QVector<double> amp = hannSpectrum(1024, {{a, 10}}, &p);
        double freq = 0;
        double power = 0;
        QCOMPARE(dsp_peak_find(amp.constData(), amp.size(), 0.5, &p, 0, 0, &freq, &power), 0);
        // Under a Hann window the sine shows as a/2, a, a/2 on bins 9, 10 and 11. The symmetric
        // centroid is bin 10, or 5.0 at a spacing of 0.5. The squares sum to 1.5a², and dividing
        // by the Hann ENBW of 1.5 leaves a², hence the square root.
        QVERIFY2(std::abs(freq - 10 * 0.5) < 1e-12, qPrintable(QString::number(freq, 'g', 17)));
        QVERIFY2(std::abs(std::sqrt(power) - a) < 1e-12, qPrintable(QString::number(std::sqrt(power), 'g', 17)));
        // Either output alone.
        freq = 0;
        QCOMPARE(dsp_peak_find(amp.constData(), amp.size(), 0.5, &p, 0, 0, &freq, nullptr), 0);
        QVERIFY(std::abs(freq - 5.0) < 1e-12);
    }

    void search_data()
    {
        // No row uses equal limits other than 0 and 0, since those would ask for a fixed line
        // instead of a search.
        QTest::addColumn<int>("lowBin");
        QTest::addColumn<int>("highBin");
        QTest::addColumn<int>("status");
        QTest::addColumn<double>("freq");
        // Lines of 2 at bins 20 and 40 (width 3), 3 at bin 60; 64 bins.
        QTest::newRow("whole band") << 0 << 0 << 0 << 60.0;
        QTest::newRow("below the strongest") << 0 << 50 << 0 << 20.0; // equal lines: the lower wins
        QTest::newRow("above the first") << 25 << 50 << 0 << 40.0;
        // Width 3 has a half width of 1, so an upper limit of 1 leaves no room for a line above
        // DC. It counts as no limit, and the strongest line at 60 is found.
        QTest::newRow("upper limit at half: ignored") << 0 << 1 << 0 << 60.0;
        QTest::newRow("upper limit beyond: ignored") << 0 << 64 << 0 << 60.0;
        QTest::newRow("band without a line") << 42 << 58 << DSP_ERR_NOT_FOUND << 0.0;
        QTest::newRow("band too narrow") << 30 << 31 << DSP_ERR_NOT_FOUND << 0.0;
        QTest::newRow("band above the last bin") << 70 << 0 << DSP_ERR_NOT_FOUND << 0.0;
    }

    void search()
    {
        QFETCH(int, lowBin);
        QFETCH(int, highBin);
        QFETCH(int, status);
        QFETCH(double, freq);
        Spectrum s(64);
        // Each line is a single bin with zeros around it, so its centroid is exactly that bin.
        s[20] = 2;
        s[40] = 2;
        s[60] = 3;
        const DspWindowParams p = params(3);
        double f = -1;
        QCOMPARE(dsp_peak_find(s.data(), s.n, 1.0, &p, lowBin, highBin, &f, nullptr), status);
        // The frequency means something only on success, so rows that expect an error compare the
        // status alone.
        if (status == 0)
            QCOMPARE(f, freq);
    }

    // With width 7 the half width is 3. The centre may not go below bin 7, clear of the DC lobe,
    // nor above n - 1 - 3, so that the line ends inside the spectrum. For 64 bins the top is 60.
    // For 11 bins both limits are 7, so any request ends there.
    void fixedBin_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("bin");
        QTest::addColumn<int>("centre");
        QTest::newRow("raised to the main lobe") << 64 << 5 << 7;
        QTest::newRow("as given") << 64 << 30 << 30;
        QTest::newRow("lowered below the top") << 64 << 63 << 60;
        QTest::newRow("shortest spectrum") << 11 << 9 << 7;
    }

    // On a flat spectrum the centroid is the centre bin and the power the width over the ENBW.
    void fixedBin()
    {
        QFETCH(int, n);
        QFETCH(int, bin);
        QFETCH(int, centre);
        const Spectrum s(n, 1.0);
        const DspWindowParams p = params(7, 2.0);
        double freq = 0;
        double power = 0;
        QCOMPARE(dsp_peak_find(s.data(), n, 0.25, &p, bin, bin, &freq, &power), 0);
        // Bin 30 reads 7.5 at a spacing of 0.25. Seven bins of 1 over an ENBW of 2 give a power of
        // 3.5, wherever the centre was moved.
        QCOMPARE(freq, centre * 0.25);
        QCOMPARE(power, 7 / 2.0);
    }

    void nothingToFind()
    {
        const Spectrum zeros(64);
        const DspWindowParams p = params(7);
        // The values of -1 show that a search without a result leaves both outputs as they were.
        double freq = -1;
        double power = -1;
        QCOMPARE(dsp_peak_find(zeros.data(), 64, 1.0, &p, 0, 0, &freq, &power), DSP_ERR_NOT_FOUND);
        // A fixed line without power has no frequency.
        QCOMPARE(dsp_peak_find(zeros.data(), 64, 1.0, &p, 20, 20, &freq, &power), DSP_ERR_NOT_FOUND);
        QCOMPARE(freq, -1.0);
        QCOMPARE(power, -1.0);
    }

    // The shortest spectrum holds the main lobe, the half lobe and one more bin: 7 + 3 + 1 = 11
    // for width 7, and 9 + 4 + 1 = 14 for width 9. One bin less is refused, as it leaves no room
    // for a centre.
    void refusals_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("df");
        QTest::addColumn<bool>("nullA");
        QTest::addColumn<bool>("noOutput");
        QTest::addColumn<int>("status");
        QTest::newRow("shortest") << 11 << 7 << 1.0 << false << false << 0;
        QTest::newRow("one bin short") << 10 << 7 << 1.0 << false << false << int(DSP_ERR_BAD_ARG);
        QTest::newRow("rectangle, one bin short") << 13 << 9 << 1.0 << false << false << int(DSP_ERR_BAD_ARG);
        QTest::newRow("no bins") << 0 << 3 << 1.0 << false << false << int(DSP_ERR_BAD_ARG);
        QTest::newRow("no main lobe") << 64 << 0 << 1.0 << false << false << int(DSP_ERR_BAD_ARG);
        QTest::newRow("zero df") << 64 << 3 << 0.0 << false << false << int(DSP_ERR_BAD_ARG);
        QTest::newRow("negative df") << 64 << 3 << -1.0 << false << false << int(DSP_ERR_BAD_ARG);
        QTest::newRow("no spectrum") << 64 << 3 << 1.0 << true << false << int(DSP_ERR_BAD_ARG);
        QTest::newRow("no output") << 64 << 3 << 1.0 << false << true << int(DSP_ERR_BAD_ARG);
    }

    // Fixed and searched modes alike; the address sanitizer catches any read past the last bin.
    void refusals()
    {
        QFETCH(int, n);
        QFETCH(int, width);
        QFETCH(double, df);
        QFETCH(bool, nullA);
        QFETCH(bool, noOutput);
        QFETCH(int, status);
        // The row without bins still gets an allocation of one, so that its pointer is valid and
        // the refusal comes from the count of 0 passed below.
        const Spectrum s(std::max(n, 1), 1.0);
        const DspWindowParams p = params(width);
        double freq = 0;
        // Bin 0 asks for a search and bin n - 1 for a fixed line at the upper edge, where reading
        // past the end is most likely.
        for (int bin : {0, n - 1}) {
            QCOMPARE(
                dsp_peak_find(nullA ? nullptr : s.data(), n, df, &p, bin, bin, noOutput ? nullptr : &freq, nullptr),
                status);
        }
        // This call claims 64 bins even where the row's spectrum holds fewer, so missing
        // parameters have to be refused before any bin is read.
        QCOMPARE(dsp_peak_find(s.data(), 64, 1.0, nullptr, 0, 0, &freq, nullptr), DSP_ERR_BAD_ARG);
    }
};

// Covers the bin ranges of the harmonics, the powers summed over them and the ratios formed from
// those powers.
class TestDspHarmonics : public QObject
{
    Q_OBJECT
private slots:
    void aliasFolding()
    {
        // Multiples of bin 100 in 513 bins (m = 512): 600 reflects to 424, 1100 (q = 2) to 76.
        const BinsPtr bins = harmonicBins(513, 100, 3, 11);
        QVERIFY(bins);
        // Width 3 reaches one bin to each side, so the DC line takes bins 0 and 1 and counting
        // starts at 2.
        QCOMPARE(int(bins->startBin), 2);
        QCOMPARE(int(bins->rangeCount), 11);
        QVector<int> firstBins;
        for (int i = 0; i < bins->rangeCount; ++i) {
            const DspHarmonicRange &r = bins->ranges[i];
            firstBins << r.firstBin;
            QCOMPARE(int(r.lastBin), int(r.firstBin) + 2);
            // The harmonic number counts from 0 at the fundamental: 5 is the sixth multiple, 600,
            // and 10 the eleventh, 1100. Each range starts one bin below its centre, so 424 gives
            // 423 and 76 gives 75.
            if (r.harmonic == 5)
                QCOMPARE(int(r.firstBin), 423);
            if (r.harmonic == 10)
                QCOMPARE(int(r.firstBin), 75);
        }
        // Ranges are ordered by bin, not by harmonic. The first one, at 23, belongs to the tenth
        // multiple: 1000 folds to 1024 - 1000 = 24.
        QCOMPARE(firstBins, QVector<int>({23, 75, 99, 123, 199, 223, 299, 323, 399, 423, 499}));
    }

    // Multiples beyond the last bin fold back with the frame's period N (a line at g mod N above N/2 shows at
    // N - that), and N/2 + 1 bins do not tell an odd N from the even one below it.
    void aliasFoldingFrameSize_data()
    {
        QTest::addColumn<int>("frameSize");
        QTest::addColumn<double>("f0OverDf");
        QTest::addColumn<int>("harmonic");
        QTest::addColumn<int>("firstBin");
        QTest::addColumn<int>("lastBin");
        QTest::newRow("1000, 2nd of 400 at 200") << 1000 << 400.0 << 1 << 197 << 203;
        QTest::newRow("1001, 2nd of 400 at 201") << 1001 << 400.0 << 1 << 198 << 204;
        QTest::newRow("1024, 2nd of 400 at 224") << 1024 << 400.0 << 1 << 221 << 227;
        QTest::newRow("1025, 2nd of 400 at 225") << 1025 << 400.0 << 1 << 222 << 228;
        // At 12, after the 30th at 9 (6..12).
        QTest::newRow("1001, 40th of 300 at 12") << 1001 << 300.0 << 39 << 13 << 15;
    }

    void aliasFoldingFrameSize()
    {
        QFETCH(int, frameSize);
        QFETCH(double, f0OverDf);
        QFETCH(int, harmonic);
        QFETCH(int, firstBin);
        QFETCH(int, lastBin);
        const DspWindowParams p = params(7);
        // Frame sizes 1000 and 1001 both have 501 bins, so the frame size is passed as well. The
        // harmonic number starts at 0, hence harmonic + 1 multiples are needed to include it.
        const BinsPtr bins(dsp_harmonic_bins(frameSize / 2 + 1, frameSize, 1.0, &p, f0OverDf, harmonic + 1, 0),
                           &std::free);
        QVERIFY(bins);
        const DspHarmonicRange *found = nullptr;
        for (int i = 0; i < bins->rangeCount; ++i) {
            if (bins->ranges[i].harmonic == harmonic)
                found = &bins->ranges[i];
        }
        QVERIFY2(found, "no range");
        QCOMPARE(int(found->firstBin), firstBin);
        QCOMPARE(int(found->lastBin), lastBin);
        // A frame size of another bin count is refused.
        QVERIFY(!BinsPtr(dsp_harmonic_bins(frameSize / 2 + 1, frameSize + 2, 1.0, &p, f0OverDf, 1, 0), &std::free));
    }

    // A fundamental and aliased harmonics on bins under the 4-term Blackman-Harris window, spectrum by numpy: every
    // line's seven bins land in its range, so the powers are the sines' and no noise is left.
    void aliasedHarmonicsAgainstNumpy_data()
    {
        QTest::addColumn<int>("frameSize");
        QTest::newRow("1024") << 1024;
        QTest::newRow("1025") << 1025;
        QTest::newRow("1000") << 1000;
        QTest::newRow("1001") << 1001;
    }

    void aliasedHarmonicsAgainstNumpy()
    {
        QFETCH(int, frameSize);
        // For 1024 samples the upper three lines fold to bins 424, 124 and 176; for 1001 samples
        // to 401, 101 and 199. They stay far enough apart that no range is clipped.
        const QVector<double> amplitudes{1.0, 0.1, 0.05, 0.02}; // on bins 300, 600, 900, 1200
        QString error;
        const QVector<double> amp = AxwTest::python(
            QStringLiteral(
                "n = int(sys.argv[1]); i = np.arange(n)\n"
                "x = sum(a * np.sin(2 * np.pi * (k + 1) * 300 * i / n + 0.3 * k) for k, a in enumerate(inp))\n"
                "w = scipy.signal.get_window('blackmanharris', n, fftbins=True)\n"
                "c = np.full(n // 2 + 1, 2.0); c[0] = 1.0\n"
                "if n % 2 == 0: c[-1] = 1.0\n"
                "out(np.abs(np.fft.rfft(x * w / np.mean(w))) * c / n)\n"),
            {QString::number(frameSize)}, amplitudes, &error);
        // When the script fails, the size does not match and its error text becomes the failure
        // message.
        QVERIFY2(amp.size() == frameSize / 2 + 1, qPrintable(error));
        DspWindow *w = dsp_window_create(DSP_WINDOW_BLACKMAN_HARRIS_4, frameSize);
        QVERIFY(w);
        const DspWindowParams p = *dsp_window_params(w);
        dsp_window_free(w);
        QCOMPARE(int(p.mainLobeWidth), 7);
        DspHarmonicsResult r;
        QCOMPARE(dsp_harmonics(amp.constData(), amp.size(), frameSize, 1.0, &p, 300.0, amplitudes.size(),
                               DSP_HARMONICS_THD | DSP_HARMONICS_SNR, &r),
                 0);
        // 0.01 + 0.0025 + 0.0004 = 0.0129, which is a THD of about -18.9 dB against a fundamental
        // power of 1.
        const double harm = 0.1 * 0.1 + 0.05 * 0.05 + 0.02 * 0.02;
        QVERIFY2(std::abs(r.fundPower - 1.0) < 1e-9, qPrintable(QString::number(r.fundPower, 'g', 17)));
        QVERIFY2(std::abs(r.harmPower - harm) < 1e-9 * harm, qPrintable(QString::number(r.harmPower, 'g', 17)));
        QVERIFY2(r.noisePower < 1e-18, qPrintable(QString::number(r.noisePower, 'g', 17)));
        QVERIFY(std::abs(r.thdDb - 10 * std::log10(harm)) < 1e-6);
        // Only rounding residue counts as noise here. It must still be above zero, because a noise
        // power of exactly 0 leaves the SNR at 0.
        QVERIFY(r.snrDb > 150.0);
    }

    void noFundamental_data()
    {
        QTest::addColumn<double>("f0OverDf");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("n");
        // A fundamental at 1.2 or 3.4 bins lies nearest to bin 1 or 3, within the three bins on
        // which a line of width 7 overlaps DC.
        QTest::newRow("within the DC lobe") << 1.2 << 7 << 513;
        QTest::newRow("at half the lobe") << 3.4 << 7 << 513;
        QTest::newRow("negative") << -40.0 << 3 << 513;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 3 << 513;
        // Converting a value this large to an integer is undefined in C++, so it has to be refused
        // as a double.
        QTest::newRow("beyond every bin number") << 1e300 << 3 << 513;
        QTest::newRow("spectrum too short") << 5.0 << 7 << 10;
    }

    void noFundamental()
    {
        QFETCH(double, f0OverDf);
        QFETCH(int, width);
        QFETCH(int, n);
        QVERIFY(!harmonicBins(n, f0OverDf, width, 5));
        const Spectrum s(n, 1.0);
        const DspWindowParams p = params(width);
        DspHarmonicsResult r;
        QCOMPARE(dsp_harmonics(s.data(), n, 2 * (n - 1), 1.0, &p, f0OverDf, 5, 0, &r), DSP_ERR_BAD_ARG);
        QCOMPARE(dsp_harmonics(s.data(), 513, 1024, 1.0, nullptr, 40.0, 5, 0, &r), DSP_ERR_BAD_ARG);
    }

    // Ranges stay sorted, disjoint and non-empty, so that on a flat spectrum every bin from startBin on is
    // counted exactly once.
    void overlapsClipped_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("f0OverDf");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("ranges");
        QTest::newRow("neighbours clipped") << 64 << 5.0 << 7 << 6 << 6;
        // The multiples lie at 16, 32, 48, 64 and 80. The last folds to 128 - 80 = 48, where the
        // third already holds all seven bins, so four ranges remain.
        QTest::newRow("alias on the fundamental dropped") << 65 << 16.0 << 7 << 5 << 4;
        // 192 folds to 64, onto the fundamental, and 256 folds to bin 0. Only 64 and 128 keep a
        // range.
        QTest::newRow("alias into the DC lobe dropped") << 129 << 64.0 << 7 << 4 << 2;
        QTest::newRow("fundamental aliased into the DC lobe") << 129 << 256.4 << 7 << 3 << 1;
        QTest::newRow("dense multiples") << 40 << 7.4 << 13 << 12 << 5;
    }

    void overlapsClipped()
    {
        QFETCH(int, n);
        QFETCH(double, f0OverDf);
        QFETCH(int, width);
        QFETCH(int, count);
        QFETCH(int, ranges);
        const BinsPtr bins = harmonicBins(n, f0OverDf, width, count);
        QVERIFY(bins);
        QCOMPARE(int(bins->rangeCount), ranges);
        int covered = 0;
        for (int i = 0; i < bins->rangeCount; ++i) {
            const DspHarmonicRange &r = bins->ranges[i];
            QVERIFY(r.firstBin >= bins->startBin && r.firstBin <= r.lastBin && r.lastBin < n);
            // Each range starts after the previous one ends, so the sum of their lengths counts no
            // bin twice.
            if (i > 0)
                QVERIFY(r.firstBin > bins->ranges[i - 1].lastBin);
            covered += r.lastBin - r.firstBin + 1;
        }
        const Spectrum s(n, 1.0);
        DspHarmonicsResult res;
        QCOMPARE(dsp_harmonics_accumulate(bins.get(), s.data(), &res), 0);
        const double enbw = bins->enbw;
        // Each bin of 1 adds 1 / ENBW to one of the powers, so multiplying by the ENBW turns a
        // power back into a number of bins. Rounding removes the floating-point residue.
        QCOMPARE(qRound((res.fundPower + res.harmPower) * enbw), covered);
        QCOMPARE(qRound((res.fundPower + res.harmPower + res.noisePower) * enbw), n - int(bins->startBin));
    }

    void ratios()
    {
        // Fundamental 1 on bin 50, second harmonic 0.1 on bin 100, no noise: THD -20 dB; SNR, SINAD and ENOB
        // stay 0 although asked.
        DspWindowParams p;
        // The transform leaves tiny values on bins that should be empty. Setting those below 1e-9
        // to zero makes the noise power exactly 0, which the first half of this test needs.
        QVector<double> amp = hannSpectrum(1024, {{1.0, 50}, {0.1, 100}}, &p);
        for (double &a : amp) {
            if (a < 1e-9)
                a = 0.0;
        }
        const int all =
            DSP_HARMONICS_SNR | DSP_HARMONICS_THD | DSP_HARMONICS_SINAD | DSP_HARMONICS_SFDR | DSP_HARMONICS_ENOB;
        DspHarmonicsResult r;
        // At a spacing of 2.0 the frequency 100.0 is bin 50, and its second multiple is bin 100.
        QCOMPARE(dsp_harmonics(amp.constData(), amp.size(), 1024, 2.0, &p, 100.0, 5, all, &r), 0);
        QVERIFY(std::abs(r.fundPower - 1.0) < 1e-12);
        QVERIFY(std::abs(r.harmPower - 0.01) < 1e-12);
        QCOMPARE(r.noisePower, 0.0);
        QVERIFY(std::abs(r.fundMax - 1.0) < 1e-12);
        // The harmonic power of 0.01 against 1 gives 10·log10(0.01) = -20 dB. SFDR compares the
        // fundamental with the largest other line, so the same 0.1 reads as +20 dB.
        QVERIFY(std::abs(r.thdDb - -20.0) < 1e-9);
        QVERIFY(std::abs(r.sfdrDb - 20.0) < 1e-9);
        QCOMPARE(r.snrDb, 0.0);
        QCOMPARE(r.sinadDb, 0.0);
        QCOMPARE(r.enob, 0.0);

        // With noise 0.001 on one bin: SNR 60 dB, SINAD from noise and harmonics, ENOB from SINAD.
        amp[300] = 0.001 * std::sqrt(p.enbw);
        // The factor sqrt(ENBW) on the added bin cancels the division by the ENBW, leaving a noise
        // power of 1e-6. Bin 300 is the sixth multiple of 50 and only five are asked for, so it
        // counts as noise.
        QCOMPARE(dsp_harmonics(amp.constData(), amp.size(), 1024, 2.0, &p, 100.0, 5, all, &r), 0);
        QVERIFY(std::abs(r.snrDb - 60.0) < 1e-9);
        // 1 / 0.010001 is just under 20 dB, since the harmonic outweighs the noise, and the ENOB
        // follows as about 3.03 bits.
        const double sinad = 10 * std::log10(1.0 / (1e-6 + 0.01));
        QVERIFY(std::abs(r.sinadDb - sinad) < 1e-9);
        QVERIFY(std::abs(r.enob - (sinad - 1.76) / 6.02) < 1e-9);

        // Flags 0 form no ratio.
        QCOMPARE(dsp_harmonics(amp.constData(), amp.size(), 1024, 2.0, &p, 100.0, 5, 0, &r), 0);
        QCOMPARE(r.thdDb, 0.0);
        QCOMPARE(r.sfdrDb, 0.0);
        QCOMPARE(dsp_harmonics_accumulate(nullptr, amp.constData(), &r), DSP_ERR_BAD_ARG);
    }

    // Without a fundamental, THD and SFDR would divide by zero or take the logarithm of zero. They
    // stay 0 and the call still succeeds, unlike dsp_peak_find, which reports an empty spectrum as
    // not found.
    void silentFundamental()
    {
        const Spectrum zeros(64);
        const BinsPtr bins = harmonicBins(64, 10.0, 3, 3, DSP_HARMONICS_THD | DSP_HARMONICS_SFDR);
        DspHarmonicsResult r;
        QCOMPARE(dsp_harmonics_accumulate(bins.get(), zeros.data(), &r), 0);
        QCOMPARE(r.fundPower, 0.0);
        QCOMPARE(r.thdDb, 0.0);
        QCOMPARE(r.sfdrDb, 0.0);
    }
};

// Both classes use Q_OBJECT inside a .cpp, so the moc output has to be included here, after their
// definitions.
AXW_TEST_CLASS(TestDspPeakFind)
AXW_TEST_CLASS(TestDspHarmonics)
#include "tst_dspharmonics.moc"
