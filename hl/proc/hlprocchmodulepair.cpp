/*
 * Feeds two channels into one instance and supplies the time bookkeeping for working on such a
 * pair. Blocks arrive under a key whose index picks the instance and whose sub-index tells the
 * first channel from the second. The queues hold them until both sides have data, and the sample
 * range then cuts a block to the span of one pass.
 */
#include "hl/proc/hlprocchmodulepair.h"

#include "hl/config/channels/hlconfigchannelptr.h"
#include "hl/config/proc/hlprocchmodulepairconfig.h"
#include "hl/exec/engine/hlexecscheme.h"

#include <algorithm>

HLProcChModulePairModule::~HLProcChModulePairModule() = default;

void HLProcChModulePairModule::connectInput(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLExecScheme *scheme,
                                            HLConfigProcChModule *config, HLProcChModuleChInstance *instance,
                                            int input, HLConfigChannel *channel)
{
    auto *pair = qobject_cast<HLProcChModulePairConfig *>(config);
    HLConfigChannel *second = pair ? pair->secondChannel(channel) : nullptr;
    if (!second || !instance)
        return;
    // Comes before the subscriptions so that the instance knows its channels before their data can
    // arrive.
    pairConnected(instance, channel, second);
    scheme->connectChannelConsumer(ctx, channel, HLMapIndex(input, 0), this);
    scheme->connectChannelConsumer(ctx, second, HLMapIndex(input, 1), this);
}

void HLProcChModulePairModule::pairConnected(HLProcChModuleChInstance *, HLConfigChannel *, HLConfigChannel *) {}

void HLProcChModulePairModule::processData(const HLMapIndex &key, const HLChannelDataConstPtr &block)
{
    if (HLProcChModuleChInstance *instance = instances().value(key.index()))
        instance->processData(HLMapIndex(0, key.subIndex()), block);
}

void HLProcChModulePairModule::processSegmentBreak(const HLMapIndex &key)
{
    if (HLProcChModuleChInstance *instance = instances().value(key.index()))
        instance->processSegmentBreak(HLMapIndex(0, key.subIndex()));
}

bool HLProcChPairQueues::append(int sub, const HLChannelDataConstPtr &block)
{
    if (!block || sub < 0 || sub > 1)
        return false;
    // The step is later a divisor in HLProcChSampleRange, so a zero must not get into the queues.
    if (auto *t = dynamic_cast<const HLChannelTimeData *>(block.data())) {
        if (t->count() <= 0 || t->dt() <= HLRelTime(0))
            return false;
    }
    queues[sub].append(block);
    return true;
}

HLRelTime HLProcChPairQueues::commonTime() const
{
    const HLRelTime a = queues[0].last();
    const HLRelTime b = queues[1].last();
    if (!a.isValid() || !b.isValid())
        return HLRelTime::invalid();
    return std::min(a, b);
}

namespace {
// ceil(a / b) for b > 0 and a >= 0.
qint64 ceilDiv(qint64 a, qint64 b)
{
    return (a + b - 1) / b;
}
} // namespace

HLProcChSampleRange::HLProcChSampleRange(const HLChannelTimeData &block, HLRelTime from, HLRelTime common)
{
    const qint64 f = block.firstTime().fractCnt();
    const qint64 dt = block.dt().fractCnt();
    // Rounds up to the first sample not before from: with first time 100, step 10 and from 115,
    // start is 2 (time 120).
    start = from.fractCnt() <= f ? 0 : int(std::min<qint64>(block.count(), ceilDiv(from.fractCnt() - f, dt)));
    // In a block that goes on after common the division rounds down and end is exclusive: with
    // common 125 in the example, end is 2, so the sample at 120 is left for a later pass.
    if (block.lastTime() <= common)
        end = block.count();
    else
        end = common.fractCnt() < f ? 0 : int(std::min<qint64>(block.count(), (common.fractCnt() - f) / dt));
}
