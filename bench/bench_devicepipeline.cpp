// The device pipeline of an experiment on the simulated rig: receiver threads, the ADC source running each
// channel's converters (chains of 0, 1 and 3) and the fan-out to 10 null consumers per channel plus the
// acquisition tracker, all on the launcher's (this) thread.
// - BM_U780Pipeline: a U780 at 32 channels x 62.5 kHz plus 16 digital lines at 2 MHz, 4 s of data as fast
//   as the rig delivers; BM_Crate8Mbx310: 8 MBX310 modules of one crate, 32 channels x 12.5 kHz each, 3 s
//   with the rig in real time.
//   launcher_cpu_per_data_s: CPU seconds of the launcher's thread per second of data.
// - BM_LauncherCycle against BM_PlainCycle: one U780 cycle (32 blocks of 1563 samples) through conversion and
//   fan-out, and a plain loop doing the same passes and calls over the same buffers.
// - BM_U780RealTime: the U780 with the rig in real time for 3 s; latency from a sample's acquisition to its
//   consumers (p50, p99) and the mean latency of the last second against the first.
#include "acq/devices/adc/acqdevadcconfig.h"
#include "acq/mbx/mbx310/acqmbx310.h"
#include "acq/mbx/mbx310/acqmbx310config.h"
#include "acq/z780/acqz780config.h"
#include "acq/z780/acqz780models.h"
#include "acq/z780/acqz780typeinfo.h"
#include "bench/benchmbx.h"
#include "hl/core/hlerrortracker.h"
#include "hl/exec/devices/hladcdatasource.h"
#include "hl/exec/blocks/hlchanneldataconnector.h"
#include "hl/exec/blocks/hldataconverterlinear.h"
#include "hl/exec/devices/hldevreceiver.h"
#include "hl/exec/engine/hlexecacqtracker.h"
#include "platform/hwsim/hwsimrig.h"
#include "platform/hwsim/z780/u780api.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr int consumersPerChannel = 10;

// Set by a receive error.
bool failed = false;

double threadCpuSeconds()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// A linear converter with fixed coefficients.
class BenchLinear final : public HLDataConverterLinear
{
public:
    BenchLinear(double k, double b)
        : HLDataConverterLinear(nullptr, k, b)
    {}
};

class NullConsumer final : public HLChannelDataConsumer
{
public:
    void processData(const HLMapIndex &, const HLChannelDataConstPtr &) override {}
};

// Counts the samples of channel 0 and, in real time, the latency of each of its blocks.
class CountingConsumer final : public HLChannelDataConsumer
{
public:
    void processData(const HLMapIndex &, const HLChannelDataConstPtr &block) override
    {
        const auto &b = static_cast<const HLChannelAnalogData &>(*block);
        samples += b.count();
        if (wall) {
            const double end = b.firstTime().toSecs() + double(b.count()) * b.dt().toSecs();
            latencies.push_back(double(wall->nsecsElapsed()) * 1e-9 - end);
        }
    }
    qint64 samples = 0;
    const QElapsedTimer *wall = nullptr;
    std::vector<double> latencies;
};

// One device's receiver, ADC source with its chains, digital source and the consumers of both.
struct Pipeline
{
    std::vector<NullConsumer> nulls;
    HLErrorStdTracker errors;
    std::unique_ptr<HLAdcDataSource> adc;
    std::unique_ptr<HLChannelDataConnector> adcFanOut;
    std::unique_ptr<HLChannelsDataSource> din;
    std::unique_ptr<HLChannelDataConnector> dinFanOut;
    std::unique_ptr<HLDevReceiver> receiver;

