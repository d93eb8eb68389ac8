// Event detection on 16 discrete lines at 2 MHz (real-time factor on one core), and the acquisition tracker
// with its event time tracker on 32 channels at 40 blocks/s (time and posted events per block).
#include "hl/exec/blocks/hlchanneldata.h"
#include "hl/exec/engine/hleventdetector.h"
#include "hl/exec/engine/hlexecacqtracker.h"

#include <QCoreApplication>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {
// Two benchmarks feed synthetic blocks whose start times follow on from each other, so the code
// under test sees one continuous signal. The first builds a square wave once and passes it to a
// detector per line, each with an event channel connected. The second sends analog blocks to one
// tracker and delivers its queued calls inside the timed loop, counting them through an event
// filter.
constexpr int lines = 16;
constexpr qint64 rateHz = 2000000;
constexpr int blockSamples = 200000; // 0.1 s
// 200000 / 1000 gives 200 runs, an even number, so a block ends high and the next starts low; an
// odd number would lose the transition between blocks.
constexpr int halfPeriod = 1000;     // a transition every 0.5 ms

void BM_DiscreteEventDetection(benchmark::State &state)
{
    QByteArray bits(blockSamples / 8, '\0');
    // Bits are packed lowest first: sample 1003 lies in run 1, which is high, and sets bit 3 of
    // byte 125.
    for (int i = 0; i < blockSamples; ++i) {
        if ((i / halfPeriod) % 2)
            bits[i / 8] = char(quint8(bits.at(i / 8)) | (1 << (i % 8)));
    }
    const HLRelTime dt(HLRelTime::fractInSec / rateHz);
    std::vector<std::unique_ptr<HLEventDetectorChannel>> detectors;
    std::vector<std::unique_ptr<HLEventChannel>> channels;
    for (int l = 0; l < lines; ++l) {
        detectors.push_back(std::make_unique<HLEventDetectorChannel>(QStringLiteral("line")));
        channels.push_back(std::make_unique<HLEventChannel>());
        channels.back()->connectDetector(detectors.back().get());
    }
    qint64 block = 0;
    for (auto _ : state) {
        const HLRelTime t0(block * blockSamples * dt.fractCnt());
        const HLChannelDataConstPtr data(new HLChannelDiscreteData(t0, dt, bits, blockSamples, 0));
        for (auto &d : detectors)
            d->processData(HLMapIndex(), data);
        ++block;
    }
    // Seconds of signal per second of work: the real-time factor.
    state.counters["realtime_x"] =
        benchmark::Counter(double(state.iterations()) * blockSamples / double(rateHz), benchmark::Counter::kIsRate);
    state.SetItemsProcessed(state.iterations() * blockSamples * lines);
}
BENCHMARK(BM_DiscreteEventDetection)->Unit(benchmark::kMillisecond);

class PostedCounter : public QObject
{
public:
    // Returning false lets the event go on to its receiver, so counting doesn't change the
    // tracker's work.
    bool eventFilter(QObject *, QEvent *e) override
    {
        // Qt delivers queued slot calls as MetaCall events.
        if (e->type() == QEvent::MetaCall)
            ++count;
        return false;
    }
    qint64 count = 0;
};

void BM_AcqTracker(benchmark::State &state)
{
    constexpr int channelCount = 32;
    const HLRelTime blockLen = HLRelTime::fromMs(25); // 40 blocks/s
    const HLRelTime dt = HLRelTime::fromMs(1);
    HLExecAcqTracker tracker;
    // At 25 ms per block, data time reaches 1e6 s only after 40 million blocks.
    HLTimeEventDetectorSingleShot shot(HLRelTime::fromSecs(1e6));
    tracker.addEventTimeListener(&shot);
    PostedCounter posted;
    tracker.eventTimeTracker()->installEventFilter(&posted);
    qint64 block = 0;
    for (auto _ : state) {
        const HLRelTime t0(block * blockLen.fractCnt());
        // 25 samples 1 ms apart fill the 25 ms block exactly.
        const HLChannelDataConstPtr data(new HLChannelAnalogData(t0, dt, QVector<double>(25, 1.0)));
        for (int c = 0; c < channelCount; ++c)
            tracker.processData(HLMapIndex(c), data);
        // No event loop runs here, so queued calls would pile up uncounted without this.
        QCoreApplication::sendPostedEvents();
        ++block;
    }
    state.counters["posted_per_block"] = double(posted.count) / double(state.iterations());
}
BENCHMARK(BM_AcqTracker)->Unit(benchmark::kMicrosecond);
} // namespace
