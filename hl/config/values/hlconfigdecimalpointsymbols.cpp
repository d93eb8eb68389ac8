/*
 * Supplies the decimal point choices as shared objects, each built on the first call of its
 * function. Since a function returns the same object each time, callers may keep its address and
 * compare by it.
 */
#include "hl/config/values/hlconfigdecimalpointsymbols.h"

#include <QCoreApplication>
#include <QLocale>

HLConfigDecimalPointSymbol::HLConfigDecimalPointSymbol(const char *id, const char *name, QChar symbol)
    : m_id(QString::fromLatin1(id))
    , m_name(name)
    , m_symbol(symbol)
{}

QString HLConfigDecimalPointSymbol::displayName() const
{
    // A symbol without a name is shown as itself, so the comma reads ",".
    if (!m_name)
        return QString(m_symbol);
    return QCoreApplication::translate("HLConfigDecimalPointSymbols", m_name);
}

QChar HLConfigDecimalPointSymbol::symbol() const
{
    // The locale is asked at each call and the result is not stored.
    return m_symbol.isNull() ? QLocale::system().decimalPoint() : m_symbol;
}

const HLConfigDecimalPointSymbol &HLConfigDecimalPointSymbols::system()
{
    // The macro only marks the text for translation; displayName() does the lookup.
    static const HLConfigDecimalPointSymbol v("decpt_system",
                                              QT_TRANSLATE_NOOP("HLConfigDecimalPointSymbols", "System"), QChar());
    return v;
}

const HLConfigDecimalPointSymbol &HLConfigDecimalPointSymbols::period()
{
    static const HLConfigDecimalPointSymbol v("decpt_period", nullptr, QLatin1Char('.'));
    return v;
}

const HLConfigDecimalPointSymbol &HLConfigDecimalPointSymbols::comma()
{
    static const HLConfigDecimalPointSymbol v("decpt_comma", nullptr, QLatin1Char(','));
    return v;
}

QList<const HLConfigDecimalPointSymbol *> HLConfigDecimalPointSymbols::all()
{
    return {&system(), &period(), &comma()};
}
