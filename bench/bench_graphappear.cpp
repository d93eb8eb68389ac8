// The graph appearance editor: building its five tabs and binding them to a time graph's look (construction and
// init, events processed) against building the same tabs of plain Qt widgets without bindings, the same number of
// widgets on each page, in turns. Counters: editor_ms and plain_ms (medians) and their ratio; goal: editor_ms under
// 50 ms offscreen.
#include "app/axwregistration.h"
#include "bench/benchmain.h"
#include "bench/benchstats.h"
#include "hl/config/hlconfig.h"
#include "hl/dataview/appear/hlgraphappearconfigwidget.h"
#include "hl/dataview/hldataviewplugins.h"
#include "hl/dataview/model/hlconfigdataviewctl.h"
#include "hl/dataview/model/hltimegraphconfig.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// A time graph on the default data view of a script.
struct Scene
{
    Scene()
    {
        auto *ctl = dynamic_cast<HLConfigDataviewCtl *>(cfg.module(HLConfig::moduleDataview()));
        HLConfigDataviewLayout *layout = ctl->defaultDataview()->windows().first()->pages().first()->layout();
        AcqError err;
        HLConfigDataviewLayoutElement *element = layout->addNewElement(
            HLPluginFamily<HLVisualElementPlugin>::instance().find(HLDataviewPlugins::timeGraphId()), err);
        graph = qobject_cast<HLTimeGraphConfig *>(element->elementConfig());
    }
    HLConfig cfg;
    HLTimeGraphConfig *graph = nullptr;
};

// The widgets each tab of the editor holds.
std::vector<int> widgetsPerTab(HLConfigGraphAppear *appear)
{
    HLGraphAppearConfigWidget editor;
    editor.init(appear, true);
    std::vector<int> counts;
    for (int i = 0; i < editor.tabs()->count(); ++i)
        counts.push_back(editor.tabs()->widget(i)->findChildren<QWidget *>().size());
    return counts;
}

// The same tabs of plain widgets: each page a scroll area whose form holds label and line edit rows.
QWidget *plainTabs(const std::vector<int> &counts)
{
    auto *top = new QWidget;
    auto *layout = new QVBoxLayout(top);
    auto *tabs = new QTabWidget(top);
    layout->addWidget(tabs);
    for (int count : counts) {
        auto *page = new QWidget(tabs);
        auto *pageLayout = new QVBoxLayout(page);
        auto *area = new QScrollArea(page);
        area->setWidgetResizable(true);
        auto *contents = new QWidget(area);
        auto *form = new QFormLayout(contents);
        for (int i = 0; i + 1 < count; i += 2)
            form->addRow(new QLabel(QStringLiteral("Row %1").arg(i), contents), new QLineEdit(contents));
        area->setWidget(contents);
        pageLayout->addWidget(area);
        tabs->addTab(page, QStringLiteral("Tab"));
    }
    return top;
}

double timed(const std::function<QWidget *()> &build)
{
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QWidget> w(build());
    QApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

void BM_AppearEditorAgainstPlain(benchmark::State &state)
{
    Scene scene;
    HLConfigGraphAppear *appear = scene.graph->appear();
    const std::vector<int> counts = widgetsPerTab(appear);
    std::vector<double> editor;
    std::vector<double> plain;
    for (auto _ : state) {
        editor.push_back(timed([appear]() -> QWidget * {
            auto *w = new HLGraphAppearConfigWidget;
            w->init(appear, true);
            return w;
        }));
        plain.push_back(timed([&counts] { return plainTabs(counts); }));
    }
    const double e = benchMedian(editor);
    const double p = benchMedian(plain);
    state.counters["editor_ms"] = e;
    state.counters["plain_ms"] = p;
    state.counters["ratio"] = p > 0 ? e / p : 0;
    int widgets = 0;
    for (int c : counts)
        widgets += c;
    state.counters["widgets"] = widgets;
}
BENCHMARK(BM_AppearEditorAgainstPlain)->Iterations(60)->Unit(benchmark::kMillisecond);

const AxwBenchHooks hooks([] {
    axwRegisterAll();
    return true;
});
} // namespace
