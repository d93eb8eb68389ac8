/*
 * Binds a parameter editor to one frame selector and finds the right editor class at run time. The
 * static factory asks the plugin family for the hook stored under the selector's type id and calls
 * it, so this base names no concrete editor.
 */
#include "hl/chui/framesel/hlframeselectorparamwidget.h"

#include "hl/config/proc/hlconfigframeselector.h"
#include "hl/config/proc/hlframeselectorplugin.h"

HLFrameSelectorParamWidget::HLFrameSelectorParamWidget(QWidget *parent, HLConfigFrameSelector *selector,
                                                       bool editEnabled)
    : HLBaseConfigWidget(parent, editEnabled)
    , m_selector(selector)
{
    setConfig(selector, editEnabled, false);
}

HLFrameSelectorParamWidget::~HLFrameSelectorParamWidget() = default;

HLFrameSelectorParamWidget *HLFrameSelectorParamWidget::create(HLConfigFrameSelector *selector, bool editEnabled,
                                                               QWidget *parent)
{
    if (!selector)
        return nullptr;
    // An empty hook means the kind has no editor, and the caller gets null.
    const auto make = HLPluginFamily<HLFrameSelectorPlugin>::instance().hook<HLFrameSelectorConfigWidgetHook>(
        selector->plugin().typeId());
    return make ? make(selector, editEnabled, parent) : nullptr;
}
