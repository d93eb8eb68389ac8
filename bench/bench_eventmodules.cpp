// The event modules at run time against a plain loop doing the same work on the same buffers: the event scanner
// over discrete blocks with 0, 1 and 50 % toggles; an event counter with counted, direction, reset and enable
// inputs; events per interval at 1 MS/s; 20 setpoints on 32 analog channels, steady and chattering. Each
// iteration times the module and the plain loop back to back; reports ns per sample of both, the ratio
// module / plain (min, median, max over the iterations; target at most 2) and heap allocations per 1 M samples
// (not under the sanitizers).
#include "bench/benchallocs.h"
#include "bench/benchmain.h"
#include "bench/benchstats.h"
#include "hl/config/channels/hlconfigchannelptr.h"
#include "hl/config/hlconfigregistration.h"
#include "hl/config/proc/hlprocchmoduleeventcounterconfig.h"
#include "hl/config/proc/hlprocchmoduleeventsperintervalconfig.h"
#include "hl/config/proc/hlprocchmodulesetpointconfig.h"
#include "hl/config/setpoints/hlconfigsetpointcondition.h"
#include "hl/config/setpoints/hlconfigsetpointlevel.h"
#include "hl/config/values/hlconfigedgetypes.h"
#include "hl/exec/engine/hlchanneldatablockqueue.h"
#include "hl/exec/hlexecregistration.h"
#include "hl/proc/hlchanneldatasampleiterator.h"
#include "hl/proc/hlprocchmoduleeventcounter.h"
#include "hl/proc/hlprocchmoduleeventsperinterval.h"
#include "hl/proc/hlprocchmodulesetpoint.h"
#include "hl/proc/hlprocregistration.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestframes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
// The sample period at 1 MS/s in HLRelTime's units; block starts and shifts are multiples of it.
constexpr qint64 us = HLRelTime::fractInUs;

double nsSince(Clock::time_point t)
{
    return double(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - t).count());
}

// Per iteration: the module's and the plain loop's time and the module's allocations.
class Ratios
{
public:
    // A plain time of 0 is entered as ratio 0 instead of dividing by it. The callers read both
    // clocks and the allocation counter before the vectors here grow, so that growth is in no
    // figure.
    void add(double moduleNs, double plainNs, unsigned long long allocs)
    {
        m_module.push_back(moduleNs);
        m_plain.push_back(plainNs);
        m_ratio.push_back(plainNs > 0 ? moduleNs / plainNs : 0.0);
        m_allocs += allocs;
    }
    void report(benchmark::State &state, double samplesPerIteration)
    {
        // Without an iteration there is no minimum or maximum to dereference.
        if (m_ratio.empty())
            return;
        state.counters["module_ns_per_sample"] = benchMedian(m_module) / samplesPerIteration;
        state.counters["plain_ns_per_sample"] = benchMedian(m_plain) / samplesPerIteration;
        state.counters["ratio_min"] = *std::min_element(m_ratio.begin(), m_ratio.end());
        state.counters["ratio_median"] = benchMedian(m_ratio);
        state.counters["ratio_max"] = *std::max_element(m_ratio.begin(), m_ratio.end());
        // m_allocs is the sum over all iterations, hence the division by their number too: 200
        // allocations in 200 iterations of 1,000,000 samples give 1 per 1M.
        if (BENCH_COUNT_ALLOCS)
            state.counters["allocs_per_1M_samples"] =
                double(m_allocs) * 1e6 / (samplesPerIteration * double(m_ratio.size()));
        state.SetItemsProcessed(state.iterations() * qint64(samplesPerIteration));
    }

private:
    std::vector<double> m_module;
    std::vector<double> m_plain;
    std::vector<double> m_ratio;
    unsigned long long m_allocs = 0;
};

// Packed bits of n samples, each one a toggle of the previous with probability percent / 100 (a fixed LCG).
QByteArray toggles(int n, int percent, quint32 seed)
{
    // Rounded up to whole bytes, 1,000 samples take 125. All bits start at 0, so the loop only has
    // to set the high ones.
    QByteArray bytes((n + 7) / 8, '\0');
    bool level = false;
    for (int i = 0; i < n; ++i) {
        // The same seed gives the same bits in every run. The draw skips the low 8 bits, which
        // repeat after short periods in a generator modulo 2^32.
        seed = seed * 1664525u + 1013904223u;
        // The draw is 0 ... 99: with 0 percent the level never leaves low, with 50 the draws 0 ...
        // 49 flip it.
        if (int((seed >> 8) % 100) < percent)
            level = !level;
        if (level)
            bytes[i / 8] = char(quint8(bytes.at(i / 8)) | (1u << (i % 8)));
    }
    return bytes;
}

