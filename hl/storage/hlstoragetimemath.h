#ifndef HLSTORAGETIMEMATH_H
#define HLSTORAGETIMEMATH_H

#include <QtGlobal>

#include <limits>

// Tick and index arithmetic on numbers read from files: results beyond the 64-bit range saturate
// instead of overflowing.
namespace HLStorageTimeMath {
inline qint64 add(qint64 a, qint64 b)
{
    qint64 r;
    if (__builtin_add_overflow(a, b, &r))
        return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return r;
}
inline qint64 sub(qint64 a, qint64 b)
{
    qint64 r;
    if (__builtin_sub_overflow(a, b, &r))
        return b < 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return r;
}
inline qint64 mul(qint64 a, qint64 b)
{
    qint64 r;
    if (__builtin_mul_overflow(a, b, &r))
        return ((a < 0) != (b < 0)) ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return r;
}
// (a + d - 1) / d for d > 0, truncating toward zero as the format's count rule does.
inline qint64 divUp(qint64 a, qint64 d)
{
    return add(a, d - 1) / d;
}
} // namespace HLStorageTimeMath

#endif // HLSTORAGETIMEMATH_H
