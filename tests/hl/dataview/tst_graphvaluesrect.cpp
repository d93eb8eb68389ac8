/*
 * Tests the box of value lines shown beside a point of a plot, with the text, glyph and tracer
 * drawing under it. One part reads the box's offsets, anchors, visibility and colours directly
 * after a setter or a position update. The other part compares the project's own text item, glyph
 * layout and tracer with the stock QCustomPlot item or Qt's text layout on the same input, by
 * geometry and by rendered pixels. Tests that need a plot build a fresh fixture holding the
 * configuration, the look, the number format and the plot, so nothing set on one plot reaches the
 * next test or row. Boxes are placed in a fixed order: add lines, chain their anchors, set the
 * point, then update the position.
 */
#include "hl/config/hlconfig.h"
#include "hl/dataview/model/hlconfiggraphappear.h"
#include "hl/dataview/plot/hlglyphline.h"
#include "hl/dataview/plot/hlgraphitemrect.h"
#include "hl/dataview/plot/hlgraphtracer.h"
#include "hl/dataview/plot/hlgraphvaluesrect.h"
#include "hl/exec/views/hldatadisplayformat.h"
#include "tests/common/axwtest.h"
#include "tests/hl/dataview/graphtestkinds.h"

#include <QTextLayout>

#include <cstdlib>
#include <memory>

namespace {
// A shown 400 x 300 plot whose layout is up to date, and the look of its boxes.
struct BoxFixture
{
    // The flag decides whether the look has a title at all: with false a box has no title item,
    // with true it has one even while its text is empty.
    explicit BoxFixture(bool title = true)
        : appear(&cfg, title)
    {
        plot.resize(400, 300);
        // The axis rectangle gets its geometry from the layout pass of a replot. The tests read
        // right() and bottom() right after construction, so the plot has to be sized, shown and
        // replotted first.
        plot.show();
        plot.replot();
    }
    // Computed as left plus width because QRect's own right() is one less: a rectangle from 50
    // with width 340 ends at 390 here, while QRect::right() gives 389. bottom() does the same with
    // the height.
    double right() const { return plot.axisRect()->left() + plot.axisRect()->width(); }
    double bottom() const { return plot.axisRect()->top() + plot.axisRect()->height(); }
    // The plot's picture at scale with shown visible and each of the others hidden.
    QImage picture(QCPAbstractItem *shown, std::initializer_list<QCPAbstractItem *> items, double scale = 1.0)
    {
        // A null shown hides all the listed items, which gives the bare background. The visibility
        // set here stays after the call, so each later picture has to pass the full list again.
        for (QCPAbstractItem *item : items)
            item->setVisible(item == shown);
        // One fixed format lets pictures be compared pixel by pixel. The scale multiplies the
        // device pixels, not the layout: 2.0 gives 800 x 600 pixels of the same 400 x 300 plot.
        return plot.toPixmap(400, 300, scale).toImage().convertToFormat(QImage::Format_ARGB32);
    }
    // A box with one value line at the point (x, y) of the widget.
    std::unique_ptr<HLGraphValuesRect> box(double x, double y, const QString &line = "12.345 V")
    {
        auto b = std::make_unique<HLGraphValuesRect>(&plot, appear);
        // The line gets the address of the fixture's format, so the fixture has to outlive the
        // box.
        b->addValueText(&format)->setText(line);
        // Must follow the adding of lines, since it hangs each line under the one before and the
        // lower edge of the box on the last.
        b->updateTextAnchors();
        // Absolute coordinates are widget pixels, so the expected places don't depend on axis
        // ranges. The box itself isn't placed yet: a test that reads its place calls updatePos()
        // first.
        b->tracerPosition()->setType(QCPItemPosition::ptAbsolute);
        b->tracerPosition()->setCoords(x, y);
        return b;
    }

