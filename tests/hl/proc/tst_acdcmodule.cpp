/*
 * Feeds computed frames to an AC/DC module and compares what its instances emit with values worked
 * out by hand. ACDCFixture builds the configuration and the module, frameBlock wraps samples in a
 * timed block, and a TstOutputs on one instance collects the emitted lists and segment breaks. The
 * tests attach it before the first processData call and read it afterwards through close, which
 * also accepts NaN and infinity as expected results. The last test puts several frame sizes into
 * one module to see which resources its inputs share.
 */
#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/config/proc/hlprocchmoduleacdcconfig.h"
#include "hl/dsp/dspwindow.h"
#include "hl/proc/hlprocchmoduleacdc.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestframes.h"
#include "tests/hl/proc/proctestoutputs.h"

#include <cmath>
#include <limits>
#include <memory>

namespace {
using Config = HLProcChModuleACDCConfig;

const double pi = std::acos(-1.0);
const double notANumber = std::numeric_limits<double>::quiet_NaN();

// n samples of c + a·sin over periods whole periods.
QVector<double> offsetSine(int n, double c, double a, int periods)
{
    // The point i = n is left out because it would repeat i = 0, so the mean is c and the RMS
    // about it a / sqrt(2). With 1024 samples and 8 periods, a period takes 128 samples and its
    // extremes fall on samples 32 and 96, so the peak is a up to rounding.
    QVector<double> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = c + a * std::sin(2 * pi * periods * i / n);
    return v;
}

HLChannelDataConstPtr frameBlock(qint64 firstMs, const QVector<double> &samples)
{
    return HLChannelDataConstPtr(
        new HLChannelAnalogData(HLRelTime::fromMs(firstMs), HLRelTime::fromSecs(1e-4), samples));
}

// An AC/DC module over framed inputs of the given sizes (10 kHz, frames 50 ms apart) with only the given
// parameters enabled, built through the registry.
struct ACDCFixture
{
    ACDCFixture(const QList<int> &sizes, const QStringList &params)
    {
        // A size of 0 is passed on unchanged; windowsByFrameSize needs it for an input without a
        // frame.
        for (int i = 0; i < sizes.size(); ++i)
            f.addFramed(QStringLiteral("F%1").arg(i), sizes.at(i), 1e-4);
        config = tstFrameModule(f.g.cfg, QStringLiteral("ACDC"));
        for (const HLConfigProcChModuleCalcParamPlugin *kind : config->calcParamPlugins()) {
            // A kind the configuration does not hold yet is added first, so that it can be looked
            // up and switched below. Kinds not named in params are switched off explicitly,
            // whatever their default.
            if (!config->findCalcParam(kind->paramId())) {
                AcqError err;
                config->addCalcParam(kind->createParam(config), err);
            }
            config->findCalcParam(kind->paramId())->setEnabled(params.contains(kind->paramId()));
        }
        module.reset(HLProcChModule::createModule(config));
        acdc = qobject_cast<HLProcChModuleACDC *>(module.get());
    }
    // The module was built on config, which belongs to the graph in f, so it has to go before f
    // does.
    ~ACDCFixture() { module.reset(); }

    TstFramedGraph f;
    HLConfigProcChModuleInstPerCh *config = nullptr;
    std::unique_ptr<HLProcChModule> module;
    HLProcChModuleACDC *acdc = nullptr;
};

bool close(double actual, double expected)
{
    // NaN compares unequal to itself, so an expected NaN needs its own test.
    if (std::isnan(expected))
        return std::isnan(actual);
    // The difference of two equal infinities is NaN and would fail the tolerance below; equality
    // also checks the sign.
    if (std::isinf(expected))
        return actual == expected;
    // The tolerance is absolute up to 1 and relative above it: an expected 300 may be off by 3e-7,
    // an expected 0 by 1e-9.
    return std::abs(actual - expected) <= 1e-9 * std::max(1.0, std::abs(expected));
}
} // namespace

