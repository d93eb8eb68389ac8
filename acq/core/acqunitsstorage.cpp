/*
 * Builds the lists of groups and units and maps a unit to and from its id in JSON. Two fixed group
 * lists feed everything else: groups() is the base, allGroups() extends it, and the unit lists and
 * loadUnit walk them. Listing order is therefore also the order of the results and of the id
 * search.
 */
#include "acq/core/acqunitsstorage.h"

#include "acq/core/acqunits.h"

namespace Acq {

namespace {
// Appends without clearing, so a caller can put units of its own in front, as valueUnits() does.
void appendUnits(QList<const Unit *> &units, const QList<const UnitGroup *> &groups)
{
    for (const UnitGroup *group : groups)
        units += group->units();
}
} // namespace

UnitsStorage::UnitsStorage(QObject *parent)
    : QObject(parent)
{}

QList<const UnitGroup *> UnitsStorage::groups()
{
    using namespace Units;
    // Built once, on the first call; the language makes that initialisation thread-safe. The list
    // holds addresses of singletons and owns nothing.
    static const QList<const UnitGroup *> list{&Voltage::instance(),
                                               &Current::instance(),
                                               &Resistance::instance(),
                                               &Power::instance(),
                                               &ElectricCharge::instance(),
                                               &Temperature::instance(),
                                               &Force::instance(),
                                               &Energy::instance(),
                                               &Time::instance(),
                                               &Frequency::instance(),
                                               &RotationalSpeed::instance(),
                                               &Displacement::instance(),
                                               &Velocity::instance(),
                                               &Acceleration::instance(),
                                               &Mass::instance(),
                                               &Pressure::instance(),
                                               &PressureImpulse::instance(),
                                               &MassFlowRate::instance(),
                                               &VolumetricFlowRate::instance(),
                                               &Area::instance(),
                                               &Volume::instance(),
                                               &Density::instance(),
                                               &Angle::instance(),
                                               &Relative::instance(),
                                               &RelativeDeformation::instance()};
    return list;
}

QList<const UnitGroup *> UnitsStorage::allGroups()
{
    using namespace Units;
    // Starts from groups(), so a group added there appears here too and must not be repeated.
    static const QList<const UnitGroup *> list =
        groups() + QList<const UnitGroup *>{&Discrete::instance(), &Digital::instance(), &Information::instance(),
                                            &InformationSpeed::instance(), &Special::instance()};
    return list;
}

QList<const Unit *> UnitsStorage::allUnits()
{
    QList<const Unit *> units;
    // Only a capacity hint: the header declares 194 units for these groups without unknown(), and
    // a longer list would simply grow.
    units.reserve(200);
    appendUnits(units, allGroups());
    return units;
}

QList<const Unit *> UnitsStorage::valueUnits()
{
    QList<const Unit *> units;
    units.reserve(170);
    units.append(&Units::Special::unitless());
    appendUnits(units, groups());
    return units;
}

const Unit &UnitsStorage::loadUnit(const QJsonObject &json, const Unit &defaultUnit)
{
    // A missing key or a value of another type, such as the number 5, becomes an empty string
    // here.
    const QString id = json.value(QLatin1String("UnitID")).toString();
    if (id.isEmpty())
        return defaultUnit;
    // Compares exactly, including case, and stops at the first match. The unit outlives the
    // temporary lists, which hold only pointers.
    for (const UnitGroup *group : allGroups()) {
        for (const Unit *unit : group->units()) {
            if (unit->id() == id)
                return *unit;
        }
    }
    return Units::Special::unknown();
}

void UnitsStorage::saveUnit(QJsonObject &json, const Unit &unit)
{
    // Replaces an existing "UnitID" and leaves the other keys of the object alone.
    json.insert(QStringLiteral("UnitID"), unit.id());
}

} // namespace Acq
