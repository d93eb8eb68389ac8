/*
 * Pins down the unit catalogue, the arithmetic between units, the JSON form of a unit and its
 * visible texts. Units and groups are shared objects compared by address, so the tests pass
 * pointers around and never copy a unit. Conversion rests on each unit's base unit, multiplier and
 * offset: two units convert only if they share a base. The catalogue tests fix those properties,
 * and the conversion tests then check two routes, Unit::convert() and UnitConverter, against known
 * numbers and against each other. Storage relies on the ids being distinct and untranslated, while
 * symbols and names follow the installed translator.
 */
#include "acq/core/acqunits.h"
#include "acq/core/acqunitsstorage.h"
#include "tests/common/axwtest.h"

#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QTranslator>

#include <algorithm>
#include <cmath>
#include <iterator>

using namespace Acq;
using namespace Acq::Units;

// The test tables hold pointers to the shared objects, so a fetched value can be compared by
// address with what an accessor returns.
Q_DECLARE_METATYPE(const Acq::Unit *)
Q_DECLARE_METATYPE(const Acq::UnitGroup *)

namespace {
// Tolerance is absolute for magnitudes up to 1 and relative above: with 1e-12, an expected 0
// allows 1e-12 and an expected 3.6e6 allows 3.6e-6. QCOMPARE is purely relative for doubles and
// would reject a tiny rounding residue next to 0. A NaN on either side makes the result false.
bool nearlyEqual(double a, double b, double tolerance)
{
    return std::abs(a - b) <= tolerance * std::max({1.0, std::abs(a), std::abs(b)});
}
} // namespace

class TestUnitCatalogue : public QObject
{
    Q_OBJECT
private slots:
    void registryLists()
    {
        // The total equals the sum of the sizes in groups_data(): 167 units in the first 25 groups
        // and 27 in the last five. Adding a unit means raising this count, its group's size and
        // the count in idsAreDistinct(). The unknown unit stays out of the list.
        const QList<const Unit *> all = UnitsStorage::allUnits();
        QCOMPARE(all.size(), 194);
        QCOMPARE(all.first(), &Voltage::V());
        QCOMPARE(all.last(), &Special::unitless());
        QVERIFY(!all.contains(&Special::unknown()));

        // Value units are the 167 units of the 25 groups plus the unitless one, which is put
        // first: 168 in total. The loop below samples each of the other four trailing groups, and
        // the unknown unit, to see that they are left out.
        const QList<const Unit *> value = UnitsStorage::valueUnits();
        QCOMPARE(value.size(), 168);
        QCOMPARE(value.at(0), &Special::unitless());
        QCOMPARE(value.at(1), &Voltage::V());
        for (const Unit *u : {&Information::kbyte(), &InformationSpeed::bit_s(), &Discrete::logicalLevel(),
                              &Digital::codes(), &Special::unknown()})
            QVERIFY2(!value.contains(u), qPrintable(u->id()));

        // groups() is the leading part of allGroups(); the five groups that follow it there must
        // keep this order.
        QCOMPARE(UnitsStorage::groups().size(), 25);
        QCOMPARE(UnitsStorage::allGroups().mid(0, 25), UnitsStorage::groups());
        QCOMPARE(UnitsStorage::allGroups().mid(25),
                 (QList<const UnitGroup *>{&Discrete::instance(), &Digital::instance(), &Information::instance(),
                                           &InformationSpeed::instance(), &Special::instance()}));
    }

