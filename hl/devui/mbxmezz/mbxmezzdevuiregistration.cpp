/*
 * Hooks the widget classes of two device kinds into the device plugin family, so that code knowing
 * just a type name can create them. One template serves both kinds: it looks up the plugin and
 * attaches three factories, for configuration, information and manual adding. The factories run
 * when a widget is asked for, so no widget is built here.
 */
#include "hl/devui/mbxmezz/mbxmezzdevuiregistration.h"

#include "acq/mbx/mbx360/acqmbx360typeinfo.h"
#include "acq/mbx/mbx610/acqmbx610typeinfo.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/devui/hldeviceinfowidget.h"
#include "hl/devui/mbxmezz/mbx360configwidget.h"
#include "hl/devui/mbxmezz/mbx360infowidget.h"
#include "hl/devui/mbxmezz/mbx360manualaddwidget.h"
#include "hl/devui/mbxmezz/mbx610configwidget.h"
#include "hl/devui/mbxmezz/mbx610infowidget.h"
#include "hl/devui/mbxmezz/mbx610manualaddwidget.h"

namespace {

template <class Config, class Info, class ManualAdd> void attachCarrier(const QString &typeId)
{
    HLDevicePlugin::Family &family = HLDevicePlugin::Family::instance();
    const HLDevicePlugin *plugin = family.find(typeId);
    // A kind without a plugin is skipped silently, so the plugins have to be in the family before
    // this runs.
    if (!plugin)
        return;
    family.attach<HLDeviceConfigWidgetHook>(typeId,
                                            [](HLConfigDevice *device, bool editEnabled) -> HLDeviceConfigWidget * {
                                                return new Config(nullptr, device, editEnabled);
                                            });
    family.attach<HLDeviceInfoWidgetHook>(
        typeId, [](const Acq::DeviceInfo *info) -> HLDeviceInfoWidget * { return new Info(nullptr, info); });
    // The captured plugin pointer is used when the hook is called, so the plugin must outlive the
    // hook.
    family.attach<HLDeviceManualAddWidgetHook>(
        typeId, [plugin](HLConfig *config, HLConfigDevice *changeDev) -> HLDeviceManualAddWidget * {
            return new ManualAdd(nullptr, config, plugin->typeInfoList(), changeDev);
        });
}

} // namespace

void mbxMezzDevuiRegister()
{
    attachCarrier<MBX360ConfigWidget, MBX360InfoWidget, MBX360ManualAddWidget>(
        Acq::MBX360TypeInfo::defaultTypeInfo().typeName());
    attachCarrier<MBX610ConfigWidget, MBX610InfoWidget, MBX610ManualAddWidget>(
        Acq::MBX610TypeInfo::defaultTypeInfo().typeName());
}
