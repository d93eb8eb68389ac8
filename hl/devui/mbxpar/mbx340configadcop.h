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

// A channel's value set through its row (Set: the row's setter by id); undo and redo load the whole device.
// Always one history entry. An id the row does not offer fails with Acq::StdErrors::featureNotSupported.
template <bool (MBX340ChannelUI::*Set)(int), QString (*DescribeFn)(const QString &, const QString &)>
class MBX340ChannelOp : public HLDevChannelOpFullRestore
{
public:
    MBX340ChannelOp(MBX340ChannelUI *row, int id)
        : HLDevChannelOpFullRestore(row, DescribeFn)
        , m_id(id)
    {}

    bool hasEffect() const override { return true; }

protected:
    void applyToChannelUI(HLDevChannelConfigUI *row, AcqError &err) override
    {
        auto *mbx = qobject_cast<MBX340ChannelUI *>(row);
        if (!mbx || !(mbx->*Set)(m_id))
            err.keepFirst(Acq::StdErrors::featureNotSupported());
    }

private:
    int m_id;
};

using MBX340ConfigOpSetChannelMode = MBX340ChannelOp<&MBX340ChannelUI::setMode, &MBX340ChannelUI::modeOpText>;
using MBX340ConfigOpSetChannelAcMode = MBX340ChannelOp<&MBX340ChannelUI::setAcMode, &MBX340ChannelUI::acModeOpText>;

#endif // MBX340CONFIGADCOP_H
