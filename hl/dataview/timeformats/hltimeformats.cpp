/*
 * Turns relative times into text and back into numbers per unit, and supplies the run-time objects
 * for three kinds of time format. parse() reduces a pattern to parts, largest unit first; split()
 * and combine() convert between a time and one count per part, and format() fills the split counts
 * into a template. The registration at the end attaches factories under type ids, and the editor
 * and ticker functions look them up by a format's typeId(). It therefore has to run before those
 * lookups can find these factories.
 */
#include "hl/dataview/timeformats/hltimeformats.h"

#include "acq/core/acqunits.h"
#include "hl/config/timeformats/hlconfigstdabsdatetimeformats.h"
#include "hl/config/timeformats/hltimeformatabsdatetimeconfig.h"
#include "hl/config/timeformats/hltimeformatintervalscountconfig.h"
#include "hl/config/timeformats/hltimeformatplugin.h"
#include "hl/config/timeformats/hltimeformatrelativetimeconfig.h"
#include "hl/dataview/timeformats/hltimeformateditwidgets.h"
#include "hl/dataview/timeformats/hltimeformatplotaxistickers.h"
#include "hl/exec/views/hltimeresolver.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>
#include <limits>

namespace {
// Counts of HLRelTime::fractCnt() in one second; dividing by this times a unit's multiplier gives
// a time in that unit.
constexpr double ticksPerSecond = 1e11;

// A whole count truncated toward zero, held at the ends of the int range (NaN gives 0).
int countOf(double value)
{
    // NaN compares false with both limits and would reach the cast below. Converting NaN or an
    // out-of-range double to int is undefined, hence the checks before it.
    if (std::isnan(value))
        return 0;
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(std::trunc(value));
}
} // namespace

// Unit and placeholder are kept by reference and pointer, not copied, so both must outlive this
// object; the units below pass string literals.
HLTimeFormatRelativeTimeFmtUnit::HLTimeFormatRelativeTimeFmtUnit(const Acq::Unit &unit, int fieldWidth,
                                                                 const char *placeholder)
    : m_unit(unit), m_width(fieldWidth), m_placeholder(placeholder)
{
}

HLTimeFormatRelativeTimeFmtUnit::~HLTimeFormatRelativeTimeFmtUnit() = default;

const HLTimeFormatRelativeTimeFmtUnit &HLTimeFormatRelativeTimeFmtUnits::days()
{
    // A function-local static keeps one address until the program ends, which lets parsed parts
    // store plain pointers to it.
    static const HLTimeFormatRelativeTimeFmtUnit u(Acq::Units::Time::day(), 1, "%d");
    return u;
}

const HLTimeFormatRelativeTimeFmtUnit &HLTimeFormatRelativeTimeFmtUnits::hours()
{
    static const HLTimeFormatRelativeTimeFmtUnit u(Acq::Units::Time::hour(), 2, "%h");
    return u;
}

const HLTimeFormatRelativeTimeFmtUnit &HLTimeFormatRelativeTimeFmtUnits::minutes()
{
    static const HLTimeFormatRelativeTimeFmtUnit u(Acq::Units::Time::minute(), 2, "%m");
    return u;
}

const HLTimeFormatRelativeTimeFmtUnit &HLTimeFormatRelativeTimeFmtUnits::seconds()
{
    static const HLTimeFormatRelativeTimeFmtUnit u(Acq::Units::Time::s(), 2, "%s");
    return u;
}

const HLTimeFormatRelativeTimeFmtUnit &HLTimeFormatRelativeTimeFmtUnits::ms()
{
    static const HLTimeFormatRelativeTimeFmtUnit u(Acq::Units::Time::ms(), 3, "%z");
    return u;
}

QList<const HLTimeFormatRelativeTimeFmtUnit *> HLTimeFormatRelativeTimeFmtUnits::all()
{
    // parse() relies on this descending order for its part order, its counts per larger unit and
    // its choice of the smallest unit.
    return {&days(), &hours(), &minutes(), &seconds(), &ms()};
}

