/*
 * Keeps the selectable ranges of a channel row and makes their texts. A row fills the list with
 * setRanges, which selects without writing; a later setRange also hands the id to the derived
 * class through writeRange. The current range is a pointer into the list, so the two are replaced
 * together.
 */
#include "hl/devui/channels/hlchannelconfigrangeui.h"

#include "hl/core/qtranslationswitch.h"

#include <QtMath>

#include <algorithm>

namespace {
const QChar plusMinus(0x00B1);
const QChar ellipsis(0x2026);
} // namespace

HLChannelConfigRangeUI::RangeDC::RangeDC(int id, double maxVal, double minVal, const Acq::Unit &unit)
    : m_id(id)
    , m_max(maxVal)
    , m_min(minVal)
    , m_unit(&unit)
{}

QString HLChannelConfigRangeUI::RangeDC::displayName() const
{
    return rangeText(m_max, m_min, *m_unit);
}

HLChannelConfigRangeUI::RangeAC::RangeAC(int id, double amplitude, const Acq::Unit &unit)
    : m_id(id)
    , m_amplitude(amplitude)
    , m_unit(&unit)
{}

QString HLChannelConfigRangeUI::RangeAC::displayName() const
{
    return QStringLiteral("~ ") + numberText(m_amplitude) + QLatin1Char(' ') + m_unit->symbol();
}

HLChannelConfigRangeUI::HLChannelConfigRangeUI() = default;

HLChannelConfigRangeUI::~HLChannelConfigRangeUI()
{
    dropRanges();
}

void HLChannelConfigRangeUI::dropRanges()
{
    if (m_ownsRanges)
        qDeleteAll(m_ranges);
    m_ranges.clear();
    m_current = nullptr;
}

void HLChannelConfigRangeUI::setRanges(const QList<Range *> &ranges, int currentId, bool owns)
{
    // The old list goes first, while m_ownsRanges still describes it; the flag for the new list is
    // set only afterwards.
    dropRanges();
    m_ranges = ranges;
    selectCurrent(currentId);
    m_ownsRanges = owns;
}

void HLChannelConfigRangeUI::selectCurrent(int id)
{
    m_current = m_ranges.isEmpty() ? nullptr : rangeById(m_ranges, id, m_ranges.first());
}

bool HLChannelConfigRangeUI::setRange(int id)
{
    if (m_current && m_current->id() == id)
        return true;
    Range *range = rangeById(m_ranges, id, nullptr);
    if (!range)
        return false;
    // Selected before the write, so writeRange already sees the new range. No member is touched
    // after it, because the write may lead to the row being deleted.
    m_current = range;
    writeRange(id);
    return true;
}

HLChannelConfigRangeUI::Range *HLChannelConfigRangeUI::rangeById(const QList<Range *> &list, int id, Range *fallback)
{
    for (Range *range : list) {
        if (range->id() == id)
            return range;
    }
    return fallback;
}

QString HLChannelConfigRangeUI::numberText(double value)
{
    // Six significant digits without trailing zeros: 2.50 gives "2.5", or "2,5" in a language with
    // a decimal comma.
    return QTranslationSwitch::instance()->locale().toString(value, 'g', 6);
}

QString HLChannelConfigRangeUI::valuesRangeText(double maxVal, double minVal)
{
    const double absMax = qAbs(maxVal);
    const double absMin = qAbs(minVal);
    // Symmetric when the sum of the limits is negligible beside the smaller one: 10 and -10 give
    // 10 >= 0, hence "± 10". For 5 and -1 the test is 1 >= 4e12, which fails, hence "-1…+5". The
    // first condition catches limits that are both practically zero.
    if ((absMax <= 1e-12 && absMin <= 1e-12) || std::min(absMax, absMin) >= qAbs(maxVal + minVal) * 1e12)
        return plusMinus + QLatin1Char(' ') + numberText(maxVal);
    if (minVal < 0)
        return numberText(minVal) + ellipsis + QLatin1Char('+') + numberText(maxVal);
    return numberText(minVal) + ellipsis + numberText(maxVal);
}

QString HLChannelConfigRangeUI::rangeText(double maxVal, double minVal, const Acq::Unit &unit)
{
    return valuesRangeText(maxVal, minVal) + QLatin1Char(' ') + unit.symbol();
}
