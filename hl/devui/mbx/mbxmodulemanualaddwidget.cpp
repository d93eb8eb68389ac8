/*
 * Lets the user pick a modification, a serial number, a crate and a slot, and makes a module
 * reference of them. The constructor fills the crate box, and updateSlotList() fills the slot box
 * from the chosen crate, then and after each change of crate. A crate item carries its
 * HLConfigDevice pointer and a slot item its number; validation and makeModuleRef() read the
 * choice from there. m_lastCrateKey follows the chosen crate until the destructor stores it.
 */
#include "hl/devui/mbx/mbxmodulemanualaddwidget.h"

#include "acq/devices/acqdeviceinfo.h"
#include "acq/devices/acqdeviceinterface.h"
#include "acq/devices/acqdevicetypeinfo.h"
#include "acq/mbx/acqmbxmoduleref.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/devices/hldeviceclass.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/devui/mbx/mbxformlabels.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/edits/hlcombobox.h"

#include <QLabel>
#include <QSignalBlocker>

namespace {
bool isCrate(const HLConfigDevice *device)
{
    return device->plugin() && &device->plugin()->deviceClass() == &HLDeviceStdClasses::mbxCrate();
}

// Zero when the crate has no reference or no type information, which keeps such a crate out of the
// crate box.
int slotCount(const HLConfigDevice *crate)
{
    const Acq::DeviceTypeInfo *model = crate->ref() ? crate->ref()->devInfo().typeInfo() : nullptr;
    return model ? model->maxChildCount() : 0;
}

const HLConfigDevice *crateOf(const HLComboBox *box)
{
    return box->currentData().value<const HLConfigDevice *>();
}
} // namespace

MBXModuleManualAddWidget::MBXModuleManualAddWidget(QWidget *parent, HLConfig *config, const TypeList &types,
                                                   HLConfigDevice *changeDev, const QString &typesTitle)
    : HLDeviceManualAddStdWidget(parent, types, typesTitle, Acq::DeviceInterfaces::mbxModule(), changeDev, true)
    , m_changeDev(changeDev)
    , m_crateBox(new HLComboBox(this))
    , m_slotBox(new HLComboBox(this))
{
    // Initialising a function static runs the registration once, however many forms are opened.
    static const bool registered = [] {
        qRegisterMetaType<const HLConfigDevice *>("const HLConfigDevice *");
        return true;
    }();
    Q_UNUSED(registered)

    m_crateBox->setObjectName(QStringLiteral("crateBox"));
    m_slotBox->setObjectName(QStringLiteral("slotBox"));
    m_slotBox->setMinimumWidth(100);
    if (changeDev) {
        // Must be set before the crate loop below, where isSlotFree() depends on it. If all 8
        // slots of a crate are taken and the changed module sits in slot 3, slots 1 and 2 are
        // refused, slot 3 counts as free, and the crate is listed.
        m_changedRef = changeDev->ref();
        if (changeDev->parentDevice())
            m_lastCrateKey = changeDev->parentDevice()->instanceKey();
    } else {
        const HLUiStateWidgetSettings settings(uiStateGroup());
        m_lastCrateKey = settings.value(lastCrateKeyName()).toString();
    }
    addFormRow(tr("Crate"), m_crateBox);
    addFormRow(tr("Slot"), m_slotBox);

    int remembered = 0;
    const HLConfigDevicesCtl *devices = config ? HLConfigDevicesCtl::fromRoot(config) : nullptr;
    const QList<HLConfigDevice *> all = devices ? devices->allDevices() : QList<HLConfigDevice *>();
    for (const HLConfigDevice *device : all) {
        if (!isCrate(device) || slotCount(device) < 1)
            continue;
        bool free = false;
        for (int slot = 1; slot <= slotCount(device) && !free; ++slot)
            free = isSlotFree(device, slot);
        if (!free)
            continue;
        // The count before addItem() is the index this crate is about to get. If the remembered
        // crate is not listed, the index stays 0 and the first one is chosen.
        if (!m_lastCrateKey.isEmpty() && device->instanceKey() == m_lastCrateKey)
            remembered = m_crateBox->count();
        m_crateBox->addItem(device->displayName(), QVariant::fromValue(device));
    }
    if (m_crateBox->count() > 0)
        m_crateBox->setCurrentIndex(remembered);
    // Connected only after the box is filled, so the filling does not run updateSlotList(); the
    // call below does it once for the initial crate.
    connect(m_crateBox, &HLComboBox::currentItemChanged, this, &MBXModuleManualAddWidget::updateSlotList);
    connect(m_slotBox, &HLComboBox::currentItemChanged, this, &HLDeviceManualAddStdWidget::checkOkState);
    updateSlotList();
}

