// A script of N devices with 32 ADC channels each (32 devices: 1024 channels, 64: 2048) and 50 consumers, each
// holding an "All" input over the enabled channels. Measures loading and saving the document (wall time; the
// process's peak resident memory is reported as a counter) and reflecting one channel rename in every input.
#include "acq/core/acqunits.h"
#include "app/axwregistration.h"
#include "bench/benchdevices.h"
#include "bench/benchmain.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/hlconfig.h"

#include <QCoreApplication>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>

namespace {
// Every benchmark starts from the same in-memory document, built by makeDocument() for the device
// count in state.range(0), so no file access is measured. Loading creates a new configuration on
// each pass, while saving and renaming reuse one that is loaded before timing starts. The hooks at
// the end add the bench device kind to the plugin family.
constexpr int consumers = 50;

// Gives the devices the references "0" to devices - 1, so each one is distinct.
QJsonObject makeDocument(int devices)
{
    HLConfig cfg;
    AcqError err;
    for (int d = 0; d < devices; ++d)
        HLConfigDevicesCtl::fromRoot(&cfg)->addDevice(&benchKind(), BenchDevicePlugin::makeRef(QString::number(d)), err);
    QJsonObject doc;
    cfg.save(doc);
    return doc;
}

void reportPeakMemory(benchmark::State &state)
{
    // ru_maxrss is a high-water mark for the whole process: it never falls, so a benchmark run
    // later also reports peaks reached by earlier ones.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_kb"] = double(usage.ru_maxrss);
}

void BM_LoadScript(benchmark::State &state)
{
    const QJsonObject doc = makeDocument(int(state.range(0)));
    for (auto _ : state) {
        // Constructed inside the loop, so building and destroying the configuration count towards
        // the load time.
        HLConfig cfg;
        AcqError err;
        cfg.load(doc, err);
        benchmark::DoNotOptimize(HLConfigChannelsCtl::fromRoot(&cfg)->channels().size());
        state.PauseTiming();
        if (!err.isSuccess())
            state.SkipWithError("load failed");
        state.ResumeTiming();
    }
    state.counters["channels"] = double(state.range(0) * 32);
    reportPeakMemory(state);
}

void BM_SaveScript(benchmark::State &state)
{
    HLConfig cfg;
    AcqError err;
    cfg.load(makeDocument(int(state.range(0))), err);
    for (auto _ : state) {
        // A fresh object each pass, so no save writes over the keys of the previous one.
        QJsonObject doc;
        cfg.save(doc);
        benchmark::DoNotOptimize(doc.size());
    }
    reportPeakMemory(state);
}

void BM_RenameInEveryReference(benchmark::State &state)
{
    HLConfig cfg;
    AcqError err;
    cfg.load(makeDocument(int(state.range(0))), err);
    HLConfigChannelsCtl *ctl = HLConfigChannelsCtl::fromRoot(&cfg);
    // Declared after cfg, so the inputs are destroyed before the configuration whose channels they
    // refer to.
    std::vector<std::unique_ptr<HLConfigInput>> inputs;
    for (int c = 0; c < consumers; ++c) {
        inputs.emplace_back(new HLConfigInput(ctl->enabledChannelsRef()));
        inputs.back()->load(QJsonObject{{QStringLiteral("Ref"), QJsonObject{{QStringLiteral("TypeKey"), QStringLiteral("All")}}}}, err);
    }
    // Delivers what the setup posted, so that the first timed rename does not pay for it.
    QCoreApplication::sendPostedEvents();
    HLConfigChannel *renamed = ctl->channels().at(ctl->channels().size() / 2);
    int n = 0;
    for (auto _ : state) {
        // The counter makes each name differ from the last ("Pressure 1", "Pressure 2"), so every
        // pass is a real change.
        renamed->setCustomName(QStringLiteral("Pressure %1").arg(++n));
        // Runs inside the timing so that work the rename posts to the event queue is measured too.
        QCoreApplication::sendPostedEvents();
    }
    benchmark::DoNotOptimize(inputs.front()->channels().size());
}
} // namespace

BENCHMARK(BM_LoadScript)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveScript)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenameInEveryReference)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);

namespace {
const AxwBenchHooks hooks([] {
    axwRegisterAll();
    HLDevicePlugin::Family::instance().add(benchKind());
    return true;
});
} // namespace
