/*
 * Maintains the tree of configured devices, together with the reference keys used to find
 * duplicates and the list of channel sources. A device enters through insertDevice(), which checks
 * its placement, registers it, attaches it under its parent or at the top level and then adds its
 * channel source; removeDevice() undoes this, children first. changeDeviceRef() detaches and
 * re-attaches a living device instead. The depth-first order of allDevices() serves both the
 * source list and the saved document, so an index is valid only for the state of the tree it was
 * taken in.
 */
#include "hl/config/devices/hlconfigdevicesctl.h"

#include "acq/core/acqerror.h"
#include "acq/core/acqlog.h"
#include "acq/devices/acqdeviceinfo.h"
#include "acq/devices/acqdeviceref.h"
#include "acq/devices/acqdevicetypeinfo.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannel.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/config/hlconfig.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/hlconfiglog.h"
#include "hl/core/hlerrors.h"

#include <memory>

namespace {
const QString &devicesKey()
{
    static const QString key = QStringLiteral("Devices");
    return key;
}
const QString &devRefKey()
{
    static const QString key = QStringLiteral("DevRef");
    return key;
}
} // namespace

HLConfigDevicesCtl::HLConfigDevicesCtl(HLConfig *root)
    : HLConfigModuleObject(root)
    , m_sourceList(HLConfigDeviceChannelSource::sourceTypeKey())
{}

HLConfigDevicesCtl::~HLConfigDevicesCtl()
{
    // The root goes: the id registry and the channels module may be gone already, so nothing is announced.
    const QList<HLConfigDevice *> all = allDevices();
    // The flat list had to be taken before this, since allDevices() walks down from m_topLevel.
    m_topLevel.clear();
    qDeleteAll(all);
}

HLConfigDevicesCtl *HLConfigDevicesCtl::fromRoot(HLConfig *root)
{
    return root ? dynamic_cast<HLConfigDevicesCtl *>(root->module(HLConfig::moduleDevices())) : nullptr;
}

QString HLConfigDevicesCtl::moduleName() const
{
    return HLConfig::moduleDevices();
}

void HLConfigDevicesCtl::reset()
{
    // removeDevice() takes the device out of m_topLevel, which is what ends the loop. Unlike the
    // destructor, this path announces each removal and withdraws the channel sources.
    while (!m_topLevel.isEmpty())
        removeDevice(m_topLevel.first());
    m_unloaded = QJsonArray();
}

void HLConfigDevicesCtl::loadConfig(const QJsonObject &json, AcqError &err)
{
    const QJsonArray devices = json.value(devicesKey()).toArray();
    // Order matters: a child's parent must already be in the tree when checkDevicePlacement()
    // looks for it. If a crate is refused, its modules fail with deviceParentNotFound and follow
    // it into m_unloaded, still behind it, so the next load meets the crate first again.
    for (const QJsonValue &value : devices) {
        const QJsonObject element = value.toObject();
        const QJsonObject savedRef = element.value(devRefKey()).toObject();
        const HLDevicePlugin *plugin = HLDevicePlugin::findByTypeName(HLDevicePlugin::refTypeName(savedRef));
        Acq::DeviceRef *ref = plugin ? plugin->loadRefAndInfo(savedRef) : nullptr;
        if (!ref) {
            // A kind this program does not know (yet): kept as it stands.
            qCDebug(lcHlConfig) << "device kept unloaded:" << HLDevicePlugin::refTypeName(savedRef);
            m_unloaded.append(element);
            continue;
        }
        // Each device loads with an error of its own: one that fails is dropped, the others load.
        AcqError elementErr;
        auto *device = new HLConfigDevice(root(), plugin, ref);
        // Read before insertion, because insertDevice() deletes a refused device and the log
        // message below still needs the name.
        const QString name = device->deviceTypeName();
        device->load(element.value(HLConfigKeys::config()).toObject(), elementErr);
        if (elementErr.isSuccess()) {
            insertDevice(device, elementErr);
        } else {
            // Reached only when the device's own load failed. A device refused by insertDevice()
            // has been deleted there, and its pointer must not be used after that call.
            delete device;
        }
        if (!elementErr.isSuccess()) {
            Acq::Log::instance()->error(tr("Device %1 was not loaded").arg(name), elementErr);
            err.keepFirst(elementErr);
            m_unloaded.append(element);
        }
    }
}

