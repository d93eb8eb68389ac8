// A script of processing modules: N analog device channels, ten per-channel modules of two parameters each over
// all of them (2N outputs per module) and 100 owned events. Measures loading and saving the configuration
// document, one device channel added while every module follows it, and the device removed under the modules.
// The cost should grow about linearly with N (compare the 1024 and 2048 rows; BM_RemoveDeviceUnderModules
// prints its fitted growth). BM_LoadPerSampleKinds loads a script of the registered per-sample
// kinds instead: linear transformation, time integration, total values (three statistics) and analog to discrete
// over the N device channels, discrete events (rise, fall) and logical NOT over the N discrete outputs.
#include "acq/core/acqunits.h"
#include "bench/benchchannels.h"
#include "bench/benchmain.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/channels/hlconfigchanneldirections.h"
#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/channels/hlconfigchannelsrefplugins.h"
#include "hl/config/channels/hlconfigchannelssource.h"
#include "hl/config/channels/hlconfigchannelssourcelist.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/events/hlconfigeventptr.h"
#include "hl/config/events/hlconfigeventtype.h"
#include "hl/config/hlconfig.h"
#include "hl/config/hlconfigregistration.h"
#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/config/proc/hlconfigprocchmodulectl.h"
#include "hl/config/proc/hlprocchmoduleplugin.h"

#include <QCoreApplication>
#include <QEvent>
#include <QJsonArray>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
constexpr int modules = 10;
constexpr int events = 100;

class BenchDevice : public HLConfigChannelsSource
{
public:
    explicit BenchDevice(HLConfig *root)
        : HLConfigChannelsSource(root)
    {}
    bool isEnabled() const override { return true; }
    QString typeKey() const override { return QStringLiteral("dev"); }
    QString sourceKey() const override { return QStringLiteral("adc1"); }
    QString name() const override { return QStringLiteral("ADC"); }
};

class BenchParamKind : public HLConfigProcChModuleCalcParamPlugin
{
public:
    explicit BenchParamKind(const char *id)
        : m_id(QLatin1String(id))
    {}
    QString paramId() const override { return m_id; }
    QString displayName() const override { return m_id; }
    QString description() const override { return QString(); }
    HLConfigProcChModuleCalcParam *createParam(HLConfigProcChModule *module) const override;

private:
    QString m_id;
};

const BenchParamKind kindMin("min");
const BenchParamKind kindMax("max");

class BenchParam : public HLConfigProcChModuleInstPerChCalcParam
{
public:
    BenchParam(HLConfigProcChModule *module, const BenchParamKind *kind)
        : HLConfigProcChModuleInstPerChCalcParam(module)
        , m_kind(kind)
    {}
    const HLConfigProcChModuleCalcParamPlugin *plugin() const override { return m_kind; }
    HLConfigChannel *createOutChannel(HLConfigChannel *in) override
    {
        return new HLConfigProcChannelSingleIn(this, in, new HLConfigChannelDataDescrInChannelCopy(in));
    }

private:
    const BenchParamKind *m_kind;
};

HLConfigProcChModuleCalcParam *BenchParamKind::createParam(HLConfigProcChModule *module) const
{
    return new BenchParam(module, this);
}

BenchDevice *deviceOf(HLConfig *root);

class BenchModule : public HLConfigProcChModuleInstPerCh
{
public:
    BenchModule(HLConfig *root, const HLProcChModulePlugin &plugin)
        : HLConfigProcChModuleInstPerCh(root, plugin)
    {
        setInputRefs(new HLConfigProcChModuleInChannelParentRef(this, deviceOf(root)->enabledChannelsRef()));
        createDefaultCalcParams();
    }
    QList<const HLConfigProcChModuleCalcParamPlugin *> calcParamPlugins() const override
    {
        return {&kindMin, &kindMax};
    }
};

class BenchModuleKind : public HLProcChModulePlugin
{
public:
    QString typeId() const override { return QStringLiteral("BenchPerCh"); }
    QString displayName() const override { return QStringLiteral("Bench"); }
    HLConfigProcChModule *createConfig(HLConfig *root) const override { return new BenchModule(root, *this); }
};

const BenchModuleKind benchKind;

