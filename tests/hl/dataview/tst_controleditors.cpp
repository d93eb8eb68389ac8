/*
 * Drives the editor widgets of four data-view elements (numeric indicator, push button, switch and
 * time panel) and checks what an edit does to the configuration, to the undo history and to the
 * editor itself. A test builds an ElementEditorFixture, edits through the widgets it hands out,
 * and reads the result from the fixture's config and its step count. Undo and redo go through
 * tracker(). The usual pattern is to edit, move the editor to another tab or row, then undo and
 * expect the editor to return to the place of the edit. Fixtures built with a final false are
 * read-only and must end with zero steps.
 */
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/events/hlconfigevent.h"
#include "hl/config/events/hlconfigeventptr.h"
#include "hl/config/timeformats/hlconfigtimeformat.h"
#include "hl/config/values/hlconfigtextvalue.h"
#include "hl/config/values/hlconfigtimeoptionallen.h"
#include "hl/core/hlerrorindication.h"
#include "hl/dataview/appear/hlcolorgradientconfigwidget.h"
#include "hl/dataview/appear/hltextstyleconfigwidget.h"
#include "hl/dataview/appear/hltextvalueindicatorappearconfigwidget.h"
#include "hl/dataview/elementeditors/hlvisnumindicatorconfigwidget.h"
#include "hl/dataview/elementeditors/hlvispushbuttonconfigwidget.h"
#include "hl/dataview/elementeditors/hlvisswitchconfigwidget.h"
#include "hl/dataview/elementeditors/hlvistimepanelconfigwidget.h"
#include "hl/dataview/elements/hlvisnumindicatorconfig.h"
#include "hl/dataview/elements/hlvispushbuttonconfig.h"
#include "hl/dataview/elements/hlvisswitchconfig.h"
#include "hl/dataview/model/hlconfigindicatorappear.h"
#include "hl/dataview/model/hlvistimepanelconfig.h"
#include "hl/dataview/timeformats/hltimeeditwidget.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/exec/views/hltimeformat.h"
#include "hl/widgets/channels/hleventsselectorconfigwidget.h"
#include "hl/widgets/channels/hlinputsinglechrefconfigwidget.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/values/hltextlinevalueconfigwidget.h"
#include "hl/widgets/values/hltimeoptionallenconfigwidget.h"
#include "tests/common/axwtest.h"
#include "tests/hl/dataview/elementeditorfixture.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QTabWidget>

using namespace DataviewEditTest;

