/*
 * Defines measurement units as singletons sorted into groups such as voltage, time and pressure. A
 * group lists its units through units(), and a unit accessor returns a reference to one immutable
 * object, created on first call. A unit joins an id and translated texts with a multiplier and,
 * for two temperatures, an offset towards a base unit, through which units of one kind compare.
 * Groups with a common base share a small parent class naming it; dB, logical level and similar
 * units name themselves. Pressure impulses multiply the factors of other units, and prefixed
 * information units wrap another unit.
 */
#include "acq/core/acqunits.h"

namespace Acq {
namespace Units {

namespace {
// Enters two factors: 1 / (2 * pi) = 0.159155 turns radians per second into hertz, and 180 / pi =
// 57.29578 turns radians into degrees. As a compile-time constant it needs no start-up code, so a
// multiplier that uses it may be read even while other static objects are still being set up.
constexpr double pi = 3.14159265358979323846;

// Unit texts are marked for the translators where they are written; two symbols share their text with another
// symbol ("M" of mega) and carry a disambiguation.
struct DisambiguatedText
{
    // Text in the source language. It is the key for the translation lookup and also what Qt
    // returns when no translation is found. The order of the two fields matters, because
    // QT_TRANSLATE_NOOP3 expands to a braced pair of text and comment that fills them by position.
    const char *source;
    // Passed as second argument of tr() when the symbol is looked up. It has to reach the lookup
    // in the same wording as in the mark, since Qt stores entries by context, text and this
    // disambiguation. Units with a plain symbol pass nullptr in its place.
    const char *comment;
};
// The pair is stored here because QT_TRANSLATE_NOOP3 yields two values in braces, which cannot
// stand where the unit macro expects one string. Time::month() hands .source to the symbol
// argument and .comment to the disambiguation argument, so both must go together if the unit is
// ever redefined.
const DisambiguatedText monthSymbol = QT_TRANSLATE_NOOP3("Acq::Units::Groups", "M", "month");
// Read by Displacement::m(). The disambiguation gives the metre an entry of its own, so a
// translator can change this "m" without touching another "m" in the same context. Both pointers
// refer to string literals and therefore stay valid for the whole run.
const DisambiguatedText metreSymbol = QT_TRANSLATE_NOOP3("Acq::Units::Groups", "m", "metre");

// Bases of the units of one group; they supply the group's base unit.
class VoltageUnit : public Acq::Unit
{
public:
    // Declared here and defined further down beside the Voltage group. The class has to be
    // complete before the unit macros are expanded, because the Impl class inside each voltage
    // accessor derives from it. The reference returned belongs to a static object, so a caller may
    // keep it but must not delete it.
    const Acq::Unit &baseUnit() const override;
};

// Parent of the Impl classes that ACQ_DEFINE_UNIT creates inside the accessors of Current. Impl is
// final and adds id, texts and multiplier, so this level holds just what the group's units have in
// common.
class CurrentUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

// Sits in an unnamed namespace, so other source files cannot name it. Callers get a resistance
// unit as const Unit &, which means this class can be renamed or extended without a change on
// their side.
class ResistanceUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

// Shared by watts, volt-amperes and vars. Active, apparent and reactive power therefore report the
// same base, and nothing at this level keeps the three kinds apart.
class PowerUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

// Adds no data members. What a charge unit answers comes from literals compiled into the virtual
// methods of its Impl class, so there is no state to initialise or to protect between threads.
class ElectricChargeUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

// Supplies the reference unit and nothing about zero points. The shift of °C and °F is added unit
// by unit, through an offset() override in the EXTRA argument of the macro, while K keeps the
// offset that Acq::Unit gives it.
class TemperatureUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

// Covers newtons as well as the gravity-based units kgf, gf and tf. Since they answer with one
// base, a factor for a new unit has to be stated in newtons and not in kilograms-force.
class ForceUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

// Mechanical, thermal and electrical energy units derive from this one parent, so the factors of
// ergs, calories, watt-hours and var-hours are stated against the same reference, the joule.
class EnergyUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

// The factors of this group are also read outside it: PressureImpulse multiplies a pressure by
// Time::s(), Time::ms() or Time::minute(). Choosing another base for time would rescale those
// units too.
class TimeUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

// Parent of Hz, kHz and MHz. Rotational speeds have a separate parent although it answers with the
// same hertz object, so an override added here would not reach rpm or rad/s.
class FrequencyUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

// Differs from the other parents in this namespace in that the base it names belongs to another
// group. Code must not assume that the base of a unit is found among the units of its own group.
class RotationalSpeedUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

// Areas and volumes neither derive from this class nor compute their factors from it; theirs are
// literals. If the length base were changed, those groups would have to be adapted by hand.
class DisplacementUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

// Velocity factors are written as numbers and not as quotients of Displacement and Time
// multipliers, in contrast to the pressure impulses. A change to a length or time unit does not
// carry over to this group by itself.
class VelocityUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

// Parent of m/s², mm/s² and g. An accessor called g exists in Mass too, but the two are static
// methods of separate classes with separate objects, and their ids accel_g and mass_g keep them
// apart wherever units are looked up by id.
class AccelerationUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

// Names the gram as reference, which is also the mass part of the bases for mass flow and density.
// The three have to agree, so that density times volume, both in base units, gives a mass in base
// units with no extra factor.
class MassUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

// Units labelled absolute and gauge derive from it alongside the plain ones, so they share one
// base, the pascal. The label is part of the unit's id and texts and does not show in baseUnit().
class PressureUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

// Parent of units whose multiplier is not a literal but a product of two others, one taken from
// Pressure and one from Time. The base named here has to be the unit for which both factors are
// 1.0.
class PressureImpulseUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

// A value in base units counts grams per second and not kilograms: 1 kg/s is 1000 in the base.
// This follows the Mass group, so flow times seconds gives grams, the base of Mass.
class MassFlowRateUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

// Litre and cubic-metre rates share this parent, so litres do not form a family with a base of
// their own. One litre per second is 0.001 in the base.
class VolumetricFlowRateUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

// Parent of the squared length units. A factor for a new area unit has to be the square of the
// length factor, not the length factor itself, because the base is a whole square metre.
class AreaUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

// Cubic units and litres answer with one base, so two units with different symbols can have the
// same size: cm³ and ml are both 1e-6 of it. Equal multipliers therefore do not mean the same
// unit.
class VolumeUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

// Both parts of a density vary within the group, the mass (mg, g, kg) and the volume (m³, cm³,
// litre). The two scales are folded into one multiplier, mass factor divided by volume factor.
class DensityUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

// The reference is the degree and not the radian. Code that feeds a base value into std::sin or
// std::cos has to convert it to radians first, since those functions expect radians.
class AngleUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

// Its name is shorter than that of the group it serves, RelativeDeformation, whose units pass this
// class as the Base argument. It keeps strain ratios apart from the Relative group, which has a
// base object of its own.
class RelDeformationUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

// Direct parent of bit and byte. The prefixed units, such as kbit or Mbyte, derive from classes in
// UnitPrefixes instead and expose the unit they scale through unit(), so an override added here
// would not apply to them.
class InformationUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

// Direct parent of bit_s, byte_s, word_s and byte_h. The kilo, Mega and Giga variants of these
// four wrap them through unit() and do not inherit from this class.
class InformationSpeedUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};
} // namespace

// A group singleton with its id, display name and the fixed list of its units, built once.
#define ACQ_DEFINE_UNIT_GROUP(Group, idText, nameText, ...)                                                            \
    const Group &Group::instance()                                                                                     \
    {                                                                                                                  \
        static const Group group;                                                                                      \
        return group;                                                                                                  \
    }                                                                                                                  \
    QString Group::id() const                                                                                          \
    {                                                                                                                  \
        return QStringLiteral(idText);                                                                                 \
    }                                                                                                                  \
    QString Group::displayName() const                                                                                 \
    {                                                                                                                  \
        return tr(nameText);                                                                                           \
    }                                                                                                                  \
    QList<const Unit *> Group::units() const                                                                           \
    {                                                                                                                  \
        static const QList<const Unit *> list{__VA_ARGS__};                                                            \
        return list;                                                                                                   \
    }

// A unit singleton. A null asciiText or pluralText means "same as the symbol" / "same as the name";
// mulExpr is evaluated at each call; EXTRA holds further overrides (offset, base unit).
#define ACQ_DEFINE_UNIT(Group, accessor, Base, idText, symbolText, symbolDisambiguation, asciiText, nameText,          \
                        pluralText, mulExpr, EXTRA)                                                                    \
    const Unit &Group::accessor()                                                                                      \
    {                                                                                                                  \
        class Impl final : public Base                                                                                 \
        {                                                                                                              \
        public:                                                                                                        \
            QString id() const override { return QStringLiteral(idText); }                                             \
            QString symbol() const override { return tr(symbolText, symbolDisambiguation); }                           \
            QString name() const override { return tr(nameText); }                                                     \
            QString pluralName() const override                                                                        \
            {                                                                                                          \
                const char *text = pluralText;                                                                         \
                return text ? tr(text) : name();                                                                       \
            }                                                                                                          \
            QString asciiSymbol() const override                                                                       \
            {                                                                                                          \
                const char *text = asciiText;                                                                          \
                return text ? tr(text) : symbol();                                                                     \
            }                                                                                                          \
            double multiplier() const override { return mulExpr; }                                                     \
            EXTRA                                                                                                      \
        };                                                                                                             \
        static const Impl instance{};                                                                                  \
        return instance;                                                                                               \
    }

// A decimal prefix applied to another unit of the same group.
#define ACQ_DEFINE_PREFIXED_UNIT(Group, accessor, Prefix, idText, unprefixed)                                          \
    const Unit &Group::accessor()                                                                                      \
    {                                                                                                                  \
        class Impl final : public UnitPrefixes::Prefix                                                                 \
        {                                                                                                              \
        public:                                                                                                        \
            QString id() const override { return QStringLiteral(idText); }                                             \
            const Unit &unit() const override { return unprefixed; }                                                   \
        };                                                                                                             \
        static const Impl instance{};                                                                                  \
        return instance;                                                                                               \
    }

// Voltage

const Unit &VoltageUnit::baseUnit() const
{
    // Goes through the accessor and not through a stored pointer, so the volt object is created on
    // demand whichever voltage unit is asked first. Asked of the volt itself, it returns that same
    // object, which lets a caller recognise a base unit by comparing addresses.
    return Voltage::V();
}

