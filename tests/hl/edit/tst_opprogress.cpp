#include "hl/core/hlbgtask.h"
#include "hl/core/hlbgtasklauncher.h"
#include "hl/core/hlerrorindication.h"
#include "hl/edit/hlmessageboxconfirmation.h"
#include "hl/edit/hlopprogressindication.h"
#include "hl/edit/hloptaskprogresstracker.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestmessagebox.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QThread>

#include <atomic>
#include <climits>

namespace {
class CheckConnectionOp : public HLOpTypeDescription
{
public:
    QString name() const override { return QStringLiteral("Check device connection"); }
};

class ReportingOp : public HLOpTypeDescription
{
public:
    QString name() const override { return QStringLiteral("Export"); }
    bool reportSuccess() const override { return true; }
    bool reportError() const override { return true; }
};

class FakeTrigger : public HLCancelTrigger
{
public:
    int cancels = 0;
    void cancel() override { ++cancels; }
};

// Runs until it is stopped, or ends at once with an error; optionally asks a question first.
class WorkTask : public HLBgSingleShotTask
{
    Q_OBJECT
public:
    bool untilStopped = true;
    bool ask = false;
    bool autoDelete = true;

    // How long a stop request takes in the thread that asks for it.
    int stopRequestMs = 0;

    bool isAutoDelete() const override { return autoDelete; }

protected:
    void onStopRequest() override
    {
        if (stopRequestMs > 0)
            QThread::msleep(stopRequestMs);
    }

    void exec(AcqError &err) override
    {
        setProgress(HLBgTaskProgress(10, 100, QStringLiteral("working")));
        if (ask) {
            HLConfirmationRequest req(QStringLiteral("Question"), QStringLiteral("Go on?"));
            requestResponse(&req);
        }
        while (untilStopped && !isCanceled())
            QThread::msleep(2);
        if (!untilStopped)
            err = AcqError(-4, QStringLiteral("No device"), QStringLiteral("test"));
    }
};

const CheckConnectionOp checkConnection;
const ReportingOp reporting;

// Short delays, so that the tests do not wait for the real ones.
constexpr int kShowMs = 100;
constexpr int kUnblockedShowMs = 40;
} // namespace

class TestHLOpProgress : public QObject
{
    Q_OBJECT
private:
    HLOpProgressIndication *indication() const { return HLOpProgressIndication::instance(); }

private slots:
    void initTestCase()
    {
        indication()->setEnabled(true);
        indication()->setShowDelays(kShowMs, kUnblockedShowMs);
    }
    void cleanupTestCase()
    {
        HLBgTaskLauncher::instance()->waitAll();
        indication()->setShowDelays(HLOpProgressIndication::defaultShowDelayMs,
                                    HLOpProgressIndication::defaultUnblockedShowDelayMs);
    }

