// Output data paths of the DAC modules with the simulated crate clock running as fast as asked: MBX410 streaming
// 8 channels at 500 kHz, and MBX420 at 192 kHz with 8 DACs and DOUT while its two digital inputs stream at
// 9.216 MHz. Each iteration moves ten simulated seconds (conversion, send, DI unpacking); reports CPU seconds
// spent per second of data (1/20 or less is 20 times real time).
#include "acq/mbx/mbx410/acqmbx410.h"
#include "acq/mbx/mbx410/acqmbx410config.h"
#include "acq/mbx/mbx420/acqmbx420.h"
#include "acq/mbx/mbx420/acqmbx420config.h"
#include "bench/benchmbx.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// Streams sine blocks to two simulated DAC modules and measures the processor time this takes.
// Both benchmarks prepare one block of 0.1 s before the timed loop and send it again and again
// through sendBlock, which returns once the module holds nothing unsent or an error is set. The
// second also reads the matching 0.1 s of digital input after each block and sorts it into one bit
// stream per input. One AcqError runs through the module calls of a benchmark, and the send and
// read loops stop as soon as it holds a failure.
const char *const rig = R"({ "servers": [ { "crates": [ { "serial": "BENCH", "type": 30, "modules": [
    { "slot": 1, "type": "MBX410", "serial": "410-B", "sinkWords": 1048576 },
    { "slot": 2, "type": "MBX420", "serial": "420-B", "sinkWords": 1048576 } ] } ] } ] })";

constexpr double kSeconds = 10;
// 10 s / 0.1 s makes 100 blocks per iteration. At 500 kHz a block has 50,000 points, or 400,000
// values for 8 channels.
constexpr double kBlockSeconds = 0.1;

// One block of interleaved sine values for n channels.
std::vector<double> sineBlock(int points, int channels, double freq)
{
    // The 1 kHz sine completes 100 periods in 0.1 s, so the block can be repeated without a jump
    // at the seam. The offset of ch radians makes the channels differ.
    std::vector<double> v(size_t(points) * size_t(channels));
    for (int p = 0; p < points; ++p)
        for (int ch = 0; ch < channels; ++ch)
            v[size_t(p) * size_t(channels) + size_t(ch)] = 5 * std::sin(2 * M_PI * 1000 * p / freq + ch);
    return v;
}

// Sends blocks until all are taken (the module's buffer takes them as the simulated DAC plays).
template <class M>
void sendBlock(M &mod, const std::vector<double> &dac, const std::vector<quint32> &dig, AcqError &err)
{
    // The call may leave a part unsent, which the loop below pushes on before the caller can offer
    // the next block. Without digital data a null pointer goes with size 0.
    mod.outSyncSendData(dac.data(), int(dac.size()), dig.empty() ? nullptr : dig.data(), int(dig.size()), 1000, err);
    while (err.isSuccess() && mod.outSyncHasUnsentData())
        mod.outSyncSendUnsentData(1000, err);
}

void BM_Mbx410Stream(benchmark::State &state)
{
    QSharedPointer<Acq::MBX410> mod = openBenchModule<Acq::MBX410>(state, rig, 1);
    if (!mod)
        return;
    Acq::MBX410Config cfg;
    cfg.mbx410OutConfig()->outSetSyncModeEnabled(true);
    cfg.mbx410OutConfig()->outSyncSetRamMode(Acq::DevOutSyncConfig::RamModeStream);
    for (int ch = 0; ch < 8; ++ch)
        cfg.mbx410OutConfig()->outSyncDacChSetEnabled(ch, true);
    cfg.update();
    AcqError err;
    mod->configure(QSharedPointer<const Acq::DeviceConfig>(cfg.clone()), err);
    const double freq = mod->config()->outSyncConfig()->outSyncGenFreq();
    const int points = int(freq * kBlockSeconds);
    const std::vector<double> block = sineBlock(points, 8, freq);
    double cpu = 0, dataSecs = 0;
    for (auto _ : state) {
        mod->outStreamStart(err);
        const double t0 = cpuSeconds();
        for (int b = 0; b < int(kSeconds / kBlockSeconds) && err.isSuccess(); ++b)
            sendBlock(*mod, block, {}, err);
        cpu += cpuSeconds() - t0;
        dataSecs += kSeconds;
        mod->outStreamStop(1000, err);
        if (!err.isSuccess()) {
            state.SkipWithError(qPrintable(err.text()));
            break;
        }
    }
    mod->close();
    state.counters["cpu_s_per_data_s"] = dataSecs > 0 ? cpu / dataSecs : 0;
    // kIsRate divides by the measured time, which is CPU time here as UseRealTime is not set. Two
    // iterations at 500 kHz make 10,000,000 points per channel.
    state.counters["points_per_s"] = benchmark::Counter(dataSecs * freq, benchmark::Counter::kIsRate);
}

