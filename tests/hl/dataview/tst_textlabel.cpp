/*
 * Drives the text label of a data view from two sides. The first class loads labels from JSON
 * built by labelJson, saves them again, and runs them against timed events to see which text and
 * style the QLabel shows. The second puts one label into a configuration panel through a shared
 * fixture, edits it as a user would, and follows each edit through the modification tracker and
 * back with undo. Both need the channel types registered before a document is loaded, which their
 * initTestCase does. The tracker is shared between tests, so the fixture clears it before its
 * document goes away.
 */
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/values/hlconfigtextvalue.h"
#include "hl/dataview/appear/hltextstyleconfigwidget.h"
#include "hl/dataview/editors/hldataviewconfigpanel.h"
#include "hl/dataview/editors/hldataviewelementconfigwidget.h"
#include "hl/dataview/editors/hldataviewpageconfigwidget.h"
#include "hl/dataview/elementeditors/hlvislabelconfigwidget.h"
#include "hl/dataview/elements/hlvislabel.h"
#include "hl/dataview/elements/hlvislabelconfig.h"
#include "hl/dataview/model/hlconfigappearobjects.h"
#include "hl/dataview/values/hlcolorconfigwidget.h"
#include "hl/exec/engine/hleventindicator.h"
#include "hl/widgets/channels/hleventsselectorconfigwidget.h"
#include "hl/widgets/channels/hleventtextselectorconfigwidget.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/values/hltextlinevalueconfigwidget.h"
#include "tests/common/axwtest.h"
#include "tests/hl/dataview/dataviewedittestfixture.h"
#include "tests/hl/dataview/numindicatorsfixture.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>

using namespace DataviewEditTest;

namespace {
// The same id serves as the "TypeKey" of the JSON, as the key for finding the plugin, and as the
// key for fetching the saved widget, so the three must stay equal.
const QString labelId = QStringLiteral("vis_label");

QJsonObject colorStyle(const QString &color)
{
    // The style is built in a throwaway config and leaves only as JSON. The config is declared
    // first, so it outlives the style that was given its address.
    HLConfig cfg;
    HLConfigTextStyle style(&cfg, HLConfigColor(QColor(color)));
    return AxwTest::saved(style);
}

// A label "idle" whose texts follow textEvents (text "on <id>") and whose looks follow lookEvents (red text).
QJsonObject labelJson(const QList<TstChannel *> &textEvents, const QList<TstChannel *> &lookEvents,
                      const QString &longText = QString())
{
    // One entry per event, in the order of textEvents. An empty longText gives each event its own
    // text, such as "on E0"; a non-empty one is used for all of them alike.
    QJsonArray texts;
    for (TstChannel *ch : textEvents)
        texts.append(NumIndicatorsDoc::mapped(ch, QJsonObject{{"Text", QJsonObject{{"Text", longText.isEmpty() ? "on " + ch->idText() : longText}}}}));
    QJsonArray looks;
    for (TstChannel *ch : lookEvents)
        looks.append(NumIndicatorsDoc::mapped(ch, QJsonObject{{"Appearance", QJsonObject{{"TextStyle", colorStyle("#ff0000")}}}}));
    // "idle" is the default text. With both event lists empty the label ends up without selectors,
    // which minimumSize relies on for its plain label.
    return QJsonObject{{"TypeKey", labelId},
                       {"Text", QJsonObject{{"Text", "idle"}}},
                       {"EventText", NumIndicatorsDoc::manualEvents(textEvents, texts)},
                       {"EventAppearance", NumIndicatorsDoc::manualEvents(lookEvents, looks)}};
}
} // namespace

