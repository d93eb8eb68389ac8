/*
 * Lets the user pick one of the parameter kinds that the module reports as available when the
 * dialog is built; the list is not refreshed while it is open.
 */
#include "hl/chui/calcparams/hlprocchmodulecalcparamsaddnewdialog.h"

#include "hl/config/proc/hlconfigprocchmodule.h"

HLProcChModuleCalcParamsAddNewDialog::HLProcChModuleCalcParamsAddNewDialog(QWidget *parent,
                                                                           const HLConfigProcChModule *module)
    : HLPluginChoiceDialog(parent)
{
    retranslateUi();
    offer(module ? module->availableCalcParamPlugins() : List(), QSize(600, 600));
}

void HLProcChModuleCalcParamsAddNewDialog::retranslateUi()
{
    setTexts(tr("Calculated Parameter Addition"), tr("Calculated Parameters"), tr("Description"));
}
