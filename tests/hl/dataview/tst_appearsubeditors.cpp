/*
 * Checks that a change made in an appearance editor arrives with the right key and text, alters
 * the value and can be undone. A fixture pairs each editor with a part of a test configuration and
 * a page that records what the editor sends. After init() a test works the controls, then compares
 * the page's records, the value and the tracker's history, and uses undo to see the old value and
 * the focus return. Pen settings go through a dialog, which is either built directly or opened by
 * a mouse press with a callback armed beforehand.
 */
#include "hl/dataview/appear/hlalignmentconfigwidget.h"
#include "hl/dataview/appear/hlborderconfigwidget.h"
#include "hl/dataview/appear/hlcustomborderconfigwidget.h"
#include "hl/dataview/appear/hloptionaltextappearconfigwidget.h"
#include "hl/dataview/appear/hloptionaltextlinevalueconfigwidget.h"
#include "hl/dataview/appear/hlpenconfigwidget.h"
#include "hl/dataview/appear/hltextstyleconfigwidget.h"
#include "hl/dataview/appear/hltitleconfigwidget.h"
#include "hl/dataview/appear/hlvisgroupappearconfigwidget.h"
#include "hl/dataview/values/hlalignmentboxes.h"
#include "hl/dataview/values/hlcolorconfigwidget.h"
#include "hl/dataview/values/hlfontconfigwidget.h"
#include "hl/dataview/values/hlpenparamsviewwidget.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/edits/hlspinbox.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestmodal.h"
#include "tests/hl/dataview/appeartesthost.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>

using DataviewEditTest::tracker;

namespace {
// The colour or font the user picks in an edit.
void pick(HLColorConfigWidget *swatch, const QColor &color)
{
    swatch->setColorConfig(HLConfigColor(color));
    // setColorConfig() is silent, so the signal of a finished choice is sent by hand. No click is
    // involved, which means that a read-only swatch does not hold the signal back.
    emit swatch->colorConfigChanged();
}

void pick(HLFontConfigWidget *edit, int pixelSize)
{
    // Starts from the font already shown, so that the size alone differs. fontConfig() is null
    // while no font is set, and the default font serves then.
    QFont qfont = edit->fontConfig() ? edit->fontConfig()->qtFont() : QFont();
    qfont.setPixelSize(pixelSize);
    HLConfigFont font;
    font.setQtFont(qfont);
    edit->setFontConfig(font);
    emit edit->fontConfigChanged();
}

QString undoText()
{
    // The action's text is "Undo: " followed by the description of the entry that the next undo
    // takes back.
    return tracker()->undoAction()->text();
}

using TitleFixture = AppearTest::Fixture<HLTitleConfigWidget, HLConfigTitle>;
using OptTextFixture = AppearTest::Fixture<HLOptionalTextAppearConfigWidget, HLConfigOptionalTextAppear>;

TitleFixture::Locate titleOf()
{
    // The fixture takes a function instead of a value because the configuration it looks into is
    // handed over as an argument.
    return [](AppearTest::Config &c) { return c.title; };
}
OptTextFixture::Locate optTextOf()
{
    return [](AppearTest::Config &c) { return c.optText; };
}
} // namespace

class TestTextEditors : public QObject
{
    Q_OBJECT
private slots:
    // Typing quickly is one entry under the element's name; undo restores the text and focuses the line.
    void titleTyping()
    {
        TitleFixture f(titleOf());
        // The second argument turns editing on; with false the same editor only displays the
        // value.
        f.editor->init(f.value, true);
        HLLineEdit *line = f.editor->textEditor()->textEdit();
        // Four key events make four edits, "T", "Te", "Tem" and "Temp". They merge into one entry
        // whose text runs from '' to 'Temp'.
        QTest::keyClicks(line, QStringLiteral("Temp"));
        QCOMPARE(f.value->text()->text(), QString("Temp"));
        QCOMPARE(tracker()->historySize(), 1);
        QCOMPARE(f.page->keys.first(), QString("_title_text_text_value"));
        QCOMPARE(undoText(), QString("Undo: element 'Panel' title text change from '' to 'Temp'"));
        // Drops the focus, so that finding it on the line after undo proves that undo put it
        // there.
        line->clearFocus();

        QVERIFY(tracker()->undo());
        QCOMPARE(line->text(), QString());
        QCOMPARE(f.value->text()->text(), QString());
        QCOMPARE(f.editor->focusWidget(), line);
        QCOMPARE(f.page->updates, QStringList{"opact_undo"});
        QVERIFY(tracker()->redo());
        QCOMPARE(line->text(), QString("Temp"));
    }

