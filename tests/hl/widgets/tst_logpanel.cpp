/*
 * Tests two helpers around tables: the log panel with its level filter, and the action that copies
 * a table selection to the clipboard. Log entries are written through the shared log and reach the
 * panel's model with a delay, so the tests wait for the row count before they filter or clear. The
 * copy test compares the exact tab and line break layout on the clipboard.
 */
#include "acq/core/acqlog.h"
#include "acq/core/acqlogmodel.h"
#include "hl/widgets/acqlogpanel.h"
#include "hl/widgets/tables/tablecopyaction.h"
#include "tests/common/axwtest.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QStandardItemModel>
#include <QTableView>

class TestLogPanel : public QObject
{
    Q_OBJECT
private slots:
    void levelActionsFilterAndClear()
    {
        Acq::LogPanel panel;
        QCOMPARE(panel.windowTitle(), QStringLiteral("Log"));
        const QList<QAction *> &acts = panel.levelActions();
        // The actions run from the most severe level to the most detailed one; the indexes below
        // rely on this order.
        QCOMPARE(acts.size(), 8);
        QCOMPARE(acts.first()->text(), QStringLiteral("Critical Errors"));
        QCOMPARE(acts.last()->text(), QStringLiteral("Debug 3"));
        QVERIFY(acts.last()->isChecked());

        Acq::Log *log = Acq::Log::instance();
        log->warning(QStringLiteral("w"));
        // The error's code, text and source come back in the error column as "broken (acq: -5)".
        log->error(QStringLiteral("e"), AcqError(-5, QStringLiteral("broken"), QStringLiteral("acq")));
        log->detail(QStringLiteral("d"));
        Acq::LogModel *model = panel.model();
        // Processes events until the three entries have arrived; a direct comparison here could
        // run too early.
        QTRY_VERIFY_WITH_TIMEOUT(model->rowCount() == 3, 60000);

        acts.at(1)->trigger(); // "Errors"
        QCOMPARE(model->logLevel().number, Acq::LogLevel::Error);
        // Of warning, error and detail, the error alone passes this level.
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(model->index(0, Acq::LogModel::TextColumn).data().toString(), QStringLiteral("e"));
        QCOMPARE(model->index(0, Acq::LogModel::ErrorColumn).data().toString(), QStringLiteral("broken (acq: -5)"));
        QVERIFY(acts.at(1)->isChecked());
        QVERIFY(!acts.last()->isChecked());

        acts.at(4)->trigger(); // "Details"
        // The hidden entries come back when the level is widened, so filtering does not discard
        // them.
        QCOMPARE(model->rowCount(), 3);

        panel.clearAction()->trigger();
        QCOMPARE(model->rowCount(), 0);
        // Clearing drops the old entries but the panel keeps listening, and an info entry passes
        // the "Details" level still set.
        log->info(QStringLiteral("after"));
        QTRY_VERIFY_WITH_TIMEOUT(model->rowCount() == 1, 60000);
    }
};

AXW_TEST_CLASS(TestLogPanel)

class TestTableCopyAction : public QObject
{
    Q_OBJECT
private slots:
    void copiesVisibleSelection()
    {
        QStandardItemModel model(4, 3);
        for (int r = 0; r < 4; ++r) {
            // The text names the cell, a letter for the row and a digit for the column: row 1,
            // column 2 is "b2".
            for (int c = 0; c < 3; ++c)
                model.setItem(r, c, new QStandardItem(QStringLiteral("%1%2").arg(QChar('a' + r)).arg(c)));
        }
        QTableView view;
        view.setModel(&model);
        TableCopyAction act(&view);
        QCOMPARE(act.text(), QStringLiteral("&Copy"));
        QCOMPARE(act.shortcut(), QKeySequence(QKeySequence::Copy));

        QClipboard *clipboard = QApplication::clipboard();
        // A known text shows that copying without a selection leaves the clipboard alone and does
        // not empty it.
        clipboard->setText(QStringLiteral("untouched"));
        act.trigger();
        QCOMPARE(clipboard->text(), QStringLiteral("untouched"));

        // Select columns 0-2 of rows 1-3, picked in reverse so that the order comes from sorting.
        QItemSelectionModel *sel = view.selectionModel();
        for (int r = 3; r >= 1; --r) {
            for (int c = 2; c >= 0; --c)
                sel->select(model.index(r, c), QItemSelectionModel::Select);
        }
        act.trigger();
        QCOMPARE(clipboard->text(), QStringLiteral("b0\tb1\tb2\nc0\tc1\tc2\nd0\td1\td2"));

        // Row 2 holds the "c" cells. They and column 1 stay selected while hidden, yet four
        // visible cells remain in the copy.
        view.setRowHidden(2, true);
        view.setColumnHidden(1, true);
        act.trigger();
        QCOMPARE(clipboard->text(), QStringLiteral("b0\tb2\nd0\td2"));
    }
};

AXW_TEST_CLASS(TestTableCopyAction)
#include "tst_logpanel.moc"
