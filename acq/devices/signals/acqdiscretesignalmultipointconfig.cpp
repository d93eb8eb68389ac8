/*
 * Turns a list of timed level changes into a stream of output levels, and edits, loads and saves
 * that list. The config owns its points in time order; the generator copies them once as output
 * point indexes, so the generation frequency must be set beforehand and later edits need a new
 * generator. nextValue() then counts output points and relies on that order to watch just the next
 * change.
 */
#include "acq/devices/signals/acqdiscretesignalmultipointconfig.h"

#include "acq/devices/signals/acqsignalgenerator.h"
#include "acq/devices/signals/acqsignalkind.h"
#include "acq/devices/signals/acqsignalpointlist.h"
#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqstdconfigkeys.h"

#include <QJsonArray>

#include <vector>

namespace Acq {

namespace {

class DiscreteSignalMultiPointGenerator final : public DiscreteSignalGenerator
{
public:
    explicit DiscreteSignalMultiPointGenerator(const DiscreteSignalMultiPointConfig &cfg)
    {
        const double f = cfg.genFreq();
        for (const DiscreteSignalMultiPointConfig::Point *p : cfg.points()) {
            // Output point index of the time; times before 0 map to the first point.
            const double idx = f * p->time / 1000 + 0.5;
            // Adding 0.5 before the cut to a whole number rounds to the nearest point: at 1000 Hz,
            // 2.4 ms gives 2 and 2.5 ms gives 3. The cap keeps the cast within qint64 and leaves
            // room for the + 1 in pointsCount().
            m_points.push_back({idx > 0 ? (idx < 4.0e18 ? qint64(idx) : qint64(4.0e18)) : 0, p->value});
        }
        // A repetition of no length (every point at index 0) plays as a level held for ever.
        m_cfgPeriodic = cfg.periodicMode();
        // With the last index at 0, the reset inside nextValue() would restart its loop without
        // end.
        m_periodic = m_cfgPeriodic && !m_points.empty() && m_points.back().index > 0;
        reset();
    }

    void reset() override
    {
        m_p = 0;
        m_k = 0;
        m_level = false;
        m_n = m_points.empty() ? -1 : m_points.front().index;
    }

    bool nextValue() override
    {
        // m_n is the index of the next change, -1 when none is left. Take high at 0, low at 2 and
        // high at 5: points 0 and 1 are high, 2 to 4 low. A periodic signal resets at 5, so the
        // last point marks the period's end and its value is not output; otherwise 5 is high and
        // stays so. Changes sharing an index are applied together, the last one winning.
        while (m_n >= 0 && m_p >= m_n) {
            m_level = m_points[m_k].value;
            ++m_k;
            m_n = m_k < m_points.size() ? m_points[m_k].index : -1;
            if (m_periodic && m_n < 0)
                reset();
        }
        ++m_p;
        return m_level;
    }

