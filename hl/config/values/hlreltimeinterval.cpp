/*
 * Moves or resizes a time interval on its 64-bit counts, stopping at the limits where plain
 * arithmetic would overflow.
 */
#include "hl/config/values/hlreltimeinterval.h"

#include <limits>

namespace {
qint64 saturatedAdd(qint64 a, qint64 b)
{
    qint64 r;
    if (!__builtin_add_overflow(a, b, &r))
        return r;
    // A sum overflows only when both operands share a sign, so b alone tells which limit was
    // passed.
    return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

// end - start without overflow; a span beyond the range stops at its limit.
qint64 saturatedSub(qint64 a, qint64 b)
{
    qint64 r;
    if (!__builtin_sub_overflow(a, b, &r))
        return r;
    return b < 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}
} // namespace

void HLRelTimeInterval::moveStart(HLRelTime start)
{
    // The length must be taken before m_start is overwritten.
    const qint64 len = saturatedSub(m_end.fractCnt(), m_start.fractCnt());
    m_start = start;
    m_end = HLRelTime(saturatedAdd(start.fractCnt(), len));
}

void HLRelTimeInterval::setLength(HLRelTime length)
{
    m_end = HLRelTime(saturatedAdd(m_start.fractCnt(), length.fractCnt()));
}
