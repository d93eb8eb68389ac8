/*
 * Draws on a live plot where storage writing started, stopped or restarted, and shades the periods
 * without writing. prepareSession() sets the starting state; the write notices then flip
 * m_writing, add marks, and open or close the last gap. Marks and gaps keep times, and their plot
 * positions are recomputed from the key producer whenever its keys change. A zero time means
 * unset, both for a gap's end and for the last mark.
 */
#include "hl/dataview/timegraph/hltimegraphwritetimeindication.h"

#include "hl/dataview/model/hlconfiggraphappear.h"
#include "hl/dataview/model/hltimegraphconfig.h"
#include "hl/dataview/plot/hlplottimekeyproducer.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlconfigstoragewritectrl.h"

#include <algorithm>

HLTimeGraphWriteGap::HLTimeGraphWriteGap(HLTimeGraphPlot *plot, const HLPlotTimeKeyProducer &keys, HLRelTime start,
                                         const QBrush &brush)
    : m_plot(plot)
    , m_rect(new QCPItemRect(plot))
    , m_start(start)
{
    m_rect->setLayer(plot->areaLayer());
    m_rect->setClipToAxisRect(true);
    m_rect->setSelectable(false);
    m_rect->setPen(Qt::NoPen);
    m_rect->setBrush(brush);
    // Ratio coordinates are measured against the position's axis rect, so both corners need it
    // before the types below make sense.
    for (QCPItemPosition *p : {m_rect->topLeft, m_rect->bottomRight})
        p->setAxisRect(plot->axisRect());
    // Only the horizontal side follows time; the vertical ratio keeps the shade at full height
    // whatever range the value axes show. The right corner's horizontal type depends on whether
    // the gap is open, so updateKey() sets it.
    m_rect->topLeft->setTypeX(QCPItemPosition::ptPlotCoords);
    m_rect->topLeft->setTypeY(QCPItemPosition::ptAxisRectRatio);
    m_rect->bottomRight->setTypeY(QCPItemPosition::ptAxisRectRatio);
    updateKey(keys);
}

HLTimeGraphWriteGap::~HLTimeGraphWriteGap()
{
    // The pointer is null once the plot is gone, and the plot deletes its own items. Otherwise
    // removeItem() deletes the rectangle, which must not be touched afterwards.
    if (m_plot)
        m_plot->removeItem(m_rect);
}

// The end must not be zero, because a zero end leaves the gap open.
void HLTimeGraphWriteGap::close(HLRelTime end, const HLPlotTimeKeyProducer &keys)
{
    m_end = end;
    updateKey(keys);
}

void HLTimeGraphWriteGap::updateKey(const HLPlotTimeKeyProducer &keys)
{
    // Ratios run from 0 to 1 across the axis rect, so -0.1 and 1.1 put the horizontal edges a
    // tenth outside, where clipping hides them.
    m_rect->topLeft->setCoords(keys.timeToKey(m_start), -0.1);
    if (isOpen()) {
        // An open gap has no end time, so its right edge sits at 1.1 of the width and stays beyond
        // the view while it scrolls. The type is set before the coordinates because they are read
        // in the current type.
        m_rect->bottomRight->setTypeX(QCPItemPosition::ptAxisRectRatio);
        m_rect->bottomRight->setCoords(1.1, 1.1);
    } else {
        m_rect->bottomRight->setTypeX(QCPItemPosition::ptPlotCoords);
        m_rect->bottomRight->setCoords(keys.timeToKey(m_end), 1.1);
    }
}

HLTimeGraphWriteTimeIndication::HLTimeGraphWriteTimeIndication(const HLTimeGraphConfig &config, HLTimeGraphPlot *plot,
                                                               HLPlotTimeKeyProducer *keys)
    : QObject(plot)
    , m_plot(plot)
    , m_keys(keys)
{
    if (const HLConfigGraphAppear *appear = config.appear()) {
        m_pen = appear->dataBreak()->pen()->qtPen();
        m_brush = appear->background()->axisRectDisabled()->brush().qtBrush();
    }
    const HLConfigStorage *storage = HLConfigStorage::fromRoot(config.root());
    // Writing counts as on from the start unless a write control exists and does not start
    // immediately.
    m_initiallyWriting = !storage || !storage->writeCtrl() || storage->writeCtrl()->startsImmediately();
    m_writing = m_initiallyWriting;
    connect(keys, &HLPlotTimeKeyProducer::keysChanged, this, &HLTimeGraphWriteTimeIndication::updateKey);
}

