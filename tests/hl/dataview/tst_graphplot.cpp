/*
 * Checks the graph plot that extends QCustomPlot: its paint buffers, layout, legend, background,
 * load indication and axes, and the mapping between times and plot keys. Most painting tests draw
 * one scene in two ways, by the plot's own path and by a stock replot, a stock plot or a freshly
 * built one, and compare the pictures. PlotFixture supplies the configuration; the plot is then
 * laid out with setupLayout(), given its look with applyBackground() and filled by
 * createChannels(), in that order. The remaining tests read back the plot's objects or the calls
 * that TstPlot records.
 */
#include "hl/dataview/model/hlconfiggraphvalueaxes.h"
#include "hl/dataview/plot/hlgraphaxis.h"
#include "hl/dataview/plot/hlgraphitemrect.h"
#include "hl/dataview/plot/hlplottimekeyproducer.h"
#include "hl/dataview/runtime/hldataviewvisualitem.h"
#include "hl/config/values/hlconfigdatadisplayformatreal.h"
#include "hl/config/values/hlconfigrealvalueformattypes.h"
#include "tests/common/axwtest.h"
#include "tests/hl/dataview/graphtestkinds.h"

#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>

#include <cmath>
#include <limits>

namespace {
// A graph of three channels on the default data view, with the look a test sets before building the plot.
struct PlotFixture
{
    // The element is made on the fixture's layout and the graph on the element; setElementConfig()
    // then joins the two.
    explicit PlotFixture(int channels = 3)
        : f(channels)
        , element(new HLConfigDataviewLayoutElement(f.layout, "G"))
        , graph(new TstGraph(element, f.input))
    {
        element->setElementConfig(graph);
    }
    // Deletes the element while f, whose layout it stands on, still exists. The graph was handed
    // to the element and is not deleted here.
    ~PlotFixture() { delete element; }
    HLConfigGraphAppear *look() const { return graph->appear(); }

    // Declared before the pointers because their initializers use its layout and input.
    TstGraphFixture f;
    HLConfigDataviewLayoutElement *element;
    TstGraph *graph;
};

// Logs its name on each notification, so a test can check the order as well as the number of
// calls. The list is held by reference and must outlive the item.
class SizeItem : public HLDataviewSizeDepItem
{
public:
    SizeItem(QStringList &calls, const QString &name)
        : m_calls(calls)
        , m_name(name)
    {}
    void sizeChanged() override { m_calls << m_name; }

private:
    QStringList &m_calls;
    QString m_name;
};

// A selection rectangle dragged from a test.
class DragRect : public QCPSelectionRect
{
public:
    using QCPSelectionRect::QCPSelectionRect;
    // Feeds a press and a move straight to the rectangle, bypassing the plot's mouse handling. The
    // subclass is needed because these handlers are protected. Without a release the rectangle
    // stays active, so it can be examined while shown.
    void drag(const QPoint &from, const QPoint &to)
    {
        QMouseEvent press(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        startSelection(&press);
        QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        moveSelection(&move);
    }
    void release(const QPoint &at)
    {
        QMouseEvent release(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        endSelection(&release);
    }
};

// 200 points with keys from 0 to 9.95. The keys ascend, which the last argument of setData()
// promises, so the graph need not sort them. Different phases make curves that can be told apart.
void fillSine(QCPGraph *graph, double phase)
{
    QVector<double> keys, values;
    for (int i = 0; i < 200; ++i) {
        keys << i * 0.05;
        values << std::sin(i * 0.05 + phase);
    }
    graph->setData(keys, values, true);
}

// The fixture's graph laid out on plot over its background, a sine on each channel over 0 to 10.
void plotSines(PlotFixture &fx, TstPlot &plot)
{
    // The layout comes first because createChannels() puts its items into the legend made there.
    plot.setupLayout(*fx.graph);
    plot.applyBackground(fx.look());
    plot.createChannels(*fx.graph);
    plot.xAxis->setRange(0, 10);
    // A little more than the sine's -1 to 1, so the peaks do not touch the edge.
    plot.yAxis->setRange(-1.2, 1.2);
    for (int i = 0; i < plot.graphCount(); ++i)
        fillSine(plot.graph(i), i);
}

// grab() runs the widget's paint, which for a plot copies its buffers. A test that changed data
// must therefore replot first, or it gets the earlier picture.
QImage picture(QWidget *widget)
{
    return widget->grab().toImage();
}
} // namespace

class TestGraphPlot : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    // Draws the buffers as a stock replot does, without a repaint; the next paint shows the same picture.
    void replotBuffersOnly()
    {
        PlotFixture fx;
        fx.graph->title()->text()->setText("Pressures");
        fx.look()->title()->setVisible(true);
        TstPlot plot;
        plot.setupLayout(*fx.graph);
        plot.applyBackground(fx.look());
        plot.createChannels(*fx.graph);
        plot.xAxis->setRange(0, 10);
        plot.yAxis->setRange(-1.2, 1.2);
        // Owned by the plot. It stands on the upper layer, which has a buffer of its own, so the
        // test covers more than the buffer with the curves.
        auto *marker = new QCPItemText(&plot);
        marker->setLayer(plot.upperLayer());
        marker->position->setCoords(5, 0);
        marker->setText("upper");
        for (int i = 0; i < plot.graphCount(); ++i)
            fillSine(plot.graph(i), i);
        plot.resize(480, 320);
        plot.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plot));
        plot.replot(QCustomPlot::rpImmediateRefresh);
        const QImage before = picture(&plot);

