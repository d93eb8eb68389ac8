/*
 * Supplies the ways a device can be attached as constant objects and finds them by id. Each
 * accessor builds its object on the first call and returns that same object from then on, so
 * callers may keep its address, as Device does.
 */
#include "acq/devices/acqdeviceinterface.h"

#include <QCoreApplication>

namespace Acq {

namespace {

class StdDeviceInterface final : public DeviceInterface
{
public:
    // Keeps the bare pointers without copying the text, so both arguments must be string literals
    // or live as long.
    StdDeviceInterface(const char *id, const char *name)
        : m_id(id)
        , m_name(name)
    {}
    QString id() const override { return QString::fromLatin1(m_id); }
    // Translated on each call, so the name follows a translator installed later; QT_TRANSLATE_NOOP
    // only marks the literal for extraction.
    QString displayName() const override { return QCoreApplication::translate("Acq::DeviceInterfaces", m_name); }

private:
    const char *m_id;
    const char *m_name;
};

} // namespace

const DeviceInterface &DeviceInterfaces::usb()
{
    static const StdDeviceInterface v("usb", QT_TRANSLATE_NOOP("Acq::DeviceInterfaces", "USB"));
    return v;
}

const DeviceInterface &DeviceInterfaces::pci()
{
    static const StdDeviceInterface v("pci", QT_TRANSLATE_NOOP("Acq::DeviceInterfaces", "PCI"));
    return v;
}

const DeviceInterface &DeviceInterfaces::pcie()
{
    static const StdDeviceInterface v("pcie", QT_TRANSLATE_NOOP("Acq::DeviceInterfaces", "PCI-Express"));
    return v;
}

const DeviceInterface &DeviceInterfaces::ethernet()
{
    static const StdDeviceInterface v("eth", QT_TRANSLATE_NOOP("Acq::DeviceInterfaces", "Ethernet"));
    return v;
}

const DeviceInterface &DeviceInterfaces::mbxModule()
{
    static const StdDeviceInterface v("mbxmod", QT_TRANSLATE_NOOP("Acq::DeviceInterfaces", "MBX module"));
    return v;
}

const DeviceInterface &DeviceInterfaces::local()
{
    static const StdDeviceInterface v("local", QT_TRANSLATE_NOOP("Acq::DeviceInterfaces", "Local"));
    return v;
}

const DeviceInterface &DeviceInterfaces::unknown()
{
    static const StdDeviceInterface v("unk", QT_TRANSLATE_NOOP("Acq::DeviceInterfaces", "Unknown"));
    return v;
}

// A new interface must be added here too, or fromId() will not find it.
QList<const DeviceInterface *> DeviceInterfaces::list()
{
    return {&usb(), &pci(), &pcie(), &ethernet(), &mbxModule(), &local()};
}

const DeviceInterface &DeviceInterfaces::fromId(const QString &id, const DeviceInterface &def)
{
    for (const DeviceInterface *v : list()) {
        // The comparison is case-sensitive: "usb" is found, "USB" gives def. The result refers to
        // the singleton and not to the temporary list; def comes back by reference and must
        // outlive its use.
        if (v->id() == id)
            return *v;
    }
    return def;
}

} // namespace Acq
