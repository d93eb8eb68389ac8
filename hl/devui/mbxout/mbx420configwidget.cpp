/*
 * Builds the MBX420's page of output and input settings, and the tab widget that holds it. The
 * constructor creates the editors, onDeviceSet() fills the lists and connects the signals, and
 * updateFromConfig() copies the configuration into the editors. A user's change runs the other
 * way: a slot reads its editor, has HLConfigModificationTracker execute an operation, and then
 * refreshes the editors that depend on the changed value. The lists must be filled before a value
 * can be selected in them, so onDeviceSet() has to come before updateFromConfig(). The slots test
 * isUpdating() so that a refresh does not turn into an edit.
 */
#include "hl/devui/mbxout/mbx420configwidget.h"

#include "acq/core/acqunits.h"
#include "acq/devices/output/acqdevoutinfo.h"
#include "hl/devui/hldeviceconfigtransfstatswidget.h"
#include "hl/devui/mbx/mbxmodulesyncmarksconfigpage.h"
#include "hl/devui/mbxadc/mbxconfigadcpage.h"
#include "hl/devui/mbxout/mbx420configop.h"
#include "hl/devui/mbxout/mbx420dacconfigwidget.h"
#include "hl/devui/mbxout/mbx420dinconfigwidget.h"
#include "hl/devui/mbxout/mbxdinfreqedit.h"
#include "hl/devui/mbxout/mbxoutpageform.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/hlvscrolltransparentarea.h"
#include "hl/widgets/values/hlfreqconfigwidget.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QVBoxLayout>

using Out = Acq::MBX420OutConfig;
using Sync = Acq::MBX420SyncConfig;
using Op = MBX420ConfigOp;

namespace {

// Replaces the box's entries, in list order, and stores each enum value as typed item data. The
// pair {Out::StdFreq96K, "96 kHz"}, second in its list, becomes the entry at index 1, later found
// by its value and not by its index or text.
template <class Enum> void fill(HLComboBox *box, const QList<QPair<Enum, QString>> &items)
{
    // Clearing and adding can move the current item. With signals blocked, a connected slot does
    // not take that for a choice by the user.
    const QSignalBlocker blocker(box);
    box->clear();
    for (const auto &item : items)
        box->addItem(item.second, QVariant::fromValue(item.first));
}

// The configuration gives its codes as int. Enum has to be the type that fill() stored in this
// box, since the lookup goes by that type.
template <class Enum> void select(HLComboBox *box, int value)
{
    MBXConfigAdcPage::selectValue<Enum>(box, value);
}

// The reverse of select(): the chosen entry's enum value as the int that the edit properties take.
template <class Enum> int current(const HLComboBox *box)
{
    return MBXConfigAdcPage::currentValue<Enum>(box);
}

} // namespace

