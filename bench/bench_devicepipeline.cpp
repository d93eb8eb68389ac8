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
// - BM_U780Budget: the U780 of BM_U780Pipeline with a chain of 3 converters and every channel recorded, 4 s of data
//   per run, 5 runs (min / median / max): seconds of data per CPU second of one core, for the product's threads
//   (launcher and receiver, the rig's calls taken out: product_x_realtime, goal >= 20) and for the whole process
//   with the rig and the writer (process_x_realtime, goal >= 5), and each part's CPU per second of data.
#include "bench/benchmain.h"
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
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/core/hlbgtasklauncher.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlconfigstoragechannels.h"
#include "hl/storage/hlstoragedataaccessplugin.h"
#include "hl/config/hlconfigregistration.h"
#include "hl/exec/hlexecregistration.h"
#include "hl/storage/hlstorageregistration.h"
#include "hl/storage/hlstoragewritetask.h"
#include "tests/common/axwtestchannels.h"
#include "platform/hwsim/hwsimrig.h"
#include "platform/hwsim/z780/u780api.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <memory>
#include <pthread.h>
#include <vector>

namespace {

// Drives acquisition data from a simulated device through receiver, converters and fan-out, and
// relates the CPU time used to the seconds of data delivered. A Pipeline joins these parts for one
// device; its receiver thread emits blocks that the launcher's thread handles while runUntil
// processes events, until a CountingConsumer has seen enough samples. Recording adds a storage
// writer to the same fan-outs, and ReceiverClock reads the receiver thread's CPU time. Two further
// benchmarks do without a device and compare one conversion and fan-out cycle with a plain loop.
// Receive errors reach the benchmarks through the shared flag below.
constexpr int consumersPerChannel = 10;

// Set by a receive error.
bool failed = false;

double cpuSeconds(clockid_t clock)
{
    timespec ts;
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}
double threadCpuSeconds()
{
    return cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
}

// A linear converter with fixed coefficients.
class BenchLinear final : public HLDataConverterLinear
{
public:
    BenchLinear(double k, double b)
        : HLDataConverterLinear(nullptr, k, b)
    {}
};

// Holds no state, so the same instance can be attached to many channels and pipelines just need
// one set of ten.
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
        // The cast is unchecked, so this consumer may be attached to analog channels only.
        const auto &b = static_cast<const HLChannelAnalogData &>(*block);
        samples += b.count();
        if (wall) {
            // The block's end is the time just after its last sample. A block of 1563 samples at
            // 16 us starting at 1.0 s ends at 1.025008 s; handled at 1.030 s by the wall clock,
            // its latency is about 5 ms.
            const double end = b.firstTime().toSecs() + double(b.count()) * b.dt().toSecs();
            latencies.push_back(double(wall->nsecsElapsed()) * 1e-9 - end);
        }
    }
    // A plain integer is enough: blocks are delivered on the launcher's thread, which is also
    // where runUntil reads it.
    qint64 samples = 0;
    // Null in the runs that do not measure latency; when set, the timer must outlive the
    // consumer's last block.
    const QElapsedTimer *wall = nullptr;
    std::vector<double> latencies;
};

// One device's receiver, ADC source with its chains, digital source and the consumers of both.
struct Pipeline
{
    // Members are destroyed in reverse order: the receiver first, then the fan-outs and their
    // sources, and last the error tracker and the consumers they point to. Keep this order when
    // adding members.
    std::vector<NullConsumer> nulls;
    HLErrorStdTracker errors;
    std::unique_ptr<HLAdcDataSource> adc;
    std::unique_ptr<HLChannelDataConnector> adcFanOut;
    std::unique_ptr<HLChannelsDataSource> din;
    std::unique_ptr<HLChannelDataConnector> dinFanOut;
    std::unique_ptr<HLDevReceiver> receiver;

