// The pair modules at run time against a plain loop doing the same work on the same buffers and making the same
// output blocks: pair logical (AND, OR, XOR) of two discrete channels and of an event channel with a discrete
// one; pair arithmetic (+, -, *, /) of two analog channels, the second at half the first's rate (interpolate,
// then apply). Each iteration times the module and the plain loop back to back; reports ns per sample of both
// and the ratio module / plain (min, median, max over the iterations; target at most 2).
//
// The state machine at run time: 100 states with 10 transitions each, fed 10,000 events per second of data time
// (one-tick pulses). Over 10 event channels every state listens to every channel and every event changes the
// state (the worst case: one change and 200 output blocks per event); over 100 channels each state listens to 10
// of them and an event reaches 10 states. Reports the data time processed per wall-clock time as a factor of real
// time (min, median, max over the iterations; target at least 20), the output emissions per iteration and ns per
// input block.
#include "bench/benchmain.h"
#include "bench/benchstats.h"
#include "hl/config/hlconfigregistration.h"
#include "hl/config/proc/hlconfigprocchmodulectl.h"
#include "hl/config/proc/hlprocchmodulefsmconfig.h"
#include "hl/config/proc/hlprocchmodulepairlogicalopconfig.h"
#include "hl/config/proc/hlprocchmodulepairmathopconfig.h"
#include "hl/config/proc/hlprocchmoduleplugin.h"
#include "hl/exec/hlexecregistration.h"
#include "hl/proc/hlprocchmodulefsm.h"
#include "hl/proc/hlprocchmodulepairlogicalop.h"
#include "hl/proc/hlprocchmodulepairmathop.h"
#include "hl/proc/hlprocregistration.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestframes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace pairbench {
using Clock = std::chrono::steady_clock;
constexpr qint64 us = HLRelTime::fractInUs;
constexpr int blockSize = 10000;
constexpr int blocks = 100;

double nsSince(Clock::time_point t)
{
    return double(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - t).count());
}

class Ratios
{
public:
    void add(double moduleNs, double plainNs)
    {
        m_module.push_back(moduleNs);
        m_plain.push_back(plainNs);
        m_ratio.push_back(plainNs > 0 ? moduleNs / plainNs : 0.0);
    }
    void report(benchmark::State &state, double samplesPerIteration)
    {
        if (m_ratio.empty())
            return;
        state.counters["module_ns_per_sample"] = benchMedian(m_module) / samplesPerIteration;
        state.counters["plain_ns_per_sample"] = benchMedian(m_plain) / samplesPerIteration;
        state.counters["ratio_min"] = *std::min_element(m_ratio.begin(), m_ratio.end());
        state.counters["ratio_median"] = benchMedian(m_ratio);
        state.counters["ratio_max"] = *std::max_element(m_ratio.begin(), m_ratio.end());
        state.SetItemsProcessed(state.iterations() * qint64(samplesPerIteration));
    }

private:
    std::vector<double> m_module;
    std::vector<double> m_plain;
    std::vector<double> m_ratio;
};

// A fixed LCG, so both sides see the same data in every run.
struct Lcg
{
    quint32 seed;
    quint32 next()
    {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    }
};

// Packed bits of n samples, each one a toggle of the previous with probability percent / 100.
QByteArray toggles(int n, int percent, Lcg &rng)
{
    QByteArray bytes((n + 7) / 8, '\0');
    bool level = false;
    for (int i = 0; i < n; ++i) {
        if (int(rng.next() % 100) < percent)
            level = !level;
        if (level)
            bytes[i / 8] = char(quint8(bytes.at(i / 8)) | (1u << (i % 8)));
    }
    return bytes;
}

inline bool bitAt(const char *bytes, int i)
{
    return (quint8(bytes[i >> 3]) >> (i & 7)) & 1;
}

inline void setBit(char *bytes, int i)
{
    bytes[i >> 3] = char(quint8(bytes[i >> 3]) | (1u << (i & 7)));
}