// Reads the packing toggles() writes, lowest bit first: sample 10 is bit 2 of byte 1.
inline bool bitAt(const QByteArray &bytes, int i)
{
    return (quint8(bytes.constData()[i >> 3]) >> (i & 7)) & 1;
}

// The scanner over 100 blocks of 10,000 samples, every event taken.
void BM_Scanner(benchmark::State &state)
{
    const int percent = int(state.range(0));
    constexpr int blockSize = 10000;
    constexpr int blocks = 100;
    HLChannelDataBlockQueue queue;
    std::vector<QByteArray> bits;
    for (int b = 0; b < blocks; ++b) {
        // A seed of its own for each block. Every block starts from a low level again, so the step
        // from one block to the next can be an event too.
        bits.push_back(toggles(blockSize, percent, quint32(b + 1)));
        // The blocks join without a gap: block 1 starts at 10,000 us, where block 0 ends. The
        // plain loop reads the same bytes from bits.
        queue.append(HLChannelDataConstPtr(
            new HLChannelDiscreteData(HLRelTime(b * blockSize * us), HLRelTime(us), bits.back(), blockSize, 0)));
    }
    Ratios ratios;
    // The module's loop counts up and the plain loop down, so equal numbers of events bring it
    // back to 0 after each iteration. Using it also keeps the compiler from dropping either loop.
    long long events = 0;
    for (auto _ : state) {
        const unsigned long long allocsBefore = benchAllocations();
        Clock::time_point t = Clock::now();
        HLChannelDataSampleIterator it(HLChannelDataSampleIterator::DiscreteChange);
        // The scan starts from a low level, like the plain loop's level below.
        it.preset(false);
        for (it.setInterval(queue, HLRelTime(0), queue.last()); it.found(); it.next())
            ++events;
        const double moduleNs = nsSince(t);
        const unsigned long long allocs = benchAllocations() - allocsBefore;
        t = Clock::now();
        // Kept outside the block loop, so a change at a block border counts once, as within a
        // block.
        bool level = false;
        for (const QByteArray &b : bits) {
            for (int i = 0; i < blockSize; ++i) {
                if (bitAt(b, i) != level) {
                    level = !level;
                    --events;
                }
            }
        }
        ratios.add(moduleNs, nsSince(t), allocs);
    }
    benchmark::DoNotOptimize(events);
    ratios.report(state, double(blocks) * blockSize);
}
BENCHMARK(BM_Scanner)->Arg(0)->Arg(1)->Arg(50)->Iterations(200);

// Four discrete channels of one module: the first counted (both edges), then direction, reset, enable.
struct CounterGraph
{
    explicit CounterGraph(const QString &typeId, int channels = 4)
    {
        TstChSource *d = g.source(g.dev, QStringLiteral("d"));
        for (int c = 0; c < channels; ++c)
            chs.push_back(d->add(QString::number(c), HLConfigChannelDirections::input(), HLChannelDataTypes::discrete()));
        // The benchmarks static_cast this to the configuration class of typeId, so the id and the
        // class must be changed together.
        module = tstFrameModule(g.cfg, typeId);
    }
    ~CounterGraph() { TstChGraph::flush(); }

    TstChGraph g;
    std::vector<TstChannel *> chs;
    HLConfigProcChModuleInstPerCh *module = nullptr;
};

