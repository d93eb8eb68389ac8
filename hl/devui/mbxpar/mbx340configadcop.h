#ifndef MBX340CONFIGADCOP_H
#define MBX340CONFIGADCOP_H

#include "acq/mbx/mbx340/acqmbx340config.h"
#include "hl/devui/channels/hldevchannelconfigop.h"
#include "hl/devui/mbxpar/mbx340channelsmodel.h"
#include "hl/devui/mbxpar/mbxparconfigadcop.h"

// The edits made on the MBX340's ADC page; descriptions are translated in the context "MBX340ConfigAdcPage". Each
// is one history entry, also with the value the module has already.
class MBX340ConfigAdcOp : public MBXIcpConfigAdcOp<Acq::MBX340AdcConfig, Acq::MBX340AdcICPConfig>
{
public:
    static const HLEditProperty<Acq::MBX340AdcConfig, int> &adcFreq();
    static const HLEditProperty<Acq::MBX340AdcConfig, int> &dataFmt();
    static const HLEditProperty<Acq::MBX340AdcICPConfig, int> &iSrcValue();
};

using MBX340ConfigOpSetAdcFreq =
    MBXParConfigOpAlways<&MBX340ConfigAdcOp::placeUnfocused, &MBX340ConfigAdcOp::adcFreq, true>;
using MBX340ConfigOpSetDataFmt =
    MBXParConfigOpAlways<&MBX340ConfigAdcOp::placeUnfocused, &MBX340ConfigAdcOp::dataFmt, true>;
using MBX340ConfigOpSetISrc = MBXParConfigOpAlways<&MBX340ConfigAdcOp::icpPlace, &MBX340ConfigAdcOp::iSrcValue>;

// A channel's input mode and AC coupling, set through the row.
class MBX340ConfigOpSetChannelMode
    : public HLDevChannelRowOp<MBX340ChannelUI, &MBX340ChannelUI::setMode, &MBX340ChannelUI::modeOpText>
{
public:
    using HLDevChannelRowOp::HLDevChannelRowOp;
};

class MBX340ConfigOpSetChannelAcMode
    : public HLDevChannelRowOp<MBX340ChannelUI, &MBX340ChannelUI::setAcMode, &MBX340ChannelUI::acModeOpText>
{
public:
    using HLDevChannelRowOp::HLDevChannelRowOp;
};

#endif // MBX340CONFIGADCOP_H
