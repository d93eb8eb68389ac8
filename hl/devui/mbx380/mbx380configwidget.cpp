/*
 * Shows and edits the ADC settings of an MBX380 and puts that page into the device's tab widget.
 * onDeviceSet fills the lists, binds the picker, the channel table and the statistics to the
 * device, and connects the editors when editing is allowed. A user's change reaches a slot, which
 * wraps it in an operation and runs it through HLConfigModificationTracker, so the slots do not
 * write to the configuration themselves. The way back is updateFromConfig, which loads the editors
 * and derives the times from sizes and frequencies. The slots ignore signals while isUpdating()
 * holds, otherwise loading the editors would create new edits.
 */
#include "hl/devui/mbx380/mbx380configwidget.h"

#include "acq/core/acqunits.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/channels/hldevchannelsconfigview.h"
#include "hl/devui/hldeviceconfigtransfstatswidget.h"
#include "hl/devui/mbx/mbxmodulesyncmarksconfigpage.h"
#include "hl/devui/mbx380/mbx380configadcop.h"
#include "hl/devui/mbxadc/mbxconfigadcpage.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/edits/hlspinbox.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/units/hlmultiunitvalueedit.h"
#include "hl/widgets/values/hlfreqconfigwidget.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpacerItem>

#include <climits>

using Adc = Acq::MBX380AdcConfig;
using Op = MBX380ConfigAdcOp;

