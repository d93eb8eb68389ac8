/*
 * Keeps a description of a device and compares it with live devices or with other references. Each
 * reference owns clones of its device info and optional parent, but only points at the interface
 * and method objects. deviceMatch narrows by type, interface and serial, and can leave the answer
 * open until the device is opened. save and load carry the state through JSON; the reference type
 * and the parent are written by save but read back through static helpers, not by load.
 */
#include "acq/devices/acqdeviceref.h"

#include "acq/devices/acqdevice.h"
#include "acq/devices/acqdeviceinfo.h"
#include "acq/devices/acqdeviceinterface.h"
#include "acq/devices/acqdevicerefmethod.h"
#include "acq/devices/acqdevicetypeinfo.h"

#include <QScopedPointer>

namespace Acq {

// The info and the parent are cloned, so the caller keeps its own. The interface and method are
// kept by address and must outlive this reference.
DeviceRef::DeviceRef(const DeviceInfo &info, const DeviceInterface &iface, const DeviceRefMethod &method, int flags,
                     const DeviceRef *parent)
    : m_info(info.clone())
    , m_iface(&iface)
    , m_method(&method)
    , m_flags(flags)
    , m_parent(parent ? parent->clone() : nullptr)
{}

// Copies the whole parent chain, since cloning a parent clones that parent's parent in turn; the
// interface and method objects stay shared.
DeviceRef::DeviceRef(const DeviceRef &other)
    : m_info(other.m_info->clone())
    , m_iface(other.m_iface)
    , m_method(other.m_method)
    , m_flags(other.m_flags)
    , m_parent(other.m_parent ? other.m_parent->clone() : nullptr)
{}

DeviceRef::~DeviceRef() = default;

DeviceRef *DeviceRef::clone() const
{
    // Makes a plain DeviceRef. A derived class has to override this, or its own data and overrides
    // are lost wherever a reference is cloned, including as a parent.
    return new DeviceRef(*this);
}

// The tests run from cheap to costly: type, known interfaces, serial, then whatever about the
// interface is still open. A null device or a missing type never matches.
int DeviceRef::deviceMatch(const Device *dev) const
{
    if (!dev)
        return NoMatch;
    const DeviceTypeInfo *refType = m_info->typeInfo();
    if (!refType || !refType->isSameType(dev->devTypeInfo()))
        return NoMatch;

    // A known interface other than the reference's rules the device out before its serial is asked for: opening
    // it to learn the serial would take the physical device from the interface the script uses.
    const DeviceInterface &unknownIface = DeviceInterfaces::unknown();
    if (ifaceSignificant() && *m_iface != unknownIface && dev->iface() != unknownIface && dev->iface() != *m_iface)
        return NoMatch;

    const QString refSerial = m_info->serial();
    if (!refSerial.isEmpty()) {
        const QString devSerial = dev->serial();
        // An empty serial counts as not yet known only while the device is closed. With reference
        // serial "12", a closed device reporting "" gives 2, an opened one reporting "" goes on to
        // the comparison and gives 0.
        if (devSerial.isEmpty() && !dev->isOpened())
            return MatchUnknownUntilOpened;
        if (devSerial != refSerial)
            return NoMatch;
    }

    if (!ifaceSignificant())
        return Matches;
    const DeviceInterface &unk = DeviceInterfaces::unknown();
    if (*m_iface == unk)
        return Matches;
    // A known device interface has already passed the check above, so it matches here. An opened
    // device still reporting the unknown interface gives NoMatch; a closed one stays undecided.
    if (dev->iface() != unk || dev->isOpened())
        return dev->iface() == *m_iface ? Matches : NoMatch;
    return MatchUnknownUntilOpened;
}

// Compares type, interface, info and parents; the flags and the reference method play no part.
bool DeviceRef::isSameDevice(const DeviceRef &other) const
{
    if (refType() != other.refType())
        return false;
    // The unknown interface on either side acts as a wildcard, so only two different known
    // interfaces tell the references apart.
    if (ifaceSignificant() && *m_iface != *other.m_iface) {
        const DeviceInterface &unk = DeviceInterfaces::unknown();
        if (*m_iface != unk && *other.m_iface != unk)
            return false;
    }
    if (!m_info->isSameDevice(*other.m_info))
        return false;
    // Parents count only when both references have one, and are then compared recursively up the
    // chain.
    if (m_parent)
        return !other.m_parent || m_parent->isSameDevice(*other.m_parent);
    return true;
}

bool DeviceRef::isDeviceLocation(const Device *dev) const
{
    if (!dev)
        return false;
    // The scoped pointer deletes the temporary reference on return. The comparison goes through
    // the virtual isSameLocation, so an override there takes effect here too.
    QScopedPointer<DeviceRef> ref(dev->createRef());
    return ref && isSameLocation(*ref);
}

QString DeviceRef::refType() const
{
    return defaultRefType();
}

QString DeviceRef::defaultRefType()
{
    return QStringLiteral("default");
}

const QLatin1String &DeviceRef::refTypeKey()
{
    static const QLatin1String key("RefType");
    return key;
}

const QLatin1String &DeviceRef::devIfaceKey()
{
    static const QLatin1String key("DevIface");
    return key;
}

const QLatin1String &DeviceRef::refMethodKey()
{
    static const QLatin1String key("RefMethod");
    return key;
}

const QLatin1String &DeviceRef::flagsKey()
{
    static const QLatin1String key("Flags");
    return key;
}

const QLatin1String &DeviceRef::devInfoKey()
{
    static const QLatin1String key("DevInfo");
    return key;
}

const QLatin1String &DeviceRef::parentKey()
{
    static const QLatin1String key("Parent");
    return key;
}

void DeviceRef::save(QJsonObject &obj) const
{
    obj[refTypeKey()] = refType();
    obj[devIfaceKey()] = m_iface->id();
    obj[refMethodKey()] = m_method->id();
    obj[flagsKey()] = m_flags;
    // Starts from the object already stored under this key, so entries that the info does not
    // write itself are kept.
    QJsonObject infoObj = obj.value(devInfoKey()).toObject();
    m_info->save(infoObj);
    obj[devInfoKey()] = infoObj;
    if (m_parent) {
        QJsonObject parentObj;
        // Recursive: each parent nests its own parent inside its object.
        m_parent->save(parentObj);
        obj[parentKey()] = parentObj;
    }
}

// Leaves the type and the parent untouched; refTypeFromJson and parentFromJson give the caller
// what it needs to build those.
void DeviceRef::load(const QJsonObject &obj)
{
    m_iface = &DeviceInterfaces::fromId(obj.value(devIfaceKey()).toString(), *m_iface);
    // The current method is the fallback, so a missing or unlisted id changes nothing. The flags
    // below differ: without a stored value they become 0.
    m_method = &DeviceRefMethods::fromId(obj.value(refMethodKey()).toString(), *m_method);
    m_flags = obj.value(flagsKey()).toInt(0);
    m_info->load(obj.value(devInfoKey()).toObject());
}

QString DeviceRef::displayText() const
{
    QString text = m_info->modificationName();
    if (!m_info->serial().isEmpty())
        text += QStringLiteral(" (%1)").arg(m_info->serial());
    return text;
}

// Joins interface id, modification name and serial: "a", "b" and "12" give "a_b_12", and without a
// serial "a_b". The parent and flags are left out, so references differing only in those share a
// key.
QString DeviceRef::key() const
{
    QString k = QStringLiteral("%1_%2").arg(m_iface->id(), m_info->modificationName());
    if (!m_info->serial().isEmpty())
        k += QStringLiteral("_%1").arg(m_info->serial());
    return k;
}

QString DeviceRef::safeKey() const
{
    // Replaces slashes only: "a_b/c" becomes "a_b-c".
    return key().replace(QLatin1Char('/'), QLatin1Char('-'));
}

void DeviceRef::setDevInfo(const DeviceInfo &info)
{
    // The clone is made before the old info is deleted, so passing this reference's own devInfo()
    // works.
    m_info.reset(info.clone());
}

void DeviceRef::setParentRef(const DeviceRef &parent)
{
    // Cloned before the old parent goes, so the argument may be the current parent or an ancestor
    // within it.
    m_parent.reset(parent.clone());
}

void DeviceRef::clearParent()
{
    m_parent.reset();
}

QString DeviceRef::serial() const
{
    return m_info->serial();
}

void DeviceRef::setSerial(const QString &serial)
{
    m_info->setSerial(serial);
}

QString DeviceRef::refTypeFromJson(const QJsonObject &obj)
{
    // A missing or non-string entry reads as the default type.
    return obj.value(refTypeKey()).toString(defaultRefType());
}

QJsonObject DeviceRef::parentFromJson(const QJsonObject &obj)
{
    return obj.value(parentKey()).toObject();
}

QString DeviceRef::modNameFromJson(const QJsonObject &obj)
{
    return DeviceInfo::modNameFromJson(obj.value(devInfoKey()).toObject());
}

} // namespace Acq