    // Showing and hiding quickly are two entries; the style stays editable while hidden and its keys carry the
    // optional text's prefix; undo focuses the control that made the change.
    void optionalText()
    {
        OptTextFixture f(optTextOf());
        f.editor->init(f.value, true);
        QVERIFY(f.editor->visibleBox()->isChecked());
        // Starting from visible, three clicks hide, show and hide again. The odd number leaves the
        // text hidden, and the newest entry is a "Disable".
        f.editor->visibleBox()->click();
        f.editor->visibleBox()->click();
        f.editor->visibleBox()->click();
        QVERIFY(!f.value->isVisible());
        QCOMPARE(tracker()->historySize(), 3);
        QCOMPARE(undoText(), QString("Undo: Disable display element 'Panel'"));

        HLTextStyleConfigWidget *style = f.editor->textStyleEditor();
        QVERIFY(!style->fontEdit()->isReadOnly());
        QVERIFY(!style->colorEdit()->isReadOnly());
        // Red and then blue under the same key stay two entries, in contrast to typed title text.
        pick(style->colorEdit(), Qt::red);
        pick(style->colorEdit(), Qt::blue);
        pick(style->fontEdit(), 20);
        // The first three keys belong to the visibility clicks, so mid(3) starts at the style
        // changes. In each key "text_style_..." is the style editor's own part.
        QCOMPARE(f.page->keys.mid(3), (QStringList{"opttext_style_text_style_color", "opttext_style_text_style_color",
                                                   "opttext_style_text_style_font"}));
        QCOMPARE(f.page->descriptions.mid(3),
                 (QStringList{"element 'Panel' text color change", "element 'Panel' text color change",
                              "element 'Panel' font change"}));
        // Three visibility clicks, two colours and one font make 3 + 2 + 1 = 6.
        QCOMPARE(tracker()->historySize(), 6);
        QCOMPARE(f.value->textStyle()->font().qtFont().pixelSize(), 20);

        // The undo calls walk back from the newest entry: the font, blue to red, red to the first
        // colour, and then the last hiding click, after which the box is checked again.
        QVERIFY(tracker()->undo());
        // The font edit is made of several widgets, so the focus sits on one of its children;
        // focusWidget() on both sides leads to that child.
        QCOMPARE(f.editor->focusWidget(), style->fontEdit()->focusWidget());
        QVERIFY(tracker()->undo());
        QCOMPARE(style->colorEdit()->colorConfig()->color(), QColor(Qt::red));
        QCOMPARE(f.editor->focusWidget(), style->colorEdit()->focusWidget());
        QVERIFY(tracker()->undo());
        QVERIFY(tracker()->undo());
        QVERIFY(f.editor->visibleBox()->isChecked());
        QCOMPARE(f.editor->focusWidget(), f.editor->visibleBox());
    }

    // The same colour or font again reaches the host as a change of nothing and leaves no entry.
    void sameValueRecordsNothing()
    {
        OptTextFixture f(optTextOf());
        f.editor->init(f.value, true);
        HLTextStyleConfigWidget *style = f.editor->textStyleEditor();
        pick(style->colorEdit(), f.value->textStyle()->color().color());
        // Sends the signal alone and leaves the font as it is, so the editor finds the font it
        // already has.
        emit style->fontEdit()->fontConfigChanged();
        // effects notes for each change that reached the page whether it altered anything: two
        // arrived and neither did.
        QCOMPARE(f.page->effects, (QList<bool>{false, false}));
        QCOMPARE(tracker()->historySize(), 0);
    }

    // Read-only: every control disabled or read-only, nothing reaches the host, the values stay.
    void readOnly()
    {
        OptTextFixture f(optTextOf());
        f.editor->init(f.value, false);
        HLTextStyleConfigWidget *style = f.editor->textStyleEditor();
        QVERIFY(!f.editor->visibleBox()->isEnabled());
        QVERIFY(style->fontEdit()->isReadOnly());
        QVERIFY(style->colorEdit()->isReadOnly());
        // Calls from code still work on disabled and read-only controls. The changes are forced
        // past the locks here, at the end even by calling the slots directly, and the editors
        // themselves must hold them back.
        f.editor->visibleBox()->setChecked(false);
        pick(style->colorEdit(), Qt::red);
        pick(style->fontEdit(), 30);
        f.editor->setTextVisible();
        style->setColor();

        TitleFixture t(titleOf());
        t.editor->init(t.value, false);
        QVERIFY(t.editor->textEditor()->textEdit()->isReadOnly());
        t.editor->textEditor()->textEdit()->setText(QStringLiteral("typed"));
        // QLineEdit::setText() does not emit textEdited, so the signal of a typing user is sent by
        // hand.
        emit t.editor->textEditor()->textEdit()->textEdited(QStringLiteral("typed"));

        QCOMPARE(f.page->received() + t.page->received(), 0);
        QCOMPARE(tracker()->historySize(), 0);
        // Read from the values and not from the controls, since the controls may show what was
        // forced into them.
        QVERIFY(f.value->isVisible());
        QCOMPARE(f.value->textStyle()->color().color(), QColor(Qt::black));
        QCOMPARE(t.value->text()->text(), QString());
    }

