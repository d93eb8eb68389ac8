/*
 * Drives the graph appearance editor through its real controls and checks the configuration, the
 * undo history and the editor's own display. A fixture puts a test graph under the modification
 * tracker, binds the editor to the graph's appearance and, if asked, sets a page as the executor
 * of its edits. An edit then runs from a control up through the nested editors to that page, which
 * records its merge key and description, and on to the tracker as one undoable entry. Undo and
 * redo travel back to the controls. The tracker is one shared instance, so each fixture has to
 * clear it when it goes.
 */
#include "hl/dataview/appear/hlgraphappearconfigwidget.h"
#include "hl/dataview/values/hlcolorconfigwidget.h"
#include "hl/dataview/values/hlgraphappearboxes.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/units/hlunitvalueedit.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestembeddededit.h"
#include "tests/common/axwtestjson.h"
#include "tests/hl/dataview/graphtestkinds.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

#include <functional>
#include <memory>

namespace {

// Shared by all fixtures in the process; what one fixture leaves in it would be seen by the next.
HLConfigModificationTracker *tracker()
{
    return HLConfigModificationTracker::instance();
}

using Appear = HLGraphAppearConfigWidget;
using Page = AxwTestEmbeddedPage<HLConfigGraphAppear, Appear>;

// A graph "G" of the test kind (offering everything, as the time graph, or nothing, as the spectrum graph) on the
// default data view under the tracker; its appearance editor bound and shown, its edits run by a page that names
// the value as the element operations do.
struct AppearFixture
{
    // offers decides what the graph kind supports, editEnabled = false gives view mode, and
    // withHost = false leaves the editor without an executor, although the page is still created
    // so that its counters can be read.
    explicit AppearFixture(bool offers = true, bool editEnabled = true, bool withHost = true)
        : element(new HLConfigDataviewLayoutElement(f.layout, "G"))
        , graph(new TstGraph(element, f.input))
    {
        // Set before the editor is bound, because the tabs and rows it shows depend on what the
        // graph offers.
        graph->caps = TstCaps(offers);
        element->setElementConfig(graph);
        // Follows the building of the graph, so that setup does not appear as an edit; tests rely
        // on an empty history and an unmodified tracker at the start.
        tracker()->setConfig(&f.g.cfg);
        editor.reset(new Appear);
        page.reset(new Page(editor.get(), appear(), QStringLiteral("visual element 'G'")));
        editor->init(appear(), editEnabled);
        if (withHost)
            editor->setSubOpExecutor(page.get());
        editor->show();
    }
    // The order matters: the tracker lets go of the configuration, then the editor bound to the
    // appearance is destroyed, and last the element whose graph holds that appearance. The page
    // follows as a member, and the fixture f goes after everything else.
    ~AppearFixture()
    {
        tracker()->clear();
        editor.reset();
        delete element;
    }
    AppearFixture(const AppearFixture &) = delete;
    AppearFixture &operator=(const AppearFixture &) = delete;

    HLConfigGraphAppear *appear() const { return graph->appear(); }
    QTabWidget *tabs() const { return editor->tabs(); }
    // A hidden tab still counts in count(), so each one has to be asked whether it is visible.
    QStringList shownTabs() const
    {
        QStringList shown;
        for (int i = 0; i < tabs()->count(); ++i)
            if (tabs()->isTabVisible(i))
                shown << tabs()->tabText(i);
        return shown;
    }
    // QApplication::focusWidget() and simulated typing depend on an active window, so tests that
    // check focus or type keys call this first.
    void activate()
    {
        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor.get()));
    }

    // Declared first because the constructor builds element and graph from it, and members are
    // initialised in the order of their declaration.
    TstGraphFixture f;
    HLConfigDataviewLayoutElement *element;
    // Handed to the element with setElementConfig() and not deleted separately.
    TstGraph *graph;
    std::unique_ptr<Appear> editor;
    std::unique_ptr<Page> page;
};

// Stands in for a user choosing a colour: the swatch gets the value, then its change signal is
// emitted by hand so that the editor above it reacts.
void pick(HLColorConfigWidget *swatch, const QColor &color)
{
    swatch->setColorConfig(HLConfigColor(color));
    emit swatch->colorConfigChanged();
}

// The pen dialog as a click on the pen's preview builds it (not run).
std::unique_ptr<HLPenConfigDialog> penDialog(HLPenConfigWidget *editor)
{
    // The dialog gets the executor of the pen's edit, so a change made in it takes the same way up
    // to the page as one made in the editor.
    return std::make_unique<HLPenConfigDialog>(editor->penEdit(), editor->penConfig(), true,
                                               editor->penEdit()->subOpExecutor());
}

