/*
 * Supplies the number notations as shared objects that pair a stored id and a translatable name
 * with a format character.
 */
#include "hl/config/values/hlconfigrealvalueformattypes.h"

#include <QCoreApplication>

// Copies the id but keeps only the pointer to the name, so the name should be a literal.
HLConfigRealValueFormatType::HLConfigRealValueFormatType(const char *id, const char *name, char fmt)
    : m_id(QString::fromLatin1(id))
    , m_name(name)
    , m_fmt(fmt)
{}

QString HLConfigRealValueFormatType::displayName() const
{
    return QCoreApplication::translate("HLConfigRealValueFormatTypes", m_name);
}

const HLConfigRealValueFormatType &HLConfigRealValueFormatTypes::f()
{
    // For 1234.5 at precision 2, Qt's 'f' gives 1234.50, 'e' gives 1.23e+03 and 'g' gives 1.2e+03.
    static const HLConfigRealValueFormatType v(
        "realfmt_f", QT_TRANSLATE_NOOP("HLConfigRealValueFormatTypes", "Fixed decimals"), 'f');
    return v;
}

const HLConfigRealValueFormatType &HLConfigRealValueFormatTypes::e()
{
    static const HLConfigRealValueFormatType v("realfmt_e",
                                               QT_TRANSLATE_NOOP("HLConfigRealValueFormatTypes", "Exponential"), 'e');
    return v;
}

const HLConfigRealValueFormatType &HLConfigRealValueFormatTypes::g()
{
    static const HLConfigRealValueFormatType v("realfmt_g",
                                               QT_TRANSLATE_NOOP("HLConfigRealValueFormatTypes", "Compact"), 'g');
    return v;
}

QList<const HLConfigRealValueFormatType *> HLConfigRealValueFormatTypes::all()
{
    // A load that searches this list can only find the types named in it.
    return {&f(), &e(), &g()};
}
