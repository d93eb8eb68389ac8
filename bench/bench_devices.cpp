// A script of N devices with 32 ADC channels each (32 devices: 1024 channels, 64: 2048) and 50 consumers, each
// holding an "All" input over the enabled channels. Measures loading and saving the document (wall time; the
// process's peak resident memory is reported as a counter) and reflecting one channel rename in every input.
#include "acq/core/acqunits.h"
#include "acq/devices/acqdevadcinfo.h"
#include "acq/devices/acqdevadcstdseq32config.h"
#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/acqdeviceinfo.h"
#include "acq/devices/acqdeviceinterface.h"
#include "acq/devices/acqdeviceref.h"
#include "acq/devices/acqdevicerefmethod.h"
#include "acq/devices/acqdevicetypeinfo.h"
#include "acq/devices/acqdevicetypeseries.h"
#include "app/axwregistration.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/devices/hldeviceclass.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/config/hlconfig.h"

#include <QCoreApplication>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>

namespace {
constexpr int consumers = 50;

class BenchTypeInfo final : public Acq::DeviceTypeInfo, public Acq::DevAdcInfo
{
public:
    QString typeName() const override { return QStringLiteral("BENCH32"); }
    const Acq::DeviceTypeSeries *series() const override { return &Acq::DeviceTypeStdSeries::umodules(); }
    const Acq::DevAdcInfo *adcInfo() const override { return this; }
    QList<const Acq::DeviceTypeInfo *> modificationList() const override { return {this}; }
    QList<const Acq::DeviceInterface *> supportedConInterfaces() const override
    {
        return {&Acq::DeviceInterfaces::usb()};
    }
    int adcType() const override { return AdcTypeMultiplexed; }
    int adcChannelsCnt() const override { return 32; }
    double adcFreqMax() const override { return 1000000; }
    bool adcChFreqConfigurable() const override { return true; }
    int adcRangesCnt(int, int) const override { return 3; }
    double adcRangeMaxVal(int, int rangeNum, int) const override { return 10.0 / (1 << rangeNum); }
    double adcRangeMinVal(int ch, int rangeNum, int mode) const override { return -adcRangeMaxVal(ch, rangeNum, mode); }

    static const BenchTypeInfo &instance()
    {
        static const BenchTypeInfo info;
        return info;
    }
};

class BenchAdcConfig final : public Acq::DevAdcStdSeq32Config
{
public:
    using Acq::DevAdcStdSeq32Config::DevAdcStdSeq32Config;
    void adcAdjustFreq(double *, double *) const override {}
    int adcSampleSize() const override { return 2; }
};

class BenchConfig final : public Acq::DeviceConfig
{
public:
    BenchConfig()
        : m_adc(&BenchTypeInfo::instance())
    {
        init();
    }
    Acq::DevAdcConfig *adcConfig() const override { return const_cast<BenchAdcConfig *>(&m_adc); }
    QString typeName() const override { return QStringLiteral("BENCH32"); }
    Acq::DeviceConfig *clone() const override { return new BenchConfig; }

private:
    BenchAdcConfig m_adc;
};

class BenchDevicePlugin final : public HLDevicePlugin
{
public:
    const Acq::DeviceTypeInfo *typeInfo() const override { return &BenchTypeInfo::instance(); }
    const HLDeviceClass &deviceClass() const override { return HLDeviceStdClasses::extModule(); }
    Acq::DevicesResolver *devicesResolver() const override { return nullptr; }
    Acq::DeviceConfig *createDeviceConfig() const override { return new BenchConfig; }
    Acq::DeviceRef *loadRef(const QJsonObject &) const override { return makeRef(QString()); }

    static Acq::DeviceRef *makeRef(const QString &serial)
    {
        const Acq::DeviceInfo info(&BenchTypeInfo::instance(), serial);
        return new Acq::DeviceRef(info, Acq::DeviceInterfaces::usb(), Acq::DeviceRefMethods::serialNumber());
    }
};

const BenchDevicePlugin &benchKind()
{
    static const BenchDevicePlugin kind;
    return kind;
}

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
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_kb"] = double(usage.ru_maxrss);
}

void BM_LoadScript(benchmark::State &state)
{
    const QJsonObject doc = makeDocument(int(state.range(0)));
    for (auto _ : state) {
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
    std::vector<std::unique_ptr<HLConfigInput>> inputs;
    for (int c = 0; c < consumers; ++c) {
        inputs.emplace_back(new HLConfigInput(ctl->enabledChannelsRef()));
        inputs.back()->load(QJsonObject{{QStringLiteral("Ref"), QJsonObject{{QStringLiteral("TypeKey"), QStringLiteral("All")}}}}, err);
    }
    QCoreApplication::sendPostedEvents();
    HLConfigChannel *renamed = ctl->channels().at(ctl->channels().size() / 2);
    int n = 0;
    for (auto _ : state) {
        renamed->setCustomName(QStringLiteral("Pressure %1").arg(++n));
        QCoreApplication::sendPostedEvents();
    }
    benchmark::DoNotOptimize(inputs.front()->channels().size());
}
} // namespace

BENCHMARK(BM_LoadScript)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveScript)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenameInEveryReference)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    axwRegisterAll();
    HLDevicePlugin::Family::instance().add(benchKind());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
