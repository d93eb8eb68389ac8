/*
 * Drives the editors for the look of a graph's lines, axes and trace points, and checks what each
 * edit does to the configuration behind them. A fixture picks one part of a test configuration
 * through a locator function, and init() binds the editor to it, either for editing or for
 * viewing. A change made in a control should then show in three places: the value itself, the key
 * and description recorded by the fixture's page, and the undo history of the shared tracker.
 * Parameter dialogs are either built directly and driven without being run, or opened by a mouse
 * press. In the second case the handler has to be armed before the press, because the press
 * returns only after the dialog has closed. Previews are checked by rendering them to an image and
 * reading its pixels.
 */
#include "acq/core/acqunits.h"
#include "hl/dataview/appear/hlgraphaxisappearconfigwidget.h"
#include "hl/dataview/appear/hlgraphlineappearconfigwidget.h"
#include "hl/dataview/appear/hlgraphlineendingconfigwidget.h"
#include "hl/dataview/appear/hlgraphtracepointappearconfigwidget.h"
#include "hl/dataview/values/hlalignmentboxes.h"
#include "hl/dataview/values/hlcolorconfigwidget.h"
#include "hl/dataview/values/hlgraphappearboxes.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/edits/hlspinbox.h"
#include "hl/widgets/units/hlunitvalueedit.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestjson.h"
#include "tests/common/axwtestmodal.h"
#include "tests/hl/dataview/appeartesthost.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QImage>

using DataviewEditTest::tracker;

namespace {
using Cfg = AppearTest::Config;
using LineFixture = AppearTest::Fixture<HLGraphLineAppearConfigWidget, HLConfigGraphLineAppear>;
using AxisFixture = AppearTest::Fixture<HLGraphAxisAppearConfigWidget, HLConfigGraphAxisAppear>;
using PointFixture = AppearTest::Fixture<HLGraphTracePointAppearConfigWidget, HLConfigGraphTracePointAppear>;

// The locators tell a fixture which part of the configuration its editor works on, so one fixture
// template serves a line, a one-ended line, an axis and a trace point.
LineFixture::Locate lineOf()
{
    return [](Cfg &c) { return c.line; };
}
LineFixture::Locate oneEndedLineOf()
{
    return [](Cfg &c) { return c.oneEndedLine; };
}
AxisFixture::Locate axisOf()
{
    return [](Cfg &c) { return c.axis; };
}
PointFixture::Locate pointOf()
{
    return [](Cfg &c) { return c.tracePoint; };
}

// The action's text is the change's description behind the prefix "Undo: ", so a test can check
// what the user would read in the menu.
QString undoText()
{
    return tracker()->undoAction()->text();
}

// Stands in for a user choosing a colour: the new value is set first and the change signal is
// emitted by hand afterwards, so listeners that read the swatch on the signal already find the new
// colour.
void pick(HLColorConfigWidget *swatch, const QColor &color)
{
    swatch->setColorConfig(HLConfigColor(color));
    emit swatch->colorConfigChanged();
}

// The dialogs as a click on their preview builds them (not run).
std::unique_ptr<HLGraphLineEndingConfigDialog> endingDialog(HLGraphLineEndingConfigWidget *editor)
{
    HLGraphLineEndingEdit *edit = editor->endingEdit();
    // The dialog takes over the edit's own editing state and its executor, so changes made in it
    // travel the same way as those of a dialog opened by a click. The caller owns it; used as a
    // temporary, it lives until the end of the full expression, long enough for a chained call on
    // one of its controls.
    return std::make_unique<HLGraphLineEndingConfigDialog>(edit, edit->lineEnding(), edit->isEditEnabled(),
                                                           edit->subOpExecutor());
}
std::unique_ptr<HLPenConfigDialog> penDialog(HLPenConfigWidget *editor)
{
    // The third argument is a fixed true, where endingDialog passes the edit's own state, so this
    // helper suits only editors that were bound for editing.
    return std::make_unique<HLPenConfigDialog>(editor->penEdit(), editor->penConfig(), true,
                                               editor->penEdit()->subOpExecutor());
}

// One counter shared by all test classes here. It is returned by reference so that a test can
// reset it to 0 before a press and read it afterwards; without the reset it would still hold the
// dialogs of earlier tests.
int &dialogsSeen()
{
    static int n = 0;
    return n;
}
// Runs check on the modal dialog that opens next, then closes it.
void onNextDialog(const std::function<void(QDialog *)> &check)
{
    // The check is captured by value because this function returns before the dialog opens. A
    // failing QCOMPARE or QVERIFY inside it returns from the check alone, so reject() still runs
    // and the modal loop ends instead of hanging the test.
    whenModal([check](QDialog *dialog) {
        ++dialogsSeen();
        check(dialog);
        dialog->reject();
    });
}

// grab() paints the widget off screen, so the preview need not be visible or uncovered. The tests
// index the image with widget coordinates, which match its pixels at a device pixel ratio of 1.
QImage shot(QWidget *w)
{
    return w->grab().toImage();
}
bool isColor(const QImage &image, int x, int y, const QColor &color)
{
    // The match is exact: a pixel at an antialiased edge, blended with the background, does not
    // count as the colour.
    return image.pixelColor(x, y) == color;
}
// The box of the pixels of color, empty when none.
QRect pixelsOf(const QImage &image, const QColor &color)
{
    // A default QRect is null, and uniting it with a pixel gives that pixel's box, so no first-hit
    // case is needed. Pixels at (2, 3) and (5, 4) give the box at (2, 3) of size 4 x 2.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Writes straight into the configuration, past the editors, so it makes no history entry. The
// tests call it before init(), so that the editor starts out with this colour.
void setPenColor(HLConfigPen *pen, const QColor &color)
{
    pen->params().setColor(HLConfigColor(color));
}
} // namespace

// Covers the line editor as a whole: its two ending editors, its pen editor and the dialogs they
// open. The endings use the same kind of editor, so several tests change one and check that the
// other keeps its values.
class TestGraphLineEditors : public QObject
{
    Q_OBJECT
private slots:
    // The first time the dialog opens at 400 x 200, then at its last size; its title and its Close button.
    void endingDialogSize()
    {
        LineFixture f(lineOf());
        f.editor->init(f.value, true);
        // The handler writes into this local by reference. That is sound because the mouse press
        // below does not return until the dialog has been closed.
        QSize first;
        dialogsSeen() = 0;
        onNextDialog([&first](QDialog *d) {
            first = d->size();
            QCOMPARE(d->windowTitle(), QString("Line Ending Decoration Parameters"));
            // A size unlike the initial one, so that the second opening can tell a remembered size
            // from the default. The second dialog is opened from the lower ending, which shows
            // that both endings share the remembered size.
            d->resize(480, 240);
        });
        QTest::mousePress(f.editor->upperEditor()->endingEdit()->preview(), Qt::LeftButton);
        // The checks above run inside the handler; without this count the test would not notice
        // that the dialog never opened and that they never ran.
        QCOMPARE(dialogsSeen(), 1);
        QCOMPARE(first, QSize(400, 200));
        QSize again;
        onNextDialog([&again](QDialog *d) { again = d->size(); });
        QTest::mousePress(f.editor->lowerEditor()->endingEdit()->preview(), Qt::LeftButton);
        QCOMPARE(again, QSize(480, 240));
        // Opening, resizing and closing a dialog are not edits and must leave nothing to undo.
        QCOMPARE(tracker()->historySize(), 0);
    }

