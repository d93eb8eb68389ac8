/*
 * Chooses tick steps, places ticks and writes labels for plot axes whose keys stand for times,
 * shown as dates, as counts of a unit or through a relative-time pattern. A key becomes a time
 * through the key producer, or counts as seconds when there is none. The plot library's ticker
 * base asks for the step first, then the tick positions, then the labels, and two tickers rely on
 * that order: the date ticker's step choice fixes how its ticks are aligned, and the count
 * ticker's tick placement stores the step its labels need.
 */
#include "hl/dataview/timeformats/hltimeformatplotaxistickers.h"

#include "acq/core/acqunits.h"
#include "hl/config/timeformats/hlconfigstdabsdatetimeformats.h"
#include "hl/exec/views/hltimeresolver.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr double secsPerDay = 86400;
constexpr double secsPerYear = 31557600; // 365.25 days

HLRelTime timeOfKey(const HLPlotTimeKeyProducer *keys, double key)
{
    return keys ? keys->keyToTime(key) : HLRelTime::fromSecs(key);
}

double keyOfTime(const HLPlotTimeKeyProducer *keys, HLRelTime time)
{
    return keys ? keys->timeToKey(time) : time.toSecs();
}

// A step in whole seconds for the sub-tick tables; -1 for a step no table holds.
qint64 wholeSeconds(double step)
{
    // Checked before rounding, because a value that does not fit a qint64 has no defined result.
    if (!std::isfinite(step) || std::abs(step) > 1e15)
        return -1;
    // A step of 2.5 rounds to 3, which neither table lists, so it goes to the library's default.
    return qRound64(step);
}

// Multipliers compare only within one base unit, matched by identity. For units of different bases
// the helpers below all return false.
bool sameBase(const Acq::Unit &u, const Acq::Unit &x)
{
    return &u.baseUnit() == &x.baseUnit();
}

bool isUnit(const Acq::Unit &u, const Acq::Unit &x)
{
    return &u == &x || (sameBase(u, x) && u.multiplier() == x.multiplier());
}

bool atMost(const Acq::Unit &u, const Acq::Unit &x)
{
    return &u == &x || (sameBase(u, x) && u.multiplier() <= x.multiplier());
}

bool below(const Acq::Unit &u, const Acq::Unit &x)
{
    return &u != &x && sameBase(u, x) && u.multiplier() < x.multiplier();
}

// A step the library's placement can take: finite and above 0.
bool usableStep(double step)
{
    return std::isfinite(step) && step > 0;
}
} // namespace

HLTimeFormatAbsDateTimePlotAxisTicker::HLTimeFormatAbsDateTimePlotAxisTicker(HLPlotTimeKeyProducer *keys,
                                                                             const HLTimeFormatAbsDateTime *format)
    : m_keys(keys)
    , m_format(format)
{}

HLTimeFormatAbsDateTimePlotAxisTicker::~HLTimeFormatAbsDateTimePlotAxisTicker() = default;

HLTimeResolver *HLTimeFormatAbsDateTimePlotAxisTicker::resolver() const
{
    return m_format ? m_format->timeResolver() : nullptr;
}

QDateTime HLTimeFormatAbsDateTimePlotAxisTicker::keyToDateTime(double key) const
{
    HLTimeResolver *r = resolver();
    return r ? r->dateTimeOf(timeOfKey(m_keys, key), false) : QDateTime();
}

double HLTimeFormatAbsDateTimePlotAxisTicker::dateTimeToKey(const QDateTime &dateTime) const
{
    HLTimeResolver *r = resolver();
    return r ? keyOfTime(m_keys, r->execTimeOf(dateTime)) : 0.0;
}

double HLTimeFormatAbsDateTimePlotAxisTicker::getTickStep(const QCPRange &range)
{
    // The tiny addend keeps the division defined for a tick count of 0. A range of 3600 s with 5
    // ticks gives 720, and the closest candidate below is 600.
    double step = range.size() / (double(tickCount()) + 1e-10);
    // Reset at each call, or a zoom from months to minutes would keep the month alignment.
    m_strategy = None;
    if (!usableStep(step))
        return 1;
    if (step < 1)
        return cleanMantissa(step);
    if (step < secsPerYear) {
        // In ascending order, as pickClosest() searches them. From 2629800 on they are 1, 2, 3, 6
        // and 12 twelfths of a 365.25-day year.
        static const QVector<double> candidates = {
            1,     2.5,   5,     10,     15,     30,     60,     150,     300,     600,     900,     1800,    3600,   7200,
            10800, 21600, 43200, 86400,  172800, 432000, 604800, 1209600, 2629800, 5259600, 7889400, 15778800, 31557600};
        step = pickClosest(step, candidates);
        // The limits lie one second under the month and day candidates, so those steps themselves
        // are included: months align to a day of the month, days and weeks to a time of day.
        if (step > 2629799)
            m_strategy = UniformDayInMonth;
        else if (step > 86399)
            m_strategy = UniformTimeInDay;
        return step;
    }
    m_strategy = UniformDayInMonth;
    // Rounded as a number of years, then turned back into seconds.
    return cleanMantissa(step / secsPerYear) * secsPerYear;
}

