#include "hl/conv/hldataconverterparamswidget.h"

#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/converters/hldataconverterplugin.h"

HLDataConverterParamsWidget::HLDataConverterParamsWidget(QWidget *parent, HLConfigChannelDataConverter *config,
                                                         bool editEnabled)
    : HLBaseConfigWidget(parent, editEnabled)
    , m_converter(config)
{
    setConfig(config, editEnabled, false);
    if (editEnabled && config) {
        connect(config->input(), &HLConfigChannelDataDescr::valueParamsChanged, this,
                &HLBaseConfigWidget::uiUpdate);
        connect(config->input(), &HLConfigChannelDataDescr::specModesParamsChanged, this,
                &HLBaseConfigWidget::uiUpdate);
    }
}

void HLDataConverterParamsWidget::setExecutor(HLDataConverterConfigSubOpExecutor *executor)
{
    m_executor.setExecutor(executor);
}

bool HLDataConverterParamsWidget::execSubOp(HLDataConverterConfigSubOp *subOp)
{
    if (!modifyAllowed() || !m_converter) {
        delete subOp;
        return false;
    }
    return m_executor.exec(*m_converter, subOp);
}

HLDataConverterParamsWidget *HLDataConverterParamsWidget::create(HLConfigChannelDataConverter *config,
                                                                 bool editEnabled)
{
    if (!config)
        return nullptr;
    const auto make =
        HLDataConverterPlugin::Family::instance().hook<HLDataConverterParamsWidgetHook>(config->plugin());
    return make ? make(config, editEnabled) : nullptr;
}
