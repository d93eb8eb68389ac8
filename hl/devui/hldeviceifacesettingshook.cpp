/*
 * Looks up a device kind's interface settings hook and calls it only when the reference is
 * non-null and both of its functions are set.
 */
#include "hl/devui/hldeviceifacesettingshook.h"

#include "hl/config/devices/hldeviceplugin.h"

bool HLDeviceIfaceSettingsHook::hasDialog(const HLDevicePlugin *plugin, const Acq::DeviceRef *ref)
{
    if (!ref)
        return false;
    const Factory hook = HLDevicePlugin::Family::instance().hook<HLDeviceIfaceSettingsHook>(plugin);
    return hook && hook.has(ref);
}

bool HLDeviceIfaceSettingsHook::execDialog(const HLDevicePlugin *plugin, QWidget *parent, const Acq::DeviceRef *ref,
                                           HLConfigDevice *device)
{
    if (!ref)
        return false;
    const Factory hook = HLDevicePlugin::Family::instance().hook<HLDeviceIfaceSettingsHook>(plugin);
    // has() is asked again here, so execDialog() does not depend on an earlier hasDialog() call.
    return hook && hook.has(ref) && hook.exec(parent, ref, device);
}