void HLTimeFormatRelativeTimeParsedFmt::parse(const QString &pattern)
{
    m_parts.clear();
    m_pattern = m_argTemplate = pattern;
    m_baseMultiplier = 1;
    const HLTimeFormatRelativeTimeFmtUnit *previous = nullptr;
    for (const HLTimeFormatRelativeTimeFmtUnit *unit : HLTimeFormatRelativeTimeFmtUnits::all()) {
        const QString placeholder = unit->placeholder();
        // Finds the first occurrence; a repeated placeholder stays in the template as plain text.
        // A unit that is absent is skipped, and the next one found then counts against the last
        // unit present.
        const int at = m_argTemplate.indexOf(placeholder);
        if (at < 0)
            continue;
        const int position = m_pattern.indexOf(placeholder);
        // The inner arg() replaces just the "%1", leaving a numbered marker: "%h:%m:%s" becomes
        // "%0:%1:%2", and "%m:%h" becomes "%1:%0" because hours are found first.
        m_argTemplate.replace(at, placeholder.size(), QStringLiteral("%%1").arg(m_parts.size()));
        // Minutes after hours give 60; minutes directly after days give 1440. Adding 0.5 rounds
        // the quotient, so an inexact 1 / 0.001 still gives 1000. The first part gets 0, meaning
        // no limit.
        const int count =
            previous ? int(previous->timeUnit().multiplier() / unit->timeUnit().multiplier() + 0.5) : 0;
        m_parts.append({position, int(placeholder.size()), unit, unit->fieldWidth(), count, 1.0});
        previous = unit;
    }
    if (m_parts.isEmpty())
        return;
    // The factors wait until the loop is done, since the smallest unit is known only then.
    // "%h:%m:%s" gives 3600, 60 and 1; adding "%z" makes the base 0.001 and the factors 3600000,
    // 60000, 1000 and 1.
    m_baseMultiplier = m_parts.last().unit->timeUnit().multiplier();
    for (Part &part : m_parts)
        part.factor = part.unit->timeUnit().multiplier() / m_baseMultiplier;
}

QString HLTimeFormatRelativeTimeParsedFmt::format(HLRelTime time) const
{
    if (m_parts.isEmpty())
        return m_pattern;
    QString text = m_argTemplate;
    const QList<int> values = split(time);
    // Each arg() call fills the lowest-numbered marker left, so the values must go in part order;
    // their places in the text come from the template. The field width is a minimum, so longer
    // counts are not cut.
    for (int i = 0; i < m_parts.size(); ++i)
        text = text.arg(values.at(i), m_parts.at(i).fieldWidth, 10, QLatin1Char('0'));
    return text;
}

QList<int> HLTimeFormatRelativeTimeParsedFmt::split(HLRelTime time) const
{
    QList<int> values;
    // Half of the smallest unit is added once, before splitting, so that rounding carries into
    // larger parts: 59.7 s in "%m:%s" becomes 60.2, then 1 min with 0.2 left, shown as 01:00 and
    // not 00:60.
    double v = double(time.fractCnt()) / (m_baseMultiplier * ticksPerSecond) + 0.5;
    for (const Part &part : m_parts) {
        const int c = countOf(v / part.factor);
        values.append(c);
        // The remainder, still in smallest units, goes to the next part: 3662 less 1 h leaves 62,
        // which gives 1 min and 2 s.
        v -= double(c) * part.factor;
    }
    return values;
}

HLRelTime HLTimeFormatRelativeTimeParsedFmt::combine(const QList<int> &values) const
{
    // Summed in smallest units: 1 and 30 in "%h:%m" give 1 * 60 + 30 = 90, passed on with the
    // multiplier 60. Missing values count as 0, surplus ones are ignored, and counts above a
    // part's limit simply add up.
    double sum = 0;
    for (int i = 0; i < m_parts.size() && i < values.size(); ++i)
        sum += values.at(i) * m_parts.at(i).factor;
    return HLRelTime::fromScaledSecs(sum, m_baseMultiplier);
}

const HLTimeFormatRelativeTimeFmtUnit *HLTimeFormatRelativeTimeParsedFmt::smallestUnit() const
{
    // Parts run from large to small, so the last is the finest. Callers must expect null for a
    // pattern without placeholders.
    return m_parts.isEmpty() ? nullptr : m_parts.last().unit;
}

