/*
 * Drives the frame selectors panel through its actions, add dialog, list model and keys, and
 * checks that the selectors, the selected row, the editor shown and the history agree. Tests that
 * need the test kind register it before building a SelectorPanelFixture, so that the kind outlives
 * the panel and its editors. The fixture's first argument sets the edit rights and its second
 * fills in the selectors. An answer to a modal dialog has to be queued with whenModal() before the
 * step that opens it, as that step does not return until the dialog closes.
 */
#include "hl/chui/framesel/hladdnewframeselectordialog.h"
#include "hl/chui/framesel/hlframeselectorslistmodel.h"
#include "hl/edit/hlsidetoolbarctl.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestmodal.h"
#include "tests/hl/chui/chuitestfixture.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QStyle>
#include <QTextEdit>
#include <QToolBar>

using namespace ChuiTest;

namespace {
// The common start for most tests: rows 0 to 2, filled without touching the history. With three
// present, the next selector added is named "Frame 4".
void addThree(SelectorPanelFixture &f)
{
    f.addSelector(QStringLiteral("A"), true);
    f.addSelector(QStringLiteral("B"), true);
    f.addSelector(QStringLiteral("C"), true);
}

QString dialogGroup()
{
    return QStringLiteral("HLAddNewFrameSelectorDialog");
}

// Answers the add dialog with the test kind, the last of the list, once it is open.
void chooseTestKind()
{
    // Runs from inside the dialog's own event loop, so call this before triggering the action. A
    // SelectorKindRegistration has to be alive, or the last row is some other kind.
    whenModal([](QDialog *dialog) {
        auto *add = qobject_cast<HLAddNewFrameSelectorDialog *>(dialog);
        add->list()->setCurrentRow(add->list()->count() - 1);
        add->buttonBox()->button(QDialogButtonBox::Ok)->click();
    });
}
} // namespace

