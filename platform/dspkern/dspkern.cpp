#include "platform/dspkern/dspkern.h"

#include "platform/dspkern/dspkernlog.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <ctime>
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
// machine, 1.1 times). And a full measurement times its candidates briefly: on a busy machine two of them at 1024
// or 4096 points picked plans 10 % apart. So sizes from refineFrom on, and smaller ones whose measurement was cut
// short, are planned again in the background: measured within refineLimitSeconds and, when that took less than
// patientBelowSeconds, searched patiently within the same limit (4 to 6 times as long as measuring: 0.55 s at
// 1024 points, 1.2 s at 4096); the fastest of these and the plan in use by fastestPlan() is kept. The wisdom left
// makes every later plan of the size the measured one, or the patient one when that was kept, at once.
constexpr double planningLimitSeconds = 0.1;
constexpr double refineLimitSeconds = 2.0;
constexpr double patientBelowSeconds = 0.25;
constexpr int refineFrom = 256;
// Rounds of fastestPlan() when a size is first planned (a new object waits for them) and in the background.
constexpr int planningRounds = 5;
constexpr int refineRounds = 15;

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

// The calling thread's CPU time: on a busy machine the wall clock counts the time other threads ran.
double threadSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// The index of the fastest of the plans of size n, timed on transforms of zeros over the given buffers (their
// contents are lost). The plans take turns round by round, each round one transform that brings the plan's tables
// into the cache and a few timed ones, and a plan's time is the median of its rounds: a burst of load on the
// machine decides nothing. seconds, when given, receives each plan's time per transform.
std::size_t fastestPlan(const std::vector<fftw_plan> &plans, double *in, double *out, int n, int rounds,
                        std::vector<double> *seconds = nullptr)
{
    std::memset(in, 0, sizeof(double) * std::size_t(n));
    const int runs = std::clamp(100000 / n, 2, 50);
    std::vector<std::vector<double>> times(plans.size());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t turn = 0; turn < plans.size(); ++turn) {
            const std::size_t i = round % 2 == 0 ? turn : plans.size() - 1 - turn;
            fftw_execute_dft_r2c(plans[i], in, bins(out));
            const double start = threadSeconds();
            for (int r = 0; r < runs; ++r)
                fftw_execute_dft_r2c(plans[i], in, bins(out));
            times[i].push_back((threadSeconds() - start) / runs);
        }
    }
    std::size_t fastest = 0;
    double fastestSeconds = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < plans.size(); ++i) {
        std::vector<double> &t = times[i];
        std::nth_element(t.begin(), t.begin() + std::ptrdiff_t(t.size() / 2), t.end());
        const double median = t[t.size() / 2];
        if (seconds)
            seconds->push_back(median);
        if (median < fastestSeconds) {
            fastestSeconds = median;
            fastest = i;
        }
    }
    return fastest;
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
    std::vector<double> seconds;
    if (fastestPlan({estimated, measured}, in, out, n, planningRounds, &seconds) == 0) {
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
                       << seconds[0] * 1e6 << "us, measured" << seconds[1] * 1e6 << "us";
    return kind == Measured ? measured : estimated;
}

// The plan of size n in use, or null when no object of the size is left.
fftw_plan currentPlan(int n)
{
    std::lock_guard<std::mutex> lock(shared().cache);
    const auto entry = shared().plans.find(n);
    return entry == shared().plans.end() ? nullptr : entry->second->plan.load();
}

// Under planner (held by planner, let go once in between): a plan of size n measured within refineLimitSeconds and
// a patient one take the place of the size's plan when one of them is the fastest. Objects transforming meanwhile
// go on with the plan they loaded. While the planner is held, the size's plans cannot be destroyed: freeing hands
// them to the planner's holder. Logs nothing, as the process may be ending.
void refine(int n, std::unique_lock<std::mutex> &planner)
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
    if (!in || !out) {
        std::free(in);
        std::free(out);
        return;
    }
    std::vector<fftw_plan> candidates;
    fftw_set_timelimit(refineLimitSeconds);
    const auto measuring = std::chrono::steady_clock::now();
    if (fftw_plan measured = fftw_plan_dft_r2c_1d(n, in, bins(out), FFTW_MEASURE))
        candidates.push_back(measured);
    const bool searchPatiently =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - measuring).count() < patientBelowSeconds;
    fftw_set_timelimit(planningLimitSeconds);
    // A new size waiting for the planner goes first, so it waits for one measurement at most.
    planner.unlock();
    planner.lock();
    char *wisdom = nullptr;
    std::size_t patient = std::numeric_limits<std::size_t>::max();
    if (searchPatiently && !candidates.empty()) {
        wisdom = fftw_export_wisdom_to_string();
        fftw_set_timelimit(refineLimitSeconds);
        if (fftw_plan searched = fftw_plan_dft_r2c_1d(n, in, bins(out), FFTW_PATIENT)) {
            patient = candidates.size();
            candidates.push_back(searched);
        }
        fftw_set_timelimit(planningLimitSeconds);
    }
    std::size_t kept = std::numeric_limits<std::size_t>::max();
    const fftw_plan current = candidates.empty() ? nullptr : currentPlan(n);
    if (current) {
        candidates.push_back(current);
        const std::size_t fastest = fastestPlan(candidates, in, out, n, refineRounds);
        candidates.pop_back();
        if (fastest < candidates.size()) {
            std::lock_guard<std::mutex> lock(s.cache);
            const auto entry = s.plans.find(n);
            if (entry != s.plans.end()) {
                entry->second->replaced.push_back(entry->second->plan.load());
                entry->second->plan.store(candidates[fastest]);
                s.chosenKinds[n] = Measured;
                kept = fastest;
            }
        }
    }
    // The patient search's wisdom stays only with its plan.
    if (wisdom && patient < candidates.size() && kept != patient) {
        fftw_forget_wisdom();
        fftw_import_wisdom_from_string(wisdom);
    }
    fftw_free(wisdom);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (i != kept)
            fftw_destroy_plan(candidates[i]);
    }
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
                std::unique_lock<std::mutex> planner(shared().planner);
                refine(n, planner);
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