    void groups_data()
    {
        QTest::addColumn<const UnitGroup *>("group");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        struct Row
        {
            const UnitGroup *group;
            const char *id;
            const char *name;
            int size;
        };
        // The rows follow the order of allGroups(), which is checked below, so a new group has to
        // be inserted at its matching position.
        const Row rows[] = {
            {&Voltage::instance(), "unitgroup_voltage", "Voltage", 4},
            {&Current::instance(), "unitgroup_current", "Current", 4},
            {&Resistance::instance(), "unitgroup_resistance", "Resistance", 6},
            {&Power::instance(), "unitgroup_power", "Power", 13},
            {&ElectricCharge::instance(), "unitgroup_electric_charge", "Electric Charge", 2},
            {&Temperature::instance(), "unitgroup_temperature", "Temperature", 3},
            {&Force::instance(), "unitgroup_force", "Force", 5},
            {&Energy::instance(), "unitgroup_energy", "Energy", 15},
            {&Time::instance(), "unitgroup_time", "Time", 10},
            {&Frequency::instance(), "unitgroup_frequency", "Frequency", 3},
            {&RotationalSpeed::instance(), "unitgroup_rotspeed", "Rotational Speed", 3},
            {&Displacement::instance(), "unitgroup_displacement", "Displacement", 7},
            {&Velocity::instance(), "unitgroup_velocity", "Velocity", 6},
            {&Acceleration::instance(), "unitgroup_acceleration", "Acceleration", 3},
            {&Mass::instance(), "unitgroup_mass", "Mass", 5},
            {&Pressure::instance(), "unitgroup_pressure", "Pressure", 17},
            {&PressureImpulse::instance(), "unitgroup_pressure_impulse", "Pressure impulse", 24},
            {&MassFlowRate::instance(), "unitgroup_massflowrate", "Mass Flow Rate", 8},
            {&VolumetricFlowRate::instance(), "unitgroup_volflowrate", "Volumetric Flow Rate", 7},
            {&Area::instance(), "unitgroup_area", "Area", 4},
            {&Volume::instance(), "unitgroup_volume", "Volume", 5},
            {&Density::instance(), "unitgroup_density", "Density", 5},
            {&Angle::instance(), "unitgroup_angle", "Angle", 2},
            {&Relative::instance(), "unitgroup_relative", "Relative", 3},
            {&RelativeDeformation::instance(), "unitgroup_reldeform", "Relative Deformation", 3},
            {&Discrete::instance(), "unitgroup_discrete", "Discrete", 1},
            {&Digital::instance(), "unitgroup_digital", "Digital", 1},
            {&Information::instance(), "unitgroup_information", "Information", 8},
            {&InformationSpeed::instance(), "unitgroup_informationspeed", "Information Speed", 16},
            {&Special::instance(), "unitgroup_special", "Special", 1},
        };
        const QList<const UnitGroup *> order = UnitsStorage::allGroups();
        // The sizes are compared first because the loop indexes the table by the length of the
        // list; a longer list would read past the end of the array. A failing QCOMPARE leaves the
        // function, so the loop is not reached then.
        QCOMPARE(order.size(), int(std::size(rows)));
        for (int i = 0; i < order.size(); ++i)
            QCOMPARE(order.at(i), rows[i].group);
        for (const Row &r : rows)
            QTest::newRow(r.id) << r.group << QString::fromUtf8(r.id) << QString::fromUtf8(r.name) << r.size;
    }
    void groups()
    {
        QFETCH(const UnitGroup *, group);
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(int, size);
        QCOMPARE(group->id(), id);
        QCOMPARE(group->displayName(), name);
        QCOMPARE(group->units().size(), size);
    }

    void idsAreDistinct()
    {
        // A repeated id would collapse in the set, so the size proves distinctness: 194 listed
        // units plus the unknown one make 195. The unknown unit is appended by hand because
        // allUnits() leaves it out, yet its id is also written to JSON.
        QSet<QString> unitIds;
        const QList<const Unit *> units = UnitsStorage::allUnits() << &Special::unknown();
        for (const Unit *u : units) {
            QVERIFY2(!u->id().isEmpty(), qPrintable(u->displayName()));
            unitIds.insert(u->id());
        }
        QCOMPARE(unitIds.size(), 195);
        QSet<QString> groupIds;
        for (const UnitGroup *g : UnitsStorage::allGroups()) {
            // Unit and group ids share no value, so an id found in either set cannot be mistaken
            // for one of the other kind.
            QVERIFY2(!unitIds.contains(g->id()), qPrintable(g->id()));
            groupIds.insert(g->id());
        }
        QCOMPARE(groupIds.size(), 30);
    }

    // Each accessor hands out one object; the groups list exactly those objects.
    void singletons()
    {
        // Comparing addresses is what matters here: other tests, and the lists of pointers,
        // identify a unit by its object and not by its content.
        QCOMPARE(&Voltage::mV(), &Voltage::mV());
        QCOMPARE(&Pressure::instance(), &Pressure::instance());
        // The order inside a group is part of the expectation. kinds() also takes the first unit
        // of a group as the reference for the rest.
        QCOMPARE(Voltage::instance().units(),
                 (QList<const Unit *>{&Voltage::V(), &Voltage::mV(), &Voltage::uV(), &Voltage::kV()}));
        QCOMPARE(Relative::instance().units(),
                 (QList<const Unit *>{&Relative::ratio(), &Relative::percentage(), &Relative::db()}));
        QCOMPARE(Special::instance().units(), QList<const Unit *>{&Special::unitless()});
        QCOMPARE(UnitsStorage::allUnits(), UnitsStorage::allUnits());
    }