namespace {
using ErrorPtr = QSharedPointer<const HLErrorDescription>;

// Gives the element's looks selector both events, each with a look of its own.
template <class Config> void listLooks(Config &config, const QList<TstChannel *> &events, const QJsonObject &entry)
{
    // One mapping is appended per event, in the order of the event list, so the looks start out
    // equal but belong to different events. A change to one look can then be told from the
    // untouched other.
    QJsonArray looks;
    for (TstChannel *ch : events)
        looks.append(NumIndicatorsDoc::mapped(ch, entry));
    AcqError err;
    config.appearance()->events()->load(NumIndicatorsDoc::manualEvents(events, looks), err);
    TstChGraph::flush();
}

// Records the keys of the edits an editor hands its host (the element's key prefix goes before them), passing them
// on.
template <class Value> struct KeyRecorder final : HLEmbeddedEditHost<Value>
{
    // The editor's present host is saved in the initialiser list and replaced only in the body.
    // Done the other way round, next would point at the recorder itself and submit() would call
    // itself without end.
    explicit KeyRecorder(HLEmbeddedEditor<Value> *recorded)
        : editor(recorded)
        , next(recorded->editHost())
    {
        editor->setEditHost(this);
    }
    // Gives the editor its former host back, since the recorder lives on a test's stack and the
    // editor would otherwise keep a pointer to a dead object. The recorder must therefore go
    // before the editor does, which the tests ensure by declaring it after the fixture.
    ~KeyRecorder() override { editor->setEditHost(next); }
    bool submit(HLEmbeddedEdit<Value> edit) override
    {
        // The key has to be copied before the edit is moved on, because a moved-from edit no
        // longer has a key to rely on.
        last = edit.key;
        // The result of the real host is returned unchanged, so an editor behaves the same with
        // the recorder in between as without it.
        return next->submit(std::move(edit));
    }

    // Neither pointer is owned: the editor and its former host must both outlive the recorder.
    HLEmbeddedEditor<Value> *editor;
    HLEmbeddedEditHost<Value> *next;
    // Holds the key of the latest submitted edit only, is empty before the first one, and is set
    // even when the next host then turns the edit down.
    QString last;
};

// Types text over the text line's.
void typeInto(HLTextLineValueConfigWidget *line, const QString &text)
{
    HLLineEdit *edit = line->textEdit();
    // Focus and selection come before the typing: with the whole text selected, the first
    // character replaces the old content instead of being added to it. The characters arrive as
    // separate key clicks, so the line sees a change for each.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// A colour edit of a text style that merges with the one before, as a typed value does.
HLEmbeddedEdit<HLConfigTextStyle> mergingColor(const QColor &color)
{
    HLEmbeddedEdit<HLConfigTextStyle> edit;
    // The key is the same for every colour, so two edits of one style differ only in the value
    // they set. Edits of different events are kept apart by the prefixes that the outer editors
    // put in front.
    edit.key = QStringLiteral("tst_color");
    edit.describe = [](const QString &name, const std::any &) { return name + " color"; };
    // The colour is captured by value, since the edit is used after this function has returned and
    // a reference to the parameter would dangle.
    edit.apply = [color](HLConfigTextStyle &style, AcqError &) { style.setColor(HLConfigColor(color)); };
    edit.show = [](QWidget &editor, const HLConfigModificationOpAction &) { editor.setFocus(Qt::OtherFocusReason); };
    edit.mergeable = true;
    return edit;
}
} // namespace

using NumFixture = ElementEditorFixture<HLVisNumIndicatorConfig, HLVisNumIndicatorConfigWidget>;

// Checks the looks per event, the input channel and the read-only state of the indicator's editor.
// Each test builds a fixture of its own, so its step count does not depend on the test that ran
// before.
class TestNumIndicatorEditor : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this slot once, ahead of the tests, so the channel types are registered before a
    // fixture creates its document.
    void initTestCase() { tstRegisterChTypes(); }

    // Quick edits of one event's look merge; the other event's look is a step of its own. Undo, with "General" and
    // the default row shown, brings "Appearance" up with E0's row and E0's look.
    void eventLooks()
    {
        // The callback prepares the config before the test edits it. Its load is no undo step: the
        // count checked after the first two edits is 1.
        NumFixture t("vis_num_indicator", [](HLVisNumIndicatorConfig &c, NumFixture &f) {
            HLConfig cfg;
            HLConfigTextValueIndicatorAppear look(&cfg);
            listLooks(c, f.events, QJsonObject{{"CustomName", ""}, {"Appearance", AxwTest::saved(look)}});
        });
        HLVisNumIndicatorConfigWidget *editor = t.editor();
        QVERIFY(editor);
        HLVisNumIndicatorAppearConfigWidget *appear = editor->appearancePage();
        // Looks the variant up by the event's key on each call instead of keeping a pointer, so
        // the colour comes from the object the config holds at that moment, also after an undo.
        const auto colorOf = [&](int i) {
            return HLVisNumIndicatorAppearConfigWidget::variantOf(*t.config->appearance(), t.events.at(i)->configKey())
                ->textStyle()
                ->color()
                .color();
        };
        KeyRecorder<HLVisNumIndicatorAppearConfig> keys(appear);
        appear->selectVariant(t.events.at(0)->configKey());
        HLTextStyleConfigWidget *style = appear->variantEditor()->textStyleEditor();
        // Red and blue are submitted to the same style and must leave one step with blue as its
        // result. Its single undo then goes straight back to the black of the loaded look, without
        // stopping at red.
        QVERIFY(style->submitEdit(mergingColor(Qt::red)));
        QVERIFY(style->submitEdit(mergingColor(Qt::blue)));
        QCOMPARE(t.steps(), 1);
        QCOMPARE(colorOf(0), QColor(Qt::blue));
        // Only the start of the key is compared, because the editors nested inside the event's
        // look add their own parts behind the event's key.
        QVERIFY2(keys.last.startsWith("ve_numind_evt_appear_" + t.events.at(0)->configKey()), qPrintable(keys.last));
        appear->selectVariant(t.events.at(1)->configKey());
        // This edit has the same inner key and is mergeable too, yet it belongs to E1, so the
        // count must rise from 1 to 2.
        QVERIFY(appear->variantEditor()->textStyleEditor()->submitEdit(mergingColor(Qt::green)));
        QCOMPARE(t.steps(), 2);
        QVERIFY2(t.undoText().contains("visual element 'X' event 'ev. E1' appearance"), qPrintable(t.undoText()));

        // The first undo takes back E1's green. The row and the tab are then moved away from E0's
        // look, so that only the second undo can bring them back.
        QVERIFY(tracker()->undo());
        appear->selectVariant(QString());
        editor->tabs()->setCurrentIndex(HLVisNumIndicatorConfigWidget::GeneralPage);
        QVERIFY(tracker()->undo());
        QCOMPARE(colorOf(0), QColor(Qt::black));
        // The enum value is converted because currentIndex() is an int and QCOMPARE wants both
        // sides of one type.
        QCOMPARE(editor->tabs()->currentIndex(), int(HLVisNumIndicatorConfigWidget::AppearancePage));
        QCOMPARE(appear->eventsSelector()->currentEvent(), t.events.at(0));
        // Compares pointers, not colours: the editor must be bound to the very look object that
        // the config holds for E0 after the undo.
        QCOMPARE(appear->variantEditor()->appearConfig(),
                 HLVisNumIndicatorAppearConfigWidget::variantOf(*t.config->appearance(), t.events.at(0)->configKey()));
    }