    // Without a host of its own the title changes at once: no entry, but the script is modified.
    void titleWithoutHost()
    {
        TitleFixture f(titleOf());
        // Taken away before init(), so the typed letter finds no host and goes into the value
        // directly.
        f.editor->setEditHost(nullptr);
        f.editor->init(f.value, true);
        // Checked before typing, so that the modified state further down can come only from the
        // letter "T".
        QVERIFY(!tracker()->isModified());
        QTest::keyClicks(f.editor->textEditor()->textEdit(), QStringLiteral("T"));
        QCOMPARE(f.value->text()->text(), QString("T"));
        QCOMPARE(tracker()->historySize(), 0);
        QVERIFY(tracker()->isModified());
    }

    // Undo after the element left its layout fails and changes nothing.
    void elementGone()
    {
        OptTextFixture f(optTextOf());
        f.editor->init(f.value, true);
        // Makes the one entry whose target is then taken away.
        f.editor->visibleBox()->click();
        // The editor lets go of the value first, so that it does not keep a pointer into an
        // element that leaves its layout.
        f.editor->init(nullptr, true);
        f.removeElement();
        // Taken after the removal, so the comparison below shows what the undo attempt did and
        // nothing else.
        const QJsonObject before = f.stored();
        QVERIFY(!tracker()->undo());
        QCOMPARE(f.stored(), before);
        // A failed undo does not step back: the position stays at 1, behind the entry.
        QCOMPARE(tracker()->position(), 1);
    }

    // The optional text line's switch: its own key and text, focus after undo; nothing while read-only.
    void optionalTextLine()
    {
        HLConfig root;
        tracker()->setConfig(&root);
        HLConfigOptionalTextValue value(&root, false, QStringLiteral("x"));
        HLOptionalTextLineValueConfigWidget editor;
        // Takes the place of the fixture's page and collects the edit objects, so that their
        // fields can be examined one by one.
        AxwTestEditCapture<HLConfigOptionalTextValue> capture(&editor);
        editor.init(&value, false);
        QVERIFY(!editor.enabledBox()->isEnabled());
        // The box is disabled but still toggles when called from code; no edit may come out of it.
        editor.enabledBox()->setChecked(true);
        QVERIFY(capture.edits.empty());

        // Brings the box back to the value, which is still off, so the click below switches it on.
        editor.init(&value, true);
        editor.enabledBox()->click();
        QCOMPARE(capture.edits.size(), size_t(1));
        const HLOptionalTextLineValueConfigSubOp &edit = capture.edits.front();
        QCOMPARE(edit.key, QString("opttext_en"));
        // describe() builds the text from the name and the old value it is given: with "title" and
        // an old state of off it says "Enable title".
        QCOMPARE(edit.describe("title", edit.from), QString("Enable title"));
        QVERIFY(edit.changes);
        // Not mergeable, so switching on and off again stays two entries.
        QVERIFY(!edit.mergeable);
        // Cleared while root and value, both locals of this test, are still alive.
        tracker()->clear();
    }
};

