/*
 * Supplies neutral defaults for frequency editors and creates the editor registered for a
 * configuration's kind, so a kind without units or view state needs no code for them.
 */
#include "hl/widgets/channels/hlchannelsfreqparamswidget.h"

#include "hl/config/channels/hlconfigchannelsfreq.h"

HLChannelsFreqParamsWidget::HLChannelsFreqParamsWidget(QWidget *parent, HLConfigChannelsFreq *freqConfig,
                                                       bool editEnabled)
    : HLBaseConfigWidget(parent, editEnabled)
    , m_freqConfig(freqConfig)
{}

void HLChannelsFreqParamsWidget::restoreUiState(HLUiStateWidgetSettings &, const QString &, const Acq::Unit *) {}

void HLChannelsFreqParamsWidget::saveUiState(HLUiStateWidgetSettings &, const QString &) {}

int HLChannelsFreqParamsWidget::unitMultCoef() const
{
    // Callers copy the unit only when this is above 0, so the default leaves their unit alone.
    return 0;
}

void HLChannelsFreqParamsWidget::setUnitMultCoef(int) {}

HLChannelsFreqParamsWidget *HLChannelsFreqParamsWidgetHook::createParamsWidget(HLConfigChannelsFreq *config,
                                                                               bool editEnabled)
{
    if (!config)
        return nullptr;
    const Factory make =
        HLPluginFamily<HLChannelsFreqPlugin>::instance().hook<HLChannelsFreqParamsWidgetHook>(&config->plugin());
    // An empty factory means the kind has no editor; calling it would throw, so null is returned
    // instead.
    return make ? make(config, editEnabled) : nullptr;
}
