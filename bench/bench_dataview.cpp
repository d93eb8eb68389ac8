// The data views of a large script: 10 windows of 5 pages with 30 elements each, loaded into a configuration and
// saved again; and the text of a time in each of the three time formats.
#include "app/axwregistration.h"
#include "hl/config/hlconfig.h"
#include "hl/dataview/hltimeformats.h"

#include "acq/core/acqunits.h"
#include "hl/config/timeformats/hlconfigstdabsdatetimeformats.h"
#include "hl/exec/views/hltimeresolver.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <benchmark/benchmark.h>

namespace {
QJsonObject ref(const char *type, int id)
{
    return QJsonObject{{"ObjType", type}, {"InstanceID", QString::number(id)}, {"Scope", "dataview_cfg"}};
}

QJsonObject largeDocument()
{
    int elementId = 0;
    QJsonArray windows;
    for (int w = 0; w < 10; ++w) {
        QJsonArray pages;
        for (int p = 0; p < 5; ++p) {
            const int page = w * 5 + p + 1;
            QJsonArray elements;
            for (int e = 0; e < 30; ++e) {
                ++elementId;
                elements.append(QJsonObject{
                    {"InstanceRef", ref("layout_element", elementId)},
                    {"Name", QString("Element %1").arg(e)},
                    {"Row", e},
                    {"Widget", QJsonObject{{"InstanceRef", ref("elem_TimeGraph", elementId)},
                                           {"TypeKey", "TimeGraph"},
                                           {"Chs", QJsonObject{{"GraphChannels", QJsonArray()}}}}}});
            }
            pages.append(QJsonObject{{"InstanceRef", ref("page", page)},
                                     {"Title", QString("Page %1").arg(p)},
                                     {"Layout", QJsonObject{{"InstanceRef", ref("layout", page)}, {"Elements", elements}}}});
        }
        windows.append(QJsonObject{{"InstanceRef", ref("window", w + 1)}, {"Title", QString("W%1").arg(w)}, {"Pages", pages}});
    }
    HLConfig cfg;
    QJsonObject doc;
    cfg.save(doc);
    doc.insert(HLConfig::moduleDataview(), QJsonObject{{"Windows", windows}});
    return doc;
}

void BM_LoadSaveDataviews(benchmark::State &state)
{
    const QJsonObject doc = largeDocument();
    HLConfig cfg;
    for (auto _ : state) {
        AcqError err;
        cfg.load(doc, err);
        QJsonObject out;
        cfg.save(out);
        benchmark::DoNotOptimize(out);
    }
}

void BM_TimeFormatText(benchmark::State &state)
{
    HLTimeFormatIntervalsCount intervals(Acq::Units::Time::s());
    HLTimeFormatRelativeTime relative(QStringLiteral("%h:%m:%s.%z"));
    HLTimeFormatAbsDateTime absolute(HLConfigStdAbsDateTimeFormats::fullDateTime());
    HLIntervalTimeResolver resolver;
    resolver.startInterval(QDateTime::currentDateTime());
    absolute.setTimeResolver(&resolver);
    const HLTimeFormat *formats[] = {&intervals, &relative, &absolute};
    const HLTimeFormat *format = formats[state.range(0)];
    qint64 t = 372345670000000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(format->timeText(HLRelTime(t)));
        t += 1000003;
    }
}
} // namespace

BENCHMARK(BM_LoadSaveDataviews)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimeFormatText)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kNanosecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    axwRegisterAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
