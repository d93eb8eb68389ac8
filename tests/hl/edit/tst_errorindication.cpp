/*
 * Sends errors through HLErrorIndication objects and checks how the attached listeners react:
 * message boxes, a list of new and viewed records, and a dialog that shows the records as a table.
 * Each test builds its own indication and attaches the listener before the first error. The dialog
 * tests follow an error from the indication through the view controller to the table model, then
 * close the dialog and run its deferred delete. The message box test also pushes a window on the
 * shared main window tracker and pops it again.
 */
#include "hl/core/hlerrorindication.h"
#include "hl/edit/hlbgerrorrecordstracker.h"
#include "hl/edit/hlbgerrorsmodel.h"
#include "hl/edit/hlbgerrorsviewctl.h"
#include "hl/edit/hlbgerrorsviewdialog.h"
#include "hl/edit/hlerrormsgboxindicator.h"
#include "hl/edit/hlmainwindowtracker.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestmessagebox.h"

#include <QFont>
#include <QSignalSpy>
#include <QTableView>
#include <QTextDocument>
#include <QThread>

using ErrPtr = QSharedPointer<const HLErrorDescription>;

namespace {
// The error parts are joined behind the message for display, so makeError("second") appears in the
// view as "second. Disk full!".
ErrPtr makeError(const QString &msg, int code = -5)
{
    return ErrPtr::create(
        msg, AcqError(code, QStringList{QStringLiteral("Disk"), QStringLiteral("full")}, QStringLiteral("HL")));
}
// The text a tool tip shows: markup when Qt takes it for markup, else the text itself.
QString shownToolTip(const QString &tip)
{
    QTextDocument doc;
    // Makes the comparison independent of whether the model returns escaped markup or bare text,
    // since both end as the text the user reads.
    if (Qt::mightBeRichText(tip))
        doc.setHtml(tip);
    else
        doc.setPlainText(tip);
    return doc.toPlainText();
}

// A dialog that deletes itself on close goes through a deferred delete, which the test runs itself.
bool closedAndDeleted(const QPointer<HLBgErrorsViewDialog> &dialog)
{
    // A null receiver delivers the pending deletes of all objects in this thread. Without the call
    // the delete would wait for the event loop, and the QPointer would still be set right after
    // close().
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return dialog.isNull();
}
} // namespace

