#ifndef MBX310CONFIGADCOP_H
#define MBX310CONFIGADCOP_H

#include "acq/mbx/mbx310/acqmbx310config.h"
#include "hl/devui/mbx/mbxconfigadcop.h"

// The edits made on the MBX310's ADC page; descriptions are translated in the context "MBX310ConfigAdcPage".
class MBX310ConfigAdcOp : public MBXConfigAdcOp<Acq::MBX310AdcConfig>
{
public:
    // The acquisition start mode (Acq::MBX310AdcConfig::SyncMode values), editor "startMode".
    static const HLEditProperty<Acq::MBX310AdcConfig, int> &startMode();
    // The conversion start mode, editor "convMode".
    static const HLEditProperty<Acq::MBX310AdcConfig, int> &convMode();
};

class MBX310ConfigOpSetStartMode : public MBXConfigAdcIntOp<Acq::MBX310AdcConfig>
{
public:
    MBX310ConfigOpSetStartMode(const HLConfigDevice &device, int mode);
};

class MBX310ConfigOpSetConvMode : public MBXConfigAdcIntOp<Acq::MBX310AdcConfig>
{
public:
    MBX310ConfigOpSetConvMode(const HLConfigDevice &device, int mode);
};

#endif // MBX310CONFIGADCOP_H