// 100 cycles of 1 ms at 1 MS/s on each of the four inputs; one output sample per millisecond.
void BM_EventCounter4Inputs(benchmark::State &state)
{
    constexpr int cycle = 1000;
    constexpr int cycles = 100;
    CounterGraph graph(HLProcChModulePlugin::eventCounterId());
    auto *config = static_cast<HLProcChModuleEventCounterConfig *>(graph.module);
    // 1 ms is one cycle of 1,000 samples at 1 MS/s; the plain loop likewise puts out one value per
    // cycle.
    config->counterParam()->setDt(0.001);
    HLProcChModuleEventCounterChannelConfig *s = config->channelsConfig()->counterConfig(graph.chs[0]);
    s->setEdgeType(HLConfigEdgeTypes::both());
    // The channel order is used again below: index k in percents, bits, processData() and the
    // plain loop's lv means the same input.
    s->dirChannel()->setChannel(graph.chs[1]);
    s->resetChannel()->setChannel(graph.chs[2]);
    s->enableChannel()->setChannel(graph.chs[3]);
    HLProcChModuleEventCounterChInst inst(config, s, graph.chs[0]);
    double last = 0.0;
    QObject::connect(&inst, &HLChannelsDataSource::chDataReceived, [&last](const HLChannelDataConstList &list) {
        last = static_cast<const HLChannelAnalogData *>(list.first().data())->samples().last();
    });

    // Percent of toggles per input: a busy counted input, a direction that seldom turns and a
    // reset that stays low. The enable input would stay low as well and stop all counting, so its
    // bits are overwritten below, before its block is made from them.
    const int percents[4] = {10, 1, 0, 0};
    std::vector<QByteArray> bits;
    std::vector<HLChannelDataPtr> blocks;
    for (int k = 0; k < 4; ++k) {
        bits.push_back(toggles(cycle, percents[k], quint32(k + 7)));
        if (k == 3)
            bits.back().fill(char(0xff)); // always enabled
        blocks.push_back(HLChannelDataPtr(new HLChannelDiscreteData(HLRelTime(0), HLRelTime(us), bits[k], cycle, 0)));
    }
    Ratios ratios;
    double plainValue = 0.0;
    for (auto _ : state) {
        const unsigned long long allocsBefore = benchAllocations();
        Clock::time_point t = Clock::now();
        // The shifted times are kept between iterations, so the module gets time that only moves
        // forward: 200 iterations of 100 ms make 20 s.
        for (int c = 0; c < cycles; ++c) {
            for (int k = 0; k < 4; ++k)
                inst.processData(HLMapIndex(0, k), blocks[k]);
            // The next cycle's blocks: the same samples 1 ms later, once the pass has let go of them.
            for (int k = 0; k < 4; ++k)
                blocks[k]->shiftTime(HLRelTime(cycle * us));
        }
        const double moduleNs = nsSince(t);
        const unsigned long long allocs = benchAllocations() - allocsBefore;
        t = Clock::now();
        // This vector's one allocation lies in the plain loop's time but not in the reported
        // allocations, which were read above.
        std::vector<double> out;
        out.reserve(cycles);
        // Only the counted and the reset entry matter as start values; direction and enable are
        // overwritten by each sample before they are used.
        bool lv[4] = {false, true, false, false};
        for (int c = 0; c < cycles; ++c) {
            for (int i = 0; i < cycle; ++i) {
                const bool b[4] = {bitAt(bits[0], i), bitAt(bits[1], i), bitAt(bits[2], i), bitAt(bits[3], i)};
                // The reset comes first and then direction and enable, so a counted edge in the
                // same sample starts from 0 and goes by that sample's direction. Either edge of
                // the reset clears the value.
                if (b[2] != lv[2]) {
                    lv[2] = b[2];
                    plainValue = 0.0;
                }
                lv[1] = b[1];
                lv[3] = b[3];
                if (b[0] != lv[0]) {
                    // Noted even when the edge isn't counted; otherwise an edge during a reset or
                    // while disabled would be counted afterwards.
                    lv[0] = b[0];
                    if (!lv[2] && lv[3])
                        plainValue = std::clamp(plainValue + (lv[1] ? 1.0 : -1.0), -1000.0, 1000.0);
                }
            }
            out.push_back(plainValue);
        }
        benchmark::DoNotOptimize(out.data());
        ratios.add(moduleNs, nsSince(t), allocs);
    }
    benchmark::DoNotOptimize(last);
    // Four inputs of 100 x 1,000 samples: 400,000 per iteration.
    ratios.report(state, 4.0 * cycles * cycle);
}
BENCHMARK(BM_EventCounter4Inputs)->Iterations(200);

