/*
 * Sets up time graphs for tests in two ways: a single plot that can be tied to a scheme of stored
 * data, and a live window with two graphs one above the other. The live run takes its
 * configurations from the single-plot fixture but not its plot, since its plots come from the
 * built run time. In the single-plot fixture the plot is made first and then connected. In the
 * live run, build() comes before the mouse and cursor helpers, which index the plots it collects.
 */
#ifndef TIMEGRAPHFIXTURE_H
#define TIMEGRAPHFIXTURE_H

#include "hl/core/hlbgtasklauncher.h"
#include "hl/dataview/hldataviewplugins.h"
#include "hl/dataview/model/hlconfigdataview.h"
#include "hl/dataview/model/hltimegraphconfig.h"
#include "hl/dataview/runtime/hldataviewexecui.h"
#include "hl/dataview/timegraph/hltimegraph.h"
#include "hl/dataview/timegraph/hltimegraphcursortracer.h"
#include "hl/dataview/timegraph/hltimegraphplot.h"
#include "hl/dataview/timegraph/hltimegraphtracegroup.h"
#include "hl/exec/views/hlexecmode.h"
#include "tests/common/axwtestexecscheme.h"
#include "tests/hl/dataview/dataviewtestkinds.h"
#include "tests/hl/dataview/graphconfigfixture.h"

#include <QCursor>
#include <QTest>

#include <cmath>
#include <memory>

// Time graph fixtures shared by the plot, trace and marker tests.
namespace TimeGraphTest {
constexpr qint64 sec = HLRelTime::fractInSec;

inline HLRelTime secs(double s)
{
    // The cast cuts toward zero, so a part of a tick is dropped rather than rounded.
    return HLRelTime(qint64(s * double(sec)));
}

// A time graph of the fixture's three analog channels at 1 kHz.
struct PlotFixture
{
    PlotFixture()
        : graph(f.add<HLTimeGraphConfig>(HLDataviewPlugins::timeGraphId()))
    {
        GraphConfigFixture::selectAll(graph->input());
    }
    // The fixture keeps ownership of the returned plot; a second call destroys the earlier one and
    // leaves pointers to it dangling.
    HLTimeGraphPlot *make(const HLExecMode &mode = HLExecModes::dataView())
    {
        plot = std::make_unique<HLTimeGraphPlot>();
        plot->resize(640, 400);
        plot->setup(*graph, &mode);
        return plot.get();
    }
    // Scheme of stored data the plot's provider reads from.
    void connect()
    {
        // Needs a plot from make(), as it is dereferenced here. The scheme is created on cfg, a
        // configuration object separate from the fixture that holds the graph.
        scheme.create(&cfg, HLExecModes::dataView());
        plot->connectLegendToScheme(&scheme, QSharedPointer<HLExecSchemeCreateCtx>::create());
    }
    ~PlotFixture()
    {
        // The plot goes first, while the scheme it was connected to still exists. The background
        // tasks are then told to stop and waited for before the members are destroyed.
        plot.reset();
        scheme.bgLauncher()->stopAll();
        scheme.bgLauncher()->waitAll();
    }

