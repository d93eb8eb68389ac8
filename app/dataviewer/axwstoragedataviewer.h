#ifndef AXWSTORAGEDATAVIEWER_H
#define AXWSTORAGEDATAVIEWER_H

#include "app/axwdbexperiment.h"
#include "app/axwdbexperimentscript.h"
#include "app/axwmodeexecution.h"
#include "hl/dataview/runtime/hldataviewexecui.h"

#include <QPointer>
#include <QSharedPointer>
#include <QTimer>

class AXWDataViewScheme;
class AXWDbControl;
class AXWExperimentConfig;
class ExperimentStoreControl;
class HLExecSessionInfo;
class QAction;

// The program mode that shows a recorded experiment in the data views of the configuration it was recorded
// with. The user's view state goes back into the recording's session file; the results of an experiment not
// completed can be stored, dropped or, once stored, resumed; the data can be exported. GUI thread only.
class AXWStorageDataViewer : public AXWModeExecution
{
    Q_OBJECT
public:
    AXWStorageDataViewer(AXWMainWindow *mainWindow, AXWDbControl *db, AXWDbExperiment *experiment);
    ~AXWStorageDataViewer() override;

    static QString staticModeId();
    QString modeId() const override;
    bool start() override;
    bool close() override;
    void stop() override;
    void retranslate() override;
    AXWDbExperimentScript *script() const override { return m_script; }
    AXWDbExperiment *experiment() const override { return m_experiment; }

    // The session file read at start; empty before.
    const QString &sessionFile() const { return m_sessionFile; }
    HLExecSessionInfo *session() const { return m_session.data(); }
    AXWDataViewScheme *scheme() const { return m_scheme; }
    ExperimentStoreControl *storeControl() const { return m_store; }
    HLDataviewExecStdUI *dataviewUi() { return &m_ui; }
    QAction *executeAction() const { return m_executeAction; }
    QAction *resumeAction() const { return m_resumeAction; }
    QAction *exportAction() const { return m_exportAction; }

public slots:
    void updateTitle();
    void onSriptRemoved(AXWDbExperimentScript *script);
    void onExperimentRemoved(AXWDbExperimentScript *script, AXWDbExperiment *experiment);
    void onExperimentDataAboutToMove(AXWDbExperiment *experiment);
    void onExperimentDataMoved(AXWDbExperiment *experiment, const QString &dest);
    void onExperimentDataMoveFailed(AXWDbExperiment *experiment);
    void experimentExecute();
    void experimentResume();
    void exportData();
    void updateActionsState();
    // Writes the view state into the session file when the views changed it.
    void saveState();

private:
    // Reads the session file and its configuration, builds the views and starts the scheme; false with err set.
    bool loadStoredData(const QString &path, AcqError &err);
    void clear();
    // Opens the channels again in dir, where the recording now is.
    void reopenChannels(const QString &dir);

    AXWDbControl *m_db;
    QPointer<AXWDbExperiment> m_experiment;
    QPointer<AXWDbExperimentScript> m_script;
    HLDataviewExecStdUI m_ui;
    QSharedPointer<HLExecSessionInfo> m_session;
    QString m_sessionFile;
    QSharedPointer<AXWExperimentConfig> m_config;
    AXWDataViewScheme *m_scheme = nullptr;
    ExperimentStoreControl *m_store = nullptr;
    QTimer m_stateTimer;
    // Set once start() succeeded.
    bool m_started = false;
    QAction *m_executeAction;
    QAction *m_resumeAction;
    QAction *m_exportAction;
};

#endif // AXWSTORAGEDATAVIEWER_H
