// The channel graph of a large script: 1000 device channels and 50 processing consumers, each choosing its
// inputs through a no-cycle candidate reference and an "All" input. Measures building the references (after the
// channels exist, and while the channels are announced one by one as a script load does), and reflecting one
// channel rename and one filter change in every consumer.
#include "acq/core/acqunits.h"
#include "app/axwregistration.h"
#include "bench/benchchannels.h"
#include "bench/benchmain.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/hlconfig.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/channels/hlconfigchanneldirections.h"
#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/channels/hlconfigchannelsfilter.h"
#include "hl/config/channels/hlconfigchannelsreffromsource.h"
#include "hl/config/channels/hlconfigchannelsrefplugins.h"
#include "hl/config/channels/hlconfigchannelssource.h"
#include "hl/config/channels/hlconfigchannelssourcelist.h"
#include "hl/config/channels/hlconfiginput.h"

#include <QCoreApplication>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
// Together these give 20 × 50 = 1000 device channels. BM_RenameAndFilterChange has 500 and 1000
// written out as channel indices, so they must follow a change made here.
constexpr int devices = 20;
constexpr int channelsPerDevice = 50;
constexpr int consumers = 50;

// Accepts every channel but those whose id is the excluded one.
class BenchFilter : public HLConfigChannelsFilter
{
public:
    bool accepts(HLConfigChannel *ch) const override { return ch->idText() != excluded; }
    // The id is stored before setModified() announces the change, so a listener that asks
    // accepts() again at once already compares with the new id.
    void exclude(const QString &id)
    {
        excluded = id;
        setModified();
    }
    QString excluded;
};

// Plain pointers with no ownership of their own: Script's destructor deletes input and candidates,
// and source through the sources list. The filter is handed to the candidates and kept here so
// that a benchmark can change it later.
struct Consumer
{
    BenchSource *source = nullptr;
    HLConfigChannelsRefNoSourceCycle *candidates = nullptr;
    BenchFilter *filter = nullptr;
    HLConfigInput *input = nullptr;
};

// Holds one configuration with its device and consumer sources. Channels and consumers are added
// by separate calls, so each benchmark decides which of the two exists first and which part is
// timed.
class Script
{
public:
    Script()
        : devList(QStringLiteral("dev"))
        , procList(QStringLiteral("proc"))
    {
        ctl = HLConfigChannelsCtl::fromRoot(&cfg);
        // Both lists are connected while still empty, so the controller meets each source as an
        // addition.
        ctl->connectSourceList(&devList);
        ctl->connectSourceList(&procList);
        for (int d = 0; d < devices; ++d) {
            auto *src = new BenchSource(&cfg, QStringLiteral("dev"), QStringLiteral("device%1").arg(d));
            sources.append(src);
            devList.addChannelsSrc(src, -1);
        }
    }
    // Takes things down against the order of building: an input goes before the candidates it was
    // built on, and both go before the sources. The members cfg, devList and procList are still
    // alive while this body runs.
    ~Script()
    {
        for (Consumer &c : consumersList) {
            delete c.input;
            delete c.candidates;
        }
        // A source was added to just one of the lists but is taken off both, so
        // removeChannelsSrc() has to accept a source that the list does not hold.
        for (BenchSource *s : qAsConst(sources)) {
            devList.removeChannelsSrc(s);
            procList.removeChannelsSrc(s);
        }
        qDeleteAll(sources);
    }
    // Ids carry the device and the channel number, as in ai3_7 for channel 7 of device 3, so they
    // stay unique across devices.
    void addChannels()
    {
        for (int d = 0; d < devices; ++d) {
            for (int i = 0; i < channelsPerDevice; ++i)
                sources.at(d)->addChannel(new BenchChannel(sources.at(d), QStringLiteral("ai%1_%2").arg(d).arg(i)));
        }
    }
    void addConsumers()
    {
        for (int c = 0; c < consumers; ++c) {
            Consumer con;
            con.source = new BenchSource(&cfg, QStringLiteral("proc"), QStringLiteral("procm%1").arg(c));
            sources.append(con.source);
            auto *out = new BenchChannel(con.source, QStringLiteral("out%1").arg(c));
            // Gives the consumer's output a dependency for the cycle check to follow. value()
            // returns null when the list has no entry c, where at() would be out of range; this
            // matters when consumers are created before most channels. The inputs are set before
            // the channel joins its source.
            out->inputs = {ctl->channels().value(c)};
            con.source->addChannel(out);
            procList.addChannelsSrc(con.source, -1);
            con.filter = new BenchFilter;
            con.candidates = new HLConfigChannelsRefNoSourceCycle(con.source, ctl->enabledChannelsRef(), {con.filter});
            con.input = new HLConfigInput(con.candidates);
            AcqError err;
            con.input->load(QJsonObject{{"Ref", QJsonObject{{"TypeKey", "All"}}}}, err);
            consumersList.append(con);
        }
    }
    // Delivers events already posted to this thread, since no event loop runs between the steps.
    // Called inside the timed part, it charges deferred updates to the change that caused them.
    void settle() { QCoreApplication::sendPostedEvents(); }