// Where both sides hand their output blocks: counts the blocks and their samples.
struct Sink
{
    void take(const HLChannelDataConstList &list)
    {
        for (const HLChannelDataConstPtr &b : list) {
            ++blocksSeen;
            if (auto *t = dynamic_cast<const HLChannelTimeData *>(b.data()))
                samples += t->count();
        }
    }
    long long blocksSeen = 0;
    long long samples = 0;
};

// One pair module of kind typeId over device channels A, B (analog), D (discrete) and L (events) with the given
// operations enabled.
struct PairGraph
{
    PairGraph(const QString &typeId, const QList<const HLConfigProcChModuleCalcParamPlugin *> &ops)
    {
        TstChSource *d = g.source(g.dev, QStringLiteral("d"));
        const auto &in = HLConfigChannelDirections::input();
        d->add(QStringLiteral("A"), in, HLChannelDataTypes::analog());
        d->add(QStringLiteral("B"), in, HLChannelDataTypes::analog());
        d->add(QStringLiteral("D"), in, HLChannelDataTypes::discrete());
        d->add(QStringLiteral("L"), in, HLChannelDataTypes::events(), -1);
        config = tstFrameModule(g.cfg, typeId);
        for (const HLConfigProcChModuleCalcParamPlugin *op : ops) {
            AcqError err;
            config->addCalcParam(op->createParam(config), err);
        }
    }
    ~PairGraph() { TstChGraph::flush(); }

    TstChGraph g;
    HLConfigProcChModuleInstPerCh *config = nullptr;
};

