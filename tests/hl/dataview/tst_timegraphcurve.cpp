/*
 * Checks that thinning a dense curve to a few points per pixel column loses nothing visible.
 * Seeded generators make signals with optional NaN gaps. One test passes them straight to
 * hlReduceToColumns and compares input and output column by column. The other draws the same data
 * through a stock graph and through the curve class and compares the images, then counts the
 * points the curve hands to the painter. Both rely on the generated keys being in ascending order.
 */
#include "hl/dataview/timegraph/hltimegraphcurve.h"
#include "tests/common/axwtest.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>

namespace {
// A NaN value marks a gap, where the plot breaks the line. NaN is unequal even to itself, so gaps
// are found with std::isnan and compared by key.
const double nan = std::numeric_limits<double>::quiet_NaN();

// What one pixel column of one stretch between gaps shows: its first and last point and its value span.
struct ColumnRun
{
    // Number of gaps passed before this run, which keeps two runs in the same column apart when a
    // gap lies between them.
    int segment;
    double column;
    QVector<QCPGraphData> points;
};

// Groups consecutive points that share a segment and a column. Gap points belong to no run; they
// only raise the segment number, so a column with one gap in its middle gives two runs, and gaps
// in a row create no empty ones.
QVector<ColumnRun> columnRuns(const QVector<QCPGraphData> &data, const std::function<double(double)> &column)
{
    QVector<ColumnRun> runs;
    int segment = 0;
    for (const QCPGraphData &p : data) {
        if (std::isnan(p.value)) {
            ++segment;
            continue;
        }
        // Exact comparison of doubles is fine below because the callers' column functions return
        // whole numbers from std::floor.
        const double c = column(p.key);
        if (runs.isEmpty() || runs.last().segment != segment || runs.last().column != c)
            runs.append({segment, c, {}});
        runs.last().points.append(p);
    }
    return runs;
}

QVector<double> gapKeys(const QVector<QCPGraphData> &data)
{
    QVector<double> keys;
    for (const QCPGraphData &p : data)
        if (std::isnan(p.value))
            keys << p.key;
    return keys;
}

// Random walk, noise or a step signal of n points spread over `width` columns, with a gap every gapEvery points.
QVector<QCPGraphData> makeData(const QString &kind, int n, int width, int gapEvery, quint32 seed)
{
    // A fixed seed makes a run repeatable, so a failing row fails again with the same data.
    std::mt19937 gen(seed);
    std::normal_distribution<double> noise;
    std::uniform_real_distribution<double> jitter(0.0, 1.0);
    QVector<QCPGraphData> data;
    double walk = 0.0;
    bool state = false;
    for (int i = 0; i < n; ++i) {
        // Keys start at 10 and lie width / n apart. The jitter stays below 0.9 of a step, so
        // uneven keys still ascend.
        const double key = 10.0 + (double(i) + (kind == "uneven" ? jitter(gen) * 0.9 : 0.0)) * width / n;
        // With gapEvery 13, indexes 12, 25, 38 and so on become gaps; 0 means no gaps.
        if (gapEvery > 0 && i % gapEvery == gapEvery - 1) {
            data.append(QCPGraphData(key, nan));
            continue;
        }
        if (kind == "steps") {
            // Edges as the discrete curves draw them: the old state just before the new one.
            if (jitter(gen) < 0.05) {
                // The extra point sits 1e-9 before the edge, far less than the 0.01 between keys
                // in the steps row, so the order holds and the edge is practically vertical.
                data.append(QCPGraphData(key - 1e-9, state ? 1.0 : 0.0));
                state = !state;
            }
            data.append(QCPGraphData(key, state ? 1.0 : 0.0));
        } else if (kind == "sine") {
            data.append(QCPGraphData(key, std::sin(key / 7.0) + 0.05 * noise(gen)));
        } else if (kind == "flat") {
            data.append(QCPGraphData(key, 2.5));
        } else {
            walk += noise(gen);
            data.append(QCPGraphData(key, kind == "walk" ? walk : noise(gen)));
        }
    }
    return data;
}

// Makes the protected getOptimizedLineData callable, so a test can count the points that would be
// drawn.
class ProbeCurve : public HLTimeGraphCurve
{
public:
    using HLTimeGraphCurve::HLTimeGraphCurve;
    using HLTimeGraphCurve::getOptimizedLineData;
};

// A line in a plot of w x h on keys [10, 10 + width] that draws data through a stock graph or through our curve.
QImage drawn(const QVector<QCPGraphData> &data, bool ours, bool antialiased, int width)
{
    QCustomPlot plot;
    // The plot owns the graph through its axes and deletes it, so there is no delete here.
    QCPGraph *graph = ours ? new ProbeCurve(plot.xAxis, plot.yAxis) : new QCPGraph(plot.xAxis, plot.yAxis);
    // Without this the stock graph would thin the data by its own method and would be no reference
    // for every point drawn.
    graph->setAdaptiveSampling(false);
    graph->setAntialiased(antialiased);
    graph->setPen(QPen(Qt::blue, 1));
    // The true promises data already sorted by key, which makeData ensures; the container doesn't
    // sort it again.
    graph->data()->set(data, true);
    plot.xAxis->setRange(10.0, 10.0 + width);
    // Fits the value axis to the data. Both graphs get the same data, so their images share one
    // scale.
    graph->rescaleValueAxis();
    plot.resize(width, 300);
    plot.replot();
    return plot.toPixmap().toImage();
}

// Per image column: the topmost and the lowest row the curve's blue reaches (-1, -1 where it is absent).
QVector<QPair<int, int>> curveSpans(const QImage &image)
{
    QVector<QPair<int, int>> spans(image.width(), {-1, -1});
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            // The red and green limits exclude the white background, the blue limit excludes black
            // axes and text.
            if (c.blue() > 150 && c.red() < 120 && c.green() < 120) {
                if (spans[x].first < 0)
                    spans[x].first = y;
                spans[x].second = y;
            }
        }
    return spans;
}

} // namespace

