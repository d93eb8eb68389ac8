#ifndef MBX320CONFIGADCOP_H
#define MBX320CONFIGADCOP_H

#include "acq/mbx/mbx320/acqmbx320config.h"
#include "hl/devui/mbxadc/mbxconfigadcop.h"

// The edits made on the MBX320's ADC page; descriptions are translated in the context "MBX320ConfigAdcPage".
class MBX320ConfigAdcOp : public MBXConfigAdcOp<Acq::MBX320AdcConfig>
{
public:
    // Editors "startMode", "convMode", "bgChCnt" and "zeroMeasMode".
    static const HLEditProperty<Acq::MBX320AdcConfig, int> &startMode();
    static const HLEditProperty<Acq::MBX320AdcConfig, int> &convMode();
    static const HLEditProperty<Acq::MBX320AdcConfig, int> &bgChCnt();
    // Sets the background count the new mode needs too.
    static const HLEditProperty<Acq::MBX320AdcConfig, int> &zeroMeasMode();
};

using MBX320ConfigOpSetStartMode = MBXConfigAdcOpOf<MBX320ConfigAdcOp, &MBX320ConfigAdcOp::startMode>;
using MBX320ConfigOpSetConvMode = MBXConfigAdcOpOf<MBX320ConfigAdcOp, &MBX320ConfigAdcOp::convMode>;
// The number of background channels; the device's configuration is updated after the change and its undo.
using MBX320ConfigOpSetBgChCnt = MBXConfigAdcOpOf<MBX320ConfigAdcOp, &MBX320ConfigAdcOp::bgChCnt, true>;

// The zero measurement mode, with the background count it needs: switched to continual measurement without a
// "Zero" channel the count becomes at least 1; leaving continual measurement with a count of 1 clears it. Undo
// restores the mode and the count the operation found, in one step.
using MBX320ConfigOpSetZeroMeasMode = MBXConfigAdcOpOf<MBX320ConfigAdcOp, &MBX320ConfigAdcOp::zeroMeasMode, true>;

#endif // MBX320CONFIGADCOP_H
