/*
 * Checks how the data view's group box and its text value field turn configuration objects into
 * style sheets and displayed text. The group box tests set up an appearance, apply it once and
 * compare the complete generated style sheet, so a changed order, blank or semicolon in the output
 * already fails them. The field tests first work without a channel, where only the look matters,
 * and then send timed values through a data provider to see which of them reach the text. In both
 * field tests the provider is declared before the field, so the field is destroyed first.
 */
#include "hl/config/hlconfig.h"
#include "hl/config/values/hlconfigtextvalue.h"
#include "hl/config/values/hlconfigtimeoptionallen.h"
#include "hl/dataview/model/hlconfigindicatorappear.h"
#include "hl/dataview/runtime/hldataviewgroupbox.h"
#include "hl/dataview/runtime/hldataviewtextvalueindicator.h"
#include "hl/exec/views/hldatadisplayformat.h"
#include "hl/exec/views/hlexecmode.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"

#include <QJsonValue>

class TestGroupBox : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs this with titleStyle() through the _data suffix, and the column names must
    // match the QFETCH names there. In every row with a visible title, padding-top and margin-top
    // add up to 1em: the overlay position only divides that line between the two, for example
    // 0.5em + 0.5em over a custom border and 0em + 1em outside it.
    void titleStyle_data()
    {
        QTest::addColumn<bool>("titleVisible");
        QTest::addColumn<QString>("align");   // alignment id
        QTest::addColumn<QString>("overlay"); // overlay position id
        QTest::addColumn<QString>("border");  // "hidden", "plain" or "custom" (width 2, radius 4)
        QTest::addColumn<QString>("titleCss");
        QTest::addColumn<QString>("boxCss"); // after the font
        const QString custom = "border: 2px solid #808080; border-radius: 4;";
        QTest::newRow("left title, hidden border")
            << true << "halign_left" << "ovpos_over" << "hidden"
            << "color: #000000;subcontrol-origin: margin;subcontrol-position: top left;left: 0px;"
            << "padding-top: 1em;margin-top: 0em;border: none;";
        QTest::newRow("centred title over a custom border")
            << true << "halign_center" << "ovpos_over" << "custom"
            << "color: #000000;subcontrol-origin: margin;subcontrol-position: top center;left: 0px;"
            << "padding-top: 0.5em;margin-top: 0.5em;" + custom;
        QTest::newRow("right title outside a custom border")
            << true << "halign_right" << "ovpos_outside" << "custom"
            << "color: #000000;subcontrol-origin: margin;subcontrol-position: top right;left: -6px;"
            << "padding-top: 0em;margin-top: 1em;" + custom;
        QTest::newRow("right title over a custom border")
            << true << "halign_right" << "ovpos_over" << "custom"
            << "color: #000000;subcontrol-origin: margin;subcontrol-position: top right;left: -9px;"
            << "padding-top: 0.5em;margin-top: 0.5em;" + custom;
        // A plain border expects no border declaration at all, unlike "border: none;" for a hidden
        // one, although the test sets a colour, width and radius here too. The title part ends
        // without a semicolon, and the exact comparison depends on that.
        QTest::newRow("left title inside the plain border")
            << true << "halign_left" << "ovpos_inside" << "plain"
            << "color: #000000;subcontrol-origin: margin;subcontrol-position: top left;left: 7px;top: 1px"
            << "padding-top: 1em;margin-top: 0em;";
        // Without a title the whole QGroupBox::title rule is missing, and so are the font, padding
        // and margin of the box.
        QTest::newRow("hidden title") << false << "halign_left" << "ovpos_over" << "hidden" << QString()
                                      << "border: none;";
    }
    void titleStyle()
    {
        QFETCH(bool, titleVisible);
        QFETCH(QString, align);
        QFETCH(QString, overlay);
        QFETCH(QString, border);
        QFETCH(QString, titleCss);
        QFETCH(QString, boxCss);
        HLConfig cfg;
        HLConfigVisGroupAppear appear(&cfg);
        // Title and border are parts of the appearance, so the setters below change what
        // applyTitleAppear() reads from it.
        HLConfigVisGroupTitleAppear *t = appear.title();
        t->setVisible(titleVisible);
        t->textStyle()->setColor(HLConfigColor(Qt::black));
        t->setHorizontalAlignment(HLConfigHorizontalAlignments::fromJson(QJsonValue(align)));
        t->setOverlayPosition(HLConfigVisGroupTitleOverlayPositions::fromJson(QJsonValue(overlay)));
        HLConfigWidgetBorder *b = appear.border();
        b->setVisible(border != "hidden");
        b->setCustomAppearance(border == "custom");
        // Colour, width and radius are set for every row, which also shows that they leave no
        // trace in the style sheet unless the appearance is custom.
        b->setColor(HLConfigColor(QColor("#808080")));
        b->setWidth(2);
        b->setRadius(4);
        if (border == "plain")
            b->setWidth(1);
        HLConfigTextValue title(&cfg, "Group");

        HLDataviewGroupBox box;
        box.applyTitleAppear(title, appear);
        // The font text is taken from the configuration instead of being written out, so the
        // expected string does not depend on the default font.
        const QString font = titleVisible ? t->textStyle()->font().styleSheet() : QString();
        const QString expected = (titleVisible ? "QGroupBox::title {" + titleCss + "}\n" : QString()) + "QGroupBox {" +
                                 font + boxCss + "}\n";
        QCOMPARE(box.styleSheet(), expected);
        QCOMPARE(box.title(), titleVisible ? QString("Group") : QString());
    }

    void enabledBackgroundEndsTheBox()
    {
        HLConfig cfg;
        HLConfigVisGroupAppear appear(&cfg);
        appear.title()->setVisible(false);
        appear.border()->setVisible(false);
        // The background declaration has to follow the border inside the same QGroupBox rule; with
        // the title hidden nothing else stands before them.
        appear.background()->setBgColor(HLConfigBrush(HLConfigColor(QColor("#ffee00"))));
        appear.background()->setEnabled(true);
        HLDataviewGroupBox box;
        box.applyTitleAppear(HLConfigTextValue(&cfg), appear);
        QCOMPARE(box.styleSheet(), QString("QGroupBox {border: none;background-color: #ffee00;}\n"));
    }
};
AXW_TEST_CLASS(TestGroupBox)