    // The channel: a step of the indicator, undone on "General" with the focus on the picker.
    void channel()
    {
        // The indicator is pointed at a channel first, so that clearing it is a real change.
        NumFixture t("vis_num_indicator",
                     [](HLVisNumIndicatorConfig &c, NumFixture &f) { f.pointAt(c.input(), f.doc.dev->ch(0)); });
        HLVisNumIndicatorConfigWidget *editor = t.editor();
        const QList<HLConfigChannel *> before = t.config->input()->channels();
        // Guards the comparison after the undo: with an empty list to begin with, it would succeed
        // without anything having been restored.
        QVERIFY(!before.isEmpty());
        KeyRecorder<HLVisNumIndicatorConfig> keys(editor->generalPage());
        editor->generalPage()->channelEditor()->clearChannel();
        QVERIFY(t.config->input()->channels().isEmpty());
        QCOMPARE(t.steps(), 1);
        QVERIFY2(keys.last.startsWith("ve_numind_chref_"), qPrintable(keys.last));
        // Leaves "General" on purpose, since the page check below would otherwise hold even if
        // undo did not switch tabs.
        editor->tabs()->setCurrentIndex(HLVisNumIndicatorConfigWidget::AppearancePage);
        QVERIFY(tracker()->undo());
        QCOMPARE(t.config->input()->channels(), before);
        QCOMPARE(editor->tabs()->currentIndex(), int(HLVisNumIndicatorConfigWidget::GeneralPage));
        QVERIFY(t.focusIn(editor->generalPage()->channelEditor()));
    }

    // Read-only: the look shows and no edit is made; a stored page out of range opens "General".
    void readOnlyAndPage()
    {
        NumFixture t("vis_num_indicator", {}, false);
        HLVisNumIndicatorConfigWidget *editor = t.editor();
        QVERIFY(editor);
        QCOMPARE(editor->appearancePage()->variantEditor()->appearConfig(), t.config->appearance()->defaultAppear());
        // Tries an edit through the colour control itself. The config must keep black and the step
        // count must stay at 0.
        t.pick(editor->appearancePage()->variantEditor()->textStyleEditor()->colorEdit(), Qt::red);
        QCOMPARE(t.config->appearance()->defaultAppear()->textStyle()->color().color(), QColor(Qt::black));
        QCOMPARE(t.steps(), 0);
        // Stores page number 5, which is no page of this editor. "Appearance" is then made
        // current, so that ending up on "General" can only come from restoreUiState() and not from
        // the tab that was already open.
        HLUiStateWidgetSettings("HLVisNumIndicatorConfigWidget").setValue("PageNum", 5);
        editor->tabs()->setCurrentIndex(HLVisNumIndicatorConfigWidget::AppearancePage);
        editor->restoreUiState();
        QCOMPARE(editor->tabs()->currentIndex(), int(HLVisNumIndicatorConfigWidget::GeneralPage));
    }
};
AXW_TEST_CLASS(TestNumIndicatorEditor)

using ButtonFixture = ElementEditorFixture<HLVisPushButtonConfig, HLVisPushButtonConfigWidget>;