    void styleEnablesParams_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("width");
        QTest::addColumn<bool>("length");
        QTest::addColumn<bool>("inverse");
        // The styles are single objects known by their address, so a row finds its index by
        // pointer and keeps working if the list is reordered. The cast to int matters because the
        // fetched type must be the one the column was declared with.
        const QList<const HLConfigGraphLineEndingStyle *> all = HLConfigGraphLineEndingStyles::all();
        QTest::newRow("Filled circle") << int(all.indexOf(&HLConfigGraphLineEndingStyles::disc())) << true << false
                                       << false;
        QTest::newRow("Skewed bar") << int(all.indexOf(&HLConfigGraphLineEndingStyles::skewedBar())) << true << true
                                    << true;
        QTest::newRow("one side bar") << int(all.indexOf(&HLConfigGraphLineEndingStyles::halfBar())) << true << false
                                      << true;
        // The "None" style is expected at index 0, here and in the preview tests, so its row uses
        // the number directly.
        QTest::newRow("None") << 0 << false << false << false;
    }
    // Choosing a style in the dialog enables the parameters it uses; the change reaches the element as the upper
    // ending's, named after it.
    void styleEnablesParams()
    {
        QFETCH(int, style);
        QFETCH(bool, width);
        QFETCH(bool, length);
        QFETCH(bool, inverse);
        LineFixture f(lineOf());
        f.editor->init(f.value, true);
        auto dialog = endingDialog(f.editor->upperEditor());
        HLGraphLineEndingParamsWidget *params = dialog->paramsEditor();
        // The starting style, the non-filled arrow, uses a width. The row for "None" therefore
        // sees the box go from enabled to disabled rather than merely find it disabled.
        QVERIFY(params->widthBox()->isEnabled());
        // The index in the box is also used as the index in all(), so the box has to list the
        // styles in the same order.
        params->styleBox()->setCurrentIndex(style);
        QCOMPARE(&f.value->upper()->style(), HLConfigGraphLineEndingStyles::all().at(style));
        QCOMPARE(params->widthBox()->isEnabled(), width);
        QCOMPARE(params->lengthBox()->isEnabled(), length);
        QCOMPARE(params->inverseBox()->isEnabled(), inverse);
        // The key is put together from the levels the change passes: "line_ending_upper" for the
        // ending within the line, then "params", then "style". Comparing the whole list also
        // proves that one choice makes exactly one edit.
        QCOMPARE(f.page->keys, QStringList{"line_ending_upper_params_style"});
        QCOMPARE(f.page->descriptions.first(),
                 QString("element 'Panel' upper ending decoration style change from 'Non-filled arrow' to '%1'")
                     .arg(HLConfigGraphLineEndingStyles::all().at(style)->displayName()));
        // The lower ending still has its starting style, so the two endings do not write into each
        // other.
        QCOMPARE(&f.value->lower()->style(), &HLConfigGraphLineEndingStyles::lineArrow());
    }

    // A width of 30 reaches the ending as 25; typing commits at the end of editing only; inversion and length
    // are edits of the lower ending of their own.
    void widthClampedAndTyped()
    {
        LineFixture f(lineOf());
        f.editor->init(f.value, true);
        auto dialog = endingDialog(f.editor->lowerEditor());
        // The dialog is shown because the test types into it, and simulated keys are meant for a
        // visible widget.
        dialog->show();
        HLGraphLineEndingParamsWidget *params = dialog->paramsEditor();
        // The box stops at 25, so the ending receives 25 and the description below reads "from 8
        // to 25", not 30.
        params->widthBox()->setValue(30);
        QCOMPARE(f.value->lower()->width(), 25.0);
        params->lengthBox()->selectAll();
        QTest::keyClicks(params->lengthBox(), QStringLiteral("12.5"));
        // After the keys for 12.5 the ending still has its old length of 10; only Return commits.
        // Otherwise the intermediate texts "1" and "12" would each have become an edit.
        QCOMPARE(f.value->lower()->length(), 10.0);
        QTest::keyClick(params->lengthBox(), Qt::Key_Return);
        QCOMPARE(f.value->lower()->length(), 12.5);
        params->inverseBox()->click();
        QVERIFY(f.value->lower()->isInverse());
        QCOMPARE(f.page->keys, (QStringList{"line_ending_lower_params_width", "line_ending_lower_params_length",
                                            "line_ending_lower_params_inverse"}));
        QCOMPARE(f.page->descriptions,
                 (QStringList{"element 'Panel' lower ending decoration width change from 8 to 25",
                              "element 'Panel' lower ending decoration length change from 10 to 12.5",
                              "Enable element 'Panel' lower ending decoration inversion"}));
        // Width, length and inversion make one entry each, so neither the clamping nor the single
        // keystrokes added any.
        QCOMPARE(tracker()->historySize(), 3);
        QCOMPARE(f.value->upper()->width(), 8.0);
    }

