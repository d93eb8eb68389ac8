/*
 * Shows and edits the synchronisation settings of a crate. The constructor builds the widgets,
 * onDeviceSet fills the lists and connects the editors if editing is allowed, and updateFromConfig
 * copies the configuration into them. A user's change goes the other way: a slot makes an
 * operation from the editor's value and submit passes it to the modification tracker. Loading
 * values raises the same signals as a user's change, so the edit slots do nothing while
 * isUpdating() holds. Two further slots only adjust which editors are enabled.
 */
#include "hl/devui/mbx/mbxcratesyncconfigpage.h"

#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/hldeviceconfigtransfstatswidget.h"
#include "hl/devui/mbx/mbxcratesyncconfigop.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/edits/hlcombobox.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QVBoxLayout>

using Sync = Acq::MBXCrateSyncConfig;

namespace {

// One entry of a mode list. The value is an int so that one type serves three enums; fill casts it
// back to the enum of the box.
struct Item
{
    int value;
    const char *text;
};

// The order here is the order in the box, and the first entry is what select falls back to. The
// macro only marks the texts; itemText translates them when they are shown, so the table serves
// every language.
const Item digOutItems[] = {
    {Sync::DigOutConst0, QT_TRANSLATE_NOOP("MBXCrateSyncConfigPage", "Constant low level (logical zero)")},
    {Sync::DigOutConst1, QT_TRANSLATE_NOOP("MBXCrateSyncConfigPage", "Constant high level (logical one)")},
    {Sync::DigOutDigin1, QT_TRANSLATE_NOOP("MBXCrateSyncConfigPage", "Translate DIGIN1 input state")},
    {Sync::DigOutDigin2, QT_TRANSLATE_NOOP("MBXCrateSyncConfigPage", "Translate DIGIN2 input state")},
    {Sync::DigOutStartMarks, QT_TRANSLATE_NOOP("MBXCrateSyncConfigPage", "Translate START marks")},
    {Sync::DigOutSecMarks, QT_TRANSLATE_NOOP("MBXCrateSyncConfigPage", "Translate SECOND marks")},
};

// Manual START marks (1) are not offered.
const Item startMarkItems[] = {
    {Sync::StartMarkOff, QT_TRANSLATE_NOOP("MBXCrateSyncConfigPage", "Off")},
    {Sync::StartMarkOnStart, QT_TRANSLATE_NOOP("MBXCrateSyncConfigPage", "Single-shot on start")},
    {Sync::StartMarkDigin1Rise, QT_TRANSLATE_NOOP("MBXCrateSyncConfigPage", "On DIGIN1 input signal rise")},
    {Sync::StartMarkDigin1Fall, QT_TRANSLATE_NOOP("MBXCrateSyncConfigPage", "On DIGIN1 input signal fall")},
    {Sync::StartMarkDigin2Rise, QT_TRANSLATE_NOOP("MBXCrateSyncConfigPage", "On DIGIN2 input signal rise")},
    {Sync::StartMarkDigin2Fall, QT_TRANSLATE_NOOP("MBXCrateSyncConfigPage", "On DIGIN2 input signal fall")},
};

// Off stands first, as in the START list, and is therefore the fallback for a mode that is not
// listed.
const Item secondMarkItems[] = {
    {Sync::SecondMarkOff, QT_TRANSLATE_NOOP("MBXCrateSyncConfigPage", "Off")},
    {Sync::SecondMarkPeriodicTmr, QT_TRANSLATE_NOOP("MBXCrateSyncConfigPage", "By crate periodic timer")},
    {Sync::SecondMarkDigin1Rise, QT_TRANSLATE_NOOP("MBXCrateSyncConfigPage", "On DIGIN1 input signal rise")},
    {Sync::SecondMarkDigin1Fall, QT_TRANSLATE_NOOP("MBXCrateSyncConfigPage", "On DIGIN1 input signal fall")},
    {Sync::SecondMarkDigin2Rise, QT_TRANSLATE_NOOP("MBXCrateSyncConfigPage", "On DIGIN2 input signal rise")},
    {Sync::SecondMarkDigin2Fall, QT_TRANSLATE_NOOP("MBXCrateSyncConfigPage", "On DIGIN2 input signal fall")},
};

// A free function has no tr() of its own, so the context is spelled out. It must equal the one in
// the tables, or the texts stay untranslated.
QString itemText(const char *text)
{
    return QCoreApplication::translate("MBXCrateSyncConfigPage", text);
}

// Silently: a page bound again must not take the refill for a choice.
template <class Enum, size_t N> void fill(HLComboBox *box, const Item (&items)[N])
{
    // Signals come back when the blocker is destroyed at the end of the function.
    const QSignalBlocker blocker(box);
    box->clear();
    // The QVariant holds the enum type itself and not an int; select and current must read it with
    // the same type.
    for (const Item &item : items)
        box->addItem(itemText(item.text), QVariant::fromValue(Enum(item.value)));
}

// Replaces the texts in place, which keeps the data of the items and the current choice.
template <size_t N> void retranslate(HLComboBox *box, const Item (&items)[N])
{
    // The constructor calls retranslateUi while the boxes are still empty: 0 items against 6 in
    // the table, so nothing is written. onDeviceSet fills them later, already translated.
    if (box->count() != int(N))
        return;
    for (size_t i = 0; i < N; ++i)
        box->setItemText(int(i), itemText(items[i].text));
}

// The item whose data is value, else the first.
template <class Enum> void select(HLComboBox *box, Enum value)
{
    // For example, DigOutSecMarks is the sixth entry of its list, so the loop stops with index 5.
    int index = 0;
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemData(i).value<Enum>() == value) {
            index = i;
            break;
        }
    }
    box->setCurrentIndex(index);
}

