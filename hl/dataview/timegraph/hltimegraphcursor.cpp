/*
 * Shows a time graph's cursor at one time, with a line, a circle on each curve and a box of
 * values. Nearly all of it happens in updateKey, which turns the held time into an axis key, moves
 * the items there and copies the value under each circle into the box; it runs after a new
 * position, changed axis keys or new data around the time. Before anything moves, captureDrawn
 * keeps the region still on the screen, and drawnBounds hands it out so that a caller can redraw
 * just that part.
 */
#include "hl/dataview/timegraph/hltimegraphcursor.h"

#include "hl/config/timeformats/hltimeformatrelativetimeconfig.h"
#include "hl/dataview/model/hlconfiggraphappear.h"
#include "hl/dataview/plot/hlgraphitemrect.h"
#include "hl/dataview/plot/hlgraphtracer.h"
#include "hl/dataview/timeformats/hltimeformats.h"
#include "hl/dataview/timegraph/hltimegraphplot.h"
#include "hl/dataview/timegraph/hltimegraphplotchannel.h"
#include "hl/dataview/timegraph/hltimegraphtimeaxis.h"
#include "hl/exec/views/hltimeformat.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {
// The cursor's line, which tells when it is drawn: the layer shows the cursor as it is then.
class CursorLine final : public QCPItemStraightLine, public HLGraphBoundedItem
{
public:
    CursorLine(QCustomPlot *plot, std::function<void()> drawn)
        : QCPItemStraightLine(plot)
        , m_drawn(std::move(drawn))
    {}

    // A column along the axis rectangle at the line's time.
    QRect drawnBounds() const override
    {
        const QCPAxisRect *axisRect = point1->axisRect();
        if (!realVisibility() || !axisRect)
            return QRect();
        // The margin covers the wider of the two pens plus 2 pixels. With pens 1 wide it is 3, so
        // a line at x 100 in a rectangle with top 10 and height 200 gives x 97 to 103 and y 7 to
        // 213; toAlignedRect rounds outwards.
        const double pad = std::max(pen().widthF(), selectedPen().widthF()) + 2.0;
        const QRect r = axisRect->rect();
        const double x = point1->pixelPosition().x();
        return QRectF(x - pad, r.top() - pad, 2 * pad, r.height() + 2 * pad).toAlignedRect();
    }

protected:
    void draw(QCPPainter *painter) override
    {
        QCPItemStraightLine::draw(painter);
        m_drawn();
    }

private:
    std::function<void()> m_drawn;
};
} // namespace

HLTimeGraphValuesRect::HLTimeGraphValuesRect(HLTimeGraphPlot *plot, const HLConfigGraphValuesRectAppear &appear)
    : HLGraphValuesRect(plot, appear)
    , m_plot(plot)
    , m_timeLine(addValueText(nullptr))
{
    // Line i belongs to channel i. HLTimeGraphCursor makes its circles from the same list in the
    // same order, so one index serves both. The lines are made only here: a changed channel list
    // needs a new box.
    for (HLTimeGraphPlotChannel *channel : plot->channels()) {
        const QColor color = channel->graph()->pen().color();
        m_values << addValueText(channel->formatter(), &color);
    }
    updateTextAnchors();
    connect(plot, &HLTimeGraphPlot::timeChanged, this, &HLTimeGraphValuesRect::updatePos);
}

HLTimeGraphValuesRect::~HLTimeGraphValuesRect() = default;

void HLTimeGraphValuesRect::setTimeText(HLRelTime time)
{
    m_shownTime = time;
    const HLTimeFormat *format = m_plot ? m_plot->timeAxis()->timeFormat() : nullptr;
    // Without a format the time shows as plain seconds.
    m_timeLine->setText(format ? format->text(HLChannelDataValue(time)) : QString::number(time.toSecs()));
}

void HLTimeGraphValuesRect::setLengthText(HLRelTime length)
{
    m_shownTime = length;
    m_timeLine->setText(lengthText(m_plot ? m_plot->timeAxis()->timeFormat() : nullptr, length));
}