    // Undo of a style change after the dialog closed restores the style and focuses the ending's editor.
    void undoFocusesTheEndingEditor()
    {
        LineFixture f(lineOf());
        f.editor->init(f.value, true);
        dialogsSeen() = 0;
        onNextDialog([](QDialog *d) {
            // The style is chosen inside the modal dialog, which onNextDialog then rejects. The
            // edit is applied at once and is not taken back by closing the dialog that way, as the
            // check after the press shows.
            static_cast<HLGraphLineEndingConfigDialog *>(d)->paramsEditor()->styleBox()->setValue(
                &HLConfigGraphLineEndingStyles::disc());
        });
        QTest::mousePress(f.editor->upperEditor()->endingEdit()->preview(), Qt::LeftButton);
        QCOMPARE(dialogsSeen(), 1);
        QCOMPARE(&f.value->upper()->style(), &HLConfigGraphLineEndingStyles::disc());
        // Moves the focus to the editor itself first, so that finding it on the preview after the
        // undo proves that the undo put it there.
        f.editor->setFocus();
        QVERIFY(tracker()->undo());
        QCOMPARE(&f.value->upper()->style(), &HLConfigGraphLineEndingStyles::lineArrow());
        // focusWidget() gives the child that last asked for the focus within the editor, so the
        // check does not depend on the window being active.
        QCOMPARE(f.editor->focusWidget(), f.editor->upperEditor()->endingEdit()->preview());
        QVERIFY(tracker()->redo());
        QCOMPARE(&f.value->upper()->style(), &HLConfigGraphLineEndingStyles::disc());
    }

    // View mode: the dialog opens with the style box and the switch disabled and the numbers read-only; nothing is
    // built, nothing changes.
    void readOnly()
    {
        LineFixture f(lineOf());
        f.editor->init(f.value, false);
        dialogsSeen() = 0;
        onNextDialog([](QDialog *d) {
            HLGraphLineEndingParamsWidget *params = static_cast<HLGraphLineEndingConfigDialog *>(d)->paramsEditor();
            QVERIFY(!params->styleBox()->isEnabled());
            QVERIFY(!params->inverseBox()->isEnabled());
            QVERIFY(params->widthBox()->isReadOnly());
            QVERIFY(params->lengthBox()->isReadOnly());
            // Disabled and read-only controls refuse the user but not calls from code. Setting
            // them here, and then calling the commit methods directly, shows that the editor
            // itself declines to build a change in view mode.
            params->styleBox()->setCurrentIndex(4);
            params->widthBox()->setValue(3);
            params->inverseBox()->setChecked(true);
            params->setStyle();
            params->setWidth();
        });
        QTest::mousePress(f.editor->upperEditor()->endingEdit()->preview(), Qt::LeftButton);
        QCOMPARE(dialogsSeen(), 1);
        QVERIFY(f.editor->penEditor()->penEdit()->isReadOnly());
        // Neither the page nor the history has seen anything, and the style and width checked
        // below are still the starting ones.
        QCOMPARE(f.page->received(), 0);
        QCOMPARE(tracker()->historySize(), 0);
        QCOMPARE(&f.value->upper()->style(), &HLConfigGraphLineEndingStyles::lineArrow());
        QCOMPARE(f.value->upper()->width(), 8.0);
    }

    // A one-ended line has no lower ending editor; its upper ending and its pen are edited as the line's.
    void oneEndedLine()
    {
        LineFixture f(oneEndedLineOf());
        f.editor->init(f.value, true);
        // isHidden() tells whether this widget itself was hidden. isVisible() would not do, since
        // it is also false for a child whose parent has not been shown.
        QVERIFY(f.editor->lowerEditor()->isHidden());
        QVERIFY(!f.editor->upperEditor()->isHidden());
        endingDialog(f.editor->upperEditor())->paramsEditor()->styleBox()->setValue(
            &HLConfigGraphLineEndingStyles::bar());
        pick(penDialog(f.editor->penEditor())->paramsEditor()->colorEdit(), Qt::red);
        QCOMPARE(&f.value->upper()->style(), &HLConfigGraphLineEndingStyles::bar());
        // The pen's key starts with "line_pen" and has no ending in it; the rest,
        // "pen_manual_pen_color", is the part that comes from the pen editor and recurs for the
        // pens of the axis and the trace point.
        QCOMPARE(f.page->keys, (QStringList{"line_ending_upper_params_style", "line_pen_pen_manual_pen_color"}));
        QCOMPARE(f.page->descriptions.last(), QString("element 'Panel' color change"));
        // Its stored form keeps no lower ending.
        QVERIFY(!AxwTest::saved(*f.value).value("LineEnding").toObject().contains("Lower"));

        // The same editor class bound to a two-ended line shows its lower ending, so the hiding
        // above follows from the bound value and not from the widget.
        LineFixture two(lineOf());
        two.editor->init(two.value, true);
        QVERIFY(!two.editor->lowerEditor()->isHidden());
    }
};

