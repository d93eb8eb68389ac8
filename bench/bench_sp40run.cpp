// An MBX350 at 8 x 78125 Hz (24-bit) through the run's receiver and ADC source, with an SP40 converter leading
// every channel (Arg 1, run on the receiver thread) or without (Arg 0), ten simulated seconds as fast as the rig
// delivers. Reports the process CPU seconds per second of data; the SP40 share is the difference of the two
// (target: at most 0.05).
#include "acq/core/acqunits.h"
#include "acq/mbx/mbx350/acqmbx350.h"
#include "acq/mbx/mbx350/acqmbx350config.h"
#include "bench/benchmbx.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/channels/hlconfigchanneldirections.h"
#include "hl/config/converters/hldataconvertersp40config.h"
#include "hl/config/hlconfig.h"
#include "hl/core/hlerrortracker.h"
#include "hl/exec/blocks/hldataconvertersp40.h"
#include "hl/exec/devices/hladcdatasource.h"
#include "hl/exec/devices/hldevreceiver.h"
#include "hl/exec/engine/hlexecacqtracker.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Runs a simulated eight-channel module, described by the JSON rig, through receiver and data
// source into a lambda that counts samples. Blocks leave the receiver as signals, enter
// processAdcData and come out as chDataReceived; the count reached there ends the measuring loop.
// The module and its configuration stay in place for the whole benchmark, while trackers, source
// and receiver are built anew per iteration. Converters and connections must be set before prepare
// and start, and the receiver must be stopped and waited for before the objects it feeds go out of
// scope.
const char *const rig = R"({ "servers": [ { "crates": [ { "serial": "BENCH", "type": 30, "modules": [
    { "slot": 1, "type": "MBX350", "serial": "350-B", "channels": [
        { "channel": 0, "type": "sine", "amplitude": 5.0, "frequency": 100.0 },
        { "channel": 1, "type": "const", "value": 1.0 },
        { "channel": 2, "type": "sine", "amplitude": 1.0, "frequency": 3000.0 },
        { "channel": 3, "type": "const", "value": -2.0 },
        { "channel": 4, "type": "sine", "amplitude": 0.5, "frequency": 50.0 },
        { "channel": 5, "type": "noise", "amplitude": 0.1, "seed": 7 },
        { "channel": 6, "type": "ramp", "from": -1, "to": 1, "period": 0.5 },
        { "channel": 7, "type": "sine", "amplitude": 8.0, "frequency": 10000.0 } ] } ] } ] } ] })";

// A volt input for the converters' configuration.
class VoltInput final : public HLConfigChannelDataDescr
{
public:
    using HLConfigChannelDataDescr::HLConfigChannelDataDescr;
    const HLChannelDataType &dataType() const override { return HLChannelDataTypes::analog(); }
    // The range of -10 to 10 covers the rig's signals, the largest of which is the sine of
    // amplitude 8 on channel 7.
    double maxValue() const override { return 10; }
    double minValue() const override { return -10; }
    const Acq::Unit &valueUnit() const override { return Acq::Units::Voltage::V(); }
    const Acq::Unit &dxUnit() const override { return Acq::Units::Time::s(); }
    // 12.8 microseconds per sample. The value is a literal, so it has to be changed by hand
    // together with the frequency code set below.
    double dx() const override { return 1.0 / 78125; }
};

class InputContext final : public HLConfigDataConverterContext
{
public:
    QString contextKey() const override { return QStringLiteral("ctx_bench"); }
    const HLConfigChannelDirection &direction() const override { return HLConfigChannelDirections::input(); }
};

