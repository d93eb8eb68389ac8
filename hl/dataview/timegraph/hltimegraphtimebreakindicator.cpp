/*
 * Draws vertical lines at the interval boundaries that the resolver reports for each requested
 * range. Marks keep times, not keys, so a line can be placed again whenever the key producer
 * changes.
 */
#include "hl/dataview/timegraph/hltimegraphtimebreakindicator.h"

#include "hl/dataview/plot/hlplottimekeyproducer.h"
#include "hl/exec/views/hltimeresolver.h"

#include <algorithm>

HLTimeGraphTimeMark::HLTimeGraphTimeMark(QCustomPlot *plot, const HLPlotTimeKeyProducer &keys, HLRelTime time,
                                         const QPen &pen)
    : m_plot(plot)
    , m_time(time)
    , m_line(new QCPItemStraightLine(plot))
{
    m_line->setPen(pen);
    m_line->setSelectable(false);
    updateKey(keys);
}

HLTimeGraphTimeMark::~HLTimeGraphTimeMark()
{
    // The plot owns its items, so once it is gone m_line is already deleted and must not be
    // touched.
    if (m_plot)
        m_plot->removeItem(m_line);
}

void HLTimeGraphTimeMark::updateKey(const HLPlotTimeKeyProducer &keys)
{
    const double key = keys.timeToKey(m_time);
    // Two points with the same key and different values fix a vertical line; 0 and 1 need not be
    // in the visible value range.
    m_line->point1->setCoords(key, 0);
    m_line->point2->setCoords(key, 1);
}

HLTimeGraphTimeBreakIndicator::HLTimeGraphTimeBreakIndicator(HLTimeGraphPlot *plot, HLPlotTimeKeyProducer *keys,
                                                             HLTimeResolver *resolver, const QPen &pen)
    : QObject(plot)
    , m_plot(plot)
    , m_keys(keys)
    , m_resolver(resolver)
    , m_pen(pen)
{
    connect(keys, &HLPlotTimeKeyProducer::keysChanged, this, &HLTimeGraphTimeBreakIndicator::updateKey);
}

HLTimeGraphTimeBreakIndicator::~HLTimeGraphTimeBreakIndicator() = default;

void HLTimeGraphTimeBreakIndicator::viewRequested(HLRelTime from, HLRelTime to)
{
    if (!m_resolver)
        return;
    for (HLRelTime t : m_resolver->intervalBoundaries(from, to))
        m_marks.push_back(std::make_unique<HLTimeGraphTimeMark>(m_plot, *m_keys, t, m_pen));
}

void HLTimeGraphTimeBreakIndicator::trimBefore(HLRelTime time)
{
    // Erasing a mark also takes its line off the plot. The comparison is strict: with marks at 5,
    // 10 and 15, trimBefore(10) keeps 10 and 15.
    m_marks.erase(std::remove_if(m_marks.begin(), m_marks.end(), [time](const auto &m) { return m->time() < time; }),
                  m_marks.end());
}

void HLTimeGraphTimeBreakIndicator::trimAfter(HLRelTime time)
{
    m_marks.erase(std::remove_if(m_marks.begin(), m_marks.end(), [time](const auto &m) { return m->time() > time; }),
                  m_marks.end());
}

void HLTimeGraphTimeBreakIndicator::clear()
{
    m_marks.clear();
}

void HLTimeGraphTimeBreakIndicator::updateKey()
{
    for (const auto &m : m_marks)
        m->updateKey(*m_keys);
}