// The run-time formats. The invalid time ("no time yet") shows as an empty text.

HLTimeFormatIntervalsCount::HLTimeFormatIntervalsCount(const Acq::Unit &unit, QObject *parent)
    : HLTimeFormat(parent), m_unit(unit)
{
}

QString HLTimeFormatIntervalsCount::timeText(HLRelTime time) const
{
    // Tested before the division, which would otherwise turn the marker value into an
    // ordinary-looking number.
    if (time.fractCnt() == HLRelTime::invalidFractCnt)
        return QString();
    // 90 s counted in minutes gives 1.500, with the decimal separator of the default locale.
    return QLocale().toString(double(time.fractCnt()) / (m_unit.multiplier() * ticksPerSecond), 'f', 3);
}

// The id selects the factories, which cast the format to a fixed class without a check; it must
// stay the id that this class is registered under.
QString HLTimeFormatIntervalsCount::typeId() const
{
    return HLTimeFormatPlugin::intervalsCountId();
}

// Only the text pattern is parsed here; the axis pattern is kept as a string for the ticker
// factory.
HLTimeFormatRelativeTime::HLTimeFormatRelativeTime(const QString &pattern, QObject *parent, const QString &axisPattern)
    : HLTimeFormat(parent), m_parsed(pattern), m_axisPattern(axisPattern.isEmpty() ? pattern : axisPattern)
{
}

QString HLTimeFormatRelativeTime::timeText(HLRelTime time) const
{
    if (time.fractCnt() == HLRelTime::invalidFractCnt)
        return QString();
    return m_parsed.format(time);
}

QString HLTimeFormatRelativeTime::typeId() const
{
    return HLTimeFormatPlugin::relativeTimeId();
}

// The standard format is held by reference and must outlive this object, whereas its pattern
// string is copied now, so timeText() keeps using the string read here.
HLTimeFormatAbsDateTime::HLTimeFormatAbsDateTime(const HLConfigStdAbsDateTimeFormat &format, QObject *parent)
    : HLTimeFormat(parent), m_std(format), m_format(format.dateTimeFormat())
{
}

QString HLTimeFormatAbsDateTime::timeText(HLRelTime time) const
{
    // The resolver is asked for on each call, so the text stays empty until one is set and needs
    // no further step after that.
    if (!timeResolver() || time.fractCnt() == HLRelTime::invalidFractCnt)
        return QString();
    return timeResolver()->dateTimeOf(time, false).toString(m_format);
}

QString HLTimeFormatAbsDateTime::typeId() const
{
    return HLTimeFormatPlugin::absDateTimeId();
}

QWidget *hlTimeFormatEditWidget(const HLTimeFormat *format)
{
    // A null format yields an empty factory, which tests false below, so typeId() is not called on
    // null.
    const auto make =
        format ? HLPluginFamily<HLTimeFormatPlugin>::instance().hook<HLTimeFormatEditWidgetHook>(format->typeId())
               : HLTimeFormatEditWidgetHook::Factory();
    return make ? make(*format) : nullptr;
}

QSharedPointer<QCPAxisTicker> hlTimeFormatAxisTicker(const HLTimeFormat *format, HLPlotTimeKeyProducer *keys)
{
    const auto make =
        format ? HLPluginFamily<HLTimeFormatPlugin>::instance().hook<HLTimeFormatAxisTickerHook>(format->typeId())
               : HLTimeFormatAxisTickerHook::Factory();
    return make ? make(*format, keys) : nullptr;
}

