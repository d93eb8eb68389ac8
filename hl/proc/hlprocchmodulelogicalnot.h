#ifndef HLPROCCHMODULELOGICALNOT_H
#define HLPROCCHMODULELOGICALNOT_H

#include "hl/exec/engine/hlprocchmodule.h"

// The run-time "proc_logic_not" module: every discrete sample inverted (packed from bit 0), every event's state
// inverted with its changed flag kept. No state; segment breaks are passed on.
class HLProcChModuleLogicalNot final : public HLProcChModuleInstPerCh
{
    Q_OBJECT
public:
    explicit HLProcChModuleLogicalNot(HLConfigProcChModule *config, QObject *parent = nullptr);
    ~HLProcChModuleLogicalNot() override;

    HLProcChModuleChInstance *createChannelInstance(HLConfigProcChModule *config, int input, HLConfigChannel *channel,
                                                    const QList<HLConfigChannel *> &outputs) override;
};

#endif // HLPROCCHMODULELOGICALNOT_H
