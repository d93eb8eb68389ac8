/*
 * Supplies the fixed set of reference methods as function-local statics, each built on first use
 * and then shared for the rest of the process. References store the addresses of these objects and
 * write their ids to JSON, and fromId turns such an id back into the shared object.
 */
#include "acq/devices/acqdevicerefmethod.h"

#include <QCoreApplication>

namespace Acq {

namespace {

// Holds bare pointers, so both strings must be literals or live as long. The name is translated on
// each call and so follows a change of language.
class StdRefMethod final : public DeviceRefMethod
{
public:
    StdRefMethod(const char *id, const char *name)
        : m_id(id)
        , m_name(name)
    {}
    QString id() const override { return QString::fromLatin1(m_id); }
    QString displayName() const override { return QCoreApplication::translate("Acq::DeviceRefMethods", m_name); }

private:
    const char *m_id;
    const char *m_name;
};

} // namespace

const DeviceRefMethod &DeviceRefMethods::serialNumber()
{
    static const StdRefMethod v("ref_method_serial", QT_TRANSLATE_NOOP("Acq::DeviceRefMethods", "Serial Number"));
    return v;
}

const DeviceRefMethod &DeviceRefMethods::ipAddr()
{
    static const StdRefMethod v("ref_method_ipaddr", QT_TRANSLATE_NOOP("Acq::DeviceRefMethods", "IP Address"));
    return v;
}

const DeviceRefMethod &DeviceRefMethods::netName()
{
    static const StdRefMethod v("ref_method_netname", QT_TRANSLATE_NOOP("Acq::DeviceRefMethods", "Network name"));
    return v;
}

const DeviceRefMethod &DeviceRefMethods::crateSlot()
{
    static const StdRefMethod v("ref_method_crate_slot", QT_TRANSLATE_NOOP("Acq::DeviceRefMethods", "Crate slot"));
    return v;
}

QList<const DeviceRefMethod *> DeviceRefMethods::list()
{
    // fromId searches this list, so a method left out of it could not be restored from a saved id.
    return {&serialNumber(), &ipAddr(), &netName(), &crateSlot()};
}

// Exact, case-sensitive comparison. The result may be def itself, which must then outlive its use.
const DeviceRefMethod &DeviceRefMethods::fromId(const QString &id, const DeviceRefMethod &def)
{
    for (const DeviceRefMethod *v : list()) {
        if (v->id() == id)
            return *v;
    }
    return def;
}

} // namespace Acq
