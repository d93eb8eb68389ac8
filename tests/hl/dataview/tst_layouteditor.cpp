/*
 * Checks the dialog that offers new visual elements and the grid editor of a page's layout. The
 * dialog tests depend on stored UI state, which is cleared before each test so that a remembered
 * choice or size cannot leak in. The editor tests build a panel, edit through the table model or
 * the actions, then compare the model, the layout, the selection and the undo history with each
 * other. Where an action opens a modal dialog, its answer must be set up with whenModal before the
 * action is triggered.
 */
#include "hl/dataview/editors/hldataviewaddvisualelementdialog.h"
#include "hl/dataview/editors/hldataviewelementconfigwidget.h"
#include "hl/dataview/editors/hldataviewlayoutconfigwidget.h"
#include "hl/dataview/editors/hldataviewlayoutelementsmodel.h"
#include "hl/dataview/editors/hldataviewlayoutops.h"
#include "hl/dataview/editors/hldataviewpageconfigwidget.h"
#include "hl/dataview/editors/hldataviewpageslistconfigwidget.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestmodal.h"
#include "tests/hl/dataview/dataviewedittestfixture.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>

using namespace DataviewEditTest;
using Model = HLDataviewLayoutElementsModel;

namespace {
// Keeps the row order, since the tests compare the offered kinds as a whole list.
QStringList listTexts(const QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// Gives one text for each column, also for a row that does not exist: table() passes -1 just to
// count the columns.
QStringList rowTexts(const QAbstractItemModel *model, int row)
{
    QStringList texts;
    for (int column = 0; column < model->columnCount(); ++column)
        texts << model->index(row, column).data().toString();
    return texts;
}

// Follows the order of the list, not the grid cells, so a move up or down shows here although no
// cell changes.
QStringList names(const HLConfigDataviewLayout *layout)
{
    QStringList list;
    for (const HLConfigDataviewLayoutElement *e : layout->elements())
        list << e->name();
    return list;
}

// Page and group dialogs keep their state in separate groups, so both have to be cleared; what is
// left in either would decide the first selection and size of a later dialog.
void clearDialogState()
{
    for (const char *group : {"HLDataviewAddVisualElementDialog", "HLDataviewAddVisualPanelElementDialog"})
        HLUiStateWidgetSettings(group).settings()->remove(QString());
}

// The fixture's first page starts with the time control panel at index 0 and the time graph at
// index 1. The tests below use these indexes directly.
HLConfigDataviewLayout *mainLayout(Fixture &f)
{
    return f.dataview()->windows().first()->pages().first()->layout();
}
} // namespace

class TestAddElementDialog : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and before each data row, so no test sees the
    // choice or size another one stored.
    void init() { clearDialogState(); }

    // The kinds a layout may take, in registry order; the fixed time control panel never.
    void offeredKinds_data()
    {
        QTest::addColumn<bool>("pageLayout");
        QTest::addColumn<QStringList>("kinds");
        // The two lists have no kind in common: a page takes groups, panels and graphs, a group
        // layout takes the small elements.
        QTest::newRow("page") << true
                              << QStringList{"Elements group", "Numerical indicators panel", "Time graph",
                                             "Spectrum graph"};
        QTest::newRow("group") << false
                               << QStringList{"Text label", "Numerical indicator", "LED indicator", "Switch",
                                              "Push button"};
    }
    void offeredKinds()
    {
        QFETCH(bool, pageLayout);
        QFETCH(QStringList, kinds);
        HLDataviewAddVisualElementDialog dialog(nullptr, pageLayout);
        QCOMPARE(dialog.windowTitle(), QString("Visual Element Addition"));
        QCOMPARE(listTexts(dialog.typeList()), kinds);
        // With nothing stored the first row is selected, so there is a current kind to describe
        // and OK is enabled from the start.
        QCOMPARE(dialog.currentPlugin()->displayName(), kinds.first());
        QCOMPARE(dialog.descriptionView()->toPlainText(), dialog.currentPlugin()->description());
        QVERIFY(dialog.buttonBox()->button(QDialogButtonBox::Ok)->isEnabled());
    }