HLTimeGraphWriteTimeIndication::~HLTimeGraphWriteTimeIndication() = default;

void HLTimeGraphWriteTimeIndication::addMark(HLRelTime time)
{
    // Marks only move forward: after one at 5, another notice at 5 or 3 adds none. With the last
    // time still zero, a notice at 0 adds none either.
    if (time <= m_lastMarkTime)
        return;
    m_marks.push_back(std::make_unique<HLTimeGraphTimeMark>(m_plot, *m_keys, time, m_pen));
    m_lastMarkTime = time;
}

void HLTimeGraphWriteTimeIndication::addArea(HLRelTime start)
{
    m_areas.push_back(std::make_unique<HLTimeGraphWriteGap>(m_plot, *m_keys, start, m_brush));
}

void HLTimeGraphWriteTimeIndication::writeStarted(HLRelTime time)
{
    if (m_writing)
        return;
    m_writing = true;
    addMark(time);
    // A gap needs some length: stopped at 5 and started at 8 closes it as 5 to 8, while started at
    // 5 removes it.
    if (!m_areas.empty() && m_areas.back()->isOpen()) {
        if (time > m_areas.back()->start())
            m_areas.back()->close(time, *m_keys);
        else
            m_areas.pop_back();
    }
}

void HLTimeGraphWriteTimeIndication::writeStopped(HLRelTime time)
{
    // A repeated stop is ignored, so it cannot open a second gap over the one already open.
    if (!m_writing)
        return;
    m_writing = false;
    addMark(time);
    addArea(time);
}

void HLTimeGraphWriteTimeIndication::writeRestarted(HLRelTime time)
{
    // Writing continues through a restart, so it gets a mark but no gap.
    if (m_writing)
        addMark(time);
}

// With storage enabled and writing on at once, no gap is needed. In the other cases an open gap
// begins at time zero and stays until writeStarted() closes it.
void HLTimeGraphWriteTimeIndication::prepareSession(const HLExecSessionInfo *session)
{
    if (session && session->isStorageEnabled()) {
        m_writing = m_initiallyWriting;
        if (m_writing)
            return;
    } else {
        m_writing = false;
    }
    addArea(HLRelTime());
}

// Nothing to do for a new view: marks and gaps come only from the session start and the write
// notices.
void HLTimeGraphWriteTimeIndication::viewRequested(HLRelTime, HLRelTime) {}

void HLTimeGraphWriteTimeIndication::trimBefore(HLRelTime time)
{
    m_marks.erase(std::remove_if(m_marks.begin(), m_marks.end(), [time](const auto &m) { return m->time() < time; }),
                  m_marks.end());
    // A gap goes only when it lies wholly before the limit: trimming before 10 removes 2 to 8 but
    // keeps 6 to 12 uncut. An open gap stays however early it began, as it still reaches the right
    // edge.
    m_areas.erase(std::remove_if(m_areas.begin(), m_areas.end(),
                                 [time](const auto &a) { return !a->isOpen() && a->end() < time; }),
                  m_areas.end());
}

void HLTimeGraphWriteTimeIndication::trimAfter(HLRelTime time)
{
    m_marks.erase(std::remove_if(m_marks.begin(), m_marks.end(), [time](const auto &m) { return m->time() > time; }),
                  m_marks.end());
    // Here the start decides, so open gaps can go too.
    m_areas.erase(
        std::remove_if(m_areas.begin(), m_areas.end(), [time](const auto &a) { return a->start() > time; }),
        m_areas.end());
}

void HLTimeGraphWriteTimeIndication::clear()
{
    m_marks.clear();
    m_areas.clear();
    m_lastMarkTime = HLRelTime();
    m_writing = m_initiallyWriting;
}

void HLTimeGraphWriteTimeIndication::updateKey()
{
    for (const auto &m : m_marks)
        m->updateKey(*m_keys);
    for (const auto &a : m_areas)
        a->updateKey(*m_keys);
}
