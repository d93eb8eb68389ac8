#ifndef HLPROCCHMODULECALCPARAMSCONFIGWIDGET_H
#define HLPROCCHMODULECALCPARAMSCONFIGWIDGET_H

#include "hl/edit/hlbaseconfigwidget.h"

#include <QModelIndex>
#include <QPointer>

class HLConfigProcChModule;
class HLConfigProcChModuleCalcParam;
class HLProcChModuleCalcParamsModel;
class HLSideToolBarCtl;
class QAction;
class QGroupBox;
class TableParamsView;

// "Calculated Parameters" of a module editor: the module's parameters with their "En" check boxes; add one
// through the "Calculated Parameter Addition" dialog (and its settings dialog when the kind has settings), remove
// an optional one, change the settings of one that has them (also by a double click). Every change is an
// operation. Without edit rights there is no tool bar, the actions are disabled, the check boxes are fixed and a
// double click opens nothing. The table's header is kept in the group "HLProcChModuleCalcParamsConfigWidget".
// GUI thread only.
class HLProcChModuleCalcParamsConfigWidget : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    explicit HLProcChModuleCalcParamsConfigWidget(QWidget *parent = nullptr);
    ~HLProcChModuleCalcParamsConfigWidget() override;

    // Binds the module (not owned), once, in the module editor's constructor.
    void setModuleConfig(HLConfigProcChModule *module, bool editEnabled);
    HLConfigProcChModule *module() const { return m_module; }

    // Selects the parameter's row and gives the table the focus; nothing for a parameter not listed.
    void selectParam(HLConfigProcChModuleCalcParam *param);
    // The parameter of the first selected row, null when none is selected.
    HLConfigProcChModuleCalcParam *currentParam() const;

    HLProcChModuleCalcParamsModel *model() const { return m_model; }
    TableParamsView *view() const { return m_view; }
    QAction *addAction() const { return m_actionAdd; }
    QAction *removeAction() const { return m_actionRemove; }
    QAction *configureAction() const { return m_actionConfigure; }
    // Null while editing is disabled.
    HLSideToolBarCtl *toolBar() const { return m_toolBar; }

    void updateFromConfig() override;
    void retranslateUi() override;

public slots:
    void addNewParameter();
    void removeCurParameter();
    void configCurParameter();
    void updateActionState();
    void onRowsInserted(const QModelIndex &parent, int first, int last);
    void onRowsRemoved(const QModelIndex &parent, int first, int last);

private:
    void selectRowAndFocus(int row);

    QPointer<HLConfigProcChModule> m_module;
    HLProcChModuleCalcParamsModel *m_model;
    QAction *m_actionAdd;
    QAction *m_actionRemove;
    QAction *m_actionConfigure;
    QGroupBox *m_group;
    TableParamsView *m_view;
    HLSideToolBarCtl *m_toolBar = nullptr;
};

#endif // HLPROCCHMODULECALCPARAMSCONFIGWIDGET_H
