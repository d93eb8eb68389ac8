#include "hl/dataview/plot/hlgraphcurve.h"
#include "tests/common/axwtest.h"

#include <QImage>
#include <QPixmap>

#include <cmath>
#include <limits>
#include <random>

namespace {
const double gapValue = std::numeric_limits<double>::quiet_NaN();
const QColor curveColor(0, 0, 255);
constexpr int plotWidth = 500;
constexpr int plotHeight = 300;

// n points of a signal over keys [0, 100): a gap every gapEvery points.
QVector<QCPGraphData> makeData(const QString &kind, int n, int gapEvery)
{
    std::mt19937 gen(quint32(n + gapEvery));
    std::normal_distribution<double> noise;
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    QVector<QCPGraphData> data;
    double walk = 0.0;
    bool state = false;
    for (int i = 0; i < n; ++i) {
        const double key = 100.0 * i / n;
        if (gapEvery > 0 && i % gapEvery == gapEvery - 1) {
            data.append(QCPGraphData(key, gapValue));
            continue;
        }
        if (kind == "steps") {
            // Edges as the discrete curves give them: the old state just before the new one.
            if (uniform(gen) < 0.05) {
                data.append(QCPGraphData(key - 1e-9, state ? 1.0 : 0.0));
                state = !state;
            }
            data.append(QCPGraphData(key, state ? 1.0 : 0.0));
        } else if (kind == "sine") {
            data.append(QCPGraphData(key, std::sin(key * 2.0) + 0.05 * noise(gen)));
        } else if (kind == "slope") {
            data.append(QCPGraphData(key, key / 130.0));
        } else if (kind == "flat") {
            data.append(QCPGraphData(key, 0.37));
        } else if (kind == "spikes") {
            // Far outside the value range now and then: cut at the axis rectangle.
            data.append(QCPGraphData(key, i % 97 == 0 ? 1e12 * (i % 2 ? 1 : -1) : noise(gen) * 0.2));
        } else {
            walk += noise(gen) * 0.05;
            data.append(QCPGraphData(key, kind == "walk" ? walk : noise(gen) * 0.3));
        }
    }
    return data;
}

enum class Target { Image, Pixmap };

struct Look
{
    QPen pen = QPen(curveColor, 1);
    bool antialiased = false;
    bool reversed = false;
};

// The data drawn by a stock graph or our curve in a plot on white, into a premultiplied image or a pixmap.
QImage drawn(const QVector<QCPGraphData> &data, bool ours, Target target, const Look &look)
{
    QCustomPlot plot;
    QCPGraph *graph = ours ? new HLGraphCurve(plot.xAxis, plot.yAxis) : new QCPGraph(plot.xAxis, plot.yAxis);
    graph->setAdaptiveSampling(false);
    graph->setAntialiased(look.antialiased);
    graph->setPen(look.pen);
    graph->data()->set(data, true);
    plot.xAxis->setRange(0.0, 100.0);
    plot.xAxis->setRangeReversed(look.reversed);
    plot.yAxis->setRange(-1.3, 1.3);
    plot.resize(plotWidth, plotHeight);
    QImage image(plotWidth, plotHeight, QImage::Format_ARGB32_Premultiplied);
    if (target == Target::Image) {
        image.fill(Qt::white);
        QCPPainter painter(&image);
        plot.toPainter(&painter, plotWidth, plotHeight);
    } else {
        QPixmap pixmap(plotWidth, plotHeight);
        pixmap.fill(Qt::white);
        {
            QCPPainter painter(&pixmap);
            plot.toPainter(&painter, plotWidth, plotHeight);
        }
        image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return image;
}

// Per image column: the topmost and the lowest row of the curve's colour (-1, -1 where it is absent).
QVector<QPair<int, int>> columnExtents(const QImage &image, const QColor &color)
{
    QVector<QPair<int, int>> spans(image.width(), {-1, -1});
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y) == color) {
                if (spans[x].first < 0)
                    spans[x].first = y;
                spans[x].second = y;
            }
    return spans;
}