    // The last choice and the size are kept, apart for page and group layouts, also after Cancel.
    void remembersChoiceAndSize()
    {
        {
            // Each dialog lives in a block of its own and is destroyed before the next one is
            // built, so what it stores is there to be read.
            HLDataviewAddVisualElementDialog dialog(nullptr, true);
            QCOMPARE(dialog.size(), QSize(600, 400));
            dialog.typeList()->setCurrentRow(3);
            QCOMPARE(dialog.descriptionView()->toPlainText(), QString("Display spectrum amplitudes on plot"));
            dialog.resize(700, 500);
            dialog.reject();
        }
        {
            // Still at the first kind and 600 x 400, although the page dialog has just stored row
            // 3 and 700 x 500. This dialog is neither accepted nor rejected, so its choice has to
            // be kept without a button being pressed.
            HLDataviewAddVisualElementDialog dialog(nullptr, false);
            QCOMPARE(dialog.currentPlugin()->displayName(), QString("Text label"));
            QCOMPARE(dialog.size(), QSize(600, 400));
            dialog.typeList()->setCurrentRow(2);
        }
        // Row 3 of the page list is the spectrum graph and row 2 of the group list is the LED
        // indicator; each dialog gets back its own choice.
        HLDataviewAddVisualElementDialog page(nullptr, true);
        QCOMPARE(page.currentPlugin()->displayName(), QString("Spectrum graph"));
        QCOMPARE(page.size(), QSize(700, 500));
        HLDataviewAddVisualElementDialog group(nullptr, false);
        QCOMPARE(group.currentPlugin()->displayName(), QString("LED indicator"));

        // A stored kind no longer offered selects the first row.
        HLUiStateWidgetSettings("HLDataviewAddVisualElementDialog").setValue(HLUiStateKeys::lastSelected(), "Gone");
        HLDataviewAddVisualElementDialog gone(nullptr, true);
        QCOMPARE(gone.typeList()->currentRow(), 0);
    }

    void doubleClickAccepts()
    {
        HLDataviewAddVisualElementDialog dialog(nullptr, true);
        dialog.show();
        // The item's rectangle and the mouse events need a window that is on the screen and laid
        // out.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QListWidget *list = dialog.typeList();
        const QRect rect = list->visualItemRect(list->item(2));
        // A Qt item view takes a double click as such only on the item pressed before, so a plain
        // click on the same item comes first. The events go to the viewport because visualItemRect
        // is in its coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.currentPlugin()->typeId(), QString("TimeGraph"));
    }
};

// The panel holds the pages list, the page's grid and the settings of the selected element.
// Several tests therefore check the layout and also that elementConfig() follows the grid's
// selection.
class TestLayoutEditor : public QObject
{
    Q_OBJECT
private slots:
    void init() { clearDialogState(); }