int HLTimeFormatAbsDateTimePlotAxisTicker::getSubTickCount(double tickStep)
{
    // The counts split a step into readable parts: 900 with 2 sub-ticks gives 300 s, a week with 6
    // gives days, a year with 3 gives quarters.
    switch (wholeSeconds(tickStep)) {
    case 300:
        return 4;
    case 600:
    case 1800:
    case 21600:
    case 172800:
    case 1209600:
    case 5259600:
        return 1;
    case 900:
    case 10800:
    case 7889400:
        return 2;
    case 3600:
    case 7200:
    case 43200:
    case 86400:
    case 2629800:
    case 31557600:
        return 3;
    case 432000:
        return 4;
    case 604800:
        return 6;
    case 15778800:
        return 5;
    default:
        return QCPAxisTicker::getSubTickCount(tickStep);
    }
}

QString HLTimeFormatAbsDateTimePlotAxisTicker::getTickLabel(double tick, const QLocale &locale, QChar, int)
{
    if (!m_format)
        return QString();
    // Without a resolver the date is invalid and the label comes out empty.
    return locale.toString(keyToDateTime(tick), m_format->standardFormat().axisLabelFormat());
}

QVector<double> HLTimeFormatAbsDateTimePlotAxisTicker::createTickVector(double tickStep, const QCPRange &range)
{
    // The library spaces ticks evenly in seconds, which drifts against the calendar; the loop
    // below moves each one to the origin's time of day and, for month steps, its day.
    QVector<double> ticks = QCPAxisTicker::createTickVector(tickStep, range);
    // Without a resolver dateTimeToKey() returns 0 and would pile all ticks on one key.
    if (ticks.isEmpty() || m_strategy == None || !resolver())
        return ticks;
    const QDateTime origin = keyToDateTime(tickOrigin());
    for (double &tick : ticks) {
        QDateTime at = keyToDateTime(tick);
        at.setTime(origin.time());
        if (m_strategy == UniformDayInMonth) {
            // The origin's day is cut to the length of the tick's month, so 31 becomes 30 in
            // April. With origin day 1, a tick on 30 January gives 1 - 30 = -29 and moves to 1
            // February, not back to 1 January.
            const int day = std::min(origin.date().day(), at.date().daysInMonth());
            // Months of other lengths can move the tick into the next or the previous month.
            if (day - at.date().day() < -15)
                at = at.addMonths(1);
            else if (day - at.date().day() > 15)
                at = at.addMonths(-1);
            at.setDate(QDate(at.date().year(), at.date().month(), day));
        }
        tick = dateTimeToKey(at);
    }
    return ticks;
}

HLTimeCountPlotAxisTicker::HLTimeCountPlotAxisTicker(double unitSecs)
    : m_unitSecs(unitSecs)
{}

QString HLTimeCountPlotAxisTicker::getTickLabel(double tick, const QLocale &locale, QChar formatChar, int precision)
{
    return locale.toString(countAt(tick), formatChar.toLatin1(), precision);
}

QVector<double> HLTimeCountPlotAxisTicker::createTickVector(double tickStep, const QCPRange &range)
{
    // createLabelVector() is not given the step, so it is kept here for it.
    m_tickStep = tickStep;
    return QCPAxisTicker::createTickVector(tickStep, range);
}

QVector<QString> HLTimeCountPlotAxisTicker::createLabelVector(const QVector<double> &ticks, const QLocale &locale,
                                                              QChar formatChar, int precision)
{
    // The step in units: 150 s with a unit of 60 s is 2.5.
    const double step = m_tickStep / m_unitSecs;
    if (formatChar != QLatin1Char('g') || !usableStep(step))
        return QCPAxisTicker::createLabelVector(ticks, locale, formatChar, precision);
    // Decimals that resolve the step: its first digit, or all of a step like 2.5 or 0.25.
    const int first = std::max(0, int(std::ceil(-std::log10(step) - 1e-9)));
    // For 2.5 the search starts at 0 decimals, where 2.5 is not whole, and stops at 1, where 25
    // is. For 0.25 it starts at 1 and stops at 2. If no try fits, the first count stays.
    int decimals = first;
    for (int d = first; d <= first + 2; ++d) {
        const double scaled = step * std::pow(10.0, d);
        if (std::abs(scaled - std::round(scaled)) <= 1e-6 * scaled) {
            decimals = d;
            break;
        }
    }
    double largest = 0;
    for (double tick : ticks)
        largest = std::max(largest, std::abs(countAt(tick)));
    // Digits before the point plus decimals. Ticks 1234567 and 1234568 need 7; at precision 6 the
    // 'g' format would write both as 1.23457e+06, so they get fixed notation below.
    const int digits = largest > 0 ? int(std::floor(std::log10(largest))) + 1 + decimals : 1;
    // Enough digits already, or more than a double holds.
    if (digits <= precision || digits > std::numeric_limits<double>::digits10 + 2)
        return QCPAxisTicker::createLabelVector(ticks, locale, formatChar, precision);
    QVector<QString> labels;
    labels.reserve(ticks.size());
    for (double tick : ticks)
        labels.append(locale.toString(countAt(tick), 'f', decimals));
    return labels;
}

