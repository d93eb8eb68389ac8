// The data views of a large script: 10 windows of 5 pages with 30 elements each, loaded into a configuration and
// saved again (placeholder elements, and time graphs of 8 channels against the placeholders); and the text of a
// time in each of the three time formats.
#include "app/axwregistration.h"
#include "bench/benchmain.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/hlconfig.h"
#include "hl/dataview/model/hlconfigdataviewctl.h"
#include "hl/dataview/hldataviewplugins.h"
#include "hl/dataview/timeformats/hltimeformats.h"
#include "hl/dataview/model/hltimegraphconfig.h"
#include "tests/common/axwtestchannels.h"

#include "acq/core/acqunits.h"
#include "hl/config/timeformats/hlconfigstdabsdatetimeformats.h"
#include "hl/exec/views/hltimeresolver.h"

#include <QJsonArray>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {
// Builds the stored identity of an object, with the number written as text: ref("page", 7) has
// ObjType "page" and InstanceID "7".
QJsonObject ref(const char *type, int id)
{
    return QJsonObject{{"ObjType", type}, {"InstanceID", QString::number(id)}, {"Scope", "dataview_cfg"}};
}

// The data-view module of 10 windows × 5 pages × 30 elements, each element's members taken from widget.
QJsonObject largeDataview(const QJsonObject &widget)
{
    const QString type = widget.value("TypeKey").toString();
    // Counts through the whole document without restarting per page, so the ids run from 1 to 10 ×
    // 5 × 30 = 1500 without a duplicate.
    int elementId = 0;
    QJsonArray windows;
    for (int w = 0; w < 10; ++w) {
        QJsonArray pages;
        for (int p = 0; p < 5; ++p) {
            // Numbers pages across windows from 1 to 50: window 9, page 4 gives 9 × 5 + 4 + 1 =
            // 50. The page's layout uses the same number and differs by its ObjType.
            const int page = w * 5 + p + 1;
            QJsonArray elements;
            for (int e = 0; e < 30; ++e) {
                ++elementId;
                // A copy, so inserting the InstanceRef leaves the template untouched and each
                // element gets its own id.
                QJsonObject element = widget;
                // The string behind qPrintable() is a temporary that lives until the end of this
                // statement, long enough for ref() to copy the text.
                element.insert("InstanceRef", ref(qPrintable("elem_" + type), elementId));
                elements.append(QJsonObject{{"InstanceRef", ref("layout_element", elementId)},
                                            {"Name", QString("Element %1").arg(e)},
                                            {"Row", e},
                                            {"Widget", element}});
            }
            pages.append(QJsonObject{{"InstanceRef", ref("page", page)},
                                     {"Title", QString("Page %1").arg(p)},
                                     {"Layout", QJsonObject{{"InstanceRef", ref("layout", page)}, {"Elements", elements}}}});
        }
        windows.append(QJsonObject{{"InstanceRef", ref("window", w + 1)}, {"Title", QString("W%1").arg(w)}, {"Pages", pages}});
    }
    return QJsonObject{{"Windows", windows}};
}

// Saves an empty configuration first so that the document has its other modules, then puts in the
// data views. The elements are time graphs with no channels, so plotting inputs add nothing to
// BM_LoadSaveDataviews.
QJsonObject largeDocument()
{
    HLConfig cfg;
    QJsonObject doc;
    cfg.save(doc);
    doc.insert(HLConfig::moduleDataview(),
               largeDataview(QJsonObject{{"TypeKey", "TimeGraph"}, {"Chs", QJsonObject{{"GraphChannels", QJsonArray()}}}}));
    return doc;
}

