#include "hl/devui/hldeviceconfigop.h"

#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/acqdeviceref.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/hldeviceconfigwidget.h"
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
    return pages ? qobject_cast<HLDevicesConfigPanelBase *>(pages->devicesPage()) : nullptr;
}

void HLDeviceConfigOp::selectInDevicesPanel(HLConfigDevice *device)
{
    if (HLDevicesConfigPanelBase *panel = devicesPanel())
        panel->selectDevice(device);
}

// --- Devspec

HLDeviceConfigOpDevspec::HLDeviceConfigOpDevspec(const HLConfigDevice &device)
    : HLDeviceConfigOp(device)
{}

void HLDeviceConfigOpDevspec::exec(HLConfig *target, AcqError &err)
{
    if (HLConfigDevice *device = this->target().findConfigDevice(target, err))
        execDev(device, err);
}

void HLDeviceConfigOpDevspec::undo(HLConfig *target, AcqError &err)
{
    if (HLConfigDevice *device = this->target().findConfigDevice(target, err))
        undoDev(device, err);
}

void HLDeviceConfigOpDevspec::redo(HLConfig *target, AcqError &err)
{
    if (HLConfigDevice *device = this->target().findConfigDevice(target, err))
        redoDev(device, err);
}

void HLDeviceConfigOpDevspec::redoDev(HLConfigDevice *device, AcqError &err)
{
    execDev(device, err);
}

void HLDeviceConfigOpDevspec::updateWidget(HLDeviceConfigWidget *) {}

void HLDeviceConfigOpDevspec::notifyFinishTrackers(HLConfig *target, const HLConfigModificationOpAction &action,
                                                   AcqError &err)
{
    HLDeviceConfigOp::notifyFinishTrackers(target, action, err);
    HLDevicesConfigPanelBase *panel = devicesPanel();
    if (!panel)
        return;
    // Only to bring it into view: a device that is gone by now is no failure of this operation.
    AcqError findErr;
    HLConfigDevice *device = this->target().findConfigDevice(target, findErr);
    if (!device)
        return;
    panel->selectDevice(device);
    if (HLDeviceConfigWidget *widget = panel->currentDeviceWidget()) {
        widget->uiUpdate();
        updateWidget(widget);
    }
}

// --- FullRestore

HLDeviceConfigOpDevspecFullRestore::HLDeviceConfigOpDevspecFullRestore(const HLConfigDevice &device)
    : HLDeviceConfigOpDevspec(device)
{}

void HLDeviceConfigOpDevspecFullRestore::execDev(HLConfigDevice *device, AcqError &err)
{
    m_before = QJsonObject();
    device->save(m_before);
    applyDev(device, err);
    if (err.isSuccess()) {
        m_after = QJsonObject();
        device->save(m_after);
    }
}

void HLDeviceConfigOpDevspecFullRestore::undoDev(HLConfigDevice *device, AcqError &err)
{
    restore(device, m_before, err);
}

void HLDeviceConfigOpDevspecFullRestore::redoDev(HLConfigDevice *device, AcqError &err)
{
    restore(device, m_after, err);
}

void HLDeviceConfigOpDevspecFullRestore::restore(HLConfigDevice *device, const QJsonObject &snapshot, AcqError &err)
{
    device->load(snapshot, err);
    if (device->devConfig())
        device->devConfig()->update();
}
