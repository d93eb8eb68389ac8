// Generator signals and the synchronous output path.
//
// BM_SignalKind: points per second one generator of each kind yields.
// BM_StreamPath: the stream thread's work per block at 1 MHz with two DAC channels and one digital word:
// generating and packing 200 ms blocks into reused buffers. The counter "x_realtime" is how many
// times faster than the output plays it; the engine needs at least 20 on one core.

#include "acq/devices/output/acqdevoutsyncgenerator.h"
#include "acq/devices/signals/acqanalogsignalmultipointconfig.h"
#include "acq/devices/signals/acqanalogsignals.h"
#include "acq/devices/signals/acqanalogsignaltimeseqconfig.h"
#include "acq/devices/signals/acqdiscretesignalmultipointconfig.h"
#include "acq/devices/signals/acqdiscretesignals.h"
#include "acq/devices/signals/acqsignalgenerator.h"
#include "acq/devices/signals/acqsignaltype.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr double outFreq = 1000000;
constexpr int blockPoints = 200000; // 200 ms at 1 MHz

// A configuration of the kind at index i of the kind list, with parameters that exercise its generator.
std::unique_ptr<Acq::SignalConfig> makeSignal(int i)
{
    const Acq::SignalType *type = Acq::SignalTypes::all().at(i);
    std::unique_ptr<Acq::SignalConfig> cfg(type->createConfig());
    if (auto *mp = dynamic_cast<Acq::AnalogSignalMultiPointConfig *>(cfg.get())) {
        for (int p = 0; p <= 10; ++p)
            mp->addPoint(p, p % 3, Acq::AnalogSignalMultiPointConnectors::linear());
    } else if (auto *seq = dynamic_cast<Acq::AnalogSignalTimeSeqConfig *>(cfg.get())) {
        Acq::AnalogSignalSinConfig sine;
        Acq::AnalogSignalRampConfig ramp;
        seq->addStep(&sine, 3);
        seq->addStep(&ramp, 2);
    } else if (auto *pulse = dynamic_cast<Acq::DiscreteSignalPulseConfig *>(cfg.get())) {
        pulse->setFreq(1000);
        pulse->setDuty(0.3);
    } else if (auto *burst = dynamic_cast<Acq::DiscreteSignalSinglePulseBurstConfig *>(cfg.get())) {
        burst->setPulsesCount(1000000);
    } else if (auto *dmp = dynamic_cast<Acq::DiscreteSignalMultiPointConfig *>(cfg.get())) {
        for (int p = 0; p <= 10; ++p)
            dmp->addPoint(p * 0.1, p % 2);
    }
    cfg->setGenParams(cfg->signalFreq(), outFreq);
    return cfg;
}

void BM_SignalKind(benchmark::State &state)
{
    const int kind = int(state.range(0));
    const auto cfg = makeSignal(kind);
    state.SetLabel((cfg->type()->classId() + QLatin1Char('/') + cfg->type()->typeId()).toStdString());
    std::unique_ptr<Acq::SignalGenerator> gen(cfg->createGenerator());
    gen->reset();
    constexpr int n = 1 << 16;
    std::vector<double> out(n);
    auto *analog = dynamic_cast<Acq::AnalogSignalGenerator *>(gen.get());
    auto *discrete = dynamic_cast<Acq::DiscreteSignalGenerator *>(gen.get());
    for (auto _ : state) {
        if (analog) {
            for (int j = 0; j < n; ++j)
                out[j] = analog->nextValue();
        } else {
            for (int j = 0; j < n; ++j)
                out[j] = discrete->nextValue();
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SignalKind)->DenseRange(0, 10);

void BM_StreamPath(benchmark::State &state)
{
    Acq::AnalogSignalSinConfig sine;
    sine.setFreq(1234);
    Acq::AnalogSignalRampConfig ramp;
    ramp.setFreq(1000);
    Acq::DiscreteSignalPulseConfig pulse(2000, 0.5);
    Acq::DiscreteSignalConstConfig high(true);
    const Acq::DevOutSyncGenerator::SignalList dacs = {QSharedPointer<Acq::SignalConfig>(sine.clone()),
                                                       QSharedPointer<Acq::SignalConfig>(ramp.clone())};
    const Acq::DevOutSyncGenerator::SignalList digs = {QSharedPointer<Acq::SignalConfig>(pulse.clone()),
                                                       QSharedPointer<Acq::SignalConfig>(high.clone())};
    for (const auto &s : dacs + digs)
        s->setGenParams(s->signalFreq(), outFreq);
    Acq::DevOutSyncGenerator gen(dacs, {0, 1}, digs, {0, 5}, nullptr);
    gen.reset();
    std::vector<double> dac;
    std::vector<quint32> dig;
    AcqError err;
    for (auto _ : state) {
        gen.generate(blockPoints, dac, dig, err);
        benchmark::DoNotOptimize(dac.data());
        benchmark::DoNotOptimize(dig.data());
    }
    state.SetItemsProcessed(state.iterations() * blockPoints);
    state.counters["x_realtime"] =
        benchmark::Counter(double(state.iterations()) * blockPoints / outFreq, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StreamPath)->Unit(benchmark::kMillisecond);

} // namespace
