/*
 * Drives a panel built by PanelFixture through its actions, list model and keys, then compares the
 * module names, the current editor and the undo history. Around each test, init and cleanup
 * register the test module kind, clear the stored widget settings and check that no test editor is
 * left alive. The add dialog is modal, so its answer is scheduled before the action or key that
 * opens it. Tests that count undo entries rely on the fixture's own modules leaving the history
 * empty.
 */
#include "hl/chui/hladdnewprocesschannelsmoduledialog.h"
#include "hl/chui/hlprocchmoduleoutputchannelsmodel.h"
#include "hl/chui/hlprocesschannelsmodulelistmodel.h"
#include "hl/edit/hlsidetoolbarctl.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestmodal.h"
#include "tests/hl/chui/chuitestfixture.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolBar>

using namespace ChuiTest;

namespace {
// The order matters: the tests address these modules by row, so A is row 0, B row 1 and C row 2.
void addThree(PanelFixture &f)
{
    f.addModule(QStringLiteral("A"), true);
    f.addModule(QStringLiteral("B"), true);
    f.addModule(QStringLiteral("C"), true);
}

// The settings group in which the add dialog keeps its size and its last chosen kind. The tests
// clear it and write to it directly, so the name must stay equal to the one the dialog uses.
QString dialogGroup()
{
    return QStringLiteral("HLAddNewProcessChannelsModuleDialog");
}

// Answers the add dialog with the test kind once it is open.
void chooseTestKind()
{
    // Call this before the dialog is opened: the call that opens it does not return until the
    // dialog has been answered.
    whenModal([](QDialog *dialog) {
        auto *add = qobject_cast<HLAddNewProcessChannelsModuleDialog *>(dialog);
        QListWidget *list = add->list();
        // The test kind is expected in the last row; a kind listed after it would be chosen
        // instead.
        list->setCurrentRow(list->count() - 1);
        add->buttonBox()->button(QDialogButtonBox::Ok)->click();
    });
}

// Finds a kind by its type id, so that callers do not depend on the order of the list. Returns -1
// when no item matches.
int itemRow(const QListWidget *list, const QString &typeId)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->data(Qt::UserRole).value<const HLProcChModulePlugin *>()->typeId() == typeId)
            return i;
    }
    return -1;
}
} // namespace

