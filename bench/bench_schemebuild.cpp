// Creating the execution scheme of a script of 32 devices with 32 enabled ADC channels each (1024 channels),
// 50 per-channel processing modules of two outputs each over 32 ADC channels (3200 outputs), and 100 events.
// Measures HLExecScheme::create with its device sources, event channels, modules and every module's input
// subscriptions (wall time; the scheme's destruction is not timed). BM_SchemeScaling builds scripts of 8 to 64
// devices (modules and events in proportion: 1.1k to 8.6k channels with the modules' outputs and the events),
// five times each, saves and loads each again and creates the scheme of each (thread CPU time, min/median/max);
// it prints each size's ratio of medians to the previous one with the cost of one doubling of the channels
// (goal: at most 2.2 for build, save and load).
#include "app/axwregistration.h"
#include "bench/benchdevices.h"
#include "bench/benchmain.h"
#include "bench/benchstats.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/events/hlconfigevent.h"
#include "hl/config/events/hlconfigeventsctl.h"
#include "hl/config/events/hlconfigeventtype.h"
#include "hl/config/hlconfig.h"
#include "hl/exec/engine/hlexecscheme.h"
#include "hl/exec/engine/hlprocchmodule.h"
#include "hl/exec/views/hlexecmode.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestprockinds.h"

#include <QCoreApplication>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {
constexpr int baseDevices = 32;
constexpr int baseModules = 50;
constexpr int baseEvents = 100;
constexpr int inputsPerModule = 32;

class BenchInstance final : public HLProcChModuleChInstance
{
public:
    using HLProcChModuleChInstance::HLProcChModuleChInstance;
    void processData(const HLMapIndex &, const HLChannelDataConstPtr &) override {}
};

class BenchModule final : public HLProcChModuleInstPerCh
{
public:
    explicit BenchModule(HLConfigProcChModule *config) { createChInstances(config); }
    HLProcChModuleChInstance *createChannelInstance(HLConfigProcChModule *config, int, HLConfigChannel *,
                                                    const QList<HLConfigChannel *> &) override
    {
        return new BenchInstance(config);
    }
};

class BenchScheme final : public HLExecScheme
{
public:
    bool createDeviceCtx(const QSharedPointer<HLExecSchemeCreateCtx> &, const QObject *) override { return true; }
    HLChannelsDataSource *adcSource(const QSharedPointer<HLExecSchemeCreateCtx> &, const QObject *device) override
    {
        return new HLChannelsDataSource(
            static_cast<const HLConfigDevice *>(device)->enabledChannelsCount(HLDeviceChannelKindId::Adc), this);
    }
    QObject *execUi() override { return nullptr; }

protected:
    void onCreateFinished(const QSharedPointer<HLExecSchemeCreateCtx> &, HLConfig *) override {}
};

// The base script scaled by devices / 32.
void buildScript(HLConfig &cfg, int devices = baseDevices)
{
    const int modules = baseModules * devices / baseDevices;
    const int events = baseEvents * devices / baseDevices;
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
            inputs << adc.at((m / devices * inputsPerModule + i) % adc.size());
        tstSelectInputs(module->input(), inputs);
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_CreateScheme(benchmark::State &state)
{
    HLConfig cfg;
    buildScript(cfg);
    std::size_t channels = 0;
    for (auto _ : state) {
        auto scheme = std::make_unique<BenchScheme>();
        auto ctx = QSharedPointer<HLExecSchemeCreateCtx>::create();
        scheme->create(&cfg, HLExecModes::devAcq(), ctx);
        state.PauseTiming();
        channels = std::size_t(ctx->channels.size());
        if (ctx->procModules.size() != baseModules)
            state.SkipWithError("modules missing");
        ctx.reset();
        scheme.reset();
        state.ResumeTiming();
    }
    state.counters["channels"] = double(channels);
}

struct Times
{
    std::vector<double> build, save, load, create;
    int channels = 0;
};

int channelCount(HLConfig &cfg)
{
    return HLConfigChannelsCtl::fromRoot(&cfg)->channels().size();
}

// Script build and scheme creation at 8 to 64 devices in rounds over the sizes; each size's median against the
// previous size's, and the growth per doubling of each run against its run at the previous size.
void BM_SchemeScaling(benchmark::State &state)
{
    const int runs = int(state.range(0));
    for (auto _ : state) {
        std::vector<int> sizes;
        for (int devices = baseDevices / 4; devices <= 2 * baseDevices; devices *= 2)
            sizes.push_back(devices);
        std::vector<Times> all(sizes.size());
        // Rounds over the sizes: one run's figures at neighbouring sizes meet about the same load.
        for (int r = 0; r < runs; ++r) {
            for (std::size_t i = 0; i < sizes.size(); ++i) {
                const int devices = sizes[i];
                Times &t = all[i];
                auto built = std::make_unique<HLConfig>();
                double t0 = benchThreadCpuSeconds();
                buildScript(*built, devices);
                t.build.push_back(benchThreadCpuSeconds() - t0);
                const int builtChannels = channelCount(*built);
                QJsonObject doc;
                t0 = benchThreadCpuSeconds();
                built->save(doc);
                t.save.push_back(benchThreadCpuSeconds() - t0);
                built.reset();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                auto cfg = std::make_unique<HLConfig>();
                AcqError err;
                t0 = benchThreadCpuSeconds();
                cfg->load(doc, err);
                QCoreApplication::sendPostedEvents();
                t.load.push_back(benchThreadCpuSeconds() - t0);
                if (!err.isSuccess() || channelCount(*cfg) != builtChannels)
                    state.SkipWithError("a loaded script differs from the built one");
                auto scheme = std::make_unique<BenchScheme>();
                auto ctx = QSharedPointer<HLExecSchemeCreateCtx>::create();
                t0 = benchThreadCpuSeconds();
                scheme->create(cfg.get(), HLExecModes::devAcq(), ctx);
                t.create.push_back(benchThreadCpuSeconds() - t0);
                t.channels = ctx->channels.size();
                if (ctx->procModules.size() != baseModules * devices / baseDevices)
                    state.SkipWithError("modules missing");
                ctx.reset();
                scheme.reset();
                cfg.reset();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        }
        benchPrintScalingHeader(runs);
        double build = 0;
        double save = 0;
        double load = 0;
        double create = 0;
        benchPrintScalingRow("build", all, &Times::build, build);
        benchPrintScalingRow("save", all, &Times::save, save);
        benchPrintScalingRow("load", all, &Times::load, load);
        benchPrintScalingRow("scheme", all, &Times::create, create);
        state.counters["build_doubling"] = build;
        state.counters["save_doubling"] = save;
        state.counters["load_doubling"] = load;
        state.counters["scheme_doubling"] = create;
        state.counters["channels_max"] = all.back().channels;
    }
}
} // namespace

BENCHMARK(BM_CreateScheme)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchemeScaling)->Arg(7)->Iterations(1)->Unit(benchmark::kSecond);

namespace {
const AxwBenchHooks hooks([] {
    axwRegisterAll();
    HLDevicePlugin::Family::instance().add(benchKind());
    HLPluginFamily<HLProcChModulePlugin>::instance().add(tstModuleKind());
    HLPluginFamily<HLProcChModulePlugin>::instance().attach<HLProcChModuleRunTimeHook>(
        tstModuleKind().typeId(), [](HLConfigProcChModule *c) { return new BenchModule(c); });
    return true;
});
} // namespace
