/*
 * Simulates colour picks and check box toggles on the dataview page editor and on its background
 * and gradient editors, then undoes and redoes them. The helpers set a swatch and raise its signal
 * as a user's pick would, and from there the edit runs through the editor to an undoable change.
 * The tests compare the configuration, the text and size of the undo history, and the widget that
 * holds the focus. The editing tests share the history behind tracker(), and their expected sizes
 * count from an empty one at the start of a test.
 */
#include "hl/dataview/appear/hlcolorgradientconfigwidget.h"
#include "hl/dataview/appear/hloptionalbackgroundconfigwidget.h"
#include "hl/dataview/editors/hldataviewlayoutconfigwidget.h"
#include "hl/dataview/editors/hldataviewlayoutelementsmodel.h"
#include "hl/dataview/editors/hldataviewpageconfigwidget.h"
#include "hl/dataview/editors/hldataviewpageslistconfigwidget.h"
#include "hl/dataview/editors/hldataviewwindowslistconfigwidget.h"
#include "hl/dataview/values/hlcolorconfigwidget.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestembeddededit.h"
#include "tests/hl/dataview/dataviewedittestfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QTabWidget>

using namespace DataviewEditTest;

namespace {
// The colour the user picks in a swatch.
void pick(HLColorConfigWidget *swatch, const QColor &color)
{
    // The swatch gets its new colour before the signal goes out, so a listener that reads the
    // swatch finds the picked colour and not the old one.
    swatch->setColorConfig(HLConfigColor(color));
    emit swatch->colorConfigChanged();
}

void pickBackground(HLOptionalBackgroundConfigWidget *editor, const QColor &color)
{
    pick(editor->backgroundEditor()->colorEdit(), color);
}

// Reads the swatch and not the configuration, so a match also proves that the editor was refreshed
// after undo or redo.
QColor shownColor(HLOptionalBackgroundConfigWidget *editor)
{
    return editor->backgroundEditor()->colorEdit()->colorConfig()->color();
}

QString undoText()
{
    return tracker()->undoAction()->text();
}

// A page change whose merge key is "key".
HLOptionalBackgroundConfigSubOp keyedEdit()
{
    HLOptionalBackgroundConfigSubOp edit;
    edit.key = QStringLiteral("key");
    // The merge key is all the test reads from this edit, so the description just hands back the
    // name and apply changes nothing.
    edit.describe = [](const QString &name, const std::any &) { return name; };
    edit.apply = [](HLConfigOptionalBackground &, AcqError &) {};
    return edit;
}
} // namespace

