#ifndef AXWEXPERIMENTEXECUTION_H
#define AXWEXPERIMENTEXECUTION_H

#include "app/axwdbexperiment.h"
#include "app/axwdbexperimentscript.h"
#include "app/axwmodeexecution.h"
#include "app/experiment/axwexperimentlauncher.h"
#include "app/experiment/experimentmodeselectionwidget.h"
#include "hl/dataview/runtime/hldataviewexecui.h"

#include <QPointer>
#include <QSharedPointer>

#include <functional>

class AXWDbControl;
class AXWExperimentConfig;
class ExperimentStoreControl;
class HLBgErrorsViewCtl;
class HLExecSessionInfo;
class QAction;

// The program mode that runs a script: its data views in the main window, the launcher that drives the devices
// on its own thread, a new record and data directory per recorded run, and the results held until they are
// stored or dropped. Made for a new experiment of a script or to resume an experiment. GUI thread only.
class AXWExperimentExecution : public AXWModeExecution
{
    Q_OBJECT
public:
    // A new experiment of script.
    AXWExperimentExecution(AXWMainWindow *mainWindow, AXWDbControl *db, AXWDbExperimentScript *script);
    // Recording on into experiment's data directory, with the configuration stored there.
    AXWExperimentExecution(AXWMainWindow *mainWindow, AXWDbControl *db, AXWDbExperiment *experiment);
    ~AXWExperimentExecution() override;

    static QString staticModeId();
    QString modeId() const override;
    bool start() override;
    bool close() override;
    void stop() override;
    void retranslate() override;
    AXWDbExperimentScript *script() const override { return m_script; }
    AXWDbExperiment *experiment() const override { return m_experiment; }

    // The launcher's state as last reported, 0 without a launcher.
    int state() const { return m_state; }
    bool isResume() const { return m_resume; }
    AXWExperimentLauncher *launcher() const { return m_launcher.data(); }
    QSharedPointer<HLExecSessionInfo> session() const { return m_session; }
    ExperimentStoreControl *storeControl() const { return m_store; }
    ExperimentModeSelectionWidget *modeSelection() const { return m_modeSelection; }
    HLBgErrorsViewCtl *errorsView() const { return m_errorsView; }
    HLDataviewExecStdUI *dataviewUi() { return &m_ui; }
    QAction *configurationAction() const { return m_configAction; }
    QAction *viewDataAction() const { return m_viewAction; }
    QAction *reloadAction() const { return m_reloadAction; }
    QAction *errorsViewAction() const { return m_errorsAction; }
    QAction *startAction() const { return m_startAction; }
    QAction *stopAction() const { return m_stopAction; }

public slots:
    bool reloadConfig();
    void startConfiguration();
    void startDataview();
    void startExperiment();
    void stopExperiment();
    void setState(AXWExperimentLauncher::State state);
    void updateActionsState();
    void updateErrorsViewAction();
    void updateTitle();
    void viewErrors();
    void onExperimentStopRequested();
    void onExperimentStopped();
    void onScriptRemoved(AXWDbExperimentScript *script);
    void onExperimentRemoved(AXWDbExperimentScript *script, AXWDbExperiment *experiment);
    void onExperimentDataAboutToMode(AXWDbExperiment *experiment);

private:
    void createActions();
    void cleanupLauncher();
    void applyState(int state);
    // No run is being started and the launcher works on nothing.
    bool idle() const;
    // The record, its name and a free data directory for a new run; false (with its message shown) when the run
    // must not start.
    bool createExperiment();
    // The session file into the session's storage directory; false with the message shown.
    bool saveSessionFile();
    // A start whose devices could not be initialised ran nothing: the record it created goes.
    void dropUnstartedExperiment();
    // What follows a run's end deletes the views: while a dialog of theirs (or any other) runs its own event loop
    // above the one that started the run, step waits for it to return. A new start or launcher drops it.
    void afterNestedLoops(const std::function<void()> &step);

    AXWDbControl *m_db;
    QPointer<AXWDbExperimentScript> m_script;
    QPointer<AXWDbExperiment> m_experiment;
    // The record the last start created, until its devices have started.
    QPointer<AXWDbExperiment> m_startRecord;
    bool m_resume = false;
    QSharedPointer<HLExecSessionInfo> m_session;
    QSharedPointer<AXWExperimentConfig> m_config;
    QSharedPointer<AXWExperimentLauncher> m_launcher;
    // Reports of a launcher that has been let go carry an older generation and are dropped.
    int m_generation = 0;
    int m_state = 0;
    // Inside startExperiment.
    bool m_starting = false;
    // The event loop level the last start came from, and the count that lets a new start drop a waiting step.
    int m_runLoopLevel = 0;
    int m_afterRun = 0;
    HLDataviewExecStdUI m_ui;
    ExperimentStoreControl *m_store = nullptr;
    HLBgErrorsViewCtl *m_errorsView = nullptr;
    QPointer<ExperimentModeSelectionWidget> m_modeSelection;
    QAction *m_configAction = nullptr;
    QAction *m_viewAction = nullptr;
    QAction *m_reloadAction = nullptr;
    QAction *m_errorsAction = nullptr;
    QAction *m_startAction = nullptr;
    QAction *m_stopAction = nullptr;
};

#endif // AXWEXPERIMENTEXECUTION_H
