#ifndef APPRECORDING_H
#define APPRECORDING_H

// Recorded experiments of the demo rig in the real main window: a stored script and a run of it.

#include "app/axwdbcontrol.h"
#include "app/axwexperimentconfig.h"
#include "app/axwexperimentinfoconfig.h"
#include "app/dataviewer/axwstoragedataviewer.h"
#include "app/experiment/axwexperimentexecution.h"
#include "app/mainwindow.h"
#include "hl/dataview/runtime/hldataviewrefreshtimer.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlconfigstoragewritectrl.h"
#include "tests/app/appdbfixture.h"
#include "tests/app/apprig.h"

#include <QAction>
#include <QtTest>

namespace AppTest {

inline AXWExperimentExecution *executionMode(MainWindow *window)
{
    return qobject_cast<AXWExperimentExecution *>(window->mode());
}

// The mode a recorded run hands its results to.
inline AXWStorageDataViewer *dataViewer(MainWindow *window)
{
    return qobject_cast<AXWStorageDataViewer *>(window->mode());
}

// A stored script over the demo rig's MBX310 (two channels at 1 kHz), recording below storeDir.
inline AXWDbExperimentScript *storedDemoScript(AXWDbControl *db, const QString &name, const QString &storeDir,
                                               bool writeOnStart = true)
{
    AcqError err;
    AXWDbExperimentScript *script = newScript(db, name, err);
    if (!script)
        return nullptr;
    AXWExperimentConfig doc;
    addDemoDevices(doc.config(), err);
    HLConfigStorage *storage = HLConfigStorage::fromRoot(doc.config());
    storage->setStoreDir(storeDir);
    storage->writeCtrl()->setWriteOnStart(writeOnStart);
    doc.info()->setGuid(script->guid());
    doc.info()->setName(name);
    doc.saveToScript(script);
    db->saveScript(script, err);
    return err.isSuccess() ? script : nullptr;
}

// The execution mode is idle with its devices ready.
inline bool executionReady(MainWindow *window)
{
    AXWExperimentExecution *mode = executionMode(window);
    return mode && (mode->state() == 2 || mode->state() == 7);
}

// Start, at least ms of acquisition time, stop; a recorded run is in the data viewer then, a preview's mode is
// back in state 7.
inline void recordRun(MainWindow *window, int ms)
{
    QTRY_VERIFY_WITH_TIMEOUT(executionReady(window), 60000);
    AXWExperimentExecution *mode = executionMode(window);
    QVERIFY(mode->startAction()->isEnabled());
    mode->startAction()->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(mode->state(), 5, 60000);
    QVERIFY(mode->stopAction()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(mode->dataviewUi()->refreshTimer()->lastAcqTime() >= HLRelTime::fromMs(ms), 60000);
    mode->stopAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(dataViewer(window) || executionMode(window)->state() == 7, 60000);
}

} // namespace AppTest

#endif // APPRECORDING_H