    // Builds the chain from its end towards the device: source, converters and consumers are in
    // place before the receiver is created and connected. Tracker and first are not owned and must
    // outlive the pipeline.
    Pipeline(const QSharedPointer<Acq::Device> &dev, int adcChannels, int dinLines, int chain,
             HLExecAcqTracker *tracker, HLChannelDataConsumer *first)
        : nulls(consumersPerChannel)
    {
        QList<HLAdcDataSource::Channel> channels;
        for (int i = 0; i < adcChannels; ++i)
            channels << HLAdcDataSource::Channel{nullptr, nullptr, i};
        adc.reset(new HLAdcDataSource(channels, false, &errors));
        for (int i = 0; i < adcChannels; ++i) {
            // Each channel gets converters of its own. In a chain of three the factors are 1.0,
            // 1.001 and 1.002, so a sample of 1 becomes 1.5, then 2.0015, then 2.505503.
            QList<HLChannelDataConverter *> list;
            for (int c = 0; c < chain; ++c)
                list << new BenchLinear(1.0 + 0.001 * c, 0.5);
            adc->processor(i)->setConverters(list);
        }
        adcFanOut.reset(new HLChannelDataConnector(adc.get()));
        addConsumers(*adcFanOut, adcChannels, tracker);
        // Attached to channel 0 alone, so its count is the number of samples per channel, not the
        // total over the channels.
        if (first)
            adcFanOut->addConsumer(0, HLMapIndex(-1), first);
        receiver.reset(new HLDevReceiver(dev));
        receiver->setTimeProvider(tracker);
        // The source belongs to the launcher's thread, so what the receiver thread emits is queued
        // and handled when this thread processes events. That is where conversion and fan-out get
        // charged to the launcher.
        QObject::connect(receiver.get(), &HLDevReceiver::adcMutableDataReceived, adc.get(),
                         &HLAdcDataSource::processAdcData);
        QObject::connect(receiver.get(), &HLDevReceiver::dataSegmentBreak, adc.get(),
                         &HLAdcDataSource::processAdcDataBreak);
        // With adc as context the lambda runs on the launcher's thread, so the flag is written and
        // read on one thread and needs no lock.
        QObject::connect(receiver.get(), &HLDevReceiver::receiveError, adc.get(), [](const AcqError &err) {
            failed = true;
            fprintf(stderr, "receive error: %s\n", qPrintable(err.text()));
        });
        // Without digital lines both pointers stay null, so dinFanOut may be used only for a
        // device with lines.
        if (dinLines > 0) {
            din.reset(new HLChannelsDataSource(dinLines));
            dinFanOut.reset(new HLChannelDataConnector(din.get()));
            addConsumers(*dinFanOut, dinLines, tracker);
            QObject::connect(receiver.get(), &HLDevReceiver::dinDataReceived, din.get(),
                             &HLChannelsDataSource::chDataReceived);
        }
    }
    // Makes 11 calls per block: ten null consumers, shared by the channels, and the tracker. The
    // second part of the key is 0 to 9 for the former and -1 for the tracker.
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
        // The flag is shared by the whole program, so an error from an earlier run has to be
        // cleared first.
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
        // The thread must have ended before the events are processed; otherwise new blocks could
        // still be queued behind the last ones handled here.
        receiver->wait();
        QCoreApplication::processEvents();
    }
};

// Keeps the launcher's events flowing until counter has seen samples samples or a receive failed.
void runUntil(const CountingConsumer &counter, qint64 samples)
{
    // The count rises inside processEvents, which sleeps while nothing is pending, so waiting
    // costs hardly any CPU time. It moves in whole blocks and may end somewhat above the target.
    while (counter.samples < samples && !failed)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

const char *const u780Rig = R"({ "z780": [ { "model": "U780", "serial": "BENCH", "flags": 775, "channels": [
    { "channel": 0, "type": "sine", "amplitude": 5.0, "frequency": 100.0 },
    { "channel": 1, "type": "const", "value": 1.0 } ] } ] })";

