#include "platform/dspkern/dspkern.h"

#include "platform/dspkern/dspkernchirp.h"
#include "platform/dspkern/dspkernhalf.h"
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
#include <pthread.h>

namespace {
// The forms of a size's transform: FFTW's real-to-complex plan, or (even sizes from halfFrom on) FFTW's complex
// plan of the n/2 sample pairs unpacked by dspkernhalf.h, or (sizes with a large prime factor) the convolution of
// dspkernchirp.h over two complex plans of the padded size.
enum Form { RealForm = DSPKERN_FORM_REAL, HalfForm = DSPKERN_FORM_HALF, ChirpForm = DSPKERN_FORM_CHIRP };

const char *formName(int form)
{
    return form == HalfForm ? "half" : form == ChirpForm ? "chirp" : "real";
}

// How a size was best planned.
struct Kind
{
    int form;
    bool measured;
};

// One transform of a size in one form, with the half form's twiddles (else null), or the chirp form's inverse
// plan, chirp and transformed response over its padded size (else null and 0; plan is then the forward one). Made
// and destroyed under the planner.
struct Transform
{
    fftw_plan plan;
    double *twiddles;
    fftw_plan inverse;
    double *chirp;
    double *response;
    int padded;
};

// The transform of one size, shared by its objects. A refined one replaces it while they run: the ones it
// replaced stay until the size's last object is freed.
struct SharedPlan
{
    std::atomic<Transform *> transform{nullptr};
    std::vector<Transform *> replaced;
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
    // chosenKinds, cutShort and refinedSizes. FFTW's new-array execution is thread-safe, on a plan shared by
    // objects of one size with buffers of their own (all from buffer(), so aligned alike).
    std::mutex planner;
    // The plan of each size in use and the plans waiting for the planner to be destroyed, under cache; taken
    // after planner when both are held. Objects of a size planned already and freeing never wait for the
    // planner, which a background measurement holds for up to its time limit.
    std::mutex cache;
    std::map<int, std::unique_ptr<SharedPlan>> plans;
    std::vector<Transform *> retired;
    // How each size planned so far was best planned, the sizes whose first measurement was cut short, and the
    // sizes taken up for refining.
    std::map<int, Kind> chosenKinds;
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
// short, are planned again in the background: each form measured within refineLimitSeconds, and the fastest
// form, when measuring it took less than patientBelowSeconds, searched patiently within the same limit (4 to 6
// times as long as measuring: 0.55 s at 1024 points, 1.2 s at 4096); the fastest of these and the transform in
// use by fastestTransform() is kept. The wisdom left makes every later plan of the size in its form the measured
// one, or the patient one when that was kept, at once.
constexpr double planningLimitSeconds = 0.1;
constexpr double refineLimitSeconds = 2.0;
constexpr double patientBelowSeconds = 0.25;
constexpr int refineFrom = 256;
// The half form from this size on: below, FFTW's real-to-complex codelets do the whole size at once.
constexpr int halfFrom = 32;
// Rounds of fastestPlan() when a size is first planned (a new object waits for them) and in the background.
constexpr int planningRounds = 5;
constexpr int refineRounds = 15;

std::atomic<int> failCreateSize{0};
std::atomic<int> failNextForward{0};
std::atomic<int> forcedForm{0};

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

fftw_complex *pairs(double *input)
{
    return reinterpret_cast<fftw_complex *>(input);
}

// The forms size n may take, the one expected to be the faster first: the half form of an even size when the
// processor runs its vector unpacking (it takes 0.75 to 0.8 times as long as the real form at 1024 and 4096
// points, 0.95 from 16384 on; the plain unpacking 1.15 to 1.25 times). The test hook may leave one.
// The chirp form comes first for sizes with a prime factor above 13 (from chirpFrom on): 10007 points take 0.4 of
// the real form's time.
constexpr int chirpFrom = 64;

std::vector<int> evenForms(int n, int forced)
{
    if (n % 2 != 0 || n < halfFrom || forced == RealForm)
        return {RealForm};
    if (forced == HalfForm)
        return {HalfForm};
    if (DspKernHalf::vectorForm())
        return {HalfForm, RealForm};
    return {RealForm, HalfForm};
}

std::vector<int> forms(int n)
{
    const int forced = forcedForm.load();
    if (forced == ChirpForm)
        return {ChirpForm};
    std::vector<int> allowed = evenForms(n, forced);
    if (forced == 0 && n >= chirpFrom && DspKernChirp::suits(n))
        allowed.insert(allowed.begin(), ChirpForm);
    return allowed;
}

// Under planner: the chirp form of size n, its plans made with the flags over a buffer of its own.
Transform *makeChirpTransform(int n, unsigned flags)
{
    const int padded = DspKernChirp::paddedSize(n);
    auto *t = static_cast<Transform *>(std::calloc(1, sizeof(Transform)));
    double *work = buffer(2 * std::size_t(padded));
    if (t && work) {
        t->padded = padded;
        t->chirp = DspKernChirp::makeChirp(n);
        t->response = buffer(2 * std::size_t(padded));
        t->plan = fftw_plan_dft_1d(padded, pairs(work), pairs(work), FFTW_FORWARD, flags);
        t->inverse = fftw_plan_dft_1d(padded, pairs(work), pairs(work), FFTW_BACKWARD, flags);
    }
    std::free(work);
    if (!t || !t->chirp || !t->response || !t->plan || !t->inverse) {
        if (t) {
            if (t->plan)
                fftw_destroy_plan(t->plan);
            if (t->inverse)
                fftw_destroy_plan(t->inverse);
            std::free(t->chirp);
            std::free(t->response);
            std::free(t);
        }
        return nullptr;
    }
    DspKernChirp::fillResponse(t->response, t->chirp, n, padded);
    fftw_execute_dft(t->plan, pairs(t->response), pairs(t->response));
    return t;
}

// Under planner: a transform of size n in the form, planned with the flags over the given buffers (their contents
// are lost); null when FFTW cannot plan it or memory is short.
Transform *makeTransform(int n, int form, unsigned flags, double *in, double *out)
{
    if (form == ChirpForm)
        return makeChirpTransform(n, flags);
    double *twiddles = nullptr;
    if (form == HalfForm) {
        twiddles = DspKernHalf::makeTwiddles(n);
        if (!twiddles)
            return nullptr;
    }
    const fftw_plan plan = form == HalfForm ? fftw_plan_dft_1d(n / 2, pairs(in), bins(out), FFTW_FORWARD, flags)
                                            : fftw_plan_dft_r2c_1d(n, in, bins(out), flags);
    auto *t = plan ? static_cast<Transform *>(std::calloc(1, sizeof(Transform))) : nullptr;
    if (!t) {
        if (plan)
            fftw_destroy_plan(plan);
        std::free(twiddles);
        return nullptr;
    }
    t->plan = plan;
    t->twiddles = twiddles;
    return t;
}

// Under planner.
void destroyTransform(Transform *t)
{
    fftw_destroy_plan(t->plan);
    if (t->inverse)
        fftw_destroy_plan(t->inverse);
    std::free(t->twiddles);
    std::free(t->chirp);
    std::free(t->response);
    std::free(t);
}

// The chirp form's padded values, one buffer per thread (objects sharing a transform run on any threads at once),
// grown to the largest size the thread has transformed.
struct Scratch
{
    Scratch() = default;
    Scratch(const Scratch &) = delete;
    Scratch &operator=(const Scratch &) = delete;
    ~Scratch() { std::free(values); }
    double *values = nullptr;
    int padded = 0;
};

// The transform of the n samples at in into the bins at out; false when the chirp form's buffer cannot be had.
bool execute(const Transform *t, int n, double *in, double *out)
{
    if (t->chirp) {
        thread_local Scratch scratch;
        if (scratch.padded < t->padded) {
            std::free(scratch.values);
            scratch.values = buffer(2 * std::size_t(t->padded));
            scratch.padded = scratch.values ? t->padded : 0;
            if (!scratch.values)
                return false;
        }
        double *work = scratch.values;
        DspKernChirp::load(in, t->chirp, work, n, t->padded);
        fftw_execute_dft(t->plan, pairs(work), pairs(work));
        DspKernChirp::multiply(work, t->response, t->padded);
        fftw_execute_dft(t->inverse, pairs(work), pairs(work));
        DspKernChirp::finish(work, t->chirp, out, n);
    } else if (t->twiddles) {
        fftw_execute_dft(t->plan, pairs(in), bins(out));
        DspKernHalf::unpack(out, t->twiddles, n);
    } else {
        fftw_execute_dft_r2c(t->plan, in, bins(out));
    }
    return true;
}

// Under planner: destroys the transforms freed while another thread held the planner.
void destroyRetired()
{
    std::vector<Transform *> retired;
    {
        std::lock_guard<std::mutex> lock(shared().cache);
        retired.swap(shared().retired);
    }
    for (Transform *t : retired)
        destroyTransform(t);
}

// The calling thread's CPU time: on a busy machine the wall clock counts the time other threads ran.
double threadSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// The index of the fastest of the transforms of size n, timed on transforms of zeros over the given buffers (their
// contents are lost). The transforms take turns round by round, each round one transform that brings its tables
// into the cache and a few timed ones, and a transform's time is the median of its rounds: a burst of load on the
// machine decides nothing. seconds, when given, receives each one's time per transform.
std::size_t fastestTransform(const std::vector<Transform *> &plans, double *in, double *out, int n, int rounds,
                             std::vector<double> *seconds = nullptr)
{
    std::memset(in, 0, sizeof(double) * std::size_t(n));
    const int runs = std::clamp(100000 / n, 2, 50);
    std::vector<std::vector<double>> times(plans.size());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t turn = 0; turn < plans.size(); ++turn) {
            const std::size_t i = round % 2 == 0 ? turn : plans.size() - 1 - turn;
            execute(plans[i], n, in, out);
            const double start = threadSeconds();
            for (int r = 0; r < runs; ++r)
                execute(plans[i], n, in, out);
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

// Under planner: a new transform of size n over the given buffers (their contents are lost). The first time a size
// is planned, each form estimated and the faster-looking one measured within the time limit are timed and the
// fastest kept (a measurement cut short can be slower than an estimate); when an estimate wins, the measurement
// leaves no wisdom that later plans of the size would pick up.
Transform *planSize(int n, double *in, double *out)
{
    fftw_set_timelimit(planningLimitSeconds);
    const std::vector<int> allowed = forms(n);
    std::map<int, Kind> &chosenKinds = shared().chosenKinds;
    const auto chosen = chosenKinds.find(n);
    if (chosen != chosenKinds.end() && std::find(allowed.begin(), allowed.end(), chosen->second.form) != allowed.end())
        return makeTransform(n, chosen->second.form, chosen->second.measured ? FFTW_MEASURE : FFTW_ESTIMATE, in, out);
    std::vector<Transform *> candidates;
    std::vector<Kind> kinds;
    for (int form : allowed) {
        if (Transform *t = makeTransform(n, form, FFTW_ESTIMATE, in, out)) {
            candidates.push_back(t);
            kinds.push_back({form, false});
        }
    }
    char *wisdom = fftw_export_wisdom_to_string();
    const auto measuring = std::chrono::steady_clock::now();
    Transform *measured = makeTransform(n, allowed.front(), FFTW_MEASURE, in, out);
    if (std::chrono::duration<double>(std::chrono::steady_clock::now() - measuring).count() >=
        0.9 * planningLimitSeconds)
        shared().cutShort.insert(n);
    if (measured) {
        candidates.push_back(measured);
        kinds.push_back({allowed.front(), true});
    }
    if (candidates.empty()) {
        fftw_free(wisdom);
        return nullptr;
    }
    std::vector<double> seconds;
    const std::size_t fastest =
        candidates.size() == 1 ? 0 : fastestTransform(candidates, in, out, n, planningRounds, &seconds);
    if (measured && !kinds[fastest].measured && wisdom) {
        fftw_forget_wisdom();
        fftw_import_wisdom_from_string(wisdom);
    }
    fftw_free(wisdom);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (i != fastest)
            destroyTransform(candidates[i]);
    }
    chosenKinds[n] = kinds[fastest];
    qCDebug(lcDspKern).nospace() << "transform of size " << n << ": " << formName(kinds[fastest].form) << " form, "
                                 << (kinds[fastest].measured ? "measured" : "estimated");
    for (std::size_t i = 0; i < seconds.size(); ++i)
        qCDebug(lcDspKern).nospace() << "  " << formName(kinds[i].form) << " form "
                                     << (kinds[i].measured ? "measured" : "estimated") << ": " << seconds[i] * 1e6
                                     << " us";
    return candidates[fastest];
}

// The transform of size n in use, or null when no object of the size is left.
Transform *currentTransform(int n)
{
    std::lock_guard<std::mutex> lock(shared().cache);
    const auto entry = shared().plans.find(n);
    return entry == shared().plans.end() ? nullptr : entry->second->transform.load();
}

// Under planner (held by planner, let go between the measurements): transforms of size n measured in each form
// within refineLimitSeconds, and the fastest of them searched patiently, take the place of the size's transform
// when one is the fastest. Objects transforming meanwhile go on with the transform they loaded. While the planner
// is held, the size's transforms cannot be destroyed: freeing hands them to the planner's holder. Logs nothing,
// as the process may be ending.
void refine(int n, std::unique_lock<std::mutex> &planner)
{
    Shared &s = shared();
    if (s.refinedSizes.count(n) != 0 || !currentTransform(n))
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
    std::vector<Transform *> candidates;
    std::vector<Kind> kinds;
    std::vector<bool> quick;
    for (int form : forms(n)) {
        fftw_set_timelimit(refineLimitSeconds);
        const auto measuring = std::chrono::steady_clock::now();
        Transform *t = makeTransform(n, form, FFTW_MEASURE, in, out);
        const double planningSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - measuring).count();
        fftw_set_timelimit(planningLimitSeconds);
        if (t) {
            candidates.push_back(t);
            kinds.push_back({form, true});
            quick.push_back(planningSeconds < patientBelowSeconds);
        }
        // A new size waiting for the planner goes first, so it waits for one measurement at most.
        planner.unlock();
        planner.lock();
    }
    std::size_t kept = std::numeric_limits<std::size_t>::max();
    Transform *current = candidates.empty() ? nullptr : currentTransform(n);
    if (current) {
        candidates.push_back(current);
        std::size_t fastest = fastestTransform(candidates, in, out, n, refineRounds);
        candidates.pop_back();
        // The fastest form searched patiently when measuring it was quick; the search kept when faster still.
        const int form = fastest < candidates.size() ? kinds[fastest].form : s.chosenKinds[n].form;
        const auto measured =
            std::find_if(kinds.begin(), kinds.end(), [form](const Kind &k) { return k.form == form; });
        if (measured != kinds.end() && quick[std::size_t(measured - kinds.begin())]) {
            Transform *best = fastest < candidates.size() ? candidates[fastest] : current;
            char *wisdom = fftw_export_wisdom_to_string();
            fftw_set_timelimit(refineLimitSeconds);
            Transform *patient = makeTransform(n, form, FFTW_PATIENT, in, out);
            fftw_set_timelimit(planningLimitSeconds);
            if (patient && fastestTransform({best, patient}, in, out, n, refineRounds) == 1) {
                if (fastest < candidates.size()) {
                    destroyTransform(candidates[fastest]);
                    candidates[fastest] = patient;
                } else {
                    fastest = candidates.size();
                    candidates.push_back(patient);
                    kinds.push_back({form, true});
                }
            } else {
                // The patient search's wisdom stays only with its plan.
                if (patient)
                    destroyTransform(patient);
                if (wisdom) {
                    fftw_forget_wisdom();
                    fftw_import_wisdom_from_string(wisdom);
                }
            }
            fftw_free(wisdom);
        }
        if (fastest < candidates.size()) {
            std::lock_guard<std::mutex> lock(s.cache);
            const auto entry = s.plans.find(n);
            if (entry != s.plans.end()) {
                entry->second->replaced.push_back(entry->second->transform.load());
                entry->second->transform.store(candidates[fastest]);
                s.chosenKinds[n] = kinds[fastest];
                kept = fastest;
            }
        }
    }
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (i != kept)
            destroyTransform(candidates[i]);
    }
    std::free(in);
    std::free(out);
}