// units() builds its list on the first call, and each &X() in it creates that unit if needed;
// later calls return the same pointers in the same order. They refer to function-local statics, so
// a caller must not delete them. A unit with an accessor but no entry here can be reached by name
// but not found through the list, so adding one takes both steps. By the factors, 3300 mV is 3300
// * 0.001 = 3.3 V. The microvolt gives its own ASCII text, while a nullptr makes asciiSymbol()
// fall back to symbol().
ACQ_DEFINE_UNIT_GROUP(Voltage, "unitgroup_voltage", QT_TRANSLATE_NOOP("Acq::Units::Groups", "Voltage"), &V(), &mV(),
                      &uV(), &kV())

ACQ_DEFINE_UNIT(Voltage, V, VoltageUnit, "voltage_V", QT_TRANSLATE_NOOP("Acq::Units::Groups", "V"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "volt"), QT_TRANSLATE_NOOP("Acq::Units::Groups", "volts"),
                1.0, )

ACQ_DEFINE_UNIT(Voltage, mV, VoltageUnit, "voltage_mV", QT_TRANSLATE_NOOP("Acq::Units::Groups", "mV"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "millivolt"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "millivolts"), 0.001, )

ACQ_DEFINE_UNIT(Voltage, uV, VoltageUnit, "voltage_uV", QT_TRANSLATE_NOOP("Acq::Units::Groups", "µV"), nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "uV"), QT_TRANSLATE_NOOP("Acq::Units::Groups", "microvolt"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "microvolts"), 1e-6, )

ACQ_DEFINE_UNIT(Voltage, kV, VoltageUnit, "voltage_kV", QT_TRANSLATE_NOOP("Acq::Units::Groups", "kV"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilovolt"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilovolts"), 1000.0, )

// Current

const Unit &CurrentUnit::baseUnit() const
{
    // A conversion can pass through this unit in two steps. For 250 mA in kA, 250 * 0.001 gives
    // 0.25 A, and 0.25 / 1000 gives 0.00025 kA.
    return Current::A();
}

// The comma before the closing parenthesis of the definitions below passes an empty EXTRA argument
// and has to stay, because the macro takes a fixed number of arguments. The ids begin with cur_
// although the group id says current; they are untranslated keys, so data stored with an id would
// no longer match after a rename. Factors are relative to the ampere: 0.02 kA is 20 A, or 20 /
// 0.001 = 20000 mA.
ACQ_DEFINE_UNIT_GROUP(Current, "unitgroup_current", QT_TRANSLATE_NOOP("Acq::Units::Groups", "Current"), &A(), &mA(),
                      &uA(), &kA())

ACQ_DEFINE_UNIT(Current, A, CurrentUnit, "cur_A", QT_TRANSLATE_NOOP("Acq::Units::Groups", "A"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "ampere"), QT_TRANSLATE_NOOP("Acq::Units::Groups", "amperes"),
                1.0, )

ACQ_DEFINE_UNIT(Current, mA, CurrentUnit, "cur_mA", QT_TRANSLATE_NOOP("Acq::Units::Groups", "mA"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "milliampere"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "milliamperes"), 0.001, )

ACQ_DEFINE_UNIT(Current, uA, CurrentUnit, "cur_uA", QT_TRANSLATE_NOOP("Acq::Units::Groups", "µA"), nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "uA"), QT_TRANSLATE_NOOP("Acq::Units::Groups", "microampere"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "microamperes"), 1e-6, )

ACQ_DEFINE_UNIT(Current, kA, CurrentUnit, "cur_kA", QT_TRANSLATE_NOOP("Acq::Units::Groups", "kA"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kiloampere"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kiloamperes"), 1000.0, )

// Resistance

const Unit &ResistanceUnit::baseUnit() const
{
    // The unit named here has to be the one whose multiplier is 1.0. If it were kohm() while the
    // factors stayed as they are, a value scaled by its multiplier would be labelled a thousand
    // times too large.
    return Resistance::ohm();
}

// Case carries meaning here: Mohm() is 1e6 and mohm() is 0.001, a factor of 1e9 apart, and their
// ids differ in the same single letter. Ids must therefore be compared with case. The symbols
// contain Ω, so each unit of the group supplies an ASCII text such as kOhm for output that cannot
// show the sign. As an example, 4.7 kohm is 4700 ohm, or 0.0047 Mohm.
ACQ_DEFINE_UNIT_GROUP(Resistance, "unitgroup_resistance", QT_TRANSLATE_NOOP("Acq::Units::Groups", "Resistance"), &ohm(),
                      &kohm(), &Mohm(), &Gohm(), &mohm(), &uohm())

ACQ_DEFINE_UNIT(Resistance, ohm, ResistanceUnit, "resistance_ohm", QT_TRANSLATE_NOOP("Acq::Units::Groups", "Ω"),
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "Ohm"), QT_TRANSLATE_NOOP("Acq::Units::Groups", "ohm"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "ohms"), 1.0, )

ACQ_DEFINE_UNIT(Resistance, kohm, ResistanceUnit, "resistance_kohm", QT_TRANSLATE_NOOP("Acq::Units::Groups", "kΩ"),
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "kOhm"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kiloohm"), QT_TRANSLATE_NOOP("Acq::Units::Groups", "kiloohms"),
                1000.0, )

ACQ_DEFINE_UNIT(Resistance, Mohm, ResistanceUnit, "resistance_Mohm", QT_TRANSLATE_NOOP("Acq::Units::Groups", "MΩ"),
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "MOhm"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "megaohm"), QT_TRANSLATE_NOOP("Acq::Units::Groups", "megaohms"),
                1e6, )

ACQ_DEFINE_UNIT(Resistance, Gohm, ResistanceUnit, "resistance_Gohm", QT_TRANSLATE_NOOP("Acq::Units::Groups", "GΩ"),
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "GOhm"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "gigaohm"), QT_TRANSLATE_NOOP("Acq::Units::Groups", "gigaohms"),
                1e9, )

ACQ_DEFINE_UNIT(Resistance, mohm, ResistanceUnit, "resistance_mohm", QT_TRANSLATE_NOOP("Acq::Units::Groups", "mΩ"),
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "mOhm"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "milliohm"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "milliohms"), 0.001, )

ACQ_DEFINE_UNIT(Resistance, uohm, ResistanceUnit, "resistance_uohm", QT_TRANSLATE_NOOP("Acq::Units::Groups", "µΩ"),
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "uOhm"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "microohm"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "microohms"), 1e-6, )

// Power

const Unit &PowerUnit::baseUnit() const
{
    // kVA and kvar resolve to the watt as well, so 5 kVA becomes 5000 in the base, just like 5 kW.
    // Whoever has to show which kind of power was measured must keep the original unit, as the
    // base does not tell.
    return Power::W();
}

// The volt-ampere and var units repeat the factors of the watt units (1.0, 1000.0, 1e6), so
// conversion between the three kinds is numerically neutral. The calorie units use 4.1868 J per
// calorie, the same literal as Energy::cal(); the two are not linked, so they have to be changed
// together or power times time would disagree with energy. For kgf⋅m/s the factor is standard
// gravity: 75 of them are 75 * 9.80665 = 735.49875 W.
ACQ_DEFINE_UNIT_GROUP(Power, "unitgroup_power", QT_TRANSLATE_NOOP("Acq::Units::Groups", "Power"), &W(), &kW(), &MW(),
                      &kgf_m_s(), &eg_s(), &cal_s(), &kcal_s(), &va(), &kva(), &Mva(), &var(), &kvar(), &Mvar())

ACQ_DEFINE_UNIT(Power, W, PowerUnit, "power_w", QT_TRANSLATE_NOOP("Acq::Units::Groups", "W"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "watt"), QT_TRANSLATE_NOOP("Acq::Units::Groups", "watts"),
                1.0, )

ACQ_DEFINE_UNIT(Power, kW, PowerUnit, "power_kw", QT_TRANSLATE_NOOP("Acq::Units::Groups", "kW"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilowatt"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilowatts"), 1000.0, )

ACQ_DEFINE_UNIT(Power, MW, PowerUnit, "power_Mw", QT_TRANSLATE_NOOP("Acq::Units::Groups", "MW"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "megawatt"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "megawatts"), 1e6, )

ACQ_DEFINE_UNIT(Power, kgf_m_s, PowerUnit, "power_kgf_m_s", QT_TRANSLATE_NOOP("Acq::Units::Groups", "kgf⋅m/s"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilogram-force-metre per second"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilogram-force-metres per second"), 9.80665, )

ACQ_DEFINE_UNIT(Power, eg_s, PowerUnit, "power_eg_s", QT_TRANSLATE_NOOP("Acq::Units::Groups", "erg/s"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "erg per second"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "ergs per second"), 1e-7, )

ACQ_DEFINE_UNIT(Power, cal_s, PowerUnit, "power_cal_s", QT_TRANSLATE_NOOP("Acq::Units::Groups", "cal/s"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "calorie per second"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "calories per second"), 4.1868, )

ACQ_DEFINE_UNIT(Power, kcal_s, PowerUnit, "power_kcal_s", QT_TRANSLATE_NOOP("Acq::Units::Groups", "kcal/s"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilocalorie per second"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilocalories per second"), 4186.8, )

ACQ_DEFINE_UNIT(Power, va, PowerUnit, "power_va", QT_TRANSLATE_NOOP("Acq::Units::Groups", "V⋅A"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "volt-ampere"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "volt-amperes"), 1.0, )

ACQ_DEFINE_UNIT(Power, kva, PowerUnit, "power_kva", QT_TRANSLATE_NOOP("Acq::Units::Groups", "kV⋅A"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilovolt-ampere"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilovolt-amperes"), 1000.0, )

ACQ_DEFINE_UNIT(Power, Mva, PowerUnit, "power_Mva", QT_TRANSLATE_NOOP("Acq::Units::Groups", "MV⋅A"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "megavolt-ampere"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "megavolt-amperes"), 1e6, )

ACQ_DEFINE_UNIT(Power, var, PowerUnit, "power_var", QT_TRANSLATE_NOOP("Acq::Units::Groups", "var"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "volt-ampere reactive"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "volt-amperes reactive"), 1.0, )

ACQ_DEFINE_UNIT(Power, kvar, PowerUnit, "power_kvar", QT_TRANSLATE_NOOP("Acq::Units::Groups", "kvar"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilovolt-ampere reactive"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilovolt-amperes reactive"), 1000.0, )

