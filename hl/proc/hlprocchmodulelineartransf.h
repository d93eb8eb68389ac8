#ifndef HLPROCCHMODULELINEARTRANSF_H
#define HLPROCCHMODULELINEARTRANSF_H

#include "hl/exec/engine/hlprocchmodule.h"

// The run-time "LinTransf" module: y = kEff·x + bEff per sample, the coefficients taken from the configuration
// when the module is built. Blocks keep their times and flags; segment breaks are passed on.
class HLProcChModuleLinearTransf final : public HLProcChModuleInstPerCh
{
    Q_OBJECT
public:
    explicit HLProcChModuleLinearTransf(HLConfigProcChModule *config, QObject *parent = nullptr);
    ~HLProcChModuleLinearTransf() override;

    HLProcChModuleChInstance *createChannelInstance(HLConfigProcChModule *config, int input, HLConfigChannel *channel,
                                                    const QList<HLConfigChannel *> &outputs) override;
};

#endif // HLPROCCHMODULELINEARTRANSF_H
