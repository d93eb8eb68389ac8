#ifndef MBX330CONFIGADCOP_H
#define MBX330CONFIGADCOP_H

#include "acq/mbx/mbx330/acqmbx330config.h"
#include "hl/devui/mbxpar/mbxparconfigadcop.h"

// The edits made on the MBX330's ADC page; descriptions are translated in the context "MBX330ConfigAdcPage". An
// edit with the value the module has already makes no history entry.
class MBX330ConfigAdcOp : public MBXParConfigAdcOp<Acq::MBX330AdcConfig>
{
public:
    static const HLEditProperty<Acq::MBX330AdcConfig, int> &adcFreq();
    static const HLEditProperty<Acq::MBX330AdcConfig, int> &acMode();
    static const HLEditProperty<Acq::MBX330AdcConfig, bool> &zeroMode();
    // The AC coupling modes' texts, as the list shows them: 0 "Off (ACDC)", any other "On (AC)".
    static QString acModeText(int mode);
};

// The frequency code; the device's whole configuration is updated after the change, its undo and its redo.
using MBX330ConfigOpSetAdcFreq =
    HLDevicePropertyOpOf<&MBX330ConfigAdcOp::placeUnfocused, &MBX330ConfigAdcOp::adcFreq, true>;
using MBX330ConfigOpSetAdcAcMode = HLDevicePropertyOpOf<&MBX330ConfigAdcOp::placeUnfocused, &MBX330ConfigAdcOp::acMode>;
using MBX330ConfigOpSetAdcZeroMode =
    HLDevicePropertyOpOf<&MBX330ConfigAdcOp::placeUnfocused, &MBX330ConfigAdcOp::zeroMode>;

#endif // MBX330CONFIGADCOP_H
