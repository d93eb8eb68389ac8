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
#include "hl/edit/hluistatesettings.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlconfigstoragewritectrl.h"
#include "platform/hwsim/hwsimrig.h"
#include "tests/app/appdbfixture.h"
#include "tests/app/apprig.h"
#include "tests/common/axwtestmessagebox.h"

#include <QAction>
#include <QMessageBox>
#include <QtTest>

#include <functional>
#include <memory>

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

// The demo rig on the given clock (rig adds to it first, when given), no stored UI state, and the main window on
// db's fresh database with a launcher of its own.
inline void openRecordingWindow(DbFixture &db, HwSim::Clock clock, std::unique_ptr<HLBgTaskLauncher> &launcher,
                                std::unique_ptr<MainWindow> &window, const std::function<void()> &rig = {})
{
    HwSim::useDemoRig();
    HwSim::setClock(clock);
    if (rig)
        rig();
    HLUiStateSettings::instance().remove(QString());
    launcher = std::make_unique<HLBgTaskLauncher>();
    AcqError err;
    window = openMainWindow(db, launcher.get(), err);
    QVERIFY2(err.isSuccess(), qPrintable(err.text()));
}

// Leaves whatever the window runs without a question: a running experiment is stopped and settles, unsaved results
// are dropped, the mode is left; then the database closes, the window goes and the launcher's tasks end.
inline void closeRunningWindow(std::unique_ptr<MainWindow> &window, std::unique_ptr<HLBgTaskLauncher> &launcher)
{
    if (window) {
        MainWindow *w = window.get();
        if (AXWExperimentExecution *m = executionMode(w)) {
            if (m->stopAction()->isEnabled())
                m->stopAction()->trigger();
            // A stopped recording goes on to the data viewer.
            QTRY_VERIFY_WITH_TIMEOUT(!executionMode(w) || executionMode(w)->state() == 0 ||
                                         executionMode(w)->state() == 2 || executionMode(w)->state() == 7 ||
                                         executionMode(w)->state() == 8,
                                     60000);
            if (executionMode(w))
                executionMode(w)->storeControl()->clear();
        }
        if (AXWStorageDataViewer *v = dataViewer(w)) {
            if (v->storeControl())
                v->storeControl()->clear();
        }
        // After a failed test the mode may still be busy: a question never blocks the cleanup.
        MessageBoxAnswerer no(QMessageBox::No);
        QTRY_VERIFY_WITH_TIMEOUT(w->setMode(nullptr), 60000);
        AcqError err;
        w->dbControl()->close(err);
        window.reset();
    }
    if (launcher) {
        launcher->stopAll();
        launcher->waitAll();
    }
    launcher.reset();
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
