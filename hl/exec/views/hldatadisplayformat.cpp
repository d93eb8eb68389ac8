/*
 * Turns single channel values into display text. The factory picks a formatter from the channel's
 * data type, and callers then use only the virtual text(). The real formats convert the value to
 * double and pass it to a second virtual, formatReal, so the variant with a unit only adds its
 * suffix there. Configuration is read at construction and the formatting methods are const.
 */
#include "hl/exec/views/hldatadisplayformat.h"

#include "acq/core/acqunit.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/values/hlconfigdatadisplayformatreal.h"
#include "hl/exec/blocks/hlchanneldata.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

// A null character becomes an empty string, which the constructor taking a decimal symbol reads as
// a request for the system locale's decimal point.
QString symbolText(QChar symbol)
{
    return symbol.isNull() ? QString() : QString(symbol);
}

// Truncated toward zero; a value with no 32-bit form (nan, infinite, out of range) shows as the smallest integer.
qint32 truncated(double v)
{
    // The bounds are exclusive because truncation happens after the test: 2147483647.9 passes and
    // gives 2147483647, and -2147483648.5 passes and gives -2147483648. Casting a double outside
    // this range to an integer is undefined in C++, so the test must stay ahead of the cast.
    if (!std::isfinite(v) || v >= 2147483648.0 || v <= -2147483649.0)
        return std::numeric_limits<qint32>::min();
    return qint32(v);
}

} // namespace

HLDataDisplayFormat::~HLDataDisplayFormat() = default;

std::unique_ptr<HLDataDisplayFormat> HLDataDisplayFormat::create(const HLConfigChannelValueDisplayFormat &config,
                                                                 const HLConfigChannel &channel)
{
    const HLConfigChannelDataDescr *descr = channel.dataDescr();
    // Data types are compared by address, not by content. A channel without a descriptor has a
    // null type, matches none of them and gets the general format.
    const HLChannelDataType *type = descr ? &descr->dataType() : nullptr;
    if (type == &HLChannelDataTypes::analog())
        return std::make_unique<HLDataDisplayFormatRealMeas>(*config.analogFormat(), &descr->valueUnit());
    if (type == &HLChannelDataTypes::discrete() || type == &HLChannelDataTypes::events()
        || type == &HLChannelDataTypes::syncMarks())
        return std::make_unique<HLDataDisplayFormatInt>();
    return std::make_unique<HLDataDisplayFormatString>();
}

QString HLDataDisplayFormatInt::text(const HLChannelDataValue &value) const
{
    switch (value.kind()) {
    case HLChannelDataValue::Real:
        return QString::number(truncated(value.toReal()), 10);
    case HLChannelDataValue::Int:
        return QString::number(value.toInt(), 10);
    case HLChannelDataValue::Bool:
        return QString::number(value.toBool() ? 1 : 0, 10);
    case HLChannelDataValue::Time:
        return QString::number(truncated(double(value.toTime().fractCnt() / HLRelTime::fractInSec)), 10);
    case HLChannelDataValue::Cntr:
        return QString::number(value.toCntr().count(), 10);
    case HLChannelDataValue::None:
        break;
    }
    return QString::number(0, 10);
}

QString HLDataDisplayFormatString::text(const HLChannelDataValue &value) const
{
    // For example, 1234567 shows as 1.23457e+06.
    return QString::number(value.toDouble(), 'g', 6);
}

HLDataDisplayFormatReal::HLDataDisplayFormatReal(const HLConfigDataDisplayFormatReal &config)
    : HLDataDisplayFormatReal(config.precision(), config.fmtType().formatChar(),
                              symbolText(config.decPointSym().symbol()))
{}

HLDataDisplayFormatReal::HLDataDisplayFormatReal(int precision, char format, const QString &decimalSymbol)
    : m_format(format)
    , m_precision(precision)
    , m_symbol(decimalSymbol.isEmpty() ? QString(QLocale::system().decimalPoint()) : decimalSymbol)
{
    // QString::number writes a period whatever the locale, so a period needs no replacement and is
    // kept as an empty symbol.
    if (m_symbol == QLatin1String("."))
        m_symbol.clear();
}

QString HLDataDisplayFormatReal::text(const HLChannelDataValue &value) const
{
    return formatReal(value.toDouble());
}

QString HLDataDisplayFormatReal::formatReal(double value) const
{
    QString text = QString::number(value, m_format, m_precision);
    // With format 'f', precision 2 and a comma as symbol, 3.14159 becomes "3.14" and then "3,14".
    if (!m_symbol.isEmpty())
        text.replace(QLatin1Char('.'), m_symbol);
    return text;
}

HLDataDisplayFormatRealMeas::HLDataDisplayFormatRealMeas(const HLConfigDataDisplayFormatRealMeas &config,
                                                         const Acq::Unit *unit)
    : HLDataDisplayFormatReal(config)
{
    // The unit is not owned and must outlive this formatter. It stays null when units are switched
    // off or the symbol is empty, so no trailing space is written.
    if (config.isUnitDispEn() && unit && !unit->symbol().isEmpty())
        m_unit = unit;
}

QString HLDataDisplayFormatRealMeas::formatReal(double value) const
{
    const QString text = HLDataDisplayFormatReal::formatReal(value);
    return m_unit ? text + QLatin1Char(' ') + m_unit->symbol() : text;
}