// Uses a complete configuration panel where page selection and undo matter, and a bare page editor
// where that is enough. A slot ending in _data supplies the rows for the slot it is named after.
class TestPageEditor : public QObject
{
    Q_OBJECT
private slots:
    // The tab shown last comes back; an index outside the tabs shows the grid.
    void tabComesBack_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("appearance") << 1 << "Appearance";
        QTest::newRow("grid") << 0 << "Visual Elements";
        // The valid indexes are 0 and 1, so 2 and -1 are the nearest values outside on either
        // side, and both fall back to the grid at 0.
        QTest::newRow("past the tabs") << 2 << "Visual Elements";
        QTest::newRow("negative") << -1 << "Visual Elements";
    }
    void tabComesBack()
    {
        QFETCH(int, stored);
        QFETCH(QString, shown);
        // The index has to be stored before the editor is built, because the check right after
        // construction already expects the restored tab.
        HLUiStateWidgetSettings("HLDataviewPageConfigWidget").setValue(HLUiStateKeys::pageNum(), stored);
        {
            HLDataviewPageConfigWidget editor;
            QCOMPARE(editor.tabs()->tabText(editor.tabs()->currentIndex()), shown);
            // Switches to the other of the two tabs, 0 to 1 or 1 to 0. The block then destroys
            // this editor before the next one is built, so the new one can know the tab from the
            // stored state alone.
            editor.tabs()->setCurrentIndex(1 - editor.tabs()->currentIndex());
        }
        HLDataviewPageConfigWidget again;
        // A stored 1 opened on "Appearance" and was switched to 0, so the second editor must open
        // at 0; the other rows opened at 0, were switched to 1 and must come back at 1.
        QCOMPARE(again.tabs()->currentIndex() == 1, shown != "Appearance");
    }

    // Quick changes of one background setting are one entry; after a pause, or on another page, a new one.
    void backgroundChangesMerge()
    {
        // The second page is added by the setup callback and does not count as an edit: the
        // history size is still 1 after the first two picks.
        PanelFixture f(true,
                       [](PanelFixture &fixture) { fixture.addPage(fixture.dataview()->windows().first(), "Other"); });
        HLConfigDataviewWindow *window = f.dataview()->windows().first();
        HLConfigDataviewPage *main = window->pages().first();
        HLConfigDataviewPage *other = window->pages().at(1);
        HLOptionalBackgroundConfigWidget *bg = f.panel.pageConfig()->backgroundEditor();
        // A pointer comparison: the editor works on the page's own background object, not on an
        // equal copy.
        QCOMPARE(bg->backgroundConfig(), main->appearance()->background());
        const QColor original = main->appearance()->background()->brush().color().color();

        // Red and blue follow each other without a pause and share one entry. Its undo therefore
        // goes back to the original colour, not to red.
        pickBackground(bg, Qt::red);
        pickBackground(bg, Qt::blue);
        QCOMPARE(tracker()->historySize(), 1);
        QCOMPARE(undoText(), QString("Undo: page \"Main Page\" background color change"));
        QCOMPARE(main->appearance()->background()->brush().color().color(), QColor(Qt::blue));
        QVERIFY(tracker()->undo());
        QCOMPARE(main->appearance()->background()->brush().color().color(), original);
        QVERIFY(tracker()->redo());

        // The pause has to outlast the time in which changes merge; with a shorter one green could
        // join the earlier entry and the size would not reach 2.
        QTest::qWait(600);
        pickBackground(bg, Qt::green);
        QCOMPARE(tracker()->historySize(), 2);
        // No pause is needed here: enabling is a different setting from the colour, so it becomes
        // entry 3 even directly after the green pick.
        bg->enabledBox()->setChecked(true);
        QCOMPARE(undoText(), QString("Undo: Enable custom page \"Main Page\" background"));
        QVERIFY(main->appearance()->background()->isEnabled());
        QCOMPARE(tracker()->historySize(), 3);

        f.panel.showPage(other);
        QCOMPARE(bg->backgroundConfig(), other->appearance()->background());
        QVERIFY(!bg->enabledBox()->isChecked());
        // The same setting as entry 3, changed at once but on another page, must become entry 4
        // with the other page's title in its text.
        bg->enabledBox()->setChecked(true);
        QCOMPARE(tracker()->historySize(), 4);
        QCOMPARE(undoText(), QString("Undo: Enable custom page \"Other\" background"));

        // The page operation's key leads with "dv_page", so it never merges with edits of other objects.
        f.panel.showPage(main);
        // The cast is unchecked and holds only while the page editor installs this host type for
        // its background editor.
        auto *host = static_cast<HLDataviewPageConfigOpExecBg *>(bg->editHost());
        const std::unique_ptr<HLDataviewPageConfigOpBg> op(host->makeOp(keyedEdit()));
        QCOMPARE(op->mergeKey(), QString("dv_pagekey"));
    }

    // Undo from another page shows the window, the page and its "Appearance" with the colour restored.
    void undoShowsTheAppearance()
    {
        // The second window gets two pages, so the edited page is neither in the first window nor
        // the first page of its own.
        PanelFixture f(true, [](PanelFixture &fixture) { fixture.addWindow("Second", 2); });
        HLDataviewConfigPanel &p = f.panel;
        HLConfigDataviewPage *page = f.dataview()->windows().at(1)->pages().at(1);
        HLOptionalBackgroundConfigWidget *bg = p.pageConfig()->backgroundEditor();
        const QColor original = page->appearance()->background()->brush().color().color();
        p.showPage(page);
        pickBackground(bg, Qt::red);
        // Moves away from both the window and the "Appearance" tab, so that undo has something to
        // bring back at each level.
        p.windowsList()->selectRow(0);
        p.pageConfig()->tabs()->setCurrentIndex(0);

        QVERIFY(tracker()->undo());
        // The list must hold the panel exactly once: undo asks for it to be shown, and does so a
        // single time.
        QCOMPARE(f.pages.shown, QList<QWidget *>{&p});
        QCOMPARE(p.windowsList()->currentWindow(), page->window());
        QCOMPARE(p.pagesList()->currentPage(), page);
        QCOMPARE(p.pageConfig()->tabs()->currentIndex(), 1);
        QCOMPARE(bg->backgroundConfig(), page->appearance()->background());
        QCOMPARE(shownColor(bg), original);
        // QWidget::focusWidget() gives the child that last had setFocus called on it, so the
        // comparison works even when the test window is not active.
        QCOMPARE(bg->focusWidget(), bg->backgroundEditor()->colorEdit()->focusWidget());

        p.windowsList()->selectRow(0);
        QVERIFY(tracker()->redo());
        QCOMPARE(p.pagesList()->currentPage(), page);
        QCOMPARE(shownColor(bg), QColor(Qt::red));
    }

    // Without editing the editor is disabled and its background editors build nothing.
    void readOnly()
    {
        PanelFixture f(false);
        HLOptionalBackgroundConfigWidget *bg = f.panel.pageConfig()->backgroundEditor();
        QVERIFY(!f.panel.pageConfig()->isEnabled());
        QVERIFY(!bg->enabledBox()->isEnabled());
        QVERIFY(bg->backgroundEditor()->colorEdit()->isReadOnly());
        // Qt lets code check a disabled box, so this and the two calls after it get past the
        // greyed-out controls. The editor itself has to refuse the change.
        bg->enabledBox()->setChecked(true);
        bg->setBgEnabled();
        pickBackground(bg, Qt::red);
        QCOMPARE(tracker()->historySize(), 0);
        QVERIFY(!f.dataview()->windows().first()->pages().first()->appearance()->background()->isEnabled());
    }

    // The page shown goes: no title, no grid, no background.
    void pageRemoved()
    {
        Fixture f;
        HLConfigDataviewWindow *window = f.dataview()->windows().first();
        HLConfigDataviewPage *page = f.addPage(window, "Gone");
        HLDataviewPageConfigWidget editor;
        // Editing is switched on, so the empty history at the end comes from the missing page and
        // not from a read-only editor.
        editor.init(true);
        editor.setPage(page);
        QCOMPARE(editor.groupBox()->title(), QString("Page \"Gone\" parameters"));
        page->setTitle("Renamed");
        QCOMPARE(editor.groupBox()->title(), QString("Page \"Renamed\" parameters"));

        // From here on the page pointer is only a stale value and must not be followed; the checks
        // below go through the editor.
        window->pageList().remove(page);
        QCOMPARE(editor.page(), nullptr);
        QVERIFY(editor.groupBox()->title().isEmpty());
        QCOMPARE(editor.layoutEditor()->model()->rowCount(), 0);
        QCOMPARE(editor.backgroundEditor()->backgroundConfig(), nullptr);
        // The inner editor holds its own reference to the background and has to let go as well, or
        // the swatch could still edit the removed page's background.
        QCOMPARE(editor.backgroundEditor()->backgroundEditor()->backgroundConfig(), nullptr);
        editor.backgroundEditor()->enabledBox()->click();
        pickBackground(editor.backgroundEditor(), Qt::red);
        QCOMPARE(tracker()->historySize(), 0);
    }
};

