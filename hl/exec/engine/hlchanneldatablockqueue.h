#ifndef HLCHANNELDATABLOCKQUEUE_H
#define HLCHANNELDATABLOCKQUEUE_H

#include "hl/core/hlreltime.h"
#include "hl/exec/blocks/hlchanneldata.h"

#include <QList>

// The held blocks of one input of a two-input module, oldest first, used to align it with the other input.
// No lock: it belongs to one module instance and is used on its producers' thread.
class HLChannelDataBlockQueue
{
public:
    // Holds block unless it brings nothing newer than the last one held; force takes such a block into an
    // empty queue.
    void append(const HLChannelDataConstPtr &block, bool force = false);
    // Lets go of the blocks that end at or before t; the queue then holds data from t on.
    void dropBefore(HLRelTime t);
    // The blocks overlapping [from, to], in order.
    HLChannelDataConstList blocksInInterval(HLRelTime from, HLRelTime to) const;
    // The blocks overlapping [from, to], with the block before when the first of them starts after from and
    // the block after when the last of them ends before to: what interpolation over [from, to] needs.
    HLChannelDataConstList blocksForInterval(HLRelTime from, HLRelTime to) const;

    // Time from which data is held and the last sample time of the newest block; invalid until a block came.
    HLRelTime start() const { return m_start; }
    HLRelTime last() const { return m_last; }
    const HLChannelDataConstList &blocks() const { return m_blocks; }
    bool isEmpty() const { return m_blocks.isEmpty(); }

private:
    HLRelTime m_start = HLRelTime::invalid();
    HLRelTime m_last = HLRelTime::invalid();
    HLChannelDataConstList m_blocks;
};

#endif // HLCHANNELDATABLOCKQUEUE_H
