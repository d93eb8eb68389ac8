// The spectrum graph: the decibel conversion of 32768 bins against a bare 20 log10 loop (the counter "ratio"), the
// spectra one trace takes per second from setSpectrum to its graph's data, and the data viewer's way from one
// loaded frame of 65536 samples to the drawn spectrum (the FFT, the conversion and the hand-over; no disk read).
#include "app/axwregistration.h"
#include "bench/benchmain.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/dataview/hldataviewplugins.h"
#include "hl/dataview/model/hlconfigdataviewctl.h"
#include "hl/dataview/model/hlspectrumgraphconfig.h"
#include "hl/dataview/spectrumgraph/hlspectrumgraphchannel.h"
#include "hl/dataview/spectrumgraph/hlspectrumgraphloaderset.h"
#include "hl/dataview/spectrumgraph/hlspectrumgraphplot.h"
#include "hl/dsp/hlfftplan.h"
#include "hl/exec/views/hlexecmode.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestdsp.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {
QVector<double> amplitudes(int n)
{
    QVector<double> a(n);
    for (int i = 0; i < n; ++i)
        a[i] = 1.0 + std::abs(std::sin(i * 0.37)) * 2.0;
    return a;
}

HLChannelDataConstPtr spectrumBlock(const QVector<double> &a, qint64 t)
{
    return HLChannelDataConstPtr(new HLChannelSpectrumData(HLRelTime(t), HLRelTime(t), HLRelTime(t + 1), 1.0,
                                                           2 * (a.size() - 1), DspWindowParams{}, a,
                                                           QVector<double>(a.size(), 0.0)));
}

// Both loops in turn; the iteration time is the conversion's.
void BM_DecibelsAgainstBareLog10(benchmark::State &state)
{
    const QVector<double> a = amplitudes(int(state.range(0)));
    const QString maxSig = HLSpectrumGraphDbScaleZeroPointTypes::maxSignal().id();
    std::vector<double> conversion, bare;
    std::vector<double> out(std::size_t(a.size()));
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const QVector<QCPGraphData> points = HLSpectrumGraphChannel::points(a, 1.0, true, maxSig, 0.0, 10.0);
        benchmark::DoNotOptimize(points.constData());
        const double convNs = double(t.nsecsElapsed());
        t.restart();
        double r = 0.0;
        for (const double v : a)
            r = std::max(r, v);
        for (int i = 0; i < a.size(); ++i)
            out[std::size_t(i)] = 20.0 * std::log10(a.at(i) / r);
        benchmark::DoNotOptimize(out.data());
        bare.push_back(double(t.nsecsElapsed()));
        conversion.push_back(convNs);
        state.SetIterationTime(convNs * 1e-9);
    }
    std::sort(conversion.begin(), conversion.end());
    std::sort(bare.begin(), bare.end());
    const double c = conversion[conversion.size() / 2];
    const double b = bare[bare.size() / 2];
    state.counters["conversion_us"] = c / 1000.0;
    state.counters["bare_log10_us"] = b / 1000.0;
    state.counters["ratio"] = b > 0 ? c / b : 0;
}
BENCHMARK(BM_DecibelsAgainstBareLog10)->Arg(32768)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A spectrum graph of one device spectrum channel.
struct GraphFixture
{
    explicit GraphFixture(const HLExecMode &mode)
    {
        g.source(g.dev, "d1", {})->add("S", HLConfigChannelDirections::input(), HLChannelDataTypes::spectrum(), 1.0);
        TstChGraph::flush();
        auto *ctl = dynamic_cast<HLConfigDataviewCtl *>(g.cfg.module(HLConfig::moduleDataview()));
        AcqError err;
        auto *graph = qobject_cast<HLSpectrumGraphConfig *>(
            ctl->defaultDataview()
                ->windows()
                .first()
                ->pages()
                .first()
                ->layout()
                ->addNewElement(
                    HLPluginFamily<HLVisualElementPlugin>::instance().find(HLDataviewPlugins::spectrumGraphId()), err)
                ->elementConfig());
        graph->input()->load(QJsonObject{{"Ref", QJsonObject{{"TypeKey", "All"}}}}, err);
        TstChGraph::flush();
        plot = std::make_unique<HLSpectrumGraphPlot>();
        plot->resize(640, 400);
        plot->setConfig(*graph, &mode);
        trace = plot->traces().first();
    }
    TstChGraph g;
    std::unique_ptr<HLSpectrumGraphPlot> plot;
    HLSpectrumGraphChannel *trace = nullptr;
};

// One spectrum of range(0) bins in decibels from setSpectrum to the graph's data, as the GUI pass takes it.
void BM_SpectraToGraph(benchmark::State &state)
{
    GraphFixture f(HLExecModes::devAcq());
    const QVector<double> a = amplitudes(int(state.range(0)));
    qint64 t = 0;
    for (auto _ : state) {
        f.trace->setSpectrum(spectrumBlock(a, ++t));
        f.trace->processNewDataQueue();
    }
    state.counters["spectra_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SpectraToGraph)->Arg(2049)->Arg(32769)->Unit(benchmark::kMicrosecond);

// The data viewer: one frame of range(0) samples handed to a loader as the stored reader delivers it, transformed
// under a Hann window, converted and drawn.
void BM_ViewerFrameToDraw(benchmark::State &state)
{
    const int n = int(state.range(0));
    GraphFixture f(HLExecModes::dataView());
    const std::unique_ptr<HLFFTPlan> plan = AxwTest::makeFFTPlan(QStringLiteral("win_hanning"), n);
    const HLConfigChannel *source = f.g.sources.first()->ch(0);
    HLSpectrumGraphStorageLoaderChannel loader(f.trace, source, plan.get(), 1.0 / n);
    QVector<double> samples(n);
    for (int i = 0; i < n; ++i)
        samples[i] = std::sin(2 * M_PI * 50.0 * i / n);
    qint64 t = 0;
    for (auto _ : state) {
        t += 1000 * n;
        loader.load(HLRelTime(t));
        loader.processData(HLMapIndex(0),
                           HLChannelDataConstPtr(new HLChannelAnalogData(HLRelTime(t), HLRelTime(1), samples)));
        f.trace->processNewDataQueue();
    }
}
BENCHMARK(BM_ViewerFrameToDraw)->Arg(65536)->Unit(benchmark::kMillisecond);

const AxwBenchHooks hooks([] {
    axwRegisterAll();
    tstRegisterChTypes();
    return true;
});
} // namespace