class BenchOwner : public HLConfigObject
{
public:
    BenchOwner(HLConfig *root, bool createNow)
        : HLConfigObject(root)
        , ptr(new HLConfigEventPtr(this, HLVisPushButtonConfigEventTypes::clicked(), createNow))
    {}
    void loadConfig(const QJsonObject &json, AcqError &err) override { ptr->load(json, err); }
    void saveConfig(QJsonObject &json) override { ptr->save(json); }
    HLConfigEventPtr *ptr;
};

// One configuration with its device channels; the device stands in for the devices module.
class Script
{
public:
    explicit Script(int channels)
        : devList(QStringLiteral("dev"))
    {
        cfg = std::make_unique<HLConfig>();
        device = new BenchDevice(cfg.get());
        cfg->setProperty("benchDevice", QVariant::fromValue(static_cast<void *>(device)));
        HLConfigChannelsCtl::fromRoot(cfg.get())->connectSourceList(&devList);
        for (int i = 0; i < channels; ++i)
            device->addChannel(new BenchChannel(device, QStringLiteral("ai%1").arg(i)));
        devList.addChannelsSrc(device, -1);
    }
    ~Script()
    {
        // The modules go first, last first, each taking its outputs at once (BM_RemoveDeviceUnderModules measures
        // the other order). The device's channels are children of the root: the device goes before the root, as
        // the devices module's would.
        HLConfigProcChModuleCtl::fromRoot(cfg.get())->clear();
        flush();
        devList.removeChannelsSrc(device);
        delete device;
        flush();
        qDeleteAll(owners);
        cfg.reset();
        flush();
    }
    void build()
    {
        auto *ctl = HLConfigProcChModuleCtl::fromRoot(cfg.get());
        for (int m = 0; m < modules; ++m) {
            AcqError err;
            auto *module = static_cast<BenchModule *>(benchKind.createConfig(cfg.get()));
            ctl->insertObject(module, err);
            module->input()->setChannelsRef(HLConfigChannelsRefPlugins::configFromJson(
                module->input()->candidatesRef(), QJsonObject{{"TypeKey", "All"}}, err));
        }
        for (int e = 0; e < events; ++e)
            owners.append(new BenchOwner(cfg.get(), true));
    }
    // The per-sample kinds, each over its inputs named one by one.
    void buildPerSample()
    {
        QList<HLConfigChannel *> analog = device->channels();
        auto *ctl = HLConfigProcChModuleCtl::fromRoot(cfg.get());
        auto add = [&](const QString &typeId, const QList<HLConfigChannel *> &inputs, const QStringList &params) {
            AcqError err;
            auto *module = static_cast<HLConfigProcChModuleInstPerCh *>(
                HLProcChModulePlugin::findPlugin(typeId)->createConfig(cfg.get()));
            ctl->insertObject(module, err);
            for (const HLConfigProcChModuleCalcParamPlugin *kind : module->calcParamPlugins()) {
                if (params.contains(kind->paramId()) && !module->findCalcParam(kind->paramId()))
                    module->addCalcParam(kind->createParam(module), err);
            }
            QJsonArray keys;
            for (const HLConfigChannel *ch : inputs)
                keys.append(QJsonObject{{"ChKey", ch->configKey()}});
            module->input()->setChannelsRef(HLConfigChannelsRefPlugins::configFromJson(
                module->input()->candidatesRef(),
                QJsonObject{{"TypeKey", "ManualMultiple"}, {"Channels", keys}, {"DupChannelsEn", false}}, err));
            return module;
        };
        add(HLProcChModulePlugin::linearTransfId(), analog, {});
        add(HLProcChModulePlugin::timeIntegrationId(), analog, {});
        add(HLProcChModulePlugin::totalCurParamsId(), analog, {"totalmax", "totalmin"});
        HLConfigProcChModuleInstPerCh *toDiscrete = add(HLProcChModulePlugin::analogToDiscreteId(), analog, {});
        const QList<HLConfigChannel *> discrete = toDiscrete->channelsSource()->channels();
        add(HLProcChModulePlugin::discreteEventId(), discrete, {"Rise", "Fall"});
        add(HLProcChModulePlugin::logicalNotId(), discrete, {});
    }
    void load(const QJsonObject &doc, const QList<QJsonObject> &ownerDocs)
    {
        AcqError err;
        cfg->load(doc, err);
        for (const QJsonObject &o : ownerDocs) {
            auto *owner = new BenchOwner(cfg.get(), false);
            owner->load(o, err);
            owners.append(owner);
        }
        flush();
    }
    static void flush()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<HLConfig> cfg;
    BenchDevice *device;
    HLConfigChannelsSourceList devList;
    QList<BenchOwner *> owners;
};

