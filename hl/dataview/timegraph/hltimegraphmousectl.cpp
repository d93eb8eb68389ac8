/*
 * Turns mouse events, timer ticks and view changes into enter, move and leave calls for the
 * registered trackers. All position sources end in update(), which compares the point with the
 * axis rect and uses m_inside to choose between entering and moving; leave() reports only if the
 * mouse was inside. Button events take a separate path and carry the last position that update()
 * stored.
 */
#include "hl/dataview/timegraph/hltimegraphmousectl.h"

#include "hl/dataview/timegraph/hltimegraphplot.h"
#include "hl/dataview/timegraph/hltimegraphtimeaxis.h"
#include "hl/edit/hlmousectl.h"

#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>

#include <cmath>

namespace {
bool fuzzyEqual(double a, double b)
{
    // Near zero the relative test is too strict: 0 against 1e-13 would have to differ by nothing
    // at all.
    if (std::abs(a) <= 1e-12 && std::abs(b) <= 1e-12)
        return true;
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}
} // namespace

bool HLTimeGraphTracePos::operator==(const HLTimeGraphTracePos &other) const
{
    return time == other.time && fuzzyEqual(yRatio, other.yRatio);
}

HLTimeGraphMouseTracker::~HLTimeGraphMouseTracker() = default;

HLTimeGraphMouseCtl::HLTimeGraphMouseCtl(HLTimeGraphPlot *plot)
    : QObject(plot)
    , m_plot(plot)
{
    m_timer.setTimerType(Qt::CoarseTimer);
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, &HLTimeGraphMouseCtl::mouseGlobalPosUpdate);
    m_timer.start();
    plot->installEventFilter(this);
    connect(plot, &HLTimeGraphPlot::timeChanged, this, &HLTimeGraphMouseCtl::onTimeChange);
    connect(HLMouseCtl::instance(), &HLMouseCtl::traceUnlocked, this, &HLTimeGraphMouseCtl::mouseGlobalPosUpdate);
}

HLTimeGraphMouseCtl::~HLTimeGraphMouseCtl() = default;

void HLTimeGraphMouseCtl::addTracker(HLTimeGraphMouseTracker *tracker)
{
    if (!m_trackers.contains(tracker))
        m_trackers.append(tracker);
}

void HLTimeGraphMouseCtl::removeTracker(HLTimeGraphMouseTracker *tracker)
{
    m_trackers.removeAll(tracker);
}

void HLTimeGraphMouseCtl::update(const QPoint &point)
{
    QCPAxisRect *axisRect = m_plot->axisRect();
    // Without an axis rect the empty QRect contains no point, so the mouse counts as outside.
    const QRect rect = axisRect ? axisRect->rect() : QRect();
    if (!rect.contains(point)) {
        leave();
        return;
    }
    // The loops run over a copy, so a tracker may add or remove trackers from within its callback.
    const QList<HLTimeGraphMouseTracker *> trackers = m_trackers;
    const double key = m_plot->xAxis->pixelToCoord(point.x());
    m_position.time = m_plot->timeAxis()->keyProducer()->keyToTime(key);
    // With a top of 20 and a height of 200, y = 120 gives 0.5; the last row inside, y = 219, gives
    // 0.995.
    m_position.yRatio = rect.height() > 0 ? double(point.y() - rect.top()) / rect.height() : 0;
    if (m_inside) {
        for (HLTimeGraphMouseTracker *t : trackers)
            t->mouseMove(m_plot, m_position);
    } else {
        // Set before the calls, so a tracker that asks isInside() already gets the new state.
        m_inside = true;
        for (HLTimeGraphMouseTracker *t : trackers)
            t->mouseEnter(m_plot, m_position);
    }
}

void HLTimeGraphMouseCtl::leave()
{
    if (!m_inside)
        return;
    m_inside = false;
    const QList<HLTimeGraphMouseTracker *> trackers = m_trackers;
    for (HLTimeGraphMouseTracker *t : trackers)
        t->mouseLeave(m_plot);
}

void HLTimeGraphMouseCtl::updateFromCursor()
{
    // A plot not shown (on a hidden page) keeps its old place: the mouse there is over another widget.
    if (m_plot->isVisible())
        update(m_plot->mapFromGlobal(QCursor::pos()));
    else
        leave();
}

void HLTimeGraphMouseCtl::onTimeChange()
{
    // The view moved under a mouse that may be still, so the time below it has changed; a mouse
    // outside is left to the poll.
    if (m_inside && !HLMouseCtl::instance()->isTraceLocked())
        updateFromCursor();
}

void HLTimeGraphMouseCtl::mouseGlobalPosUpdate()
{
    if (!HLMouseCtl::instance()->isTraceLocked())
        updateFromCursor();
}

bool HLTimeGraphMouseCtl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_plot)
        return false;
    const bool locked = HLMouseCtl::instance()->isTraceLocked();
    switch (event->type()) {
    case QEvent::MouseMove:
        if (!locked)
            update(static_cast<QMouseEvent *>(event)->pos());
        break;
    case QEvent::Enter:
        if (!locked)
            update(static_cast<QEnterEvent *>(event)->pos());
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        // Passed on even while the trace is locked. m_position is the last tracked place, which
        // may differ from that of the event.
        const QList<HLTimeGraphMouseTracker *> trackers = m_trackers;
        for (HLTimeGraphMouseTracker *t : trackers)
            t->mouseEvent(m_plot, static_cast<QMouseEvent *>(event), m_position);
        break;
    }
    default:
        break;
    }
    // The plot still handles every event itself.
    return false;
}