void HLConfigDevicesCtl::saveConfig(QJsonObject &json)
{
    QJsonArray devices;
    // Depth-first order writes a parent before its children, as loadConfig() needs.
    const QList<HLConfigDevice *> all = allDevices();
    for (HLConfigDevice *device : all) {
        QJsonObject ref;
        device->plugin()->saveRef(ref, device->ref());
        QJsonObject config;
        device->save(config);
        devices.append(QJsonObject{{devRefKey(), ref}, {HLConfigKeys::config(), config}});
    }
    for (const QJsonValue &kept : qAsConst(m_unloaded))
        devices.append(kept);
    json.insert(devicesKey(), devices);
}

HLConfigDevice *HLConfigDevicesCtl::addDevice(const HLDevicePlugin *plugin, Acq::DeviceRef *ref, AcqError &err)
{
    auto *device = new HLConfigDevice(root(), plugin, ref);
    insertDevice(device, err);
    // After a refusal the pointer is stale, so err decides the result. An err that holds a failure
    // on entry ends the same way: the placement check returns at once and the new device is
    // deleted.
    return err.isSuccess() ? device : nullptr;
}

void HLConfigDevicesCtl::insertDevice(HLConfigDevice *device, AcqError &err)
{
    // The check comes before the registration, so a device with a bad placement is deleted without
    // having been registered.
    checkDevicePlacement(device, *device->ref(), err);
    if (err.isSuccess())
        device->registerInstance(err);
    if (!err.isSuccess()) {
        delete device;
        return;
    }
    attachDevice(device, nullptr);
    connect(device, &HLConfigDevice::enableStateChanged, this,
            [this, device](bool en) { emit en ? deviceEnabled(device) : deviceDisabled(device); });
    connect(device, &HLConfigDevice::stateRefChanged, this, [this, device]() { emit deviceStateRefChanged(device); });
    // The index is taken after attaching, as the source list follows the depth-first order. With a
    // crate, its two modules and another top-level device at 0 to 3, a module attached as the
    // crate's last child gets index 3 and the other device moves to 4.
    m_sourceList.addChannelsSrc(device->channelSource(), allDevices().indexOf(device));
    emit deviceAppend(device);
}

void HLConfigDevicesCtl::changeDeviceRef(HLConfigDevice *device, Acq::DeviceRef *ref, AcqError &err)
{
    // Takes ownership at once, so that each early return below deletes the new reference.
    std::unique_ptr<Acq::DeviceRef> newRef(ref);
    if (!err.isSuccess() || !device || !newRef)
        return;
    checkDevicePlacement(device, *newRef, err);
    if (err.isSuccess()) {
        // The children stay with the device, so the new type must have a slot for each of them.
        // Positions count from 0 here: with maxChildCount() 8, a child at position 7 stays and one
        // at 8 refuses the change. An unknown type counts as no slots.
        const Acq::DeviceTypeInfo *type = newRef->devInfo().typeInfo();
        const int slotCount = type ? type->maxChildCount() : 0;
        for (HLConfigDevice *child : device->children()) {
            if (child->ref()->position() >= slotCount) {
                err.keepFirst(HLErrors::notEnoughSlots());
                break;
            }
        }
    }
    if (!err.isSuccess())
        return;

    // The next top-level neighbour is remembered while the device is still in the list, so that it
    // can be put back in front of it. Null means the end of the list, which is also right for the
    // last device.
    HLConfigDevice *before = nullptr;
    if (!device->parentDevice() && !newRef->parentRef()) {
        const int idx = m_topLevel.indexOf(device);
        if (idx >= 0 && idx + 1 < m_topLevel.size())
            before = m_topLevel.at(idx + 1);
    }
    // A child keeps its index among its parent's children (a crate among its server's), under the same parent or
    // another one.
    const int childIndex = device->parentDevice() ? device->parentDevice()->children().indexOf(device) : -1;
    // A copy, so that the same direct children are announced before and after the change. The
    // announcements start only here, when nothing can refuse the change any more.
    const QList<HLConfigDevice *> children = device->children();
    for (HLConfigDevice *child : children)
        emit deviceAboutToRefChange(child);
    emit deviceAboutToRefChange(device);

    // The size of the subtree and the old index describe the tree before the change and must be
    // taken before detachDevice().
    QList<HLConfigDevice *> subtree;
    appendSubtree(subtree, device);
    const int from = allDevices().indexOf(device);
    detachDevice(device);
    device->setDeviceRef(newRef.release());
    // Must come between setDeviceRef() and attachDevice(): the children copy their ancestry from
    // the new reference, and attaching computes the keys of the whole subtree from it.
    setParentRefs(device);
    attachDevice(device, before, childIndex);
    const int to = allDevices().indexOf(device);
    // The target index counts the block as already moved. When crate C with module M goes from
    // server S1 to S2, the order S1, C, M, S2 becomes S1, S2, C, M: from is 1, to is 2 and the
    // size is 2.
    if (from != to)
        m_sourceList.moveChannelSrc(from, to, subtree.size());

    emit deviceRefChanged(device);
    for (HLConfigDevice *child : children)
        emit deviceRefChanged(child);
}

