/*
 * Builds the information page of a detected device: the modification name selects the plugin, the
 * plugin the widget, and a crate module gets two more rows.
 */
#include "hl/devui/devsync/deviceinfowidgetsstack.h"

#include "acq/devices/acqdeviceinfo.h"
#include "acq/devices/acqdeviceref.h"
#include "acq/mbx/acqmbxmoduleref.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/devui/hldeviceinfowidget.h"

#include <QCoreApplication>

QWidget *DeviceInfoWidgetsStack::createWidget(const Acq::DeviceRef *ref, bool)
{
    const HLDevicePlugin *plugin = ref ? HLDevicePlugin::findByTypeName(ref->devInfo().modificationName()) : nullptr;
    HLDeviceInfoWidget *widget = plugin ? HLDeviceInfoWidget::create(plugin, &ref->devInfo()) : nullptr;
    // Covers a null reference, an unknown modification and a plugin without a page alike; the
    // caller still gets a widget.
    if (!widget)
        return new QWidget;
    const auto *module = dynamic_cast<const Acq::MBXModuleRef *>(ref);
    // A module reference without a parent has no crate to name, so both rows are left out.
    if (module && module->parentRef()) {
        widget->addTextRow(QCoreApplication::translate("DeviceInfoWidgetsStack", "Crate"),
                           module->parentRef()->displayText());
        widget->addTextRow(QCoreApplication::translate("DeviceInfoWidgetsStack", "Slot"),
                           QString::number(module->slot()));
    }
    return widget;
}