ACQ_DEFINE_UNIT(Power, Mvar, PowerUnit, "power_Mvar", QT_TRANSLATE_NOOP("Acq::Units::Groups", "Mvar"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "megvolt-ampere reactive"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "megavolt-amperes reactive"), 1e6, )

// ElectricCharge

const Unit &ElectricChargeUnit::baseUnit() const
{
    // The coulomb is far larger than the other unit of the group, so charges given in picocoulombs
    // become tiny base values: 500 pC is 500 * 1e-12 = 5e-10 C. Tolerances for comparing base
    // values have to be chosen with that in mind.
    return ElectricCharge::C();
}

// Converting to picocoulombs divides by 1e-12, so 2e-9 C becomes 2000 pC. The symbol of the
// coulomb, "C", is also the ASCII symbol of the degree Celsius. A unit can therefore not be
// identified by its ASCII symbol alone; its id, here electric_charge_C, tells the two apart.
ACQ_DEFINE_UNIT_GROUP(ElectricCharge, "unitgroup_electric_charge",
                      QT_TRANSLATE_NOOP("Acq::Units::Groups", "Electric Charge"), &C(), &pC())

ACQ_DEFINE_UNIT(ElectricCharge, C, ElectricChargeUnit, "electric_charge_C",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "C"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "coulomb"), QT_TRANSLATE_NOOP("Acq::Units::Groups", "coulombs"),
                1.0, )

ACQ_DEFINE_UNIT(ElectricCharge, pC, ElectricChargeUnit, "electric_charge_pC",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "pC"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "picocoulomb"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "picocoulombs"), 1e-12, )

// Temperature

const Unit &TemperatureUnit::baseUnit() const
{
    // With kelvin as base, a conversion may need an offset as well as a factor. The constants of
    // the group fit base = value * multiplier + offset: 25 °C gives 25 * 1.0 + 273.15 = 298.15 K.
    return Temperature::K();
}

// The offset is the kelvin value at the unit's own zero and is added after scaling. For °F it is
// 273.15 - 32 * 5 / 9 = 255.3722, so 212 °F gives 117.7778 + 255.3722 = 373.15 K. Adding it before
// scaling would need a different constant. A temperature difference takes the multiplier alone: a
// rise of 9 °F is a rise of 5 K. The factor is written 5.0 / 9.0 because the integer division 5 /
// 9 would give 0.
ACQ_DEFINE_UNIT_GROUP(Temperature, "unitgroup_temperature", QT_TRANSLATE_NOOP("Acq::Units::Groups", "Temperature"),
                      &K(), &degreeC(), &degreeF())

ACQ_DEFINE_UNIT(Temperature, K, TemperatureUnit, "temp_K", QT_TRANSLATE_NOOP("Acq::Units::Groups", "K"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "kelvin"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kelvins"), 1.0, )

ACQ_DEFINE_UNIT(
    Temperature, degreeC, TemperatureUnit, "temp_degreeC", QT_TRANSLATE_NOOP("Acq::Units::Groups", "°C"), nullptr,
    QT_TRANSLATE_NOOP("Acq::Units::Groups", "C"), QT_TRANSLATE_NOOP("Acq::Units::Groups", "degree Celsius"),
    QT_TRANSLATE_NOOP("Acq::Units::Groups", "degrees Celsius"), 1.0, double offset() const override { return 273.15; })

ACQ_DEFINE_UNIT(
    Temperature, degreeF, TemperatureUnit, "temp_degreeF", QT_TRANSLATE_NOOP("Acq::Units::Groups", "°F"), nullptr,
    QT_TRANSLATE_NOOP("Acq::Units::Groups", "F"), QT_TRANSLATE_NOOP("Acq::Units::Groups", "degree Fahrenheit"),
    QT_TRANSLATE_NOOP("Acq::Units::Groups", "degrees Fahrenheit"), 5.0 / 9.0,
    double offset() const override { return 255.3722222222222; })

// Force

const Unit &ForceUnit::baseUnit() const
{
    // A load of 2 kgf is 2 * 9.80665 = 19.6133 in this unit. Mass units do not lead here:
    // Mass::kg() has the gram as base, so kg and kgf have no common base, however alike their
    // symbols look.
    return Force::N();
}

// The gravity-based factors are one constant shifted by powers of ten: gf is 0.00980665, kgf
// 9.80665 and tf 9806.65. They are separate literals, so a correction to one has to be repeated in
// the others. The same constant appears for g in Acceleration and for kgf·m in Energy. Going the
// other way, 1 kN is 1000 / 9.80665, about 101.97 kgf.
ACQ_DEFINE_UNIT_GROUP(Force, "unitgroup_force", QT_TRANSLATE_NOOP("Acq::Units::Groups", "Force"), &N(), &kN(), &kgf(),
                      &gf(), &tf())

ACQ_DEFINE_UNIT(Force, N, ForceUnit, "force_N", QT_TRANSLATE_NOOP("Acq::Units::Groups", "N"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "newton"), QT_TRANSLATE_NOOP("Acq::Units::Groups", "newtons"),
                1.0, )

ACQ_DEFINE_UNIT(Force, kN, ForceUnit, "force_kN", QT_TRANSLATE_NOOP("Acq::Units::Groups", "kN"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilonewton"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilonewtons"), 1000.0, )

ACQ_DEFINE_UNIT(Force, kgf, ForceUnit, "force_kgf", QT_TRANSLATE_NOOP("Acq::Units::Groups", "kgf"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilogram-force"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilograms-force"), 9.80665, )

ACQ_DEFINE_UNIT(Force, gf, ForceUnit, "force_gf", QT_TRANSLATE_NOOP("Acq::Units::Groups", "gf"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "gram-force"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "grams-force"), 0.00980665, )

ACQ_DEFINE_UNIT(Force, tf, ForceUnit, "force_tf", QT_TRANSLATE_NOOP("Acq::Units::Groups", "tf"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "tonne-force"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "tonns-force"), 9806.65, )

// Energy

const Unit &EnergyUnit::baseUnit() const
{
    // The joule matches watt times second, the bases of Power and Time, so a power in base units
    // multiplied by seconds gives an energy in base units. For example, 100 W over 60 s is 6000 J.
    return Energy::J();
}

// The hour-based units are a power factor times 3600 seconds: Wh is 3600.0, kWh 3600000.0 and MWh
// 1e6 * 3600 = 3.6e9. The volt-ampere-hours and var-hours repeat these numbers, so the kind of
// energy shows in the unit and not in the converted value. Calories use 4.1868 J. As a worked
// case, 2 kWh is 7200000 J, and dividing by 4186.8 gives about 1719.7 kcal.
ACQ_DEFINE_UNIT_GROUP(Energy, "unitgroup_energy", QT_TRANSLATE_NOOP("Acq::Units::Groups", "Energy"), &J(), &kJ(),
                      &kgfm(), &erg(), &cal(), &kcal(), &Wh(), &kWh(), &MWh(), &vah(), &kvah(), &Mvah(), &varh(),
                      &kvarh(), &Mvarh())

ACQ_DEFINE_UNIT(Energy, J, EnergyUnit, "energy_J", QT_TRANSLATE_NOOP("Acq::Units::Groups", "J"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "joule"), QT_TRANSLATE_NOOP("Acq::Units::Groups", "joules"),
                1.0, )

ACQ_DEFINE_UNIT(Energy, kJ, EnergyUnit, "energy_kJ", QT_TRANSLATE_NOOP("Acq::Units::Groups", "kJ"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilojoule"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilojoules"), 1000.0, )

ACQ_DEFINE_UNIT(Energy, kgfm, EnergyUnit, "energy_kgfm", QT_TRANSLATE_NOOP("Acq::Units::Groups", "kgf·m"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilogram-force-metre"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilogram-force-metres"), 9.80665, )

ACQ_DEFINE_UNIT(Energy, erg, EnergyUnit, "energy_erg", QT_TRANSLATE_NOOP("Acq::Units::Groups", "erg"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "erg"), QT_TRANSLATE_NOOP("Acq::Units::Groups", "ergs"), 1e-7, )

ACQ_DEFINE_UNIT(Energy, cal, EnergyUnit, "energy_cal", QT_TRANSLATE_NOOP("Acq::Units::Groups", "cal"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "calorie"), QT_TRANSLATE_NOOP("Acq::Units::Groups", "calories"),
                4.1868, )

ACQ_DEFINE_UNIT(Energy, kcal, EnergyUnit, "energy_kcal", QT_TRANSLATE_NOOP("Acq::Units::Groups", "kcal"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilocalorie"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilocalories"), 4186.8, )

ACQ_DEFINE_UNIT(Energy, Wh, EnergyUnit, "energy_wh", QT_TRANSLATE_NOOP("Acq::Units::Groups", "Wh"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "watt-hour"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "watt-hours"), 3600.0, )

ACQ_DEFINE_UNIT(Energy, kWh, EnergyUnit, "energy_kwh", QT_TRANSLATE_NOOP("Acq::Units::Groups", "kWh"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilowatt-hour"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilowatt-hours"), 3600000.0, )

ACQ_DEFINE_UNIT(Energy, MWh, EnergyUnit, "energy_Mwh", QT_TRANSLATE_NOOP("Acq::Units::Groups", "MWh"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "megawatt-hour"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "megawatt-hours"), 3.6e9, )

ACQ_DEFINE_UNIT(Energy, vah, EnergyUnit, "energy_vah", QT_TRANSLATE_NOOP("Acq::Units::Groups", "V⋅A⋅h"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "volt-ampere-hour"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "volt-ampere-hours"), 3600.0, )

ACQ_DEFINE_UNIT(Energy, kvah, EnergyUnit, "energy_kvah", QT_TRANSLATE_NOOP("Acq::Units::Groups", "kV⋅A⋅h"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilovolt-ampere-hour"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilovolt-ampere-hours"), 3600000.0, )

ACQ_DEFINE_UNIT(Energy, Mvah, EnergyUnit, "energy_Mvah", QT_TRANSLATE_NOOP("Acq::Units::Groups", "MV⋅A⋅h"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "megavolt-ampere-hour"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "megavolt-ampere-hours"), 3.6e9, )

ACQ_DEFINE_UNIT(Energy, varh, EnergyUnit, "energy_varh", QT_TRANSLATE_NOOP("Acq::Units::Groups", "var⋅h"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "volt-ampere reactive-hour"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "volt-ampere reactive-hours"), 3600.0, )

ACQ_DEFINE_UNIT(Energy, kvarh, EnergyUnit, "energy_kvarh", QT_TRANSLATE_NOOP("Acq::Units::Groups", "kvar⋅h"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilovolt-ampere reactive-hour"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilovolt-ampere reactive-hours"), 3600000.0, )

ACQ_DEFINE_UNIT(Energy, Mvarh, EnergyUnit, "energy_Mvarh", QT_TRANSLATE_NOOP("Acq::Units::Groups", "Mvar⋅h"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "megavolt-ampere reactive-hour"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "megavolt-ampere reactive-hours"), 3.6e9, )

// Time

const Unit &TimeUnit::baseUnit() const
{
    // Its multiplier of 1.0 is also the neutral factor in the pressure impulse products: Pa_s and
    // bar_s get exactly the factor of the pressure unit because s() adds nothing.
    return Time::s();
}

// Week, month and year take the length of a day from day().multiplier() at each call: 86400 * 7 =
// 604800 s, 86400 * 30.4375 = 2629800 s and 86400 * 365 = 31536000 s. They are fixed lengths for
// scaling durations and know nothing of the calendar, so they are not fit for adding months to a
// date. The call needs no class name because Impl is local to a method of Time. Some ids are
// shorter than the accessor, such as time_min for minute().
ACQ_DEFINE_UNIT_GROUP(Time, "unitgroup_time", QT_TRANSLATE_NOOP("Acq::Units::Groups", "Time"), &s(), &ms(), &us(),
                      &ns(), &minute(), &hour(), &day(), &week(), &month(), &year())

ACQ_DEFINE_UNIT(Time, s, TimeUnit, "time_sec", QT_TRANSLATE_NOOP("Acq::Units::Groups", "s"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "second"), QT_TRANSLATE_NOOP("Acq::Units::Groups", "seconds"),
                1.0, )

ACQ_DEFINE_UNIT(Time, ms, TimeUnit, "time_ms", QT_TRANSLATE_NOOP("Acq::Units::Groups", "ms"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "millisecond"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "milliseconds"), 0.001, )

ACQ_DEFINE_UNIT(Time, us, TimeUnit, "time_us", QT_TRANSLATE_NOOP("Acq::Units::Groups", "µs"), nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "us"), QT_TRANSLATE_NOOP("Acq::Units::Groups", "microsecond"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "microseconds"), 1e-6, )

ACQ_DEFINE_UNIT(Time, ns, TimeUnit, "time_ns", QT_TRANSLATE_NOOP("Acq::Units::Groups", "ns"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "nanosecond"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "nanoseconds"), 1e-9, )

ACQ_DEFINE_UNIT(Time, minute, TimeUnit, "time_min", QT_TRANSLATE_NOOP("Acq::Units::Groups", "min"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "minute"), QT_TRANSLATE_NOOP("Acq::Units::Groups", "minutes"),
                60.0, )

ACQ_DEFINE_UNIT(Time, hour, TimeUnit, "time_h", QT_TRANSLATE_NOOP("Acq::Units::Groups", "h"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "hour"), QT_TRANSLATE_NOOP("Acq::Units::Groups", "hours"),
                3600.0, )

ACQ_DEFINE_UNIT(Time, day, TimeUnit, "time_day", QT_TRANSLATE_NOOP("Acq::Units::Groups", "d"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "day"), QT_TRANSLATE_NOOP("Acq::Units::Groups", "days"),
                86400.0, )

ACQ_DEFINE_UNIT(Time, week, TimeUnit, "time_week", QT_TRANSLATE_NOOP("Acq::Units::Groups", "w"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "week"), QT_TRANSLATE_NOOP("Acq::Units::Groups", "weeks"),
                day().multiplier() * 7.0, )

ACQ_DEFINE_UNIT(Time, month, TimeUnit, "time_month", monthSymbol.source, monthSymbol.comment, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "month"), QT_TRANSLATE_NOOP("Acq::Units::Groups", "months"),
                day().multiplier() * 30.4375, )