HLTimeFormatIntervalsCountPlotAxisTicker::HLTimeFormatIntervalsCountPlotAxisTicker(HLPlotTimeKeyProducer *keys,
                                                                                   const Acq::Unit &unit)
    : HLTimeCountPlotAxisTicker(unit.multiplier())
    , m_keys(keys)
    , m_unit(unit)
{}

double HLTimeFormatIntervalsCountPlotAxisTicker::countAt(double tick) const
{
    const HLRelTime time = timeOfKey(m_keys, tick);
    // Counted from the time, not from the key, so it holds for whatever keys the producer uses.
    return double(time.fractCnt()) / (m_unit.multiplier() * double(HLRelTime::fractInSec));
}

HLTimeFormatRelativeTimePlotAxisTicker::HLTimeFormatRelativeTimePlotAxisTicker(HLPlotTimeKeyProducer *keys,
                                                                               const QString &pattern)
    : m_keys(keys)
    , m_parsed(pattern)
{
    // Sets the divisor in getTickStep(): a range of 40 s asks for steps of 10 s.
    setTickCount(4);
}

double HLTimeFormatRelativeTimePlotAxisTicker::getTickStep(const QCPRange &range)
{
    const double step = range.size() / (double(tickCount()) + 1e-10);
    if (!usableStep(step))
        return 1;
    const HLTimeFormatRelativeTimeFmtUnit *smallest = m_parsed.smallestUnit();
    const Acq::Unit &sec = Acq::Units::Time::s();
    // A pattern without units is treated as one of seconds.
    const Acq::Unit &u = smallest ? smallest->timeUnit() : sec;
    // Steps finer than a second need a pattern that shows fractions, and stop at 1 ms. Otherwise
    // neighbouring ticks would carry the same label.
    if (step < 1)
        return below(u, sec) ? std::max(0.001, cleanMantissa(step)) : 1.0;
    if (step < secsPerDay) {
        const Acq::Unit &minute = Acq::Units::Time::minute();
        const bool toSec = atMost(u, sec);
        const bool toMinute = atMost(u, minute);
        // Filled in ascending order for pickClosest(), with steps the pattern's smallest unit can
        // show.
        QVector<double> candidates;
        if (toSec)
            candidates << 1;
        // Only a pattern with fractions can show 2.5 s; one ending in seconds gets 2.
        if (below(u, sec))
            candidates << 2.5;
        else if (isUnit(u, sec))
            candidates << 2;
        if (toSec)
            candidates << 5 << 10 << 15 << 30;
        if (toMinute)
            candidates << 60;
        // 150 s is 2 min 30 s, which a pattern ending in minutes cannot show, so it gets 120
        // instead.
        if (toSec)
            candidates << 150;
        else if (isUnit(u, minute))
            candidates << 120;
        if (toMinute)
            candidates << 300 << 600 << 900 << 1800;
        // For a pattern ending in hours these are the only candidates, so even a wanted step of
        // 100 s becomes 3600.
        if (atMost(u, Acq::Units::Time::hour()))
            candidates << 3600 << 7200 << 10800 << 21600 << 43200 << 86400;
        // A pattern of days alone: whole days.
        if (candidates.isEmpty())
            return secsPerDay;
        return pickClosest(step, candidates);
    }
    // Rounded as a number of days, since round numbers of seconds would not fall on day limits.
    return cleanMantissa(step / secsPerDay) * secsPerDay;
}

int HLTimeFormatRelativeTimePlotAxisTicker::getSubTickCount(double tickStep)
{
    // Steps missing here, such as 120 s or several days, take the library's count.
    switch (wholeSeconds(tickStep)) {
    case 300:
        return 4;
    case 600:
    case 1800:
    case 21600:
        return 1;
    case 900:
    case 10800:
        return 2;
    case 3600:
    case 7200:
    case 43200:
    case 86400:
        return 3;
    default:
        return QCPAxisTicker::getSubTickCount(tickStep);
    }
}

QString HLTimeFormatRelativeTimePlotAxisTicker::getTickLabel(double tick, const QLocale &, QChar, int)
{
    // The pattern alone decides the text; the axis's locale, number format and precision have no
    // effect.
    return m_parsed.format(timeOfKey(m_keys, tick));
}
