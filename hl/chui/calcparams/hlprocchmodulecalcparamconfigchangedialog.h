#ifndef HLPROCCHMODULECALCPARAMCONFIGCHANGEDIALOG_H
#define HLPROCCHMODULECALCPARAMCONFIGCHANGEDIALOG_H

#include "hl/widgets/hldialog.h"

#include <QJsonObject>
#include <QPointer>

class HLConfigProcChModuleCalcParam;
class HLProcChModuleCalcParamConfigWidget;
class QDialogButtonBox;
class QVBoxLayout;

// "Parameter '<kind>' configuration": the settings editor of a parameter's kind over a working copy of the
// parameter; the parameter itself is not touched. OK closes only when the module accepts the edited settings,
// else "Invalid calculation parameter configuration" shows with the module's reason and the dialog stays open.
// Its size is kept in the group "HLProcChModuleCalcParamConfigChangeDialog". GUI thread only.
class HLProcChModuleCalcParamConfigChangeDialog : public HLDialog
{
    Q_OBJECT
public:
    // param is not owned and must outlive the dialog.
    HLProcChModuleCalcParamConfigChangeDialog(QWidget *parent, HLConfigProcChModuleCalcParam *param,
                                              bool editEnabled);
    ~HLProcChModuleCalcParamConfigChangeDialog() override;

    bool canAccept() override;

    // The working copy differs from the parameter.
    bool hasChanges() const;
    // The working copy (owned by the dialog).
    HLConfigProcChModuleCalcParam *editedParam() const { return m_copy; }
    // The working copy's stored form, as the module stores it.
    void saveEditedConfig(QJsonObject &json) const;
    // Null when the kind gave no editor.
    HLProcChModuleCalcParamConfigWidget *editor() const { return m_editor; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

private:
    QPointer<HLConfigProcChModuleCalcParam> m_param;
    QPointer<HLConfigProcChModuleCalcParam> m_copy;
    HLProcChModuleCalcParamConfigWidget *m_editor = nullptr;
    QVBoxLayout *m_cfgWgtLout;
    QDialogButtonBox *m_buttonBox;
};

#endif // HLPROCCHMODULECALCPARAMCONFIGCHANGEDIALOG_H