// Tests the background and gradient editors outside a page. AxwTestEmbeddedEditor holds the value,
// the editor and a page that notes the key, description and effect of the edits it receives.
class TestBackgroundEditors : public QObject
{
    Q_OBJECT
    using OptionalEditor = AxwTestEmbeddedEditor<HLConfigOptionalBackground, HLOptionalBackgroundConfigWidget>;
    using GradientEditor = AxwTestEmbeddedEditor<HLConfigColorGradient, HLColorGradientConfigWidget>;

    static HLConfigOptionalBackground *makeBackground(HLConfig *root)
    {
        // Starts white and switched off; the tests rely on both, white as the colour undo returns
        // to and off as the state that enabling changes.
        return new HLConfigOptionalBackground(root, HLConfigBrush(HLConfigColor(Qt::white)), false, root);
    }
    static HLConfigColorGradient *makeGradient(HLConfig *root)
    {
        return new HLConfigColorGradient(root, HLConfigColor(Qt::green), HLConfigColor(Qt::red), root);
    }

private slots:
    // The colour changes while the custom background is off; the same colour again records nothing; undo focuses
    // the control that made the change.
    void optionalBackground()
    {
        OptionalEditor t("Panel", makeBackground);
        t.editor->init(t.value, true);
        pickBackground(t.editor.get(), Qt::red);
        QCOMPARE(t.value->brush().color().color(), QColor(Qt::red));
        QVERIFY(!t.value->isEnabled());
        pickBackground(t.editor.get(), Qt::red);
        t.editor->enabledBox()->setChecked(true);
        // The second red pick still reaches the page, under the same key, but its effect is false.
        // That is why three edits arrive and only two enter the history.
        QCOMPARE(t.page->keys, (QStringList{"optbg_bg_background_color", "optbg_bg_background_color", "bg_enabled"}));
        QCOMPARE(t.page->descriptions,
                 (QStringList{"Panel color change", "Panel color change", "Enable custom Panel"}));
        QCOMPARE(t.page->effects, (QList<bool>{true, false, true}));
        QCOMPARE(tracker()->historySize(), 2);
        QVERIFY(t.value->isEnabled());

        QVERIFY(tracker()->undo());
        QVERIFY(!t.editor->enabledBox()->isChecked());
        // Undo runs backwards through the entries, so the check box gets the focus first and the
        // swatch only with the second undo.
        QCOMPARE(t.editor->focusWidget(), t.editor->enabledBox());
        QVERIFY(tracker()->undo());
        QCOMPARE(shownColor(t.editor.get()), QColor(Qt::white));
        QCOMPARE(t.editor->focusWidget(), t.editor->backgroundEditor()->colorEdit()->focusWidget());
        QCOMPARE(t.page->updates, (QStringList{"opact_undo", "opact_undo"}));
    }

