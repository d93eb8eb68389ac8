#ifndef HLPROCCHMODULECALCPARAMSADDNEWDIALOG_H
#define HLPROCCHMODULECALCPARAMSADDNEWDIALOG_H

#include "hl/chui/hlkindchoicedialog.h"
#include "hl/config/proc/hlconfigproccalcparam.h"

#include <QMetaType>

class HLConfigProcChModule;

Q_DECLARE_METATYPE(const HLConfigProcChModuleCalcParamPlugin *)

// "Calculated Parameter Addition": the parameter kinds a module can still take, in the module's order, with the
// description of the selected one. Opens on the kind chosen last (else the first); a double click accepts; OK is
// disabled when no kind can be added. Size, splitter and the last choice are kept in the group
// "HLProcChModuleCalcParamsAddNewDialog". GUI thread only.
class HLProcChModuleCalcParamsAddNewDialog : public HLKindChoiceDialog
{
    Q_OBJECT
public:
    HLProcChModuleCalcParamsAddNewDialog(QWidget *parent, const HLConfigProcChModule *module);
    ~HLProcChModuleCalcParamsAddNewDialog() override;

    // The kind of the first selected row; null when none is selected.
    const HLConfigProcChModuleCalcParamPlugin *selectedPlugin() const;

    void retranslateUi() override;
};

#endif // HLPROCCHMODULECALCPARAMSADDNEWDIALOG_H