ACQ_DEFINE_UNIT(Time, year, TimeUnit, "time_year", QT_TRANSLATE_NOOP("Acq::Units::Groups", "Y"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "year"), QT_TRANSLATE_NOOP("Acq::Units::Groups", "years"),
                day().multiplier() * 365.0, )

// Frequency

const Unit &FrequencyUnit::baseUnit() const
{
    // This object is the base of the RotationalSpeed group as well. A change here would have to be
    // made there too, together with the factors of both groups, or frequencies and shaft speeds
    // would no longer be comparable.
    return Frequency::Hz();
}

// The three units pass nullptr as plural. pluralName() tests the pointer and falls back to name(),
// so one and several read the same. Their ids start with freq_, as do those of RotationalSpeed,
// which means a new id has to be distinct across both groups. Factors are relative to the hertz:
// 2.4 MHz is 2400000 Hz, or 2400 kHz.
ACQ_DEFINE_UNIT_GROUP(Frequency, "unitgroup_frequency", QT_TRANSLATE_NOOP("Acq::Units::Groups", "Frequency"), &Hz(),
                      &kHz(), &MHz())

ACQ_DEFINE_UNIT(Frequency, Hz, FrequencyUnit, "freq_hz", QT_TRANSLATE_NOOP("Acq::Units::Groups", "Hz"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "hertz"), nullptr, 1.0, )

ACQ_DEFINE_UNIT(Frequency, kHz, FrequencyUnit, "freq_khz", QT_TRANSLATE_NOOP("Acq::Units::Groups", "kHz"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "kiloherz"), nullptr, 1000.0, )

ACQ_DEFINE_UNIT(Frequency, MHz, FrequencyUnit, "freq_Mhz", QT_TRANSLATE_NOOP("Acq::Units::Groups", "MHz"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "megaherz"), nullptr, 1e6, )

// RotationalSpeed

const Unit &RotationalSpeedUnit::baseUnit() const
{
    // Leads out of the group, so rotational speeds and frequencies have a common base and 3000 rpm
    // can become 3000 / 60 = 50 Hz. The hertz is not in RotationalSpeed::units(), so searching
    // that list for the base finds nothing, although rps has the same multiplier of 1.0.
    return Frequency::Hz();
}

ACQ_DEFINE_UNIT_GROUP(RotationalSpeed, "unitgroup_rotspeed",
                      QT_TRANSLATE_NOOP("Acq::Units::Groups", "Rotational Speed"), &rpm(), &rps(), &rad_s())

ACQ_DEFINE_UNIT(RotationalSpeed, rpm, RotationalSpeedUnit, "freq_rpm", QT_TRANSLATE_NOOP("Acq::Units::Groups", "rpm"),
                nullptr, nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "revolutions per minute"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "revolutions per minute"), 1.0 / 60.0, )

ACQ_DEFINE_UNIT(RotationalSpeed, rps, RotationalSpeedUnit, "freq_rps", QT_TRANSLATE_NOOP("Acq::Units::Groups", "rps"),
                nullptr, nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "revolutions per second"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "revolutions per second"), 1.0, )

ACQ_DEFINE_UNIT(RotationalSpeed, rad_s, RotationalSpeedUnit, "freq_rad_s",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "rad/s"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "radian per second"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "radians per second"), 1.0 / (2.0 * pi), )

// Displacement

const Unit &DisplacementUnit::baseUnit() const
{
    // This is the unit whose symbol carries the disambiguation from metreSymbol, so a length shown
    // in base units uses the translator's dedicated entry for the metre.
    return Displacement::m();
}

// The metre passes metreSymbol.source and metreSymbol.comment where the others pass a marked
// literal. The translation tools find that text at the definition of metreSymbol, not here, and
// tr() receives both parts when symbol() is called. The inch is 0.0254 m by definition, so 2
// inches are 0.0508 m or 50.8 mm. The micrometre supplies the ASCII text um in place of its µ
// sign.
ACQ_DEFINE_UNIT_GROUP(Displacement, "unitgroup_displacement", QT_TRANSLATE_NOOP("Acq::Units::Groups", "Displacement"),
                      &m(), &cm(), &mm(), &um(), &nm(), &km(), &inch())

ACQ_DEFINE_UNIT(Displacement, m, DisplacementUnit, "disp_m", metreSymbol.source, metreSymbol.comment, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "metre"), QT_TRANSLATE_NOOP("Acq::Units::Groups", "metres"),
                1.0, )

ACQ_DEFINE_UNIT(Displacement, cm, DisplacementUnit, "disp_cm", QT_TRANSLATE_NOOP("Acq::Units::Groups", "cm"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "centimetre"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "centimetres"), 0.01, )

ACQ_DEFINE_UNIT(Displacement, mm, DisplacementUnit, "disp_mm", QT_TRANSLATE_NOOP("Acq::Units::Groups", "mm"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "millimetre"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "millimetres"), 0.001, )

ACQ_DEFINE_UNIT(Displacement, um, DisplacementUnit, "disp_um", QT_TRANSLATE_NOOP("Acq::Units::Groups", "µm"), nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "um"), QT_TRANSLATE_NOOP("Acq::Units::Groups", "micrometre"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "micrometres"), 1e-6, )

ACQ_DEFINE_UNIT(Displacement, nm, DisplacementUnit, "disp_nm", QT_TRANSLATE_NOOP("Acq::Units::Groups", "nm"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "nanometre"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "nanometres"), 1e-9, )

ACQ_DEFINE_UNIT(Displacement, km, DisplacementUnit, "disp_km", QT_TRANSLATE_NOOP("Acq::Units::Groups", "km"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilometre"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilometres"), 1000.0, )

ACQ_DEFINE_UNIT(Displacement, inch, DisplacementUnit, "disp_inch", QT_TRANSLATE_NOOP("Acq::Units::Groups", "″"),
                nullptr, nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "inch"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "inches"), 0.0254, )

// Velocity

const Unit &VelocityUnit::baseUnit() const
{
    // Agrees with the bases of Displacement and Time, so a velocity in base units multiplied by
    // seconds gives metres. That agreement is a matter of matching literals in three groups and is
    // not enforced by the code.
    return Velocity::m_s();
}

// The factor for km/h is kept as the quotient 1000.0 / 3600.0, about 0.277778, which shows its
// origin and gives the full precision of a double: 36 km/h is 10 m/s. Inches per second reuse the
// 0.0254 of the inch as a separate literal, so 100 in/s is 2.54 m/s. The cm/s and mm/s factors
// equal those of the plain lengths because the time part is already the second.
ACQ_DEFINE_UNIT_GROUP(Velocity, "unitgroup_velocity", QT_TRANSLATE_NOOP("Acq::Units::Groups", "Velocity"), &m_s(),
                      &cm_s(), &mm_s(), &um_s(), &inch_s(), &km_h())