// Follows the same scheme for the push button: looks per event with redo as well as undo, the
// edits of the general page, and the read-only state.
class TestPushButtonEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    // A text style edit of E1's look nests three levels deep in its key; undo shows E1's look on "Appearance".
    void eventLooks()
    {
        ButtonFixture t("vis_pushbtn", [](HLVisPushButtonConfig &c, ButtonFixture &f) {
            // This config only serves as the parent of a style that is saved to JSON here. The
            // JSON is a copy, so the temporary objects may go when the callback ends.
            HLConfig cfg;
            HLConfigTextStyle style(&cfg, HLConfigColor(QColor(Qt::black)));
            listLooks(c, f.events, QJsonObject{{"Appearance", QJsonObject{{"TextStyle", AxwTest::saved(style)}}}});
        });
        HLVisPushButtonConfigWidget *editor = t.editor();
        QVERIFY(editor);
        HLVisPushButtonAppearConfigWidget *appear = editor->appearancePage();
        KeyRecorder<HLVisPushButtonAppearConfig> keys(appear);
        appear->selectVariant(t.events.at(1)->configKey());
        HLTextStyleConfigWidget *style = appear->variantEditor()->textStyleEditor();
        QVERIFY(style->submitEdit(mergingColor(Qt::red)));
        QVERIFY(style->submitEdit(mergingColor(Qt::blue)));
        QCOMPARE(t.steps(), 1);
        // The expected start is the part for E1 directly followed by the part for the look's text
        // style, with no separator added between the two.
        QVERIFY2(keys.last.startsWith("ve_btn_evt_appear_" + t.events.at(1)->configKey() +
                                      "ve_btn_appear_var_textstyle_"),
                 qPrintable(keys.last));
        appear->selectVariant(t.events.at(0)->configKey());
        // Picks a colour for E0 through the control rather than by a ready-made edit. It counts as
        // a second step and must leave E1's blue alone.
        t.pick(appear->variantEditor()->textStyleEditor()->colorEdit(), Qt::green);
        QCOMPARE(t.steps(), 2);
        QCOMPARE(t.config->appearance()->variant(t.events.at(1)->configKey())->textStyle()->color().color(),
                 QColor(Qt::blue));

        // Both steps are undone and the tab is moved, then one redo follows. Redo starts with the
        // oldest undone step, the merged one of E1, and so goes directly to blue without showing
        // red.
        QVERIFY(tracker()->undo());
        QVERIFY(tracker()->undo());
        editor->tabs()->setCurrentIndex(HLVisPushButtonConfigWidget::GeneralPage);
        QVERIFY(tracker()->redo());
        QCOMPARE(editor->tabs()->currentIndex(), int(HLVisPushButtonConfigWidget::AppearancePage));
        QCOMPARE(appear->eventsSelector()->currentEvent(), t.events.at(1));
        // The cast brings both sides to one pointer type. What is compared is identity: the editor
        // must show the object that the config holds for E1.
        QCOMPARE(appear->variantEditor()->config(),
                 static_cast<HLStoredObject *>(t.config->appearance()->variant(t.events.at(1)->configKey())));
        QCOMPARE(t.config->appearance()->variant(t.events.at(1)->configKey())->textStyle()->color().color(),
                 QColor(Qt::blue));
    }

    // The click event's name typed here renames the configured event; undo restores it. The disable channel's
    // undo shows "General" with the focus on its picker.
    void generalEdits()
    {
        ButtonFixture t("vis_pushbtn", [](HLVisPushButtonConfig &c, ButtonFixture &f) {
            f.pointAt(c.control()->disableInput(), f.doc.dev->ch(0));
        });
        HLVisPushButtonConfigWidget *editor = t.editor();
        QVERIFY(editor);
        HLConfigEvent *event = t.config->event()->event();
        QVERIFY(event);
        const QString name = event->customName();
        KeyRecorder<HLVisPushButtonConfig> keys(editor->generalPage());
        // "Go" is two key clicks, yet the test expects one step, so the characters of a typed name
        // merge and one undo brings back the whole old name.
        typeInto(editor->generalPage()->clickEventNameEditor(), "Go");
        // The event object itself is checked, not a copy in the button: the typed text becomes its
        // custom name, and its display name follows.
        QCOMPARE(event->customName(), QString("Go"));
        QCOMPARE(event->displayName(), QString("Go"));
        QCOMPARE(t.steps(), 1);
        QVERIFY2(keys.last.startsWith("btn_click_evt_customname"), qPrintable(keys.last));
        QVERIFY2(t.undoText().contains("visual element 'X' click event custom name"), qPrintable(t.undoText()));
        QVERIFY(tracker()->undo());
        QCOMPARE(event->customName(), name);

        // Makes sure the channel set up by the fixture is there, since clearing an empty input
        // would prove nothing.
        QVERIFY(!t.config->control()->disableInput()->channels().isEmpty());
        editor->generalPage()->disableChannelEditor()->clearChannel();
        QVERIFY(t.config->control()->disableInput()->channels().isEmpty());
        QVERIFY2(t.undoText().contains("visual element 'X' disable"), qPrintable(t.undoText()));
        editor->tabs()->setCurrentIndex(HLVisPushButtonConfigWidget::AppearancePage);
        QVERIFY(tracker()->undo());
        // The one channel expected is the one that the setup callback pointed the disable input
        // at.
        QCOMPARE(t.config->control()->disableInput()->channels().size(), 1);
        QCOMPARE(editor->tabs()->currentIndex(), int(HLVisPushButtonConfigWidget::GeneralPage));
        QVERIFY(t.focusIn(editor->generalPage()->disableChannelEditor()));
    }

    // Without a stored page the editor opens on "General"; read-only it edits nothing.
    void readOnly()
    {
        ButtonFixture t("vis_pushbtn", {}, false);
        HLVisPushButtonConfigWidget *editor = t.editor();
        QVERIFY(editor);
        // Writes an invalid value over a page number that may have been stored earlier, so that
        // restoreUiState() has to choose the page without a stored one.
        HLUiStateWidgetSettings("HLVisPushButtonConfigWidget").setValue("PageNum", QVariant());
        editor->restoreUiState();
        QCOMPARE(editor->tabs()->currentIndex(), int(HLVisPushButtonConfigWidget::GeneralPage));
        const QString name = t.config->event()->event()->customName();
        typeInto(editor->generalPage()->clickEventNameEditor(), "Go");
        QCOMPARE(t.config->event()->event()->customName(), name);
        QCOMPARE(t.steps(), 0);
    }
};
AXW_TEST_CLASS(TestPushButtonEditor)