class TestTextLabel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    // A new label is right-aligned and vertically centred; a stored one with its variants loads and saves equal.
    void storedForm()
    {
        NumIndicatorsDoc doc;
        const QList<TstChannel *> events = doc.addEvents({1, 1});
        doc.load({labelJson({events.at(0)}, {events.at(1)})});
        QVERIFY(doc.loadError.isSuccess());
        const QList<HLVisLabelConfig *> labels = doc.configs<HLVisLabelConfig>();
        QCOMPARE(labels.size(), 1);
        AcqError err;
        HLConfigDataviewLayoutElement *added = doc.dataview()->windows().first()->pages().first()->layout()->addNewElement(
            HLPluginFamily<HLVisualElementPlugin>::instance().find(labelId), err);
        // A failed add gives null here instead of a dereference, so the check below reports it as
        // an ordinary test failure.
        auto *fresh = added ? qobject_cast<HLVisLabelConfig *>(added->elementConfig()) : nullptr;
        QVERIFY(fresh);
        QCOMPARE(fresh->appearance()->defaultVariant()->alignment()->qtAlignment(), Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(fresh->appearance()->defaultVariant()->textStyle()->color().color(), QColor(Qt::black));
        QCOMPARE(labels.at(0)->text()->eventText(events.at(0))->text(), QString("on E0"));
        HLVisLabelAppearVariantConfig *look = labels.at(0)->appearance()->variant(events.at(1)->configKey());
        QVERIFY(look);
        QCOMPARE(look->textStyle()->color().color(), QColor("#ff0000"));
        // The stored look holds a text style and no alignment, so the variant has to come up with
        // the same alignment as a new label.
        QCOMPARE(look->alignment()->qtAlignment(), Qt::AlignRight | Qt::AlignVCenter);

        // Saving must write every part, including those that were not in the loaded JSON, such as
        // "TextStyle" and "alignment".
        const QJsonObject saved = doc.savedWidget(labelId);
        for (const char *key : {"Text", "EventText", "TextStyle", "alignment", "EventAppearance"})
            QVERIFY2(saved.contains(key), key);
        NumIndicatorsDoc again;
        // The saved label refers to event channels, so the second document gets the same set of
        // events before it loads. The call matters for that effect; the returned list is not
        // needed.
        const QList<TstChannel *> eventsAgain = again.addEvents({1, 1});
        Q_UNUSED(eventsAgain)
        again.load({saved});
        QCOMPARE(again.savedWidget(labelId), saved);
    }

    // Text and look follow two selectors of their own: E0 (severity 1) and E1 (1) list texts, E1 and E2 (5) looks.
    // Among equals the first on keeps the text; the look follows the most severe; a new label fits its longest
    // text from the start.
    void variants()
    {
        NumIndicatorsDoc doc;
        const QList<TstChannel *> e = doc.addEvents({1, 1, 5});
        // The selectors count within their own lists: for texts E0 is 0 and E1 is 1, for looks E1
        // is 0 and E2 is 1.
        doc.load({labelJson({e.at(0), e.at(1)}, {e.at(1), e.at(2)})});
        NumIndicatorsRun run(doc, HLExecModes::devAcq(), {e.at(0), e.at(1), e.at(2)});
        auto *label = run.elements<HLVisLabel>().value(0);
        QVERIFY(label && label->textSelector() && label->appearSelector());
        QLabel *shown = label->label();
        QCOMPARE(shown->text(), QString("idle"));
        QCOMPARE(shown->alignment(), Qt::AlignRight | Qt::AlignVCenter);
        // The colour is observed through the style sheet, so the untouched one is kept as the
        // reference for "no look active".
        const QString defaultStyle = shown->styleSheet();
        QVERIFY(run.start());
        // Sends a single on or off event for channel i; the time is given in milliseconds and
        // converted to the ticks of HLRelTime. The calls below use rising times.
        const auto send = [&](int i, qint64 ms, bool on) {
            run.send({qMakePair<HLConfigChannel *>(e.at(i), tstEvent(ms * HLRelTime::fractInMs, on))});
        };
        send(1, 10, true);
        // The label changes some time after the send, so the expected value is polled while events
        // are processed, for up to a minute.
        QTRY_COMPARE_WITH_TIMEOUT(shown->text(), QString("on E1"), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(shown->styleSheet() != defaultStyle, 60000);
        const QString redStyle = shown->styleSheet();
        send(0, 20, true);
        send(2, 30, true);
        // Index 1 is E2 among the looks, the most severe. Index 1 is E1 among the texts, which was
        // on before E0 and has the same severity. Waiting for the look first shows that the later
        // events have arrived before the text is checked for not having changed.
        QTRY_COMPARE_WITH_TIMEOUT(label->appearSelector()->selected(), 1, 60000);
        QTRY_COMPARE_WITH_TIMEOUT(label->textSelector()->selected(), 1, 60000);
        QCOMPARE(shown->text(), QString("on E1"));
        // Switching E1 off hands the text to E0, still on. The look stays with E2, and since both
        // looks are the same red the style sheet must equal the earlier one.
        send(1, 40, false);
        QTRY_COMPARE_WITH_TIMEOUT(shown->text(), QString("on E0"), 60000);
        QCOMPARE(shown->styleSheet(), redStyle);
        // With E2 and then E0 off no event is left on, so both text and style return to their
        // defaults.
        send(2, 50, false);
        send(0, 60, false);
        QTRY_COMPARE_WITH_TIMEOUT(shown->text(), QString("idle"), 60000);
        QTRY_COMPARE_WITH_TIMEOUT(shown->styleSheet(), defaultStyle, 60000);
    }

    void minimumSize()
    {
        NumIndicatorsDoc doc;
        const QList<TstChannel *> e = doc.addEvents({1});
        const QString longText = "a considerably longer event text";
        // The first label has a text event and no look event; the second has neither and serves as
        // the counterexample.
        doc.load({labelJson({e.at(0)}, {}, longText), labelJson({}, {})});
        HLDataviewExecStdUI ui(nullptr, nullptr);
        ui.buildUi(doc.dataview(), HLExecModes::devAcq());
        // The labels are expected at positions 1 and 2 of the element list. A missing or different
        // element gives null, which the check below catches.
        auto *withEvents = dynamic_cast<HLVisLabel *>(ui.allElements().value(1));
        auto *plain = dynamic_cast<HLVisLabel *>(ui.allElements().value(2));
        QVERIFY(withEvents && plain);
        // The width is measured with the label's own font, and no event has been sent: the room
        // for the longest text must be there before that text is ever shown.
        QVERIFY(withEvents->label()->minimumWidth() >=
                QFontMetrics(withEvents->label()->font()).boundingRect(longText).width());
        QVERIFY(!plain->textSelector() && !plain->appearSelector());
        QCOMPARE(plain->label()->minimumSize(), QSize(0, 0));
        ui.clearUi();
    }
};
AXW_TEST_CLASS(TestTextLabel)

namespace {
// A label "T" with looks for E0 and E1 (red text) on the main page under the tracker, its editor shown.
struct LabelEditorFixture
{
    // The order counts: the tracker gets the config only after the load and the renaming, so
    // neither becomes a step and the tests can count history from 0. The panel is bound before the
    // element is selected, and the selection is what makes the label's editor the current one.
    LabelEditorFixture()
    {
        events = doc.addEvents({1, 1});
        doc.load({labelJson({}, events)});
        label = doc.configs<HLVisLabelConfig>().value(0);
        label->layoutElement()->setName("T");
        tracker()->setConfig(&doc.g.cfg);
        bindPanel(pages, panel, &doc.g.cfg, true);
        panel.pageConfig()->selectElement(label->layoutElement());
        panel.show();
    }
    // Runs before the members are destroyed, so the shared tracker lets go of the config while doc
    // still holds it.
    ~LabelEditorFixture() { tracker()->clear(); }

    HLVisLabelConfigWidget *editor() const
    {
        // Null when the panel's current editor is of another kind; appearVariants checks this once
        // before using it.
        return dynamic_cast<HLVisLabelConfigWidget *>(panel.elementConfig()->currentConfigWidget());
    }
    // Picks a text colour for the variant of event i (-1: the default).
    void pickColor(int i, const QColor &color)
    {
        // Goes the way of the user: first the row of the variant, then the swatch, which edits
        // whichever variant is selected.
        HLVisLabelAppearConfigWidget *appear = editor()->appearancePage();
        appear->selectVariant(i < 0 ? QString() : events.at(i)->configKey());
        HLColorConfigWidget *swatch = appear->variantEditor()->textStyleEditor()->colorEdit();
        swatch->setColorConfig(HLConfigColor(color));
        // Emitted by hand once the swatch holds the new colour, so a listener that reads the
        // swatch on this signal finds the new value.
        emit swatch->colorConfigChanged();
    }
    QColor colorOf(int i) const
    {
        // An empty key stands for the default variant, here as in pickColor.
        return label->appearance()->variant(i < 0 ? QString() : events.at(i)->configKey())->textStyle()->color().color();
    }
    QString undoText() const { return tracker()->undoAction()->text(); }

    // The document is declared first and so destroyed last, after the panel that was bound to its
    // config.
    NumIndicatorsDoc doc;
    QList<TstChannel *> events;
    HLVisLabelConfig *label = nullptr;
    AxwTest::PagesControl pages;
    HLDataviewConfigPanel panel;
};
} // namespace

class TestTextLabelEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    // A look edit of one event's variant names the event; undo, with another row shown, selects that event's row
    // and shows "Appearance"; edits of two events' variants are steps of their own.
    void appearVariants()
    {
        LabelEditorFixture t;
        QVERIFY(t.editor());
        t.pickColor(0, Qt::blue);
        t.pickColor(1, Qt::green);
        QCOMPARE(t.colorOf(0), QColor(Qt::blue));
        QCOMPARE(t.colorOf(1), QColor(Qt::green));
        // Edits of event variants must leave the default look alone.
        QCOMPARE(t.colorOf(-1), QColor(Qt::black));
        QCOMPARE(tracker()->historySize(), 2);
        QVERIFY2(t.undoText().contains("visual element 'T' event 'ev. E1' appearance text"), qPrintable(t.undoText()));
        QVERIFY(tracker()->undo());
        // Moves the editor to another row and tab on purpose; otherwise the following undo could
        // not show that it brings back the right ones.
        t.editor()->appearancePage()->selectVariant(QString());
        t.editor()->tabs()->setCurrentIndex(HLVisLabelConfigWidget::GeneralPage);
        // The first undo took back E1's green, this one takes back E0's blue, so E0 is again the
        // red of the loaded JSON.
        QVERIFY(tracker()->undo());
        QCOMPARE(t.colorOf(0), QColor(Qt::red));
        QCOMPARE(t.editor()->tabs()->currentIndex(), int(HLVisLabelConfigWidget::AppearancePage));
        QCOMPARE(t.editor()->appearancePage()->currentEventChannel(), t.events.at(0));
        QVERIFY(tracker()->redo());
        QCOMPARE(t.colorOf(0), QColor(Qt::blue));

        t.pickColor(-1, Qt::red);
        QVERIFY2(t.undoText().contains("visual element 'T' default appearance text"), qPrintable(t.undoText()));
        QCOMPARE(t.colorOf(-1), QColor(Qt::red));
    }

    // The default text typed: one step of the label, undone on "General".
    void text()
    {
        LabelEditorFixture t;
        HLLineEdit *edit = t.editor()->generalPage()->textEditor()->textEditor()->textEdit();
        // The key lands behind the existing text, which turns "idle" into "idlex"; one key press
        // makes one step.
        QTest::keyClicks(edit, "x");
        QCOMPARE(t.label->text()->defaultText()->text(), QString("idlex"));
        QCOMPARE(tracker()->historySize(), 1);
        QVERIFY2(t.undoText().contains("visual element 'T'"), qPrintable(t.undoText()));
        // Leaves the tab of the edit, so that the undo has to switch back to it.
        t.editor()->tabs()->setCurrentIndex(HLVisLabelConfigWidget::AppearancePage);
        QVERIFY(tracker()->undo());
        QCOMPARE(t.label->text()->defaultText()->text(), QString("idle"));
        QCOMPARE(t.editor()->tabs()->currentIndex(), int(HLVisLabelConfigWidget::GeneralPage));
    }
};
AXW_TEST_CLASS(TestTextLabelEditor)

#include "tst_textlabel.moc"