// Checks the panel, its list and its add dialog. Test fixtures are locals of the test functions,
// so cleanup() can require that no test editor has outlived them.
class TestFrameSelectorsPanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }
    void init()
    {
        // Removing the empty key clears the whole settings group. Without this, a dialog size
        // stored by an earlier test could change the default size that addDialog() expects.
        HLUiStateWidgetSettings settings(dialogGroup());
        settings.settings()->remove(QString());
    }
    void cleanup() { QCOMPARE(TstSelectorEditor::alive(), 0); }

    // The dialog lists the registry's kinds, the periodic frame selector first and selected, with its description.
    void addDialog()
    {
        HLAddNewFrameSelectorDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("New Frame Selector Addition"));
        QCOMPARE(dialog.size(), QSize(600, 600));
        // The rows are compared with the registry and not with a fixed number, so registering
        // another kind does not break this check.
        QCOMPARE(dialog.list()->count(), HLFrameSelectorPlugin::plugins().size());
        QCOMPARE(dialog.list()->item(0)->text(), QStringLiteral("Periodic Frame Sampling"));
        QCOMPARE(dialog.selectedPlugin()->typeId(), HLFrameSelectorPlugin::timePeriodicId());
        QCOMPARE(dialog.descriptionView()->toPlainText(),
                 QStringLiteral("Select frame from time signal one time per step period"));
        QVERIFY(dialog.buttonBox()->button(QDialogButtonBox::Ok)->isEnabled());
    }

    // A script with selectors opens on the first, with its editor; a kind without an editor shows the blank page.
    void bindingShowsTheFirstSelector()
    {
        // Declared before the fixture and so destroyed after it: the kind is still registered
        // while the panel and its editor go away.
        SelectorKindRegistration kind;
        // The periodic kind without its editor, put back when the test ends.
        struct Detach
        {
            // attach() installs the empty factory and returns the one it replaces. The destructor
            // puts that one back, also when a failed check leaves the test early, so later tests
            // get the periodic editor again.
            HLFrameSelectorConfigWidgetHook::Factory previous = family().attach<HLFrameSelectorConfigWidgetHook>(
                HLFrameSelectorPlugin::timePeriodicId(), HLFrameSelectorConfigWidgetHook::Factory());
            ~Detach()
            {
                family().attach<HLFrameSelectorConfigWidgetHook>(HLFrameSelectorPlugin::timePeriodicId(), previous);
            }
            static HLPluginFamily<HLFrameSelectorPlugin> &family() { return SelectorKindRegistration::family(); }
        } detach;
        SelectorPanelFixture f(true, [](SelectorPanelFixture &p) {
            p.addSelector(QStringLiteral("A"), true);
            auto *periodic =
                HLFrameSelectorPlugin::findPlugin(HLFrameSelectorPlugin::timePeriodicId())->createConfig(&p.g.cfg);
            AcqError err;
            // Inserted without an index, so it goes to the end. One selector is already present,
            // which gives it the name "Frame 2" checked below.
            p.selectors()->insertObject(periodic, err);
        });
        // The tester fails the test if the model breaks the rules of Qt item models, for example
        // in its indexes or its change signals.
        QAbstractItemModelTester tester(f.panel.list()->model());
        QCOMPARE(f.current(), f.selector(0));
        QVERIFY(f.editor());
        QCOMPARE(f.editor()->selector(), f.selector(0));
        QCOMPARE(f.panel.paramWidgetsStack()->currentWidget(), f.editor());
        // Compares the whole list, so the order on the tool bar counts too: add, then remove.
        QCOMPARE(f.panel.toolBar()->toolBar()->actions(),
                 (QList<QAction *>{f.panel.addAction(), f.panel.removeAction()}));
        QCOMPARE(f.panel.addAction()->text(), QStringLiteral("Add New Frame Selector..."));
        QCOMPARE(f.panel.findChild<QGroupBox *>(QStringLiteral("listBox"))->title(), QStringLiteral("Frame selectors"));
        QVERIFY(f.panel.removeAction()->isEnabled());
        const QAbstractItemModel *model = f.panel.list()->model();
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Type"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Custom name"));
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("Test selector"));
        QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("Periodic Frame Sampling"));
        QCOMPARE(model->index(1, 1).data().toString(), QStringLiteral("Frame 2"));

        // Row 1 is the periodic selector, whose editor factory was detached above. The stack falls
        // back to page 0, the blank one.
        f.panel.list()->selectRow(1);
        QVERIFY(!f.panel.currentParamWidget());
        QCOMPARE(f.panel.paramWidgetsStack()->currentIndex(), 0);
    }

    void addThroughTheDialog_data()
    {
        // A selected row of -1 stands for no selection. The new selector goes right after the
        // selected row, or to the end without one: row 0 selected gives row 1.
        QTest::addColumn<int>("selectedRow");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("newRow");
        QTest::newRow("nothing selected") << -1 << QStringList{"A", "B", "C", "Frame 4"} << 3;
        QTest::newRow("first selected") << 0 << QStringList{"A", "Frame 4", "B", "C"} << 1;
        QTest::newRow("last selected") << 2 << QStringList{"A", "B", "C", "Frame 4"} << 3;
    }
    void addThroughTheDialog()
    {
        QFETCH(int, selectedRow);
        QFETCH(QStringList, names);
        QFETCH(int, newRow);
        SelectorKindRegistration kind;
        SelectorPanelFixture f(true, addThree);
        if (selectedRow < 0)
            f.panel.list()->view()->clearSelection();
        else
            f.panel.list()->selectRow(selectedRow);
        // Queued first, because trigger() blocks while the dialog is open.
        chooseTestKind();
        f.panel.addAction()->trigger();
        QCOMPARE(f.selectorNames(), names);
        // The new selector becomes the current one, and its editor is the one shown.
        QCOMPARE(f.panel.list()->currentRow(), newRow);
        QCOMPARE(f.editor()->selector(), f.selector(newRow));
        QCOMPARE(tracker()->historySize(), 1);

        // Rejecting the dialog adds nothing, so the names stay as the accepted run left them.
        whenModal([](QDialog *dialog) { dialog->reject(); });
        f.panel.addAction()->trigger();
        QCOMPARE(f.selectorNames(), names);
    }

    // Removing the selected selector selects the row that takes its place and deletes its editor; undoing the
    // removal selects the restored selector with a new editor; without selectors the blank page shows.
    void removeAndUndo()
    {
        SelectorKindRegistration kind;
        SelectorPanelFixture f(true, addThree);
        QAbstractItemModelTester tester(f.panel.list()->model());
        f.panel.list()->selectRow(1);
        // A QPointer turns null when its object is deleted, which lets the test see that the
        // editor of B is gone without touching freed memory.
        QPointer<TstSelectorEditor> editorB = f.editor();
        QVERIFY(editorB);
        // C is not removed here, so its pointer stays valid. It moves from row 2 to row 1, the row
        // B leaves, and is selected there.
        HLConfigFrameSelector *c = f.selector(2);
        f.panel.removeAction()->trigger();
        QCOMPARE(f.selectorNames(), (QStringList{"A", "C"}));
        QCOMPARE(f.current(), c);
        QVERIFY(!editorB);
        QCOMPARE(f.editor()->selector(), c);

        QVERIFY(tracker()->undo());
        QCOMPARE(f.selectorNames(), (QStringList{"A", "B", "C"}));
        // The restored B is a new object, so the selection and the editor are compared with what
        // is now at index 1 and not with an earlier pointer.
        QCOMPARE(f.current(), f.selector(1));
        QCOMPARE(f.editor()->selector(), f.selector(1));

        // C goes before A, because removing A first would shift C to index 1. Both are removed
        // directly, which leaves B for the remove action to take as the last one.
        f.selectors()->removeObject(f.selector(2));
        f.selectors()->removeObject(f.selector(0));
        f.panel.removeAction()->trigger();
        QVERIFY(f.selectorNames().isEmpty());
        QVERIFY(!f.panel.currentParamWidget());
        QCOMPARE(f.panel.paramWidgetsStack()->currentIndex(), 0);
        QVERIFY(!f.panel.removeAction()->isEnabled());
        TstChGraph::flush();
    }

    // Without edit rights: no tool bar, the actions disabled, names read-only, and nothing builds an operation.
    void readOnly()
    {
        SelectorKindRegistration kind;
        SelectorPanelFixture f(false, addThree);
        QVERIFY(!f.panel.toolBar());
        QVERIFY(!f.panel.addAction()->isEnabled());
        QVERIFY(!f.panel.removeAction()->isEnabled());
        f.panel.addAction()->trigger();
        // The slots are called directly as well, so the panel itself has to refuse and not just
        // its disabled actions. No answer is queued, so a dialog opened by addNewFs() would wait
        // for one.
        f.panel.removeFs();
        f.panel.addNewFs();
        QAbstractItemModel *model = f.panel.list()->model();
        QVERIFY(!(model->flags(model->index(0, 1)) & Qt::ItemIsEditable));
        // Column 1 holds the custom name. setData() is called in spite of the flags, as the model
        // has to refuse the write on its own.
        QVERIFY(!model->setData(model->index(0, 1), QStringLiteral("Z")));
        QVERIFY(!f.editor()->isEditEnabled());
        QCOMPARE(f.selectorNames(), (QStringList{"A", "B", "C"}));
        QCOMPARE(tracker()->historySize(), 0);
    }

    // Renaming in the list: the row follows the selector; a refused name leaves the old one in the cell; undo
    // from elsewhere selects the renamed selector again.
    void renameInTheList()
    {
        SelectorKindRegistration kind;
        SelectorPanelFixture f(true, addThree);
        QAbstractItemModel *model = f.panel.list()->model();
        // The edit runs as a rename operation, which is why the undo further down can take it
        // back.
        QVERIFY(model->setData(model->index(0, 1), QStringLiteral("First")));
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("First"));
        // "B" belongs to another selector. The refused rename is not recorded, so one undo is
        // enough to get from "First" to "A".
        QVERIFY(!model->setData(model->index(0, 1), QStringLiteral("B")));
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("First"));
        // Moves the selection away and clears the record of shown pages, so that what is checked
        // after the undo was caused by the undo.
        f.panel.list()->selectRow(2);
        f.pages.shown.clear();
        QVERIFY(tracker()->undo());
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("A"));
        QCOMPARE(f.pages.shown, QList<QWidget *>{&f.panel});
        QCOMPARE(f.panel.list()->currentRow(), 0);
    }

    // At the default splitter both lists show the custom names whole, also over layouts stored with fixed widths;
    // they scroll sideways only for names wider than the list.
    void listColumnsFitTheirTexts()
    {
        SelectorKindRegistration selectorKind;
        KindRegistration moduleKind;
        // Clears the stored layouts of both panels and both lists, so that round 0 starts from the
        // default splitter and column widths.
        for (const char *group : {"HLFrameSelectorsPanel", "HLProcessChannelsPanel", "HLFrameSelectorsListWidget",
                                  "HLProcessChannelsModuleListWidget"})
            HLUiStateWidgetSettings(QLatin1String(group)).settings()->remove(QString());
        // "Custom name" whole, header and cells; the type fills the rest of the list.
        const auto fits = [](TableParamsView *view) {
            const QHeaderView *header = view->horizontalHeader();
            const QString title = view->model()->headerData(1, Qt::Horizontal).toString();
            // The needed width is the larger of the title with a margin on both sides and the
            // widest cell. The cast is there because QTableView makes sizeHintForColumn()
            // protected, while it is public in QAbstractItemView.
            const int need = qMax(header->fontMetrics().horizontalAdvance(title) +
                                      2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin),
                                  static_cast<QAbstractItemView *>(view)->sizeHintForColumn(1));
            // The header being exactly as long as the viewport is wide means that the columns
            // leave no gap and do not run past the edge.
            return view->columnWidth(1) >= need && header->length() == view->viewport()->width() &&
                   !view->horizontalScrollBar()->isVisible();
        };
        // Round 0 checks the default layout and then spoils the widths. The panels live inside the
        // loop, so they end with the round, and round 1 opens new ones over the layout stored by
        // then.
        for (int round = 0; round < 2; ++round) {
            SelectorPanelFixture f(true, addThree);
            f.addModule(QStringLiteral("M1"));
            HLProcessChannelsPanel modules;
            modules.setPanelConfig(&f.g.cfg, true);
            for (QWidget *panel : {static_cast<QWidget *>(&f.panel), static_cast<QWidget *>(&modules)}) {
                // A fixed size gives the lists a known amount of room in both rounds, so the
                // widths set below are too wide for them.
                panel->resize(800, 500);
                panel->show();
                QVERIFY(QTest::qWaitForWindowExposed(panel));
            }
            TableParamsView *views[] = {f.panel.list()->view(), modules.modulesList()->view()};
            for (TableParamsView *view : views)
                QTRY_VERIFY2_WITH_TIMEOUT(fits(view), qPrintable(view->objectName()), 60000);
            if (round == 0) {
                // Stored as an older layout would be: fixed widths wider than the list.
                for (TableParamsView *view : views) {
                    // A column that stretches or follows its contents cannot be resized from code,
                    // so the mode has to be Interactive before the widths are set. Together they
                    // take 270 + 175 = 445 pixels.
                    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
                    view->setColumnWidth(0, 270);
                    view->setColumnWidth(1, 175);
                }
                continue;
            }
            // Reached in round 1 only. A name of 90 letters cannot fit in the list, so this time
            // the scroll bar has to appear.
            QVERIFY(f.panel.list()->model()->setData(f.panel.list()->model()->index(0, 1), QString(90, 'x')));
            QTRY_VERIFY_WITH_TIMEOUT(f.panel.list()->view()->horizontalScrollBar()->isVisible(), 60000);
        }
    }

    // With the modules list beside it on one page, "Del" and "Ctrl+A" act on the list that holds the focus.
    void shortcutsFollowTheFocus()
    {
        SelectorKindRegistration selectorKind;
        KindRegistration moduleKind;
        SelectorPanelFixture f(true, addThree);
        f.addModule(QStringLiteral("M1"));
        f.addModule(QStringLiteral("M2"));
        HLProcessChannelsPanel modules;
        modules.setPanelConfig(&f.g.cfg, true);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        f.panel.setParent(&window);
        // The panels are not heap objects, but a window deletes its children. The guards are
        // declared after the window and so run before its destructor, taking both panels out of it
        // in time.
        const auto release = qScopeGuard([&f] { f.panel.setParent(nullptr); });
        layout->addWidget(&f.panel);
        modules.setParent(&window);
        const auto releaseModules = qScopeGuard([&modules] { modules.setParent(nullptr); });
        layout->addWidget(&modules);
        window.show();
        // Qt delivers shortcuts to the active window, so the keys below would do nothing before
        // the window is active.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        TableParamsView *selectorsView = f.panel.list()->view();
        // The focus decides which list gets the key. The check of the module names afterwards
        // shows that the other list was left alone.
        selectorsView->setFocus();
        f.panel.list()->selectRow(0);
        QTest::keyClick(selectorsView, Qt::Key_Delete);
        QCOMPARE(f.selectorNames(), (QStringList{"B", "C"}));
        QCOMPARE(f.names(), (QStringList{"M1", "M2"}));

        TableParamsView *modulesView = modules.modulesList()->view();
        // The same key with the focus on the other list: now a module goes and the selectors stay.
        modulesView->setFocus();
        modules.modulesList()->selectRow(0);
        QTest::keyClick(modulesView, Qt::Key_Delete);
        QCOMPARE(f.names(), QStringList{"M2"});
        QCOMPARE(f.selectorNames(), (QStringList{"B", "C"}));

        // After the deletion above, B is the selected selector, so the new one goes to index 1,
        // right after it. Two are present, which makes its name "Frame 3".
        selectorsView->setFocus();
        // Queued before the key press, because keyClick() does not return while the dialog it
        // opens is waiting.
        chooseTestKind();
        QTest::keyClick(selectorsView, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(f.selectorNames(), (QStringList{"B", "Frame 3", "C"}));
    }
};

AXW_TEST_CLASS(TestFrameSelectorsPanel)

#include "tst_frameselectorpanel.moc"
