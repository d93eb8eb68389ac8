/*
 * Keeps a time-ordered run of blocks for one input and picks those that cover an interval.
 * Appending sets the newest time, dropping moves the start forward and releases old blocks, and
 * the two interval queries only read.
 */
#include "hl/exec/engine/hlchanneldatablockqueue.h"

#include <algorithm>

void HLChannelDataBlockQueue::append(const HLChannelDataConstPtr &block, bool force)
{
    if (!block)
        return;
    // m_last can lie beyond the held blocks: after dropBefore(100) empties the queue, a block
    // ending at 90 is still refused unless forced.
    if (m_last >= block->lastTime() && (!force || !m_blocks.isEmpty()))
        return;
    // Without force the start does not move back over dropped time: after dropBefore(100), a block
    // from 90 to 120 leaves it at 100.
    if (m_blocks.isEmpty() && (m_start < block->firstTime() || force))
        m_start = block->firstTime();
    m_blocks.append(block);
    m_last = block->lastTime();
}

void HLChannelDataBlockQueue::dropBefore(HLRelTime t)
{
    if (t <= m_start)
        return;
    while (!m_blocks.isEmpty() && m_blocks.first()->lastTime() <= t) {
        m_blocks.removeFirst();
        if (!m_blocks.isEmpty())
            m_start = m_blocks.first()->firstTime();
    }
    m_start = std::max(m_start, t);
    m_last = std::max(m_last, m_start);
}

HLChannelDataConstList HLChannelDataBlockQueue::blocksInInterval(HLRelTime from, HLRelTime to) const
{
    // Usually every held block overlaps: the held list is shared, not copied.
    if (std::all_of(m_blocks.cbegin(), m_blocks.cend(), [from, to](const HLChannelDataConstPtr &block) {
            return block->firstTime() <= to && block->lastTime() >= from;
        }))
        return m_blocks;
    HLChannelDataConstList list;
    for (const HLChannelDataConstPtr &block : m_blocks) {
        if (block->firstTime() <= to && block->lastTime() >= from)
            list.append(block);
    }
    return list;
}

HLChannelDataConstList HLChannelDataBlockQueue::blocksForInterval(HLRelTime from, HLRelTime to) const
{
    HLChannelDataConstList list;
    HLChannelDataConstPtr previous;
    for (const HLChannelDataConstPtr &block : m_blocks) {
        if (block->firstTime() <= to && block->lastTime() >= from) {
            // With blocks 0-10, 15-17 and 20-30 and the interval 12-18, only 15-17 overlaps; it
            // starts after 12 and ends before 18, so both neighbours are added.
            if (list.isEmpty() && block->firstTime() > from && previous)
                list.append(previous);
            list.append(block);
        } else if (block->firstTime() > to) {
            // Only the first block after the interval can be wanted.
            if (list.isEmpty() || list.last()->lastTime() < to)
                list.append(block);
            break;
        }
        previous = block;
    }
    return list;
}