        // Both the curves and the marker change, so a buffer that was not redrawn would show in
        // the comparison below.
        for (int i = 0; i < plot.graphCount(); ++i)
            fillSine(plot.graph(i), i + 1.5);
        marker->position->setCoords(2, 0.5);
        // Created once the window is exposed and painted, so the paints of showing it are not
        // counted.
        PaintCounter counter(&plot);
        QSignalSpy beforeReplot(&plot, &QCustomPlot::beforeReplot);
        QSignalSpy afterReplot(&plot, &QCustomPlot::afterReplot);
        plot.replotBuffers();
        // Gives a repaint that was only queued the time to arrive, so that a count of zero means
        // none was asked for.
        QTest::qWait(50);
        QCOMPARE(counter.paints, 0);
        QCOMPARE(beforeReplot.count(), 1);
        QCOMPARE(afterReplot.count(), 1);

        plot.repaint();
        const QImage buffered = picture(&plot);
        QVERIFY(buffered != before);
        // The data is unchanged since the buffers were drawn, so a full stock replot must give the
        // same picture.
        plot.replot(QCustomPlot::rpImmediateRefresh);
        QCOMPARE(picture(&plot), buffered);
    }

    // The paint buffers are premultiplied images, stock replots included, the first one filled with the plot's
    // background; a buffer whose layers show nothing is left out of the paint until one of them shows something
    // again, even when only that layer is replotted.
    void paintBuffers()
    {
        PlotFixture fx;
        TstPlot plot;
        plotSines(fx, plot);
        auto *marker = new QCPItemRect(&plot);
        marker->setLayer(plot.upperLayer());
        marker->topLeft->setCoords(2, 1);
        marker->bottomRight->setCoords(4, -1);
        marker->setBrush(QBrush(Qt::red));
        // Hidden at first, so the upper layer has nothing to show and the first picture is the
        // reference for the later ones.
        marker->setVisible(false);
        // Set after applyBackground() and so replaces its brush. The unusual colour is easy to
        // recognise in a pixel.
        plot.setBackground(QBrush(QColor(10, 200, 30)));
        plot.resize(480, 320);
        plot.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plot));
        plot.replot(QCustomPlot::rpImmediateRefresh);
        // The upper layer and the overlay are buffered and have one buffer each; the layers below
        // share the first.
        QCOMPARE(plot.paintBuffers().size(), 3);
        QVERIFY(dynamic_cast<HLGraphPaintBuffer *>(plot.paintBuffers().first().data())->baseFilled());
        for (const auto &buffer : plot.paintBuffers()) {
            auto *image = dynamic_cast<HLGraphPaintBuffer *>(buffer.data());
            QVERIFY(image);
            QCOMPARE(image->image().format(), QImage::Format_ARGB32_Premultiplied);
            QCOMPARE(image->image().size(), plot.size());
        }
        const QImage hidden = picture(&plot);
        QCOMPARE(hidden.pixelColor(0, 0), QColor(10, 200, 30));
        // The idle selection rectangle on the overlay leaves its buffer out; a dragged one is shown.
        auto *overlay = dynamic_cast<HLGraphPaintBuffer *>(plot.paintBuffers().last().data());
        QCOMPARE(plot.selectionRect()->layer(), plot.layer("overlay"));
        QVERIFY(!overlay->isShown());
        auto *drag = new DragRect(&plot);
        // The plot takes ownership of the new rectangle and deletes the previous one.
        plot.setSelectionRect(drag);
        // A new layerable starts on the current layer, so it has to be moved to the overlay
        // explicitly.
        drag->setLayer(QStringLiteral("overlay"));
        drag->drag(QPoint(50, 50), QPoint(200, 150));
        plot.repaint();
        QVERIFY(overlay->isShown());
        QVERIFY(picture(&plot) != hidden);
        drag->release(QPoint(200, 150));
        plot.repaint();
        QVERIFY(!overlay->isShown());
        QCOMPARE(picture(&plot), hidden);

        marker->setVisible(true);
        // Replots this layer alone; its buffer must return to the paint without a replot of the
        // whole plot.
        plot.upperLayer()->replot();
        plot.repaint();
        const QImage shown = picture(&plot);
        // The point (3, 0) is the centre of the marker, which spans 2 to 4 and 1 to -1.
        QCOMPARE(shown.pixelColor(plot.xAxis->coordToPixel(3), plot.yAxis->coordToPixel(0)), QColor(Qt::red));
        marker->setVisible(false);
        plot.upperLayer()->replot();
        plot.repaint();
        QCOMPARE(picture(&plot), hidden);
    }

    // What a part of a layer replotted shows on screen is the whole plot's picture: under an opaque box of a layer
    // above, the buffers below are not drawn; where the box was, or once it is hidden or translucent, they are.
    void partPaintUnderOpaqueBox()
    {
        PlotFixture fx;
        TstPlot plot;
        plotSines(fx, plot);
        auto *box = new HLGraphItemRect(&plot);
        box->setLayer(plot.upperLayer());
        box->setRadius(4);
        box->setBrush(QBrush(QColor(200, 200, 200)));
        // The half transparent border must not count as opaque, which the expected region below
        // relies on.
        box->setPen(QPen(QColor(0, 0, 0, 128), 2));
        // Absolute positions are in pixels, so the box does not depend on the axis ranges.
        for (QCPItemPosition *p : {box->topLeft, box->bottomRight})
            p->setType(QCPItemPosition::ptAbsolute);
        box->topLeft->setCoords(60.5, 50.5);
        box->bottomRight->setCoords(180.5, 170.5);
        plot.resize(480, 320);
        plot.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plot));
        plot.replot(QCustomPlot::rpImmediateRefresh);
        // The buffers are in paint order: the shared one, the upper layer's and the overlay's.
        auto *upper = dynamic_cast<HLGraphPaintBuffer *>(plot.paintBuffers().at(1).data());
        QVERIFY(upper);
        // The region lies inside the box by the radius 4 plus half the pen width 1, in whole
        // pixels. On the left 60.5 + 5 = 65.5 gives 66; on the right 180.5 - 5 = 175.5 makes 174
        // the last full pixel.
        QCOMPARE(upper->opaqueRegion().boundingRect(), QRect(QPoint(66, 56), QPoint(174, 164)));

        // screen takes what the partial paints have left on the display, and whole paints
        // everything again. They agree only if no stale pixel remains. The common format removes
        // differences that are not in the colours.
        const auto screen = [&plot] {
            return plot.screen()->grabWindow(plot.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        };
        const auto whole = [&plot] { return plot.grab().toImage().convertToFormat(QImage::Format_RGB32); };
        const auto moveTo = [&](double x, double y) {
            // The bounds are taken before the move, and the old and new areas are replotted
            // together. With the new area alone, the box would remain on screen at its old place
            // as well.
            const QRect before = box->drawnBounds();
            box->topLeft->setCoords(x, y);
            box->bottomRight->setCoords(x + 120, y + 120);
            plot.replotLayerPart(plot.upperLayer(), QRegion(before) + box->drawnBounds());
        };
        // Retried because the window system shows a paint some time after it was made.
        QTRY_COMPARE_WITH_TIMEOUT(screen(), whole(), 60000);
        moveTo(100.5, 80.5);
        QVERIFY(upper->opaqueRegion().boundingRect().left() > 100);
        QTRY_COMPARE_WITH_TIMEOUT(screen(), whole(), 60000);
        moveTo(300.5, 150.5);
        QTRY_COMPARE_WITH_TIMEOUT(screen(), whole(), 60000);
        // Through a translucent brush the curves below show, so the box must no longer keep their
        // buffer from being drawn.
        box->setBrush(QBrush(QColor(200, 200, 200, 100)));
        moveTo(250.5, 40.5);
        QVERIFY(upper->opaqueRegion().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(screen(), whole(), 60000);
        box->setBrush(QBrush(QColor(200, 200, 200)));
        moveTo(200.5, 60.5);
        QVERIFY(!upper->opaqueRegion().isEmpty());
        // Hiding changes no coordinates, so the whole layer is replotted here instead of a part.
        box->setVisible(false);
        plot.upperLayer()->replot();
        QVERIFY(upper->opaqueRegion().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(screen(), whole(), 60000);
    }

    // Shown on screen, the plot's picture is the stock plot's of the same aliased curves, over an opaque background
    // (its buffer copied as it stands) and over a translucent one (blended).
    void pictureAsStock_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("axisRect");
        QTest::newRow("opaque") << QColor(250, 240, 200) << QColor(Qt::white);
        // The invalid colour stands for no fill; make() turns it into an empty brush.
        QTest::newRow("opaque, no axis rectangle fill") << QColor(20, 40, 60) << QColor();
        QTest::newRow("translucent") << QColor(200, 30, 30, 90) << QColor(30, 30, 200, 120);
    }
    void pictureAsStock()
    {
        QFETCH(QColor, background);
        QFETCH(QColor, axisRect);
        // Takes the base class, so both plots get the same scene by the same calls.
        const auto make = [&](QCustomPlot &plot) {
            plot.setBackground(QBrush(background));
            plot.axisRect()->setBackground(axisRect.isValid() ? QBrush(axisRect) : QBrush());
            for (int i = 0; i < 3; ++i) {
                QCPGraph *graph = plot.addGraph();
                graph->setPen(QPen(QColor::fromHsv(i * 90, 255, 200)));
                // Antialiased edges blended onto a transparent buffer round otherwise than onto the background.
                graph->setAntialiased(false);
                fillSine(graph, i);
            }
            plot.xAxis->setRange(0, 10);
            plot.yAxis->setRange(-1.2, 1.2);
            plot.resize(400, 260);
            plot.show();
        };
        // Both plots are children of one window, the stock one below the other, so they are shown
        // under the same conditions.
        QWidget window;
        auto *ours = new TstPlot;
        auto *stock = new QCustomPlot;
        ours->setParent(&window);
        stock->setParent(&window);
        make(*ours);
        make(*stock);
        stock->move(0, 300);
        window.resize(400, 560);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // This plot draws its buffers by its own path and is then painted, while the stock plot
        // does its usual replot.
        ours->replotBuffers();
        ours->repaint();
        stock->replot(QCustomPlot::rpImmediateRefresh);
        const QImage a = picture(ours);
        // Two empty pictures would also be equal, so the size is checked first.
        QCOMPARE(a.size(), QSize(400, 260));
        QCOMPARE(a, picture(stock));
    }

    // The first buffer is cleared only around an axis rectangle that its opaque background fills; when the
    // rectangle shrinks, the part it left is cleared again.
    void firstBufferAroundAxisRect()
    {
        // Automatic margins are off, so the axis rectangle is exactly the plot less the given
        // margin. With 20 it starts at (20, 20).
        const auto make = [](TstPlot &plot, int margin) {
            plot.setBackground(QBrush(QColor(230, 230, 250)));
            plot.axisRect()->setBackground(QBrush(Qt::yellow));
            plot.axisRect()->setAutoMargins(QCP::msNone);
            plot.axisRect()->setMargins(QMargins(margin, margin, margin, margin));
            plot.resize(300, 200);
        };
        TstPlot shrunk;
        make(shrunk, 20);
        shrunk.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shrunk));
        shrunk.replotBuffers();
        // The rectangle now starts at (60, 60). The pixel (30, 30) was inside it before and is
        // outside now, so it would still be yellow if that part were not cleared.
        shrunk.axisRect()->setMargins(QMargins(60, 60, 60, 60));
        shrunk.replotBuffers();
        shrunk.repaint();
        // A plot that never had the larger rectangle gives the picture to expect.
        TstPlot fresh;
        make(fresh, 60);
        fresh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fresh));
        fresh.replotBuffers();
        fresh.repaint();
        // The local name hides the function, so the call is qualified.
        const QImage picture = ::picture(&shrunk);
        QCOMPARE(picture.pixelColor(30, 30), QColor(230, 230, 250));
        QCOMPARE(picture, ::picture(&fresh));
    }

    // A channel's legend item measures its text once, and again after a rename, a font or an icon size change:
    // always the stock item's size.
    void legendItemSize()
    {
        QCustomPlot plot;
        QCPGraph *graph = plot.addGraph();
        graph->setName("Pressure");
        // Both items belong to the same legend and graph, so they share the name, the icon size
        // and the initial font.
        auto *ours = new HLGraphLegendItem(plot.legend, graph);
        auto *stock = new QCPPlottableLegendItem(plot.legend, graph);
        plot.legend->addItem(ours);
        plot.legend->addItem(stock);
        // Gives the common size, or an invalid one when the items disagree, whose width and height
        // of -1 fail the checks below. The casts are needed because the hint is public in the base
        // class and protected in the items.
        const auto same = [&] {
            const QSize size = static_cast<QCPLayoutElement *>(ours)->minimumOuterSizeHint();
            return size == static_cast<QCPLayoutElement *>(stock)->minimumOuterSizeHint() ? size : QSize();
        };
        const QSize first = same();
        QVERIFY(first.isValid());
        // Asked again without a change, so a size kept from the first call must still be right.
        QCOMPARE(same(), first);
        graph->setName("Pressure of the second tank");
        const QSize renamed = same();
        QVERIFY(renamed.width() > first.width());
        QFont font = ours->font();
        font.setPointSize(font.pointSize() * 2);
        // Each item has a font of its own, so both are set.
        ours->setFont(font);
        stock->setFont(font);
        QVERIFY(same().height() > renamed.height());
        plot.legend->setIconSize(60, 40);
        // An icon 40 high is taller than the text, so it determines the height together with the
        // margins.
        QCOMPARE(same().height(), 40 + ours->margins().top() + ours->margins().bottom());
        ours->setMargins(QMargins(9, 9, 9, 9));
        stock->setMargins(QMargins(9, 9, 9, 9));
        // 40 for the icon plus 9 above and 9 below.
        QCOMPARE(same().height(), 58);
    }

    // A graph's legend item keeps its picture: shown, it looks as the stock item does (text edges within a step of
    // rounding), and after a rename, a new pen or a move as the stock item does then.
    void legendItemPicture()
    {
        QWidget window;
        const auto make = [&](bool ours) {
            auto *plot = new QCustomPlot(&window);
            plot->setBackground(QBrush(QColor(240, 250, 240)));
            QCPGraph *graph = plot->addGraph();
            graph->setName("Pressure");
            graph->setPen(QPen(Qt::blue, 2));
            // addGraph() has put a stock item into the legend by itself. It is removed so that the
            // item under test stands alone.
            plot->legend->clearItems();
            plot->legend->addItem(ours ? new HLGraphLegendItem(plot->legend, graph)
                                       : new QCPPlottableLegendItem(plot->legend, graph));
            plot->legend->setVisible(true);
            plot->resize(300, 200);
            return plot;
        };
        QCustomPlot *ours = make(true);
        QCustomPlot *stock = make(false);
        stock->move(0, 220);
        window.resize(300, 420);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Replots both plots and counts the pixels where a colour channel differs by more than 2.
        // The step's name goes into the message, as all steps fail at the same statement.
        const auto compare = [&](const char *step) {
            ours->replot(QCustomPlot::rpImmediateRefresh);
            stock->replot(QCustomPlot::rpImmediateRefresh);
            const QImage a = picture(ours).convertToFormat(QImage::Format_ARGB32);
            const QImage b = picture(stock).convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(a.size(), b.size());
            int differ = 0;
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x) {
                    const QRgb p = a.pixel(x, y);
                    const QRgb q = b.pixel(x, y);
                    if (std::abs(qRed(p) - qRed(q)) > 2 || std::abs(qGreen(p) - qGreen(q)) > 2 ||
                        std::abs(qBlue(p) - qBlue(q)) > 2)
                        ++differ;
                }
            QVERIFY2(differ == 0, qPrintable(QStringLiteral("%1: %2 pixels differ").arg(step).arg(differ)));
        };
        compare("first");
        // Nothing has changed since the first step, so this one shows the picture the item kept.
        compare("again");
        for (QCustomPlot *plot : {ours, stock})
            plot->graph(0)->setName("Pressure of the second tank");
        compare("renamed");
        for (QCustomPlot *plot : {ours, stock})
            plot->graph(0)->setPen(QPen(Qt::red, 3));
        compare("new pen");
        for (QCustomPlot *plot : {ours, stock})
            plot->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignLeft | Qt::AlignBottom);
        compare("moved");
    }

    void replotBuffersTimes()
    {
        TstPlot plot;
        plot.resize(200, 100);
        // Zero until the first replot.
        QCOMPARE(plot.replotTime(), 0.0);
        plot.replotBuffers();
        QVERIFY(plot.replotTime() > 0);
        // With true the average is returned, which after a single replot equals the last time.
        QCOMPARE(plot.replotTime(true), plot.replotTime());
    }

    void layers()
    {
        TstPlot plot;
        // The lower layer lies directly above the background and the upper one directly below the
        // overlay, so markers can go behind or in front of everything between. The main layer
        // stays current and receives new graphs.
        QCOMPARE(plot.lowerLayer()->index(), 1);
        QCOMPARE(plot.layer(0)->name(), QString("background"));
        QCOMPARE(plot.lowerLayer()->mode(), QCPLayer::lmLogical);
        QCOMPARE(plot.upperLayer()->index(), plot.layerCount() - 2);
        QCOMPARE(plot.layer(plot.layerCount() - 1)->name(), QString("overlay"));
        QCOMPARE(plot.upperLayer()->mode(), QCPLayer::lmBuffered);
        QCOMPARE(plot.currentLayer()->name(), QString("main"));
    }

    void layout_data()
    {
        QTest::addColumn<bool>("titleVisible");
        QTest::addColumn<QString>("titleText");
        QTest::addColumn<bool>("legendVisible");
        // The row expected in the plot's grid, or -1 when the part is left out. The axis rectangle
        // takes the last row, so rows is one plus the number of parts shown.
        QTest::addColumn<int>("titleRow");
        QTest::addColumn<int>("legendRow");
        QTest::addColumn<int>("rows");

        QTest::newRow("title and legend") << true << "Pressures" << true << 0 << 1 << 3;
        // A title switched on but without text takes no row.
        QTest::newRow("empty title text") << true << "" << true << -1 << 0 << 2;
        QTest::newRow("hidden title") << false << "Pressures" << true << -1 << 0 << 2;
        QTest::newRow("hidden legend") << true << "Pressures" << false << 0 << -1 << 2;
        QTest::newRow("neither") << false << "Pressures" << false << -1 << -1 << 1;
    }
    void layout()
    {
        QFETCH(bool, titleVisible);
        QFETCH(QString, titleText);
        QFETCH(bool, legendVisible);
        QFETCH(int, titleRow);
        QFETCH(int, legendRow);
        QFETCH(int, rows);

        PlotFixture fx;
        fx.graph->title()->text()->setText(titleText);
        fx.look()->title()->setVisible(titleVisible);
        fx.look()->title()->textStyle()->setColor(HLConfigColor(QColor(Qt::darkRed)));
        fx.look()->legend()->setVisible(legendVisible);
        TstPlot plot;
        plot.setupLayout(*fx.graph);
        QCOMPARE(plot.elementName(), QString("G"));

        // Built twice: the second layout replaces the first one's rows.
        for (int round = 0; round < 2; ++round) {
            // Becomes null when the legend is deleted, so in the second round it shows that the
            // old one is gone. Without a legend it is null from the start.
            QPointer<HLGraphLegend> oldLegend = plot.graphLayout()->legend();
            if (round == 1)
                plot.setupLayout(*fx.graph);
            QVERIFY(round == 0 || !oldLegend);
            QCPLayoutGrid *top = plot.plotLayout();
            QCOMPARE(top->rowCount(), rows);
            // The axis rectangle is the plot's own and is carried over to the new layout, below
            // the other parts.
            QCOMPARE(top->element(rows - 1, 0), plot.axisRect());
            QCOMPARE(plot.axisRect()->margins().top(), 2);
            // Automatic margins would overwrite the fixed top margin of 2.
            QVERIFY(!(plot.axisRect()->autoMargins() & QCP::msTop));

            HLGraphLayout *layout = plot.graphLayout();
            QCOMPARE(layout->title() != nullptr, titleRow >= 0);
            if (titleRow >= 0) {
                QCOMPARE(top->element(titleRow, 0), layout->title());
                QCOMPARE(layout->title()->text(), titleText);
                QCOMPARE(layout->title()->textColor(), QColor(Qt::darkRed));
            }
            QCOMPARE(layout->legend() != nullptr, legendRow >= 0);
            if (legendRow >= 0) {
                QCOMPARE(top->element(legendRow, 0), layout->legendGrid());
                // The legend sits in the middle one of the three columns of its grid.
                QCOMPARE(layout->legendGrid()->element(legendRow, 1), layout->legend());
                QCOMPARE(layout->legendGrid()->columnCount(), 3);
                // Far below the axis rectangle's default stretch of 1, so spare height goes to the
                // curves and not to the legend.
                QCOMPARE(top->rowStretchFactors().at(legendRow), 0.001);
                QVERIFY(layout->legend()->visible());
                QCOMPARE(layout->legend()->layer()->name(), QString("legend"));
            }
        }
    }

    // One legend item per created channel in row 0, column 2n; the kind's cell to its right.
    void channelsAndLegend()
    {
        // Four channels with the second one skipped leave three, and the last of these is
        // configs.at(3).
        PlotFixture fx(4);
        fx.look()->legend()->textStyle()->setColor(HLConfigColor(QColor(Qt::darkGreen)));
        const auto &configs = fx.graph->channels()->configs();
        const QString skipped = configs.at(1)->displayName();
        const QString third = configs.at(3)->displayName();
        TstPlot plot;
        // Has to be set before createChannels(), which consults it for each channel.
        plot.skip << skipped;
        plot.setupLayout(*fx.graph);
        plot.createChannels(*fx.graph);

        QCOMPARE(plot.graphCount(), 3);
        HLGraphLegend *legend = plot.graphLayout()->legend();
        QCOMPARE(legend->channelLegends().size(), 3);
        HLGraphChannelLegend *entry = legend->channelLegends().at(2);
        QCOMPARE(entry->plotChannel()->displayName(), third);
        // The third entry has index 2 and so column 2 * 2 = 4. The extra cell recorded below is in
        // column 5.
        QCOMPARE(legend->element(0, 4), entry->item());
        QCOMPARE(entry->item()->plottable(), plot.graph(2));
        QCOMPARE(entry->item()->textColor(), QColor(Qt::darkGreen));
        QCOMPARE(plot.calls.filter("extra").last(), QString("extra 0,5 %1").arg(third));
        QCOMPARE(plot.calls.filter("setup").size(), 3);
        QVERIFY(!plot.calls.join(' ').contains(skipped));

        plot.connectLegendToScheme(nullptr, {});
        plot.resetLegend(nullptr);
        QCOMPARE(plot.calls.mid(plot.calls.size() - 2), QStringList({"scheme", "reset"}));
        // Empties the legend and leaves the graphs alone, so the channels keep being drawn.
        plot.refreshLegend();
        QVERIFY(legend->channelLegends().isEmpty());
        QCOMPARE(legend->itemCount(), 0);
        QCOMPARE(plot.graphCount(), 3);
    }

    void hiddenLegendHooks()
    {
        PlotFixture fx;
        fx.look()->legend()->setVisible(false);
        TstPlot plot;
        // Called before there is a layout and again when the layout has no legend. In both cases
        // the hooks must return without reaching the plot kind, so the recorded calls are the
        // three channel setups.
        plot.refreshLegend();
        plot.connectLegendToScheme(nullptr, {});
        plot.setupLayout(*fx.graph);
        plot.createChannels(*fx.graph);
        plot.refreshLegend();
        plot.connectLegendToScheme(nullptr, {});
        plot.resetLegend(nullptr);
        QCOMPARE(plot.graphCount(), 3);
        QVERIFY(!plot.graphLayout()->legend());
        QCOMPARE(plot.calls.filter("setup").size(), 3);
        QCOMPARE(plot.calls.size(), 3);
    }

    void backgroundAndLoadIndication()
    {
        PlotFixture fx;
        HLConfigGraphBackgroundAppear *bg = fx.look()->background();
        // Two different colours tell the plot's background from that of the axis rectangle.
        bg->base()->setBgColor(HLConfigBrush(HLConfigColor(QColor(Qt::yellow))));
        bg->axisRectEnabled()->setBgColor(HLConfigBrush(HLConfigColor(QColor(Qt::cyan))));
        fx.look()->loadIndication()->setDisplayDelay(300);
        TstPlot plot;
        plot.setupLayout(*fx.graph);
        plot.applyBackground(fx.look());
        QCOMPARE(plot.appear(), fx.look());
        const QImage image = plot.toPixmap(300, 200).toImage();
        QCOMPARE(image.pixelColor(1, 1), QColor(Qt::yellow));
        QCOMPARE(image.pixelColor(plot.axisRect()->rect().center()), QColor(Qt::cyan));

        HLGraphPlotLoadIndication *load = plot.loadIndication();
        QVERIFY(load);
        QCPItemText *text = load->textItem();
        QVERIFY(!text->visible());
        // The replot the picture above queued.
        QCoreApplication::processEvents();
        QSignalSpy replots(&plot, &QCustomPlot::beforeReplot);

        // Stopped before the delay: nothing shown, no replot.
        plot.startLoadIndication();
        QVERIFY(load->isActive());
        plot.stopLoadIndication();
        // Longer than the delay of 300 ms, so a timer that was not stopped would have fired.
        QTest::qWait(400);
        QVERIFY(!text->visible());
        QCOMPARE(replots.count(), 0);

        QElapsedTimer clock;
        clock.start();
        plot.startLoadIndication();
        QTRY_VERIFY_WITH_TIMEOUT(text->visible(), 30000);
        // Timers may fire a little early, so 10 ms are allowed for that.
        QVERIFY(clock.elapsed() >= 290);
        QCOMPARE(text->text(), QString("Load data...."));
        // Showing the text queues one replot and hiding it a second; the waits let each of them
        // arrive.
        QTRY_COMPARE_WITH_TIMEOUT(replots.count(), 1, 60000);
        plot.stopLoadIndication();
        QVERIFY(!text->visible());
        QVERIFY(!load->isActive());
        QTRY_COMPARE_WITH_TIMEOUT(replots.count(), 2, 60000);

        // A hidden indication: none is made.
        fx.look()->loadIndication()->setVisible(false);
        const int items = plot.itemCount();
        plot.applyBackground(fx.look());
        QVERIFY(!plot.loadIndication());
        // Applying the look again removes the earlier text item from the plot, and no new one is
        // made.
        QCOMPARE(plot.itemCount(), items - 1);
        // Must do nothing when there is no indication.
        plot.startLoadIndication();
        plot.stopLoadIndication();
    }

    void resizeTellsItems()
    {
        QStringList calls;
        // Declared before the plot, which holds pointers to them, so they are destroyed after it.
        SizeItem a(calls, "a"), b(calls, "b");
        TstPlot plot;
        plot.registerSizeDepItem(&a);
        plot.registerSizeDepItem(&b);
        // Registering twice makes two entries, and unregistering removes the earlier one. From a,
        // b, a remains b, a, which is the order of the calls expected below.
        plot.registerSizeDepItem(&a);
        plot.unregisterSizeDepItem(&a);
        plot.resize(300, 200);
        plot.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plot));
        QCOMPARE(calls, QStringList({"b", "a"}));
        QCOMPARE(plot.viewport(), plot.rect());
        // No further calls may come from the next resize, so the log stays at two entries.
        plot.clearSizeDepItems();
        plot.resize(320, 200);
        QTRY_COMPARE_WITH_TIMEOUT(plot.viewport(), plot.rect(), 60000);
        QCOMPARE(calls.size(), 2);
    }

    void axisAppearance()
    {
        PlotFixture fx;
        HLConfigGraphAxisAppear *appear = fx.look()->baseAxis();
        appear->baseLine()->line()->pen()->params().setColor(HLConfigColor(QColor(Qt::blue)));
        appear->baseLine()->line()->pen()->params().setLineWidth(3);
        appear->grid()->setVisible(false);
        appear->grid()->setSubgridVisible(true);
        // QCustomPlot limits the rotation of tick labels to -90 to 90 degrees, so 90 is read back.
        appear->tickLabels()->setRotation(120);
        appear->ticks()->setInnerLength(7);
        appear->subticks()->setVisible(false);
        TstPlot plot;
        // Hidden on purpose, to show that wrapping the axis makes it visible.
        plot.xAxis2->setVisible(false);
        HLGraphAxis axis(plot.xAxis2);
        QVERIFY(plot.xAxis2->visible());
        axis.applyAppear(*appear);
        QCPAxis *a = plot.xAxis2;
        QCOMPARE(a->basePen().width(), 3);
        QCOMPARE(a->tickLabelRotation(), 90.0);
        QVERIFY(!a->grid()->visible());
        QVERIFY(a->grid()->subGridVisible());
        QCOMPARE(a->tickLengthIn(), 7);
        QVERIFY(!a->subTicks());
        // The tick pens take the colour of the base line and not its width: 3 for the line, 1 for
        // the ticks.
        for (const QPen &pen : {a->tickPen(), a->subTickPen()}) {
            QCOMPARE(pen.color(), QColor(Qt::blue));
            QCOMPARE(pen.width(), 1);
            QCOMPARE(pen.style(), Qt::SolidLine);
        }
    }

    // A fixed scale sets the range; an autoscale follows the visible data and never sets the stored range.
    void valueAxisScale()
    {
        PlotFixture fx;
        TstPlot plot;
        QCPGraph *data = plot.addGraph();
        data->setData({0, 1, 2}, {0.5, 4.0, 2.0});
        QCPGraph *hidden = plot.addGraph();
        // Its values from -100 to 100 would dominate an autoscale that did not leave out hidden
        // graphs.
        hidden->setData({0, 1}, {-100, 100});
        hidden->setVisible(false);

        HLConfigGraphValueAxis config(&fx.f.g.cfg, 1);
        config.axisValuesFormat()->setFmtType(HLConfigRealValueFormatTypes::e());
        config.axisValuesFormat()->setPrecision(2);
        config.scale().setScaleMin(-1);
        config.scale().setScaleMax(3);
        HLGraphValueAxis axis(plot.yAxis);
        // Applies the configured scale along with the number format, as the range check shows.
        axis.applyValueFormat(config);
        QCOMPARE(plot.yAxis->numberFormat(), QString("e"));
        QCOMPARE(plot.yAxis->numberPrecision(), 2);
        QCOMPARE(plot.yAxis->range(), QCPRange(-1, 3));

        HLConfigGraphAxisScale autoscale(&fx.f.g.cfg, -10, 10, true);
        axis.setScale(autoscale);
        // The lowest and highest value of the visible graph; the stored -10 to 10 is not used
        // while autoscale is on.
        QCOMPARE(plot.yAxis->range(), QCPRange(0.5, 4.0));
        data->addData(3, 6.0);
        // New data does not move the axis by itself; the range follows when this is called.
        axis.updateAutoscale();
        QCOMPARE(plot.yAxis->range(), QCPRange(0.5, 6.0));
        // The copy is the axis's own: a change of the configuration does not reach it.
        autoscale.setAutoscale(false);
        QVERIFY(axis.scale()->isAutoscale());

        // The fixed limits return as configured, so the autoscaled 0.5 to 6 was not written into
        // the scale.
        axis.setScale(autoscale);
        QCOMPARE(plot.yAxis->range(), QCPRange(-10, 10));
        data->addData(4, 60.0);
        // Without effect on a fixed scale, although 60 lies outside the range.
        axis.updateAutoscale();
        QCOMPARE(plot.yAxis->range(), QCPRange(-10, 10));
    }

    // Rounded corners leave the corner pixel to the background.
    void roundedRect_data()
    {
        QTest::addColumn<double>("radius");
        QTest::addColumn<bool>("cornerFilled");
        QTest::newRow("square") << 0.0 << true;
        QTest::newRow("rounded") << 10.0 << false;
    }
    void roundedRect()
    {
        QFETCH(double, radius);
        QFETCH(bool, cornerFilled);
        TstPlot plot;
        plot.setBackground(Qt::white);
        plot.axisRect()->setBackground(Qt::white);
        plot.resize(200, 200);
        auto *item = new HLGraphItemRect(&plot);
        item->setRadius(radius);
        for (QCPItemPosition *p : {item->topLeft, item->bottomRight})
            p->setType(QCPItemPosition::ptAbsolute);
        item->topLeft->setCoords(50, 50);
        item->bottomRight->setCoords(150, 150);
        item->setPen(QPen(Qt::black));
        item->setBrush(Qt::black);
        // Without this the item would be cut off at the axis rectangle.
        item->setClipToAxisRect(false);
        const QImage image = plot.toPixmap(200, 200).toImage();
        QCOMPARE(image.pixelColor(100, 100), QColor(Qt::black));
        // The arc of radius 10 is centred on (60, 60). The pixel (51, 51) is about 12.7 away from
        // there, outside the arc and its thin pen, so it keeps the background.
        QCOMPARE(image.pixelColor(51, 51) == QColor(Qt::black), cornerFilled);
    }
};
AXW_TEST_CLASS(TestGraphPlot)