void setPenWidth(HLPenConfigWidget *editor, double width)
{
    // The dialog is a temporary that is gone when this statement ends, so the edit has to be made
    // at the moment the width box changes.
    penDialog(editor)->paramsEditor()->widthBox()->setValue(width);
}

QString undoText()
{
    return tracker()->undoAction()->text();
}

using Edit = std::function<void(Appear &)>;

} // namespace

// Needed to pass the function type through QTest::addColumn and QFETCH. The macro must stand
// outside any namespace, hence after the anonymous one.
Q_DECLARE_METATYPE(Edit)

class TestGraphAppearEditor : public QObject
{
    Q_OBJECT
private slots:
    void capabilities_data()
    {
        QTest::addColumn<bool>("offers");
        QTest::addColumn<QStringList>("tabs");
        QTest::newRow("time-like") << true
                                   << QStringList{"General", "Axes", "Tracer", "Markers", "Measurements"};
        QTest::newRow("spectrum-like") << false << QStringList{"General", "Axes"};
    }

    // What the graph kind offers decides the tabs, the "Data Break" group, the plot area's background rows and the
    // legend's "Show last graph values"; the plot area background edited is the one used while storage is enabled
    // (the single row of a graph without storage backgrounds), the other keeps its value.
    void capabilities()
    {
        QFETCH(bool, offers);
        QFETCH(QStringList, tabs);
        AppearFixture t(offers);
        QCOMPARE(t.shownTabs(), tabs);
        QCOMPARE(t.tabs()->currentIndex(), int(Appear::GeneralPage));
        HLGraphGeneralAppearConfigWidget *general = t.editor->generalEditor();
        // isHidden() reports only an explicit hide. isVisible() would also be false for a widget
        // on a tab that is not in front.
        QCOMPARE(general->dataBreakGroup()->isHidden(), !offers);
        // Hidden or not, the data break pen is bound.
        QCOMPARE(general->dataBreakEditor()->penEditor()->penConfig(), t.appear()->dataBreak()->pen());
        HLGraphBackgroundConfigWidget *bg = general->backgroundEditor();
        // Exactly one of the two is shown: the group if the graph offers storage backgrounds,
        // otherwise the single row.
        QCOMPARE(bg->axisRectGroup()->isHidden(), !offers);
        QCOMPARE(bg->singleRowEditor()->isHidden(), offers);
        QCOMPARE(general->legendEditor()->showValuesBox()->isHidden(), !offers);
        QCOMPARE(general->legendEditor()->showValuesLabel()->isHidden(), !offers);

        HLConfigGraphBackgroundAppear *look = t.appear()->background();
        // Kept to prove that editing the background for enabled storage leaves the one for
        // disabled storage as it was.
        const QJsonObject disabled = AxwTest::saved(*look->axisRectDisabled());
        pick(bg->enabledEditor()->colorEdit(), Qt::darkCyan);
        QCOMPARE(look->axisRectEnabled()->brush().color().color(), QColor(Qt::darkCyan));
        QCOMPARE(AxwTest::saved(*look->axisRectDisabled()), disabled);
        QCOMPARE(t.page->keys, QStringList{"graph_appear_general_graph_bg_aisx_rect_bg_en_background_color"});
        QCOMPARE(undoText(), QStringLiteral("Undo: visual element 'G' axis rect background on storage enabled color "
                                            "change"));
        QVERIFY(tracker()->undo());
        QVERIFY(look->axisRectEnabled()->brush().color().color() != QColor(Qt::darkCyan));
        // The undo has to reach the swatch as well as the configuration.
        QVERIFY(bg->enabledEditor()->colorEdit()->colorConfig()->color() != QColor(Qt::darkCyan));
    }

    // The tracer's values box has no "Title" row, the markers' and the measurements' have it.
    void valuesRectTitle()
    {
        AppearFixture t;
        QVERIFY(t.editor->tracerEditor()->cursorEditor()->valuesRectEditor()->titleLabel()->isHidden());
        QVERIFY(t.editor->tracerEditor()->cursorEditor()->valuesRectEditor()->titleEditor()->isHidden());
        QVERIFY(!t.editor->markersEditor()->cursorEditor()->valuesRectEditor()->titleLabel()->isHidden());
        QVERIFY(!t.editor->measEditor()->valuesRectEditor()->titleEditor()->isHidden());
        // Hidden, the tracer's title is bound all the same.
        QCOMPARE(t.editor->tracerEditor()->cursorEditor()->valuesRectEditor()->titleEditor()->textConfig(),
                 t.appear()->tracer()->cursor()->valuesRect()->title());
    }

