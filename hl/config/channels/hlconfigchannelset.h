#ifndef HLCONFIGCHANNELSET_H
#define HLCONFIGCHANNELSET_H

#include <QtGlobal>

#include <vector>

class HLConfigChannel;

// A set of channels by address in one block (open addressing, linear probing): no allocation per member, for the
// lists that test and change membership for every announced channel. Null is never a member.
class HLConfigChannelSet
{
public:
    bool contains(const HLConfigChannel *ch) const
    {
        if (!ch || m_size == 0)
            return false;
        for (std::size_t i = home(ch);; i = (i + 1) & m_mask) {
            const HLConfigChannel *s = m_slots[i];
            if (s == ch)
                return true;
            if (!s)
                return false;
        }
    }

    // False when it was in already.
    bool insert(const HLConfigChannel *ch)
    {
        if (!ch)
            return false;
        if (2 * (m_size + 1) > int(m_slots.size()))
            grow(m_size + 1);
        std::size_t i = home(ch);
        for (; m_slots[i]; i = (i + 1) & m_mask) {
            if (m_slots[i] == ch)
                return false;
        }
        m_slots[i] = ch;
        ++m_size;
        return true;
    }

    // False when it was not in.
    bool remove(const HLConfigChannel *ch)
    {
        if (!ch || m_size == 0)
            return false;
        std::size_t i = home(ch);
        for (; m_slots[i] != ch; i = (i + 1) & m_mask) {
            if (!m_slots[i])
                return false;
        }
        // Backward shift: each later member of the run moves into the hole unless its home lies after the hole.
        std::size_t j = i;
        for (;;) {
            m_slots[i] = nullptr;
            for (;;) {
                j = (j + 1) & m_mask;
                if (!m_slots[j]) {
                    --m_size;
                    return true;
                }
                const std::size_t k = home(m_slots[j]);
                const bool stays = i <= j ? (i < k && k <= j) : (i < k || k <= j);
                if (!stays)
                    break;
            }
            m_slots[i] = m_slots[j];
            i = j;
        }
    }

    int size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    void clear()
    {
        m_slots.clear();
        m_mask = 0;
        m_size = 0;
    }
    // Room for n members without growing.
    void reserve(int n)
    {
        if (2 * n > int(m_slots.size()))
            grow(n);
    }

private:
    std::size_t home(const HLConfigChannel *ch) const
    {
        // Fibonacci hashing: the high bits of the product spread aligned addresses over the table.
        return std::size_t((quint64(quintptr(ch)) * Q_UINT64_C(0x9E3779B97F4A7C15)) >> m_shift) & m_mask;
    }

    void grow(int n)
    {
        std::size_t cap = 16;
        int bits = 4;
        while (cap < 2 * std::size_t(n)) {
            cap *= 2;
            ++bits;
        }
        std::vector<const HLConfigChannel *> old(cap, nullptr);
        old.swap(m_slots);
        m_mask = cap - 1;
        m_shift = 64 - bits;
        m_size = 0;
        for (const HLConfigChannel *ch : old) {
            if (ch)
                insertNew(ch);
        }
    }

    void insertNew(const HLConfigChannel *ch)
    {
        std::size_t i = home(ch);
        while (m_slots[i])
            i = (i + 1) & m_mask;
        m_slots[i] = ch;
        ++m_size;
    }

    std::vector<const HLConfigChannel *> m_slots;
    std::size_t m_mask = 0;
    int m_shift = 63;
    int m_size = 0;
};

#endif // HLCONFIGCHANNELSET_H