void BM_Mbx350Sp40Run(benchmark::State &state)
{
    const bool withSp40 = state.range(0) != 0;
    QSharedPointer<Acq::MBX350> mod = openBenchModule<Acq::MBX350>(state, rig, 1);
    if (!mod)
        return;
    AcqError err;
    Acq::MBX350Config cfg;
    for (int ch = 0; ch < 8; ++ch)
        cfg.mbx350AdcConfig()->adcSetChEnabled(ch, true);
    cfg.mbx350AdcConfig()->adcSetFreqCode(0);
    cfg.mbx350AdcConfig()->adcSetDataFormat(Acq::MBXIcpAdcConfig::Fmt24);
    cfg.update();
    // The module shares ownership of a heap copy, because cfg is a local object that a shared
    // pointer must not delete.
    mod->configure(QSharedPointer<const Acq::DeviceConfig>(cfg.clone()), err);
    if (!err.isSuccess()) {
        state.SkipWithError(qPrintable(err.text()));
        return;
    }
    HLConfig root;
    VoltInput input(&root);
    InputContext context;
    HLDataConverterSP40Config sp40(&input, &context);
    // The rate is read back from the configured module, so the sample target and the seconds of
    // data follow it: 78125 Hz x 10 s gives 781250 samples per channel.
    const double freq = mod->config()->adcConfig()->adcChFreq();
    const qint64 samples = qint64(freq * 10.0);
    // Both sums run over all iterations, so the counter at the end is total CPU time over total
    // data time and not a mean of ratios.
    double cpu = 0;
    double data = 0;
    for (auto _ : state) {
        HLExecAcqTracker tracker;
        HLErrorStdTracker errors;
        QList<HLAdcDataSource::Channel> channels;
        for (int ch = 0; ch < 8; ++ch)
            channels << HLAdcDataSource::Channel{nullptr, nullptr, ch};
        HLAdcDataSource adc(channels, false, &errors);
        // Each channel gets a converter object of its own; the eight share one configuration,
        // which is declared outside the loop and so outlives them.
        if (withSp40)
            for (int ch = 0; ch < 8; ++ch)
                adc.processor(ch)->setConverters({new HLDataConverterSP40(&sp40)});
        qint64 got = 0;
        bool failed = false;
        // The first block of the list stands for all channels: adding up all eight would reach the
        // target after an eighth of the time.
        QObject::connect(&adc, &HLChannelsDataSource::chDataReceived, &adc, [&got](const HLChannelDataConstList &list) {
            got += static_cast<const HLChannelTimeData &>(*list.first()).count();
        });
        HLDevReceiver receiver(mod);
        receiver.setTimeProvider(&tracker);
        receiver.setAdcConverters(adc.receiverConverters(), &errors);
        // With adc as the receiving object, Qt queues what the receiver thread emits and delivers
        // it in this thread's event loop, so got and failed need no lock.
        QObject::connect(&receiver, &HLDevReceiver::adcMutableDataReceived, &adc, &HLAdcDataSource::processAdcData);
        QObject::connect(&receiver, &HLDevReceiver::dataSegmentBreak, &adc, &HLAdcDataSource::processAdcDataBreak);
        QObject::connect(&receiver, &HLDevReceiver::receiveError, &adc, [&failed](const AcqError &) { failed = true; });
        receiver.prepare(err);
        receiver.start(HLRelTime(0), err);
        if (!err.isSuccess()) {
            state.SkipWithError(qPrintable(err.text()));
            break;
        }
        // The clock starts after prepare and start, which keeps the set-up out of the figure.
        const double t0 = cpuSeconds();
        // Sleeps until events arrive instead of polling, since spinning would itself add to the
        // process CPU time being measured.
        while (got < samples && !failed && errors.error().isSuccess())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        cpu += cpuSeconds() - t0;
        // Blocks arrive whole, so got may pass the target; the real count is used. 790000 samples,
        // for example, count as 10.112 s.
        data += double(got) / freq;
        receiver.stopRequest();
        receiver.wait();
        // Delivers what is still queued while adc and the captured locals exist; an error reported
        // late thus still reaches the check below.
        QCoreApplication::processEvents();
        if (failed || !errors.error().isSuccess()) {
            state.SkipWithError("receive or conversion error");
            break;
        }
    }
    mod->close();
    // data stays 0 if the first iteration fails to start, hence the guard against dividing by
    // zero.
    state.counters["cpu_s_per_data_s"] = data > 0 ? cpu / data : 0;
}

} // namespace

// The count is fixed at two because one iteration already takes ten seconds of data. Real time is
// reported since the benchmark's own CPU time would leave out the receiver thread.
BENCHMARK(BM_Mbx350Sp40Run)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