namespace {

const char context[] = "MBX380ConfigAdcPage";

// The order here is the order in the list. Items are found by their enumerator and not by
// position, so rows can be moved without changing what a selection means.
const MBXConfigAdcPage::ModeItem syncModeItems[] = {
    {Adc::Periodic, QT_TRANSLATE_NOOP("MBX380ConfigAdcPage", "Periodically")},
    {Adc::Ch1Rise, QT_TRANSLATE_NOOP("MBX380ConfigAdcPage", "Channel 1 rise")},
    {Adc::Ch1Fall, QT_TRANSLATE_NOOP("MBX380ConfigAdcPage", "Channel 1 fall")},
    {Adc::Ch2Rise, QT_TRANSLATE_NOOP("MBX380ConfigAdcPage", "Channel 2 rise")},
    {Adc::Ch2Fall, QT_TRANSLATE_NOOP("MBX380ConfigAdcPage", "Channel 2 fall")},
    {Adc::SyncRise, QT_TRANSLATE_NOOP("MBX380ConfigAdcPage", "SYNC IN rise")},
    {Adc::SyncFall, QT_TRANSLATE_NOOP("MBX380ConfigAdcPage", "SYNC IN fall")},
    {Adc::Internal, QT_TRANSLATE_NOOP("MBX380ConfigAdcPage", "Programmatically")},
    // The first letter is the Cyrillic one, as the text has always been.
    {Adc::Cont, QT_TRANSLATE_NOOP("MBX380ConfigAdcPage", "\u0421ontinuous acquisition")},
};

const MBXConfigAdcPage::ModeItem groupModeItems[] = {
    {Adc::Indiv, QT_TRANSLATE_NOOP("MBX380ConfigAdcPage", "Off")},
    {Adc::Master, QT_TRANSLATE_NOOP("MBX380ConfigAdcPage", "Master")},
    {Adc::Slave, QT_TRANSLATE_NOOP("MBX380ConfigAdcPage", "Slave")},
};

// The rates offered, in list order; a rate missing here has no item to select.
const Adc::IfaceTransfRate rates[] = {Adc::Rate500K, Adc::Rate200K, Adc::Rate100K,
                                      Adc::Rate50K,  Adc::Rate25K,  Adc::Rate10K};

// Enum is named by the caller and N follows from the array. The item data must hold that same Enum
// type, because selectValue and currentValue are later called with it.
template <class Enum, std::size_t N> void fill(HLComboBox *box, const MBXConfigAdcPage::ModeItem (&items)[N])
{
    // Clearing and refilling moves the current index; the blocker lasts to the end of the
    // function, so that no slot takes this for a user's choice.
    const QSignalBlocker blocker(box);
    box->clear();
    for (const MBXConfigAdcPage::ModeItem &item : items)
        box->addItem(QCoreApplication::translate(context, item.text), QVariant::fromValue(Enum(item.value)));
}

HLMultiUnitValueEdit *timeEdit(QWidget *parent, const char *name)
{
    // The edit has no units yet; onDeviceSet supplies them, because they need the root of the
    // device's configuration.
    auto *edit = new HLMultiUnitValueEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

// Used by both saveEditors and restoreEditors, so that the unit is read under the key it was
// written with.
const QString &frameFreqUnitKey()
{
    static const QString key = QStringLiteral("FrameFreqUnit");
    return key;
}

// Margins of 6, the groups as wide as the style grows them.
MBXModuleAdcPage::Frame frame()
{
    MBXModuleAdcPage::Frame frame;
    frame.size = QSize(606, 456);
    frame.margins = 6;
    frame.fieldsAtSizeHint = false;
    frame.formSpacerWidth = 183;
    frame.statsSpacerWidth = 400;
    return frame;
}

} // namespace

// --- event picker host

MBX380ConfigOpExecEventChRef::MBX380ConfigOpExecEventChRef(MBX380ConfigAdcPage *page)
    : m_page(page)
{}

// Binds the picker to the generator input of the page's current device. It has to run again when
// the page gets another device, since the picker would otherwise keep the earlier input;
// onDeviceSet does this.
void MBX380ConfigOpExecEventChRef::attach(bool editEnabled)
{
    HLConfigDevice *device = m_page->device();
    HLConfigDeviceFrameReqGen *gen = device ? device->frameReqGen() : nullptr;
    // Without a device or a frame request generator the picker receives a null input.
    m_page->eventPicker()->setInputConfig(gen ? gen->input() : nullptr, editEnabled);
    m_page->eventPicker()->setEditHost(this);
}

// Turns the picker's edit into a history entry and returns the tracker's result. The device is
// asked from the page at this moment, so the host itself holds no device pointer.
bool MBX380ConfigOpExecEventChRef::submit(HLInputSingleChConfigSubOp edit)
{
    if (!m_page->device())
        return false;
    return HLConfigModificationTracker::instance()->execute(
        new MBX380ConfigOpFrameGenEvent(*m_page->device(), std::move(edit)));
}

// --- page

MBX380ConfigAdcPage::MBX380ConfigAdcPage(QWidget *parent)
    : MBXModuleAdcPage(parent, QStringLiteral("MBX380ConfigAdcPage"), tr("ADC Channels"), frame())
    , m_eventExec(new MBX380ConfigOpExecEventChRef(this))
{
    // The static initialiser runs once, when the first page is built, and registers the enums
    // under their fully qualified names.
    static const bool registered = [] {
        qRegisterMetaType<Adc::SyncMode>("Acq::MBX380AdcConfig::SyncMode");
        qRegisterMetaType<Adc::GroupMode>("Acq::MBX380AdcConfig::GroupMode");
        qRegisterMetaType<Adc::IfaceTransfRate>("Acq::MBX380AdcConfig::IfaceTransfRate");
        return true;
    }();
    Q_UNUSED(registered)
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);

    auto *adcGroup = new QGroupBox(tr("ADC"), this);
    auto *adcForm = new QFormLayout(adcGroup);
    m_adcFreq = new HLFreqConfigWidget(adcGroup);
    // Object names are taken from the edit properties' keys, here and for the other editors that
    // have one, so a renamed key carries over to its editor.
    m_adcFreq->setObjectName(Op::adcFreq().key());
    adcForm->addRow(tr("Channel frequency"), m_adcFreq);
    grid->addWidget(adcGroup, 0, 0);

    auto *syncGroup = new QGroupBox(tr("Syncronization"), this);
    auto *syncForm = new QFormLayout(syncGroup);
    m_syncMode = new HLComboBox(syncGroup);
    m_syncMode->setObjectName(Op::syncMode().key());
    syncForm->addRow(tr("Syncronization mode"), m_syncMode);
    m_groupMode = new HLComboBox(syncGroup);
    m_groupMode->setObjectName(Op::groupMode().key());
    syncForm->addRow(tr("Group work"), m_groupMode);
    grid->addWidget(syncGroup, 1, 0);

