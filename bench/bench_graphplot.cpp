// The graph plot base: a replot into the paint buffers alone (HLGraphPlot::replotBuffers) of our curves
// (HLGraphCurve, aliased as the time graph draws them) against QCustomPlot's replot(rpImmediateRefresh) of the same
// data in stock graphs, antialiased as they come (BM_ReplotStock) and aliased without adaptive sampling, the same
// picture as ours (BM_ReplotStockAliased), shown on screen: 8 curves of 8000 points at 640 x 400 and 16 curves at
// 1920 x 1080; and the labels of an absolute-time axis per second.
#include "app/axwregistration.h"
#include "bench/benchmain.h"
#include "hl/config/timeformats/hlconfigstdabsdatetimeformats.h"
#include "hl/dataview/plot/hlgraphcurve.h"
#include "hl/dataview/plot/hlgraphplot.h"
#include "hl/dataview/plot/hlplottimekeyproducer.h"
#include "hl/dataview/timeformats/hltimeformats.h"
#include "hl/exec/views/hltimeresolver.h"

#include <benchmark/benchmark.h>
#include <qcustomplot.h>

#include <cmath>
#include <memory>

namespace {
class BenchGraphPlot final : public HLGraphPlot
{
protected:
    HLGraphPlotChannel *createChannel(HLConfigGraphChannel *) override { return nullptr; }
};

enum class Curves { Ours, Stock, StockAliased };

// A shown plot of curves x points (sines of different frequencies with a ripple) at width x height.
std::unique_ptr<BenchGraphPlot> shownPlot(benchmark::State &state, Curves kind)
{
    const int curves = int(state.range(0));
    const int points = int(state.range(1));
    auto plot = std::make_unique<BenchGraphPlot>();
    QVector<double> keys(points);
    for (int i = 0; i < points; ++i)
        keys[i] = i * 1e-4;
    for (int c = 0; c < curves; ++c) {
        QVector<double> values(points);
        for (int i = 0; i < points; ++i)
            values[i] = std::sin(2 * M_PI * (c + 1) * keys[i] * 10) + 0.05 * std::sin(i * 0.7 + c);
        QCPGraph *graph = kind == Curves::Ours ? new HLGraphCurve(plot->xAxis, plot->yAxis) : plot->addGraph();
        if (kind != Curves::Stock) {
            graph->setAdaptiveSampling(false);
            graph->setAntialiased(false);
        }
        graph->setPen(QPen(QColor::fromHsv(c * 22, 200, 200)));
        graph->setData(keys, values, true);
    }
    plot->xAxis->setRange(0, points * 1e-4);
    plot->yAxis->setRange(-1.2, 1.2);
    plot->resize(int(state.range(2)), int(state.range(3)));
    plot->show();
    QCoreApplication::processEvents();
    return plot;
}

void BM_ReplotBuffers(benchmark::State &state)
{
    auto plot = shownPlot(state, Curves::Ours);
    for (auto _ : state) {
        plot->replotBuffers();
        // The picture reaches the screen at the next paint: counted here as well, for a like comparison.
        plot->repaint();
    }
    state.counters["replot_ms"] = plot->replotTime(true);
}

void BM_ReplotBuffersOnly(benchmark::State &state)
{
    auto plot = shownPlot(state, Curves::Ours);
    for (auto _ : state)
        plot->replotBuffers();
    state.counters["replot_ms"] = plot->replotTime(true);
}

void BM_ReplotStock(benchmark::State &state)
{
    auto plot = shownPlot(state, Curves::Stock);
    for (auto _ : state)
        plot->replot(QCustomPlot::rpImmediateRefresh);
    state.counters["replot_ms"] = plot->replotTime(true);
}

void BM_ReplotStockAliased(benchmark::State &state)
{
    auto plot = shownPlot(state, Curves::StockAliased);
    for (auto _ : state)
        plot->replot(QCustomPlot::rpImmediateRefresh);
    state.counters["replot_ms"] = plot->replotTime(true);
}

// Ticks and labels of a 10-minute absolute-time axis, placed over and over.
void BM_AbsTimeTickLabels(benchmark::State &state)
{
    HLIntervalTimeResolver resolver;
    resolver.startInterval(QDateTime(QDate(2024, 3, 7), QTime(14, 5, 0)));
    HLTimeFormatAbsDateTime format(HLConfigStdAbsDateTimeFormats::fullDateTime());
    format.setTimeResolver(&resolver);
    HLPlotTimeKeyProducer keys;
    const QSharedPointer<QCPAxisTicker> ticker = hlTimeFormatAxisTicker(&format, &keys);
    const QLocale locale = QLocale::c();
    QVector<double> ticks, subTicks;
    QVector<QString> labels;
    qint64 made = 0;
    double start = 0;
    for (auto _ : state) {
        ticker->generate(QCPRange(start, start + 600), locale, 'g', 6, ticks, &subTicks, &labels);
        made += labels.size();
        start += 0.02;
    }
    state.counters["labels_per_s"] = benchmark::Counter(double(made), benchmark::Counter::kIsRate);
}

void sizes(benchmark::internal::Benchmark *b)
{
    b->Args({8, 8000, 640, 400})->Args({16, 8000, 1920, 1080});
}
} // namespace

BENCHMARK(BM_ReplotBuffers)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplotBuffersOnly)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplotStock)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplotStockAliased)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbsTimeTickLabels)->Unit(benchmark::kMicrosecond);

namespace {
const AxwBenchHooks hooks([] {
    axwRegisterAll();
    return true;
});
} // namespace
