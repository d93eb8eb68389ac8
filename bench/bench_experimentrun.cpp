// An experiment's start and stop through the launcher on 8 simulated MBX310 modules (4 channels at 1 kHz each): the
// latency from the start request to "running" (state 5) and from the stop request to "stopped" (state 7) as the GUI
// thread learns them, the share the devices' own calls take of each (the span of the rig's call log outside the
// receives), and the longest stall of the GUI thread meanwhile (gaps between the ticks of a 1 ms timer).
#include "app/axwexperimentconfig.h"
#include "app/axwregistration.h"
#include "app/experiment/axwexperimentlauncher.h"
#include "bench/benchmain.h"
#include "hl/core/hlbgtasklauncher.h"
#include "platform/hwsim/hwsimrig.h"
#include "tests/app/apprig.h"

#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>

namespace {
constexpr int deviceCount = 8;

QByteArray rigJson()
{
    QByteArray modules;
    for (int slot = 1; slot <= deviceCount; ++slot) {
        if (slot > 1)
            modules += ',';
        modules += QStringLiteral(R"({ "slot": %1, "type": "MBX310", "serial": "310-%1" })").arg(slot).toUtf8();
    }
    return R"({ "servers": [ { "address": "127.0.0.1", "port": 11111, "version": "2.1.0.4",
        "crates": [ { "serial": "BCR", "type": 30, "interface": "usb", "modules": [ )" +
           modules + " ] } ] } ] }";
}

QSharedPointer<AXWExperimentConfig> document()
{
    auto doc = QSharedPointer<AXWExperimentConfig>::create();
    AcqError err;
    AppTest::addServer(doc->config(), err);
    AppTest::addCrate(doc->config(), QStringLiteral("BCR"), err);
    for (int slot = 1; slot <= deviceCount; ++slot)
        AppTest::addMbx310(doc->config(), QStringLiteral("BCR"), slot, QStringLiteral("310-%1").arg(slot), 4, 1000,
                           err);
    return doc;
}

// The longest gap between two ticks of a 1 ms timer of the GUI thread.
class StallProbe
{
public:
    StallProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_maxGap = std::max(m_maxGap, now - m_last);
            m_last = now;
        });
    }
    void start()
    {
        m_clock.start();
        m_last = 0;
        m_maxGap = 0;
        m_timer.start();
    }
    double maxGapMs()
    {
        m_timer.stop();
        return double(m_maxGap) / 1e6;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_maxGap = 0;
};

bool waitFor(const std::function<bool()> &done, int timeoutMs = 60000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return done();
}

// The span of the rig calls other than receives and their processing, in milliseconds.
double deviceCallsMs()
{
    qint64 first = -1;
    qint64 last = -1;
    for (const HwSim::CallRecord &r : HwSim::callLog()) {
        if (r.call.endsWith(QLatin1String("_Recv")) || r.call.endsWith(QLatin1String("_ProcessData")))
            continue;
        if (first < 0)
            first = r.timeNs;
        last = r.timeNs;
    }
    return first < 0 ? 0 : double(last - first) / 1e6;
}

void BM_ExperimentStartStop(benchmark::State &state)
{
    QString error;
    if (!HwSim::loadRigJson(rigJson(), &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    HwSim::setClock(HwSim::Clock::RealTime);
    const QSharedPointer<AXWExperimentConfig> doc = document();
    StallProbe probe;
    double startMs = 0, stopMs = 0, devStartMs = 0, devStopMs = 0, stallMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        AXWExperimentLauncher launcher;
        int reported = 0;
        QObject context;
        QObject::connect(&launcher, &AXWExperimentLauncher::stateChanged, &context,
                         [&reported](AXWExperimentLauncher::State s) { reported = s; });
        launcher.setup(doc, nullptr);
        if (!waitFor([&] { return reported == AXWExperimentLauncher::Ready; })) {
            state.SkipWithError("the devices did not become ready");
            break;
        }
        state.ResumeTiming();

        QElapsedTimer clock;
        probe.start();
        HwSim::clearCallLog();
        clock.start();
        launcher.startRequest(QSharedPointer<HLExecSessionInfo>::create());
        waitFor([&] { return reported == AXWExperimentLauncher::Running; });
        startMs += double(clock.nsecsElapsed()) / 1e6;
        devStartMs += deviceCallsMs();
        HwSim::clearCallLog();
        clock.restart();
        launcher.stopRequest();
        waitFor([&] { return reported == AXWExperimentLauncher::Stopped; });
        stopMs += double(clock.nsecsElapsed()) / 1e6;
        devStopMs += deviceCallsMs();
        stallMs = std::max(stallMs, probe.maxGapMs());

        state.PauseTiming();
        launcher.cleanupRequest();
        launcher.waitThread();
        QCoreApplication::sendPostedEvents(&context, QEvent::MetaCall);
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["start_ms"] = startMs / n;
    state.counters["stop_ms"] = stopMs / n;
    state.counters["dev_start_ms"] = devStartMs / n;
    state.counters["dev_stop_ms"] = devStopMs / n;
    state.counters["gui_max_stall_ms"] = stallMs;
}

} // namespace

BENCHMARK(BM_ExperimentStartStop)->Iterations(20)->Unit(benchmark::kMillisecond);

namespace {
const AxwBenchHooks hooks(
    [] {
        axwRegisterAll();
        return true;
    },
    [] {
        HLBgTaskLauncher::instance()->stopAll();
        HLBgTaskLauncher::instance()->waitAll();
    });
} // namespace
