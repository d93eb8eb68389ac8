/*
 * Shows the synchronisation settings of one Z780 device and turns the user's choices into edit
 * operations. The constructor builds the editors, setDevice() binds the device, fills the lists
 * from its type and connects the slots, and updateFromConfig() copies the configuration into the
 * editors. In the other direction a slot tests isUpdating(), reads its editor and hands an
 * operation to the modification tracker; no slot writes the configuration itself. List items carry
 * singleton pointers or numbers as data, and matching goes by that data, not by the text. A
 * refresh touches the analog and IO editors only once setDevice() has set their flags.
 */
#include "hl/devui/z780/z780syncconfigwidget.h"

#include "acq/core/acqunits.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/channels/hladcstdseq32channelsmodel.h"
#include "hl/devui/channels/hlchannelconfigrangeui.h"
#include "hl/devui/z780/z780syncconfigop.h"
#include "hl/devui/z780/z780syncmodes.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/edits/hlspinbox.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/units/hlmultiunitvalueedit.h"
#include "hl/widgets/values/hlfreqconfigwidget.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

using Config = Acq::z780Config;

namespace {

// Saving and restoring share this group and the key below; after renaming either, units stored
// earlier are no longer found.
const QString &uiStateGroup()
{
    static const QString group = QStringLiteral("Z780SyncConfigWidget");
    return group;
}

const QString &extRefFreqKey()
{
    static const QString key = QStringLiteral("ExtRefFreqUnits");
    return key;
}

// Null without a device, and also when Z780ConfigOp::configOf() gives null for it; setDevice()
// then refuses to bind.
Config *configOf(HLConfigDevice *device)
{
    return device ? Z780ConfigOp::configOf(*device) : nullptr;
}

// The item's value: the registered type held, else what the conversion gives, else null (0 for numbers).
template <class T> T itemData(const QVariant &data)
{
    if (data.userType() == qMetaTypeId<T>())
        return data.value<T>();
    return data.canConvert<T>() ? data.value<T>() : T();
}

// Selects the first item whose data equals the value. Without a match, as for the null pointer of
// a failed find(), the index stays 0 and the first item is shown, so the text in a list does not
// prove what the configuration holds. Mode pointers compare by address, which works because the
// items and find() use the same singletons.
template <class T> void selectData(HLComboBox *box, const T &value)
{
    int index = 0;
    for (int i = 0; i < box->count(); ++i) {
        if (itemData<T>(box->itemData(i)) == value) {
            index = i;
            break;
        }
    }
    box->setCurrentIndex(index);
}

// The key of the edit property becomes the object name, the same name the operations list for
// their editor; the two must not drift apart.
HLComboBox *newList(QWidget *parent, const QString &key)
{
    auto *box = new HLComboBox(parent);
    box->setObjectName(key);
    return box;
}

void execute(HLConfigModificationOp *op)
{
    HLConfigModificationTracker::instance()->execute(op);
}

} // namespace