using SwitchFixture = ElementEditorFixture<HLVisSwitchConfig, HLVisSwitchConfigWidget>;

// Checks the switch's editor, including the case where undo cannot find its target because the
// element has been removed in the meantime.
class TestSwitchEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    // Two quick toggles are two steps; undo restores and focuses the check box.
    void initialState()
    {
        SwitchFixture t("vis_switch_btn");
        HLVisSwitchConfigWidget *editor = t.editor();
        QVERIFY(editor);
        QCheckBox *box = editor->generalPage()->initialStateBox();
        QVERIFY(box->isEnabled());
        // QCheckBox emits its toggle signal for a change made by code as well, so setChecked()
        // takes the path of a user's click.
        box->setChecked(true);
        QVERIFY(t.config->control()->initialState());
        QCOMPARE(t.undoText(), QString("Undo: Change visual element 'X' initial state from 'Off' to 'On'"));
        // The second toggle must not merge with the first. The history is Off to On, then On to
        // Off, so a single undo gives On, which the checks below expect in both the config and the
        // box.
        box->setChecked(false);
        QCOMPARE(t.steps(), 2);
        editor->tabs()->setCurrentIndex(HLVisSwitchConfigWidget::AppearancePage);
        QVERIFY(tracker()->undo());
        QVERIFY(t.config->control()->initialState());
        QVERIFY(box->isChecked());
        QCOMPARE(editor->tabs()->currentIndex(), int(HLVisSwitchConfigWidget::GeneralPage));
        QVERIFY(t.focusIn(box));
    }

    // An on-state colour: its key joins the levels; undo shows "Appearance", the on-state editor focused and the
    // restored colour.
    void stateColor()
    {
        SwitchFixture t("vis_switch_btn");
        HLVisSwitchConfigWidget *editor = t.editor();
        HLVisSwitchStateConfigWidget *on = editor->appearancePage()->stateEditor(true);
        // Copied as a plain QColor, so the later edit of the config cannot change the value to
        // compare with.
        const QColor before = t.config->appearance()->on()->background()->startColor().color();
        KeyRecorder<HLVisSwitchAppearConfig> keys(editor->appearancePage());
        t.pick(on->bgColorEditor()->startEdit(), Qt::magenta);
        QCOMPARE(t.config->appearance()->on()->background()->startColor().color(), QColor(Qt::magenta));
        // The seam in "Onswitch" is where two levels meet: their parts are put together without a
        // separator, so changing the wording of either level changes the whole key.
        QVERIFY2(keys.last.startsWith("appear_state_Onswitch_state_bg_color_"), qPrintable(keys.last));
        QVERIFY2(t.undoText().contains("visual element 'X' on state background"), qPrintable(t.undoText()));
        editor->tabs()->setCurrentIndex(HLVisSwitchConfigWidget::GeneralPage);
        QVERIFY(tracker()->undo());
        QCOMPARE(t.config->appearance()->on()->background()->startColor().color(), before);
        QCOMPARE(editor->tabs()->currentIndex(), int(HLVisSwitchConfigWidget::AppearancePage));
        QVERIFY(t.focusIn(on));
        // Reads the colour from the control as well as from the config, since an undo that
        // restored only the config would leave the editor showing magenta.
        QCOMPARE(on->bgColorEditor()->startEdit()->colorConfig()->color(), before);
    }

    // The activation event's name and the maximum active time; the name renames the configured event.
    void generalEdits()
    {
        SwitchFixture t("vis_switch_btn");
        HLVisSwitchGenConfigWidget *gen = t.editor()->generalPage();
        HLConfigEvent *event = t.config->event()->event();
        const QString name = event->customName();
        KeyRecorder<HLVisSwitchConfig> keys(gen);
        typeInto(gen->activatedEventNameEditor(), "Pump on");
        QCOMPARE(event->displayName(), QString("Pump on"));
        QVERIFY2(keys.last.startsWith("activated_evt_customname"), qPrintable(keys.last));
        // Adds a second step after the typed name. Undo then runs in reverse order: first the
        // maximum time is disabled again, then the name comes back.
        gen->maxActiveTimeEditor()->enabledBox()->click();
        QVERIFY(t.config->control()->maxActiveTime()->isEnabled());
        QVERIFY2(t.undoText().contains("visual element 'X' maximum activated interval"), qPrintable(t.undoText()));
        QVERIFY(tracker()->undo());
        QVERIFY(!t.config->control()->maxActiveTime()->isEnabled());
        QVERIFY(t.focusIn(gen->maxActiveTimeEditor()));
        QVERIFY(tracker()->undo());
        QCOMPARE(event->customName(), name);
    }

    // Read-only: the check box is disabled and no toggle is an edit.
    void readOnly()
    {
        SwitchFixture t("vis_switch_btn", {}, false);
        QCheckBox *box = t.editor()->generalPage()->initialStateBox();
        QVERIFY(!box->isEnabled());
        // A disabled check box refuses the mouse and keyboard but still changes when code calls
        // setChecked(). This checks that the editor itself makes no edit of such a toggle.
        box->setChecked(true);
        QVERIFY(!t.config->control()->initialState());
        QCOMPARE(t.steps(), 0);
    }

    // An edit whose element is gone fails with the data-view lookup message and changes nothing.
    void elementGone()
    {
        SwitchFixture t("vis_switch_btn");
        t.editor()->generalPage()->initialStateBox()->setChecked(true);
        QCOMPARE(t.steps(), 1);
        t.removeElement();
        // Taken after the removal, so that the comparison at the end covers the failed undo alone.
        const int position = tracker()->position();
        // The spy must be in place before the undo, as it records only signals emitted after it
        // was created.
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        QVERIFY(!tracker()->undo());
        QCOMPARE(shown.count(), 1);
        // Takes the first argument of the first emission. ErrorPtr has to match the signal's
        // argument type, since QVariant::value() gives a default value, here a null pointer, for a
        // type it cannot convert.
        const AcqError err = shown.at(0).at(0).value<ErrorPtr>()->error();
        QVERIFY2(err.text().startsWith("Specified object not found in configuration: "), qPrintable(err.text()));
        // A failed undo must not move the position in the history.
        QCOMPARE(tracker()->position(), position);
    }
};
AXW_TEST_CLASS(TestSwitchEditor)

