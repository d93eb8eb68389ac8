/*
 * Supplies four fixed date-time patterns as shared constants. Each accessor builds its object on
 * the first call and returns the same one from then on, so formats can be compared by address and
 * pointers to them stay valid until static objects are destroyed at exit.
 */
#include "hl/config/timeformats/hlconfigstdabsdatetimeformats.h"

#include <QCoreApplication>

HLConfigStdAbsDateTimeFormat::HLConfigStdAbsDateTimeFormat(const char *id, const char *name, const QString &format,
                                                           const QString &axisFormat)
    : m_id(QString::fromLatin1(id))
    , m_name(name)
    , m_format(format)
    , m_axisFormat(axisFormat)
{}

QString HLConfigStdAbsDateTimeFormat::displayName() const
{
    // Translated at each call, so a language change shows at once. The context must equal the one
    // in the QT_TRANSLATE_NOOP marks below, which only flag the literals for extraction.
    return QCoreApplication::translate("HLConfigStdAbsDateTimeFormats", m_name);
}

const HLConfigStdAbsDateTimeFormat &HLConfigStdAbsDateTimeFormats::fullDate()
{
    static const HLConfigStdAbsDateTimeFormat v("abst_full_date",
                                                QT_TRANSLATE_NOOP("HLConfigStdAbsDateTimeFormats", "Full date only"),
                                                QStringLiteral("dd.MM.yyyy"), QStringLiteral("dd.MM.yyyy"));
    return v;
}

const HLConfigStdAbsDateTimeFormat &HLConfigStdAbsDateTimeFormats::fullDateTime()
{
    // The axis pattern breaks the line between date and time, which keeps tick labels narrow.
    static const HLConfigStdAbsDateTimeFormat v(
        "abst_full_datetime", QT_TRANSLATE_NOOP("HLConfigStdAbsDateTimeFormats", "Full date and time"),
        QStringLiteral("dd.MM.yyyy hh:mm:ss"), QStringLiteral("dd.MM.yyyy\nhh:mm:ss"));
    return v;
}

const HLConfigStdAbsDateTimeFormat &HLConfigStdAbsDateTimeFormats::fullTime()
{
    // Without an AP marker in the pattern, hh runs from 00 to 23, so three in the afternoon shows
    // as 15:00:00.
    static const HLConfigStdAbsDateTimeFormat v("abst_full_time",
                                                QT_TRANSLATE_NOOP("HLConfigStdAbsDateTimeFormats", "Full time only"),
                                                QStringLiteral("hh:mm:ss"), QStringLiteral("hh:mm:ss"));
    return v;
}

const HLConfigStdAbsDateTimeFormat &HLConfigStdAbsDateTimeFormats::minutesTimeDate()
{
    static const HLConfigStdAbsDateTimeFormat v(
        "abst_mins_timedate", QT_TRANSLATE_NOOP("HLConfigStdAbsDateTimeFormats", "Minutes precise time and date"),
        QStringLiteral("HH:mm dd.MM.yyyy"), QStringLiteral("HH:mm\ndd.MM.yyyy"));
    return v;
}

QList<const HLConfigStdAbsDateTimeFormat *> HLConfigStdAbsDateTimeFormats::all()
{
    return {&fullDate(), &fullDateTime(), &fullTime(), &minutesTimeDate()};
}