// One discrete input at 1 MS/s (10 % toggles) in blocks of 1 ms, intervals of 1 ms: 1 s per iteration.
void BM_EventsPerInterval1MSps(benchmark::State &state)
{
    constexpr int cycle = 1000;
    constexpr int cycles = 1000;
    CounterGraph graph(HLProcChModulePlugin::eventsPerIntervalId(), 1);
    auto *config = static_cast<HLProcChModuleEventsPerIntervalConfig *>(graph.module);
    config->counterParam()->setDt(0.001);
    HLProcChModuleEventsPerIntervalChInst inst(config, config->channelsConfig()->intervalConfig(graph.chs[0]),
                                               graph.chs[0]);
    double sum = 0.0;
    QObject::connect(&inst, &HLChannelsDataSource::chDataReceived, [&sum](const HLChannelDataConstList &list) {
        // A list may hold several interval values, so all its samples are added up.
        for (double v : static_cast<const HLChannelAnalogData *>(list.first().data())->samples())
            sum += v;
    });
    // One pattern for all cycles: about 100 toggles in 1,000 samples, so about 50 rising edges per
    // interval.
    const QByteArray bits = toggles(cycle, 10, 3);
    HLChannelDataPtr block(new HLChannelDiscreteData(HLRelTime(0), HLRelTime(us), bits, cycle, 0));
    Ratios ratios;
    for (auto _ : state) {
        const unsigned long long allocsBefore = benchAllocations();
        Clock::time_point t = Clock::now();
        for (int c = 0; c < cycles; ++c) {
            inst.processData(HLMapIndex(), block);
            block->shiftTime(HLRelTime(cycle * us));
        }
        const double moduleNs = nsSince(t);
        const unsigned long long allocs = benchAllocations() - allocsBefore;
        t = Clock::now();
        std::vector<double> out;
        out.reserve(cycles);
        // Carried over from cycle to cycle: as the pattern repeats, its first sample is compared
        // with its last one.
        bool level = false;
        for (int c = 0; c < cycles; ++c) {
            double n = 0;
            for (int i = 0; i < cycle; ++i) {
                const bool b = bitAt(bits, i);
                if (b != level) {
                    level = b;
                    // Only rising edges count; a falling one just updates the level.
                    n += b ? 1.0 : 0.0;
                }
            }
            // The limit is part of the work but never takes effect: 1,000 samples hold at most 500
            // rising edges.
            out.push_back(std::min(n, 1000.0));
        }
        benchmark::DoNotOptimize(out.data());
        ratios.add(moduleNs, nsSince(t), allocs);
    }
    benchmark::DoNotOptimize(sum);
    ratios.report(state, double(cycles) * cycle);
}
BENCHMARK(BM_EventsPerInterval1MSps)->Iterations(50);

