#ifndef HLTIMEGRAPHMOUSECTL_H
#define HLTIMEGRAPHMOUSECTL_H

#include "hl/core/hlreltime.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QTimer>

class HLTimeGraphPlot;
class QMouseEvent;

// A place on a time graph: the time under the mouse and the height inside the axis rect (0 top, 1 bottom).
struct HLTimeGraphTracePos
{
    HLRelTime time;
    double yRatio = 0;

    // Equal times and ratios equal within 1e-12 of each other (relative) or of zero.
    bool operator==(const HLTimeGraphTracePos &other) const;
    bool operator!=(const HLTimeGraphTracePos &other) const { return !(*this == other); }
};

// What a plot's mouse control reports to (the trace groups). GUI thread only.
class HLTimeGraphMouseTracker
{
public:
    virtual ~HLTimeGraphMouseTracker();
    virtual void mouseEnter(HLTimeGraphPlot *plot, const HLTimeGraphTracePos &pos) = 0;
    virtual void mouseMove(HLTimeGraphPlot *plot, const HLTimeGraphTracePos &pos) = 0;
    virtual void mouseLeave(HLTimeGraphPlot *plot) = 0;
    virtual void mouseEvent(HLTimeGraphPlot *plot, QMouseEvent *event, const HLTimeGraphTracePos &pos) = 0;
};

// Follows the mouse over a plot's axis rect and reports it to the trackers: from the plot widget's events, from a
// 100 ms poll of the global mouse position (a still mouse over a moving view), after the view moved and when the
// global trace lock ends. While the lock is held nothing is tracked; button events pass on in any case.
class HLTimeGraphMouseCtl : public QObject
{
    Q_OBJECT
public:
    explicit HLTimeGraphMouseCtl(HLTimeGraphPlot *plot);
    ~HLTimeGraphMouseCtl() override;

    // Not owned; a tracker removes itself before it goes.
    void addTracker(HLTimeGraphMouseTracker *tracker);
    void removeTracker(HLTimeGraphMouseTracker *tracker);
    bool isInside() const { return m_inside; }
    const HLTimeGraphTracePos &position() const { return m_position; }
    // point in plot widget coordinates; a point on the axis rect's border is inside.
    void update(const QPoint &point);

public slots:
    void onTimeChange();
    void mouseGlobalPosUpdate();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void leave();
    // From the global mouse position.
    void updateFromCursor();

    HLTimeGraphPlot *m_plot;
    bool m_inside = false;
    HLTimeGraphTracePos m_position;
    QList<HLTimeGraphMouseTracker *> m_trackers;
    QTimer m_timer;
};

#endif // HLTIMEGRAPHMOUSECTL_H
