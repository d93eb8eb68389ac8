/*
 * Declares the panel that lists one script's experiments and answers which script and experiment
 * are current. The current experiment follows the table's selection: selectExperiment changes the
 * selection, and updateCurExperiment reads it back and emits the change. The three request signals
 * carry no arguments, so a receiver asks currentScript() or currentExperiment() for what they
 * refer to.
 */
#ifndef EXPERIMENTSCONTROLWIDGET_H
#define EXPERIMENTSCONTROLWIDGET_H

#include "app/experimentsmodel.h"
#include "hl/widgets/hlbasewidget.h"

class AXWDbControl;
class AXWModeExecution;
class HLSideToolBarCtl;
class QAction;
class QGroupBox;
class TableParamsView;

// The experiments of one script, with the requests to start, view and resume and the removal. GUI thread only.
class ExperimentsControlWidget : public HLBaseWidget
{
    Q_OBJECT
public:
    explicit ExperimentsControlWidget(QWidget *parent = nullptr);
    ~ExperimentsControlWidget() override;

    AXWDbExperimentScript *currentScript() const { return m_script; }
    AXWDbExperiment *currentExperiment() const { return m_experiment; }
    TableParamsView *table() const { return m_table; }
    ExperimentsModel *model() { return &m_model; }
    QString title() const;
    QAction *startAction() const { return m_start; }
    QAction *viewAction() const { return m_view; }
    QAction *resumeAction() const { return m_resume; }
    QAction *removeAction() const { return m_remove; }
    QAction *importAction() const { return m_import; }

    void retranslateUi() override;

signals:
    void currentExperimentChanged(AXWDbExperiment *experiment);
    void currentScriptChanged(AXWDbExperimentScript *script);
    void startExperimentRequest();
    void viewExperimentDataRequest();
    void resumeExperimentRequest();

public slots:
    void init(AXWDbControl *db, AXWModeExecution *curMode);
    void setScript(AXWDbExperimentScript *script);
    // Also switches the panel to the experiment's script; null is ignored.
    void selectExperiment(AXWDbExperiment *experiment);
    // Reads the selection afresh and emits only when the experiment differs from the last one.
    void updateCurExperiment();
    void updateActionsState();
    void startScriptExperiment();
    void viewExperimentData();
    void resumeExperiment();
    void removeExperiment();
    void importExperiment();

public:
    // The steps of the import after the file dialog (a session information file).
    void importExperimentFile(const QString &path);

private:
    void updateTitle();

    // The facade, script and experiment are borrowed: this class never deletes them itself, and
    // each may be null.
    AXWDbControl *m_db = nullptr;
    AXWDbExperimentScript *m_script = nullptr;
    AXWDbExperiment *m_experiment = nullptr;
    // Held by value, so it is destroyed before the QWidget base deletes the table that shows it.
    ExperimentsModel m_model;
    QGroupBox *m_group;
    TableParamsView *m_table;
    HLSideToolBarCtl *m_toolBar;
    QAction *m_start;
    QAction *m_view;
    QAction *m_resume;
    QAction *m_remove;
    QAction *m_import;
};

#endif // EXPERIMENTSCONTROLWIDGET_H
