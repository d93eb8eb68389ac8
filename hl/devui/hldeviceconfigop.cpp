/*
 * Decides whether two device edits may merge by comparing device references, and steers the
 * configurator's devices page for its subclasses. Both constructors reduce their argument to one
 * stored target, so an edit built from a configured device and one built from a bare reference are
 * compared the same way.
 */
#include "hl/devui/hldeviceconfigop.h"

#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/acqdeviceref.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/hldevicesconfigpanelbase.h"
#include "hl/edit/hlconfiguratorpagescontrol.h"

HLDeviceConfigOp::HLDeviceConfigOp(const HLConfigDevice &device)
    : m_target(device)
{}

HLDeviceConfigOp::HLDeviceConfigOp(const Acq::DeviceRef &ref)
    : m_target(ref)
{}

bool HLDeviceConfigOp::canMergeWith(const HLConfigModificationOp *previous) const
{
    if (!HLConfigModificationOp::canMergeWith(previous))
        return false;
    // The cast gives null for an operation of another class, so references are compared only
    // between two device edits.
    auto *other = dynamic_cast<const HLDeviceConfigOp *>(previous);
    return other && m_target.ref().isSameDevice(other->m_target.ref());
}

void HLDeviceConfigOp::notifyFinishTrackers(HLConfig *, const HLConfigModificationOpAction &, AcqError &)
{
    HLConfiguratorPagesControl *pages = HLConfiguratorPagesControl::instance();
    if (pages && pages->devicesPage())
        pages->showPage(pages->devicesPage());
}

HLDevicesConfigPanelBase *HLDeviceConfigOp::devicesPanel()
{
    HLConfiguratorPagesControl *pages = HLConfiguratorPagesControl::instance();
    // qobject_cast turns a missing page and a page of another class into null alike, so callers
    // need just one check.
    return pages ? qobject_cast<HLDevicesConfigPanelBase *>(pages->devicesPage()) : nullptr;
}

void HLDeviceConfigOp::selectInDevicesPanel(HLConfigDevice *device)
{
    if (HLDevicesConfigPanelBase *panel = devicesPanel())
        panel->selectDevice(device);
}