ACQ_DEFINE_UNIT(Velocity, m_s, VelocityUnit, "velocity_m_s", QT_TRANSLATE_NOOP("Acq::Units::Groups", "m/s"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "metre per second"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "metres per second"), 1.0, )

ACQ_DEFINE_UNIT(Velocity, cm_s, VelocityUnit, "velocity_cm_s", QT_TRANSLATE_NOOP("Acq::Units::Groups", "cm/s"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "centimetre per second"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "centimetres per second"), 0.01, )

ACQ_DEFINE_UNIT(Velocity, mm_s, VelocityUnit, "velocity_mm_s", QT_TRANSLATE_NOOP("Acq::Units::Groups", "mm/s"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "millimetre per second"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "millimetres per second"), 0.001, )

ACQ_DEFINE_UNIT(Velocity, um_s, VelocityUnit, "velocity_um_s", QT_TRANSLATE_NOOP("Acq::Units::Groups", "µm/s"), nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "um/s"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "micrometre per second"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "micrometres per second"), 1e-6, )

ACQ_DEFINE_UNIT(Velocity, inch_s, VelocityUnit, "velocity_inch_s", QT_TRANSLATE_NOOP("Acq::Units::Groups", "in/s"),
                nullptr, nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "inch per second"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "inch per second"), 0.0254, )

ACQ_DEFINE_UNIT(Velocity, km_h, VelocityUnit, "velocity_km_h", QT_TRANSLATE_NOOP("Acq::Units::Groups", "km/h"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilometre per hour"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilometres per hour"), 1000.0 / 3600.0, )

// Acceleration

const Unit &AccelerationUnit::baseUnit() const
{
    // An acceleration given in g leaves its own scale here: 0.5 g is 0.5 * 9.80665 = 4.903325 in
    // base units. Consistent with it, a velocity base value divided by seconds gives an
    // acceleration base value.
    return Acceleration::m_s2();
}

// The unit g uses standard gravity, 9.80665 m/s², not a local value, so 2 g is 19.6133 m/s² or
// 19613.3 mm/s². It passes nullptr as plural, so pluralName() repeats the singular. The other two
// units supply ASCII texts with ^2 in place of the superscript.
ACQ_DEFINE_UNIT_GROUP(Acceleration, "unitgroup_acceleration", QT_TRANSLATE_NOOP("Acq::Units::Groups", "Acceleration"),
                      &m_s2(), &mm_s2(), &g())

ACQ_DEFINE_UNIT(Acceleration, m_s2, AccelerationUnit, "accel_m_s2", QT_TRANSLATE_NOOP("Acq::Units::Groups", "m/s²"),
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "m/s^2"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "metre per second squared"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "metres per second squared"), 1.0, )

ACQ_DEFINE_UNIT(Acceleration, mm_s2, AccelerationUnit, "accel_mm_s2", QT_TRANSLATE_NOOP("Acq::Units::Groups", "mm/s²"),
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "mm/s^2"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "millimetre per second squared"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "millimetres per second squared"), 0.001, )

ACQ_DEFINE_UNIT(Acceleration, g, AccelerationUnit, "accel_g", QT_TRANSLATE_NOOP("Acq::Units::Groups", "g"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "gravity"), nullptr, 9.80665, )

// Mass

const Unit &MassUnit::baseUnit() const
{
    // The gram is the base and not the kilogram of the SI, so 2.5 kg is 2500 here. Formulas
    // written for SI units need a division by 1000 first. The class name in front of g() is
    // required, because MassUnit is not a member of Mass and Acceleration has a g() too.
    return Mass::g();
}

// Because the gram is the base, the factors are a thousand times what a kilogram-based table would
// show: kg is 1000.0 and the tonne 1e6. As a check, 0.25 t is 250000 g, which divided by 1000
// gives 250 kg. A unit added from a table in kilograms needs its factor multiplied by 1000.
ACQ_DEFINE_UNIT_GROUP(Mass, "unitgroup_mass", QT_TRANSLATE_NOOP("Acq::Units::Groups", "Mass"), &g(), &mg(), &ug(),
                      &kg(), &t())

ACQ_DEFINE_UNIT(Mass, g, MassUnit, "mass_g", QT_TRANSLATE_NOOP("Acq::Units::Groups", "g"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "gram"), QT_TRANSLATE_NOOP("Acq::Units::Groups", "grams"),
                1.0, )

ACQ_DEFINE_UNIT(Mass, mg, MassUnit, "mass_mg", QT_TRANSLATE_NOOP("Acq::Units::Groups", "mg"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "milligram"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "milligrams"), 0.001, )

ACQ_DEFINE_UNIT(Mass, ug, MassUnit, "mass_ug", QT_TRANSLATE_NOOP("Acq::Units::Groups", "µg"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "microgram"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "micrograms"), 1e-6, )

ACQ_DEFINE_UNIT(Mass, kg, MassUnit, "mass_kg", QT_TRANSLATE_NOOP("Acq::Units::Groups", "kg"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilogram"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilograms"), 1000.0, )

ACQ_DEFINE_UNIT(Mass, t, MassUnit, "mass_t", QT_TRANSLATE_NOOP("Acq::Units::Groups", "t"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "tonne"), QT_TRANSLATE_NOOP("Acq::Units::Groups", "tonns"),
                1e6, )

// Pressure

const Unit &PressureUnit::baseUnit() const
{
    // The pascal also sets the scale of the PressureImpulse group, whose multipliers read those of
    // Pressure. Moving the base to bar, for example, would mean new factors here and a new base
    // unit there.
    return Pressure::Pa();
}

// Several units have equal size: hPa and mbar are both 100.0, at and kgf/cm² both 98066.5, and
// kgf/m² and mmwg both 9.80665. The ata and atg units repeat the factor of at, and psia and psig
// that of psi, with no offset, so they differ in id and texts alone. The factors for psi and mmHg
// are rounded to six digits: 760 mmHg gives 101324.72 Pa, while atm is 101325 Pa. Exact
// comparisons across such units will fail.
ACQ_DEFINE_UNIT_GROUP(Pressure, "unitgroup_pressure", QT_TRANSLATE_NOOP("Acq::Units::Groups", "Pressure"), &Pa(),
                      &hPa(), &kPa(), &MPa(), &bar(), &mbar(), &at(), &ata(), &atg(), &atm(), &kgf_cm2(), &kgf_m2(),
                      &psi(), &psia(), &psig(), &mmHg(), &mmwg())

ACQ_DEFINE_UNIT(Pressure, Pa, PressureUnit, "pres_pa", QT_TRANSLATE_NOOP("Acq::Units::Groups", "Pa"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "pascal"), QT_TRANSLATE_NOOP("Acq::Units::Groups", "pascals"),
                1.0, )

ACQ_DEFINE_UNIT(Pressure, hPa, PressureUnit, "pres_hpa", QT_TRANSLATE_NOOP("Acq::Units::Groups", "hPa"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "hectopascal"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "hectopascals"), 100.0, )

ACQ_DEFINE_UNIT(Pressure, kPa, PressureUnit, "pres_kpa", QT_TRANSLATE_NOOP("Acq::Units::Groups", "kPa"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilopascal"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilopascals"), 1000.0, )

ACQ_DEFINE_UNIT(Pressure, MPa, PressureUnit, "pres_Mpa", QT_TRANSLATE_NOOP("Acq::Units::Groups", "MPa"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "megapascal"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "megapascals"), 1e6, )

ACQ_DEFINE_UNIT(Pressure, bar, PressureUnit, "pres_bar", QT_TRANSLATE_NOOP("Acq::Units::Groups", "bar"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "bar"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "bars"), 1e5, )

ACQ_DEFINE_UNIT(Pressure, mbar, PressureUnit, "pres_mbar", QT_TRANSLATE_NOOP("Acq::Units::Groups", "mbar"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "milibar"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "milibars"), 100.0, )

ACQ_DEFINE_UNIT(Pressure, at, PressureUnit, "pres_at", QT_TRANSLATE_NOOP("Acq::Units::Groups", "at"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "technical atmosphere"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "technical atmospheres"), 98066.5, )

ACQ_DEFINE_UNIT(Pressure, ata, PressureUnit, "pres_ata", QT_TRANSLATE_NOOP("Acq::Units::Groups", "ata"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "technical atmosphere (absolute)"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "technical atmospheres (absolute)"), 98066.5, )

ACQ_DEFINE_UNIT(Pressure, atg, PressureUnit, "pres_atg", QT_TRANSLATE_NOOP("Acq::Units::Groups", "atg"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "technical atmosphere (gauge)"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "technical atmospheres (gauge)"), 98066.5, )

ACQ_DEFINE_UNIT(Pressure, atm, PressureUnit, "pres_atm", QT_TRANSLATE_NOOP("Acq::Units::Groups", "atm"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "standard atmosphere"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "standard atmospheres"), 101325.0, )

ACQ_DEFINE_UNIT(Pressure, kgf_cm2, PressureUnit, "pres_kgf_cm2", QT_TRANSLATE_NOOP("Acq::Units::Groups", "kgf/cm²"),
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "kgf/cm^2"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilogram-force per square centimeter"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilograms-force per square centimeter"), 98066.5, )

ACQ_DEFINE_UNIT(Pressure, kgf_m2, PressureUnit, "pres_kgf_m2", QT_TRANSLATE_NOOP("Acq::Units::Groups", "kgf/m²"),
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "kgf/m^2"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilogram-force per square meter"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilograms-force per square meter"), 9.80665, )

ACQ_DEFINE_UNIT(Pressure, psi, PressureUnit, "pres_psi", QT_TRANSLATE_NOOP("Acq::Units::Groups", "psi"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "pound-force per square inch"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "pounds-force per square inch"), 6894.76, )

ACQ_DEFINE_UNIT(Pressure, psia, PressureUnit, "pres_psia", QT_TRANSLATE_NOOP("Acq::Units::Groups", "psia"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "pound-force per square inch (absolute)"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "pounds-force per square inch (absolute)"), 6894.76, )

ACQ_DEFINE_UNIT(Pressure, psig, PressureUnit, "pres_psig", QT_TRANSLATE_NOOP("Acq::Units::Groups", "psig"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "pound-force per square inch (gauge)"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "pounds-force per square inch (gauge)"), 6894.76, )

ACQ_DEFINE_UNIT(Pressure, mmHg, PressureUnit, "pres_mmHg", QT_TRANSLATE_NOOP("Acq::Units::Groups", "mm Hg"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "millimetre of mercury"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "millimetres of mercury"), 133.322, )

