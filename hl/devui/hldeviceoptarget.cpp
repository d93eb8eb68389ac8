/*
 * Holds what an operation needs to know of a device: its own clone of the reference, the plugin
 * and a name. It therefore does not depend on the configured device staying alive, and
 * findConfigDevice() looks that device up again by the reference when it is needed.
 */
#include "hl/devui/hldeviceoptarget.h"

#include "acq/core/acqerror.h"
#include "acq/devices/acqdeviceref.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/core/hlerrors.h"

// The device must have a reference, as it is cloned without a null check.
HLDeviceOpTarget::HLDeviceOpTarget(const HLConfigDevice &device)
    : m_ref(device.ref()->clone())
    , m_plugin(device.plugin())
    , m_displayName(device.displayName())
{}

HLDeviceOpTarget::HLDeviceOpTarget(const Acq::DeviceRef &ref)
    : m_ref(ref.clone())
    , m_plugin(HLDevicePlugin::findByRef(&ref))
{}

HLDeviceOpTarget::HLDeviceOpTarget(const HLDeviceOpTarget &other)
    : m_ref(other.m_ref->clone())
    , m_plugin(other.m_plugin)
    , m_displayName(other.m_displayName)
{}

HLDeviceOpTarget::~HLDeviceOpTarget() = default;

QString HLDeviceOpTarget::name() const
{
    // A target made from a bare reference has no display name and falls back to the reference's
    // text.
    return m_displayName.isEmpty() ? m_ref->displayText() : m_displayName;
}

HLConfigDevice *HLDeviceOpTarget::findConfigDevice(HLConfig *root, AcqError &err) const
{
    const HLConfigDevicesCtl *devices = HLConfigDevicesCtl::fromRoot(root);
    HLConfigDevice *device = devices ? devices->findDevice(*m_ref) : nullptr;
    // A root without a device list and a list without the device both end in the same error and a
    // null result.
    if (!device)
        err.keepFirst(HLErrors::deviceNotFound());
    return device;
}
