#include "hl/exec/blocks/hlchanneleventlist.h"

#include <algorithm>
#include <atomic>

namespace {
struct HoldersTag;
// Blocks no entry uses that are kept for later lists.
constexpr int maxSpareGroups = 4;
// Past this many blocks, a block that serves one entry gives it to the list's block of the same kind.
constexpr std::size_t maxGroups = 8;
} // namespace

// Qt has no reader of a shared pointer's reference counts. Every QSharedPointer is a friend of every other, so
// this specialisation for a type of our own reads them.
template <>
class QSharedPointer<HoldersTag>
{
public:
    // True when exactly n shared pointers and no weak pointer refer to the object of p.
    static bool heldBy(const HLChannelDataConstPtr &p, int n)
    {
        return p.d && p.d->strongref.loadAcquire() == n && p.d->weakref.loadAcquire() == n;
    }
};

HLChannelEventList::HLChannelEventList(int count)
    : m_entry(std::size_t(std::max(count, 0)), 0)
{
    if (count <= 0)
        return;
    Group group;
    const QSharedPointer<HLChannelEventData> block = QSharedPointer<HLChannelEventData>::create(m_time, false, false);
    group.block = block.data();
    group.ptr = block;
    group.entries = count;
    group.kind = 0;
    m_groups.push_back(group);
    m_list.reserve(count);
    for (int i = 0; i < count; ++i)
        m_list.append(m_groups.front().ptr);
}

HLChannelEventList::~HLChannelEventList() = default;

void HLChannelEventList::begin(HLRelTime t)
{
    m_time = t;
    std::fill(std::begin(m_kindGroup), std::end(m_kindGroup), -1);
    // Somebody holds the last list: none of its blocks may change (writing an entry copies the list first). A
    // copy released on another thread was done with the blocks before it let go of the list.
    const bool listShared = !m_list.isDetached();
    std::atomic_thread_fence(std::memory_order_acquire);
    int spares = 0;
    bool drop = false;
    for (Group &g : m_groups) {
        g.writable = !listShared && QSharedPointer<HoldersTag>::heldBy(g.ptr, g.entries + 1);
        if (g.entries == 0 && (!g.writable || ++spares > maxSpareGroups)) {
            g.ptr.reset();
            drop = true;
        }
    }
    if (drop)
        dropGroups();
    bool kept = false;
    for (std::size_t g = 0; g < m_groups.size(); ++g) {
        Group &group = m_groups[g];
        if (group.entries == 0) {
            group.kind = -1;
        } else if (!group.writable) {
            kept = true;
        } else {
            write(int(g), group.kind & 1);
            if (m_kindGroup[group.kind] < 0)
                m_kindGroup[group.kind] = int(g);
        }
    }
    // The entries of kept blocks get new ones.
    if (kept) {
        for (std::size_t i = 0; i < m_entry.size(); ++i) {
            const Group &group = m_groups[std::size_t(m_entry[i])];
            if (!group.writable)
                move(int(i), group.kind & 1);
        }
    }
    if (m_groups.size() > maxGroups) {
        for (std::size_t g = 0; g < m_groups.size(); ++g) {
            const Group &group = m_groups[g];
            if (group.entries == 1 && group.writable && m_kindGroup[group.kind] != int(g) &&
                m_entry[std::size_t(group.entry)] == int(g))
                move(group.entry, group.kind);
        }
    }
}

void HLChannelEventList::write(int g, int kind)
{
    Group &group = m_groups[std::size_t(g)];
    *group.block = HLChannelEventData(m_time, (kind & 1) != 0, (kind & 2) != 0);
    group.kind = kind;
}

void HLChannelEventList::move(int i, int kind)
{
    int target = m_kindGroup[kind];
    if (target < 0) {
        target = newGroup(kind);
        m_kindGroup[kind] = target;
    }
    Group &from = m_groups[std::size_t(m_entry[std::size_t(i)])];
    if (--from.entries == 0 && from.writable) {
        if (m_kindGroup[from.kind] == m_entry[std::size_t(i)])
            m_kindGroup[from.kind] = -1;
        from.kind = -1;
    }
    Group &to = m_groups[std::size_t(target)];
    ++to.entries;
    to.entry = i;
    m_entry[std::size_t(i)] = target;
    m_list[i] = to.ptr;
}

void HLChannelEventList::place(int i, int kind)
{
    const int g = m_entry[std::size_t(i)];
    Group &group = m_groups[std::size_t(g)];
    if (group.entries == 1 && m_kindGroup[kind] < 0) {
        // The block serves this entry alone.
        if (m_kindGroup[group.kind] == g)
            m_kindGroup[group.kind] = -1;
        write(g, kind);
        m_kindGroup[kind] = g;
        return;
    }
    move(i, kind);
}

int HLChannelEventList::newGroup(int kind)
{
    for (std::size_t g = 0; g < m_groups.size(); ++g) {
        if (m_groups[g].entries == 0 && m_groups[g].writable) {
            write(int(g), kind);
            return int(g);
        }
    }
    Group group;
    const QSharedPointer<HLChannelEventData> block =
        QSharedPointer<HLChannelEventData>::create(m_time, (kind & 1) != 0, (kind & 2) != 0);
    group.block = block.data();
    group.ptr = block;
    group.kind = kind;
    m_groups.push_back(std::move(group));
    return int(m_groups.size() - 1);
}

void HLChannelEventList::dropGroups()
{
    std::vector<int> newIndex(m_groups.size(), -1);
    std::size_t kept = 0;
    for (std::size_t g = 0; g < m_groups.size(); ++g) {
        if (!m_groups[g].ptr)
            continue;
        newIndex[g] = int(kept);
        if (kept != g)
            m_groups[kept] = std::move(m_groups[g]);
        ++kept;
    }
    m_groups.resize(kept);
    for (int &e : m_entry)
        e = newIndex[std::size_t(e)];
}
