/*
 * Declares the reference method type and the access to its standard instances; an id string is
 * what identifies a method, both in comparisons and in saved references.
 */
#ifndef ACQDEVICEREFMETHOD_H
#define ACQDEVICEREFMETHOD_H

#include "acq/core/acqunit.h"

#include <QList>
#include <QString>

namespace Acq {

// How a reference identifies its device.
class DeviceRefMethod : public EnumNamedValue<QString>
{
public:
    // Address first as a shortcut, then ids, so separate objects with equal ids are equal.
    bool operator==(const DeviceRefMethod &other) const { return this == &other || id() == other.id(); }
    bool operator!=(const DeviceRefMethod &other) const { return !(*this == other); }

protected:
    DeviceRefMethod() = default;
};

class DeviceRefMethods
{
public:
    static const DeviceRefMethod &serialNumber();
    static const DeviceRefMethod &ipAddr();
    static const DeviceRefMethod &netName();
    static const DeviceRefMethod &crateSlot();

    static QList<const DeviceRefMethod *> list();
    // Returns def when no listed method has this id.
    static const DeviceRefMethod &fromId(const QString &id, const DeviceRefMethod &def);
};

} // namespace Acq

#endif // ACQDEVICEREFMETHOD_H
