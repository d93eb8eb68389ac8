#include "acq/core/acqunits.h"

namespace Acq {
namespace Units {

namespace {
constexpr double pi = 3.14159265358979323846;

// Bases of the units of one group; they supply the group's base unit.
class VoltageUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

class CurrentUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

class ResistanceUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

class PowerUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

class ElectricChargeUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

class TemperatureUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

class ForceUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

class EnergyUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

class TimeUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

class FrequencyUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

class RotationalSpeedUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

class DisplacementUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

class VelocityUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

class AccelerationUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

class MassUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

class PressureUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

class PressureImpulseUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

class MassFlowRateUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

class VolumetricFlowRateUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

class AreaUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

class VolumeUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

class DensityUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

class AngleUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

class RelDeformationUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

class InformationUnit : public Acq::Unit
{
public:
    const Acq::Unit &baseUnit() const override;
};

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
    return Voltage::V();
}

ACQ_DEFINE_UNIT_GROUP(Voltage, "unitgroup_voltage", "Voltage", &V(), &mV(), &uV(), &kV())

ACQ_DEFINE_UNIT(Voltage, V, VoltageUnit, "voltage_V", "V", nullptr, nullptr, "volt", "volts", 1.0, )

ACQ_DEFINE_UNIT(Voltage, mV, VoltageUnit, "voltage_mV", "mV", nullptr, nullptr, "millivolt", "millivolts", 0.001, )

ACQ_DEFINE_UNIT(Voltage, uV, VoltageUnit, "voltage_uV", "µV", nullptr, "uV", "microvolt", "microvolts", 1e-6, )

ACQ_DEFINE_UNIT(Voltage, kV, VoltageUnit, "voltage_kV", "kV", nullptr, nullptr, "kilovolt", "kilovolts", 1000.0, )

// Current

const Unit &CurrentUnit::baseUnit() const
{
    return Current::A();
}

ACQ_DEFINE_UNIT_GROUP(Current, "unitgroup_current", "Current", &A(), &mA(), &uA(), &kA())

ACQ_DEFINE_UNIT(Current, A, CurrentUnit, "cur_A", "A", nullptr, nullptr, "ampere", "amperes", 1.0, )

ACQ_DEFINE_UNIT(Current, mA, CurrentUnit, "cur_mA", "mA", nullptr, nullptr, "milliampere", "milliamperes", 0.001, )

ACQ_DEFINE_UNIT(Current, uA, CurrentUnit, "cur_uA", "µA", nullptr, "uA", "microampere", "microamperes", 1e-6, )

ACQ_DEFINE_UNIT(Current, kA, CurrentUnit, "cur_kA", "kA", nullptr, nullptr, "kiloampere", "kiloamperes", 1000.0, )

// Resistance

const Unit &ResistanceUnit::baseUnit() const
{
    return Resistance::ohm();
}

ACQ_DEFINE_UNIT_GROUP(Resistance, "unitgroup_resistance", "Resistance", &ohm(), &kohm(), &Mohm(), &Gohm(), &mohm(),
                      &uohm())

ACQ_DEFINE_UNIT(Resistance, ohm, ResistanceUnit, "resistance_ohm", "Ω", nullptr, "Ohm", "ohm", "ohms", 1.0, )

ACQ_DEFINE_UNIT(Resistance, kohm, ResistanceUnit, "resistance_kohm", "kΩ", nullptr, "kOhm", "kiloohm", "kiloohms",
                1000.0, )

ACQ_DEFINE_UNIT(Resistance, Mohm, ResistanceUnit, "resistance_Mohm", "MΩ", nullptr, "MOhm", "megaohm", "megaohms",
                1e6, )

ACQ_DEFINE_UNIT(Resistance, Gohm, ResistanceUnit, "resistance_Gohm", "GΩ", nullptr, "GOhm", "gigaohm", "gigaohms",
                1e9, )

ACQ_DEFINE_UNIT(Resistance, mohm, ResistanceUnit, "resistance_mohm", "mΩ", nullptr, "mOhm", "milliohm", "milliohms",
                0.001, )

ACQ_DEFINE_UNIT(Resistance, uohm, ResistanceUnit, "resistance_uohm", "µΩ", nullptr, "uOhm", "microohm", "microohms",
                1e-6, )

// Power

const Unit &PowerUnit::baseUnit() const
{
    return Power::W();
}

ACQ_DEFINE_UNIT_GROUP(Power, "unitgroup_power", "Power", &W(), &kW(), &MW(), &kgf_m_s(), &eg_s(), &cal_s(), &kcal_s(),
                      &va(), &kva(), &Mva(), &var(), &kvar(), &Mvar())

ACQ_DEFINE_UNIT(Power, W, PowerUnit, "power_w", "W", nullptr, nullptr, "watt", "watts", 1.0, )

ACQ_DEFINE_UNIT(Power, kW, PowerUnit, "power_kw", "kW", nullptr, nullptr, "kilowatt", "kilowatts", 1000.0, )

ACQ_DEFINE_UNIT(Power, MW, PowerUnit, "power_Mw", "MW", nullptr, nullptr, "megawatt", "megawatts", 1e6, )

ACQ_DEFINE_UNIT(Power, kgf_m_s, PowerUnit, "power_kgf_m_s", "kgf⋅m/s", nullptr, nullptr,
                "kilogram-force-metre per second", "kilogram-force-metres per second", 9.80665, )

ACQ_DEFINE_UNIT(Power, eg_s, PowerUnit, "power_eg_s", "erg/s", nullptr, nullptr, "erg per second", "ergs per second",
                1e-7, )

ACQ_DEFINE_UNIT(Power, cal_s, PowerUnit, "power_cal_s", "cal/s", nullptr, nullptr, "calorie per second",
                "calories per second", 4.1868, )

ACQ_DEFINE_UNIT(Power, kcal_s, PowerUnit, "power_kcal_s", "kcal/s", nullptr, nullptr, "kilocalorie per second",
                "kilocalories per second", 4186.8, )

ACQ_DEFINE_UNIT(Power, va, PowerUnit, "power_va", "V⋅A", nullptr, nullptr, "volt-ampere", "volt-amperes", 1.0, )

ACQ_DEFINE_UNIT(Power, kva, PowerUnit, "power_kva", "kV⋅A", nullptr, nullptr, "kilovolt-ampere", "kilovolt-amperes",
                1000.0, )

ACQ_DEFINE_UNIT(Power, Mva, PowerUnit, "power_Mva", "MV⋅A", nullptr, nullptr, "megavolt-ampere", "megavolt-amperes",
                1e6, )

ACQ_DEFINE_UNIT(Power, var, PowerUnit, "power_var", "var", nullptr, nullptr, "volt-ampere reactive",
                "volt-amperes reactive", 1.0, )

ACQ_DEFINE_UNIT(Power, kvar, PowerUnit, "power_kvar", "kvar", nullptr, nullptr, "kilovolt-ampere reactive",
                "kilovolt-amperes reactive", 1000.0, )

ACQ_DEFINE_UNIT(Power, Mvar, PowerUnit, "power_Mvar", "Mvar", nullptr, nullptr, "megvolt-ampere reactive",
                "megavolt-amperes reactive", 1e6, )

// ElectricCharge

const Unit &ElectricChargeUnit::baseUnit() const
{
    return ElectricCharge::C();
}

ACQ_DEFINE_UNIT_GROUP(ElectricCharge, "unitgroup_electric_charge", "Electric Charge", &C(), &pC())

ACQ_DEFINE_UNIT(ElectricCharge, C, ElectricChargeUnit, "electric_charge_C", "C", nullptr, nullptr, "coulomb",
                "coulombs", 1.0, )

ACQ_DEFINE_UNIT(ElectricCharge, pC, ElectricChargeUnit, "electric_charge_pC", "pC", nullptr, nullptr, "picocoulomb",
                "picocoulombs", 1e-12, )

// Temperature

const Unit &TemperatureUnit::baseUnit() const
{
    return Temperature::K();
}

ACQ_DEFINE_UNIT_GROUP(Temperature, "unitgroup_temperature", "Temperature", &K(), &degreeC(), &degreeF())

ACQ_DEFINE_UNIT(Temperature, K, TemperatureUnit, "temp_K", "K", nullptr, nullptr, "kelvin", "kelvins", 1.0, )

ACQ_DEFINE_UNIT(
    Temperature, degreeC, TemperatureUnit, "temp_degreeC", "°C", nullptr, "C", "degree Celsius", "degrees Celsius", 1.0,
    double offset() const override { return 273.15; })

ACQ_DEFINE_UNIT(
    Temperature, degreeF, TemperatureUnit, "temp_degreeF", "°F", nullptr, "F", "degree Fahrenheit",
    "degrees Fahrenheit", 5.0 / 9.0, double offset() const override { return 255.3722222222222; })

// Force

const Unit &ForceUnit::baseUnit() const
{
    return Force::N();
}

ACQ_DEFINE_UNIT_GROUP(Force, "unitgroup_force", "Force", &N(), &kN(), &kgf(), &gf(), &tf())

ACQ_DEFINE_UNIT(Force, N, ForceUnit, "force_N", "N", nullptr, nullptr, "newton", "newtons", 1.0, )

ACQ_DEFINE_UNIT(Force, kN, ForceUnit, "force_kN", "kN", nullptr, nullptr, "kilonewton", "kilonewtons", 1000.0, )

ACQ_DEFINE_UNIT(Force, kgf, ForceUnit, "force_kgf", "kgf", nullptr, nullptr, "kilogram-force", "kilograms-force",
                9.80665, )

ACQ_DEFINE_UNIT(Force, gf, ForceUnit, "force_gf", "gf", nullptr, nullptr, "gram-force", "grams-force", 0.00980665, )

ACQ_DEFINE_UNIT(Force, tf, ForceUnit, "force_tf", "tf", nullptr, nullptr, "tonne-force", "tonns-force", 9806.65, )

// Energy

const Unit &EnergyUnit::baseUnit() const
{
    return Energy::J();
}

ACQ_DEFINE_UNIT_GROUP(Energy, "unitgroup_energy", "Energy", &J(), &kJ(), &kgfm(), &erg(), &cal(), &kcal(), &Wh(),
                      &kWh(), &MWh(), &vah(), &kvah(), &Mvah(), &varh(), &kvarh(), &Mvarh())

ACQ_DEFINE_UNIT(Energy, J, EnergyUnit, "energy_J", "J", nullptr, nullptr, "joule", "joules", 1.0, )

ACQ_DEFINE_UNIT(Energy, kJ, EnergyUnit, "energy_kJ", "kJ", nullptr, nullptr, "kilojoule", "kilojoules", 1000.0, )

ACQ_DEFINE_UNIT(Energy, kgfm, EnergyUnit, "energy_kgfm", "kgf·m", nullptr, nullptr, "kilogram-force-metre",
                "kilogram-force-metres", 9.80665, )

ACQ_DEFINE_UNIT(Energy, erg, EnergyUnit, "energy_erg", "erg", nullptr, nullptr, "erg", "ergs", 1e-7, )

ACQ_DEFINE_UNIT(Energy, cal, EnergyUnit, "energy_cal", "cal", nullptr, nullptr, "calorie", "calories", 4.1868, )

ACQ_DEFINE_UNIT(Energy, kcal, EnergyUnit, "energy_kcal", "kcal", nullptr, nullptr, "kilocalorie", "kilocalories",
                4186.8, )

ACQ_DEFINE_UNIT(Energy, Wh, EnergyUnit, "energy_wh", "Wh", nullptr, nullptr, "watt-hour", "watt-hours", 3600.0, )

ACQ_DEFINE_UNIT(Energy, kWh, EnergyUnit, "energy_kwh", "kWh", nullptr, nullptr, "kilowatt-hour", "kilowatt-hours",
                3600000.0, )

ACQ_DEFINE_UNIT(Energy, MWh, EnergyUnit, "energy_Mwh", "MWh", nullptr, nullptr, "megawatt-hour", "megawatt-hours",
                3.6e9, )

ACQ_DEFINE_UNIT(Energy, vah, EnergyUnit, "energy_vah", "V⋅A⋅h", nullptr, nullptr, "volt-ampere-hour",
                "volt-ampere-hours", 3600.0, )

ACQ_DEFINE_UNIT(Energy, kvah, EnergyUnit, "energy_kvah", "kV⋅A⋅h", nullptr, nullptr, "kilovolt-ampere-hour",
                "kilovolt-ampere-hours", 3600000.0, )

ACQ_DEFINE_UNIT(Energy, Mvah, EnergyUnit, "energy_Mvah", "MV⋅A⋅h", nullptr, nullptr, "megavolt-ampere-hour",
                "megavolt-ampere-hours", 3.6e9, )

ACQ_DEFINE_UNIT(Energy, varh, EnergyUnit, "energy_varh", "var⋅h", nullptr, nullptr, "volt-ampere reactive-hour",
                "volt-ampere reactive-hours", 3600.0, )

ACQ_DEFINE_UNIT(Energy, kvarh, EnergyUnit, "energy_kvarh", "kvar⋅h", nullptr, nullptr, "kilovolt-ampere reactive-hour",
                "kilovolt-ampere reactive-hours", 3600000.0, )

ACQ_DEFINE_UNIT(Energy, Mvarh, EnergyUnit, "energy_Mvarh", "Mvar⋅h", nullptr, nullptr, "megavolt-ampere reactive-hour",
                "megavolt-ampere reactive-hours", 3.6e9, )

// Time

const Unit &TimeUnit::baseUnit() const
{
    return Time::s();
}

ACQ_DEFINE_UNIT_GROUP(Time, "unitgroup_time", "Time", &s(), &ms(), &us(), &ns(), &minute(), &hour(), &day(), &week(),
                      &month(), &year())

ACQ_DEFINE_UNIT(Time, s, TimeUnit, "time_sec", "s", nullptr, nullptr, "second", "seconds", 1.0, )

ACQ_DEFINE_UNIT(Time, ms, TimeUnit, "time_ms", "ms", nullptr, nullptr, "millisecond", "milliseconds", 0.001, )

ACQ_DEFINE_UNIT(Time, us, TimeUnit, "time_us", "µs", nullptr, "us", "microsecond", "microseconds", 1e-6, )

ACQ_DEFINE_UNIT(Time, ns, TimeUnit, "time_ns", "ns", nullptr, nullptr, "nanosecond", "nanoseconds", 1e-9, )

ACQ_DEFINE_UNIT(Time, minute, TimeUnit, "time_min", "min", nullptr, nullptr, "minute", "minutes", 60.0, )

ACQ_DEFINE_UNIT(Time, hour, TimeUnit, "time_h", "h", nullptr, nullptr, "hour", "hours", 3600.0, )

ACQ_DEFINE_UNIT(Time, day, TimeUnit, "time_day", "d", nullptr, nullptr, "day", "days", 86400.0, )

ACQ_DEFINE_UNIT(Time, week, TimeUnit, "time_week", "w", nullptr, nullptr, "week", "weeks", day().multiplier() * 7.0, )

ACQ_DEFINE_UNIT(Time, month, TimeUnit, "time_month", "M", "month", nullptr, "month", "months",
                day().multiplier() * 30.4375, )

ACQ_DEFINE_UNIT(Time, year, TimeUnit, "time_year", "Y", nullptr, nullptr, "year", "years", day().multiplier() * 365.0, )

// Frequency

const Unit &FrequencyUnit::baseUnit() const
{
    return Frequency::Hz();
}

ACQ_DEFINE_UNIT_GROUP(Frequency, "unitgroup_frequency", "Frequency", &Hz(), &kHz(), &MHz())

ACQ_DEFINE_UNIT(Frequency, Hz, FrequencyUnit, "freq_hz", "Hz", nullptr, nullptr, "hertz", nullptr, 1.0, )

ACQ_DEFINE_UNIT(Frequency, kHz, FrequencyUnit, "freq_khz", "kHz", nullptr, nullptr, "kiloherz", nullptr, 1000.0, )

ACQ_DEFINE_UNIT(Frequency, MHz, FrequencyUnit, "freq_Mhz", "MHz", nullptr, nullptr, "megaherz", nullptr, 1e6, )

// RotationalSpeed

const Unit &RotationalSpeedUnit::baseUnit() const
{
    return Frequency::Hz();
}

ACQ_DEFINE_UNIT_GROUP(RotationalSpeed, "unitgroup_rotspeed", "Rotational Speed", &rpm(), &rps(), &rad_s())

ACQ_DEFINE_UNIT(RotationalSpeed, rpm, RotationalSpeedUnit, "freq_rpm", "rpm", nullptr, nullptr,
                "revolutions per minute", "revolutions per minute", 1.0 / 60.0, )

ACQ_DEFINE_UNIT(RotationalSpeed, rps, RotationalSpeedUnit, "freq_rps", "rps", nullptr, nullptr,
                "revolutions per second", "revolutions per second", 1.0, )

ACQ_DEFINE_UNIT(RotationalSpeed, rad_s, RotationalSpeedUnit, "freq_rad_s", "rad/s", nullptr, nullptr,
                "radian per second", "radians per second", 1.0 / (2.0 * pi), )

// Displacement

const Unit &DisplacementUnit::baseUnit() const
{
    return Displacement::m();
}

ACQ_DEFINE_UNIT_GROUP(Displacement, "unitgroup_displacement", "Displacement", &m(), &cm(), &mm(), &um(), &nm(), &km(),
                      &inch())

ACQ_DEFINE_UNIT(Displacement, m, DisplacementUnit, "disp_m", "m", "metre", nullptr, "metre", "metres", 1.0, )

ACQ_DEFINE_UNIT(Displacement, cm, DisplacementUnit, "disp_cm", "cm", nullptr, nullptr, "centimetre", "centimetres",
                0.01, )

ACQ_DEFINE_UNIT(Displacement, mm, DisplacementUnit, "disp_mm", "mm", nullptr, nullptr, "millimetre", "millimetres",
                0.001, )

ACQ_DEFINE_UNIT(Displacement, um, DisplacementUnit, "disp_um", "µm", nullptr, "um", "micrometre", "micrometres", 1e-6, )

ACQ_DEFINE_UNIT(Displacement, nm, DisplacementUnit, "disp_nm", "nm", nullptr, nullptr, "nanometre", "nanometres",
                1e-9, )

ACQ_DEFINE_UNIT(Displacement, km, DisplacementUnit, "disp_km", "km", nullptr, nullptr, "kilometre", "kilometres",
                1000.0, )

ACQ_DEFINE_UNIT(Displacement, inch, DisplacementUnit, "disp_inch", "″", nullptr, nullptr, "inch", "inches", 0.0254, )

// Velocity

const Unit &VelocityUnit::baseUnit() const
{
    return Velocity::m_s();
}

ACQ_DEFINE_UNIT_GROUP(Velocity, "unitgroup_velocity", "Velocity", &m_s(), &cm_s(), &mm_s(), &um_s(), &inch_s(), &km_h())

ACQ_DEFINE_UNIT(Velocity, m_s, VelocityUnit, "velocity_m_s", "m/s", nullptr, nullptr, "metre per second",
                "metres per second", 1.0, )

ACQ_DEFINE_UNIT(Velocity, cm_s, VelocityUnit, "velocity_cm_s", "cm/s", nullptr, nullptr, "centimetre per second",
                "centimetres per second", 0.01, )

ACQ_DEFINE_UNIT(Velocity, mm_s, VelocityUnit, "velocity_mm_s", "mm/s", nullptr, nullptr, "millimetre per second",
                "millimetres per second", 0.001, )

ACQ_DEFINE_UNIT(Velocity, um_s, VelocityUnit, "velocity_um_s", "µm/s", nullptr, "um/s", "micrometre per second",
                "micrometres per second", 1e-6, )

ACQ_DEFINE_UNIT(Velocity, inch_s, VelocityUnit, "velocity_inch_s", "in/s", nullptr, nullptr, "inch per second",
                "inch per second", 0.0254, )

ACQ_DEFINE_UNIT(Velocity, km_h, VelocityUnit, "velocity_km_h", "km/h", nullptr, nullptr, "kilometre per hour",
                "kilometres per hour", 1000.0 / 3600.0, )

// Acceleration

const Unit &AccelerationUnit::baseUnit() const
{
    return Acceleration::m_s2();
}

ACQ_DEFINE_UNIT_GROUP(Acceleration, "unitgroup_acceleration", "Acceleration", &m_s2(), &mm_s2(), &g())

ACQ_DEFINE_UNIT(Acceleration, m_s2, AccelerationUnit, "accel_m_s2", "m/s²", nullptr, "m/s^2",
                "metre per second squared", "metres per second squared", 1.0, )

ACQ_DEFINE_UNIT(Acceleration, mm_s2, AccelerationUnit, "accel_mm_s2", "mm/s²", nullptr, "mm/s^2",
                "millimetre per second squared", "millimetres per second squared", 0.001, )

ACQ_DEFINE_UNIT(Acceleration, g, AccelerationUnit, "accel_g", "g", nullptr, nullptr, "gravity", nullptr, 9.80665, )

// Mass

const Unit &MassUnit::baseUnit() const
{
    return Mass::g();
}

ACQ_DEFINE_UNIT_GROUP(Mass, "unitgroup_mass", "Mass", &g(), &mg(), &ug(), &kg(), &t())

ACQ_DEFINE_UNIT(Mass, g, MassUnit, "mass_g", "g", nullptr, nullptr, "gram", "grams", 1.0, )

ACQ_DEFINE_UNIT(Mass, mg, MassUnit, "mass_mg", "mg", nullptr, nullptr, "milligram", "milligrams", 0.001, )

ACQ_DEFINE_UNIT(Mass, ug, MassUnit, "mass_ug", "µg", nullptr, nullptr, "microgram", "micrograms", 1e-6, )

ACQ_DEFINE_UNIT(Mass, kg, MassUnit, "mass_kg", "kg", nullptr, nullptr, "kilogram", "kilograms", 1000.0, )

ACQ_DEFINE_UNIT(Mass, t, MassUnit, "mass_t", "t", nullptr, nullptr, "tonne", "tonns", 1e6, )

// Pressure

const Unit &PressureUnit::baseUnit() const
{
    return Pressure::Pa();
}

ACQ_DEFINE_UNIT_GROUP(Pressure, "unitgroup_pressure", "Pressure", &Pa(), &hPa(), &kPa(), &MPa(), &bar(), &mbar(), &at(),
                      &ata(), &atg(), &atm(), &kgf_cm2(), &kgf_m2(), &psi(), &psia(), &psig(), &mmHg(), &mmwg())

ACQ_DEFINE_UNIT(Pressure, Pa, PressureUnit, "pres_pa", "Pa", nullptr, nullptr, "pascal", "pascals", 1.0, )

ACQ_DEFINE_UNIT(Pressure, hPa, PressureUnit, "pres_hpa", "hPa", nullptr, nullptr, "hectopascal", "hectopascals",
                100.0, )

ACQ_DEFINE_UNIT(Pressure, kPa, PressureUnit, "pres_kpa", "kPa", nullptr, nullptr, "kilopascal", "kilopascals", 1000.0, )

ACQ_DEFINE_UNIT(Pressure, MPa, PressureUnit, "pres_Mpa", "MPa", nullptr, nullptr, "megapascal", "megapascals", 1e6, )

ACQ_DEFINE_UNIT(Pressure, bar, PressureUnit, "pres_bar", "bar", nullptr, nullptr, "bar", "bars", 1e5, )

ACQ_DEFINE_UNIT(Pressure, mbar, PressureUnit, "pres_mbar", "mbar", nullptr, nullptr, "milibar", "milibars", 100.0, )

ACQ_DEFINE_UNIT(Pressure, at, PressureUnit, "pres_at", "at", nullptr, nullptr, "technical atmosphere",
                "technical atmospheres", 98066.5, )

ACQ_DEFINE_UNIT(Pressure, ata, PressureUnit, "pres_ata", "ata", nullptr, nullptr, "technical atmosphere (absolute)",
                "technical atmospheres (absolute)", 98066.5, )

ACQ_DEFINE_UNIT(Pressure, atg, PressureUnit, "pres_atg", "atg", nullptr, nullptr, "technical atmosphere (gauge)",
                "technical atmospheres (gauge)", 98066.5, )

ACQ_DEFINE_UNIT(Pressure, atm, PressureUnit, "pres_atm", "atm", nullptr, nullptr, "standard atmosphere",
                "standard atmospheres", 101325.0, )

ACQ_DEFINE_UNIT(Pressure, kgf_cm2, PressureUnit, "pres_kgf_cm2", "kgf/cm²", nullptr, "kgf/cm^2",
                "kilogram-force per square centimeter", "kilograms-force per square centimeter", 98066.5, )

ACQ_DEFINE_UNIT(Pressure, kgf_m2, PressureUnit, "pres_kgf_m2", "kgf/m²", nullptr, "kgf/m^2",
                "kilogram-force per square meter", "kilograms-force per square meter", 9.80665, )

ACQ_DEFINE_UNIT(Pressure, psi, PressureUnit, "pres_psi", "psi", nullptr, nullptr, "pound-force per square inch",
                "pounds-force per square inch", 6894.76, )

ACQ_DEFINE_UNIT(Pressure, psia, PressureUnit, "pres_psia", "psia", nullptr, nullptr,
                "pound-force per square inch (absolute)", "pounds-force per square inch (absolute)", 6894.76, )

ACQ_DEFINE_UNIT(Pressure, psig, PressureUnit, "pres_psig", "psig", nullptr, nullptr,
                "pound-force per square inch (gauge)", "pounds-force per square inch (gauge)", 6894.76, )

ACQ_DEFINE_UNIT(Pressure, mmHg, PressureUnit, "pres_mmHg", "mm Hg", nullptr, nullptr, "millimetre of mercury",
                "millimetres of mercury", 133.322, )

ACQ_DEFINE_UNIT(Pressure, mmwg, PressureUnit, "pres_mmwg", "mmwg", nullptr, nullptr, "millimetre of water",
                "millimeters, water gauge", 9.80665, )

// PressureImpulse

const Unit &PressureImpulseUnit::baseUnit() const
{
    return PressureImpulse::Pa_s();
}

ACQ_DEFINE_UNIT_GROUP(PressureImpulse, "unitgroup_pressure_impulse", "Pressure impulse", &Pa_s(), &Pa_ms(),
                      &Pa_minute(), &bar_s(), &bar_ms(), &bar_minute(), &at_s(), &at_ms(), &at_minute(), &ata_s(),
                      &ata_ms(), &ata_minute(), &atg_s(), &atg_ms(), &atg_minute(), &atm_s(), &atm_ms(), &atm_minute(),
                      &mmHg_s(), &mmHg_ms(), &mmHg_minute(), &kgf_cm2_s(), &kgf_cm2_ms(), &kgf_cm2_minute())

ACQ_DEFINE_UNIT(PressureImpulse, Pa_s, PressureImpulseUnit, "press_impulse_pa_s", "Pa·s", nullptr, nullptr,
                "pascal-second", "pascal-seconds", Pressure::Pa().multiplier() * Time::s().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, Pa_ms, PressureImpulseUnit, "press_impulse_pa_ms", "Pa·ms", nullptr, nullptr,
                "pascal-millisecond", "pascal-milliseconds", Pressure::Pa().multiplier() * Time::ms().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, Pa_minute, PressureImpulseUnit, "press_impulse_pa_min", "Pa·min", nullptr, nullptr,
                "pascal-minute", "pascal-minutes", Pressure::Pa().multiplier() * Time::minute().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, bar_s, PressureImpulseUnit, "press_impulse_bar_s", "bar·s", nullptr, nullptr,
                "bar-second", "bar-seconds", Pressure::bar().multiplier() * Time::s().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, bar_ms, PressureImpulseUnit, "press_impulse_bar_ms", "bar·ms", nullptr, nullptr,
                "bar-millisecond", "bar-milliseconds", Pressure::bar().multiplier() * Time::ms().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, bar_minute, PressureImpulseUnit, "press_impulse_bar_min", "bar·min", nullptr, nullptr,
                "bar-minute", "bar-minutes", Pressure::bar().multiplier() * Time::minute().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, at_s, PressureImpulseUnit, "press_impulse_at_s", "at·s", nullptr, nullptr,
                "technical atmosphere-second", "technical atmosphere-seconds",
                Pressure::at().multiplier() * Time::s().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, at_ms, PressureImpulseUnit, "press_impulse_at_ms", "at·ms", nullptr, nullptr,
                "technical atmosphere-millisecond", "technical atmosphere-milliseconds",
                Pressure::at().multiplier() * Time::ms().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, at_minute, PressureImpulseUnit, "press_impulse_at_min", "at·min", nullptr, nullptr,
                "technical atmosphere-minute", "technical atmosphere-minutes",
                Pressure::at().multiplier() * Time::minute().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, ata_s, PressureImpulseUnit, "press_impulse_ata_s", "ata·s", nullptr, nullptr,
                "technical atmosphere-second (absolute)", "technical atmosphere-seconds (absolute)",
                Pressure::ata().multiplier() * Time::s().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, ata_ms, PressureImpulseUnit, "press_impulse_ata_ms", "ata·ms", nullptr, nullptr,
                "technical atmosphere-millisecond (absolute)", "technical atmosphere-milliseconds (absolute)",
                Pressure::ata().multiplier() * Time::ms().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, ata_minute, PressureImpulseUnit, "press_impulse_ata_min", "ata·min", nullptr, nullptr,
                "technical atmosphere-minute (absolute)", "technical atmosphere-minutes (absolute)",
                Pressure::ata().multiplier() * Time::minute().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, atg_s, PressureImpulseUnit, "press_impulse_atg_s", "atg·s", nullptr, nullptr,
                "technical atmosphere-second (gauge)", "technical atmosphere-seconds (gauge)",
                Pressure::atg().multiplier() * Time::s().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, atg_ms, PressureImpulseUnit, "press_impulse_atg_ms", "atg·ms", nullptr, nullptr,
                "technical atmosphere-millisecond (gauge)", "technical atmosphere-milliseconds (gauge)",
                Pressure::atg().multiplier() * Time::ms().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, atg_minute, PressureImpulseUnit, "press_impulse_atg_min", "atg·min", nullptr, nullptr,
                "technical atmosphere-minute (gauge)", "technical atmosphere-minutes (gauge)",
                Pressure::atg().multiplier() * Time::minute().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, atm_s, PressureImpulseUnit, "press_impulse_atm_s", "atm·s", nullptr, nullptr,
                "standard atmosphere-second", "standard atmosphere-seconds",
                Pressure::atm().multiplier() * Time::s().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, atm_ms, PressureImpulseUnit, "press_impulse_atm_ms", "atm·ms", nullptr, nullptr,
                "standard atmosphere-millisecond", "standard atmosphere-milliseconds",
                Pressure::atm().multiplier() * Time::ms().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, atm_minute, PressureImpulseUnit, "press_impulse_atm_min", "atm·min", nullptr, nullptr,
                "standard atmosphere-minute", "standard atmosphere-minutes",
                Pressure::atm().multiplier() * Time::minute().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, mmHg_s, PressureImpulseUnit, "press_impulse_mmHg_s", "mm Hg·s", nullptr, nullptr,
                "millimetre of mercury-second", "millimetre of mercury-seconds",
                Pressure::mmHg().multiplier() * Time::s().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, mmHg_ms, PressureImpulseUnit, "press_impulse_mmHg_ms", "mm Hg·ms", nullptr, nullptr,
                "millimetre of mercury-millisecond", "millimetre of mercury-milliseconds",
                Pressure::mmHg().multiplier() * Time::ms().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, mmHg_minute, PressureImpulseUnit, "press_impulse_mmHg_min", "mm Hg·min", nullptr,
                nullptr, "millimetre of mercury-minute", "millimetre of mercury-minutes",
                Pressure::mmHg().multiplier() * Time::minute().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, kgf_cm2_s, PressureImpulseUnit, "press_impulse_kgf_cm2_s", "kgf/cm²·s", nullptr,
                "kgf/cm^2·s", "kilogram-force per square centimeter-second",
                "kilogram-force per square centimeter-seconds",
                Pressure::kgf_cm2().multiplier() * Time::s().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, kgf_cm2_ms, PressureImpulseUnit, "press_impulse_kgf_cm2_ms", "kgf/cm²·ms", nullptr,
                "kgf/cm^2·ms", "kilogram-force per square centimeter-millisecond",
                "kilogram-force per square centimeter-milliseconds",
                Pressure::kgf_cm2().multiplier() * Time::ms().multiplier(), )

ACQ_DEFINE_UNIT(PressureImpulse, kgf_cm2_minute, PressureImpulseUnit, "press_impulse_kgf_cm2_min", "kgf/cm²·min",
                nullptr, "kgf/cm^2·min", "kilogram-force per square centimeter-minute",
                "kilogram-force per square centimeter-minutes",
                Pressure::kgf_cm2().multiplier() * Time::minute().multiplier(), )

// MassFlowRate

const Unit &MassFlowRateUnit::baseUnit() const
{
    return MassFlowRate::g_s();
}

ACQ_DEFINE_UNIT_GROUP(MassFlowRate, "unitgroup_massflowrate", "Mass Flow Rate", &g_s(), &mg_s(), &kg_s(), &kg_minute(),
                      &kg_h(), &t_s(), &t_minute(), &t_h())

ACQ_DEFINE_UNIT(MassFlowRate, g_s, MassFlowRateUnit, "massflowrate_g_s", "g/s", nullptr, nullptr, "gram per second",
                "grams per second", 1.0, )

ACQ_DEFINE_UNIT(MassFlowRate, mg_s, MassFlowRateUnit, "massflowrate_mg_s", "mg/s", nullptr, nullptr,
                "milligram per second", "milligrams per second", 0.001, )

ACQ_DEFINE_UNIT(MassFlowRate, kg_s, MassFlowRateUnit, "massflowrate_kg_s", "kg/s", nullptr, nullptr,
                "kilogram per second", "kilograms per second", 1000.0, )

ACQ_DEFINE_UNIT(MassFlowRate, kg_minute, MassFlowRateUnit, "massflowrate_kg_min", "kg/min", nullptr, nullptr,
                "kilogram per minute", "kilograms per minute", 1000.0 / 60.0, )

ACQ_DEFINE_UNIT(MassFlowRate, kg_h, MassFlowRateUnit, "massflowrate_kg_h", "kg/h", nullptr, nullptr,
                "kilogram per hour", "kilograms per hour", 1000.0 / 3600.0, )

ACQ_DEFINE_UNIT(MassFlowRate, t_s, MassFlowRateUnit, "massflowrate_t_s", "t/s", nullptr, nullptr, "tonne per second",
                "tonns per second", 1e6, )

ACQ_DEFINE_UNIT(MassFlowRate, t_minute, MassFlowRateUnit, "massflowrate_t_min", "t/min", nullptr, nullptr,
                "tonne per minute", "tonns per minute", 1e6 / 60.0, )

ACQ_DEFINE_UNIT(MassFlowRate, t_h, MassFlowRateUnit, "massflowrate_t_h", "t/h", nullptr, nullptr, "tonne per hour",
                "tonns per hour", 1e6 / 3600.0, )

// VolumetricFlowRate

const Unit &VolumetricFlowRateUnit::baseUnit() const
{
    return VolumetricFlowRate::m3_s();
}

ACQ_DEFINE_UNIT_GROUP(VolumetricFlowRate, "unitgroup_volflowrate", "Volumetric Flow Rate", &m3_s(), &m3_minute(),
                      &m3_h(), &l_s(), &l_minute(), &l_h(), &ml_s())

ACQ_DEFINE_UNIT(VolumetricFlowRate, m3_s, VolumetricFlowRateUnit, "volflowrate_m3_s", "m³/s", nullptr, "m^3/s",
                "cubic metre per second", "cubic metres per second", 1.0, )

ACQ_DEFINE_UNIT(VolumetricFlowRate, m3_minute, VolumetricFlowRateUnit, "volflowrate_m3_min", "m³/min", nullptr,
                "m^3/min", "cubic metre per minute", "cubic metres per minute", 1.0 / 60.0, )

ACQ_DEFINE_UNIT(VolumetricFlowRate, m3_h, VolumetricFlowRateUnit, "volflowrate_m3_h", "m³/h", nullptr, "m^3/h",
                "cubic metre per hour", "cubic metres per hour", 1.0 / 3600.0, )

ACQ_DEFINE_UNIT(VolumetricFlowRate, l_s, VolumetricFlowRateUnit, "volflowrate_l_s", "l/s", nullptr, nullptr,
                "litre per second", "litres per second", 0.001, )

ACQ_DEFINE_UNIT(VolumetricFlowRate, l_minute, VolumetricFlowRateUnit, "volflowrate_l_min", "l/min", nullptr, nullptr,
                "litre per minute", "litres per minute", 0.001 / 60.0, )

ACQ_DEFINE_UNIT(VolumetricFlowRate, l_h, VolumetricFlowRateUnit, "volflowrate_l_h", "l/h", nullptr, nullptr,
                "litre per hour", "litres per hour", 0.001 / 3600.0, )

ACQ_DEFINE_UNIT(VolumetricFlowRate, ml_s, VolumetricFlowRateUnit, "volflowrate_ml_s", "ml/s", nullptr, nullptr,
                "millilitre per second", "millilitres per second", 1e-6, )

// Area

const Unit &AreaUnit::baseUnit() const
{
    return Area::m2();
}

ACQ_DEFINE_UNIT_GROUP(Area, "unitgroup_area", "Area", &m2(), &cm2(), &mm2(), &inch2())

ACQ_DEFINE_UNIT(Area, m2, AreaUnit, "area_m2", "m²", nullptr, "m^2", "square metre", "square metres", 1.0, )

ACQ_DEFINE_UNIT(Area, cm2, AreaUnit, "area_cm2", "cm²", nullptr, "cm^2", "square centimetre", "square centimetres",
                1e-4, )

ACQ_DEFINE_UNIT(Area, mm2, AreaUnit, "area_mm2", "mm²", nullptr, "mm^2", "square millimetre", "square millimetres",
                1e-6, )

ACQ_DEFINE_UNIT(Area, inch2, AreaUnit, "area_inch2", "″²", nullptr, "″^2", "square inch", "square inches", 0.00064516, )

// Volume

const Unit &VolumeUnit::baseUnit() const
{
    return Volume::m3();
}

ACQ_DEFINE_UNIT_GROUP(Volume, "unitgroup_volume", "Volume", &m3(), &cm3(), &mm3(), &l(), &ml())

ACQ_DEFINE_UNIT(Volume, m3, VolumeUnit, "volume_m3", "m³", nullptr, "m^3", "cubic metre", "cubic metres", 1.0, )

ACQ_DEFINE_UNIT(Volume, cm3, VolumeUnit, "volume_cm3", "cm³", nullptr, "cm^3", "cubic centimetre", "cubic centimetres",
                1e-6, )

ACQ_DEFINE_UNIT(Volume, mm3, VolumeUnit, "volume_mm3", "mm³", nullptr, "mm^3", "cubic millimetre", "cubic millimetres",
                1e-9, )

ACQ_DEFINE_UNIT(Volume, l, VolumeUnit, "volume_l", "l", nullptr, nullptr, "litre", "litres", 0.001, )

ACQ_DEFINE_UNIT(Volume, ml, VolumeUnit, "volume_ml", "ml", nullptr, nullptr, "millilitre", "millilitres", 1e-6, )

// Density

const Unit &DensityUnit::baseUnit() const
{
    return Density::g_m3();
}

ACQ_DEFINE_UNIT_GROUP(Density, "unitgroup_density", "Density", &g_m3(), &kg_m3(), &g_cm3(), &mg_cm3(), &g_l())

ACQ_DEFINE_UNIT(Density, g_m3, DensityUnit, "density_g_m3", "g/m³", nullptr, "g/m^3", "gram per cubic metre",
                "grams per cubic metre", 1.0, )

ACQ_DEFINE_UNIT(Density, kg_m3, DensityUnit, "density_kg_m3", "kg/m³", nullptr, "kg/m^3", "kilogram per cubic metre",
                "kilograms per cubic metre", 1000.0, )

ACQ_DEFINE_UNIT(Density, g_cm3, DensityUnit, "density_g_cm3", "g/cm³", nullptr, "g/cm^3", "gram per cubic centimetre",
                "grams per cubic centimetre", 1e6, )

ACQ_DEFINE_UNIT(Density, mg_cm3, DensityUnit, "density_mg_cm3", "mg/cm³", nullptr, "mg/cm^3",
                "milligram per cubic centimetre", "milligrams per cubic centimetre", 1000.0, )

ACQ_DEFINE_UNIT(Density, g_l, DensityUnit, "density_g_l", "g/l", nullptr, nullptr, "gram per litre", "grams per litre",
                1000.0, )

// Angle

const Unit &AngleUnit::baseUnit() const
{
    return Angle::degree();
}

ACQ_DEFINE_UNIT_GROUP(Angle, "unitgroup_angle", "Angle", &degree(), &rad())

ACQ_DEFINE_UNIT(Angle, degree, AngleUnit, "angle_degree", "°", nullptr, "", "degree", "degrees", 1.0, )

ACQ_DEFINE_UNIT(Angle, rad, AngleUnit, "angle_rad", "rad", nullptr, nullptr, "radian", "radians", 180.0 / pi, )

// Relative

ACQ_DEFINE_UNIT_GROUP(Relative, "unitgroup_relative", "Relative", &ratio(), &percentage(), &db())

ACQ_DEFINE_UNIT(
    Relative, ratio, Unit, "rel_ratio", "", nullptr, nullptr, "ratio", nullptr, 1.0,
    const Unit &baseUnit() const override { return *this; })

ACQ_DEFINE_UNIT(
    Relative, percentage, Unit, "rel_percentage", "%", nullptr, nullptr, "percent", "percents", 0.01,
    const Unit &baseUnit() const override { return ratio(); })

ACQ_DEFINE_UNIT(
    Relative, db, Unit, "rel_db", "dB", nullptr, nullptr, "decibel", "decibels", 1.0,
    const Unit &baseUnit() const override { return *this; })

// RelativeDeformation

const Unit &RelDeformationUnit::baseUnit() const
{
    return RelativeDeformation::m_m();
}

ACQ_DEFINE_UNIT_GROUP(RelativeDeformation, "unitgroup_reldeform", "Relative Deformation", &m_m(), &mm_m(), &um_m())

ACQ_DEFINE_UNIT(RelativeDeformation, m_m, RelDeformationUnit, "reldeform_m_m", "m/m", nullptr, nullptr,
                "metre per metre", "metres per metre", 1.0, )

ACQ_DEFINE_UNIT(RelativeDeformation, mm_m, RelDeformationUnit, "reldeform_mm_m", "mm/m", nullptr, nullptr,
                "millimetre per metre", "millimetres per metre", 0.001, )

ACQ_DEFINE_UNIT(RelativeDeformation, um_m, RelDeformationUnit, "reldeform_um_m", "µm/m", nullptr, "um/m",
                "micrometre per metre", "micrometres per metre", 1e-6, )

// Discrete

ACQ_DEFINE_UNIT_GROUP(Discrete, "unitgroup_discrete", "Discrete", &logicalLevel())

ACQ_DEFINE_UNIT(
    Discrete, logicalLevel, Unit, "discrete_log_lvl", "", nullptr, nullptr, "logical level", "logical level", 1.0,
    const Unit &baseUnit() const override { return *this; })

// Digital

ACQ_DEFINE_UNIT_GROUP(Digital, "unitgroup_digital", "Digital", &codes())

ACQ_DEFINE_UNIT(
    Digital, codes, Unit, "digital_codes", "", nullptr, nullptr, "digital code", "digital codes", 1.0,
    const Unit &baseUnit() const override { return *this; })

// Information

const Unit &InformationUnit::baseUnit() const
{
    return Information::bit();
}

ACQ_DEFINE_UNIT_GROUP(Information, "unitgroup_information", "Information", &bit(), &kbit(), &Mbit(), &Gbit(), &byte(),
                      &kbyte(), &Mbyte(), &Gbyte())

ACQ_DEFINE_UNIT(Information, bit, InformationUnit, "inform_bit", "bit", nullptr, nullptr, "bit", "bits", 1.0, )

ACQ_DEFINE_PREFIXED_UNIT(Information, kbit, kilo, "inform_kbit", bit())

ACQ_DEFINE_PREFIXED_UNIT(Information, Mbit, Mega, "inform_Mbit", bit())

ACQ_DEFINE_PREFIXED_UNIT(Information, Gbit, Giga, "inform_Gbit", bit())

ACQ_DEFINE_UNIT(Information, byte, InformationUnit, "inform_byte", "B", nullptr, nullptr, "byte", "bytes", 8.0, )

ACQ_DEFINE_PREFIXED_UNIT(Information, kbyte, kilo, "inform_kbyte", byte())

ACQ_DEFINE_PREFIXED_UNIT(Information, Mbyte, Mega, "inform_Mbyte", byte())

ACQ_DEFINE_PREFIXED_UNIT(Information, Gbyte, Giga, "inform_Gbyte", byte())

// InformationSpeed

const Unit &InformationSpeedUnit::baseUnit() const
{
    return InformationSpeed::bit_s();
}

ACQ_DEFINE_UNIT_GROUP(InformationSpeed, "unitgroup_informationspeed", "Information Speed", &bit_s(), &kbit_s(),
                      &Mbit_s(), &Gbit_s(), &byte_s(), &kbyte_s(), &Mbyte_s(), &Gbyte_s(), &word_s(), &kword_s(),
                      &Mword_s(), &Gword_s(), &byte_h(), &kbyte_h(), &Mbyte_h(), &Gbyte_h())

ACQ_DEFINE_UNIT(InformationSpeed, bit_s, InformationSpeedUnit, "informspeed_bit_s", "bit/s", nullptr, nullptr,
                "bit per second", "bits per second", 1.0, )

ACQ_DEFINE_PREFIXED_UNIT(InformationSpeed, kbit_s, kilo, "informspeed_kbit_s", bit_s())

ACQ_DEFINE_PREFIXED_UNIT(InformationSpeed, Mbit_s, Mega, "informspeed_Mbit_s", bit_s())

ACQ_DEFINE_PREFIXED_UNIT(InformationSpeed, Gbit_s, Giga, "informspeed_Gbit_s", bit_s())

ACQ_DEFINE_UNIT(InformationSpeed, byte_s, InformationSpeedUnit, "informspeed_byte_s", "B/s", nullptr, nullptr,
                "byte per second", "bytes per second", 8.0, )

ACQ_DEFINE_PREFIXED_UNIT(InformationSpeed, kbyte_s, kilo, "informspeed_kbyte_s", byte_s())

ACQ_DEFINE_PREFIXED_UNIT(InformationSpeed, Mbyte_s, Mega, "informspeed_Mbyte_s", byte_s())

ACQ_DEFINE_PREFIXED_UNIT(InformationSpeed, Gbyte_s, Giga, "informspeed_Gbyte_s", byte_s())

ACQ_DEFINE_UNIT(InformationSpeed, word_s, InformationSpeedUnit, "informspeed_word_s", "words/s", nullptr, nullptr,
                "word per second", "words per second", 32.0, )

ACQ_DEFINE_PREFIXED_UNIT(InformationSpeed, kword_s, kilo, "informspeed_kword_s", word_s())

ACQ_DEFINE_PREFIXED_UNIT(InformationSpeed, Mword_s, Mega, "informspeed_Mword_s", word_s())

ACQ_DEFINE_PREFIXED_UNIT(InformationSpeed, Gword_s, Giga, "informspeed_Gword_s", word_s())

ACQ_DEFINE_UNIT(InformationSpeed, byte_h, InformationSpeedUnit, "informspeed_byte_h", "B/h", nullptr, nullptr,
                "byte per hour", "bytes per hour", 8.0 / 3600.0, )

ACQ_DEFINE_PREFIXED_UNIT(InformationSpeed, kbyte_h, kilo, "informspeed_kbyte_h", byte_h())

ACQ_DEFINE_PREFIXED_UNIT(InformationSpeed, Mbyte_h, Mega, "informspeed_Mbyte_h", byte_h())

ACQ_DEFINE_PREFIXED_UNIT(InformationSpeed, Gbyte_h, Giga, "informspeed_Gbyte_h", byte_h())

// Special

ACQ_DEFINE_UNIT_GROUP(Special, "unitgroup_special", "Special", &unitless())

ACQ_DEFINE_UNIT(
    Special, unitless, Unit, "unitless", "", nullptr, nullptr, "Unitless", nullptr, 1.0,
    const Unit &baseUnit() const override { return *this; })

ACQ_DEFINE_UNIT(
    Special, unknown, Unit, "unknown", "", nullptr, nullptr, "Unknown", nullptr, 1.0,
    const Unit &baseUnit() const override { return *this; })

} // namespace Units
} // namespace Acq
