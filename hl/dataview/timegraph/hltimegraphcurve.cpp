/*
 * Cuts a dense graph line down to the points that matter on screen before QCustomPlot draws it.
 * The plot asks getOptimizedLineData for its points; that hands over to the base class or runs
 * hlReduceToColumns, which splits the data into runs by pixel column and gives each run to
 * hlAppendColumnRun.
 */
#include "hl/dataview/timegraph/hltimegraphcurve.h"

#include <algorithm>
#include <cmath>

void hlAppendColumnRun(const QCPGraphData *from, const QCPGraphData *to, QVector<QCPGraphData> &out)
{
    // Also takes the empty run left between two NaN points, for which to - 1 below would lie
    // before from.
    if (to - from <= 4) {
        for (const QCPGraphData *p = from; p != to; ++p)
            out.append(*p);
        return;
    }
    const QCPGraphData *lo = from;
    const QCPGraphData *hi = from;
    for (const QCPGraphData *p = from + 1; p != to; ++p) {
        if (p->value < lo->value)
            lo = p;
        if (p->value > hi->value)
            hi = p;
    }
    // Comparing addresses puts lowest and highest in key order, so equal picks are neighbours and
    // one look back drops them: values 5, 1, 9, 3, 4 give 5, 1, 9, 4.
    const QCPGraphData *picks[] = {from, std::min(lo, hi), std::max(lo, hi), to - 1};
    const QCPGraphData *last = nullptr;
    for (const QCPGraphData *p : picks) {
        if (p != last)
            out.append(*p);
        last = p;
    }
}

HLTimeGraphCurve::HLTimeGraphCurve(QCPAxis *keyAxis, QCPAxis *valueAxis)
    : QCPGraph(keyAxis, valueAxis)
{
    // With sampling off, the base class call in getOptimizedLineData keeps every point.
    setAdaptiveSampling(false);
}

HLTimeGraphCurve::~HLTimeGraphCurve() = default;

bool HLTimeGraphCurve::drawnAntialiased() const
{
    // As QCPLayerable::applyAntialiasingHint decides.
    if (mParentPlot->notAntialiasedElements().testFlag(QCP::aePlottables))
        return false;
    return mParentPlot->antialiasedElements().testFlag(QCP::aePlottables) || antialiased();
}

void HLTimeGraphCurve::getOptimizedLineData(QVector<QCPGraphData> *lineData,
                                            const QCPGraphDataContainer::const_iterator &begin,
                                            const QCPGraphDataContainer::const_iterator &end) const
{
    const QCPAxis *keyAxis = mKeyAxis.data();
    if (!lineData || !keyAxis || !mValueAxis || begin == end || keyAxis->scaleType() != QCPAxis::stLinear ||
        drawnAntialiased()) {
        QCPGraph::getOptimizedLineData(lineData, begin, end);
        return;
    }
    hlReduceToColumns(&*begin, &*begin + (end - begin),
                      [keyAxis](double key) { return std::floor(keyAxis->coordToPixel(key)); }, *lineData);
}