    // Base units stand for a kind: they are their own base with factor 1 and no offset; a group is one kind except
    // for the decibel, and the rotational speed shares the hertz.
    void kinds()
    {
        const QList<const Unit *> units = UnitsStorage::allUnits() << &Special::unknown();
        for (const Unit *u : units) {
            // Following baseUnit() once must reach the end of the chain, so no conversion has to
            // walk through several bases.
            const Unit &base = u->baseUnit();
            QVERIFY2(&base.baseUnit() == &base, qPrintable(u->id()));
            QCOMPARE(base.multiplier(), 1.0);
            QCOMPARE(base.offset(), 0.0);
            // Degrees Celsius and Fahrenheit are the only listed units whose zero differs from
            // that of their base, so a conversion by factor alone would be wrong for these two.
            const bool hasOffset = u == &Temperature::degreeC() || u == &Temperature::degreeF();
            QVERIFY2((u->offset() != 0.0) == hasOffset, qPrintable(u->id()));
            // A factor of zero could not be inverted to convert back from the base unit.
            QVERIFY2(u->multiplier() > 0.0, qPrintable(u->id()));
        }
        for (const UnitGroup *g : UnitsStorage::allGroups()) {
            const QList<const Unit *> us = g->units();
            for (const Unit *u : us) {
                // The decibel sits in the relative group but is its own base, because no fixed
                // factor and offset leads from it to a ratio.
                if (u == &Relative::db())
                    continue;
                QVERIFY2(&u->baseUnit() == &us.first()->baseUnit(), qPrintable(u->id()));
            }
        }
        // The shared base is what lets rpm convert to Hz across two groups, so belonging to
        // different groups does not by itself rule out a conversion.
        QCOMPARE(&RotationalSpeed::rpm().baseUnit(), &Frequency::Hz());
        QCOMPARE(&Relative::db().baseUnit(), &Relative::db());
        QCOMPARE(&Relative::percentage().baseUnit(), &Relative::ratio());
        QCOMPARE(&Special::unknown().baseUnit(), &Special::unknown());
        // Information factors count in bits, not bytes, which is why a kilobyte has the factor
        // 8000.
        QCOMPARE(&Information::kbyte().baseUnit(), &Information::bit());
    }
};

AXW_TEST_CLASS(TestUnitCatalogue)

