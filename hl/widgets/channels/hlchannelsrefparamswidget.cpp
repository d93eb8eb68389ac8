/*
 * Supplies the do-nothing defaults of the editor base and finds the editor of a reference kind.
 * Both hook functions look up a factory by the kind's plugin; one only tests for it, the other
 * calls it.
 */
#include "hl/widgets/channels/hlchannelsrefparamswidget.h"

#include "hl/config/channels/hlconfigchannelsref.h"

HLChannelsRefParamsWidget::HLChannelsRefParamsWidget(QWidget *parent, bool editEnabled)
    : HLBaseConfigWidget(parent, editEnabled)
{}

bool HLChannelsRefParamsWidget::canReset() const
{
    return false;
}

void HLChannelsRefParamsWidget::resetConfig() {}

bool HLConfigChannelsRefConfigWidgetHook::hasParamsWidget(const HLConfigChannelsRefPlugin *plugin)
{
    return plugin &&
           bool(
               HLPluginFamily<HLConfigChannelsRefPlugin>::instance().hook<HLConfigChannelsRefConfigWidgetHook>(plugin));
}

HLChannelsRefParamsWidget *HLConfigChannelsRefConfigWidgetHook::createParamsWidget(HLConfigChannelsRef *ref,
                                                                                   bool editEnabled)
{
    if (!ref)
        return nullptr;
    const Factory make =
        HLPluginFamily<HLConfigChannelsRefPlugin>::instance().hook<HLConfigChannelsRefConfigWidgetHook>(ref->plugin());
    // An empty std::function tests false, so a kind without an editor gives null instead of
    // throwing.
    return make ? make(ref, editEnabled) : nullptr;
}
