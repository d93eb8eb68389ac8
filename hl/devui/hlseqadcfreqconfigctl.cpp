/*
 * Keeps two frequency fields and a check box in step with a device's sequential ADC configuration.
 * A user's edit arrives at one of three slots, runs as an operation of the modification tracker,
 * and is followed by a refresh of the configuration and a rewrite of the widgets from what it then
 * holds. Values are written to the widgets under m_updating, so the signals this raises are not
 * taken for new edits. The configuration is looked up through adcConfig at each use, because an
 * operation may leave the device gone.
 */
#include "hl/devui/hlseqadcfreqconfigctl.h"

#include "acq/core/acqunit.h"
#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/adc/acqdevadcinfo.h"
#include "acq/devices/adc/acqdevadcseqbaseconfig.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/channels/hldevchannelsconfigmodel.h"
#include "hl/devui/hlseqadcfreqconfigops.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/values/hlfreqconfigwidget.h"

#include <QCheckBox>

namespace {

// Sets the flag for the lifetime of the guard, and puts back what it was.
class UpdatingGuard
{
public:
    explicit UpdatingGuard(bool &flag)
        : m_flag(flag)
        , m_previous(flag)
    {
        m_flag = true;
    }
    // A nested guard finds the flag already true and puts true back, so only the outermost guard
    // ends the update.
    ~UpdatingGuard() { m_flag = m_previous; }
    UpdatingGuard(const UpdatingGuard &) = delete;
    UpdatingGuard &operator=(const UpdatingGuard &) = delete;

private:
    bool &m_flag;
    bool m_previous;
};

} // namespace

HLSeqAdcFreqConfigCtl::HLSeqAdcFreqConfigCtl(HLConfigDevice *device, HLDevChannelsConfigModel *channelsModel,
                                             HLFreqConfigWidget *adcFreqWidget, HLFreqConfigWidget *adcChFreqWidget,
                                             QCheckBox *maxChFreqCheckBox, bool editEnabled)
    : QObject(adcFreqWidget)
    , m_device(device)
    , m_adcFreqWidget(adcFreqWidget)
    , m_adcChFreqWidget(adcChFreqWidget)
    , m_maxChFreqCheckBox(maxChFreqCheckBox)
    , m_editEnabled(editEnabled)
{
    Q_ASSERT(adcFreqWidget);
    const Acq::DevAdcSeqBaseConfig *adc = adcConfig();
    const Acq::DevAdcInfo *info = adc ? adc->adcInfo() : nullptr;
    // Settled once here; uiUpdate and the edit slots rely on the stored answer and do not ask the
    // ADC again.
    m_hasChFreq = info && info->adcChFreqConfigurable();
    // Without a sequential ADC there is nothing to edit: the fields only show zero.
    const bool edit = m_editEnabled && adc;
    const double maxFreq = adc ? adc->adcFreqMax() : 0;

    // A read-only page keeps its values readable and its unit choice, but no field takes input.
    if (adc)
        adcFreqWidget->setMaximum(maxFreq);
    adcFreqWidget->setReadOnly(!edit);
    adcFreqWidget->setEditEnable(edit);
    if (adcChFreqWidget) {
        if (adc)
            adcChFreqWidget->setMaximum(maxFreq);
        adcChFreqWidget->setReadOnly(!edit);
        adcChFreqWidget->setEditEnable(edit);
        // Both fields read in one unit, chosen at the ADC field. The current coefficient is copied
        // first, since the signal tells only of later changes.
        if (m_editEnabled) {
            adcChFreqWidget->setUnitReadOnly(true);
            adcChFreqWidget->setUnitMultCoef(adcFreqWidget->unitMultCoef());
            connect(adcFreqWidget, &HLFreqConfigWidget::unitChanged, adcChFreqWidget,
                    &HLFreqConfigWidget::setUnitMultCoef);
        }
    }
    if (maxChFreqCheckBox) {
        maxChFreqCheckBox->setEnabled(edit);
        maxChFreqCheckBox->setVisible(m_hasChFreq);
    }

    // The slots are connected before the first fill at the end of the constructor; m_updating
    // keeps that fill from coming back as an edit.
    if (edit) {
        connect(adcFreqWidget, &HLFreqConfigWidget::valueChangedFromUi, this, &HLSeqAdcFreqConfigCtl::setAdcFreq);
        // Connected signal to signal, so m_updating does not hold modified back.
        connect(adcFreqWidget, &HLFreqConfigWidget::valueChanged, this, &HLSeqAdcFreqConfigCtl::modified);
        if (adcChFreqWidget && m_hasChFreq) {
            connect(adcChFreqWidget, &HLFreqConfigWidget::valueChangedFromUi, this,
                    &HLSeqAdcFreqConfigCtl::setAdcChFreq);
            connect(adcChFreqWidget, &HLFreqConfigWidget::valueChanged, this, &HLSeqAdcFreqConfigCtl::modified);
        }
        if (maxChFreqCheckBox) {
            // Qt calls the slots of one signal in the order of connection: the edit runs first,
            // and listeners to modified then find the configuration already changed.
            connect(maxChFreqCheckBox, &QCheckBox::stateChanged, this, &HLSeqAdcFreqConfigCtl::chkMaxChFreqChanged);
            connect(maxChFreqCheckBox, &QCheckBox::stateChanged, this, &HLSeqAdcFreqConfigCtl::modified);
        }
        if (channelsModel) {
            connect(channelsModel, &HLDevChannelsConfigModel::modified, this, &HLSeqAdcFreqConfigCtl::modified);
            // The channel table can move both frequencies, so both fields are read again.
            connect(channelsModel, &HLDevChannelsConfigModel::freqParamsChanged, this,
                    &HLSeqAdcFreqConfigCtl::updateAdcFreq);
        }
    }

    // The base's refresh: a derived control is not made yet.
    HLSeqAdcFreqConfigCtl::uiUpdate();
}

