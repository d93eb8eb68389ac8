#include "hl/devui/hldevuiregistration.h"

#include "acq/devices/acqdeviceinterface.h"
#include "acq/z780/acqz780typeinfo.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/devui/hldeviceconfigtabswidget.h"
#include "hl/devui/hldeviceifacesettingshook.h"
#include "hl/devui/hldevicemanualaddstdwidget.h"
#include "hl/devui/hldevicestdinfowidget.h"
#include "hl/devui/mbx/mbxdevuiregistration.h"

#include <QCoreApplication>

namespace {

// The Z780 family until its own pages come: a widget without pages, the standard information widget, the
// standard form by serial number (P780 over PCI Express, U780 and U240 over USB) and, for the network devices,
// an interface settings entry that writes nothing.
void attachZ780(const Acq::DeviceTypeInfo &type, const Acq::DeviceInterface &iface, bool netDevice)
{
    HLDevicePlugin::Family &family = HLDevicePlugin::Family::instance();
    const QString id = type.typeName();
    const HLDevicePlugin *plugin = family.find(id);
    if (!plugin)
        return;
    family.attach<HLDeviceConfigWidgetHook>(id, [](HLConfigDevice *device, bool editEnabled) -> HLDeviceConfigWidget * {
        return new HLDeviceConfigTabsWidget(nullptr, device, editEnabled);
    });
    family.attach<HLDeviceInfoWidgetHook>(id, [](const Acq::DeviceInfo *info) -> HLDeviceInfoWidget * {
        return new HLDeviceStdInfoWidget(nullptr, info);
    });
    family.attach<HLDeviceManualAddWidgetHook>(
        id, [plugin, &iface](HLConfig *, HLConfigDevice *changeDev) -> HLDeviceManualAddWidget * {
            return new HLDeviceManualAddStdWidget(nullptr, plugin->typeInfoList(),
                                                 QCoreApplication::translate("P780DevicePlugin", "Modifications"),
                                                 iface, changeDev, true);
        });
    if (netDevice)
        family.attach<HLDeviceIfaceSettingsHook>(
            id, {[](const Acq::DeviceRef *) { return true; },
                 [](QWidget *, const Acq::DeviceRef *, HLConfigDevice *) { return false; }});
}

} // namespace

void hlDevuiRegister()
{
    // The configuration pages of the device models attach their HLDeviceConfigWidgetHook factories here, by the
    // kind's type id, one line per model, with their manual-add, information and interface settings hooks. A crate
    // module model's own widgets attach here too, before or after the crate system's defaults.
    mbxDevuiRegister();
    attachZ780(Acq::U780TypeInfo::defaultTypeInfo(), Acq::DeviceInterfaces::usb(), true);
    attachZ780(Acq::U240TypeInfo::defaultTypeInfo(), Acq::DeviceInterfaces::usb(), true);
    attachZ780(Acq::P780TypeInfo::defaultTypeInfo(), Acq::DeviceInterfaces::pcie(), false);
}