    // Declaration order matters here. The configuration comes before the look that is built from
    // its address, and the plot comes last so that it is destroyed first, while the format its
    // text lines were given still exists.
    HLConfig cfg;
    HLConfigGraphValuesRectAppear appear;
    HLDataDisplayFormatReal format{3, 'f', QString()};
    TstPlot plot;
};

// Equal to within 2 in every channel of every pixel.
bool alike(const QImage &a, const QImage &b)
{
    // Pictures of different size are unequal, and the loops below may then use the bounds of the
    // first for both.
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // The channels are plain ints, so the difference may be negative before abs. A channel
            // of 200 matches 198 to 202, and 203 fails.
            if (std::abs(qRed(p) - qRed(q)) > 2 || std::abs(qGreen(p) - qGreen(q)) > 2 ||
                std::abs(qBlue(p) - qBlue(q)) > 2 || std::abs(qAlpha(p) - qAlpha(q)) > 2) {
                // The caller only learns true or false, so the first differing pixel is printed
                // here with both colours in hex, alpha first.
                qWarning("differs at %d, %d: %08x against %08x", x, y, p, q);
                return false;
            }
        }
    return true;
}
} // namespace

// Qt Test runs each private slot as a test and finds its table by name, so xOffset_data() feeds
// xOffset() and the two have to be renamed together. Because a class with Q_OBJECT is declared in
// a source file, the moc output has to be included at the end of it.
class TestGraphValuesRect : public QObject
{
    Q_OBJECT
private slots:
    void xOffset_data()
    {
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("penWidth");
        QTest::addColumn<double>("offset");
        // The rows fit half the size plus the pen width plus 3, but at least 6: 3 + 1 + 3 = 7, 6 +
        // 2 + 3 = 11, and 1 + 0 + 3 = 4 is raised to 6.
        QTest::newRow("6 and 1") << 6.0 << 1.0 << 7.0;
        QTest::newRow("2 and 0: the minimum") << 2.0 << 0.0 << 6.0;
        QTest::newRow("12 and 2") << 12.0 << 2.0 << 11.0;
    }
    void xOffset()
    {
        QFETCH(double, size);
        QFETCH(double, penWidth);
        QFETCH(double, offset);
        BoxFixture fx;
        fx.appear.tracePoint()->setSize(size);
        fx.appear.tracePoint()->pen()->params().setLineWidth(penWidth);
        // Built after the size and the pen width are set, so that the offset is worked out from
        // the row's values.
        HLGraphValuesRect box(&fx.plot, fx.appear);
        QCOMPARE(box.xOffset(), offset);
        QCOMPARE(box.yOffset(), -3.0);
        // The flip and shift tests rely on these two defaults. verticalShift() later sets 2 and 0
        // instead, and there the box keeps its plain offsets.
        QCOMPARE(box.horizontalPlacement(), 1);
        QCOMPARE(box.verticalPlacement(), 3);
    }

    // Near the right edge the box moves to the left of the point, unless the point is closer to the widget's left
    // edge than the box is wide.
    void horizontalFlip_data()
    {
        QTest::addColumn<int>("textLength");
        QTest::addColumn<bool>("flipped");
        QTest::newRow("room on the left") << 8 << true;
        QTest::newRow("no room on the left") << 120 << false;
    }
    void horizontalFlip()
    {
        QFETCH(int, textLength);
        QFETCH(bool, flipped);
        BoxFixture fx;
        // Ten pixels from the right edge leave too little room for either text, so only the room
        // on the left decides whether the box flips.
        const double x = fx.right() - 10;
        auto box = fx.box(x, 150, QString(textLength, QChar('8')));
        box->updatePos();
        const double left = box->rect()->topLeft->pixelPosition().x();
        const double right = box->rect()->bottomRight->pixelPosition().x();
        if (flipped) {
            // A flipped box keeps the same gap on the other side: its right edge lies xOffset()
            // left of the point.
            QCOMPARE(right, x - box->xOffset());
            QVERIFY(left > 0);
        } else {
            QCOMPARE(left, x + box->xOffset());
            // The long box stays on the right and runs over the edge, since flipping would push
            // its start out of the widget.
            QVERIFY(right > fx.right());
        }
        // Guards against a collapsed box, whose edges could satisfy the checks above without any
        // text between them.
        QVERIFY(right - left > 8);
    }

