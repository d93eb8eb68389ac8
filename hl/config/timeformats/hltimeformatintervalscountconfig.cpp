/*
 * Keeps the unit of the intervals-count format as a pointer to a shared unit object, seconds by
 * default. Loading accepts a nested unit object or an older text id, while saving writes the
 * nested form, so an older document changes form when saved again.
 */
#include "hl/config/timeformats/hltimeformatintervalscountconfig.h"

#include "acq/core/acqunits.h"
#include "acq/core/acqunitsstorage.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/timeformats/hltimeformatplugin.h"

HLTimeFormatIntervalsCountConfig::HLTimeFormatIntervalsCountConfig(HLConfig *root, QObject *parent)
    : HLConfigTimeFormatParams(root, parent)
    , m_unit(&Acq::Units::Time::s())
{}

HLTimeFormatIntervalsCountConfig::~HLTimeFormatIntervalsCountConfig() = default;

QList<const Acq::Unit *> HLTimeFormatIntervalsCountConfig::timeUnits()
{
    return {&Acq::Units::Time::us(), &Acq::Units::Time::ms(), &Acq::Units::Time::s(), &Acq::Units::Time::minute(),
            &Acq::Units::Time::hour()};
}

const HLTimeFormatPlugin *HLTimeFormatIntervalsCountConfig::plugin() const
{
    return HLTimeFormatPlugin::find(HLTimeFormatPlugin::intervalsCountId());
}

HLConfigTimeFormatParams *HLTimeFormatIntervalsCountConfig::clone() const
{
    auto *c = new HLTimeFormatIntervalsCountConfig(root());
    c->m_unit = m_unit;
    return c;
}

bool HLTimeFormatIntervalsCountConfig::isEqual(const HLConfigTimeFormatParams &other) const
{
    auto *o = qobject_cast<const HLTimeFormatIntervalsCountConfig *>(&other);
    return o && o->m_unit == m_unit;
}

void HLTimeFormatIntervalsCountConfig::loadParams(const QJsonObject &json, AcqError &)
{
    const QJsonValue unit = json.value(HLConfigKeys::timeUnit());
    // Presence of the key decides, not its content: a null or non-object value also takes this
    // branch, as an empty object with seconds as the default, and "IntervalUnits" is then ignored.
    if (!unit.isUndefined()) {
        m_unit = &Acq::UnitsStorage::loadUnit(unit.toObject(), Acq::Units::Time::s());
        return;
    }
    // Older documents name the unit by its id text.
    const QString id = json.value(QStringLiteral("IntervalUnits")).toString();
    // Set before the search, so a missing or unknown id gives seconds and not the unit held before
    // loading.
    m_unit = &Acq::Units::Time::s();
    for (const Acq::Unit *u : timeUnits()) {
        if (u->id() == id)
            m_unit = u;
    }
}

void HLTimeFormatIntervalsCountConfig::saveParams(QJsonObject &json)
{
    QJsonObject unit;
    Acq::UnitsStorage::saveUnit(unit, *m_unit);
    json.insert(HLConfigKeys::timeUnit(), unit);
}

void HLTimeFormatIntervalsCountConfig::setTimeUnit(const Acq::Unit &unit)
{
    // Units are matched by address, so a copy of a listed unit is refused. This matters because
    // the address itself is stored below.
    if (&unit == m_unit || !timeUnits().contains(&unit))
        return;
    m_unit = &unit;
    setModified();
}
