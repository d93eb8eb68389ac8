#ifndef AXWMAINWINDOW_H
#define AXWMAINWINDOW_H

#include "hl/dataview/plot/hldataviewwindowwidget.h"

#include <QString>

class AXWDbExperiment;
class AXWDbExperimentScript;
class AXWModeExecution;

// The main window as the program modes see it. All calls in the GUI thread.
class AXWMainWindow : public HLDataviewWindowWidget
{
    Q_OBJECT
public:
    // What the user asks the window to do; each makes its own mode.
    enum Operation { ConfigureScript = 1, StartExperiment = 2, ViewExperimentData = 3, ResumeExperiment = 4 };

    explicit AXWMainWindow(QWidget *parent = nullptr);
    ~AXWMainWindow() override;

    virtual void saveUiState() = 0;
    virtual void restoreUiState() = 0;
    // Closes and deletes the current mode and starts mode; false when the current mode refused or mode
    // failed to start (it is deleted then).
    virtual bool setMode(AXWModeExecution *mode) = 0;
    // Performs an operation as "Operation selection" does: makes the operation's mode for the script or experiment
    // and switches to it. A mode asks for another mode only this way, never by making one itself.
    virtual void startOperation(Operation operation, AXWDbExperimentScript *script, AXWDbExperiment *experiment) = 0;
    virtual void setOperationSelectionEnabled(bool enabled) = 0;
    virtual void setCentralWidget(QWidget *widget) = 0;
    virtual void setModeTitle(const QString &title) = 0;
};

#endif // AXWMAINWINDOW_H
