/*
 * Attaches a configuration widget factory and an information widget factory to the models that
 * have their own pair. MBXModelPages maps a type info class to its widgets at compile time; the
 * registration walks the model list, drops the models mapped to void and attaches both hooks under
 * the model's type name. The device kinds have to be in the family before this runs, because a
 * kind that is not found is passed over silently.
 */
#include "hl/devui/mbxadc/mbxadcdevuiregistration.h"

#include "acq/mbx/acqmbxmodels.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/devui/hldeviceconfigwidget.h"
#include "hl/devui/hldeviceinfowidget.h"
#include "hl/devui/mbx390/mbx390configwidget.h"
#include "hl/devui/mbx390/mbx390infowidget.h"
#include "hl/devui/mbx395/mbx395configwidget.h"
#include "hl/devui/mbx395/mbx395infowidget.h"
#include "hl/devui/mbxadc/mbx310configwidget.h"
#include "hl/devui/mbxadc/mbx310infowidget.h"
#include "hl/devui/mbxadc/mbx320configwidget.h"
#include "hl/devui/mbxadc/mbx320infowidget.h"
#include "hl/devui/mbxadc/mbx370configwidget.h"
#include "hl/devui/mbxadc/mbx370infowidget.h"
#include "hl/devui/mbxpar/mbx330configwidget.h"
#include "hl/devui/mbxpar/mbx330infowidget.h"
#include "hl/devui/mbxpar/mbx340configwidget.h"
#include "hl/devui/mbxpar/mbx340infowidget.h"
#include "hl/devui/mbxpar/mbx350configwidget.h"
#include "hl/devui/mbxpar/mbx350infowidget.h"

#include <type_traits>

namespace {

// The widgets of a model's type info class; none unless specialised.
template <class ConfigWidget, class InfoWidget> struct Pages
{
    using Config = ConfigWidget;
    using Info = InfoWidget;
};
// The default for a model without a specialisation: void for both widgets, which makes the walk
// below skip it. A model with its own widgets needs a line here and an entry in Acq::MBXModels, or
// the walk never reaches it.
template <class TypeInfo> struct MBXModelPages : Pages<void, void> {};
template <> struct MBXModelPages<Acq::MBX310TypeInfo> : Pages<MBX310ConfigWidget, MBX310InfoWidget> {};
template <> struct MBXModelPages<Acq::MBX320TypeInfo> : Pages<MBX320ConfigWidget, MBX320InfoWidget> {};
template <> struct MBXModelPages<Acq::MBX370TypeInfo> : Pages<MBX370ConfigWidget, MBX370InfoWidget> {};
template <> struct MBXModelPages<Acq::MBX330TypeInfo> : Pages<MBX330ConfigWidget, MBX330InfoWidget> {};
template <> struct MBXModelPages<Acq::MBX340TypeInfo> : Pages<MBX340ConfigWidget, MBX340InfoWidget> {};
template <> struct MBXModelPages<Acq::MBX350TypeInfo> : Pages<MBX350ConfigWidget, MBX350InfoWidget> {};
template <> struct MBXModelPages<Acq::MBX390TypeInfo> : Pages<MBX390ConfigWidget, MBX390InfoWidget> {};
template <> struct MBXModelPages<Acq::MBX395TypeInfo> : Pages<MBX395ConfigWidget, MBX395InfoWidget> {};

} // namespace

void mbxAdcDevuiRegister()
{
    using Family = HLDevicePlugin::Family;
    // The lambda is generic, so its body is compiled for each model type; the argument serves only
    // to name that type.
    Acq::MBXModels::forEach([](auto model) {
        using ModelPages = MBXModelPages<typename decltype(model)::TypeInfo>;
        using ConfigWidget = typename ModelPages::Config;
        using InfoWidget = typename ModelPages::Info;
        // This has to be decided at compile time: with a plain if, the new expressions below would
        // also be compiled for void and fail.
        if constexpr (!std::is_void<ConfigWidget>::value) {
            const QString typeId = decltype(model)::TypeInfo::defaultTypeInfo().typeName();
            Family &family = Family::instance();
            // The return leaves the lambda for this model only, not the registration function.
            if (!family.find(typeId))
                return;
            family.attach<HLDeviceConfigWidgetHook>(
                typeId, [](HLConfigDevice *device, bool editEnabled) -> HLDeviceConfigWidget * {
                    // Each call makes a new widget without a parent, so whoever calls the hook has
                    // to take ownership of it.
                    return new ConfigWidget(nullptr, device, editEnabled);
                });
            family.attach<HLDeviceInfoWidgetHook>(typeId, [](const Acq::DeviceInfo *info) -> HLDeviceInfoWidget * {
                return new InfoWidget(nullptr, info);
            });
        }
    });
}
