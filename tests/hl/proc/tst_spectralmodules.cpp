/*
 * Tests a module that turns frames of samples into windowed spectra and a second one that finds
 * the strongest line in a spectrum and derives its amplitude, frequency, THD, SNR, SINAD, SFDR and
 * ENOB. Helpers make frames of sines or hand-written spectra, and SpectralChain configures and
 * builds the two modules, feeds them one after the other and collects what they emit. Settings
 * have to be made before the chain is built, since the run-time modules are created from the
 * configuration. Expected values come from bin arithmetic, from an FFT plan used directly or from
 * a numpy script. Two tests run the modules inside an execution scheme instead, with a device
 * source sending the data.
 */
#include "acq/core/acqunits.h"
#include "hl/config/dsp/hlconfigmathwindow.h"
#include "hl/config/proc/hlconfigpointtimeparam.h"
#include "hl/config/proc/hlprocchmodulespectralfreqconfig.h"
#include "hl/config/values/hlconfigdatamanualvaluerange.h"
#include "hl/config/values/hlconfigoptionalvalue.h"
#include "hl/config/values/hlconfigsinvaluetypes.h"
#include "hl/dsp/dspwindow.h"
#include "hl/dsp/hlfftplan.h"
#include "hl/exec/views/hlexecmode.h"
#include "hl/proc/hlprocchmodulefft.h"
#include "hl/proc/hlprocchmodulespectralfreq.h"
#include "platform/dspkern/dspkern.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestdsp.h"
#include "tests/common/axwtestexecscheme.h"
#include "tests/common/axwtestframes.h"
#include "tests/common/axwtestjson.h"
#include "tests/common/axwtestpython.h"
#include "tests/hl/proc/proctestoutputs.h"

#include <cmath>
#include <limits>
#include <memory>

namespace {
using Config = HLProcChModuleSpectralFreqConfig;

const double pi = std::acos(-1.0);

// n samples of the sum of sines (amplitude, frequency in bins of an n-point frame).
QVector<double> sines(int n, const QList<QPair<double, double>> &parts)
{
    QVector<double> v(n, 0.0);
    // A whole number of bins gives whole periods in n samples, so the line lies on a bin; a
    // fraction such as 203.37 puts it between two bins.
    for (const auto &p : parts) {
        for (int i = 0; i < n; ++i)
            v[i] += p.first * std::sin(2 * pi * p.second * i / n);
    }
    return v;
}

// The start is in whole milliseconds but the step is in seconds: frameBlock(10, 1e-4, ...) starts
// at 10 ms and has a sample every 0.1 ms.
HLChannelDataConstPtr frameBlock(qint64 firstMs, double dx, const QVector<double> &samples)
{
    return HLChannelDataConstPtr(new HLChannelAnalogData(HLRelTime::fromMs(firstMs), HLRelTime::fromSecs(dx), samples));
}

// A spectrum block of the 4-term Blackman-Harris window (width 7) of an n-point frame.
HLChannelDataConstPtr spectrumBlock(const QVector<double> &amplitudes, double df, qint64 endMs = 100)
{
    // Inverts bins = n / 2 + 1 for an even frame: 2049 bins give 4096 and 513 give 1024. An empty
    // vector would give -2, so the size is held at 1 or more for the window.
    const int frameSize = std::max(2 * (amplitudes.size() - 1), 1);
    DspWindow *w = dsp_window_create(7, frameSize);
    // The parameters are copied out by value before the window is freed, so the block does not
    // depend on the window's memory.
    const DspWindowParams params = *dsp_window_params(w);
    dsp_window_free(w);
    // Only the end time follows endMs; the first and last times are 1 ms before it. The phases are
    // zeros, one for each amplitude.
    return HLChannelDataConstPtr(new HLChannelSpectrumData(HLRelTime::fromMs(endMs - 1), HLRelTime::fromMs(endMs - 1),
                                                           HLRelTime::fromMs(endMs), df, frameSize, params, amplitudes,
                                                           QVector<double>(amplitudes.size(), 0.0)));
}

// A framed input F and a Spectrum module over it, then a Spectral Parameters module over the spectrum, both
// built at run time through the registry once configured.
struct SpectralChain
{
    // The default step of 0.1 ms is also the one spectrumOf() gives its blocks, so a chain made
    // with another dx would be fed samples that do not match its input.
    explicit SpectralChain(int size, double dx = 1e-4)
    {
        f.addFramed(QStringLiteral("F"), size, dx);
        fftConfig = tstFrameModule(f.g.cfg, QStringLiteral("FFT"));
        config = qobject_cast<Config *>(tstFrameModule(f.g.cfg, QStringLiteral("SpectralFreqParams")));
    }
    // Both modules go before f, the graph whose configuration they were built from, and the later
    // module goes before the one that feeds it.
    ~SpectralChain()
    {
        spectral.reset();
        fft.reset();
    }
    // Only the given parameters on (added where missing).
    void enable(const QStringList &ids)
    {
        // Goes through the kinds the configuration offers, not just the ids given, so a parameter
        // that was already on is switched off unless it is listed.
        for (const HLConfigProcChModuleCalcParamPlugin *kind : config->calcParamPlugins()) {
            if (!config->findCalcParam(kind->paramId())) {
                AcqError err;
                config->addCalcParam(kind->createParam(config), err);
            }
            config->findCalcParam(kind->paramId())->setEnabled(ids.contains(kind->paramId()));
        }
    }
    // Gives null when the parameter found is not a T. Callers use the result unchecked, so the
    // parameter has to exist first, which enable() sees to.
    template <class T> T *param(const QString &id) { return qobject_cast<T *>(config->findCalcParam(id)); }
    // THD, SNR, SINAD, SFDR and ENOB share this type, so a test can set their units and ranges in
    // one loop.
    HLProcChModuleSpectralFreqConfigParamRatio *ratio(const QString &id)
    {
        return param<HLProcChModuleSpectralFreqConfigParamRatio>(id);
    }
    // Must come after the settings and before any use of the instances, spectrumOf() or
    // paramsOf(), which dereference the modules made here.
    void build()
    {
        fft.reset(HLProcChModule::createModule(fftConfig));
        spectral.reset(HLProcChModule::createModule(config));
    }
    // value(0) gives null for an empty list, where at(0) would be out of range.
    HLProcChModuleChInstance *fftInstance() const
    {
        return static_cast<HLProcChModuleInstPerCh *>(fft.get())->instances().value(0);
    }
    HLProcChModuleChInstance *spectralInstance() const
    {
        return static_cast<HLProcChModuleInstPerCh *>(spectral.get())->instances().value(0);
    }
    // The spectrum of one frame.
    HLChannelDataConstPtr spectrumOf(const QVector<double> &frame)
    {
        // The collector has to be attached before the frame goes in, because the spectrum is read
        // as soon as processData() returns.
        TstOutputs out(fftInstance());
        fft->processData(HLMapIndex(0), frameBlock(0, 1e-4, frame));
        // Takes the first block of the first emission. The value() calls turn a missing one into a
        // null pointer, so tests can check for a spectrum without checking the counts first.
        return out.lists.value(0).value(0);
    }
    // The parameters of one spectrum block, in output order (empty when nothing was emitted).
    QVector<double> paramsOf(const HLChannelDataConstPtr &spectrum)
    {
        TstOutputs out(spectralInstance());
        spectral->processData(HLMapIndex(0), spectrum);
        return out.values(0);
    }