// Pair logical over 100 blocks of 10,000 samples at 1 MS/s. Arg 0: discrete first and second (identical
// timing, 10 % toggles each). Arg 1: an event first channel (a change every 100 µs) with a discrete second
// (1 % toggles); an output event at every event and every change of the second. Samples: the discrete blocks'.
void BM_PairLogical(benchmark::State &state)
{
    const bool eventFirst = state.range(0) != 0;
    PairGraph graph(HLProcChModulePlugin::pairLogicalOpId(),
                    {&HLProcChModulePairLogicalOpConfig::andPlugin(), &HLProcChModulePairLogicalOpConfig::orPlugin(),
                     &HLProcChModulePairLogicalOpConfig::xorPlugin()});
    Lcg rng{7};
    std::vector<QByteArray> firstBits, secondBits;
    // The feed: per block the first channel's data (one block, or its events), then the second's block.
    std::vector<std::pair<int, HLChannelDataConstPtr>> feed;
    struct Event
    {
        qint64 t;
        bool state;
    };
    std::vector<Event> events;
    constexpr int eventEvery = 100;
    for (int b = 0; b < blocks; ++b) {
        const HLRelTime t0(qint64(b) * blockSize * us);
        if (eventFirst) {
            for (int i = 0; i < blockSize; i += eventEvery) {
                const qint64 t = t0.fractCnt() + i * us;
                events.push_back({t, events.size() % 2 == 0});
                feed.emplace_back(
                    0, HLChannelDataConstPtr(new HLChannelEventData(HLRelTime(t), events.back().state, true)));
            }
        } else {
            firstBits.push_back(toggles(blockSize, 10, rng));
            feed.emplace_back(
                0, HLChannelDataConstPtr(new HLChannelDiscreteData(t0, HLRelTime(us), firstBits.back(), blockSize, 0)));
        }
        secondBits.push_back(toggles(blockSize, eventFirst ? 1 : 10, rng));
        feed.emplace_back(
            1, HLChannelDataConstPtr(new HLChannelDiscreteData(t0, HLRelTime(us), secondBits.back(), blockSize, 0)));
    }

    Ratios ratios;
    Sink moduleSink, plainSink;
    for (auto _ : state) {
        HLProcChModulePairLogicalOpChInst inst(graph.config);
        inst.setInputKinds(eventFirst, false);
        QObject::connect(&inst, &HLChannelsDataSource::chDataReceived,
                         [&moduleSink](const HLChannelDataConstList &list) { moduleSink.take(list); });
        Clock::time_point t = Clock::now();
        for (const auto &step : feed)
            inst.processData(HLMapIndex(0, step.first), step.second);
        const double moduleNs = nsSince(t);

        t = Clock::now();
        if (eventFirst) {
            // Walk the second channel's samples, applying the first channel's events at or before each.
            bool first = false, second = false;
            bool last[3] = {false, false, false};
            size_t e = 0;
            auto emitAt = [&](qint64 time) {
                const bool r[3] = {first && second, first || second, first != second};
                HLChannelDataConstList out;
                for (int j = 0; j < 3; ++j) {
                    const bool changed = r[j] != last[j];
                    last[j] = r[j];
                    out << HLChannelDataConstPtr(new HLChannelEventData(HLRelTime(time), r[j], changed));
                }
                plainSink.take(out);
            };
            for (int b = 0; b < blocks; ++b) {
                const char *bits = secondBits[size_t(b)].constData();
                const qint64 t0 = qint64(b) * blockSize * us;
                for (int i = 0; i < blockSize; ++i) {
                    const qint64 time = t0 + i * us;
                    const bool v = bitAt(bits, i);
                    for (; e < events.size() && events[e].t <= time; ++e) {
                        first = events[e].state;
                        if (events[e].t == time)
                            second = v;
                        emitAt(events[e].t);
                    }
                    if (v != second) {
                        second = v;
                        emitAt(time);
                    }
                }
            }
        } else {
            for (int b = 0; b < blocks; ++b) {
                const char *a = firstBits[size_t(b)].constData();
                const char *s = secondBits[size_t(b)].constData();
                QByteArray out[3];
                for (QByteArray &o : out)
                    o = QByteArray((blockSize + 7) / 8, '\0');
                char *o0 = out[0].data(), *o1 = out[1].data(), *o2 = out[2].data();
                for (int i = 0; i < blockSize; ++i) {
                    const bool x = bitAt(a, i);
                    const bool y = bitAt(s, i);
                    if (x && y)
                        setBit(o0, i);
                    if (x || y)
                        setBit(o1, i);
                    if (x != y)
                        setBit(o2, i);
                }
                const HLRelTime t0(qint64(b) * blockSize * us);
                HLChannelDataConstList list;
                for (const QByteArray &o : out)
                    list << HLChannelDataConstPtr(new HLChannelDiscreteData(t0, HLRelTime(us), o, blockSize, 0));
                plainSink.take(list);
            }
        }
        ratios.add(moduleNs, nsSince(t));
    }
    // The counters keep both sides' output alive.
    state.counters["module_blocks"] = double(moduleSink.blocksSeen) / double(state.iterations());
    state.counters["module_samples"] = double(moduleSink.samples) / double(state.iterations());
    state.counters["plain_blocks"] = double(plainSink.blocksSeen) / double(state.iterations());
    state.counters["plain_samples"] = double(plainSink.samples) / double(state.iterations());
    ratios.report(state, double(blocks) * blockSize);
}
BENCHMARK(BM_PairLogical)->ArgName("event_first")->Arg(0)->Arg(1)->Iterations(50);