    // Declared before graph, because the constructor's initializer obtains graph from it.
    GraphConfigFixture f;
    HLTimeGraphConfig *graph;
    HLConfig cfg;
    TstExecScheme scheme;
    std::unique_ptr<HLTimeGraphPlot> plot;
};

// A live data view in the main window with two time graphs, one above the other, in one trace group ("Both").
struct TraceRun
{
    TraceRun()
        : ui(nullptr, &host)
    {
        first = fx.graph;
        second = fx.f.add<HLTimeGraphConfig>(HLDataviewPlugins::timeGraphId());
        GraphConfigFixture::selectAll(second->input());
        second->layoutElement()->cellPosition().setRow(1);
        first->layoutElement()->setName("Upper");
        second->layoutElement()->setName("Lower");
        AcqError err;
        const auto *kind =
            HLPluginFamily<HLDataviewSharedObjectPlugin>::instance().find(HLDataviewPlugins::timeGraphTraceGroupId());
        // The list takes ownership of the new configuration; group is only a borrowed pointer,
        // null if the inserted object were of another type.
        group = qobject_cast<HLTimeGraphTraceGroupConfig *>(fx.f.dataview->sharedObjectList().insert(
            std::unique_ptr<HLConfigDataviewSharedObject>(kind->createConfig(fx.f.dataview)), err));
        group->setCustomName("Both");
    }
    // The test macros return from this function alone when they fail, so a calling test can learn
    // of it through QTest::currentTestFailed().
    void build()
    {
        ui.buildUi(fx.f.dataview, HLExecModes::devAcq());
        host.resize(800, 700);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        ui.notifyUiBuilt();
        // Going through the configurations in the outer loop fixes the order: plots[0] shows first
        // and plots[1] shows second, whatever order the elements are listed in.
        for (const HLTimeGraphConfig *config : {first, second})
            for (HLDataviewVisualElement *e : ui.allElements())
                if (auto *g = dynamic_cast<HLTimeGraph *>(e); g && g->plot()->config() == config)
                    plots << g->plot();
        QCOMPARE(plots.size(), 2);
        for (HLTimeGraphPlot *p : qAsConst(plots)) {
            p->setTimeParams(HLRelTimeInterval(secs(0), secs(10)));
            p->replot();
        }
        // The layout settles first, so that the axis rects keep their places: the same rects over a few passes.
        QList<QRect> last;
        int same = 0;
        // The first pass compares with an empty list and gives 0, so five equal passes after it
        // are needed, six in all. A shift or a resize starts the count again. The test is >=
        // because the macro evaluates the expression once more after its waiting loop.
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                     QList<QRect> now;
                                     for (HLTimeGraphPlot *p : qAsConst(plots)) {
                                         p->replot();
                                         now << QRect(p->mapTo(&host, p->axisRect()->rect().topLeft()),
                                                      p->axisRect()->rect().size());
                                     }
                                     same = now == last ? same + 1 : 0;
                                     last = now;
                                     return same >= 5;
                                 }()),
                                 60000);
    }
    ~TraceRun() { ui.clearUi(); }
    HLTimeGraphTraceGroup *traceGroup() const
    {
        // Null before build() has collected plots, or when the first plot has no tracer.
        return plots.isEmpty() || !plots.first()->cursorTracer() ? nullptr : plots.first()->cursorTracer()->group();
    }
    // The mouse at (x s, y ratio) over the axis rect of plot i.
    QPoint at(int i, double time, double ratio) const
    {
        // Ratio 0 is the top edge and 1 is top plus height: with top 10 and height 200, 0.5 gives
        // y = 110. The result is in global coordinates, as moveMouse() takes them.
        HLTimeGraphPlot *p = plots.at(i);
        const QRect r = p->axisRect()->rect();
        return p->mapToGlobal(QPoint(int(std::lround(p->xAxis->coordToPixel(time))),
                                     r.top() + int(std::lround(ratio * r.height()))));
    }
    static void moveMouse(const QPoint &global)
    {
        // Events are processed at once, so that what the move has queued is handled before the
        // test looks at the cursors.
        QCursor::setPos(global);
        QCoreApplication::processEvents();
    }
    HLTimeGraphCursor *cursor(int i) const { return plots.at(i)->cursorTracer()->cursor(); }

    PlotFixture fx;
    // Declared before ui, which is constructed with its address and so is destroyed before it.
    DvTest::Host host;
    HLDataviewExecStdUI ui;
    HLTimeGraphConfig *first;
    HLTimeGraphConfig *second;
    HLTimeGraphTraceGroupConfig *group;
    // Borrowed from the elements of ui, in the order first, second.
    QList<HLTimeGraphPlot *> plots;
};
} // namespace TimeGraphTest

#endif // TIMEGRAPHFIXTURE_H