    // Without points a non-periodic signal is one low point, like a constant.
    qint64 pointsCount() const override
    {
        // Tests the configured mode, not m_periodic: a repetition without length is held for ever
        // and has no count either.
        if (m_cfgPeriodic)
            return -1;
        // The last change is itself output, so a last index of 5 makes 6 points.
        return m_points.empty() ? 1 : m_points.back().index + 1;
    }

private:
    struct IndexPoint
    {
        qint64 index;
        bool value;
    };
    std::vector<IndexPoint> m_points;
    bool m_cfgPeriodic = false;
    bool m_periodic = false;
    qint64 m_p = 0;
    std::size_t m_k = 0;
    qint64 m_n = -1;
    bool m_level = false;
};

} // namespace

DiscreteSignalMultiPointConfig::DiscreteSignalMultiPointConfig()
    : SignalConfig(&staticType())
{
    static const bool registered = [] {
        qRegisterMetaType<Acq::DiscreteSignalMultiPointConfig::Point *>();
        return true;
    }();
    Q_UNUSED(registered)
}

// The points need copies of their own, since each object deletes its list in clear().
DiscreteSignalMultiPointConfig::DiscreteSignalMultiPointConfig(const DiscreteSignalMultiPointConfig &other)
    : SignalConfig(other)
    , m_points(signalPointsCopy(other.m_points))
{}

DiscreteSignalMultiPointConfig::~DiscreteSignalMultiPointConfig()
{
    clear();
}

const SignalType &DiscreteSignalMultiPointConfig::staticType()
{
    static const SignalKind<DiscreteSignalType, DiscreteSignalMultiPointConfig, DiscreteSignalMultiPointGenerator>
        kind("Acq::DiscreteSignalMultiPoint", "MultiPoint",
             QT_TRANSLATE_NOOP("Acq::DiscreteSignalMultiPoint", "Multiple Point Based"));
    return kind;
}

double DiscreteSignalMultiPointConfig::signalFreq() const
{
    return signalPointsFreq(m_points);
}

int DiscreteSignalMultiPointConfig::addPoint(double time, bool value)
{
    // The list takes over the new point. Its place follows from the time, so callers need the
    // returned index.
    Point *p = new Point{time, value};
    const int n = signalPointInsert(m_points, p);
    emit pointAppend(p, n);
    return n;
}

void DiscreteSignalMultiPointConfig::removePoint(int index)
{
    Point *p = signalPointTake(m_points, index);
    if (!p)
        return;
    // Slots may use the pointer during this call but must not keep it, as the point is deleted
    // right after.
    emit pointRemoved(p);
    delete p;
}

void DiscreteSignalMultiPointConfig::setPointTime(int index, double time)
{
    // A new time can shift the point to another index while its pointer stays the same; look it up
    // again with pointIndex().
    Point *p = signalPointSetTime(m_points, index, time);
    if (!p)
        return;
    emit pointMoved(p);
    emit pointConfigChanged(p);
}

void DiscreteSignalMultiPointConfig::setPointValue(int index, bool value)
{
    if (index < 0 || index >= m_points.size())
        return;
    // The value has no part in the order, so it is changed in place and pointMoved is not sent.
    m_points.at(index)->value = value;
    emit pointConfigChanged(m_points.at(index));
}

void DiscreteSignalMultiPointConfig::clear()
{
    QList<Point *> old;
    // Slots find the list empty while the old points still exist; deleting first would leave them
    // with dead pointers during the signal.
    old.swap(m_points);
    emit pointListReconstructed();
    qDeleteAll(old);
}

void DiscreteSignalMultiPointConfig::protLoad(const QJsonObject &obj)
{
    clear();
    const QJsonArray arr = obj.value(StdConfigKeys::points()).toArray();
    for (const QJsonValue &v : arr) {
        const QJsonObject po = v.toObject();
        // No entry is dropped: one lacking its fields becomes a low point at 0 ms.
        m_points.append(
            new Point{po.value(StdConfigKeys::timeMS()).toDouble(0), po.value(StdConfigKeys::value()).toBool(false)});
    }
    // Order in the JSON is not relied on, but the generator is: it takes the last point for the
    // latest one.
    signalPointSort(m_points);
    emit pointListReconstructed();
}

void DiscreteSignalMultiPointConfig::protSave(QJsonObject &obj) const
{
    QJsonArray arr;
    for (const Point *p : m_points) {
        QJsonObject po;
        po[StdConfigKeys::timeMS()] = p->time;
        po[StdConfigKeys::value()] = p->value;
        arr.append(po);
    }
    obj[StdConfigKeys::points()] = arr;
}

bool DiscreteSignalMultiPointConfig::protParamsEqual(const SignalConfig &other) const
{
    // The cast needs a caller that has matched the types. Levels must agree exactly, times within
    // what fuzzyEqual() accepts.
    const auto &o = static_cast<const DiscreteSignalMultiPointConfig &>(other);
    if (periodicMode() != o.periodicMode() || m_points.size() != o.m_points.size())
        return false;
    for (int i = 0; i < m_points.size(); ++i) {
        if (m_points.at(i)->value != o.m_points.at(i)->value || !fuzzyEqual(m_points.at(i)->time, o.m_points.at(i)->time))
            return false;
    }
    return true;
}

} // namespace Acq