class TestTextValueIndicator : public QObject
{
    Q_OBJECT
private slots:
    void looks()
    {
        HLConfig cfg;
        HLConfigTextValueIndicatorAppear normal(&cfg);
        HLConfigTextValueIndicatorAppear alarm(&cfg);
        alarm.background()->setBgColor(HLConfigBrush(HLConfigColor(Qt::red)));
        // The two looks must differ, otherwise the comparisons after each variant change below
        // would prove nothing.
        QVERIFY(normal.styleSheet() != alarm.styleSheet());
        HLConfigTimeOptionalLen refresh(&cfg, HLRelTime::fromMs(500), true);
        HLTimeValueIndicatorsDataProvider provider(nullptr);

        HLDataviewTextValueIndicator field;
        QVERIFY(field.isReadOnly());
        QCOMPARE(field.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(field.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(field.minimumWidth(), 55);

        // Without a channel: the look, but no values.
        field.setDefaultAppear(HLExecModes::devAcq(), refresh, normal, &provider, nullptr);
        QCOMPARE(field.styleSheet(), normal.styleSheet());
        // With a null channel the field does not register with the provider, and a value handed to
        // it directly, here 1.5, leaves the text empty.
        QCOMPARE(provider.indicatorCount(), 0);
        field.updateValue(HLMapIndex(), {HLRelTime(), HLChannelDataValue(1.5)});
        QVERIFY(field.text().isEmpty());

        field.addAppearVariant(alarm, nullptr);
        // Variants count from 0 in the order they were added and the default look is not among
        // them; it is selected with -1.
        field.selectAppearVariant(0);
        QCOMPARE(field.styleSheet(), alarm.styleSheet());
        field.selectAppearVariant(3); // no such variant: the look stays
        QCOMPARE(field.styleSheet(), alarm.styleSheet());
        QCOMPARE(field.currentVariant()->styleSheet, alarm.styleSheet());
        field.selectAppearVariant(-1);
        QCOMPARE(field.styleSheet(), normal.styleSheet());
        QCOMPARE(field.currentVariant(), field.defaultVariant());
    }

    void valuesPerMode_data()
    {
        QTest::addColumn<bool>("acquisition");
        QTest::addColumn<bool>("limited");
        QTest::addColumn<QList<int>>("shown"); // the value shown after each of the values 1, 2, 3 (0.1 s apart)
        // The values come at 100, 200 and 300 ms. The first is shown, the others follow only 100
        // and 200 ms later, less than the 1000 ms interval, so the text stays at 1.
        QTest::newRow("acquisition, one per second") << true << true << QList<int>{1, 1, 1};
        QTest::newRow("acquisition, no interval") << true << false << QList<int>{1, 2, 3};
        QTest::newRow("data view ignores the interval") << false << true << QList<int>{1, 2, 3};
    }
    void valuesPerMode()
    {
        QFETCH(bool, acquisition);
        QFETCH(bool, limited);
        QFETCH(QList<int>, shown);
        TstChGraph g;
        TstChannel *ch = g.source(g.dev, "d1")->add("A");
        HLConfigTextValueIndicatorAppear appear(&g.cfg);
        // The last argument switches the interval on; when it is false, the 1000 ms have no
        // effect.
        HLConfigTimeOptionalLen refresh(&g.cfg, HLRelTime::fromMs(1000), limited);
        HLTimeValueIndicatorsDataProvider provider(nullptr);
        HLDataviewTextValueIndicator field;
        field.setDefaultAppear(acquisition ? HLExecModes::devAcq() : HLExecModes::dataView(), refresh, appear,
                               &provider, ch);
        // Given a channel, the field registers as the provider's only indicator, which is why
        // index 0 addresses it in the updateValue() calls below.
        QCOMPARE(provider.indicatorCount(), 1);
        QVERIFY(field.currentVariant()->format);

        // The channel's format writes the values.
        const auto format = HLDataDisplayFormat::create(*appear.valueDisplayFormat(), *ch);
        // Expected texts come from the same format settings and channel as the field's, so the
        // test fixes which value is shown, not how it is written.
        const auto text = [&](int v) { return format->text(HLChannelDataValue(double(v))); };
        QStringList texts, expected;
        for (int i = 1; i <= 3; ++i) {
            provider.updateValue(0, HLChannelDataConstPtr(new HLChannelAnalogData(HLRelTime::fromMs(100 * i),
                                                                                    HLRelTime::fromMs(1), double(i))));
            // The text is read after each value, since a look at the end alone would miss when it
            // changed.
            texts << field.text();
            expected << text(shown.at(i - 1));
        }
        QCOMPARE(texts, expected);

        // After a restart the next value passes at once.
        field.restartRefresh();
        // At 350 ms only 250 ms have passed since the value shown at 100 ms, so in the limited
        // acquisition row the 4 would be held back without the restart.
        provider.updateValue(0, HLChannelDataConstPtr(new HLChannelAnalogData(HLRelTime::fromMs(350),
                                                                                HLRelTime::fromMs(1), 4.0)));
        QCOMPARE(field.text(), text(4));
        field.clearValue(HLMapIndex());
        QVERIFY(field.text().isEmpty());
    }
};
AXW_TEST_CLASS(TestTextValueIndicator)

#include "tst_valueindicators.moc"