namespace {
// Runs check on the modal dialog that opens next, then closes it; counts the dialogs seen.
int &dialogsSeen()
{
    // Returned by reference so that a test can write dialogsSeen() = 0. The counter outlives the
    // single test, so one that reads it has to reset it first.
    static int n = 0;
    return n;
}
void onNextDialog(const std::function<void(QDialog *)> &check)
{
    // Has to be armed before the press that opens the dialog, because that press does not return
    // until the dialog is closed.
    whenModal([check](QDialog *dialog) {
        // Counted before check runs, so a dialog whose check fails is still counted.
        ++dialogsSeen();
        check(dialog);
        dialog->reject();
    });
}

using Cfg = AppearTest::Config;
using PenFixture = AppearTest::Fixture<HLPenConfigWidget, HLConfigPen>;
using BorderFixture = AppearTest::Fixture<HLBorderConfigWidget, HLConfigWidgetBorder>;
using CustomBorderFixture = AppearTest::Fixture<HLCustomBorderConfigWidget, HLConfigCustomBorder>;
using AlignmentFixture = AppearTest::Fixture<HLAlignmentConfigWidget, HLConfigAlignment>;
using GroupFixture = AppearTest::Fixture<HLVisGroupAppearConfigWidget, HLConfigVisGroupAppear>;

PenFixture::Locate penOf()
{
    return [](Cfg &c) { return c.pen; };
}
BorderFixture::Locate borderOf()
{
    return [](Cfg &c) { return c.border; };
}
CustomBorderFixture::Locate customBorderOf()
{
    return [](Cfg &c) { return c.customBorder; };
}
AlignmentFixture::Locate alignmentOf()
{
    return [](Cfg &c) { return c.alignment; };
}
GroupFixture::Locate groupOf()
{
    return [](Cfg &c) { return c.group; };
}

// The pen dialog of a pen editor, built as its click builds it (not run).
std::unique_ptr<HLPenConfigDialog> penDialog(HLPenConfigWidget *editor, bool editEnabled = true)
{
    // The dialog gets the executor of the editor's own pen edit, so its changes take the editor's
    // way to the host. No modal loop is started, and the caller owns the dialog.
    return std::make_unique<HLPenConfigDialog>(editor->penEdit(), editor->penConfig(), editEnabled,
                                               editor->penEdit()->subOpExecutor());
}

// Names the setting a table row changes; keysThroughTheHosts() turns it into an editor and two
// steps.
enum class Case {
    GroupBorderWidth,
    GroupTitleFont,
    GroupTitleAlign,
    GroupBackground,
    CustomBorderPenColor,
    PenStyle,
    PenWidth,
    BorderStyle,
    BorderVisible,
    AlignmentH,
    AlignmentV
};

// What reached the host and the history after two changes of one setting.
struct Outcome
{
    QStringList keys;
    QStringList descriptions;
    // Smaller than the number of keys when changes merge, because merged changes still reach the
    // page one by one.
    int history = 0;
};

// Runs change with step 1 and step 2 on a fresh editor. Each step has to set a value different
// from the one before, or nothing is recorded for it. Widget and Value must be named at the call,
// since they cannot be deduced from a nested type or from a lambda.
template <class Widget, class Value>
Outcome twoChanges(typename AppearTest::Fixture<Widget, Value>::Locate locate,
                   const std::function<void(Widget *, int step)> &change)
{
    AppearTest::Fixture<Widget, Value> f(locate);
    f.editor->init(f.value, true);
    change(f.editor.get(), 1);
    change(f.editor.get(), 2);
    // Copied out here because the fixture and its page end with this function.
    return {f.page->keys, f.page->descriptions, tracker()->historySize()};
}
} // namespace

Q_DECLARE_METATYPE(Case)

