#include "platform/dspkern/dspkern.h"

#include "platform/dspkern/dspkernlog.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <fftw3.h>

namespace {
enum PlanKind { Estimated = 1, Measured = 2 };

// The plan of one size, shared by its transform objects. A refined plan replaces it while they run: the ones it
// replaced stay until the size's last object is freed.
struct SharedPlan
{
    std::atomic<fftw_plan> plan{nullptr};
    std::vector<fftw_plan> replaced;
    int users = 0;
};
} // namespace

struct DspKernFft
{
    int size;
    double *input;
    double *output;
    SharedPlan *shared;
};

namespace {
// FFTW's planner and plan destruction are not thread-safe; fftw_execute_dft_r2c is, on a plan shared by objects
// of one size with buffers of their own (all from buffer(), so aligned alike).
std::mutex &plannerMutex()
{
    static std::mutex m;
    return m;
}

// Under plannerMutex: the plan of each size in use, how each size planned so far was best planned, and the sizes
// taken up for refining.
std::map<int, std::unique_ptr<SharedPlan>> &sharedPlans()
{
    static std::map<int, std::unique_ptr<SharedPlan>> plans;
    return plans;
}

std::map<int, int> &chosenKinds()
{
    static std::map<int, int> kinds;
    return kinds;
}

std::set<int> &refinedSizes()
{
    static std::set<int> sizes;
    return sizes;
}

// Measuring a size the first time takes up to a second or more unbounded (0.5 s at 16384, 1 s at 65536 points);
// a new object waits for no more than this limit. A measurement cut short by it gives about the estimated plan,
// which at 16384 points and more runs 1.3 to 1.6 times as long as a fully measured one: sizes from refineFrom on
// are measured again in the background within refineLimitSeconds, and the result replaces the plan when it is
// faster. Its wisdom makes every later plan of the size that one at once.
constexpr double planningLimitSeconds = 0.1;
constexpr double refineLimitSeconds = 2.0;
constexpr int refineFrom = 4096;

std::atomic<int> failCreateSize{0};
std::atomic<int> failNextForward{0};

// A buffer of count doubles on a cache line: the vector loops around the transform then never split a load or a
// store over two lines (fftw_malloc aligns less). Freed with std::free.
double *buffer(std::size_t count)
{
    return static_cast<double *>(std::aligned_alloc(64, (sizeof(double) * count + 63) / 64 * 64));
}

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
    fftw_set_timelimit(planningLimitSeconds);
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

// Under plannerMutex: a plan of size n measured within refineLimitSeconds takes the place of the size's plan when
// it is the faster. Objects transforming meanwhile go on with the plan they loaded.
void refine(int n)
{
    const auto shared = sharedPlans().find(n);
    if (shared == sharedPlans().end() || refinedSizes().count(n) != 0)
        return; // freed meanwhile (the next object of the size asks again), or done already
    refinedSizes().insert(n);
    double *in = buffer(std::size_t(n));
    double *out = buffer(2 * std::size_t(n / 2 + 1));
    fftw_plan refined = nullptr;
    if (in && out) {
        fftw_set_timelimit(refineLimitSeconds);
        refined = fftw_plan_dft_r2c_1d(n, in, bins(out), FFTW_MEASURE);
        fftw_set_timelimit(planningLimitSeconds);
    }
    if (refined) {
        SharedPlan &entry = *shared->second;
        std::memset(in, 0, sizeof(double) * std::size_t(n));
        const fftw_plan current = entry.plan.load();
        const int runs = std::clamp(200000 / n, 3, 25);
        double currentSeconds = std::numeric_limits<double>::max();
        double refinedSeconds = std::numeric_limits<double>::max();
        for (int round = 0; round < 2; ++round) {
            currentSeconds = std::min(currentSeconds, bestSeconds(current, in, out, runs));
            refinedSeconds = std::min(refinedSeconds, bestSeconds(refined, in, out, runs));
        }
        qCDebug(lcDspKern) << "plan of size" << n << "refined" << refinedSeconds * 1e6 << "us against"
                           << currentSeconds * 1e6 << "us";
        if (refinedSeconds < currentSeconds) {
            entry.replaced.push_back(current);
            entry.plan.store(refined);
            chosenKinds()[n] = Measured;
        } else {
            fftw_destroy_plan(refined);
        }
    }
    std::free(in);
    std::free(out);
}

// Refines the sizes queued, one at a time on a thread of its own; at exit the one under way ends, the rest are
// dropped.
class Refiner
{
public:
    Refiner()
    {
        // What the thread touches is made first and so outlives it.
        plannerMutex();
        sharedPlans();
        chosenKinds();
        refinedSizes();
        lcDspKern();
    }
    ~Refiner()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
            m_queue.clear();
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }
    Refiner(const Refiner &) = delete;
    Refiner &operator=(const Refiner &) = delete;

    void add(int n)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stop)
                return;
            m_queue.push_back(n);
            if (!m_thread.joinable())
                m_thread = std::thread([this] { run(); });
        }
        m_wake.notify_all();
    }

    void waitIdle()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_idle.wait(lock, [this] { return m_queue.empty() && !m_busy; });
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            if (m_stop)
                break;
            const int n = m_queue.front();
            m_queue.pop_front();
            m_busy = true;
            lock.unlock();
            {
                std::lock_guard<std::mutex> planner(plannerMutex());
                refine(n);
            }
            lock.lock();
            m_busy = false;
            m_idle.notify_all();
        }
        m_busy = false;
        m_idle.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<int> m_queue;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_thread;
};

Refiner &refiner()
{
    static Refiner r;
    return r;
}

void freeObject(DspKernFft *fft)
{
    std::free(fft->input);
    std::free(fft->output);
    std::free(fft);
}
} // namespace

extern "C" {

DspKernFft *dspkern_fft_create(int n)
{
    if (n < 1 || n == failCreateSize.load())
        return nullptr;
    auto *fft = static_cast<DspKernFft *>(std::malloc(sizeof(DspKernFft)));
    if (!fft)
        return nullptr;
    fft->size = n;
    fft->input = buffer(std::size_t(n));
    fft->output = buffer(2 * std::size_t(n / 2 + 1));
    fft->shared = nullptr;
    bool refining = false;
    if (fft->input && fft->output) {
        refiner(); // made before the planner's state is locked
        std::lock_guard<std::mutex> lock(plannerMutex());
        const auto shared = sharedPlans().find(n);
        if (shared != sharedPlans().end()) {
            ++shared->second->users;
            fft->shared = shared->second.get();
        } else {
            // Planning overwrites the buffers; they hold no samples yet.
            int kind = 0;
            if (fftw_plan plan = planSize(n, fft->input, fft->output, kind)) {
                auto entry = std::make_unique<SharedPlan>();
                entry->plan.store(plan);
                entry->users = 1;
                fft->shared = entry.get();
                sharedPlans()[n] = std::move(entry);
                refining = n >= refineFrom && refinedSizes().count(n) == 0;
            }
        }
    }
    if (refining)
        refiner().add(n);
    if (!fft->shared) {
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
        if (shared != sharedPlans().end() && --shared->second->users == 0) {
            fftw_destroy_plan(shared->second->plan.load());
            for (fftw_plan replaced : shared->second->replaced)
                fftw_destroy_plan(replaced);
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
    fftw_execute_dft_r2c(fft->shared->plan.load(std::memory_order_acquire), fft->input, bins(fft->output));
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

void dspkern_wait_refined(void)
{
    refiner().waitIdle();
}

} // extern "C"
