/*
 * Hooks two widget factories, one for configuration and one for information, onto the MBX380's
 * entry in the device family.
 */
#include "hl/devui/mbx380/mbx380devuiregistration.h"

#include "acq/mbx/mbx380/acqmbx380typeinfo.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/devui/hldeviceinfowidget.h"
#include "hl/devui/mbx380/mbx380configwidget.h"
#include "hl/devui/mbx380/mbx380infowidget.h"

void mbx380DevuiRegister()
{
    HLDevicePlugin::Family &family = HLDevicePlugin::Family::instance();
    const QString typeId = Acq::MBX380TypeInfo::defaultTypeInfo().typeName();
    // The device kind has to be in the family before this runs; otherwise neither hook is
    // attached.
    if (!family.find(typeId))
        return;
    family.attach<HLDeviceConfigWidgetHook>(typeId,
                                            [](HLConfigDevice *device, bool editEnabled) -> HLDeviceConfigWidget * {
                                                // Created without a parent, so no Qt parent deletes
                                                // the widget until it is given one.
                                                return new MBX380ConfigWidget(nullptr, device, editEnabled);
                                            });
    family.attach<HLDeviceInfoWidgetHook>(typeId, [](const Acq::DeviceInfo *info) -> HLDeviceInfoWidget * {
        return new MBX380InfoWidget(nullptr, info);
    });
}
