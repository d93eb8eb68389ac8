/*
 * Hooks the crate system's widget factories to the device plugins. mbxDevuiRegister() walks the
 * plugin list once, and a plugin's device class picks one of three attach functions; plugins of
 * other classes are left alone. Those functions store lambdas in the shared Family instance under
 * the plugin's typeId(), and a widget is built only when its lambda is called. The walk sees just
 * what plugins() returns at that moment, so the plugins have to be registered before it.
 */
#include "hl/devui/mbx/mbxdevuiregistration.h"

#include "acq/devices/acqdeviceconfig.h"
#include "hl/config/devices/hldeviceclass.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/devui/hldeviceconfigtabswidget.h"
#include "hl/devui/hldevicestdinfowidget.h"
#include "hl/devui/mbx/mbxcrateconfigwidget.h"
#include "hl/devui/mbx/mbxcrateinfowidget.h"
#include "hl/devui/mbx/mbxcratemanualaddwidget.h"
#include "hl/devui/mbx/mbxmodulemanualaddwidget.h"
#include "hl/devui/mbx/mbxmodulesyncmarksconfigpage.h"
#include "hl/devui/mbx/mbxserviceconfigwidget.h"
#include "hl/devui/mbx/mbxserviceinfowidget.h"
#include "hl/devui/mbx/mbxservicemanualaddwidget.h"

#include <QCoreApplication>

#include <memory>

namespace {

using Family = HLDevicePlugin::Family;

// Classes are compared by address, not by content, so a plugin matches only if deviceClass()
// refers to the very object HLDeviceStdClasses hands out. An equal copy would not match, and its
// plugin would get no widgets here.
bool isClass(const HLDevicePlugin *plugin, const HLDeviceClass &cls)
{
    return &plugin->deviceClass() == &cls;
}

// Each hook is tested on its own: a model that brings only a configuration widget still gets the
// manual-add form and the information widget from here.
template <class Hook> void attachIfNone(const HLDevicePlugin *plugin, const typename Hook::Factory &factory)
{
    Family &family = Family::instance();
    if (!family.hook<Hook>(plugin))
        family.attach<Hook>(plugin->typeId(), factory);
}

void attachServer(const HLDevicePlugin *plugin)
{
    Family &family = Family::instance();
    family.attach<HLDeviceManualAddWidgetHook>(plugin->typeId(),
                                               [](HLConfig *, HLConfigDevice *changeDev) -> HLDeviceManualAddWidget * {
                                                   return new MBXServiceManualAddWidget(nullptr, changeDev);
                                               });
    family.attach<HLDeviceConfigWidgetHook>(plugin->typeId(),
                                            [](HLConfigDevice *device, bool editEnabled) -> HLDeviceConfigWidget * {
                                                return new MBXServiceConfigWidget(nullptr, device, editEnabled);
                                            });
    family.attach<HLDeviceInfoWidgetHook>(plugin->typeId(), [](const Acq::DeviceInfo *info) -> HLDeviceInfoWidget * {
        return new MBXServiceInfoWidget(nullptr, info);
    });
}

void attachCrate(const HLDevicePlugin *plugin)
{
    Family &family = Family::instance();
    family.attach<HLDeviceManualAddWidgetHook>(
        plugin->typeId(), [](HLConfig *config, HLConfigDevice *changeDev) -> HLDeviceManualAddWidget * {
            return new MBXCrateManualAddWidget(nullptr, config, changeDev);
        });
    family.attach<HLDeviceConfigWidgetHook>(plugin->typeId(),
                                            [](HLConfigDevice *device, bool editEnabled) -> HLDeviceConfigWidget * {
                                                return new MBXCrateConfigWidget(nullptr, device, editEnabled);
                                            });
    family.attach<HLDeviceInfoWidgetHook>(plugin->typeId(), [](const Acq::DeviceInfo *info) -> HLDeviceInfoWidget * {
        return new MBXCrateInfoWidget(nullptr, info);
    });
}

// Until a model has pages of its own: tabs with the sync-marks page when the model receives marks.
void attachModule(const HLDevicePlugin *plugin)
{
    // This configuration exists only to answer whether the model has a receiver of marks, and it
    // is freed when the function returns. The lambda below therefore captures the bool, not a
    // pointer into the configuration. A plugin that creates no configuration counts as not
    // receiving marks.
    const std::unique_ptr<Acq::DeviceConfig> config(plugin->createDeviceConfig());
    const bool receivesMarks = config && config->syncMarksRecvConfig();
    attachIfNone<HLDeviceManualAddWidgetHook>(
        plugin, [plugin](HLConfig *root, HLConfigDevice *changeDev) -> HLDeviceManualAddWidget * {
            // The plugin pointer is captured and its type list read each time a form opens, so the
            // plugin must outlive the factory. The title is translated at that time too, and so
            // follows the language then in use.
            return new MBXModuleManualAddWidget(
                nullptr, root, plugin->typeInfoList(), changeDev,
                QCoreApplication::translate("MBXModuleManualAddWidget", "Module modifications"));
        });
    attachIfNone<HLDeviceConfigWidgetHook>(
        plugin, [receivesMarks](HLConfigDevice *device, bool editEnabled) -> HLDeviceConfigWidget * {
            auto *widget = new HLDeviceConfigTabsWidget(nullptr, device, editEnabled);
            // For a model without marks the tabs widget is returned with no page added here.
            if (receivesMarks)
                widget->addPage(new MBXModuleSyncMarksConfigPage);
            return widget;
        });
    attachIfNone<HLDeviceInfoWidgetHook>(plugin, [](const Acq::DeviceInfo *info) -> HLDeviceInfoWidget * {
        return new HLDeviceStdInfoWidget(nullptr, info);
    });
}

} // namespace

void mbxDevuiRegister()
{
    for (const HLDevicePlugin *plugin : HLDevicePlugin::plugins()) {
        if (isClass(plugin, HLDeviceStdClasses::mbxService()))
            attachServer(plugin);
        else if (isClass(plugin, HLDeviceStdClasses::mbxCrate()))
            attachCrate(plugin);
        else if (isClass(plugin, HLDeviceStdClasses::mbxModule()))
            attachModule(plugin);
    }
}