// Columns whose extent in one picture is not that of the other within a pixel: a column's topmost and lowest row
// lie within a row of the other picture's rows in the same or a neighbouring column (where a steep segment crosses
// from one column into the next, its rows may fall on either side).
QStringList extentDifferences(const QImage &stock, const QImage &ours, const QColor &color)
{
    const QVector<QPair<int, int>> a = columnExtents(stock, color);
    const QVector<QPair<int, int>> b = columnExtents(ours, color);
    QStringList out;
    const auto near = [](const QVector<QPair<int, int>> &other, int x, int row) {
        for (int n = std::max(0, x - 1); n <= std::min(int(other.size()) - 1, x + 1); ++n)
            if (other[n].first >= 0 && row >= other[n].first - 1 && row <= other[n].second + 1)
                return true;
        return false;
    };
    for (int x = 0; x < a.size(); ++x) {
        const bool ok = (a[x].first < 0 || (near(b, x, a[x].first) && near(b, x, a[x].second))) &&
                        (b[x].first < 0 || (near(a, x, b[x].first) && near(a, x, b[x].second)));
        if (!ok)
            out << QStringLiteral("column %1: %2..%3 drawn as %4..%5")
                       .arg(x)
                       .arg(a[x].first)
                       .arg(a[x].second)
                       .arg(b[x].first)
                       .arg(b[x].second);
    }
    return out;
}
} // namespace

