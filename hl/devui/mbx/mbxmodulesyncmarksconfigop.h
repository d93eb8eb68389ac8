#ifndef MBXMODULESYNCMARKSCONFIGOP_H
#define MBXMODULESYNCMARKSCONFIGOP_H

#include "acq/mbx/acqmbxsyncmarksrecvconfig.h"
#include "hl/devui/hldevicesnapshotop.h"

// The edits of a crate module's reception of its crate's marks: snapshot edits of the module over the properties
// declared here. Never merged. After undo and redo the module's "syncmarks" page comes to the front.
// Descriptions are translated in the context "MBXModuleSyncMarksConfigPage".
class MBXModuleSyncMarksConfigOp
{
public:
    // The module's mark reception item, or null when the device has none.
    static Acq::MBXSyncMarksRecvConfig *recvConfig(const HLConfigDevice &device);
    static const HLDeviceEditPlace<Acq::MBXSyncMarksRecvConfig> &place();

    // The module's own wait flag; the old state is the effective wait.
    static const HLEditProperty<Acq::MBXSyncMarksRecvConfig, bool> &waitStartMark();
};

// "Start receive data on START mark".
using MBXModuleSyncMarksConfigOpWaitStartMarkEn =
    HLDevicePropertyOpOf<&MBXModuleSyncMarksConfigOp::place, &MBXModuleSyncMarksConfigOp::waitStartMark>;

#endif // MBXMODULESYNCMARKSCONFIGOP_H