    // By default the box stays 8 pixels inside the top of the widget and the bottom of the axis rectangle.
    void verticalShift()
    {
        BoxFixture fx;
        auto box = fx.box(100, 2);
        box->updatePos();
        // With the usual offset of -3 the top would be at 2 - 3 = -1. It is held at 8, so the
        // offset from the point becomes 8 - 2 = 6.
        QCOMPARE(box->rect()->topLeft->coords().y(), 6.0);
        QCOMPARE(box->rect()->topLeft->pixelPosition().y(), 8.0);
        // Only y is tested, as the expected x is read from the same position. The lower edge lies
        // 4 below the last line.
        QCOMPARE(box->rect()->bottomRight->coords(), QPointF(box->rect()->bottomRight->coords().x(), 4));

        // Five pixels above the bottom of the axis rectangle the box would run past the limit, so
        // it has to move up.
        box->tracerPosition()->setCoords(100, fx.bottom() - 5);
        box->updatePos();
        // The second update starts from a box that is already shifted. The result has to hold
        // still, so the shift may not add up from call to call.
        box->updatePos();
        QCOMPARE(box->rect()->bottomRight->pixelPosition().y(), fx.bottom() - 8);

        // Other placements keep the offsets.
        box->setVerticalPlacement(0);
        box->setHorizontalPlacement(2);
        // This point is beyond the right edge and near the top, where the default placements would
        // both move the box.
        box->tracerPosition()->setCoords(fx.right() + 20, 2);
        box->updatePos();
        QCOMPARE(box->rect()->topLeft->coords(), QPointF(box->xOffset(), -3));
    }

    void titleAndVisibility()
    {
        BoxFixture fx;
        fx.appear.title()->setVisible(true);
        auto box = fx.box(100, 100);
        QCPItemText *title = box->title();
        QVERIFY(title);
        QCOMPARE(box->textItems().size(), 2);
        QCPItemPosition *first = box->valueLines().first()->position;
        // The title item exists and counts among the text items, but stays hidden while its text
        // is empty. The first value line then hangs on the box itself.
        QVERIFY(!title->visible());
        QCOMPARE(first->parentAnchor(), box->rect()->topLeft);
        QCOMPARE(first->coords(), QPointF(4, 0));

        box->setTitle("Marker 1");
        QVERIFY(title->visible());
        // A shown title pushes in between: the first line now hangs on the title's lower left
        // corner with no offset of its own.
        QCOMPARE(first->parentAnchor(), title->bottomLeft);
        QCOMPARE(first->coords(), QPointF(0, 0));
        // The lower edge still follows the last value line, so the box grows with the title
        // without being told its height.
        QCOMPARE(box->rect()->bottomRight->parentAnchorY(), box->valueLines().first()->bottomLeft);

        // Clearing the text has to undo both the visibility and the anchor. Otherwise the line
        // would keep the gap of a hidden title.
        box->setTitle(QString());
        QVERIFY(!title->visible());
        QCOMPARE(first->parentAnchor(), box->rect()->topLeft);
        QCOMPARE(first->coords(), QPointF(4, 0));

        box->setVisible(false);
        // The casts give the list one element type, which a braced list in a range-based for
        // needs.
        for (QCPAbstractItem *item : {static_cast<QCPAbstractItem *>(box->tracer()),
                                      static_cast<QCPAbstractItem *>(box->rect()),
                                      static_cast<QCPAbstractItem *>(box->valueLines().first())})
            QVERIFY(!item->visible());
        box->setVisible(true);
        QVERIFY(box->tracer()->visible());
        QVERIFY(box->valueLines().first()->visible());
        // Showing the box again must not bring back a title that has no text.
        QVERIFY(!title->visible());
        // The tracer can be hidden on its own, and the box beside it stays.
        box->setTracerVisible(false);
        QVERIFY(!box->tracer()->visible());
        QVERIFY(box->rect()->visible());
    }

    void noTitle()
    {
        BoxFixture fx(false);
        auto box = fx.box(100, 100);
        QVERIFY(!box->title());
        // Setting a title has no effect when the look has none: no item is made and the first line
        // stays on the box.
        box->setTitle("Tracer");
        QCOMPARE(box->textItems().size(), 1);
        QCOMPARE(box->valueLines().first()->position->parentAnchor(), box->rect()->topLeft);
    }