// Checks what the previews paint. Sample points are chosen so that one pixel tells two shapes
// apart, and colours are set to strong ones that stand out from the background.
class TestGraphPreviews : public QObject
{
    Q_OBJECT
private slots:
    void endingPreview_data()
    {
        QTest::addColumn<bool>("upper");
        QTest::addColumn<int>("style");
        QTest::newRow("upper arrow") << true << int(HLConfigGraphLineEndingStyles::all().indexOf(
                                                    &HLConfigGraphLineEndingStyles::flatArrow()));
        QTest::newRow("lower arrow") << false << int(HLConfigGraphLineEndingStyles::all().indexOf(
                                                     &HLConfigGraphLineEndingStyles::flatArrow()));
        QTest::newRow("upper none") << true << 0;
        QTest::newRow("lower none") << false << 0;
    }
    // The stroke comes from the side to the centre in the line's colour; the arrow's tip is at the centre, its
    // body behind it (mirrored for the lower end); "None" draws the stroke only. Nothing beyond the centre.
    void endingPreview()
    {
        QFETCH(bool, upper);
        QFETCH(int, style);
        LineFixture f(lineOf());
        // The colour and the style are written into the configuration before init(), so the
        // preview is tested on a first binding, without any edit.
        setPenColor(f.value->pen(), Qt::red);
        HLConfigGraphLineEnding *ending = upper ? f.value->upper() : f.value->lower();
        ending->setStyle(*HLConfigGraphLineEndingStyles::all().at(style));
        f.editor->init(f.value, true);
        f.editor->setPreviewBackground(f.config->plotBackground);
        HLGraphLineEndingView *view = (upper ? f.editor->upperEditor() : f.editor->lowerEditor())->endingEdit()->preview();
        const QImage image = shot(view);
        const int cx = view->width() / 2, cy = view->height() / 2;
        // The step from the centre towards the side the stroke comes from: left for the upper
        // ending, right for the lower. For the upper one cx + 10 * back is 10 px left of the
        // centre, on the stroke, and cx - 3 * back is 3 px right of it, beyond the tip.
        const int back = upper ? -1 : 1;
        QVERIFY(isColor(image, cx + 10 * back, cy, Qt::red));
        QVERIFY(!isColor(image, cx - 3 * back, cy, Qt::red));
        // The background is the plot's.
        QVERIFY(isColor(image, cx - 3 * back, cy, Qt::yellow));
        const bool arrow = style != 0;
        // One row above and below the axis the bare stroke leaves no red, so red here means an
        // arrow body. With the starting width of 8 and length of 10, an evenly widening arrow
        // reaches 2 px from the axis at 5 px behind the tip.
        QCOMPARE(isColor(image, cx + 5 * back, cy + 1, Qt::red), arrow);
        QCOMPARE(isColor(image, cx + 5 * back, cy - 1, Qt::red), arrow);
        // Near the broad end: at 9 px behind the tip the half width is 4 * 9 / 10 = 3.6, so a
        // point 3 px off the axis is still inside the arrow.
        QCOMPARE(isColor(image, cx + 9 * back, cy + 3, Qt::red), arrow);
    }

    // A pen colour change repaints both endings' previews in the new colour, without binding them again.
    void penColourRepaints()
    {
        LineFixture f(lineOf());
        f.editor->init(f.value, true);
        HLGraphLineEndingView *upperView = f.editor->upperEditor()->endingEdit()->preview();
        HLGraphLineEndingView *lowerView = f.editor->lowerEditor()->endingEdit()->preview();
        // Makes sure there is no blue to begin with; otherwise the checks after the change would
        // pass without a repaint.
        QVERIFY(pixelsOf(shot(upperView), Qt::blue).isEmpty());
        pick(penDialog(f.editor->penEditor())->paramsEditor()->colorEdit(), Qt::blue);
        QCOMPARE(f.value->pen()->params().color().color(), QColor(Qt::blue));
        QVERIFY(!pixelsOf(shot(upperView), Qt::blue).isEmpty());
        // The pen belongs to the line and not to an ending, so a single change has to reach both
        // previews.
        QVERIFY(!pixelsOf(shot(lowerView), Qt::blue).isEmpty());
        QVERIFY(tracker()->undo());
        // Undo has to repaint as well, not only put the value back.
        QVERIFY(pixelsOf(shot(upperView), Qt::blue).isEmpty());
    }

    void tracePointPreview_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QSize>("extent");
        QTest::addColumn<bool>("filled");
        const QList<const HLConfigGraphTracePointStyle *> all = HLConfigGraphTracePointStyles::all();
        QTest::newRow("filled circle") << int(all.indexOf(&HLConfigGraphTracePointStyles::filledCircle()))
                                       << QSize(6, 6) << true;
        QTest::newRow("circle") << int(all.indexOf(&HLConfigGraphTracePointStyles::circle())) << QSize(6, 6) << false;
        QTest::newRow("filled square") << int(all.indexOf(&HLConfigGraphTracePointStyles::filledSquare()))
                                       << QSize(6, 6) << true;
        QTest::newRow("plus") << int(all.indexOf(&HLConfigGraphTracePointStyles::plus())) << QSize(6, 6) << false;
        // A default QSize is -1 x -1 and therefore invalid, which the test uses as the mark for a
        // style that draws nothing.
        QTest::newRow("none") << 0 << QSize() << false;
    }
    // Size 6 and a pen of width 1: the point about 6 px across in the pen's colour, centred; filled ones filled;
    // "None" shows the background only.
    void tracePointPreview()
    {
        QFETCH(int, style);
        QFETCH(QSize, extent);
        QFETCH(bool, filled);
        PointFixture f(pointOf());
        setPenColor(f.value->pen(), Qt::red);
        f.value->setStyle(*HLConfigGraphTracePointStyles::all().at(style));
        f.editor->init(f.value, true);
        HLGraphTracePointAppearView *view = f.editor->pointEdit()->preview();
        const QImage image = shot(view);
        const QRect box = pixelsOf(image, Qt::red);
        // With nothing drawn there is no box to measure, so the remaining checks would have no
        // meaning.
        if (!extent.isValid()) {
            QVERIFY(box.isEmpty());
            return;
        }
        // A pixel of difference is allowed because blended edge pixels do not match the pen's
        // colour exactly and fall out of the box.
        QVERIFY(qAbs(box.width() - extent.width()) <= 1);
        QVERIFY(qAbs(box.height() - extent.height()) <= 1);
        const QPointF centre(view->width() / 2.0, view->height() / 2.0);
        // QRect::center() gives a whole pixel index, and 0.5 moves it to the middle of that pixel.
        // A box over columns 7 to 12 gives 9, thus 9.5, which is within 1 of the centre 10 of a
        // view 20 px wide.
        QVERIFY(qAbs(box.center().x() + 0.5 - centre.x()) <= 1);
        QVERIFY(qAbs(box.center().y() + 0.5 - centre.y()) <= 1);
        // The probe lies one pixel right of and above the middle. At the middle itself a plus
        // would be red too, though it is not filled; off both of its arms it is not, and neither
        // is the inside of an open circle.
        QCOMPARE(isColor(image, box.center().x() + 1, box.center().y() - 1, Qt::red), filled);
    }

    // Without a configuration a click on a preview opens nothing and the preview shows its background only.
    void noConfiguration()
    {
        // These widgets are made without a fixture and init() is never called, which is the state
        // between construction and the first binding.
        HLGraphTracePointAppearConfigWidget point;
        HLGraphLineEndingConfigWidget ending;
        point.show();
        ending.show();
        dialogsSeen() = 0;
        QTest::mousePress(point.pointEdit()->preview(), Qt::LeftButton);
        QTest::mousePress(ending.endingEdit()->preview(), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(dialogsSeen(), 0);
        // The casts give both previews one type, which a braced list in a range-based loop needs.
        for (QWidget *view : {static_cast<QWidget *>(point.pointEdit()->preview()),
                              static_cast<QWidget *>(ending.endingEdit()->preview())}) {
            const QImage image = shot(view);
            // Each pixel is compared with the middle one instead of a fixed colour, so the test
            // holds for whatever background the style paints. The margins of 4 rows and 5 columns
            // keep the edge of the widget out of it.
            const QColor inside = image.pixelColor(view->width() / 2, view->height() / 2);
            for (int y = 4; y < view->height() - 4; ++y)
                for (int x = 5; x < view->width() - 5; ++x)
                    QCOMPARE(image.pixelColor(x, y), inside);
        }
    }
};

