/*
 * Shows the ADC settings of an MBX330 and turns what the user changes into undoable operations.
 * The page makes its boxes when constructed, then fills and connects them once a device is set.
 * updateFromConfig() copies the configuration into the boxes; the slots go the other way, wrapping
 * the chosen value in an operation for the modification tracker without writing to the
 * configuration themselves.
 */
#include "hl/devui/mbxpar/mbx330configwidget.h"

#include "acq/mbx/mbx330/acqmbx330typeinfo.h"
#include "hl/devui/mbx/mbxmodulesyncmarksconfigpage.h"
#include "hl/devui/mbxpar/mbx330configadcop.h"
#include "hl/edit/hlconfigmodificationtracker.h"

#include <QCheckBox>

using Adc = Acq::MBX330AdcConfig;

namespace {

const MBXConfigAdcPage::ModeItem acModeItems[] = {
    {Adc::AcModeAcdc, QT_TRANSLATE_NOOP("MBX330ConfigAdcPage", "Off (ACDC)")},
    {Adc::AcModeAc, QT_TRANSLATE_NOOP("MBX330ConfigAdcPage", "On (AC)")},
};

} // namespace

MBX330ConfigAdcPage::MBX330ConfigAdcPage(QWidget *parent)
    : MBXConfigAdcPage(parent, QStringLiteral("MBX330ConfigAdcPage"))
{
    m_freq = addModeList(tr("Channel frequency"), QStringLiteral("adcFreq"));
    m_acMode = addModeList(tr("AC Coupling"), QStringLiteral("acMode"));
    m_zeroMode = new QCheckBox;
    m_zeroMode->setObjectName(QStringLiteral("zeroMode"));
    addModeRow(tr("Zero mode"), m_zeroMode);
}

QString MBX330ConfigAdcPage::title() const
{
    return tr("ADC");
}

void MBX330ConfigAdcPage::onDeviceSet()
{
    fillFreqCodeList(m_freq, Acq::MBX330TypeInfo::adcFreqCnt, &Acq::MBX330TypeInfo::adcFreqByCode);
    m_freq->setEnabled(editEnabled());
    // The items hold Adc::AcMode values, so selectValue() and currentValue() have to be called
    // with that same type to find them.
    fillList<Adc::AcMode>(m_acMode, "MBX330ConfigAdcPage", acModeItems);
    if (editEnabled()) {
        // Connected after the lists are filled, so that filling them cannot start an edit.
        connect(m_freq, &HLComboBox::currentItemChanged, this, &MBX330ConfigAdcPage::setAdcFreq);
        connect(m_acMode, &HLComboBox::currentItemChanged, this, &MBX330ConfigAdcPage::setAcMode);
        connect(m_zeroMode, &QCheckBox::stateChanged, this, &MBX330ConfigAdcPage::setZeroMode);
    } else {
        m_acMode->setEnabled(false);
        m_zeroMode->setEnabled(false);
    }
    // The model learns whether editing is allowed before its rows are made.
    m_model.setEditEnabled(editEnabled());
    m_model.setAdcConfig(device());
    bindBlocks(&m_model);
}

void MBX330ConfigAdcPage::updateFromConfig()
{
    const Adc *adc = device() ? MBX330ConfigAdcOp::adcOf(*device()) : nullptr;
    if (!adc)
        return;
    selectValue<int>(m_freq, adc->freqCode());
    selectValue<Adc::AcMode>(m_acMode, adc->acMode());
    m_zeroMode->setChecked(adc->zeroModeEnabled());
    m_model.updateAllData();
}

void MBX330ConfigAdcPage::setAdcFreq()
{
    // Boxes signal for changes made by the program too; without this test, showing a configuration
    // would send edits back to it.
    if (isUpdating() || !device())
        return;
    // The operation is handed over here and not kept or deleted by the page.
    HLConfigModificationTracker::instance()->execute(
        new MBX330ConfigOpSetAdcFreq(*device(), currentValue<int>(m_freq)));
}

void MBX330ConfigAdcPage::setAcMode()
{
    if (isUpdating() || !device())
        return;
    HLConfigModificationTracker::instance()->execute(
        new MBX330ConfigOpSetAdcAcMode(*device(), currentValue<Adc::AcMode>(m_acMode)));
}

void MBX330ConfigAdcPage::setZeroMode()
{
    if (isUpdating() || !device())
        return;
    HLConfigModificationTracker::instance()->execute(
        new MBX330ConfigOpSetAdcZeroMode(*device(), m_zeroMode->isChecked()));
}

// --- widget

MBX330ConfigWidget::MBX330ConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled)
    : HLDeviceConfigTabsWidget(parent, device, editEnabled)
    , m_adcPage(new MBX330ConfigAdcPage)
{
    addPage(m_adcPage);
    addPage(new MBXModuleSyncMarksConfigPage);
}
