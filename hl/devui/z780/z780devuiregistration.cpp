/*
 * Ties the family's device types to their widgets by attaching factory functions to each type,
 * looked up by type name. z780DevuiRegister() walks the models and calls attachZ780() for the
 * hooks they share, then attachZ780NetDevice() for those that are not boards. The manual-add hook
 * is split between the two, so a model gets one form or the other. A type without a plugin is
 * skipped, so the plugins must be registered first.
 */
#include "hl/devui/z780/z780devuiregistration.h"

#include "acq/z780/acqz780models.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/devui/hldeviceifacesettingshook.h"
#include "hl/devui/hldevicemanualaddstdwidget.h"
#include "hl/devui/z780/z780configwidget.h"
#include "hl/devui/z780/z780ifacesettingsdialog.h"
#include "hl/devui/z780/z780infowidget.h"
#include "hl/devui/z780/z780manualaddwidget.h"

#include <QCoreApplication>

namespace {

// An external module's form chooses USB, IP address or network name; its settings dialog reads and writes the
// device's Ethernet settings.
template <class Model> void attachZ780NetDevice()
{
    HLDevicePlugin::Family &family = HLDevicePlugin::Family::instance();
    const QString id = Model::typeName();
    const HLDevicePlugin *plugin = family.find(id);
    if (!plugin)
        return;
    // The hook keeps the plugin pointer and reads its type list each time a form is made, so the
    // plugin must outlive the hook.
    family.attach<HLDeviceManualAddWidgetHook>(
        id, [plugin](HLConfig *, HLConfigDevice *changeDev) -> HLDeviceManualAddWidget * {
            return new Z780ModelManualAddWidget<typename Model::Info>(nullptr, changeDev, plugin->typeInfoList());
        });
    family.attach<HLDeviceIfaceSettingsHook>(
        id, {[](const Acq::DeviceRef *) { return true; },
             [](QWidget *parent, const Acq::DeviceRef *ref, HLConfigDevice *device) {
                 Z780IfaceSettingsDialog dialog(parent, ref, device);
                 dialog.exec();
                 // exec() returns once the dialog is closed, so this reports whether settings were
                 // written during that time.
                 return dialog.settingsWritten();
             }});
}

void attachZ780(const Acq::DeviceTypeInfo &type, const Acq::DeviceInterface &iface, bool netDevice)
{
    HLDevicePlugin::Family &family = HLDevicePlugin::Family::instance();
    const QString id = type.typeName();
    const HLDevicePlugin *plugin = family.find(id);
    if (!plugin)
        return;
    family.attach<HLDeviceConfigWidgetHook>(id, [](HLConfigDevice *device, bool editEnabled) -> HLDeviceConfigWidget * {
        return new Z780ConfigWidget(nullptr, device, editEnabled);
    });
    family.attach<HLDeviceInfoWidgetHook>(id, [](const Acq::DeviceInfo *info) -> HLDeviceInfoWidget * {
        return new Z780InfoWidget(nullptr, info);
    });
    // The interface is captured by reference, so the object passed in must live as long as the
    // hook.
    if (!netDevice)
        family.attach<HLDeviceManualAddWidgetHook>(
            id, [plugin, &iface](HLConfig *, HLConfigDevice *changeDev) -> HLDeviceManualAddWidget * {
                return new HLDeviceManualAddStdWidget(nullptr, plugin->typeInfoList(),
                                                     QCoreApplication::translate("P780DevicePlugin", "Modifications"),
                                                     iface, changeDev, true);
            });
}

} // namespace

void z780DevuiRegister()
{
    // The argument serves only to carry the model's type; its value is not used.
    Acq::Z780Models::forEach([](auto model) {
        using Model = decltype(model);
        attachZ780(Model::TypeInfo::defaultTypeInfo(), Model::busIface(), !Model::board);
        // Decided at compile time, so the network form and dialog are not instantiated for a
        // board.
        if constexpr (!Model::board)
            attachZ780NetDevice<Model>();
    });
}
