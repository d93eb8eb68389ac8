/*
 * Runs a recording through the storage writer and its background thread, then exports the stored
 * channel and compares the CSV lines.
 */
#include "hl/core/hlbgtasklauncher.h"
#include "hl/core/hlerrortracker.h"
#include "hl/storage/export/hldataexportcsv.h"
#include "hl/storage/hlstoragewritetask.h"
#include "tests/common/axwtest.h"
#include "tests/hl/storage/exportfixture.h"

#include <QPointer>
#include <QSignalSpy>

using namespace StorageTest;

// Recording and export with the engine alone: a short recording through the writer on its own thread, read back
// from its segments and exported as CSV.
class TestRecordExport : public QObject
{
    Q_OBJECT
private slots:
    void recordReadExport()
    {
        ExportFixture fx;
        fx.session.setStorageEnable(true);
        HLErrorStdTracker errors;
        auto *task = new HLStorageWriteTask(&errors);
        const int input = task->addChannel(fx.f.of(0));
        task->setSession(&fx.session);
        QSignalSpy finished(task, &HLStorageWriteTask::finished);
        // The launcher gets the task with no parent here; the guarded pointer turns null when it
        // is deleted, which the last wait relies on.
        QPointer<HLStorageWriteTask> alive(task);
        HLBgTaskLauncher::instance()->startTask(task, true, "axw-storage");
        // Queued, so that startWrite runs in the task's own thread and not in this one.
        QMetaObject::invokeMethod(task, "startWrite", Qt::QueuedConnection, Q_ARG(HLRelTime, HLRelTime()));
        task->processData(HLMapIndex(input), rampBlock(0, 4, ms));
        // Four samples 1 ms apart end at 3 ms, so the stop asked for is covered by data already
        // handed over.
        emit task->finishRequested(HLRelTime(3 * ms), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
        QVERIFY2(errors.error().isSuccess(), qPrintable(errors.error().text()));
        // Asked for only after finished() has come and the errors were checked; the task then goes
        // away by itself.
        task->stopRequest();
        QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), 60000);

        fx.openChannel(0);
        fx.data.total = HLRelTime(3 * ms);
        fx.manual->setManualFreq(1000);
        QVERIFY(fx.format<HLDataExportFormatCSVConfig>());
        const AcqError err = fx.run();
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // B was not recorded: its column stays empty.
        QCOMPARE(fx.lines(), QStringList({"Time,d1. A,d1. B", "0.000,0.000,", "0.001,1.000,", "0.002,2.000,",
                                          "0.003,3.000,"}));
    }
};

AXW_TEST_CLASS(TestRecordExport)
#include "tst_recordexport.moc"
