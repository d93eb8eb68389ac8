#ifndef HLGRAPHCURVE_H
#define HLGRAPHCURVE_H

#include <QImage>
#include <QRect>
#include <QVector>

#include <cmath>
#include <limits>

#include <qcustomplot.h>

// Pixel (x, y) covers [x, x + 1) x [y, y + 1), as the raster painter's aliased lines fill them: a line's ends lie in
// the pixels of their floored coordinates, a flat stretch fills in each column the row of its y at the column's
// middle, a steep one in each row the column of its x at the row's middle.

// The points of a polyline (NaN or infinite coordinates end a stretch, as the plot draws them) that draw the same
// aliased thin line: of every run of points in one pixel column the first, the lowest and highest (the nearer one
// to the first point first) and the last. Runs of up to four points stay as they are. Replaces out's contents.
void hlReducePolylineToColumns(const QPointF *points, int count, QVector<QPointF> &out);

// Fills into a 32-bit image the pixels an aliased line of one pixel draws through polylines, column by column:
// the pixels of a column that one stretch covers are one vertical run, each written once. Only pixels in clip.
class HLColumnRaster
{
public:
    // pixel: the premultiplied value written (opaque colours only); clip lies within image.
    HLColumnRaster(QImage &image, const QRect &clip, QRgb pixel);
    ~HLColumnRaster();

    void addPolyline(const QPointF *points, int count);
    // The same polyline given point by point: addPoint of each point, then endLine, fills what addPolyline of
    // the points fills (a non-finite point ends a stretch there too).
    inline void addPoint(double x, double y);
    void endLine();
    // Writes the run still open.
    void finish();

private:
    // The segment from the previous point to (x, y), which leaves the previous point's column or the clip.
    void addStep(double x, double y);
    // The rows the segments inside the previous point's column cover.
    void closeColumn();
    void addSegment(double x0, double y0, double x1, double y1);
    void addRun(int x, int top, int bottom);
    void flush();

    uchar *m_bits;
    qsizetype m_stride;
    QRect m_clip;
    QRgb m_pixel;
    double m_rowMin;
    double m_rowMax;
    double m_colMin;
    double m_colMax;
    int m_x = 0;
    int m_top = 0;
    int m_bottom = -1;
    // The stretch under way: its last point, that point's column when it lies within a pixel of the clip's
    // columns (else noColumn), and the lowest and highest y of the points before it in that column since the
    // stretch entered it (a single point: its own y; columnPoints counts them).
    static constexpr int noColumn = std::numeric_limits<int>::min();
    bool m_open = false;
    double m_lastX = 0;
    double m_lastY = 0;
    int m_column = noColumn;
    int m_columnPoints = 0;
    double m_low = 0;
    double m_high = 0;
};

void HLColumnRaster::addPoint(double x, double y)
{
    if (!std::isfinite(x) || !std::isfinite(y)) {
        endLine();
        return;
    }
    // Dense lines have most of their points in the previous point's column: those only widen its extent.
    if (m_open && m_column != noColumn && x >= m_colMin && x <= m_colMax) {
        const int i = int(x);
        if (i - (double(i) > x ? 1 : 0) == m_column) {
            m_low = std::min(m_low, y);
            m_high = std::max(m_high, y);
            ++m_columnPoints;
            m_lastX = x;
            m_lastY = y;
            return;
        }
    }
    addStep(x, y);
}

// A graph whose curve is drawn aliased (the plot's appearance has no antialiased curves) and, with a thin solid
// pen, from what each pixel column shows: into the plot's premultiplied paint buffers directly with an opaque pen
// (HLColumnRaster), on other devices from the reduced points as one polyline. A plain line (no scatters, fill or
// selection, linear axes) goes into the buffer straight from the data, without the stock graph's copies of the
// points. Antialiased, wide, dashed or transformed lines are drawn as QCPGraph draws them.
class HLGraphCurve : public QCPGraph
{
    Q_OBJECT
public:
    HLGraphCurve(QCPAxis *keyAxis, QCPAxis *valueAxis);
    ~HLGraphCurve() override;

protected:
    void draw(QCPPainter *painter) override;
    void drawLinePlot(QCPPainter *painter, const QVector<QPointF> &lines) const override;
};

#endif // HLGRAPHCURVE_H
