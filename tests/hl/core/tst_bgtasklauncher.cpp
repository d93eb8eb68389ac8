#include "hl/core/hlbgtasklauncher.h"
#include "hl/core/hlresponserequest.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestbgtask.h"

#include <QSemaphore>
#include <QThread>

#include <memory>

namespace {

// Sets a flag when the thread has ended; the flag outlives the QThread, which waitAll deletes.
std::shared_ptr<std::atomic<bool>> watchThread(QThread *thread)
{
    auto ended = std::make_shared<std::atomic<bool>>(false);
    QObject::connect(
        thread, &QThread::finished, thread, [ended] { *ended = true; }, Qt::DirectConnection);
    return ended;
}

class PeriodicTask : public HLBgPeriodicTask
{
public:
    explicit PeriodicTask(std::atomic<int> *stops)
        : m_stops(stops)
    {
        ++FnTask::live;
    }
    ~PeriodicTask() override { --FnTask::live; }

protected:
    void protPeriodicStop() override { ++*m_stops; }
    void periodicProc() override {}
    int periodInterval() const override { return 10; }

private:
    std::atomic<int> *m_stops;
};

} // namespace

class TestHLBgTaskLauncher : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { QCOMPARE(FnTask::live.load(), 0); }

    void sharedWorkerRunsTasksInTurn()
    {
        HLBgTaskLauncher launcher;
        QMutex mutex;
        QStringList order;
        QList<QThread *> threads;
        auto body = [&](const QString &name) {
            return [&, name](FnTask *, AcqError &) {
                QMutexLocker l(&mutex);
                order << name + "+";
                threads << QThread::currentThread();
                l.unlock();
                QThread::msleep(20);
                l.relock();
                order << name + "-";
            };
        };
        QThread *t1 = launcher.startTask(new FnTask(body("a")), false);
        QThread *t2 = launcher.startTask(new FnTask(body("b")), false);
        QCOMPARE(t1, t2);
        QVERIFY(t1 != QThread::currentThread());
        const auto ended = watchThread(t1);
        QTRY_VERIFY_WITH_TIMEOUT(FnTask::live == 0, 60000);
        QCOMPARE(order, (QStringList{"a+", "a-", "b+", "b-"}));
        QCOMPARE(threads, (QList<QThread *>{t1, t1}));

        // The shared thread stays until stopAll.
        QCoreApplication::processEvents();
        QVERIFY(t1->isRunning());
        launcher.stopAll();
        launcher.waitAll();
        QVERIFY(*ended);
    }

    void ownThreadEndsWithTask_data()
    {
        QTest::addColumn<bool>("autoDelete");
        QTest::newRow("auto-delete") << true;
        QTest::newRow("kept by owner") << false;
    }
    void ownThreadEndsWithTask()
    {
        QFETCH(bool, autoDelete);
        HLBgTaskLauncher launcher;
        QThread *shared = launcher.startTask(new FnTask([](FnTask *, AcqError &) {}), false);
        auto *task =
            new FnTask([](FnTask *, AcqError &err) { err = AcqError(-3, QStringLiteral("x"), "HL"); }, autoDelete);
        QThread *own = launcher.startTask(task, true);
        QVERIFY(own != shared);
        const auto ended = watchThread(own);
        QTRY_VERIFY_WITH_TIMEOUT(bool(*ended), 60000);
        if (!autoDelete) {
            // Not deleted: the owner still reads it.
            QCOMPARE(task->status().error.code(), -3);
            delete task;
        }
        launcher.stopAll();
        launcher.waitAll();
    }

    // An owner that reads and deletes its task when `stopped` reaches it (before the launcher's own queued slot):
    // the task's thread must still end, and stopAll must not touch the deleted task.
    void ownerDeletesTaskWhenStopped()
    {
        HLBgTaskLauncher launcher;
        auto *task = new FnTask([](FnTask *, AcqError &err) { err = AcqError(-3, QStringLiteral("x"), "HL"); }, false);
        int code = 0;
        connect(task, &HLBgTask::stopped, this, [task, &code] {
            code = task->status().error.code();
            delete task;
        });
        QThread *own = launcher.startTask(task, true);
        const auto ended = watchThread(own);
        QTRY_VERIFY_WITH_TIMEOUT(bool(*ended), 60000);
        QCOMPARE(code, -3);
        launcher.stopAll();
        launcher.waitAll();
    }

    // The global launcher is first asked for in a thread that then ends: its slots must still run, in the
    // main thread, or its tasks' threads would never be told to quit.
    void instanceFirstUsedInWorker()
    {
        HLBgTaskLauncher *launcher = nullptr;
        std::unique_ptr<QThread> first(QThread::create([&launcher] { launcher = HLBgTaskLauncher::instance(); }));
        first->start();
        QVERIFY(first->wait(30000));
        QCOMPARE(launcher->thread(), QCoreApplication::instance()->thread());
        QThread *own = launcher->startTask(new FnTask([](FnTask *, AcqError &) {}), true);
        const auto ended = watchThread(own);
        QTRY_VERIFY_WITH_TIMEOUT(bool(*ended), 60000);
        launcher->waitAll();
    }

    // stopAll asks every task to stop; waitAll returns with every task deleted and every thread ended; a task
    // started afterwards gets a new shared thread that quits when the task is gone.
    void stopAllThenWaitAll()
    {
        HLBgTaskLauncher launcher;
        std::atomic<int> stops{0};
        QList<std::shared_ptr<std::atomic<bool>>> workersEnded;
        workersEnded << watchThread(launcher.startTask(new PeriodicTask(&stops), false));
        workersEnded << watchThread(launcher.startTask(new PeriodicTask(&stops), true));
        std::atomic<bool> sawCancel{false};
        QSemaphore inBody;
        workersEnded << watchThread(launcher.startTask(new FnTask([&](FnTask *t, AcqError &) {
                                                           inBody.release();
                                                           while (!t->isCanceled())
                                                               QThread::msleep(1);
                                                           sawCancel = true;
                                                       }),
                                                       true));
        inBody.acquire();
        QCOMPARE(FnTask::live.load(), 3);
        launcher.stopAll();
        launcher.waitAll();
        QCOMPARE(FnTask::live.load(), 0);
        QCOMPARE(stops.load(), 2);
        QVERIFY(sawCancel);
        // No worker thread is left: the shared one and both own threads have ended.
        for (const auto &ended : workersEnded)
            QVERIFY(*ended);

        QThread *late = launcher.startTask(new FnTask([](FnTask *, AcqError &) {}), false);
        const auto ended = watchThread(late);
        launcher.waitAll();
        QVERIFY(*ended);
        QCOMPARE(FnTask::live.load(), 0);
    }

    void multiTaskWait()
    {
        HLBgTaskLauncher launcher;
        HLBgMultiTaskWait wait;
        QSemaphore release;
        auto *slow = new FnTask([&](FnTask *, AcqError &) { release.acquire(); });
        auto *failing = new FnTask([](FnTask *, AcqError &err) { err = AcqError(-9, QStringLiteral("bad"), "HL"); });
        auto *first = new FnTask([](FnTask *, AcqError &err) { err = AcqError(-1, QStringLiteral("1"), "HL"); });
        auto *second = new FnTask([](FnTask *, AcqError &) {});
        wait.addTask(slow, QStringLiteral("slow"));
        wait.addTask(failing, QStringLiteral("failing"));
        wait.addTask(first, QStringLiteral("twice"));
        wait.addTask(second, QStringLiteral("twice"));
        launcher.startTask(slow, true);
        launcher.startTask(failing, true);
        launcher.startTask(first, false);
        launcher.startTask(second, false);

        QVERIFY(!wait.taskError(QStringLiteral("slow")));
        QVERIFY(!wait.taskError(QStringLiteral("never added")));
        release.release();
        wait.wait();
        QVERIFY(wait.taskError(QStringLiteral("slow"))->error.isSuccess());
        QCOMPARE(wait.taskError(QStringLiteral("failing"))->error.code(), -9);
        // Both ran in turn on the shared worker; the later one's status is kept.
        QVERIFY(wait.taskError(QStringLiteral("twice"))->error.isSuccess());
        QVERIFY(!wait.taskError(QStringLiteral("never added")));

        launcher.stopAll();
        launcher.waitAll();
    }

    // A task starting tasks of its own and waiting for them, as device initialisation does.
    void multiTaskWaitInsideTask()
    {
        HLBgTaskLauncher launcher;
        std::atomic<int> failed{-1};
        launcher.startTask(new FnTask([&](FnTask *, AcqError &) {
                               HLBgMultiTaskWait wait;
                               for (int i = 0; i < 3; ++i) {
                                   auto *t = new FnTask([i](FnTask *, AcqError &err) {
                                       if (i == 1)
                                           err = AcqError(-2, QStringLiteral("dev"), "HL");
                                   });
                                   wait.addTask(t, QString::number(i));
                                   launcher.startTask(t, true);
                               }
                               wait.wait();
                               int n = 0;
                               for (int i = 0; i < 3; ++i)
                                   n += wait.taskError(QString::number(i))->error.isSuccess() ? 0 : 1;
                               failed = n;
                           }),
                           true);
        QTRY_VERIFY_WITH_TIMEOUT(failed >= 0, 60000);
        QCOMPARE(failed.load(), 1);
        launcher.stopAll();
        launcher.waitAll();
    }

    // Deleting a wait object before its tasks have finished leaves them without a dangling tracker.
    void multiTaskWaitDeletedEarly()
    {
        HLBgTaskLauncher launcher;
        QSemaphore release;
        auto *task = new FnTask([&](FnTask *, AcqError &) { release.acquire(); });
        {
            HLBgMultiTaskWait wait;
            wait.addTask(task, QStringLiteral("t"));
            launcher.startTask(task, true);
        }
        release.release();
        QTRY_VERIFY_WITH_TIMEOUT(FnTask::live == 0, 60000);
        launcher.stopAll();
        launcher.waitAll();
    }
};
AXW_TEST_CLASS(TestHLBgTaskLauncher)