class TestAppearSubEditors : public QObject
{
    Q_OBJECT
private slots:
    // The whole key and text of the first change through every host level; no two changes merge.
    void keysThroughTheHosts_data()
    {
        QTest::addColumn<Case>("change");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("description");
        // The key is built from the outside in: the border editor's own "border_width" with
        // "border_" put in front by the group.
        QTest::newRow("group border width") << Case::GroupBorderWidth << "border_border_width"
                                            << "Change element 'Panel' border width from 1 to 2";
        QTest::newRow("group title font") << Case::GroupTitleFont << "title_textstyle_text_style_font"
                                          << "element 'Panel' title font change";
        QTest::newRow("group title alignment")
            << Case::GroupTitleAlign << "title_group_title_halign"
            << "element 'Panel' title horizontal alignment change from 'Left' to 'Center'";
        QTest::newRow("group background") << Case::GroupBackground << "optbg_optbg_bg_background_color"
                                          << "element 'Panel' background color change";
        // "pen_manual_pen_color" belongs to the pen, as the similar keys of the pen rows show;
        // "cborder_pen_" is what the custom border adds.
        QTest::newRow("custom border pen colour") << Case::CustomBorderPenColor << "cborder_pen_pen_manual_pen_color"
                                                  << "element 'Panel' color change";
        QTest::newRow("pen style") << Case::PenStyle << "pen_manual_line_style"
                                   << "element 'Panel' style change from 'Solid line' to 'Dash line'";
        // The first step sets 1 + 1 * 0.5 = 1.5. The old width 1.0 appears in the text as 1,
        // without decimals.
        QTest::newRow("pen width") << Case::PenWidth << "pen_manual_line_width"
                                   << "element 'Panel' width change from 1 to 1.5";
        QTest::newRow("border style") << Case::BorderStyle << "border_style"
                                      << "Change element 'Panel' border style from Solid line to Dash line";
        QTest::newRow("border visible") << Case::BorderVisible << "border_visible"
                                        << "Disable element 'Panel' border display";
        QTest::newRow("horizontal alignment") << Case::AlignmentH << "align_h"
                                              << "Change element 'Panel' horizontal alignment from 'Left' to 'Center'";
        QTest::newRow("vertical alignment") << Case::AlignmentV << "align_v"
                                            << "Change element 'Panel' vertical alignment from 'Top' to 'Center'";
    }
    void keysThroughTheHosts()
    {
        QFETCH(Case, change);
        QFETCH(QString, key);
        QFETCH(QString, description);
        Outcome o;
        switch (change) {
        case Case::GroupBorderWidth:
            o = twoChanges<HLVisGroupAppearConfigWidget, HLConfigVisGroupAppear>(
                groupOf(), [](HLVisGroupAppearConfigWidget *e, int step) {
                    // Opens the width box for editing. At step 2 the box is already checked and
                    // this does nothing, so the run makes three changes: custom on, width 2, width
                    // 3.
                    e->borderEditor()->customBox()->setChecked(true);
                    e->borderEditor()->widthBox()->setValue(1 + step);
                });
            // The custom look was switched on first.
            o.keys.removeFirst();
            o.descriptions.removeFirst();
            // Takes the switch out of the count as well: 3 - 1 = 2, as the common checks at the
            // end expect.
            --o.history;
            break;
        case Case::GroupTitleFont:
            o = twoChanges<HLVisGroupAppearConfigWidget, HLConfigVisGroupAppear>(
                groupOf(), [](HLVisGroupAppearConfigWidget *e, int step) {
                    // Sizes 21 and 22, so the second step differs from the first.
                    pick(e->titleEditor()->textStyleEditor()->fontEdit(), 20 + step);
                });
            break;
        case Case::GroupTitleAlign:
            o = twoChanges<HLVisGroupAppearConfigWidget, HLConfigVisGroupAppear>(
                groupOf(), [](HLVisGroupAppearConfigWidget *e, int step) {
                    // The step serves as the index. The title starts at index 0, 'Left', so steps
                    // 1 and 2 both change it.
                    e->titleEditor()->alignmentBox()->setCurrentIndex(step);
                });
            break;
        case Case::GroupBackground:
            o = twoChanges<HLVisGroupAppearConfigWidget, HLConfigVisGroupAppear>(
                groupOf(), [](HLVisGroupAppearConfigWidget *e, int step) {
                    // The first backgroundEditor() is the optional background with its switch, the
                    // second the colour editor inside it.
                    pick(e->backgroundEditor()->backgroundEditor()->colorEdit(), step == 1 ? Qt::red : Qt::blue);
                });
            // Background colours merge, as on the page's background.
            QCOMPARE(o.history, 1);
            // The merge was checked just above. The count is set to 2 so that the common check at
            // the end holds for this row as well; the two keys are still there.
            o.history = 2;
            break;
        case Case::CustomBorderPenColor:
            o = twoChanges<HLCustomBorderConfigWidget, HLConfigCustomBorder>(
                customBorderOf(), [](HLCustomBorderConfigWidget *e, int step) {
                    // A new dialog for each step, destroyed when the step ends. It is never
                    // accepted, so the change must take effect at the moment of the pick.
                    auto dialog = penDialog(e->penEditor());
                    pick(dialog->paramsEditor()->colorEdit(), step == 1 ? Qt::red : Qt::blue);
                });
            break;
        case Case::PenStyle:
            o = twoChanges<HLPenConfigWidget, HLConfigPen>(penOf(), [](HLPenConfigWidget *e, int step) {
                // The temporary dialog lives until the end of this statement, which is enough
                // because the change is applied at once.
                penDialog(e)->paramsEditor()->styleBox()->setCurrentIndex(step);
            });
            break;
        case Case::PenWidth:
            o = twoChanges<HLPenConfigWidget, HLConfigPen>(penOf(), [](HLPenConfigWidget *e, int step) {
                // Gives 1.5 and then 2.0, both different from the initial width of 1.
                penDialog(e)->paramsEditor()->widthBox()->setValue(1 + step * 0.5);
            });
            break;
        case Case::BorderStyle:
            o = twoChanges<HLBorderConfigWidget, HLConfigWidgetBorder>(
                borderOf(), [](HLBorderConfigWidget *e, int step) { e->styleBox()->setCurrentIndex(step); });
            break;
        case Case::BorderVisible:
            // The border starts visible: step == 2 is false at step 1 and true at step 2, so the
            // box goes off and then on again.
            o = twoChanges<HLBorderConfigWidget, HLConfigWidgetBorder>(
                borderOf(), [](HLBorderConfigWidget *e, int step) { e->visibleBox()->setChecked(step == 2); });
            break;
        case Case::AlignmentH:
            o = twoChanges<HLAlignmentConfigWidget, HLConfigAlignment>(
                alignmentOf(), [](HLAlignmentConfigWidget *e, int step) { e->horizontalBox()->setCurrentIndex(step); });
            break;
        case Case::AlignmentV:
            o = twoChanges<HLAlignmentConfigWidget, HLConfigAlignment>(
                alignmentOf(), [](HLAlignmentConfigWidget *e, int step) { e->verticalBox()->setCurrentIndex(step); });
            break;
        }
        // Comes first because first() and last() need a list that is not empty; a failure here
        // leaves the test before they are called.
        QCOMPARE(o.keys.size(), 2);
        QCOMPARE(o.keys.first(), key);
        QCOMPARE(o.keys.last(), key);
        QCOMPARE(o.descriptions.first(), description);
        QCOMPARE(o.history, 2);
    }

