/*
 * Describes how each synchronisation setting of a crate is read, written and named in the history.
 * A property bundles these, is built at the first call of its accessor and is then shared; an
 * operation joins it with place(), which finds the settings in a device. The property names equal
 * the object names of the editors on the synchronisation page.
 */
#include "hl/devui/mbx/mbxcratesyncconfigop.h"

#include "hl/devui/hldeviceconfigpage.h"

#include <QCoreApplication>

using Sync = Acq::MBXCrateSyncConfig;
using Props = MBXCrateSyncConfigOp;

namespace {
// The QT_TRANSLATE_NOOP calls repeat this context as a literal, because lupdate reads the source
// text and cannot follow a constant.
const char context[] = "MBXCrateSyncConfigPage";
} // namespace

Sync *MBXCrateSyncConfigOp::syncConfig(const HLConfigDevice &device)
{
    // The cast passes null on, so a device without configuration gives null like one that is no
    // crate.
    const auto *config = qobject_cast<const Acq::MBXCrateConfig *>(device.devConfig().data());
    return config ? config->syncConfig() : nullptr;
}

const HLDeviceEditPlace<Sync> &MBXCrateSyncConfigOp::place()
{
    static const HLDeviceEditPlace<Sync> place{&syncConfig, HLDeviceConfigPageIds::syncMarks(), false, false, nullptr};
    return place;
}

const Props::Property &MBXCrateSyncConfigOp::configEn()
{
    static const Property p =
        Property(QStringLiteral("syncCfgEnable"), &Sync::isEnabled, &Sync::setEnabled)
            .withSwitchText(context,
                            QT_TRANSLATE_NOOP("MBXCrateSyncConfigPage", "%1 crate '%2' synchronization configuration"));
    return p;
}

const Props::Property &MBXCrateSyncConfigOp::doutsEn()
{
    static const Property p =
        Property(QStringLiteral("doutsEnable"), &Sync::doutsEnabled, &Sync::setDoutsEnabled)
            .withSwitchText(
                context, QT_TRANSLATE_NOOP("MBXCrateSyncConfigPage", "%1 crate '%2' SYNC connector digital outputs"));
    return p;
}

const HLEditProperty<Sync, Sync::DigOutMode> &MBXCrateSyncConfigOp::doutMode(int out)
{
    using P = HLEditProperty<Sync, Sync::DigOutMode>;
    // n is captured by value, since the lambdas stay in the static properties after make has
    // returned. The configuration counts outputs from 0, names and texts from 1: n = 0 gives
    // "dout1mode" and "DOUT1".
    auto make = [](int n) {
        return P(
                   QStringLiteral("dout%1mode").arg(n + 1), [n](const Sync &s) { return s.doutMode(n); },
                   [n](Sync &s, const Sync::DigOutMode &mode) { s.setDoutMode(n, mode); })
            .withText([n](const QString &name, Sync::DigOutMode, Sync::DigOutMode) {
                return QCoreApplication::translate("MBXCrateSyncConfigPage", "Change crate '%1' DOUT%2 output mode")
                    .arg(name)
                    .arg(n + 1);
            });
    };
    static const P outs[Sync::doutCount] = {make(0), make(1)};
    // Any value other than 1, also a negative one, selects the first output, so the index stays
    // inside the array.
    return outs[out == 1 ? 1 : 0];
}

const HLEditProperty<Sync, Sync::StartMarkMode> &MBXCrateSyncConfigOp::startMarkMode()
{
    static const HLEditProperty<Sync, Sync::StartMarkMode> p =
        HLEditProperty<Sync, Sync::StartMarkMode>(QStringLiteral("startMarksMode"), &Sync::startMarkMode,
                                                  &Sync::setStartMarkMode)
            .withNameText(context, QT_TRANSLATE_NOOP("MBXCrateSyncConfigPage", "Change crate '%1' START marks mode"));
    return p;
}

const HLEditProperty<Sync, Sync::SecondMarkMode> &MBXCrateSyncConfigOp::secondMarkMode()
{
    static const HLEditProperty<Sync, Sync::SecondMarkMode> p =
        HLEditProperty<Sync, Sync::SecondMarkMode>(QStringLiteral("secondMarksMode"), &Sync::secondMarkMode,
                                                   &Sync::setSecondMarkMode)
            .withNameText(context, QT_TRANSLATE_NOOP("MBXCrateSyncConfigPage", "Change crate '%1' SECOND marks mode"));
    return p;
}

const Props::Property &MBXCrateSyncConfigOp::childrenSyncStart()
{
    // Read as the effective state but written as the stored flag. The old value thus agrees with
    // the page's check box, which is also unchecked while START marks are off.
    static const Property p =
        Property(QStringLiteral("startModulesByMark"), &Sync::childrenSyncStartActive,
                 &Sync::setChildrenSyncStartEnabled)
            .withSwitchText(context, QT_TRANSLATE_NOOP("MBXCrateSyncConfigPage",
                                                       "%1 crate '%2' modules syncronous start by START mark"));
    return p;
}

// The output number is resolved to its property here; the operation keeps no number of its own.
MBXCrateSyncConfigOpConfigDoutMode::MBXCrateSyncConfigOpConfigDoutMode(const HLConfigDevice &device, int out,
                                                                       Sync::DigOutMode mode)
    : HLDevicePropertyOp(device, Props::place(), Props::doutMode(out), mode)
{}
