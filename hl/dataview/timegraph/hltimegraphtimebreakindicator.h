#ifndef HLTIMEGRAPHTIMEBREAKINDICATOR_H
#define HLTIMEGRAPHTIMEBREAKINDICATOR_H

#include "hl/core/hlreltime.h"
#include "hl/dataview/timegraph/hltimegraphplot.h"

#include <QObject>
#include <QPen>
#include <QPointer>

#include <memory>
#include <vector>

class HLPlotTimeKeyProducer;
class HLTimeResolver;
class QCPItemStraightLine;

// An endless vertical line of a plot at one time; removed from the plot with the mark.
class HLTimeGraphTimeMark
{
public:
    HLTimeGraphTimeMark(QCustomPlot *plot, const HLPlotTimeKeyProducer &keys, HLRelTime time, const QPen &pen);
    ~HLTimeGraphTimeMark();
    HLTimeGraphTimeMark(const HLTimeGraphTimeMark &) = delete;
    HLTimeGraphTimeMark &operator=(const HLTimeGraphTimeMark &) = delete;

    HLRelTime time() const { return m_time; }
    QCPItemStraightLine *line() const { return m_line; }
    // Places the line at the key of its time again.
    void updateKey(const HLPlotTimeKeyProducer &keys);

private:
    QPointer<QCustomPlot> m_plot;
    HLRelTime m_time;
    QCPItemStraightLine *m_line;
};

using HLTimeGraphTimeMarks = std::vector<std::unique_ptr<HLTimeGraphTimeMark>>;

// Marks where one recorded interval of the session ends and the next begins, for the parts of the view the plot
// requests. GUI thread only.
class HLTimeGraphTimeBreakIndicator : public QObject, public HLTimeGraphTimeDepObject
{
    Q_OBJECT
public:
    // keys and resolver are not owned; resolver may go first (no more marks then).
    HLTimeGraphTimeBreakIndicator(HLTimeGraphPlot *plot, HLPlotTimeKeyProducer *keys, HLTimeResolver *resolver,
                                  const QPen &pen);
    ~HLTimeGraphTimeBreakIndicator() override;

    const HLTimeGraphTimeMarks &marks() const { return m_marks; }

    void viewRequested(HLRelTime from, HLRelTime to) override;
    void trimBefore(HLRelTime time) override;
    void trimAfter(HLRelTime time) override;
    void clear() override;

public slots:
    void updateKey();

private:
    HLTimeGraphPlot *m_plot;
    HLPlotTimeKeyProducer *m_keys;
    QPointer<HLTimeResolver> m_resolver;
    QPen m_pen;
    HLTimeGraphTimeMarks m_marks;
};

#endif // HLTIMEGRAPHTIMEBREAKINDICATOR_H
