/*
 * Makes the cached editors by handing the choice of editor to create(), with no parent given.
 */
#include "hl/chui/hlprocesschannelmoduleparamwidgetsstack.h"

HLProcessChannelModuleParamWidget *HLProcessChannelModuleParamWidgetsStack::createWidget(HLConfigProcChModule *module,
                                                                                         bool editEnabled)
{
    return HLProcessChannelModuleParamWidget::create(module, editEnabled);
}