    void valueLines()
    {
        BoxFixture fx(false);
        fx.appear.textStyle()->setColor(HLConfigColor(QColor(Qt::darkBlue)));
        HLGraphValuesRect box(&fx.plot, fx.appear);
        HLGraphValueText *first = box.addValueText(&fx.format);
        const QColor red(Qt::red);
        // A colour passed for one line overrides the text style; the first line, given none, takes
        // the dark blue of the style.
        HLGraphValueText *second = box.addValueText(&fx.format, &red);
        box.updateTextAnchors();
        // A line without a value shows three dashes.
        QCOMPARE(first->text(), QString("---"));
        QCOMPARE(first->color(), QColor(Qt::darkBlue));
        QCOMPARE(second->color(), red);
        QCOMPARE(second->position->parentAnchor(), first->bottomLeft);
        QCOMPARE(box.rect()->bottomRight->parentAnchorY(), second->bottomLeft);
        QCOMPARE(first->positionAlignment(), Qt::AlignLeft | Qt::AlignTop);

        // The format has three decimals in fixed notation, so 1.5 becomes "1.500".
        first->setTimeText(HLChannelDataValue(1.5));
        QCOMPARE(first->text(), QString("1.500"));
        first->clearTimeText();
        QCOMPARE(first->text(), QString("---"));
        QCOMPARE(first->value().kind(), HLChannelDataValue::None);
        // Setting an empty value shows the same dashes as clearing the line.
        first->setTimeText(HLChannelDataValue());
        QCOMPARE(first->text(), QString("---"));
    }

    void lookAndLifetime()
    {
        BoxFixture fx;
        fx.appear.border()->setRadius(5);
        fx.appear.border()->pen()->params().setColor(HLConfigColor(QColor(Qt::green)));
        fx.appear.background()->setEnabled(false);
        // Counted before the box exists, because the plot has items of its own kind to compare
        // with only by difference.
        const int items = fx.plot.itemCount();
        {
            auto box = fx.box(100, 100);
            QCOMPARE(box->rect()->radius(), 5.0);
            QCOMPARE(box->rect()->pen().color(), QColor(Qt::green));
            QCOMPARE(box->rect()->brush().style(), Qt::NoBrush);
            // Tracer, box, title, one line.
            QCOMPARE(fx.plot.itemCount(), items + 4);
            // The plot lists the box among the items it tells about a resize. The entry has to go
            // with the box, or the plot would be left with a pointer to a destroyed object.
            QCOMPARE(fx.plot.sizeDepItems(), QList<HLDataviewSizeDepItem *>({box.get()}));
            // The layer set on the box has to reach the tracer, the rectangle and the line, which
            // are separate plot items.
            box->setLayer(fx.plot.upperLayer());
            for (QCPAbstractItem *item : {static_cast<QCPAbstractItem *>(box->tracer()),
                                          static_cast<QCPAbstractItem *>(box->rect()),
                                          static_cast<QCPAbstractItem *>(box->valueLines().first())})
                QCOMPARE(item->layer(), fx.plot.upperLayer());
        }
        // The box is destroyed at the end of the block and takes its four items and its resize
        // entry with it.
        QCOMPARE(fx.plot.itemCount(), items);
        QVERIFY(fx.plot.sizeDepItems().isEmpty());

        fx.appear.background()->setEnabled(true);
        fx.appear.background()->setBgColor(HLConfigBrush(HLConfigColor(QColor(Qt::yellow))));
        HLGraphValuesRect filled(&fx.plot, fx.appear);
        QCOMPARE(filled.rect()->brush(), QBrush(Qt::yellow));
    }

    // A resize places the box again, by the axis rectangle of the new size.
    void followsResize()
    {
        BoxFixture fx;
        auto box = fx.box(350, 150);
        box->updatePos();
        const QPointF flipped = box->rect()->topLeft->coords();
        // At 350 of 400 pixels the box doesn't fit on the right, so its offset from the point is
        // negative.
        QVERIFY(flipped.x() < 0);
        fx.plot.resize(600, 300);
        // The box is placed again some time after resize() returns, so the check polls. It goes on
        // as soon as the values match, and the minute is only the upper limit. At 600 pixels there
        // is room on the right again.
        QTRY_COMPARE_WITH_TIMEOUT(box->rect()->topLeft->coords(), QPointF(box->xOffset(), -3), 60000);
        fx.plot.resize(400, 300);
        QTRY_COMPARE_WITH_TIMEOUT(box->rect()->topLeft->coords(), flipped, 60000);
    }

