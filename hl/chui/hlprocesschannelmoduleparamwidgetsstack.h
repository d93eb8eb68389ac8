#ifndef HLPROCESSCHANNELMODULEPARAMWIDGETSSTACK_H
#define HLPROCESSCHANNELMODULEPARAMWIDGETSSTACK_H

#include "hl/chui/hlprocesschannelmoduleparamwidget.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/widgets/storedstatewidgetsstacktemplate.h"

// The processing modules panel's editor cache: one parameter editor per module, made by the module kind's
// HLProcChModuleConfigWidgetHook on first display (null, and the blank page, for a kind without one), its view
// state saved when hidden and restored when shown.
class HLProcessChannelModuleParamWidgetsStack
    : public StoredStateWidgetsStackTemplate<HLConfigProcChModule, HLProcessChannelModuleParamWidget>
{
public:
    using StoredStateWidgetsStackTemplate::StoredStateWidgetsStackTemplate;

protected:
    HLProcessChannelModuleParamWidget *createWidget(HLConfigProcChModule *module, bool editEnabled) override;
};

#endif // HLPROCESSCHANNELMODULEPARAMWIDGETSSTACK_H
