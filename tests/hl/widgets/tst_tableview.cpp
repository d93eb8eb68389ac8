/*
 * Exercises a table view bound to a parameter model: column widths, copying, selection after row
 * changes, height, automatic scrolling and saved column widths. Most tests bind the model first,
 * switch on one optional behaviour, then change rows through the model and read the result back
 * from the view. The view reacts to the model's change notifications, so the tests do not tell it
 * about new or removed rows. The copy test goes through the application clipboard, which is shared
 * by the whole process.
 */
#include "tests/common/axwtest.h"
#include "tests/hl/widgets/widgetstesthelpers.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/tables/tableautoscroller.h"
#include "hl/widgets/tables/tableheightupdater.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>

namespace {
// Takes the first action attached to the widget, or null if there is none, so it finds the copy
// action as long as that was added first.
QAction *copyAction(QWidget *view)
{
    const QList<QAction *> actions = view->actions();
    return actions.isEmpty() ? nullptr : actions.first();
}
} // namespace

class TestTableParamsView : public QObject
{
    Q_OBJECT
private slots:
    void bindingSetsWidthsAndCopiesVisibleCells()
    {
        NamedRowsModel model(4);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        TableParamsView view;
        view.setParamsModel(&model);
        QCOMPARE(view.model(), &model);
        QCOMPARE(view.columnWidth(1), 77);
        // A default width narrower than the column's title (a translation, say) widens to show the title whole.
        {
            NamedRowsModel narrow(1);
            narrow.addParam(new NamedRowIndexParam(10));
            TableParamsView other;
            other.setParamsModel(&narrow);
            // Makes sure the title really needs more than the 10 pixels asked for; otherwise the
            // next comparison would not prove any widening.
            QVERIFY(other.horizontalHeader()->sectionSizeHint(2) > 10);
            QCOMPARE(other.columnWidth(2), other.horizontalHeader()->sectionSizeHint(2));
            QCOMPARE(other.columnWidth(1), 77);
        }
        view.addCopyAction();
        QAction *copy = copyAction(&view);
        QVERIFY(copy);
        QCOMPARE(copy->shortcut(), QKeySequence(QKeySequence::Copy));
        QCOMPARE(copy->shortcutContext(), Qt::WidgetShortcut);

        // Selects rows 1 to 2 across both columns. Cells of a row are joined by tabs and rows by
        // line feeds, with no line feed after the last row.
        view.selectionModel()->select(QItemSelection(model.index(1, 0), model.index(2, 1)),
                                      QItemSelectionModel::Select);
        copy->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("r1\t2\nr2\t2"));

