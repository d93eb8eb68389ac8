// The per-sample processing modules at run time: 8 channels at 1 MHz in receiver cycles of 25 ms (25,000 samples),
// each block handed to the module built through the registry, its outputs (new blocks) received by a consumer.
// Each kind is compared with a plain loop doing the same arithmetic on the same buffers, its output buffers
// allocated anew per block as the module's are. Reports samples per second (one core).
#include "bench/benchchannels.h"
#include "bench/benchmain.h"
#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/channels/hlconfigchannelsrefplugins.h"
#include "hl/config/channels/hlconfigchannelssourcelist.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/hlconfig.h"
#include "hl/config/hlconfigregistration.h"
#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/config/proc/hlconfigprocchmodulectl.h"
#include "hl/config/proc/hlprocchmoduleplugin.h"
#include "hl/exec/engine/hlprocchmodule.h"
#include "hl/proc/hlprocregistration.h"

#include <QCoreApplication>
#include <QEvent>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {
// Compares processing modules with hand-written loops over the same test signal. Script builds the
// configuration for one kind and creates the run-time module from it; BM_Module then passes one
// block per channel to processData and counts what the instances emit. BM_Plain computes the same
// kind in a switch, carrying the state a channel needs from one block to the next. Both take the
// kind as their argument and count 8 x 25,000 input samples per iteration, so their rates can be
// set side by side.
constexpr int channels = 8;
constexpr int cycle = 25000; // samples per channel and receiver cycle (25 ms at 1 MHz)
constexpr qint64 step = HLRelTime::fractInSec / 1000000;
// A block holds 50 half periods, an even number, so it begins low and ends high, and a repeated
// block continues the square wave without a break.
constexpr int halfPeriod = 500; // the test signal switches level every 500 samples

// The values are the benchmark arguments. kinds() runs from ToDiscrete to Totals, so a kind added
// after Totals would not run until that loop is extended.
enum Kind { ToDiscrete, DiscreteEvent, LogicalNot, Linear, Integration, Totals };

// A level of 0 or 4 that switches every halfPeriod samples, with a little ripple.
QVector<double> analogSamples()
{
    QVector<double> v(cycle);
    // The ripple reaches 0.06 at most, so both levels stay well clear of the thresholds 1 and 3 in
    // BM_Plain.
    for (int i = 0; i < cycle; ++i)
        v[i] = ((i / halfPeriod) % 2 ? 4.0 : 0.0) + (i % 7) * 0.01;
    return v;
}

// The same levels as packed bits.
QByteArray discreteBits()
{
    QByteArray bits((cycle + 7) / 8, '\0');
    for (int i = 0; i < cycle; ++i) {
        // Bits fill each byte from the lowest up: sample 500, the first high one, is bit 4 of byte
        // 62.
        if ((i / halfPeriod) % 2)
            bits[i / 8] = char(bits.at(i / 8) | (1 << (i % 8)));
    }
    return bits;
}