class TestHLErrorIndication : public QObject
{
    Q_OBJECT
private slots:
    void messageBoxes()
    {
        HLErrorIndication indication;
        HLErrorMsgBoxIndicator indicator({&indication});
        QWidget top;
        // The pushed window is expected as the parent of the first box, so it must be pushed
        // before the first error.
        HLMainWindowTracker::instance()->pushWindow(&top);
        MessageBoxAnswerer answerer;

        indication.showErrorMsg(QStringLiteral("Cannot save"), AcqError(-5, QStringList{"Disk", "full"}, "HL"));
        indicator.showErrorMsg(QStringLiteral("Just a message"), AcqError::success());
        indicator.showCaptionError(QStringLiteral("Text"), QStringLiteral("Caption"));
        HLMainWindowTracker::instance()->popWindow(&top);
        // Emitted in another thread, the error arrives queued.
        QThread *worker = QThread::create([&indication] {
            indication.showErrorMsg(QString(), AcqError(-1, QStringLiteral("Far away"), QStringLiteral("HL")));
        });
        worker->start();
        // wait() blocks this thread, so the queued error cannot be handled yet. It also guarantees
        // that the thread has finished before it is deleted.
        worker->wait();
        delete worker;
        // One error through the indication, two direct calls and one from the worker make four
        // boxes. The waiting macro runs the event loop, which delivers the queued one.
        QTRY_VERIFY_WITH_TIMEOUT(answerer.boxes.size() == 4, 60000);

        QCOMPARE(answerer.boxes.at(0).title, QStringLiteral("Error"));
        QCOMPARE(answerer.boxes.at(0).text, QStringLiteral("Cannot save. Disk full!"));
        QCOMPARE(answerer.boxes.at(0).icon, QMessageBox::Critical);
        QCOMPARE(answerer.boxes.at(0).parent, &top);
        QCOMPARE(answerer.boxes.at(0).buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(answerer.boxes.at(1).title, QStringLiteral("Error"));
        QCOMPARE(answerer.boxes.at(1).text, QStringLiteral("Just a message"));
        QCOMPARE(answerer.boxes.at(2).title, QStringLiteral("Caption"));
        QCOMPARE(answerer.boxes.at(3).text, QStringLiteral("Far away"));
        // The window was popped before the worker started, so this box has no parent.
        QCOMPARE(answerer.boxes.at(3).parent, nullptr);
    }

    void recordsTracker()
    {
        // All four signals write into one list, so the comparisons check their order as well as
        // their number.
        QStringList order;
        HLErrorIndication indication;
        HLBgErrorRecordsTracker tracker({&indication});
        connect(&tracker, &HLBgErrorRecordsTracker::errorsCountChanged, [&] { order << "count"; });
        connect(&tracker, &HLBgErrorRecordsTracker::newErrorsCountChanged, [&] { order << "new"; });
        connect(&tracker, &HLBgErrorRecordsTracker::newErrorOccured,
                [&](HLBgErrorRecord *r) { order << "occured " + r->description->message(); });
        connect(&tracker, &HLBgErrorRecordsTracker::errorsCleared, [&] { order << "cleared"; });

        const QDateTime before = QDateTime::currentDateTime();
        indication.showError(makeError("one"));
        QCOMPARE(order, (QStringList{"count", "new", "occured one"}));
        QVERIFY(tracker.newRecords().first()->isNew);
        // One second of slack accepts a record time that was cut to whole seconds.
        QVERIFY(tracker.newRecords().first()->time >= before.addSecs(-1));

        order.clear();
        tracker.setErrorsViewed();
        // The second call finds no new records left, so a single "new" is expected from both
        // calls.
        tracker.setErrorsViewed();
        QCOMPARE(order, QStringList{"new"});
        QCOMPARE(tracker.viewedRecords().size(), 1);
        QVERIFY(!tracker.viewedRecords().first()->isNew);

        order.clear();
        tracker.clearErrors();
        // The only record was already viewed, so the new count stays at 0 and its signal is absent
        // here.
        QCOMPARE(order, (QStringList{"count", "cleared"}));
        order.clear();
        tracker.clearErrors();
        // Clearing an empty list still reports "cleared", but no count change.
        QCOMPARE(order, QStringList{"cleared"});
        QCOMPARE(tracker.errorsCount(), 0);
    }

    // The view opens once; new rows are bold and come after the viewed ones; closing marks them seen.
    void viewOpensOnceAndMarksNewRows()
    {
        HLErrorIndication indication;
        HLBgErrorsViewCtl ctl({&indication});
        QSignalSpy newCount(&ctl, &HLBgErrorsViewCtl::newErrorsCountChanged);
        QSignalSpy count(&ctl, &HLBgErrorsViewCtl::errorsCountChanged);

        indication.showError(makeError("first"));
        // The QPointer becomes null when the dialog is destroyed, which is what closedAndDeleted()
        // looks for.
        QPointer<HLBgErrorsViewDialog> dialog = ctl.dialog();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Errors View"));
        indication.showError(makeError("second"));
        QCOMPARE(ctl.dialog(), dialog.data());
        QCOMPARE(ctl.errorsCount(), 2);

        HLBgErrorsModel *model = dialog->model();
        QCOMPARE(dialog->errorsTable()->model(), model);
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Occurence time"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Error description"));
        QCOMPARE(model->index(1, 1).data().toString(), QStringLiteral("second. Disk full!"));
        QCOMPARE(shownToolTip(model->index(1, 1).data(Qt::ToolTipRole).toString()),
                 QStringLiteral("second. Disk full!"));
        const QDateTime time = model->record(0)->time;
        QCOMPARE(model->index(0, 0).data().toString(), time.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
        // 75 is QFont::Bold on the weight scale that ends at 99.
        QCOMPARE(model->index(1, 0).data(Qt::FontRole).value<QFont>().weight(), 75);

        newCount.clear();
        dialog->close();
        QVERIFY(closedAndDeleted(dialog));
        // Two records turn from new to viewed on this close, yet the signal comes once, not once
        // per record.
        QCOMPARE(newCount.count(), 1);

        // The next error opens a new view: the old rows first in normal weight, then the new one in bold.
        indication.showError(makeError("third"));
        dialog = ctl.dialog();
        QVERIFY(dialog);
        // The model is fetched again from the new dialog, because the earlier pointer came from
        // the one just deleted.
        model = dialog->model();
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("first. Disk full!"));
        // An invalid variant leaves the row in the table's own font.
        QVERIFY(!model->index(0, 0).data(Qt::FontRole).isValid());
        QVERIFY(model->index(2, 1).data(Qt::FontRole).isValid());