namespace {
// One value for each data row of keysThroughTheHosts. The rows hold only data, so the action
// itself is selected by this value in the test's switch; a new value needs both a row and a case.
enum class AxisCase { MainGridOn, SubgridOn, Side, GridPen, SubgridPen, ZeroPen, BaseLinePen, BaseLineEnding,
                      TextColor, TickLabelsOff, TicksOff, SubticksOuter };
} // namespace

// Lets the enum travel through QTest's data table. The macro has to stand at global scope, outside
// the unnamed namespace, and before the first use of the type in addColumn or QFETCH.
Q_DECLARE_METATYPE(AxisCase)

class TestGraphAxisAppearEditor : public QObject
{
    Q_OBJECT
private slots:
    // Each key strings together the places a change passes on its way up. For the grid pen these
    // are "axis_grid" for the grid editor in the axis editor, "axis_grid_pen" for the pen in the
    // grid editor, and "pen_manual_pen_color" from the pen editor. Renaming a part at one level
    // changes the keys of everything below it.
    void keysThroughTheHosts_data()
    {
        QTest::addColumn<AxisCase>("change");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("description");
        QTest::newRow("main grid on") << AxisCase::MainGridOn << "axis_grid_axis_grid_visible"
                                      << "Enable element 'Panel' main grid display";
        QTest::newRow("subgrid on") << AxisCase::SubgridOn << "axis_grid_axis_subgrid_visible"
                                    << "Enable element 'Panel' subgrid display";
        QTest::newRow("side") << AxisCase::Side << "tick_label_tick_labels_side"
                              << "Change element 'Panel' tick label position from 'Outside' to 'Inside'";
        QTest::newRow("grid pen") << AxisCase::GridPen << "axis_grid_axis_grid_pen_pen_manual_pen_color"
                                  << "element 'Panel' main grid color change";
        QTest::newRow("subgrid pen") << AxisCase::SubgridPen << "axis_grid_axis_subgrid_pen_pen_manual_pen_color"
                                     << "element 'Panel' subgrid color change";
        QTest::newRow("zero line pen") << AxisCase::ZeroPen
                                       << "axis_grid_axis_grid_zeroline_pen_pen_manual_pen_color"
                                       << "element 'Panel' zero line color change";
        // The base line is edited by the same line editor that TestGraphLineEditors covers, so
        // these two keys end in the keys known from there, behind the prefix of the base line.
        QTest::newRow("base line pen") << AxisCase::BaseLinePen
                                       << "axis_baseline_axis_baseline_line_line_pen_pen_manual_pen_color"
                                       << "element 'Panel' base line baseline color change";
        QTest::newRow("base line ending")
            << AxisCase::BaseLineEnding << "axis_baseline_axis_baseline_line_line_ending_upper_params_style"
            << "element 'Panel' base line baseline upper ending decoration style change from 'Non-filled arrow' to "
               "'Filled circle'";
        QTest::newRow("tick label colour") << AxisCase::TextColor << "tick_label_text_text_style_color"
                                           << "element 'Panel' tick label text color change";
        QTest::newRow("tick labels off") << AxisCase::TickLabelsOff << "tick_label_tick_labels_visible"
                                         << "Disable element 'Panel' tick label display";
        // Main ticks and subticks use the same names within their editors; only the leading
        // "mainticks" or "subticks" keeps their keys apart.
        QTest::newRow("ticks off") << AxisCase::TicksOff << "mainticks_ticks_visible"
                                   << "Disable element 'Panel' ticks display";
        QTest::newRow("subticks outer") << AxisCase::SubticksOuter << "subticks_ticks_outer_len"
                                        << "Change element 'Panel' subticks outer length from 0 to 3";
    }
    // The whole key and text of a change through every level; undo puts the stored form back.
    void keysThroughTheHosts()
    {
        QFETCH(AxisCase, change);
        QFETCH(QString, key);
        QFETCH(QString, description);
        AxisFixture f(axisOf());
        // The stored form is taken before the editor is bound, so the comparison at the end would
        // also reveal a change made by the binding itself.
        const QJsonObject before = AxwTest::saved(*f.value);
        f.editor->init(f.value, true);
        HLGraphAxisAppearConfigWidget *e = f.editor.get();
        switch (change) {
        case AxisCase::MainGridOn:
            // The main grid is on from the start, so it has to be switched off before switching it
            // on can be an edit. The records of that first step are cleared, but its entry stays
            // in the history.
            e->gridEditor()->visibleBox()->setChecked(false);
            f.page->keys.clear();
            f.page->descriptions.clear();
            e->gridEditor()->visibleBox()->setChecked(true);
            break;
        case AxisCase::SubgridOn:
            e->gridEditor()->subgridVisibleBox()->setChecked(true);
            break;
        case AxisCase::Side:
            e->tickLabelEditor()->sideBox()->setCurrentSide(&HLConfigGraphAxisTickLabelSides::inside());
            break;
        case AxisCase::GridPen:
            // The dialog is a temporary that lives until pick() has returned, so the swatch is
            // still there when its signal is emitted.
            pick(penDialog(e->gridEditor()->penEditor())->paramsEditor()->colorEdit(), Qt::red);
            break;
        case AxisCase::SubgridPen:
            pick(penDialog(e->gridEditor()->subgridPenEditor())->paramsEditor()->colorEdit(), Qt::red);
            break;
        case AxisCase::ZeroPen:
            pick(penDialog(e->gridEditor()->zeroLinePenEditor())->paramsEditor()->colorEdit(), Qt::red);
            break;
        case AxisCase::BaseLinePen:
            pick(penDialog(e->baseLineEditor()->lineEditor()->penEditor())->paramsEditor()->colorEdit(), Qt::red);
            break;
        case AxisCase::BaseLineEnding:
            endingDialog(e->baseLineEditor()->lineEditor()->upperEditor())
                ->paramsEditor()
                ->styleBox()
                ->setValue(&HLConfigGraphLineEndingStyles::disc());
            break;
        case AxisCase::TextColor:
            // The text colour has its swatch in the editor itself, so no dialog is needed here.
            pick(e->tickLabelEditor()->textStyleEditor()->colorEdit(), Qt::red);
            break;
        case AxisCase::TickLabelsOff:
            e->tickLabelEditor()->visibleBox()->setChecked(false);
            break;
        case AxisCase::TicksOff:
            e->ticksEditor()->visibleBox()->setChecked(false);
            break;
        case AxisCase::SubticksOuter:
            e->subticksEditor()->outerLenBox()->setValue(3);
            break;
        }
        // Whole lists are compared, so a change reported twice, or once for each level it passes,
        // would fail.
        QCOMPARE(f.page->keys, QStringList{key});
        QCOMPARE(f.page->descriptions, QStringList{description});
        // This case made two entries, off and on, and now equals its starting form. The first undo
        // returns to "off", which differs from the start as the next check needs; the second undo
        // then returns to "on".
        if (change == AxisCase::MainGridOn)
            QVERIFY(tracker()->undo());
        QVERIFY(AxwTest::saved(*f.value) != before);
        QVERIFY(tracker()->undo());
        // Comparing the complete stored form also catches a side effect on some other setting that
        // the undo did not take back.
        QCOMPARE(AxwTest::saved(*f.value), before);
    }

