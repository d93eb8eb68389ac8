#ifndef MBX410CONFIGOP_H
#define MBX410CONFIGOP_H

#include "acq/mbx/mbx410/acqmbx410config.h"
#include "hl/devui/mbxout/mbxoutconfigop.h"

// The edits of the MBX410's output page, over its output item (MBXOutConfigOp); descriptions translated in the
// context "MBX410OutConfigPage". The generation frequency edit updates the device's configuration after the
// change, its undo and its redo, so the achieved frequency follows.
class MBX410ConfigOp : public MBXOutConfigOp<Acq::MBX410OutConfig>
{
public:
    using Out = Acq::MBX410OutConfig;

    // Values of MBXOutGenMode.
    static const HLEditProperty<Out, int> &genMode();
    // The requested frequency, in Hz.
    static const HLEditProperty<Out, double> &genFreq();
    static const HLEditProperty<Out, bool> &externalStart();
    static const HLEditProperty<Out, bool> &echo();
};

using MBX410ConfigOpSetGenMode = HLDevicePropertyOpOf<&MBX410ConfigOp::place, &MBX410ConfigOp::genMode>;
using MBX410ConfigOpSetGenFreq = HLDevicePropertyOpOf<&MBX410ConfigOp::place, &MBX410ConfigOp::genFreq, true>;
using MBX410ConfigOpExternalStartEnable =
    HLDevicePropertyOpOf<&MBX410ConfigOp::place, &MBX410ConfigOp::externalStart>;
using MBX410ConfigOpEchoEnable = HLDevicePropertyOpOf<&MBX410ConfigOp::place, &MBX410ConfigOp::echo>;

#endif // MBX410CONFIGOP_H
