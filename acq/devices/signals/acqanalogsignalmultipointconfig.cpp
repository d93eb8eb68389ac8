/*
 * Implements an analog signal that runs through time-sorted points, where each point's connector
 * shapes the segment ending at that point. The config owns its points on the heap and announces
 * edits by signals. A generator copies the points when it is built, so later edits do not reach
 * it, and then walks through them one output value at a time. Connectors hold no state and are
 * shared static objects, which is why points carry plain pointers to them and files store just
 * their id.
 */
#include "acq/devices/signals/acqanalogsignalmultipointconfig.h"

#include "acq/devices/signals/acqsignalgenerator.h"
#include "acq/devices/signals/acqsignalkind.h"
#include "acq/devices/signals/acqsignalpointlist.h"
#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqstdconfigkeys.h"

#include <QCoreApplication>
#include <QJsonArray>

#include <cmath>
#include <vector>

namespace Acq {

namespace {

class ConnectorStep final : public AnalogSignalMultiPointConnector
{
public:
    QString id() const override { return QStringLiteral("con_step"); }
    QString displayName() const override
    {
        return QCoreApplication::translate("AnalogSignalMultiPointConnectors", "Step");
    }
    double value(const Point *prev, const Point &cur, double x) const override
    {
        // At exactly cur.time the new value already applies.
        if (x < cur.time)
            return prev ? prev->value : 0;
        return cur.value;
    }
};

class ConnectorLinear final : public AnalogSignalMultiPointConnector
{
public:
    // Saved with each point: under a changed id, stored linear points would load as steps, the
    // fallback of byId().
    QString id() const override { return QStringLiteral("con_linear"); }
    QString displayName() const override
    {
        return QCoreApplication::translate("AnalogSignalMultiPointConnectors", "Linear");
    }
    double value(const Point *prev, const Point &cur, double x) const override
    {
        const double ta = prev ? prev->time : 0;
        const double va = prev ? prev->value : 0;
        // Guards the division when two points share a time or the first one lies at 0. From (10
        // ms, 2) to (20 ms, 4), x = 15 gives 2 + 2 / 10 * 5 = 3.
        if (ta < cur.time)
            return va + (cur.value - va) / (cur.time - ta) * (x - ta);
        return cur.value;
    }
};

class AnalogSignalMultiPointGenerator final : public AnalogSignalGenerator
{
public:
    // A frequency of 0 or below is kept as 0: nextValue() then stays at time 0 and nothing is
    // divided by it.
    explicit AnalogSignalMultiPointGenerator(const AnalogSignalMultiPointConfig &cfg)
        : m_periodic(cfg.periodicMode())
        , m_freq(cfg.genFreq() > 0 ? cfg.genFreq() : 0)
        , m_dt(m_freq > 0 ? 1000.0 / m_freq : 0)
    {
        m_points.reserve(cfg.points().size());
        for (const AnalogSignalMultiPointConfig::Point *p : cfg.points())
            m_points.push_back(*p);
        // Has to follow the copying, as it takes the first point's time.
        reset();
    }

    void reset() override
    {
        m_k = 0;
        m_t = 0;
        m_i = 0;
        // m_x is the end time of the current segment, and -1 says that there is none.
        m_x = m_points.empty() ? -1 : m_points.front().time;
    }

    double nextValue() override
    {
        const std::size_t n = m_points.size();
        // A loop, since several points may share a time or fall between two output values. The
        // strict comparison keeps a value that falls exactly on a point in the segment ending
        // there. Running past the last point starts a periodic signal over at time 0.
        while (m_x >= 0 && m_t > m_x) {
            ++m_i;
            m_x = m_i < n ? m_points[m_i].time : -1;
            if (m_periodic && m_x < 0) {
                m_k = 0;
                m_t = 0;
                m_i = 0;
                m_x = n ? m_points.front().time : -1;
            }
        }
        double r;
        if (m_x >= 0) {
            const auto &cur = m_points[m_i];
            r = cur.connector->value(m_i ? &m_points[m_i - 1] : nullptr, cur, m_t);
        } else {
            // After its last point a non-periodic signal holds that point's value.
            r = n ? m_points.back().value : 0;
        }
        // From the point count, not summed: a step at a whole number of points falls on that point.
        ++m_k;
        m_t = m_freq > 0 ? double(m_k) * 1000.0 / m_freq : 0;
        return r;
    }