void HLConfigDevicesCtl::removeDevice(HLConfigDevice *device)
{
    if (!device)
        return;
    // A copy, because each nested call takes a child out of the parent's own list. By the time the
    // device itself is announced, its subtree is gone.
    const QList<HLConfigDevice *> children = device->children();
    for (HLConfigDevice *child : children)
        removeDevice(child);
    emit deviceAboutToRemove(device);
    device->unregisterInstance();
    detachDevice(device);
    // Out of the list before it goes, so that the channels module lets go of its channels first.
    m_sourceList.removeChannelsSrc(device->channelSource());
    disconnect(device, nullptr, this, nullptr);
    // The device is out of the tree and the source list but still exists, so receivers may read it
    // during a direct call; it is deleted right after.
    emit deviceRemoved(device);
    delete device;
}

void HLConfigDevicesCtl::renameDevice(HLConfigDevice *device, const QString &name, AcqError &err)
{
    const QString trimmed = name.trimmed();
    if (!device || trimmed == device->customName())
        return;
    // An empty name passes this check and so clears the custom name. An err that already holds a
    // failure leaves the name as it is.
    checkDeviceName(device, device->parentDevice(), trimmed, err);
    if (err.isSuccess())
        device->setCustomName(trimmed);
}

QList<HLConfigDevice *> HLConfigDevicesCtl::allDevices() const
{
    // Built anew on each call, a parent directly followed by its whole subtree. That keeps a
    // subtree contiguous, which lets changeDeviceRef() move it in the source list as one block.
    QList<HLConfigDevice *> list;
    for (HLConfigDevice *device : m_topLevel)
        appendSubtree(list, device);
    return list;
}

QList<HLConfigDevice *> HLConfigDevicesCtl::enabledDevices() const
{
    QList<HLConfigDevice *> list;
    const QList<HLConfigDevice *> all = allDevices();
    for (HLConfigDevice *device : all) {
        if (device->isEnabled())
            list.append(device);
    }
    return list;
}

HLConfigDevice *HLConfigDevicesCtl::findDevice(const Acq::DeviceRef &ref) const
{
    const QList<HLConfigDevice *> all = allDevices();
    for (HLConfigDevice *device : all) {
        if (ref.isSameDevice(*device->ref()))
            return device;
    }
    return nullptr;
}

HLConfigDevice *HLConfigDevicesCtl::findDeviceByKey(const QString &key) const
{
    const QList<HLConfigDevice *> all = allDevices();
    for (HLConfigDevice *device : all) {
        if (device->instanceKey() == key)
            return device;
    }
    return nullptr;
}

