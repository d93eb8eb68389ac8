#ifndef MBXCRATESYNCCONFIGOP_H
#define MBXCRATESYNCCONFIGOP_H

#include "acq/mbx/acqmbxcrateconfig.h"
#include "hl/devui/hldevicesnapshotop.h"

// The edits of a crate's synchronisation settings (SYNC outputs, START and SECOND marks, synchronous start of the
// modules): snapshot edits of the crate over the properties declared here. Equal old and new values have no
// effect; never merged; after undo and redo the crate's "syncmarks" page comes to the front. Descriptions are
// translated in the context "MBXCrateSyncConfigPage".
class MBXCrateSyncConfigOp
{
public:
    template <class T> using Op = HLDevicePropertyOp<Acq::MBXCrateSyncConfig, T>;
    using Property = HLEditProperty<Acq::MBXCrateSyncConfig, bool>;

    // The crate's synchronisation item, or null when the device is no crate.
    static Acq::MBXCrateSyncConfig *syncConfig(const HLConfigDevice &device);
    static const HLDeviceEditPlace<Acq::MBXCrateSyncConfig> &place();

    static const Property &configEn();
    static const Property &doutsEn();
    static const HLEditProperty<Acq::MBXCrateSyncConfig, Acq::MBXCrateSyncConfig::DigOutMode> &doutMode(int out);
    static const HLEditProperty<Acq::MBXCrateSyncConfig, Acq::MBXCrateSyncConfig::StartMarkMode> &startMarkMode();
    static const HLEditProperty<Acq::MBXCrateSyncConfig, Acq::MBXCrateSyncConfig::SecondMarkMode> &secondMarkMode();
    // The old value is the effective one (START marks on and the flag set).
    static const Property &childrenSyncStart();
};

// "Enable Synchronization Configuration"; the SYNC connector's outputs on or off.
using MBXCrateSyncConfigOpConfigEn = HLDevicePropertyOpOf<&MBXCrateSyncConfigOp::place, &MBXCrateSyncConfigOp::configEn>;
using MBXCrateSyncConfigOpConfigDoutsEn =
    HLDevicePropertyOpOf<&MBXCrateSyncConfigOp::place, &MBXCrateSyncConfigOp::doutsEn>;

// The mode of output 0 (DIGOUT1) or 1 (DIGOUT2).
class MBXCrateSyncConfigOpConfigDoutMode : public MBXCrateSyncConfigOp::Op<Acq::MBXCrateSyncConfig::DigOutMode>
{
public:
    MBXCrateSyncConfigOpConfigDoutMode(const HLConfigDevice &device, int out, Acq::MBXCrateSyncConfig::DigOutMode mode);
};

using MBXCrateSyncConfigOpConfigStartMarkMode =
    HLDevicePropertyOpOf<&MBXCrateSyncConfigOp::place, &MBXCrateSyncConfigOp::startMarkMode>;
using MBXCrateSyncConfigOpConfigSecondMarkMode =
    HLDevicePropertyOpOf<&MBXCrateSyncConfigOp::place, &MBXCrateSyncConfigOp::secondMarkMode>;
// "Start all modules by START mark".
using MBXCrateSyncConfigOpChildrenSyncStartEnabled =
    HLDevicePropertyOpOf<&MBXCrateSyncConfigOp::place, &MBXCrateSyncConfigOp::childrenSyncStart>;

#endif // MBXCRATESYNCCONFIGOP_H
