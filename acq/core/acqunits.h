/*
 * Gives units names that are checked at compile time, and gives the same units as lists to code
 * that does not know them in advance. A caller that knows its unit takes a const reference from a
 * static accessor. A caller that does not, such as UnitsStorage, goes from group instances through
 * the virtual units(). Nothing here links the two routes: a new accessor must also be returned by
 * units() of its group, and a new group must be listed in UnitsStorage, or loadUnit cannot find
 * the id. The references and pointers pass no ownership, so callers must not delete what they
 * receive.
 */
#ifndef ACQUNITS_H
#define ACQUNITS_H

#include "acq/core/acqunit.h"

// The catalogue of unit groups and units. Each group is a singleton reached through instance(); each unit is a
// singleton reached through a static accessor of its group, e.g. Acq::Units::Voltage::mV().
namespace Acq {
namespace Units {

// Declares what every group has in common. The argument must be the name of the enclosing class,
// because it also forms the constructor's name. That constructor is private, so outside code
// cannot default-construct a group and has to go through instance(). The three overrides are what
// generic code sees through a UnitGroup pointer. The macro is undefined again at the end of the
// header, so it cannot leak into files that include it.
#define ACQ_UNIT_GROUP_MEMBERS(Group)                                                                                  \
public:                                                                                                                \
    static const Group &instance();                                                                                    \
    QString id() const override;                                                                                       \
    QString displayName() const override;                                                                              \
    QList<const Acq::Unit *> units() const override;                                                                   \
                                                                                                                       \
private:                                                                                                               \
    Group() = default;                                                                                                 \
                                                                                                                       \
public:

// First in UnitsStorage::groups(), so loadUnit tries these ids before those of the other groups,
// and valueUnits() puts these units right after Special::unitless.
class Voltage final : public Acq::UnitGroup
{
    // Takes no semicolon: the expansion ends with "public:", which is also what makes the
    // accessors below it callable from outside the class.
    ACQ_UNIT_GROUP_MEMBERS(Voltage)
    static const Acq::Unit &V();
    static const Acq::Unit &mV();
    static const Acq::Unit &uV();
    static const Acq::Unit &kV();
};

// Has the same shape as Voltage, but is a separate type, so an accessor is always qualified by its
// group and names cannot clash between groups.
class Current final : public Acq::UnitGroup
{
    ACQ_UNIT_GROUP_MEMBERS(Current)
    static const Acq::Unit &A();
    static const Acq::Unit &mA();
    static const Acq::Unit &uA();
    static const Acq::Unit &kA();
};

// Accessor names differ by case alone here: mohm() and Mohm() are two functions returning two
// units, and a slip between them still compiles.
class Resistance final : public Acq::UnitGroup
{
    ACQ_UNIT_GROUP_MEMBERS(Resistance)
    static const Acq::Unit &ohm();
    static const Acq::Unit &kohm();
    static const Acq::Unit &Mohm();
    static const Acq::Unit &Gohm();
    static const Acq::Unit &mohm();
    static const Acq::Unit &uohm();
};

// Holds the va and var families beside the others in one group, so a list built from units() can
// offer them together. Code that must keep them apart has to select by unit, not by group.
class Power final : public Acq::UnitGroup
{
    ACQ_UNIT_GROUP_MEMBERS(Power)
    static const Acq::Unit &W();
    static const Acq::Unit &kW();
    static const Acq::Unit &MW();
    static const Acq::Unit &kgf_m_s();
    static const Acq::Unit &eg_s();
    static const Acq::Unit &cal_s();
    static const Acq::Unit &kcal_s();
    static const Acq::Unit &va();
    static const Acq::Unit &kva();
    static const Acq::Unit &Mva();
    static const Acq::Unit &var();
    static const Acq::Unit &kvar();
    static const Acq::Unit &Mvar();
};

// A small group; its size does not matter to UnitsStorage, which appends whatever units() returns.
class ElectricCharge final : public Acq::UnitGroup
{
    ACQ_UNIT_GROUP_MEMBERS(ElectricCharge)
    static const Acq::Unit &C();
    static const Acq::Unit &pC();
};

// The scales differ in their zero point as well as in step: 0 degreeC is 32 degreeF and 100
// degreeC is 212 degreeF. A factor alone therefore cannot convert a reading, while a difference of
// 100 degreeC is a difference of 180 degreeF.
class Temperature final : public Acq::UnitGroup
{
    ACQ_UNIT_GROUP_MEMBERS(Temperature)
    static const Acq::Unit &K();
    static const Acq::Unit &degreeC();
    static const Acq::Unit &degreeF();
};

// Units of this group reappear inside names such as Pressure::kgf_cm2, but only as part of the
// name; no declaration links the two.
class Force final : public Acq::UnitGroup
{
    ACQ_UNIT_GROUP_MEMBERS(Force)
    static const Acq::Unit &N();
    static const Acq::Unit &kN();
    static const Acq::Unit &kgf();
    static const Acq::Unit &gf();
    static const Acq::Unit &tf();
};

// Mirrors Power in keeping the vah and varh families in the same group as Wh-style units, so the
// advice on selecting by unit applies here too.
class Energy final : public Acq::UnitGroup
{
    ACQ_UNIT_GROUP_MEMBERS(Energy)
    static const Acq::Unit &J();
    static const Acq::Unit &kJ();
    static const Acq::Unit &kgfm();
    static const Acq::Unit &erg();
    static const Acq::Unit &cal();
    static const Acq::Unit &kcal();
    static const Acq::Unit &Wh();
    static const Acq::Unit &kWh();
    static const Acq::Unit &MWh();
    static const Acq::Unit &vah();
    static const Acq::Unit &kvah();
    static const Acq::Unit &Mvah();
    static const Acq::Unit &varh();
    static const Acq::Unit &kvarh();
    static const Acq::Unit &Mvarh();
};

// Longer units are spelled out, as in minute() and hour(). Compound groups use the same "_minute"
// suffix but shorten the hour to "_h", as in MassFlowRate::kg_h.
class Time final : public Acq::UnitGroup
{
    ACQ_UNIT_GROUP_MEMBERS(Time)
    static const Acq::Unit &s();
    static const Acq::Unit &ms();
    static const Acq::Unit &us();
    static const Acq::Unit &ns();
    static const Acq::Unit &minute();
    static const Acq::Unit &hour();
    static const Acq::Unit &day();
    static const Acq::Unit &week();
    static const Acq::Unit &month();
    static const Acq::Unit &year();
};

// Separate from RotationalSpeed, so a unit per second here and a revolution per second there are
// reached through different groups.
class Frequency final : public Acq::UnitGroup
{
    ACQ_UNIT_GROUP_MEMBERS(Frequency)
    static const Acq::Unit &Hz();
    static const Acq::Unit &kHz();
    static const Acq::Unit &MHz();
};

// For checking factors: 1 rps is 60 rpm, and one revolution is 2 pi radians, so 60 rpm is about
// 6.283 rad_s.
class RotationalSpeed final : public Acq::UnitGroup
{
    ACQ_UNIT_GROUP_MEMBERS(RotationalSpeed)
    static const Acq::Unit &rpm();
    static const Acq::Unit &rps();
    static const Acq::Unit &rad_s();
};

// The inch is defined as exactly 2.54 centimetres; inch_s in Velocity and inch2 in Area rest on
// the same figure.
class Displacement final : public Acq::UnitGroup
{
    ACQ_UNIT_GROUP_MEMBERS(Displacement)
    static const Acq::Unit &m();
    static const Acq::Unit &cm();
    static const Acq::Unit &mm();
    static const Acq::Unit &um();
    static const Acq::Unit &nm();
    static const Acq::Unit &km();
    static const Acq::Unit &inch();
};

// For checking factors: 1 m_s is 3.6 km_h, so 10 m_s is 36 km_h.
class Velocity final : public Acq::UnitGroup
{
    ACQ_UNIT_GROUP_MEMBERS(Velocity)
    static const Acq::Unit &m_s();
    static const Acq::Unit &cm_s();
    static const Acq::Unit &mm_s();
    static const Acq::Unit &um_s();
    static const Acq::Unit &inch_s();
    static const Acq::Unit &km_h();
};

// Mass also has an accessor called g(). The class name separates them in code, but loadUnit
// compares ids alone and takes the first match, and this group comes before Mass in groups(). Ids
// must therefore be unique across the whole catalogue, not just within a group.
class Acceleration final : public Acq::UnitGroup
{
    ACQ_UNIT_GROUP_MEMBERS(Acceleration)
    static const Acq::Unit &m_s2();
    static const Acq::Unit &mm_s2();
    static const Acq::Unit &g();
};

// Comes after Acceleration in the lookup order, so an id shared by both groups would never resolve
// to a unit of this one.
class Mass final : public Acq::UnitGroup
{
    ACQ_UNIT_GROUP_MEMBERS(Mass)
    static const Acq::Unit &g();
    static const Acq::Unit &mg();
    static const Acq::Unit &ug();
    static const Acq::Unit &kg();
    static const Acq::Unit &t();
};

// The largest group of plain quantities apart from PressureImpulse, with 17 accessors. Several
// names differ by a single letter, such as psi, psia and psig, so check the exact accessor when
// editing.
class Pressure final : public Acq::UnitGroup
{
    ACQ_UNIT_GROUP_MEMBERS(Pressure)
    static const Acq::Unit &Pa();
    static const Acq::Unit &hPa();
    static const Acq::Unit &kPa();
    static const Acq::Unit &MPa();
    static const Acq::Unit &bar();
    static const Acq::Unit &mbar();
    static const Acq::Unit &at();
    static const Acq::Unit &ata();
    static const Acq::Unit &atg();
    static const Acq::Unit &atm();
    static const Acq::Unit &kgf_cm2();
    static const Acq::Unit &kgf_m2();
    static const Acq::Unit &psi();
    static const Acq::Unit &psia();
    static const Acq::Unit &psig();
    static const Acq::Unit &mmHg();
    static const Acq::Unit &mmwg();
};

// Crosses eight pressure units with three time units, giving 24 accessors. Only some units of
// Pressure take part: there is no kPa or psi form, for example. A new pressure unit here needs its
// _s, _ms and _minute forms to keep the pattern.
class PressureImpulse final : public Acq::UnitGroup
{
    ACQ_UNIT_GROUP_MEMBERS(PressureImpulse)
    static const Acq::Unit &Pa_s();
    static const Acq::Unit &Pa_ms();
    static const Acq::Unit &Pa_minute();
    static const Acq::Unit &bar_s();
    static const Acq::Unit &bar_ms();
    static const Acq::Unit &bar_minute();
    static const Acq::Unit &at_s();
    static const Acq::Unit &at_ms();
    static const Acq::Unit &at_minute();
    static const Acq::Unit &ata_s();
    static const Acq::Unit &ata_ms();
    static const Acq::Unit &ata_minute();
    static const Acq::Unit &atg_s();
    static const Acq::Unit &atg_ms();
    static const Acq::Unit &atg_minute();
    static const Acq::Unit &atm_s();
    static const Acq::Unit &atm_ms();
    static const Acq::Unit &atm_minute();
    static const Acq::Unit &mmHg_s();
    static const Acq::Unit &mmHg_ms();
    static const Acq::Unit &mmHg_minute();
    static const Acq::Unit &kgf_cm2_s();
    static const Acq::Unit &kgf_cm2_ms();
    static const Acq::Unit &kgf_cm2_minute();
};

// For checking factors: 1 kg_s is 60 kg_minute or 3600 kg_h.
class MassFlowRate final : public Acq::UnitGroup
{
    ACQ_UNIT_GROUP_MEMBERS(MassFlowRate)
    static const Acq::Unit &g_s();
    static const Acq::Unit &mg_s();
    static const Acq::Unit &kg_s();
    static const Acq::Unit &kg_minute();
    static const Acq::Unit &kg_h();
    static const Acq::Unit &t_s();
    static const Acq::Unit &t_minute();
    static const Acq::Unit &t_h();
};

// For checking factors: 1 m3_h is 1000 l_h, and 1 l_s is 60 l_minute.
class VolumetricFlowRate final : public Acq::UnitGroup
{
    ACQ_UNIT_GROUP_MEMBERS(VolumetricFlowRate)
    static const Acq::Unit &m3_s();
    static const Acq::Unit &m3_minute();
    static const Acq::Unit &m3_h();
    static const Acq::Unit &l_s();
    static const Acq::Unit &l_minute();
    static const Acq::Unit &l_h();
    static const Acq::Unit &ml_s();
};

// Area factors are squares of length factors: 1 inch2 is 2.54 times 2.54, or 6.4516 cm2.
class Area final : public Acq::UnitGroup
{
    ACQ_UNIT_GROUP_MEMBERS(Area)
    static const Acq::Unit &m2();
    static const Acq::Unit &cm2();
    static const Acq::Unit &mm2();
    static const Acq::Unit &inch2();
};

// Volume factors are cubes of length factors: 1 cm3 is 10 times 10 times 10, or 1000 mm3.
class Volume final : public Acq::UnitGroup
{
    ACQ_UNIT_GROUP_MEMBERS(Volume)
    static const Acq::Unit &m3();
    static const Acq::Unit &cm3();
    static const Acq::Unit &mm3();
    static const Acq::Unit &l();
    static const Acq::Unit &ml();
};

// Numerator and denominator scale in opposite directions, which makes factors easy to invert: 1
// g_cm3 is 1000 kg_m3 and also 1000 mg_cm3.
class Density final : public Acq::UnitGroup
{
    ACQ_UNIT_GROUP_MEMBERS(Density)
    static const Acq::Unit &g_m3();
    static const Acq::Unit &kg_m3();
    static const Acq::Unit &g_cm3();
    static const Acq::Unit &mg_cm3();
    static const Acq::Unit &g_l();
};

// For checking factors: 180 degree is pi rad, so 1 rad is about 57.3 degree.
class Angle final : public Acq::UnitGroup
{
    ACQ_UNIT_GROUP_MEMBERS(Angle)
    static const Acq::Unit &degree();
    static const Acq::Unit &rad();
};

// A ratio of 0.25 is a percentage of 25, so a value moved between the two without conversion is
// off by 100.
class Relative final : public Acq::UnitGroup
{
    ACQ_UNIT_GROUP_MEMBERS(Relative)
    static const Acq::Unit &ratio();
    static const Acq::Unit &percentage();
    static const Acq::Unit &db();
};

// Last in groups(), so its units close the list from valueUnits().
class RelativeDeformation final : public Acq::UnitGroup
{
    ACQ_UNIT_GROUP_MEMBERS(RelativeDeformation)
    static const Acq::Unit &m_m();
    static const Acq::Unit &mm_m();
    static const Acq::Unit &um_m();
};

// The first group that only allGroups() holds: loadUnit can find its unit, but valueUnits() leaves
// it out.
class Discrete final : public Acq::UnitGroup
{
    ACQ_UNIT_GROUP_MEMBERS(Discrete)
    static const Acq::Unit &logicalLevel();
};

// Like Discrete, outside groups(), so its unit is not offered among the value units.
class Digital final : public Acq::UnitGroup
{
    ACQ_UNIT_GROUP_MEMBERS(Digital)
    static const Acq::Unit &codes();
};

// Bit and byte units share the group; 1 byte is 8 bit, so mixing the two families without
// conversion is off by 8.
class Information final : public Acq::UnitGroup
{
    ACQ_UNIT_GROUP_MEMBERS(Information)
    static const Acq::Unit &bit();
    static const Acq::Unit &kbit();
    static const Acq::Unit &Mbit();
    static const Acq::Unit &Gbit();
    static const Acq::Unit &byte();
    static const Acq::Unit &kbyte();
    static const Acq::Unit &Mbyte();
    static const Acq::Unit &Gbyte();
};

// Words appear here but not in Information, and the per-hour forms exist for bytes only.
class InformationSpeed final : public Acq::UnitGroup
{
    ACQ_UNIT_GROUP_MEMBERS(InformationSpeed)
    static const Acq::Unit &bit_s();
    static const Acq::Unit &kbit_s();
    static const Acq::Unit &Mbit_s();
    static const Acq::Unit &Gbit_s();
    static const Acq::Unit &byte_s();
    static const Acq::Unit &kbyte_s();
    static const Acq::Unit &Mbyte_s();
    static const Acq::Unit &Gbyte_s();
    static const Acq::Unit &word_s();
    static const Acq::Unit &kword_s();
    static const Acq::Unit &Mword_s();
    static const Acq::Unit &Gword_s();
    static const Acq::Unit &byte_h();
    static const Acq::Unit &kbyte_h();
    static const Acq::Unit &Mbyte_h();
    static const Acq::Unit &Gbyte_h();
};

// Last in allGroups(), yet unitless() comes first in valueUnits(), which adds it by hand because
// this group is not part of groups().
class Special final : public Acq::UnitGroup
{
    ACQ_UNIT_GROUP_MEMBERS(Special)
    static const Acq::Unit &unitless();
    // Stands for a stored id that names no unit; belongs to no group and converts only to itself.
    static const Acq::Unit &unknown();
};

#undef ACQ_UNIT_GROUP_MEMBERS

} // namespace Units
} // namespace Acq

#endif // ACQUNITS_H
