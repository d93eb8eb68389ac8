/*
 * Checks the appearance settings of a graph: the defaults after loading an empty object, what
 * partial or unknown JSON does to nested settings, how styles reach QCustomPlot items, and how a
 * change deep in the tree is reported at the top. The settings are built directly under a plain
 * configuration root, so no graph or editor takes part.
 */
#include "tests/common/axwtest.h"
#include "hl/config/hlconfig.h"
#include "hl/dataview/model/hlconfiggraphappear.h"
#include "tests/common/axwtestjson.h"

#include <QSignalSpy>

#include <qcustomplot.h>

using AxwTest::parseJson;
using AxwTest::saved;

class TestGraphAppear : public QObject
{
    Q_OBJECT
private slots:
    void emptyObjectLoadsDefaults()
    {
        // Declared first so that it outlives the settings created with it, as locals are destroyed
        // in reverse order.
        HLConfig root;
        HLConfigGraphAppear appear(&root);
        AcqError err;
        appear.load(QJsonObject(), err);
        QVERIFY(err.isSuccess());
        QVERIFY(!appear.title()->isVisible());
        QVERIFY(appear.legend()->isVisible());
        QVERIFY(!appear.legend()->showValues());
        const HLConfigGraphAxisAppear *axis = appear.baseAxis();
        QVERIFY(axis->grid()->isVisible());
        QCOMPARE(axis->grid()->pen()->params().color().colorName(), QString("#c8c8c8"));
        // Styles are compared by address here and below: equal means the very same shared object,
        // not a copy that looks alike.
        QCOMPARE(&axis->grid()->pen()->params().lineStyle(), &HLConfigLineStyles::dot());
        QVERIFY(!axis->grid()->isSubgridVisible());
        QCOMPARE(axis->ticks()->innerLength(), 5);
        QCOMPARE(axis->ticks()->outerLength(), 0);
        QCOMPARE(axis->subticks()->innerLength(), 2);
        QCOMPARE(&axis->tickLabels()->side(), &HLConfigGraphAxisTickLabelSides::outside());
        QCOMPARE(axis->tickLabels()->rotation(), 0.0);
        // By default the base line has an arrow at its upper end and nothing at its lower one.
        QCOMPARE(&axis->baseLine()->line()->upper()->style(), &HLConfigGraphLineEndingStyles::lineArrow());
        QCOMPARE(&axis->baseLine()->line()->lower()->style(), &HLConfigGraphLineEndingStyles::none());
        QVERIFY(appear.loadIndication()->isVisible());
        QCOMPARE(appear.loadIndication()->displayDelay(), 300);
        QCOMPARE(appear.loadIndication()->textStyle()->font().qtFont().pointSizeF(), 24.0);
        QCOMPARE(appear.background()->axisRectDisabled()->brush().color().colorName(), QString("#f5f5f5"));
        // The defaults differ by owner: the values box of the tracer hides its title, that of the
        // marker shows it.
        QVERIFY(!appear.tracer()->cursor()->valuesRect()->title()->isVisible());
        QVERIFY(appear.marker()->cursor()->valuesRect()->title()->isVisible());
        QVERIFY(appear.meas()->valuesRect()->title()->textStyle()->font().qtFont().underline());
        QCOMPARE(&appear.meas()->line()->lower()->style(), &HLConfigGraphLineEndingStyles::lineArrow());

        HLConfigGraphAppear again(&root);
        // Loading the saved defaults and saving again must give the same JSON, so no default is
        // lost or altered on the way.
        again.load(saved(appear), err);
        QCOMPARE(saved(again), saved(appear));
    }