    // Declared first so that it is destroyed last, after the source lists.
    HLConfig cfg;
    HLConfigChannelsCtl *ctl = nullptr;
    HLConfigChannelsSourceList devList;
    HLConfigChannelsSourceList procList;
    QList<BenchSource *> sources;
    QList<Consumer> consumersList;
};

// The script lives in a unique_ptr so that reset() can destroy it while the clock is stopped;
// neither adding the channels nor the teardown counts.
void BM_BuildReferencesOverChannels(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto script = std::make_unique<Script>();
        script->addChannels();
        state.ResumeTiming();
        script->addConsumers();
        script->settle();
        benchmark::DoNotOptimize(script->consumersList.last().input->channels().size());
        state.PauseTiming();
        script.reset();
        state.ResumeTiming();
    }
}

void BM_LoadChannelsIntoReferences(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto script = std::make_unique<Script>();
        // Consumers of a first channel exist already; the rest arrive one by one as a load announces them.
        script->sources.first()->addChannel(new BenchChannel(script->sources.first(), QStringLiteral("first")));
        // There is no settle() here, so events posted while the consumers are added are delivered
        // in the timed settle() below.
        script->addConsumers();
        state.ResumeTiming();
        script->addChannels();
        script->settle();
        benchmark::DoNotOptimize(script->consumersList.last().input->channels().size());
        state.PauseTiming();
        script.reset();
        state.ResumeTiming();
    }
}

void BM_RenameAndFilterChange(benchmark::State &state)
{
    Script script;
    script.addChannels();
    script.addConsumers();
    // Clears the backlog of the setup, which would otherwise fall into the first iteration.
    script.settle();
    HLConfigChannel *renamed = script.ctl->channels().at(500);
    int n = 0;
    for (auto _ : state) {
        // The counter makes each name differ from the last, so no iteration sets a name the
        // channel already has.
        renamed->setCustomName(QStringLiteral("Pressure %1").arg(++n));
        // The excluded channel moves on by one each time: index 1 in the first iteration, 0 in the
        // thousandth. Each change thus lets one channel back in and drops another.
        const QString id = script.ctl->channels().at(n % 1000)->idText();
        // All filters change before the single settle(), so one delivery covers the rename and the
        // 50 filter changes.
        for (Consumer &c : script.consumersList)
            c.filter->exclude(id);
        script.settle();
    }
    benchmark::DoNotOptimize(script.consumersList.first().input->channels().size());
}
} // namespace

BENCHMARK(BM_BuildReferencesOverChannels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadChannelsIntoReferences)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenameAndFilterChange)->Unit(benchmark::kMillisecond);

namespace {
const AxwBenchHooks hooks([] {
    // The channels module and the reference kinds come from registration, as in the program.
    axwRegisterAll();
    return true;
});
} // namespace