MBXModuleManualAddWidget::~MBXModuleManualAddWidget()
{
    HLUiStateWidgetSettings settings(uiStateGroup());
    settings.setValue(lastCrateKeyName(), m_lastCrateKey);
}

const QString &MBXModuleManualAddWidget::uiStateGroup()
{
    static const QString group = QStringLiteral("MBXModuleManualAddWidget");
    return group;
}

const QString &MBXModuleManualAddWidget::lastCrateKeyName()
{
    static const QString key = QStringLiteral("LastCrate");
    return key;
}

void MBXModuleManualAddWidget::retranslateUi()
{
    HLDeviceManualAddStdWidget::retranslateUi();
    typesLabel()->setText(tr("Module modifications"));
    MBXFormLabels::setLabelOf(this, m_crateBox, tr("Crate"));
    MBXFormLabels::setLabelOf(this, m_slotBox, tr("Slot"));
    // The texts are rebuilt from the slot numbers in the item data, so the items and the chosen
    // slot stay as they are.
    for (int i = 0; i < m_slotBox->count(); ++i)
        m_slotBox->setItemText(i, QStringLiteral("%1 %2").arg(tr("Slot")).arg(m_slotBox->itemData(i).toInt()));
}

bool MBXModuleManualAddWidget::isParamsValid() const
{
    return HLDeviceManualAddStdWidget::isParamsValid() && crateOf(m_crateBox) && m_slotBox->currentIndex() >= 0;
}

Acq::DeviceRef *MBXModuleManualAddWidget::createRef() const
{
    const Acq::DeviceTypeInfo *type = currentTypeInfo();
    if (!type)
        return nullptr;
    // makeModuleRef() is virtual, so a derived form can return its own kind of reference and still
    // use this method.
    return makeModuleRef(Acq::DeviceInfo(type, serial()));
}

Acq::DeviceRef *MBXModuleManualAddWidget::makeModuleRef(const Acq::DeviceInfo &info) const
{
    const HLConfigDevice *crate = crateOf(m_crateBox);
    if (!crate || !crate->ref() || m_slotBox->currentIndex() < 0)
        return nullptr;
    // The number comes from the item data, not from the index, because taken slots are left out:
    // with slot 1 taken, index 0 is slot 2.
    return new Acq::MBXModuleRef(info, *crate->ref(), m_slotBox->currentData().toInt());
}

// When a module is being added, m_changedRef is null, the cast gives null and the answer is false
// for every slot.
bool MBXModuleManualAddWidget::isChangedSlot(const HLConfigDevice *crate, int slot) const
{
    const auto *changed = dynamic_cast<const Acq::MBXModuleRef *>(m_changedRef);
    return changed && changed->slot() == slot && changed->parentRef() && crate->ref() &&
           changed->parentRef()->isSameDevice(*crate->ref());
}

// A slot held by a configured module is taken, unless that module is the one being changed.
bool MBXModuleManualAddWidget::isSlotFree(const HLConfigDevice *crate, int slot) const
{
    // Children whose reference is not an MBXModuleRef take up no slot.
    for (const HLConfigDevice *child : crate->children()) {
        const auto *module = dynamic_cast<const Acq::MBXModuleRef *>(child->ref());
        if (module && module->slot() == slot)
            return isChangedSlot(crate, slot);
    }
    return true;
}

void MBXModuleManualAddWidget::updateSlotList()
{
    {
        // Blocked so that clearing and refilling do not run checkOkState() on a half-filled list.
        // The inner scope ends the block before the single check at the end.
        const QSignalBlocker blocker(m_slotBox);
        m_slotBox->clear();
        const HLConfigDevice *crate = crateOf(m_crateBox);
        // With no crate to choose, m_lastCrateKey keeps its value, and the destructor writes that
        // back.
        if (crate) {
            m_lastCrateKey = crate->instanceKey();
            int selected = 0;
            const int count = slotCount(crate);
            for (int slot = 1; slot <= count; ++slot) {
                // The count is the index the slot gets just below. With slots 1 and 3 taken and
                // the changed module in 3, slot 2 gets index 0 and slot 3 index 1, which is
                // selected. In another crate the first free slot is selected.
                if (isChangedSlot(crate, slot))
                    selected = m_slotBox->count();
                if (isSlotFree(crate, slot))
                    m_slotBox->addItem(QStringLiteral("%1 %2").arg(tr("Slot")).arg(slot), slot);
            }
            if (m_slotBox->count() > 0)
                m_slotBox->setCurrentIndex(selected);
        }
    }
    checkOkState();
}
