/*
 * Identifies a module by its slot together with a reference to its crate. Matching, comparison,
 * saving and loading each add the slot to what the base DeviceRef does. The crate is the parent
 * reference, so a module is found only through the right crate.
 */
#include "acq/mbx/acqmbxmoduleref.h"

#include "acq/devices/acqdeviceinfo.h"
#include "acq/devices/acqdeviceinterface.h"
#include "acq/devices/acqdevicerefmethod.h"
#include "acq/mbx/acqmbxcrateref.h"
#include "acq/mbx/acqmbxmodule.h"

namespace Acq {

namespace {
const QLatin1String slotKey("Slot");
} // namespace

MBXModuleRef::MBXModuleRef(const DeviceInfo &info, const DeviceRef &crateRef, int slot)
    : DeviceRef(info, DeviceInterfaces::mbxModule(), DeviceRefMethods::crateSlot(), 0, &crateRef)
    , m_slot(slot)
{}

DeviceRef *MBXModuleRef::clone() const
{
    return new MBXModuleRef(*this);
}

int MBXModuleRef::deviceMatch(const Device *dev) const
{
    const MBXModule *mod = qobject_cast<const MBXModule *>(dev);
    // A wrong slot or crate rules the device out before the base class grades the match.
    if (!mod || mod->slot() != m_slot || !parentRef() || !parentRef()->isSameDevice(mod->crateRef()))
        return NoMatch;
    return DeviceRef::deviceMatch(dev);
}

bool MBXModuleRef::isSameDevice(const DeviceRef &other) const
{
    return other.refType() == refTypeName() && DeviceRef::isSameDevice(other) && position() == other.position();
}

bool MBXModuleRef::isSameLocation(const DeviceRef &other) const
{
    if (other.refType() != refTypeName() || position() != other.position())
        return false;
    // Same slot of the same crate, whichever module sits there; without a parent on both sides the
    // answer is false.
    const DeviceRef *p = parentRef();
    const DeviceRef *op = other.parentRef();
    return p && op && p->isSameDevice(*op);
}

QString MBXModuleRef::refType() const
{
    return refTypeName();
}

QString MBXModuleRef::refTypeName()
{
    return QStringLiteral("mbxmodule");
}

void MBXModuleRef::save(QJsonObject &obj) const
{
    DeviceRef::save(obj);
    obj[slotKey] = m_slot;
}

void MBXModuleRef::load(const QJsonObject &obj)
{
    DeviceRef::load(obj);
    m_slot = slotFromJson(obj);
}

int MBXModuleRef::slotFromJson(const QJsonObject &obj)
{
    // A missing slot reads as 0.
    return obj.value(slotKey).toInt(0);
}

QString MBXModuleRef::displayText() const
{
    // The slot is padded to two characters, so 5 and 12 line up in a list.
    return QStringLiteral("%1 %2: %3").arg(tr("Slot")).arg(m_slot, 2).arg(DeviceRef::displayText());
}

QString MBXModuleRef::key() const
{
    const QString parentKey = parentRef() ? parentRef()->safeKey() : QString();
    // Slot 3 gives the crate's key, then "_Slot3_" and the modification name; without a parent the
    // first part is empty.
    return QStringLiteral("%1_Slot%2_%3").arg(parentKey).arg(m_slot).arg(devInfo().modificationName());
}

} // namespace Acq
