#ifndef HLTIMEGRAPHCURSOR_H
#define HLTIMEGRAPHCURSOR_H

#include "hl/dataview/plot/hlgraphvaluesrect.h"
#include "hl/dataview/timegraph/hltimegraphmousectl.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRegion>

class HLConfigGraphCursorAppear;
class HLTimeFormat;
class HLTimeGraphPlot;
class QCPItemStraightLine;
class QCPItemTracer;
class QCPLayer;

// The values box of a time graph's cursor: the time in the time axis' format, then one line per plot channel in
// its value format and the colour of its curve.
class HLTimeGraphValuesRect : public HLGraphValuesRect
{
    Q_OBJECT
public:
    HLTimeGraphValuesRect(HLTimeGraphPlot *plot, const HLConfigGraphValuesRectAppear &appear);
    ~HLTimeGraphValuesRect() override;

    HLRelTime shownTime() const { return m_shownTime; }
    void setTimeText(HLRelTime time);
    // A difference of two times: shown as lengthText shows it.
    void setLengthText(HLRelTime length);
    // A length in format; a calendar format would show a moment, so a length shows as a relative time then.
    static QString lengthText(const HLTimeFormat *format, HLRelTime length);
    void setValue(int i, double v);
    // The line's placeholder.
    void clearValue(int i);
    int valueCount() const;
    double valueAt(int i) const;
    bool hasValue(int i) const;
    // The time line, then the value lines' texts.
    QStringList texts() const;

private:
    QPointer<HLTimeGraphPlot> m_plot;
    HLGraphValueText *m_timeLine;
    QList<HLGraphValueText *> m_values;
    HLRelTime m_shownTime;
};

// A vertical line over the axis rect at a time, a circle on each curve there and a values box. GUI thread only.
class HLTimeGraphCursor : public QObject
{
    Q_OBJECT
public:
    // The box's own mark shows only on the other plots: over the current plot the mouse cursor marks the point.
    HLTimeGraphCursor(HLTimeGraphPlot *plot, const HLConfigGraphCursorAppear &appear, bool isCurrentPlot);
    ~HLTimeGraphCursor() override;

    const HLTimeGraphTracePos &position() const { return m_position; }
    void setPosition(const HLTimeGraphTracePos &position);
    void setLayer(QCPLayer *layer);
    void setTitle(const QString &text);
    QCPItemPosition *anchorPosition() const;
    HLTimeGraphValuesRect *valuesRect() const { return m_valuesRect; }
    QCPItemStraightLine *line() const { return m_line; }
    const QList<QCPItemTracer *> &tracers() const { return m_tracers; }
    // The widget pixels the line, the curves' circles and the values box cover now, with margins for pens and
    // glyphs.
    QRegion bounds() const;
    // The bounds as the cursor was last drawn (a replot of its layer or part of it); empty before. Unknown (false)
    // when the plot's time axis or axis rectangle changed since: only a replot of the whole layer clears it then.
    bool drawnBounds(QRegion *bounds);
    // The cursor's layer shows the cursor as it is now.
    void markDrawn();
    // Likewise, with the cursor's bounds as they are now (when the caller knows them).
    void setDrawnBounds(const QRegion &bounds);

signals:
    void valuesUpdated();

public slots:
    void updateKey();
    void onDataUpdated(HLRelTime from, HLRelTime to);

private:
    // Until a change, the bounds as drawn are the cursor's own: the change keeps them first.
    void captureDrawn();

    QPointer<HLTimeGraphPlot> m_plot;
    HLTimeGraphTracePos m_position;
    HLTimeGraphValuesRect *m_valuesRect;
    QCPItemStraightLine *m_line;
    QList<QCPItemTracer *> m_tracers;
    QRegion m_drawnBounds;
    bool m_drawnIsCurrent = false;
    QCPRange m_drawnRange;
    QRect m_drawnAxisRect;
};

#endif // HLTIMEGRAPHCURSOR_H