ACQ_DEFINE_UNIT(Pressure, mmwg, PressureUnit, "pres_mmwg", QT_TRANSLATE_NOOP("Acq::Units::Groups", "mmwg"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "millimetre of water"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "millimeters, water gauge"), 9.80665, )

// PressureImpulse

const Unit &PressureImpulseUnit::baseUnit() const
{
    // The multiplier of this unit is a product like the others, 1.0 for the pascal times 1.0 for
    // the second. It can serve as base as long as both of those units remain the base of their own
    // group.
    return PressureImpulse::Pa_s();
}

// Eight pressure units are combined with three time units, giving 24 entries. Each factor is
// calculated on call from the two singletons, so a corrected pressure factor carries over:
// bar_minute is 1e5 * 60 = 6000000 and atm_ms is 101325 * 0.001 = 101.325. Multiplying factors is
// valid because no unit in Pressure or Time has an offset; one that had could not be combined this
// way. A new pressure unit does not appear here by itself and needs its own three definitions.
ACQ_DEFINE_UNIT_GROUP(PressureImpulse, "unitgroup_pressure_impulse",
                      QT_TRANSLATE_NOOP("Acq::Units::Groups", "Pressure impulse"), &Pa_s(), &Pa_ms(), &Pa_minute(),
                      &bar_s(), &bar_ms(), &bar_minute(), &at_s(), &at_ms(), &at_minute(), &ata_s(), &ata_ms(),
                      &ata_minute(), &atg_s(), &atg_ms(), &atg_minute(), &atm_s(), &atm_ms(), &atm_minute(), &mmHg_s(),
                      &mmHg_ms(), &mmHg_minute(), &kgf_cm2_s(), &kgf_cm2_ms(), &kgf_cm2_minute())

ACQ_DEFINE_UNIT(PressureImpulse, Pa_s, PressureImpulseUnit, "press_impulse_pa_s",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "Pa·s"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "pascal-second"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "pascal-seconds"),
                Pressure::Pa().multiplier() * Time::s().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, Pa_ms, PressureImpulseUnit, "press_impulse_pa_ms",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "Pa·ms"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "pascal-millisecond"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "pascal-milliseconds"),
                Pressure::Pa().multiplier() * Time::ms().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, Pa_minute, PressureImpulseUnit, "press_impulse_pa_min",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "Pa·min"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "pascal-minute"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "pascal-minutes"),
                Pressure::Pa().multiplier() * Time::minute().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, bar_s, PressureImpulseUnit, "press_impulse_bar_s",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "bar·s"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "bar-second"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "bar-seconds"),
                Pressure::bar().multiplier() * Time::s().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, bar_ms, PressureImpulseUnit, "press_impulse_bar_ms",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "bar·ms"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "bar-millisecond"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "bar-milliseconds"),
                Pressure::bar().multiplier() * Time::ms().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, bar_minute, PressureImpulseUnit, "press_impulse_bar_min",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "bar·min"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "bar-minute"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "bar-minutes"),
                Pressure::bar().multiplier() * Time::minute().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, at_s, PressureImpulseUnit, "press_impulse_at_s",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "at·s"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "technical atmosphere-second"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "technical atmosphere-seconds"),
                Pressure::at().multiplier() * Time::s().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, at_ms, PressureImpulseUnit, "press_impulse_at_ms",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "at·ms"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "technical atmosphere-millisecond"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "technical atmosphere-milliseconds"),
                Pressure::at().multiplier() * Time::ms().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, at_minute, PressureImpulseUnit, "press_impulse_at_min",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "at·min"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "technical atmosphere-minute"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "technical atmosphere-minutes"),
                Pressure::at().multiplier() * Time::minute().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, ata_s, PressureImpulseUnit, "press_impulse_ata_s",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "ata·s"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "technical atmosphere-second (absolute)"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "technical atmosphere-seconds (absolute)"),
                Pressure::ata().multiplier() * Time::s().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, ata_ms, PressureImpulseUnit, "press_impulse_ata_ms",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "ata·ms"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "technical atmosphere-millisecond (absolute)"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "technical atmosphere-milliseconds (absolute)"),
                Pressure::ata().multiplier() * Time::ms().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, ata_minute, PressureImpulseUnit, "press_impulse_ata_min",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "ata·min"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "technical atmosphere-minute (absolute)"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "technical atmosphere-minutes (absolute)"),
                Pressure::ata().multiplier() * Time::minute().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, atg_s, PressureImpulseUnit, "press_impulse_atg_s",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "atg·s"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "technical atmosphere-second (gauge)"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "technical atmosphere-seconds (gauge)"),
                Pressure::atg().multiplier() * Time::s().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, atg_ms, PressureImpulseUnit, "press_impulse_atg_ms",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "atg·ms"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "technical atmosphere-millisecond (gauge)"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "technical atmosphere-milliseconds (gauge)"),
                Pressure::atg().multiplier() * Time::ms().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, atg_minute, PressureImpulseUnit, "press_impulse_atg_min",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "atg·min"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "technical atmosphere-minute (gauge)"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "technical atmosphere-minutes (gauge)"),
                Pressure::atg().multiplier() * Time::minute().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, atm_s, PressureImpulseUnit, "press_impulse_atm_s",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "atm·s"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "standard atmosphere-second"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "standard atmosphere-seconds"),
                Pressure::atm().multiplier() * Time::s().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, atm_ms, PressureImpulseUnit, "press_impulse_atm_ms",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "atm·ms"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "standard atmosphere-millisecond"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "standard atmosphere-milliseconds"),
                Pressure::atm().multiplier() * Time::ms().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, atm_minute, PressureImpulseUnit, "press_impulse_atm_min",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "atm·min"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "standard atmosphere-minute"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "standard atmosphere-minutes"),
                Pressure::atm().multiplier() * Time::minute().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, mmHg_s, PressureImpulseUnit, "press_impulse_mmHg_s",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "mm Hg·s"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "millimetre of mercury-second"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "millimetre of mercury-seconds"),
                Pressure::mmHg().multiplier() * Time::s().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, mmHg_ms, PressureImpulseUnit, "press_impulse_mmHg_ms",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "mm Hg·ms"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "millimetre of mercury-millisecond"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "millimetre of mercury-milliseconds"),
                Pressure::mmHg().multiplier() * Time::ms().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, mmHg_minute, PressureImpulseUnit, "press_impulse_mmHg_min",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "mm Hg·min"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "millimetre of mercury-minute"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "millimetre of mercury-minutes"),
                Pressure::mmHg().multiplier() * Time::minute().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, kgf_cm2_s, PressureImpulseUnit, "press_impulse_kgf_cm2_s",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kgf/cm²·s"), nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kgf/cm^2·s"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilogram-force per square centimeter-second"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilogram-force per square centimeter-seconds"),
                Pressure::kgf_cm2().multiplier() * Time::s().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, kgf_cm2_ms, PressureImpulseUnit, "press_impulse_kgf_cm2_ms",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kgf/cm²·ms"), nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kgf/cm^2·ms"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilogram-force per square centimeter-millisecond"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilogram-force per square centimeter-milliseconds"),
                Pressure::kgf_cm2().multiplier() * Time::ms().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, kgf_cm2_minute, PressureImpulseUnit, "press_impulse_kgf_cm2_min",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kgf/cm²·min"), nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kgf/cm^2·min"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilogram-force per square centimeter-minute"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilogram-force per square centimeter-minutes"),
                Pressure::kgf_cm2().multiplier() * Time::minute().multiplier(), )

// MassFlowRate

const Unit &MassFlowRateUnit::baseUnit() const
{
    // Has to stay in step with Mass::g() and Time::s(). At 50 g/s, ten seconds give 500 in the
    // base of Mass; with a kilogram-based unit here, the same product would need a factor of 1000.
    return MassFlowRate::g_s();
}

ACQ_DEFINE_UNIT_GROUP(MassFlowRate, "unitgroup_massflowrate", QT_TRANSLATE_NOOP("Acq::Units::Groups", "Mass Flow Rate"),
                      &g_s(), &mg_s(), &kg_s(), &kg_minute(), &kg_h(), &t_s(), &t_minute(), &t_h())

ACQ_DEFINE_UNIT(MassFlowRate, g_s, MassFlowRateUnit, "massflowrate_g_s", QT_TRANSLATE_NOOP("Acq::Units::Groups", "g/s"),
                nullptr, nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "gram per second"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "grams per second"), 1.0, )

ACQ_DEFINE_UNIT(MassFlowRate, mg_s, MassFlowRateUnit, "massflowrate_mg_s",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "mg/s"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "milligram per second"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "milligrams per second"), 0.001, )

ACQ_DEFINE_UNIT(MassFlowRate, kg_s, MassFlowRateUnit, "massflowrate_kg_s",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kg/s"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilogram per second"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilograms per second"), 1000.0, )

ACQ_DEFINE_UNIT(MassFlowRate, kg_minute, MassFlowRateUnit, "massflowrate_kg_min",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kg/min"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilogram per minute"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilograms per minute"), 1000.0 / 60.0, )

ACQ_DEFINE_UNIT(MassFlowRate, kg_h, MassFlowRateUnit, "massflowrate_kg_h",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kg/h"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilogram per hour"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilograms per hour"), 1000.0 / 3600.0, )

ACQ_DEFINE_UNIT(MassFlowRate, t_s, MassFlowRateUnit, "massflowrate_t_s", QT_TRANSLATE_NOOP("Acq::Units::Groups", "t/s"),
                nullptr, nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "tonne per second"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "tonns per second"), 1e6, )

ACQ_DEFINE_UNIT(MassFlowRate, t_minute, MassFlowRateUnit, "massflowrate_t_min",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "t/min"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "tonne per minute"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "tonns per minute"), 1e6 / 60.0, )

ACQ_DEFINE_UNIT(MassFlowRate, t_h, MassFlowRateUnit, "massflowrate_t_h", QT_TRANSLATE_NOOP("Acq::Units::Groups", "t/h"),
                nullptr, nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "tonne per hour"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "tonns per hour"), 1e6 / 3600.0, )

// VolumetricFlowRate

const Unit &VolumetricFlowRateUnit::baseUnit() const
{
    // Matches the bases of Volume and Time, so a flow of 0.002 m³/s over 30 s gives 0.06 m³ with
    // no further factor. Flows in litres or millilitres become small base values, which matters
    // for fixed-point output.
    return VolumetricFlowRate::m3_s();
}

