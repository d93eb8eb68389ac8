#include "platform/dspkern/dspkern.h"

#include "platform/dspkern/dspkernlog.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>

#include <fftw3.h>

struct DspKernFft
{
    int size;
    double *input;
    double *output;
    fftw_plan plan;
};

namespace {
enum PlanKind { Estimated = 1, Measured = 2 };

struct SharedPlan
{
    fftw_plan plan;
    int users;
    int kind;
};

// FFTW's planner and plan destruction are not thread-safe; fftw_execute_dft_r2c is, on a plan shared by objects
// of one size with buffers of their own (all from fftw_malloc, so aligned alike).
std::mutex &plannerMutex()
{
    static std::mutex m;
    return m;
}

// Under plannerMutex: the plan of each size in use, and how each size planned so far was best planned.
std::map<int, SharedPlan> &sharedPlans()
{
    static std::map<int, SharedPlan> plans;
    return plans;
}

std::map<int, int> &chosenKinds()
{
    static std::map<int, int> kinds;
    return kinds;
}

// Measuring a size the first time takes up to seconds unbounded (0.25 s at 1024, 2 s at 65536 points); the
// limit keeps it near this (bench_dsp, BM_FftwPlanning).
constexpr double planningLimitSeconds = 0.1;

std::atomic<int> failCreateSize{0};
std::atomic<int> failNextForward{0};

fftw_complex *bins(double *output)
{
    return reinterpret_cast<fftw_complex *>(output);
}

// The fastest of a few transforms of zeros with the plan.
double bestSeconds(fftw_plan plan, double *in, double *out, int runs)
{
    double best = std::numeric_limits<double>::max();
    for (int r = 0; r < runs; ++r) {
        const auto start = std::chrono::steady_clock::now();
        fftw_execute_dft_r2c(plan, in, bins(out));
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// A new plan of size n over the given buffers (their contents are lost). The first time a size is planned, a
// measured plan within the time limit can still be slower than an estimated one: both are timed and the faster
// kept, and when the estimate wins the measurement leaves no wisdom that later plans of the size would pick up.
fftw_plan planSize(int n, double *in, double *out, int &kind)
{
    static bool limited = false;
    if (!limited) {
        fftw_set_timelimit(planningLimitSeconds);
        limited = true;
    }
    const auto chosen = chosenKinds().find(n);
    if (chosen != chosenKinds().end()) {
        kind = chosen->second;
        return fftw_plan_dft_r2c_1d(n, in, bins(out), kind == Measured ? FFTW_MEASURE : FFTW_ESTIMATE);
    }
    fftw_plan estimated = fftw_plan_dft_r2c_1d(n, in, bins(out), FFTW_ESTIMATE);
    char *wisdom = fftw_export_wisdom_to_string();
    fftw_plan measured = fftw_plan_dft_r2c_1d(n, in, bins(out), FFTW_MEASURE);
    if (!estimated || !measured) {
        kind = measured ? Measured : Estimated;
        fftw_free(wisdom);
        return measured ? measured : estimated;
    }
    std::memset(in, 0, sizeof(double) * std::size_t(n));
    const int runs = std::clamp(200000 / n, 3, 25);
    double estimatedSeconds = std::numeric_limits<double>::max();
    double measuredSeconds = std::numeric_limits<double>::max();
    for (int round = 0; round < 2; ++round) {
        estimatedSeconds = std::min(estimatedSeconds, bestSeconds(estimated, in, out, runs));
        measuredSeconds = std::min(measuredSeconds, bestSeconds(measured, in, out, runs));
    }
    if (estimatedSeconds < measuredSeconds) {
        fftw_destroy_plan(measured);
        if (wisdom) {
            fftw_forget_wisdom();
            fftw_import_wisdom_from_string(wisdom);
        }
        kind = Estimated;
    } else {
        fftw_destroy_plan(estimated);
        kind = Measured;
    }
    fftw_free(wisdom);
    chosenKinds()[n] = kind;
    qCDebug(lcDspKern) << "plan of size" << n << (kind == Measured ? "measured" : "estimated") << "estimated"
                       << estimatedSeconds * 1e6 << "us, measured" << measuredSeconds * 1e6 << "us";
    return kind == Measured ? measured : estimated;
}

void freeObject(DspKernFft *fft)
{
    fftw_free(fft->input);
    fftw_free(fft->output);
    fftw_free(fft);
}
} // namespace

extern "C" {

DspKernFft *dspkern_fft_create(int n)
{
    if (n < 1 || n == failCreateSize.load())
        return nullptr;
    auto *fft = static_cast<DspKernFft *>(fftw_malloc(sizeof(DspKernFft)));
    if (!fft)
        return nullptr;
    fft->size = n;
    fft->input = static_cast<double *>(fftw_malloc(sizeof(double) * std::size_t(n)));
    fft->output = static_cast<double *>(fftw_malloc(sizeof(double) * 2 * std::size_t(n / 2 + 1)));
    fft->plan = nullptr;
    if (fft->input && fft->output) {
        std::lock_guard<std::mutex> lock(plannerMutex());
        const auto shared = sharedPlans().find(n);
        if (shared != sharedPlans().end()) {
            ++shared->second.users;
            fft->plan = shared->second.plan;
        } else {
            // Planning overwrites the buffers; they hold no samples yet.
            int kind = 0;
            fft->plan = planSize(n, fft->input, fft->output, kind);
            if (fft->plan)
                sharedPlans()[n] = SharedPlan{fft->plan, 1, kind};
        }
    }
    if (!fft->plan) {
        qCWarning(lcDspKern) << "cannot plan a real FFT of size" << n;
        freeObject(fft);
        return nullptr;
    }
    return fft;
}

void dspkern_fft_free(DspKernFft *fft)
{
    if (!fft)
        return;
    {
        std::lock_guard<std::mutex> lock(plannerMutex());
        const auto shared = sharedPlans().find(fft->size);
        if (shared != sharedPlans().end() && --shared->second.users == 0) {
            fftw_destroy_plan(shared->second.plan);
            sharedPlans().erase(shared);
        }
    }
    freeObject(fft);
}

int dspkern_fft_size(const DspKernFft *fft)
{
    return fft ? fft->size : 0;
}

double *dspkern_fft_input(DspKernFft *fft)
{
    return fft ? fft->input : nullptr;
}

double *dspkern_fft_output(DspKernFft *fft)
{
    return fft ? fft->output : nullptr;
}

int dspkern_fft_forward(DspKernFft *fft)
{
    if (!fft)
        return DSPKERN_ERR_FAILED;
    if (failNextForward.load(std::memory_order_relaxed) != 0) {
        const int status = failNextForward.exchange(0);
        if (status != 0)
            return status;
    }
    fftw_execute_dft_r2c(fft->plan, fft->input, bins(fft->output));
    return 0;
}

void dspkern_test_fail_create(int n)
{
    failCreateSize.store(n > 0 ? n : 0);
}

void dspkern_test_fail_next_forward(int status)
{
    failNextForward.store(status);
}

} // extern "C"
