#ifndef MBX370CONFIGADCOP_H
#define MBX370CONFIGADCOP_H

#include "acq/mbx/mbx370/acqmbx370config.h"
#include "hl/devui/channels/hldevchannelconfigop.h"
#include "hl/devui/mbx/mbxconfigadcop.h"

class MBX370ChannelUI;

// An edit made on the MBX370's ADC page; descriptions are translated in the context "MBX370ConfigAdcPage". After
// undo and redo the ADC page comes to the front; the focus stays where it is.
using MBX370ConfigAdcOp = MBXConfigAdcOp<Acq::MBX370AdcConfig>;

// The synchronisation mode.
class MBX370ConfigOpSetSyncMode : public MBXConfigAdcIntOp<Acq::MBX370AdcConfig>
{
public:
    MBX370ConfigOpSetSyncMode(const HLConfigDevice &device, int mode);

    QString description() const override;
};

// The autocalibration mode; the device's configuration is updated after the change and its undo (the channel
// frequency depends on it).
class MBX370ConfigOpSetAutoCbrMode : public MBXConfigAdcIntOp<Acq::MBX370AdcConfig>
{
public:
    MBX370ConfigOpSetAutoCbrMode(const HLConfigDevice &device, int mode);

    QString description() const override;
};

// A channel's measurement mode, set through its row (which updates its ranges and its partner row); undo and redo
// load the whole device. Always one history entry, also for the mode the channel has already. A mode the row does
// not offer fails with Acq::StdErrors::featureNotSupported. Translated in the context "MBX370ChannelUI".
class MBX370ConfigOpSetChannelMode : public HLDevChannelOpFullRestore
{
public:
    MBX370ConfigOpSetChannelMode(MBX370ChannelUI *row, int mode);

    QString description() const override;
    bool hasEffect() const override { return true; }

protected:
    void applyToChannelUI(HLDevChannelConfigUI *row, AcqError &err) override;

private:
    int m_mode;
};

#endif // MBX370CONFIGADCOP_H
