/*
 * Edits a manually set frequency through a single field. Typed values go straight into the
 * configuration, and values changed there come back to the field by signal. The unit methods let
 * the owning widget keep this field and its result field on the same unit.
 */
#include "hl/widgets/channels/hlchannelsfreqmanualparamswidget.h"

#include "acq/core/acqunits.h"
#include "hl/config/channels/hlconfigchannelsfreq.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/values/hlfreqconfigwidget.h"

#include <QHBoxLayout>

HLChannelsFreqManualParamsWidget::HLChannelsFreqManualParamsWidget(QWidget *parent, HLChannelsFreqManualConfig *config,
                                                                   bool editEnabled)
    : HLChannelsFreqParamsWidget(parent, config, editEnabled)
    , m_config(config)
    , m_freq(new HLFreqConfigWidget(this))
{
    resize(127, 32);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_freq->setObjectName(QStringLiteral("freq"));
    layout->addWidget(m_freq);
    // Filled before the connections are made, so showing the initial value cannot write it back.
    m_freq->setValue(config->resultFreq());
    m_freq->setReadOnly(!editEnabled);
    // Focus given to the editor as a whole lands in the field.
    setFocusProxy(m_freq);
    connect(m_freq, &HLFreqConfigWidget::valueChangedFromUi, this, &HLChannelsFreqManualParamsWidget::setFreq);
    // Shows a value set elsewhere (an undo of the owner).
    connect(config, &HLConfigChannelsFreq::resultFreqChanged, m_freq, &HLFreqConfigWidget::setValue);
}

void HLChannelsFreqManualParamsWidget::setFreq(double freq)
{
    // An unchanged value stops here: entering 1000 where 1000 is already set does not mark the
    // configuration modified.
    if (!isEditEnabled() || freq == m_config->resultFreq())
        return;
    m_config->setManualFreq(freq);
    m_config->setModified();
}

void HLChannelsFreqManualParamsWidget::editEnabledChanged(bool enabled)
{
    m_freq->setReadOnly(!enabled);
}

void HLChannelsFreqManualParamsWidget::restoreUiState(HLUiStateWidgetSettings &settings, const QString &prefix,
                                                      const Acq::Unit *defaultUnit)
{
    // The prefix is the whole key here, while the owner adds a suffix for its result field, so the
    // two units are stored apart.
    HLUiStateHelpers::restoreFreqWidget(m_freq, settings, prefix,
                                        defaultUnit ? *defaultUnit : Acq::Units::Frequency::Hz());
}

void HLChannelsFreqManualParamsWidget::saveUiState(HLUiStateWidgetSettings &settings, const QString &prefix)
{
    HLUiStateHelpers::saveFreqWidget(m_freq, settings, prefix);
}

int HLChannelsFreqManualParamsWidget::unitMultCoef() const
{
    return m_freq->unitMultCoef();
}

void HLChannelsFreqManualParamsWidget::setUnitMultCoef(int mult)
{
    m_freq->setUnitMultCoef(mult);
}
