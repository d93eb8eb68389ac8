// The channels table over a large reference of n channels (5,000 and 10,000): showing it, n / 10 channels inserted
// in the middle at once (500 for 5,000), n / 2 removed at once (2,500), 100 moves of a block of ten, and a range
// change reported by every channel. Each step's time is a counter, with the dataChanged notifications of the range
// change (one per row); BM_ChannelsModelScaling runs the whole scenario at both sizes and reports how much longer
// the larger takes (target: at most 2.5).
#include "bench/benchchannels.h"
#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/hlconfig.h"
#include "hl/widgets/channels/hlchannelsmodel.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {
constexpr int moves = 100;
constexpr int blockSize = 10;

// A reference whose list the benchmark changes directly, announcing each change as a real reference does.
class BenchRef : public HLConfigChannelsRef
{
public:
    explicit BenchRef(HLConfig *root)
        : HLConfigChannelsRef(root)
    {}
    const HLConfigChannelsRefPlugin *plugin() const override { return nullptr; }
    QList<HLConfigChannel *> channels() const override { return list; }
    HLConfigChannelsRef *clone() const override { return nullptr; }
    HLConfigChannelsRef *sourceRef() const override { return nullptr; }
    void loadRefConfig(const QJsonObject &, AcqError &) override {}
    void saveRefConfig(QJsonObject &) override {}

    void insert(int pos, const QList<HLConfigChannel *> &chs)
    {
        list = list.mid(0, pos) + chs + list.mid(pos);
        emit channelsAppend(chs);
    }
    void remove(int pos, int count)
    {
        const QList<HLConfigChannel *> gone = list.mid(pos, count);
        list.erase(list.begin() + pos, list.begin() + pos + count);
        emit channelsRemoved(gone);
    }
    void moveBlock(int from, int to, int count)
    {
        const QList<HLConfigChannel *> block = list.mid(from, count);
        list.erase(list.begin() + from, list.begin() + from + count);
        for (int i = 0; i < count; ++i)
            list.insert(to + i, block.at(i));
        emit channelsMoved(block);
    }

    QList<HLConfigChannel *> list;
};

struct StepTimes
{
    double setRef = 0;
    double insert = 0;
    double remove = 0;
    double move = 0;
    double range = 0;
    int dataChanged = 0;

    double total() const { return setRef + insert + remove + move + range; }
};

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// One run of the scenario over n channels (plus the inserted ones).
StepTimes runScenario(int n)
{
    const int inserted = n / 10;
    const int removed = n / 2;
    HLConfig cfg;
    BenchSource source(&cfg, QStringLiteral("dev"), QStringLiteral("device"));
    std::vector<std::unique_ptr<BenchChannel>> chs;
    chs.reserve(n + inserted);
    for (int i = 0; i < n + inserted; ++i)
        chs.push_back(std::make_unique<BenchChannel>(&source, QStringLiteral("ai%1").arg(i)));
    BenchRef ref(&cfg);
    for (int i = 0; i < n; ++i)
        ref.list.append(chs[i].get());

    StepTimes t;
    HLChannelsDefaultDisplayModel model;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&t] { ++t.dataChanged; });

    auto start = std::chrono::steady_clock::now();
    model.setRef(&ref);
    t.setRef = msSince(start);

    QList<HLConfigChannel *> newcomers;
    for (int i = 0; i < inserted; ++i)
        newcomers.append(chs[n + i].get());
    start = std::chrono::steady_clock::now();
    ref.insert(ref.list.size() / 2, newcomers);
    t.insert = msSince(start);

    start = std::chrono::steady_clock::now();
    ref.remove(ref.list.size() / 4, removed);
    t.remove = msSince(start);

    start = std::chrono::steady_clock::now();
    const int span = ref.list.size() - blockSize;
    for (int i = 0; i < moves; ++i) {
        const int from = (i * 37) % span;
        ref.moveBlock(from, (from + span / 3) % span, blockSize);
    }
    t.move = msSince(start);

    t.dataChanged = 0;
    start = std::chrono::steady_clock::now();
    for (HLConfigChannel *ch : ref.list)
        ch->dataDescr()->notifyValueRangeChange();
    t.range = msSince(start);

    if (model.rowCount() != ref.list.size())
        t.dataChanged = -1;
    model.setRef(nullptr);
    return t;
}

void BM_ChannelsModel(benchmark::State &state)
{
    const int n = int(state.range(0));
    StepTimes sum;
    for (auto _ : state) {
        const StepTimes t = runScenario(n);
        sum.setRef += t.setRef;
        sum.insert += t.insert;
        sum.remove += t.remove;
        sum.move += t.move;
        sum.range += t.range;
        sum.dataChanged = t.dataChanged;
    }
    const auto avg = benchmark::Counter::kAvgIterations;
    state.counters["setRef_ms"] = benchmark::Counter(sum.setRef, avg);
    state.counters["insertTenth_ms"] = benchmark::Counter(sum.insert, avg);
    state.counters["removeHalf_ms"] = benchmark::Counter(sum.remove, avg);
    state.counters["blockMoves_ms"] = benchmark::Counter(sum.move, avg);
    state.counters["rangeAll_ms"] = benchmark::Counter(sum.range, avg);
    state.counters["dataChanged"] = sum.dataChanged;
}

void BM_ChannelsModelScaling(benchmark::State &state)
{
    double small = 0;
    double large = 0;
    for (auto _ : state) {
        small += runScenario(5000).total();
        large += runScenario(10000).total();
    }
    state.counters["t5000_ms"] = benchmark::Counter(small, benchmark::Counter::kAvgIterations);
    state.counters["t10000_ms"] = benchmark::Counter(large, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = small > 0 ? large / small : 0;
}
} // namespace

BENCHMARK(BM_ChannelsModel)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChannelsModelScaling)->Unit(benchmark::kMillisecond);
