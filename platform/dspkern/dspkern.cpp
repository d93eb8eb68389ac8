#include "platform/dspkern/dspkern.h"

#include "platform/dspkern/dspkernlog.h"

#include <atomic>
#include <mutex>

#include <fftw3.h>

struct DspKernFft
{
    int size;
    double *buffer;
    fftw_plan plan;
};

namespace {
// FFTW's planner and plan destruction are not thread-safe; fftw_execute is.
std::mutex &plannerMutex()
{
    static std::mutex m;
    return m;
}

// Measuring a size the first time takes up to seconds unbounded (0.25 s at 1024, 2 s at 65536 points); the
// limit keeps it near this while the plans stay measured (bench_dsp, BM_FftwPlanning).
constexpr double planningLimitSeconds = 0.1;

std::atomic<int> failCreateSize{0};
std::atomic<int> failNextForward{0};
} // namespace

extern "C" {

DspKernFft *dspkern_fft_create(int n)
{
    if (n < 1 || n == failCreateSize.load())
        return nullptr;
    const int binCount = n / 2 + 1;
    auto *fft = static_cast<DspKernFft *>(fftw_malloc(sizeof(DspKernFft)));
    if (!fft)
        return nullptr;
    fft->size = n;
    fft->buffer = static_cast<double *>(fftw_malloc(sizeof(double) * 2 * std::size_t(binCount)));
    fft->plan = nullptr;
    if (fft->buffer) {
        std::lock_guard<std::mutex> lock(plannerMutex());
        static bool limited = false;
        if (!limited) {
            fftw_set_timelimit(planningLimitSeconds);
            limited = true;
        }
        // Measuring overwrites the buffer; it holds no samples yet. Wisdom makes later plans of a size cheap.
        fft->plan = fftw_plan_dft_r2c_1d(n, fft->buffer, reinterpret_cast<fftw_complex *>(fft->buffer), FFTW_MEASURE);
    }
    if (!fft->plan) {
        qCWarning(lcDspKern) << "cannot plan a real FFT of size" << n;
        fftw_free(fft->buffer);
        fftw_free(fft);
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
        fftw_destroy_plan(fft->plan);
    }
    fftw_free(fft->buffer);
    fftw_free(fft);
}

int dspkern_fft_size(const DspKernFft *fft)
{
    return fft ? fft->size : 0;
}

double *dspkern_fft_buffer(DspKernFft *fft)
{
    return fft ? fft->buffer : nullptr;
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
    fftw_execute(fft->plan);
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