    // Values are set before loading so that the result shows whether a missing or unknown entry
    // keeps the current value or brings back the default.
    void nestedObjects()
    {
        HLConfig root;
        HLConfigGraphAxisGridAppear grid(&root);
        AcqError err;
        grid.setSubgridVisible(true);
        // The empty "Subgrid" object says nothing about visibility, so the true set above stays,
        // while "IsVisible" is read as false.
        grid.load(parseJson("{\"IsVisible\": false, \"Subgrid\": {}}"), err);
        QVERIFY(!grid.isVisible());
        QVERIFY(grid.isSubgridVisible());

        HLConfigGraphLineAppear line(&root, false, HLConfigGraphLineEndingStyles::lineArrow());
        line.upper()->setWidth(3);
        line.load(parseJson("{\"LineEnding\": {\"Upper\": {\"Style\": \"arrow\"}, "
                            "\"Lower\": {\"Style\": \"lineend_disc\"}}}"),
                  err);
        QCOMPARE(&line.upper()->style(), &HLConfigGraphLineEndingStyles::lineArrow());
        // The width was set to 3 and the JSON names none, yet the load brings it to 8. Unlike the
        // subgrid flag, a missing width here does not keep the current value.
        QCOMPARE(line.upper()->width(), 8.0);
        QCOMPARE(line.upper()->length(), 10.0);
        // The lower end of this line takes no ending from "lineend_disc", and saving it writes no
        // "Lower" entry either.
        QCOMPARE(&line.lower()->style(), &HLConfigGraphLineEndingStyles::none());
        const QJsonObject ending = saved(line).value("LineEnding").toObject();
        QVERIFY(ending.contains("Upper"));
        QVERIFY(!ending.contains("Lower"));

        HLConfigGraphAxisTickLabelAppear labels(&root);
        labels.load(parseJson("{\"Side\": \"Inside\"}"), err);
        // "Inside" is not a key the side is stored under, so the labels stay outside;
        // "axis_side_in" below is accepted.
        QCOMPARE(&labels.side(), &HLConfigGraphAxisTickLabelSides::outside());
        labels.load(parseJson("{\"Side\": \"axis_side_in\"}"), err);
        QCOMPARE(labels.side().qcpSide(), 0);

        HLConfigGraphTracePointAppear point(&root);
        // Plus is set first to tell a fallback from an untouched value: after loading
        // "tracept_star" the style is the filled circle, not plus.
        point.setStyle(HLConfigGraphTracePointStyles::plus());
        point.load(parseJson("{\"Style\": \"tracept_star\"}"), err);
        QCOMPARE(&point.style(), &HLConfigGraphTracePointStyles::filledCircle());

        HLConfigGraphBackgroundAppear background(&root);
        background.axisRectEnabled()->setBgColor(HLConfigBrush(HLConfigColor(QColor(Qt::red))));
        // An empty "AxisRect" leaves the red brush set just before.
        background.load(parseJson("{\"AxisRect\": {}}"), err);
        QCOMPARE(background.axisRectEnabled()->brush().color().colorName(), QString("#ff0000"));
    }

    void appliedToThePlot()
    {
        // The styles carry the plot library's enum values as plain integers, so the casts compare
        // them with the enumerators they must match.
        QCOMPARE(HLConfigGraphLineEndingStyles::skewedBar().qcpStyle(), int(QCPLineEnding::esSkewedBar));
        QCOMPARE(HLConfigGraphTracePointStyles::filledSquare().qcpStyle(), int(QCPItemTracer::tsSquare));
        QCOMPARE(HLConfigGraphAxisTickLabelSides::inside().qcpSide(), int(QCPAxis::lsInside));

        HLConfig root;
        HLConfigGraphMeasAppear meas(&root);
        meas.line()->lower()->setInverse(true);
        meas.line()->pen()->params().setColor(HLConfigColor(QColor(Qt::red)));
        QCustomPlot plot;
        // The plot takes ownership of items created on it, so neither this line nor the tracer
        // below is deleted here.
        auto *line = new QCPItemLine(&plot);
        meas.line()->applyToLine(line);
        // The upper end of the line becomes the item's head and the lower end its tail.
        QCOMPARE(line->head().style(), QCPLineEnding::esLineArrow);
        QVERIFY(line->tail().inverted());
        QCOMPARE(line->pen().color(), QColor(Qt::red));

        HLConfigGraphTracePointAppear point(&root);
        auto *tracer = new QCPItemTracer(&plot);
        point.applyToTracer(tracer);
        QCOMPARE(tracer->style(), QCPItemTracer::tsCircle);
        QCOMPARE(tracer->brush().style(), Qt::SolidPattern);
        QCOMPARE(tracer->size(), 6.0);
        // Both styles draw a circle and differ in the brush. Applying the second to the same
        // tracer shows that the solid fill left by the first is cleared.
        point.setStyle(HLConfigGraphTracePointStyles::circle());
        point.applyToTracer(tracer);
        QCOMPARE(tracer->brush().style(), Qt::NoBrush);
    }

    void changesReachTheGraph()
    {
        HLConfig root;
        HLConfigGraphAppear appear(&root);
        QSignalSpy spy(&appear, &HLStoredObject::modified);
        appear.tracer()->cursor()->linePen()->params().setLineWidth(2);
        QCOMPARE(spy.count(), 1);
        // 5 is already the default inner length, so setting it again must not count as a change.
        appear.baseAxis()->ticks()->setInnerLength(5);
        QCOMPARE(spy.count(), 1);
        appear.meas()->line()->lower()->setInverse(true);
        QCOMPARE(spy.count(), 2);
    }
};
AXW_TEST_CLASS(TestGraphAppear)

#include "tst_graphappear.moc"