// A kind that keeps its stored members as they stand, as the kinds not built yet do.
class BenchKeptElement final : public HLConfigDataviewVisualElement
{
public:
    using HLConfigDataviewVisualElement::HLConfigDataviewVisualElement;
    void loadElementConfig(const QJsonObject &json, AcqError &) override { m_kept = json; }
    void saveElementConfig(QJsonObject &json) override
    {
        for (auto it = m_kept.constBegin(); it != m_kept.constEnd(); ++it) {
            // These two keys are left out so that the kept copies cannot overwrite values already
            // written to the object being filled.
            if (it.key() != "InstanceRef" && it.key() != "TypeKey")
                json.insert(it.key(), it.value());
        }
    }

private:
    QJsonObject m_kept;
};

class BenchKeptPlugin final : public HLVisualElementPlugin
{
public:
    // Must equal the TypeKey that BM_TimeGraphsAgainstPlaceholders writes into its placeholder
    // widgets, which is how a load comes to this kind.
    QString typeId() const override { return "BenchKept"; }
    QString displayName() const override { return typeId(); }
    HLConfigDataviewVisualElement *createConfig(HLConfigDataviewLayoutElement *element, bool) const override
    {
        // The element receives a pointer to this plugin, so the plugin has to outlive the elements
        // it creates.
        return new BenchKeptElement(this, element);
    }
};

