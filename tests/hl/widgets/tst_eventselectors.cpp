/*
 * Tests the editor of texts that depend on an event: a selector lists the state events of the
 * referenced source below a "<Default>" row, and the text field edits the text of the chosen row.
 * A fixture builds a channel graph with one event source and binds the editor to an event text;
 * the page, as executor, records the keys of the operations the editor hands over. The tests then
 * act on the widgets as a user would, or call the editor directly, and compare the stored texts,
 * the page's record and the shared undo history. Graph changes such as disabling an event need a
 * flush before the list is compared. The second class looks at merging, undo and failure of the
 * edits themselves.
 */
#include "hl/config/channels/hlconfigchannelsrefplugins.h"
#include "hl/config/events/hlconfigeventsselector.h"
#include "hl/config/values/hlconfigtextvalue.h"
#include "hl/core/hlerrorindication.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/channels/hleventsselectorconfigchannelmodel.h"
#include "hl/widgets/channels/hleventsselectorconfigwidget.h"
#include "hl/widgets/channels/hleventtextselectorconfigwidget.h"
#include "hl/widgets/channels/hlinputchannelrefconfigwidget.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hllineedit.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestembeddededit.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QSignalSpy>

#include <memory>

namespace {

HLConfigModificationTracker *tracker()
{
    return HLConfigModificationTracker::instance();
}

// Takes the first argument of the given emission, a shared pointer to the error description.
// QSignalSpy::at() needs an existing index, so the tests compare the count before they ask for a
// message.
QString shownMessage(const QSignalSpy &shown, int index = 0)
{
    return shown.at(index).at(0).value<QSharedPointer<const HLErrorDescription>>()->message();
}

using TextEditor = AxwTestEmbeddedEditor<HLConfigEventText, HLEventTextSelectorConfigWidget>;

// State events L1, L2, L3 and a momentary event of one source, an event text of the label "Label 'L1'" and its
// editor with a page as executor, shown, not yet bound; the variant list is watched by the model tester.
struct EventTextFixture
{
    // The initializers rely on the declaration order of the members: the graph exists before the
    // descriptors and the source are made from it.
    EventTextFixture()
        : level(&g.cfg, tstLevelType())
        , edge(&g.cfg, tstEdgeType())
        , ev(g.source(g.event, "ev"))
    {
        // These become channels 0 to 2 of the source, and the momentary event becomes channel 3.
        // The variant list leaves the momentary one out, so event(i) is found in row i + 1.
        for (const char *id : {"L1", "L2", "L3"})
            addEvent(id, &level);
        addEvent("click", &edge);
        // The factory ignores the root it is offered and creates the text in the graph's
        // configuration, where the events it refers to live.
        ed = std::make_unique<TextEditor>("Label 'L1'", [this](HLConfig *) { return new HLConfigEventText(&g.cfg); });
        // The tester checks the model on each change and reports a broken model contract as a
        // failure of the running test.
        tester = std::make_unique<QAbstractItemModelTester>(
            selector()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    // The tester goes first because it watches a model that belongs to the editor. The flush comes
    // last but still inside the body, while the graph member exists.
    ~EventTextFixture()
    {
        tester.reset();
        ed.reset();
        TstChGraph::flush();
    }
    // The channel keeps the plain pointer to the descriptor, which is a member of the fixture and
    // not owned by the channel. The descriptor is set before the source receives the channel.
    void addEvent(const char *id, HLConfigEventDescr *descr)
    {
        auto *ch = new TstChannel(ev, id, HLConfigChannelDirections::input(), HLChannelDataTypes::events(), -1);
        ch->descr.event = descr;
        ev->addChannel(ch);
    }

    HLEventTextSelectorConfigWidget *editor() const { return ed->editor.get(); }
    HLEventsSelectorConfigWidget *selector() const { return editor()->eventsSelector(); }
    HLComboBox *variants() const { return selector()->variantBox(); }
    HLLineEdit *textEdit() const { return editor()->textEditor()->textEdit(); }
    HLConfigEventText *text() const { return ed->value; }
    TextEditor::Page *page() const { return ed->page.get(); }
    // Takes the zero-based channel index, not the row: event(1) is "L2", shown in row 2.
    TstChannel *event(int i) const { return ev->ch(i); }
    QStringList variantTexts() const
    {
        QStringList texts;
        for (int i = 0; i < variants()->count(); ++i)
            texts << variants()->itemText(i);
        return texts;
    }

    // Must stay the first member. The descriptors are built on its configuration and the source
    // comes from it, and reverse destruction lets the graph outlive them.
    TstChGraph g;
    HLConfigEventDescr level;
    HLConfigEventDescr edge;
    TstChSource *ev;
    std::unique_ptr<TextEditor> ed;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

} // namespace

class TestEventsSelector : public QObject
{
    Q_OBJECT
private slots:
    // Runs once per test class, before its first test and so before a fixture builds channels of
    // these types.
    void initTestCase() { tstRegisterChTypes(); }

    // Row 0 is "<Default>", then the state events; a change of the event reference is one undoable step that
    // keeps "<Default>" first.
    void defaultRowStaysFirst()
    {
        EventTextFixture f;
        f.editor()->setTextSelectorConfig(f.text(), true);
        // The source has four events but the list has four rows including "<Default>": "click" is
        // missing because it is momentary.
        QCOMPARE(f.variantTexts(), (QStringList{"<Default>", "ev. L1", "ev. L2", "ev. L3"}));
        QCOMPARE(f.variants()->currentIndex(), 0);
        QVERIFY(!f.selector()->currentEvent());
        const QAbstractItemModel *model = f.selector()->model();
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Channel name"));
        QVERIFY(!model->data(model->index(0, 0), Qt::ToolTipRole).isValid());
        QCOMPARE(model->data(model->index(2, 0), Qt::ToolTipRole).toString(), QStringLiteral("ev. L2"));

        f.selector()->refEditor()->refTypeBox()->setCurrentIndex(0); // "Not connected"
        // The page gets exactly one key, so clearing the reference and rebuilding the list count
        // as a single operation.
        QCOMPARE(f.page()->keys, QStringList{"text_evt_ref"});
        QCOMPARE(tracker()->undoAction()->text(),
                 QStringLiteral("Undo: Change Label 'L1' text variants event reference config"));
        QVERIFY(!f.text()->selector()->selectorInput()->channelsRef());
        QCOMPARE(f.variantTexts(), QStringList{"<Default>"});
        QCOMPARE(f.variants()->currentIndex(), 0);

        // Puts the focus elsewhere, so that finding it on the variant box after the undo shows
        // that the undo moved it.
        f.textEdit()->setFocus();
        QVERIFY(tracker()->undo());
        QCOMPARE(f.variantTexts(), (QStringList{"<Default>", "ev. L1", "ev. L2", "ev. L3"}));
        QCOMPARE(f.variants()->currentIndex(), 0);
        QCOMPARE(f.editor()->window()->focusWidget(), f.variants());
        QVERIFY(tracker()->redo());
        QCOMPARE(f.variantTexts(), QStringList{"<Default>"});
    }

    // The chosen variant is the one the text field edits; removing the event being edited goes back to
    // "<Default>"; a key no row has leaves no row and no event.
    void choosingAndLosingAVariant()
    {
        EventTextFixture f;
        // Both texts are stored before the editor is bound and they differ, so the field's content
        // tells which variant it is editing.
        f.text()->eventText(f.event(1))->setText(QStringLiteral("L2 on"));
        f.text()->defaultText()->setText(QStringLiteral("idle"));
        f.editor()->setTextSelectorConfig(f.text(), true);
        // The spy starts after the binding, so signals sent while binding are not counted.
        QSignalSpy changed(f.selector(), &HLEventsSelectorConfigWidget::currentEventChanged);
        QCOMPARE(f.textEdit()->text(), QStringLiteral("idle"));

        // Row 2 is event(1), because "<Default>" takes row 0.
        f.variants()->setCurrentIndex(2);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(f.editor()->currentEventChannel(), f.event(1));
        QCOMPARE(f.textEdit()->text(), QStringLiteral("L2 on"));

        f.editor()->selectVariant(f.event(2)->configKey());
        QCOMPARE(f.variants()->currentIndex(), 3);
        QCOMPARE(f.editor()->currentEventChannel(), f.event(2));
        // An unknown key clears the row to -1 instead of keeping the previous choice. With no
        // event selected the field falls back to the default text.
        f.editor()->selectVariant(QStringLiteral("no such key"));
        QCOMPARE(f.variants()->currentIndex(), -1);
        QVERIFY(!f.editor()->currentEventChannel());
        QCOMPARE(f.textEdit()->text(), QStringLiteral("idle"));
        // A null key names the default text, in contrast to the unknown key above.
        f.editor()->selectVariant(QString());
        QCOMPARE(f.variants()->currentIndex(), 0);

        f.editor()->selectVariant(f.event(1)->configKey());
        QCOMPARE(f.textEdit()->text(), QStringLiteral("L2 on"));
        // The earlier selections may have been reported too, so the count is taken here and the
        // loss of the event has to add exactly one.
        const int reports = changed.count();
        // Disabling the event takes it out of the variants. The change is applied by the flush, so
        // the list is compared after it.
        f.event(1)->setEnabled(false);
        TstChGraph::flush();
        QCOMPARE(f.variantTexts(), (QStringList{"<Default>", "ev. L1", "ev. L3"}));
        QCOMPARE(f.variants()->currentIndex(), 0);
        QVERIFY(!f.editor()->currentEventChannel());
        QCOMPARE(changed.count(), reports + 1);
        QCOMPARE(f.textEdit()->text(), QStringLiteral("idle"));
        // Choosing variants is navigation: nothing was handed to the page, although the field
        // changed its content several times.
        QCOMPARE(f.page()->received(), 0);
    }

    // Read-only: the variant list is shown but not offered, nothing is reported and nothing is handed over.
    void readOnlyDoesNothing()
    {
        EventTextFixture f;
        f.editor()->setTextSelectorConfig(f.text(), false);
        QSignalSpy changed(f.selector(), &HLEventsSelectorConfigWidget::currentEventChanged);
        QVERIFY(!f.variants()->isEnabled());
        QVERIFY(!f.selector()->refEditor()->refTypeBox()->isEnabled());
        // A disabled combo box still accepts a programmatic index, so this reaches the selector's
        // own handling and not just the blocked user input.
        f.variants()->setCurrentIndex(2);
        f.editor()->selectVariant(f.event(0)->configKey());
        QCOMPARE(changed.count(), 0);
        QVERIFY(!f.editor()->currentEventChannel());

        QTest::keyClicks(f.textEdit(), QStringLiteral("x"));
        HLConfigInput *input = f.text()->selector()->selectorInput();
        // A direct call skips the disabled widgets, so the refusal has to come from the editor
        // itself.
        QVERIFY(!f.editor()->execRefChange(input, new HLChannelsRefChangeJson(input->channelsRef(), nullptr)));
        QCOMPARE(f.page()->received(), 0);
        QVERIFY(input->channelsRef());
        QCOMPARE(f.text()->defaultText()->text(), QString());
    }
};

AXW_TEST_CLASS(TestEventsSelector)

class TestEventTextSelector : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    // Quick edits of one variant are one step; another variant, and the default text, start their own.
    void editsMergePerVariant()
    {
        EventTextFixture f;
        // Gives the variant a starting text, so that the merged description has a visible old
        // value.
        f.text()->eventText(f.event(0))->setText(QStringLiteral("a"));
        f.editor()->setTextSelectorConfig(f.text(), true);
        f.editor()->selectVariant(f.event(0)->configKey());
        // Places the cursor behind the "a"; typing "bc" there gives "abc".
        f.textEdit()->setCursorPosition(1);
        QTest::keyClicks(f.textEdit(), QStringLiteral("bc"));
        QCOMPARE(f.text()->eventText(f.event(0))->text(), QStringLiteral("abc"));
        // Two keystrokes make one history step, and its description runs from the text before the
        // first key to the text after the last one, 'a' to 'abc'.
        QCOMPARE(tracker()->historySize(), 1);
        // The key is "evt_text_", the event's configuration key and "text_value". The default text
        // has an empty middle part, which gives "evt_text_text_value" below. Keys that differ per
        // variant keep their edits apart.
        QCOMPARE(f.page()->keys.value(0), QStringLiteral("evt_text_") + f.event(0)->configKey() + "text_value");
        QCOMPARE(tracker()->undoAction()->text(),
                 QStringLiteral("Undo: Label 'L1' event 'ev. L1' text change from 'a' to 'abc'"));

        f.editor()->selectVariant(f.event(2)->configKey());
        QTest::keyClicks(f.textEdit(), QStringLiteral("x"));
        // The typing follows at once, so it is the change of variant that starts the second step.
        QCOMPARE(tracker()->historySize(), 2);
        QCOMPARE(f.text()->eventText(f.event(2))->text(), QStringLiteral("x"));

        f.editor()->selectVariant(QString());
        QTest::keyClicks(f.textEdit(), QStringLiteral("d"));
        QCOMPARE(tracker()->historySize(), 3);
        QCOMPARE(f.page()->keys.last(), QStringLiteral("evt_text_text_value"));
        QCOMPARE(tracker()->undoAction()->text(), QStringLiteral("Undo: Label 'L1' default text change from '' to 'd'"));
        QCOMPARE(f.text()->defaultText()->text(), QStringLiteral("d"));
        QCOMPARE(f.text()->eventText(f.event(0))->text(), QStringLiteral("abc"));
    }

    // Undoing an event variant's edit while "<Default>" is shown selects that variant and shows its restored
    // text with the focus in the field; redo does the same.
    void undoSelectsTheVariant()
    {
        EventTextFixture f;
        // A default text different from the variant's text makes it visible which of the two the
        // field shows after the undo.
        f.text()->defaultText()->setText(QStringLiteral("idle"));
        f.editor()->setTextSelectorConfig(f.text(), true);
        f.editor()->selectVariant(f.event(1)->configKey());
        QTest::keyClicks(f.textEdit(), QStringLiteral("on"));
        f.editor()->selectVariant(QString());
        QCOMPARE(f.textEdit()->text(), QStringLiteral("idle"));
        // Moves the focus out of the text field, so that the undo has to bring it back.
        f.variants()->setFocus();

        QVERIFY(tracker()->undo());
        QCOMPARE(f.variants()->currentIndex(), 2);
        QCOMPARE(f.editor()->currentEventChannel(), f.event(1));
        QCOMPARE(f.text()->eventText(f.event(1))->text(), QString());
        // The variant had no text before the typing. The field is empty now and does not show
        // "idle", so it really edits the variant.
        QCOMPARE(f.textEdit()->text(), QString());
        QCOMPARE(f.editor()->window()->focusWidget(), f.textEdit());

        // Leaves the variant again, so that the redo has to select it by itself.
        f.editor()->selectVariant(QString());
        QVERIFY(tracker()->redo());
        QCOMPARE(f.editor()->currentEventChannel(), f.event(1));
        QCOMPARE(f.textEdit()->text(), QStringLiteral("on"));
    }

    // Without a host an edit changes the text at once and leaves the document unsaved (no history entry leads
    // back to the stored state).
    void withoutHostMarksUnsaved_data()
    {
        QTest::addColumn<bool>("refChange");
        QTest::newRow("default text typed") << false;
        QTest::newRow("event reference changed") << true;
    }
    void withoutHostMarksUnsaved()
    {
        QFETCH(bool, refChange);
        EventTextFixture f;
        // The tracker has to watch this configuration for its modified state to say anything about
        // the edit.
        tracker()->setConfig(&f.g.cfg);
        // This editor has no page as executor, unlike the fixture's own. It is declared after the
        // fixture and so is destroyed before the text it edits.
        HLEventTextSelectorConfigWidget editor;
        editor.show();
        editor.setTextSelectorConfig(f.text(), true);
        // Binding alone must not mark the document; otherwise the check at the end would prove
        // nothing.
        QVERIFY(!tracker()->isModified());
        HLConfigInput *input = f.text()->selector()->selectorInput();
        if (refChange) {
            auto *change = new HLChannelsRefChangeJson(input->channelsRef(), nullptr);
            // An empty object is accepted as the new side, whereas failuresChangeNothing() shows
            // that an object with an unknown "TypeKey" is refused.
            change->after = QJsonObject();
            QVERIFY(editor.execRefChange(input, change));
        } else {
            QTest::keyClicks(editor.textEditor()->textEdit(), QStringLiteral("on"));
            QCOMPARE(f.text()->defaultText()->text(), QStringLiteral("on"));
        }
        // The empty history and the modified flag belong together: without a step to undo, the
        // flag is what still tells that the document differs from the stored one.
        QCOMPARE(tracker()->historySize(), 0);
        QVERIFY(tracker()->isModified());
        // Detaches the tracker before the fixture, and the configuration in it, go out of scope.
        tracker()->setConfig(nullptr);
    }

    // A side that names no known kind, or a variant whose event has gone, fails through the operation and
    // changes nothing.
    void failuresChangeNothing()
    {
        EventTextFixture f;
        f.editor()->setTextSelectorConfig(f.text(), true);
        HLConfigInput *input = f.text()->selector()->selectorInput();
        HLConfigChannelsRef *ref = input->channelsRef();
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        auto *change = new HLChannelsRefChangeJson(ref, nullptr);
        change->after = QJsonObject{{"TypeKey", "NoSuchKind"}};
        QVERIFY(!f.editor()->execRefChange(input, change));
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shownMessage(shown),
                 QStringLiteral("Cannot execute operation 'Change Label 'L1' text variants event reference config'"));
        // Compares pointers: the input still holds the same reference object, not an equal one
        // built again.
        QCOMPARE(input->channelsRef(), ref);
        QCOMPARE(tracker()->historySize(), 0);

        f.editor()->selectVariant(f.event(0)->configKey());
        QTest::keyClicks(f.textEdit(), QStringLiteral("on"));
        // Takes away the event whose text the history step would restore.
        f.event(0)->setEnabled(false);
        TstChGraph::flush();
        QVERIFY(!tracker()->undo());
        QCOMPARE(shown.count(), 2);
        QCOMPARE(shownMessage(shown, 1), QStringLiteral("Cannot undo operation 'Label 'L1' event 'ev. L1' text change "
                                                        "from '' to 'on''"));
        // The loss has moved the editor to "<Default>". The failed undo must not write into that
        // text instead.
        QCOMPARE(f.text()->defaultText()->text(), QString());
        // The failed undo leaves the step counted as done, so the position stays at 1.
        QCOMPARE(tracker()->position(), 1);
    }
};

AXW_TEST_CLASS(TestEventTextSelector)

#include "tst_eventselectors.moc"