    // After undo the control that made the change shows the old value and has the focus.
    void undoFocusesTheControl()
    {
        {
            BorderFixture f(borderOf());
            f.editor->init(f.value, true);
            f.editor->customBox()->setChecked(true);
            // The second entry after the custom switch. The single undo below takes back the width
            // from 4 to 1 and leaves the custom look on.
            f.editor->widthBox()->setValue(4);
            f.editor->widthBox()->clearFocus();
            QVERIFY(tracker()->undo());
            QCOMPARE(f.editor->widthBox()->value(), 1);
            QCOMPARE(f.editor->focusWidget(), f.editor->widthBox());
        }
        {
            AlignmentFixture f(alignmentOf());
            f.editor->init(f.value, true);
            // Setting the box from code counts as a choice: the change goes through to the value
            // at once, as the next line checks.
            f.editor->verticalBox()->setValue(&HLConfigVerticalAlignments::bottom());
            // vertical() gives a reference and the box a pointer. The alignments are shared
            // objects, so equal addresses mean equal values.
            QCOMPARE(&f.value->vertical(), &HLConfigVerticalAlignments::bottom());
            QVERIFY(tracker()->undo());
            QCOMPARE(f.editor->verticalBox()->value(), &HLConfigVerticalAlignments::top());
            QCOMPARE(f.editor->focusWidget(), f.editor->verticalBox());
        }
        {
            GroupFixture f(groupOf());
            f.editor->init(f.value, true);
            f.editor->titleEditor()->alignmentBox()->setValue(&HLConfigHorizontalAlignments::right());
            f.editor->titleEditor()->alignmentBox()->clearFocus();
            QVERIFY(tracker()->undo());
            // isVisible() is true only if the parents are shown too, so the control that gets the
            // focus can really be seen.
            QVERIFY(f.editor->titleGroup()->isVisible());
            QCOMPARE(f.editor->titleEditor()->alignmentBox()->value(), &HLConfigHorizontalAlignments::left());
            QCOMPARE(f.editor->focusWidget(), f.editor->titleEditor()->alignmentBox());
        }
        {
            PenFixture f(penOf());
            f.editor->init(f.value, true);
            // The dialog is gone again after this statement. Undo therefore cannot focus the
            // colour edit and goes to the preview, which opens the dialog.
            pick(penDialog(f.editor.get())->paramsEditor()->colorEdit(), Qt::red);
            QCOMPARE(f.editor->penEdit()->preview()->penParams().color().color(), QColor(Qt::red));
            QVERIFY(tracker()->undo());
            QCOMPARE(f.editor->penEdit()->preview()->penParams().color().color(), QColor(Qt::black));
            QCOMPARE(f.editor->focusWidget(), f.editor->penEdit()->preview());
        }
    }