class TestTimeGraphCurve : public QObject
{
    Q_OBJECT
private slots:
    void reduce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("gapEvery");
        QTest::addColumn<double>("pixelsPerKey");
        QTest::newRow("dense noise") << "noise" << 40000 << 400 << 0 << 1.0;
        QTest::newRow("dense walk, gaps") << "walk" << 40000 << 400 << 997 << 1.0;
        // 100 points fall in each column and a gap comes every 61, so columns are split into
        // several runs.
        QTest::newRow("dense, gap in every column") << "noise" << 20000 << 200 << 61 << 1.0;
        // 300 keys at 2 pixels each make 600 columns of about 50 points.
        QTest::newRow("uneven keys, half-pixel columns") << "uneven" << 30000 << 300 << 0 << 2.0;
        // With a negative scale the column number falls as the key grows, so the reduction may not
        // assume rising columns.
        QTest::newRow("reversed axis") << "walk" << 20000 << 300 << 501 << -1.0;
        QTest::newRow("steps") << "steps" << 30000 << 300 << 0 << 1.0;
        QTest::newRow("sine") << "sine" << 30000 << 300 << 0 << 1.0;
        QTest::newRow("flat") << "flat" << 5000 << 100 << 0 << 1.0;
        // One point more than a column may keep, the smallest case where something has to be
        // dropped; the row with four per column is the largest where nothing may be.
        QTest::newRow("five per column") << "noise" << 1000 << 200 << 0 << 1.0;
        QTest::newRow("sparse") << "noise" << 300 << 1000 << 0 << 1.0;
        QTest::newRow("sparse, gaps") << "walk" << 700 << 1000 << 13 << 1.0;
        QTest::newRow("four per column") << "noise" << 800 << 200 << 0 << 1.0;
        QTest::newRow("one point") << "noise" << 1 << 100 << 0 << 1.0;
    }
    void reduce()
    {
        QFETCH(QString, kind);
        QFETCH(int, n);
        QFETCH(int, width);
        QFETCH(int, gapEvery);
        QFETCH(double, pixelsPerKey);
        const QVector<QCPGraphData> data = makeData(kind, n, width, gapEvery, quint32(n + width + gapEvery));
        // The offset 37.3 puts column borders between whole keys: key 10 falls in column 37, and
        // column 38 starts at key 10.7.
        const auto columns = [pixelsPerKey](double key) { return std::floor(37.3 + (key - 10.0) * pixelsPerKey); };
        QVector<QCPGraphData> out;
        hlReduceToColumns(data.constData(), data.constData() + data.size(), columns, out);

        // Kept points are points of the data, in their order; gaps stay where they were.
        int at = 0;
        for (const QCPGraphData &p : qAsConst(out)) {
            // The search only moves forward, and each match is stepped over. A point that was
            // invented, repeated or moved back therefore runs to the end of the data and fails the
            // next check.
            while (at < data.size() && data.at(at).key != p.key)
                ++at;
            QVERIFY2(at < data.size(), qPrintable(QString("point %1 not in the data or out of order").arg(p.key)));
            QCOMPARE(std::isnan(p.value), std::isnan(data.at(at).value));
            if (!std::isnan(p.value))
                QCOMPARE(p.value, data.at(at).value);
            ++at;
        }
        QCOMPARE(gapKeys(out), gapKeys(data));

        // Every column between gaps keeps its first and last point and its lowest and highest value, in at most
        // four points; a column of up to four points keeps them all.
        const QVector<ColumnRun> full = columnRuns(data, columns);
        const QVector<ColumnRun> kept = columnRuns(out, columns);
        // Equal counts come first, since the loop reads both lists with the same index.
        QCOMPARE(kept.size(), full.size());
        for (int i = 0; i < full.size(); ++i) {
            const QVector<QCPGraphData> &a = full.at(i).points;
            const QVector<QCPGraphData> &b = kept.at(i).points;
            QCOMPARE(kept.at(i).column, full.at(i).column);
            QCOMPARE(b.first().key, a.first().key);
            QCOMPARE(b.last().key, a.last().key);
            auto lessValue = [](const QCPGraphData &x, const QCPGraphData &y) { return x.value < y.value; };
            // Values are compared, not keys, because a flat column has many points that share its
            // lowest value and any of them may be kept.
            QCOMPARE(std::min_element(b.begin(), b.end(), lessValue)->value,
                     std::min_element(a.begin(), a.end(), lessValue)->value);
            QCOMPARE(std::max_element(b.begin(), b.end(), lessValue)->value,
                     std::max_element(a.begin(), a.end(), lessValue)->value);
            QVERIFY(b.size() <= 4);
            if (a.size() <= 4)
                QCOMPARE(b.size(), a.size());
        }
        // With fewer points than columns the keys lie more than a pixel apart, so nothing may be
        // dropped, gaps included.
        if (n < width)
            QCOMPARE(out.size(), data.size());
    }

    // Drawn through the curve, sparse data and antialiased lines look exactly as with every point drawn; dense data
    // the same but for a few pixels moved by one column where a kept line leans into the next one, from at most
    // four points per column.
    void drawing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("gapEvery");
        QTest::addColumn<bool>("antialiased");
        QTest::newRow("noise") << "noise" << 40000 << 0 << false;
        QTest::newRow("sine") << "sine" << 40000 << 0 << false;
        QTest::newRow("walk, gaps") << "walk" << 40000 << 997 << false;
        QTest::newRow("sine, antialiased") << "sine" << 40000 << 0 << true;
        QTest::newRow("walk, gaps, antialiased") << "walk" << 40000 << 997 << true;
        QTest::newRow("sparse walk, gaps") << "walk" << 250 << 37 << false;
        QTest::newRow("sparse noise, antialiased") << "noise" << 400 << 0 << true;
    }
    void drawing()
    {
        QFETCH(QString, kind);
        QFETCH(int, n);
        QFETCH(int, gapEvery);
        QFETCH(bool, antialiased);
        const int width = 500;
        // Both images are drawn from this one set, so a difference can only come from the curve
        // class.
        const QVector<QCPGraphData> data = makeData(kind, n, width, gapEvery, 5);
        const QImage stock = drawn(data, false, antialiased, width);
        const QImage ours = drawn(data, true, antialiased, width);
        QCOMPARE(ours.size(), stock.size());
        // These cases allow no tolerance at all; the looser checks below are for dense lines
        // without antialiasing, here 40000 points on 500 keys.
        if (n < width || antialiased) {
            QCOMPARE(ours, stock);
            return;
        }
        const QVector<QPair<int, int>> a = curveSpans(stock);
        const QVector<QPair<int, int>> b = curveSpans(ours);
        // The curve must appear in exactly the same image columns, so a gap that shows in one
        // image can't be closed in the other.
        for (int x = 0; x < a.size(); ++x)
            QCOMPARE(b.at(x).first < 0, a.at(x).first < 0);
        int differ = 0;
        int curve = 0;
        for (int y = 0; y < stock.height(); ++y)
            for (int x = 0; x < stock.width(); ++x) {
                // Only pure blue pixels of the stock image count as curve, while a difference
                // counts anywhere. A pixel moved by one column can thus count twice, once where it
                // was and once where it went.
                curve += stock.pixelColor(x, y) == QColor(Qt::blue);
                differ += stock.pixel(x, y) != ours.pixel(x, y);
            }
        // At most one differing pixel per 20 curve pixels, or 5 percent: 6000 curve pixels allow
        // 300.
        QVERIFY2(differ * 20 <= curve, qPrintable(QString("%1 of %2 pixels differ").arg(differ).arg(curve)));

        QCustomPlot plot;
        auto *probe = new ProbeCurve(plot.xAxis, plot.yAxis);
        probe->setAntialiased(false);
        probe->data()->set(data, true);
        plot.xAxis->setRange(10.0, 10.0 + width);
        plot.resize(width, 300);
        // The replot lays out the axis rect, whose width sets both the key-to-pixel scale and the
        // column count below.
        plot.replot();
        QVector<QCPGraphData> line;
        probe->getOptimizedLineData(&line, probe->data()->constBegin(), probe->data()->constEnd());
        // An axis rect w pixels wide has w + 1 whole pixel positions when both borders count.
        const int columns = plot.axisRect()->width() + 1;
        // Gaps get an allowance on top of four points per column: one every 997 points makes 40
        // gaps in 40000, so 80 more points.
        QVERIFY2(line.size() <= 4 * columns + 2 * gapKeys(data).size(), qPrintable(QString::number(line.size())));
    }
};

AXW_TEST_CLASS(TestTimeGraphCurve)
#include "tst_timegraphcurve.moc"
