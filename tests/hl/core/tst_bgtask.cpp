/*
 * Runs HLBgTask objects in the test thread and checks what they report to a tracker, through the
 * stopped signal and in their status. A single-shot task is already finished when startRequest
 * returns, so its results are compared at once. A periodic task that agrees to start is still
 * running at that point, and the test waits with QTRY_VERIFY_WITH_TIMEOUT, which keeps processing
 * events while periodicProc calls are counted.
 */
#include "hl/core/hlbgtask.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestbgtask.h"

#include <QSignalSpy>

namespace {

class CountingPeriodicTask : public HLBgPeriodicTask
{
public:
    explicit CountingPeriodicTask(bool start = true)
        : m_start(start)
    {}
    // The tests create the task on the stack and read its counters after it stops, so it must not
    // delete itself.
    bool isAutoDelete() const override { return false; }
    std::atomic<int> procs{0};
    std::atomic<int> periodicStops{0};

protected:
    // Returning false ends the task within startRequest: it reports "finished 0 done" and emits
    // stopped once, but protPeriodicStop is not called.
    bool protPeriodicStart() override { return m_start; }
    void protPeriodicStop() override { ++periodicStops; }
    void periodicProc() override { ++procs; }
    int periodInterval() const override { return 5; }

private:
    bool m_start;
};

} // namespace

class TestHLBgTask : public QObject
{
    Q_OBJECT
private slots:
    void singleShot_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("stopFirst");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("success") << 0 << false << QStringList{"started", "progress 1/2 half", "finished 0 done"};
        QTest::newRow("error") << -4 << false << QStringList{"started", "progress 1/2 half", "finished -4 done"};
        // An early stop does not keep the body from running: progress is still reported, the code
        // stays 0, and only the final word changes from "done" to "canceled".
        QTest::newRow("stop requested before start")
            << 0 << true << QStringList{"started", "progress 1/2 half", "finished 0 canceled"};
    }
    // Run in the test thread without a launcher: processStart does the whole run.
    void singleShot()
    {
        QFETCH(int, code);
        QFETCH(bool, stopFirst);
        QFETCH(QStringList, expected);
        bool sawCancel = false;
        FnTask task([&](FnTask *t, AcqError &err) {
            sawCancel = t->isCanceled();
            t->setProgress(HLBgTaskProgress(1, 2, QStringLiteral("half")));
            if (code)
                err = AcqError(code, QStringLiteral("failed"), QStringLiteral("HL"));
        });
        RecordingTracker tracker;
        task.addTracker(&tracker);
        QSignalSpy stopped(&task, &HLBgTask::stopped);
        if (stopFirst)
            task.stopRequest();
        task.startRequest();

        QCOMPARE(tracker.events(), expected);
        QCOMPARE(stopped.count(), 1);
        QCOMPARE(sawCancel, stopFirst);
        QCOMPARE(task.status().error.code(), code);
        QCOMPARE(task.status().canceled, stopFirst);
        QVERIFY(!task.isRunning());

        // A later stop finds the task finished and emits nothing.
        task.stopRequest();
        QCOMPARE(stopped.count(), 1);
        QCOMPARE(tracker.events().size(), expected.size());
    }

    void periodicNotStarted()
    {
        CountingPeriodicTask task(false);
        RecordingTracker tracker;
        task.addTracker(&tracker);
        QSignalSpy stopped(&task, &HLBgTask::stopped);
        task.startRequest();
        QCOMPARE(stopped.count(), 1);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(tracker.events(), (QStringList{"started", "finished 0 done"}));
        // Processes events for a while, so that a wrongly started timer would show up in procs.
        QTest::qWait(20);
        QCOMPARE(task.procs.load(), 0);
        QCOMPARE(task.periodicStops.load(), 0);
    }

    void periodicAbortAndStopTwice()
    {
        CountingPeriodicTask task;
        QSignalSpy stopped(&task, &HLBgTask::stopped);
        task.startRequest();
        QVERIFY(task.isRunning());
        QTRY_VERIFY_WITH_TIMEOUT(task.procs >= 2, 60000);

        // Abort only flags the body; the timer goes on.
        task.abort();
        QVERIFY(task.isCanceled());
        QVERIFY(!task.status().canceled);
        // Taken after the abort, so the wait below needs a fresh call: with 3 counted here, it
        // passes only at 4 or more.
        const int procs = task.procs;
        QTRY_VERIFY_WITH_TIMEOUT(task.procs > procs, 60000);
        QCOMPARE(stopped.count(), 0);

        // Only the first of these three stops may have an effect; the counters below would exceed
        // 1 if a repeat ran the stop work again.
        task.stopRequest();
        task.stopRequest();
        task.processStop();
        QCOMPARE(task.periodicStops.load(), 1);
        QCOMPARE(stopped.count(), 1);
        QVERIFY(task.status().canceled);
        QVERIFY(!task.isRunning());
    }
};
AXW_TEST_CLASS(TestHLBgTask)

#include "tst_bgtask.moc"