    Pipeline(const QSharedPointer<Acq::Device> &dev, int adcChannels, int dinLines, int chain,
             HLExecAcqTracker *tracker, HLChannelDataConsumer *first)
        : nulls(consumersPerChannel)
    {
        QList<HLAdcDataSource::Channel> channels;
        for (int i = 0; i < adcChannels; ++i)
            channels << HLAdcDataSource::Channel{nullptr, nullptr, i};
        adc.reset(new HLAdcDataSource(channels, false, &errors));
        for (int i = 0; i < adcChannels; ++i) {
            QList<HLChannelDataConverter *> list;
            for (int c = 0; c < chain; ++c)
                list << new BenchLinear(1.0 + 0.001 * c, 0.5);
            adc->processor(i)->setConverters(list);
        }
        adcFanOut.reset(new HLChannelDataConnector(adc.get()));
        addConsumers(*adcFanOut, adcChannels, tracker);
        if (first)
            adcFanOut->addConsumer(0, HLMapIndex(-1), first);
        receiver.reset(new HLDevReceiver(dev));
        receiver->setTimeProvider(tracker);
        QObject::connect(receiver.get(), &HLDevReceiver::adcMutableDataReceived, adc.get(),
                         &HLAdcDataSource::processAdcData);
        QObject::connect(receiver.get(), &HLDevReceiver::dataSegmentBreak, adc.get(),
                         &HLAdcDataSource::processAdcDataBreak);
        QObject::connect(receiver.get(), &HLDevReceiver::receiveError, adc.get(), [](const AcqError &err) {
            failed = true;
            fprintf(stderr, "receive error: %s\n", qPrintable(err.text()));
        });
        if (dinLines > 0) {
            din.reset(new HLChannelsDataSource(dinLines));
            dinFanOut.reset(new HLChannelDataConnector(din.get()));
            addConsumers(*dinFanOut, dinLines, tracker);
            QObject::connect(receiver.get(), &HLDevReceiver::dinDataReceived, din.get(),
                             &HLChannelsDataSource::chDataReceived);
        }
    }
    void addConsumers(HLChannelDataConnector &fanOut, int channels, HLExecAcqTracker *tracker)
    {
        for (int ch = 0; ch < channels; ++ch) {
            for (int c = 0; c < consumersPerChannel; ++c)
                fanOut.addConsumer(ch, HLMapIndex(ch, c), &nulls[size_t(c)]);
            fanOut.addConsumer(ch, HLMapIndex(ch, -1), tracker);
        }
    }
    bool start(benchmark::State &state)
    {
        failed = false;
        AcqError err;
        receiver->prepare(err);
        receiver->start(HLRelTime(0), err);
        if (!err.isSuccess())
            state.SkipWithError(qPrintable(err.text()));
        return err.isSuccess();
    }
    void stop()
    {
        receiver->stopRequest();
        receiver->wait();
        QCoreApplication::processEvents();
    }
};

// Keeps the launcher's events flowing until counter has seen samples samples or a receive failed.
void runUntil(const CountingConsumer &counter, qint64 samples)
{
    while (counter.samples < samples && !failed)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

const char *const u780Rig = R"({ "z780": [ { "model": "U780", "serial": "BENCH", "flags": 775, "channels": [
    { "channel": 0, "type": "sine", "amplitude": 5.0, "frequency": 100.0 },
    { "channel": 1, "type": "const", "value": 1.0 } ] } ] })";

QSharedPointer<Acq::Device> openU780(benchmark::State &state, HwSim::Clock clock)
{
    QString error;
    if (!HwSim::loadRigJson(QByteArray(u780Rig), &error)) {
        state.SkipWithError(qPrintable(error));
        return nullptr;
    }
    HwSim::setClock(clock);
    HwSim::setCallLogLimit(0);
    Z780_DEV_RECORD record;
    uint32_t present = 0;
    if (U780_UsbGetDevRecordsList(&record, 1, 0, &present) != 1) {
        state.SkipWithError("no device");
        return nullptr;
    }
    QSharedPointer<Acq::U780> dev(new Acq::U780(record));
    AcqError err;
    dev->open(err);
    Acq::z780Config cfg(static_cast<const Acq::z780TypeInfo *>(dev->devTypeInfo()));
    for (int ch = 0; ch < 32; ++ch)
        cfg.z780Adc()->adcSetChEnabled(ch, true);
    cfg.z780Adc()->adcSetFreq(2000000);
    for (int ch = 0; ch < 16; ++ch)
        cfg.z780InDig()->inDigSetChEnabled(ch, true);
    cfg.z780InDig()->inDigSetFreq(2000000);
    cfg.update();
    dev->configure(QSharedPointer<const Acq::DeviceConfig>(cfg.clone()), err);
    if (!err.isSuccess()) {
        state.SkipWithError(qPrintable(err.text()));
        return nullptr;
    }
    return dev;
}

