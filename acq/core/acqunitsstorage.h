#ifndef ACQUNITSSTORAGE_H
#define ACQUNITSSTORAGE_H

#include "acq/core/acqunit.h"

#include <QJsonObject>
#include <QObject>

namespace Acq {

// The registry of unit groups and units; reads and writes a unit in JSON as {"UnitID": id}.
// Holds no state: every operation is static and safe from any thread.
class UnitsStorage : public QObject
{
    Q_OBJECT
public:
    explicit UnitsStorage(QObject *parent = nullptr);

    // The groups of physical quantities.
    static QList<const UnitGroup *> groups();
    // groups() followed by Discrete, Digital, Information, InformationSpeed and Special.
    static QList<const UnitGroup *> allGroups();

    // The units of allGroups(), group after group (without Special::unknown).
    static QList<const Unit *> allUnits();
    // Special::unitless, then the units of groups(), group after group.
    static QList<const Unit *> valueUnits();

    // A missing, empty or non-string "UnitID" gives defaultUnit; an id naming no unit gives Special::unknown.
    static const Unit &loadUnit(const QJsonObject &json, const Unit &defaultUnit);
    static void saveUnit(QJsonObject &json, const Unit &unit);
};

} // namespace Acq

#endif // ACQUNITSSTORAGE_H