// Without a current item the QVariant is invalid and the result is the enum's zero value, so the
// callers test currentIndex() first.
template <class Enum> Enum current(const HLComboBox *box)
{
    return box->currentData().value<Enum>();
}

// Made without text; retranslateUi sets it, at first and after a language change.
QLabel *label(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

MBXCrateSyncConfigPage::MBXCrateSyncConfigPage(QWidget *parent)
    : HLDeviceConfigPageWidget(parent)
{
    // Done once per process. The names carry the full scope, because the alias Sync exists only in
    // this file.
    static const bool registered = [] {
        qRegisterMetaType<Sync::DigOutMode>("Acq::MBXCrateSyncConfig::DigOutMode");
        qRegisterMetaType<Sync::StartMarkMode>("Acq::MBXCrateSyncConfig::StartMarkMode");
        qRegisterMetaType<Sync::SecondMarkMode>("Acq::MBXCrateSyncConfig::SecondMarkMode");
        return true;
    }();
    Q_UNUSED(registered)

    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MBXCrateSyncConfigPage"));
    resize(507, 527);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));

    m_group = new QGroupBox(this);
    m_group->setObjectName(QStringLiteral("groupBox"));
    auto *groupLayout = new QVBoxLayout(m_group);
    groupLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_syncCfgEnable = new QCheckBox(m_group);
    m_syncCfgEnable->setObjectName(QStringLiteral("syncCfgEnable"));
    groupLayout->addWidget(m_syncCfgEnable);

    // Outputs and marks each have a group box of their own, so that updateCfgEnabled can switch a
    // whole block: Qt disables the children together with their parent.
    m_doutsGroup = new QGroupBox(m_group);
    m_doutsGroup->setObjectName(QStringLiteral("doutsCfgGroup"));
    auto *doutsForm = new QFormLayout(m_doutsGroup);
    doutsForm->setObjectName(QStringLiteral("formLayout"));
    m_doutsEnableLabel = label(m_doutsGroup, "label");
    m_doutsEnable = new QCheckBox(m_doutsGroup);
    m_doutsEnable->setObjectName(QStringLiteral("doutsEnable"));
    doutsForm->addRow(m_doutsEnableLabel, m_doutsEnable);
    m_dout1Label = label(m_doutsGroup, "label_2");
    m_dout1Mode = new HLComboBox(m_doutsGroup);
    m_dout1Mode->setObjectName(QStringLiteral("dout1mode"));
    doutsForm->addRow(m_dout1Label, m_dout1Mode);
    m_dout2Label = label(m_doutsGroup, "label_3");
    m_dout2Mode = new HLComboBox(m_doutsGroup);
    m_dout2Mode->setObjectName(QStringLiteral("dout2mode"));
    doutsForm->addRow(m_dout2Label, m_dout2Mode);
    groupLayout->addWidget(m_doutsGroup);

    m_marksGroup = new QGroupBox(m_group);
    m_marksGroup->setObjectName(QStringLiteral("marksGroup"));
    auto *marksForm = new QFormLayout(m_marksGroup);
    marksForm->setObjectName(QStringLiteral("formLayout_2"));
    m_startLabel = label(m_marksGroup, "label_4");
    m_startMode = new HLComboBox(m_marksGroup);
    m_startMode->setObjectName(QStringLiteral("startMarksMode"));
    marksForm->addRow(m_startLabel, m_startMode);
    m_secondLabel = label(m_marksGroup, "label_5");
    m_secondMode = new HLComboBox(m_marksGroup);
    m_secondMode->setObjectName(QStringLiteral("secondMarksMode"));
    marksForm->addRow(m_secondLabel, m_secondMode);
    groupLayout->addWidget(m_marksGroup);

    // This group is left out of updateCfgEnabled; its check box depends on the START marks mode
    // instead.
    m_childrenGroup = new QGroupBox(m_group);
    m_childrenGroup->setObjectName(QStringLiteral("childrenSyncStartGroup"));
    auto *childrenForm = new QFormLayout(m_childrenGroup);
    childrenForm->setObjectName(QStringLiteral("formLayout_3"));
    m_startModulesLabel = label(m_childrenGroup, "label_6");
    m_startModulesByMark = new QCheckBox(m_childrenGroup);
    m_startModulesByMark->setObjectName(QStringLiteral("startModulesByMark"));
    childrenForm->addRow(m_startModulesLabel, m_startModulesByMark);
    groupLayout->addWidget(m_childrenGroup);

    // The group spans columns 0 and 1. The spacers in column 2 and row 1 take up the spare width
    // and height, which keeps the group at the top left and the statistics at the bottom.
    grid->addWidget(m_group, 0, 0, 1, 2);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);

    auto *statsGroup = new QWidget(this);
    statsGroup->setObjectName(QStringLiteral("statsGroup"));
    auto *statsLayout = new QHBoxLayout(statsGroup);
    statsLayout->setObjectName(QStringLiteral("horizontalLayout_4"));
    statsLayout->setContentsMargins(0, 0, 0, 0);
    m_stats = new HLDeviceConfigTransfStatsWidget(statsGroup);
    m_stats->setObjectName(QStringLiteral("stats"));
    statsLayout->addWidget(m_stats);
    // Takes the spare width, so that the statistics stay at the left.
    statsLayout->addItem(new QSpacerItem(400, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    grid->addWidget(statsGroup, 2, 0, 1, 3);

    // The long mode texts may be cut when the page is narrow; the labels beside them may not.
    for (HLComboBox *box : {m_dout1Mode, m_dout2Mode, m_startMode, m_secondMode})
        box->setMinimumWidth(120);
    // Must come after the building above, because it writes to the groups, labels and boxes
    // through their pointers.
    retranslateUi();
}

QStringList MBXCrateSyncConfigPage::pageIds() const
{
    // The edits name syncMarks() in their place(), so the page must go on answering to it to be
    // found after undo and redo.
    return {HLDeviceConfigPageIds::defaultId(), HLDeviceConfigPageIds::sync(), HLDeviceConfigPageIds::syncMarks()};
}

QString MBXCrateSyncConfigPage::title() const
{
    return tr("Synchromarks");
}

void MBXCrateSyncConfigPage::retranslateUi()
{
    m_group->setTitle(tr("Crate Synchronization Control"));
    m_syncCfgEnable->setText(tr("Enable Synchronization Configuration"));
    m_doutsGroup->setTitle(tr("SYNC connector outputs"));
    m_doutsEnableLabel->setText(tr("Enable outputs"));
    m_dout1Label->setText(tr("DIGOUT1 output mode"));
    m_dout2Label->setText(tr("DIGOUT2 output mode"));
    m_marksGroup->setTitle(tr("Synchromarks generation"));
    m_startLabel->setText(tr("START marks mode"));
    m_secondLabel->setText(tr("SECOND marks mode"));
    m_childrenGroup->setTitle(tr("Modules synchronous start"));
    m_startModulesLabel->setText(tr("Start all modules by START mark"));
    retranslate(m_dout1Mode, digOutItems);
    retranslate(m_dout2Mode, digOutItems);
    retranslate(m_startMode, startMarkItems);
    retranslate(m_secondMode, secondMarkItems);
}

// The template argument decides the type of the stored data. It must match the one the slots pass
// to current for the same box.
void MBXCrateSyncConfigPage::fillBoxes()
{
    fill<Sync::DigOutMode>(m_dout1Mode, digOutItems);
    fill<Sync::DigOutMode>(m_dout2Mode, digOutItems);
    fill<Sync::StartMarkMode>(m_startMode, startMarkItems);
    fill<Sync::SecondMarkMode>(m_secondMode, secondMarkItems);
}

void MBXCrateSyncConfigPage::onDeviceSet()
{
    // The lists must have their items before updateFromConfig can select one.
    fillBoxes();
    if (editEnabled()) {
        // UniqueConnection keeps a repeated call from connecting twice; otherwise one click would
        // run the slot twice and submit two operations.
        connect(m_syncCfgEnable, &QCheckBox::stateChanged, this, &MBXCrateSyncConfigPage::setSyncCfgEnabled,
                Qt::UniqueConnection);
        connect(m_doutsEnable, &QCheckBox::stateChanged, this, &MBXCrateSyncConfigPage::setDoutsEnabled,
                Qt::UniqueConnection);
        connect(m_dout1Mode, &HLComboBox::currentItemChanged, this, &MBXCrateSyncConfigPage::setDout1Mode,
                Qt::UniqueConnection);
        connect(m_dout2Mode, &HLComboBox::currentItemChanged, this, &MBXCrateSyncConfigPage::setDout2Mode,
                Qt::UniqueConnection);
        connect(m_startMode, &HLComboBox::currentItemChanged, this, &MBXCrateSyncConfigPage::setStartMarkMode,
                Qt::UniqueConnection);
        connect(m_secondMode, &HLComboBox::currentItemChanged, this, &MBXCrateSyncConfigPage::setSecondMarkMode,
                Qt::UniqueConnection);
        connect(m_startModulesByMark, &QCheckBox::stateChanged, this, &MBXCrateSyncConfigPage::setChildrenSyncStart,
                Qt::UniqueConnection);
        // A second slot on the same signal. Qt calls slots in the order of connection, so the
        // groups are adjusted after the edit has been submitted.
        connect(m_syncCfgEnable, &QCheckBox::stateChanged, this, &MBXCrateSyncConfigPage::updateCfgEnabled,
                Qt::UniqueConnection);
        connect(m_doutsEnable, &QCheckBox::stateChanged, this, &MBXCrateSyncConfigPage::updateDoutEnabled,
                Qt::UniqueConnection);
    } else {
        // The list type is spelled out because check boxes and combo boxes give no common type to
        // deduce. The check box for the module start is missing here, as updateFromConfig includes
        // editEnabled() in its state.
        for (QWidget *w : std::initializer_list<QWidget *>{m_syncCfgEnable, m_doutsEnable, m_dout1Mode, m_dout2Mode,
                                                           m_startMode, m_secondMode})
            w->setEnabled(false);
    }
    // Called directly, because a check box emits stateChanged only on a change: one that is
    // unchecked and stays so would leave the groups enabled.
    updateCfgEnabled();
    updateDoutEnabled();
    // The statistics are bound on a read-only page too.
    m_stats->setDeviceConfig(device());
}

void MBXCrateSyncConfigPage::saveUiState()
{
    // Of this page only the statistics have a state to keep.
    m_stats->saveUiState();
}

void MBXCrateSyncConfigPage::restoreUiState()
{
    m_stats->restoreUiState();
}

void MBXCrateSyncConfigPage::updateFromConfig()
{
    // Null without a device or for one that is no crate; the page then keeps what it shows.
    const Sync *sync = device() ? MBXCrateSyncConfigOp::syncConfig(*device()) : nullptr;
    if (!sync)
        return;
    // These calls can emit the signals that the edit slots listen to. This method therefore has to
    // run while isUpdating() is true, or loading a configuration would submit edits.
    m_syncCfgEnable->setChecked(sync->isEnabled());
    m_doutsEnable->setChecked(sync->doutsEnabled());
    // The configuration counts outputs from 0: output 0 is the one labelled DIGOUT1.
    select(m_dout1Mode, sync->doutMode(0));
    select(m_dout2Mode, sync->doutMode(1));
    select(m_startMode, sync->startMarkMode());
    select(m_secondMode, sync->secondMarkMode());
    // With START marks off and the flag set, the box is shown unchecked and disabled, while the
    // flag in the configuration stays as it is. With a mode such as StartMarkDigin1Rise the box
    // shows the flag itself.
    const bool startMarksOn = sync->startMarkMode() != Sync::StartMarkOff;
    m_startModulesByMark->setChecked(startMarksOn && sync->childrenSyncStartEnabled());
    m_startModulesByMark->setEnabled(editEnabled() && startMarksOn);
    // The connections above do not exist on a read-only page.
    updateCfgEnabled();
    updateDoutEnabled();
}

void MBXCrateSyncConfigPage::updateCfgEnabled()
{
    // Disabling a group leaves the enabled flags of its children alone, so the state set by
    // updateDoutEnabled shows again once the group is enabled.
    const bool en = m_syncCfgEnable->isChecked();
    m_doutsGroup->setEnabled(en);
    m_marksGroup->setEnabled(en);
}

void MBXCrateSyncConfigPage::updateDoutEnabled()
{
    // This also runs on a read-only page. Without editEnabled() it would enable the two boxes that
    // onDeviceSet has just disabled.
    const bool en = editEnabled() && m_doutsEnable->isChecked();
    m_dout1Mode->setEnabled(en);
    m_dout2Mode->setEnabled(en);
}

// The common end of the edit slots. Each passes a new operation and does not touch it again; here
// it goes straight to the tracker, and only the result of execute is looked at.
void MBXCrateSyncConfigPage::submit(HLConfigModificationOp *op)
{
    // A refused change leaves the configuration as it was: show that again.
    if (!HLConfigModificationTracker::instance()->execute(op))
        uiUpdate();
}

void MBXCrateSyncConfigPage::setSyncCfgEnabled()
{
    // isUpdating() drops changes that come from loading. The slot ignores the signal's argument
    // and reads the check box itself.
    if (!isUpdating() && device())
        submit(new MBXCrateSyncConfigOpConfigEn(*device(), m_syncCfgEnable->isChecked()));
}

void MBXCrateSyncConfigPage::setDoutsEnabled()
{
    if (!isUpdating() && device())
        submit(new MBXCrateSyncConfigOpConfigDoutsEn(*device(), m_doutsEnable->isChecked()));
}

void MBXCrateSyncConfigPage::setDout1Mode()
{
    // An index of -1 means that no item is chosen; current would then yield the enum's zero value,
    // and a mode nobody picked would be submitted.
    if (!isUpdating() && device() && m_dout1Mode->currentIndex() >= 0)
        submit(new MBXCrateSyncConfigOpConfigDoutMode(*device(), 0, current<Sync::DigOutMode>(m_dout1Mode)));
}

void MBXCrateSyncConfigPage::setDout2Mode()
{
    // Index 1 is the output labelled DIGOUT2.
    if (!isUpdating() && device() && m_dout2Mode->currentIndex() >= 0)
        submit(new MBXCrateSyncConfigOpConfigDoutMode(*device(), 1, current<Sync::DigOutMode>(m_dout2Mode)));
}

void MBXCrateSyncConfigPage::setStartMarkMode()
{
    // The check box for the module start depends on this mode but is not touched here;
    // updateFromConfig brings it in line.
    if (!isUpdating() && device() && m_startMode->currentIndex() >= 0)
        submit(new MBXCrateSyncConfigOpConfigStartMarkMode(*device(), current<Sync::StartMarkMode>(m_startMode)));
}

void MBXCrateSyncConfigPage::setSecondMarkMode()
{
    // The type given to current is the one fillBoxes stored for this box.
    if (!isUpdating() && device() && m_secondMode->currentIndex() >= 0)
        submit(new MBXCrateSyncConfigOpConfigSecondMarkMode(*device(), current<Sync::SecondMarkMode>(m_secondMode)));
}

void MBXCrateSyncConfigPage::setChildrenSyncStart()
{
    // The user can get here only while START marks are on, since updateFromConfig disables the
    // check box otherwise.
    if (!isUpdating() && device())
        submit(new MBXCrateSyncConfigOpChildrenSyncStartEnabled(*device(), m_startModulesByMark->isChecked()));
}