void hlRegisterRunTimeFormats()
{
    using Counts = HLTimeFormatIntervalsCount;
    using Relative = HLTimeFormatRelativeTime;
    using Absolute = HLTimeFormatAbsDateTime;
    auto &family = HLPluginFamily<HLTimeFormatPlugin>::instance();
    // These casts are unchecked and rest on the id: a format reporting this id must be an
    // HLTimeFormatIntervalsCount. The same holds for the other editor and ticker factories below.
    family.attach<HLTimeFormatEditWidgetHook>(HLTimeFormatPlugin::intervalsCountId(), [](const HLTimeFormat &f) {
        return new HLTimeFormatIntervalsCountEditWidget(nullptr, &static_cast<const Counts &>(f));
    });
    family.attach<HLTimeFormatEditWidgetHook>(HLTimeFormatPlugin::relativeTimeId(), [](const HLTimeFormat &f) {
        return new HLTimeFormatRelativeTimeEditWidget(nullptr, &static_cast<const Relative &>(f));
    });
    family.attach<HLTimeFormatEditWidgetHook>(HLTimeFormatPlugin::absDateTimeId(), [](const HLTimeFormat &f) {
        return new HLTimeFormatAbsDateTimeEditWidget(nullptr, &static_cast<const Absolute &>(f));
    });
    family.attach<HLTimeFormatAxisTickerHook>(
        HLTimeFormatPlugin::intervalsCountId(), [](const HLTimeFormat &f, HLPlotTimeKeyProducer *keys) {
            return QSharedPointer<QCPAxisTicker>(
                new HLTimeFormatIntervalsCountPlotAxisTicker(keys, static_cast<const Counts &>(f).timeUnit()));
        });
    family.attach<HLTimeFormatAxisTickerHook>(
        HLTimeFormatPlugin::relativeTimeId(), [](const HLTimeFormat &f, HLPlotTimeKeyProducer *keys) {
            return QSharedPointer<QCPAxisTicker>(
                new HLTimeFormatRelativeTimePlotAxisTicker(keys, static_cast<const Relative &>(f).axisPattern()));
        });
    // This ticker keeps a guarded pointer to the format itself, to follow its resolver; the two
    // above are given just a unit or a pattern.
    family.attach<HLTimeFormatAxisTickerHook>(
        HLTimeFormatPlugin::absDateTimeId(), [](const HLTimeFormat &f, HLPlotTimeKeyProducer *keys) {
            return QSharedPointer<QCPAxisTicker>(
                new HLTimeFormatAbsDateTimePlotAxisTicker(keys, &static_cast<const Absolute &>(f)));
        });
    family.attach<HLTimeFormatRunTimeHook>(
        HLTimeFormatPlugin::intervalsCountId(), [](const HLConfigTimeFormatParams *params) -> HLTimeFormat * {
            // qobject_cast gives null for null parameters as well as for those of another kind,
            // and both fall back to seconds. The new format has no parent, so whoever receives it
            // must see to its deletion.
            const auto *p = qobject_cast<const HLTimeFormatIntervalsCountConfig *>(params);
            return new HLTimeFormatIntervalsCount(p ? p->timeUnit() : Acq::Units::Time::s());
        });
    family.attach<HLTimeFormatRunTimeHook>(
        HLTimeFormatPlugin::relativeTimeId(), [](const HLConfigTimeFormatParams *params) -> HLTimeFormat * {
            const auto *p = qobject_cast<const HLTimeFormatRelativeTimeConfig *>(params);
            // Falls back in two cases, parameters that do not fit and parameters with no format
            // chosen. The text and axis patterns come from the same predefined format, so they
            // stay matched.
            const HLTimeFormatRelativeTimePredefFmt &fmt =
                p && p->timeFormat() ? *p->timeFormat() : HLTimeFormatRelativeTimePredefFmts::hmsz();
            return new HLTimeFormatRelativeTime(fmt.pattern(), nullptr, fmt.axisLabelPattern());
        });
    family.attach<HLTimeFormatRunTimeHook>(
        HLTimeFormatPlugin::absDateTimeId(), [](const HLConfigTimeFormatParams *params) -> HLTimeFormat * {
            const auto *p = qobject_cast<const HLTimeFormatAbsDateTimeConfig *>(params);
            // The run-time format keeps a reference to this object beyond the call, so the chosen
            // standard format has to live at least as long.
            const HLConfigStdAbsDateTimeFormat &fmt =
                p && p->dateTimeFormat() ? *p->dateTimeFormat() : HLConfigStdAbsDateTimeFormats::fullDateTime();
            return new HLTimeFormatAbsDateTime(fmt);
        });
}
