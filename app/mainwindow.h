#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include "app/axwdbcontrol.h"
#include "app/axwmainwindow.h"
#include "hl/exec/devices/hldevicenetworkbrowser.h"
#include "hl/widgets/hlmenutoolbarctl.h"

#include <QString>
#include <QStringList>

class AXWDbExperiment;
class AXWDbExperimentScript;
class QAction;
class QMenu;
class QToolBar;

// The workstation's one top-level window: connects to the script database, lets the user choose an operation,
// holds one program mode at a time and shuts the system down in order when it closes. GUI thread only.
class MainWindow : public AXWMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Once, after the window is shown: database connection (asking for parameters until it connects or the user
    // cancels), scripts, operation selection. False: the system is shut down and no event loop is to run.
    bool init();
    // Stops everything the window started; runs once, a second call does nothing. Each wait is bounded by the
    // shutdown wait limit: what did not end in time is logged and left running (leftRunning()).
    void shutdown();
    void setShutdownWaitLimit(int ms) { m_shutdownWaitMs = ms; }
    // What the shutdown gave up waiting for; the program then ends without waiting for those threads.
    const QStringList &leftRunning() const { return m_leftRunning; }
    void updateTitle();

    QAction *addToolWidget(QWidget *widget) override;
    HLMenuToolBarCtl *toolActions() override { return &m_toolActions; }
    void saveUiState() override;
    void restoreUiState() override;
    bool setMode(AXWModeExecution *mode) override;
    void startOperation(Operation operation, AXWDbExperimentScript *script, AXWDbExperiment *experiment) override;
    void setOperationSelectionEnabled(bool enabled) override;
    void setCentralWidget(QWidget *widget) override;
    void setModeTitle(const QString &title) override;

    AXWModeExecution *mode() const { return m_mode; }
    AXWDbControl *dbControl() { return &m_db; }
    HLDeviceNetworkBrowser *networkBrowser() { return &m_browser; }
    bool isShutDown() const { return m_shutDown; }

public slots:
    // Runs "Operation selection" and performs the chosen operation; false when nothing was chosen.
    bool selectOperation();
    void startConfigurator(AXWDbExperimentScript *script);
    void startExperimentMode(AXWDbExperimentScript *script);
    void startDataViewMode(AXWDbExperiment *experiment);
    void startExperimentResume(AXWDbExperiment *experiment);
    // "activate" from a second start: activates and shows the window; other texts are ignored.
    void processOtherAppMsg(const QString &msg);

protected:
    // Makes the mode of an operation for the script or experiment, not yet started; null when this build has no
    // such mode (the user is told so and the current mode stays). Called by startOperation in the GUI thread, after
    // the same-mode check; must not call setMode.
    virtual AXWModeExecution *createMode(Operation operation, AXWDbExperimentScript *script,
                                         AXWDbExperiment *experiment);

    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    // Makes the operation's mode and switches to it; without a mode in this build the user is told so and nothing
    // changes.
    void startMode(Operation operation, AXWDbExperimentScript *script, AXWDbExperiment *experiment);
    // A script added in memory and never saved leaves the list unless the configurator now edits it.
    void forgetUnsavedScript(AXWDbExperimentScript *script);

    AXWDbControl m_db;
    HLMenuToolBarCtl m_toolActions;
    HLDeviceNetworkBrowser m_browser;
    bool m_dbStarted = false;
    bool m_shuttingDown = false;
    // Inside setMode while the current mode closes and stops.
    bool m_switching = false;
    bool m_shutDown = false;
    QString m_modeTitle;
    int m_shutdownWaitMs = 30000;
    QStringList m_leftRunning;
    AXWModeExecution *m_mode = nullptr;

    QAction *m_actionSelectOperation = nullptr;
    QAction *m_actionExit = nullptr;
    QMenu *m_menuFile = nullptr;
    QMenu *m_menuExperiment = nullptr;
    QMenu *m_menuLanguage = nullptr;
    QToolBar *m_toolBar = nullptr;
};

#endif // MAINWINDOW_H
