#ifndef MBX370CONFIGADCOP_H
#define MBX370CONFIGADCOP_H

#include "acq/mbx/mbx370/acqmbx370config.h"
#include "hl/devui/channels/hldevchannelconfigop.h"
#include "hl/devui/mbxadc/mbx370channelsmodel.h"
#include "hl/devui/mbxadc/mbxconfigadcop.h"

// The edits made on the MBX370's ADC page; descriptions are translated in the context "MBX370ConfigAdcPage". After
// undo and redo the ADC page comes to the front; the focus stays where it is.
class MBX370ConfigAdcOp : public MBXConfigAdcOp<Acq::MBX370AdcConfig>
{
public:
    static const HLEditProperty<Acq::MBX370AdcConfig, int> &syncMode();
    // The channel frequency depends on it: the device's configuration is updated after each change.
    static const HLEditProperty<Acq::MBX370AdcConfig, int> &autoCbrMode();
};

// The synchronisation mode and the autocalibration mode.
using MBX370ConfigOpSetSyncMode =
    HLDevicePropertyOpOf<&MBX370ConfigAdcOp::placeUnfocused, &MBX370ConfigAdcOp::syncMode>;
using MBX370ConfigOpSetAutoCbrMode =
    HLDevicePropertyOpOf<&MBX370ConfigAdcOp::placeUnfocused, &MBX370ConfigAdcOp::autoCbrMode, true>;

// A channel's measurement mode, set through its row (which updates its ranges and its partner row).
class MBX370ConfigOpSetChannelMode
    : public HLDevChannelRowOp<MBX370ChannelUI, &MBX370ChannelUI::setMode, &MBX370ChannelUI::modeOpText>
{
public:
    using HLDevChannelRowOp::HLDevChannelRowOp;
};

#endif // MBX370CONFIGADCOP_H
