#ifndef HLGRAPHCURVE_H
#define HLGRAPHCURVE_H

#include <QImage>
#include <QRect>
#include <QVector>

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
    // Writes the run still open.
    void finish();

private:
    void addSegment(double x0, double y0, double x1, double y1);
    void addRun(int x, int top, int bottom);
    void flush();

    uchar *m_bits;
    qsizetype m_stride;
    QRect m_clip;
    QRgb m_pixel;
    int m_x = 0;
    int m_top = 0;
    int m_bottom = -1;
};

// A graph whose curve is drawn aliased (the plot's appearance has no antialiased curves) and, with a thin solid
// pen, from what each pixel column shows: into the plot's premultiplied paint buffers directly with an opaque pen
// (HLColumnRaster), on other devices from the reduced points as one polyline. Antialiased, wide, dashed or
// transformed lines are drawn as QCPGraph draws them.
class HLGraphCurve : public QCPGraph
{
    Q_OBJECT
public:
    HLGraphCurve(QCPAxis *keyAxis, QCPAxis *valueAxis);
    ~HLGraphCurve() override;

protected:
    void drawLinePlot(QCPPainter *painter, const QVector<QPointF> &lines) const override;
};

#endif // HLGRAPHCURVE_H
