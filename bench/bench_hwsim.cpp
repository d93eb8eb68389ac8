// Generating and processing MBX310 data in the simulated rig, as fast as asked: one simulated
// minute at 400 kS/s per iteration, read in blocks like a frame receiver would.

#include "platform/hwsim/hwsimrig.h"
#include "platform/hwsim/mbx/mbx310api.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

// Measures how fast the simulated module can deliver and convert one minute of data. Each
// iteration opens a fresh handle, sets the rate and channel table, starts acquisition, then
// alternates receiving and processing until the minute's words are in, and closes the handle. The
// rig and its fast clock are chosen once, before the loop. A failed open, start, receive or
// processing call ends the benchmark with an error.
constexpr double kRate = 400000;
// 24,000,000 words shared by all channels: 6,000,000 samples each with 4 channels, 750,000 with
// 32.
constexpr long kMinuteWords = long(kRate) * 60;

void BM_Mbx310Minute(benchmark::State &state)
{
    const int channels = int(state.range(0));
    // Integer division drops the remainder: with 32 channels 4000 words are 125 scans and stay
    // 4000, while 4010 would also become 4000.
    const int block = int(state.range(1)) / channels * channels; // whole scans
    HwSim::useDemoRig();
    HwSim::setClock(HwSim::Clock::Fast);
    std::vector<uint32_t> words(static_cast<size_t>(block)), time(static_cast<size_t>(block));
    std::vector<double> values(static_cast<size_t>(block));
    long total = 0;
    for (auto _ : state) {
        MBX310_HANDLE h;
        MBX310_Init(&h);
        if (MBX310_Open(&h, 0x7F000001, MBX_DEFAULT_PORT, "CN16-0001", 1) != 0 || MBX310_GetConfig(&h) != 0) {
            state.SkipWithError("open failed");
            return;
        }
        MBX310_FindAdcFreqParams(kRate, &h.ratePrescaler, &h.rateDivider, nullptr);
        h.lchCount = uint8_t(channels);
        for (int c = 0; c < channels; ++c)
            h.lchTable[c] = MBX310_CreateLChannel(c, MBX310_MODE_COMM, c % 4);
        if (MBX310_SetADC(&h) != 0 || MBX310_Start(&h) != 0) {
            state.SkipWithError("start failed");
            return;
        }
        for (long done = 0; done < kMinuteWords;) {
            const int n = MBX310_Recv(&h, words.data(), time.data(), block, 1000);
            // Processing gets a pointer to this copy, so whatever it writes there leaves n, the
            // progress count, intact.
            int count = n;
            if (n <= 0 || MBX310_ProcessData(&h, words.data(), values.data(), &count, 1, 1) != 0) {
                state.SkipWithError("receive or processing failed");
                return;
            }
            benchmark::DoNotOptimize(values.data());
            done += n;
            total += n;
        }
        MBX310_Stop(&h);
        MBX310_Close(&h);
        HwSim::clearCallLog();
    }
    state.SetItemsProcessed(total);
    state.counters["sim_minutes"] = benchmark::Counter(double(state.iterations()));
}

} // namespace

// channels, words per receive (4000 words are 10 ms at 400 kS/s)
BENCHMARK(BM_Mbx310Minute)->Args({4, 4000})->Args({32, 4000})->Args({4, 400})->Unit(benchmark::kMillisecond);