class TestPlotTimeKeys : public QObject
{
    Q_OBJECT
private slots:
    // A key is the distance from the base time, with 100000000000 ticks to one unit. From that
    // base, 150000000000 ticks are 50000000000 further on and give the key 0.5.
    void baseMoves()
    {
        HLPlotTimeKeyProducer keys;
        QSignalSpy changed(&keys, &HLPlotTimeKeyProducer::keysChanged);
        // Neither expected result is -1, so a value that was not written is noticed.
        double dkey = -1;
        keys.setBaseTime(HLRelTime(100000000000), &dkey);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toDouble(), 1.0);
        QCOMPARE(dkey, 1.0);
        QCOMPARE(keys.timeToKey(HLRelTime(150000000000)), 0.5);
        QCOMPARE(keys.keyToTime(0.5), HLRelTime(150000000000));

        dkey = -1;
        // The same base again: no signal is sent, yet the shift is still reported, as 0.
        keys.setBaseTime(HLRelTime(100000000000), &dkey);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(dkey, 0.0);
        // The pointer for the shift may be left out. Going back to 0 moves the base by -1 unit.
        keys.setBaseTime(HLRelTime(0));
        QCOMPARE(changed.at(1).at(0).toDouble(), -1.0);
    }

    void keyToTime_data()
    {
        constexpr qint64 max = std::numeric_limits<qint64>::max();
        constexpr qint64 min = std::numeric_limits<qint64>::min();
        QTest::addColumn<qint64>("base");
        QTest::addColumn<double>("key");
        QTest::addColumn<qint64>("ticks");

        // -0.5e-11 units are half a tick backwards, which is cut to 0 and leaves the base of 700.
        QTest::newRow("truncated toward zero") << qint64(700) << -0.5e-11 << qint64(700);
        // 1.25 units are 125000000000 ticks, plus the base of 700.
        QTest::newRow("fraction") << qint64(700) << 1.25 << qint64(125000000700);
        // A key that is not a number counts as no distance, so the base itself is returned.
        QTest::newRow("NaN") << qint64(700) << std::nan("") << qint64(700);
        // The sum is held at the largest tick count instead of wrapping round to a negative time.
        QTest::newRow("+inf") << qint64(700) << std::numeric_limits<double>::infinity() << max;
        QTest::newRow("-inf") << qint64(-700) << -std::numeric_limits<double>::infinity() << min;
        QTest::newRow("1e300") << qint64(5) << 1e300 << max;
        QTest::newRow("-1e300 from a base of 1") << qint64(1) << -1e300 << min;
        // The distance is limited to the largest value before the base is added, so the result
        // ends 10 ticks short of it.
        QTest::newRow("beyond the end from a negative base") << qint64(-10) << 1e300 << max - 10;
    }
    void keyToTime()
    {
        QFETCH(qint64, base);
        QFETCH(double, key);
        QFETCH(qint64, ticks);
        HLPlotTimeKeyProducer keys;
        keys.setBaseTime(HLRelTime(base));
        const HLRelTime time = keys.keyToTime(key);
        QCOMPARE(time.fractCnt(), ticks);
        // The limits of the tick range are still ordinary times, not the invalid one.
        QVERIFY(time.isValid());
    }
};
AXW_TEST_CLASS(TestPlotTimeKeys)

#include "tst_graphplot.moc"
