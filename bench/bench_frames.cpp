// Frames at run time: 8 channels at 100 kHz in receiver cycles of 25 ms (2500 samples), each cut by a periodic
// frame selector into frames of N = 1000 with period P = N/2 and averaged, the frames reaching the average
// through the scheme's connector. Compared with a plain loop that copies the same samples into the same frames
// and averages them. Reports samples per second (one core) and heap allocations per frame.
#include "bench/benchallocs.h"
#include "hl/exec/blocks/hlchanneldata.h"
#include "hl/exec/blocks/hlchanneldataconnector.h"
#include "hl/proc/hlframeselectortimeperiodic.h"
#include "hl/proc/hlprocchmoduleavg.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {
constexpr int channels = 8;
constexpr int cycle = 2500;      // samples per channel and receiver cycle (25 ms at 100 kHz)
constexpr int frameSize = 1000;  // N
constexpr int framePeriod = 500; // P, in samples
constexpr qint64 step = HLRelTime::fractInSec / 100000;

// Routes the frames of one channel to an average instance, as the per-channel module does.
class BenchAvg final : public HLChannelDataConsumer
{
public:
    BenchAvg()
        : inst(nullptr, frameSize, HLRelTime(framePeriod * step))
    {
        QObject::connect(&inst, &HLChannelsDataSource::chDataReceived, [this](const HLChannelDataConstList &list) {
            sum += static_cast<const HLChannelAnalogData *>(list.first().data())->samples().first();
            ++frames;
        });
    }
    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override
    {
        inst.processData(key, block);
    }
    void processSegmentBreak(const HLMapIndex &key) override { inst.processSegmentBreak(key); }

    HLProcChModuleAvgChannelInst inst;
    double sum = 0.0;
    long long frames = 0;
};

QVector<double> cycleSamples()
{
    QVector<double> v(cycle);
    for (int i = 0; i < cycle; ++i)
        v[i] = (i % 97) * 0.01;
    return v;
}

void BM_SelectorAverage(benchmark::State &state)
{
    struct Channel
    {
        Channel()
            : selector(frameSize, framePeriod * step)
            , connector(&selector)
        {
            connector.addConsumer(0, HLMapIndex(0), &avg);
        }
        HLFrameSelectorTimePeriodicChannel selector;
        HLChannelDataConnector connector;
        BenchAvg avg;
    };
    std::vector<std::unique_ptr<Channel>> chs;
    std::vector<HLChannelDataPtr> blocks;
    for (int c = 0; c < channels; ++c) {
        chs.push_back(std::make_unique<Channel>());
        blocks.push_back(HLChannelDataPtr(new HLChannelAnalogData(HLRelTime(), HLRelTime(step), cycleSamples())));
    }
    const unsigned long long allocsBefore = benchAllocations();
    for (auto _ : state) {
        for (int c = 0; c < channels; ++c) {
            chs[c]->selector.processFrameData(blocks[c]);
            // The next cycle's block: the same samples 25 ms later.
            blocks[c]->shiftTime(HLRelTime(cycle * step));
        }
    }
    const unsigned long long allocs = benchAllocations() - allocsBefore;
    long long frames = 0;
    double sum = 0.0;
    for (const auto &ch : chs) {
        frames += ch->avg.frames;
        sum += ch->avg.sum;
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * channels * cycle);
    state.counters["frames"] = double(frames);
    if (BENCH_COUNT_ALLOCS && frames > 0)
        state.counters["allocs_per_frame"] = double(allocs) / double(frames);
}
BENCHMARK(BM_SelectorAverage);

// The same samples copied into the same overlapping frames and averaged, without blocks or signals.
void BM_PlainCopyAverage(benchmark::State &state)
{
    const QVector<double> in = cycleSamples();
    std::vector<std::vector<double>> history(channels, std::vector<double>(frameSize + cycle));
    std::vector<double> frame(frameSize);
    std::vector<int> fill(channels, 0);
    double sum = 0.0;
    long long frames = 0;
    for (auto _ : state) {
        for (int c = 0; c < channels; ++c) {
            // A channel keeps the last frame's worth of samples and appends the cycle's.
            std::vector<double> &h = history[c];
            std::memcpy(h.data() + fill[c], in.constData(), sizeof(double) * cycle);
            int have = fill[c] + cycle;
            int start = 0;
            for (; start + frameSize <= have; start += framePeriod) {
                std::memcpy(frame.data(), h.data() + start, sizeof(double) * frameSize);
                double s = 0.0;
                for (double v : frame)
                    s += v;
                sum += s / frameSize;
                ++frames;
            }
            fill[c] = have - start;
            std::memmove(h.data(), h.data() + start, sizeof(double) * size_t(fill[c]));
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * channels * cycle);
    state.counters["frames"] = double(frames);
}
BENCHMARK(BM_PlainCopyAverage);
} // namespace
