/*
 * Declares the device series type and the access to its standard instances, which are handed out
 * by reference and stay owned by their accessors.
 */
#ifndef ACQDEVICETYPESERIES_H
#define ACQDEVICETYPESERIES_H

#include "acq/core/acqunit.h"

#include <QString>

namespace Acq {

// A family of device types, shown when devices are picked by kind.
class DeviceTypeSeries : public EnumNamedValue<QString>
{
public:
    virtual QString description() const = 0;

    // Equal ids suffice, so a series defined elsewhere under the same id counts as the same one.
    bool operator==(const DeviceTypeSeries &other) const { return this == &other || id() == other.id(); }
    bool operator!=(const DeviceTypeSeries &other) const { return !(*this == other); }

protected:
    DeviceTypeSeries() = default;
};

class DeviceTypeStdSeries
{
public:
    static const DeviceTypeSeries &umodules();
    static const DeviceTypeSeries &pboards();
    static const DeviceTypeSeries &mbx();
    static const DeviceTypeSeries &unknown();

    static QList<const DeviceTypeSeries *> list();
    // The returned reference can be def, so def must not be a temporary that ends before the
    // result is used.
    static const DeviceTypeSeries &fromId(const QString &id, const DeviceTypeSeries &def);
};

} // namespace Acq

#endif // ACQDEVICETYPESERIES_H