QString HLTimeGraphValuesRect::lengthText(const HLTimeFormat *format, HLRelTime length)
{
    if (!format)
        return QString::number(length.toSecs());
    // Only a calendar format is replaced. An invalid length also goes to the format, so that the
    // arithmetic below sees valid lengths only.
    if (!qobject_cast<const HLTimeFormatAbsDateTime *>(format) || !length.isValid())
        return format->text(HLChannelDataValue(length));
    // The relative-time format's default pattern.
    static const HLTimeFormatRelativeTimeParsedFmt relative(HLTimeFormatRelativeTimePredefFmts::hmsz().pattern());
    // The sign is written apart and the pattern gets the positive length: for -90 s it formats 90
    // s and puts the minus in front.
    return length < HLRelTime() ? QLatin1Char('-') + relative.format(HLRelTime() - length) : relative.format(length);
}

void HLTimeGraphValuesRect::setValue(int i, double v)
{
    if (i >= 0 && i < m_values.size())
        m_values.at(i)->setTimeText(HLChannelDataValue(v));
}

void HLTimeGraphValuesRect::clearValue(int i)
{
    if (i >= 0 && i < m_values.size())
        m_values.at(i)->clearTimeText();
}

int HLTimeGraphValuesRect::valueCount() const
{
    return m_values.size();
}

double HLTimeGraphValuesRect::valueAt(int i) const
{
    // A missing value also reads as 0.0; only hasValue tells it from a real zero.
    return hasValue(i) ? m_values.at(i)->value().toDouble() : 0.0;
}

bool HLTimeGraphValuesRect::hasValue(int i) const
{
    return i >= 0 && i < m_values.size() && m_values.at(i)->value().kind() != HLChannelDataValue::None;
}

QStringList HLTimeGraphValuesRect::texts() const
{
    QStringList list{m_timeLine->text()};
    for (HLGraphValueText *line : m_values)
        list << line->text();
    return list;
}

HLTimeGraphCursor::HLTimeGraphCursor(HLTimeGraphPlot *plot, const HLConfigGraphCursorAppear &appear,
                                     bool isCurrentPlot)
    : QObject(plot)
    , m_plot(plot)
    , m_valuesRect(new HLTimeGraphValuesRect(plot, *appear.valuesRect()))
    , m_line(new CursorLine(plot, [this] { markDrawn(); }))
{
    m_line->setSelectable(false);
    m_line->setPen(appear.linePen()->qtPen());
    // The x is a time key and the y a share of the axis rectangle's height, 0 at the top and 1 at
    // the bottom, so the line stays vertical whatever the value axes show.
    for (QCPItemPosition *p : {m_line->point1, m_line->point2}) {
        p->setAxisRect(plot->axisRect());
        p->setTypeX(QCPItemPosition::ptPlotCoords);
        p->setTypeY(QCPItemPosition::ptAxisRectRatio);
    }
    QCPItemPosition *anchor = m_valuesRect->tracerPosition();
    anchor->setAxisRect(plot->axisRect());
    // The box's x is a pixel offset from the line's point, kept at 0 by updateKey, so the box
    // follows the line when the time axis moves.
    anchor->setParentAnchorX(m_line->point1);
    anchor->setTypeX(QCPItemPosition::ptAbsolute);
    anchor->setTypeY(QCPItemPosition::ptAxisRectRatio);
    m_valuesRect->setTracerVisible(!isCurrentPlot);
    if (isCurrentPlot)
        m_valuesRect->setXOffset(14.0);
    for (HLTimeGraphPlotChannel *channel : plot->channels()) {
        auto *tracer = new HLGraphTracer(plot);
        tracer->setSelectable(false);
        tracer->setStyle(QCPItemTracer::tsCircle);
        tracer->setGraph(channel->graph());
        tracer->setPen(channel->graph()->pen());
        // Between two samples the circle lies on the straight line joining them: with 2 at 10 s
        // and 4 at 20 s it reads 3 at 15 s.
        tracer->setInterpolating(true);
        m_tracers << tracer;
    }
    // The time stays but its key may be another one now, so the items must be placed again.
    connect(plot->timeAxis()->keyProducer(), &HLPlotTimeKeyProducer::keysChanged, this, &HLTimeGraphCursor::updateKey);
    connect(plot, &HLTimeGraphPlot::dataUpdated, this, &HLTimeGraphCursor::onDataUpdated);
}

HLTimeGraphCursor::~HLTimeGraphCursor()
{
    delete m_valuesRect;
    // The line and the circles belong to the plot, which deletes them itself when it goes; while
    // it lives, removeItem does so.
    if (!m_plot)
        return;
    m_plot->removeItem(m_line);
    for (QCPItemTracer *tracer : qAsConst(m_tracers))
        m_plot->removeItem(tracer);
}

