#ifndef SCRIPTSCONTROLWIDGET_H
#define SCRIPTSCONTROLWIDGET_H

#include "app/scriptsmodel.h"
#include "hl/widgets/hlbasewidget.h"

class AXWDbControl;
class AXWDbExperimentScript;
class AXWModeExecution;
class HLSideToolBarCtl;
class QAction;
class QGroupBox;
class TableParamsView;

// The scripts browser: the stored scripts and the operations on whole scripts. GUI thread only.
class ScriptsControlWidget : public HLBaseWidget
{
    Q_OBJECT
public:
    explicit ScriptsControlWidget(QWidget *parent = nullptr);
    ~ScriptsControlWidget() override;

    // Once: shows db's scripts and selects mode's script, else the one selected last.
    void init(AXWDbControl *db, AXWModeExecution *mode);

    AXWDbExperimentScript *currentScript() const { return m_current; }
    TableParamsView *table() const { return m_table; }
    ScriptsModel *model() { return &m_model; }
    QAction *addAction() const { return m_add; }
    QAction *removeAction() const { return m_remove; }
    QAction *configureAction() const { return m_configure; }
    QAction *importAction() const { return m_import; }
    QAction *exportAction() const { return m_export; }
    QAction *cloneAction() const { return m_clone; }

    void retranslateUi() override;

signals:
    void currentScriptChanged(AXWDbExperimentScript *script);
    void configurationRequest();

public slots:
    void selectScript(AXWDbExperimentScript *script);
    void updateCurScript();
    void updateActionsState();
    void addNewScripts();
    void removeScript();
    void exportScript();
    void importScript();
    void cloneScript();
    void configScript();

private:
    // Shows a script the store routine has just saved: selected, its row and its views up to date.
    void showStored(AXWDbExperimentScript *script);

    AXWDbControl *m_db = nullptr;
    AXWDbExperimentScript *m_current = nullptr;
    ScriptsModel m_model;
    QGroupBox *m_group;
    TableParamsView *m_table;
    HLSideToolBarCtl *m_toolBar = nullptr;
    QAction *m_add;
    QAction *m_remove;
    QAction *m_configure;
    QAction *m_import;
    QAction *m_export;
    QAction *m_clone;
};

#endif // SCRIPTSCONTROLWIDGET_H