MBX420InOutConfigPage::MBX420InOutConfigPage(QWidget *parent)
    : HLDeviceConfigPageWidget(parent)
{
    // The static initialiser runs once per process, when the first page is built. The names are
    // spelled out in full because Out and Sync are aliases known only in this source file.
    static const bool registered = [] {
        qRegisterMetaType<Out::StdFreq>("Acq::MBX420OutConfig::StdFreq");
        qRegisterMetaType<Sync::StartMode>("Acq::MBX420SyncConfig::StartMode");
        qRegisterMetaType<Sync::SlaveSrc>("Acq::MBX420SyncConfig::SlaveSrc");
        return true;
    }();
    Q_UNUSED(registered)
    setObjectName(QStringLiteral("MBX420InOutConfigPage"));
    resize(700, 560);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);

    auto *scroll = new HLVScrollTransparentArea(this);
    scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    scroll->setWidgetResizable(true);
    auto *tables = new QWidget(scroll);
    auto *tablesLayout = new QVBoxLayout(tables);
    tablesLayout->setContentsMargins(0, 0, 0, 0);
    m_dac = new MBX420DacConfigWidget(tables);
    m_dout = new MBX420DoutConfigWidget(tables);
    m_din = new MBX420DinConfigWidget(tables);
    tablesLayout->addWidget(m_dac);
    tablesLayout->addWidget(m_dout);
    tablesLayout->addWidget(m_din);
    scroll->setWidget(tables);
    // The stretch of 1 gives spare height to the scrolled tables. The settings row and the
    // statistics are added outside the scroll area, so they stay in view.
    layout->addWidget(scroll, 1);

    auto *settingsRow = new QHBoxLayout;
    settingsRow->setContentsMargins(0, 0, 0, 0);
    auto *leftForm = new QFormLayout;
    // The three frequency editors share one parent so that updateGenMode() can enable or disable
    // them with a single call.
    m_freqBlock = new QWidget(this);
    m_freqBlock->setObjectName(QStringLiteral("genFreqBlock"));
    auto *freqLayout = new QHBoxLayout(m_freqBlock);
    freqLayout->setContentsMargins(0, 0, 0, 0);
    m_stdFreq = new HLComboBox(m_freqBlock);
    m_stdFreq->setObjectName(Op::stdFreq().key());
    m_manualFreq = new HLFreqConfigWidget(m_freqBlock);
    m_manualFreq->setObjectName(Op::manualFreq().key());
    m_manualEn = new QCheckBox(tr("Manual setup"), m_freqBlock);
    m_manualEn->setObjectName(Op::manualFreqEn().key());
    freqLayout->addWidget(m_stdFreq);
    freqLayout->addWidget(m_manualFreq);
    freqLayout->addWidget(m_manualEn);
    leftForm->addRow(tr("Generation Frequency"), m_freqBlock);
    m_genMode = new HLComboBox(this);
    m_genMode->setObjectName(Op::genMode().key());
    leftForm->addRow(tr("Generation Mode"), m_genMode);
    settingsRow->addLayout(leftForm);
    settingsRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *rightForm = new QFormLayout;
    m_startMode = new HLComboBox(this);
    m_startMode->setObjectName(Op::startMode().key());
    rightForm->addRow(tr("Start Synchronization Mode"), m_startMode);
    m_slaveSrc = new HLComboBox(this);
    m_slaveSrc->setObjectName(Op::slaveSrc().key());
    rightForm->addRow(tr("Slave Start Source"), m_slaveSrc);
    settingsRow->addLayout(rightForm);
    layout->addLayout(settingsRow);
    m_stats = MBXOutPageForm::addStatsRow(this, layout);
}

MBX420InOutConfigPage::~MBX420InOutConfigPage() = default;

// One page answers all five ids, so a request for the DAC, output, input or synchronisation page
// leads here.
QStringList MBX420InOutConfigPage::pageIds() const
{
    static const QStringList ids{HLDeviceConfigPageIds::defaultId(), HLDeviceConfigPageIds::dac(),
                                 HLDeviceConfigPageIds::dout(), HLDeviceConfigPageIds::din(),
                                 HLDeviceConfigPageIds::sync()};
    return ids;
}

QString MBX420InOutConfigPage::title() const
{
    return tr("Output and Input");
}

// The tables are asked in turn and the first that accepts the key ends the search; false means
// that none of the three did.
bool MBX420InOutConfigPage::selectChannel(const QString &configKey)
{
    return m_dac->selectChannel(configKey) || m_dout->selectChannel(configKey) || m_din->selectChannel(configKey);
}

// Null without a device, so callers have to test the result before using it.
Out *MBX420InOutConfigPage::out() const
{
    return device() ? Op::outOf(*device()) : nullptr;
}

Sync *MBX420InOutConfigPage::sync() const
{
    return device() ? Op::syncOf(*device()) : nullptr;
}