        // Hidden rows and columns are left out wherever they stand.
        view.selectionModel()->select(QItemSelection(model.index(0, 0), model.index(3, 1)),
                                      QItemSelectionModel::Select);
        // The selection now spans all four rows and both columns. Hiding row 1 and column 1 leaves
        // the names of rows 0, 2 and 3, with no empty lines or stray tabs in their place.
        view.setRowHidden(1, true);
        view.setColumnHidden(1, true);
        copy->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("r0\nr2\nr3"));
    }

    void selectionFollowsRowChanges_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("selected");
        // Every case starts with three rows and row 2 selected. An inserted row takes the
        // selection: the old row moves on to 3, yet 1 is expected.
        QTest::newRow("insert at 1") << "insert1" << 1;
        QTest::newRow("remove last") << "removeLast" << 1;
        // The old selection slides from 2 to 1, which is also the place of the removed row, so
        // both readings give 1.
        QTest::newRow("remove middle") << "remove1" << 1;
        // The selection goes to where the moved row lands. The row selected before ends up at 1,
        // but 2 is expected.
        QTest::newRow("move 0 below 2") << "move0to2" << 2;
        QTest::newRow("move 2 to 0") << "move2to0" << 0;
        QTest::newRow("reset") << "reset" << 0;
    }
    void selectionFollowsRowChanges()
    {
        QFETCH(QString, change);
        QFETCH(int, selected);
        NamedRowsModel model(3);
        TableParamsView view;
        view.setParamsModel(&model);
        // Following is opt-in and is switched on before the change under test, with the starting
        // selection made afterwards.
        view.enableRowChangeSelect();
        view.selectRow(2);
        if (change == QLatin1String("insert1"))
            model.insertAt(1, QStringLiteral("new"));
        else if (change == QLatin1String("removeLast"))
            model.removeItemAt(2);
        else if (change == QLatin1String("remove1"))
            model.removeItemAt(1);
        else if (change == QLatin1String("move0to2"))
            model.moveItem(0, 2);
        else if (change == QLatin1String("move2to0"))
            model.moveItem(2, 0);
        else
            model.resetItems(QList<NamedRow *>(model.items));
        QCOMPARE(view.selectedRow(), selected);
    }

    void removingAllRowsSelectsNothing()
    {
        NamedRowsModel model(2);
        TableParamsView view;
        view.setParamsModel(&model);
        view.enableRowChangeSelect();
        view.selectRow(0);
        model.removeItemAt(0);
        // The remaining row moves up to index 0 and is selected. Once it is removed as well, no
        // index is valid and selectedRow() answers -1.
        QCOMPARE(view.selectedRow(), 0);
        view.clearSelection();
        model.removeItemAt(0);
        QCOMPARE(view.selectedRow(), -1);
    }

    void heightFollowsRows()
    {
        NamedRowsModel model;
        TableParamsView view;
        view.setParamsModel(&model);
        view.enableHeightUpdate(TableHeightUpdater::FixMinimumHeight);
        // A second call does not replace the updater's settings: the flags from the first call
        // remain in force.
        view.enableHeightUpdate(TableHeightUpdater::ResizeRows);
        QCOMPARE(view.heightUpdater()->flags(), int(TableHeightUpdater::FixMinimumHeight));
        const int header = view.horizontalHeader()->height();
        // With no rows, the height is the header plus 2 pixels. With a 24 pixel header and two
        // rows of 30, it becomes 24 + 30 + 30 + 2 = 86.
        QCOMPARE(view.maximumHeight(), header + 2);
        // The spy starts after the empty height has been applied, so it counts one change for each
        // of the two added rows.
        QSignalSpy changed(view.heightUpdater(), &TableHeightUpdater::heightChanged);
        model.add(QStringLiteral("a"));
        model.add(QStringLiteral("b"));
        QCOMPARE(view.maximumHeight(), header + view.rowHeight(0) + view.rowHeight(1) + 2);
        QCOMPARE(view.minimumHeight(), view.maximumHeight());
        QCOMPARE(view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(changed.size(), 2);
    }

    void autoScrollOnlyFromTheBottom()
    {
        NamedRowsModel model(50);
        TableParamsView view;
        view.resize(200, 150);
        view.setParamsModel(&model);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.enableAutoScroll();
        QScrollBar *bar = view.verticalScrollBar();
        // Without a scroll range, top and bottom would be the same position and the test would
        // prove nothing.
        QVERIFY(bar->maximum() > 0);
        // A user reading further up must not be pulled away, so a row added while the bar is at
        // the top leaves it at 0.
        bar->setValue(0);
        model.add(QStringLiteral("x"));
        QCOMPARE(bar->value(), 0);
        // From the bottom, the view follows the new row. The range grows and the scrolling may
        // come later through the event loop, hence the polling.
        view.scrollToBottom();
        model.add(QStringLiteral("y"));
        QTRY_COMPARE_WITH_TIMEOUT(bar->value(), bar->maximum(), 60000);
        QVERIFY(view.visualRect(model.index(model.rowCount() - 1, 0)).isValid());
    }

    void readOnlyAndHeaderPersistence()
    {
        NamedRowsModel model(1);
        TableParamsView view;
        view.setReadOnly(true);
        QCOMPARE(view.editTriggers(), QAbstractItemView::NoEditTriggers);
        view.setReadOnly(false);
        QCOMPARE(int(view.editTriggers()), 26);
        QSettings settings(AxwTest::tempDir() + QStringLiteral("/view.ini"), QSettings::IniFormat);
        view.saveState(&settings, QStringLiteral("V")); // no model yet: nothing
        QVERIFY(settings.allKeys().isEmpty());
        view.setParamsModel(&model);
        view.setColumnWidth(0, 211);
        {
            // The inner block ends the life of this settings object before another is opened under
            // the same name, so the width has to survive outside the object.
            HLUiStateWidgetSettings state(QStringLiteral("TestView"));
            HLUiStateHelpers::saveTableView(&view, state, QStringLiteral("V"));
        }
        TableParamsView other;
        // The model is bound before restoring, because binding creates the columns and sets their
        // default widths, which would otherwise override the restored ones.
        other.setParamsModel(&model);
        {
            HLUiStateWidgetSettings state(QStringLiteral("TestView"));
            // The "V" passed when saving is the prefix of the stored key, and the count matches
            // the model's two columns.
            QCOMPARE(state.value(QStringLiteral("VColumnCnt")).toInt(), 2);
            HLUiStateHelpers::restoreTableView(&other, state, QStringLiteral("V"));
        }
        QCOMPARE(other.columnWidth(0), 211);
    }
};

AXW_TEST_CLASS(TestTableParamsView)
#include "tst_tableview.moc"