// 20 setpoints "above 10 + k, hysteresis 2" on 32 analog channels, blocks of 1,000 samples, 10 per channel and
// iteration. Steady: every value below every threshold. Chattering: 8.5, 10, 11.5, 10, ... so the first
// setpoint switches twice every four samples.
void BM_Setpoints(benchmark::State &state)
{
    const bool chattering = state.range(0) != 0;
    constexpr int channels = 32;
    constexpr int setpointCount = 20;
    constexpr int blockSize = 1000;
    constexpr int blocksPerChannel = 10;
    TstChGraph g;
    TstChSource *d = g.source(g.dev, QStringLiteral("d"));
    std::vector<TstChannel *> chs;
    for (int c = 0; c < channels; ++c)
        chs.push_back(d->add(QString::number(c)));
    auto *config = static_cast<HLProcChModuleSetpointConfig *>(tstFrameModule(g.cfg, HLProcChModulePlugin::setpointId()));
    // Two fewer than setpointCount are added, so the new module has to bring two of its own. The
    // plain loop reads levels[0] to levels[19] and needs enabledCalcParams() to return all 20.
    for (int k = 0; k < setpointCount - 2; ++k) {
        auto *p = new HLProcChModuleSetpointConfigParam(config);
        p->level()->setCustomSeverity(k + 1);
        p->level()->setCustomName(QString::number(k));
        AcqError err;
        config->addCalcParam(p, err);
    }
    const QList<HLConfigProcChModuleCalcParam *> params = config->enabledCalcParams();
    std::vector<double> levels;
    for (int k = 0; k < params.size(); ++k) {
        HLConfigSetpointCondition cond(&g.cfg);
        cond.setType(HLConfigSetpointConditionTypes::above());
        cond.setUpperThreshold(10.0 + k);
        cond.setHyst(2.0);
        levels.push_back(10.0 + k);
        // The entry is looked up by the parameter's instance number, not by its position k in the
        // list.
        const int num = static_cast<HLProcChModuleSetpointConfigParam *>(params[k])->instanceNum();
        for (TstChannel *ch : chs)
            config->channelsConfig()->setpointConfig(ch)->paramEntry(num)->setCondition(cond);
    }
    // Held by pointer, as a QObject can be neither copied nor moved when the vector grows, and the
    // connections need it to stay in place.
    std::vector<std::unique_ptr<HLProcChModuleSetpointChannelInst>> insts;
    long long lists = 0;
    for (TstChannel *ch : chs) {
        insts.push_back(std::make_unique<HLProcChModuleSetpointChannelInst>(config, ch));
        QObject::connect(insts.back().get(), &HLChannelsDataSource::chDataReceived,
                         [&lists](const HLChannelDataConstList &) { ++lists; });
    }
    QVector<double> values(blockSize);
    // For the first setpoint (threshold 10, on above 11, off at 9 or less) 8.5 switches off, 11.5
    // switches on and 10 keeps the state. The second needs more than 12 to switch on and never
    // does. 1,000 is a multiple of 4, so the pattern runs on across blocks.
    const double pattern[4] = {8.5, 10.0, 11.5, 10.0};
    for (int i = 0; i < blockSize; ++i)
        values[i] = chattering ? pattern[i % 4] : 0.0;
    HLChannelDataPtr block(new HLChannelAnalogData(HLRelTime(0), HLRelTime(us), values));

    // The plain loop's lists: the time, the states and the change flags of the setpoints as bits.
    struct PlainList
    {
        qint64 t;
        quint32 states;
        quint32 changed;
    };
    std::vector<PlainList> plainLists;
    // A block gives at most one list per sample, so the timed loop never has to enlarge the
    // vector.
    plainLists.reserve(blockSize);
    Ratios ratios;
    // One row of 20 states per channel, channel 1 starting at index 20. The states last across
    // blocks and iterations; starting afresh would lose the switch at a block's first sample.
    std::vector<char> raw(std::size_t(channels) * setpointCount, 0);
    long long plainListCount = 0;
    qint64 plainT0 = 0;
    for (auto _ : state) {
        const unsigned long long allocsBefore = benchAllocations();
        Clock::time_point t = Clock::now();
        for (int b = 0; b < blocksPerChannel; ++b) {
            // All 32 instances get the same block, so it may be shifted only after the last of
            // them.
            for (auto &inst : insts)
                inst->processData(HLMapIndex(), block);
            block->shiftTime(HLRelTime(blockSize * us));
        }
        const double moduleNs = nsSince(t);
        const unsigned long long allocs = benchAllocations() - allocsBefore;
        t = Clock::now();
        // The same lists as the module's: one per sample that changes a state, else one keep-alive per block.
        for (int b = 0; b < blocksPerChannel; ++b) {
            for (int c = 0; c < channels; ++c) {
                char *st = raw.data() + c * setpointCount;
                // Packs the channel's states with setpoint k as bit k. It reads them when called,
                // thus after the sample's changes; 32 bits are enough for the 20 setpoints.
                const auto states = [st] {
                    quint32 bits = 0;
                    for (int k = 0; k < setpointCount; ++k)
                        bits |= quint32(st[k] != 0) << k;
                    return bits;
                };
                plainLists.clear();
                for (int i = 0; i < blockSize; ++i) {
                    const double x = values[i];
                    quint32 changed = 0;
                    for (int k = 0; k < setpointCount; ++k) {
                        // Half the hysteresis lies on each side of the threshold: at 10, an off
                        // state needs x above 11 and an on state holds while x is above 9. So x =
                        // 10 changes neither.
                        const bool r = st[k] ? x > levels[std::size_t(k)] - 1.0 : x > levels[std::size_t(k)] + 1.0;
                        if (r != bool(st[k])) {
                            st[k] = r;
                            changed |= 1u << k;
                        }
                    }
                    if (changed)
                        plainLists.push_back(PlainList{plainT0 + i * us, states(), changed});
                }
                // A block without a change still gives one list, at its last sample and with no
                // change flag.
                if (plainLists.empty())
                    plainLists.push_back(PlainList{plainT0 + (blockSize - 1) * us, states(), 0});
                // Steady input gives 32 x 10 = 320 lists per iteration. Chattering gives 500 per
                // block, but 499 in a channel's first one, where 8.5 meets a setpoint that is
                // still off.
                plainListCount += qint64(plainLists.size());
                benchmark::DoNotOptimize(plainLists.data());
            }
            plainT0 += blockSize * us;
        }
        ratios.add(moduleNs, nsSince(t), allocs);
    }
    // Both counts are reported so that they can be compared: the ratio means something only if the
    // two sides make about as many lists.
    state.counters["lists"] = double(lists);
    state.counters["plain_lists"] = double(plainListCount);
    ratios.report(state, double(channels) * blocksPerChannel * blockSize);
    // The instances go first, then the flush, while the graph with their configuration and
    // channels still exists.
    insts.clear();
    TstChGraph::flush();
}
BENCHMARK(BM_Setpoints)->ArgName("chattering")->Arg(0)->Arg(1)->Iterations(20);
} // namespace

namespace {
const AxwBenchHooks hooks([] {
    // The processing kinds and the channels module come from registration, as in the program.
    hlConfigRegister();
    hlExecRegister();
    hlProcRegister();
    return true;
});
} // namespace