class TestUnitConversion : public QObject
{
    Q_OBJECT
private slots:
    void convert_data()
    {
        QTest::addColumn<const Unit *>("from");
        QTest::addColumn<const Unit *>("to");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        QTest::addColumn<double>("tolerance");
        // A NaN in the expected column marks a pair that must be refused; convert() branches on
        // it.
        const double nan = qQNaN();
        // Meant for results limited only by floating-point rounding. The row from at to atm needs
        // 5e-6 instead, since its 0.96784 is a rounded form of 98066.5 / 101325 = 0.967841...
        const double exact = 1e-12;
        struct Row
        {
            const char *name;
            // References suffice because the accessors hand out shared objects that outlive this
            // local table.
            const Unit &from;
            const Unit &to;
            double value;
            double expected;
            double tolerance;
        };
        // Factors combine through the base unit. 3000 rpm / 60 gives 50 Hz, and 3600 kB/h is
        // 3600000 bytes in 3600 s, so 1000 B/s. Prefixes are decimal and a word has 32 bits: 1 GB
        // is 8e9 bits, or 8000 Mbit, and 1 kword/s is 32000 bit/s. Month and year are fixed
        // lengths set independently: twelve months of 2629800 s make 31557600 s, while a year is
        // 31536000 s.
        const Row rows[] = {
            {"C to F", Temperature::degreeC(), Temperature::degreeF(), 100, 212, exact},
            {"C to K", Temperature::degreeC(), Temperature::K(), 0, 273.15, exact},
            {"F to C", Temperature::degreeF(), Temperature::degreeC(), 32, 0, exact},
            {"K to C", Temperature::K(), Temperature::degreeC(), 0, -273.15, exact},
            {"K to F", Temperature::K(), Temperature::degreeF(), 0, -459.67, exact},
            {"mV to V", Voltage::mV(), Voltage::V(), 1500, 1.5, exact},
            {"uV to kV", Voltage::uV(), Voltage::kV(), 2e9, 2, exact},
            {"rpm to Hz", RotationalSpeed::rpm(), Frequency::Hz(), 3000, 50, exact},
            {"rpm to rps", RotationalSpeed::rpm(), RotationalSpeed::rps(), 60, 1, exact},
            {"rad/s to Hz", RotationalSpeed::rad_s(), Frequency::Hz(), 1, 0.15915494309189535, exact},
            {"kHz to MHz", Frequency::kHz(), Frequency::MHz(), 2500, 2.5, exact},
            {"kWh to J", Energy::kWh(), Energy::J(), 1, 3.6e6, exact},
            {"MWh to kWh", Energy::MWh(), Energy::kWh(), 1, 1000, exact},
            {"kgf m to J", Energy::kgfm(), Energy::J(), 1, 9.80665, exact},
            {"kgf m/s to W", Power::kgf_m_s(), Power::W(), 1, 9.80665, exact},
            {"kcal/s to kW", Power::kcal_s(), Power::kW(), 1, 4.1868, exact},
            {"tf to kN", Force::tf(), Force::kN(), 1, 9.80665, exact},
            {"at to Pa", Pressure::at(), Pressure::Pa(), 1, 98066.5, exact},
            {"at to atm", Pressure::at(), Pressure::atm(), 1, 0.96784, 5e-6},
            {"at to ata", Pressure::at(), Pressure::ata(), 3, 3, exact},
            {"psi to Pa", Pressure::psi(), Pressure::Pa(), 1, 6894.76, exact},
            {"mmHg to Pa", Pressure::mmHg(), Pressure::Pa(), 1, 133.322, exact},
            {"mbar to hPa", Pressure::mbar(), Pressure::hPa(), 7, 7, exact},
            {"bar min to Pa s", PressureImpulse::bar_minute(), PressureImpulse::Pa_s(), 2, 1.2e7, exact},
            {"mmHg ms to Pa s", PressureImpulse::mmHg_ms(), PressureImpulse::Pa_s(), 1, 0.133322, exact},
            {"kgf/cm2 min to atm s", PressureImpulse::kgf_cm2_minute(), PressureImpulse::atm_s(), 1,
             5883990.0 / 101325.0, exact},
            {"kB to bit", Information::kbyte(), Information::bit(), 1, 8000, exact},
            {"GB to Mbit", Information::Gbyte(), Information::Mbit(), 1, 8000, exact},
            {"MB/s to bit/s", InformationSpeed::Mbyte_s(), InformationSpeed::bit_s(), 1, 8e6, exact},
            {"kword/s to bit/s", InformationSpeed::kword_s(), InformationSpeed::bit_s(), 1, 32000, exact},
            {"Gword/s to bit/s", InformationSpeed::Gword_s(), InformationSpeed::bit_s(), 1, 3.2e10, exact},
            {"kB/h to B/s", InformationSpeed::kbyte_h(), InformationSpeed::byte_s(), 3600, 1000, exact},
            {"month to s", Time::month(), Time::s(), 1, 2629800, exact},
            {"year to s", Time::year(), Time::s(), 1, 31536000, exact},
            {"week to day", Time::week(), Time::day(), 1, 7, exact},
            {"ms to us", Time::ms(), Time::us(), 1, 1000, exact},
            {"degree to rad", Angle::degree(), Angle::rad(), 180, M_PI, exact},
            {"m3 to l", Volume::m3(), Volume::l(), 1, 1000, exact},
            {"l/min to m3/s", VolumetricFlowRate::l_minute(), VolumetricFlowRate::m3_s(), 1, 0.001 / 60, exact},
            {"t/h to kg/s", MassFlowRate::t_h(), MassFlowRate::kg_s(), 3.6, 1, exact},
            {"kg/m3 to g/l", Density::kg_m3(), Density::g_l(), 1, 1, exact},
            {"kg/m3 to mg/cm3", Density::kg_m3(), Density::mg_cm3(), 1, 1, exact},
            {"inch2 to mm2", Area::inch2(), Area::mm2(), 1, 645.16, exact},
            {"km/h to m/s", Velocity::km_h(), Velocity::m_s(), 36, 10, exact},
            {"g to mm/s2", Acceleration::g(), Acceleration::mm_s2(), 1, 9806.65, exact},
            {"percent to ratio", Relative::percentage(), Relative::ratio(), 50, 0.5, exact},
            {"um/m to mm/m", RelativeDeformation::um_m(), RelativeDeformation::mm_m(), 1000, 1, exact},
            {"unknown to itself", Special::unknown(), Special::unknown(), 5, 5, exact},
            {"V to A", Voltage::V(), Current::A(), 1, nan, 0},
            {"dB to ratio", Relative::db(), Relative::ratio(), 1, nan, 0},
            {"dB to percent", Relative::db(), Relative::percentage(), 1, nan, 0},
            {"m3 to l/s", Volume::m3(), VolumetricFlowRate::l_s(), 1, nan, 0},
            {"unknown to unitless", Special::unknown(), Special::unitless(), 1, nan, 0},
            {"unitless to ratio", Special::unitless(), Relative::ratio(), 1, nan, 0},
            {"bit to codes", Information::bit(), Digital::codes(), 1, nan, 0},
        };
        // Taking the address of a reference yields the shared unit itself, not something inside
        // the table, so the pointers stay valid after this function returns.
        for (const Row &r : rows)
            QTest::newRow(r.name) << &r.from << &r.to << r.value << r.expected << r.tolerance;
    }
    void convert()
    {
        QFETCH(const Unit *, from);
        QFETCH(const Unit *, to);
        QFETCH(double, value);
        QFETCH(double, expected);
        QFETCH(double, tolerance);

        // Both routes are computed before the branch, since a refused pair has a defined outcome
        // for each: NaN from the static function, and an unchanged value from the converter.
        const double direct = Unit::convert(value, *from, *to);
        const UnitConverter converter(*from, *to);
        // NaN compares unequal to everything, itself included, so the marker has to be detected
        // with isnan().
        if (std::isnan(expected)) {
            QVERIFY(!Unit::isConvertible(*from, *to));
            // Refusal must hold in both directions; the rows list each incompatible pair only one
            // way round.
            QVERIFY(!Unit::isConvertible(*to, *from));
            QVERIFY(std::isnan(direct));
            // Not convertible: the converter leaves values alone.
            QCOMPARE(converter.mul, 1.0);
            QCOMPARE(converter.add, 0.0);
            QCOMPARE(converter.convert(7.0), 7.0);
            // The checks below would fail on NaN, so a refused pair has to stop here.
            return;
        }
        QVERIFY(Unit::isConvertible(*from, *to));
        QVERIFY2(nearlyEqual(direct, expected, tolerance), qPrintable(QString::number(direct, 'g', 17)));
        QVERIFY2(nearlyEqual(converter.convert(value), expected, tolerance),
                 qPrintable(QString::number(converter.convert(value), 'g', 17)));
        // And back again.
        QVERIFY(nearlyEqual(Unit::convert(direct, *to, *from), value, 1e-12));
    }

