/*
 * Checks how the stored appearance settings read JSON, what they fall back to when a value is
 * missing or not recognised, when they signal a change, and what Qt values or style sheet text
 * they yield. Several cases save an object and load the result into a second one, which must then
 * match the first. Style sheets are compared as exact strings, spacing included. The cases share
 * no state: the objects they test are locals.
 */
#include "tests/common/axwtest.h"
#include "hl/config/hlconfig.h"
#include "hl/dataview/model/hlconfigappearobjects.h"
#include "tests/common/axwtestjson.h"

#include <QSignalSpy>

using AxwTest::parseJson;
using AxwTest::saved;

class TestAppearance : public QObject
{
    Q_OBJECT
private slots:
    void fontLoad()
    {
        HLConfigFont font;
        AcqError err;
        // With no Family in the object the font is expected to stay equal to a default QFont, even
        // though a size and a weight are given.
        font.load(parseJson("{\"PointSize\": 30, \"Weight\": 10}"), err);
        QCOMPARE(font.qtFont(), QFont());

        font.load(parseJson("{\"Family\": \"Arial\", \"UsePixelSize\": true, \"PixelSize\": 12, \"Style\": \"slanted\",\n"
"                                \"Weight\": 75, \"Underline\": true}"),
                  err);
        QCOMPARE(font.qtFont().pixelSize(), 12);
        // The style name "slanted" is not recognised and ends as the normal style, while the other
        // values of the same object are still taken.
        QCOMPARE(font.qtFont().style(), QFont::StyleNormal);
        QVERIFY(font.qtFont().underline());
        const QJsonObject out = saved(font);
        QCOMPARE(out.value("UsePixelSize").toBool(), true);
        QCOMPARE(out.value("PixelSize").toInt(), 12);
        // A font sized in pixels is saved without a point size, so a stored object does not carry
        // two competing sizes.
        QVERIFY(!out.contains("PointSize"));
        // The stored weight keeps QFont's own scale, where 75 is bold; only the style sheet uses
        // the CSS scale.
        QCOMPARE(out.value("Weight").toInt(), 75);

        HLConfigFont again;
        again.load(out, err);
        QCOMPARE(again, font);
        QVERIFY(err.isSuccess());
    }

    void fontStyleSheet_data()
    {
        // A pixelSize of 0 means that the row is sized in points. The rows also pin the weight
        // conversion: 10 becomes 100, 50 becomes 400 and 75 becomes 700.
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("pointSize");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<int>("weight");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<bool>("strikeOut");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "Arial" << 9.0 << 0 << 50 << false << false << false
                               << "font: 400 normal 9pt \"Arial\";";
        QTest::newRow("fractional") << "Sans" << 9.5 << 0 << 75 << true << false << false
                                    << "font: 700 italic 9.5pt \"Sans\";";
        QTest::newRow("pixels") << "Sans" << 0.0 << 14 << 10 << false << false << false
                                << "font: 100 normal 14px \"Sans\";";
        QTest::newRow("underline") << "Arial" << 10.0 << 0 << 50 << false << true << false
                                   << "font: 400 normal 10pt \"Arial\";text-decoration:  underline;";
        // Both decorations share one text-decoration property; a second property would override
        // the first in a style sheet.
        QTest::newRow("two decorations") << "Arial" << 10.0 << 0 << 50 << false << true << true
                                         << "font: 400 normal 10pt \"Arial\";text-decoration:  underline line-through;";
    }

    void fontStyleSheet()
    {
        QFETCH(QString, family);
        QFETCH(double, pointSize);
        QFETCH(int, pixelSize);
        QFETCH(int, weight);
        QFETCH(bool, italic);
        QFETCH(bool, underline);
        QFETCH(bool, strikeOut);
        QFETCH(QString, expected);
        // Only one size is set, because QFont keeps either a pixel or a point size, and the
        // "pixels" row's point size of 0.0 is not one QFont accepts.
        QFont f(family);
        if (pixelSize > 0)
            f.setPixelSize(pixelSize);
        else
            f.setPointSizeF(pointSize);
        f.setWeight(weight);
        f.setItalic(italic);
        f.setUnderline(underline);
        f.setStrikeOut(strikeOut);
        HLConfigFont font;
        font.setQtFont(f);
        QCOMPARE(font.styleSheet(), expected);
    }

