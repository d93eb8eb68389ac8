/*
 * Defines the two standard tare points and answers a device's tare queries from its type
 * information. The points are single static objects, so pointers to them can be shared freely;
 * DevAdcTare stores no lists and asks the device's type on each call.
 */
#include "acq/devices/adc/acqdevadctare.h"

#include "acq/devices/acqdevice.h"
#include "acq/devices/acqdevicetypeinfo.h"

#include <QCoreApplication>

namespace Acq {

namespace {

class StdTarePoint final : public DevAdcTarePoint
{
public:
    // Only the pointers are kept, so both strings must outlive the object, as literals do.
    StdTarePoint(const char *id, const char *name)
        : m_id(id)
        , m_name(name)
    {}
    QString id() const override { return QString::fromLatin1(m_id); }
    // Translated on each call, so the name follows a translator installed later; the context must
    // match the one in QT_TRANSLATE_NOOP.
    QString displayName() const override { return QCoreApplication::translate("Acq::DevAdcTarePoints", m_name); }

private:
    const char *m_id;
    const char *m_name;
};

} // namespace

const DevAdcTarePoint &DevAdcTarePoints::zero()
{
    static const StdTarePoint v("zero", QT_TRANSLATE_NOOP("Acq::DevAdcTarePoints", "Zero"));
    return v;
}

const DevAdcTarePoint &DevAdcTarePoints::scale()
{
    static const StdTarePoint v("scale", QT_TRANSLATE_NOOP("Acq::DevAdcTarePoints", "Scale"));
    return v;
}

QList<const DevAdcTarePoint *> DevAdcTarePoints::list()
{
    return {&zero(), &scale()};
}

// May return def itself, so def must outlive the returned reference.
const DevAdcTarePoint &DevAdcTarePoints::fromId(const QString &id, const DevAdcTarePoint &def)
{
    for (const DevAdcTarePoint *v : list()) {
        if (v->id() == id)
            return *v;
    }
    return def;
}

// Null when the device, its type or the type's tare information is absent; the queries below then
// return empty lists.
const DevAdcTareInfo *DevAdcTare::tareInfo() const
{
    const DeviceTypeInfo *type = m_device ? m_device->devTypeInfo() : nullptr;
    return type ? type->adcTareInfo() : nullptr;
}

QList<const DevAdcTarePoint *> DevAdcTare::adcTarePoints() const
{
    const DevAdcTareInfo *info = tareInfo();
    return info ? info->tarePoints() : QList<const DevAdcTarePoint *>();
}

QList<const DevAdcTareOp *> DevAdcTare::adcTareOps(const DevAdcTarePoint *point) const
{
    const DevAdcTareInfo *info = tareInfo();
    return info ? info->tareOps(point) : QList<const DevAdcTareOp *>();
}

QList<const DevAdcTareCoefType *> DevAdcTare::adcTareCoefTypes() const
{
    const DevAdcTareInfo *info = tareInfo();
    return info ? info->tareCoefTypes() : QList<const DevAdcTareCoefType *>();
}

} // namespace Acq
