// The state machine at run time: 100 states with 10 transitions each, fed 10,000 events per second of data time
// (one-tick pulses). Over 10 event channels every state listens to every channel and every event changes the
// state (the worst case: one change and 200 output blocks per event); over 100 channels each state listens to 10
// of them and an event reaches 10 states. Reports the data time processed per wall-clock time as a factor of real
// time (min, median, max over the iterations; target at least 20), the output emissions per iteration and ns per
// input block.
#include "hl/config/hlconfigregistration.h"
#include "hl/config/proc/hlconfigprocchmodulectl.h"
#include "hl/config/proc/hlprocchmodulefsmconfig.h"
#include "hl/config/proc/hlprocchmoduleplugin.h"
#include "hl/exec/hlexecregistration.h"
#include "hl/proc/hlprocchmodulefsm.h"
#include "hl/proc/hlprocregistration.h"
#include "tests/common/axwtestchannels.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// State s has transitions on the channels (s + j channels / 10) % channels, j < 10, to states spread over the machine;
// channel k has severity k % 10.
void BM_StateMachine(benchmark::State &state)
{
    constexpr int states = 100;
    constexpr int transitions = 10;
    const int channels = int(state.range(0));
    constexpr int eventsPerSecond = 10000;
    constexpr int seconds = 2;
    constexpr qint64 step = HLRelTime::fractInSec / eventsPerSecond;

    TstChGraph g;
    TstChSource *d = g.source(g.dev, QStringLiteral("d"));
    std::vector<std::unique_ptr<HLConfigEventDescr>> descrs;
    std::vector<TstChannel *> chs;
    for (int k = 0; k < channels; ++k) {
        descrs.push_back(std::make_unique<HLConfigEventDescr>(&g.cfg, tstLevelType(), k % 10));
        chs.push_back(
            d->add(QStringLiteral("E%1").arg(k), HLConfigChannelDirections::input(), HLChannelDataTypes::events(), -1));
        chs.back()->descr.event = descrs.back().get();
    }
    auto *config = qobject_cast<HLProcChModuleFSMConfig *>(
        HLProcChModulePlugin::findPlugin(HLProcChModulePlugin::fsmId())->createConfig(&g.cfg));
    AcqError err;
    HLConfigProcChModuleCtl::fromRoot(&g.cfg)->insertObject(config, err);
    while (config->states().size() < states)
        config->addCalcParam(new HLProcChModuleFSMStateConfig(config), err);
    const QList<HLProcChModuleFSMStateConfig *> list = config->states();
    for (int s = 0; s < states; ++s) {
        for (int j = 0; j < transitions; ++j) {
            const int k = (s + j * (channels / transitions)) % channels;
            auto *mapped = qobject_cast<HLProcChModuleFSMEventTransitionConfig *>(
                list.at(s)->transitions()->findByChannel(chs[std::size_t(k)]));
            mapped->transition()->targetState()->setState(list.at((s * 7 + k * 13 + 1) % states));
        }
    }

    // The input blocks, prepared once: event i is a pulse on a channel drawn by a fixed LCG, on at i steps, off
    // a tick later.
    std::vector<HLChannelDataConstPtr> blocks;
    std::vector<int> blockChannel;
    quint32 seed = 1;
    for (int i = 0; i < eventsPerSecond * seconds; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const int k = int((seed >> 8) % quint32(channels));
        for (const bool on : {true, false}) {
            const HLRelTime t(i * step + (on ? 0 : 1));
            blocks.push_back(HLChannelDataConstPtr(new HLChannelEventData(t, on, true)));
            blockChannel.push_back(k);
        }
    }

    std::vector<double> factors;
    long long changes = 0;
    double wallNs = 0;
    for (auto _ : state) {
        HLProcChModuleFSM module(config);
        long long changesNow = 0;
        QObject::connect(module.eventsSource(), &HLChannelsDataSource::chDataReceived, &module,
                         [&changesNow](const HLChannelDataConstList &) { ++changesNow; });
        // The routing the scheme would make: per channel, each state's transition on it.
        std::vector<std::vector<std::pair<HLProcChModuleFSMState *, int>>> routes(channels);
        for (HLProcChModuleFSMState *s : module.states()) {
            s->setCurrentTime(HLRelTime(-1));
            for (int j = 0; j < s->transitions().size(); ++j) {
                for (int k = 0; k < channels; ++k) {
                    if (s->transitions().at(j).channelKey == chs[std::size_t(k)]->configKey())
                        routes[std::size_t(k)].push_back({s, j});
                }
            }
        }
        module.startExec();
        const Clock::time_point t = Clock::now();
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            for (const auto &r : routes[std::size_t(blockChannel[i])])
                r.first->processData(HLMapIndex(r.second, 0, 0), blocks[i]);
        }
        const double ns = double(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - t).count());
        wallNs += ns;
        factors.push_back(seconds * 1e9 / ns);
        changes = changesNow;
    }
    state.counters["realtime_factor_min"] = *std::min_element(factors.begin(), factors.end());
    state.counters["realtime_factor_median"] = median(factors);
    state.counters["realtime_factor_max"] = *std::max_element(factors.begin(), factors.end());
    state.counters["emissions_per_iteration"] = double(changes);
    state.counters["ns_per_input_block"] = wallNs / double(factors.size()) / double(blocks.size());
    TstChGraph::flush();
}
BENCHMARK(BM_StateMachine)->ArgName("channels")->Arg(10)->Arg(100)->Iterations(10)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    hlConfigRegister();
    hlExecRegister();
    hlProcRegister();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
