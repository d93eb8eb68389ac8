// Creating the execution scheme of a script of 32 devices with 32 enabled ADC channels each (1024 channels),
// 50 per-channel processing modules of two outputs each over 32 ADC channels (3200 outputs), and 100 events.
// Measures HLExecScheme::create with its device sources, event channels, modules and every module's input
// subscriptions (wall time; the scheme's destruction is not timed). Building the script takes seconds in the
// configuration model, before the first iteration.
#include "app/axwregistration.h"
#include "bench/benchdevices.h"
#include "bench/benchmain.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/events/hlconfigevent.h"
#include "hl/config/events/hlconfigeventsctl.h"
#include "hl/config/hlconfig.h"
#include "hl/exec/views/hlexecmode.h"
#include "hl/exec/engine/hlexecscheme.h"
#include "hl/exec/engine/hlprocchmodule.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestprockinds.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
constexpr int devices = 32;
constexpr int modules = 50;
constexpr int events = 100;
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

void buildScript(HLConfig &cfg)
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
    for (int e = 0; e < events; ++e)
        HLConfigEventsCtl::fromRoot(&cfg)->insertObject(new HLConfigEvent(&cfg, tstEdgeType()), err);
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
        if (ctx->procModules.size() != modules)
            state.SkipWithError("modules missing");
        ctx.reset();
        scheme.reset();
        state.ResumeTiming();
    }
    state.counters["channels"] = double(channels);
}
} // namespace

BENCHMARK(BM_CreateScheme)->Unit(benchmark::kMillisecond);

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