// Each test keeps its PanelFixture on the stack, so the panel and its editors are destroyed before
// cleanup drops the kind they belong to.
class TestProcPanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }
    void init()
    {
        m_kind = std::make_unique<KindRegistration>();
        // Without this, a dialog size, a last chosen kind or splitter positions stored by one test
        // would change what the next one sees; addDialog, for one, expects the default size first.
        for (const QString &group : {dialogGroup(), QStringLiteral("HLProcModuleConfigWidgetStateSettings")}) {
            HLUiStateWidgetSettings settings(group);
            settings.settings()->remove(QString());
        }
    }
    void cleanup()
    {
        m_kind.reset();
        // Counting here puts the failure on the test that left an editor behind and not on a later
        // one.
        QCOMPARE(TstModuleEditor::alive(), 0);
    }

    // A script with modules opens on the first, with its editor; a kind without an editor shows the blank page.
    void bindingShowsTheFirstModule()
    {
        PanelFixture f(true, [](PanelFixture &p) {
            p.addModule(QStringLiteral("A"), true);
            p.addModule(QStringLiteral("B"));
        });
        // The tester stays connected to the model while it lives, so the selection changes below
        // run under its checks too.
        QAbstractItemModelTester tester(f.panel.modulesList()->model());
        QCOMPARE(f.current(), f.module(0));
        QVERIFY(f.editor());
        QCOMPARE(f.editor()->module(), f.module(0));
        QCOMPARE(f.editor()->outputs->model()->rowCount(), 4);
        QCOMPARE(f.panel.paramWidgetsStack()->currentWidget(), f.editor());
        QVERIFY(f.panel.toolBar());
        // The comparison covers the order as well: add comes before remove.
        QCOMPARE(f.panel.toolBar()->toolBar()->actions(),
                 (QList<QAction *>{f.panel.addModuleAction(), f.panel.removeModuleAction()}));
        QVERIFY(f.panel.addModuleAction()->isEnabled());
        QVERIFY(f.panel.removeModuleAction()->isEnabled());
        const QAbstractItemModel *model = f.panel.modulesList()->model();
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Type"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Custom name"));
        QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("Test module"));
        QCOMPARE(model->index(1, 1).data().toString(), QStringLiteral("B"));

        // Replaces the kind's editor hook with an empty one and keeps the old one for putting
        // back. The editor is looked for when row 1 is selected, so restoring the hook afterwards
        // does not bring one up. The restoring comes before the checks, because a failed QVERIFY
        // returns from the function and would skip it.
        const auto editor =
            KindRegistration::family().attach<HLProcChModuleConfigWidgetHook>(tstModuleKind().typeId(), {});
        f.panel.modulesList()->selectRow(1);
        KindRegistration::family().attach<HLProcChModuleConfigWidgetHook>(tstModuleKind().typeId(), editor);
        QVERIFY(!f.panel.currentParamWidget());
        QCOMPARE(f.panel.paramWidgetsStack()->currentIndex(), 0);
    }

    // Switching modules saves the view state of one editor and restores it into the other.
    void switchingKeepsEditorState()
    {
        PanelFixture f(true, addThree);
        TstModuleEditor *first = f.editor();
        // The two splitters get clearly different proportions, so a mix-up of the input and output
        // states would show in the comparisons below.
        first->inSplitter->setSizes({120, 380});
        first->outSplitter->setSizes({310, 90});
        const QByteArray inState = first->inSplitter->saveState();
        const QByteArray outState = first->outSplitter->saveState();
        f.panel.modulesList()->selectRow(2);
        TstModuleEditor *third = f.editor();
        QVERIFY(third && third != first);
        // Leaving the first editor saves it once. The settings read below must already hold its
        // states, because the third editor is restored from them.
        QCOMPARE(first->saves, 1);
        HLProcModuleConfigWidgetStateSettings settings;
        QCOMPARE(settings.value(QStringLiteral("InChSplitterState")).toByteArray(), inState);
        QCOMPARE(settings.value(QStringLiteral("OutChSplitterState")).toByteArray(), outState);
        QCOMPARE(third->restores, 1);
        QCOMPARE(third->inSplitter->saveState(), inState);
        QCOMPARE(third->outSplitter->saveState(), outState);
        // Back to the first: its cached editor again, restored.
        f.panel.modulesList()->selectRow(0);
        QCOMPARE(f.editor(), first);
        // Restored twice: once when the panel first showed it and once on coming back.
        QCOMPARE(first->restores, 2);
        // Row 1 was not selected in this test, so B has no editor: editors are made on first
        // selection and then kept.
        QCOMPARE(TstModuleEditor::alive(), 2);
    }

    // The new module goes right after the selected one, or to the end when nothing is selected.
    // With row 0 selected it lands in row 1 and B and C move down.
    void addThroughTheDialog_data()
    {
        QTest::addColumn<int>("selectedRow");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("newRow");
        QTest::newRow("nothing selected") << -1 << QStringList{"A", "B", "C", "Tst"} << 3;
        QTest::newRow("first selected") << 0 << QStringList{"A", "Tst", "B", "C"} << 1;
        QTest::newRow("last selected") << 2 << QStringList{"A", "B", "C", "Tst"} << 3;
    }
    void addThroughTheDialog()
    {
        QFETCH(int, selectedRow);
        QFETCH(QStringList, names);
        QFETCH(int, newRow);
        PanelFixture f(true, addThree);
        // The fixture opens with the first module selected, so the case without a selection has to
        // clear it.
        if (selectedRow < 0)
            f.panel.modulesList()->view()->clearSelection();
        else
            f.panel.modulesList()->selectRow(selectedRow);
        chooseTestKind();
        f.panel.addModuleAction()->trigger();
        QCOMPARE(f.names(), names);
        QCOMPARE(f.panel.modulesList()->currentRow(), newRow);
        QCOMPARE(f.editor()->module(), f.module(newRow));
        // The whole addition is a single undo entry.
        QCOMPARE(tracker()->historySize(), 1);

        // A cancelled dialog adds nothing.
        whenModal([](QDialog *dialog) { dialog->reject(); });
        f.panel.addModuleAction()->trigger();
        QCOMPARE(f.names(), names);
    }

    // The dialog lists every kind of the registry with its description, opens on the kind chosen last (else the
    // first), accepts on a double click and keeps its size, 600 x 600 until one is stored.
    void addDialog()
    {
        {
            // Runs on the settings cleared in init, so this first dialog shows the defaults.
            HLAddNewProcessChannelsModuleDialog dialog;
            QCOMPARE(dialog.size(), QSize(600, 600));
            QCOMPARE(dialog.windowTitle(), QStringLiteral("New Process Module Addition"));
            const HLProcChModulePlugin::List &kinds = HLProcChModulePlugin::plugins();
            QCOMPARE(dialog.list()->count(), kinds.size());
            for (int i = 0; i < kinds.size(); ++i)
                QCOMPARE(dialog.list()->item(i)->text(), kinds.at(i)->displayName());
            QCOMPARE(dialog.list()->item(0)->text(), QStringLiteral("Average"));
            QCOMPARE(dialog.selectedPlugin(), kinds.first());
            QCOMPARE(dialog.descriptionView()->toPlainText(), kinds.first()->description());
            // The row found in the list also serves as an index into the registry, which holds
            // because the loop above checked that both have the same order.
            const int row = itemRow(dialog.list(), HLProcChModulePlugin::valueChangeId());
            dialog.list()->setCurrentRow(row);
            QCOMPARE(dialog.descriptionView()->toPlainText(), kinds.at(row)->description());
            QVERIFY(!dialog.descriptionView()->toPlainText().isEmpty());
            // This dialog is never accepted, yet the next one must open with its size and its
            // selected kind: both are stored even without an accept.
            dialog.resize(500, 450);
        }
        {
            HLAddNewProcessChannelsModuleDialog dialog;
            QCOMPARE(dialog.size(), QSize(500, 450));
            QCOMPARE(dialog.selectedPlugin()->typeId(), HLProcChModulePlugin::valueChangeId());
            QSignalSpy accepted(&dialog, &QDialog::accepted);
            QListWidgetItem *item = dialog.list()->item(2);
            // Emitting the signal stands in for a mouse double click, so the dialog need not be
            // shown.
            emit dialog.list()->itemDoubleClicked(item);
            QCOMPARE(accepted.count(), 1);
        }
        {
            HLUiStateWidgetSettings settings(dialogGroup());
            // An id that no registered kind has must fall back to the first row and not leave the
            // list without a current item.
            settings.setValue(HLUiStateKeys::lastSelected(), QStringLiteral("NoSuchKind"));
        }
        HLAddNewProcessChannelsModuleDialog dialog;
        QCOMPARE(dialog.list()->currentRow(), 0);
    }

    // Removing the selected module selects the row that takes its place and deletes its editor; undoing the
    // removal selects the restored module with a new editor.
    void removeAndUndo()
    {
        PanelFixture f(true, addThree);
        f.panel.modulesList()->selectRow(1);
        // A QPointer turns null when its object is deleted, which tells a deleted editor from one
        // that is merely hidden.
        QPointer<TstModuleEditor> editorB = f.editor();
        QVERIFY(editorB);
        // Taken before the removal: C moves from row 2 to row 1 and must become the current module
        // there.
        HLConfigProcChModule *c = f.module(2);
        f.panel.removeModuleAction()->trigger();
        QCOMPARE(f.names(), (QStringList{"A", "C"}));
        QCOMPARE(f.current(), c);
        // The editor is expected to be gone as soon as the trigger returns.
        QVERIFY(!editorB);
        QCOMPARE(f.editor()->module(), c);

        QVERIFY(tracker()->undo());
        QCOMPARE(f.names(), (QStringList{"A", "B", "C"}));
        // The restored module is fetched by row again and not through a pointer from before the
        // removal.
        QCOMPARE(f.current(), f.module(1));
        QVERIFY(f.editor());
        QCOMPARE(f.editor()->module(), f.module(1));

        // Removing the last modules leaves the blank page.
        f.modules()->removeObject(f.module(2));
        f.modules()->removeObject(f.module(0));
        f.panel.removeModuleAction()->trigger();
        QVERIFY(f.names().isEmpty());
        QVERIFY(!f.panel.currentParamWidget());
        QCOMPARE(f.panel.paramWidgetsStack()->currentIndex(), 0);
        QVERIFY(!f.panel.removeModuleAction()->isEnabled());
        TstChGraph::flush();
        QCOMPARE(TstModuleEditor::alive(), 0);
    }

    // Without edit rights: no tool bar, the actions disabled, names read-only, and nothing builds an operation.
    void readOnly()
    {
        PanelFixture f(false, addThree);
        QVERIFY(!f.panel.toolBar());
        QVERIFY(!f.panel.addModuleAction()->isEnabled());
        QVERIFY(!f.panel.removeModuleAction()->isEnabled());
        f.panel.addModuleAction()->trigger();
        // The methods behind the actions are called directly as well, so the panel itself has to
        // refuse. No answer is scheduled for a dialog, so addNewModule must return without opening
        // one.
        f.panel.removeModule();
        f.panel.addNewModule();
        QAbstractItemModel *modules = f.panel.modulesList()->model();
        QVERIFY(!(modules->flags(modules->index(0, 1)) & Qt::ItemIsEditable));
        QVERIFY(!modules->setData(modules->index(0, 1), QStringLiteral("Z")));
        QAbstractItemModel *outputs = f.editor()->outputs->model();
        // Column 2 of the outputs holds the custom name, as column 1 does in the module list.
        QVERIFY(!(outputs->flags(outputs->index(0, 2)) & Qt::ItemIsEditable));
        QVERIFY(!outputs->setData(outputs->index(0, 2), QStringLiteral("Z")));
        QCOMPARE(f.names(), (QStringList{"A", "B", "C"}));
        QCOMPARE(tracker()->historySize(), 0);
    }

    // The list's keys act while the focus is in it, also with another list of the page holding the same keys.
    void shortcutsFollowTheFocus()
    {
        PanelFixture f(true, addThree);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        // The panel is a member of the fixture, so the window must not delete it as its child. The
        // guard is declared after the window and therefore runs before the window is destroyed,
        // also when a check fails and returns early.
        f.panel.setParent(&window);
        const auto release = qScopeGuard([&f] { f.panel.setParent(nullptr); });
        layout->addWidget(&f.panel);
        // Another list of the page with the same key, as the frame selectors have.
        auto *otherList = new QListWidget(&window);
        layout->addWidget(otherList);
        auto *otherRemove = new QAction(otherList);
        otherRemove->setShortcut(QKeySequence(Qt::Key_Delete));
        // This context limits the key to the list and its children. With a window-wide context
        // both Delete shortcuts would match at once, and Qt triggers no action on an ambiguous
        // shortcut.
        otherRemove->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        otherList->addAction(otherRemove);
        QSignalSpy otherRemoved(otherRemove, &QAction::triggered);
        window.show();
        window.activateWindow();
        // Focus, and with it these shortcuts, works only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(&window));

        TableParamsView *view = f.panel.modulesList()->view();
        view->setFocus();
        f.panel.modulesList()->selectRow(0);
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(f.names(), (QStringList{"B", "C"}));
        QCOMPARE(otherRemoved.count(), 0);

        otherList->setFocus();
        QCOMPARE(QApplication::focusWidget(), otherList);
        QTest::keyClick(otherList, Qt::Key_Delete);
        QCOMPARE(otherRemoved.count(), 1);
        QCOMPARE(f.names(), (QStringList{"B", "C"}));

        view->setFocus();
        // B took the place of A in row 0 and is the selected module, so the new one lands in row
        // 1, between B and C.
        chooseTestKind();
        QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(f.names(), (QStringList{"B", "Tst", "C"}));
    }

    // Renaming in the list: the row follows the module; a refused name leaves the old one in the cell.
    void renameInTheList()
    {
        PanelFixture f(true, addThree);
        QAbstractItemModelTester tester(f.panel.modulesList()->model());
        QAbstractItemModel *model = f.panel.modulesList()->model();
        QVERIFY(model->setData(model->index(0, 1), QStringLiteral("First")));
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("First"));
        // Row 1 already has the name B. The refused rename records nothing, which is why the
        // single undo below leads from First straight back to A.
        QVERIFY(!model->setData(model->index(0, 1), QStringLiteral("B")));
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("First"));
        QVERIFY(tracker()->undo());
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("A"));
    }

    // Undo from another page brings "Process Modules" to the front, selects the module and the output row.
    void undoBringsModuleAndOutputBack()
    {
        PanelFixture f(true, addThree);
        f.panel.modulesList()->selectRow(1);
        HLProcChModuleOutputChannelsModel *outputs = f.editor()->outputs->model();
        QVERIFY(outputs->setData(outputs->index(2, 2), QStringLiteral("Y avg")));
        // Moves away from B, so that the undo has to switch the module and not just the output
        // row.
        f.panel.modulesList()->selectRow(0);
        // Drops the pages shown so far; what the list holds afterwards comes from the undo alone.
        f.pages.shown.clear();

        QVERIFY(tracker()->undo());
        QCOMPARE(f.pages.shown, QList<QWidget *>{&f.panel});
        QCOMPARE(f.current(), f.module(1));
        QCOMPARE(f.editor()->outputs->view()->selectedRow(), 2);
        QVERIFY(f.module(1)->channelsSource()->channels().at(2)->customName().isEmpty());
        QVERIFY(tracker()->redo());
        QCOMPARE(f.module(1)->channelsSource()->channels().at(2)->customName(), QStringLiteral("Y avg"));
    }

    // A configuration bound again (an import) drops every editor of the previous one.
    void bindingAgain()
    {
        PanelFixture f(true, addThree);
        f.panel.modulesList()->selectRow(2);
        QCOMPARE(TstModuleEditor::alive(), 2);
        // Binds the same configuration again, now view-only. The editors of rows 0 and 2 both go
        // and a new one is made for row 0, so the count falls from 2 to 1.
        f.pages.setAccMode(&f.g.cfg, ViewOnlyMode());
        QCOMPARE(TstModuleEditor::alive(), 1);
        QCOMPARE(f.current(), f.module(0));
        QVERIFY(!f.editor()->isEditEnabled());
        // This panel was built with edit rights, so its tool bar exists and is hidden, while
        // readOnly expects none at all. The panel is not shown here, so isVisible would be false
        // in either case; isVisibleTo asks about the tool bar itself.
        QVERIFY(!f.panel.toolBar()->toolBar()->isVisibleTo(&f.panel));
        QVERIFY(!f.panel.addModuleAction()->isEnabled());
    }

private:
    // Made in init and reset in cleanup, so the test kind is registered only around a running
    // test.
    std::unique_ptr<KindRegistration> m_kind;
};

AXW_TEST_CLASS(TestProcPanel)

#include "tst_procpanel.moc"