// Refines the sizes queued, one at a time on a thread of its own, "axw-fftplan" (named before it takes its first
// size: it waits for m_mutex, held while it is made). Never freed nor joined: at the process's end the thread
// stops wherever it is.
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
            if (!m_thread.joinable()) {
                m_thread = std::thread([this] { run(); });
                pthread_setname_np(m_thread.native_handle(), "axw-fftplan");
            }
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
            // Planning overwrites the buffers; they hold no samples yet.
            Transform *transform = fft->shared ? nullptr : planSize(n, fft->input, fft->output);
            if (transform) {
                auto entry = std::make_unique<SharedPlan>();
                entry->transform.store(transform);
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
    std::vector<Transform *> unused;
    {
        std::lock_guard<std::mutex> lock(s.cache);
        const auto entry = s.plans.find(fft->size);
        if (entry != s.plans.end() && --entry->second->users == 0) {
            unused = std::move(entry->second->replaced);
            unused.push_back(entry->second->transform.load());
            s.plans.erase(entry);
        }
    }
    if (!unused.empty()) {
        std::unique_lock<std::mutex> planner(s.planner, std::try_to_lock);
        if (planner.owns_lock()) {
            for (Transform *t : unused)
                destroyTransform(t);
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
    return execute(fft->shared->transform.load(std::memory_order_acquire), fft->size, fft->input, fft->output)
               ? 0
               : DSPKERN_ERR_FAILED;
}

void dspkern_test_fail_create(int n)
{
    failCreateSize.store(n > 0 ? n : 0);
}

void dspkern_test_fail_next_forward(int status)
{
    failNextForward.store(status);
}

void dspkern_test_force_form(int form)
{
    forcedForm.store(form == DSPKERN_FORM_REAL || form == DSPKERN_FORM_HALF || form == DSPKERN_FORM_CHIRP ? form : 0);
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