void BM_U780Pipeline(benchmark::State &state)
{
    const int chain = int(state.range(0));
    QSharedPointer<Acq::Device> dev = openU780(state, HwSim::Clock::Fast);
    if (!dev)
        return;
    const double chFreq = dev->config()->adcConfig()->adcChFreq();
    const double dinFreq = dev->config()->inDigConfig()->inDigFreq();
    const double seconds = 4.0;
    double cpu = 0;
    double data = 0;
    for (auto _ : state) {
        HLExecAcqTracker tracker;
        CountingConsumer counter;
        Pipeline p(dev, 32, 16, chain, &tracker, &counter);
        if (!p.start(state))
            break;
        const double t0 = threadCpuSeconds();
        runUntil(counter, qint64(chFreq * seconds));
        cpu += threadCpuSeconds() - t0;
        if (failed)
            state.SkipWithError("receive error");
        data += double(counter.samples) / chFreq;
        p.stop();
    }
    dev->close();
    state.counters["ch_freq"] = chFreq;
    state.counters["din_freq"] = dinFreq;
    state.counters["launcher_cpu_per_data_s"] = data > 0 ? cpu / data : 0;
    state.counters["data_s_per_launcher_cpu_s"] = cpu > 0 ? data / cpu : 0;
}
BENCHMARK(BM_U780Pipeline)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

const char *const crateRig = R"({ "servers": [ { "address": "127.0.0.1", "port": 11111, "crates": [
    { "serial": "BENCH", "type": 30, "interface": "usb", "modules": [
        { "slot": 1, "type": "MBX310" }, { "slot": 2, "type": "MBX310" }, { "slot": 3, "type": "MBX310" },
        { "slot": 4, "type": "MBX310" }, { "slot": 5, "type": "MBX310" }, { "slot": 6, "type": "MBX310" },
        { "slot": 7, "type": "MBX310" }, { "slot": 8, "type": "MBX310" } ] } ] } ] })";

void BM_Crate8Mbx310(benchmark::State &state)
{
    const int chain = int(state.range(0));
    // Real time: on the fast clock one module's reads would move the shared clock past the others' buffers.
    QSharedPointer<Acq::MBXCrate> crate = loadBenchCrate(state, crateRig, HwSim::Clock::RealTime);
    if (!crate)
        return;
    AcqError err;
    crate->open(err);
    QList<QSharedPointer<Acq::Device>> modules;
    for (int slot = 1; slot <= 8; ++slot) {
        QSharedPointer<Acq::MBX310> mod = qSharedPointerObjectCast<Acq::MBX310>(crate->module(slot));
        if (!mod) {
            state.SkipWithError("no module");
            return;
        }
        mod->open(err);
        Acq::MBX310Config cfg;
        for (int ch = 0; ch < 32; ++ch)
            cfg.mbx310AdcConfig()->adcSetChEnabled(ch, true);
        cfg.mbx310AdcConfig()->adcSetFreq(400000);
        cfg.update();
        mod->configure(QSharedPointer<const Acq::DeviceConfig>(cfg.clone()), err);
        modules << mod;
    }
    if (!err.isSuccess()) {
        state.SkipWithError(qPrintable(err.text()));
        return;
    }
    const double chFreq = modules.first()->config()->adcConfig()->adcChFreq();
    const double seconds = 3.0;
    double cpu = 0;
    double data = 0;
    for (auto _ : state) {
        HLExecAcqTracker tracker;
        std::vector<CountingConsumer> counters(8);
        std::vector<std::unique_ptr<Pipeline>> pipes;
        for (int m = 0; m < 8; ++m) {
            pipes.emplace_back(new Pipeline(modules.at(m), 32, 0, chain, &tracker, &counters[size_t(m)]));
            if (!pipes.back()->start(state))
                return;
        }
        const double t0 = threadCpuSeconds();
        for (const CountingConsumer &c : counters)
            runUntil(c, qint64(chFreq * seconds));
        cpu += threadCpuSeconds() - t0;
        if (failed)
            state.SkipWithError("receive error");
        for (const CountingConsumer &c : counters)
            data += double(c.samples) / chFreq / 8;
        for (auto &p : pipes)
            p->stop();
    }
    for (const auto &m : modules)
        m->close();
    crate->close();
    state.counters["ch_freq"] = chFreq;
    state.counters["launcher_cpu_per_data_s"] = data > 0 ? cpu / data : 0;
    state.counters["data_s_per_launcher_cpu_s"] = cpu > 0 ? data / cpu : 0;
}
BENCHMARK(BM_Crate8Mbx310)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// One U780 cycle of 25 ms: 32 channels of 1563 samples.
constexpr int cycleChannels = 32;
constexpr int cycleSamples = 1563;

