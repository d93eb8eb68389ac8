/*
 * Declares a closed set of date-time patterns. The constructor that takes a pattern is private and
 * open only to the set class through friendship, so other code works with the shared objects.
 */
#ifndef HLCONFIGSTDABSDATETIMEFORMATS_H
#define HLCONFIGSTDABSDATETIMEFORMATS_H

#include "acq/core/acqunit.h"

#include <QList>

// A standard absolute date-time pattern: a one-line Qt pattern and a two-line one for axis labels.
class HLConfigStdAbsDateTimeFormat : public Acq::EnumNamedValue<QString>
{
public:
    QString id() const override { return m_id; }
    QString displayName() const override;
    QString dateTimeFormat() const { return m_format; }
    QString axisLabelFormat() const { return m_axisFormat; }

private:
    friend class HLConfigStdAbsDateTimeFormats;
    HLConfigStdAbsDateTimeFormat(const char *id, const char *name, const QString &format, const QString &axisFormat);

    QString m_id;
    // Not owned and kept untranslated; it must point to text that lives as long as the format,
    // such as a string literal.
    const char *m_name;
    QString m_format;
    QString m_axisFormat;
};

class HLConfigStdAbsDateTimeFormats
{
public:
    static const HLConfigStdAbsDateTimeFormat &fullDate();
    static const HLConfigStdAbsDateTimeFormat &fullDateTime();
    static const HLConfigStdAbsDateTimeFormat &fullTime();
    static const HLConfigStdAbsDateTimeFormat &minutesTimeDate();
    // Pointers to the shared objects, in the order of the accessors above; the caller must not
    // delete them.
    static QList<const HLConfigStdAbsDateTimeFormat *> all();
};

#endif // HLCONFIGSTDABSDATETIMEFORMATS_H