    // Without a setting the dialog waits 500 ms, and 200 ms after the indication is unblocked.
    void defaultDelays()
    {
        HLOpProgressIndication local;
        local.setEnabled(true);
        local.showOpStart(HLOpInfo(&checkConnection, QStringLiteral("op")));
        QPointer<QProgressDialog> dialog = local.dialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->minimumDuration(), 500);
        local.blockIndication(true);
        QCOMPARE(dialog->minimumDuration(), INT_MAX);
        local.blockIndication(false);
        QCOMPARE(dialog->minimumDuration(), 200);
        local.showOpFinish(QStringLiteral("op"));
        QTRY_VERIFY_WITH_TIMEOUT(!dialog, 60000);
    }

    void disabledShowsNothing()
    {
        HLOpProgressIndication local;
        QSignalSpy state(&local, &HLOpProgressIndication::stateChanged);
        local.showOpStart(HLOpInfo(&checkConnection, QStringLiteral("op")));
        QCOMPARE(local.dialog(), nullptr);
        QCOMPARE(state.count(), 0);
    }

    // The dialog becomes visible only after its delay; progress and Escape behave; finish closes it.
    void dialogAppearsAfterDelay()
    {
        QSignalSpy state(indication(), &HLOpProgressIndication::stateChanged);
        indication()->showOpStart(HLOpInfo(&checkConnection, QStringLiteral("op1")));
        QPointer<QProgressDialog> dialog = indication()->dialog();
        QVERIFY(dialog);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Check device connection"));
        QCOMPARE(dialog->labelText(), QStringLiteral("Check device connection"));
        QCOMPARE(dialog->minimumDuration(), kShowMs);
        QCOMPARE(state.count(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), 60000);
        QVERIFY(dialog->findChildren<QPushButton *>().isEmpty());

        // A second operation gets no dialog; its progress is ignored.
        indication()->showOpStart(HLOpInfo(&reporting, QStringLiteral("other")));
        QCOMPARE(indication()->currentOp().id, QStringLiteral("op1"));
        indication()->showOpProgress(QStringLiteral("other"), HLProgressState(5, 10, QStringLiteral("x")));
        QCOMPARE(dialog->labelText(), QStringLiteral("Check device connection"));

        indication()->showOpProgress(QStringLiteral("op1"), HLProgressState(30, 200, QStringLiteral("step")));
        QCOMPARE(dialog->maximum(), 200);
        QCOMPARE(dialog->value(), 30);
        indication()->showOpProgress(QStringLiteral("op1"), HLProgressState(250, 200, QString()));
        QCOMPARE(dialog->value(), 199);
        QCOMPARE(dialog->labelText(), QStringLiteral("step"));
        indication()->showOpProgress(QStringLiteral("op1"), HLProgressState(qint64(1) << 40, qint64(1) << 41));
        QCOMPARE(dialog->value() * 2, dialog->maximum());

        QTest::keyClick(dialog.data(), Qt::Key_Escape);
        QVERIFY(dialog->isVisible());

        indication()->showOpFinish(QStringLiteral("op1"));
        QVERIFY(!dialog || !dialog->isVisible());
        QCOMPARE(state.count(), 2);
        QCOMPARE(state.at(1).at(0).toBool(), false);
        QCOMPARE(indication()->currentOp().type, nullptr);
    }

    // A task that reports no total keeps a busy bar; the first total turns it into a percentage.
    void busyUntilProgress()
    {
        indication()->showOpStart(HLOpInfo(&checkConnection, QStringLiteral("busy")));
        QPointer<QProgressDialog> dialog = indication()->dialog();
        QVERIFY(dialog);
        const auto bar = [&dialog] { return QPair<int, int>(dialog->minimum(), dialog->maximum()); };
        QCOMPARE(bar(), (QPair<int, int>(0, 0)));
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), 60000);
        indication()->showOpProgress(QStringLiteral("busy"), HLProgressState(0, 0, QStringLiteral("searching")));
        QCOMPARE(bar(), (QPair<int, int>(0, 0)));
        QCOMPARE(dialog->labelText(), QStringLiteral("searching"));
        indication()->showOpProgress(QStringLiteral("busy"), HLProgressState(3, 4, QString()));
        QCOMPARE(bar(), (QPair<int, int>(0, 4)));
        QCOMPARE(dialog->value(), 3);
        indication()->showOpFinish(QStringLiteral("busy"));
        QTRY_VERIFY_WITH_TIMEOUT(!dialog, 60000);
    }

    void shortOperationNeverShows()
    {
        QSignalSpy state(indication(), &HLOpProgressIndication::stateChanged);
        indication()->showOpStart(HLOpInfo(&checkConnection, QStringLiteral("quick")));
        QPointer<QProgressDialog> dialog = indication()->dialog();
        indication()->showOpFinish(QStringLiteral("quick"));
        QCOMPARE(state.count(), 2);
        // Past the delay it still does not show up.
        QTest::qWait(kShowMs + 200);
        QVERIFY(!dialog || !dialog->isVisible());
    }

    void finishReports()
    {
        QSignalSpy success(indication(), &HLOpProgressIndication::opSuccessFinished);
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        indication()->showOpStart(HLOpInfo(&reporting, QStringLiteral("r1")));
        indication()->showOpFinish(QStringLiteral("r1"));
        QCOMPARE(success.count(), 1);
        QCOMPARE(success.at(0).at(0).toString(), QStringLiteral("Export:Operation finished successfully"));

        indication()->showOpStart(HLOpInfo(&reporting, QStringLiteral("r2")));
        indication()->showOpFinish(QStringLiteral("r2"), HLFinishState(AcqError(-2, "Full", "test")));
        QCOMPARE(shown.count(), 1);
        const auto descr = shown.at(0).at(0).value<QSharedPointer<const HLErrorDescription>>();
        QCOMPARE(descr->fullText(), QStringLiteral("Export: Operation finished with error. Full!"));

        // Kinds that do not ask for reports stay silent.
        indication()->showOpStart(HLOpInfo(&checkConnection, QStringLiteral("r3")));
        indication()->showOpFinish(QStringLiteral("r3"), HLFinishState(AcqError(-2, "Full", "test")));
        QCOMPARE(shown.count(), 1);
        QCOMPARE(success.count(), 1);
    }

    void cancelButtonAndBlocking()
    {
        FakeTrigger trigger;
        indication()->showOpStart(HLOpInfo(&checkConnection, QStringLiteral("c1"), &trigger));
        QPointer<QProgressDialog> dialog = indication()->dialog();
        // Blocked and unblocked after some progress, the dialog still comes up, showing that progress.
        indication()->showOpProgress(QStringLiteral("c1"), HLProgressState(10, 100, QString()));
        indication()->blockIndication(true);
        QCOMPARE(dialog->minimumDuration(), INT_MAX);
        indication()->blockIndication(false);
        QCOMPARE(dialog->minimumDuration(), kUnblockedShowMs);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), 60000);
        QCOMPARE(dialog->value(), 10);
        QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
        QCOMPARE(buttons.size(), 1);
        buttons.first()->click();
        QCOMPARE(trigger.cancels, 1);
        QVERIFY(!dialog->isVisible());
        // The task reports on until the cancel reaches it: the dialog stays hidden.
        indication()->showOpProgress(QStringLiteral("c1"), HLProgressState(20, 100, QStringLiteral("later")));
        indication()->showOpProgress(QStringLiteral("c1"), HLProgressState(90, 100, QString()));
        QTest::qWait(kUnblockedShowMs + 100);
        QVERIFY(!dialog->isVisible());
        indication()->showOpFinish(QStringLiteral("c1"), HLFinishState(AcqError::success(), true));
        // Closing the dialog of a finished operation does not cancel anything.
        QCOMPARE(trigger.cancels, 1);
    }

    // A real task: cancel in the dialog reaches it, and the caller waiting for it gets its finish state.
    void cancelReachesTask()
    {
        auto *task = new WorkTask;
        HLOpTaskProgressTracker tracker(&checkConnection, QStringLiteral("task1"), true);
        task->addTracker(&tracker);
        HLBgTaskLauncher::instance()->startTask(task, true);
        QTRY_VERIFY_WITH_TIMEOUT(indication()->currentOp().id == QLatin1String("task1"), 60000);
        QPointer<QProgressDialog> dialog = indication()->dialog();
        QTRY_VERIFY_WITH_TIMEOUT(dialog && dialog->labelText() == QLatin1String("working"), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), 60000);
        QTimer::singleShot(0, [&] { dialog->findChild<QPushButton *>()->click(); });

        HLFinishState result(AcqError(-99, "unset", "test"));
        QVERIFY(indication()->waitOpStart(QStringLiteral("task1"), result));
        QVERIFY(result.canceled);
        QVERIFY(result.error.isSuccess());
        QCOMPARE(indication()->currentOp().type, nullptr);
        HLBgTaskLauncher::instance()->waitAll();
    }

    void waitGetsTheError()
    {
        auto *task = new WorkTask;
        task->untilStopped = false;
        HLOpTaskProgressTracker tracker(&checkConnection, QStringLiteral("task2"), false);
        QCOMPARE(tracker.opInfo().cancelTrigger, nullptr);
        task->addTracker(&tracker);
        HLBgTaskLauncher::instance()->startTask(task, true);
        HLFinishState result;
        QVERIFY(indication()->waitOpStart(QStringLiteral("task2"), result));
        QCOMPARE(result.error.code(), -4);
        QVERIFY(!result.canceled);
        HLBgTaskLauncher::instance()->waitAll();
    }

    // A cancel that comes after the task finished does nothing to it.
    void cancelAfterFinishDoesNothing()
    {
        WorkTask task;
        task.untilStopped = false;
        task.autoDelete = false;
        HLOpTaskProgressTracker tracker(&checkConnection, QStringLiteral("task3"), true);
        task.addTracker(&tracker);
        QThread worker;
        task.moveToThread(&worker);
        worker.start();
        QMetaObject::invokeMethod(&task, "startRequest", Qt::QueuedConnection);
        HLFinishState result;
        indication()->waitOpStart(QStringLiteral("task3"), result);
        tracker.cancel();
        QVERIFY(!task.isStopRequested());
        worker.quit();
        worker.wait();
    }

    // A cancel that is under way while the task ends keeps the task alive until the cancel has returned: the task
    // sees the stop request, finishes and is deleted by the launcher while the stop request is still running.
    void cancelRacesWithFinish()
    {
        for (int i = 0; i < 5; ++i) {
            auto *task = new WorkTask;
            task->stopRequestMs = 50;
            HLOpTaskProgressTracker tracker(&checkConnection, QStringLiteral("race"), true);
            task->addTracker(&tracker);
            HLBgTaskLauncher::instance()->startTask(task, true);
            QTRY_VERIFY_WITH_TIMEOUT(indication()->currentOp().id == QLatin1String("race"), 60000);
            QThread *canceller = QThread::create([&tracker] { tracker.cancel(); });
            canceller->start();
            HLFinishState result;
            indication()->waitOpStart(QStringLiteral("race"), result);
            QVERIFY(result.canceled);
            HLBgTaskLauncher::instance()->waitAll();
            canceller->wait();
            delete canceller;
        }
    }

    // A worker's question is answered on the GUI thread while the progress dialog is held back, also when the task
    // reported progress before asking and the question stays open past the dialog's delay.
    void confirmationFromWorker_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("ok") << int(QMessageBox::Ok) << true;
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << false;
    }
    void confirmationFromWorker()
    {
        QFETCH(int, button);
        QFETCH(bool, confirmed);
        QWidget parent;
        HLMessageBoxConfirmation confirmation(&parent);
        MessageBoxAnswerer answerer{QMessageBox::StandardButton(button)};
        int heldBack = -1;
        bool progressShown = true;
        QThread *boxThread = nullptr;
        answerer.onShown = [&](QMessageBox *box) {
            boxThread = box->thread();
            QPointer<QProgressDialog> dialog = indication()->dialog();
            heldBack = dialog ? dialog->minimumDuration() : -1;
            // Keep the question open until the dialog's delay, which began before the question, has passed.
            QTest::qWait(2 * kShowMs);
            progressShown = dialog && dialog->isVisible();
        };

        // The task reports progress, asks, then ends with its error unless the answer cancelled it.
        auto *task = new WorkTask;
        task->ask = true;
        task->untilStopped = false;
        task->setResponseRequestProcessor(&confirmation);
        HLOpTaskProgressTracker tracker(&checkConnection, QStringLiteral("ask"), true);
        task->addTracker(&tracker);
        HLBgTaskLauncher::instance()->startTask(task, true);
        // The question is answered inside the wait; the task is not touched after it was started (it deletes
        // itself when it ends).
        HLFinishState result;
        indication()->waitOpStart(QStringLiteral("ask"), result);
        QCOMPARE(answerer.boxes.size(), 1);
        QCOMPARE(boxThread, QCoreApplication::instance()->thread());
        QCOMPARE(result.canceled, !confirmed);
        if (confirmed)
            QCOMPARE(result.error.code(), -4);
        QCOMPARE(heldBack, INT_MAX);
        QVERIFY(!progressShown);
        QCOMPARE(answerer.boxes.first().title, QStringLiteral("Question"));
        QCOMPARE(answerer.boxes.first().text, QStringLiteral("Go on?"));
        QCOMPARE(answerer.boxes.first().icon, QMessageBox::Information);
        QCOMPARE(answerer.boxes.first().parent, &parent);
        QCOMPARE(answerer.boxes.first().buttons, QMessageBox::Ok | QMessageBox::Cancel);
        HLBgTaskLauncher::instance()->waitAll();
    }
};

AXW_TEST_CLASS(TestHLOpProgress)

#include "tst_opprogress.moc"