    // Within a kind, the converter and Unit::convert agree for every pair of units.
    void converterMatchesConvert()
    {
        // Covers ordered pairs inside each group, a unit with itself included. Pairs across
        // groups, such as rpm and Hz, are left to the table in convert_data().
        for (const UnitGroup *g : UnitsStorage::allGroups()) {
            const QList<const Unit *> units = g->units();
            for (const Unit *a : units) {
                for (const Unit *b : units) {
                    // Skips the decibel paired with the ratio or the percentage, the pairs within
                    // a group that do not convert.
                    if (!Unit::isConvertible(*a, *b))
                        continue;
                    // A nonzero input is needed: at 0 a wrong factor would go unnoticed, because
                    // just the offsets would contribute.
                    const double x = 12.5;
                    QVERIFY2(nearlyEqual(UnitConverter(*a, *b).convert(x), Unit::convert(x, *a, *b), 1e-12),
                             qPrintable(a->id() + " " + b->id()));
                }
            }
        }
    }

    void composition()
    {
        const UnitConverter cToF(Temperature::degreeC(), Temperature::degreeF());
        const UnitConverter fToK(Temperature::degreeF(), Temperature::K());
        // Chaining folds two steps into one factor and one offset. Celsius to Fahrenheit scales by
        // 1.8 and adds 32; Fahrenheit to kelvin scales by 5/9 and adds about 255.372. Together the
        // factor is 1.8 * 5/9 = 1 and the offset is 32 * 5/9 + 255.372 = 273.15.
        const UnitConverter cToK(cToF, fToK);
        QVERIFY(nearlyEqual(cToK.mul, 1.0, 1e-12));
        QVERIFY(nearlyEqual(cToK.add, 273.15, 1e-12));
        QVERIFY(nearlyEqual(cToK.convert(100.0), 373.15, 1e-12));

        // The first converter applies first: scaling then shifting differs from shifting then scaling.
        const UnitConverter scale(Voltage::mV(), Voltage::V());
        const UnitConverter shift(Temperature::degreeC(), Temperature::K());
        // 1000 is scaled to 1 and then shifted to 274.15. The other way round it is shifted to
        // 1273.15 and then scaled to 1.27315. Chaining works on the bare numbers: volts feed a
        // temperature step here without complaint, so matching the units is up to the caller.
        QVERIFY(nearlyEqual(UnitConverter(scale, shift).convert(1000.0), 274.15, 1e-12));
        QVERIFY(nearlyEqual(UnitConverter(shift, scale).convert(1000.0), 1.27315, 1e-12));

        // A default-constructed converter returns its input, the same behaviour as a converter
        // built from units that do not convert.
        const UnitConverter identity;
        QCOMPARE(identity.convert(-3.25), -3.25);
    }

    void identity()
    {
        // Both operators are tried on equal and on unequal units, so that neither can drift from
        // the other.
        QVERIFY(Pressure::at() == Pressure::at());
        QVERIFY(!(Pressure::at() != Pressure::at()));
        // These two have the same factor and convert into each other one to one, yet they count as
        // different units. Equality therefore must not be reduced to comparing base and factor.
        QVERIFY(Pressure::at() != Pressure::ata());
        QVERIFY(!(Pressure::at() == Pressure::ata()));
        QCOMPARE(Pressure::at().multiplier(), Pressure::ata().multiplier());
        QVERIFY(Unit::isConvertible(Pressure::at(), Pressure::ata()));
        QVERIFY(Energy::J() != Energy::kJ());
        QVERIFY(Special::unknown() != Special::unitless());
    }
};

AXW_TEST_CLASS(TestUnitConversion)

