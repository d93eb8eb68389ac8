#ifndef STORAGETESTRUN_H
#define STORAGETESTRUN_H

#include "hl/exec/engine/hlexecacqtracker.h"
#include "hl/exec/views/hlexecmode.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/storage/hlconfigstoragewritectrl.h"
#include "hl/storage/hlstoragewritectrl.h"
#include "hl/storage/hlstoragewritetask.h"
#include "tests/common/axwtestexecscheme.h"
#include "tests/hl/storage/storagetestconfig.h"
#include "tests/hl/storage/storagetesthelpers.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

namespace StorageTest {
// A write control on an acquisition scheme over the fixture's channels, storage in a temporary directory.
struct CtrlRun
{
    CtrlRun()
    {
        session.setStorageDir(tmp.path());
        session.setStorageEnable(true);
    }
    void setup()
    {
        ctx = QSharedPointer<HLExecSchemeCreateCtx>::create();
        scheme.create(&f.g.cfg, HLExecModes::devAcq(), ctx);
        AcqError err;
        ctrl.setup(&scheme, ctx, &f.g.cfg, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        scheme.start(&session);
        ctrl.start(&session);
    }
    ~CtrlRun()
    {
        if (ctrl.isTaskRunning())
            finish(HLRelTime::fromMs(100000));
    }
    // As the scheme does at its end: finish, then the launcher stops and deletes the task.
    void finish(HLRelTime time)
    {
        QPointer<HLStorageWriteTask> task(ctrl.task());
        ctrl.finishRequest(time);
        QTRY_VERIFY_WITH_TIMEOUT(!ctrl.isTaskRunning(), 60000);
        if (task)
            task->stopRequest();
        QTRY_VERIFY_WITH_TIMEOUT(task.isNull(), 60000);
    }
    HLConfigStorageWriteCtrl *config() const { return f.storage->writeCtrl(); }
    // Blocks of 50 samples (1 kHz, the value of sample i is i) from..to ms to both stored channels, as the
    // scheme hands them to the writer; returns once the writer and the event trackers have seen them.
    void feed(qint64 fromMs, qint64 toMs)
    {
        for (qint64 ms = fromMs; ms < toMs; ms += 50) {
            ctrl.task()->processData(HLMapIndex(0), rampBlock(ms, 50, HLRelTime::fractInMs));
            ctrl.task()->processData(HLMapIndex(1), rampBlock(ms, 50, HLRelTime::fractInMs));
        }
        settle();
    }
    void segmentBreak()
    {
        ctrl.task()->processSegmentBreak(HLMapIndex(0));
        ctrl.task()->processSegmentBreak(HLMapIndex(1));
        settle();
    }
    void settle()
    {
        QMetaObject::invokeMethod(
            ctrl.task(), [] {}, Qt::BlockingQueuedConnection);
        QCoreApplication::processEvents();
    }
    // Acquisition time reaches ms.
    void acquireUntil(qint64 ms)
    {
        scheme.acqTracker()->processData(
            HLMapIndex(), HLChannelDataConstPtr(new HLChannelAnalogData(HLRelTime::fromMs(0), HLRelTime::fromMs(1),
                                                                        QVector<double>(int(ms) + 1, 1.0))));
    }

    QTemporaryDir tmp;
    StorageFixture f;
    HLExecSessionInfo session;
    TstExecScheme scheme;
    QSharedPointer<HLExecSchemeCreateCtx> ctx;
    HLStorageWriteCtrl ctrl;
};
} // namespace StorageTest

#endif // STORAGETESTRUN_H