    // The cells show rows and columns from 1 and a span of 0 as "Up to end"; an element whose kind is unknown
    // reads "Unknown" in red. The spin boxes get their limits from the cells.
    void table()
    {
        // A third element is put in directly, past the tracker, so it leaves no history entry.
        PanelFixture f(true, [](PanelFixture &fixture) {
            auto lost = std::make_unique<HLConfigDataviewLayoutElement>(mainLayout(fixture), QString());
            AcqError err;
            // The stored row counts from 0, so 3 is shown as "4" below. Column and spans are left
            // out and show as "1". The type key matches no registered kind, yet the element is
            // still loaded with its name and cell.
            lost->load(AxwTest::parseJson(R"({"Name": "Lost", "Row": 3, "Widget": {"TypeKey": "gone"}})"), err);
            mainLayout(fixture)->elementList().insert(std::move(lost), err);
        });
        const QAbstractItemModel *model = f.panel.pageConfig()->layoutEditor()->model();
        QCOMPARE(rowTexts(model, -1).size(), 6);
        QStringList headers;
        for (int column = 0; column < model->columnCount(); ++column)
            headers << model->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{"Name", "Type", "Row", "Column", "Width", "Height"}));
        QCOMPARE(rowTexts(model, 0),
                 (QStringList{"Time control panel", "Time control panel", "1", "1", "Up to end", "1"}));
        QCOMPARE(rowTexts(model, 1), (QStringList{"Time graph", "Time graph", "2", "1", "1", "1"}));
        QCOMPARE(rowTexts(model, 2), (QStringList{"Lost", "Unknown", "4", "1", "1", "1"}));
        // The unknown kind alone gets a colour from the model. For a known one the role is
        // invalid, which leaves the colour to the view.
        QCOMPARE(model->index(2, Model::ColType).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
        QVERIFY(!model->index(1, Model::ColType).data(Qt::ForegroundRole).isValid());
        // The kind is fixed when an element is made, so this column takes no edit even while the
        // panel is editable.
        QVERIFY(!(model->flags(model->index(1, Model::ColType)) & Qt::ItemIsEditable));

        // A width may go down to 0, with "Up to end" shown in its place, while a row starts at 1
        // and has no such text. The roles are written here as offsets from Qt::UserRole, so
        // renumbering them in the model means changing them here too.
        const QModelIndex width = model->index(0, Model::ColWidth);
        QCOMPARE(width.data(Qt::EditRole).toInt(), 0);
        QCOMPARE(width.data(Qt::UserRole + 3).toInt(), 0);
        QCOMPARE(width.data(Qt::UserRole + 4).toString(), QString("Up to end"));
        QCOMPARE(width.data(Qt::UserRole + 2).toInt(), 100);
        const QModelIndex row = model->index(0, Model::ColRow);
        QCOMPARE(row.data(Qt::UserRole + 3).toInt(), 1);
        QVERIFY(row.data(Qt::UserRole + 4).toString().isEmpty());
    }

    // A committed cell is an operation; the model follows every change of the layout, undo and redo included.
    void cellEditsAndFollowing()
    {
        PanelFixture f;
        HLConfigDataviewLayout *layout = mainLayout(f);
        QAbstractItemModel *model = f.panel.pageConfig()->layoutEditor()->model();
        // Listens to the model's signals and checks its indexes and counts after each change
        // below. An insert, move or removal announced wrongly fails the test through Qt Test.
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        HLConfigDataviewLayoutElement *graph = layout->elements().at(1);

        // The cell takes the number the user sees, counted from 1: 6 is stored as row 5.
        QVERIFY(model->setData(model->index(1, Model::ColRow), 6));
        QCOMPARE(graph->cellPosition().row(), 5);
        QCOMPARE(tracker()->undoAction()->text(),
                 QString("Undo: Change visual element 'Time graph' row from '2' to '6'"));
        // Setting the same value again succeeds but records nothing, so a true result means
        // accepted, not changed.
        QVERIFY(model->setData(model->index(1, Model::ColRow), 6));
        QCOMPARE(tracker()->historySize(), 1);
        QVERIFY(model->setData(model->index(1, Model::ColHeight), 0));
        QCOMPARE(model->index(1, Model::ColHeight).data().toString(), QString("Up to end"));
        QCOMPARE(tracker()->undoAction()->text(),
                 QString("Undo: Change visual element 'Time graph' row span from '1' to 'Up to end'"));
        QVERIFY(model->setData(model->index(1, Model::ColColumn), 3));
        // Spans are not shifted the way rows and columns are: 2 means two columns, while column 3
        // above is stored as 2.
        QVERIFY(model->setData(model->index(1, Model::ColWidth), 2));
        QVERIFY(model->setData(model->index(1, Model::ColName), "Graph"));
        QCOMPARE(rowTexts(model, 1), (QStringList{"Graph", "Time graph", "6", "3", "2", "Up to end"}));

        // Changes the list from outside the editor. The addition puts the new graph in front, the
        // move leaves the time control panel first again, and the removal takes that panel out:
        // the operation allows it, the block in actionsState belongs to the editor.
        QVERIFY(tracker()->execute(new HLDataviewOpLayoutAddElement(layout, kind("SpectrumGraph"), 0)));
        QVERIFY(tracker()->execute(new HLDataviewOpLayoutMoveElement(layout->elements().first(), 2)));
        QVERIFY(tracker()->execute(new HLDataviewOpLayoutRemoveElement(layout->elements().first())));
        // Read once before the loop, giving one undo for each recorded entry. The model is
        // compared before each undo, and the check after the loop covers the state the fixture
        // started with.
        const int steps = tracker()->historySize();
        for (int step = 0; step < steps; ++step) {
            QCOMPARE(rowTexts(model, 0).first(), layout->elements().first()->name());
            QCOMPARE(model->rowCount(), layout->elements().size());
            QVERIFY(tracker()->undo());
        }
        QCOMPARE(rowTexts(model, 1), (QStringList{"Time graph", "Time graph", "2", "1", "1", "1"}));
    }

    // Remove is disabled for the time control panel; move up and down only within the list.
    void actionsState()
    {
        PanelFixture f;
        HLDataviewLayoutConfigWidget *editor = f.panel.pageConfig()->layoutEditor();
        HLConfigDataviewLayout *layout = mainLayout(f);
        QCOMPARE(editor->actions(), (QList<QAction *>{editor->addElementAction(), editor->removeElementAction(),
                                                      editor->moveUpAction(), editor->moveDownAction()}));
        QCOMPARE(editor->addElementAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
        QCOMPARE(editor->removeElementAction()->shortcut(), QKeySequence(Qt::Key_Delete));
        // The first element is current without any selection being made. It is the time control
        // panel, and it is at the top, so both remove and move up start disabled.
        QCOMPARE(editor->currentElement(), layout->elements().first());
        QVERIFY(editor->addElementAction()->isEnabled());
        QVERIFY(!editor->removeElementAction()->isEnabled());
        QVERIFY(!editor->moveUpAction()->isEnabled());
        QVERIFY(editor->moveDownAction()->isEnabled());
        // Triggering a disabled QAction does nothing, so no entry appears.
        editor->removeElementAction()->trigger();
        QCOMPARE(tracker()->historySize(), 0);

        editor->selectElement(layout->elements().at(1));
        QVERIFY(editor->removeElementAction()->isEnabled());
        QVERIFY(!editor->moveDownAction()->isEnabled());
        // Called directly, past the disabled action: the method itself has to stop at the end of
        // the list.
        editor->moveElementDown();
        QCOMPARE(tracker()->historySize(), 0);
        // A moved element stays selected.
        editor->moveUpAction()->trigger();
        QCOMPARE(names(layout), (QStringList{"Time graph", "Time control panel"}));
        QCOMPARE(editor->currentElement(), layout->elements().first());
        // The settings beside the grid must show the same element after the move as before it.
        QCOMPARE(f.panel.elementConfig()->element(), layout->elements().first());
        // The graph was current at index 0. The time control panel takes its place there, becomes
        // current and is shown in the settings.
        editor->removeElementAction()->trigger();
        QCOMPARE(names(layout), QStringList{"Time control panel"});
        QCOMPARE(editor->currentElement(), layout->elements().first());
        QCOMPARE(f.panel.elementConfig()->element(), layout->elements().first());
    }

    // The dialog's kind is appended to the grid and selected; Cancel adds nothing.
    void addThroughTheDialog()
    {
        PanelFixture f;
        HLDataviewLayoutConfigWidget *editor = f.panel.pageConfig()->layoutEditor();
        HLConfigDataviewLayout *layout = mainLayout(f);
        // The answer is prepared first because trigger() comes back only after the modal dialog
        // has been closed.
        whenModal([](QDialog *dialog) { dialog->reject(); });
        editor->addElementAction()->trigger();
        QCOMPARE(tracker()->historySize(), 0);

        whenModal([](QDialog *dialog) {
            // Row 3 of the kinds offered for a page is the spectrum graph; see offeredKinds_data.
            static_cast<HLDataviewAddVisualElementDialog *>(dialog)->typeList()->setCurrentRow(3);
            dialog->accept();
        });
        editor->addElementAction()->trigger();
        QCOMPARE(names(layout), (QStringList{"Time control panel", "Time graph", "Spectrum graph"}));
        QCOMPARE(tracker()->undoAction()->text(), QString("Undo: New element addtion 'Spectrum graph' to page "
                                                          "'Main Page' of dataview window 'Main Window'"));
        // Grid and settings both go to the new element, so the user can edit it at once.
        QCOMPARE(editor->currentElement(), layout->elements().last());
        QCOMPARE(f.panel.elementConfig()->element(), layout->elements().last());
    }

    // Without editing no cell takes an edit and no action acts, in a page's grid and in a group element's.
    void readOnly()
    {
        PanelFixture f(false);
        HLConfigDataviewLayout *layout = mainLayout(f);
        // The second editor gets the same layout as the panel, so one set of rows and indexes
        // serves both rounds of the loop.
        HLDataviewLayoutConfigWidget nested;
        nested.init(false, false);
        nested.setLayout(layout);
        for (HLDataviewLayoutConfigWidget *editor : {f.panel.pageConfig()->layoutEditor(), &nested}) {
            QAbstractItemModel *model = editor->model();
            // Row 1 is the time graph, whose name and cells can be edited in an editable panel. A
            // refusal here therefore comes from the read-only mode and not from the element.
            for (int column = 0; column < model->columnCount(); ++column)
                QVERIFY(!(model->flags(model->index(1, column)) & Qt::ItemIsEditable));
            // setData has to refuse by itself, since a caller need not look at the flags first.
            QVERIFY(!model->setData(model->index(1, Model::ColName), "x"));
            QVERIFY(!model->setData(model->index(1, Model::ColRow), 5));
            // The time graph could be removed or moved up if editing were allowed. No answer is
            // prepared for the add dialog, so it must not open at all.
            editor->selectElement(layout->elements().at(1));
            for (QAction *action : editor->actions())
                action->trigger();
            // The action is not even attached to the view, so Del has nothing to trigger there.
            QVERIFY(!editor->view()->actions().contains(editor->removeElementAction()));
        }
        QCOMPARE(tracker()->historySize(), 0);
        QCOMPARE(names(layout), (QStringList{"Time control panel", "Time graph"}));
        QVERIFY(!f.panel.pageConfig()->isEnabled());
    }

    // "Ctrl+A" and "Del" act in the list that holds the focus: the grid or the pages list.
    void shortcutsFollowTheFocus()
    {
        PanelFixture f;
        f.panel.show();
        f.panel.activateWindow();
        // Focus and shortcuts work only in an active window, so the keys are sent after the panel
        // has become one.
        QVERIFY(QTest::qWaitForWindowActive(&f.panel));
        HLConfigDataviewLayout *layout = mainLayout(f);
        HLDataviewLayoutConfigWidget *editor = f.panel.pageConfig()->layoutEditor();
        // Selecting an element also gives the grid the focus, which the Del key below depends on.
        editor->selectElement(layout->elements().at(1));
        QCOMPARE(QApplication::focusWidget(), editor->view());

        QTest::keyClick(editor->view(), Qt::Key_Delete);
        QCOMPARE(names(layout), QStringList{"Time control panel"});
        TableParamsView *pages = f.panel.pagesList()->view();
        // Both lists use the same keys, so the focus alone decides: Ctrl+A now adds a page and
        // leaves the grid as it is.
        pages->setFocus();
        QTest::keyClick(pages, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(titles(f.dataview()->windows().first()), (QStringList{"Main Page", "Page"}));
        // One entry for the removed graph and one for the added page.
        QCOMPARE(tracker()->historySize(), 2);

        editor->view()->setFocus();
        // Rejecting the dialog leaves nothing behind in the layout, so the flag is the proof that
        // it opened. The cast makes sure that it was the element dialog.
        bool asked = false;
        whenModal([&asked](QDialog *dialog) {
            asked = qobject_cast<HLDataviewAddVisualElementDialog *>(dialog) != nullptr;
            dialog->reject();
        });
        QTest::keyClick(editor->view(), Qt::Key_A, Qt::ControlModifier);
        QVERIFY(asked);
    }
};

AXW_TEST_CLASS(TestAddElementDialog)
AXW_TEST_CLASS(TestLayoutEditor)

#include "tst_layouteditor.moc"
