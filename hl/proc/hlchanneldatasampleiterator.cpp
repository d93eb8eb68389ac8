/*
 * Walks the blocks taken from a queue and stops at one event per search. setInterval() takes the
 * blocks, resets the position and already looks for the first event, so a caller reads found()
 * before it calls next(). In the sample modes enterBlock() narrows a block to the index range
 * still to be examined and nextSample() scans that range; the event modes need no range and go
 * block by block in nextEvent(). The level and the primed flag outlive an interval, the position
 * does not.
 */
#include "hl/proc/hlchanneldatasampleiterator.h"

#include "hl/exec/engine/hlchanneldatablockqueue.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

HLChannelDataSampleIterator::HLChannelDataSampleIterator(Mode mode)
    : m_mode(mode)
{}

void HLChannelDataSampleIterator::setInterval(const HLChannelDataBlockQueue &queue, HLRelTime from, HLRelTime to)
{
    m_blocks = queue.blocksInInterval(from, to);
    m_current = 0;
    m_index = 0;
    m_endIndex = 0;
    m_from = from;
    m_to = to;
    m_floor = from.fractCnt();
    m_block = nullptr;
    if (m_mode == DiscreteChange || m_mode == CounterActivity)
        enterBlock();
    next();
}

void HLChannelDataSampleIterator::release()
{
    m_blocks.clear();
    m_current = 0;
    m_block = nullptr;
    m_found = false;
}

void HLChannelDataSampleIterator::enterBlock()
{
    m_block = nullptr;
    m_index = 0;
    m_endIndex = 0;
    if (m_current >= m_blocks.size())
        return;
    const HLChannelData *data = m_blocks.at(m_current).data();
    const HLChannelTimeData *block = nullptr;
    if (m_mode == DiscreteChange)
        block = dynamic_cast<const HLChannelDiscreteData *>(data);
    else
        block = dynamic_cast<const HLChannelCntrData *>(data);
    if (!block || block->count() <= 0)
        return;
    const qint64 t0 = block->firstTime().fractCnt();
    const qint64 dt = block->dt().fractCnt();
    const qint64 to = m_to.fractCnt();
    qint64 first = 0;
    qint64 end = block->count();
    if (dt <= 0) {
        // Every sample at t0: the block counts as its first sample.
        end = (t0 >= m_floor && t0 <= to) ? 1 : 0;
    } else {
        // First index at or after the floor, rounded up: with t0 100, dt 10 and a floor of 125, d
        // is 25 and first is 3, the sample at 130.
        if (m_floor > t0) {
            const qint64 d = m_floor - t0;
            first = d / dt + (d % dt != 0 ? 1 : 0);
        }
        // Last index at or before the interval's end, plus one: with to at 155, 55 / 10 + 1 gives
        // 6, so the samples at 130, 140 and 150 remain.
        if (to < block->lastTime().fractCnt())
            end = to < t0 ? 0 : (to - t0) / dt + 1;
    }
    end = std::min<qint64>(end, block->count());
    if (first >= end)
        return;
    m_block = block;
    m_index = qint32(first);
    m_endIndex = qint32(end);
    // One tick past the last sample taken, 151 in the same example, so an overlapping block that
    // starts at 150 begins with its second sample. A block that adds nothing leaves the floor
    // alone.
    m_floor = t0 + (end - 1) * std::max<qint64>(dt, 0) + 1;
}

void HLChannelDataSampleIterator::next()
{
    m_found = false;
    if (m_mode == DiscreteChange || m_mode == CounterActivity)
        nextSample();
    else
        nextEvent();
}

void HLChannelDataSampleIterator::nextSample()
{
    while (m_current < m_blocks.size()) {
        if (m_block && m_index < m_endIndex) {
            const qint64 t0 = m_block->firstTime().fractCnt();
            const qint64 dt = m_block->dt().fractCnt();
            if (m_mode == DiscreteChange) {
                const auto *b = static_cast<const HLChannelDiscreteData *>(m_block);
                const auto *bytes = reinterpret_cast<const quint8 *>(b->bits().constData());
                const qint64 byteCount = b->bits().size();
                const qint32 offset = b->bitOffset();
                qint32 i = m_index;
                // Without a known level the first sample only sets it; there is nothing to compare
                // it with, so no edge is reported.
                if (!m_primed) {
                    m_level = (bytes[(offset + i) >> 3] >> ((offset + i) & 7)) & 1;
                    m_primed = true;
                    ++i;
                }
                // 64 samples at a time: the first bit that differs from the level is the edge.
                const quint64 same = m_level ? ~quint64(0) : 0;
                qint64 pos = qint64(offset) + i;
                const qint64 endPos = qint64(offset) + m_endIndex;
                while (pos < endPos) {
                    // pos counts bits from the start of the array: at 13 the load begins at byte
                    // 1, 5 bits are shifted out and up to 59 remain.
                    const qint64 at = pos >> 3;
                    quint64 word = 0;
                    // Near the end of the array fewer than 8 bytes are copied and the rest of word
                    // stays 0, which keeps the read in bounds.
                    std::memcpy(&word, bytes + at, std::size_t(std::clamp<qint64>(byteCount - at, 0, 8)));
                    word = (qFromLittleEndian(word) ^ same) >> (pos & 7);
                    const qint64 bits = std::min<qint64>(64 - (pos & 7), endPos - pos);
                    // Cuts off the bits past the range: with a level of 1 the XOR turns padding
                    // zeros into ones, which would pass for edges. A shift by 64 is undefined,
                    // hence the condition.
                    if (bits < 64)
                        word &= (quint64(1) << bits) - 1;
                    if (word != 0) {
                        pos += __builtin_ctzll(word);
                        break;
                    }
                    pos += bits;
                }
                i = qint32(std::min(pos, endPos) - offset);
                if (i < m_endIndex) {
                    m_level = !m_level;
                    m_found = true;
                    m_eventTime = HLRelTime(t0 + i * dt);
                    m_index = i + 1;
                    return;
                }
                m_index = m_endIndex;
            } else {
                const auto &samples = static_cast<const HLChannelCntrData *>(m_block)->samples();
                qint32 i = m_index;
                while (i < m_endIndex && samples.at(i).count() == 0)
                    ++i;
                if (i < m_endIndex) {
                    m_found = true;
                    m_level = true;
                    m_eventTime = HLRelTime(t0 + i * dt);
                    m_eventValue = HLChannelDataValue(samples.at(i));
                    m_eventCount = samples.at(i).count();
                    m_index = i + 1;
                    return;
                }
                m_index = m_endIndex;
            }
        }
        ++m_current;
        enterBlock();
    }
}

void HLChannelDataSampleIterator::nextEvent()
{
    while (m_current < m_blocks.size()) {
        const auto *e = dynamic_cast<const HLChannelEventData *>(m_blocks.at(m_current).data());
        // Moved on before the tests, so the next call resumes behind this block whichever way this
        // one ends.
        ++m_current;
        if (!e)
            continue;
        if (m_mode == EventActivation) {
            if (e->changed() && e->state()) {
                m_level = true;
                m_found = true;
                m_eventTime = e->lastTime();
                return;
            }
        } else if (!m_primed) {
            // An unprimed state scanner only learns the state.
            m_level = e->state();
        } else if (e->state() != m_level) {
            m_level = e->state();
            m_found = true;
            m_eventTime = e->lastTime();
            return;
        }
    }
}
