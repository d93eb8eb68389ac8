#ifndef ACQDEVICEINTERFACE_H
#define ACQDEVICEINTERFACE_H

#include "acq/core/acqunit.h"

#include <QList>
#include <QString>

namespace Acq {

// How a device is attached. Values are singletons; two values are equal when their ids are.
class DeviceInterface : public EnumNamedValue<QString>
{
public:
    bool operator==(const DeviceInterface &other) const { return this == &other || id() == other.id(); }
    bool operator!=(const DeviceInterface &other) const { return !(*this == other); }

protected:
    DeviceInterface() = default;
};

class DeviceInterfaces
{
public:
    static const DeviceInterface &usb();
    static const DeviceInterface &pci();
    static const DeviceInterface &pcie();
    static const DeviceInterface &ethernet();
    static const DeviceInterface &mbxModule();
    static const DeviceInterface &local();
    static const DeviceInterface &unknown();

    // Every value except unknown, in lookup order.
    static QList<const DeviceInterface *> list();
    // The value with that id among list(); def when none matches (so "unk" gives def).
    static const DeviceInterface &fromId(const QString &id, const DeviceInterface &def);
};

} // namespace Acq

#endif // ACQDEVICEINTERFACE_H
