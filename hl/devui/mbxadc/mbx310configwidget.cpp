/*
 * Connects the MBX310's two mode lists and its channel table to the device configuration.
 * onDeviceSet() fills the lists and, on an editable page, connects them to the slots;
 * updateFromConfig() then copies the stored modes into them. A user's choice takes the opposite
 * path: the slot wraps the selected value in an operation and passes it to the modification
 * tracker, so the page never writes a mode directly.
 */
#include "hl/devui/mbxadc/mbx310configwidget.h"

#include "acq/core/acqunits.h"
#include "hl/devui/mbxadc/mbx310configadcop.h"
#include "hl/devui/mbx/mbxmodulesyncmarksconfigpage.h"
#include "hl/edit/hlconfigmodificationtracker.h"

using Adc = Acq::MBX310AdcConfig;

MBX310ConfigAdcPage::MBX310ConfigAdcPage(QWidget *parent)
    : MBXConfigAdcPage(parent, QStringLiteral("MBX310ConfigAdcPage"), Acq::Units::Frequency::kHz())
{
    // The static makes the registration run once, however many pages are created.
    static const int registered = qRegisterMetaType<Adc::SyncMode>("Acq::MBX310AdcConfig::SyncMode");
    Q_UNUSED(registered)
    m_startMode = addModeList(MBX310ConfigAdcOp::startMode());
    m_convMode = addModeList(MBX310ConfigAdcOp::convMode());
}

QString MBX310ConfigAdcPage::title() const
{
    return tr("ADC");
}

void MBX310ConfigAdcPage::onDeviceSet()
{
    // Filled before the slots are connected, so the selection changes caused by filling cannot
    // become edits.
    fillList<Adc::SyncMode>(m_startMode, MBX310ConfigAdcOp::startMode());
    fillList<Adc::SyncMode>(m_convMode, MBX310ConfigAdcOp::convMode());
    if (editEnabled()) {
        connect(m_startMode, &HLComboBox::currentItemChanged, this, &MBX310ConfigAdcPage::setStartMode);
        connect(m_convMode, &HLComboBox::currentItemChanged, this, &MBX310ConfigAdcPage::setConvMode);
    } else {
        m_startMode->setEnabled(false);
        m_convMode->setEnabled(false);
    }
    m_model.setEditEnabled(editEnabled());
    m_model.setAdcConfig(device());
    bindBlocks(&m_model);
}

void MBX310ConfigAdcPage::updateFromConfig()
{
    // With no device, or no ADC configuration in it, the page keeps what it shows.
    const Adc *adc = device() ? MBX310ConfigAdcOp::adcOf(*device()) : nullptr;
    if (!adc)
        return;
    selectValue<Adc::SyncMode>(m_startMode, adc->startMode());
    selectValue<Adc::SyncMode>(m_convMode, adc->convMode());
    m_model.updateAllData();
}

void MBX310ConfigAdcPage::setStartMode()
{
    // Selecting a value in code signals a change just as the user does; isUpdating() keeps such a
    // change from being executed as an edit.
    if (isUpdating() || !device())
        return;
    HLConfigModificationTracker::instance()->execute(
        new MBX310ConfigOpSetStartMode(*device(), currentValue<Adc::SyncMode>(m_startMode)));
}

void MBX310ConfigAdcPage::setConvMode()
{
    if (isUpdating() || !device())
        return;
    HLConfigModificationTracker::instance()->execute(
        new MBX310ConfigOpSetConvMode(*device(), currentValue<Adc::SyncMode>(m_convMode)));
}

// --- widget

MBX310ConfigWidget::MBX310ConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled)
    : HLDeviceConfigTabsWidget(parent, device, editEnabled)
    , m_adcPage(new MBX310ConfigAdcPage)
{
    // Pages are added in the order in which their tabs are to appear.
    addPage(m_adcPage);
    addPage(new MBXModuleSyncMarksConfigPage);
}

HLSeqAdcFreqConfigCtl *MBX310ConfigWidget::adcFreqCtl() const
{
    return m_adcPage->adcFreqCtl();
}