ACQ_DEFINE_UNIT_GROUP(VolumetricFlowRate, "unitgroup_volflowrate",
                      QT_TRANSLATE_NOOP("Acq::Units::Groups", "Volumetric Flow Rate"), &m3_s(), &m3_minute(), &m3_h(),
                      &l_s(), &l_minute(), &l_h(), &ml_s())

ACQ_DEFINE_UNIT(VolumetricFlowRate, m3_s, VolumetricFlowRateUnit, "volflowrate_m3_s",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "m³/s"), nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "m^3/s"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "cubic metre per second"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "cubic metres per second"), 1.0, )

ACQ_DEFINE_UNIT(VolumetricFlowRate, m3_minute, VolumetricFlowRateUnit, "volflowrate_m3_min",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "m³/min"), nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "m^3/min"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "cubic metre per minute"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "cubic metres per minute"), 1.0 / 60.0, )

ACQ_DEFINE_UNIT(VolumetricFlowRate, m3_h, VolumetricFlowRateUnit, "volflowrate_m3_h",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "m³/h"), nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "m^3/h"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "cubic metre per hour"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "cubic metres per hour"), 1.0 / 3600.0, )

ACQ_DEFINE_UNIT(VolumetricFlowRate, l_s, VolumetricFlowRateUnit, "volflowrate_l_s",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "l/s"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "litre per second"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "litres per second"), 0.001, )

ACQ_DEFINE_UNIT(VolumetricFlowRate, l_minute, VolumetricFlowRateUnit, "volflowrate_l_min",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "l/min"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "litre per minute"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "litres per minute"), 0.001 / 60.0, )

ACQ_DEFINE_UNIT(VolumetricFlowRate, l_h, VolumetricFlowRateUnit, "volflowrate_l_h",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "l/h"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "litre per hour"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "litres per hour"), 0.001 / 3600.0, )

ACQ_DEFINE_UNIT(VolumetricFlowRate, ml_s, VolumetricFlowRateUnit, "volflowrate_ml_s",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "ml/s"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "millilitre per second"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "millilitres per second"), 1e-6, )

// Area

const Unit &AreaUnit::baseUnit() const
{
    // The square of the length base: two lengths in base units multiply directly to an area in
    // base units, for example 0.2 m * 0.5 m = 0.1 m². Force in base units divided by it gives
    // pascals.
    return Area::m2();
}

ACQ_DEFINE_UNIT_GROUP(Area, "unitgroup_area", QT_TRANSLATE_NOOP("Acq::Units::Groups", "Area"), &m2(), &cm2(), &mm2(),
                      &inch2())

ACQ_DEFINE_UNIT(Area, m2, AreaUnit, "area_m2", QT_TRANSLATE_NOOP("Acq::Units::Groups", "m²"), nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "m^2"), QT_TRANSLATE_NOOP("Acq::Units::Groups", "square metre"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "square metres"), 1.0, )

ACQ_DEFINE_UNIT(Area, cm2, AreaUnit, "area_cm2", QT_TRANSLATE_NOOP("Acq::Units::Groups", "cm²"), nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "cm^2"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "square centimetre"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "square centimetres"), 1e-4, )

ACQ_DEFINE_UNIT(Area, mm2, AreaUnit, "area_mm2", QT_TRANSLATE_NOOP("Acq::Units::Groups", "mm²"), nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "mm^2"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "square millimetre"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "square millimetres"), 1e-6, )

ACQ_DEFINE_UNIT(Area, inch2, AreaUnit, "area_inch2", QT_TRANSLATE_NOOP("Acq::Units::Groups", "″²"), nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "″^2"), QT_TRANSLATE_NOOP("Acq::Units::Groups", "square inch"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "square inches"), 0.00064516, )

// Volume

const Unit &VolumeUnit::baseUnit() const
{
    // The cubic metre and not the litre is the base, so a volume of 2 l is 0.002 here. It is also
    // the denominator of the Density base and the numerator of the VolumetricFlowRate base.
    return Volume::m3();
}

// Each cubic factor is the third power of the length factor, 1e-6 for cm³ and 1e-9 for mm³. The
// litre is a cubic decimetre, hence 0.001, and the millilitre has the same 1e-6 as cm³. For
// example, 250 ml is 0.00025 m³, which is 0.25 l or 250000 mm³.
ACQ_DEFINE_UNIT_GROUP(Volume, "unitgroup_volume", QT_TRANSLATE_NOOP("Acq::Units::Groups", "Volume"), &m3(), &cm3(),
                      &mm3(), &l(), &ml())

ACQ_DEFINE_UNIT(Volume, m3, VolumeUnit, "volume_m3", QT_TRANSLATE_NOOP("Acq::Units::Groups", "m³"), nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "m^3"), QT_TRANSLATE_NOOP("Acq::Units::Groups", "cubic metre"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "cubic metres"), 1.0, )

ACQ_DEFINE_UNIT(Volume, cm3, VolumeUnit, "volume_cm3", QT_TRANSLATE_NOOP("Acq::Units::Groups", "cm³"), nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "cm^3"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "cubic centimetre"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "cubic centimetres"), 1e-6, )

ACQ_DEFINE_UNIT(Volume, mm3, VolumeUnit, "volume_mm3", QT_TRANSLATE_NOOP("Acq::Units::Groups", "mm³"), nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "mm^3"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "cubic millimetre"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "cubic millimetres"), 1e-9, )

ACQ_DEFINE_UNIT(Volume, l, VolumeUnit, "volume_l", QT_TRANSLATE_NOOP("Acq::Units::Groups", "l"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "litre"), QT_TRANSLATE_NOOP("Acq::Units::Groups", "litres"),
                0.001, )

ACQ_DEFINE_UNIT(Volume, ml, VolumeUnit, "volume_ml", QT_TRANSLATE_NOOP("Acq::Units::Groups", "ml"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "millilitre"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "millilitres"), 1e-6, )

// Density

const Unit &DensityUnit::baseUnit() const
{
    // Built from the bases of Mass and Volume, gram and cubic metre. Values turn out large: water
    // at 1 g/cm³ is 1000000 in this unit, where SI tables give 1000 for kg/m³.
    return Density::g_m3();
}

// A smaller volume in the denominator makes the factor larger: g/cm³ is 1 / 1e-6 = 1e6 and g/l is
// 1 / 0.001 = 1000. With mg/cm³ the two parts partly cancel, 0.001 / 1e-6 = 1000, so kg/m³, mg/cm³
// and g/l have equal size and a value moves between them unchanged. As an example, 0.8 g/cm³ is
// 800000 g/m³, or 800 kg/m³.
ACQ_DEFINE_UNIT_GROUP(Density, "unitgroup_density", QT_TRANSLATE_NOOP("Acq::Units::Groups", "Density"), &g_m3(),
                      &kg_m3(), &g_cm3(), &mg_cm3(), &g_l())

ACQ_DEFINE_UNIT(Density, g_m3, DensityUnit, "density_g_m3", QT_TRANSLATE_NOOP("Acq::Units::Groups", "g/m³"), nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "g/m^3"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "gram per cubic metre"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "grams per cubic metre"), 1.0, )

ACQ_DEFINE_UNIT(Density, kg_m3, DensityUnit, "density_kg_m3", QT_TRANSLATE_NOOP("Acq::Units::Groups", "kg/m³"), nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kg/m^3"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilogram per cubic metre"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "kilograms per cubic metre"), 1000.0, )

ACQ_DEFINE_UNIT(Density, g_cm3, DensityUnit, "density_g_cm3", QT_TRANSLATE_NOOP("Acq::Units::Groups", "g/cm³"), nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "g/cm^3"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "gram per cubic centimetre"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "grams per cubic centimetre"), 1e6, )

ACQ_DEFINE_UNIT(Density, mg_cm3, DensityUnit, "density_mg_cm3", QT_TRANSLATE_NOOP("Acq::Units::Groups", "mg/cm³"),
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "mg/cm^3"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "milligram per cubic centimetre"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "milligrams per cubic centimetre"), 1000.0, )

ACQ_DEFINE_UNIT(Density, g_l, DensityUnit, "density_g_l", QT_TRANSLATE_NOOP("Acq::Units::Groups", "g/l"), nullptr,
                nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "gram per litre"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "grams per litre"), 1000.0, )

// Angle

const Unit &AngleUnit::baseUnit() const
{
    // Independent of the rotational speeds, whose base counts whole revolutions. An angle derived
    // from a speed in base units needs a factor of 360: 0.5 Hz over 1 s is half a turn, or 180 in
    // this unit.
    return Angle::degree();
}

// The radian has the factor 180 / pi, about 57.29578, because the degree is the base: 2 rad is
// 114.59°, and 90° is 90 / 57.29578 = 1.5708 rad. This is the inverse of the usual pi / 180, which
// converts the other way, so the two must not be swapped when a unit is added here.
ACQ_DEFINE_UNIT_GROUP(Angle, "unitgroup_angle", QT_TRANSLATE_NOOP("Acq::Units::Groups", "Angle"), &degree(), &rad())

