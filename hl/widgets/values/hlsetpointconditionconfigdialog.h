#ifndef HLSETPOINTCONDITIONCONFIGDIALOG_H
#define HLSETPOINTCONDITIONCONFIGDIALOG_H

#include "hl/edit/hlembeddededit.h"
#include "hl/widgets/hldialog.h"

#include <memory>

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
    // The editor's host: its edits change the copy only (it names the document as root, but is not in it).
    std::unique_ptr<HLEmbeddedEditHost<HLConfigSetpointCondition>> m_editHost;
    HLSetpointConditionConfigWidget *m_editor;
    QDialogButtonBox *m_buttonBox;
};

#endif // HLSETPOINTCONDITIONCONFIGDIALOG_H
