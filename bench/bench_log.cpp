// Log reports per second from several threads, with no one listening and with one direct listener.
#include "acq/core/acqlog.h"

#include <QObject>

#include <benchmark/benchmark.h>

#include <atomic>

namespace {
// Times concurrent calls to the one shared log. Thread 0 sets the name resolver and the listener
// before its loop; the benchmark library holds all threads at the loop's start until each has
// arrived, so no report runs against a half-made setup.
std::atomic<long> received{0};
QMetaObject::Connection listener;

Acq::Device *fakeDevice()
{
    static int anchor;
    return reinterpret_cast<Acq::Device *>(&anchor);
}

QString deviceName(const Acq::Device *)
{
    return QStringLiteral("MBX340 #1234");
}

void setup(bool listen)
{
    Acq::Log *log = Acq::Log::instance();
    Acq::Log::setDeviceNameResolver(&deviceName);
    // Drops the connection of an earlier run; otherwise repeated setups would stack listeners and
    // count each message several times.
    QObject::disconnect(listener);
    if (listen) {
        listener = QObject::connect(log, &Acq::Log::message, [](QSharedPointer<Acq::LogMessage>) {
            // Runs in the reporting thread, so up to four at once: hence the atomic. Relaxed order
            // suffices for a mere tally.
            received.fetch_add(1, std::memory_order_relaxed);
        });
    }
}

void reportLoop(benchmark::State &state)
{
    Acq::Log *log = Acq::Log::instance();
    const QString text = QStringLiteral("Frame received");
    for (auto _ : state)
        log->report(Acq::LogLevel::Detail, text, fakeDevice());
    state.SetItemsProcessed(state.iterations());
}

void BM_ReportNoListener(benchmark::State &state)
{
    if (state.thread_index() == 0)
        setup(false);
    reportLoop(state);
}

void BM_ReportWithListener(benchmark::State &state)
{
    if (state.thread_index() == 0)
        setup(true);
    reportLoop(state);
}
} // namespace

BENCHMARK(BM_ReportNoListener)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_ReportWithListener)->Threads(1)->Threads(4)->UseRealTime();
