// Data paths of the fast modules with the simulated crate clock running as fast as asked: MBX380 frames of the
// largest size read through 65536-value buffers, and the MBX395 at 250 kHz. Reports CPU seconds per second of
// data and the peak resident memory (which must not grow with the frame size).
#include "acq/mbx/mbx380/acqmbx380.h"
#include "acq/mbx/mbx380/acqmbx380config.h"
#include "acq/mbx/mbx395/acqmbx395.h"
#include "acq/mbx/mbx395/acqmbx395config.h"
#include "bench/benchmbx.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

// Measures how much processor time two simulated modules need to deliver acquired data. Each
// benchmark opens its module from the shared rig by slot, fills a local configuration, hands the
// module a clone and then reads into one reused buffer. Only the read loop between two
// cpuSeconds() calls is counted, so opening, configuring, starting and stopping stay out of the
// result. The slot passed to openBenchModule has to match the module type in the rig: 1 for the
// MBX380, 2 for the MBX395.
const char *const rig = R"({ "servers": [ { "crates": [ { "serial": "BENCH", "type": 30, "modules": [
    { "slot": 1, "type": "MBX380", "serial": "380-B", "fpgaLoaded": true, "channels": [
        { "channel": 0, "type": "const", "value": 1.5 },
        { "channel": 1, "type": "const", "value": 0.25 } ] },
    { "slot": 2, "type": "MBX395", "serial": "395-B", "channels": [
        { "channel": 0, "type": "const", "value": 0.001 },
        { "channel": 1, "type": "sine", "amplitude": 0.01, "frequency": 10.0 } ] } ] } ] } ] })";

// Linux gives ru_maxrss in KiB, hence the division by 1024. The value is the highest the process
// has ever reached and never falls, so a later benchmark also reports the peaks of earlier ones.
double peakRssMiB()
{
    rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    return double(ru.ru_maxrss) / 1024.0;
}

// state.range(0): points per channel of a frame (two channels at 10 MHz).
void BM_Mbx380Frames(benchmark::State &state)
{
    QSharedPointer<Acq::MBX380> mod = openBenchModule<Acq::MBX380>(state, rig, 1);
    if (!mod)
        return;
    Acq::MBX380Config cfg;
    Acq::MBX380AdcConfig *adc = cfg.mbx380AdcConfig();
    adc->adcSetChEnabled(0, true);
    adc->adcSetChEnabled(1, true);
    adc->adcSetSyncMode(Acq::MBX380AdcConfig::Periodic);
    adc->adcSetFrameFreq(0.01);
    adc->adcSetFrameSize(int(state.range(0)));
    cfg.update();
    AcqError err;
    mod->configure(QSharedPointer<const Acq::DeviceConfig>(cfg.clone()), err);
    if (!err.isSuccess()) {
        state.SkipWithError(qPrintable(err.text()));
        return;
    }
    const double freq = mod->config()->adcConfig()->adcFreq();
    QVector<double> buf(65536);
    double cpu = 0;
    double dataSecs = 0;
    for (auto _ : state) {
        mod->adcStart(err);
        const double t0 = cpuSeconds();
        qint64 got = 0;
        // The loop counts finished frames, not values: a frame of 1,000,000 points holds 2,000,000
        // values and needs at least 31 reads of 65536.
        for (int frames = 0; frames < 2 && err.isSuccess();) {
            int received = 0;
            mod->adcGetData(buf.data(), buf.size(), 0, 1000, &received, err);
            got += received;
            if (mod->adcRecvStatus().frameFinished)
                ++frames;
        }
        cpu += cpuSeconds() - t0;
        // got counts the values of both channels, so two full frames of 1,000,000 points give
        // 4,000,000 / 2 / 10 MHz = 0.2 s of data.
        dataSecs += double(got) / 2 / freq;
        mod->adcStop(err);
        if (!err.isSuccess()) {
            state.SkipWithError(qPrintable(err.text()));
            break;
        }
        benchmark::DoNotOptimize(buf.data());
    }
    mod->close();
    state.counters["cpu_s_per_data_s"] = dataSecs > 0 ? cpu / dataSecs : 0;
    state.counters["peak_rss_MiB"] = peakRssMiB();
}

// Four channels at 250 kHz over ten simulated seconds.
void BM_Mbx395(benchmark::State &state)
{
    QSharedPointer<Acq::MBX395> mod = openBenchModule<Acq::MBX395>(state, rig, 2);
    if (!mod)
        return;
    Acq::MBX395Config cfg;
    Acq::MBX395AdcConfig *adc = cfg.mbx395AdcConfig();
    for (int ch = 0; ch < 4; ++ch)
        adc->adcSetChEnabled(ch, true);
    adc->adcSetFreq(250000);
    adc->setUseCh16ForUref(false);
    cfg.update();
    AcqError err;
    mod->configure(QSharedPointer<const Acq::DeviceConfig>(cfg.clone()), err);
    if (!err.isSuccess()) {
        state.SkipWithError(qPrintable(err.text()));
        return;
    }
    const double chFreq = mod->config()->adcConfig()->adcChFreq();
    // Truncating before the factor 4 keeps the total a whole number of points for four channels;
    // 62,500 Hz per channel would give 2,500,000 values.
    const qint64 total = qint64(chFreq * 10) * 4;
    QVector<double> buf(40000);
    double cpu = 0;
    double dataSecs = 0;
    for (auto _ : state) {
        mod->adcPrepare(err);
        mod->adcStart(err);
        const double t0 = cpuSeconds();
        qint64 got = 0;
        while (got < total && err.isSuccess()) {
            int received = 0;
            mod->adcGetData(buf.data(), buf.size(), 0, 1000, &received, err);
            got += received;
        }
        cpu += cpuSeconds() - t0;
        // The last read may pass total, so the data time comes from got, which includes the
        // surplus.
        dataSecs += double(got) / 4 / chFreq;
        mod->adcStop(err);
        if (!err.isSuccess()) {
            state.SkipWithError(qPrintable(err.text()));
            break;
        }
        benchmark::DoNotOptimize(buf.data());
    }
    mod->close();
    state.counters["cpu_s_per_data_s"] = dataSecs > 0 ? cpu / dataSecs : 0;
    state.counters["peak_rss_MiB"] = peakRssMiB();
}

} // namespace

// The smaller frame runs first: as the peak never falls, only this order lets the second result
// show growth caused by the larger frame.
BENCHMARK(BM_Mbx380Frames)->Arg(1000000)->Arg(8388352)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Mbx395)->Unit(benchmark::kMillisecond)->Iterations(2);
