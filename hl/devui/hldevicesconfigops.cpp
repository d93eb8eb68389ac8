/*
 * Carries out and reverses the changes of the device list through HLConfigDevicesCtl. A step takes
 * the module from the configuration root, finds its device by a stored reference and stops with
 * err set when either is missing. What a removal takes away is saved as JSON beforehand, and
 * restoreDevice makes a new device from it, so after an undo or redo the device can be a different
 * object at a different address.
 */
#include "hl/devui/hldevicesconfigops.h"

#include "acq/core/acqerror.h"
#include "acq/devices/acqdeviceref.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/core/hlerrors.h"
#include "hl/devui/hldevicesconfigpanelbase.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"

namespace {
// keepFirst leaves an earlier error in place, so the caller sees the cause and not what followed
// from it.
HLConfigDevicesCtl *devicesOf(HLConfig *root, AcqError &err)
{
    HLConfigDevicesCtl *devices = HLConfigDevicesCtl::fromRoot(root);
    if (!devices)
        err.keepFirst(HLErrors::deviceNotFound());
    return devices;
}

// A new configured device of the target's kind loaded from a stored form and placed into the tree; null and err
// set when it cannot be (the device is deleted then).
HLConfigDevice *restoreDevice(HLConfig *root, HLConfigDevicesCtl *devices, const HLDeviceOpTarget &target,
                              const QJsonObject &stored, AcqError &err)
{
    // Loading comes before insertion, so a device whose stored form is refused is deleted without
    // having been placed in the tree. err has to be free of errors on entry, since an earlier one
    // would count as a failed load.
    auto *device = new HLConfigDevice(root, target.plugin(), target.ref().clone());
    device->load(stored, err);
    if (!err.isSuccess()) {
        delete device;
        return nullptr;
    }
    devices->insertDevice(device, err);
    return err.isSuccess() ? device : nullptr;
}
} // namespace

// --- add

HLDevicesConfigOpAddDevice::HLDevicesConfigOpAddDevice(const Acq::DeviceRef &ref)
    : HLDeviceConfigOp(ref)
{}

QString HLDevicesConfigOpAddDevice::description() const
{
    return HLDevicesConfigPanelBase::tr("Add device '%1'").arg(target().name());
}

void HLDevicesConfigOpAddDevice::exec(HLConfig *root, AcqError &err)
{
    HLConfigDevicesCtl *devices = devicesOf(root, err);
    if (!devices)
        return;
    if (!target().plugin()) {
        // A device no kind knows could be neither shown nor saved.
        err.keepFirst(HLErrors::invalidConfigFormat());
        return;
    }
    if (HLConfigDevice *device = devices->addDevice(target().plugin(), target().ref().clone(), err))
        selectInDevicesPanel(device);
}

void HLDevicesConfigOpAddDevice::undo(HLConfig *root, AcqError &err)
{
    HLConfigDevicesCtl *devices = devicesOf(root, err);
    HLConfigDevice *device = devices ? target().findConfigDevice(root, err) : nullptr;
    if (!device)
        return;
    // Emptied first, so that after undo, redo and undo again it holds just the device's latest
    // state. The save has to come before the removal, which ends the device's place in the
    // configuration.
    m_removed = QJsonObject();
    device->save(m_removed);
    devices->removeDevice(device);
}

void HLDevicesConfigOpAddDevice::redo(HLConfig *root, AcqError &err)
{
    // No undo has saved anything yet, so there is no stored form to restore and the device is
    // added as the first time.
    if (m_removed.isEmpty()) {
        exec(root, err);
        return;
    }
    HLConfigDevicesCtl *devices = devicesOf(root, err);
    if (!devices)
        return;
    if (HLConfigDevice *device = restoreDevice(root, devices, target(), m_removed, err))
        selectInDevicesPanel(device);
}

// --- change reference

HLDevicesConfigOpChangeRef::HLDevicesConfigOpChangeRef(const HLConfigDevice &device, const Acq::DeviceRef &newRef)
    : HLDeviceConfigOp(device)
    , m_newTarget(newRef)
{}

QString HLDevicesConfigOpChangeRef::description() const
{
    const QString oldName = target().name();
    const QString newName = m_newTarget.name();
    // The names can match when only settings inside the reference differ, and "from X to X" would
    // tell the user nothing. The new target has no display name, so its side is the reference's
    // own text.
    if (oldName == newName)
        return HLDevicesConfigPanelBase::tr("Change device '%1' reference config'").arg(oldName);
    return HLDevicesConfigPanelBase::tr("Change device reference from '%1' to '%2'").arg(oldName, newName);
}

