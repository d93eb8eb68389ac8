// The multi-point signal editor over n points (5,000 and 10,000): n points added while it shows them, 100 points
// moved across the list by typing a time in their cell, and every second point (n / 2) selected and removed with the
// remove action. Each step's time is a counter; BM_SignalMultiPointScaling runs the whole scenario at both sizes and
// reports how much longer the larger takes (target: at most 2.5).
#include "acq/core/acqunits.h"
#include "acq/devices/signals/acqanalogsignalmultipointconfig.h"
#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/hlconfig.h"
#include "hl/config/signals/hlconfigsignal.h"
#include "hl/config/signals/hlsignalplugin.h"
#include "hl/widgets/signals/hlsignalmultipointconfigwidget.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QItemSelectionModel>

#include <chrono>
#include <memory>

namespace {

// With a stride of 37 the edited rows are 0, 37 and so on up to 99 * 37 = 3663, so no row number
// repeats at either list size.
constexpr int moves = 100;

struct StepTimes
{
    double add = 0;
    double move = 0;
    double remove = 0;
    int rowsLeft = 0;

    // Leaves out building the editor and making the selection, which runScenario does outside its
    // timed steps.
    double total() const { return add + move + remove; }
};

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The editor is declared last, so it is destroyed first, while the signal, descriptor and
// configuration it points to still exist.
StepTimes runScenario(int n)
{
    HLConfig cfg;
    HLConfigChannelDataDescrAnalogManual descr(&cfg, -10, 10, Acq::Units::Voltage::V(), 1e-4);
    auto *params = new Acq::AnalogSignalMultiPointConfig;
    HLConfigSignal signal(&cfg, params, nullptr);
    HLSignalMultiPointConfigWidget editor(nullptr, &signal, nullptr, &descr, true);
    QAbstractItemModel *model = editor.view()->model();

    StepTimes t;
    auto start = std::chrono::steady_clock::now();
    // Times are multiples of 10 and values cycle from -10 to 9, inside the descriptor's -10 to 10
    // range.
    for (int i = 0; i < n; ++i)
        params->addPoint(i * 10.0, (i % 20) - 10.0, Acq::AnalogSignalMultiPointConnectors::step());
    t.add = msSince(start);

    start = std::chrono::steady_clock::now();
    for (int i = 0; i < moves; ++i) {
        const int row = (i * 37) % n;
        // The added 5 puts the new time between two original points. For n = 5000, row 37 gets (37
        // + 1666) * 10 + 5 = 17035; from row 3367 on the target wraps to the start of the list,
        // giving 335.
        model->setData(model->index(row, 0), ((row + n / 3) % n) * 10.0 + 5);
    }
    t.move = msSince(start);

    QItemSelection rows;
    // Each odd row becomes its own selection range across all columns, so the remove action faces
    // n / 2 separate ranges.
    for (int row = 1; row < n; row += 2)
        rows.select(model->index(row, 0), model->index(row, model->columnCount() - 1));
    editor.view()->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    // The clock restarts only here, so the cost of selecting stays out of the remove time.
    start = std::chrono::steady_clock::now();
    editor.removeAction()->trigger();
    t.remove = msSince(start);
    t.rowsLeft = model->rowCount();
    return t;
}

void BM_SignalMultiPoint(benchmark::State &state)
{
    const int n = int(state.range(0));
    StepTimes sum;
    for (auto _ : state) {
        const StepTimes t = runScenario(n);
        sum.add += t.add;
        sum.move += t.move;
        sum.remove += t.remove;
        // A row count, not a time: the last run's value is kept and not averaged.
        sum.rowsLeft = t.rowsLeft;
    }
    const auto avg = benchmark::Counter::kAvgIterations;
    state.counters["add_ms"] = benchmark::Counter(sum.add, avg);
    state.counters["moves_ms"] = benchmark::Counter(sum.move, avg);
    state.counters["removeHalf_ms"] = benchmark::Counter(sum.remove, avg);
    state.counters["rowsLeft"] = sum.rowsLeft;
}

void BM_SignalMultiPointScaling(benchmark::State &state)
{
    double small = 0;
    double large = 0;
    for (auto _ : state) {
        small += runScenario(5000).total();
        large += runScenario(10000).total();
    }
    state.counters["t5000_ms"] = benchmark::Counter(small, benchmark::Counter::kAvgIterations);
    state.counters["t10000_ms"] = benchmark::Counter(large, benchmark::Counter::kAvgIterations);
    // Both sums cover the same iterations, so their quotient needs no averaging. Linear cost gives
    // about 2, quadratic about 4.
    state.counters["ratio"] = small > 0 ? large / small : 0;
}

} // namespace

BENCHMARK(BM_SignalMultiPoint)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SignalMultiPointScaling)->Unit(benchmark::kMillisecond);
