#ifndef MBX310CONFIGADCOP_H
#define MBX310CONFIGADCOP_H

#include "acq/mbx/mbx310/acqmbx310config.h"
#include "hl/devui/mbxadc/mbxconfigadcop.h"

// The edits made on the MBX310's ADC page; descriptions are translated in the context "MBX310ConfigAdcPage".
class MBX310ConfigAdcOp : public MBXConfigAdcOp<Acq::MBX310AdcConfig>
{
public:
    // The acquisition start mode (Acq::MBX310AdcConfig::SyncMode values), editor "startMode".
    static const HLEditProperty<Acq::MBX310AdcConfig, int> &startMode();
    // The conversion start mode, editor "convMode".
    static const HLEditProperty<Acq::MBX310AdcConfig, int> &convMode();
};

using MBX310ConfigOpSetStartMode = MBXConfigAdcOpOf<MBX310ConfigAdcOp, &MBX310ConfigAdcOp::startMode>;
using MBX310ConfigOpSetConvMode = MBXConfigAdcOpOf<MBX310ConfigAdcOp, &MBX310ConfigAdcOp::convMode>;

#endif // MBX310CONFIGADCOP_H
