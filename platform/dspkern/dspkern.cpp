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
// Everything the transforms share. Never freed: the background thread may still be measuring when the process
// ends, and nothing it touches may go away under it (the process's end stops it).
struct Shared
{
    // FFTW's planner, plan destruction and wisdom are not thread-safe: they run under planner, which also guards
    // chosenKinds, cutShort and refinedSizes. fftw_execute_dft_r2c is thread-safe, on a plan shared by objects of
    // one size with buffers of their own (all from buffer(), so aligned alike).
    std::mutex planner;
    // The plan of each size in use and the plans waiting for the planner to be destroyed, under cache; taken
    // after planner when both are held. Objects of a size planned already and freeing never wait for the
    // planner, which a background measurement holds for up to its time limit.
    std::mutex cache;
    std::map<int, std::unique_ptr<SharedPlan>> plans;
    std::vector<fftw_plan> retired;
    // How each size planned so far was best planned, the sizes whose first measurement was cut short, and the
    // sizes taken up for refining.
    std::map<int, int> chosenKinds;
    std::set<int> cutShort;
    std::set<int> refinedSizes;
    // The test hook holding the refinement before it measures (under cache), and the size held there.
    std::condition_variable released;
    bool holdRefinement = false;
    int heldSize = 0;
};

Shared &shared()
{
    static Shared *s = new Shared;
    return *s;
}

// Measuring a size the first time takes up to a second or more unbounded (0.5 s at 16384, 1 s at 65536 points);
// a new object waits for no more than this limit. A measurement cut short by it gives about the estimated plan,
// which at 16384 points and more runs 1.3 to 1.6 times as long as a fully measured one (at 1024 points, on a busy
// machine, 1.1 times): sizes from refineFrom on, and smaller ones whose measurement was cut short, are measured
// again in the background within refineLimitSeconds, and the result replaces the plan when it is faster. Its
// wisdom makes every later plan of the size that one at once.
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

// Under planner: destroys the plans freed while another thread held the planner.
void destroyRetired()
{
    std::vector<fftw_plan> retired;
    {
        std::lock_guard<std::mutex> lock(shared().cache);
        retired.swap(shared().retired);
    }
    for (fftw_plan plan : retired)
        fftw_destroy_plan(plan);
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

// Under planner: a new plan of size n over the given buffers (their contents are lost). The first time a size is
// planned, a measured plan within the time limit can still be slower than an estimated one: both are timed and
// the faster kept, and when the estimate wins the measurement leaves no wisdom that later plans of the size would
// pick up.
fftw_plan planSize(int n, double *in, double *out, int &kind)
{
    fftw_set_timelimit(planningLimitSeconds);
    std::map<int, int> &chosenKinds = shared().chosenKinds;
    const auto chosen = chosenKinds.find(n);
    if (chosen != chosenKinds.end()) {
        kind = chosen->second;
        return fftw_plan_dft_r2c_1d(n, in, bins(out), kind == Measured ? FFTW_MEASURE : FFTW_ESTIMATE);
    }
    fftw_plan estimated = fftw_plan_dft_r2c_1d(n, in, bins(out), FFTW_ESTIMATE);
    char *wisdom = fftw_export_wisdom_to_string();
    const auto measuring = std::chrono::steady_clock::now();
    fftw_plan measured = fftw_plan_dft_r2c_1d(n, in, bins(out), FFTW_MEASURE);
    if (std::chrono::duration<double>(std::chrono::steady_clock::now() - measuring).count() >=
        0.9 * planningLimitSeconds)
        shared().cutShort.insert(n);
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
    chosenKinds[n] = kind;
    qCDebug(lcDspKern) << "plan of size" << n << (kind == Measured ? "measured" : "estimated") << "estimated"
                       << estimatedSeconds * 1e6 << "us, measured" << measuredSeconds * 1e6 << "us";
    return kind == Measured ? measured : estimated;
}

// The plan of size n in use, or null when no object of the size is left.
fftw_plan currentPlan(int n)
{
    std::lock_guard<std::mutex> lock(shared().cache);
    const auto entry = shared().plans.find(n);
    return entry == shared().plans.end() ? nullptr : entry->second->plan.load();
}

// Under planner: a plan of size n measured within refineLimitSeconds takes the place of the size's plan when it
// is the faster. Objects transforming meanwhile go on with the plan they loaded. The size's plans cannot be
// destroyed meanwhile: freeing hands them to the planner's holder. Logs nothing, as the process may be ending.
void refine(int n)
{
    Shared &s = shared();
    if (s.refinedSizes.count(n) != 0 || !currentPlan(n))
        return; // done already, or freed meanwhile (the next object of the size asks again)
    s.refinedSizes.insert(n);
    {
        std::unique_lock<std::mutex> lock(s.cache);
        if (s.holdRefinement) {
            s.heldSize = n;
            s.released.wait(lock, [&s] { return !s.holdRefinement; });
            s.heldSize = 0;
        }
    }
    double *in = buffer(std::size_t(n));
    double *out = buffer(2 * std::size_t(n / 2 + 1));
    fftw_plan refined = nullptr;
    if (in && out) {
        fftw_set_timelimit(refineLimitSeconds);
        refined = fftw_plan_dft_r2c_1d(n, in, bins(out), FFTW_MEASURE);
        fftw_set_timelimit(planningLimitSeconds);
    }
    const fftw_plan current = refined ? currentPlan(n) : nullptr;
    bool kept = false;
    if (current) {
        std::memset(in, 0, sizeof(double) * std::size_t(n));
        const int runs = std::clamp(200000 / n, 3, 25);
        double currentSeconds = std::numeric_limits<double>::max();
        double refinedSeconds = std::numeric_limits<double>::max();
        for (int round = 0; round < 2; ++round) {
            currentSeconds = std::min(currentSeconds, bestSeconds(current, in, out, runs));
            refinedSeconds = std::min(refinedSeconds, bestSeconds(refined, in, out, runs));
        }
        if (refinedSeconds < currentSeconds) {
            std::lock_guard<std::mutex> lock(s.cache);
            const auto entry = s.plans.find(n);
            if (entry != s.plans.end()) {
                entry->second->replaced.push_back(entry->second->plan.load());
                entry->second->plan.store(refined);
                s.chosenKinds[n] = Measured;
                kept = true;
            }
        }
    }
    if (refined && !kept)
        fftw_destroy_plan(refined);
    std::free(in);
    std::free(out);
}

// Refines the sizes queued, one at a time on a thread of its own. Never freed nor joined: at the process's end
// the thread stops wherever it is.
class Refiner
{
public:
    Refiner() = default;
    Refiner(const Refiner &) = delete;
    Refiner &operator=(const Refiner &) = delete;

    void add(int n)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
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
    [[noreturn]] void run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return !m_queue.empty(); });
            const int n = m_queue.front();
            m_queue.pop_front();
            m_busy = true;
            lock.unlock();
            {
                std::lock_guard<std::mutex> planner(shared().planner);
                refine(n);
                destroyRetired();
            }
            lock.lock();
            m_busy = false;
            m_idle.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<int> m_queue;
    bool m_busy = false;
    std::thread m_thread;
};

