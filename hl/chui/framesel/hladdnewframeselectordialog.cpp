/*
 * Offers the registered frame selector kinds in the shared choice dialog, setting the texts before
 * the list is filled.
 */
#include "hl/chui/framesel/hladdnewframeselectordialog.h"

HLAddNewFrameSelectorDialog::HLAddNewFrameSelectorDialog(QWidget *parent)
    : HLPluginChoiceDialog(parent)
{
    retranslateUi();
    offer(HLFrameSelectorPlugin::plugins(), QSize(600, 600));
}

void HLAddNewFrameSelectorDialog::retranslateUi()
{
    setTexts(tr("New Frame Selector Addition"), tr("Frame Selectors"), tr("Description"));
}
