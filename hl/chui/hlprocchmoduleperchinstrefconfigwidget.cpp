/*
 * Supplies the shared input reference editor with what depends on the module: the input to show
 * and the operation that carries a change.
 */
#include "hl/chui/hlprocchmoduleperchinstrefconfigwidget.h"

#include "hl/chui/hlprocchmodulesops.h"
#include "hl/config/proc/hlconfigprocchmodule.h"

HLProcChModulePerChInstRefConfigWidget::HLProcChModulePerChInstRefConfigWidget(QWidget *parent)
    : HLInputRefConfigWidget(parent, QStringLiteral("HLProcChModulePerChInstRefConfigWidget"), QSize(345, 30))
{}

HLProcChModulePerChInstRefConfigWidget::~HLProcChModulePerChInstRefConfigWidget() = default;

void HLProcChModulePerChInstRefConfigWidget::setModuleConfig(HLConfigProcChModuleInstPerCh *module, bool editEnabled)
{
    // Stored before showInput, so boundInput already answers for the new module during that call.
    m_module = module;
    showInput(module ? module->input() : nullptr, editEnabled);
}

HLConfigInput *HLProcChModulePerChInstRefConfigWidget::boundInput() const
{
    // The guarded pointer turns null when the module is destroyed, and the editor then has no
    // input.
    return m_module ? m_module->input() : nullptr;
}

HLConfigModificationOp *HLProcChModulePerChInstRefConfigWidget::makeChangeOp(HLChannelsRefChangeJson *change) const
{
    return new HLProcChModuleInstPerChOpChangeInputRef(m_module, change);
}
