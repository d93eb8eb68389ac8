#ifndef HLCHANNELEVENTLIST_H
#define HLCHANNELEVENTLIST_H

#include "hl/exec/blocks/hlchanneldata.h"

#include <vector>

// The lists of event blocks a source sends again and again, one block per output, all of one time. A list is
// the last one moved on: begin(t) gives every output its last state at time t without a change flag, set()
// changes the outputs that differ, list() is the result. Outputs of equal state and change flag share a block
// where they can. A block that nobody but this list holds any more (the consumers of the last list kept no
// copy of it, nor of the list) is rewritten in place, so that a steady stream of lists costs neither
// allocations nor reference counting, and a list costs the outputs set rather than all of them; a block
// somebody kept is left as it was and replaced.
class HLChannelEventList
{
public:
    // count outputs, all without alarm: the first list has every state 0.
    explicit HLChannelEventList(int count = 0);
    ~HLChannelEventList();

    HLChannelEventList(const HLChannelEventList &) = delete;
    HLChannelEventList &operator=(const HLChannelEventList &) = delete;

    int count() const { return int(m_entry.size()); }
    // Starts the next list at time t: every output keeps its last state, change flags are cleared.
    void begin(HLRelTime t);
    void set(int i, bool state, bool changed)
    {
        const int kind = (state ? 1 : 0) | (changed ? 2 : 0);
        if (m_groups[std::size_t(m_entry[std::size_t(i)])].kind != kind)
            place(i, kind);
    }
    // The list after begin and the sets. Send a copy of it: while the copy lives, its blocks stay as they are.
    const HLChannelDataConstList &list() const { return m_list; }

private:
    // A block held by the list; entries refer to it by index.
    struct Group
    {
        HLChannelDataConstPtr ptr;
        HLChannelEventData *block = nullptr;
        int entries = 0;
        // The entry placed last: while the group has one entry, likely that one.
        int entry = -1;
        // state | changed << 1 of the block for this list; -1 for a block no entry uses.
        int kind = -1;
        // Nobody but this list holds the block.
        bool writable = true;
    };

    void write(int g, int kind);
    void move(int i, int kind);
    void place(int i, int kind);
    int newGroup(int kind);
    void dropGroups();

    HLRelTime m_time;
    HLChannelDataConstList m_list;
    std::vector<int> m_entry;
    std::vector<Group> m_groups;
    // Per kind: the group whose block is of that kind in this list, or -1.
    int m_kindGroup[4] = {-1, -1, -1, -1};
};

#endif // HLCHANNELEVENTLIST_H
