/*
 * Fills the generic plugin choice dialog with the process module kinds, setting its texts before
 * the kinds are offered.
 */
#include "hl/chui/hladdnewprocesschannelsmoduledialog.h"

HLAddNewProcessChannelsModuleDialog::HLAddNewProcessChannelsModuleDialog(QWidget *parent)
    : HLPluginChoiceDialog(parent)
{
    retranslateUi();
    offer(HLProcChModulePlugin::plugins(), QSize(600, 600));
}

void HLAddNewProcessChannelsModuleDialog::retranslateUi()
{
    setTexts(tr("New Process Module Addition"), tr("Process Modules"), tr("Description"));
}
