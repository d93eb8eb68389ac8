/*
 * Pairs a device type with a serial number and moves both to and from JSON. Construction and
 * copying clone the type, and holdType() then decides on ownership: only a dynamic type is deleted
 * with the object. Loading can switch only between modifications of the type already held, so a
 * fitting type must be set beforehand.
 */
#include "acq/devices/acqdeviceinfo.h"

#include "acq/devices/acqdevicetypeinfo.h"
#include "acq/core/acqstdconfigkeys.h"

namespace Acq {

DeviceInfo::DeviceInfo(const DeviceTypeInfo *type, const QString &serial)
    : m_serial(serial)
{
    holdType(type ? type->clone() : nullptr);
}

DeviceInfo::DeviceInfo(const DeviceInfo &other)
    : m_serial(other.m_serial)
{
    holdType(other.m_type ? other.m_type->clone() : nullptr);
}

DeviceInfo::~DeviceInfo() = default;

void DeviceInfo::holdType(const DeviceTypeInfo *type)
{
    m_type = type;
    m_ownedType.reset(type && type->isDynamic() ? type : nullptr);
}

bool DeviceInfo::isSameDevice(const DeviceInfo &other) const
{
    if (modificationName() != other.modificationName())
        return false;
    // An empty serial matches any other, so the relation is not transitive: "A1" matches "" and ""
    // matches "B2", but "A1" does not match "B2".
    return m_serial == other.m_serial || m_serial.isEmpty() || other.m_serial.isEmpty();
}

DeviceInfo *DeviceInfo::clone() const
{
    return new DeviceInfo(*this);
}

void DeviceInfo::setTypeInfo(const DeviceTypeInfo *type)
{
    // Needed for a dynamic type: unique_ptr::reset() with the pointer it already owns would delete
    // the object and leave m_type dangling.
    if (type == m_type)
        return;
    holdType(type);
}

QString DeviceInfo::modificationName() const
{
    return m_type ? m_type->modificationName() : QString();
}

const QLatin1String &DeviceInfo::modKey()
{
    static const QLatin1String key("Mod");
    return key;
}

void DeviceInfo::save(QJsonObject &obj) const
{
    obj[StdConfigKeys::serial()] = m_serial;
    obj[StdConfigKeys::type()] = m_type ? m_type->typeName() : QString();
    obj[modKey()] = modificationName();
    protSave(obj);
}

void DeviceInfo::load(const QJsonObject &obj)
{
    const QString mod = obj.value(modKey()).toString();
    if (!m_type || mod != m_type->modificationName()) {
        if (m_type) {
            const QList<const DeviceTypeInfo *> mods = m_type->modificationList();
            for (const DeviceTypeInfo *m : mods) {
                // If no modification matches, the current type stays and the serial is still read.
                if (m && m->modificationName() == mod) {
                    setTypeInfo(m);
                    break;
                }
            }
        }
    }
    m_serial = obj.value(StdConfigKeys::serial()).toString();
    // Comes last, so an override sees the final type and serial.
    protLoad(obj);
}

QString DeviceInfo::modNameFromJson(const QJsonObject &obj)
{
    return obj.value(modKey()).toString();
}

void DeviceInfo::protSave(QJsonObject &) const {}

void DeviceInfo::protLoad(const QJsonObject &) {}

} // namespace Acq
