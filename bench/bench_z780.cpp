// U780 input path at its maximum ADC rate (2 MHz over four channels) with the digital inputs streamed
// alongside, over ten simulated seconds with the device clock running as fast as asked. Reports CPU
// seconds spent per second of data.
#include "acq/z780/acqz780config.h"
#include "acq/z780/acqz780models.h"
#include "acq/z780/acqz780typeinfo.h"
#include "platform/hwsim/hwsimrig.h"
#include "platform/hwsim/z780/u780api.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <ctime>
#include <vector>

namespace {

const char *const rig = R"({ "z780": [ { "model": "U780", "serial": "BENCH", "flags": 775, "channels": [
    { "channel": 0, "type": "sine", "amplitude": 5.0, "frequency": 100.0 },
    { "channel": 1, "type": "const", "value": 1.0 },
    { "channel": 2, "type": "noise", "amplitude": 0.5, "seed": 7 },
    { "channel": 3, "type": "ramp", "from": -2, "to": 2, "period": 0.5 } ] } ] })";

// CPU time of the whole process, so work done in background threads is counted too. 2 s and
// 500000000 ns give 2.5.
double cpuSeconds()
{
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

void BM_U780MaxRate(benchmark::State &state)
{
    QString error;
    if (!HwSim::loadRigJson(QByteArray(rig), &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    HwSim::setClock(HwSim::Clock::Fast);
    HwSim::setCallLogLimit(0);
    Z780_DEV_RECORD record;
    uint32_t present = 0;
    // The list has room for one record, and any result other than 1 ends the benchmark before a
    // device object is made.
    if (U780_UsbGetDevRecordsList(&record, 1, 0, &present) != 1) {
        state.SkipWithError("no device");
        return;
    }
    Acq::U780 dev(record);
    AcqError err;
    dev.open(err);
    Acq::z780Config cfg(static_cast<const Acq::z780TypeInfo *>(dev.devTypeInfo()));
    for (int ch = 0; ch < 4; ++ch)
        cfg.z780Adc()->adcSetChEnabled(ch, true);
    cfg.z780Adc()->adcSetFreq(2000000);
    for (int ch = 0; ch < 16; ++ch)
        cfg.z780InDig()->inDigSetChEnabled(ch, true);
    cfg.z780InDig()->inDigSetFreq(100000);
    // Runs after all the settings above and before the clone, so the copy handed to the device is
    // taken from the updated configuration.
    cfg.update();
    dev.configure(QSharedPointer<const Acq::DeviceConfig>(cfg.clone()), err);
    if (!err.isSuccess()) {
        state.SkipWithError(qPrintable(err.text()));
        return;
    }
    // The rate is read back from the configured device instead of repeating the requested number.
    // At exactly 2 MHz the total is 20000000 samples, or 100 full blocks.
    const double rate = dev.config()->adcConfig()->adcFreq();
    const qint64 total = qint64(rate * 10.0);
    const int block = 200000; // 0.1 s
    std::vector<double> adc(block);
    std::vector<unsigned> din(block);
    double cpu = 0;
    double dataSecs = 0;
    for (auto _ : state) {
        dev.adcStart(err);
        dev.inDigStart(err);
        const double t0 = cpuSeconds();
        qint64 got = 0;
        // Ends on enough ADC samples or on the first error. The last block may overshoot the
        // total, which is why the data time below is computed from the samples received. The
        // digital words are drained in step but do not count towards the end.
        while (got < total && err.isSuccess()) {
            int received = 0;
            dev.adcGetData(adc.data(), block, 0, 1000, &received, err);
            got += received;
            int words = 0;
            dev.inDigGetData(din.data(), block, 0, &words, err);
        }
        // Only the read loop is covered: the starts come before the first reading of the clock and
        // the stops after this one.
        cpu += cpuSeconds() - t0;
        dataSecs += double(got) / rate;
        dev.inDigStop(err);
        dev.adcStop(err);
        if (!err.isSuccess()) {
            state.SkipWithError(qPrintable(err.text()));
            // SkipWithError() does not leave the loop by itself, so the break is needed.
            break;
        }
        benchmark::DoNotOptimize(adc.data());
    }
    dev.close();
    // The check avoids a division by zero when no data arrived.
    state.counters["cpu_s_per_data_s"] = dataSecs > 0 ? cpu / dataSecs : 0;
    // Data seconds times rate gives back the samples of all iterations, which the library divides
    // by the measured time.
    state.counters["samples_per_s"] = benchmark::Counter(dataSecs * rate, benchmark::Counter::kIsRate);
}

} // namespace

// The count is fixed because one iteration already reads ten seconds of data.
BENCHMARK(BM_U780MaxRate)->Unit(benchmark::kMillisecond)->Iterations(2);