    // Without points a non-periodic signal is one point of 0, like a constant.
    qint64 pointsCount() const override
    {
        if (m_periodic)
            return -1;
        if (m_points.empty() || !(m_dt > 0))
            return 1;
        // 2.5 ms at 1000 Hz gives 3 points, at 0, 1 and 2 ms. A last point at 0 ms or before gives
        // none.
        const double c = std::ceil(m_points.back().time / m_dt);
        if (!(c > 0))
            return 0;
        // Caps the count at the int range, which also catches an infinite quotient.
        return c < 2147483647.0 ? qint64(c) : 2147483647;
    }

private:
    std::vector<AnalogSignalMultiPointConnector::Point> m_points;
    const bool m_periodic;
    // Must stay declared before m_dt, which is computed from it.
    const double m_freq;
    const double m_dt;
    qint64 m_k = 0;
    double m_t = 0;
    std::size_t m_i = 0;
    double m_x = -1;
};

} // namespace

const AnalogSignalMultiPointConnector &AnalogSignalMultiPointConnectors::step()
{
    // Created at first use and never moved, so the address can be kept in points for the life of
    // the program.
    static const ConnectorStep c;
    return c;
}

const AnalogSignalMultiPointConnector &AnalogSignalMultiPointConnectors::linear()
{
    static const ConnectorLinear c;
    return c;
}

const QList<const AnalogSignalMultiPointConnector *> &AnalogSignalMultiPointConnectors::all()
{
    static const QList<const AnalogSignalMultiPointConnector *> list = {&step(), &linear()};
    return list;
}

const AnalogSignalMultiPointConnector &AnalogSignalMultiPointConnectors::byId(const QString &id)
{
    for (const AnalogSignalMultiPointConnector *c : all()) {
        if (c->id() == id)
            return *c;
    }
    return step();
}

AnalogSignalMultiPointConfig::AnalogSignalMultiPointConfig()
    : SignalConfig(&staticType())
{
    static const bool registered = [] {
        // Lets point pointers travel through queued connections; the static initialiser runs this
        // once per process.
        qRegisterMetaType<Acq::AnalogSignalMultiPointConnector::Point *>();
        return true;
    }();
    Q_UNUSED(registered)
}

// Each config deletes its own list, so sharing the pointers would delete every point twice.
AnalogSignalMultiPointConfig::AnalogSignalMultiPointConfig(const AnalogSignalMultiPointConfig &other)
    : SignalConfig(other)
    , m_points(signalPointsCopy(other.m_points))
{}

AnalogSignalMultiPointConfig::~AnalogSignalMultiPointConfig()
{
    clear();
}

const SignalType &AnalogSignalMultiPointConfig::staticType()
{
    static const SignalKind<AnalogSignalType, AnalogSignalMultiPointConfig, AnalogSignalMultiPointGenerator> kind(
        "Acq::AnalogSignalMultiPoint", "MultiPoint",
        QT_TRANSLATE_NOOP("Acq::AnalogSignalMultiPoint", "Multiple Point Based"));
    return kind;
}

double AnalogSignalMultiPointConfig::signalFreq() const
{
    return signalPointsFreq(m_points);
}

int AnalogSignalMultiPointConfig::pointIndex(const Point *point) const
{
    // Compares addresses, not contents, and gives -1 for a point that is not in the list. The cast
    // only satisfies the list's type.
    return m_points.indexOf(const_cast<Point *>(point));
}

int AnalogSignalMultiPointConfig::addPoint(double time, double value, const AnalogSignalMultiPointConnector &connector)
{
    // Only the connector's address is kept, so it has to outlive the point, as the shared ones do.
    Point *p = new Point{time, value, &connector};
    const int n = signalPointInsert(m_points, p);
    emit pointAppend(p, n);
    return n;
}

void AnalogSignalMultiPointConfig::removePoint(int index)
{
    Point *p = signalPointTake(m_points, index);
    if (!p)
        return;
    // The point has already left the list here but is deleted only after the signal, so receivers
    // must not keep the pointer.
    emit pointRemoved(p);
    delete p;
}

void AnalogSignalMultiPointConfig::setPointTime(int index, double time)
{
    // The new time can move the point within the sorted list, so the caller's index may no longer
    // refer to it.
    Point *p = signalPointSetTime(m_points, index, time);
    if (!p)
        return;
    emit pointMoved(p);
    emit pointConfigChanged(p);
}

void AnalogSignalMultiPointConfig::setPointValue(int index, double value)
{
    if (index < 0 || index >= m_points.size())
        return;
    // The value has no part in the order, so the point keeps its index and no move is announced.
    m_points.at(index)->value = value;
    emit pointConfigChanged(m_points.at(index));
}

void AnalogSignalMultiPointConfig::setPointConnector(int index, const AnalogSignalMultiPointConnector &connector)
{
    if (index < 0 || index >= m_points.size())
        return;
    m_points.at(index)->connector = &connector;
    emit pointConfigChanged(m_points.at(index));
}

void AnalogSignalMultiPointConfig::clear()
{
    QList<Point *> old;
    // Swapped out first: receivers of the signal find an empty list, while pointers they still
    // hold stay valid until the deletion below.
    old.swap(m_points);
    emit pointListReconstructed();
    qDeleteAll(old);
}

void AnalogSignalMultiPointConfig::protLoad(const QJsonObject &obj)
{
    // Receivers hear of a load twice, once for the emptied list and once for the filled one.
    // Missing numbers are read as 0.
    clear();
    const QJsonArray arr = obj.value(StdConfigKeys::points()).toArray();
    for (const QJsonValue &v : arr) {
        const QJsonObject po = v.toObject();
        const QString conId = po.value(StdConfigKeys::connector()).toObject().value(StdConfigKeys::id()).toString();
        m_points.append(new Point{po.value(StdConfigKeys::timeMS()).toDouble(0),
                                  po.value(StdConfigKeys::value()).toDouble(0),
                                  &AnalogSignalMultiPointConnectors::byId(conId)});
    }
    // Stored points may come in any order, but the generator depends on ascending times.
    signalPointSort(m_points);
    emit pointListReconstructed();
}

void AnalogSignalMultiPointConfig::protSave(QJsonObject &obj) const
{
    QJsonArray arr;
    for (const Point *p : m_points) {
        QJsonObject po;
        po[StdConfigKeys::timeMS()] = p->time;
        po[StdConfigKeys::value()] = p->value;
        QJsonObject con;
        con[StdConfigKeys::id()] = p->connector->id();
        po[StdConfigKeys::connector()] = con;
        arr.append(po);
    }
    obj[StdConfigKeys::points()] = arr;
}

bool AnalogSignalMultiPointConfig::protParamsEqual(const SignalConfig &other) const
{
    // The cast is unchecked, so the caller must pass a config of the same type.
    const auto &o = static_cast<const AnalogSignalMultiPointConfig &>(other);
    if (periodicMode() != o.periodicMode() || m_points.size() != o.m_points.size())
        return false;
    for (int i = 0; i < m_points.size(); ++i) {
        const Point &a = *m_points.at(i);
        const Point &b = *o.m_points.at(i);
        if (!fuzzyEqual(a.value, b.value) || !fuzzyEqual(a.time, b.time) || a.connector->id() != b.connector->id())
            return false;
    }
    return true;
}

} // namespace Acq
