/*
 * Converts outside numbers and JSON members to ticks of 1e-11 s. Integer units go through an
 * overflow-checked multiplication and floating-point seconds through a range-checked cast, so both
 * clamp at the 64-bit ends. Counts are stored as decimal strings, and one that does not parse
 * loads as 0.
 */
#include "hl/core/hlreltime.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <cmath>

namespace {
constexpr QLatin1String fractInSecKey("FractInSec", 10);
constexpr QLatin1String fractCntKey("FractCnt", 8);
constexpr QLatin1String oldFractCntKey("fract_cnt_str", 13);

constexpr qint64 maxTicks = std::numeric_limits<qint64>::max();
constexpr qint64 minTicks = std::numeric_limits<qint64>::min();

qint64 saturatedMul(qint64 value, qint64 factor)
{
    qint64 result;
    // The signs pick the end: 1e12 ms times 1e8 is beyond the range and gives maxTicks, -1e12 ms
    // gives minTicks.
    if (__builtin_mul_overflow(value, factor, &result))
        return (value < 0) != (factor < 0) ? minTicks : maxTicks;
    return result;
}

// Truncates toward zero; the range ends for values beyond them (2^63 itself is beyond), 0 for NaN.
qint64 ticksFromDouble(double ticks)
{
    if (std::isnan(ticks))
        return 0;
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (ticks >= limit)
        return maxTicks;
    // -2^63 itself fits a qint64, so only values below it are clamped; casting those would be
    // undefined.
    if (ticks < -limit)
        return minTicks;
    return qint64(ticks);
}

qint64 fractCntFrom(const QJsonValue &value)
{
    if (!value.isString())
        return 0;
    bool ok = false;
    const qint64 cnt = value.toString().toLongLong(&ok, 10);
    return ok ? cnt : 0;
}

const int metaTypeId = HLRelTime::registerMetaType();
} // namespace

HLRelTime HLRelTime::fromMs(qint64 ms)
{
    // The invalid count is odd, so no multiple of fractInMs equals it, and saturation stops one
    // tick below it.
    return HLRelTime(saturatedMul(ms, fractInMs));
}

HLRelTime HLRelTime::fromNs(qint64 ns)
{
    return HLRelTime(saturatedMul(ns, fractInNs));
}

HLRelTime HLRelTime::fromSecs(double secs)
{
    return HLRelTime(ticksFromDouble(secs * 1e11));
}

HLRelTime HLRelTime::fromScaledSecs(double value, double factor)
{
    return HLRelTime(ticksFromDouble((value * factor) * 1e11));
}

void HLRelTime::save(QJsonObject &obj) const
{
    obj.insert(fractInSecKey, QString::number(fractInSec));
    obj.insert(fractCntKey, QString::number(m_fractCnt));
}

void HLRelTime::load(const QJsonObject &obj)
{
    // Every stored count is taken as ticks of 1e-11 s; "FractInSec" is not read.
    const QJsonValue cnt = obj.value(fractCntKey);
    // The old key is read only when the current one is missing or null; a malformed current value
    // gives 0.
    if (cnt.isUndefined() || cnt.isNull())
        m_fractCnt = fractCntFrom(obj.value(oldFractCntKey));
    else
        m_fractCnt = fractCntFrom(cnt);
}

int HLRelTime::registerMetaType()
{
    static const int id = qRegisterMetaType<HLRelTime>("HLRelTime");
    return id;
}
