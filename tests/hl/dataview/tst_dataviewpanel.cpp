/*
 * Drives the data view configuration panel through its lists, actions, keyboard input and the undo
 * history, and checks that its parts stay in step. Selection passes down a chain: the current
 * window sets the position editor and the pages list, the current page sets the page editor, and
 * the element selected there sets the element editor. User edits become operations in the shared
 * tracker, and the models and editors follow the changed configuration. Changes made directly on
 * the configuration leave no history entry but reach the panel too.
 */
#include "hl/dataview/editors/hldataviewelementconfigwidget.h"
#include "hl/dataview/editors/hldataviewlayoutconfigwidget.h"
#include "hl/dataview/editors/hldataviewlayoutelementsmodel.h"
#include "hl/dataview/editors/hldataviewpageconfigwidget.h"
#include "hl/dataview/editors/hldataviewpageops.h"
#include "hl/dataview/editors/hldataviewpageslistconfigwidget.h"
#include "hl/dataview/editors/hldataviewpagesmodel.h"
#include "hl/dataview/editors/hldataviewwindowops.h"
#include "hl/dataview/editors/hldataviewwindowpositionconfigwidget.h"
#include "hl/dataview/editors/hldataviewwindowslistconfigwidget.h"
#include "hl/dataview/editors/hldataviewwindowsmodel.h"
#include "hl/dataview/grapheditors/hlspectrumgraphconfigwidget.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/edits/hlspinbox.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "tests/common/axwtest.h"
#include "tests/hl/dataview/dataviewedittestfixture.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QSplitter>

using namespace DataviewEditTest;
using AxwTest::parseJson;

namespace {
// A second window "Second" with the pages "Second page 1" ("Main Page" renamed) and "Second page 2".
void addSecondWindow(Fixture &f)
{
    HLConfigDataviewWindow *w = f.addWindow("Second", 2);
    // Without the new title this page would be called "Main Page", just like the page of the first
    // window, and the tests could not tell the two apart by title.
    w->pages().first()->setTitle("Second page 1");
}

HLConfigDataviewWindow *window(Fixture &f, int index)
{
    // Looked up anew on each call, so the same index can give a different window after a move, a
    // removal or a reload.
    return f.dataview()->windows().at(index);
}

QStringList rows(const QAbstractItemModel *model)
{
    // Reads the display text of column 0 through the model. Comparing the result with titles()
    // therefore shows whether the model kept up with the configuration.
    QStringList list;
    for (int row = 0; row < model->rowCount(); ++row)
        list << model->index(row, 0).data().toString();
    return list;
}

QStringList elementRows(const HLDataviewPageConfigWidget *editor)
{
    // Lists the elements of whichever page the editor shows at the moment, so the result changes
    // with the selection.
    return rows(editor->layoutEditor()->model());
}
} // namespace

