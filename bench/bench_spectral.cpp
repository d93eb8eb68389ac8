// Spectra at run time: 8 channels at 100 kHz in receiver cycles of 25 ms (2500 samples), each cut by a periodic
// frame selector into frames of N samples with period N/2 (50 % overlap), each frame turned into a spectrum
// (4-term Blackman-Harris window, one plan shared by the channels) and measured by Spectral Parameters with all
// seven parameters on. Reports samples per second (one core), times real time and heap allocations per frame.
#include "bench/benchallocs.h"
#include "hl/config/dsp/hlconfigmathwindow.h"
#include "hl/dsp/hlfftplan.h"
#include "hl/exec/blocks/hlchanneldata.h"
#include "hl/exec/blocks/hlchanneldataconnector.h"
#include "hl/proc/hlframeselectortimeperiodic.h"
#include "hl/proc/hlprocchmodulefft.h"
#include "hl/proc/hlprocchmodulespectralfreq.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {
constexpr int channels = 8;
constexpr double rate = 100000.0;
constexpr int cycle = 2500; // samples per channel and receiver cycle (25 ms at 100 kHz)
constexpr qint64 step = HLRelTime::fractInSec / 100000;

// Every parameter on, ratios in dB.
HLProcChModuleSpectralFreqSettings allParameters()
{
    HLProcChModuleSpectralFreqSettings s;
    s.enabled.fill(true);
    for (auto &r : s.ratios)
        r = {true, 0.0, 150.0};
    return s;
}

// One channel: selector → connector → spectrum → spectral parameters.
class Chain final : public HLChannelDataConsumer
{
public:
    Chain(HLFFTPlan *plan, int n)
        : selector(n, qint64(n / 2) * step)
        , connector(&selector)
        , fft(nullptr, plan, rate / n)
        , params(nullptr, allParameters(), HLRelTime(qint64(n / 2) * step))
    {
        connector.addConsumer(0, HLMapIndex(0), this);
        QObject::connect(&fft, &HLChannelsDataSource::chDataReceived, [this](const HLChannelDataConstList &list) {
            params.processData(HLMapIndex(0), list.first());
        });
        QObject::connect(&params, &HLChannelsDataSource::chDataReceived, [this](const HLChannelDataConstList &list) {
            if (!list.isEmpty())
                sum += static_cast<const HLChannelAnalogData *>(list.first().data())->samples().first();
            ++frames;
        });
    }
    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override
    {
        fft.processData(key, block);
    }
    void processSegmentBreak(const HLMapIndex &key) override { fft.processSegmentBreak(key); }

    HLFrameSelectorTimePeriodicChannel selector;
    HLChannelDataConnector connector;
    HLProcChModuleFFTChannelInst fft;
    HLProcChModuleSpectralFreqChannelInst params;
    double sum = 0.0;
    long long frames = 0;
};

// A line at 1 kHz with a little distortion and a ramp of noise-like values, per channel a different amplitude.
QVector<double> cycleSamples(int c, int first)
{
    QVector<double> v(cycle);
    for (int i = 0; i < cycle; ++i) {
        const double t = double(first + i) / rate;
        const double w = 2.0 * 3.14159265358979 * 1000.0 * t;
        v[i] = (1.0 + 0.1 * c) * std::sin(w) + 0.01 * std::sin(2 * w) + 1e-3 * ((first + i) * 7919 % 101 - 50) / 50.0;
    }
    return v;
}

void BM_SelectorSpectrumParams(benchmark::State &state)
{
    const int n = int(state.range(0));
    HLConfigMathWindow window(nullptr); // 4-term Blackman-Harris
    HLFFTPlan plan(window, n);
    if (!plan.isValid()) {
        state.SkipWithError("no FFT plan");
        return;
    }
    std::vector<std::unique_ptr<Chain>> chs;
    // Two cycles of signal per channel, sent alternately and shifted on by the time of a cycle each time.
    std::vector<std::vector<HLChannelDataPtr>> blocks(channels);
    for (int c = 0; c < channels; ++c) {
        chs.push_back(std::make_unique<Chain>(&plan, n));
        for (int k = 0; k < 2; ++k)
            blocks[c].push_back(HLChannelDataPtr(
                new HLChannelAnalogData(HLRelTime(k * cycle * step), HLRelTime(step), cycleSamples(c, k * cycle))));
    }
    int k = 0;
    const unsigned long long allocsBefore = benchAllocations();
    for (auto _ : state) {
        for (int c = 0; c < channels; ++c) {
            chs[c]->selector.processFrameData(blocks[c][k]);
            blocks[c][k]->shiftTime(HLRelTime(2 * cycle * step));
        }
        k ^= 1;
    }
    const unsigned long long allocs = benchAllocations() - allocsBefore;
    long long frames = 0;
    double sum = 0.0;
    for (const auto &ch : chs) {
        frames += ch->frames;
        sum += ch->sum;
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * channels * cycle);
    state.counters["frames"] = double(frames);
    // Samples of all channels per CPU second over the samples the channels produce per second.
    state.counters["x_realtime"] = benchmark::Counter(double(state.iterations()) * channels * cycle / (channels * rate),
                                                      benchmark::Counter::kIsRate);
    if (BENCH_COUNT_ALLOCS && frames > 0)
        state.counters["allocs_per_frame"] = double(allocs) / double(frames);
}
BENCHMARK(BM_SelectorSpectrumParams)->Arg(1024)->Arg(4096)->Arg(65536)->Arg(10007)->Unit(benchmark::kMillisecond);
} // namespace