class TestACDCModule : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    // Every parameter of one frame, in parameter order, each at the frame's end time one frame period apart.
    void values_data()
    {
        QTest::addColumn<QVector<double>>("frame");
        QTest::addColumn<QVector<double>>("expected"); // empty: nothing emitted
        const double a = 2.0;
        const double c = 5.0;
        const double rms = a / std::sqrt(2.0);
        QTest::newRow("constant") << QVector<double>(1024, 3.5) << QVector<double>{3.5, 0, 0, 0, 0, 0};
        // With c = 5 and a = 2 this expects 5, 1.414, 2, 4, 28.28 % and 40 %.
        QTest::newRow("sine about an offset")
            << offsetSine(1024, c, a, 8) << QVector<double>{c, rms, a, 2 * a, rms / c * 100, a / c * 100};
        // The last two values divide by the signed mean, so they turn negative with it: -28.28 %
        // and -40 %.
        QTest::newRow("negative offset") << offsetSine(1024, -c, a, 8)
                                         << QVector<double>{-c, rms, a, 2 * a, -rms / c * 100, -a / c * 100};
        // Both factors become 0 / 0 here, and the NaN is emitted rather than replaced or left out.
        QTest::newRow("zero frame") << QVector<double>(1024, 0.0)
                                    << QVector<double>{0, 0, 0, 0, notANumber, notANumber};
        // The windowed values take the first 1024 samples, the peaks all of them.
        QVector<double> longer(1024, 1.0);
        longer << 4.0 << -1.0;
        // The first 1024 samples give mean 1 and RMS 0. The peak is max(|4 - 1|, |-1 - 1|) = 3,
        // peak to peak is 4 - (-1) = 5, and the peak factor is 3 / 1 * 100 = 300.
        QTest::newRow("longer block") << longer << QVector<double>{1, 0, 3, 5, 0, 300};
        // One sample less than the frame size gives no output at all, not a partial result.
        QTest::newRow("short block") << QVector<double>(1023, 1.0) << QVector<double>{};
        const QVector<double> allNaN(6, notANumber);
        // Comparisons with NaN are false, so a running minimum or maximum may keep or skip one
        // depending on where it stands. The first, second and last positions must all turn the six
        // values into NaN.
        for (int at : {0, 1, 1023}) {
            QVector<double> withNaN(1024, 1.0);
            withNaN[at] = notANumber;
            QTest::addRow("not a number at %d", at) << withNaN << allNaN;
        }
    }
    void values()
    {
        QFETCH(QVector<double>, frame);
        QFETCH(QVector<double>, expected);
        ACDCFixture m({1024}, Config::paramIds());
        QVERIFY(m.acdc);
        TstOutputs out(m.acdc->instances().first());
        m.module->processData(HLMapIndex(0), frameBlock(20, frame));
        // The break has to be passed on even for the short block, which emits no list.
        m.module->processSegmentBreak(HLMapIndex(0));
        QCOMPARE(out.breaks, 1);
        if (expected.isEmpty()) {
            QCOMPARE(out.lists.size(), 0);
            return;
        }
        QCOMPARE(out.lists.size(), 1);
        const HLChannelDataConstList blocks = out.lists.first();
        QCOMPARE(blocks.size(), Config::ParamCount);
        // The stamp counts from the block's real length in ticks: 1024 samples after 20 ms give
        // 122.4 ms, the longer block of 1026 gives 122.6 ms.
        const HLRelTime end = HLRelTime::fromMs(20) + HLRelTime(frame.size() * HLRelTime::fromSecs(1e-4).fractCnt());
        for (int p = 0; p < Config::ParamCount; ++p) {
            const auto *b = dynamic_cast<const HLChannelAnalogData *>(blocks.at(p).data());
            QVERIFY(b && b->count() == 1);
            QCOMPARE(b->firstTime(), end);
            QCOMPARE(b->dt(), HLRelTime::fromMs(50));
            const double v = b->samples().first();
            QVERIFY2(close(v, expected.at(p)), qPrintable(QStringLiteral("%1: %2, expected %3")
                                                              .arg(Config::paramIds().at(p))
                                                              .arg(v, 0, 'g', 17)
                                                              .arg(expected.at(p), 0, 'g', 17)));
        }
    }

    // Only the parameters enabled, in parameter order, one list per frame.
    void enabledOnly_data()
    {
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<QVector<double>>("frame");
        QTest::addColumn<QVector<double>>("expected");
        QVector<double> square(1024, 1.0);
        for (int i = 512; i < 1024; ++i)
            square[i] = -3.0;
        // Half the frame is 1 and half is -3, so the span is 1 - (-3) = 4.
        QTest::newRow("peak to peak") << QStringList{"peak_to_peak"} << square << QVector<double>{4};
        // The names are given in reverse on purpose: the peak 1 still comes before the factor 1 /
        // 2 * 100 = 50.
        QTest::newRow("factors") << QStringList{"pulseFactorPeak", "ac_peak"} << offsetSine(1024, 2, 1, 8)
                                 << QVector<double>{1, 50};
    }
    void enabledOnly()
    {
        QFETCH(QStringList, params);
        QFETCH(QVector<double>, frame);
        QFETCH(QVector<double>, expected);
        ACDCFixture m({1024}, params);
        TstOutputs out(m.acdc->instances().first());
        for (int f = 0; f < 3; ++f)
            m.module->processData(HLMapIndex(0), frameBlock(50 * f, frame));
        QCOMPARE(out.lists.size(), 3);
        for (int f = 0; f < 3; ++f) {
            const QVector<double> values = out.values(f);
            // The sizes must agree before the loop below indexes expected by the positions in
            // values.
            QCOMPARE(values.size(), expected.size());
            for (int p = 0; p < values.size(); ++p) {
                QVERIFY2(close(values.at(p), expected.at(p)),
                         qPrintable(QStringLiteral("%1: %2").arg(p).arg(values.at(p), 0, 'g', 17)));
            }
        }
    }

    // One window per frame size, a work buffer as long as the largest frame; an input without a positive frame size
    // gets neither window nor instance, and the inputs after it keep their own windows and values.
    void windowsByFrameSize()
    {
        ACDCFixture m({1000, 0, 1000, 2048}, {"dc", "ac"});
        QCOMPARE(m.config->input()->channels().size(), 4);
        QCOMPARE(m.acdc->windowCount(), 2);
        QCOMPARE(m.acdc->workSize(), 2048);
        QVERIFY(!m.acdc->windowOfInput(1));
        // The list keeps an empty place for input 1, so instance numbers still match input
        // numbers.
        QVERIFY(!m.acdc->instances().at(1));
        // Equal frame sizes share one window object, hence two windows for three usable inputs.
        QCOMPARE(m.acdc->windowOfInput(0), m.acdc->windowOfInput(2));
        QCOMPARE(dsp_window_size(m.acdc->windowOfInput(0)), 1000);
        QCOMPARE(dsp_window_size(m.acdc->windowOfInput(3)), 2048);

        const int sizes[] = {1000, 0, 1000, 2048};
        // Each input's offset is its own number, so data routed to a wrong instance would show in
        // the mean. The RMS is 1.5 / sqrt(2) = 1.061 for all three.
        for (int i : {0, 2, 3}) {
            TstOutputs out(m.acdc->instances().at(i));
            m.module->processData(HLMapIndex(i), frameBlock(0, offsetSine(sizes[i], i, 1.5, 10)));
            const QVector<double> values = out.values(0);
            QCOMPARE(values.size(), 2);
            QVERIFY2(close(values[0], i) && close(values[1], 1.5 / std::sqrt(2.0)),
                     qPrintable(QStringLiteral("input %1: %2, %3").arg(i).arg(values[0]).arg(values[1])));
        }
        // Nothing is compared here: data for the input without an instance only has to be taken
        // without a crash.
        m.module->processData(HLMapIndex(1), frameBlock(0, QVector<double>(10, 1.0)));
    }
};

AXW_TEST_CLASS(TestACDCModule)
#include "tst_acdcmodule.moc"