// Loads the rig, finds the one device, then opens and configures it. On failure the benchmark is
// marked as skipped and null returned, so callers just leave.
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
    // The rate is shared by the enabled channels: 2 MHz over 32 gives the 62.5 kHz per channel.
    cfg.z780Adc()->adcSetFreq(2000000);
    for (int ch = 0; ch < 16; ++ch)
        cfg.z780InDig()->inDigSetChEnabled(ch, true);
    cfg.z780InDig()->inDigSetFreq(2000000);
    cfg.update();
    // The device gets a clone, since cfg ends with this function. The clone is made after
    // update(), so it carries the settled values.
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
    // The rates are read back from the device's configuration rather than assumed, as they turn
    // sample counts into seconds of data.
    const double chFreq = dev->config()->adcConfig()->adcChFreq();
    const double dinFreq = dev->config()->inDigConfig()->inDigFreq();
    const double seconds = 4.0;
    double cpu = 0;
    double data = 0;
    for (auto _ : state) {
        // Tracker and counter are declared before the pipeline that points to them, so they are
        // destroyed after it.
        HLExecAcqTracker tracker;
        CountingConsumer counter;
        Pipeline p(dev, 32, 16, chain, &tracker, &counter);
        if (!p.start(state))
            break;
        // Taken after the start, so preparing the device is not counted, just handling its data.
        const double t0 = threadCpuSeconds();
        runUntil(counter, qint64(chFreq * seconds));
        cpu += threadCpuSeconds() - t0;
        if (failed)
            state.SkipWithError("receive error");
        // Read before stop(), which may deliver more blocks: their CPU time is not measured, so
        // their samples must not count either.
        data += double(counter.samples) / chFreq;
        p.stop();
    }
    dev->close();
    state.counters["ch_freq"] = chFreq;
    state.counters["din_freq"] = dinFreq;
    // The two counters are reciprocals: 0.2 CPU seconds for 4 s of data give 0.05 and 20. Without
    // data or CPU time they are 0 instead of a division by zero.
    state.counters["launcher_cpu_per_data_s"] = data > 0 ? cpu / data : 0;
    state.counters["data_s_per_launcher_cpu_s"] = cpu > 0 ? data / cpu : 0;
}
// The argument is the number of converters per channel. Wall time is the reported base, because
// the work is spread over more than one thread.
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
    // Slots are numbered from 1, as in the rig description above.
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
        // 400 kHz over 32 channels gives 12.5 kHz each.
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
        // Tracker and counters come before the pipelines, which hold pointers to them. The vector
        // of counters has its full size from the start, as growing it would move the elements.
        HLExecAcqTracker tracker;
        std::vector<CountingConsumer> counters(8);
        std::vector<std::unique_ptr<Pipeline>> pipes;
        for (int m = 0; m < 8; ++m) {
            // Each module has its own counter, while the eight pipelines share one tracker. There
            // are no digital lines.
            pipes.emplace_back(new Pipeline(modules.at(m), 32, 0, chain, &tracker, &counters[size_t(m)]));
            if (!pipes.back()->start(state))
                return;
        }
        const double t0 = threadCpuSeconds();
        // Waiting for one counter processes the events of all eight pipelines, so the later calls
        // mostly find their target reached or nearly so.
        for (const CountingConsumer &c : counters)
            runUntil(c, qint64(chFreq * seconds));
        cpu += threadCpuSeconds() - t0;
        if (failed)
            state.SkipWithError("receive error");
        // Averages over the modules: 3 s from each of the eight count as 3 s, not 24, so the CPU
        // figures are for the whole crate.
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

// Has the form ComputeStatistics expects and gets one value per repetition.
double minOf(const std::vector<double> &v)
{
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}
double maxOf(const std::vector<double> &v)
{
    return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
}

// Every channel of the U780 pipeline recorded through a writer task on its own thread.
struct Recording
{
    // Removes the directory with the recorded files when destroyed, so the writer must be gone by
    // then; release() waits for that.
    QTemporaryDir dir;
    TstChGraph graph;
    HLExecSessionInfo session;
    // Becomes null by itself when the task is destroyed, which is the condition release() waits
    // for.
    QPointer<HLStorageWriteTask> task;
    // Atomic because the lambda that sets it runs on the thread emitting finished, while finish()
    // reads it on the launcher's.
    std::atomic<bool> finished{false};