void HLConfigDevicesCtl::checkDevicePlacement(HLConfigDevice *device, const Acq::DeviceRef &ref, AcqError &err) const
{
    if (!err.isSuccess())
        return;
    const QList<HLConfigDevice *> all = allDevices();
    // Made once and compared with the kept keys of the others.
    const QString key = ref.safeKey();
    // The device itself is skipped, so changing its reference does not clash with the old one.
    // With a null device nothing is skipped, and a bare reference can be checked before a device
    // exists for it.
    for (HLConfigDevice *other : all) {
        if (other == device)
            continue;
        // Either test is enough for a duplicate. The location is compared only when both fail, so
        // the same device at the same place is reported as already present.
        if (ref.isSameDevice(*other->ref()) || key == m_refKeys.value(other))
            err.keepFirst(HLErrors::deviceAlreadyPresent());
        else if (ref.isSameLocation(*other->ref()))
            err.keepFirst(HLErrors::deviceLocationDuplicate());
        if (!err.isSuccess())
            return;
    }
    HLConfigDevice *parent = nullptr;
    if (ref.parentRef()) {
        parent = findDevice(*ref.parentRef());
        if (!parent) {
            err.keepFirst(HLErrors::deviceParentNotFound());
            return;
        }
        const Acq::DeviceTypeInfo *type = parent->ref()->devInfo().typeInfo();
        // Valid positions run from 0 to maxChildCount() - 1. A parent of unknown type has no
        // slots, so position 0 is refused there too.
        if (ref.position() >= (type ? type->maxChildCount() : 0)) {
            err.keepFirst(HLErrors::parentSlotNotSpecified());
            return;
        }
    }
    checkDeviceName(device, parent, device ? device->customName() : QString(), err);
}

void HLConfigDevicesCtl::checkDeviceName(HLConfigDevice *device, HLConfigDevice *parent, const QString &name,
                                         AcqError &err) const
{
    // Devices without a custom name do not clash. Names need to differ only among siblings, so two
    // crates may each hold a module of the same name.
    if (name.isEmpty() || !err.isSuccess())
        return;
    const QList<HLConfigDevice *> &level = parent ? parent->children() : m_topLevel;
    for (HLConfigDevice *other : level) {
        if (other != device && other->customName() == name) {
            err.keepFirst(HLErrors::deviceNameDuplicate());
            return;
        }
    }
}

void HLConfigDevicesCtl::setParentRefs(HLConfigDevice *device)
{
    // A reference names all its ancestors: below a re-pointed server the modules' crate references follow too.
    for (HLConfigDevice *child : device->children()) {
        child->ref()->setParentRef(*device->ref());
        setParentRefs(child);
    }
}

void HLConfigDevicesCtl::appendSubtree(QList<HLConfigDevice *> &list, HLConfigDevice *device)
{
    list.append(device);
    for (HLConfigDevice *child : device->children())
        appendSubtree(list, child);
}

void HLConfigDevicesCtl::attachDevice(HLConfigDevice *device, HLConfigDevice *before, int childIndex)
{
    // The parent is looked up in the tree by reference, not by pointer. Without a match the device
    // would land at the top level, which is why checkDevicePlacement() has to run first.
    HLConfigDevice *parent = device->ref()->parentRef() ? findDevice(*device->ref()->parentRef()) : nullptr;
    if (parent) {
        parent->appendChild(device, childIndex);
    } else {
        const int idx = before ? m_topLevel.indexOf(before) : -1;
        m_topLevel.insert(idx < 0 ? m_topLevel.size() : idx, device);
    }
    storeRefKeys(device);
    connect(device, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

void HLConfigDevicesCtl::storeRefKeys(HLConfigDevice *device)
{
    m_refKeys.insert(device, device->ref()->safeKey());
    for (HLConfigDevice *child : device->children())
        storeRefKeys(child);
}

void HLConfigDevicesCtl::detachDevice(HLConfigDevice *device)
{
    if (HLConfigDevice *parent = device->parentDevice())
        parent->removeChild(device);
    else
        m_topLevel.removeOne(device);
    // Only the device's own key goes. On a removal the children's keys are gone already; on a
    // reference change storeRefKeys() overwrites them when the subtree is attached again.
    m_refKeys.remove(device);
    // Undoes the connection made by attachDevice(); otherwise a device attached again would be
    // connected twice and report each modification twice.
    disconnect(device, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}