        count.clear();
        ctl.clearErrors();
        // The open view follows the clearing: its three rows go at once, with one count signal for
        // all of them.
        QCOMPARE(model->rowCount(), 0);
        QCOMPARE(count.count(), 1);
        QCOMPARE(ctl.errorsCount(), 0);

        // Closing with no new records emits nothing.
        newCount.clear();
        dialog->close();
        QVERIFY(closedAndDeleted(dialog));
        QCOMPARE(newCount.count(), 0);
    }

    // A row added to an open view takes the height of its own text, the rows before keep theirs.
    void newRowsFitTheirText()
    {
        HLErrorIndication indication;
        HLBgErrorsViewCtl ctl({&indication});
        indication.showError(makeError("first"));
        QPointer<HLBgErrorsViewDialog> dialog = ctl.dialog();
        QVERIFY(dialog);
        for (int i = 0; i < 50; ++i)
            indication.showError(makeError(QStringLiteral("again %1").arg(i)));
        indication.showError(makeError(QStringLiteral("one\ntwo\nthree\nfour")));
        QTableView *table = dialog->errorsTable();
        const int last = dialog->model()->rowCount() - 1;
        // One first error, 50 in the loop and the four-line one make 52 rows, so the last index is
        // 51.
        QCOMPARE(last, 51);
        QVERIFY2(table->rowHeight(last) > table->rowHeight(0),
                 qPrintable(QStringLiteral("%1 vs %2").arg(table->rowHeight(last)).arg(table->rowHeight(0))));
        // The row before the last has a single line like row 0, so equal heights show that the
        // tall row did not stretch its neighbour.
        QCOMPARE(table->rowHeight(last - 1), table->rowHeight(0));
        dialog->close();
        QVERIFY(closedAndDeleted(dialog));
    }

    // The dialog keeps its size in the UI state.
    void viewKeepsItsSize()
    {
        HLErrorIndication indication;
        {
            // The inner block destroys this controller, so the second one can know the size only
            // from state kept outside it.
            HLBgErrorsViewCtl ctl({&indication});
            indication.showError(makeError("x"));
            QPointer<HLBgErrorsViewDialog> dialog = ctl.dialog();
            // Expects the default size, which needs a UI state that holds no other size for the
            // dialog yet.
            QCOMPARE(dialog->size(), QSize(800, 600));
            dialog->resize(640, 480);
            dialog->close();
            QVERIFY(closedAndDeleted(dialog));
        }
        HLBgErrorsViewCtl ctl({&indication});
        indication.showError(makeError("y"));
        QPointer<HLBgErrorsViewDialog> dialog = ctl.dialog();
        QCOMPARE(dialog->size(), QSize(640, 480));
        // Deletes the dialog directly while its controller still exists, so no deferred delete is
        // left pending.
        delete dialog.data();
    }
};

AXW_TEST_CLASS(TestHLErrorIndication)

#include "tst_errorindication.moc"
