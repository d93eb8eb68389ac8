#ifndef HLPROCCHMODULEDISCRETEEVENT_H
#define HLPROCCHMODULEDISCRETEEVENT_H

#include "hl/exec/engine/hlprocchmodule.h"

// The run-time "proc_discr_evt" module: per discrete input one event output per enabled kind. A sample that
// changes some output emits one event on every output at its time, and edges emit again one tick later to end
// their pulse; a block that changes nothing emits keep-alives at its last sample. The previous sample and the
// output states carry over blocks and segment breaks (breaks are passed on).
class HLProcChModuleDiscreteEvent final : public HLProcChModuleInstPerCh
{
    Q_OBJECT
public:
    explicit HLProcChModuleDiscreteEvent(HLConfigProcChModule *config, QObject *parent = nullptr);
    ~HLProcChModuleDiscreteEvent() override;

    HLProcChModuleChInstance *createChannelInstance(HLConfigProcChModule *config, int input, HLConfigChannel *channel,
                                                    const QList<HLConfigChannel *> &outputs) override;
};

#endif // HLPROCCHMODULEDISCRETEEVENT_H
