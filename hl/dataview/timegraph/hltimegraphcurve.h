#ifndef HLTIMEGRAPHCURVE_H
#define HLTIMEGRAPHCURVE_H

#include <QVector>

#include <qcustomplot.h>

#include <cmath>

// The points of [begin, end) (keys ascending) that draw the same line on screen: every run of points in one pixel
// column (columnOf(key), the same number for the keys of one column) keeps its first, lowest, highest and last
// point in key order, a run of up to four points keeps them all. A NaN value (a gap) is kept and ends the run
// before it. Replaces out's contents.
template<class ColumnOf>
void hlReduceToColumns(const QCPGraphData *begin, const QCPGraphData *end, ColumnOf columnOf,
                       QVector<QCPGraphData> &out);
// Appends the points [from, to) of one column's run as hlReduceToColumns keeps them.
void hlAppendColumnRun(const QCPGraphData *from, const QCPGraphData *to, QVector<QCPGraphData> &out);

// A time graph's curve. Drawn without antialiasing, its line is drawn from the points hlReduceToColumns keeps over
// the pixel columns the painter fills (the floor of a key's pixel), at most four per column however dense the
// data. Antialiased lines add up where they cross: those keep every point. The data itself stays whole.
class HLTimeGraphCurve : public QCPGraph
{
    Q_OBJECT
public:
    HLTimeGraphCurve(QCPAxis *keyAxis, QCPAxis *valueAxis);
    ~HLTimeGraphCurve() override;

    // Whether the plot draws the curve antialiased.
    bool drawnAntialiased() const;

protected:
    // A logarithmic key axis draws every point.
    void getOptimizedLineData(QVector<QCPGraphData> *lineData, const QCPGraphDataContainer::const_iterator &begin,
                              const QCPGraphDataContainer::const_iterator &end) const override;
};

template<class ColumnOf>
void hlReduceToColumns(const QCPGraphData *begin, const QCPGraphData *end, ColumnOf columnOf,
                       QVector<QCPGraphData> &out)
{
    out.clear();
    const QCPGraphData *run = begin;
    double column = begin != end ? columnOf(begin->key) : 0.0;
    for (const QCPGraphData *p = begin; p != end; ++p) {
        if (std::isnan(p->value)) {
            hlAppendColumnRun(run, p, out);
            out.append(*p);
            run = p + 1;
            if (run != end)
                column = columnOf(run->key);
            continue;
        }
        const double c = columnOf(p->key);
        if (c != column) {
            hlAppendColumnRun(run, p, out);
            run = p;
            column = c;
        }
    }
    hlAppendColumnRun(run, end, out);
}

#endif // HLTIMEGRAPHCURVE_H