// Gives null when the device is destroyed (m_device is a QPointer), when it has no configuration,
// and when its ADC is of another type, for which qobject_cast yields null. Callers test the result
// at each use and do not keep it.
Acq::DevAdcSeqBaseConfig *HLSeqAdcFreqConfigCtl::adcConfig() const
{
    const Acq::DeviceConfig *config = m_device ? m_device->devConfig().data() : nullptr;
    return config ? qobject_cast<Acq::DevAdcSeqBaseConfig *>(config->adcConfig()) : nullptr;
}

HLFreqConfigWidget *HLSeqAdcFreqConfigCtl::adcChFreqWidget() const
{
    return m_adcChFreqWidget;
}

QCheckBox *HLSeqAdcFreqConfigCtl::maxChFreqCheckBox() const
{
    return m_maxChFreqCheckBox;
}

void HLSeqAdcFreqConfigCtl::saveUiState(QSettings *settings, const QString &key) const
{
    // Only the ADC field's unit is stored; the channel field has no entry of its own.
    m_adcFreqWidget->saveUiState(settings, key);
}

void HLSeqAdcFreqConfigCtl::restoreUiState(QSettings *settings, const QString &key, int defaultMult)
{
    m_adcFreqWidget->restoreUiState(settings, key, defaultMult);
}

bool HLSeqAdcFreqConfigCtl::refreshConfig()
{
    // Tested before m_device is dereferenced below, as the pointer may have become null.
    if (!adcConfig())
        return false;
    m_device->devConfig()->update();
    return true;
}

void HLSeqAdcFreqConfigCtl::showChFreq()
{
    const Acq::DevAdcSeqBaseConfig *adc = adcConfig();
    if (adc && m_adcChFreqWidget) {
        const UpdatingGuard guard(m_updating);
        m_adcChFreqWidget->setValue(adc->adcChFreq());
    }
}

void HLSeqAdcFreqConfigCtl::showAdcFreq()
{
    // Shows adcFreq, the frequency the configuration arrived at, whereas the edit operation reads
    // and writes the requested one.
    if (const Acq::DevAdcSeqBaseConfig *adc = adcConfig()) {
        const UpdatingGuard guard(m_updating);
        m_adcFreqWidget->setValue(adc->adcFreq());
    }
}

