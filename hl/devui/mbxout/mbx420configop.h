#ifndef MBX420CONFIGOP_H
#define MBX420CONFIGOP_H

#include "acq/mbx/mbx420/acqmbx420config.h"
#include "hl/devui/mbxout/mbxoutconfigop.h"

// The edits of the MBX420's input/output page; descriptions translated in the context "MBX420InOutConfigPage".
// The output edits are MBXOutConfigOp's (the frequency ones update the device's configuration after the change,
// its undo and its redo). The start synchronisation edits are on the module's synchronisation item: after undo and
// redo the page that answers "sync" comes to the front with the edited box focused.
class MBX420ConfigOp : public MBXOutConfigOp<Acq::MBX420OutConfig>
{
public:
    using Out = Acq::MBX420OutConfig;
    using Sync = Acq::MBX420SyncConfig;

    // Values of MBXOutGenMode.
    static const HLEditProperty<Out, int> &genMode();
    // Codes of Out::StdFreq.
    static const HLEditProperty<Out, int> &stdFreq();
    // Hz.
    static const HLEditProperty<Out, double> &manualFreq();
    static const HLEditProperty<Out, bool> &manualFreqEn();

    static Sync *syncOf(const HLConfigDevice &device);
    static HLDeviceEditPlace<Sync> syncPlace();
    // Values of Sync::StartMode and Sync::SlaveSrc.
    static const HLEditProperty<Sync, int> &startMode();
    static const HLEditProperty<Sync, int> &slaveSrc();
};

using MBX420ConfigOpSetGenMode = HLDevicePropertyOpOf<&MBX420ConfigOp::place, &MBX420ConfigOp::genMode>;
using MBX420ConfigOpSetGenStdFreq = HLDevicePropertyOpOf<&MBX420ConfigOp::place, &MBX420ConfigOp::stdFreq, true>;
using MBX420ConfigOpSetGenManualFreq =
    HLDevicePropertyOpOf<&MBX420ConfigOp::place, &MBX420ConfigOp::manualFreq, true>;
using MBX420ConfigOpSetGenManualFreqEn =
    HLDevicePropertyOpOf<&MBX420ConfigOp::place, &MBX420ConfigOp::manualFreqEn, true>;
using MBX420ConfigOpSetSyncStartMode = HLDevicePropertyOpOf<&MBX420ConfigOp::syncPlace, &MBX420ConfigOp::startMode>;
using MBX420ConfigOpSetSyncSlaveSrc = HLDevicePropertyOpOf<&MBX420ConfigOp::syncPlace, &MBX420ConfigOp::slaveSrc>;

#endif // MBX420CONFIGOP_H
