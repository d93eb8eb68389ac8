/*
 * Ties a parameter page to its converter and gives its edits one way out. Edits arrive at the
 * page's edit host, which hands them to the installed executor or, without one, applies them to
 * the converter directly.
 */
#include "hl/conv/hldataconverterparamswidget.h"

#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/converters/hldataconverterplugin.h"

// The page follows changes of the converter's input only when editing is enabled. The edit host is
// a member, so it lives exactly as long as the page.
HLDataConverterParamsWidget::HLDataConverterParamsWidget(QWidget *parent, HLConfigChannelDataConverter *config,
                                                         bool editEnabled)
    : HLBaseConfigWidget(parent, editEnabled)
    , m_converter(config)
    , m_toExecutor(this)
{
    setEditHost(&m_toExecutor);
    setConfig(config, editEnabled, false);
    if (editEnabled && config) {
        connect(config->input(), &HLConfigChannelDataDescr::valueParamsChanged, this, &HLBaseConfigWidget::uiUpdate);
        connect(config->input(), &HLConfigChannelDataDescr::specModesParamsChanged, this,
                &HLBaseConfigWidget::uiUpdate);
    }
}

void HLDataConverterParamsWidget::setExecutor(HLDataConverterConfigSubOpExecutor *executor)
{
    m_executor = executor;
}

// Returns false without touching the edit if modification is not allowed or there is no converter.
bool HLDataConverterParamsWidget::ToExecutor::submit(HLDataConverterConfigSubOp edit)
{
    HLConfigChannelDataConverter *conv = m_page->m_converter;
    if (!m_page->modifyAllowed() || !conv)
        return false;
    if (m_page->m_executor)
        return m_page->m_executor->exec(*conv, std::move(edit));
    return hlEmbeddedApplyNow([&](AcqError &err) { edit.apply(*conv, err); });
}

// Callers must expect null, both for a missing converter and for a plugin that registers no page
// hook.
HLDataConverterParamsWidget *HLDataConverterParamsWidget::create(HLConfigChannelDataConverter *config, bool editEnabled)
{
    if (!config)
        return nullptr;
    const auto make = HLDataConverterPlugin::Family::instance().hook<HLDataConverterParamsWidgetHook>(config->plugin());
    return make ? make(config, editEnabled) : nullptr;
}
