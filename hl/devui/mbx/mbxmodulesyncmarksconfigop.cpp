/*
 * Tells snapshot edits how to reach a module's mark reception item and which property to change.
 * recvConfig() finds the item, place() ties that lookup to the page id, and waitStartMark() binds
 * the getter, setter and description text.
 */
#include "hl/devui/mbx/mbxmodulesyncmarksconfigop.h"

#include "acq/devices/acqdeviceconfig.h"
#include "hl/devui/hldeviceconfigpage.h"

using Recv = Acq::MBXSyncMarksRecvConfig;

Recv *MBXModuleSyncMarksConfigOp::recvConfig(const HLConfigDevice &device)
{
    const Acq::DeviceConfig *config = device.devConfig().data();
    // Null for a missing configuration and for a reception item of another class alike, so callers
    // need one test.
    return config ? qobject_cast<Recv *>(config->syncMarksRecvConfig()) : nullptr;
}

const HLDeviceEditPlace<Recv> &MBXModuleSyncMarksConfigOp::place()
{
    static const HLDeviceEditPlace<Recv> place{&recvConfig, HLDeviceConfigPageIds::syncMarks(), false, false, nullptr};
    return place;
}

const HLEditProperty<Recv, bool> &MBXModuleSyncMarksConfigOp::waitStartMark()
{
    static const HLEditProperty<Recv, bool> p =
        HLEditProperty<Recv, bool>(QStringLiteral("waitStartMark"), &Recv::startMarkWaitEnabled,
                                   &Recv::setStartMarkWaitEnabled)
            .withSwitchText(
                "MBXModuleSyncMarksConfigPage",
                QT_TRANSLATE_NOOP("MBXModuleSyncMarksConfigPage", "%1 receive start on START mark for module '%2'"));
    return p;
}
