#ifndef HLDEVICEIFACESETTINGSHOOK_H
#define HLDEVICEIFACESETTINGSHOOK_H

#include <functional>

namespace Acq {
class DeviceRef;
}
class HLConfigDevice;
class HLDevicePlugin;
class QWidget;

// The network interface settings dialog of a device kind, attached by type id to HLPluginFamily<HLDevicePlugin>
// from hlDevuiRegister(). A kind without it offers no such dialog. GUI thread only.
struct HLDeviceIfaceSettingsHook
{
    struct Factory
    {
        // Whether the dialog is offered for the device of that reference.
        std::function<bool(const Acq::DeviceRef *ref)> has;
        // Runs the dialog modally over parent for the reference (device: its configured device or null); true
        // when settings were written to the device during the dialog.
        std::function<bool(QWidget *parent, const Acq::DeviceRef *ref, HLConfigDevice *device)> exec;

        explicit operator bool() const { return has && exec; }
    };

    // The kind offers the dialog for the reference; false for a kind without it or a null reference.
    static bool hasDialog(const HLDevicePlugin *plugin, const Acq::DeviceRef *ref);
    // Runs it when offered; false when not offered or nothing was written.
    static bool execDialog(const HLDevicePlugin *plugin, QWidget *parent, const Acq::DeviceRef *ref,
                           HLConfigDevice *device);
};

#endif // HLDEVICEIFACESETTINGSHOOK_H