    // A memo keeps each line's place for one draw: a box moved, or a line grown, between two memos is seen at the
    // next one, nested or not.
    void positionMemo()
    {
        BoxFixture fx;
        auto box = fx.box(100, 100);
        box->setTitle("Cursor");
        for (int i = 0; i < 3; ++i)
            box->addValueText(&fx.format)->setText(QString("%1.000 V").arg(i));
        box->updateTextAnchors();
        box->updatePos();
        // Two corners for each text item and one for the box. With the title and four value lines
        // that makes 5 x 2 + 1 = 11 points.
        const auto places = [&] {
            QList<QPointF> result;
            for (const QCPItemText *item : box->textItems())
                result << item->topLeft->pixelPosition() << item->bottomRight->pixelPosition();
            return result << box->rect()->bottomRight->pixelPosition();
        };
        // Read with no memo in scope, as the reference for the readings taken under one.
        QList<QPointF> live = places();
        {
            const HLGraphText::PositionMemo memo;
            QCOMPARE(places(), live);
            {
                // The end of the inner memo must not disturb the outer one, hence the third
                // reading after this block.
                const HLGraphText::PositionMemo inner;
                QCOMPARE(places(), live);
            }
            QCOMPARE(places(), live);
        }
        // Both the point and the font change, so a place kept from the earlier memo would be wrong
        // for every line.
        box->tracerPosition()->setCoords(150, 120);
        box->updatePos();
        QFont big = box->valueLines().first()->font();
        big.setPointSizeF(big.pointSizeF() * 2);
        box->valueLines().first()->setFont(big);
        const QList<QPointF> moved = places();
        // Shows that the change really moved something; without it the last comparison could pass
        // on old places.
        QVERIFY(moved != live);
        {
            const HLGraphText::PositionMemo memo;
            QCOMPARE(places(), moved);
        }
    }

