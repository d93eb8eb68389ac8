#ifndef ACQUNIT_H
#define ACQUNIT_H

#include <QList>
#include <QString>

namespace Acq {

// A named enumeration value: a stable id stored in configuration files and a translated display name.
// Values are singletons compared by identity.
template <typename T> class EnumNamedValue
{
public:
    virtual T id() const = 0;
    virtual QString displayName() const = 0;
    virtual ~EnumNamedValue() = default;

protected:
    EnumNamedValue() = default;

private:
    EnumNamedValue(const EnumNamedValue &) = delete;
    EnumNamedValue &operator=(const EnumNamedValue &) = delete;
};

// A physical unit. A value v in unit u is v * u.multiplier() + u.offset() in u.baseUnit(); two units are of
// the same kind when they share the base unit object. Units hold no data and are compared by address.
class Unit : public EnumNamedValue<QString>
{
public:
    QString displayName() const override { return name(); }

    virtual QString symbol() const = 0;
    virtual QString name() const = 0;
    virtual QString pluralName() const { return name(); }
    virtual QString asciiSymbol() const { return symbol(); }
    virtual double multiplier() const { return 1.0; }
    virtual double offset() const { return 0.0; }
    virtual const Unit &baseUnit() const = 0;

    bool operator==(const Unit &other) const { return this == &other; }
    bool operator!=(const Unit &other) const { return this != &other; }

    static bool isConvertible(const Unit &a, const Unit &b) { return &a.baseUnit() == &b.baseUnit(); }
    // The value expressed in `to`; a NaN when the units are of different kinds.
    static double convert(double value, const Unit &from, const Unit &to);

protected:
    Unit() = default;

    // Translates a unit text in the context "Acq::Units::Groups"; an empty text stays empty.
    static QString tr(const char *sourceText, const char *disambiguation = nullptr);
};

// A unit made of a decimal prefix and an unprefixed unit; all texts and factors are composed, prefix first.
class UnitPrefix : public Unit
{
public:
    QString symbol() const override;
    QString name() const override;
    QString pluralName() const override;
    QString asciiSymbol() const override;
    double multiplier() const override;
    double offset() const override;
    const Unit &baseUnit() const override;

    virtual const Unit &unit() const = 0;
    virtual QString prefixSymbol() const = 0;
    virtual QString prefixAsciiSymbol() const { return prefixSymbol(); }
    virtual QString prefixName() const = 0;
    virtual double prefixMultiplier() const = 0;
};

namespace UnitPrefixes {

class kilo : public UnitPrefix
{
public:
    QString prefixSymbol() const override;
    QString prefixName() const override;
    double prefixMultiplier() const override { return 1e3; }
};

class Mega : public UnitPrefix
{
public:
    QString prefixSymbol() const override;
    QString prefixName() const override;
    double prefixMultiplier() const override { return 1e6; }
};

class Giga : public UnitPrefix
{
public:
    QString prefixSymbol() const override;
    QString prefixName() const override;
    double prefixMultiplier() const override { return 1e9; }
};

} // namespace UnitPrefixes

// A named, ordered set of units shown together.
class UnitGroup : public EnumNamedValue<QString>
{
public:
    virtual QList<const Unit *> units() const = 0;

protected:
    UnitGroup() = default;

    // Same as Unit::tr.
    static QString tr(const char *sourceText, const char *disambiguation = nullptr);
};

// Linear conversion factors between two units: x -> x * mul + add.
struct UnitConverter
{
    double mul = 1.0;
    double add = 0.0;

    UnitConverter() = default;
    // Takes values in `from` to `to`; the identity when the units are not convertible.
    UnitConverter(const Unit &from, const Unit &to);
    // Applies `first`, then `second`.
    UnitConverter(const UnitConverter &first, const UnitConverter &second)
        : mul(first.mul * second.mul)
        , add(first.add * second.mul + second.add)
    {}

    double convert(double x) const { return x * mul + add; }
};

} // namespace Acq

#endif // ACQUNIT_H
