#ifndef HLPROCCHMODULECALCPARAMSADDNEWDIALOG_H
#define HLPROCCHMODULECALCPARAMSADDNEWDIALOG_H

#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/widgets/hlkindchoicedialog.h"

#include <QMetaType>

class HLConfigProcChModule;

Q_DECLARE_METATYPE(const HLConfigProcChModuleCalcParamPlugin *)

// A parameter kind is remembered by its parameter id.
template <> struct HLKindChoiceId<HLConfigProcChModuleCalcParamPlugin>
{
    static QString of(const HLConfigProcChModuleCalcParamPlugin &kind) { return kind.paramId(); }
};

// "Calculated Parameter Addition": the parameter kinds a module can still take, in the module's order (none
// without a module); 600 x 600 until a size is kept.
class HLProcChModuleCalcParamsAddNewDialog : public HLPluginChoiceDialog<HLConfigProcChModuleCalcParamPlugin>
{
    Q_OBJECT
public:
    HLProcChModuleCalcParamsAddNewDialog(QWidget *parent, const HLConfigProcChModule *module);

    void retranslateUi() override;
};

#endif // HLPROCCHMODULECALCPARAMSADDNEWDIALOG_H