// Leaves the check box and the enabled state of the channel field alone; uiUpdate is the one that
// sets those.
void HLSeqAdcFreqConfigCtl::updateAdcFreq()
{
    if (!refreshConfig())
        return;
    showChFreq();
    showAdcFreq();
}

void HLSeqAdcFreqConfigCtl::updateAdcChFreq()
{
    if (!refreshConfig())
        return;
    showChFreq();
}

// Shows what the configuration holds now without refreshing it, so a caller that changed a setting
// refreshes first. Without a sequential ADC the widgets stay as they are.
void HLSeqAdcFreqConfigCtl::uiUpdate()
{
    const Acq::DevAdcSeqBaseConfig *adc = adcConfig();
    if (!adc)
        return;
    const UpdatingGuard guard(m_updating);
    m_adcFreqWidget->setValue(adc->adcFreq());
    if (m_adcChFreqWidget) {
        m_adcChFreqWidget->setValue(adc->adcChFreq());
        // The channel field takes input only when the ADC lets the frequency be set and the flag
        // does not hold it at the maximum: with the flag on, it shows the value but is disabled.
        m_adcChFreqWidget->setEnabled(m_hasChFreq && !adc->adcUseMaxChFreq());
    }
    // A changed state raises stateChanged; the guard above makes chkMaxChFreqChanged ignore it.
    if (m_maxChFreqCheckBox)
        m_maxChFreqCheckBox->setCheckState(adc->adcUseMaxChFreq() ? Qt::Checked : Qt::Unchecked);
}

void HLSeqAdcFreqConfigCtl::setAdcFreq(double val)
{
    if (m_updating)
        return;
    // A read-only page edits nothing; the field goes back to what the configuration holds.
    if (!m_editEnabled || !adcConfig()) {
        uiUpdate();
        return;
    }
    HLConfigModificationTracker::instance()->execute(new HLSeqAdcFreqConfigOpSetFreq(*m_device, val));
    // The operation may have gone (a failure, reported by the tracker) together with the device.
    if (!refreshConfig())
        return;
    showChFreq();
    showAdcFreq();
    // Carries the requested value, which may differ from the adcFreq now shown in the field.
    emit adcFreqChanged(val);
}

// Works as setAdcFreq does, but reads back only the channel field and raises no signal of its own.
// updateAdcChFreq also covers a device that has gone, as its refresh then fails.
void HLSeqAdcFreqConfigCtl::setAdcChFreq(double val)
{
    if (m_updating)
        return;
    if (!m_editEnabled || !m_hasChFreq || !adcConfig()) {
        uiUpdate();
        return;
    }
    HLConfigModificationTracker::instance()->execute(new HLSeqAdcFreqConfigOpSetChFreq(*m_device, val));
    updateAdcChFreq();
}

void HLSeqAdcFreqConfigCtl::chkMaxChFreqChanged(int val)
{
    if (m_updating)
        return;
    if (!m_editEnabled || !m_hasChFreq || !adcConfig()) {
        uiUpdate();
        return;
    }
    // Only a full check counts as on; a partially checked state would turn the flag off.
    const bool useMax = val == Qt::Checked;
    HLConfigModificationTracker::instance()->execute(new HLSeqAdcFreqConfigOpSetEnMaxChFreq(*m_device, useMax));
    if (!refreshConfig())
        return;
    // The box and the channel field follow the flag the configuration holds, also when the edit failed.
    uiUpdate();
}

void HLUiStateHelpers::saveAdcFreqCtl(const HLSeqAdcFreqConfigCtl *ctl, HLUiStateSettingsStoreIface &settings,
                                      const QString &prefix)
{
    ctl->saveUiState(settings.settings(), prefix);
}

void HLUiStateHelpers::restoreAdcFreqCtl(HLSeqAdcFreqConfigCtl *ctl, HLUiStateSettingsStoreIface &settings,
                                         const QString &prefix, const Acq::Unit &defaultUnit)
{
    ctl->restoreUiState(settings.settings(), prefix, static_cast<int>(defaultUnit.multiplier()));
}
