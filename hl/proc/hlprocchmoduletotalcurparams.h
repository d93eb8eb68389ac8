#ifndef HLPROCCHMODULETOTALCURPARAMS_H
#define HLPROCCHMODULETOTALCURPARAMS_H

#include "hl/exec/engine/hlprocchmodule.h"

// The run-time "TotalCurParams" module: per analog input the running average, maximum and minimum of every
// sample since the module was built, one output value per input sample. Nothing is reset by segment breaks
// (they are passed on). A module with no statistic enabled has no instances.
class HLProcChModuleTotalCurParams final : public HLProcChModuleInstPerCh
{
    Q_OBJECT
public:
    explicit HLProcChModuleTotalCurParams(HLConfigProcChModule *config, QObject *parent = nullptr);
    ~HLProcChModuleTotalCurParams() override;

    HLProcChModuleChInstance *createChannelInstance(HLConfigProcChModule *config, int input, HLConfigChannel *channel,
                                                    const QList<HLConfigChannel *> &outputs) override;
};

#endif // HLPROCCHMODULETOTALCURPARAMS_H
