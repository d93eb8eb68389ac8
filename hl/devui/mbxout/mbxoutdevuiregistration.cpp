/*
 * Hooks the widgets of five crate modules into the device plugin family, keyed by type name. The
 * public function runs one template per module, and the template stores two factories under the
 * module's id. No widget is built here: that happens later, when a factory is called with a device
 * or with detected device information.
 */
#include "hl/devui/mbxout/mbxoutdevuiregistration.h"

#include "acq/mbx/mbx410/acqmbx410typeinfo.h"
#include "acq/mbx/mbx420/acqmbx420typeinfo.h"
#include "acq/mbx/mbx510/acqmbx510typeinfo.h"
#include "acq/mbx/mbx520/acqmbx520typeinfo.h"
#include "acq/mbx/mbx530/acqmbx530typeinfo.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/devui/hldeviceinfowidget.h"
#include "hl/devui/mbxout/mbx410configwidget.h"
#include "hl/devui/mbxout/mbx410infowidget.h"
#include "hl/devui/mbxout/mbx420configwidget.h"
#include "hl/devui/mbxout/mbx510configwidget.h"
#include "hl/devui/mbxout/mbx510infowidget.h"
#include "hl/devui/mbxout/mbx520configwidget.h"
#include "hl/devui/mbxout/mbx530configwidget.h"

namespace {

template <class ConfigWidget, class InfoWidget> void attachModel(const QString &typeId)
{
    HLDevicePlugin::Family &family = HLDevicePlugin::Family::instance();
    // Hooks go only to a type the family can find; an id it lacks is passed over silently, so the
    // device plugins have to be there before this registration runs.
    if (!family.find(typeId))
        return;
    family.attach<HLDeviceConfigWidgetHook>(typeId,
                                            [](HLConfigDevice *device, bool editEnabled) -> HLDeviceConfigWidget * {
                                                // With no parent given, the caller of the hook has
                                                // to take the new widget over.
                                                return new ConfigWidget(nullptr, device, editEnabled);
                                            });
    family.attach<HLDeviceInfoWidgetHook>(typeId, [](const Acq::DeviceInfo *info) -> HLDeviceInfoWidget * {
        return new InfoWidget(nullptr, info);
    });
}

} // namespace

void mbxOutDevuiRegister()
{
    attachModel<MBX410ConfigWidget, MBX410InfoWidget>(Acq::MBX410TypeInfo::defaultTypeInfo().typeName());
    attachModel<MBX420ConfigWidget, MBX420InfoWidget>(Acq::MBX420TypeInfo::defaultTypeInfo().typeName());
    attachModel<MBX510ConfigWidget, MBX510InfoWidget>(Acq::MBX510TypeInfo::defaultTypeInfo().typeName());
    attachModel<MBX520ConfigWidget, MBX520InfoWidget>(Acq::MBX520TypeInfo::defaultTypeInfo().typeName());
    attachModel<MBX530ConfigWidget, MBX530InfoWidget>(Acq::MBX530TypeInfo::defaultTypeInfo().typeName());
}