// Times one load together with one save. The configuration still holds what the previous call
// loaded, so replacing that content is part of the figure.
double loadSaveMs(HLConfig &cfg, const QJsonObject &doc)
{
    const auto start = std::chrono::steady_clock::now();
    AcqError err;
    cfg.load(doc, err);
    QJsonObject out;
    cfg.save(out);
    benchmark::DoNotOptimize(out);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_LoadSaveDataviews(benchmark::State &state)
{
    const QJsonObject doc = largeDocument();
    // Shared by all iterations: the first loads into a fresh configuration, the later ones replace
    // the 1500 elements of the one before.
    HLConfig cfg;
    for (auto _ : state) {
        AcqError err;
        cfg.load(doc, err);
        QJsonObject out;
        cfg.save(out);
        benchmark::DoNotOptimize(out);
    }
}

// The same tree of time graphs plotting 8 channels each, and of placeholders keeping the same members, loaded and
// saved in turn; the iteration time is the time graphs', the counters give both sides' min / median / max in ms
// and the ratio of the medians.
void BM_TimeGraphsAgainstPlaceholders(benchmark::State &state)
{
    // Static, so the address given to the plugin family stays valid beyond this call; the add()
    // below is paired with the remove() at the end.
    static BenchKeptPlugin kept;
    auto &family = HLPluginFamily<HLVisualElementPlugin>::instance();
    family.add(kept);
    TstChGraph g;
    g.source(g.dev, "d1", {"C0", "C1", "C2", "C3", "C4", "C5", "C6", "C7"});
    auto *ctl = dynamic_cast<HLConfigDataviewCtl *>(g.cfg.module(HLConfig::moduleDataview()));
    QJsonObject graphWidget;
    {
        AcqError err;
        HLConfigDataviewLayout *layout = ctl->defaultDataview()->windows().first()->pages().first()->layout();
        // A real graph is created and saved to obtain its JSON, so the template has the members
        // the graph itself writes instead of a list kept by hand here.
        auto *graph = qobject_cast<HLTimeGraphConfig *>(
            layout->addNewElement(family.find(HLDataviewPlugins::timeGraphId()), err)->elementConfig());
        graph->input()->load(QJsonObject{{"Ref", QJsonObject{{"TypeKey", "All"}}}}, err);
        // Comes between loading the "All" input and saving, so that updates still pending can
        // reach the graph before its channels are written out.
        TstChGraph::flush();
        graph->save(graphWidget);
        // The id belongs to this one graph; largeDataview() gives each copy a new one.
        graphWidget.remove("InstanceRef");
    }
    QJsonObject keptWidget = graphWidget;
    // Just the kind changes, so both documents carry the same members per element and differ in
    // what is built from them.
    keptWidget.insert("TypeKey", "BenchKept");
    QJsonObject graphDoc, keptDoc;
    g.cfg.save(graphDoc);
    // Both documents start from the same saved configuration, including its channels, and differ
    // in the data-view module alone.
    keptDoc = graphDoc;
    graphDoc.insert(HLConfig::moduleDataview(), largeDataview(graphWidget));
    keptDoc.insert(HLConfig::moduleDataview(), largeDataview(keptWidget));

    std::vector<double> graphs, placeholders;
    for (auto _ : state) {
        // Both sides run within each iteration, so a slow spell of the machine tends to affect
        // both. They share one configuration, so from the second iteration on each load replaces
        // the other side's tree.
        const double graphMs = loadSaveMs(g.cfg, graphDoc);
        placeholders.push_back(loadSaveMs(g.cfg, keptDoc));
        graphs.push_back(graphMs);
        // Manual time is given in seconds, hence the division. It takes effect through
        // UseManualTime() in the registration and leaves the placeholder run out of the reported
        // time.
        state.SetIterationTime(graphMs / 1000.0);
    }
    auto put = [&state](const char *name, std::vector<double> &ms) {
        // Sorts the caller's vector in place, after which the ends are the minimum and maximum.
        // With five iterations the median is ms[2]; an even count would give the upper of the
        // middle two. At least one iteration is needed for front() and back().
        std::sort(ms.begin(), ms.end());
        state.counters[std::string(name) + "_min_ms"] = ms.front();
        state.counters[std::string(name) + "_median_ms"] = ms[ms.size() / 2];
        state.counters[std::string(name) + "_max_ms"] = ms.back();
        return ms[ms.size() / 2];
    };
    const double graphMedian = put("graphs", graphs);
    const double keptMedian = put("placeholders", placeholders);
    state.counters["ratio"] = keptMedian > 0 ? graphMedian / keptMedian : 0;
    // Counts the channels in the saved template. It should read 8, for C0 to C7; any other number
    // means that the graphs compared do not plot the intended channels.
    state.counters["channels_per_graph"] =
        graphWidget.value("Chs").toObject().value("GraphChannels").toArray().size();
    AcqError err;
    // Loading an empty document clears out the placeholder elements before their plugin leaves the
    // family.
    g.cfg.load(QJsonObject(), err);
    family.remove(kept);
}

void BM_TimeFormatText(benchmark::State &state)
{
    HLTimeFormatIntervalsCount intervals(Acq::Units::Time::s());
    HLTimeFormatRelativeTime relative(QStringLiteral("%h:%m:%s.%z"));
    HLTimeFormatAbsDateTime absolute(HLConfigStdAbsDateTimeFormats::fullDateTime());
    HLIntervalTimeResolver resolver;
    resolver.startInterval(QDateTime::currentDateTime());
    absolute.setTimeResolver(&resolver);
    // The order is the meaning of the benchmark argument: 0 is the interval count, 1 the relative
    // time, 2 the absolute date and time.
    const HLTimeFormat *formats[] = {&intervals, &relative, &absolute};
    const HLTimeFormat *format = formats[state.range(0)];
    // At 1e11 units per second this is 3723.4567 s, or 1 h 2 min 3.4567 s, so hours, minutes,
    // seconds and fraction are all nonzero. Each iteration adds about 10 µs, so no two calls
    // format the same time.
    qint64 t = 372345670000000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(format->timeText(HLRelTime(t)));
        t += 1000003;
    }
}
} // namespace

BENCHMARK(BM_LoadSaveDataviews)->Unit(benchmark::kMillisecond);
// The fixed count gives five samples per side for the minimum, median and maximum.
BENCHMARK(BM_TimeGraphsAgainstPlaceholders)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimeFormatText)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kNanosecond);

namespace {
// Set up during static initialisation, but registration itself is handed over as a function; it
// has to run before a benchmark looks up the time graph plugin.
const AxwBenchHooks hooks([] {
    axwRegisterAll();
    return true;
});
} // namespace
