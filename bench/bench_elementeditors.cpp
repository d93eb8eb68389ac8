// The element editor stack of the "Visualization" page: switching among 100 cached element editors (target: under
// 5 ms per switch) and the first showing of an element, which makes its editor. The editors are forms of 24
// controls, shown in a visible window with the events of each switch processed.
#include "app/axwregistration.h"
#include "bench/benchmain.h"
#include "hl/config/hlconfig.h"
#include "hl/dataview/editors/hldataviewelementconfigwidget.h"
#include "hl/dataview/editors/hldataviewvisualelementconfigwidget.h"
#include "hl/dataview/model/hlconfigdataview.h"
#include "hl/dataview/model/hlconfigdataviewctl.h"
#include "hl/dataview/hldataviewplugins.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
constexpr int elementCount = 100;

// Loading and saving do nothing, so an element carries no settings of its own and the times hold
// no JSON work.
class BenchConfig final : public HLConfigDataviewVisualElement
{
public:
    using HLConfigDataviewVisualElement::HLConfigDataviewVisualElement;
    void loadElementConfig(const QJsonObject &, AcqError &) override {}
    void saveElementConfig(QJsonObject &) override {}
};

// Eight rows of a label, a number and a choice.
class BenchEditor final : public HLDataviewVisualElementConfigWidget
{
public:
    BenchEditor(HLConfigDataviewVisualElement *config, bool editEnabled)
        : HLDataviewVisualElementConfigWidget(nullptr, config, editEnabled)
    {
        auto *grid = new QGridLayout(this);
        // Three widgets in each of eight rows make the form's 24 controls. Each is a child of the
        // form and goes with it.
        for (int row = 0; row < 8; ++row) {
            grid->addWidget(new QLabel(QStringLiteral("Parameter %1").arg(row), this), row, 0);
            grid->addWidget(new QDoubleSpinBox(this), row, 1);
            auto *box = new QComboBox(this);
            box->addItems({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
            grid->addWidget(box, row, 2);
        }
    }
};

class BenchKind final : public HLVisualElementPlugin
{
public:
    QString typeId() const override { return QStringLiteral("bench_editor"); }
    QString displayName() const override { return typeId(); }
    HLConfigDataviewVisualElement *createConfig(HLConfigDataviewLayoutElement *element, bool) const override
    {
        return new BenchConfig(this, element);
    }
    HLDataviewVisualElementConfigWidget *createConfigWidget(HLConfigDataviewVisualElement *config,
                                                            bool editEnabled) const override
    {
        return new BenchEditor(config, editEnabled);
    }
};

// One object for the whole process: the start hook registers it, Scene::add() makes elements of it
// and the closing hook removes it, all by this same address.
const BenchKind &benchKind()
{
    static const BenchKind kind;
    return kind;
}

// A configuration with a visible editor stack on its default dataview. The member order matters:
// dataview and layout are taken from cfg in the initialiser list, and stack, declared last, is
// destroyed while cfg still exists.
struct Scene
{
    Scene()
        : dataview(dynamic_cast<HLConfigDataviewCtl *>(cfg.module(HLConfig::moduleDataview()))->defaultDataview())
        , layout(dataview->windows().first()->pages().first()->layout())
    {
        stack.init(dataview, true);
        stack.resize(800, 500);
        // Shown and its events processed here, so that the window's own first showing is not timed
        // with an editor.
        stack.show();
        QCoreApplication::processEvents();
    }
    // Adds the element without showing it; its editor is made only by the first show().
    HLConfigDataviewLayoutElement *add()
    {
        AcqError err;
        return layout->addNewElement(&benchKind(), err);
    }
    void show(HLConfigDataviewLayoutElement *element)
    {
        stack.setElement(element);
        // The layout and paint work a switch leaves in the event queue belongs to its cost;
        // unprocessed, it would pile up outside the measured step.
        QCoreApplication::processEvents();
    }

    HLConfig cfg;
    HLConfigDataview *dataview;
    HLConfigDataviewLayout *layout;
    HLDataviewElementConfigWidget stack;
};

void BM_SwitchCachedEditors(benchmark::State &state)
{
    Scene scene;
    QList<HLConfigDataviewLayoutElement *> elements;
    // Every element is shown once before the timing, so the loop below finds all the editors made.
    for (int i = 0; i < elementCount; ++i) {
        elements << scene.add();
        scene.show(elements.last());
    }
    int next = 0;
    for (auto _ : state) {
        scene.show(elements.at(next));
        // The order is 0, 37, 74, 11, 48 and so on. 37 and 100 share no factor, so all 100
        // elements come up before one repeats; another elementCount must keep that.
        next = (next + 37) % elementCount;
    }
    // Without an editor on show the switches would look fast and mean nothing.
    if (!scene.stack.currentConfigWidget())
        state.SkipWithError("no editor shown");
    state.counters["editors"] = elementCount;
}

void BM_FirstShowMakesEditor(benchmark::State &state)
{
    Scene scene;
    for (auto _ : state) {
        // Only the showing is timed. The element is new in each iteration, so show() can't meet a
        // cached editor.
        state.PauseTiming();
        HLConfigDataviewLayoutElement *element = scene.add();
        state.ResumeTiming();
        scene.show(element);
    }
}
} // namespace

BENCHMARK(BM_SwitchCachedEditors)->Unit(benchmark::kMicrosecond);
// The count is fixed because the elements stay in the layout: each iteration leaves one more
// behind.
BENCHMARK(BM_FirstShowMakesEditor)->Unit(benchmark::kMicrosecond)->Iterations(200);

namespace {
const AxwBenchHooks hooks(
    [] {
        // Drops Qt's messages, so that printing them neither costs time nor mixes with the
        // results.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        axwRegisterAll();
        HLPluginFamily<HLVisualElementPlugin>::instance().add(benchKind());
        return true;
    },
    [] { HLPluginFamily<HLVisualElementPlugin>::instance().remove(benchKind()); });
} // namespace
