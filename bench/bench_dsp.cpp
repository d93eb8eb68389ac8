// Spectral processing per frame against the bare transform of the same plan, FFTW planning, window creation and
// the peak search. BM_WindowFftSpectrum/N/0 (window + FFT + amplitudes) should stay within 1.3 times BM_BareFft/N
// for N = 1024 ... 65536; phases and the prime size 10007 are reported apart.
#include "hl/config/dsp/hlconfigmathwindow.h"
#include "hl/dsp/dspfft.h"
#include "hl/dsp/dspharmonics.h"
#include "hl/dsp/dspwindow.h"
#include "hl/dsp/hlfftplan.h"
#include "platform/dspkern/dspkern.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include <fftw3.h>

namespace {
std::vector<double> signal(int n)
{
    std::vector<double> x(std::size_t(n), 0.0);
    for (int i = 0; i < n; ++i)
        x[std::size_t(i)] = std::sin(0.01 * i) + 0.25 * std::cos(0.37 * i);
    return x;
}

void sizes(benchmark::internal::Benchmark *b)
{
    for (int n : {1024, 4096, 16384, 65536, 10007})
        b->Arg(n);
}

// The transform alone with the kernel's own plan: fftw_execute and nothing else.
void BM_BareFft(benchmark::State &state)
{
    const int n = int(state.range(0));
    DspKernFft *kernel = dspkern_fft_create(n);
    double *buffer = dspkern_fft_buffer(kernel);
    const std::vector<double> x = signal(n);
    std::memcpy(buffer, x.data(), sizeof(double) * std::size_t(n));
    for (auto _ : state) {
        dspkern_fft_forward(kernel);
        benchmark::DoNotOptimize(buffer[0]);
    }
    dspkern_fft_free(kernel);
}
BENCHMARK(BM_BareFft)->Apply(sizes);

// Planning a size for the first time (no wisdom) as the kernel does (0: measured within its time limit) against
// estimated (1), and the transform each plan gives. The process's wisdom is kept aside meanwhile.
void BM_FftwPlanning(benchmark::State &state)
{
    const int n = int(state.range(0));
    const bool measure = state.range(1) == 0;
    char *wisdom = fftw_export_wisdom_to_string();
    fftw_set_timelimit(0.1);
    auto *buffer = static_cast<double *>(fftw_malloc(sizeof(double) * 2 * std::size_t(n / 2 + 1)));
    fftw_plan plan = nullptr;
    for (auto _ : state) {
        fftw_forget_wisdom();
        if (plan)
            fftw_destroy_plan(plan);
        plan = fftw_plan_dft_r2c_1d(n, buffer, reinterpret_cast<fftw_complex *>(buffer),
                                    measure ? FFTW_MEASURE : FFTW_ESTIMATE);
        benchmark::DoNotOptimize(plan);
    }
    const std::vector<double> x = signal(n);
    std::memcpy(buffer, x.data(), sizeof(double) * std::size_t(n));
    const auto start = std::chrono::steady_clock::now();
    const int runs = 200;
    for (int i = 0; i < runs; ++i)
        fftw_execute(plan);
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    state.counters["transform_us"] = us / runs;
    state.SetLabel(measure ? "measure" : "estimate");
    fftw_destroy_plan(plan);
    fftw_free(buffer);
    fftw_forget_wisdom();
    fftw_import_wisdom_from_string(wisdom);
    fftw_free(wisdom);
}
BENCHMARK(BM_FftwPlanning)->ArgsProduct({{1024, 16384, 65536, 10007}, {0, 1}})->Unit(benchmark::kMillisecond);

// Window with coherent-gain correction into the buffer, transform, amplitudes (and phases when range(1) is 1).
void BM_WindowFftSpectrum(benchmark::State &state)
{
    const int n = int(state.range(0));
    const bool phases = state.range(1) != 0;
    DspWindow *w = dsp_window_create(DSP_WINDOW_BLACKMAN_HARRIS_4, n);
    DspFft *f = dsp_fft_create(n);
    const std::vector<double> x = signal(n);
    std::vector<double> amp(static_cast<std::size_t>(dsp_fft_bin_count(f)));
    std::vector<double> phase(amp.size());
    for (auto _ : state) {
        dsp_window_apply_norm(x.data(), w, dsp_fft_buffer(f));
        dsp_fft_compute(f, 0, amp.data(), phases ? phase.data() : nullptr);
        benchmark::DoNotOptimize(amp[1]);
    }
    state.SetLabel(phases ? "amplitude + phase" : "amplitude");
    dsp_fft_free(f);
    dsp_window_free(w);
}
BENCHMARK(BM_WindowFftSpectrum)->ArgsProduct({{1024, 4096, 16384, 65536, 10007}, {0, 1}});

// The plan as the FFT module calls it: lock, window, transform, amplitudes and phases into vectors.
void BM_PlanCompute(benchmark::State &state)
{
    const int n = int(state.range(0));
    HLConfigMathWindow window(nullptr);
    HLFFTPlan plan(window, n);
    const std::vector<double> x = signal(n);
    const QVector<double> samples(x.begin(), x.end());
    QVector<double> amp;
    QVector<double> phase;
    for (auto _ : state) {
        AcqError err;
        plan.compute(samples, amp, phase, err);
        benchmark::DoNotOptimize(amp.constData());
    }
}
BENCHMARK(BM_PlanCompute)->Apply(sizes);

void BM_WindowCreate(benchmark::State &state)
{
    const int code = int(state.range(0));
    for (auto _ : state) {
        DspWindow *w = dsp_window_create(code, 10000000);
        benchmark::DoNotOptimize(w);
        dsp_window_free(w);
    }
    state.SetLabel(code == DSP_WINDOW_HANN ? "hann, 1e7" : "7-term, 1e7");
}
BENCHMARK(BM_WindowCreate)->Arg(DSP_WINDOW_HANN)->Arg(DSP_WINDOW_BLACKMAN_HARRIS_7)->Unit(benchmark::kMillisecond);

void BM_PeakFind(benchmark::State &state)
{
    const int n = int(state.range(0));
    std::vector<double> amp(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        amp[std::size_t(i)] = 1e-3 * ((i * 7919) % 101) + (i == n / 3 ? 5.0 : 0.0);
    DspWindowParams params{};
    params.mainLobeWidth = 7;
    params.enbw = 2.0044;
    for (auto _ : state) {
        double freq = 0;
        double power = 0;
        benchmark::DoNotOptimize(dsp_peak_find(amp.data(), n, 1.0, &params, 0, 0, &freq, &power));
        benchmark::DoNotOptimize(freq);
    }
}
BENCHMARK(BM_PeakFind)->Arg(2049)->Arg(5000000);
} // namespace
