/*
 * Finds the device afresh by its reference for every save, load, apply and show, so no device
 * pointer is held between undo steps. Saving, loading and applying report a failed lookup through
 * err and leave the device untouched. Showing runs from showEdited through showDevice to
 * focusEditor: page to the front, device selected, widget refreshed, then the editor focused. A
 * subclass supplies the change in applyDev and may replace focusEditor.
 */
#include "hl/devui/hldevicesnapshotop.h"

#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/acqdeviceref.h"
#include "hl/devui/hldeviceconfigop.h"
#include "hl/devui/hldeviceconfigpage.h"
#include "hl/devui/hldeviceconfigwidget.h"
#include "hl/devui/hldevicesconfigpanelbase.h"
#include "hl/edit/hlconfiguratorpagescontrol.h"

#include <QWidget>

HLDeviceSnapshotOp::HLDeviceSnapshotOp(const HLConfigDevice &device, Describe describe, HLEditFocusKey focus)
    : HLSnapshotOp(std::move(describe), std::move(focus))
    , m_target(device)
{}

// Does nothing for a device without a configuration. The signal goes out even when update() finds
// nothing left to change.
void HLDeviceSnapshotOp::refreshDevConfig(HLConfigDevice *device)
{
    const QSharedPointer<Acq::DeviceConfig> &config = device->devConfig();
    if (!config)
        return;
    config->update();
    // A read-only view (the transfer statistics) may have brought the derived values in line silently already:
    // the channels' descriptors learn them here.
    emit config->configChanged();
}

void HLDeviceSnapshotOp::saveState(HLConfig *target, QJsonObject &state, AcqError &err) const
{
    if (HLConfigDevice *device = m_target.findConfigDevice(target, err))
        device->save(state);
}

void HLDeviceSnapshotOp::loadState(HLConfig *target, const QJsonObject &state, AcqError &err) const
{
    HLConfigDevice *device = m_target.findConfigDevice(target, err);
    if (!device)
        return;
    device->load(state, err);
    // The refresh must follow the load, since the derived values are computed from the settings
    // just restored.
    if (m_refreshOnLoad)
        refreshDevConfig(device);
}

bool HLDeviceSnapshotOp::sameObject(const HLSnapshotOp &previous) const
{
    // The cast is unchecked: previous must be an HLDeviceSnapshotOp too.
    return m_target.ref().isSameDevice(static_cast<const HLDeviceSnapshotOp &>(previous).m_target.ref());
}

void HLDeviceSnapshotOp::apply(HLConfig *target, AcqError &err)
{
    if (HLConfigDevice *device = m_target.findConfigDevice(target, err))
        applyDev(device, err);
}

HLDeviceConfigWidget *HLDeviceSnapshotOp::showDevice(HLConfig *root, const HLDeviceOpTarget &target)
{
    // The page comes to the front before the lookup, so it is shown even when the device turns out
    // to be gone.
    HLConfiguratorPagesControl *pages = HLConfiguratorPagesControl::instance();
    if (pages && pages->devicesPage())
        pages->showPage(pages->devicesPage());
    HLDevicesConfigPanelBase *panel = HLDeviceConfigOp::devicesPanel();
    // A local error keeps a failed lookup out of the result of the undo or redo.
    AcqError findErr;
    HLConfigDevice *device = panel ? target.findConfigDevice(root, findErr) : nullptr;
    if (!device)
        return nullptr;
    // Selecting comes first because currentDeviceWidget() returns the widget of the selected
    // device.
    panel->selectDevice(device);
    HLDeviceConfigWidget *widget = panel->currentDeviceWidget();
    if (widget)
        widget->uiUpdate();
    return widget;
}

void HLDeviceSnapshotOp::showEdited(HLConfig *target)
{
    HLDeviceConfigWidget *widget = showDevice(target, m_target);
    if (!widget)
        return;
    if (!focusKey().page.isEmpty())
        widget->showPage(focusKey().page);
    focusEditor(widget);
}

void HLDeviceSnapshotOp::focusEditor(HLDeviceConfigWidget *widget)
{
    // A channel key takes precedence: with both object and field set, the field is ignored.
    if (!focusKey().object.isEmpty()) {
        widget->showChannel(focusKey().object);
        return;
    }
    const QString &field = focusKey().field;
    if (field.isEmpty())
        return;
    QWidget *scope = widget;
    if (!focusKey().page.isEmpty()) {
        HLDeviceConfigPage *page = widget->findPage(focusKey().page);
        // A named page that is not found leaves scope null, so nothing is focused, rather than a
        // child of the same name on another page.
        scope = page ? page->widget() : nullptr;
    }
    if (QWidget *editor = scope ? scope->findChild<QWidget *>(field) : nullptr)
        editor->setFocus(Qt::OtherFocusReason);
}
