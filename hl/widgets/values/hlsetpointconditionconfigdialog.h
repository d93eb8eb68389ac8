#ifndef HLSETPOINTCONDITIONCONFIGDIALOG_H
#define HLSETPOINTCONDITIONCONFIGDIALOG_H

#include "hl/widgets/hldialog.h"

class HLConfigChannelDataDescr;
class HLConfigSetpointCondition;
class HLSetpointConditionConfigWidget;
class QDialogButtonBox;

// Edits a copy of a setpoint condition; the caller takes the copy once the dialog is accepted. Nothing reaches the
// modification tracker from here.
class HLSetpointConditionConfigDialog : public HLDialog
{
    Q_OBJECT
public:
    // condition is copied; descr (not owned, may be null) gives the thresholds the channel's range and unit.
    HLSetpointConditionConfigDialog(QWidget *parent, const HLConfigSetpointCondition &condition,
                                    const HLConfigChannelDataDescr *descr);
    ~HLSetpointConditionConfigDialog() override;

    // The edited copy, owned by the dialog.
    HLConfigSetpointCondition *condition() const { return m_condition; }
    HLSetpointConditionConfigWidget *conditionEditor() const { return m_editor; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

    void retranslateUi() override;

private:
    HLConfigSetpointCondition *m_condition;
    HLSetpointConditionConfigWidget *m_editor;
    QDialogButtonBox *m_buttonBox;
};

#endif // HLSETPOINTCONDITIONCONFIGDIALOG_H
