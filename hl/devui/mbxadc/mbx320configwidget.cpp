/*
 * Shows and edits the MBX320's start, conversion and zero measurement modes, its background
 * channel count and its channel table. Data flows in through updateFromConfig(), which loads the
 * editors from the configuration, and out through the slots, which hand one operation per change
 * to the modification tracker. The zero mode and the count depend on each other: changing the mode
 * can change the count, and the refresh sets the lower limit of the count box from the
 * configuration. Without the edit flag the slots are not connected at all.
 */
#include "hl/devui/mbxadc/mbx320configwidget.h"

#include "acq/core/acqunits.h"
#include "hl/devui/hlseqadcfreqconfigctl.h"
#include "hl/devui/mbxadc/mbx320configadcop.h"
#include "hl/devui/mbx/mbxmodulesyncmarksconfigpage.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/edits/hlspinbox.h"

using Adc = Acq::MBX320AdcConfig;

namespace {

// Pairs each enum value with its source text. The page selects and reads entries by value, and the
// context in each macro has to match the one given to fillList().
const MBXConfigAdcPage::ModeItem startModeItems[] = {
    {Adc::SyncInt, QT_TRANSLATE_NOOP("MBX320ConfigAdcPage", "Internal")},
    {Adc::SyncExtRise, QT_TRANSLATE_NOOP("MBX320ConfigAdcPage", "START signal rise")},
    {Adc::SyncExtFall, QT_TRANSLATE_NOOP("MBX320ConfigAdcPage", "START signal fall")},
};

const MBXConfigAdcPage::ModeItem convModeItems[] = {
    {Adc::SyncInt, QT_TRANSLATE_NOOP("MBX320ConfigAdcPage", "Internal")},
    {Adc::SyncExtRise, QT_TRANSLATE_NOOP("MBX320ConfigAdcPage", "SYN signal rise")},
    {Adc::SyncExtFall, QT_TRANSLATE_NOOP("MBX320ConfigAdcPage", "SYN signal fall")},
};

const MBXConfigAdcPage::ModeItem zeroMeasModeItems[] = {
    {Adc::ZeroMeasOff, QT_TRANSLATE_NOOP("MBX320ConfigAdcPage", "Off")},
    {Adc::ZeroMeasOnStart, QT_TRANSLATE_NOOP("MBX320ConfigAdcPage", "Once on start")},
    {Adc::ZeroMeasOnOperation, QT_TRANSLATE_NOOP("MBX320ConfigAdcPage", "Continually on operation")},
};

// Limits the editor only: the bgChCnt property passes the number on to the configuration
// unchecked.
const int bgChCntEditorMax = 96;

} // namespace

MBX320ConfigAdcPage::MBX320ConfigAdcPage(QWidget *parent)
    : MBXConfigAdcPage(parent, QStringLiteral("MBX320ConfigAdcPage"), Acq::Units::Frequency::kHz())
{
    static const int registered = qRegisterMetaType<Adc::SyncMode>("Acq::MBX320AdcConfig::SyncMode");
    Q_UNUSED(registered)
    m_startMode = addModeList(tr("Data acqusition start mode"), QStringLiteral("startMode"));
    m_convMode = addModeList(tr("Conversion start mode"), QStringLiteral("convMode"));
    m_zeroMeasMode = addModeList(tr("Zero measurement mode"), QStringLiteral("zeroMeasMode"));
    // Only the maximum is fixed here; the minimum depends on the configuration and is set at each
    // refresh.
    m_bgChCnt = new HLSpinBox;
    m_bgChCnt->setObjectName(QStringLiteral("bgChCnt"));
    m_bgChCnt->setMaximum(bgChCntEditorMax);
    addModeRow(tr("Background channels count"), m_bgChCnt);
}

QString MBX320ConfigAdcPage::title() const
{
    return tr("ADC");
}