void BM_LauncherCycle(benchmark::State &state)
{
    const int chain = int(state.range(0));
    HLExecAcqTracker tracker;
    QList<HLAdcDataSource::Channel> channels;
    for (int i = 0; i < cycleChannels; ++i)
        channels << HLAdcDataSource::Channel{nullptr, nullptr, i};
    HLErrorStdTracker errors;
    HLAdcDataSource adc(channels, false, &errors);
    for (int i = 0; i < cycleChannels; ++i) {
        QList<HLChannelDataConverter *> list;
        for (int c = 0; c < chain; ++c)
            list << new BenchLinear(1.0, 0.5);
        adc.processor(i)->setConverters(list);
    }
    HLChannelDataConnector fanOut(&adc);
    std::vector<NullConsumer> nulls(consumersPerChannel);
    for (int ch = 0; ch < cycleChannels; ++ch) {
        for (int c = 0; c < consumersPerChannel; ++c)
            fanOut.addConsumer(ch, HLMapIndex(ch, c), &nulls[size_t(c)]);
        fanOut.addConsumer(ch, HLMapIndex(ch, -1), &tracker);
    }
    HLChannelDataList list;
    for (int ch = 0; ch < cycleChannels; ++ch)
        list << HLChannelDataPtr(new HLChannelAnalogData(HLRelTime(0), HLRelTime(1600000), QVector<double>(cycleSamples, 0.25)));
    for (auto _ : state)
        adc.processAdcData(list);
    state.SetItemsProcessed(state.iterations() * cycleChannels * cycleSamples);
}
BENCHMARK(BM_LauncherCycle)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

// The same passes and calls as a plain loop over the same buffers.
class PlainSink
{
public:
    virtual ~PlainSink() = default;
    virtual void take(int ch, const double *data, int n) = 0;
};
class NullSink final : public PlainSink
{
public:
    void take(int, const double *, int) override {}
};

void BM_PlainCycle(benchmark::State &state)
{
    const int chain = int(state.range(0));
    std::vector<std::vector<double>> buffers(cycleChannels, std::vector<double>(cycleSamples, 0.25));
    std::vector<std::unique_ptr<PlainSink>> sinks;
    for (int c = 0; c < consumersPerChannel + 1; ++c)
        sinks.emplace_back(new NullSink);
    // The coefficients are known at run time only, as the converters' are.
    std::vector<double> line{1.0, 0.5};
    benchmark::DoNotOptimize(line.data());
    benchmark::ClobberMemory();
    for (auto _ : state) {
        for (int ch = 0; ch < cycleChannels; ++ch) {
            double *p = buffers[size_t(ch)].data();
            for (int c = 0; c < chain; ++c) {
                const double k = line[0];
                const double b = line[1];
                for (int i = 0; i < cycleSamples; ++i)
                    p[i] = p[i] * k + b;
            }
            for (const auto &s : sinks)
                s->take(ch, p, cycleSamples);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * cycleChannels * cycleSamples);
}
BENCHMARK(BM_PlainCycle)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_U780RealTime(benchmark::State &state)
{
    QSharedPointer<Acq::Device> dev = openU780(state, HwSim::Clock::RealTime);
    if (!dev)
        return;
    const double chFreq = dev->config()->adcConfig()->adcChFreq();
    std::vector<double> lat;
    double firstMean = 0;
    double lastMean = 0;
    for (auto _ : state) {
        HLExecAcqTracker tracker;
        CountingConsumer counter;
        QElapsedTimer wall;
        counter.wall = &wall;
        Pipeline p(dev, 32, 16, 3, &tracker, &counter);
        wall.start();
        if (!p.start(state))
            break;
        runUntil(counter, qint64(chFreq * 3.0));
        p.stop();
        lat = counter.latencies;
        const size_t perSecond = lat.size() / 3;
        for (size_t i = 0; i < perSecond; ++i) {
            firstMean += lat[i] / double(perSecond);
            lastMean += lat[lat.size() - 1 - i] / double(perSecond);
        }
    }
    dev->close();
    std::sort(lat.begin(), lat.end());
    if (!lat.empty()) {
        state.counters["latency_p50_ms"] = lat[lat.size() / 2] * 1000;
        state.counters["latency_p99_ms"] = lat[std::min(lat.size() - 1, lat.size() * 99 / 100)] * 1000;
        state.counters["latency_max_ms"] = lat.back() * 1000;
        state.counters["mean_first_s_ms"] = firstMean * 1000;
        state.counters["mean_last_s_ms"] = lastMean * 1000;
    }
}
BENCHMARK(BM_U780RealTime)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