void HLDevicesConfigOpChangeRef::exec(HLConfig *root, AcqError &err)
{
    HLConfigDevicesCtl *devices = devicesOf(root, err);
    HLConfigDevice *device = devices ? target().findConfigDevice(root, err) : nullptr;
    if (!device)
        return;
    // The module gets a clone, because undo still needs m_newTarget to find the device.
    devices->changeDeviceRef(device, m_newTarget.ref().clone(), err);
    if (err.isSuccess())
        selectInDevicesPanel(device);
}

void HLDevicesConfigOpChangeRef::undo(HLConfig *root, AcqError &err)
{
    HLConfigDevicesCtl *devices = devicesOf(root, err);
    HLConfigDevice *device = devices ? m_newTarget.findConfigDevice(root, err) : nullptr;
    if (!device)
        return;
    devices->changeDeviceRef(device, target().ref().clone(), err);
    if (err.isSuccess())
        selectInDevicesPanel(device);
}

// --- remove

HLDevicesConfigOpRemoveDevice::HLDevicesConfigOpRemoveDevice(HLConfigDevice &device)
    : HLDeviceConfigOp(device)
{
    // Taken at construction, while the devices still exist; undo brings back the state of that
    // moment.
    appendSnapshots(device);
}

HLDevicesConfigOpRemoveDevice::~HLDevicesConfigOpRemoveDevice() = default;

// Saves the device before its children. Server S with crates A and B, and module A1 in A, gives S,
// A, A1, B, so undo meets a parent before anything that belongs under it.
void HLDevicesConfigOpRemoveDevice::appendSnapshots(HLConfigDevice &device)
{
    auto snapshot = std::unique_ptr<Snapshot>(new Snapshot{QJsonObject(), HLDeviceOpTarget(device)});
    device.save(snapshot->stored);
    m_snapshots.push_back(std::move(snapshot));
    for (HLConfigDevice *child : device.children())
        appendSnapshots(*child);
}

QString HLDevicesConfigOpRemoveDevice::description() const
{
    return HLDevicesConfigPanelBase::tr("Remove device '%1'").arg(target().name());
}

void HLDevicesConfigOpRemoveDevice::exec(HLConfig *root, AcqError &err)
{
    HLConfigDevicesCtl *devices = devicesOf(root, err);
    if (HLConfigDevice *device = devices ? target().findConfigDevice(root, err) : nullptr)
        devices->removeDevice(device);
}

void HLDevicesConfigOpRemoveDevice::undo(HLConfig *root, AcqError &err)
{
    HLConfigDevicesCtl *devices = devicesOf(root, err);
    if (!devices)
        return;
    HLConfigDevice *first = nullptr;
    for (const std::unique_ptr<Snapshot> &snapshot : m_snapshots) {
        HLConfigDevice *device = restoreDevice(root, devices, snapshot->target, snapshot->stored, err);
        // Later snapshots may belong under the device that failed, so the rest is not tried.
        if (!device)
            break;
        if (!first)
            first = device;
    }
    // Not even the top device came back, so there is nothing to take out again.
    if (!first)
        return;
    if (err.isSuccess()) {
        selectInDevicesPanel(first);
    } else {
        // Everything restored lies below the first device: the configuration is as before the undo.
        devices->removeDevice(first);
    }
}

// --- rename

namespace {
// The finder that the property operation asks for. The edited item is the device itself, so the
// name and the error are not needed.
HLConfigDevice *itself(HLConfigDevice &device, const QString &, AcqError &)
{
    return &device;
}
} // namespace

// customName() is static, so it can be called here before the base class is constructed.
HLDevicesConfigOpRename::HLDevicesConfigOpRename(const HLConfigDevice &device, const QString &newName)
    : HLDeviceItemPropertyOp(device, &itself, &device, customName(), newName)
{}

// Built at the first call and kept for the rest of the program, so operations can hold the
// reference. The lambda calls tr() each time a text is made, so the words follow the current
// language.
const HLEditProperty<HLConfigDevice, QString> &HLDevicesConfigOpRename::customName()
{
    static const HLEditProperty<HLConfigDevice, QString> p =
        HLEditProperty<HLConfigDevice, QString>(QStringLiteral("customName"), &HLConfigDevice::customName,
                                                &HLConfigDevice::setCustomName)
            .withText([](const QString &name, const QString &from, const QString &to) {
                return HLConfigModificationOpsTextHelpers::changeText(
                    HLDevicesConfigPanelBase::tr("device '%1'").arg(name), HLDevicesConfigPanelBase::tr("custom name"),
                    from, to);
            });
    return p;
}

// Goes through the module's renameDevice and not the property's setter, so a refused name arrives
// in err and the device is then not selected.
void HLDevicesConfigOpRename::apply(HLConfig *target, AcqError &err)
{
    HLConfigDevicesCtl *devices = devicesOf(target, err);
    HLConfigDevice *device = devices ? find(target, err) : nullptr;
    if (!device)
        return;
    devices->renameDevice(device, value(), err);
    if (err.isSuccess())
        HLDeviceConfigOp::selectInDevicesPanel(device);
}