    void sameWidth_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<bool>("changes");
        // The difference is 1e-14 / 0.5 = 2e-14 of the size, well below 1e-12.
        QTest::newRow("0.5 and a hair") << 0.5 << 0.5 + 1e-14 << false;
        // Measured by its own size, 1e-13 is wholly different from 0. This row holds only if
        // values near zero are compared by an absolute limit.
        QTest::newRow("zero and a hair") << 0.0 << 1e-13 << false;
        QTest::newRow("zero to 0.01") << 0.0 << 0.01 << true;
        QTest::newRow("1 to 2") << 1.0 << 2.0 << true;
    }
    // Pen widths and custom radii equal but for 1e-12 of their size change nothing.
    void sameWidth()
    {
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(bool, changes);
        // The operations are built straight from the two numbers, so no spin box can round the
        // small difference away before it is judged.
        QCOMPARE(HLPenConfigParamsSubOpSetLineWidth(from, to).changes, changes);
        QCOMPARE(HLCustomBorderConfigSubOpSetRadius(from, to).changes, changes);
    }

    // A click on the preview opens the dialog (400 x 200, then its last size); without a pen nothing opens; the
    // style box shows "Solid line" before any pen; a width typed digit by digit is one entry per value.
    void penDialogByClick()
    {
        HLLineStyleBox box;
        QCOMPARE(box.currentText(), QString("Solid line"));

        PenFixture f(penOf());
        dialogsSeen() = 0;
        // No pen has been set with init() yet, so this click must pass without a dialog.
        QTest::mouseClick(f.editor->penEdit()->preview(), Qt::LeftButton);
        QCOMPARE(dialogsSeen(), 0);

        f.editor->init(f.value, true);
        QSize first;
        onNextDialog([&first](QDialog *d) {
            first = d->size();
            QCOMPARE(d->windowTitle(), QString("Pen parameters configuration"));
            // Differs from the initial size, so the second opening shows whether the last size was
            // kept.
            d->resize(520, 260);
        });
        // The press opens the dialog and returns after the callback has rejected it, so the
        // results can be checked right below.
        QTest::mousePress(f.editor->penEdit()->preview(), Qt::LeftButton);
        QCOMPARE(dialogsSeen(), 1);
        QCOMPARE(first, QSize(400, 200));
        QSize again;
        onNextDialog([&again](QDialog *d) { again = d->size(); });
        QTest::mousePress(f.editor->penEdit()->preview(), Qt::LeftButton);
        // The new size is remembered although the dialog was closed by reject().
        QCOMPARE(again, QSize(520, 260));

        auto dialog = penDialog(f.editor.get());
        dialog->show();
        HLDoubleSpinBox *width = dialog->paramsEditor()->widthBox();
        // With the old number selected, the first digit replaces it: the box holds 2 and then 25,
        // and each is a change of its own.
        width->selectAll();
        QTest::keyClicks(width, QStringLiteral("25"));
        QCOMPARE(f.value->params().lineWidth(), 25.0);
        // From 1 to 2 and from 2 to 25. The two dialogs opened and closed before added nothing.
        QCOMPARE(tracker()->historySize(), 2);
        QCOMPARE(f.page->keys, (QStringList{"pen_manual_line_width", "pen_manual_line_width"}));
    }

    // "Visible" off disables all else; "Custom" with "Visible" enables the look; the same style or a radius equal
    // but for a hair records nothing; hiding a group's border disables "Relative to border".
    void borderStates()
    {
        BorderFixture f(borderOf());
        f.editor->init(f.value, true);
        HLBorderConfigWidget *b = f.editor.get();
        // The controls that need both switches, "Visible" and "Custom", to be on.
        const QList<QWidget *> look{b->colorEdit(), b->styleBox(), b->widthBox(), b->radiusBox()};
        QVERIFY(b->customBox()->isEnabled());
        for (QWidget *w : look)
            QVERIFY(!w->isEnabled());
        b->customBox()->setChecked(true);
        for (QWidget *w : look)
            QVERIFY(w->isEnabled());
        // "Custom" stays checked here, so the loop below shows that "Visible" off outweighs it.
        b->visibleBox()->setChecked(false);
        QVERIFY(!b->customBox()->isEnabled());
        for (QWidget *w : look)
            QVERIFY(!w->isEnabled());
        // One entry for "Custom" on and one for "Visible" off.
        QCOMPARE(tracker()->historySize(), 2);
        // Calls the slot with the style box untouched: the change reaches the page but has no
        // effect there, and the history stays at 2.
        b->setBorderParamStyle();
        QCOMPARE(f.page->effects.last(), false);
        QCOMPARE(tracker()->historySize(), 2);
        // Undo brings the state of the controls back with the values.
        QVERIFY(tracker()->undo());
        for (QWidget *w : look)
            QVERIFY(w->isEnabled());

        CustomBorderFixture c(customBorderOf());
        // Off from 2 by 1e-12, which is 5e-13 of its size and so within the limit that counts as
        // equal.
        c.value->setRadius(2.000000000001);
        c.editor->init(c.value, true);
        c.editor->radiusBox()->setValue(2);
        c.editor->setRadius();
        // Setting the box to 2 and the direct call bring one change in all to the page, and that
        // one has no effect.
        QCOMPARE(c.page->effects, (QList<bool>{false}));
        c.editor->radiusBox()->setValue(3);
        QCOMPARE(c.value->radius(), 3.0);
        // Just the step to 3. The entries made through the border fixture above no longer count,
        // so the history began anew with this fixture.
        QCOMPARE(tracker()->historySize(), 1);

        GroupFixture g(groupOf());
        g.editor->init(g.value, true);
        QWidget *position = g.editor->titleEditor()->positionBox();
        QVERIFY(position->isEnabled());
        g.editor->borderEditor()->visibleBox()->setChecked(false);
        QVERIFY(!position->isEnabled());
        // Undo must also refresh the position box, which depends on the border's visibility but
        // was not itself changed.
        QVERIFY(tracker()->undo());
        QVERIFY(position->isEnabled());
        // The title's visibility is its own.
        g.editor->titleEditor()->visibleBox()->setChecked(false);
        QVERIFY(!g.value->title()->isVisible());
        QVERIFY(g.value->border()->isVisible());
    }

    // Read-only: every control disabled or read-only (the pen dialog opens, read-only) and nothing reaches the host.
    void readOnly()
    {
        GroupFixture g(groupOf());
        // A shown custom border: its controls would be enabled while editing.
        g.value->border()->setCustomAppearance(true);
        // The custom look was set on the value and not through the editor, so it does not add to
        // the counts checked at the end.
        g.editor->init(g.value, false);
        HLBorderConfigWidget *b = g.editor->borderEditor();
        HLVisGroupTitleAppearConfigWidget *t = g.editor->titleEditor();
        QVERIFY(!b->visibleBox()->isEnabled());
        QVERIFY(!b->customBox()->isEnabled());
        QVERIFY(!b->styleBox()->isEnabled());
        QVERIFY(b->colorEdit()->isReadOnly());
        QVERIFY(b->widthBox()->isReadOnly());
        QVERIFY(b->radiusBox()->isReadOnly());
        QVERIFY(!t->visibleBox()->isEnabled());
        QVERIFY(!t->alignmentBox()->isEnabled());
        QVERIFY(!t->positionBox()->isEnabled());
        QVERIFY(t->textStyleEditor()->fontEdit()->isReadOnly());
        QVERIFY(!g.editor->backgroundEditor()->enabledBox()->isEnabled());
        // From here on changes are forced into the locked controls and the slots are called
        // directly; each attempt has to end inside the editors.
        b->widthBox()->setValue(5);
        b->visibleBox()->setChecked(false);
        b->setBorderParamWidth();
        t->alignmentBox()->setCurrentIndex(2);
        t->setHorizontalAlignment();
        pick(t->textStyleEditor()->fontEdit(), 30);

        CustomBorderFixture c(customBorderOf());
        c.editor->init(c.value, false);
        QVERIFY(c.editor->radiusBox()->isReadOnly());
        c.editor->radiusBox()->setValue(5);
        dialogsSeen() = 0;
        onNextDialog([](QDialog *d) {
            // The cast relies on the preview opening an HLPenConfigDialog and no other dialog.
            auto *params = static_cast<HLPenConfigDialog *>(d)->paramsEditor();
            QVERIFY(params->colorEdit()->isReadOnly());
            QVERIFY(!params->styleBox()->isEnabled());
            QVERIFY(params->widthBox()->isReadOnly());
            // The width 7, like the style at index 2 and red below, differs from the pen's initial
            // values, so a change that slipped through would show.
            params->widthBox()->setValue(7);
            params->styleBox()->setCurrentIndex(2);
            pick(params->colorEdit(), Qt::red);
        });
        QTest::mousePress(c.editor->penEditor()->penEdit()->preview(), Qt::LeftButton);
        // Proves that the callback ran; otherwise its checks could have been skipped unnoticed.
        QCOMPARE(dialogsSeen(), 1);

        AlignmentFixture a(alignmentOf());
        a.editor->init(a.value, false);
        QVERIFY(!a.editor->horizontalBox()->isEnabled());
        QVERIFY(!a.editor->verticalBox()->isEnabled());
        a.editor->verticalBox()->setCurrentIndex(2);
        a.editor->setPanelVerticalAlignment();

        // One sum for three pages: counts cannot be negative, so 0 means that none of them
        // received anything.
        QCOMPARE(g.page->received() + c.page->received() + a.page->received(), 0);
        QCOMPARE(tracker()->historySize(), 0);
        // The values are compared because the controls may show the forced numbers.
        QCOMPARE(g.value->border()->width(), 1);
        QCOMPARE(c.value->pen()->params().lineWidth(), 1.0);
        QCOMPARE(&a.value->vertical(), &HLConfigVerticalAlignments::top());
    }

    // Undo after the element left its layout fails and changes nothing.
    void elementGone()
    {
        GroupFixture g(groupOf());
        g.editor->init(g.value, true);
        // The one entry that the undo below tries to take back.
        g.editor->borderEditor()->visibleBox()->setChecked(false);
        // Detaches the editors from the value before its element goes; the snapshot follows after
        // the removal, so it does not contain the group any more than the later state does.
        g.editor->init(nullptr, true);
        g.removeElement();
        const QJsonObject before = g.stored();
        QVERIFY(!tracker()->undo());
        QCOMPARE(g.stored(), before);
    }
};

AXW_TEST_CLASS(TestTextEditors)
AXW_TEST_CLASS(TestAppearSubEditors)

#include "tst_appearsubeditors.moc"
