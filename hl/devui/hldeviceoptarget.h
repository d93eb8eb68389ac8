#ifndef HLDEVICEOPTARGET_H
#define HLDEVICEOPTARGET_H

#include <QString>

#include <memory>

namespace Acq {
class DeviceRef;
}
class AcqError;
class HLConfig;
class HLConfigDevice;
class HLDevicePlugin;

// How a device operation names and finds its device: by a copy of the device's reference, never by a pointer,
// since the configured device may be deleted and made anew between exec, undo and redo.
class HLDeviceOpTarget
{
public:
    // From a configured device: its reference, kind and display name.
    explicit HLDeviceOpTarget(const HLConfigDevice &device);
    // From a bare reference (a device not configured yet, or a new reference): the kind that knows the
    // reference's modification (null when none does) and no display name.
    explicit HLDeviceOpTarget(const Acq::DeviceRef &ref);
    HLDeviceOpTarget(const HLDeviceOpTarget &other);
    HLDeviceOpTarget &operator=(const HLDeviceOpTarget &) = delete;
    ~HLDeviceOpTarget();

    const Acq::DeviceRef &ref() const { return *m_ref; }
    const HLDevicePlugin *plugin() const { return m_plugin; }
    const QString &displayName() const { return m_displayName; }

    // The device's name in operation texts: the display name, else the reference's display text.
    QString name() const;
    // The configured device whose reference names the same device, parents before children; null and
    // HLErrors::deviceNotFound (kept first) when there is none.
    HLConfigDevice *findConfigDevice(HLConfig *root, AcqError &err) const;

private:
    std::unique_ptr<Acq::DeviceRef> m_ref;
    const HLDevicePlugin *m_plugin;
    QString m_displayName;
};

#endif // HLDEVICEOPTARGET_H