QRegion HLTimeGraphCursor::bounds() const
{
    // The box, and a column along the line with the curves' circles.
    QRect column = static_cast<const CursorLine *>(m_line)->drawnBounds();
    for (const QCPItemTracer *tracer : m_tracers)
        column |= HLGraphTracer::bounds(*tracer);
    // A region keeps the column and the box apart; one rectangle around both would also take in
    // the pixels between them.
    QRegion result(column);
    result += m_valuesRect->bounds();
    result += HLGraphTracer::bounds(*m_valuesRect->tracer());
    return result;
}

void HLTimeGraphCursor::markDrawn()
{
    const QCPAxisRect *axisRect = m_line->point1->axisRect();
    // Only a flag is set while drawing; the bounds are worked out when a change or a query needs
    // them.
    m_drawnIsCurrent = true;
    m_drawnRange = m_plot ? m_plot->xAxis->range() : QCPRange();
    m_drawnAxisRect = axisRect ? axisRect->rect() : QRect();
}

void HLTimeGraphCursor::setDrawnBounds(const QRegion &bounds)
{
    markDrawn();
    m_drawnBounds = bounds;
    // Must follow markDrawn, which sets the flag: left set, captureDrawn would replace the given
    // bounds.
    m_drawnIsCurrent = false;
}

void HLTimeGraphCursor::captureDrawn()
{
    // Only the first change after a drawing keeps the bounds. If the cursor is drawn at x 100 and
    // then moved to 150 and 200 with no drawing between, the column at 100 is kept, which is the
    // one on the screen.
    if (!m_drawnIsCurrent)
        return;
    m_drawnBounds = bounds();
    m_drawnIsCurrent = false;
}

bool HLTimeGraphCursor::drawnBounds(QRegion *bounds)
{
    const QCPAxisRect *axisRect = m_line->point1->axisRect();
    if (!m_plot || !axisRect || m_plot->xAxis->range() != m_drawnRange || axisRect->rect() != m_drawnAxisRect)
        return false;
    captureDrawn();
    *bounds = m_drawnBounds;
    return true;
}

void HLTimeGraphCursor::setPosition(const HLTimeGraphTracePos &position)
{
    m_position = position;
    updateKey();
}

void HLTimeGraphCursor::setLayer(QCPLayer *layer)
{
    m_line->setLayer(layer);
    m_valuesRect->setLayer(layer);
    for (QCPItemTracer *tracer : qAsConst(m_tracers))
        tracer->setLayer(layer);
}

void HLTimeGraphCursor::setTitle(const QString &text)
{
    m_valuesRect->setTitle(text);
}

QCPItemPosition *HLTimeGraphCursor::anchorPosition() const
{
    return m_valuesRect->tracerPosition();
}

void HLTimeGraphCursor::updateKey()
{
    if (!m_plot)
        return;
    // Must come before the items move, since bounds() reads their present places.
    captureDrawn();
    const double key = m_plot->timeAxis()->timeToKey(m_position.time);
    m_line->point1->setCoords(key, 0);
    m_line->point2->setCoords(key, 1);
    m_valuesRect->tracerPosition()->setCoords(0, m_position.yRatio);
    m_valuesRect->setTimeText(m_position.time);
    for (int i = 0; i < m_tracers.size(); ++i) {
        QCPItemTracer *tracer = m_tracers.at(i);
        tracer->setGraphKey(key);
        // A curve without data gives its circle no new place, so the old value must not be read.
        const bool empty = !tracer->graph() || tracer->graph()->dataCount() == 0;
        if (!empty)
            tracer->updatePosition();
        // In a gap or past the data end the tracer reads the break's NaN: no value there.
        const bool hasValue = !empty && std::isfinite(tracer->position->value());
        tracer->setVisible(hasValue);
        if (hasValue)
            m_valuesRect->setValue(i, tracer->position->value());
        else
            m_valuesRect->clearValue(i);
    }
    // The box is placed once all its texts are set, and the signal comes last, so listeners read
    // the values of the new time.
    m_valuesRect->updatePos();
    emit valuesUpdated();
}

void HLTimeGraphCursor::onDataUpdated(HLRelTime from, HLRelTime to)
{
    // Both ends count: new data for 10 to 20 s refresh a cursor at 20 s but not one at 21 s.
    if (m_position.time >= from && m_position.time <= to)
        updateKey();
}
