#ifndef MBX370CONFIGADCOP_H
#define MBX370CONFIGADCOP_H

#include "acq/mbx/mbx370/acqmbx370config.h"
#include "hl/devui/channels/hldevchannelconfigop.h"
#include "hl/devui/mbxadc/mbxconfigadcop.h"

class MBX370ChannelUI;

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
using MBX370ConfigOpSetSyncMode = HLDevicePropertyOpOf<&MBX370ConfigAdcOp::placeUnfocused, &MBX370ConfigAdcOp::syncMode>;
using MBX370ConfigOpSetAutoCbrMode =
    HLDevicePropertyOpOf<&MBX370ConfigAdcOp::placeUnfocused, &MBX370ConfigAdcOp::autoCbrMode, true>;

// A channel's measurement mode, set through its row (which updates its ranges and its partner row); undo and redo
// load the whole device. Always one history entry, also for the mode the channel has already. A mode the row does
// not offer fails with Acq::StdErrors::featureNotSupported. Translated in the context "MBX370ChannelUI".
class MBX370ConfigOpSetChannelMode : public HLDevChannelOpFullRestore
{
public:
    MBX370ConfigOpSetChannelMode(MBX370ChannelUI *row, int mode);

    bool hasEffect() const override { return true; }

protected:
    void applyToChannelUI(HLDevChannelConfigUI *row, AcqError &err) override;

private:
    int m_mode;
};

#endif // MBX370CONFIGADCOP_H