class TestUnitStorage : public QObject
{
    Q_OBJECT
private slots:
    void loadUnit_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<const Unit *>("expected");
        // Two outcomes are kept apart. A missing, empty or non-string id yields the caller's
        // default, here the volt; a non-empty string that matches no unit yields the unknown unit,
        // so an unrecognised id is not silently read as the default.
        const Unit *unknown = &Special::unknown();
        QTest::newRow("no key") << QJsonObject{{"Unit", "voltage_mV"}} << &Voltage::V();
        QTest::newRow("empty") << QJsonObject{{"UnitID", ""}} << &Voltage::V();
        QTest::newRow("number") << QJsonObject{{"UnitID", 5}} << &Voltage::V();
        QTest::newRow("null") << QJsonObject{{"UnitID", QJsonValue::Null}} << &Voltage::V();
        // An id nested one level down is not searched for; the value is simply not a string.
        QTest::newRow("object") << QJsonObject{{"UnitID", QJsonObject{{"UnitID", "voltage_mV"}}}} << &Voltage::V();
        QTest::newRow("mV") << QJsonObject{{"UnitID", "voltage_mV"}} << &Voltage::mV();
        // Matching is exact: letter case counts, blanks are not trimmed, and the id of a group
        // does not stand for a unit.
        QTest::newRow("lower case") << QJsonObject{{"UnitID", "voltage_mv"}} << unknown;
        QTest::newRow("leading blank") << QJsonObject{{"UnitID", " voltage_mV"}} << unknown;
        QTest::newRow("group id") << QJsonObject{{"UnitID", "unitgroup_voltage"}} << unknown;
        QTest::newRow("garbage") << QJsonObject{{"UnitID", "no_such_unit"}} << unknown;
        QTest::newRow("unknown") << QJsonObject{{"UnitID", "unknown"}} << unknown;
        QTest::newRow("unitless") << QJsonObject{{"UnitID", "unitless"}} << &Special::unitless();
        // This unit is missing from valueUnits(), so the lookup has to cover the full catalogue
        // and not just the value units.
        QTest::newRow("last group") << QJsonObject{{"UnitID", "informspeed_Gbyte_h"}} << &InformationSpeed::Gbyte_h();
    }
    void loadUnit()
    {
        QFETCH(QJsonObject, json);
        QFETCH(const Unit *, expected);
        const Unit &u = UnitsStorage::loadUnit(json, Voltage::V());
        // Compares addresses, so loading must return the catalogue's own object.
        QVERIFY2(&u == expected, qPrintable(u.id()));
    }

    void saveReplacesOnlyUnitId()
    {
        // The second key shows that saving edits the given object in place and keeps unrelated
        // entries. The unknown unit is written under its own id, and loading it gives the unknown
        // unit back although the default is the volt.
        QJsonObject json{{"UnitID", "voltage_V"}, {"Other", 3}};
        UnitsStorage::saveUnit(json, Special::unknown());
        QCOMPARE(json, (QJsonObject{{"UnitID", "unknown"}, {"Other", 3}}));
        QCOMPARE(&UnitsStorage::loadUnit(json, Voltage::V()), &Special::unknown());
    }

    void roundTrip_data()
    {
        QTest::addColumn<const Unit *>("unit");
        // One row for every listed unit, named by its id, so a failure points at the unit. The
        // unknown unit is not listed and is covered by saveReplacesOnlyUnitId().
        for (const Unit *u : UnitsStorage::allUnits())
            QTest::newRow(qPrintable(u->id())) << u;
    }
    void roundTrip()
    {
        QFETCH(const Unit *, unit);
        QJsonObject json;
        UnitsStorage::saveUnit(json, *unit);
        QCOMPARE(json.value("UnitID").toString(), unit->id());
        // The default is the unknown unit, which is no row here. A lookup that falls back, for
        // either reason, therefore cannot pass by accident.
        QCOMPARE(&UnitsStorage::loadUnit(json, Special::unknown()), unit);
    }
};

AXW_TEST_CLASS(TestUnitStorage)