    // Creates the channels, gives each a storage encoding, attaches the writer to the pipeline's
    // fan-outs and starts it on its own thread. The pipeline must not be running yet and needs
    // digital lines if dinLines is above 0.
    Recording(Pipeline &p, int adcChannels, double adcDt, int dinLines, double dinDt)
    {
        TstChSource *dev = graph.source(graph.dev, QStringLiteral("u780"));
        for (int i = 0; i < adcChannels; ++i)
            dev->add(QStringLiteral("A%1").arg(i), HLConfigChannelDirections::input(), HLChannelDataTypes::analog(),
                     adcDt);
        for (int i = 0; i < dinLines; ++i)
            dev->add(QStringLiteral("D%1").arg(i), HLConfigChannelDirections::input(),
                     HLChannelDataTypes::discrete(), dinDt);
        graph.flush();
        HLConfigStorage *storage = HLConfigStorage::fromRoot(&graph.cfg);
        const auto &encodings = HLStorageDataAccessPlugin::Family::instance();
        auto *t = new HLStorageWriteTask;
        task = t;
        for (int i = 0; i < adcChannels + dinLines; ++i) {
            HLConfigStorageChannel *c = storage->channels()->storageChannel(dev->ch(i));
            c->setEncoding(encodings.find(i < adcChannels ? HLStorageDataAccessPlugin::analogDoubleId()
                                                           : HLStorageDataAccessPlugin::discretePackedBitsId()));
            // The number returned for the channel serves as the consumer key, so the task can tell
            // which input a block belongs to.
            const int input = t->addChannel(c);
            if (i < adcChannels)
                p.adcFanOut->addConsumer(i, HLMapIndex(input), t);
            else
                p.dinFanOut->addConsumer(i - adcChannels, HLMapIndex(input), t);
        }
        session.setStorageDir(dir.path());
        session.setStorageEnable(true);
        t->setSession(&session);
        QObject::connect(t, &HLStorageWriteTask::finished, [this] { finished.store(true); });
        HLBgTaskLauncher::instance()->startTask(t, true, QStringLiteral("axw-storage"));
        // Queued, so that writing starts on the thread the task lives on and not on the
        // launcher's.
        QMetaObject::invokeMethod(t, "startWrite", Qt::QueuedConnection, Q_ARG(HLRelTime, HLRelTime()));
    }
    // A writer ends at the first block past the end time, so the pipeline must still run meanwhile (else the
    // time-out ends it). Blocked in an event loop, so the wait adds no CPU time of its own.
    void finish(HLRelTime end)
    {
        QEventLoop loop;
        // The flag covers a writer that finishes before exec() is entered; the queued quit wakes a
        // loop already waiting. The lambda setting the flag was connected first, so the flag is
        // set before this quit is posted.
        QObject::connect(task, &HLStorageWriteTask::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
        emit task->finishRequested(end, 3000);
        while (!finished.load())
            loop.exec();
    }
    // Call it after finish(): the task still refers to this object through its lambda, so the
    // object must not go before the task has been destroyed.
    void release()
    {
        QEventLoop loop;
        QObject::connect(task, &QObject::destroyed, &loop, &QEventLoop::quit, Qt::QueuedConnection);
        task->stopRequest();
        while (task)
            loop.exec();
    }
};

// The CPU clock of the receiver thread, taken when it starts.
struct ReceiverClock
{
    std::atomic<bool> known{false};
    clockid_t id{};
    explicit ReceiverClock(HLDevReceiver *receiver)
    {
        // The receiver object lives on the launcher's thread, so an automatic connection would run
        // the lambda there and pthread_self() would name the wrong thread. A direct one runs on
        // the new thread.
        QObject::connect(
            receiver, &QThread::started, receiver,
            [this] {
                // The id is written before the atomic flag is set, so a reader that sees the flag
                // also sees the id.
                if (pthread_getcpuclockid(pthread_self(), &id) == 0)
                    known.store(true);
            },
            Qt::DirectConnection);
    }
    // The clock exists only as long as the thread does, so read it before the receiver is stopped.
    // Gives 0 if the thread never started.
    double seconds() const { return known.load() ? cpuSeconds(id) : 0; }
};

void BM_U780Budget(benchmark::State &state)
{
    QSharedPointer<Acq::Device> dev = openU780(state, HwSim::Clock::Fast);
    if (!dev)
        return;
    const double chFreq = dev->config()->adcConfig()->adcChFreq();
    const double dinFreq = dev->config()->inDigConfig()->inDigFreq();
    const double seconds = 4.0;
    double data = 0, launcher = 0, receiver = 0, rig = 0, process = 0;
    // Counts the CPU time of the rig's own calls, which is later taken off the receiver's share;
    // switched off again after the loop.
    HwSim::setCallCpuCounting(true);
    for (auto _ : state) {
        HLExecAcqTracker tracker;
        CountingConsumer counter;
        Pipeline p(dev, 32, 16, 3, &tracker, &counter);
        // Must come after the pipeline, to whose fan-outs it adds the writer, and before the
        // start, so that the first block is recorded as well.
        Recording rec(p, 32, 1.0 / chFreq, 16, 1.0 / dinFreq);
        // Connected before the start, or the thread's started signal would be missed.
        ReceiverClock recvClock(p.receiver.get());
        const double rig0 = HwSim::callCpuSeconds();
        const double process0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const double launcher0 = threadCpuSeconds();
        if (!p.start(state)) {
            // The writer has been running since the constructor, so it must be ended even though
            // no data came.
            rec.finish(HLRelTime());
            rec.release();
            break;
        }
        runUntil(counter, qint64(chFreq * seconds));
        // The data up to here count; the CPU time of the few blocks until the writer has finished counts too.
        const double samples = double(counter.samples);
        // The end time matches the data counted: 250,000 samples at 62.5 kHz are 4 s. The pipeline
        // is still running, which gives the writer the later blocks it needs to end.
        rec.finish(HLRelTime::fromSecs(samples / chFreq));
        launcher += threadCpuSeconds() - launcher0;
        // Read before p.stop(), while the receiver thread and its clock still exist.
        receiver += recvClock.seconds();
        rig += HwSim::callCpuSeconds() - rig0;
        // Stops the deliveries before the writer is destroyed, as the fan-outs still point to it.
        p.stop();
        rec.release();
        process += cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process0;
        if (failed)
            state.SkipWithError("receive error");
        data += samples / chFreq;
    }
    HwSim::setCallCpuCounting(false);
    dev->close();
    // The rig's calls are taken to run on the receiver thread, so their time comes off here. With
    // 0.08 s launcher, 0.10 s receiver and 0.06 s rig, 0.12 s remain, and 4 s of data give a
    // factor of about 33.
    const double product = launcher + receiver - rig;
    state.counters["product_x_realtime"] = product > 0 ? data / product : 0;
    state.counters["process_x_realtime"] = process > 0 ? data / process : 0;
    state.counters["launcher_cpu_per_data_s"] = data > 0 ? launcher / data : 0;
    state.counters["receiver_cpu_per_data_s"] = data > 0 ? (receiver - rig) / data : 0;
    state.counters["rig_cpu_per_data_s"] = data > 0 ? rig / data : 0;
    // What is left of the process after launcher and receiver; any other thread's time is included
    // as well.
    state.counters["writer_cpu_per_data_s"] = data > 0 ? (process - launcher - receiver) / data : 0;
    state.counters["process_cpu_per_data_s"] = data > 0 ? process / data : 0;
}
// A repetition is one full run. The library adds the median on its own, so just the extremes are
// supplied here.
BENCHMARK(BM_U780Budget)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ComputeStatistics("min", minOf)
    ->ComputeStatistics("max", maxOf)
    ->UseRealTime();

// One U780 cycle of 25 ms: 32 channels of 1563 samples.
constexpr int cycleChannels = 32;
// 25 ms at 62.5 kHz are 1562.5 samples, rounded up.
constexpr int cycleSamples = 1563;

// Calls the source directly, with no receiver and no queued signals, so just conversion and
// fan-out are timed. The same 32 blocks are passed in on each iteration.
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
    // One item is one sample of one channel, 50,016 per iteration, the same count as in
    // BM_PlainCycle, so the two rates compare directly.
    state.SetItemsProcessed(state.iterations() * cycleChannels * cycleSamples);
}
BENCHMARK(BM_LauncherCycle)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

