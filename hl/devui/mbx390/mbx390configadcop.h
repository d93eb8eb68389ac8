#ifndef MBX390CONFIGADCOP_H
#define MBX390CONFIGADCOP_H

#include "acq/mbx/mbx390/acqmbx390config.h"
#include "hl/devui/channels/hldevchannelconfigop.h"
#include "hl/devui/mbx390/mbx390adcrules.h"
#include "hl/devui/mbx390/mbx390channelsmodel.h"
#include "hl/devui/mbxadc/mbxconfigadcop.h"
#include "hl/devui/mbxadc/mbxconfigadcruleop.h"

// The edits made on the MBX390's ADC page, each one history entry, never merged; descriptions are translated in
// the context "MBX390ConfigAdcPage". After undo and redo the ADC page comes to the front; the focus stays where it
// is. Undo loads the module as it was before, with the settings the edit switched off (MBX390AdcRules).
class MBX390ConfigAdcOp : public MBXConfigAdcOp<Acq::MBX390AdcConfig>
{
public:
    using Adc = Acq::MBX390AdcConfig;

    // Values of Adc::AcqMode, Adc::RefValue, Adc::CbrMode and Adc::QuarterBridgeResistor.
    static const HLEditProperty<Adc, int> &acqMode();
    static const HLEditProperty<Adc, int> &refValue();
    static const HLEditProperty<Adc, int> &cbrMode();
    static const HLEditProperty<Adc, int> &qbResistor();
    static const HLEditProperty<Adc, bool> &altRef();
    // Filter ids, empty for none; an id of no filter of the module switches it off.
    static const HLEditProperty<Adc, QString> &fir();
    static const HLEditProperty<Adc, QString> &iir();
};

// Mode and reference also switch off what they leave unavailable (MBX390AdcRules); the channel frequency follows.
using MBX390ConfigOpSetAcqMode =
    MBXConfigAdcRuleOp<&MBX390ConfigAdcOp::placeUnfocused, &MBX390ConfigAdcOp::acqMode, &MBX390AdcRules::normalizeOn>;
using MBX390ConfigOpSetVref =
    MBXConfigAdcRuleOp<&MBX390ConfigAdcOp::placeUnfocused, &MBX390ConfigAdcOp::refValue, &MBX390AdcRules::normalizeOn>;
using MBX390ConfigOpSetAlternatingRef =
    HLDevicePropertyOpOf<&MBX390ConfigAdcOp::placeUnfocused, &MBX390ConfigAdcOp::altRef>;
using MBX390ConfigOpSetCbrMode = HLDevicePropertyOpOf<&MBX390ConfigAdcOp::placeUnfocused, &MBX390ConfigAdcOp::cbrMode>;
using MBX390ConfigOpSetQuarterBridgeResistor =
    HLDevicePropertyOpOf<&MBX390ConfigAdcOp::placeUnfocused, &MBX390ConfigAdcOp::qbResistor>;
using MBX390ConfigOpSetFIR = HLDevicePropertyOpOf<&MBX390ConfigAdcOp::placeUnfocused, &MBX390ConfigAdcOp::fir, true>;
using MBX390ConfigOpSetIIR = HLDevicePropertyOpOf<&MBX390ConfigAdcOp::placeUnfocused, &MBX390ConfigAdcOp::iir>;

// A channel's bridge type, set through its row; a type the row does not offer changes nothing.
class MBX390ConfigOpSetChannelBirdgeType
    : public HLDevChannelRowOp<MBX390ChannelUI, &MBX390ChannelUI::setBridgeType, &MBX390ChannelUI::bridgeTypeOpText>
{
public:
    using HLDevChannelRowOp::HLDevChannelRowOp;
};

#endif // MBX390CONFIGADCOP_H
