/*
 * Shows the ADC modes and the channel table and turns choices in the lists into undoable
 * operations. The constructor only creates the lists; onDeviceSet fills them and binds the table,
 * and updateFromConfig copies the configuration into them. The slots go the other way, through the
 * modification tracker, and return early while isUpdating holds, so that showing a value does not
 * become an edit.
 */
#include "hl/devui/mbxadc/mbx370configwidget.h"

#include "acq/core/acqunits.h"
#include "hl/devui/hlseqadcfreqconfigctl.h"
#include "hl/devui/mbxadc/mbx370configadcop.h"
#include "hl/devui/mbx/mbxmodulesyncmarksconfigpage.h"
#include "hl/edit/hlconfigmodificationtracker.h"

using Adc = Acq::MBX370AdcConfig;

namespace {

// The value travels as item data, so the order here sets the display order only, except that the
// first item is also what selectValue falls back to for a value not listed.
const MBXConfigAdcPage::ModeItem syncModeItems[] = {
    {Adc::SyncInt, QT_TRANSLATE_NOOP("MBX370ConfigAdcPage", "Internal")},
    {Adc::SyncMaster, QT_TRANSLATE_NOOP("MBX370ConfigAdcPage", "Internal Master")},
    {Adc::SyncExtSlave, QT_TRANSLATE_NOOP("MBX370ConfigAdcPage", "External Slave")},
};

const MBXConfigAdcPage::ModeItem autoCbrModeItems[] = {
    {Adc::CbrStart, QT_TRANSLATE_NOOP("MBX370ConfigAdcPage", "Once on start")},
    {Adc::CbrOp, QT_TRANSLATE_NOOP("MBX370ConfigAdcPage", "Permanently on operation")},
};

} // namespace

MBX370ConfigAdcPage::MBX370ConfigAdcPage(QWidget *parent)
    : MBXConfigAdcPage(parent, QStringLiteral("MBX370ConfigAdcPage"), Acq::Units::Frequency::Hz())
{
    // The static flag makes the registration run for the first page only.
    static const bool registered = [] {
        qRegisterMetaType<Adc::SyncMode>("Acq::MBX370AdcConfig::SyncMode");
        qRegisterMetaType<Adc::AutoCbrMode>("Acq::MBX370AdcConfig::AutoCbrMode");
        return true;
    }();
    Q_UNUSED(registered)
    m_syncMode = addModeList(tr("Syncronization mode"), QStringLiteral("syncMode"));
    m_autoCbrMode = addModeList(tr("Autocalbration mode"), QStringLiteral("autoCbrMode"));
}

QString MBX370ConfigAdcPage::title() const
{
    return tr("ADC");
}

void MBX370ConfigAdcPage::onDeviceSet()
{
    // Filled before the signal is connected, so that filling cannot start an edit; without the
    // edit flag the slot is never connected at all.
    fillList<Adc::SyncMode>(m_syncMode, "MBX370ConfigAdcPage", syncModeItems);
    if (editEnabled())
        connect(m_syncMode, &HLComboBox::currentItemChanged, this, &MBX370ConfigAdcPage::setSyncMode);
    else
        m_syncMode->setEnabled(false);
    fillList<Adc::AutoCbrMode>(m_autoCbrMode, "MBX370ConfigAdcPage", autoCbrModeItems);
    if (editEnabled())
        connect(m_autoCbrMode, &HLComboBox::currentItemChanged, this, &MBX370ConfigAdcPage::setAutoCbrMode);
    else
        m_autoCbrMode->setEnabled(false);
    m_model.setEditEnabled(editEnabled());
    // The rows are built before bindBlocks hands the model to the view and the frequency block.
    m_model.setAdcConfig(device());
    bindBlocks(&m_model);
}

void MBX370ConfigAdcPage::updateFromConfig()
{
    // Null without a device or when its ADC item is of another model; the lists then keep what
    // they show.
    const Adc *adc = device() ? MBX370ConfigAdcOp::adcOf(*device()) : nullptr;
    if (!adc)
        return;
    selectValue<Adc::SyncMode>(m_syncMode, adc->syncMode());
    selectValue<Adc::AutoCbrMode>(m_autoCbrMode, adc->autoCbrMode());
    m_model.updateAllData();
}

void MBX370ConfigAdcPage::setSyncMode()
{
    if (isUpdating() || !device())
        return;
    HLConfigModificationTracker::instance()->execute(
        new MBX370ConfigOpSetSyncMode(*device(), currentValue<Adc::SyncMode>(m_syncMode)));
}

void MBX370ConfigAdcPage::setAutoCbrMode()
{
    if (isUpdating() || !device())
        return;
    HLConfigModificationTracker::instance()->execute(
        new MBX370ConfigOpSetAutoCbrMode(*device(), currentValue<Adc::AutoCbrMode>(m_autoCbrMode)));
    // This mode affects the channel frequency, so the shown value is renewed after the operation.
    // The control is null until the page is bound.
    if (HLSeqAdcFreqConfigCtl *ctl = adcFreqCtl())
        ctl->updateAdcChFreq();
}

// --- widget

MBX370ConfigWidget::MBX370ConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled)
    : HLDeviceConfigTabsWidget(parent, device, editEnabled)
    , m_adcPage(new MBX370ConfigAdcPage)
{
    addPage(m_adcPage);
    addPage(new MBXModuleSyncMarksConfigPage);
}

HLSeqAdcFreqConfigCtl *MBX370ConfigWidget::adcFreqCtl() const
{
    return m_adcPage->adcFreqCtl();
}
