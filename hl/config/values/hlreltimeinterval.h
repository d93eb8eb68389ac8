#ifndef HLRELTIMEINTERVAL_H
#define HLRELTIMEINTERVAL_H

#include "hl/core/hlreltime.h"

// A time span from start to end.
class HLRelTimeInterval
{
public:
    constexpr HLRelTimeInterval() = default;
    constexpr HLRelTimeInterval(HLRelTime start, HLRelTime end)
        : m_start(start)
        , m_end(end)
    {}

    HLRelTime start() const { return m_start; }
    HLRelTime end() const { return m_end; }
    HLRelTime length() const { return m_end - m_start; }

    // Keeps the length; an end beyond the 64-bit range stops at its limit.
    void moveStart(HLRelTime start);
    // end := start + length, stopping at the limits of the 64-bit range.
    void setLength(HLRelTime length);

    bool operator==(const HLRelTimeInterval &o) const { return m_start == o.m_start && m_end == o.m_end; }
    bool operator!=(const HLRelTimeInterval &o) const { return !(*this == o); }

private:
    HLRelTime m_start;
    HLRelTime m_end;
};

#endif // HLRELTIMEINTERVAL_H
