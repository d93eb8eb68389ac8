#ifndef HLCHANNELDATASAMPLEITERATOR_H
#define HLCHANNELDATASAMPLEITERATOR_H

#include "hl/core/hlreltime.h"
#include "hl/exec/blocks/hlchanneldata.h"

class HLChannelDataBlockQueue;

// Finds, one at a time, the events of one input in the blocks its queue holds over a closed interval
// [from, to]: level changes of a discrete signal, activations or state changes of an event channel, counter
// samples with a count. The level survives between intervals, so an edge between two blocks or two passes is
// found once. Every sample time is examined at most once per interval, also where blocks overlap.
// Belongs to one channel instance; no lock.
class HLChannelDataSampleIterator
{
public:
    enum Mode : qint32 { DiscreteChange = 1, EventActivation = 2, EventStateChange = 3, CounterActivity = 4 };

    explicit HLChannelDataSampleIterator(Mode mode);

    // Takes the queue's blocks overlapping [from, to] and looks for the first event (read found() after it).
    void setInterval(const HLChannelDataBlockQueue &queue, HLRelTime from, HLRelTime to);
    // Looks for the next event of the interval; found() is false once it is exhausted.
    void next();

    // Lets go of the interval's blocks; the level stays. found() is false until the next interval.
    void release();

    // Gives the signal a known level before the first interval.
    void preset(bool level)
    {
        m_primed = true;
        m_level = level;
    }

    Mode mode() const { return m_mode; }
    bool isPrimed() const { return m_primed; }
    bool found() const { return m_found; }
    // The level (or state) after the last event or sample seen.
    bool level() const { return m_level; }
    HLRelTime eventTime() const { return m_eventTime; }
    // The counter sample of the last event (counter mode only).
    const HLChannelDataValue &eventValue() const { return m_eventValue; }
    // The count of the last event's counter sample (counter mode only).
    quint16 eventCount() const { return m_eventCount; }

private:
    // Sets up the current block's first and end index from the interval and the times already examined.
    void enterBlock();
    void nextSample();
    void nextEvent();

    Mode m_mode;
    bool m_primed = false;
    HLChannelDataConstList m_blocks;
    int m_current = 0;
    qint32 m_index = 0;
    qint32 m_endIndex = 0;
    HLRelTime m_from;
    HLRelTime m_to;
    // Samples before this time were examined in this interval.
    qint64 m_floor = 0;
    // The current block, when it is of the mode's kind.
    const HLChannelTimeData *m_block = nullptr;
    bool m_found = false;
    bool m_level = false;
    HLRelTime m_eventTime = HLRelTime::invalid();
    HLChannelDataValue m_eventValue;
    quint16 m_eventCount = 0;
};

#endif // HLCHANNELDATASAMPLEITERATOR_H
