#ifndef MBX350CONFIGADCOP_H
#define MBX350CONFIGADCOP_H

#include "acq/mbx/mbx350/acqmbx350config.h"
#include "hl/devui/mbxpar/mbxparconfigadcop.h"

// The edits made on the MBX350's ADC page; descriptions are translated in the context "MBX350ConfigAdcPage". The
// frequency and data format edits are one history entry also with the value the module has already; the current
// source edit only when it changes the value.
class MBX350ConfigAdcOp : public MBXIcpConfigAdcOp<Acq::MBX350AdcConfig, Acq::MBX350AdcICPConfig>
{
public:
    static const HLEditProperty<Acq::MBX350AdcConfig, int> &adcFreq();
    static const HLEditProperty<Acq::MBX350AdcConfig, int> &dataFmt();
    static const HLEditProperty<Acq::MBX350AdcICPConfig, int> &iSrcValue();
};

using MBX350ConfigOpSetAdcFreq =
    MBXParConfigOpAlways<&MBX350ConfigAdcOp::placeUnfocused, &MBX350ConfigAdcOp::adcFreq, true>;
using MBX350ConfigOpSetDataFmt =
    MBXParConfigOpAlways<&MBX350ConfigAdcOp::placeUnfocused, &MBX350ConfigAdcOp::dataFmt, true>;
using MBX350ConfigOpSetISrc = HLDevicePropertyOpOf<&MBX350ConfigAdcOp::icpPlace, &MBX350ConfigAdcOp::iSrcValue>;

#endif // MBX350CONFIGADCOP_H