    // Undo of the main grid's switch clears it and focuses it; of the side, restores "Outside" and focuses the box.
    void undoFocusesTheControl()
    {
        AxisFixture f(axisOf());
        // Switched off in the configuration before binding, so that the click below is the first
        // entry in the history.
        f.value->grid()->setVisible(false);
        f.editor->init(f.value, true);
        QCheckBox *visible = f.editor->gridEditor()->visibleBox();
        QVERIFY(!visible->isChecked());
        visible->click();
        QVERIFY(f.value->grid()->isVisible());
        QCOMPARE(undoText(), QString("Undo: Enable element 'Panel' main grid display"));
        // Takes the focus away from the clicked box, so that the later check can tell that the
        // undo returned it.
        f.editor->setFocus();
        QVERIFY(tracker()->undo());
        QVERIFY(!visible->isChecked());
        QVERIFY(!f.value->grid()->isVisible());
        QCOMPARE(f.editor->focusWidget(), visible);

        // The same steps for a selection box, as a control of another kind has to find its way
        // back to the focus too.
        f.editor->tickLabelEditor()->sideBox()->setCurrentSide(&HLConfigGraphAxisTickLabelSides::inside());
        f.editor->setFocus();
        QVERIFY(tracker()->undo());
        QCOMPARE(f.editor->tickLabelEditor()->sideBox()->currentSide(), &HLConfigGraphAxisTickLabelSides::outside());
        QCOMPARE(f.editor->focusWidget(), f.editor->tickLabelEditor()->sideBox());
    }

    // The rotation commits once when editing ends; the lengths track each keystroke: 1 then 5 over 5 are two
    // entries, 5 to 1 and 1 to 15.
    void typing()
    {
        AxisFixture f(axisOf());
        f.editor->init(f.value, true);
        HLUnitValueEdit *rotation = f.editor->tickLabelEditor()->rotationEdit();
        rotation->setFocus();
        rotation->selectAll();
        QTest::keyClicks(rotation, QStringLiteral("45"));
        QCOMPARE(f.page->received(), 0);
        QTest::keyClick(rotation, Qt::Key_Return);
        QCOMPARE(f.value->tickLabels()->rotation(), 45.0);
        // The unit's symbol comes from the units library, and a single arg() fills both places
        // marked %1.
        QCOMPARE(f.page->descriptions,
                 QStringList{QString("Change element 'Panel' tick label rotation from 0%1 to 45%1")
                                 .arg(Acq::Units::Angle::degree().symbol())});

        HLSpinBox *inner = f.editor->ticksEditor()->innerLenBox();
        // States the starting length that the descriptions below rely on; should the default
        // change, the test fails here with a clear reason.
        QCOMPARE(inner->value(), 5);
        inner->setFocus();
        inner->selectAll();
        // The selected 5 is replaced by "1", which is already a valid length and is committed, and
        // the next key makes it 15. The two steps stay separate entries and are not merged.
        QTest::keyClicks(inner, QStringLiteral("15"));
        QCOMPARE(f.value->ticks()->innerLength(), 15);
        // Skips the first description, which belongs to the rotation.
        QCOMPARE(f.page->descriptions.mid(1),
                 (QStringList{"Change element 'Panel' ticks inner length from 5 to 1",
                              "Change element 'Panel' ticks inner length from 1 to 15"}));
        // One entry for the rotation and two for the length.
        QCOMPARE(tracker()->historySize(), 3);
    }