    // The tab shown last comes back; a stored tab beyond the last, or one the graph does not offer, gives General.
    void tabComesBack()
    {
        {
            // Each block makes a new editor, so the tab can pass from one to the next only through
            // the stored UI settings.
            AppearFixture t;
            t.tabs()->setCurrentIndex(Appear::MarkersPage);
            t.editor->saveUiState();
        }
        {
            AppearFixture t;
            t.editor->restoreUiState();
            QCOMPARE(t.tabs()->currentIndex(), int(Appear::MarkersPage));
        }
        {
            // The Markers tab is still the stored one, but this graph does not offer it.
            AppearFixture t(false);
            t.editor->restoreUiState();
            QCOMPARE(t.tabs()->currentIndex(), int(Appear::GeneralPage));
        }
        // A graph that offers everything has five tabs with indexes 0 to 4, so 5 points past the
        // last.
        HLUiStateWidgetSettings(QStringLiteral("HLGraphAppearConfigWidget")).setValue(HLUiStateKeys::pageNum(), 5);
        AppearFixture t;
        // Starting on Axes makes the fallback visible: staying on the current tab would not pass
        // for General.
        t.tabs()->setCurrentIndex(Appear::AxesPage);
        t.editor->restoreUiState();
        QCOMPARE(t.tabs()->currentIndex(), int(Appear::GeneralPage));
    }

    // Undo from another tab brings the edit's tab to the front and focuses the changed control: a tracer edit
    // undone from General, a legend edit undone from Axes.
    void undoBringsTabBack()
    {
        AppearFixture t;
        t.activate();
        t.tabs()->setCurrentIndex(Appear::TracerPage);
        HLOptionalBackgroundConfigWidget *rectBg =
            t.editor->tracerEditor()->cursorEditor()->valuesRectEditor()->backgroundEditor();
        rectBg->enabledBox()->setChecked(false);
        HLConfigOptionalBackground *value = t.appear()->tracer()->cursor()->valuesRect()->background();
        QVERIFY(!value->isEnabled());
        // Moves away from the edited tab, so that only the undo can bring it back to the front.
        t.tabs()->setCurrentIndex(Appear::GeneralPage);
        QVERIFY(tracker()->undo());
        QVERIFY(value->isEnabled());
        QCOMPARE(t.tabs()->currentIndex(), int(Appear::TracerPage));
        QVERIFY(rectBg->enabledBox()->isChecked());
        QCOMPARE(QApplication::focusWidget(), rectBg->enabledBox());

        QCheckBox *legend = t.editor->generalEditor()->legendEditor()->visibleBox();
        t.tabs()->setCurrentIndex(Appear::GeneralPage);
        legend->setChecked(false);
        QVERIFY(!t.appear()->legend()->isVisible());
        // Clearing a check box is described as "Disable" rather than as a change from one value to
        // another.
        QVERIFY(undoText().startsWith("Undo: Disable"));
        t.tabs()->setCurrentIndex(Appear::AxesPage);
        QVERIFY(tracker()->undo());
        QVERIFY(t.appear()->legend()->isVisible());
        QCOMPARE(t.tabs()->currentIndex(), int(Appear::GeneralPage));
        QVERIFY(legend->isChecked());
        QCOMPARE(QApplication::focusWidget(), legend);
        // The redo must clear the box again and keep the focus on it.
        QVERIFY(tracker()->redo());
        QCOMPARE(QApplication::focusWidget(), legend);
        QVERIFY(!legend->isChecked());
    }