class TestUnitTexts : public QObject
{
    Q_OBJECT
private slots:
    // Expected texts spell the special characters as code points: look-alikes must not pass.
    void texts_data()
    {
        QTest::addColumn<const Unit *>("unit");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("ascii");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("plural");
        struct Row
        {
            const Unit &unit;
            QString id, symbol, ascii, name, plural;
        };
        // The micro sign is U+00B5, not the Greek letter mu, and the ohm is the Greek capital
        // omega U+03A9, not the ohm sign. Two different dots occur: U+22C5 in V⋅A and var⋅h,
        // U+00B7 in kgf·m and the pressure impulses. The ascii column is not limited to ASCII:
        // cubic metres become "m^3" and the degree sign becomes empty, but the dots, the inch mark
        // and the micro sign of the microgram stay.
        const Row rows[] = {
            {Voltage::uV(), "voltage_uV", QStringLiteral("\u00B5V"), "uV", "microvolt", "microvolts"},
            {Resistance::kohm(), "resistance_kohm", QStringLiteral("k\u03A9"), "kOhm", "kiloohm", "kiloohms"},
            {Power::W(), "power_w", "W", "W", "watt", "watts"},
            {Power::va(), "power_va", QStringLiteral("V\u22C5A"), QStringLiteral("V\u22C5A"), "volt-ampere",
             "volt-amperes"},
            {Power::kgf_m_s(), "power_kgf_m_s", QStringLiteral("kgf\u22C5m/s"), QStringLiteral("kgf\u22C5m/s"),
             "kilogram-force-metre per second", "kilogram-force-metres per second"},
            {Power::Mvar(), "power_Mvar", "Mvar", "Mvar", "megvolt-ampere reactive", "megavolt-amperes reactive"},
            {Energy::kgfm(), "energy_kgfm", QStringLiteral("kgf\u00B7m"), QStringLiteral("kgf\u00B7m"),
             "kilogram-force-metre", "kilogram-force-metres"},
            {Energy::varh(), "energy_varh", QStringLiteral("var\u22C5h"), QStringLiteral("var\u22C5h"),
             "volt-ampere reactive-hour", "volt-ampere reactive-hours"},
            {Temperature::degreeC(), "temp_degreeC", QStringLiteral("\u00B0C"), "C", "degree Celsius",
             "degrees Celsius"},
            {Force::tf(), "force_tf", "tf", "tf", "tonne-force", "tonns-force"},
            {Time::s(), "time_sec", "s", "s", "second", "seconds"},
            {Time::month(), "time_month", "M", "M", "month", "months"},
            {Frequency::kHz(), "freq_khz", "kHz", "kHz", "kiloherz", "kiloherz"},
            {RotationalSpeed::rpm(), "freq_rpm", "rpm", "rpm", "revolutions per minute", "revolutions per minute"},
            {Displacement::inch(), "disp_inch", QStringLiteral("\u2033"), QStringLiteral("\u2033"), "inch", "inches"},
            {Velocity::inch_s(), "velocity_inch_s", "in/s", "in/s", "inch per second", "inch per second"},
            {Mass::ug(), "mass_ug", QStringLiteral("\u00B5g"), QStringLiteral("\u00B5g"), "microgram", "micrograms"},
            {Mass::t(), "mass_t", "t", "t", "tonne", "tonns"},
            {Pressure::mbar(), "pres_mbar", "mbar", "mbar", "milibar", "milibars"},
            {Pressure::mmwg(), "pres_mmwg", "mmwg", "mmwg", "millimetre of water", "millimeters, water gauge"},
            {PressureImpulse::kgf_cm2_ms(), "press_impulse_kgf_cm2_ms", QStringLiteral("kgf/cm\u00B2\u00B7ms"),
             QStringLiteral("kgf/cm^2\u00B7ms"), "kilogram-force per square centimeter-millisecond",
             "kilogram-force per square centimeter-milliseconds"},
            {MassFlowRate::t_h(), "massflowrate_t_h", "t/h", "t/h", "tonne per hour", "tonns per hour"},
            {Area::inch2(), "area_inch2", QStringLiteral("\u2033\u00B2"), QStringLiteral("\u2033^2"), "square inch",
             "square inches"},
            {Volume::m3(), "volume_m3", QStringLiteral("m\u00B3"), "m^3", "cubic metre", "cubic metres"},
            {Angle::degree(), "angle_degree", QStringLiteral("\u00B0"), "", "degree", "degrees"},
            {Relative::ratio(), "rel_ratio", "", "", "ratio", "ratio"},
            {Discrete::logicalLevel(), "discrete_log_lvl", "", "", "logical level", "logical level"},
            {Information::kbyte(), "inform_kbyte", "kB", "kB", "kilobyte", "kilobytes"},
            {Information::Gbit(), "inform_Gbit", "Gbit", "Gbit", "gigabit", "gigabits"},
            {InformationSpeed::Mword_s(), "informspeed_Mword_s", "Mwords/s", "Mwords/s", "megaword per second",
             "megawords per second"},
            {Special::unitless(), "unitless", "", "", "Unitless", "Unitless"},
            {Special::unknown(), "unknown", "", "", "Unknown", "Unknown"},
        };
        for (const Row &r : rows)
            QTest::newRow(qPrintable(r.id)) << &r.unit << r.id << r.symbol << r.ascii << r.name << r.plural;
    }
    void texts()
    {
        QFETCH(const Unit *, unit);
        QFETCH(QString, id);
        QFETCH(QString, symbol);
        QFETCH(QString, ascii);
        QFETCH(QString, name);
        QFETCH(QString, plural);
        QCOMPARE(unit->id(), id);
        QCOMPARE(unit->symbol(), symbol);
        QCOMPARE(unit->asciiSymbol(), ascii);
        QCOMPARE(unit->name(), name);
        QCOMPARE(unit->pluralName(), plural);
        // For a unit the display name is the singular name, not the symbol or the plural.
        QCOMPARE(unit->displayName(), name);
    }