    // Declared first and therefore destroyed last, after the modules built from its configuration.
    TstFramedGraph f;
    // Plain pointers to configurations made in f.g.cfg; this struct does not delete them.
    HLConfigProcChModuleInstPerCh *fftConfig = nullptr;
    Config *config = nullptr;
    std::unique_ptr<HLProcChModule> fft;
    std::unique_ptr<HLProcChModule> spectral;
};

// An empty string means the values agree; otherwise the text says how they differ, ready to be a
// QVERIFY2 message.
QString near(double actual, double expected, double tolerance)
{
    // Subtracting equal infinities gives NaN, and NaN fails the tolerance comparison, so equal
    // values are matched separately. A THD of -inf dB needs this.
    if (std::abs(actual - expected) <= tolerance || (actual == expected))
        return QString();
    // 17 significant digits tell any two doubles apart, so a difference of 1e-9 still shows in the
    // message.
    return QStringLiteral("%1, expected %2").arg(actual, 0, 'g', 17).arg(expected, 0, 'g', 17);
}
} // namespace

// Qt Test runs the private slots in order. A slot ending in _data supplies the rows for the test
// of the same name, which then runs once per row and reads them with QFETCH.
class TestSpectralModules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }
    // Runs after every test, also when a failed check has returned early, so the 2048 set by
    // refusedPlanReported() does not carry over into later tests.
    void cleanup() { dspkern_test_fail_create(0); }

    // Inputs of one frame size share a plan; an input without a positive frame size gets no plan and no instance,
    // and the inputs around it keep their own plans and spectra.
    void plansByFrameSize()
    {
        TstFramedGraph f;
        f.addFramed(QStringLiteral("A"), 1024, 1e-4);
        // The input without a frame size stands between two of 1024, so a module that skipped it
        // when numbering its inputs would mix up the plans and instances checked below.
        f.addFramed(QStringLiteral("Z"), 0, 1e-4);
        f.addFramed(QStringLiteral("B"), 1024, 1e-4);
        f.addFramed(QStringLiteral("C"), 2048, 1e-4);
        HLConfigProcChModuleInstPerCh *config = tstFrameModule(f.g.cfg, QStringLiteral("FFT"));
        QCOMPARE(config->input()->channels().size(), 4);
        std::unique_ptr<HLProcChModule> module(HLProcChModule::createModule(config));
        auto *fft = qobject_cast<HLProcChModuleFFT *>(module.get());
        QVERIFY(fft);
        // Two plans for four inputs: one for 1024, shared by inputs 0 and 2, and one for 2048.
        QCOMPARE(fft->planCount(), 2);
        QVERIFY(!fft->planOfInput(1));
        QVERIFY(!fft->instances().at(1));
        // Compares the plans themselves and not just their sizes, since two separate plans of 1024
        // would also pass a size check.
        QCOMPARE(fft->planOfInput(0), fft->planOfInput(2));
        QCOMPARE(fft->planOfInput(0)->frameSize(), 1024);
        QCOMPARE(fft->planOfInput(3)->frameSize(), 2048);
        QCOMPARE(fft->planOfInput(0)->window().type().id(), QStringLiteral("win_bh4term"));

        // Input 1 has no frame size, but it is still sent 1024 samples, to show that data for an
        // input without an instance does no harm.
        const int sizes[] = {1024, 1024, 1024, 2048};
        for (int i = 0; i < 4; ++i) {
            // The seed differs per input, so inputs 0 and 2, which share a plan, get different
            // frames, and a spectrum sent to the wrong one would not match.
            const QVector<double> frame = AxwTest::noise(sizes[i], quint32(i + 1));
            std::unique_ptr<TstOutputs> out;
            if (fft->instances().at(i))
                out = std::make_unique<TstOutputs>(fft->instances().at(i));
            module->processData(HLMapIndex(i), frameBlock(10, 1e-4, frame));
            // Input 1 has no collector, so out is null here and must not be read. For it the test
            // is that processData() returned.
            if (i == 1)
                continue;
            QCOMPARE(out->lists.size(), 1);
            const auto *s = dynamic_cast<const HLChannelSpectrumData *>(out->lists.first().first().data());
            QVERIFY(s);
            QCOMPARE(s->binCount(), sizes[i] / 2 + 1);
            QCOMPARE(s->df(), 1.0 / (1e-4 * sizes[i]));
            // The length is counted in the whole time fractions of one step times the number of
            // samples. 1024 samples from 10 ms end at 112.4 ms, 2048 at 214.8 ms.
            QCOMPARE(s->endTime(),
                     HLRelTime::fromMs(10) + HLRelTime(qint64(sizes[i]) * HLRelTime::fromSecs(1e-4).fractCnt()));
            // The reference is a separate plan of the same window and size run on the same frame,
            // so the module has to pass the samples on unchanged and in order.
            const auto plan = AxwTest::makeFFTPlan(QStringLiteral("win_bh4term"), sizes[i]);
            QVector<double> amp;
            QVector<double> phase;
            AcqError err;
            plan->compute(frame, amp, phase, err);
            QCOMPARE(s->amplitudes(), amp);
            QCOMPARE(s->phases(), phase);
        }
        // 1024 points at 10 kHz: 513 bins 9.765625 Hz apart.
        QCOMPARE(config->channelsSource()->channels().first()->dataDescr()->dx(), 1.0 / (1e-4 * 1024));
    }

    // A break after 700 of 1024 samples gives no spectrum and is not passed on; the next spectrum is made of the
    // 1024 samples after the break.
    void breakDropsPartialFrame()
    {
        SpectralChain c(1024);
        c.build();
        TstOutputs out(c.fftInstance());
        c.fft->processData(HLMapIndex(0), frameBlock(0, 1e-4, AxwTest::noise(700, 1)));
        c.fft->processSegmentBreak(HLMapIndex(0));
        QCOMPARE(out.lists.size(), 0);
        QCOMPARE(out.breaks, 0);
        const QVector<double> next = AxwTest::noise(1024, 2);
        // The 600 samples from 100 ms last until 160 ms, where the next block starts, so the time
        // runs on without a gap. Had the 700 samples from before the break been kept, 1300 would
        // be waiting and a spectrum would already be out.
        c.fft->processData(HLMapIndex(0), frameBlock(100, 1e-4, next.mid(0, 600)));
        QCOMPARE(out.lists.size(), 0);
        // The remaining 424 samples complete the 1024.
        c.fft->processData(HLMapIndex(0), frameBlock(160, 1e-4, next.mid(600)));
        QCOMPARE(out.lists.size(), 1);
        const auto plan = AxwTest::makeFFTPlan(QStringLiteral("win_bh4term"), 1024);
        QVector<double> amp;
        QVector<double> phase;
        AcqError err;
        plan->compute(next, amp, phase, err);
        QCOMPARE(static_cast<const HLChannelSpectrumData *>(out.lists.first().first().data())->amplitudes(), amp);
    }

    // A plan refused for one frame size is one message on the scheme's error tracker; the inputs of the other
    // size still give their spectra.
    void refusedPlanReported()
    {
        // Has to be set before scheme.create(), since that is where the modules and their plans
        // are made.
        dspkern_test_fail_create(2048);
        TstFramedGraph f;
        // The size to be refused is in the middle, so the good inputs on both sides show that
        // creation went on after the refusal.
        QList<HLConfigChannel *> inputs{f.addFramed(QStringLiteral("A"), 1024, 1e-4),
                                        f.addFramed(QStringLiteral("C"), 2048, 1e-4),
                                        f.addFramed(QStringLiteral("B"), 1024, 1e-4)};
        HLConfigProcChModuleInstPerCh *config = tstFrameModule(f.g.cfg, QStringLiteral("FFT"));
        HLChannelsDataSource device(3);
        TstExecScheme scheme;
        TstChannelSourceObject object(inputs, &device);
        scheme.addObject(&object);
        QStringList messages;
        // Connected before the scheme is created, because the message is expected during creation.
        connect(scheme.errorTracker(), &HLErrorStdTracker::errorOccured, this,
                [&messages](QSharedPointer<const HLErrorDescription> e) { messages << e->fullText(); });
        auto ctx = QSharedPointer<HLExecSchemeCreateCtx>::create();
        scheme.create(&f.g.cfg, HLExecModes::devAcq(), ctx);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains(QStringLiteral("2048")), qPrintable(messages.first()));
        auto *fft = qobject_cast<HLProcChModuleFFT *>(ctx->procModules.value(config));
        QVERIFY(fft);
        // A refused plan ends as an input without a frame size does: a null instance in its place,
        // with the indices of the other inputs unchanged.
        QVERIFY(!fft->instances().at(1));
        TstOutputs a(fft->instances().at(0));
        TstOutputs b(fft->instances().at(2));
        // One block per input, in the order of inputs. The refused one gets its 2048 samples too,
        // and the message count below must still be 1, so the refusal is not reported again for
        // each block.
        emit device.chDataReceived({frameBlock(0, 1e-4, AxwTest::noise(1024, 3)),
                                    frameBlock(0, 1e-4, AxwTest::noise(2048, 4)),
                                    frameBlock(0, 1e-4, AxwTest::noise(1024, 5))});
        QCOMPARE(a.lists.size(), 1);
        QCOMPARE(b.lists.size(), 1);
        QCOMPARE(messages.size(), 1);
    }

    // A spectrum of one line on a bin and exact zeros elsewhere: the line's size and frequency; no noise, so SNR,
    // SINAD, SFDR and ENOB take their range minimum; no harmonics, so THD is -inf dB or 0 %. One block per enabled
    // parameter, in parameter order, at the spectrum's end time, one value per frame apart.
    void mainLobeAlone_data()
    {
        QTest::addColumn<bool>("rms");
        QTest::addColumn<bool>("db");
        QTest::addColumn<bool>("kHz");
        QTest::addColumn<QVector<double>>("expected");
        const double df = 1.0 / (1e-4 * 1024);
        const double inf = std::numeric_limits<double>::infinity();
        // The order is amplitude, frequency, THD, SNR, SINAD, SFDR, ENOB. 100 df is 976.5625 Hz,
        // and 1, 2, 3, 4 are the range minima that the test sets.
        QTest::newRow("amplitude, dB, Hz") << false << true << false << QVector<double>{3, 100 * df, -inf, 1, 2, 3, 4};
        QTest::newRow("RMS, %, kHz") << true << false << true
                                     << QVector<double>{3 / std::sqrt(2.0), 0.1 * df, 0, 1, 2, 3, 4};
    }
    void mainLobeAlone()
    {
        QFETCH(bool, rms);
        QFETCH(bool, db);
        QFETCH(bool, kHz);
        QFETCH(QVector<double>, expected);
        SpectralChain c(1024);
        c.enable(Config::paramIds());
        c.param<HLProcChModuleSpectralFreqConfigParamPeakValue>("peak_val")
            ->setValueType(rms ? HLConfigSinValueTypes::rms() : HLConfigSinValueTypes::amplitude());
        c.param<HLProcChModuleSpectralFreqConfigParamPeakFreq>("peak_freq")
            ->setValueUnit(kHz ? Acq::Units::Frequency::kHz() : Acq::Units::Frequency::Hz());
        // The position in this list is also the range minimum given below, so SNR, SINAD, SFDR and
        // ENOB each have their own and a swapped output would show.
        const QStringList ratios{"peak_thd", "peak_snr", "peak_sinad", "peak_sfdr", "peak_enob"};
        for (int r = 0; r < ratios.size(); ++r) {
            HLConfigDataManualValueRange *range = c.ratio(ratios.at(r))->outRange();
            // ENOB, the fifth, keeps the unit it has; the dB or % choice applies to the four
            // ratios before it.
            if (r < 4)
                range->setUnit(db ? &Acq::Units::Relative::db() : &Acq::Units::Relative::percentage());
            range->setMinValue(r);
        }
        c.build();
        const HLChannelDataConstPtr full = c.spectrumOf(sines(1024, {{3.0, 100}}));
        QVERIFY(full);
        auto *s = static_cast<const HLChannelSpectrumData *>(full.data());
        QVector<double> amplitudes(s->binCount(), 0.0);
        // Bins 97 to 103 are the seven bins of the window's main lobe around bin 100. Keeping just
        // these removes the small rounding residue that a real FFT leaves elsewhere and that would
        // count as noise.
        for (int k = 97; k <= 103; ++k)
            amplitudes[k] = s->amplitudes().at(k);
        const HLChannelDataConstPtr spectrum(new HLChannelSpectrumData(s->firstTime(), s->lastTime(), s->endTime(),
                                                                       s->df(), s->frameSize(), s->windowParams(),
                                                                       amplitudes, s->phases()));

        TstOutputs out(c.spectralInstance());
        c.spectral->processData(HLMapIndex(0), spectrum);
        // The break comes after a complete spectrum and must still not be passed on.
        c.spectral->processSegmentBreak(HLMapIndex(0));
        QCOMPARE(out.breaks, 0);
        QCOMPARE(out.lists.size(), 1);
        const HLChannelDataConstList blocks = out.lists.first();
        QCOMPARE(blocks.size(), 7);
        for (int p = 0; p < 7; ++p) {
            const auto *b = dynamic_cast<const HLChannelAnalogData *>(blocks.at(p).data());
            QVERIFY(b && b->count() == 1);
            QCOMPARE(b->firstTime(), s->endTime());
            // This is the spacing between frames and not the length of one: 1024 samples of 0.1 ms
            // last 102.4 ms.
            QCOMPARE(b->dt(), HLRelTime::fromMs(50));
            const double v = b->samples().first();
            const QString why = near(v, expected.at(p), 1e-9 * std::max(1.0, std::abs(expected.at(p))));
            QVERIFY2(why.isEmpty(), qPrintable(QStringLiteral("parameter %1: %2").arg(p).arg(why)));
        }
    }

    // Harmonics on bins of known amplitude give their THD within 0.01 dB, of as many multiples as counted.
    void onBinHarmonics_data()
    {
        QTest::addColumn<bool>("db");
        QTest::addColumn<int>("harmonics");
        QTest::addColumn<double>("ratio"); // harmonic power / line power
        // Sums to 1.1e-4, that is -39.59 dB or 1.049 %. The line is at bin 50, so bins 100, 150
        // and 250 are its 2nd, 3rd and 5th multiples.
        const double all = 0.01 * 0.01 + 0.003 * 0.003 + 0.001 * 0.001;
        QTest::newRow("dB, 40 multiples") << true << 40 << all;
        QTest::newRow("%, 40 multiples") << false << 40 << all;
        QTest::newRow("dB, line and 2nd") << true << 2 << 0.01 * 0.01;
        QTest::newRow("dB, line alone") << true << 1 << 0.0;
    }
    void onBinHarmonics()
    {
        QFETCH(bool, db);
        QFETCH(int, harmonics);
        QFETCH(double, ratio);
        SpectralChain c(1024);
        c.enable({"peak_thd"});
        c.ratio("peak_thd")
            ->outRange()
            ->setUnit(db ? &Acq::Units::Relative::db() : &Acq::Units::Relative::percentage());
        // The count includes the line itself: 1 leaves no harmonic, 2 adds bin 100 alone, and 40
        // reaches all three.
        c.config->setHarmonicCount(harmonics);
        c.build();
        const QVector<double> values =
            c.paramsOf(c.spectrumOf(sines(1024, {{1.0, 50}, {0.01, 100}, {0.003, 150}, {0.001, 250}})));
        QCOMPARE(values.size(), 1);
        // A ratio of zero has no finite value in dB to compare with, so this row is checked
        // against a threshold.
        if (ratio == 0.0) {
            // The sidelobes of the window are far below any harmonic.
            QVERIFY2(values.first() < -250, qPrintable(QString::number(values.first())));
        } else if (db) {
            const QString why = near(values.first(), 10 * std::log10(ratio), 0.01);
            QVERIFY2(why.isEmpty(), qPrintable(why));
        } else {
            // The percentage is a ratio of amplitudes, the square root of the power ratio. 20
            // log10 of measured over expected turns it into dB, so the same 0.01 dB limit holds
            // for both units.
            const QString why = near(20 * std::log10(values.first() / (std::sqrt(ratio) * 100)), 0.0, 0.01);
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }
    }

    // Harmonics folded back into an odd frame's spectrum (no Nyquist bin: 600 shows at N - 600) keep all their
    // bins: THD as on an even frame and no harmonic bin left as noise.
    void foldedHarmonicsOddFrame_data()
    {
        QTest::addColumn<int>("frameSize");
        // The harmonics at 600 and 900 show at 424 and 124 for 1024 points, at 425 and 125 for
        // 1025, and at 401 and 101 for 1001.
        QTest::newRow("1024") << 1024;
        QTest::newRow("1025") << 1025;
        QTest::newRow("1001") << 1001;
    }
    void foldedHarmonicsOddFrame()
    {
        QFETCH(int, frameSize);
        SpectralChain c(frameSize);
        c.enable({"peak_thd", "peak_snr"});
        for (const char *id : {"peak_thd", "peak_snr"})
            c.ratio(id)->outRange()->setUnit(&Acq::Units::Relative::db());
        c.config->setHarmonicCount(3);
        c.build();
        const HLChannelDataConstPtr spectrum = c.spectrumOf(sines(frameSize, {{1.0, 300}, {0.01, 600}, {0.003, 900}}));
        QVERIFY(spectrum);
        // The bin count alone cannot tell where harmonics fold: 1024 and 1025 points both give 513
        // bins. The spectrum therefore has to carry its frame size.
        QCOMPARE(static_cast<const HLChannelSpectrumData *>(spectrum.data())->frameSize(), frameSize);
        const QVector<double> values = c.paramsOf(spectrum);
        QCOMPARE(values.size(), 2);
        // The power ratio is 1.09e-4, or -39.63 dB, for each of the frame sizes.
        const QString why = near(values[0], 10 * std::log10(0.01 * 0.01 + 0.003 * 0.003), 0.01);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        // Folding one bin off would leave an edge bin of a harmonic's lobe to the noise and pull
        // the SNR far below 200 dB.
        QVERIFY2(values[1] > 200, qPrintable(QString::number(values[1])));
    }

    // A line between bins with harmonics (some folded back) and seeded noise: THD, SNR, SINAD and SFDR within 0.1 dB
    // of numpy's own spectrum and line analysis of the same frame, in dB and in %.
    void numpyCrossCheck()
    {
        const int n = 4096;
        // The added lines are exactly 2, 3 and 5 times 203.37. The spectrum ends at bin 2048, so
        // from the 11th multiple (2237.07) on they are folded back.
        QVector<double> frame = sines(n, {{1.0, 203.37}, {0.02, 406.74}, {0.005, 610.11}, {0.001, 1016.85}});
        const QVector<double> noise = AxwTest::noise(n, 77);
        for (int i = 0; i < n; ++i)
            frame[i] += 2e-3 * noise[i];

        // The script sums power over seven bins to find the line, then takes its power-weighted
        // centre as the base for the multiples. A bin belongs to the first multiple that claims
        // it, bins 0 to 3 are left out as the DC lobe, and the rest is noise. The single weight of
        // the last bin and the mirror at m - 1 hold for even n only. It returns THD, SNR, SINAD
        // and SFDR in dB, then the same four in %.
        const char *script = R"(
n = len(inp); h = int(sys.argv[1])
w = scipy.signal.get_window('blackmanharris', n, fftbins=True)
c = np.full(n // 2 + 1, 2.0); c[0] = 1.0; c[-1] = 1.0
A = np.abs(np.fft.rfft(inp * w / np.mean(w))) * c / n
enbw = np.mean(w ** 2) / np.mean(w) ** 2
half = 3; m = len(A)
S = [np.sum(A[k - half:k + half + 1] ** 2) for k in range(2 * half + 1, m - half)]
k = 2 * half + 1 + int(np.argmax(S))
j = np.arange(k - half, k + half + 1)
ratio = np.sum(j * A[j] ** 2) / np.sum(A[j] ** 2)
owner = np.full(m, -2); owner[half + 1:] = -1
for i in range(h):
    g = int((i + 1) * ratio + 0.5)
    if g > m - 1:
        q, r = divmod(g, m - 1)
        g = m - 1 - r if q % 2 else r
    for b in range(max(g - half, half + 1), min(g + half, m - 1) + 1):
        if owner[b] == -1:
            owner[b] = i
F = np.sum(A[owner == 0] ** 2) / enbw
H = np.sum(A[owner > 0] ** 2) / enbw
N = np.sum(A[owner == -1] ** 2) / enbw
sfdr = np.max(A[owner == 0]) / max(np.max(A[owner > 0]), np.max(A[owner == -1]))
out([10 * np.log10(H / F), 10 * np.log10(F / N), 10 * np.log10(F / (N + H)), 20 * np.log10(sfdr),
     np.sqrt(H / F) * 100, np.sqrt(F / N) * 100, np.sqrt(F / (N + H)) * 100, sfdr * 100])
)";
        QString error;
        // The argument 40 is the script's number of multiples. The chains below set no harmonic
        // count and so run with the configuration's default.
        const QVector<double> ref = AxwTest::python(QString::fromUtf8(script), {QStringLiteral("40")}, frame, &error);
        QVERIFY2(ref.size() == 8, qPrintable(error));

        for (bool db : {true, false}) {
            SpectralChain c(n);
            c.enable({"peak_thd", "peak_snr", "peak_sinad", "peak_sfdr"});
            for (const char *id : {"peak_thd", "peak_snr", "peak_sinad", "peak_sfdr"})
                c.ratio(id)->outRange()->setUnit(db ? &Acq::Units::Relative::db()
                                                    : &Acq::Units::Relative::percentage());
            c.build();
            const QVector<double> values = c.paramsOf(c.spectrumOf(frame));
            QCOMPARE(values.size(), 4);
            for (int p = 0; p < 4; ++p) {
                // In dB the two values are subtracted; in % they are amplitude ratios, so 20 log10
                // of their quotient gives the same kind of difference. ref[4 + p] is the % value
                // that belongs to ref[p].
                const double dbOff = db ? values[p] - ref[p] : 20 * std::log10(values[p] / ref[4 + p]);
                QVERIFY2(std::abs(dbOff) < 0.1, qPrintable(QStringLiteral("%1 %2: %3, numpy %4")
                                                               .arg(db ? "dB" : "%")
                                                               .arg(p)
                                                               .arg(values[p])
                                                               .arg(ref[db ? p : 4 + p])));
            }
            // The harmonic powers add up to 0.02² + 0.005² + 0.001² = 4.26e-4 of the line's, about
            // -33.7 dB, inside the bounds below.
            if (db) {
                // Not a degenerate case: distortion near -34 dB, noise far below the line.
                QVERIFY(values[0] > -40 && values[0] < -30);
                QVERIFY(values[1] > 40 && values[1] < 100);
            }
        }
    }

    // Band 10...10000 Hz, df 10 Hz, 2049 bins, 7-bin lines: centres 7...997, so a single bin is seen from 4 to 1000.
    void searchBand_data()
    {
        QTest::addColumn<int>("bin");
        QTest::addColumn<bool>("band");
        QTest::addColumn<bool>("kHz");
        QTest::addColumn<double>("freq"); // -1: no output
        // 10000 Hz is bin 1000. The last centre whose seven bins stay inside the band is 997,
        // covering 994 to 1000, so bin 1001 in the next row is out of reach.
        QTest::newRow("top of the band") << 1000 << true << false << 10000.0;
        QTest::newRow("above the band") << 1001 << true << false << -1.0;
        QTest::newRow("no band") << 1001 << false << false << 10010.0;
        QTest::newRow("bottom of the band") << 4 << true << false << 40.0;
        // The lowest centre is 7, covering 4 to 10. Bin 3 belongs to the DC lobe, although its 30
        // Hz is above the lower limit.
        QTest::newRow("in the DC lobe") << 3 << true << false << -1.0;
        QTest::newRow("kHz") << 150 << false << true << 1.5;
    }
    void searchBand()
    {
        QFETCH(int, bin);
        QFETCH(bool, band);
        QFETCH(bool, kHz);
        QFETCH(double, freq);
        SpectralChain c(4096);
        c.enable({"peak_freq"});
        // Only switched on or off here; the limits keep the values the configuration starts with.
        c.config->lowLimit()->setEnabled(band);
        c.config->highLimit()->setEnabled(band);
        if (kHz)
            c.param<HLProcChModuleSpectralFreqConfigParamPeakFreq>("peak_freq")
                ->setValueUnit(Acq::Units::Frequency::kHz());
        c.build();
        QVector<double> amplitudes(2049, 0.0);
        amplitudes[bin] = 1.0;
        const QVector<double> values = c.paramsOf(spectrumBlock(amplitudes, 10.0));
        if (freq < 0) {
            QVERIFY(values.isEmpty());
        } else {
            QCOMPARE(values.size(), 1);
            // The frequency is that of the bin itself and not of the seven-bin group that found
            // it: bin 1000 is reported as 10000 Hz though its group is centred on 997.
            QCOMPARE(values.first(), freq);
        }
    }

    // A band that holds no line centre gives nothing, whichever limit empties it: an upper limit inside the DC
    // lobe or below half a bin, a fixed frequency beyond the spectrum. df 10 Hz, 2049 bins, a line at 5000 Hz.
    void bandLimits_data()
    {
        QTest::addColumn<double>("low"); // -1: off
        QTest::addColumn<double>("high");
        QTest::addColumn<double>("freq"); // -1: no output
        QTest::newRow("upper limit in the DC lobe") << -1.0 << 30.0 << -1.0;
        // 40 Hz is bin 4, the first after the DC lobe, but the lowest line is centred on bin 7 and
        // needs bins up to 10.
        QTest::newRow("upper limit just past the DC lobe") << -1.0 << 40.0 << -1.0;
        QTest::newRow("upper limit below half a bin") << -1.0 << 3.0 << -1.0;
        QTest::newRow("both limits in the DC lobe") << 10.0 << 30.0 << -1.0;
        QTest::newRow("upper limit above the line") << -1.0 << 6000.0 << 5000.0;
        // Equal limits fix the line's centre at bin 500. A band one bin wide could not hold all
        // seven bins of a line, yet this one has to give a result.
        QTest::newRow("fixed at the line") << 5000.0 << 5000.0 << 5000.0;
        // 30000 Hz would be bin 3000, while the last bin is 2048 at 20480 Hz.
        QTest::newRow("fixed beyond the spectrum") << 30000.0 << 30000.0 << -1.0;
        QTest::newRow("lower limit beyond the spectrum") << 30000.0 << -1.0 << -1.0;
    }
    void bandLimits()
    {
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(double, freq);
        SpectralChain c(4096);
        c.enable({"peak_freq"});
        // A limit of -1 in the data means off; the value stored for it is then 0, so the marker
        // never gets into the configuration.
        c.config->lowLimit()->setEnabled(low >= 0);
        c.config->lowLimit()->setValue(std::max(low, 0.0));
        c.config->highLimit()->setEnabled(high >= 0);
        c.config->highLimit()->setValue(std::max(high, 0.0));
        c.build();
        QVector<double> amplitudes(2049, 0.0);
        amplitudes[500] = 1.0;
        // Bin 2045 is the last possible centre, as 2045 + 3 is the last bin. A limit beyond the
        // spectrum that was pulled back to its end would find this line and give an output where
        // none is expected.
        amplitudes[2045] = 0.5;
        const QVector<double> values = c.paramsOf(spectrumBlock(amplitudes, 10.0));
        if (freq < 0) {
            QVERIFY2(values.isEmpty(), qPrintable(QString::number(values.value(0))));
        } else {
            QCOMPARE(values.size(), 1);
            QCOMPARE(values.first(), freq);
        }
    }

    // Spectra without a line or without a usable spacing give nothing at all.
    void noOutput_data()
    {
        QTest::addColumn<int>("bins");
        QTest::addColumn<double>("df");
        QTest::newRow("all zero") << 513 << 10.0;
        QTest::newRow("spacing 0") << 513 << 0.0;
        QTest::newRow("negative spacing") << 513 << -10.0;
        QTest::newRow("spacing not a number") << 513 << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("no bins") << 0 << 10.0;
        // The lowest centre needs bins 4 to 10, so at least 11 bins are necessary to hold one
        // line.
        QTest::newRow("too few bins") << 9 << 10.0;
    }
    void noOutput()
    {
        QFETCH(int, bins);
        QFETCH(double, df);
        SpectralChain c(1024);
        c.enable(Config::paramIds());
        // With a limit in Hz switched on, the band also has to cope with a spacing of zero, below
        // zero or NaN.
        c.config->lowLimit()->setEnabled(true);
        c.build();
        QVector<double> amplitudes(bins, 0.0);
        // The rows with an unusable spacing get a clear line, so the spacing is the one reason for
        // having no output. NaN differs from 10.0 and is included.
        if (df != 10.0 && bins > 100)
            amplitudes[100] = 1.0;
        TstOutputs out(c.spectralInstance());
        c.spectral->processData(HLMapIndex(0), spectrumBlock(amplitudes, df));
        QCOMPARE(out.lists.size(), 0);
    }

    // A stored harmonic count outside 0...200 is used clamped: below, no line range, so THD takes its range maximum
    // and the others their minimum; far above, 200 multiples, and no hang.
    void storedHarmonicCount_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<int>("used");
        QTest::newRow("negative") << -5.0 << 0;
        QTest::newRow("huge") << 1e9 << 200;
    }
    void storedHarmonicCount()
    {
        QFETCH(double, stored);
        QFETCH(int, used);
        SpectralChain c(1024);
        c.enable({"peak_thd", "peak_snr", "peak_enob"});
        // The count is put into the saved JSON and loaded back, so it enters the way a stored
        // configuration does and not through setHarmonicCount().
        QJsonObject json = AxwTest::saved(*c.config);
        QJsonObject spec = json.value("SpecParams").toObject();
        spec.insert("HarmCnt", stored);
        json.insert("SpecParams", spec);
        AcqError err;
        c.config->load(json, err);
        // Loading keeps the number as it was stored; the clamped one is in the settings of the
        // run-time instance, checked below.
        QCOMPARE(c.config->harmonicCount(), int(stored));
        c.build();
        auto *inst = static_cast<HLProcChModuleSpectralFreqChannelInst *>(c.spectralInstance());
        QCOMPARE(inst->settings().harmonicCount, used);
        const QVector<double> values = c.paramsOf(c.spectrumOf(sines(1024, {{1.0, 50}, {0.01, 100}})));
        QCOMPARE(values.size(), 3);
        if (used == 0) {
            // These are the ends of the ranges the parameters start with: the maximum of 100 for
            // THD, the minimum of 0 for SNR and ENOB.
            QCOMPARE(values, (QVector<double>{100, 0, 0}));
        } else {
            // A harmonic of 0.01 on a line of 1.0 is 1 %. The other multiples, folded back many
            // times up to the 200th, add next to nothing. ENOB below follows from the SINAD of 40
            // dB: (40 - 1.76) / 6.02 is about 6.35.
            QVERIFY2(std::abs(values[0] - 1.0) < 1e-3, qPrintable(QString::number(values[0])));
            QVERIFY(values[1] > 100);
            // SINAD is the 2nd multiple's -40 dB.
            QVERIFY2(std::abs(values[2] - (40 - 1.76) / 6.02) < 0.01, qPrintable(QString::number(values[2])));
        }
    }

    // A module with every parameter off builds and computes nothing: no instance, nothing emitted.
    void noEnabledParameter_data()
    {
        QTest::addColumn<QString>("typeId");
        QTest::newRow("spectral parameters") << "SpectralFreqParams";
        QTest::newRow("AC/DC") << "ACDC";
    }
    void noEnabledParameter()
    {
        QFETCH(QString, typeId);
        SpectralChain c(1024);
        // The AC/DC module is added to the same graph and reads the frames directly, so it needs a
        // frame of samples below, while the spectral one needs a spectrum.
        HLConfigProcChModule *config = typeId == "ACDC" ? tstFrameModule(c.f.g.cfg, typeId) : c.config;
        for (HLConfigProcChModuleCalcParam *p : config->calcParams())
            p->setEnabled(false);
        QCOMPARE(config->enabledCalcParamsCount(), 0);
        // spectrumOf() below needs the chain's FFT module, so the chain is built even though the
        // module under test is created separately.
        c.build();
        std::unique_ptr<HLProcChModule> module(HLProcChModule::createModule(config));
        auto *perCh = qobject_cast<HLProcChModuleInstPerCh *>(module.get());
        QVERIFY(perCh);
        // The input keeps its place in the list with a null instance, so indices still match the
        // inputs.
        QCOMPARE(perCh->instances().size(), 1);
        QVERIFY(!perCh->instances().first());
        const HLChannelDataConstPtr input =
            typeId == "ACDC" ? frameBlock(0, 1e-4, sines(1024, {{1.0, 8}})) : c.spectrumOf(sines(1024, {{1.0, 50}}));
        // There is no instance to collect from; the test is that data and a break for a null
        // instance return normally.
        module->processData(HLMapIndex(0), input);
        module->processSegmentBreak(HLMapIndex(0));
    }

    // A script's frames of a sine reach Spectrum and Spectral Parameters through the scheme: per frame the line's
    // amplitude and frequency at the frame's end, no segment breaks after the selector.
    void chainThroughScheme()
    {
        TstChGraph g;
        TstChannel *a =
            g.source(g.dev, QStringLiteral("d"))
                ->add(QStringLiteral("A"), HLConfigChannelDirections::input(), HLChannelDataTypes::analog(), 1e-4);
        HLFrameSelectorTimePeriodicConfig *s = tstPeriodicSelector(g.cfg);
        s->duration()->setCfgPointsMode(true);
        // Duration and period are both 1024 points, so the frames follow each other without gap or
        // overlap.
        s->duration()->setCfgPoints(1024);
        s->period()->setCfgPointsMode(true);
        s->period()->setCfgPoints(1024);
        HLConfigProcChModuleInstPerCh *fft = tstFrameModule(g.cfg, QStringLiteral("FFT"));
        HLConfigProcChModuleInstPerCh *spectral = tstFrameModule(g.cfg, QStringLiteral("SpectralFreqParams"));
        // No parameter is switched on or off in this test, so the two output channels are those on
        // from the start: amplitude first, then frequency.
        QCOMPARE(spectral->channelsSource()->channels().size(), 2);

        HLChannelsDataSource device(1);
        TstExecScheme scheme;
        TstChannelSourceObject object({a}, &device);
        scheme.addObject(&object);
        auto ctx = QSharedPointer<HLExecSchemeCreateCtx>::create();
        scheme.create(&g.cfg, HLExecModes::devAcq(), ctx);
        auto *fftModule = static_cast<HLProcChModuleInstPerCh *>(ctx->procModules.value(fft));
        auto *spectralModule = static_cast<HLProcChModuleInstPerCh *>(ctx->procModules.value(spectral));
        QVERIFY(fftModule && spectralModule);
        // The instances exist only once the scheme is created, and the collectors must be in place
        // before the device sends its first block.
        TstOutputs spectra(fftModule->instances().first());
        TstOutputs params(spectralModule->instances().first());

        // 0.5 s of 2 sin(2 pi 100 df t) in blocks of 25 ms: 4 whole frames.
        const QVector<double> signal = sines(5120, {{2.0, 500}});
        // 20 blocks of 250 samples make 5000, that is four frames of 1024 with 904 samples left
        // over. The frame length is no multiple of 250, so frames are put together across blocks.
        // Dividing by 10 turns samples of 0.1 ms into milliseconds, exactly for steps of 250.
        for (int first = 0; first < 5000; first += 250)
            device.sendData(frameBlock(first / 10, 1e-4, signal.mid(first, 250)));
        QCOMPARE(spectra.lists.size(), 4);
        QCOMPARE(spectra.breaks, 0);
        QCOMPARE(params.lists.size(), 4);
        QCOMPARE(params.breaks, 0);
        for (int f = 0; f < 4; ++f) {
            const HLChannelDataConstList list = params.lists.at(f);
            QCOMPARE(list.size(), 2);
            // The values are stamped with the end of their frame: 102.4 ms for the first, 204.8 ms
            // for the second.
            QCOMPARE(list.at(0)->firstTime(), HLRelTime(qint64(1024 * (f + 1)) * HLRelTime::fromSecs(1e-4).fractCnt()));
            const double amplitude = static_cast<const HLChannelAnalogData *>(list.at(0).data())->samples().first();
            const double freq = static_cast<const HLChannelAnalogData *>(list.at(1).data())->samples().first();
            QVERIFY2(std::abs(amplitude - 2.0) < 1e-9, qPrintable(QString::number(amplitude, 'g', 17)));
            // 500 periods in 5120 samples are 100 in a frame of 1024, so the line lies on bin 100,
            // at 976.5625 Hz.
            QVERIFY2(std::abs(freq - 100 / (1e-4 * 1024)) < 1e-6, qPrintable(QString::number(freq, 'g', 17)));
        }
        TstChGraph::flush();
    }
};

// The class with Q_OBJECT is defined in a source file, so its moc output has to be included below,
// after the class definition.
AXW_TEST_CLASS(TestSpectralModules)
#include "tst_spectralmodules.moc"