// As Q_OBJECT is used in a .cpp file, the .moc include has to stay below this class.
class TestDataviewPanel : public QObject
{
    Q_OBJECT
private slots:
    // After init the first window, its first page and that page's grid show; read-only, only navigation works.
    void initShowsFirstWindow_data()
    {
        QTest::addColumn<bool>("editEnabled");
        QTest::newRow("editable") << true;
        QTest::newRow("read-only") << false;
    }
    void initShowsFirstWindow()
    {
        QFETCH(bool, editEnabled);
        PanelFixture f(editEnabled, addSecondWindow);
        HLDataviewConfigPanel &p = f.panel;
        HLConfigDataviewPage *first = window(f, 0)->pages().first();
        QCOMPARE(p.dataview(), f.dataview());
        QCOMPARE(p.windowsList()->currentWindow(), window(f, 0));
        QCOMPARE(p.windowPos()->window(), window(f, 0));
        QCOMPARE(p.pagesList()->window(), window(f, 0));
        QCOMPARE(p.pagesList()->currentPage(), first);
        QCOMPARE(p.pageConfig()->page(), first);
        QCOMPARE(elementRows(p.pageConfig()), (QStringList{"Time control panel", "Time graph"}));
        // Nothing has been selected by the test yet, so this shows that init carries the selection
        // down to the last link of the chain, the element editor.
        QCOMPARE(p.elementConfig()->element(), first->layout()->elements().first());
        QCOMPARE(p.elementConfig()->groupBox()->title(), QString("Configuration of element \"Time control panel\""));

        QCOMPARE(p.windowsList()->toolBar() != nullptr, editEnabled);
        QCOMPARE(p.pagesList()->toolBar() != nullptr, editEnabled);
        QCOMPARE(p.pageConfig()->isEnabled(), editEnabled);
        QCOMPARE(p.windowsList()->view()->actions().contains(p.windowsList()->addWindowAction()), editEnabled);

        // Title cells and the position take edits only when editing is enabled.
        QAbstractItemModel *windows = p.windowsList()->model();
        QCOMPARE(windows->flags(windows->index(1, 0)).testFlag(Qt::ItemIsEditable), editEnabled);
        // setData() returns whether the model accepted the edit, so a read-only model has to
        // answer false and not just drop the text.
        QCOMPARE(windows->setData(windows->index(1, 0), "Renamed"), editEnabled);
        QAbstractItemModel *pages = p.pagesList()->model();
        QCOMPARE(pages->setData(pages->index(0, 0), "Page renamed"), editEnabled);
        // The main window starts as "Maximized", so index 0, "Normal", is a real change. Setting
        // an index from code also works on a disabled box, so the read-only case checks that no
        // operation results even then.
        p.windowPos()->modeBox()->setCurrentIndex(0);
        // The window title, the page title and the position make one operation each, hence 3.
        QCOMPARE(tracker()->historySize(), editEnabled ? 3 : 0);
        QCOMPARE(window(f, 1)->title(), QString(editEnabled ? "Renamed" : "Second"));

        // Choosing another window or page follows through the chain in both modes.
        p.windowsList()->selectRow(1);
        QCOMPARE(p.windowPos()->window(), window(f, 1));
        QCOMPARE(p.pagesList()->currentPage(), window(f, 1)->pages().first());
        QCOMPARE(p.pageConfig()->page(), window(f, 1)->pages().first());
        // The title is taken from the window because it is "Renamed" or "Second" depending on the
        // mode.
        QCOMPARE(p.pagesList()->groupBox()->title(), QString("Pages of window \"%1\"").arg(window(f, 1)->title()));
        p.pagesList()->selectPage(1);
        QCOMPARE(p.pageConfig()->page(), window(f, 1)->pages().at(1));
        QCOMPARE(p.pageConfig()->groupBox()->title(), QString("Page \"Second page 2\" parameters"));
        // "Second page 2" has no elements, so the chain ends with no element shown.
        QCOMPARE(p.elementConfig()->element(), nullptr);
    }

    // Without stored state the navigation column takes about a sixth of the width and the grid about a quarter of
    // the right column's height; a state stored by one panel is what the next one shows.
    void splitters()
    {
        // Stored state can outlast a test run, and sizes left over from one would replace the
        // default shares measured below.
        HLUiStateWidgetSettings("HLDataviewConfigPanel").settings()->remove(QString());
        const auto shown = [](PanelFixture &f) {
            // Splitter sizes come from the layout, so the panel needs a fixed size and has to be
            // shown before they are read.
            f.panel.resize(1800, 1400);
            f.panel.show();
        };
        {
            // The inner scope destroys this panel before the next one is built, so the second
            // panel can find the state the first one stored.
            PanelFixture f;
            shown(f);
            const QList<int> across = f.panel.verticalSplitter()->sizes();
            const QList<int> down = f.panel.elemConfigSplitter()->sizes();
            const double navShare = across.at(0) / double(across.at(0) + across.at(1));
            // A sixth is about 0.167; the bounds leave room for handles and rounding.
            QVERIFY2(navShare > 0.12 && navShare < 0.2, qPrintable(QString::number(navShare)));
            // The expected ratio is 300 to 1000, which gives the upper part 300 / 1300, or about
            // 0.23 of the height.
            QVERIFY2(qAbs(down.at(0) * 1000.0 / down.at(1) - 300) < 30, qPrintable(QString::number(down.at(0))));
            f.panel.verticalSplitter()->setSizes({700, 1000});
        }
        PanelFixture f;
        shown(f);
        const QList<int> restored = f.panel.verticalSplitter()->sizes();
        // A splitter scales the sizes it is given to the space it has, so the ratio 700 to 1000 is
        // compared and not the pixels.
        QVERIFY2(qAbs(restored.at(0) * 1000.0 / restored.at(1) - 700) < 30, qPrintable(QString::number(restored.at(0))));
    }