class TestGraphCurve : public QObject
{
    Q_OBJECT
private slots:
    // Drawn aliased with a thin solid pen, directly into a premultiplied image or as the reduced polyline on a
    // pixmap, the curve covers in every pixel column what the stock graph covers, within a pixel.
    void sameColumns_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("gapEvery");
        QTest::addColumn<bool>("reversed");
        QTest::newRow("dense noise") << "noise" << 40000 << 0 << false;
        QTest::newRow("dense sine") << "sine" << 40000 << 0 << false;
        QTest::newRow("dense walk, gaps") << "walk" << 40000 << 997 << false;
        QTest::newRow("gap in every column") << "noise" << 20000 << 41 << false;
        QTest::newRow("steps") << "steps" << 30000 << 0 << false;
        QTest::newRow("reversed key axis") << "walk" << 20000 << 501 << true;
        QTest::newRow("spikes far outside") << "spikes" << 10000 << 0 << false;
        QTest::newRow("sparse sine") << "sine" << 300 << 0 << false;
        QTest::newRow("sparse, lone points") << "walk" << 400 << 3 << false;
        QTest::newRow("shallow slope") << "slope" << 40 << 0 << false;
        QTest::newRow("flat") << "flat" << 5000 << 0 << false;
        QTest::newRow("one point") << "noise" << 1 << 0 << false;
    }
    void sameColumns()
    {
        QFETCH(QString, kind);
        QFETCH(int, n);
        QFETCH(int, gapEvery);
        QFETCH(bool, reversed);
        const QVector<QCPGraphData> data = makeData(kind, n, gapEvery);
        Look look;
        look.reversed = reversed;
        for (Target target : {Target::Image, Target::Pixmap}) {
            const QImage stock = drawn(data, false, target, look);
            const QImage ours = drawn(data, true, target, look);
            const QStringList differ = extentDifferences(stock, ours, curveColor);
            QVERIFY2(differ.isEmpty(), qPrintable(QStringLiteral("%1 on the %2: %3")
                                                      .arg(differ.size())
                                                      .arg(target == Target::Image ? "image" : "pixmap")
                                                      .arg(differ.mid(0, 5).join("; "))));
        }
    }

    // A pen the fast paths do not draw as it stands (antialiased, wide, dashed) and one of a translucent colour on
    // the premultiplied image (reduced polyline, blended by the painter).
    void otherPens_data()
    {
        QTest::addColumn<QPen>("pen");
        QTest::addColumn<bool>("antialiased");
        QTest::addColumn<bool>("identical");
        QTest::newRow("antialiased") << QPen(curveColor, 1) << true << true;
        QTest::newRow("wide") << QPen(curveColor, 3) << false << true;
        QTest::newRow("dashed") << QPen(curveColor, 1, Qt::DashLine) << false << true;
        QTest::newRow("translucent") << QPen(QColor(0, 0, 255, 128), 1) << false << false;
    }
    void otherPens()
    {
        QFETCH(QPen, pen);
        QFETCH(bool, antialiased);
        QFETCH(bool, identical);
        const QVector<QCPGraphData> data = makeData("walk", 20000, 997);
        Look look;
        look.pen = pen;
        look.antialiased = antialiased;
        const QImage stock = drawn(data, false, Target::Image, look);
        const QImage ours = drawn(data, true, Target::Image, look);
        if (identical) {
            QCOMPARE(ours, stock);
            return;
        }
        // The stock line blends where its segments overlap; the reduced one where fewer do: same columns.
        QImage a = stock;
        QImage b = ours;
        for (QImage *img : {&a, &b})
            for (int y = 0; y < img->height(); ++y)
                for (int x = 0; x < img->width(); ++x) {
                    const QColor c = img->pixelColor(x, y);
                    if (c.blue() > 200 && c.red() < 200 && c.green() < 200 && c.red() == c.green())
                        img->setPixelColor(x, y, curveColor);
                }
        const QStringList differ = extentDifferences(a, b, curveColor);
        QVERIFY2(differ.isEmpty(), qPrintable(differ.mid(0, 5).join("; ")));
    }

    // Of a dense line, at most four points per pixel column remain, points of the column, with its first and last
    // point, its lowest and highest one; every gap stays.
    void reduce()
    {
        QVector<QPointF> line;
        std::mt19937 gen(7);
        std::normal_distribution<double> noise;
        for (int i = 0; i < 20000; ++i)
            line << (i % 613 == 0 ? QPointF(gapValue, gapValue) : QPointF(10.0 + i * 0.01, 100.0 + 30.0 * noise(gen)));
        QVector<QPointF> out;
        hlReducePolylineToColumns(line.constData(), line.size(), out);
        QVERIFY(out.size() < line.size() / 4);
        // Runs: (column, segment) -> points.
        const auto runs = [](const QVector<QPointF> &points) {
            QVector<QVector<QPointF>> result;
            double column = gapValue;
            bool broken = true;
            for (const QPointF &p : points) {
                if (std::isnan(p.x())) {
                    broken = true;
                    continue;
                }
                if (broken || std::floor(p.x()) != column)
                    result.append(QVector<QPointF>());
                broken = false;
                column = std::floor(p.x());
                result.last().append(p);
            }
            return result;
        };
        const auto full = runs(line);
        const auto kept = runs(out);
        QCOMPARE(kept.size(), full.size());
        const auto lessY = [](const QPointF &a, const QPointF &b) { return a.y() < b.y(); };
        for (int i = 0; i < full.size(); ++i) {
            QVERIFY(kept[i].size() <= 4);
            for (const QPointF &p : qAsConst(kept[i]))
                QVERIFY(full[i].contains(p));
            QCOMPARE(kept[i].first(), full[i].first());
            QCOMPARE(kept[i].last(), full[i].last());
            QCOMPARE(std::min_element(kept[i].begin(), kept[i].end(), lessY)->y(),
                     std::min_element(full[i].begin(), full[i].end(), lessY)->y());
            QCOMPARE(std::max_element(kept[i].begin(), kept[i].end(), lessY)->y(),
                     std::max_element(full[i].begin(), full[i].end(), lessY)->y());
        }
    }
};

AXW_TEST_CLASS(TestGraphCurve)
#include "tst_graphcurve.moc"