    m_frameGroup = new QGroupBox(tr("Frame"), this);
    m_frameGroup->setObjectName(QStringLiteral("frameGroup"));
    auto *frameGrid = new QGridLayout(m_frameGroup);
    m_frameSize = new HLSpinBox(m_frameGroup);
    m_frameSize->setObjectName(Op::frameSize().key());
    // A frame needs at least one point, while the history below may be 0. setFrameDuration and
    // setHistoryDuration follow the same distinction.
    m_frameSize->setRange(1, 999999999);
    m_histSize = new HLSpinBox(m_frameGroup);
    m_histSize->setObjectName(Op::histSize().key());
    m_histSize->setRange(0, 16777216);
    for (HLSpinBox *box : {m_frameSize, m_histSize}) {
        // A number typed outside the range becomes the nearest limit: 0 in the frame size turns
        // into 1.
        box->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
        // Without keyboard tracking, typing 1000 does not report 1, 10 and 100 on the way, which
        // would each become a history entry.
        box->setKeyboardTracking(false);
    }
    m_frameTime = timeEdit(m_frameGroup, "frameTime");
    m_histTime = timeEdit(m_frameGroup, "histTime");
    m_frameFreq = new HLFreqConfigWidget(m_frameGroup);
    m_frameFreq->setObjectName(Op::frameFreq().key());
    m_frameInterval = timeEdit(m_frameGroup, "frameInterval");
    m_transfTime = timeEdit(m_frameGroup, "frameTransfTime");
    // The transfer time is computed in updateFromConfig from the frame size, the enabled channels
    // and the interface rate, so there is nothing to enter.
    m_transfTime->setReadOnly(true);
    m_eventPicker = new HLInputSingleChRefConfigWidget(m_frameGroup);
    m_eventPicker->setObjectName(Op::frameGenEventKey());
    frameGrid->addWidget(new QLabel(tr("Frame size"), m_frameGroup), 0, 0);
    frameGrid->addWidget(m_frameSize, 0, 1);
    frameGrid->addWidget(m_frameTime, 0, 2);
    frameGrid->addWidget(new QLabel(tr("History size"), m_frameGroup), 1, 0);
    frameGrid->addWidget(m_histSize, 1, 1);
    frameGrid->addWidget(m_histTime, 1, 2);
    frameGrid->addWidget(new QLabel(tr("Frame Frequency"), m_frameGroup), 2, 0);
    frameGrid->addWidget(m_frameFreq, 2, 1);
    frameGrid->addWidget(m_frameInterval, 2, 2);
    frameGrid->addWidget(new QLabel(tr("Frame transfer time"), m_frameGroup), 3, 0);
    frameGrid->addWidget(m_transfTime, 3, 2);
    frameGrid->addWidget(new QLabel(tr("Frame generation event"), m_frameGroup), 4, 0);
    frameGrid->addWidget(m_eventPicker, 4, 1, 1, 2);
    // Column 1 over two rows, beside the ADC and synchronisation groups.
    grid->addWidget(m_frameGroup, 0, 1, 2, 1);