// Builds the editors for every type of device, since the type is known only in setDevice(); until
// then the lists are empty and the two optional groups hidden.
Z780SyncConfigWidget::Z780SyncConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent)
{
    // The channel modes travel through the list as pointers in a QVariant. The two Z780 mode types
    // are registered in their own all() instead.
    static const int registered = qRegisterMetaType<const HLAdcStdSeq32ChMode *>("const HLAdcStdSeq32ChMode *");
    Q_UNUSED(registered)
    setObjectName(QStringLiteral("Z780SyncConfigWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *group = new QGroupBox(tr("Sync Mode"), this);
    group->setObjectName(QStringLiteral("syncModeGroup"));
    layout->addWidget(group);
    layout->addStretch(1);
    auto *form = new QFormLayout(group);

    // Both reference rows carry the same label because showRefFreqRow() shows one at a time: to
    // the user it is one row whose editor changes.
    m_intRefFreqLabel = new QLabel(tr("Reference frequency"), group);
    m_intRefFreq = newList(group, Z780SyncConfigOp::internalRefFreq().key());
    form->addRow(m_intRefFreqLabel, m_intRefFreq);
    m_extRefFreqLabel = new QLabel(tr("Reference frequency"), group);
    m_extRefFreq = new HLFreqConfigWidget(group);
    m_extRefFreq->setObjectName(Z780SyncConfigOp::externalRefFreq().key());
    m_extRefFreq->setMinimum(0.01);
    // Only a starting bound; setDevice() replaces it with the limit of the device's type.
    m_extRefFreq->setMaximum(1500000.0);
    form->addRow(m_extRefFreqLabel, m_extRefFreq);
    m_freqMode = newList(group, Z780SyncConfigOp::freqMode().key());
    form->addRow(tr("Sync frequency mode"), m_freqMode);
    m_startMode = newList(group, Z780SyncConfigOp::startMode().key());
    form->addRow(tr("Sync start mode"), m_startMode);

    m_analogGroup = new QGroupBox(tr("Analog Sync"), group);
    m_analogGroup->setObjectName(QStringLiteral("analogSyncGroup"));
    auto *grid = new QGridLayout(m_analogGroup);
    grid->addWidget(new QLabel(tr("Channel"), m_analogGroup), 0, 0);
    grid->addWidget(new QLabel(tr("Mode"), m_analogGroup), 0, 1);
    grid->addWidget(new QLabel(tr("Range"), m_analogGroup), 0, 2);
    grid->addWidget(new QLabel(tr("Threshold"), m_analogGroup), 0, 3);
    m_adcChNum = new HLSpinBox(m_analogGroup);
    m_adcChNum->setObjectName(Z780SyncConfigOp::adcChNum().key());
    // The box counts from 1, the configuration from 0: 32 here is channel 31 there, the highest
    // single-ended one. The lower differential limit is applied when the value is edited.
    m_adcChNum->setRange(1, 32);
    // Without this, typing 16 would first report 1 and make an edit for it.
    m_adcChNum->setKeyboardTracking(false);
    grid->addWidget(m_adcChNum, 1, 0);
    m_adcChMode = newList(m_analogGroup, Z780SyncConfigOp::adcChMode().key());
    grid->addWidget(m_adcChMode, 1, 1);
    m_adcChRange = newList(m_analogGroup, Z780SyncConfigOp::adcChRange().key());
    grid->addWidget(m_adcChRange, 1, 2);
    m_threshold = new HLMultiUnitValueEdit(m_analogGroup);
    m_threshold->setObjectName(Z780SyncConfigOp::adcThreshold().key());
    // Focus given to the composite editor lands in its number field, so the user can type at once.
    m_threshold->setFocusProxy(m_threshold->valueBox());
    grid->addWidget(m_threshold, 1, 3);
    form->addRow(m_analogGroup);

    m_ioGroup = new QGroupBox(tr("Sync IO modes"), group);
    m_ioGroup->setObjectName(QStringLiteral("syncIoGroup"));
    auto *ioForm = new QFormLayout(m_ioGroup);
    m_trigIoMode = newList(m_ioGroup, Z780SyncConfigOp::trigIoMode().key());
    ioForm->addRow(tr("TRIG"), m_trigIoMode);
    m_intIoMode = newList(m_ioGroup, Z780SyncConfigOp::intIoMode().key());
    ioForm->addRow(tr("INT"), m_intIoMode);
    form->addRow(m_ioGroup);
    m_analogGroup->setVisible(false);
    m_ioGroup->setVisible(false);
}

void Z780SyncConfigWidget::setDevice(HLConfigDevice *device, bool editEnabled)
{
    const Config *config = configOf(device);
    // A second call changes nothing, which also keeps the connections from doubling and the analog
    // and IO lists, filled below without a clear(), from repeating their items. A refused device
    // leaves the block unbound, so a later call can still bind one.
    if (m_device || !config)
        return;
    m_device = device;
    // A configuration without type information is shown with the limits and lists of the base
    // type.
    const Acq::z780TypeInfo &type = config->typeInfo() ? *config->typeInfo() : Acq::z780TypeInfo::baseTypeInfo();
    m_extRefFreq->setMaximum(type.extRefFreqMax());
    setConfig(device, editEnabled, false);

    {
        const QSignalBlocker blocker(m_intRefFreq);
        m_intRefFreq->clear();
        // The text uses a whole division, so 500000 reads 500 with the kHz symbol; the item data
        // keeps the exact number, which is what gets compared and edited.
        for (int freq : type.intRefFreqs())
            m_intRefFreq->addItem(
                QString::number(freq / 1000) + QLatin1Char(' ') + Acq::Units::Frequency::kHz().symbol(), freq);
    }
    m_freqMode->setEnabled(editEnabled);
    m_startMode->setEnabled(editEnabled);
    m_intRefFreq->setEnabled(editEnabled);
    m_extRefFreq->setEnabled(editEnabled);
    // Items follow the order of the type's list. A value without a singleton is left out rather
    // than shown as an empty item.
    auto fillModes = [](HLComboBox *box, const QList<int> &values) {
        const QSignalBlocker blocker(box);
        box->clear();
        for (int value : values)
            if (const Z780SyncMode *mode = Z780SyncModes::find(value))
                box->addItem(mode->displayName(), QVariant::fromValue(mode));
    };
    fillModes(m_freqMode, type.syncFreqModes());
    fillModes(m_startMode, type.syncStartModes());
    // Comes after the lists are filled, so that the configured values can be found in them, and
    // before the connections below, so that the selections made here reach no slot.
    uiUpdate();

    if (editEnabled) {
        connect(m_freqMode, &HLComboBox::currentItemChanged, this, &Z780SyncConfigWidget::setSyncFreqMode);
        connect(m_startMode, &HLComboBox::currentItemChanged, this, &Z780SyncConfigWidget::setSyncStartMode);
        connect(m_intRefFreq, &HLComboBox::currentItemChanged, this, &Z780SyncConfigWidget::setInternalRefFreq);
        // Only typed values: a refresh or a unit restored (which rounds the shown value) makes no edit.
        connect(m_extRefFreq, &HLFreqConfigWidget::valueChangedFromUi, this, &Z780SyncConfigWidget::setExternalRefFreq);
    }

    // updateFromConfig() reads this flag: on a type without analog synchronisation the group stays
    // hidden and its editors are left alone.
    m_analogShown = type.syncAnaSupport();
    m_analogGroup->setVisible(m_analogShown);
    if (m_analogShown) {
        {
            const QSignalBlocker blocker(m_adcChMode);
            for (const HLAdcStdSeq32ChMode *mode :
                 {&HLAdcStdSeq32ChModes::modeSingleEnded(), &HLAdcStdSeq32ChModes::modeDiff()})
                m_adcChMode->addItem(mode->displayName(), QVariant::fromValue(mode));
        }
        {
            const QSignalBlocker blocker(m_adcChRange);
            // The data is the range's index r, the number syncAdcChRangeNum() is matched against
            // in updateFromConfig().
            for (int r = 0; r < type.adcRangesCnt(0, 0); ++r)
                m_adcChRange->addItem(HLChannelConfigRangeUI::rangeText(type.adcRangeMaxVal(0, r, 0),
                                                                        type.adcRangeMinVal(0, r, 0),
                                                                        type.adcChRangeUnit(0, 0)),
                                      r);
        }
        m_threshold->setUnits(nullptr, &Acq::Units::Voltage::V(),
                              {&Acq::Units::Voltage::V(), &Acq::Units::Voltage::mV()}, &Acq::Units::Voltage::V());
        // Fixed outer bounds of the editor. The configured range may be narrower and is applied in
        // setSyncAdcThreshold().
        m_threshold->setMinimum(-10.0);
        m_threshold->setMaximum(10.0);
        if (editEnabled) {
            connect(m_adcChNum, &HLSpinBox::currentNumberChanged, this, &Z780SyncConfigWidget::setSyncAdcChNum);
            connect(m_adcChMode, &HLComboBox::currentItemChanged, this, &Z780SyncConfigWidget::setSyncAdcChMode);
            connect(m_adcChRange, &HLComboBox::currentItemChanged, this, &Z780SyncConfigWidget::setSyncAdcChRange);
            connect(m_threshold, &HLMultiUnitValueEdit::valueChangedFromUi, this,
                    &Z780SyncConfigWidget::setSyncAdcThreshold);
        }
    }

    m_ioShown = type.syncIoSupport();
    m_ioGroup->setVisible(m_ioShown);
    if (m_ioShown) {
        // Both lines offer the same modes, so one loop fills both lists.
        for (HLComboBox *box : {m_intIoMode, m_trigIoMode}) {
            const QSignalBlocker blocker(box);
            for (const Z780SyncIoMode *mode : Z780SyncIoModes::all())
                box->addItem(mode->displayName(), QVariant::fromValue(mode));
        }
        if (editEnabled) {
            connect(m_intIoMode, &HLComboBox::currentItemChanged, this, &Z780SyncConfigWidget::setSyncIntIoMode);
            connect(m_trigIoMode, &HLComboBox::currentItemChanged, this, &Z780SyncConfigWidget::setSyncTrigIoMode);
        }
    }
}

// The list selections are not blocked here, so their signals can reach the slots; the isUpdating()
// test at the top of each slot is there to stop them from coming back as edits.
void Z780SyncConfigWidget::updateFromConfig()
{
    const Config *config = configOf(m_device);
    if (!config)
        return;
    selectData(m_freqMode, Z780SyncModes::find(config->syncFreqMode()));
    selectData(m_startMode, Z780SyncModes::find(config->syncStartMode()));
    selectData(m_intRefFreq, config->refFreqInternal());
    m_extRefFreq->setValue(config->refFreqExternal());
    showRefFreqRow();
    if (m_analogShown) {
        showAdcChNum();
        const HLAdcStdSeq32ChMode *mode = nullptr;
        // Looks through modes(), not just the two items offered; a mode that is not in the list
        // still ends at the first item, single-ended.
        for (const HLAdcStdSeq32ChMode *m : HLAdcStdSeq32ChModes::modes())
            if (int(m->id()) == int(config->syncAdcChMode()))
                mode = m;
        selectData(m_adcChMode, mode);
        selectData(m_adcChRange, config->syncAdcChRangeNum());
        showAdcThreshold();
    }
    if (m_ioShown) {
        selectData(m_trigIoMode, Z780SyncIoModes::find(config->syncIoTrigMode()));
        selectData(m_intIoMode, Z780SyncIoModes::find(config->syncIoIntMode()));
    }
}

// Decides by the configuration and not by the list, which may show its first item for an unlisted
// mode. Without a configuration the internal row is shown; any source other than SyncInt shows the
// external one.
void Z780SyncConfigWidget::showRefFreqRow()
{
    const Config *config = configOf(m_device);
    const bool internal = !config || config->syncFreqMode() == Acq::z780Enums::SyncInt;
    m_intRefFreqLabel->setVisible(internal);
    m_intRefFreq->setVisible(internal);
    m_extRefFreqLabel->setVisible(!internal);
    m_extRefFreq->setVisible(!internal);
}

// A typed value the device limits to the one it keeps makes no edit and so no refresh: the editors show the kept
// value again after every edit.
void Z780SyncConfigWidget::showAdcChNum()
{
    if (const Config *config = configOf(m_device)) {
        // setSyncAdcChNum() calls this after its edit; an unblocked setValue() could call that
        // slot again.
        const QSignalBlocker blocker(m_adcChNum);
        m_adcChNum->setValue(config->syncAdcChNum() + 1);
    }
}

// Needs no blocker, since the slot listens to valueChangedFromUi and not to values set by code.
void Z780SyncConfigWidget::showAdcThreshold()
{
    if (const Config *config = configOf(m_device))
        m_threshold->setValue(config->syncAdcThreshold());
}

// Stores display state only; the frequency itself belongs to the configuration.
void Z780SyncConfigWidget::saveUiState()
{
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::saveFreqWidget(m_extRefFreq, settings, extRefFreqKey());
}

void Z780SyncConfigWidget::restoreUiState()
{
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::restoreFreqWidget(m_extRefFreq, settings, extRefFreqKey(), Acq::Units::Frequency::kHz());
}

void Z780SyncConfigWidget::setSyncFreqMode()
{
    if (isUpdating() || !m_device)
        return;
    if (const Z780SyncMode *mode = itemData<const Z780SyncMode *>(m_freqMode->currentData()))
        execute(new Z780SyncConfigOpSetFreqMode(*m_device, int(mode->id())));
    // Must follow the edit, because the row is chosen from the configuration, which holds the new
    // mode only then. The signal comes last, so its receivers find the edit done.
    showRefFreqRow();
    emit refFreqChanged();
}

void Z780SyncConfigWidget::setSyncStartMode()
{
    if (isUpdating() || !m_device)
        return;
    if (const Z780SyncMode *mode = itemData<const Z780SyncMode *>(m_startMode->currentData()))
        execute(new Z780SyncConfigOpSetStartMode(*m_device, int(mode->id())));
}

void Z780SyncConfigWidget::setInternalRefFreq()
{
    if (isUpdating() || !m_device)
        return;
    execute(new Z780SyncConfigOpSetInternalRefFreq(*m_device, itemData<int>(m_intRefFreq->currentData())));
    emit refFreqChanged();
}

void Z780SyncConfigWidget::setExternalRefFreq()
{
    if (isUpdating() || !m_device)
        return;
    execute(new Z780SyncConfigOpSetExternalRefFreq(*m_device, m_extRefFreq->value()));
    emit refFreqChanged();
}

void Z780SyncConfigWidget::setSyncAdcChNum()
{
    const Config *config = configOf(m_device);
    if (isUpdating() || !config)
        return;
    // The limit depends on the configured channel mode. In differential mode a typed 20 becomes
    // 19, is limited to 15 and is shown again as 16.
    execute(
        new Z780SyncConfigOpSetAdcChNum(*m_device, Z780SyncConfigOp::limitAdcChNum(*config, m_adcChNum->value() - 1)));
    showAdcChNum();
}

void Z780SyncConfigWidget::setSyncAdcChMode()
{
    if (isUpdating() || !m_device)
        return;
    // A changed mode or range is a real edit and refreshes the block, so these two slots show
    // nothing again themselves.
    if (const HLAdcStdSeq32ChMode *mode = itemData<const HLAdcStdSeq32ChMode *>(m_adcChMode->currentData()))
        execute(new Z780SyncConfigOpSetAdcChMode(*m_device, int(mode->id())));
}

void Z780SyncConfigWidget::setSyncAdcChRange()
{
    if (isUpdating() || !m_device)
        return;
    execute(new Z780SyncConfigOpSetAdcChRange(*m_device, itemData<int>(m_adcChRange->currentData())));
}

void Z780SyncConfigWidget::setSyncAdcThreshold()
{
    const Config *config = configOf(m_device);
    if (isUpdating() || !config)
        return;
    // With a configured range ending at 5, a typed 7 goes into the operation as 5, and the editor
    // then returns to the kept value.
    execute(new Z780SyncConfigOpSetAdcThreshold(*m_device,
                                                Z780SyncConfigOp::limitThreshold(*config, m_threshold->value())));
    showAdcThreshold();
}

void Z780SyncConfigWidget::setSyncTrigIoMode()
{
    if (isUpdating() || !m_device)
        return;
    // An empty list has no current data, which gives a null mode and no edit.
    if (const Z780SyncIoMode *mode = itemData<const Z780SyncIoMode *>(m_trigIoMode->currentData()))
        execute(new Z780SyncConfigOpSetTrigIoMode(*m_device, int(mode->id())));
}

void Z780SyncConfigWidget::setSyncIntIoMode()
{
    if (isUpdating() || !m_device)
        return;
    if (const Z780SyncIoMode *mode = itemData<const Z780SyncIoMode *>(m_intIoMode->currentData()))
        execute(new Z780SyncConfigOpSetIntIoMode(*m_device, int(mode->id())));
}
