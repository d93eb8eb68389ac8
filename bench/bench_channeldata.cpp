// The value layer's hot paths: fan-out of one source's blocks to its consumers (32 channels, 10 consumers
// each) through the connector, which holds its lock for each delivery, against the same walk without a lock; and
// a channel's run-time converters over 1e7 samples against a plain loop doing the same passes.
#include "hl/exec/blocks/hlchanneldata.h"
#include "hl/exec/blocks/hlchanneldataconnector.h"
#include "hl/exec/blocks/hlchanneldataconverter.h"
#include "hl/exec/blocks/hlchannelsdatasource.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {
constexpr int channels = 32;
// With 32 channels this makes 320 deliveries per iteration in both fan-out benchmarks.
constexpr int consumersPerChannel = 10;
// As doubles this is 80 MB, so the passes stream through main memory rather than stay in a typical
// processor cache.
constexpr int samples = 10000000;

class BenchConsumer : public HLChannelDataConsumer
{
public:
    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override
    {
        // Reads both the key and the block, so that a delivery has an observable result and cannot
        // be dropped as dead code.
        sum += key.index() + block->flags();
    }
    qint64 sum = 0;
};

// v * k + b in place.
class BenchConverter : public HLChannelDataConverter
{
public:
    BenchConverter(double k, double b)
        : HLChannelDataConverter(static_cast<HLConfigChannel *>(nullptr))
        , m_k(k)
        , m_b(b)
    {}
    void process(HLChannelData &block, HLErrorTracker *) override
    {
        // The cast is unchecked, so only analog blocks may be passed in.
        QVector<double> &v = static_cast<HLChannelAnalogData &>(block).samples();
        // Taken once before the loop: the non-const data() checks for sharing, which would
        // otherwise be paid per sample.
        double *p = v.data();
        const int n = v.size();
        for (int i = 0; i < n; ++i)
            p[i] = p[i] * m_k + m_b;
    }

private:
    double m_k;
    double m_b;
};

void BM_FanOut(benchmark::State &state)
{
    HLChannelsDataSource source(channels);
    HLChannelDataConnector connector(&source);
    // Sized once and never grown, because the connector is given the addresses of the elements.
    std::vector<BenchConsumer> consumers(consumersPerChannel);
    for (int ch = 0; ch < channels; ++ch) {
        for (BenchConsumer &c : consumers)
            connector.addConsumer(ch, HLMapIndex(ch), &c);
    }
    HLChannelDataConstList list;
    // A block's place in the list is its channel number, so block 5 goes to the consumers of
    // channel 5.
    for (int ch = 0; ch < channels; ++ch)
        list.append(HLChannelDataConstPtr(new HLChannelAnalogData(HLRelTime(), HLRelTime(1000), QVector<double>(64))));
    for (auto _ : state)
        connector.processData(list);
    benchmark::DoNotOptimize(consumers.front().sum);
    // Counts deliveries, as BM_FanOutUnlocked does, so the two rates compare directly.
    state.SetItemsProcessed(state.iterations() * channels * consumersPerChannel);
}
BENCHMARK(BM_FanOut);

// The connector's walk over the same registrations, without its lock.
void BM_FanOutUnlocked(benchmark::State &state)
{
    struct Registration
    {
        HLChannelDataConsumer *consumer;
        // Each key is its own heap object, so the walk follows one more pointer per delivery.
        std::unique_ptr<HLMapIndex> key;
    };
    std::vector<BenchConsumer> consumers(consumersPerChannel);
    std::vector<std::vector<Registration>> registrations(channels);
    for (int ch = 0; ch < channels; ++ch) {
        for (BenchConsumer &c : consumers)
            registrations[size_t(ch)].push_back(Registration{&c, std::make_unique<HLMapIndex>(ch)});
    }
    HLChannelDataConstList list;
    for (int ch = 0; ch < channels; ++ch)
        list.append(HLChannelDataConstPtr(new HLChannelAnalogData(HLRelTime(), HLRelTime(1000), QVector<double>(64))));
    for (auto _ : state) {
        for (int i = 0; i < channels; ++i) {
            const std::vector<Registration> &channel = registrations[size_t(i)];
            const size_t count = channel.size();
            for (size_t j = 0; j < count; ++j) {
                // No null consumer is registered here; the test is part of the walk being timed.
                if (HLChannelDataConsumer *c = channel[j].consumer)
                    c->processData(*channel[j].key, list.at(i));
            }
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(consumers.front().sum);
    state.SetItemsProcessed(state.iterations() * channels * consumersPerChannel);
}
BENCHMARK(BM_FanOutUnlocked);

// Pairs of factor and offset, applied in order: 0.25 becomes 0.5, then 1.5, then -2.25. A full
// round lowers a sample by 2.5, so values carried from one iteration to the next drift slowly and
// do not blow up.
const double coefs[3][2] = {{2.0, 0.0}, {1.0, 1.0}, {0.5, -3.0}};

void BM_ConverterList(benchmark::State &state)
{
    std::vector<std::unique_ptr<HLChannelDataConverter>> list;
    for (const auto &c : coefs)
        list.push_back(std::make_unique<BenchConverter>(c[0], c[1]));
    HLChannelAnalogData block(HLRelTime(), HLRelTime(1000), QVector<double>(samples, 0.25));
    for (auto _ : state) {
        // The virtual call is made once per pass over the block, not per sample, so three calls
        // are spread over 1e7 samples each.
        for (const auto &c : list)
            c->process(block, nullptr);
        benchmark::ClobberMemory();
    }
    // Counts samples, not passes: an iteration reports 1e7 items for 3e7 multiply-adds.
    state.SetItemsProcessed(state.iterations() * samples);
}
BENCHMARK(BM_ConverterList)->Unit(benchmark::kMillisecond);

void BM_PlainLoop(benchmark::State &state)
{
    QVector<double> v(samples, 0.25);
    for (auto _ : state) {
        // One full pass per pair, as the converter list does; merging the three steps per sample
        // would cut the memory traffic and spoil the comparison.
        for (const auto &c : coefs) {
            double *p = v.data();
            for (int i = 0; i < samples; ++i)
                p[i] = p[i] * c[0] + c[1];
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * samples);
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond);

} // namespace
