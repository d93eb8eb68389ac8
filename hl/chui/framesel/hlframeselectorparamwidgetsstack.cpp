/*
 * Makes a selector's editor on the stack's request, with no parent, and passes null through.
 */
#include "hl/chui/framesel/hlframeselectorparamwidgetsstack.h"

HLFrameSelectorParamWidget *HLFrameSelectorParamWidgetsStack::createWidget(HLConfigFrameSelector *selector,
                                                                           bool editEnabled)
{
    return HLFrameSelectorParamWidget::create(selector, editEnabled);
}