// The same passes and calls as a plain loop over the same buffers.
class PlainSink
{
public:
    // Stands for the consumer interface, so that the plain loop also pays for a virtual call per
    // block and consumer.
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
    // One more than the null consumers, to match the tracker's call in the other benchmark.
    for (int c = 0; c < consumersPerChannel + 1; ++c)
        sinks.emplace_back(new NullSink);
    // The coefficients are known at run time only, as the converters' are.
    std::vector<double> line{1.0, 0.5};
    benchmark::DoNotOptimize(line.data());
    // Makes the compiler assume that the coefficients may have changed in memory, so it cannot
    // fold 1.0 and 0.5 into the loop.
    benchmark::ClobberMemory();
    for (auto _ : state) {
        for (int ch = 0; ch < cycleChannels; ++ch) {
            double *p = buffers[size_t(ch)].data();
            benchmark::DoNotOptimize(p);
            for (int c = 0; c < chain; ++c) {
                // Copied to locals once per pass: buffer and coefficients are both doubles, and
                // the compiler might otherwise have to reload them after each store.
                const double k = line[0];
                const double b = line[1];
                // Works in place, so values carry over to the next iteration. With a factor of
                // exactly 1.0 they rise by just 0.5 per pass; a larger one would make them grow
                // exponentially.
                for (int i = 0; i < cycleSamples; ++i)
                    p[i] = p[i] * k + b;
            }
            for (const auto &s : sinks) {
                // Hidden from the compiler, so each call stays a real virtual call.
                PlainSink *sink = s.get();
                benchmark::DoNotOptimize(sink);
                sink->take(ch, p, cycleSamples);
            }
            benchmark::ClobberMemory();
        }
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
        // Started just before the receiver, so that wall time 0 and sample time 0 nearly coincide;
        // the time the start itself takes is part of the latencies.
        wall.start();
        if (!p.start(state))
            break;
        runUntil(counter, qint64(chFreq * 3.0));
        p.stop();
        lat = counter.latencies;
        // The run lasts about 3 s, so a third of the blocks stands for one second: of 120
        // latencies, the first 40 and the last 40 are averaged. A clear rise from first to last
        // means that the pipeline is falling behind.
        const size_t perSecond = lat.size() / 3;
        for (size_t i = 0; i < perSecond; ++i) {
            firstMean += lat[i] / double(perSecond);
            lastMean += lat[lat.size() - 1 - i] / double(perSecond);
        }
    }
    dev->close();
    // Sorted only now, because the two means above depend on the order of arrival.
    std::sort(lat.begin(), lat.end());
    if (!lat.empty()) {
        state.counters["latency_p50_ms"] = lat[lat.size() / 2] * 1000;
        // With 120 values this is index 118. The sizes are integers, so the division rounds down.
        state.counters["latency_p99_ms"] = lat[std::min(lat.size() - 1, lat.size() * 99 / 100)] * 1000;
        state.counters["latency_max_ms"] = lat.back() * 1000;
        state.counters["mean_first_s_ms"] = firstMean * 1000;
        state.counters["mean_last_s_ms"] = lastMean * 1000;
    }
}
BENCHMARK(BM_U780RealTime)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

// Registers the configuration, execution and storage parts, which this benchmark uses, instead of
// the whole application.
const AxwBenchHooks hooks([] {
    hlConfigRegister();
    hlExecRegister();
    hlStorageRegister();
    return true;
});