// Device "adc1" with 8 analog channels and one module of the kind over them; the discrete kinds take the outputs
// of an analog-to-discrete module.
class Script
{
public:
    explicit Script(Kind kind)
        : devList(QStringLiteral("dev"))
        , device(new BenchSource(&cfg, QStringLiteral("dev"), QStringLiteral("adc1")))
    {
        HLConfigChannelsCtl::fromRoot(&cfg)->connectSourceList(&devList);
        for (int c = 0; c < channels; ++c)
            device->addChannel(new BenchChannel(device, QStringLiteral("ai%1").arg(c)));
        devList.addChannelsSrc(device, -1);
        switch (kind) {
        case ToDiscrete:
            module = add(HLProcChModulePlugin::analogToDiscreteId());
            break;
        // Only the last module gets a run-time object. The converter is there to offer discrete
        // channels as inputs, and its work is not in the timing.
        case DiscreteEvent:
            add(HLProcChModulePlugin::analogToDiscreteId());
            module = add(HLProcChModulePlugin::discreteEventId(), {"Rise", "Fall"});
            break;
        case LogicalNot:
            add(HLProcChModulePlugin::analogToDiscreteId());
            module = add(HLProcChModulePlugin::logicalNotId());
            break;
        case Linear:
            module = add(HLProcChModulePlugin::linearTransfId());
            break;
        case Integration:
            module = add(HLProcChModulePlugin::timeIntegrationId());
            break;
        case Totals:
            module = add(HLProcChModulePlugin::totalCurParamsId(), {"totalmax", "totalmin"});
            break;
        }
        runtime.reset(qobject_cast<HLProcChModuleInstPerCh *>(HLProcChModule::createModule(module)));
    }
    // The run-time module goes first, as it was built from the configuration, and the device
    // leaves the source list before it is deleted. The last call delivers pending deleteLater()
    // requests, which would otherwise wait for an event loop.
    ~Script()
    {
        runtime.reset();
        devList.removeChannelsSrc(device);
        delete device;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // cfg is declared first because the device is constructed with its address; it is also
    // destroyed last.
    HLConfig cfg;
    HLConfigChannelsSourceList devList;
    BenchSource *device;
    HLConfigProcChModuleInstPerCh *module = nullptr;
    std::unique_ptr<HLProcChModuleInstPerCh> runtime;

private:
    // Creates a module of the type, puts it into the configuration, adds those calculated
    // parameters whose ids are listed and points its input at all candidate channels. An id that
    // matches no plugin is silently passed over.
    HLConfigProcChModuleInstPerCh *add(const QString &typeId, const QStringList &params = {})
    {
        AcqError err;
        auto *m =
            static_cast<HLConfigProcChModuleInstPerCh *>(HLProcChModulePlugin::findPlugin(typeId)->createConfig(&cfg));
        HLConfigProcChModuleCtl::fromRoot(&cfg)->insertObject(m, err);
        for (const HLConfigProcChModuleCalcParamPlugin *kind : m->calcParamPlugins()) {
            if (params.contains(kind->paramId()))
                m->addCalcParam(kind->createParam(m), err);
        }
        m->input()->setChannelsRef(HLConfigChannelsRefPlugins::configFromJson(m->input()->candidatesRef(),
                                                                              QJsonObject{{"TypeKey", "All"}}, err));
        return m;
    }
};

void BM_Module(benchmark::State &state)
{
    const auto kind = Kind(state.range(0));
    Script script(kind);
    const QList<HLProcChModuleChInstance *> &instances = script.runtime->instances();
    if (instances.size() != channels) {
        state.SkipWithError("the module has no instance per channel");
        return;
    }
    long long received = 0;
    for (HLProcChModuleChInstance *inst : instances) {
        QObject::connect(inst, &HLChannelsDataSource::chDataReceived,
                         [&received](const HLChannelDataConstList &list) { received += list.size(); });
    }
    const bool discrete = kind == DiscreteEvent || kind == LogicalNot;
    std::vector<HLChannelDataPtr> blocks;
    for (int c = 0; c < channels; ++c) {
        if (discrete)
            blocks.push_back(
                HLChannelDataPtr(new HLChannelDiscreteData(HLRelTime(), HLRelTime(step), discreteBits(), cycle, 0)));
        else
            blocks.push_back(HLChannelDataPtr(new HLChannelAnalogData(HLRelTime(), HLRelTime(step), analogSamples())));
    }
    for (auto _ : state) {
        for (int c = 0; c < channels; ++c) {
            script.runtime->processData(HLMapIndex(c), blocks[c]);
            // The same block serves every iteration. Moving it on by 25,000 steps after use makes
            // the next call see the following 25 ms rather than a repeated time.
            blocks[c]->shiftTime(HLRelTime(cycle * step));
        }
    }
    benchmark::DoNotOptimize(received);
    state.SetItemsProcessed(state.iterations() * channels * cycle);
}

// The plain loops: the same work per block, the results kept in fresh buffers.
struct Event
{
    qint64 t;
    bool state;
    bool changed;
};

void BM_Plain(benchmark::State &state)
{
    const auto kind = Kind(state.range(0));
    const QVector<double> in = analogSamples();
    const QByteArray bits = discreteBits();
    double sink = 0.0;
    // Per channel: comparator level, previous bit, running sums.
    std::vector<bool> level(channels, false);
    // -1 means no sample seen yet, so the very first bit sets the state without counting as a
    // change.
    std::vector<int> prev(channels, -1);
    std::vector<double> total(channels, 0.0), maxv(channels, 0.0), minv(channels, 0.0);
    std::vector<long long> count(channels, 0);
    qint64 t0 = 0;
    for (auto _ : state) {
        for (int c = 0; c < channels; ++c) {
            const double *x = in.constData();
            switch (kind) {
            case ToDiscrete: {
                std::vector<quint8> out((cycle + 7) / 8, 0);
                bool s = level[c];
                for (int i = 0; i < cycle; ++i) {
                    // Hysteresis: the state turns on above 3, off below 1 and holds in between. A
                    // NaN also leaves it as it is, since both comparisons are false.
                    s = s ? !(x[i] < 1.0) : x[i] > 3.0;
                    out[i >> 3] |= quint8(quint8(s) << (i & 7));
                }
                level[c] = s;
                sink += out.back();
                break;
            }
            case DiscreteEvent: {
                std::vector<Event> out;
                const auto *b = reinterpret_cast<const quint8 *>(bits.constData());
                for (int i = 0; i < cycle; ++i) {
                    const int cur = (b[i >> 3] >> (i & 7)) & 1;
                    if (cur == prev[c])
                        continue;
                    if (prev[c] >= 0) {
                        const qint64 t = t0 + i * step;
                        // Each change adds four entries, two at the sample and two one tick later.
                        // The signal changes 49 times in the first block and 50 times in later
                        // ones, where the first sample falls from the high end of the block
                        // before: 196, then 200 entries.
                        out.push_back({t, cur == 1, true});
                        out.push_back({t, cur == 0, cur == 0});
                        out.push_back({t + 1, false, true});
                        out.push_back({t + 1, false, cur == 0});
                    }
                    prev[c] = cur;
                }
                // A block without changes still yields one entry, stamped with its last sample.
                if (out.empty())
                    out.push_back({t0 + (cycle - 1) * step, false, false});
                sink += double(out.size());
                break;
            }
            case LogicalNot: {
                std::vector<quint8> out((cycle + 7) / 8);
                const auto *b = reinterpret_cast<const quint8 *>(bits.constData());
                for (size_t i = 0; i < out.size(); ++i)
                    out[i] = quint8(~b[i]);
                // Inverting also sets the unused bits of a last partial byte, so they are cleared.
                // 25,000 samples fill 3,125 bytes exactly and skip this; one more sample would
                // give the mask 0x01.
                if (cycle & 7)
                    out.back() &= quint8((1u << (cycle & 7)) - 1);
                sink += out.back();
                break;
            }
            case Linear: {
                QVector<double> y(cycle);
                double *out = y.data();
                for (int i = 0; i < cycle; ++i)
                    out[i] = x[i] * 2.0 + 1.0;
                sink += y.last();
                break;
            }
            case Integration: {
                QVector<double> y(cycle);
                double *out = y.data();
                double s = total[c];
                for (int i = 0; i < cycle; ++i) {
                    // 1e-6 is the sample period in seconds. 500 samples at level 4 add 0.002,
                    // ripple aside, and the sum carries on into the next block through total.
                    s = x[i] * 1e-6 + s;
                    out[i] = s;
                }
                total[c] = s;
                sink += y.last();
                break;
            }
            case Totals: {
                QVector<double> avg(cycle), mx(cycle), mn(cycle);
                double *a = avg.data();
                double *hi = mx.data();
                double *lo = mn.data();
                long long n = count[c];
                double sum = total[c];
                for (int i = 0; i < cycle; ++i) {
                    ++n;
                    sum += x[i];
                    a[i] = sum / double(n);
                }
                // count[c] still has the value from before this block, as n is a copy. Starting
                // from x[0] matters because the stored 0.0 would otherwise stand as the minimum of
                // a positive signal.
                const bool first = count[c] == 0;
                double m = first ? x[0] : maxv[c];
                for (int i = 0; i < cycle; ++i) {
                    if (x[i] > m)
                        m = x[i];
                    hi[i] = m;
                }
                maxv[c] = m;
                m = first ? x[0] : minv[c];
                for (int i = 0; i < cycle; ++i) {
                    if (x[i] < m)
                        m = x[i];
                    lo[i] = m;
                }
                minv[c] = m;
                count[c] = n;
                total[c] = sum;
                sink += avg.last() + mx.last() + mn.last();
                break;
            }
            }
        }
        t0 += cycle * step;
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * channels * cycle);
}

void kinds(benchmark::internal::Benchmark *b)
{
    b->ArgName("kind");
    for (int k = ToDiscrete; k <= Totals; ++k)
        b->Arg(k);
}
} // namespace

// kind: 0 analog to discrete, 1 discrete event (rise and fall), 2 logical NOT, 3 linear transformation, 4 time
// integration, 5 total values (average, maximum and minimum).
BENCHMARK(BM_Module)->Apply(kinds);
BENCHMARK(BM_Plain)->Apply(kinds);

namespace {
// The registration runs in this callback and so stays outside the timed loops.
const AxwBenchHooks hooks([] {
    hlConfigRegister();
    hlProcRegister();
    return true;
});
} // namespace
