// The undo history of the "Visualization" page: 1,000 window and page operations executed, all undone and all
// redone, the first one removing a window of 5 pages with 50 elements; and the heap the history holds.
#include "app/axwregistration.h"
#include "bench/benchmain.h"
#include "hl/config/hlconfig.h"
#include "hl/dataview/editors/hldataviewpageops.h"
#include "hl/dataview/editors/hldataviewwindowops.h"
#include "hl/dataview/model/hlconfigdataview.h"
#include "hl/dataview/model/hlconfigdataviewctl.h"
#include "hl/dataview/hldataviewplugins.h"
#include "hl/edit/hlconfigmodificationtracker.h"

#include <QEvent>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>

namespace {
// Times a fixed mix of undoable edits against one data view through the shared modification
// tracker: executeOps fills the history, then the position is walked down to 0 and back up to its
// full size. Each iteration gets a new configuration, and building and destroying it falls outside
// the timed part. While the clock is paused, the history is dropped between two heap readings, and
// the difference gives the reported size.
constexpr int opCount = 1000;

HLConfigModificationTracker *tracker()
{
    return HLConfigModificationTracker::instance();
}

HLConfigDataview *dataviewOf(HLConfig &cfg)
{
    return dynamic_cast<HLConfigDataviewCtl *>(cfg.module(HLConfig::moduleDataview()))->defaultDataview();
}

// A window of 5 pages with 10 time graphs each, outside the history.
HLConfigDataviewWindow *addLargeWindow(HLConfigDataview *dv)
{
    // Built with two arguments, the window is expected to hold a page already; that page serves as
    // page 0, and the loop inserts four more. With 10 graphs each this makes the 50 elements.
    AcqError err;
    HLConfigDataviewWindow *w = dv->windowList().insert(std::make_unique<HLConfigDataviewWindow>(dv, "Large"), err);
    const HLVisualElementPlugin *graph =
        HLPluginFamily<HLVisualElementPlugin>::instance().find(HLDataviewPlugins::timeGraphId());
    for (int p = 0; p < 5; ++p) {
        HLConfigDataviewPage *page =
            p == 0 ? w->pages().first()
                   : w->pageList().insert(std::make_unique<HLConfigDataviewPage>(w, w->newPageTitle()), err);
        for (int e = 0; e < 10; ++e)
            page->layout()->addNewElement(graph, err);
    }
    return w;
}

// The removal of the large window, then window and page additions, renames, moves and position changes in turn.
void executeOps(HLConfigDataview *dv, HLConfigDataviewWindow *large)
{
    tracker()->execute(new HLDataviewOpWindowRemove(large));
    HLConfigDataviewWindowPosition pos(nullptr);
    pos.setWindowState(HLConfigDataviewWindowPosition::Normal);
    // Starts at 1 because the removal above was the first operation, so the history ends at 1 +
    // 999 = 1000 entries.
    for (int i = 1; i < opCount; ++i) {
        // Read again on each pass because case 0 appends a window, which then takes the next five
        // edits. It also means the view must still have a window once the large one is gone.
        HLConfigDataviewWindow *w = dv->windows().last();
        switch (i % 6) {
        case 0:
            tracker()->execute(new HLDataviewOpWindowAdd(dv, -1));
            break;
        case 1:
            tracker()->execute(new HLDataviewOpWindowChangeTitle(w, QStringLiteral("W%1").arg(i)));
            break;
        case 2:
            tracker()->execute(new HLDataviewOpPageAdd(w, -1));
            break;
        case 3:
            tracker()->execute(new HLDataviewOpPageChangeTitle(w->pages().last(), QStringLiteral("P%1").arg(i)));
            break;
        case 4:
            tracker()->execute(new HLDataviewOpPageMove(w->pages().last(), 0));
            break;
        default:
            pos.setX(i % 50);
            tracker()->execute(new HLDataviewOpWindowSetPosition(w, pos));
            break;
        }
    }
}

size_t heapInUse()
{
    // In glibc this field counts bytes in allocated chunks; blocks served by mmap are counted in
    // another field.
    return mallinfo2().uordblks;
}

void BM_DataviewOpsExecUndoRedo(benchmark::State &state)
{
    double historyBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto cfg = std::make_unique<HLConfig>();
        tracker()->setConfig(cfg.get());
        HLConfigDataview *dv = dataviewOf(*cfg);
        HLConfigDataviewWindow *large = addLargeWindow(dv);
        state.ResumeTiming();

        executeOps(dv, large);
        while (tracker()->position() > 0)
            tracker()->undo();
        while (tracker()->position() < tracker()->historySize())
            tracker()->redo();

        state.PauseTiming();
        if (tracker()->historySize() != opCount)
            state.SkipWithError("an operation failed");
        const size_t withHistory = heapInUse();
        // The operations were built from raw pointers into this configuration, so they go before
        // cfg does.
        tracker()->clear();
        historyBytes = double(withHistory) - double(heapInUse());
        cfg.reset();
        // No event loop runs in this function, so objects waiting in deleteLater are destroyed
        // here instead of piling up over the iterations.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["history_KiB"] = historyBytes / 1024.0;
    state.counters["ops"] = opCount;
}
} // namespace

BENCHMARK(BM_DataviewOpsExecUndoRedo)->Unit(benchmark::kMillisecond);

namespace {
const AxwBenchHooks hooks([] {
    axwRegisterAll();
    return true;
});
} // namespace