    void colorRules()
    {
        HLConfigColor color(QColor(Qt::red));
        QSignalSpy spy(&color, &HLStoredObject::modified);
        AcqError err;
        // Text that names no colour, and empty text below, must leave the current red in place.
        color.load(parseJson("{\"Color\": \"not a colour\"}"), err);
        QCOMPARE(color.color(), QColor(Qt::red));
        color.load(parseJson("{\"Color\": \"\"}"), err);
        QCOMPARE(color.color(), QColor(Qt::red));
        // Drops whatever the two loads may have signalled, so that the counts below belong to the
        // setters alone.
        spy.clear();
        color.setColor(QColor(Qt::red));
        QCOMPARE(spy.count(), 0);
        // The new colour has alpha 100, yet the saved text is "#0000ff": transparency is not part
        // of the stored form.
        color.setColor(QColor(0, 0, 255, 100));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(saved(color).value("Color").toString(), QString("#0000ff"));
    }

    void cellPosition()
    {
        HLConfigCellPosition pos;
        AcqError err;
        // Negative values are raised to 0, so Col -4 gives 0 and RowSpan -3 gives 0. The absent
        // ColSpan gives 1 instead, so a missing span and a negative one end differently.
        pos.load(parseJson("{\"Row\": 2, \"Col\": -4, \"RowSpan\": -3}"), err);
        QCOMPARE(pos.row(), 2);
        QCOMPARE(pos.column(), 0);
        QCOMPARE(pos.rowSpan(), 0);
        QCOMPARE(pos.columnSpan(), 1);
        pos.setRow(-1);
        QCOMPARE(pos.row(), 0);
        HLConfigCellPosition copy(pos);
        QCOMPARE(copy, pos);
        QVERIFY(!copy.parent());
    }

    void penParams()
    {
        HLConfigPenParams pen;
        AcqError err;
        // "dashed" is not a known line style id and yields solid; the absent width yields 1.0. The
        // next load uses "dashdot", which is known.
        pen.load(parseJson("{\"Color\": \"#00ff00\", \"LineStyle\": \"dashed\"}"), err);
        QCOMPARE(pen.lineStyle().id(), QString("solid"));
        QCOMPARE(pen.lineWidth(), 1.0);
        pen.load(parseJson("{\"LineStyle\": \"dashdot\", \"LineWidth\": 2.5}"), err);
        const QPen qp = pen.qtPen();
        QCOMPARE(qp.style(), Qt::DashDotLine);
        QCOMPARE(qp.widthF(), 2.5);
        QCOMPARE(qp.capStyle(), Qt::SquareCap);
        QCOMPARE(qp.joinStyle(), Qt::BevelJoin);

        HLConfigPenParams one;
        QSignalSpy spy(&one, &HLStoredObject::modified);
        // The value differs from 1.0 as a double, but widths are compared with a tolerance, so
        // this counts as no change and sends no signal.
        one.setLineWidth(1.0 + 1e-14);
        QCOMPARE(spy.count(), 0);
        one.setLineWidth(1.5);
        QCOMPARE(spy.count(), 1);
        one.setColor(HLConfigColor(QColor(Qt::blue)));
        QCOMPARE(spy.count(), 2);
    }

