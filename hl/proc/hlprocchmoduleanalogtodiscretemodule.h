#ifndef HLPROCCHMODULEANALOGTODISCRETEMODULE_H
#define HLPROCCHMODULEANALOGTODISCRETEMODULE_H

#include "hl/exec/engine/hlprocchmodule.h"

// The run-time "proc_ana_to_dig" module: per analog input a comparator with hysteresis whose thresholds and
// initial level are copied from the channel's settings when the module is built. The level carries over
// blocks and segment breaks (breaks are passed on).
class HLProcChModuleAnalogToDiscreteModule final : public HLProcChModuleInstPerCh
{
    Q_OBJECT
public:
    explicit HLProcChModuleAnalogToDiscreteModule(HLConfigProcChModule *config, QObject *parent = nullptr);
    ~HLProcChModuleAnalogToDiscreteModule() override;

    HLProcChModuleChInstance *createChannelInstance(HLConfigProcChModule *config, int input, HLConfigChannel *channel,
                                                    const QList<HLConfigChannel *> &outputs) override;
};

#endif // HLPROCCHMODULEANALOGTODISCRETEMODULE_H
