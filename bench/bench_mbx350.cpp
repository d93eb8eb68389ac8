// MBX350 data path at 8 x 78125 Hz in 24-bit format: frame receiver, the module's processing and one SP40
// correction per channel over ten simulated seconds, the simulated crate clock running as fast as asked.
// Reports CPU seconds spent per second of data (the simulated module's word generation included).
#include "acq/mbx/mbx350/acqmbx350.h"
#include "acq/mbx/mbx350/acqmbx350config.h"
#include "acq/sp40/acqsp40.h"
#include "acq/sp40/acqsp40typeinfo.h"
#include "bench/benchmbx.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Measures the CPU cost of acquiring eight channels and correcting each with its own SP40 object.
// Blocks arrive with the channels interleaved, are split into one vector per channel, and each
// vector is passed to that channel's sensor. The module and the sensors are set up once and serve
// all iterations; only the acquisition is started and stopped in each. Receiving, splitting and
// correcting all count as CPU time.
const char *const rig = R"({ "servers": [ { "crates": [ { "serial": "BENCH", "type": 30, "modules": [
    { "slot": 1, "type": "MBX350", "serial": "350-B", "channels": [
        { "channel": 0, "type": "sine", "amplitude": 5.0, "frequency": 100.0 },
        { "channel": 1, "type": "const", "value": 1.0 },
        { "channel": 2, "type": "sine", "amplitude": 1.0, "frequency": 3000.0 },
        { "channel": 3, "type": "const", "value": -2.0 },
        { "channel": 4, "type": "sine", "amplitude": 0.5, "frequency": 50.0 },
        { "channel": 5, "type": "noise", "amplitude": 0.1, "seed": 7 },
        { "channel": 6, "type": "ramp", "from": -1, "to": 1, "period": 0.5 },
        { "channel": 7, "type": "sine", "amplitude": 8.0, "frequency": 10000.0 } ] } ] } ] } ] })";

void BM_Mbx350Sp40(benchmark::State &state)
{
    QSharedPointer<Acq::MBX350> mod = openBenchModule<Acq::MBX350>(state, rig, 1);
    if (!mod)
        return;
    AcqError err;
    Acq::MBX350Config cfg;
    for (int ch = 0; ch < 8; ++ch)
        cfg.mbx350AdcConfig()->adcSetChEnabled(ch, true);
    cfg.mbx350AdcConfig()->adcSetFreqCode(0);
    cfg.mbx350AdcConfig()->adcSetDataFormat(Acq::MBXIcpAdcConfig::Fmt24);
    cfg.update();
    mod->configure(QSharedPointer<const Acq::DeviceConfig>(cfg.clone()), err);
    if (!err.isSuccess()) {
        state.SkipWithError(qPrintable(err.text()));
        return;
    }
    // One object per channel, started before the first block, so the successive blocks of a
    // channel pass through the same object in order. The vector owns them until the function
    // returns.
    std::vector<std::unique_ptr<Acq::SP40>> sensors;
    for (int ch = 0; ch < 8; ++ch) {
        sensors.push_back(std::make_unique<Acq::SP40>(&Acq::SP40TypeInfo::typeInfoI5_1()));
        sensors.back()->start(err);
    }

    const double freq = mod->config()->adcConfig()->adcChFreq();
    // The rate is per channel, hence the factor 8: at 78125 Hz ten seconds are 6,250,000 values.
    const qint64 total = qint64(freq * 10.0) * 8;
    // 78125 Hz gives 7812.5 scans in 0.1 s, rounded up so that a block holds whole scans: 62,504
    // values. A hundred full blocks make 6,250,400, slightly past the total.
    const int block = 8 * 7813; // 0.1 s
    QVector<double> buf(block);
    // Kept outside the loop so the vectors are reused from block to block; each is resized to the
    // scans just received.
    std::vector<QVector<double>> channels(8);
    double cpu = 0;
    double dataSecs = 0;
    for (auto _ : state) {
        mod->adcStart(err);
        const double t0 = cpuSeconds();
        qint64 got = 0;
        while (got < total && err.isSuccess()) {
            int received = 0;
            mod->adcGetData(buf.data(), block, 0, 1000, &received, err);
            got += received;
            const int scans = received / 8;
            for (int ch = 0; ch < 8; ++ch) {
                QVector<double> &v = channels[size_t(ch)];
                v.resize(scans);
                // Values lie scan by scan, so channel 3 of scan 2 is at index 8 * 2 + 3 = 19.
                for (int i = 0; i < scans; ++i)
                    v[i] = buf[8 * i + ch];
                sensors[size_t(ch)]->process(v, err);
            }
        }
        cpu += cpuSeconds() - t0;
        // Divides by 8 first because the frequency counts scans: 6,250,400 values are 781,300
        // scans, or about 10.0006 s. The rate counter below multiplies by 8 to get back to values.
        dataSecs += double(got) / 8 / freq;
        mod->adcStop(err);
        if (!err.isSuccess()) {
            state.SkipWithError(qPrintable(err.text()));
            break;
        }
        benchmark::DoNotOptimize(channels.data());
    }
    mod->close();
    state.counters["cpu_s_per_data_s"] = dataSecs > 0 ? cpu / dataSecs : 0;
    state.counters["values_per_s"] = benchmark::Counter(dataSecs * freq * 8, benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_Mbx350Sp40)->Unit(benchmark::kMillisecond)->Iterations(2);
