#ifndef HLPROCCHMODULETIMEINTEGRATIONMODULE_H
#define HLPROCCHMODULETIMEINTEGRATIONMODULE_H

#include "hl/exec/engine/hlprocchmodule.h"

// The run-time "proc_time_integr" module: per analog input the running sum of x·dt, each sample after the first
// adding its own value times its block's step. A segment break is not passed on: the sum goes on over it, and
// the first sample after it adds nothing. The sum starts at 0 with each built module.
class HLProcChModuleTimeIntegrationModule final : public HLProcChModuleInstPerCh
{
    Q_OBJECT
public:
    explicit HLProcChModuleTimeIntegrationModule(HLConfigProcChModule *config, QObject *parent = nullptr);
    ~HLProcChModuleTimeIntegrationModule() override;

    HLProcChModuleChInstance *createChannelInstance(HLConfigProcChModule *config, int input, HLConfigChannel *channel,
                                                    const QList<HLConfigChannel *> &outputs) override;
};

#endif // HLPROCCHMODULETIMEINTEGRATIONMODULE_H