    void borderStyleSheet_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");
        // Being hidden wins over the custom settings: Width 4 leaves no trace in the result. In
        // the next row Custom is off and the text is empty, which leaves the border to the
        // widget's style.
        QTest::newRow("hidden") << QByteArray("{\"IsVisible\": false, \"Custom\": true, \"Width\": 4}") << "border: none;";
        QTest::newRow("style border") << QByteArray("{\"IsVisible\": true, \"Custom\": false}") << "";
        // The stored id "dot" becomes the CSS word "dotted", and the radius is read from the Value
        // key of a nested object.
        QTest::newRow("custom") << QByteArray("{\"IsVisible\": true, \"Custom\": true, \"Width\": 2, \"Style\": \"dot\",\n"
"                                                  \"Color\": \"#ff0000\", \"Radius\": {\"Value\": 5}}")
                                << "border: 2px dotted #ff0000; border-radius: 5;";
        // A radius given as a plain number is not read, so 4 is ignored and 3 appears. Width,
        // style and colour are absent as well and show their defaults.
        QTest::newRow("bare radius") << QByteArray("{\"Custom\": true, \"Radius\": 4}")
                                     << "border: 1px solid #a0a0a4; border-radius: 3;";
    }

    void borderStyleSheet()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        HLConfig root;
        HLConfigWidgetBorder border(&root, true);
        AcqError err;
        border.load(parseJson(json), err);
        QCOMPARE(border.styleSheet(), expected);
        // Constructed with the opposite flag, so that a match has to come from the saved values
        // and not from the starting state.
        HLConfigWidgetBorder again(&root, false);
        again.load(saved(border), err);
        QCOMPARE(again.styleSheet(), expected);
    }

    void customBorderRadius()
    {
        HLConfig root;
        HLConfigCustomBorder border(&root);
        AcqError err;
        // The plain number is not read as a radius here either, but the fallback is 0 and not the
        // 3 of the widget border. The pen nested in the same object is still loaded.
        border.load(parseJson("{\"Radius\": 4, \"Pen\": {\"LineWidth\": 3}}"), err);
        QCOMPARE(border.radius(), 0.0);
        QCOMPARE(border.pen()->params().lineWidth(), 3.0);
        QSignalSpy spy(&border, &HLStoredObject::modified);
        // A change deep in the pen's parameters must reach the border as exactly one modified
        // signal.
        border.pen()->params().setLineStyle(HLConfigLineStyles::dot());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(saved(border).value("Radius").toObject().value("Value").toDouble(), 0.0);
    }

    void backgrounds()
    {
        HLConfig root;
        HLConfigOptionalBackground off(&root, false);
        AcqError err;
        // The object has no Enabled key, so the background stays off as constructed and gives an
        // empty style sheet. The brush is loaded all the same: switching the background on brings
        // out #123456 without another load.
        off.load(parseJson("{\"Brush\": {\"Color\": \"#123456\"}}"), err);
        QVERIFY(!off.isEnabled());
        QCOMPARE(off.styleSheet(), QString());
        off.setEnabled(true);
        QCOMPARE(off.styleSheet(), QString("background-color: #123456;"));
        QCOMPARE(saved(off), parseJson("{\"Brush\": {\"Color\": \"#123456\"}, \"Enabled\": true}"));
    }

    void textStyle()
    {
        HLConfig root;
        HLConfigTextStyle style(&root, HLConfigFont::Hint::Bold, 12, HLConfigColor(QColor(Qt::blue)));
        QFont f = style.font().qtFont();
        // The family is set by hand because the default one depends on the platform, and the
        // expected text names it. Weight 700 and size 12 come from the constructor's hint and
        // size.
        f.setFamily("Arial");
        HLConfigFont font;
        font.setQtFont(f);
        QSignalSpy spy(&style, &HLStoredObject::modified);
        style.setFont(font);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(style.styleSheet(), QString("color: #0000ff; font: 700 normal 12pt \"Arial\";"));
        // Built without a font hint, size or colour, so those must come from the saved object.
        HLConfigTextStyle again(&root);
        AcqError err;
        again.load(saved(style), err);
        QCOMPARE(again.styleSheet(), style.styleSheet());
    }

    void alignment()
    {
        HLConfig root;
        HLConfigAlignment align(&root);
        // 0x21 is Qt::AlignLeft (0x1) together with Qt::AlignTop (0x20), the alignment before
        // anything is loaded.
        QCOMPARE(int(align.qtAlignment()), 0x21);
        AcqError err;
        // The plain "center" is not a known id and falls back to halign_left, while the prefixed
        // "valign_bottom" is accepted; the two directions are resolved independently.
        align.load(parseJson("{\"Horizontal\": \"center\", \"Vertical\": \"valign_bottom\"}"), err);
        QCOMPARE(align.horizontal().id(), QString("halign_left"));
        QCOMPARE(align.qtAlignment(), Qt::AlignLeft | Qt::AlignBottom);
        QCOMPARE(HLConfigWidgetBorderStyles::all().size(), 10);
        // The id, which differs from the accessor's name, is "ridge".
        QCOMPARE(HLConfigWidgetBorderStyles::ridget().id(), QString("ridge"));
    }
};
AXW_TEST_CLASS(TestAppearance)

#include "tst_appearance.moc"