Refiner &refiner()
{
    static Refiner *r = new Refiner;
    return *r;
}

void freeObject(DspKernFft *fft)
{
    std::free(fft->input);
    std::free(fft->output);
    std::free(fft);
}

// The shared plan of size n with one user more, or null when the size has none yet.
SharedPlan *addUser(int n)
{
    std::lock_guard<std::mutex> lock(shared().cache);
    const auto entry = shared().plans.find(n);
    if (entry == shared().plans.end())
        return nullptr;
    ++entry->second->users;
    return entry->second.get();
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
        fft->shared = addUser(n);
        if (!fft->shared) {
            Shared &s = shared();
            std::lock_guard<std::mutex> lock(s.planner);
            destroyRetired();
            fft->shared = addUser(n); // planned meanwhile by another thread
            int kind = 0;
            // Planning overwrites the buffers; they hold no samples yet.
            fftw_plan plan = fft->shared ? nullptr : planSize(n, fft->input, fft->output, kind);
            if (plan) {
                auto entry = std::make_unique<SharedPlan>();
                entry->plan.store(plan);
                entry->users = 1;
                fft->shared = entry.get();
                std::lock_guard<std::mutex> cache(s.cache);
                s.plans[n] = std::move(entry);
                refining = (n >= refineFrom || s.cutShort.count(n) != 0) && s.refinedSizes.count(n) == 0;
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
    Shared &s = shared();
    std::vector<fftw_plan> unused;
    {
        std::lock_guard<std::mutex> lock(s.cache);
        const auto entry = s.plans.find(fft->size);
        if (entry != s.plans.end() && --entry->second->users == 0) {
            unused = std::move(entry->second->replaced);
            unused.push_back(entry->second->plan.load());
            s.plans.erase(entry);
        }
    }
    if (!unused.empty()) {
        std::unique_lock<std::mutex> planner(s.planner, std::try_to_lock);
        if (planner.owns_lock()) {
            for (fftw_plan plan : unused)
                fftw_destroy_plan(plan);
        } else {
            // The planner's holder destroys them when it is done.
            std::lock_guard<std::mutex> lock(s.cache);
            s.retired.insert(s.retired.end(), unused.begin(), unused.end());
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

void dspkern_test_hold_refinement(int hold)
{
    Shared &s = shared();
    {
        std::lock_guard<std::mutex> lock(s.cache);
        s.holdRefinement = hold != 0;
    }
    s.released.notify_all();
}

int dspkern_test_held_refinement(void)
{
    std::lock_guard<std::mutex> lock(shared().cache);
    return shared().heldSize;
}

} // extern "C"