    // The lines keep the stock text item's geometry at every anchor and draw its pixels, and follow a new text,
    // font, alignment, padding and rotation at once.
    void textAnchorsAsStock_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<int>("align");
        QTest::addColumn<int>("padding");
        QTest::addColumn<double>("rotation");
        QTest::newRow("one line") << "12.345 V" << 9 << int(Qt::AlignLeft | Qt::AlignTop) << 0 << 0.0;
        QTest::newRow("two lines, centred") << "t = 2.500 s\n---" << 14 << int(Qt::AlignCenter) << 3 << 0.0;
        QTest::newRow("rotated") << "-0.001 mV" << 10 << int(Qt::AlignRight | Qt::AlignBottom) << 1 << 30.0;
        // Texts the shaper places otherwise than glyph by glyph.
        const int left = int(Qt::AlignLeft | Qt::AlignVCenter);
        QTest::newRow("kerned pairs") << "AVATAR To. Wa 7.1" << 11 << left << 1 << 0.0;
        QTest::newRow("ligatures") << QString::fromUtf8("fi office \xef\xac\x81 ffl") << 12 << left << 0 << 0.0;
        QTest::newRow("cyrillic") << QString::fromUtf8(
                                         "\xd0\x9a\xd0\xb0\xd0\xbd\xd0\xb0\xd0\xbb 1: -0,5 \xd0\xbc\xd0\x92")
                                  << 10 << left << 1 << 0.0;
        QTest::newRow("combining mark") << QString::fromUtf8("e\xcc\x81 = 5 V") << 10 << left << 0 << 0.0;
        QTest::newRow("arabic") << QString::fromUtf8("\xd9\x82\xd9\x86\xd8\xa7\xd8\xa9 1") << 10 << left << 0 << 0.0;
        QTest::newRow("trailing space, centred") << "5 V  " << 10 << int(Qt::AlignCenter) << 2 << 0.0;
    }
    void textAnchorsAsStock()
    {
        QFETCH(QString, text);
        QFETCH(int, pointSize);
        QFETCH(int, align);
        QFETCH(int, padding);
        QFETCH(double, rotation);
        BoxFixture fx;
        // The plot owns both items and deletes them, so they are created with new and never
        // deleted here.
        auto *ours = new HLGraphText(&fx.plot);
        auto *stock = new QCPItemText(&fx.plot);
        for (QCPItemText *item : {static_cast<QCPItemText *>(ours), stock}) {
            item->position->setType(QCPItemPosition::ptAbsolute);
            item->position->setCoords(120, 80);
            item->setText("first");
        }
        auto sameAnchors = [&] {
            const QList<QCPItemAnchor *> a = ours->anchors();
            const QList<QCPItemAnchor *> b = stock->anchors();
            QCOMPARE(a.size(), b.size());
            for (int i = 0; i < a.size(); ++i)
                QCOMPARE(a.at(i)->pixelPosition(), b.at(i)->pixelPosition());
        };
        // Reading the anchors now makes both items lay out the first text, so the changes below
        // are tested on an item that has already worked out its geometry.
        sameAnchors();
        for (QCPItemText *item : {static_cast<QCPItemText *>(ours), stock}) {
            item->setText(text);
            QFont font = item->font();
            font.setPointSize(pointSize);
            item->setFont(font);
            item->setPositionAlignment(Qt::Alignment(align));
            item->setTextAlignment(Qt::Alignment(align));
            item->setPadding(QMargins(padding, padding, padding, padding));
            item->setRotation(rotation);
        }
        sameAnchors();
        // The pixels too, with the text at a fractional place.
        ours->position->setCoords(120.4, 80.7);
        stock->position->setCoords(120.4, 80.7);
        const auto shot = [&](QCPItemText *shown) { return fx.picture(shown, {ours, stock}); };
        // Text has to match exactly, unlike the tracer pictures, which may differ by 2 in a
        // channel.
        QCOMPARE(shot(ours), shot(stock));
        // A new text in the same font, laid out again.
        ours->setText("-98.7 mV");
        stock->setText("-98.7 mV");
        sameAnchors();
        QCOMPARE(shot(ours), shot(stock));
        ours->position->setCoords(10, 200);
        stock->position->setCoords(10, 200);
        sameAnchors();
    }
    // Text laid out glyph by glyph places every glyph where the shaper places it, and a text it cannot place so is
    // left to the shaper; numbers are always placed glyph by glyph. One font's characters are learnt across the rows.
    void glyphLineAsShaper_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("laid"); // 1 glyph by glyph, 0 shaped, -1 by the font
        QTest::newRow("number") << "-12.345" << 1;
        QTest::newRow("same digits, other order") << "543.21-" << 1;
        QTest::newRow("exponent") << "1.5e-07" << 1;
        // With -1 the font decides, since kerning and ligatures differ between fonts. Either
        // answer is accepted, but a text that was placed still has to match the shaper.
        QTest::newRow("kerned pairs") << "AVATAR To. Wa" << -1;
        QTest::newRow("reversed pairs") << "VA oT .aW" << -1;
        QTest::newRow("ligatures") << "fi office ffl" << -1;
        QTest::newRow("cyrillic") << QString::fromUtf8("\xd0\x9a\xd0\xb0\xd0\xbd\xd0\xb0\xd0\xbb \xd0\xbc\xd0\x92")
                                  << -1;
        QTest::newRow("trailing space") << "12 " << 0;
        QTest::newRow("combining mark") << QString::fromUtf8("e\xcc\x81") << 0;
        QTest::newRow("arabic") << QString::fromUtf8("\xd9\x82\xd9\x86\xd8\xa7\xd8\xa9") << 0;
        QTest::newRow("han, from a fallback font") << QString::fromUtf8("\xe9\x80\x9a\xe9\x81\x93") << 0;
        QTest::newRow("empty") << QString() << 0;
    }
    void glyphLineAsShaper()
    {
        QFETCH(QString, text);
        QFETCH(int, laid);
        for (QFont font : {QFont(), QFont(QStringLiteral("DejaVu Serif"), 13, QFont::Bold, true)}) {
            font.setPointSize(font.pointSize() + 1);
            HLGlyphLine::Laid glyphs;
            const bool placed = HLGlyphLine::forFont(font)->layout(text, &glyphs);
            // Rows with 0 or 1 fix the answer for both fonts: 1 requires placing, 0 requires a
            // refusal.
            if (laid >= 0)
                QCOMPARE(placed, laid == 1);
            if (!placed)
                continue;
            QTextLayout layout(text, font);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            // A width far beyond the text keeps it from wrapping, so the single line created holds
            // all of it.
            line.setLineWidth(1e6);
            // The line starts at the origin, the same start the glyph positions are compared from.
            line.setPosition(QPointF());
            layout.endLayout();
            const QList<QGlyphRun> runs = layout.glyphRuns();
            // One run means one font for the whole text. A fallback font would split it, and
            // comparing the first run alone would then miss glyphs.
            QCOMPARE(runs.size(), 1);
            QCOMPARE(glyphs.run.rawFont(), runs.first().rawFont());
            QCOMPARE(glyphs.run.glyphIndexes(), runs.first().glyphIndexes());
            QCOMPARE(glyphs.run.positions(), runs.first().positions());
            QCOMPARE(glyphs.width, line.naturalTextWidth());
            QCOMPARE(glyphs.height, line.height());
        }
    }

    // A trace point drawn from its kept picture shows the stock tracer's pixels wherever its centre falls on a
    // quarter of a device pixel (antialiased edges blended once more, to within 2 of 255), and follows a new look
    // and a new place.
    void tracerAsStock_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("penWidth");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<bool>("antialiased");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QPointF>("at");
        QTest::newRow("circle") << int(QCPItemTracer::tsCircle) << 7.0 << 1.0 << false << false << 1.0
                                << QPointF(100, 80);
        QTest::newRow("circle, antialiased, quarter") << int(QCPItemTracer::tsCircle) << 9.0 << 2.0 << false << true
                                                      << 1.0 << QPointF(100.25, 80.75);
        // Coordinates are multiplied by the ratio: (50.5, 120.25) at 2.0 lands on device pixel
        // (101, 240.5), so a quarter of a logical pixel becomes half of a device pixel.
        QTest::newRow("filled square, ratio 2") << int(QCPItemTracer::tsSquare) << 6.0 << 1.0 << true << false << 2.0
                                                << QPointF(50.5, 120.25);
        QTest::newRow("plus, antialiased, ratio 2") << int(QCPItemTracer::tsPlus) << 10.0 << 1.5 << false << true
                                                    << 2.0 << QPointF(200.75, 33.5);
    }
    void tracerAsStock()
    {
        QFETCH(int, style);
        QFETCH(double, size);
        QFETCH(double, penWidth);
        QFETCH(bool, filled);
        QFETCH(bool, antialiased);
        QFETCH(double, scale);
        QFETCH(QPointF, at);
        BoxFixture fx;
        auto *ours = new HLGraphTracer(&fx.plot);
        auto *stock = new QCPItemTracer(&fx.plot);
        for (QCPItemTracer *t : {static_cast<QCPItemTracer *>(ours), stock}) {
            t->setAntialiased(antialiased);
            t->setStyle(QCPItemTracer::TracerStyle(style));
            t->setSize(size);
            t->setPen(QPen(QColor(200, 20, 20), penWidth));
            t->setBrush(filled ? QBrush(QColor(20, 20, 200, 160)) : Qt::NoBrush);
            t->position->setType(QCPItemPosition::ptAbsolute);
            t->position->setCoords(at);
        }
        const auto shot = [&](QCPItemTracer *shown) { return fx.picture(shown, {ours, stock}, scale); };
        // Both tracers are hidden for this picture. It proves that the stock tracer leaves a mark,
        // so that two empty pictures can't pass as equal.
        const QImage before = shot(nullptr);
        const QImage stockShot = shot(stock);
        QVERIFY(stockShot != before);
        QVERIFY(alike(shot(ours), stockShot));
        // Drawn again: the kept picture.
        QVERIFY(alike(shot(ours), stockShot));
        for (QCPItemTracer *t : {static_cast<QCPItemTracer *>(ours), stock}) {
            t->setPen(QPen(QColor(20, 160, 20), penWidth));
            // The step changes the fraction as well as the place: (100, 80) becomes (130.5,
            // 69.75). Together with the new pen colour, neither the old picture nor its old
            // alignment would do.
            t->position->setCoords(at + QPointF(30.5, -10.25));
        }
        const QImage moved = shot(stock);
        QVERIFY(moved != stockShot);
        QVERIFY(alike(shot(ours), moved));
    }
};
AXW_TEST_CLASS(TestGraphValuesRect)

#include "tst_graphvaluesrect.moc"