BenchDevice *deviceOf(HLConfig *root)
{
    return static_cast<BenchDevice *>(root->property("benchDevice").value<void *>());
}

struct Saved
{
    QJsonObject doc;
    QList<QJsonObject> owners;
};

Saved savedScript(int channels)
{
    Script s(channels);
    s.build();
    Script::flush();
    Saved saved;
    s.cfg->save(saved.doc);
    for (BenchOwner *o : qAsConst(s.owners)) {
        QJsonObject json;
        o->save(json);
        saved.owners.append(json);
    }
    return saved;
}

void BM_Load(benchmark::State &state)
{
    const Saved saved = savedScript(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto script = std::make_unique<Script>(int(state.range(0)));
        state.ResumeTiming();
        script->load(saved.doc, saved.owners);
        benchmark::DoNotOptimize(script->cfg->modules().size());
        state.PauseTiming();
        script.reset();
        state.ResumeTiming();
    }
}

void BM_LoadPerSampleKinds(benchmark::State &state)
{
    QJsonObject doc;
    {
        Script s(int(state.range(0)));
        s.buildPerSample();
        Script::flush();
        s.cfg->save(doc);
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto script = std::make_unique<Script>(int(state.range(0)));
        state.ResumeTiming();
        script->load(doc, {});
        benchmark::DoNotOptimize(script->cfg->modules().size());
        state.PauseTiming();
        script.reset();
        state.ResumeTiming();
    }
}

void BM_Save(benchmark::State &state)
{
    Script script(int(state.range(0)));
    script.build();
    Script::flush();
    for (auto _ : state) {
        QJsonObject doc;
        script.cfg->save(doc);
        benchmark::DoNotOptimize(doc.size());
    }
}

// One channel added at the front while every module follows it. The added channels go again outside the timed
// region, a batch at a time (paused time still runs, and a removal costs more than an addition); the script grows
// by less than a batch meanwhile. A fixed count of additions keeps the run short.
void BM_AddInputToEveryModule(benchmark::State &state)
{
    constexpr int batch = 10;
    Script script(int(state.range(0)));
    script.build();
    Script::flush();
    QList<HLConfigChannel *> added;
    int n = 0;
    for (auto _ : state) {
        auto *ch = new BenchChannel(script.device, QStringLiteral("new%1").arg(++n));
        script.device->addChannel(ch, 0);
        Script::flush();
        added.append(ch);
        if (added.size() == batch) {
            state.PauseTiming();
            for (HLConfigChannel *c : qAsConst(added))
                script.device->removeChannel(c);
            Script::flush();
            added.clear();
            state.ResumeTiming();
        }
    }
}

// The device's channels go at once, as when the device leaves the channels module, while every module follows
// them; then the modules go. Each module drops the outputs of the gone channels in one step: the fitted growth
// (the BigO row) should be about N.
void BM_RemoveDeviceUnderModules(benchmark::State &state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto script = std::make_unique<Script>(n);
        script->build();
        Script::flush();
        state.ResumeTiming();
        script->device->removeChannels(script->device->channels());
        Script::flush();
        HLConfigProcChModuleCtl::fromRoot(script->cfg.get())->clear();
        Script::flush();
        state.PauseTiming();
        script.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
} // namespace

BENCHMARK(BM_Load)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPerSampleKinds)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddInputToEveryModule)->Arg(1024)->Arg(2048)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveDeviceUnderModules)
    ->Arg(1024)
    ->Arg(2048)
    ->Arg(4096)
    ->Iterations(3)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

namespace {
const AxwBenchHooks hooks([] {
    hlConfigRegister();
    HLPluginFamily<HLProcChModulePlugin>::instance().add(benchKind);
    return true;
});
} // namespace