void BM_Mbx420StreamWithDi(benchmark::State &state)
{
    QSharedPointer<Acq::MBX420> mod = openBenchModule<Acq::MBX420>(state, rig, 2);
    if (!mod)
        return;
    Acq::MBX420Config cfg;
    cfg.mbx420OutConfig()->outSetSyncModeEnabled(true);
    cfg.mbx420OutConfig()->outSyncSetRamMode(Acq::DevOutSyncConfig::RamModeStream);
    for (int ch = 0; ch < 8; ++ch)
        cfg.mbx420OutConfig()->outSyncDacChSetEnabled(ch, true);
    cfg.mbx420OutConfig()->outSyncDigChSetEnabled(0, true);
    cfg.mbx420InConfig()->inDigSetChEnabled(0, true);
    cfg.mbx420InConfig()->inDigSetChEnabled(1, true);
    cfg.mbx420InConfig()->inDigSetFreq(9216000);
    cfg.update();
    AcqError err;
    mod->configure(QSharedPointer<const Acq::DeviceConfig>(cfg.clone()), err);
    const double freq = mod->config()->outSyncConfig()->outSyncGenFreq();
    const double diFreq = mod->config()->inDigConfig()->inDigFreq();
    const int points = int(freq * kBlockSeconds);
    // A word carries 12 samples of each input, so 0.1 s at 9.216 MHz is 921,600 / 12 = 76,800
    // words.
    const int diWords = int(diFreq * kBlockSeconds / 12);
    const std::vector<double> block = sineBlock(points, 8, freq);
    std::vector<quint32> dout(static_cast<size_t>(points));
    for (int p = 0; p < points; ++p)
        dout[size_t(p)] = quint32(p) & 0xFF;
    std::vector<unsigned> di(static_cast<size_t>(diWords));
    // Unpacked samples of each input, packed 64 to a word, first sample in bit 0.
    std::vector<quint64> packed[2];
    std::vector<quint16> rev12(4096);
    // Reverses 12 bits by table: 0x001 becomes 0x800 and 0x003 becomes 0xC00. This moves the
    // earliest sample from the highest bit to bit 0, as packed needs it.
    for (quint32 v = 0; v < 4096; ++v)
        for (int b = 0; b < 12; ++b)
            rev12[v] |= quint16(((v >> b) & 1u) << (11 - b));
    double cpu = 0, dataSecs = 0;
    for (auto _ : state) {
        mod->inDigStart(err);
        mod->outStreamStart(err);
        mod->outStreamStartWait(1000, err);
        const double t0 = cpuSeconds();
        for (int b = 0; b < int(kSeconds / kBlockSeconds) && err.isSuccess(); ++b) {
            sendBlock(*mod, block, dout, err);
            int got = 0;
            while (got < diWords && err.isSuccess()) {
                int received = 0;
                mod->inDigGetData(di.data() + got, diWords - got, 1000, &received, err);
                got += received;
            }
            // Unpacking: 12 samples of each input per word, the first in the group's highest bit.
            for (auto &p : packed)
                p.assign(size_t(got) * 12 / 64 + 1, 0);
            for (int w = 0; w < got; ++w) {
                const quint64 bit = quint64(w) * 12;
                for (int in = 0; in < 2; ++in) {
                    const quint64 chunk = rev12[(di[size_t(w)] >> (12 * in)) & 0xFFFu];
                    packed[in][bit >> 6] |= chunk << (bit & 63);
                    // A chunk fits up to offset 52. The chunk of w = 5 starts at bit 60, so 4 of
                    // its bits go into the first element and chunk >> 4 puts the other 8 into the
                    // next. The condition also rules out a shift by 64, undefined in C++, at
                    // offset 0.
                    if ((bit & 63) > 52)
                        packed[in][(bit >> 6) + 1] |= chunk >> (64 - (bit & 63));
                }
            }
            // Nothing else reads the unpacked bits, so without these calls the compiler could drop
            // the work being measured.
            benchmark::DoNotOptimize(packed[0].data());
            benchmark::DoNotOptimize(packed[1].data());
        }
        cpu += cpuSeconds() - t0;
        dataSecs += kSeconds;
        mod->outStreamStop(1000, err);
        mod->inDigStop(err);
        if (!err.isSuccess()) {
            state.SkipWithError(qPrintable(err.text()));
            break;
        }
    }
    mod->close();
    state.counters["cpu_s_per_data_s"] = dataSecs > 0 ? cpu / dataSecs : 0;
}

} // namespace

BENCHMARK(BM_Mbx410Stream)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Mbx420StreamWithDi)->Unit(benchmark::kMillisecond)->Iterations(2);