    // Read-only, or let go of its background: nothing is built.
    void optionalBackgroundBuildsNothing()
    {
        OptionalEditor t("Panel", makeBackground);
        t.editor->init(t.value, false);
        QVERIFY(!t.editor->enabledBox()->isEnabled());
        QVERIFY(t.editor->backgroundEditor()->colorEdit()->isReadOnly());
        t.editor->setBgEnabled();
        pickBackground(t.editor.get(), Qt::red);
        QCOMPARE(t.page->received(), 0);

        // Editing is allowed again before the background is dropped, so the silence that follows
        // is due to the missing background and not to the read-only flag.
        t.editor->init(t.value, true);
        t.editor->backgroundEditor()->resetConfig();
        t.editor->resetConfig();
        t.editor->enabledBox()->click();
        pickBackground(t.editor.get(), Qt::red);
        QCOMPARE(t.page->received(), 0);
        QVERIFY(!t.value->isEnabled());
    }

    // Start and end are separate steps; read-only, the swatches are not connected.
    void gradient()
    {
        GradientEditor t("LED", makeGradient);
        t.editor->init(t.value, true);
        QCOMPARE(t.editor->startEdit()->colorConfig()->color(), QColor(Qt::green));
        pick(t.editor->startEdit(), Qt::blue);
        pick(t.editor->endEdit(), Qt::yellow);
        QCOMPARE(t.page->keys, (QStringList{"gradient_start_color", "gradient_end_color"}));
        QCOMPARE(t.page->descriptions,
                 (QStringList{"Change LED gradient start color", "Change LED gradient end color"}));
        QCOMPARE(tracker()->historySize(), 2);
        QCOMPARE(t.value->startColor().color(), QColor(Qt::blue));
        // Start and end were changed without a pause between them, yet undo takes back yellow
        // alone and leaves the start blue.
        QVERIFY(tracker()->undo());
        QCOMPARE(t.value->endColor().color(), QColor(Qt::red));
        QCOMPARE(t.value->startColor().color(), QColor(Qt::blue));
        QCOMPARE(t.editor->focusWidget(), t.editor->endEdit()->focusWidget());

        GradientEditor readOnly("LED", makeGradient);
        readOnly.editor->init(readOnly.value, false);
        QVERIFY(readOnly.editor->startEdit()->isReadOnly());
        QVERIFY(readOnly.editor->endEdit()->isReadOnly());
        // pick() raises the signal by hand even on a read-only swatch, so nothing received means
        // that nothing listens to it.
        pick(readOnly.editor->startEdit(), Qt::blue);
        QCOMPARE(readOnly.page->received(), 0);
    }
};

AXW_TEST_CLASS(TestPageEditor)
AXW_TEST_CLASS(TestBackgroundEditors)

#include "tst_pageeditor.moc"
