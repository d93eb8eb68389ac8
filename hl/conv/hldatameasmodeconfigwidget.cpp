#include "hl/conv/hldatameasmodeconfigwidget.h"

#include <memory>

HLDataSpecMeasModeConfigWidget::HLDataSpecMeasModeConfigWidget(QWidget *parent, HLConfigDataSpecMeasMode *config,
                                                               bool editEnabled)
    : HLBaseConfigWidget(parent, true)
    , m_mode(config)
{
    setConfig(config, editEnabled, true);
}

void HLDataSpecMeasModeConfigWidget::execOp(HLDataSpecMeasModeConfigSubOp *subOp)
{
    if (!subOp)
        return;
    if (!m_mode) {
        delete subOp;
        return;
    }
    if (m_executor) {
        m_executor->exec(*m_mode, subOp);
        return;
    }
    std::unique_ptr<HLDataSpecMeasModeConfigSubOp> owned(subOp);
    AcqError err = AcqError::success();
    owned->exec(*m_mode, err);
}

HLDataSpecMeasModeConfigWidget *HLDataSpecMeasModeConfigWidget::create(HLConfigDataSpecMeasMode *config,
                                                                       bool editEnabled)
{
    if (!config)
        return nullptr;
    const auto make =
        HLPluginFamily<HLDataSpecMeasModePlugin>::instance().hook<HLDataSpecMeasModeConfigWidgetHook>(&config->plugin());
    return make ? make(config, editEnabled) : nullptr;
}