    void windowsList()
    {
        PanelFixture f;
        HLDataviewWindowsListConfigWidget *list = f.panel.windowsList();
        // With a single window there is nothing to move past, and the last window cannot be
        // removed, so these actions start disabled.
        QVERIFY(!list->removeWindowAction()->isEnabled());
        QVERIFY(!list->moveUpAction()->isEnabled());
        QVERIFY(!list->moveDownAction()->isEnabled());

        // A new window goes after the selected one and becomes current, with its "Main Page" shown.
        list->addWindowAction()->trigger();
        // Going back to row 0 makes the next window land between the two: "Window 2" gets index 1
        // and pushes "Window" to index 2.
        list->selectRow(0);
        list->addWindowAction()->trigger();
        QCOMPARE(titles(f.dataview()), (QStringList{"Main Window", "Window 2", "Window"}));
        QCOMPARE(list->currentWindow(), window(f, 1));
        QCOMPARE(rows(f.panel.pagesList()->model()), QStringList{"Main Page"});
        QCOMPARE(f.panel.pageConfig()->page(), window(f, 1)->pages().first());
        QVERIFY(list->removeWindowAction()->isEnabled());

        // A moved window stays selected.
        list->moveUpAction()->trigger();
        QCOMPARE(tracker()->undoAction()->text(), QString("Undo: Change window 'Window 2' list position from 2 to 1"));
        QCOMPARE(rows(list->model()), (QStringList{"Window 2", "Main Window", "Window"}));
        QCOMPARE(list->currentWindow(), window(f, 0));
        QVERIFY(!list->moveUpAction()->isEnabled());
        list->selectRow(2);
        QVERIFY(!list->moveDownAction()->isEnabled());
        // The slot is called directly, past the disabled action, to show that it also stops at the
        // last row. The history keeps its 3 entries: two additions and one move.
        list->actionMoveWindowDown();
        QCOMPARE(tracker()->historySize(), 3);

        // After a removal the row now in its place is selected and the panel follows it.
        list->selectRow(1);
        // Row 1 is "Main Window" by now. Its removal brings "Window" to row 1, and window(f, 1)
        // below means that window.
        list->removeWindowAction()->trigger();
        QCOMPARE(rows(list->model()), (QStringList{"Window 2", "Window"}));
        QCOMPARE(list->currentWindow(), window(f, 1));
        QCOMPARE(f.panel.pagesList()->window(), window(f, 1));
        QCOMPARE(f.panel.windowPos()->window(), window(f, 1));
        QCOMPARE(f.panel.pageConfig()->page(), window(f, 1)->pages().first());
    }

    void pagesList()
    {
        PanelFixture f;
        HLDataviewPagesListConfigWidget *list = f.panel.pagesList();
        QVERIFY(!list->removePageAction()->isEnabled());
        list->addPageAction()->trigger();
        // Each new page goes after the current one and becomes current itself, so two additions in
        // a row end up in order.
        list->addPageAction()->trigger();
        QCOMPARE(rows(list->model()), (QStringList{"Main Page", "Page", "Page 2"}));
        QCOMPARE(list->currentPage(), window(f, 0)->pages().at(2));
        QCOMPARE(f.panel.pageConfig()->page(), window(f, 0)->pages().at(2));

        list->selectPage(1);
        // Removes "Page", so "Page 2" takes over index 1 and the page editor has to move on to it.
        list->removePageAction()->trigger();
        QCOMPARE(rows(list->model()), (QStringList{"Main Page", "Page 2"}));
        QCOMPARE(f.panel.pageConfig()->page(), window(f, 0)->pages().at(1));
        list->moveUpAction()->trigger();
        QCOMPARE(list->currentPage(), window(f, 0)->pages().first());
        QCOMPARE(f.panel.pageConfig()->groupBox()->title(), QString("Page \"Page 2\" parameters"));

        // A window's title names its pages list; removing the window shown empties it.
        window(f, 0)->setTitle("Renamed");
        QCOMPARE(list->groupBox()->title(), QString("Pages of window \"Renamed\""));
        f.addWindow("Other");
        // Removed directly from the list, not by an operation. After this window(f, 0) is "Other",
        // so both checks expect the panel to have moved on to it.
        f.dataview()->windowList().remove(window(f, 0));
        QCOMPARE(list->window(), window(f, 0));
        QCOMPARE(f.panel.pageConfig()->page(), window(f, 0)->pages().first());
    }

