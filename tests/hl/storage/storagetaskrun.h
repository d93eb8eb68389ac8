#ifndef STORAGETASKRUN_H
#define STORAGETASKRUN_H

#include "hl/core/hlbgtasklauncher.h"
#include "hl/core/hlerrortracker.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/storage/hlstoragewritetask.h"
#include "tests/hl/storage/storagetestconfig.h"

#include <QPointer>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <memory>

namespace StorageTest {

// A task on a thread of its own over every channel of the fixture (by default A and B), fed from the test
// thread.
struct TaskRun
{
    // How long a test waits for the writer thread to finish: generous, the machine may be loaded.
    static constexpr int finishWaitMs = 30000;

    explicit TaskRun(const QString &storageDir, const QVector<ChannelSpec> &specs = analogChannels())
        : f(specs)
    {
        session.setStorageDir(storageDir);
        session.setStorageEnable(true);
        task = new HLStorageWriteTask(&errors);
        for (int i = 0; i < specs.size(); ++i)
            chs.append(task->addChannel(f.of(i)));
        chA = chs.value(0);
        chB = chs.value(1);
        task->setSession(&session);
        finished = std::make_unique<QSignalSpy>(task, &HLStorageWriteTask::finished);
    }
    ~TaskRun()
    {
        if (!started)
            delete task;
    }
    void start()
    {
        started = true;
        HLBgTaskLauncher::instance()->startTask(task, true, "axw-storage");
    }
    void call(const char *slot, HLRelTime t)
    {
        QMetaObject::invokeMethod(task, slot, Qt::QueuedConnection, Q_ARG(HLRelTime, t));
    }
    // Returns once the task has handled everything sent so far.
    void sync()
    {
        QMetaObject::invokeMethod(
            task, [] {}, Qt::BlockingQueuedConnection);
    }
    void feed(int ch, const HLChannelDataConstPtr &b) { task->processData(HLMapIndex(ch), b); }
    void stop()
    {
        QPointer<HLStorageWriteTask> p(task);
        task->stopRequest();
        QTRY_VERIFY_WITH_TIMEOUT(p.isNull(), 60000);
    }
    // Asks the task to finish at end (waiting up to waitMs for the data before it), waits until it has, then
    // stops it.
    void finish(HLRelTime end, int waitMs)
    {
        emit task->finishRequested(end, waitMs);
        QTRY_COMPARE_WITH_TIMEOUT(finished->count(), 1, finishWaitMs);
        stop();
    }

    StorageFixture f;
    HLExecSessionInfo session;
    HLErrorStdTracker errors;
    HLStorageWriteTask *task;
    QVector<int> chs; // the task's input numbers of the fixture's channels
    int chA = 0;
    int chB = 0;
    bool started = false; // then the launcher owns the task
    std::unique_ptr<QSignalSpy> finished;
};
} // namespace StorageTest

#endif // STORAGETASKRUN_H
