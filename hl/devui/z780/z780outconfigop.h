#ifndef Z780OUTCONFIGOP_H
#define Z780OUTCONFIGOP_H

#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/devui/channels/hldevchannelconfigop.h"
#include "hl/devui/z780/z780configop.h"

// The edits of a Z780 device's output page, on its output item (Z780ConfigOp's snapshot edits of the device; undo
// and redo load the whole device and bring the "out" page to the front with the edited field's editor focused).
// Descriptions translated in the contexts "Z780OutConfigWidget" and "Z780DOutConfigWidget".
class Z780OutConfigOp
{
public:
    using Config = Acq::z780Config;

    static HLDeviceEditPlace<Config> outPlace();
    // The generation frequency in Hz ("genFreq"): set as requested, read as derived; equal to twelve digits is no
    // edit. The description gives whole numbers in the locale of the chosen language.
    static const HLEditProperty<Config, double> &genFreq();
    // The output RAM mode ("genMode"), an Acq::DevOutSyncConfig::OutSyncRamMode value.
    static const HLEditProperty<Config, int> &genMode();
    // The digital outputs' synchronous flag ("digSyncMode").
    static const HLEditProperty<Config, bool> &digSyncMode();
};

// Only the device's stored form comes back on undo: the requested frequency as it was, not the derived one.
using Z780OutConfigOpSetGenFreq = HLDevicePropertyOpOf<&Z780OutConfigOp::outPlace, &Z780OutConfigOp::genFreq, true>;
using Z780OutConfigOpSetGenMode = Z780ConfigOpOf<&Z780OutConfigOp::outPlace, &Z780OutConfigOp::genMode>;
using Z780DOutConfigOpSetSyncMode = Z780ConfigOpOf<&Z780OutConfigOp::outPlace, &Z780OutConfigOp::digSyncMode, true>;

// Whether a Z780 DAC channel plays its signal synchronously: "%1 device '%2' channel '%3' synchronous mode" (context
// "Z780DacChannelUI"); the channel is found by key, a key the device no longer has fails with
// HLErrors::channelNotFound and nothing changes; after undo and redo the channel is shown.
class Z780DacConfigOpSetChannelSyncMode : public HLDevChannelPropertyOp<HLConfigChannelDac, bool>
{
public:
    Z780DacConfigOpSetChannelSyncMode(const HLConfigDeviceChannel &channel, bool sync);

    static const Property &syncMode();
};

#endif // Z780OUTCONFIGOP_H
