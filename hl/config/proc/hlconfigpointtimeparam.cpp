#include "hl/config/proc/hlconfigpointtimeparam.h"

#include "acq/core/acqunits.h"
#include "acq/core/acqunitsstorage.h"
#include "hl/config/hlconfigkeys.h"

#include <QJsonObject>

#include <limits>

namespace {
const QString modePoints = QStringLiteral("Points");
const QString modeTime = QStringLiteral("Time");
} // namespace

HLConfigPointTimeParam::HLConfigPointTimeParam(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent)
    , m_timeUnit(&defaultTimeUnit())
{}

HLConfigPointTimeParam::HLConfigPointTimeParam(const HLConfigPointTimeParam &other, QObject *parent)
    : HLConfigObject(other.root(), parent)
    , m_pointsMode(other.m_pointsMode)
    , m_points(other.m_points)
    , m_time(other.m_time)
    , m_timeUnit(other.m_timeUnit)
{
    setModified();
}

HLConfigPointTimeParam::~HLConfigPointTimeParam() = default;

const Acq::Unit &HLConfigPointTimeParam::defaultTimeUnit()
{
    return Acq::Units::Time::ms();
}

void HLConfigPointTimeParam::assign(const HLConfigPointTimeParam &other)
{
    m_pointsMode = other.m_pointsMode;
    m_points = other.m_points;
    m_time = other.m_time;
    m_timeUnit = other.m_timeUnit;
    setModified();
}

bool HLConfigPointTimeParam::isDifferent(const HLConfigPointTimeParam &other) const
{
    if (m_pointsMode != other.m_pointsMode)
        return true;
    if (m_pointsMode)
        return m_points != other.m_points;
    return m_time != other.m_time || m_timeUnit != other.m_timeUnit;
}

int HLConfigPointTimeParam::pointsFor(HLRelTime step) const
{
    if (m_pointsMode)
        return m_points;
    const qint64 s = step.fractCnt();
    if (s <= 0)
        return -1;
    const qint64 t = m_time.fractCnt();
    qint64 n = t / s;
    if (t % s > 0)
        ++n;
    // A count the int cannot hold is no count: it must never wrap to a negative or small number.
    if (n > std::numeric_limits<int>::max())
        return -1;
    return int(n);
}

HLRelTime HLConfigPointTimeParam::timeFor(HLRelTime step) const
{
    if (!m_pointsMode)
        return m_time;
    return HLRelTime(qint64(quint64(m_points) * quint64(step.fractCnt())));
}

void HLConfigPointTimeParam::setCfgPointsMode(bool en)
{
    if (en == m_pointsMode)
        return;
    m_pointsMode = en;
    setModified();
}

void HLConfigPointTimeParam::setCfgPoints(int points)
{
    if (points == m_points)
        return;
    m_points = points;
    if (m_pointsMode)
        setModified();
}

void HLConfigPointTimeParam::setCfgTime(HLRelTime time)
{
    if (time == m_time)
        return;
    m_time = time;
    if (!m_pointsMode)
        setModified();
}

void HLConfigPointTimeParam::setCfgTimeUnit(const Acq::Unit &unit)
{
    if (&unit == m_timeUnit)
        return;
    m_timeUnit = &unit;
    if (!m_pointsMode)
        setModified();
}

void HLConfigPointTimeParam::loadConfig(const QJsonObject &json, AcqError &)
{
    m_pointsMode = json.value(HLConfigKeys::mode()).toString() == modePoints;
    m_points = json.value(HLConfigKeys::points()).toObject().value(HLConfigKeys::count()).toInt(1000);
    const QJsonObject t = json.value(HLConfigKeys::time()).toObject();
    m_time = HLRelTime();
    m_time.load(t.value(HLConfigKeys::value()).toObject());
    m_timeUnit = &Acq::UnitsStorage::loadUnit(t.value(HLConfigKeys::unit()).toObject(), defaultTimeUnit());
}

void HLConfigPointTimeParam::saveConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::mode(), m_pointsMode ? modePoints : modeTime);
    json.insert(HLConfigKeys::points(), QJsonObject{{HLConfigKeys::count(), m_points}});
    QJsonObject value;
    m_time.save(value);
    QJsonObject unit;
    Acq::UnitsStorage::saveUnit(unit, *m_timeUnit);
    json.insert(HLConfigKeys::time(), QJsonObject{{HLConfigKeys::value(), value}, {HLConfigKeys::unit(), unit}});
}