    auto *miscRow = new QHBoxLayout;
    miscRow->setContentsMargins(0, 0, 0, 0);
    auto *miscGroup = new QGroupBox(tr("Miscellaneous "), this);
    auto *miscForm = new QFormLayout(miscGroup);
    m_ifaceRate = new HLComboBox(miscGroup);
    m_ifaceRate->setObjectName(Op::ifaceRate().key());
    miscForm->addRow(tr("Interface transfer rate"), m_ifaceRate);
    m_keepAlive = new QCheckBox(miscGroup);
    m_keepAlive->setObjectName(Op::keepAlive().key());
    miscForm->addRow(tr("Keepalive sending"), m_keepAlive);
    m_wrAutoSuspend = new QCheckBox(miscGroup);
    m_wrAutoSuspend->setObjectName(Op::wrAutoSuspend().key());
    miscForm->addRow(tr("Write autosuspend"), m_wrAutoSuspend);
    miscRow->addWidget(miscGroup);
    // The stretching spacer takes the spare width and keeps the group at its own size on the left.
    miscRow->addItem(new QSpacerItem(311, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    grid->addLayout(miscRow, 2, 0, 1, 2);
    // The groups span the frame's form.
    form()->addRow(grid);
    tabToStatsLast();
}

// QWidget deletes its children in its own destructor, after this body, so m_eventPicker is still
// valid here.
MBX380ConfigAdcPage::~MBX380ConfigAdcPage()
{
    // The picker refers to the host: unbind it first.
    m_eventPicker->setEditHost(nullptr);
}

QString MBX380ConfigAdcPage::title() const
{
    return tr("ADC");
}

// Null without a device, so callers test the result before use.
Adc *MBX380ConfigAdcPage::adc() const
{
    return device() ? Op::adcOf(*device()) : nullptr;
}

// Prepares the page for the device: lists and units first, then the bound parts, and the
// connections last, so that the setup does not set off the slots.
void MBX380ConfigAdcPage::onDeviceSet()
{
    fill<Adc::SyncMode>(m_syncMode, syncModeItems);
    fill<Adc::GroupMode>(m_groupMode, groupModeItems);
    {
        // Blocked for the same reason as in fill(); this list is separate because its texts are
        // computed. A rate value of 500000 reads 500 Kwords/s.
        const QSignalBlocker blocker(m_ifaceRate);
        m_ifaceRate->clear();
        for (Adc::IfaceTransfRate rate : rates)
            m_ifaceRate->addItem(QString::number(Adc::transfRateValue(rate) / 1000) + QLatin1Char(' ') + tr("Kwords/s"),
                                 QVariant::fromValue(rate));
    }
    // The value is in Hz, so the limit is 10 MHz.
    m_adcFreq->setMaximum(10000000.0);
    HLConfig *root = device() ? device()->root() : nullptr;
    const QList<const Acq::Unit *> units{&Acq::Units::Time::s(), &Acq::Units::Time::ms(), &Acq::Units::Time::us()};
    // Seconds come first because the page exchanges seconds with these edits: points divided by
    // Hz.
    for (HLMultiUnitValueEdit *edit : {m_frameTime, m_histTime, m_frameInterval, m_transfTime})
        edit->setUnits(root, &Acq::Units::Time::s(), units, &Acq::Units::Time::ms());
    m_eventExec->attach(editEnabled());
    // The edit flag goes in before setDevice, which rebuilds the rows.
    m_model.setEditEnabled(editEnabled());
    m_model.setDevice(device());
    channelsView()->setChannelsModel(&m_model, editEnabled(), 1);
    stats()->setDeviceConfig(device());
    // On a read-only page the editors stay unconnected, so they cannot start an operation.
    if (!editEnabled())
        return;
    connect(m_adcFreq, &HLFreqConfigWidget::valueChangedFromUi, this, &MBX380ConfigAdcPage::setAdcFreq);
    connect(m_frameFreq, &HLFreqConfigWidget::valueChangedFromUi, this, &MBX380ConfigAdcPage::setFrameFreq);
    connect(m_frameInterval, &HLMultiUnitValueEdit::valueChangedFromUi, this, &MBX380ConfigAdcPage::setFrameInterval);
    // Unlike the valueChangedFromUi signals, those of combo boxes, spin boxes and check boxes can
    // also follow a change made by code; a check box emits stateChanged after setChecked. The
    // isUpdating() test in the slots filters these out.
    connect(m_syncMode, &HLComboBox::currentItemChanged, this, &MBX380ConfigAdcPage::setSyncMode);
    connect(m_groupMode, &HLComboBox::currentItemChanged, this, &MBX380ConfigAdcPage::setGroupMode);
    connect(m_frameSize, &HLSpinBox::currentNumberChanged, this, &MBX380ConfigAdcPage::setFrameSize);
    connect(m_frameTime, &HLMultiUnitValueEdit::valueChangedFromUi, this, &MBX380ConfigAdcPage::setFrameDuration);
    connect(m_histSize, &HLSpinBox::currentNumberChanged, this, &MBX380ConfigAdcPage::setHistorySize);
    connect(m_histTime, &HLMultiUnitValueEdit::valueChangedFromUi, this, &MBX380ConfigAdcPage::setHistoryDuration);
    connect(m_ifaceRate, &HLComboBox::currentItemChanged, this, &MBX380ConfigAdcPage::setIfaceRate);
    connect(m_keepAlive, &QCheckBox::stateChanged, this, &MBX380ConfigAdcPage::setKeepAlivEn);
    connect(m_wrAutoSuspend, &QCheckBox::stateChanged, this, &MBX380ConfigAdcPage::setWrAutoSuspendEn);
    // Enabling a channel in the table changes the transfer time and can change achieved values, so
    // the page recalculates then.
    if (Adc *a = adc())
        connect(a, &Acq::DevAdcConfig::adcChEnableStateChanged, this, &MBX380ConfigAdcPage::updateConfig);
}

void MBX380ConfigAdcPage::saveEditors(HLUiStateWidgetSettings &settings) const
{
    // The two frequency editors write to the same settings and need different keys, or one unit
    // would overwrite the other.
    HLUiStateHelpers::saveFreqWidget(m_adcFreq, settings, HLUiStateKeys::freqUnit());
    HLUiStateHelpers::saveFreqWidget(m_frameFreq, settings, frameFreqUnitKey());
    m_frameTime->saveUiState(settings.settings(), QStringLiteral("FrameTimeUnit"));
    m_histTime->saveUiState(settings.settings(), QStringLiteral("HistTimeUnit"));
    m_frameInterval->saveUiState(settings.settings(), QStringLiteral("FrameIntervalUnit"));
    m_transfTime->saveUiState(settings.settings(), QStringLiteral("FrameTransfTimeUnit"));
}

void MBX380ConfigAdcPage::restoreEditors(HLUiStateWidgetSettings &settings)
{
    // The keys must match those in saveEditors. The frequency editors are given MHz and kHz here,
    // while the time edits got their units from onDeviceSet.
    HLUiStateHelpers::restoreFreqWidget(m_adcFreq, settings, HLUiStateKeys::freqUnit(), Acq::Units::Frequency::MHz());
    HLUiStateHelpers::restoreFreqWidget(m_frameFreq, settings, frameFreqUnitKey(), Acq::Units::Frequency::kHz());
    m_frameTime->restoreUiState(settings.settings(), QStringLiteral("FrameTimeUnit"));
    m_histTime->restoreUiState(settings.settings(), QStringLiteral("HistTimeUnit"));
    m_frameInterval->restoreUiState(settings.settings(), QStringLiteral("FrameIntervalUnit"));
    m_transfTime->restoreUiState(settings.settings(), QStringLiteral("FrameTransfTimeUnit"));
}

// Loads the editors from the configuration, mostly with achieved values and not requested ones.
// The order matters at the end: the transfer time and updateUiState() read the combo boxes, which
// must be set by then.
void MBX380ConfigAdcPage::updateFromConfig()
{
    const Adc *a = adc();
    if (!a)
        return;
    m_model.updateAllData();
    const double freq = a->adcFreq();
    m_adcFreq->setValue(freq);
    MBXConfigAdcPage::selectValue<Adc::SyncMode>(m_syncMode, a->syncMode());
    MBXConfigAdcPage::selectValue<Adc::GroupMode>(m_groupMode, a->groupMode());
    const int frameSize = a->adcFrameSize();
    m_frameSize->setValue(frameSize);
    // 1000 points at 10000 Hz give 0.1 s. The test avoids a division by zero, and the time then
    // shows 0.
    m_frameTime->setValue(freq > 0 ? frameSize / freq : 0);
    const int histSize = a->effectiveHistorySize();
    m_histSize->setValue(histSize);
    m_histTime->setValue(freq > 0 ? histSize / freq : 0);
    const double frameFreq = a->reqFrameFreq();
    m_frameFreq->setValue(frameFreq);
    // The interval is the reciprocal of the frequency: 50 Hz show as 0.02 s, and no frequency as
    // 0.
    m_frameInterval->setValue(frameFreq > 0 ? 1 / frameFreq : 0);
    int enabled = 0;
    for (int ch = 0; ch < Adc::channels; ++ch)
        enabled += a->adcChEnabled(ch) ? 1 : 0;
    MBXConfigAdcPage::selectValue<Adc::IfaceTransfRate>(m_ifaceRate, a->adcIfaceTransfRate());
    // Read back from the combo box, so it must stay after the selectValue call above.
    const auto rate = Adc::IfaceTransfRate(MBXConfigAdcPage::currentValue<Adc::IfaceTransfRate>(m_ifaceRate));
    // Points times channels gives the words of a frame: 1000 points on 2 channels at 500000 words
    // per second take 0.004 s. The cast makes the product a double, so it is not bound by the
    // range of int. With no channel enabled the time is 0.
    m_transfTime->setValue(double(frameSize) * enabled / Adc::transfRateValue(rate));
    m_keepAlive->setChecked(a->adcKeepAliveEnabled());
    m_wrAutoSuspend->setChecked(a->adcWriteAutoSuspendEnabled());
    updateUiState();
}

// Enables the editors that have an effect in the chosen modes. The modes come from the combo boxes
// and not from the configuration, so these must be up to date first.
void MBX380ConfigAdcPage::updateUiState()
{
    const int group = MBXConfigAdcPage::currentValue<Adc::GroupMode>(m_groupMode);
    const int sync = MBXConfigAdcPage::currentValue<Adc::SyncMode>(m_syncMode);
    const bool slave = group == Adc::Slave;
    // A slave works in frames whatever its own synchronisation mode says. With the group mode off
    // and continuous acquisition chosen, this is false, and the frame group, the group mode and
    // the miscellaneous editors are disabled.
    const bool frameMode = slave || sync != Adc::Cont;
    // Frequency and interval are two views of one setting and are enabled together. For a master
    // in the Internal mode both are off, and the event picker is on instead.
    m_frameFreq->setEnabled(!slave && sync == Adc::Periodic);
    m_frameInterval->setEnabled(!slave && sync == Adc::Periodic);
    m_eventPicker->setEnabled(!slave && sync == Adc::Internal);
    m_syncMode->setEnabled(!slave);
    // Stays enabled for a slave, whose synchronisation mode is locked; without this the user could
    // not leave the slave mode.
    m_groupMode->setEnabled(frameMode);
    m_frameGroup->setEnabled(frameMode);
    m_ifaceRate->setEnabled(frameMode);
    m_keepAlive->setEnabled(frameMode);
    m_wrAutoSuspend->setEnabled(frameMode);
}

// Maps an edit's key to its editor. The time edits have no key, as their changes are stored as
// sizes or a frequency, so undoing a frame duration focuses the frame size in points. An unknown
// key leaves the focus alone.
void MBX380ConfigAdcPage::focusField(const QString &key)
{
    QWidget *editor = nullptr;
    // The composite frequency editor passes the focus to its number box.
    if (key == Op::adcFreq().key())
        editor = m_adcFreq->valueBox();
    else if (key == Op::frameFreq().key())
        editor = m_frameFreq->valueBox();
    else if (key == Op::frameSize().key())
        editor = m_frameSize;
    else if (key == Op::histSize().key())
        editor = m_histSize;
    else if (key == Op::syncMode().key())
        editor = m_syncMode;
    else if (key == Op::groupMode().key())
        editor = m_groupMode;
    else if (key == Op::ifaceRate().key())
        editor = m_ifaceRate;
    else if (key == Op::keepAlive().key())
        editor = m_keepAlive;
    else if (key == Op::wrAutoSuspend().key())
        editor = m_wrAutoSuspend;
    else if (key == Op::frameGenEventKey())
        editor = m_eventPicker;
    if (editor)
        editor->setFocus(Qt::OtherFocusReason);
}

int MBX380ConfigAdcPage::durationPoints(double seconds) const
{
    const Adc *a = adc();
    // Adding 0.5 before the cut to int rounds to the nearest point: at 1000 Hz, 0.0024 s gives 2.9
    // and so 2, and 0.0026 s gives 3.1 and so 3. Without an ADC the sum is 0.5, which becomes 0.
    const double points = seconds * (a ? a->adcFreq() : 0) + 0.5;
    // Bounded before the conversion: the time edits reach 10000000 s, far beyond an int of samples; the setters
    // then limit the size to what a frame holds.
    if (!(points > 0))
        return 0;
    // double represents INT_MAX exactly, so a value below it converts without overflow.
    return points >= double(INT_MAX) ? INT_MAX : int(points);
}

void MBX380ConfigAdcPage::setAdcFreq()
{
    if (isUpdating() || !device())
        return;
    HLConfigModificationTracker::instance()->execute(new MBX380ConfigOpSetAdcFreq(*device(), m_adcFreq->value()));
    // The achieved frequency can differ from the one entered; the update shows it and recomputes
    // the times that depend on it.
    uiUpdate();
}

void MBX380ConfigAdcPage::setFrameFreq()
{
    if (isUpdating() || !device())
        return;
    HLConfigModificationTracker::instance()->execute(new MBX380ConfigOpSetFrameFreq(*device(), m_frameFreq->value()));
}

void MBX380ConfigAdcPage::setFrameInterval()
{
    if (isUpdating() || !device())
        return;
    const double interval = m_frameInterval->value();
    // The interval is stored as a frequency, 0.02 s as 50 Hz, so it shares the frequency's history
    // text and focus. Zero has no reciprocal and makes no edit.
    if (interval > 0)
        HLConfigModificationTracker::instance()->execute(new MBX380ConfigOpSetFrameFreq(*device(), 1 / interval));
}

void MBX380ConfigAdcPage::setSyncMode()
{
    if (isUpdating() || !device())
        return;
    // currentValue gives the enumerator from the item's data, not the row number.
    HLConfigModificationTracker::instance()->execute(
        new MBX380ConfigOpSetSyncMode(*device(), MBXConfigAdcPage::currentValue<Adc::SyncMode>(m_syncMode)));
}

void MBX380ConfigAdcPage::setGroupMode()
{
    if (isUpdating() || !device())
        return;
    HLConfigModificationTracker::instance()->execute(
        new MBX380ConfigOpSetGroupMode(*device(), MBXConfigAdcPage::currentValue<Adc::GroupMode>(m_groupMode)));
}

void MBX380ConfigAdcPage::setFrameSize()
{
    if (isUpdating() || !device())
        return;
    HLConfigModificationTracker::instance()->execute(new MBX380ConfigOpSetFrameSize(*device(), m_frameSize->value()));
    uiUpdate();
}

void MBX380ConfigAdcPage::setFrameDuration()
{
    if (isUpdating() || !device())
        return;
    const int points = durationPoints(m_frameTime->value());
    // A duration below half a sample rounds to 0 points, which is no valid frame, so no edit is
    // made.
    if (points <= 0)
        return;
    HLConfigModificationTracker::instance()->execute(new MBX380ConfigOpSetFrameSize(*device(), points));
    uiUpdate();
}

void MBX380ConfigAdcPage::setHistorySize()
{
    if (isUpdating() || !device())
        return;
    HLConfigModificationTracker::instance()->execute(new MBX380ConfigOpSetHistSize(*device(), m_histSize->value()));
    uiUpdate();
}

void MBX380ConfigAdcPage::setHistoryDuration()
{
    if (isUpdating() || !device())
        return;
    // Unlike the frame duration, 0 points is passed on, because a history may be empty.
    HLConfigModificationTracker::instance()->execute(
        new MBX380ConfigOpSetHistSize(*device(), durationPoints(m_histTime->value())));
    uiUpdate();
}

void MBX380ConfigAdcPage::setIfaceRate()
{
    if (isUpdating() || !device())
        return;
    HLConfigModificationTracker::instance()->execute(
        new MBX380ConfigOpSetIfaceRate(*device(), MBXConfigAdcPage::currentValue<Adc::IfaceTransfRate>(m_ifaceRate)));
}

void MBX380ConfigAdcPage::setKeepAlivEn()
{
    if (isUpdating() || !device())
        return;
    // The state is read from the box, since the slot does not take the signal's argument.
    HLConfigModificationTracker::instance()->execute(
        new MBX380ConfigOpKeepAliveEn(*device(), m_keepAlive->isChecked()));
}

void MBX380ConfigAdcPage::setWrAutoSuspendEn()
{
    if (isUpdating() || !device())
        return;
    HLConfigModificationTracker::instance()->execute(
        new MBX380ConfigOpWriteAutoSuspEn(*device(), m_wrAutoSuspend->isChecked()));
}

// Recalculates after a channel was switched on or off. The configuration is updated first, so that
// the editors then load the new achieved values. No history entry is made here.
void MBX380ConfigAdcPage::updateConfig()
{
    if (device() && device()->devConfig())
        device()->devConfig()->update();
    uiUpdate();
}

// --- widget

MBX380ConfigWidget::MBX380ConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled)
    : HLDeviceConfigTabsWidget(parent, device, editEnabled)
    , m_adcPage(new MBX380ConfigAdcPage)
{
    // Both pages are created without a parent and handed to addPage, the ADC page first; m_adcPage
    // keeps a pointer to that one.
    addPage(m_adcPage);
    addPage(new MBXModuleSyncMarksConfigPage);
}