// Meant to run once per page: a second call would connect the slots again, and one change would
// then execute its operation twice. The lists are filled before the connections are made, so
// filling them cannot start an edit.
void MBX420InOutConfigPage::onDeviceSet()
{
    const QString kHz = QLatin1Char(' ') + Acq::Units::Frequency::kHz().symbol();
    fill<Out::StdFreq>(m_stdFreq, {{Out::StdFreq192K, QStringLiteral("192") + kHz},
                                   {Out::StdFreq96K, QStringLiteral("96") + kHz},
                                   {Out::StdFreq48K, QStringLiteral("48") + kHz}});
    MBXOutPageForm::fillGenModes(m_genMode);
    fill<Sync::StartMode>(m_startMode, {{Sync::StartInt, tr("Internal")},
                                        {Sync::StartMaster, tr("Master")},
                                        {Sync::StartSlave, tr("Slave")}});
    fill<Sync::SlaveSrc>(m_slaveSrc, {{Sync::SlaveDi2Rise, tr("DI2 rise")}, {Sync::SlaveDi2Fall, tr("DI2 fall")}});
    if (editEnabled()) {
        connect(m_manualFreq, &HLFreqConfigWidget::valueChangedFromUi, this, &MBX420InOutConfigPage::setManualGenFreq);
        connect(m_manualEn, &QCheckBox::stateChanged, this, &MBX420InOutConfigPage::setManualGenFreqEn);
        connect(m_stdFreq, &HLComboBox::currentItemChanged, this, &MBX420InOutConfigPage::setStdGenFreq);
        connect(m_genMode, &HLComboBox::currentItemChanged, this, &MBX420InOutConfigPage::setGenMode);
        connect(m_startMode, &HLComboBox::currentItemChanged, this, &MBX420InOutConfigPage::setSyncStartMode);
        connect(m_slaveSrc, &HLComboBox::currentItemChanged, this, &MBX420InOutConfigPage::setSyncSlaveSrc);
    } else {
        // The list's type is written out because the boxes have different pointer types, from
        // which none could be deduced.
        for (QWidget *w : std::initializer_list<QWidget *>{m_stdFreq, m_manualEn, m_genMode, m_startMode, m_slaveSrc})
            w->setEnabled(false);
        m_manualFreq->setReadOnly(true);
    }
    m_dac->setDevice(device(), editEnabled());
    m_dout->setDevice(device(), editEnabled());
    m_din->setDevice(device(), editEnabled());
    m_stats->setDeviceConfig(device());
}

void MBX420InOutConfigPage::saveUiState()
{
    m_dac->saveUiState();
    m_dout->saveUiState();
    m_din->saveUiState();
    m_stats->saveUiState();
}

void MBX420InOutConfigPage::restoreUiState()
{
    m_dac->restoreUiState();
    m_dout->restoreUiState();
    m_din->restoreUiState();
    m_stats->restoreUiState();
}

// Leaves the editors untouched unless both the output and the synchronisation settings exist.
// Values are set first; the update calls after them then derive visibility and enabled states from
// the configuration.
void MBX420InOutConfigPage::updateFromConfig()
{
    const Out *o = out();
    const Sync *s = sync();
    if (!o || !s)
        return;
    MBXOutPageForm::selectGenMode(m_genMode, Op::genMode().get(*o));
    // The limit goes in before the value, so that a new frequency is not held against the previous
    // device limit. Without output info the editor keeps the maximum it had.
    if (const Acq::DevOutInfo *info = o->outInfo())
        m_manualFreq->setMaximum(info->outSyncGenFreqMax());
    m_manualFreq->setValue(o->outSyncGenFreq());
    m_manualEn->setChecked(o->manualFreqEnabled());
    select<Out::StdFreq>(m_stdFreq, o->stdFreq());
    select<Sync::StartMode>(m_startMode, s->startMode());
    select<Sync::SlaveSrc>(m_slaveSrc, s->slaveSrc());
    updateGenFreq();
    updateGenMode();
    updateDin();
    updateSlaveSrc();
    m_dac->uiUpdate();
    m_dout->uiUpdate();
    m_din->uiUpdate();
}

// Shows the frequency the configuration arrives at, which can differ from the one typed. The
// configuration is updated first so that outSyncGenFreq() is read after recalculation. Exactly one
// of the two editors is left unhidden: the manual one if manualFreqEnabled(), otherwise the
// standard list.
void MBX420InOutConfigPage::updateGenFreq()
{
    if (device() && device()->devConfig())
        device()->devConfig()->update();
    const Out *o = out();
    if (!o)
        return;
    m_manualFreq->setValue(o->outSyncGenFreq());
    m_manualFreq->setVisible(o->manualFreqEnabled());
    m_stdFreq->setVisible(!o->manualFreqEnabled());
}

// The frequency block needs synchronous output; the start mode needs the stream RAM mode as well.
// With synchronous output in another RAM mode, the block is enabled and the start mode box is not.
// Without an output configuration both conditions are false.
void MBX420InOutConfigPage::updateGenMode()
{
    const Out *o = out();
    const bool syncOut = o && o->syncModeEnabled();
    m_freqBlock->setEnabled(syncOut);
    // A read-only page must keep the box disabled as onDeviceSet() left it. The block above needs
    // no such test, because Qt does not enable children that were disabled explicitly.
    if (editEnabled())
        m_startMode->setEnabled(syncOut && o->outSyncRamMode() == Acq::DevOutSyncConfig::RamModeStream);
}

