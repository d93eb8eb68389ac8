/*
 * Converts values between units and composes the texts and factors of prefixed units. Both
 * conversion paths go through the base unit: Unit::convert() handles one value, while
 * UnitConverter keeps the two factors for repeated use. A prefixed unit holds no data and asks its
 * plain unit on each call.
 */
#include "acq/core/acqunit.h"

#include <QCoreApplication>
#include <QtNumeric>

namespace Acq {

namespace {
// The prefix classes below repeat this context as a literal; the two must stay equal.
const char *const unitsContext = "Acq::Units::Groups";

QString translateUnitText(const char *sourceText, const char *disambiguation)
{
    if (!sourceText || !*sourceText)
        return QString();
    return QCoreApplication::translate(unitsContext, sourceText, disambiguation);
}
} // namespace

QString Unit::tr(const char *sourceText, const char *disambiguation)
{
    return translateUnitText(sourceText, disambiguation);
}

QString UnitGroup::tr(const char *sourceText, const char *disambiguation)
{
    return translateUnitText(sourceText, disambiguation);
}

double Unit::convert(double value, const Unit &from, const Unit &to)
{
    if (!isConvertible(from, to))
        return qSNaN();
    const double toMul = to.multiplier();
    // Solves value * fromMul + fromOffset = result * toMul + toOffset. With multipliers 1000 and 1
    // and no offsets, 5 becomes 5000.
    return value * (from.multiplier() / toMul) + (from.offset() - to.offset()) / toMul;
}

UnitConverter::UnitConverter(const Unit &from, const Unit &to)
{
    // Leaves mul 1 and add 0, so values pass unchanged where Unit::convert() gives a NaN.
    if (!Unit::isConvertible(from, to))
        return;
    const double toMul = to.multiplier();
    mul = from.multiplier() / toMul;
    add = (from.offset() - to.offset()) / toMul;
}

QString UnitPrefix::symbol() const
{
    return prefixSymbol() + unit().symbol();
}

QString UnitPrefix::name() const
{
    return prefixName() + unit().name();
}

QString UnitPrefix::pluralName() const
{
    return prefixName() + unit().pluralName();
}

QString UnitPrefix::asciiSymbol() const
{
    return prefixAsciiSymbol() + unit().asciiSymbol();
}

double UnitPrefix::multiplier() const
{
    // The plain unit may have its own factor: kilo over a multiplier of 60 gives 60000.
    return prefixMultiplier() * unit().multiplier();
}

double UnitPrefix::offset() const
{
    // Not scaled by the prefix, because offsets are counted in the base unit.
    return unit().offset();
}

const Unit &UnitPrefix::baseUnit() const
{
    // Passing on the same object is what makes prefixed and plain units convertible.
    return unit().baseUnit();
}

namespace UnitPrefixes {

QString kilo::prefixSymbol() const
{
    return QCoreApplication::translate("Acq::Units::Groups", "k");
}

QString kilo::prefixName() const
{
    return QCoreApplication::translate("Acq::Units::Groups", "kilo");
}

QString Mega::prefixSymbol() const
{
    // The extra "mega" lets translators tell this "M" from another in the same context.
    return QCoreApplication::translate("Acq::Units::Groups", "M", "mega");
}

QString Mega::prefixName() const
{
    return QCoreApplication::translate("Acq::Units::Groups", "mega");
}

QString Giga::prefixSymbol() const
{
    return QCoreApplication::translate("Acq::Units::Groups", "G");
}

QString Giga::prefixName() const
{
    return QCoreApplication::translate("Acq::Units::Groups", "giga");
}

} // namespace UnitPrefixes

} // namespace Acq