    // "Ctrl+A" and "Del" act only in the list that holds the focus.
    void shortcutsFollowTheFocus()
    {
        PanelFixture f;
        f.panel.show();
        f.panel.activateWindow();
        // Keyboard focus and shortcuts need an active window, so the key events must not be sent
        // before this wait succeeds.
        QVERIFY(QTest::qWaitForWindowActive(&f.panel));
        TableParamsView *windows = f.panel.windowsList()->view();
        TableParamsView *pages = f.panel.pagesList()->view();

        windows->setFocus();
        QTest::keyClick(windows, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(f.dataview()->windows().size(), 2);
        // The same key adds a page when the pages list has the focus, so the unchanged page count
        // shows that one list alone reacted.
        QCOMPARE(window(f, 0)->pages().size(), 1);
        // Showing a window selects its first page and focuses the pages.
        f.panel.windowsList()->selectRow(0);
        QCOMPARE(QApplication::focusWidget(), pages);
        QCOMPARE(f.panel.pagesList()->currentPage(), window(f, 0)->pages().first());
        f.panel.windowsList()->selectRow(1);

        // The window at row 1 is shown again, so the page is added there and not in the first
        // window.
        QTest::keyClick(pages, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(titles(window(f, 1)), (QStringList{"Main Page", "Page"}));
        QTest::keyClick(pages, Qt::Key_Delete);
        QCOMPARE(titles(window(f, 1)), QStringList{"Main Page"});
        QCOMPARE(f.dataview()->windows().size(), 2);
        // One page left: "Del" does nothing there.
        QTest::keyClick(pages, Qt::Key_Delete);
        // Three entries: the window added, the page added and the page removed. The last "Del"
        // adds none.
        QCOMPARE(tracker()->historySize(), 3);

        windows->setFocus();
        QTest::keyClick(windows, Qt::Key_Delete);
        QCOMPARE(f.dataview()->windows().size(), 1);
    }

    // Undo and redo bring the edited window or page into view; the first execution selects nothing.
    void finishTrackersSelect()
    {
        PanelFixture f(true, addSecondWindow);
        HLDataviewConfigPanel &p = f.panel;
        HLConfigDataviewWindow *second = window(f, 1);
        HLConfigDataviewPage *page = second->pages().at(1);

        QVERIFY(tracker()->execute(new HLDataviewOpWindowChangeTitle(second, "Renamed")));
        // The fixture's pages object records the widgets it was asked to bring to the front;
        // executing an operation for the first time must not ask for it.
        QVERIFY(f.pages.shown.isEmpty());
        QCOMPARE(p.windowsList()->currentWindow(), window(f, 0));
        QVERIFY(tracker()->undo());
        QCOMPARE(f.pages.shown, QList<QWidget *>{&p});
        QCOMPARE(p.windowsList()->currentWindow(), second);
        QCOMPARE(p.pagesList()->currentPage(), second->pages().first());

        // Returning to the first window puts the edited page out of view, so the selection after
        // undo can only come from the undo itself.
        p.windowsList()->selectRow(0);
        QVERIFY(tracker()->execute(new HLDataviewOpPageChangeTitle(page, "Renamed")));
        QCOMPARE(p.windowsList()->currentWindow(), window(f, 0));
        QVERIFY(tracker()->undo());
        QCOMPARE(p.windowsList()->currentWindow(), second);
        QCOMPARE(p.pagesList()->currentPage(), page);
        QCOMPARE(p.pageConfig()->page(), page);
        p.windowsList()->selectRow(0);
        QVERIFY(tracker()->redo());
        QCOMPARE(p.pagesList()->currentPage(), page);
        // Two undo steps and one redo each brought the panel forward once; the two first
        // executions added nothing.
        QCOMPARE(f.pages.shown.size(), 3);
    }

    void positionEditor()
    {
        PanelFixture f(true, [](PanelFixture &fixture) {
            HLConfigDataviewWindow *w = fixture.addWindow("Placed");
            AcqError err;
            // Loaded directly into the position, so the values are in place without an operation.
            // The screen number -1 is there to be traced through display, commit and undo.
            w->position()->load(
                parseJson(R"({"ScreenNum": -1, "WinState": "normal", "X": 10, "Y": 20, "Width": 50, "Height": 40})"),
                err);
        });
        HLDataviewWindowPositionConfigWidget *pos = f.panel.windowPos();
        QCOMPARE(pos->groupBox()->title(), QString("Position of window \"Main Window\""));
        QCOMPARE(pos->modeBox()->currentText(), QString("Maximized"));
        // A maximized window does not use its geometry, so the four percentages are locked until
        // the mode is "Normal".
        for (HLDoubleSpinBox *edit : {pos->xEdit(), pos->yEdit(), pos->widthEdit(), pos->heightEdit()})
            QVERIFY(!edit->isEnabled());
        // A size goes down to 1 percent while a position goes down to 0, so a window cannot be
        // given an empty width.
        QCOMPARE(pos->widthEdit()->minimum(), 1.0);
        QCOMPARE(pos->heightEdit()->maximum(), 100.0);
        QCOMPARE(pos->xEdit()->minimum(), 0.0);

        // Showing another window records nothing; a stored screen -1 shows 0.
        f.panel.windowsList()->selectRow(1);
        HLConfigDataviewWindow *w = window(f, 1);
        QCOMPARE(tracker()->historySize(), 0);
        QCOMPARE(pos->screenNumEdit()->value(), 0);
        QCOMPARE(pos->modeBox()->currentText(), QString("Normal"));
        QVERIFY(pos->xEdit()->isEnabled());

        // A percentage commits when its editing ends, with all six values.
        pos->xEdit()->selectAll();
        QTest::keyClicks(pos->xEdit(), "35");
        // Typing alone records nothing; the Return key ends the editing and makes the single
        // operation.
        QCOMPARE(tracker()->historySize(), 0);
        QTest::keyClick(pos->xEdit(), Qt::Key_Return);
        QCOMPARE(tracker()->historySize(), 1);
        QCOMPARE(tracker()->undoAction()->text(), QString("Undo: Change dataview window 'Placed' position"));
        QCOMPARE(w->position()->x(), 35.0);
        QCOMPARE(w->position()->width(), 50.0);
        // The commit takes all six values from the editors. The stored -1 was shown as 0, so
        // editing X also turns the screen number into 0.
        QCOMPARE(w->position()->screenNumber(), 0);

        // Undo restores the six values as they were, -1 included.
        QVERIFY(tracker()->undo());
        QCOMPARE(w->position()->x(), 10.0);
        QCOMPARE(w->position()->screenNumber(), -1);
        QCOMPARE(pos->xEdit()->value(), 10.0);

        // The screen number records one operation per digit typed.
        pos->screenNumEdit()->selectAll();
        QTest::keyClicks(pos->screenNumEdit(), "12");
        // The first digit replaces the undone X edit in the history and the second adds another
        // entry, which gives 2.
        QCOMPARE(tracker()->historySize(), 2);
        QCOMPARE(w->position()->screenNumber(), 11);

        // Maximized and full screen keep the geometry but disable its fields.
        pos->modeBox()->setCurrentIndex(2);
        // Index 2 of the mode box is full screen; index 0, used below, is "Normal" and unlocks the
        // fields again.
        QCOMPARE(w->position()->windowState(), int(HLConfigDataviewWindowPosition::FullScreen));
        QVERIFY(!pos->yEdit()->isEnabled());
        QCOMPARE(pos->yEdit()->value(), 20.0);
        QCOMPARE(w->position()->y(), 20.0);
        pos->modeBox()->setCurrentIndex(0);
        QVERIFY(pos->yEdit()->isEnabled());

        // A state the mode list does not know shows as "Normal", without an operation.
        HLConfigDataviewWindowPosition odd(nullptr);
        // Starts from a copy of the current position, so the window state is the one value that
        // differs when it is set on the window.
        odd.assign(*w->position());
        odd.setWindowState(7);
        const int size = tracker()->historySize();
        // Set on the window directly, so a changed history size would mean that the editor had
        // written its own value back.
        w->setPosition(odd);
        QCOMPARE(pos->modeBox()->currentText(), QString("Normal"));
        QCOMPARE(tracker()->historySize(), size);

        // Without a window it is disabled and untitled.
        HLDataviewWindowPositionConfigWidget alone;
        QVERIFY(!alone.isEnabled());
        QVERIFY(alone.groupBox()->title().isEmpty());
    }

    void showElement()
    {
        PanelFixture f(true, addSecondWindow);
        HLConfigDataviewPage *page = window(f, 1)->pages().at(1);
        AcqError err;
        // Both elements are added directly to a page that is not on display, so the list shown
        // must stay that of the first window's page.
        page->layout()->addNewElement(kind("TimeGraph"), err);
        HLConfigDataviewLayoutElement *element = page->layout()->addNewElement(kind("SpectrumGraph"), err);
        QCOMPARE(elementRows(f.panel.pageConfig()), (QStringList{"Time control panel", "Time graph"}));

        // One call has to change window, page and element together. The returned widget is the
        // editor for the element's kind, which the cast confirms.
        QVERIFY(dynamic_cast<HLSpectrumGraphConfigWidget *>(f.panel.showElement(element)));
        QCOMPARE(f.panel.pagesList()->currentPage(), page);
        QCOMPARE(elementRows(f.panel.pageConfig()), (QStringList{"Time graph", "Spectrum graph"}));
        QCOMPARE(f.panel.pageConfig()->currentElement(), element);
        QCOMPARE(f.panel.elementConfig()->element(), element);

        f.panel.showLayout(window(f, 0)->pages().first()->layout());
        QCOMPARE(f.panel.pageConfig()->page(), window(f, 0)->pages().first());
        // The element shown goes with its removal.
        f.panel.showElement(element);
        page->layout()->elementList().remove(element);
        // The graph that remains on the page takes the place of the removed element.
        QCOMPARE(f.panel.elementConfig()->element(), page->layout()->elements().first());
    }

    // A configuration that loads anew deletes its data view at once: the panel lets go and binds again.
    void configurationLoadedAnew()
    {
        PanelFixture f(true, addSecondWindow);
        f.panel.windowsList()->selectRow(1);
        f.panel.pagesList()->selectPage(1);
        // The same content is loaded again, so what differs afterwards is the identity of the
        // objects and not their values.
        const QJsonObject stored = AxwTest::saved(f.root);
        AcqError err;
        f.root.load(stored, err);
        QVERIFY(err.isSuccess());
        // These checks come before init(), so they show that the panel dropped its pointers during
        // the load by itself.
        QCOMPARE(f.panel.windowsList()->model()->rowCount(), 0);
        QCOMPARE(f.panel.pagesList()->window(), nullptr);
        QCOMPARE(f.panel.windowPos()->window(), nullptr);
        QCOMPARE(f.panel.pageConfig()->page(), nullptr);
        QCOMPARE(f.panel.elementConfig()->element(), nullptr);

        // Binding starts over at the first window and page; the earlier selection of the second
        // page is not carried across.
        f.panel.init(&f.root, true);
        QCOMPARE(rows(f.panel.windowsList()->model()), (QStringList{"Main Window", "Second"}));
        QCOMPARE(f.panel.pageConfig()->page(), window(f, 0)->pages().first());
        // Adding a window through the action shows that editing works on the new data view too,
        // not just display.
        f.panel.windowsList()->addWindowAction()->trigger();
        QCOMPARE(f.dataview()->windows().size(), 3);
    }

    // Both models follow every structural change the operations make.
    void modelsFollowOperations()
    {
        PanelFixture f(true, addSecondWindow);
        // The tester watches the model's signals and reports a broken insert, move or remove
        // sequence as a test failure.
        QAbstractItemModelTester windowsTester(f.panel.windowsList()->model(),
                                               QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester pagesTester(f.panel.pagesList()->model(),
                                             QAbstractItemModelTester::FailureReportingMode::QtTest);
        HLConfigDataviewWindow *second = window(f, 1);
        // The pages model shows the window chosen in the list, so "Second" must be current for the
        // page operations to reach the model under test.
        f.panel.windowsList()->selectRow(1);
        QVERIFY(tracker()->execute(new HLDataviewOpPageAdd(second, 0)));
        QVERIFY(tracker()->execute(new HLDataviewOpPageMove(second->pages().first(), 2)));
        QVERIFY(tracker()->execute(new HLDataviewOpPageChangeTitle(second->pages().at(1), "Renamed")));
        QVERIFY(tracker()->execute(new HLDataviewOpWindowAdd(f.dataview(), 0)));
        // The windows go from "Window", "Main Window", "Second" to "Main Window", "Second",
        // "Window"; the next operation then removes "Second" from the middle.
        QVERIFY(tracker()->execute(new HLDataviewOpWindowMove(window(f, 0), 2)));
        QVERIFY(tracker()->execute(new HLDataviewOpWindowRemove(second)));
        // One step for each of the six operations. Rows and titles are compared before each undo
        // and once more after the last.
        for (int step = 0; step < 6; ++step) {
            QCOMPARE(rows(f.panel.windowsList()->model()), titles(f.dataview()));
            QVERIFY(tracker()->undo());
        }
        QCOMPARE(rows(f.panel.windowsList()->model()), titles(f.dataview()));
        // "Second" is back at index 1 after its removal was undone, and its pages show that the
        // page operations were undone as well.
        f.panel.windowsList()->selectRow(1);
        QCOMPARE(rows(f.panel.pagesList()->model()), (QStringList{"Second page 1", "Second page 2"}));
    }
};

AXW_TEST_CLASS(TestDataviewPanel)

#include "tst_dataviewpanel.moc"