    // Stored values beyond the controls' ranges show clamped and stay stored until edited.
    void storedBeyondRange()
    {
        AxisFixture f(axisOf());
        AcqError err;
        f.value->ticks()->load(QJsonObject{{"IsVisible", true}, {"Length", QJsonObject{{"Inner", 30}, {"Outer", 25}}}},
                               err);
        // Starts from the saved labels and replaces the rotation alone, so that load() gets a
        // complete object and the other settings keep their values.
        QJsonObject labels = AxwTest::saved(*f.value->tickLabels());
        labels.insert("Rotation", 120.0);
        f.value->tickLabels()->load(labels, err);
        QVERIFY(err.isSuccess());
        f.editor->init(f.value, true);
        // Both lengths, 30 and 25, lie above the limit of 20 and show as 20; the rotation of 120
        // shows as 90.
        QCOMPARE(f.editor->ticksEditor()->innerLenBox()->value(), 20);
        QCOMPARE(f.editor->ticksEditor()->outerLenBox()->value(), 20);
        QCOMPARE(f.editor->tickLabelEditor()->rotationEdit()->value(), 90.0);
        // Filling the controls must not count as an edit. If the clamped numbers were written
        // back, merely opening the editor would alter a stored configuration.
        QCOMPARE(f.value->ticks()->innerLength(), 30);
        QCOMPARE(f.value->tickLabels()->rotation(), 120.0);
        QCOMPARE(f.page->received(), 0);
        // 19 differs from the shown 20, so it is a real change. The outer length keeps its stored
        // 25 afterwards, which shows that an edit of one length does not write the clamped value
        // of the other.
        f.editor->ticksEditor()->innerLenBox()->setValue(19);
        QCOMPARE(f.value->ticks()->innerLength(), 19);
        QCOMPARE(f.value->ticks()->outerLength(), 25);
    }

    // View mode: switches and the side box disabled, numbers read-only, the pens' dialogs read-only; nothing is
    // built.
    void readOnly()
    {
        AxisFixture f(axisOf());
        f.editor->init(f.value, false);
        HLGraphAxisAppearConfigWidget *e = f.editor.get();
        for (QCheckBox *box : {e->gridEditor()->visibleBox(), e->gridEditor()->subgridVisibleBox(),
                               e->tickLabelEditor()->visibleBox(), e->ticksEditor()->visibleBox(),
                               e->subticksEditor()->visibleBox()}) {
            QVERIFY(!box->isEnabled());
            // Flipping a disabled box from code still emits its signals, so this reaches the
            // editor's handling of the change and not only the look of the control.
            box->setChecked(!box->isChecked());
        }
        QVERIFY(!e->tickLabelEditor()->sideBox()->isEnabled());
        QVERIFY(e->tickLabelEditor()->rotationEdit()->isReadOnly());
        QVERIFY(e->ticksEditor()->innerLenBox()->isReadOnly());
        QVERIFY(e->subticksEditor()->outerLenBox()->isReadOnly());
        QVERIFY(e->gridEditor()->penEditor()->penEdit()->isReadOnly());
        QVERIFY(e->tickLabelEditor()->textStyleEditor()->colorEdit()->isReadOnly());
        e->tickLabelEditor()->sideBox()->setCurrentIndex(1);
        e->tickLabelEditor()->rotationEdit()->setValue(30);
        e->ticksEditor()->innerLenBox()->setValue(9);
        // Called directly in case the controls above sent no signal; each method has to check for
        // view mode itself.
        e->tickLabelEditor()->setSide();
        e->ticksEditor()->setInnerLen();
        e->gridEditor()->setMainGridVisible();
        QCOMPARE(f.page->received(), 0);
        QCOMPARE(tracker()->historySize(), 0);
    }

    // Bound again to another axis' look, every child follows the new one.
    void rebound()
    {
        AxisFixture f(axisOf());
        // Declared after the fixture, this value is destroyed before it, while the editor that is
        // bound to it lives on within the fixture.
        HLConfigGraphAxisAppear other(&f.root);
        // Both settings differ from the defaults, a length of 5 and a hidden subgrid, so a child
        // left on the first axis would show the wrong value.
        other.ticks()->setInnerLength(7);
        other.grid()->setSubgridVisible(true);
        f.editor->init(f.value, true);
        f.editor->init(&other, true);
        QCOMPARE(f.editor->ticksEditor()->innerLenBox()->value(), 7);
        QVERIFY(f.editor->gridEditor()->subgridVisibleBox()->isChecked());
        // Compares addresses: the nested editors have to hold the very pen and ending of the new
        // axis, since edits go into those objects.
        QCOMPARE(f.editor->gridEditor()->penEditor()->penConfig(), other.grid()->pen());
        QCOMPARE(f.editor->baseLineEditor()->lineEditor()->upperEditor()->endingConfig(),
                 other.baseLine()->line()->upper());
        // Releases the second axis before it goes out of scope, so that the editor does not keep a
        // pointer to a destroyed object.
        f.editor->init(nullptr, true);
    }

    // The boxes start at their defaults; null or a value not in the list selects the first item.
    void enumBoxes()
    {
        HLGraphValueAxisPositionBox position;
        // Moves away from the first item, so that its return shows the effect of the null and not
        // just the initial state.
        position.setCurrentIndex(1);
        position.setCurrentPositionType(nullptr);
        QCOMPARE(position.currentText(), QString("Left"));
        QCOMPARE(position.currentPositionType(), &HLConfigGraphValueAxisPositions::left());
        HLGraphAxisTickLabelSideBox side;
        // A new box already has a valid choice, so callers can read it before they set anything.
        QCOMPARE(side.currentSide(), &HLConfigGraphAxisTickLabelSides::outside());
        HLGraphTracePointStyleBox point;
        QCOMPARE(point.currentStyle(), &HLConfigGraphTracePointStyles::none());
        QCOMPARE(point.count(), 6);
        HLGraphLineEndingStyleBox ending;
        QCOMPARE(ending.currentStyle(), &HLConfigGraphLineEndingStyles::none());
        QCOMPARE(ending.itemText(1), QString("Filled stright back arrow"));
    }
};