    void prefixedUnit()
    {
        // A prefixed unit is built from a prefix and another unit, and its factor is the product
        // of both: 1000 * 8 bits = 8000.
        const auto *kB = dynamic_cast<const UnitPrefix *>(&Information::kbyte());
        // The cast gives null for any other kind of unit, so this check has to come before the
        // pointer is used.
        QVERIFY(kB);
        QCOMPARE(&kB->unit(), &Information::byte());
        QCOMPARE(kB->prefixSymbol(), QStringLiteral("k"));
        QCOMPARE(kB->prefixName(), QStringLiteral("kilo"));
        QCOMPARE(kB->multiplier(), 8000.0);
        QCOMPARE(kB->offset(), 0.0);
        QVERIFY(!dynamic_cast<const UnitPrefix *>(&Information::byte()));
        // The kiloohm is a plain unit with texts of its own, so a "kilo" in the name does not
        // imply a UnitPrefix.
        QVERIFY(!dynamic_cast<const UnitPrefix *>(&Resistance::kohm()));
    }

    // Texts are translated on each call, in one context, with the disambiguations keeping "M" and "m" apart.
    void translation()
    {
        class Translator : public QTranslator
        {
        public:
            QString translate(const char *context, const char *sourceText, const char *disambiguation,
                              int) const override
            {
                // A null string means "no translation", and Qt then falls back to the source text.
                // Texts looked up in a different context would thus stay untranslated and fail the
                // checks below.
                if (qstrcmp(context, "Acq::Units::Groups") != 0)
                    return QString();
                // The key joins source text and disambiguation, with nothing after the bar when
                // there is none. An absent key gives a null string, hence again the source text.
                return texts.value(QString::fromUtf8(sourceText) + QLatin1Char('|') +
                                   QString::fromUtf8(disambiguation ? disambiguation : ""));
            }
            // A QTranslator without a loaded file counts as empty, and installTranslator() returns
            // false for an empty one, which would fail the check below.
            bool isEmpty() const override { return false; }
            QHash<QString, QString> texts;
        };
        Translator tr;
        // Prefix and unit are translated separately and then joined: "M|mega" and "B|" give "Mg" +
        // "b" = "Mgb", while "M|month" gives "mon". No entry exists for the millimetre symbol.
        tr.texts = {{"M|mega", "Mg"},   {"M|month", "mon"}, {"m|metre", "mt"},        {"B|", "b"}, {"k|", "K"},
                    {"byte|", "octet"}, {"kilo|", "kilo-"}, {"Voltage|", "Spannung"}, {"V|", "W"}, {"volt|", "Volt"}};
        QVERIFY(QCoreApplication::installTranslator(&tr));
        // Texts are collected while the translator is installed and compared after its removal,
        // because a failing QCOMPARE returns at once and would skip the removal.
        const QString month = Time::month().symbol();
        const QString megabyte = Information::Mbyte().symbol();
        const QString metre = Displacement::m().symbol();
        const QString kilobyte = Information::kbyte().name();
        const QString kB = Information::kbyte().symbol();
        const QString group = Voltage::instance().displayName();
        const QString volt = Voltage::V().displayName();
        const QString mm = Displacement::mm().symbol();
        const QString id = Voltage::V().id();
        QCoreApplication::removeTranslator(&tr);

        QCOMPARE(month, QStringLiteral("mon"));
        QCOMPARE(megabyte, QStringLiteral("Mgb"));
        QCOMPARE(metre, QStringLiteral("mt"));
        QCOMPARE(kilobyte, QStringLiteral("kilo-octet"));
        QCOMPARE(kB, QStringLiteral("Kb"));
        QCOMPARE(group, QStringLiteral("Spannung"));
        QCOMPARE(volt, QStringLiteral("Volt"));
        // The symbol "mm" is one text of its own and not a prefix joined to the metre; otherwise
        // the translated "mt" would show up in it.
        QCOMPARE(mm, QStringLiteral("mm"));
        // The id ignores the entry for "V". Saved JSON depends on this, since an id written under
        // one language must load under another.
        QCOMPARE(id, QStringLiteral("voltage_V"));

        // Back in the source language once the translator is gone.
        QCOMPARE(Time::month().symbol(), QStringLiteral("M"));
        QCOMPARE(Information::Mbyte().symbol(), QStringLiteral("MB"));
        QCOMPARE(Voltage::instance().displayName(), QStringLiteral("Voltage"));
    }
};

// The classes with Q_OBJECT are defined in this source file, so the moc output has to be included
// after them.
AXW_TEST_CLASS(TestUnitTexts)
#include "tst_units.moc"
