// MBX310 data path at 400 kS/s: frame receiver plus processing over one simulated minute, with the simulated
// crate clock running as fast as asked. Reports CPU seconds spent per second of data.
#include "acq/mbx/mbx310/acqmbx310.h"
#include "acq/mbx/mbx310/acqmbx310config.h"
#include "acq/mbx/acqmbxmoduleframereceiver.h"
#include "acq/mbx/acqmbxsyncmarksrecvconfig.h"
#include "acq/mbx/acqmbxsyncmarktypes.h"
#include "bench/benchmbx.h"

#include <benchmark/benchmark.h>

namespace {

// Measures the CPU cost of streaming a simulated minute from a four-channel module, with or
// without synchronisation marks. The module is opened and configured once; each iteration then
// starts it, pulls blocks until the minute's samples are in, and stops it. CPU time and seconds of
// data add up over the iterations, and their quotient is the main counter.
const char *const rig = R"({ "servers": [ { "crates": [ { "serial": "BENCH", "type": 30, "modules": [
    { "slot": 1, "type": "MBX310", "serial": "310-B", "channels": [
        { "channel": 0, "type": "sine", "amplitude": 5.0, "frequency": 100.0 },
        { "channel": 1, "type": "const", "value": 1.0 },
        { "channel": 2, "type": "sine", "amplitude": 1.0, "frequency": 30.0 },
        { "channel": 3, "type": "const", "value": -2.0 } ] } ] } ] } ] })";

// state.range(0): 1 to receive START and SECOND marks with the data.
void BM_Mbx310Minute(benchmark::State &state)
{
    const bool marks = state.range(0) != 0;
    QSharedPointer<Acq::MBX310> mod = openBenchModule<Acq::MBX310>(state, rig, 1);
    if (!mod)
        return;
    AcqError err;
    Acq::MBX310Config cfg;
    for (int ch = 0; ch < 4; ++ch)
        cfg.mbx310AdcConfig()->adcSetChEnabled(ch, true);
    cfg.mbx310AdcConfig()->adcSetFreq(400000);
    cfg.mbxSyncMarksRecvConfig()->setMarkRecvEnabled(&Acq::MBXSyncMarkTypes::start(), marks);
    cfg.mbxSyncMarksRecvConfig()->setMarkRecvEnabled(&Acq::MBXSyncMarkTypes::second(), marks);
    cfg.update();
    mod->configure(QSharedPointer<const Acq::DeviceConfig>(cfg.clone()), err);
    if (!err.isSuccess()) {
        state.SkipWithError(qPrintable(err.text()));
        return;
    }

    // Read back from the module instead of reusing the requested 400000, so the sample total and
    // the data seconds follow the rate in its configuration. At exactly 400000 the total is
    // 24,000,000 samples, or 600 full blocks.
    const double freq = mod->config()->adcConfig()->adcFreq();
    const qint64 total = qint64(freq * 60.0);
    const int block = 40000; // 0.1 s
    QVector<double> buf(block);
    double cpu = 0;
    double dataSecs = 0;
    for (auto _ : state) {
        mod->adcStart(err);
        // Taken after the start and read again before the stop, so neither call counts towards the
        // CPU figure, though both fall within the benchmark's own timing.
        const double t0 = cpuSeconds();
        qint64 got = 0;
        while (got < total && err.isSuccess()) {
            int received = 0;
            mod->adcGetData(buf.data(), block, 0, 1000, &received, err);
            got += received;
            // Both kinds of mark are taken after each block, inside the CPU span, so their cost
            // shows in the run with argument 1.
            if (marks) {
                benchmark::DoNotOptimize(mod->frameReceiver()->takeMarks(&Acq::MBXSyncMarkTypes::start()));
                benchmark::DoNotOptimize(mod->frameReceiver()->takeMarks(&Acq::MBXSyncMarkTypes::second()));
            }
        }
        cpu += cpuSeconds() - t0;
        // Uses the samples really received, so a last block that overshoots the total, or a run
        // cut short by an error, is still weighed correctly.
        dataSecs += double(got) / freq;
        mod->adcStop(err);
        if (!err.isSuccess()) {
            // Leaves the loop but not the function, so the module is still closed below.
            state.SkipWithError(qPrintable(err.text()));
            break;
        }
        benchmark::DoNotOptimize(buf.data());
    }
    mod->close();
    state.counters["cpu_s_per_data_s"] = dataSecs > 0 ? cpu / dataSecs : 0;
    state.counters["samples_per_s"] = benchmark::Counter(dataSecs * freq, benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_Mbx310Minute)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
