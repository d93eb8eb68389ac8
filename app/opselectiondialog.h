/*
 * Declares a chooser whose result is read after it ends: operation() tells what to do,
 * selectedScript() and selectedExperiment() what to do it with. The public slots are the entry
 * points for the browsers' requests, and all of them lead to finish().
 */
#ifndef OPSELECTIONDIALOG_H
#define OPSELECTIONDIALOG_H

#include "hl/widgets/hldialog.h"

class AXWDbControl;
class AXWDbExperiment;
class AXWDbExperimentScript;
class AXWModeExecution;
class ExperimentInfoWidget;
class ExperimentsControlWidget;
class QDialogButtonBox;
class QSplitter;
class ScriptInfoWidget;
class ScriptsControlWidget;

// "Operation selection": the scripts and experiments browsers; a browser's request ends the dialog with its
// operation. GUI thread only.
class OpSelectionDialog : public HLDialog
{
    Q_OBJECT
public:
    // None holds until a request arrives, so a caller can tell a closed dialog from a choice.
    enum Operation { None = 0, Configure = 1, StartExperiment = 2, ViewData = 3, ResumeExperiment = 4 };

    OpSelectionDialog(QWidget *parent, AXWDbControl *db, AXWModeExecution *mode);
    ~OpSelectionDialog() override;

    int operation() const { return m_operation; }
    AXWDbExperimentScript *selectedScript() const;
    AXWDbExperiment *selectedExperiment() const;

    // The four widgets belong to the dialog and go with it.
    ScriptsControlWidget *scriptsCtl() const { return m_scriptsCtl; }
    ScriptInfoWidget *scriptInfo() const { return m_scriptInfo; }
    ExperimentsControlWidget *experimentsCtl() const { return m_experimentsCtl; }
    ExperimentInfoWidget *experimentInfo() const { return m_experimentInfo; }

    void retranslateUi() override;

public slots:
    void startConfig();
    void startExperiment();
    void startDataview();
    void startExperimentResume();

private:
    void finish(Operation op);

    int m_operation = None;
    // These pointers have no initial value here; the constructor body assigns them all before it
    // connects the first signal.
    QSplitter *m_mainSplitter;
    QSplitter *m_scriptInfoSplitter;
    QSplitter *m_experimentInfoSplitter;
    ScriptsControlWidget *m_scriptsCtl;
    ScriptInfoWidget *m_scriptInfo;
    ExperimentsControlWidget *m_experimentsCtl;
    ExperimentInfoWidget *m_experimentInfo;
    QDialogButtonBox *m_buttons;
};

#endif // OPSELECTIONDIALOG_H
