#ifndef MBX360CONFIGOP_H
#define MBX360CONFIGOP_H

#include "acq/mbx/mbx360/acqmbx360config.h"
#include "hl/devui/mbxadc/mbxconfigadcop.h"

// The edit of the MBX360's page: the requested ADC frequency (Hz), compared within 1e-12 relative; the
// configuration computes the achievable frequency after the change, its undo and its redo. The ADC page comes to
// the front after undo and redo, no editor focused. Translated in the context "MBX360ConfigWidget".
class MBX360ConfigAdcOp : public MBXConfigAdcOp<Acq::MBX360AdcConfig>
{
public:
    static const HLEditProperty<Acq::MBX360AdcConfig, double> &adcFreq();
};

using MBX360ConfigOpSetAdcFreq =
    HLDevicePropertyOpOf<&MBX360ConfigAdcOp::placeUnfocused, &MBX360ConfigAdcOp::adcFreq, true>;

#endif // MBX360CONFIGOP_H
