/*
 * Binds a parameter editor to one module and makes the editor that fits a module's kind, through a
 * factory looked up by the plugin's type id.
 */
#include "hl/chui/hlprocesschannelmoduleparamwidget.h"

#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/config/proc/hlprocchmoduleplugin.h"

HLProcessChannelModuleParamWidget::HLProcessChannelModuleParamWidget(QWidget *parent, HLConfigProcChModule *module,
                                                                     bool editEnabled)
    : HLBaseConfigWidget(parent, editEnabled)
    , m_module(module)
{
    // Runs inside the constructor: m_module is already set, but a virtual method reached from here
    // does not yet run a derived editor's override.
    setConfig(module, editEnabled, false);
}

HLProcessChannelModuleParamWidget::~HLProcessChannelModuleParamWidget() = default;

HLProcessChannelModuleParamWidget *HLProcessChannelModuleParamWidget::create(HLConfigProcChModule *module,
                                                                             bool editEnabled, QWidget *parent)
{
    if (!module)
        return nullptr;
    const auto make = HLPluginFamily<HLProcChModulePlugin>::instance().hook<HLProcChModuleConfigWidgetHook>(
        module->plugin().typeId());
    // A kind with no factory attached leaves make empty, and an empty std::function must not be
    // called.
    return make ? make(module, editEnabled, parent) : nullptr;
}

void HLProcessChannelModuleParamWidget::selectCalcParam(HLConfigProcChModuleCalcParam *) {}

void HLProcessChannelModuleParamWidget::selectOutputChannel(HLConfigChannel *) {}

void HLProcessChannelModuleParamWidget::selectInputChannel(HLConfigChannel *) {}