// qobject_cast gives null for a null pointer as well as for another type, so a missing device, a
// missing configuration and a configuration of another type all disable the input table.
void MBX420InOutConfigPage::updateDin()
{
    const Acq::DeviceConfig *config = device() ? device()->devConfig().data() : nullptr;
    const auto *mbx = qobject_cast<const Acq::MBX420Config *>(config);
    m_din->setEnabled(mbx && mbx->mbx420InConfig()->inDigSyncAllowed());
}

// The source matters only to a slave: Internal and Master disable the box, Slave enables it.
void MBX420InOutConfigPage::updateSlaveSrc()
{
    const Sync *s = sync();
    if (editEnabled())
        m_slaveSrc->setEnabled(s && s->startMode() == Sync::StartSlave);
}

void MBX420InOutConfigPage::focusField(const QString &key)
{
    QWidget *editor = nullptr;
    if (key == Op::startMode().key()) {
        editor = m_startMode;
        // The start mode may have just changed through undo or redo. Going back from Slave to
        // Internal, for example, must also disable the source box.
        updateSlaveSrc();
    } else if (key == Op::slaveSrc().key()) {
        editor = m_slaveSrc;
    }
    if (editor)
        editor->setFocus(Qt::OtherFocusReason);
}

void MBX420InOutConfigPage::setManualGenFreq()
{
    if (isUpdating() || !device())
        return;
    HLConfigModificationTracker::instance()->execute(
        new MBX420ConfigOpSetGenManualFreq(*device(), m_manualFreq->value()));
    // Writes the resulting frequency back into the editor, replacing the typed number if the
    // configuration settled on another.
    updateGenFreq();
}

void MBX420InOutConfigPage::setManualGenFreqEn()
{
    if (isUpdating() || !device())
        return;
    HLConfigModificationTracker::instance()->execute(
        new MBX420ConfigOpSetGenManualFreqEn(*device(), m_manualEn->isChecked()));
    // Swaps the visible editor, and shows the frequency that is now in effect.
    updateGenFreq();
}

void MBX420InOutConfigPage::setStdGenFreq()
{
    if (isUpdating() || !device())
        return;
    HLConfigModificationTracker::instance()->execute(
        new MBX420ConfigOpSetGenStdFreq(*device(), current<Out::StdFreq>(m_stdFreq)));
    updateGenFreq();
}

void MBX420InOutConfigPage::setGenMode()
{
    if (isUpdating() || !device())
        return;
    HLConfigModificationTracker::instance()->execute(
        new MBX420ConfigOpSetGenMode(*device(), MBXOutPageForm::currentGenMode(m_genMode)));
    // Leaving synchronous output, for instance, disables the frequency block and the start mode
    // box.
    updateGenMode();
}

void MBX420InOutConfigPage::setSyncStartMode()
{
    if (isUpdating() || !device())
        return;
    HLConfigModificationTracker::instance()->execute(
        new MBX420ConfigOpSetSyncStartMode(*device(), current<Sync::StartMode>(m_startMode)));
    updateSlaveSrc();
}

// No refresh follows, since no other editor on this page depends on the slave source.
void MBX420InOutConfigPage::setSyncSlaveSrc()
{
    if (isUpdating() || !device())
        return;
    HLConfigModificationTracker::instance()->execute(
        new MBX420ConfigOpSetSyncSlaveSrc(*device(), current<Sync::SlaveSrc>(m_slaveSrc)));
}

// --- widget

MBX420ConfigWidget::MBX420ConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled)
    : HLDeviceConfigTabsWidget(parent, device, editEnabled)
    , m_inOutPage(new MBX420InOutConfigPage)
{
    // The pointer is kept because dinSyncFreqWidget() reaches the frequency editor through this
    // page.
    addPage(m_inOutPage);
    addPage(new MBXModuleSyncMarksConfigPage);
}

QWidget *MBX420ConfigWidget::dinSyncFreqWidget() const
{
    return m_inOutPage->dinWidget()->freqEdit();
}