void MBX320ConfigAdcPage::onDeviceSet()
{
    // The lists must be filled before they are connected, otherwise filling them would call the
    // slots.
    fillList<Adc::SyncMode>(m_startMode, "MBX320ConfigAdcPage", startModeItems);
    fillList<Adc::SyncMode>(m_convMode, "MBX320ConfigAdcPage", convModeItems);
    if (editEnabled()) {
        connect(m_startMode, &HLComboBox::currentItemChanged, this, &MBX320ConfigAdcPage::setStartMode);
        connect(m_convMode, &HLComboBox::currentItemChanged, this, &MBX320ConfigAdcPage::setConvMode);
    } else {
        m_startMode->setEnabled(false);
        m_convMode->setEnabled(false);
    }
    fillList<Adc::ZeroMeasMode>(m_zeroMeasMode, "MBX320ConfigAdcPage", zeroMeasModeItems);
    if (editEnabled()) {
        connect(m_zeroMeasMode, &HLComboBox::currentItemChanged, this, &MBX320ConfigAdcPage::setZeroMeasMode);
        connect(m_bgChCnt, &HLSpinBox::currentNumberChanged, this, &MBX320ConfigAdcPage::setBgChCnt);
    } else {
        m_zeroMeasMode->setEnabled(false);
        // Read-only rather than disabled, unlike the lists: the number cannot be edited, but the
        // box itself stays enabled.
        m_bgChCnt->setReadOnly(true);
    }
    m_model.setEditEnabled(editEnabled());
    m_model.setAdcConfig(device());
    bindBlocks(&m_model);
}

void MBX320ConfigAdcPage::updateFromConfig()
{
    // Null when there is no device or it holds no ADC configuration; the editors then stay as they
    // are.
    const Adc *adc = device() ? MBX320ConfigAdcOp::adcOf(*device()) : nullptr;
    if (!adc)
        return;
    selectValue<Adc::SyncMode>(m_startMode, adc->startMode());
    selectValue<Adc::SyncMode>(m_convMode, adc->convMode());
    selectValue<Adc::ZeroMeasMode>(m_zeroMeasMode, adc->zeroMeasMode());
    // The minimum first, never above the stored count: the box shows what the configuration holds.
    const int minimum = adc->bgZeroMeasActive() ? 1 : 0;
    // If zero measurement needs a channel but the stored count is 0, qMin(1, 0) gives 0 and the
    // box shows 0; with a stored 3 the minimum is 1. Were the value set first, a minimum of 1 left
    // from an earlier refresh would turn a stored 0 into 1.
    m_bgChCnt->setMinimum(qMin(minimum, adc->bgChCnt()));
    m_bgChCnt->setValue(adc->bgChCnt());
    // The control can be absent, hence the check; when present it is brought up to date at each
    // refresh, including one that follows a change of count or zero mode.
    if (HLSeqAdcFreqConfigCtl *ctl = adcFreqCtl())
        ctl->updateAdcFreq();
    m_model.updateAllData();
}

void MBX320ConfigAdcPage::setStartMode()
{
    if (isUpdating() || !device())
        return;
    HLConfigModificationTracker::instance()->execute(
        new MBX320ConfigOpSetStartMode(*device(), currentValue<Adc::SyncMode>(m_startMode)));
}

void MBX320ConfigAdcPage::setConvMode()
{
    if (isUpdating() || !device())
        return;
    HLConfigModificationTracker::instance()->execute(
        new MBX320ConfigOpSetConvMode(*device(), currentValue<Adc::SyncMode>(m_convMode)));
}

void MBX320ConfigAdcPage::setZeroMeasMode()
{
    // Stops a selection made by a refresh from being executed as a new edit.
    if (isUpdating() || !device())
        return;
    // The operation also adjusts the background count, so the slot leaves the count box alone:
    // writing it here would add a second undo step for one user action.
    HLConfigModificationTracker::instance()->execute(new MBX320ConfigOpSetZeroMeasMode(
        *device(), Adc::ZeroMeasMode(currentValue<Adc::ZeroMeasMode>(m_zeroMeasMode))));
}

void MBX320ConfigAdcPage::setBgChCnt()
{
    // The refresh can signal this slot twice, when the new minimum moves the number and when the
    // value is set; neither may become an operation.
    if (isUpdating() || !device())
        return;
    HLConfigModificationTracker::instance()->execute(new MBX320ConfigOpSetBgChCnt(*device(), m_bgChCnt->value()));
}

// --- widget

MBX320ConfigWidget::MBX320ConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled)
    : HLDeviceConfigTabsWidget(parent, device, editEnabled)
    , m_adcPage(new MBX320ConfigAdcPage)
{
    // The ADC page comes first because the order of the calls is the order of the tabs.
    addPage(m_adcPage);
    addPage(new MBXModuleSyncMarksConfigPage);
}

// Gives users of the widget the page's own control, so both work on the same object.
HLSeqAdcFreqConfigCtl *MBX320ConfigWidget::adcFreqCtl() const
{
    return m_adcPage->adcFreqCtl();
}
