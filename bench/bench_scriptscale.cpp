// How building, saving and loading a script grow with its channels. The script of bench_schemebuild with D
// devices of 32 enabled ADC channels (D = 32, 64, 128, 256), 8 per-channel modules of two outputs over 32 ADC
// channels each and 24 events of a stock type: 1.6k to 8.7k channels. Each size is built, saved and loaded
// several times (thread CPU time); the report gives min / median / max, the ratio of medians to the previous
// size and the cost of one doubling of the channels, 2^exponent, per step and over the whole range (goal: at
// most 2.2, an exponent of 1.15; at 8.7k channels build and load each under 2 s). A second report compares
// announcing channels into the channels module's references with one pass of the same filters over them (goal:
// at most 3 for channels announced together, as a load announces them).
#include "app/axwregistration.h"
#include "bench/benchchannels.h"
#include "bench/benchdevices.h"
#include "bench/benchmain.h"
#include "bench/benchstats.h"
#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/channels/hlconfigchannelsfilter.h"
#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/channels/hlconfigchannelsrefdynamiclist.h"
#include "hl/config/channels/hlconfigchannelssourcelist.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/events/hlconfigevent.h"
#include "hl/config/events/hlconfigeventsctl.h"
#include "hl/config/events/hlconfigeventtype.h"
#include "hl/config/hlconfig.h"
#include "hl/config/proc/hlconfigprocchmodulectl.h"
#include "tests/common/axwtestprockinds.h"

#include <QCoreApplication>
#include <QEvent>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace {
constexpr int inputsPerModule = 32;
constexpr int modules = 8;
constexpr int events = 24;

void flush()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void buildScript(HLConfig &cfg, int devices)
{
    AcqError err;
    HLConfigDevicesCtl *devCtl = HLConfigDevicesCtl::fromRoot(&cfg);
    QList<HLConfigDevice *> devs;
    for (int d = 0; d < devices; ++d) {
        HLConfigDevice *dev = devCtl->addDevice(&benchKind(), BenchDevicePlugin::makeRef(QString::number(d)), err);
        for (int ch = 0; ch < 32; ++ch)
            static_cast<BenchAdcConfig *>(dev->devConfig()->adcConfig())->adcSetChEnabled(ch, true);
        devs << dev;
    }
    // Owned events of a stock type: they are stored, and a load finds their type again.
    auto *owner = new BenchEventOwner(&cfg);
    for (int e = 0; e < events; ++e) {
        auto *event = new HLConfigEvent(&cfg, HLProcChModuleDiscreteEventConfigEventTypes::discreteEdge());
        event->setOwner(owner);
        HLConfigEventsCtl::fromRoot(&cfg)->insertObject(event, err);
    }
    for (int m = 0; m < modules; ++m) {
        auto *module = static_cast<TstModule *>(tstModuleKind().createConfig(&cfg));
        HLConfigProcChModuleCtl::fromRoot(&cfg)->insertObject(module, err);
        QList<HLConfigChannel *> inputs;
        const QList<HLConfigChannelAdc *> &adc = devs.at(m % devices)->channelsOf<HLConfigChannelAdc>();
        for (int i = 0; i < inputsPerModule; ++i)
            inputs << adc.at(i % adc.size());
        tstSelectInputs(module->input(), inputs);
    }
    flush();
}

int channelCount(HLConfig &cfg)
{
    return HLConfigChannelsCtl::fromRoot(&cfg)->channels().size();
}

struct Figures
{
    std::vector<double> build, save, load;
    int channels = 0;
    bool sameAfterLoad = true;
};

Figures measure(int devices, int runs)
{
    Figures f;
    for (int r = 0; r < runs; ++r) {
        auto built = std::make_unique<HLConfig>();
        double t0 = benchThreadCpuSeconds();
        buildScript(*built, devices);
        f.build.push_back(benchThreadCpuSeconds() - t0);
        f.channels = channelCount(*built);

        QJsonObject doc;
        t0 = benchThreadCpuSeconds();
        built->save(doc);
        f.save.push_back(benchThreadCpuSeconds() - t0);
        built.reset();
        flush();

        auto loaded = std::make_unique<HLConfig>();
        AcqError err;
        t0 = benchThreadCpuSeconds();
        loaded->load(doc, err);
        flush();
        f.load.push_back(benchThreadCpuSeconds() - t0);
        if (channelCount(*loaded) != f.channels || !err.isSuccess()) {
            std::printf("loaded %d channels of %d (%s)\n", channelCount(*loaded), f.channels, qPrintable(err.text()));
            f.sameAfterLoad = false;
        }
        loaded.reset();
        flush();
    }
    return f;
}