namespace {

// Answers in the test thread as the user would.
class TestProcessor : public HLResponseRequestProcessor
{
public:
    enum Answer { Ok, Cancel, StopWhileShown, Ignore };
    Answer answer = Ok;
    HLBgTaskLauncher *launcher = nullptr;
    int calls = 0;

protected:
    void processRequest(HLResponseRequest *req) override
    {
        ++calls;
        auto *conf = dynamic_cast<HLConfirmationRequest *>(req);
        QVERIFY(conf);
        QCOMPARE(conf->title(), QStringLiteral("Tare"));
        if (answer == Ok)
            conf->confirm();
        else if (answer == Cancel)
            conf->cancel();
        else if (answer == StopWhileShown)
            launcher->stopAll();
    }
};

struct Outcome
{
    std::atomic<bool> done{false};
    QSemaphore doneSem;
    bool answered = false;
    bool canceled = false;
    bool result = false;
    bool taskCanceled = false;
};

FnTask *askingTask(TestProcessor *processor, Outcome *out)
{
    auto *task = new FnTask([=](FnTask *t, AcqError &) {
        // On the heap, so that a late use by the processor shows up under the address sanitizer.
        auto req = std::make_unique<HLConfirmationRequest>(QStringLiteral("Tare"), QStringLiteral("Remove the load"));
        t->requestResponse(req.get());
        out->answered = req->isAnswered();
        out->canceled = req->isCanceled();
        out->result = req->result();
        out->taskCanceled = t->isCanceled();
        req.reset();
        out->done = true;
        out->doneSem.release();
    });
    task->setResponseRequestProcessor(processor);
    return task;
}

// A task that keeps running after its start work, which it gives to the test.
class ContinuingTask : public HLBgTask
{
public:
    explicit ContinuingTask(std::function<void(HLBgTask *)> body)
        : m_body(std::move(body))
    {}

protected:
    bool protStart() override
    {
        m_body(this);
        return true;
    }

private:
    std::function<void(HLBgTask *)> m_body;
};

// Notes whether the body had done its work when the task was reported finished.
class FinishOrderTracker : public HLBgTaskTracker
{
public:
    explicit FinishOrderTracker(const std::atomic<bool> *bodyDone)
        : m_bodyDone(bodyDone)
    {}
    void finished(HLBgTask *, const HLBgTaskStatus &st) override
    {
        bodyDoneAtFinish = bool(*m_bodyDone);
        code = st.error.code();
        canceled = st.canceled;
        ++finishedCount;
    }
    std::atomic<int> finishedCount{0};
    std::atomic<bool> bodyDoneAtFinish{false};
    std::atomic<int> code{0};
    std::atomic<bool> canceled{false};

private:
    const std::atomic<bool> *m_bodyDone;
};

} // namespace

