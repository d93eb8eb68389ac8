// Spectral processing per frame against a raw FFTW transform, FFTW planning, window creation and the peak search.
// BM_SpectrumVsRawFft/N runs window + FFT + amplitudes and a raw out-of-place r2c plan of FFTW (measured without
// a time limit) in turn and prints the ratio's min / median / max: at most 1.3 for N = 1024 ... 65536 and for the
// prime 10007; the same with phases against it (phase_vs_amp_*). Phases also in BM_WindowFftSpectrum/N/1 and
// BM_PlanCompute.
#include "bench/benchstats.h"
#include "hl/config/dsp/hlconfigmathwindow.h"
#include "hl/dsp/dspfft.h"
#include "hl/dsp/dspharmonics.h"
#include "hl/dsp/dspwindow.h"
#include "hl/dsp/hlfftplan.h"
#include "platform/dspkern/dspkern.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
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

// A raw out-of-place real-to-complex FFTW plan, measured without a time limit and apart from the process's wisdom
// (which stays as it was).
struct RawFft
{
    explicit RawFft(int n)
    {
        in = static_cast<double *>(fftw_malloc(sizeof(double) * std::size_t(n)));
        out = static_cast<fftw_complex *>(fftw_malloc(sizeof(fftw_complex) * std::size_t(n / 2 + 1)));
        char *wisdom = fftw_export_wisdom_to_string();
        fftw_forget_wisdom();
        fftw_set_timelimit(FFTW_NO_TIMELIMIT);
        plan = fftw_plan_dft_r2c_1d(n, in, out, FFTW_MEASURE);
        fftw_set_timelimit(0.1);
        fftw_forget_wisdom();
        fftw_import_wisdom_from_string(wisdom);
        fftw_free(wisdom);
    }
    ~RawFft()
    {
        fftw_destroy_plan(plan);
        fftw_free(in);
        fftw_free(out);
    }
    RawFft(const RawFft &) = delete;
    RawFft &operator=(const RawFft &) = delete;
    double *in;
    fftw_complex *out;
    fftw_plan plan;
};