using PanelFixtureT = ElementEditorFixture<HLVisTimePanelConfig, HLVisTimePanelConfigWidget>;

// Checks the time panel's editor, whose length field depends on a second setting, the interval
// format, and has to follow it.
class TestTimePanelEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    // Two lengths are two steps named after the panel; undo shows the old length.
    void interval()
    {
        // The braces matter: with round brackets this line would declare a function that returns a
        // fixture instead of creating one. The read-only test can use brackets because its further
        // arguments rule that reading out.
        PanelFixtureT t{QString()};
        HLVisTimePanelConfigWidget *editor = t.editor();
        QVERIFY(editor);
        QCOMPARE(editor->intervalEditor()->relTime(), HLVisTimePanelConfig::defaultInterval());
        editor->intervalEditor()->updateRelTime(HLRelTime::fromMs(5000));
        // The lengths do not merge, so the history runs from the default to 5000 ms and on to 2000
        // ms. The first undo stops at 5000 and the second reaches the default.
        editor->intervalEditor()->updateRelTime(HLRelTime::fromMs(2000));
        QCOMPARE(t.config->interval(), HLRelTime::fromMs(2000));
        QCOMPARE(t.steps(), 2);
        QCOMPARE(t.undoText(), QString("Undo: Change time panel 'X' interval"));
        QVERIFY(tracker()->undo());
        QCOMPARE(t.config->interval(), HLRelTime::fromMs(5000));
        QCOMPARE(editor->intervalEditor()->relTime(), HLRelTime::fromMs(5000));
        QVERIFY(tracker()->undo());
        QCOMPARE(t.config->interval(), HLVisTimePanelConfig::defaultInterval());
        // Compares the stored document with the live config, so the undone length has to be back
        // in what is saved too.
        QCOMPARE(t.doc.savedWidget("TimePanel").value("Interval").toObject().value("Value"),
                 AxwTest::saved(*t.config).value("Interval").toObject().value("Value"));
    }

    // Another interval format makes the length editor's format anew at once; the format edits name the panel.
    void formats()
    {
        PanelFixtureT t{QString()};
        HLVisTimePanelConfigWidget *editor = t.editor();
        const QString before = editor->intervalTimeFormat()->typeId();
        HLComboBox *kinds = editor->intervalFormatEditor()->typeBox();
        QVERIFY(kinds->count() > 1);
        // Chooses an entry that is sure to differ from the current one: index 0 becomes 1, and any
        // other index becomes 0. The count check above makes sure that index 1 exists.
        kinds->setCurrentIndex(kinds->currentIndex() == 0 ? 1 : 0);
        QVERIFY(editor->intervalTimeFormat()->typeId() != before);
        QCOMPARE(editor->intervalTimeFormat()->typeId(), t.config->intervalFormat()->currentType()->typeId());
        // A new format changes only how the length is shown; the length itself has to stay equal
        // to the config's.
        QCOMPARE(editor->intervalEditor()->relTime(), t.config->interval());
        QVERIFY2(t.undoText().contains("Time panel 'X' interval"), qPrintable(t.undoText()));
        HLComboBox *timeKinds = editor->timeFormatEditor()->typeBox();
        timeKinds->setCurrentIndex(timeKinds->currentIndex() == 0 ? 1 : 0);
        QVERIFY2(t.undoText().contains("Time panel 'X' time"), qPrintable(t.undoText()));
        // The first undo takes back the time format and the second the interval format, which must
        // also return the length editor to its former format type.
        QVERIFY(tracker()->undo());
        QVERIFY(tracker()->undo());
        QCOMPARE(editor->intervalTimeFormat()->typeId(), before);
    }

    // Read-only: the length editor is read-only and a length entered makes no operation; the format editors make
    // none either.
    void readOnly()
    {
        PanelFixtureT t(QString(), {}, false);
        HLVisTimePanelConfigWidget *editor = t.editor();
        QVERIFY(editor);
        QVERIFY(editor->intervalEditor()->isReadOnly());
        QVERIFY(!editor->intervalFormatEditor()->isEditEnabled());
        QVERIFY(!editor->timeFormatEditor()->isEditEnabled());
        // The length is set by code, not typed, so the check does not rest on the field refusing
        // input: the config has to keep its default and no step may appear.
        editor->intervalEditor()->updateRelTime(HLRelTime::fromMs(5000));
        QCOMPARE(t.config->interval(), HLVisTimePanelConfig::defaultInterval());
        QCOMPARE(t.steps(), 0);
    }
};
AXW_TEST_CLASS(TestTimePanelEditor)

#include "tst_controleditors.moc"
