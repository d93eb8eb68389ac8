#ifndef HLRELTIME_H
#define HLRELTIME_H

#include <QMetaType>
#include <QtGlobal>

#include <limits>

class QJsonObject;

// A relative time (a span, or a point from the start of an acquisition session) counted in ticks of 1e-11 s.
class HLRelTime
{
public:
    static constexpr qint64 fractInSec = 100000000000LL;
    static constexpr qint64 fractInMs = 100000000LL;
    static constexpr qint64 fractInUs = 100000LL;
    static constexpr qint64 fractInNs = 100LL;
    // The invalid time: "no time yet".
    static constexpr qint64 invalidFractCnt = std::numeric_limits<qint64>::min() + 1;

    constexpr HLRelTime() = default;
    constexpr explicit HLRelTime(qint64 fractCnt)
        : m_fractCnt(fractCnt)
    {}

    static constexpr HLRelTime invalid() { return HLRelTime(invalidFractCnt); }

    // Conversions from outside numbers never overflow: results beyond the 64-bit range saturate at its
    // ends, a NaN gives 0. None of them can yield the invalid time.
    static HLRelTime fromMs(qint64 ms);
    static HLRelTime fromNs(qint64 ns);
    static HLRelTime fromSecs(double secs);
    // value * factor seconds, the factor being the seconds in the value's unit.
    static HLRelTime fromScaledSecs(double value, double factor);

    constexpr qint64 fractCnt() const { return m_fractCnt; }
    constexpr bool isValid() const { return m_fractCnt != invalidFractCnt; }

    double toSecs() const { return double(m_fractCnt) / double(fractInSec); }
    // Whole milliseconds, truncated toward zero.
    constexpr qint64 toMs() const { return m_fractCnt / fractInMs; }

    // JSON form: {"FractInSec": "100000000000", "FractCnt": "<ticks>"}.
    void save(QJsonObject &obj) const;
    void load(const QJsonObject &obj);

    // Sums and differences wrap around in two's complement instead of overflowing.
    friend constexpr HLRelTime operator+(HLRelTime a, HLRelTime b)
    {
        return HLRelTime(qint64(quint64(a.m_fractCnt) + quint64(b.m_fractCnt)));
    }
    friend constexpr HLRelTime operator-(HLRelTime a, HLRelTime b)
    {
        return HLRelTime(qint64(quint64(a.m_fractCnt) - quint64(b.m_fractCnt)));
    }
    HLRelTime &operator+=(HLRelTime other) { return *this = *this + other; }
    HLRelTime &operator-=(HLRelTime other) { return *this = *this - other; }

    friend constexpr bool operator==(HLRelTime a, HLRelTime b) { return a.m_fractCnt == b.m_fractCnt; }
    friend constexpr bool operator!=(HLRelTime a, HLRelTime b) { return a.m_fractCnt != b.m_fractCnt; }
    friend constexpr bool operator<(HLRelTime a, HLRelTime b) { return a.m_fractCnt < b.m_fractCnt; }
    friend constexpr bool operator<=(HLRelTime a, HLRelTime b) { return a.m_fractCnt <= b.m_fractCnt; }
    friend constexpr bool operator>(HLRelTime a, HLRelTime b) { return a.m_fractCnt > b.m_fractCnt; }
    friend constexpr bool operator>=(HLRelTime a, HLRelTime b) { return a.m_fractCnt >= b.m_fractCnt; }

    // Registers the type as "HLRelTime" for queued connections; safe to call any number of times.
    static int registerMetaType();

private:
    qint64 m_fractCnt = 0;
};

Q_DECLARE_METATYPE(HLRelTime)

#endif // HLRELTIME_H