    // Each row is a function that makes one edit on the editor, with the merge key and the
    // description that the edit must arrive with.
    void keysAndNames_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("base background") << Edit([](Appear &a) {
            pick(a.generalEditor()->backgroundEditor()->baseEditor()->colorEdit(), Qt::lightGray);
        }) << "graph_appear_general_graph_bg_base_bg_background_color"
                                         << "visual element 'G' base background color change";
        QTest::newRow("storage disabled background") << Edit([](Appear &a) {
            pick(a.generalEditor()->backgroundEditor()->disabledEditor()->colorEdit(), Qt::gray);
        }) << "graph_appear_general_graph_bg_aisx_rect_bg_dis_background_color"
                                                     << "visual element 'G' axis rect background on storage disabled "
                                                        "color change";
        // The width is changed in the pen dialog, so the dialog's own part, "manual_line_width",
        // ends a key that began with the tracer's prefix.
        QTest::newRow("tracer vertical line") << Edit([](Appear &a) {
            setPenWidth(a.tracerEditor()->cursorEditor()->lineEditor(), 3);
        }) << "graph_tracer_tracer_cursor_cursor_vline_pen_manual_line_width"
                                              << "visual element 'G' tracer vertical line width change from 1 to 3";
        QTest::newRow("measurements connection line") << Edit([](Appear &a) {
            setPenWidth(a.measEditor()->lineEditor()->penEditor(), 3);
        }) << "graph_meas_cline_line_pen_pen_manual_line_width"
                                                      << "visual element 'G' measurements connection line width "
                                                         "change from 1 to 3";
        QTest::newRow("markers values rect border") << Edit([](Appear &a) {
            a.markersEditor()->cursorEditor()->valuesRectEditor()->borderEditor()->radiusBox()->setValue(4);
        }) << "graph_markers_cursor_values_rect_border_border_radius"
                                                    << "Change visual element 'G' markers values rect border radius "
                                                       "from 0 to 4";
        // The dialog is built on the stack from the editor's parts and never run. The style is
        // described by the names shown to the user, not by stored keys.
        QTest::newRow("anchor style in the dialog") << Edit([](Appear &a) {
            HLGraphTracePointAppearConfigWidget *point =
                a.tracerEditor()->cursorEditor()->valuesRectEditor()->tracePointEditor();
            HLGraphTracePointAppearEdit *edit = point->pointEdit();
            HLGraphTracePointAppearConfigDialog dialog(edit, point->pointConfig(), true, edit->previewBackground(),
                                                       edit->subOpExecutor());
            dialog.paramsEditor()->styleBox()->setValue(&HLConfigGraphTracePointStyles::square());
        }) << "graph_tracer_tracer_cursor_values_rect_tracept_params_style"
                                                    << "visual element 'G' tracer values rect anchor point style "
                                                       "change from 'Filled Circle' to 'Square'";
        // The markers' title is visible by default, so clearing the box is a real change.
        QTest::newRow("markers title") << Edit([](Appear &a) {
            a.markersEditor()->cursorEditor()->valuesRectEditor()->titleEditor()->visibleBox()->setChecked(false);
        }) << "graph_markers_cursor_values_rect_title_opttext_visible"
                                       << "Disable display visual element 'G' markers values rect title";
        // Values in the legend are off by default, so here ticking the box is the edit and the
        // text begins with "Enable".
        QTest::newRow("legend values") << Edit([](Appear &a) {
            a.generalEditor()->legendEditor()->showValuesBox()->setChecked(true);
        }) << "graph_appear_general_graph_Legend_legend_showvals"
                                       << "Enable visual element 'G' graph values display on legend";
        QTest::newRow("title text style") << Edit([](Appear &a) {
            pick(a.generalEditor()->titleEditor()->textStyleEditor()->colorEdit(), Qt::red);
        }) << "graph_appear_general_graph_title_title_textstyle_text_style_color"
                                          << "visual element 'G' title text color change";
        QTest::newRow("data break line") << Edit([](Appear &a) {
            setPenWidth(a.generalEditor()->dataBreakEditor()->penEditor(), 2);
        }) << "graph_appear_general_graph_databreak_databreak_pen_pen_manual_line_width"
                                         << "visual element 'G' data break indication line width change from 1 to 2";
        QTest::newRow("axes grid") << Edit([](Appear &a) {
            a.axesEditor()->gridEditor()->visibleBox()->setChecked(false);
        }) << "graph_appear_axes_axis_grid_axis_grid_visible"
                                   << "Disable visual element 'G' main grid display";
    }

    // Each edit climbs the editors to one operation: its merge key the prefixes of the editors on the way, its text
    // the innermost edit's of the value as they name it.
    void keysAndNames()
    {
        QFETCH(Edit, edit);
        QFETCH(QString, key);
        QFETCH(QString, text);
        AppearFixture t;
        edit(*t.editor);
        // A list of exactly one key also shows that no editor on the way up passed the edit on
        // twice.
        QCOMPARE(t.page->keys, QStringList{key});
        QCOMPARE(t.page->descriptions, QStringList{text});
        // The history must agree with the page: one operation received, one entry to undo.
        QCOMPARE(tracker()->historySize(), 1);
        QCOMPARE(undoText(), "Undo: " + text);
    }

    // Title, legend and load indication: "delay" takes whole milliseconds from 0 to 9999; typed in, it makes one
    // edit when the typing ends.
    void loadIndicationDelay()
    {
        AppearFixture t;
        HLGraphLoadIndicationAppearConfigWidget *load = t.editor->generalEditor()->loadIndicationEditor();
        HLUnitValueEdit *delay = load->delayEdit();
        QCOMPARE(delay->minimum(), 0.0);
        QCOMPARE(delay->maximum(), 9999.0);
        QCOMPARE(delay->decimals(), 0);
        QCOMPARE(delay->value(), 300.0);
        t.activate();
        delay->setFocus();
        delay->selectAll();
        QTest::keyClicks(delay, "1500");
        // The digits alone leave the history empty; the Return key below ends the typing and makes
        // the entry.
        QCOMPARE(tracker()->historySize(), 0);
        QTest::keyClick(delay, Qt::Key_Return);
        QCOMPARE(tracker()->historySize(), 1);
        QCOMPARE(t.appear()->loadIndication()->displayDelay(), 1500);
        QCOMPARE(undoText(), QStringLiteral("Undo: Change visual element 'G' load indication display delay from 300 to "
                                            "1500 ms"));
        QCOMPARE(t.page->keys, QStringList{"graph_appear_general_graph_loadind_loadind_delay"});
        // Above the maximum, so 9999 is stored. This is a second entry in the history.
        delay->setValue(12000);
        QCOMPARE(t.appear()->loadIndication()->displayDelay(), 9999);
        // Two steps back: the first undo returns from 9999 to 1500, the second from 1500 to 300.
        QVERIFY(tracker()->undo());
        QVERIFY(tracker()->undo());
        QCOMPARE(t.appear()->loadIndication()->displayDelay(), 300);
        QCOMPARE(delay->value(), 300.0);
        QCOMPARE(QApplication::focusWidget(), delay);
    }

    // In view mode the boxes are disabled, "delay" is read-only and changing them makes no edit.
    void viewMode()
    {
        AppearFixture t(true, false);
        const QJsonObject stored = AxwTest::saved(*t.appear());
        HLGraphGeneralAppearConfigWidget *general = t.editor->generalEditor();
        QList<QCheckBox *> boxes{general->titleEditor()->visibleBox(), general->legendEditor()->visibleBox(),
                                 general->legendEditor()->showValuesBox(),
                                 general->loadIndicationEditor()->visibleBox()};
        for (QCheckBox *box : boxes) {
            QVERIFY(!box->isEnabled());
            // toggle() works from code even on a disabled box, so the editor itself has to drop
            // the change and not rely on the box being greyed out.
            box->toggle();
        }
        // Unlike the boxes, the delay stays enabled and is only read-only.
        QVERIFY(general->loadIndicationEditor()->delayEdit()->isReadOnly());
        QVERIFY(general->loadIndicationEditor()->delayEdit()->isEnabled());
        general->loadIndicationEditor()->delayEdit()->setValue(1200);
        t.editor->axesEditor()->gridEditor()->visibleBox()->toggle();
        QCOMPARE(t.page->received(), 0);
        QCOMPARE(tracker()->historySize(), 0);
        // Comparing the whole saved appearance shows that none of the attempts above got through.
        QCOMPARE(AxwTest::saved(*t.appear()), stored);
    }

    // Without a host an edit changes the configuration at once: no entry, the script modified.
    void withoutHost()
    {
        AppearFixture t(true, true, false);
        // Makes sure that the modified flag checked at the end comes from the edit and not from
        // the setup.
        QVERIFY(!tracker()->isModified());
        t.editor->generalEditor()->legendEditor()->visibleBox()->setChecked(false);
        QVERIFY(!t.appear()->legend()->isVisible());
        // The page exists but was not set as executor, so it must have seen nothing.
        QCOMPARE(t.page->received(), 0);
        QCOMPARE(tracker()->historySize(), 0);
        QVERIFY(tracker()->isModified());
    }

    // An edit whose value is gone fails and changes nothing.
    void valueGone()
    {
        AppearFixture t;
        // From here on the page looks for the value to edit and finds none, as if it had been
        // removed while the editor was open.
        t.page->setValueFinder([]() -> HLConfigGraphAppear * { return nullptr; });
        const QJsonObject stored = AxwTest::saved(*t.appear());
        t.editor->generalEditor()->titleEditor()->visibleBox()->toggle();
        // The operation did arrive at the page; it failed there and so left no entry in the
        // history.
        QCOMPARE(t.page->received(), 1);
        QCOMPARE(tracker()->historySize(), 0);
        QCOMPARE(AxwTest::saved(*t.appear()), stored);
        // After the failed edit the box must show the configuration's value again, not the state
        // it was toggled to.
        QCOMPARE(t.editor->generalEditor()->titleEditor()->visibleBox()->isChecked(), t.appear()->title()->isVisible());
    }
};

AXW_TEST_CLASS(TestGraphAppearEditor)
#include "tst_graphappeareditor.moc"