// Covers the trace point editor and its dialog. The point is bound here without a host above it,
// so the keys begin directly with "params".
class TestGraphTracePointEditor : public QObject
{
    Q_OBJECT
private slots:
    // 12.5 in "size" commits once when editing ends, and Return leaves the dialog open; more than 25 cannot be
    // typed; the dialog opens at 400 x 200 the first time.
    void sizeTyping()
    {
        PointFixture f(pointOf());
        f.editor->init(f.value, true);
        dialogsSeen() = 0;
        onNextDialog([&f](QDialog *d) {
            QCOMPARE(d->size(), QSize(400, 200));
            QCOMPARE(d->windowTitle(), QString("Anchor point appearance parameters"));
            HLDoubleSpinBox *size = static_cast<HLGraphTracePointAppearConfigDialog *>(d)->paramsEditor()->sizeBox();
            size->setFocus();
            size->selectAll();
            QTest::keyClicks(size, QStringLiteral("12.5"));
            // Nothing is reported while the number is being typed; the count turns to 1 only with
            // Return.
            QCOMPARE(f.page->received(), 0);
            QTest::keyClick(size, Qt::Key_Return);
            // Return in a QDialog usually presses the default button. The box has to keep the key
            // to itself, or committing a number would also close the dialog.
            QVERIFY(d->isVisible());
            QCOMPARE(f.page->received(), 1);
            size->selectAll();
            QTest::keyClicks(size, QStringLiteral("30"));
            QTest::keyClick(size, Qt::Key_Return);
            // Only the limit is checked, as the box may refuse the second digit and what remains
            // after that is not the point here. This second typing may add an edit of its own, so
            // the checks after the press look at the first record only.
            QVERIFY(size->value() <= 25);
        });
        QTest::mousePress(f.editor->pointEdit()->preview(), Qt::LeftButton);
        QCOMPARE(dialogsSeen(), 1);
        QVERIFY(f.value->size() <= 25);
        QCOMPARE(f.page->keys.first(), QString("params_size"));
        QCOMPARE(f.page->descriptions.first(), QString("element 'Panel' size change from 6 to 12.5"));
    }

    // A stored size above 25 shows 25 and stays stored until edited.
    void storedSizeClamped()
    {
        PointFixture f(pointOf());
        f.value->setSize(30);
        f.editor->init(f.value, true);
        // The dialog is built but not run, which is enough to see how it fills its controls.
        HLGraphTracePointAppearConfigDialog dialog(f.editor->pointEdit(), f.value, true, nullptr,
                                                   f.editor->pointEdit()->subOpExecutor());
        QCOMPARE(dialog.paramsEditor()->sizeBox()->value(), 25.0);
        // Showing 25 must not replace the stored 30; only an edit by the user may do that.
        QCOMPARE(f.value->size(), 30.0);
        QCOMPARE(f.page->received(), 0);
    }

    // Style changed in the dialog, the dialog closed, undo: the preview shows the old style and the editor has the
    // focus; the pen's edits are the point's.
    void styleUndo()
    {
        PointFixture f(pointOf());
        setPenColor(f.value->pen(), Qt::red);
        f.editor->init(f.value, true);
        f.editor->setPreviewBackground(f.config->plotBackground);
        HLGraphTracePointAppearView *view = f.editor->pointEdit()->preview();
        // The box of the red point as first drawn, kept to compare with the picture after both
        // undos.
        const QRect disc = pixelsOf(shot(view), Qt::red);
        QVERIFY(!disc.isEmpty());
        onNextDialog([](QDialog *d) {
            HLGraphTracePointAppearParamsWidget *params =
                static_cast<HLGraphTracePointAppearConfigDialog *>(d)->paramsEditor();
            params->styleBox()->setCurrentStyle(&HLConfigGraphTracePointStyles::none());
            // The pen's dialog is only built, not run, so no second modal loop starts inside the
            // open dialog.
            pick(penDialog(params->penEditor())->paramsEditor()->colorEdit(), Qt::blue);
        });
        QTest::mousePress(view, Qt::LeftButton);
        QCOMPARE(&f.value->style(), &HLConfigGraphTracePointStyles::none());
        QCOMPARE(f.page->keys, (QStringList{"params_style", "params_pen_pen_manual_pen_color"}));
        QCOMPARE(f.page->descriptions.first(),
                 QString("element 'Panel' style change from 'Filled Circle' to 'None'"));
        // The pen is blue by now, but the style "None" draws no point, so no blue may show.
        QVERIFY(pixelsOf(shot(view), Qt::blue).isEmpty());
        // Edits are undone in reverse order: first the pen's colour, then, after the focus has
        // been moved away, the style.
        QVERIFY(tracker()->undo());
        f.editor->setFocus();
        QVERIFY(tracker()->undo());
        QCOMPARE(&f.value->style(), &HLConfigGraphTracePointStyles::filledCircle());
        // The same box in red proves that colour, size and position are all back as they were, and
        // that the preview was repainted.
        QCOMPARE(pixelsOf(shot(view), Qt::red), disc);
        QCOMPARE(f.editor->focusWidget(), view);
    }

    // Read-only: the dialog opens with "style" disabled, "size" read-only and the pen read-only; nothing is built.
    void readOnly()
    {
        PointFixture f(pointOf());
        f.editor->init(f.value, false);
        dialogsSeen() = 0;
        onNextDialog([](QDialog *d) {
            HLGraphTracePointAppearParamsWidget *params =
                static_cast<HLGraphTracePointAppearConfigDialog *>(d)->paramsEditor();
            QVERIFY(!params->styleBox()->isEnabled());
            QVERIFY(params->sizeBox()->isReadOnly());
            QVERIFY(params->penEditor()->penEdit()->isReadOnly());
            // As with the line endings, values are set from code and the commit methods are called
            // directly, since a disabled control alone would not show that the editor refuses to
            // build a change.
            params->styleBox()->setCurrentIndex(2);
            params->sizeBox()->setValue(3);
            params->setStyle();
            params->setPointSize();
        });
        QTest::mousePress(f.editor->pointEdit()->preview(), Qt::LeftButton);
        QCOMPARE(dialogsSeen(), 1);
        QCOMPARE(f.page->received(), 0);
        // The style and the size of 6 are the starting ones, so nothing was written past the page
        // either.
        QCOMPARE(&f.value->style(), &HLConfigGraphTracePointStyles::filledCircle());
        QCOMPARE(f.value->size(), 6.0);
    }
};

// The test classes carry Q_OBJECT in a source file instead of a header, so the moc output is
// included below, where the classes are already defined.
AXW_TEST_CLASS(TestGraphLineEditors)
AXW_TEST_CLASS(TestGraphPreviews)
AXW_TEST_CLASS(TestGraphAxisAppearEditor)
AXW_TEST_CLASS(TestGraphTracePointEditor)

#include "tst_graphappeareditors.moc"