// Pair arithmetic with all four operations: the first channel at 1 MS/s in blocks of 10,000 samples, the second
// at 500 kS/s in blocks of 5,000 over the same spans (every other point interpolated), 100 blocks each.
void BM_PairMath(benchmark::State &state)
{
    PairGraph graph(HLProcChModulePlugin::pairMathOpId(),
                    {&HLProcChModulePairMathOpConfig::addPlugin(), &HLProcChModulePairMathOpConfig::subPlugin(),
                     &HLProcChModulePairMathOpConfig::mulPlugin(), &HLProcChModulePairMathOpConfig::divPlugin()});
    constexpr int ratio = 2;
    Lcg rng{11};
    std::vector<double> x(size_t(blocks) * blockSize), w(size_t(blocks) * blockSize / ratio);
    for (double &v : x)
        v = double(rng.next() % 20000) / 1000.0 - 10.0;
    for (double &v : w)
        v = double(rng.next() % 20000) / 1000.0 - 10.0 + 0.0005;
    std::vector<std::pair<int, HLChannelDataConstPtr>> feed;
    for (int b = 0; b < blocks; ++b) {
        const HLRelTime t0(qint64(b) * blockSize * us);
        QVector<double> first(x.begin() + b * blockSize, x.begin() + (b + 1) * blockSize);
        QVector<double> second(w.begin() + b * blockSize / ratio, w.begin() + (b + 1) * blockSize / ratio);
        feed.emplace_back(0, HLChannelDataConstPtr(new HLChannelAnalogData(t0, HLRelTime(us), first)));
        feed.emplace_back(1, HLChannelDataConstPtr(new HLChannelAnalogData(t0, HLRelTime(ratio * us), second)));
    }

    Ratios ratios;
    Sink moduleSink, plainSink;
    for (auto _ : state) {
        HLProcChModulePairMathOpChInst inst(graph.config);
        QObject::connect(&inst, &HLChannelsDataSource::chDataReceived,
                         [&moduleSink](const HLChannelDataConstList &list) { moduleSink.take(list); });
        Clock::time_point t = Clock::now();
        for (const auto &step : feed)
            inst.processData(HLMapIndex(0, step.first), step.second);
        const double moduleNs = nsSince(t);

        // The points the module outputs: up to the second channel's last sample.
        t = Clock::now();
        const int total = int(x.size()) - (ratio - 1);
        std::vector<double> y(blockSize);
        for (int b = 0; b * blockSize < total; ++b) {
            const int n = std::min(blockSize, total - b * blockSize);
            const double *xb = x.data() + b * blockSize;
            for (int i = 0; i < n; ++i) {
                const qint64 tick = qint64(b * blockSize + i) * us;
                const qint64 k = tick / (ratio * us);
                const qint64 rest = tick - k * ratio * us;
                y[size_t(i)] =
                    rest == 0 ? w[size_t(k)]
                              : w[size_t(k)] + (w[size_t(k) + 1] - w[size_t(k)]) * (double(rest) / double(ratio * us));
            }
            QVector<double> out[4];
            for (QVector<double> &o : out)
                o.resize(n);
            for (int i = 0; i < n; ++i)
                out[0][i] = xb[i] + y[size_t(i)];
            for (int i = 0; i < n; ++i)
                out[1][i] = xb[i] - y[size_t(i)];
            for (int i = 0; i < n; ++i)
                out[2][i] = xb[i] * y[size_t(i)];
            for (int i = 0; i < n; ++i)
                out[3][i] = xb[i] / y[size_t(i)];
            const HLRelTime t0(qint64(b) * blockSize * us);
            HLChannelDataConstList list;
            for (const QVector<double> &o : out)
                list << HLChannelDataConstPtr(new HLChannelAnalogData(t0, HLRelTime(us), o));
            plainSink.take(list);
        }
        ratios.add(moduleNs, nsSince(t));
    }
    state.counters["module_out_samples"] = double(moduleSink.samples) / double(state.iterations());
    state.counters["plain_out_samples"] = double(plainSink.samples) / double(state.iterations());
    ratios.report(state, double(blocks) * blockSize);
}
BENCHMARK(BM_PairMath)->Iterations(50);
} // namespace pairbench

namespace fsmbench {
using Clock = std::chrono::steady_clock;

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
            for (int j = 0; j < int(s->transitions().size()); ++j) {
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
    state.counters["realtime_factor_median"] = benchMedian(factors);
    state.counters["realtime_factor_max"] = *std::max_element(factors.begin(), factors.end());
    state.counters["emissions_per_iteration"] = double(changes);
    state.counters["ns_per_input_block"] = wallNs / double(factors.size()) / double(blocks.size());
    TstChGraph::flush();
}
BENCHMARK(BM_StateMachine)->ArgName("channels")->Arg(10)->Arg(100)->Iterations(10)->Unit(benchmark::kMillisecond);
} // namespace fsmbench

namespace {
const AxwBenchHooks hooks([] {
    // The processing kinds and the channels module come from registration, as in the program.
    hlConfigRegister();
    hlExecRegister();
    hlProcRegister();
    return true;
});
} // namespace
