#ifndef HLFRAMESELECTORPARAMWIDGETSSTACK_H
#define HLFRAMESELECTORPARAMWIDGETSSTACK_H

#include "hl/chui/framesel/hlframeselectorparamwidget.h"
#include "hl/config/proc/hlconfigframeselector.h"
#include "hl/widgets/storedstatewidgetsstacktemplate.h"

// The frame selectors panel's editor cache: one parameter editor per selector, made by the selector kind's
// HLFrameSelectorConfigWidgetHook on first display (null, and the blank page, for a kind without one), its view
// state saved when hidden and restored when shown.
class HLFrameSelectorParamWidgetsStack
    : public StoredStateWidgetsStackTemplate<HLConfigFrameSelector, HLFrameSelectorParamWidget>
{
public:
    using StoredStateWidgetsStackTemplate::StoredStateWidgetsStackTemplate;

protected:
    HLFrameSelectorParamWidget *createWidget(HLConfigFrameSelector *selector, bool editEnabled) override;
};

#endif // HLFRAMESELECTORPARAMWIDGETSSTACK_H
