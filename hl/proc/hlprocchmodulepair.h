#ifndef HLPROCCHMODULEPAIR_H
#define HLPROCCHMODULEPAIR_H

#include "hl/exec/engine/hlchanneldatablockqueue.h"
#include "hl/exec/engine/hlprocchmodule.h"

#include <vector>

// Runs of a pair module: one instance per first channel, fed with the first channel as sub-input 0 and its
// second channel as sub-input 1. A pair without a second channel subscribes nothing and stays silent.
class HLProcChModulePairModule : public HLProcChModuleInstPerCh
{
    Q_OBJECT
public:
    ~HLProcChModulePairModule() override;

    void connectInput(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLExecScheme *scheme,
                      HLConfigProcChModule *config, HLProcChModuleChInstance *instance, int input,
                      HLConfigChannel *channel) override;
    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override;
    void processSegmentBreak(const HLMapIndex &key) override;

protected:
    using HLProcChModuleInstPerCh::HLProcChModuleInstPerCh;
    // Both channels of instance's pair are about to be subscribed.
    virtual void pairConnected(HLProcChModuleChInstance *instance, HLConfigChannel *first, HLConfigChannel *second);
};

// The two input queues of a pair and their common time: the earlier of the two newest sample times, invalid
// until both channels delivered a block. Blocks without samples or with a non-positive step are ignored.
struct HLProcChPairQueues
{
    // False when block was not taken.
    bool append(int sub, const HLChannelDataConstPtr &block);
    HLRelTime commonTime() const;

    HLChannelDataBlockQueue queues[2];
};

// The sample range [start, end) of a sampled block within one pass: from the first sample at or after from up
// to the samples before the sample index (common - first) / step when the block goes on after common.
struct HLProcChSampleRange
{
    HLProcChSampleRange(const HLChannelTimeData &block, HLRelTime from, HLRelTime common);
    int start = 0;
    int end = 0;
    int count() const { return end > start ? end - start : 0; }
};

#endif // HLPROCCHMODULEPAIR_H