// Build, save and load at 32 to 256 devices; AXW_BENCH_SCALE_MAX_DEVICES lowers the largest size.
void BM_ScriptScaling(benchmark::State &state)
{
    const int runs = int(state.range(0));
    int maxDevices = 256;
    if (qEnvironmentVariableIsSet("AXW_BENCH_SCALE_MAX_DEVICES"))
        maxDevices = qMax(64, qEnvironmentVariableIntValue("AXW_BENCH_SCALE_MAX_DEVICES"));
    for (auto _ : state) {
        std::vector<int> sizes;
        for (int d = 32; d <= maxDevices; d *= 2)
            sizes.push_back(d);
        std::vector<Figures> all(sizes.size());
        // Rounds over the sizes: one run's figures at neighbouring sizes meet about the same load.
        for (int r = 0; r < runs; ++r) {
            for (std::size_t i = 0; i < sizes.size(); ++i) {
                const Figures one = measure(sizes[i], 1);
                Figures &f = all[i];
                f.build.push_back(one.build.front());
                f.save.push_back(one.save.front());
                f.load.push_back(one.load.front());
                f.channels = one.channels;
                f.sameAfterLoad = f.sameAfterLoad && one.sameAfterLoad;
            }
        }
        benchPrintScalingHeader(runs);
        double build = 0, save = 0, load = 0;
        benchPrintScalingRow("build", all, &Figures::build, build);
        benchPrintScalingRow("save", all, &Figures::save, save);
        benchPrintScalingRow("load", all, &Figures::load, load);
        for (const Figures &f : all) {
            if (!f.sameAfterLoad)
                state.SkipWithError("a loaded script differs from the built one");
        }
        state.counters["build_doubling"] = build;
        state.counters["save_doubling"] = save;
        state.counters["load_doubling"] = load;
        state.counters["channels_max"] = all.back().channels;
        state.counters["build_s_max"] = benchMedian(all.back().build);
        state.counters["load_s_max"] = benchMedian(all.back().load);
    }
}

// N channels of one source announced into the channels module and its references, against one pass of the same
// references' filters over the same channels: in one announcement (as a load makes them: a device's channels, a
// module's outputs of its inputs) and one announcement per channel (channels added one by one). The storage module,
// whose settings of each channel are made on the way, is left out: only the references count.
struct AnnounceFigures
{
    std::vector<double> announce, pass, ratio;
};

void announceRun(int n, bool together, AnnounceFigures &f)
{
    HLConfig cfg;
    HLConfigChannelsSourceList list(QStringLiteral("dev"));
    auto *src = new BenchSource(&cfg, QStringLiteral("dev"), QStringLiteral("d"));
    HLConfigChannelsCtl *ctl = HLConfigChannelsCtl::fromRoot(&cfg);
    ctl->connectSourceList(&list);
    list.addChannelsSrc(src, -1);
    QList<HLConfigChannel *> chs;
    for (int i = 0; i < n; ++i)
        chs << new BenchChannel(src, QStringLiteral("ai%1").arg(i));
    double t0 = benchThreadCpuSeconds();
    if (together) {
        src->addChannels(chs);
    } else {
        for (HLConfigChannel *ch : qAsConst(chs))
            src->addChannel(ch);
    }
    flush();
    const double announce = benchThreadCpuSeconds() - t0;

    const QList<HLConfigChannelsRef *> refs{ctl->analogInChannelsRef(),   ctl->analogOutChannelsRef(),
                                            ctl->discreteInChannelsRef(), ctl->discreteOutChannelsRef(),
                                            ctl->stateEventSourcesRef(),  ctl->eventSourcesRef(),
                                            ctl->stateEventChannelsRef(), ctl->eventChannelsRef()};
    int kept = 0;
    t0 = benchThreadCpuSeconds();
    for (HLConfigChannel *ch : qAsConst(chs)) {
        if (!ch->isUsable())
            continue;
        for (HLConfigChannelsRef *ref : refs) {
            auto *dyn = qobject_cast<HLConfigChannelsRefDynamicList *>(ref);
            if (dyn && dyn->filterSet()->accepts(ch))
                ++kept;
        }
    }
    const double pass = benchThreadCpuSeconds() - t0;
    benchmark::DoNotOptimize(kept);
    f.announce.push_back(announce);
    f.pass.push_back(pass);
    f.ratio.push_back(announce / std::max(1e-9, pass));
    list.removeChannelsSrc(src);
    delete src;
    flush();
}

void BM_AnnounceVsFilterPass(benchmark::State &state)
{
    const int n = int(state.range(0));
    AnnounceFigures together, single;
    const HLConfig::ModuleFactory storage = HLConfig::setModuleFactory(HLConfig::moduleStorage(), nullptr);
    for (auto _ : state) {
        // Alternately, so that both see the same load of the machine.
        for (int r = 0; r < 7; ++r) {
            announceRun(n, true, together);
            announceRun(n, false, single);
        }
    }
    HLConfig::setModuleFactory(HLConfig::moduleStorage(), storage);
    const auto print = [n](const char *how, const AnnounceFigures &f) {
        std::printf("%d channels announced %s: %.3f ms, one filter pass: %.3f ms (medians of %zu); ratio "
                    "min/median/max %.2f/%.2f/%.2f\n",
                    n, how, benchMedian(f.announce) * 1e3, benchMedian(f.pass) * 1e3, f.announce.size(),
                    *std::min_element(f.ratio.begin(), f.ratio.end()), benchMedian(f.ratio),
                    *std::max_element(f.ratio.begin(), f.ratio.end()));
    };
    std::printf("\n");
    print("in one announcement", together);
    print("one by one", single);
    state.counters["ratio"] = benchMedian(together.ratio);
    state.counters["ratio_one_by_one"] = benchMedian(single.ratio);
}
} // namespace

BENCHMARK(BM_ScriptScaling)->Arg(7)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_AnnounceVsFilterPass)->Arg(8192)->Iterations(1)->Unit(benchmark::kMillisecond);

namespace {
const AxwBenchHooks hooks([] {
    axwRegisterAll();
    // Every kind the script stores is registered, so a load finds each of them again.
    HLDevicePlugin::Family::instance().add(benchKind());
    HLPluginFamily<HLProcChModulePlugin>::instance().add(tstModuleKind());
    return true;
});
} // namespace