// Window + FFT + amplitudes as the FFT module runs them, and the raw transform alone, in alternating stretches of
// thread CPU time: the ratio's min / median / max over the stretches, and each side's median per frame. The kernel's
// transform alone against the raw one is reported too (kernel_vs_raw_median): the share of its plan and form; and
// the frame with amplitudes and phases against the one with amplitudes alone (phase_vs_amp_*).
void BM_SpectrumVsRawFft(benchmark::State &state)
{
    const int n = int(state.range(0));
    DspWindow *w = dsp_window_create(DSP_WINDOW_BLACKMAN_HARRIS_4, n);
    DspFft *f = dsp_fft_create(n);
    dspkern_wait_refined();
    RawFft raw(n);
    const std::vector<double> x = signal(n);
    std::memcpy(raw.in, x.data(), sizeof(double) * std::size_t(n));
    std::vector<double> amp(static_cast<std::size_t>(dsp_fft_bin_count(f)));
    // About 1 ms of raw transforms per stretch: short stretches see the same load on both sides.
    double t0 = benchThreadCpuSeconds();
    int calibration = 0;
    while (benchThreadCpuSeconds() - t0 < 2e-3 || calibration < 2) {
        fftw_execute(raw.plan);
        ++calibration;
    }
    const int frames = std::max(2, int(1e-3 / ((benchThreadCpuSeconds() - t0) / calibration)));
    const int stretches = 41;
    std::vector<double> phase(amp.size());
    std::vector<double> ratios, spectrumUs, rawUs, kernelRatios, phaseRatios;
    for (auto _ : state) {
        for (int s = 0; s < stretches; ++s) {
            t0 = benchThreadCpuSeconds();
            for (int i = 0; i < frames; ++i) {
                fftw_execute(raw.plan);
                benchmark::DoNotOptimize(raw.out[1][0]);
            }
            const double rawSeconds = benchThreadCpuSeconds() - t0;
            t0 = benchThreadCpuSeconds();
            for (int i = 0; i < frames; ++i) {
                dsp_window_apply_norm(x.data(), w, dsp_fft_buffer(f));
                dsp_fft_compute(f, 0, amp.data(), nullptr);
                benchmark::DoNotOptimize(amp[1]);
            }
            const double spectrumSeconds = benchThreadCpuSeconds() - t0;
            t0 = benchThreadCpuSeconds();
            for (int i = 0; i < frames; ++i) {
                dsp_fft_compute(f, 0, nullptr, nullptr);
                benchmark::ClobberMemory();
            }
            const double kernelSeconds = benchThreadCpuSeconds() - t0;
            t0 = benchThreadCpuSeconds();
            for (int i = 0; i < frames; ++i) {
                dsp_window_apply_norm(x.data(), w, dsp_fft_buffer(f));
                dsp_fft_compute(f, 0, amp.data(), phase.data());
                benchmark::DoNotOptimize(phase[1]);
            }
            phaseRatios.push_back((benchThreadCpuSeconds() - t0) / spectrumSeconds);
            ratios.push_back(spectrumSeconds / rawSeconds);
            kernelRatios.push_back(kernelSeconds / rawSeconds);
            spectrumUs.push_back(spectrumSeconds / frames * 1e6);
            rawUs.push_back(rawSeconds / frames * 1e6);
        }
    }
    state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_median"] = benchMedian(ratios);
    state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
    state.counters["spectrum_us"] = benchMedian(spectrumUs);
    state.counters["raw_us"] = benchMedian(rawUs);
    state.counters["kernel_vs_raw_median"] = benchMedian(kernelRatios);
    state.counters["phase_vs_amp_min"] = *std::min_element(phaseRatios.begin(), phaseRatios.end());
    state.counters["phase_vs_amp_median"] = benchMedian(phaseRatios);
    state.counters["phase_vs_amp_max"] = *std::max_element(phaseRatios.begin(), phaseRatios.end());
    dsp_fft_free(f);
    dsp_window_free(w);
}
BENCHMARK(BM_SpectrumVsRawFft)->Apply(sizes)->Iterations(1)->Unit(benchmark::kMillisecond);

// The kernel's transform alone: nothing but its transform, no outputs.
void BM_BareFft(benchmark::State &state)
{
    const int n = int(state.range(0));
    DspFft *f = dsp_fft_create(n);
    dspkern_wait_refined();
    const std::vector<double> x = signal(n);
    std::memcpy(dsp_fft_buffer(f), x.data(), sizeof(double) * std::size_t(n));
    for (auto _ : state) {
        dsp_fft_compute(f, 0, nullptr, nullptr);
        benchmark::ClobberMemory();
    }
    dsp_fft_free(f);
}
BENCHMARK(BM_BareFft)->Apply(sizes);

// Planning a size for the first time (no wisdom), out of place, measured within the kernel's time limit (0) and
// estimated (1), and the transform each plan gives; the kernel plans both and keeps the faster. The process's
// wisdom is kept aside meanwhile.
void BM_FftwPlanning(benchmark::State &state)
{
    const int n = int(state.range(0));
    const bool measure = state.range(1) == 0;
    char *wisdom = fftw_export_wisdom_to_string();
    fftw_set_timelimit(0.1);
    auto *buffer = static_cast<double *>(fftw_malloc(sizeof(double) * std::size_t(n)));
    auto *bins = static_cast<fftw_complex *>(fftw_malloc(sizeof(fftw_complex) * std::size_t(n / 2 + 1)));
    fftw_plan plan = nullptr;
    for (auto _ : state) {
        fftw_forget_wisdom();
        if (plan)
            fftw_destroy_plan(plan);
        plan = fftw_plan_dft_r2c_1d(n, buffer, bins, measure ? FFTW_MEASURE : FFTW_ESTIMATE);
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
    fftw_free(bins);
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
    dspkern_wait_refined();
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
    dspkern_wait_refined();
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
