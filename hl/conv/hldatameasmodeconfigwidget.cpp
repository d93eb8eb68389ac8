/*
 * Creates the editor registered for a measurement mode's plugin and carries its edits to the mode,
 * through the owner's executor when one is set and directly otherwise.
 */
#include "hl/conv/hldatameasmodeconfigwidget.h"

HLDataSpecMeasModeConfigWidget::HLDataSpecMeasModeConfigWidget(QWidget *parent, HLConfigDataSpecMeasMode *config,
                                                               bool editEnabled)
    : HLBaseConfigWidget(parent, true)
    , m_mode(config)
{
    setConfig(config, editEnabled, true);
}

void HLDataSpecMeasModeConfigWidget::execOp(HLDataSpecMeasModeConfigSubOp edit)
{
    // Without a mode there is nothing to edit, and the edit is dropped.
    if (!m_mode)
        return;
    if (m_executor)
        m_executor->exec(*m_mode, std::move(edit));
    else
        hlEmbeddedApplyNow([&](AcqError &err) { edit.apply(*m_mode, err); });
}

HLDataSpecMeasModeConfigWidget *HLDataSpecMeasModeConfigWidget::create(HLConfigDataSpecMeasMode *config,
                                                                       bool editEnabled)
{
    if (!config)
        return nullptr;
    const auto make = HLPluginFamily<HLDataSpecMeasModePlugin>::instance().hook<HLDataSpecMeasModeConfigWidgetHook>(
        &config->plugin());
    // An empty factory means that no editor is registered for this plugin.
    return make ? make(config, editEnabled) : nullptr;
}
