/*
 * Finds and calls the factory that makes the settings editor for a calculated parameter. The
 * factory is looked up by the type id of the parameter's module, and canConfigure and create share
 * that lookup, so both judge by the same registration.
 */
#include "hl/chui/calcparams/hlprocchmodulecalcparamconfigwidget.h"

#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/config/proc/hlprocchmoduleplugin.h"

namespace {
// A null module gives an empty function, which tests as false, just like a kind without an editor.
HLProcChModuleCalcParamConfigWidgetHook::Factory hookOf(const HLConfigProcChModule *module)
{
    if (!module)
        return {};
    return HLPluginFamily<HLProcChModulePlugin>::instance().hook<HLProcChModuleCalcParamConfigWidgetHook>(
        module->plugin().typeId());
}
} // namespace

HLProcChModuleCalcParamConfigWidget::HLProcChModuleCalcParamConfigWidget(QWidget *parent,
                                                                         HLConfigProcChModuleCalcParam *param,
                                                                         bool editEnabled)
    : HLBaseConfigWidget(parent, editEnabled)
    , m_param(param)
{
    setConfig(param, editEnabled, false);
}

HLProcChModuleCalcParamConfigWidget::~HLProcChModuleCalcParamConfigWidget() = default;

bool HLProcChModuleCalcParamConfigWidget::canConfigure(const HLConfigProcChModule *module,
                                                       const HLConfigProcChModuleCalcParamPlugin *kind)
{
    return kind && kind->hasParamConfigWidget() && bool(hookOf(module));
}

// A null parameter is answered here, before its module and kind are read.
bool HLProcChModuleCalcParamConfigWidget::canConfigure(const HLConfigProcChModuleCalcParam *param)
{
    return param && canConfigure(param->module(), param->plugin());
}

HLProcChModuleCalcParamConfigWidget *HLProcChModuleCalcParamConfigWidget::create(HLConfigProcChModuleCalcParam *param,
                                                                                 bool editEnabled, QWidget *parent)
{
    // This test must come first, because calling an empty std::function throws. The factory itself
    // may still return null, so callers check the result.
    if (!canConfigure(param))
        return nullptr;
    return hookOf(param->module())(param, editEnabled, parent);
}