ACQ_DEFINE_UNIT(Angle, degree, AngleUnit, "angle_degree", QT_TRANSLATE_NOOP("Acq::Units::Groups", "°"), nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", ""), QT_TRANSLATE_NOOP("Acq::Units::Groups", "degree"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "degrees"), 1.0, )

ACQ_DEFINE_UNIT(Angle, rad, AngleUnit, "angle_rad", QT_TRANSLATE_NOOP("Acq::Units::Groups", "rad"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "radian"), QT_TRANSLATE_NOOP("Acq::Units::Groups", "radians"),
                180.0 / pi, )

// Relative

ACQ_DEFINE_UNIT_GROUP(Relative, "unitgroup_relative", QT_TRANSLATE_NOOP("Acq::Units::Groups", "Relative"), &ratio(),
                      &percentage(), &db())

ACQ_DEFINE_UNIT(
    Relative, ratio, Unit, "rel_ratio", QT_TRANSLATE_NOOP("Acq::Units::Groups", ""), nullptr, nullptr,
    QT_TRANSLATE_NOOP("Acq::Units::Groups", "ratio"), nullptr, 1.0,
    const Unit &baseUnit() const override { return *this; })

ACQ_DEFINE_UNIT(
    Relative, percentage, Unit, "rel_percentage", QT_TRANSLATE_NOOP("Acq::Units::Groups", "%"), nullptr, nullptr,
    QT_TRANSLATE_NOOP("Acq::Units::Groups", "percent"), QT_TRANSLATE_NOOP("Acq::Units::Groups", "percents"), 0.01,
    const Unit &baseUnit() const override { return ratio(); })

ACQ_DEFINE_UNIT(
    Relative, db, Unit, "rel_db", QT_TRANSLATE_NOOP("Acq::Units::Groups", "dB"), nullptr, nullptr,
    QT_TRANSLATE_NOOP("Acq::Units::Groups", "decibel"), QT_TRANSLATE_NOOP("Acq::Units::Groups", "decibels"), 1.0,
    const Unit &baseUnit() const override { return *this; })

// RelativeDeformation

const Unit &RelDeformationUnit::baseUnit() const
{
    // The three units of the group share this base, unlike in the Relative group, where percentage
    // refers to ratio but dB refers to itself. No linear factor leads from decibels to a ratio,
    // whereas strain units differ by a plain power of ten.
    return RelativeDeformation::m_m();
}

// The length in the numerator sets the factor, as the denominator is one metre in each unit. So
// 500 µm/m is 0.0005 m/m, or 0.5 mm/m. The numbers equal those of the plain lengths in
// Displacement but describe a pure ratio, so a strain has to be multiplied by a length in metres
// to give an elongation: 0.0005 over 2 m is 1 mm.
ACQ_DEFINE_UNIT_GROUP(RelativeDeformation, "unitgroup_reldeform",
                      QT_TRANSLATE_NOOP("Acq::Units::Groups", "Relative Deformation"), &m_m(), &mm_m(), &um_m())

ACQ_DEFINE_UNIT(RelativeDeformation, m_m, RelDeformationUnit, "reldeform_m_m",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "m/m"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "metre per metre"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "metres per metre"), 1.0, )

ACQ_DEFINE_UNIT(RelativeDeformation, mm_m, RelDeformationUnit, "reldeform_mm_m",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "mm/m"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "millimetre per metre"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "millimetres per metre"), 0.001, )

ACQ_DEFINE_UNIT(RelativeDeformation, um_m, RelDeformationUnit, "reldeform_um_m",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "µm/m"), nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "um/m"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "micrometre per metre"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "micrometres per metre"), 1e-6, )

// Discrete

ACQ_DEFINE_UNIT_GROUP(Discrete, "unitgroup_discrete", QT_TRANSLATE_NOOP("Acq::Units::Groups", "Discrete"),
                      &logicalLevel())

ACQ_DEFINE_UNIT(
    Discrete, logicalLevel, Unit, "discrete_log_lvl", QT_TRANSLATE_NOOP("Acq::Units::Groups", ""), nullptr, nullptr,
    QT_TRANSLATE_NOOP("Acq::Units::Groups", "logical level"), QT_TRANSLATE_NOOP("Acq::Units::Groups", "logical level"),
    1.0, const Unit &baseUnit() const override { return *this; })

// Digital

ACQ_DEFINE_UNIT_GROUP(Digital, "unitgroup_digital", QT_TRANSLATE_NOOP("Acq::Units::Groups", "Digital"), &codes())

ACQ_DEFINE_UNIT(
    Digital, codes, Unit, "digital_codes", QT_TRANSLATE_NOOP("Acq::Units::Groups", ""), nullptr, nullptr,
    QT_TRANSLATE_NOOP("Acq::Units::Groups", "digital code"), QT_TRANSLATE_NOOP("Acq::Units::Groups", "digital codes"),
    1.0, const Unit &baseUnit() const override { return *this; })

// Information

const Unit &InformationUnit::baseUnit() const
{
    // With the bit as base, the byte has the whole-number factor 8.0, and 1500 bytes are 12000
    // bits. A base value has to be divided by 8 before it is used as a buffer size.
    return Information::bit();
}

// Bit and byte are full definitions, while the prefixed units give just an id and the unit they
// scale; symbol, name and multiplier are left to the UnitPrefixes class named as third argument,
// whose spelling (kilo, Mega, Giga) has to match. The last argument decides the scale: kbyte wraps
// byte(), so its unit() already stands for 8 bits, whereas kbit wraps bit(). Passing the wrong one
// would still compile and put the unit off by a factor of 8.
ACQ_DEFINE_UNIT_GROUP(Information, "unitgroup_information", QT_TRANSLATE_NOOP("Acq::Units::Groups", "Information"),
                      &bit(), &kbit(), &Mbit(), &Gbit(), &byte(), &kbyte(), &Mbyte(), &Gbyte())

ACQ_DEFINE_UNIT(Information, bit, InformationUnit, "inform_bit", QT_TRANSLATE_NOOP("Acq::Units::Groups", "bit"),
                nullptr, nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "bit"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "bits"), 1.0, )

ACQ_DEFINE_PREFIXED_UNIT(Information, kbit, kilo, "inform_kbit", bit())

ACQ_DEFINE_PREFIXED_UNIT(Information, Mbit, Mega, "inform_Mbit", bit())

ACQ_DEFINE_PREFIXED_UNIT(Information, Gbit, Giga, "inform_Gbit", bit())

ACQ_DEFINE_UNIT(Information, byte, InformationUnit, "inform_byte", QT_TRANSLATE_NOOP("Acq::Units::Groups", "B"),
                nullptr, nullptr, QT_TRANSLATE_NOOP("Acq::Units::Groups", "byte"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "bytes"), 8.0, )

ACQ_DEFINE_PREFIXED_UNIT(Information, kbyte, kilo, "inform_kbyte", byte())

ACQ_DEFINE_PREFIXED_UNIT(Information, Mbyte, Mega, "inform_Mbyte", byte())

ACQ_DEFINE_PREFIXED_UNIT(Information, Gbyte, Giga, "inform_Gbyte", byte())

// InformationSpeed

const Unit &InformationSpeedUnit::baseUnit() const
{
    // byte_h() ends here as well, so rates per hour and per second have one base and can be
    // compared: 450 B/h is 450 * 8 / 3600 = 1 bit/s.
    return InformationSpeed::bit_s();
}

// Four plain units are each followed by three prefixed ones, 16 in total. A word is fixed at 32
// bits, whatever the word size of the machine: 10 words/s are 320 bit/s or 40 B/s. The hourly byte
// rate divides by 3600 to stay on the base of bits per second, about 0.0022222 per unit. Case
// separates kilo from Mega and Giga in accessors and ids, and the prefixed forms wrap the plain
// unit of their own row, so kbyte_h scales byte_h() and not byte_s().
ACQ_DEFINE_UNIT_GROUP(InformationSpeed, "unitgroup_informationspeed",
                      QT_TRANSLATE_NOOP("Acq::Units::Groups", "Information Speed"), &bit_s(), &kbit_s(), &Mbit_s(),
                      &Gbit_s(), &byte_s(), &kbyte_s(), &Mbyte_s(), &Gbyte_s(), &word_s(), &kword_s(), &Mword_s(),
                      &Gword_s(), &byte_h(), &kbyte_h(), &Mbyte_h(), &Gbyte_h())

ACQ_DEFINE_UNIT(InformationSpeed, bit_s, InformationSpeedUnit, "informspeed_bit_s",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "bit/s"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "bit per second"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "bits per second"), 1.0, )

ACQ_DEFINE_PREFIXED_UNIT(InformationSpeed, kbit_s, kilo, "informspeed_kbit_s", bit_s())

ACQ_DEFINE_PREFIXED_UNIT(InformationSpeed, Mbit_s, Mega, "informspeed_Mbit_s", bit_s())

ACQ_DEFINE_PREFIXED_UNIT(InformationSpeed, Gbit_s, Giga, "informspeed_Gbit_s", bit_s())

ACQ_DEFINE_UNIT(InformationSpeed, byte_s, InformationSpeedUnit, "informspeed_byte_s",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "B/s"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "byte per second"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "bytes per second"), 8.0, )

ACQ_DEFINE_PREFIXED_UNIT(InformationSpeed, kbyte_s, kilo, "informspeed_kbyte_s", byte_s())

ACQ_DEFINE_PREFIXED_UNIT(InformationSpeed, Mbyte_s, Mega, "informspeed_Mbyte_s", byte_s())

ACQ_DEFINE_PREFIXED_UNIT(InformationSpeed, Gbyte_s, Giga, "informspeed_Gbyte_s", byte_s())

ACQ_DEFINE_UNIT(InformationSpeed, word_s, InformationSpeedUnit, "informspeed_word_s",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "words/s"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "word per second"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "words per second"), 32.0, )

ACQ_DEFINE_PREFIXED_UNIT(InformationSpeed, kword_s, kilo, "informspeed_kword_s", word_s())

ACQ_DEFINE_PREFIXED_UNIT(InformationSpeed, Mword_s, Mega, "informspeed_Mword_s", word_s())

ACQ_DEFINE_PREFIXED_UNIT(InformationSpeed, Gword_s, Giga, "informspeed_Gword_s", word_s())

ACQ_DEFINE_UNIT(InformationSpeed, byte_h, InformationSpeedUnit, "informspeed_byte_h",
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "B/h"), nullptr, nullptr,
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "byte per hour"),
                QT_TRANSLATE_NOOP("Acq::Units::Groups", "bytes per hour"), 8.0 / 3600.0, )

ACQ_DEFINE_PREFIXED_UNIT(InformationSpeed, kbyte_h, kilo, "informspeed_kbyte_h", byte_h())

ACQ_DEFINE_PREFIXED_UNIT(InformationSpeed, Mbyte_h, Mega, "informspeed_Mbyte_h", byte_h())

ACQ_DEFINE_PREFIXED_UNIT(InformationSpeed, Gbyte_h, Giga, "informspeed_Gbyte_h", byte_h())

// Special

ACQ_DEFINE_UNIT_GROUP(Special, "unitgroup_special", QT_TRANSLATE_NOOP("Acq::Units::Groups", "Special"), &unitless())

ACQ_DEFINE_UNIT(
    Special, unitless, Unit, "unitless", QT_TRANSLATE_NOOP("Acq::Units::Groups", ""), nullptr, nullptr,
    QT_TRANSLATE_NOOP("Acq::Units::Groups", "Unitless"), nullptr, 1.0,
    const Unit &baseUnit() const override { return *this; })

ACQ_DEFINE_UNIT(
    Special, unknown, Unit, "unknown", QT_TRANSLATE_NOOP("Acq::Units::Groups", ""), nullptr, nullptr,
    QT_TRANSLATE_NOOP("Acq::Units::Groups", "Unknown"), nullptr, 1.0,
    const Unit &baseUnit() const override { return *this; })

} // namespace Units
} // namespace Acq