class TestHLResponseRequest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { QCOMPARE(FnTask::live.load(), 0); }

    void answered_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("canceled");
        QTest::addColumn<bool>("result");
        QTest::newRow("ok") << int(TestProcessor::Ok) << false << true;
        QTest::newRow("cancel") << int(TestProcessor::Cancel) << true << false;
        QTest::newRow("stopAll while shown") << int(TestProcessor::StopWhileShown) << true << false;
        QTest::newRow("left unanswered") << int(TestProcessor::Ignore) << false << false;
    }
    void answered()
    {
        QFETCH(int, answer);
        QFETCH(bool, canceled);
        QFETCH(bool, result);
        HLBgTaskLauncher launcher;
        TestProcessor processor;
        processor.answer = TestProcessor::Answer(answer);
        processor.launcher = &launcher;
        Outcome out;
        launcher.startTask(askingTask(&processor, &out), false);
        QTRY_VERIFY_WITH_TIMEOUT(bool(out.done), 60000);
        QCOMPARE(processor.calls, 1);
        QCOMPARE(out.answered, answer != TestProcessor::Ignore);
        QCOMPARE(out.canceled, canceled);
        QCOMPARE(out.result, result);
        QCOMPARE(out.taskCanceled, canceled);
        launcher.stopAll();
        launcher.waitAll();
    }

    // The test thread does not run its events, so the question is still queued when stopAll comes; the processor
    // must then skip it, as the request is gone by the time its queued call arrives.
    void pendingReleasedByStopAll()
    {
        HLBgTaskLauncher launcher;
        TestProcessor processor;
        Outcome out;
        QSemaphore asked;
        connect(
            &processor, &HLResponseRequestProcessor::startRequest, this, [&] { asked.release(); },
            Qt::DirectConnection);
        launcher.startTask(askingTask(&processor, &out), true);
        asked.acquire();
        launcher.stopAll();
        // The worker goes on (and frees its request) without this thread running any event.
        QVERIFY(out.doneSem.tryAcquire(1, 30000));
        launcher.waitAll();
        QVERIFY(out.done);
        QVERIFY(out.answered);
        QVERIFY(out.canceled);
        QVERIFY(out.taskCanceled);
        QCOMPARE(processor.calls, 0);
    }

    // The request is canceled from outside while its question still waits in the processor's queue: the worker
    // must go on (at once, or at the latest when the processor comes to the request).
    void canceledWhileQueued()
    {
        HLBgTaskLauncher launcher;
        TestProcessor processor;
        Outcome out;
        HLResponseRequest *asked = nullptr;
        QSemaphore askedSem;
        connect(
            &processor, &HLResponseRequestProcessor::startRequest, this,
            [&](HLResponseRequest *req) {
                asked = req;
                askedSem.release();
            },
            Qt::DirectConnection);
        launcher.startTask(askingTask(&processor, &out), true);
        askedSem.acquire();
        asked->cancel();
        QTRY_VERIFY_WITH_TIMEOUT(bool(out.done), 60000);
        QVERIFY(out.answered);
        QVERIFY(out.canceled);
        QVERIFY(out.taskCanceled);
        QCOMPARE(processor.calls, 0);
        launcher.stopAll();
        launcher.waitAll();
    }

    void askedAfterStopAll()
    {
        HLBgTaskLauncher launcher;
        TestProcessor processor;
        launcher.stopAll();
        Outcome out;
        launcher.startTask(askingTask(&processor, &out), false);
        launcher.waitAll();
        QVERIFY(out.done);
        QVERIFY(out.canceled);
        QVERIFY(out.taskCanceled);
        QCOMPARE(processor.calls, 0);
    }

    // Cancel on a question, then the body goes on (as the hardware tare does: it still reports its errors and
    // writes its result to the caller's variables): the task must be reported finished only after the body, with
    // the error the body set last.
    void canceledAnswerEndsAfterBody_data()
    {
        QTest::addColumn<bool>("singleShot");
        QTest::newRow("single-shot") << true;
        QTest::newRow("continuing") << false;
    }
    void canceledAnswerEndsAfterBody()
    {
        QFETCH(bool, singleShot);
        HLBgTaskLauncher launcher;
        TestProcessor processor;
        processor.answer = TestProcessor::Cancel;
        std::atomic<bool> bodyDone{false};
        std::atomic<int> written{0};
        auto body = [&](HLBgTask *t) {
            HLConfirmationRequest req(QStringLiteral("Tare"), QStringLiteral("Set tare signals"));
            t->requestResponse(&req);
            // Gives a waiter released too early the time to go on.
            QThread::msleep(100);
            t->setError(AcqError(-7, QStringLiteral("tare"), "HL"));
            written = 42;
            bodyDone = true;
        };
        HLBgTask *task = singleShot ? static_cast<HLBgTask *>(new FnTask([&](FnTask *t, AcqError &) { body(t); }))
                                    : new ContinuingTask(body);
        task->setResponseRequestProcessor(&processor);
        FinishOrderTracker tracker(&bodyDone);
        task->addTracker(&tracker);
        HLBgMultiTaskWait wait;
        wait.addTask(task, QStringLiteral("tare"));
        std::atomic<int> stops{0};
        std::atomic<bool> bodyDoneAtStopped{false};
        connect(
            task, &HLBgTask::stopped, this,
            [&] {
                bodyDoneAtStopped = bool(bodyDone);
                ++stops;
            },
            Qt::DirectConnection);
        std::atomic<bool> deleted{false};
        connect(
            task, &QObject::destroyed, this, [&] { deleted = true; }, Qt::DirectConnection);
        launcher.startTask(task, false);
        wait.wait();
        const bool bodyDoneAtWait = bodyDone;
        const int writtenAtWait = written;
        const HLBgTaskStatus waited = *wait.taskError(QStringLiteral("tare"));
        // The body uses this function's locals: let it end before checking.
        QTRY_VERIFY_WITH_TIMEOUT(bool(deleted), 60000);
        QVERIFY(bodyDoneAtWait);
        QCOMPARE(writtenAtWait, 42);
        QCOMPARE(waited.error.code(), -7);
        QVERIFY(waited.canceled);
        QCOMPARE(processor.calls, 1);
        QCOMPARE(tracker.finishedCount.load(), 1);
        QVERIFY(tracker.bodyDoneAtFinish);
        QCOMPARE(tracker.code.load(), -7);
        QVERIFY(tracker.canceled);
        QCOMPARE(stops.load(), 1);
        QVERIFY(bodyDoneAtStopped);
        launcher.stopAll();
        launcher.waitAll();
    }

    void withoutProcessorStaysUnanswered()
    {
        Outcome out;
        std::unique_ptr<FnTask> task(askingTask(nullptr, &out));
        task->startRequest();
        QVERIFY(out.done);
        QVERIFY(!out.answered);
        QVERIFY(!out.taskCanceled);
    }
};
AXW_TEST_CLASS(TestHLResponseRequest)

#include "tst_bgtasklauncher.moc"
