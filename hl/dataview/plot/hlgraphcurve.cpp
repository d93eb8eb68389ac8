#include "hl/dataview/plot/hlgraphcurve.h"

#include <algorithm>
#include <cmath>

namespace {
bool isFinite(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// floor(v) for v well inside the range of int.
inline int floorToInt(double v)
{
    const int i = int(v);
    return i - (double(i) > v ? 1 : 0);
}

// A pen the raster painter draws as an aliased line of one pixel: solid, one pixel wide or thinner.
bool thinSolidPen(const QPen &pen)
{
    return pen.style() == Qt::SolidLine && pen.brush().style() == Qt::SolidPattern && pen.widthF() <= 1.0 + 1e-9;
}

// The whole-pixel offset of the painter's device transform; false for any other transform.
bool wholePixelOffset(const QPainter *painter, QPoint &offset)
{
    const QTransform t = painter->deviceTransform();
    if (t.type() > QTransform::TxTranslate)
        return false;
    offset = QPoint(int(std::lround(t.dx())), int(std::lround(t.dy())));
    return double(offset.x()) == t.dx() && double(offset.y()) == t.dy();
}
} // namespace

void hlReducePolylineToColumns(const QPointF *points, int count, QVector<QPointF> &out)
{
    out.clear();
    out.reserve(count);
    int i = 0;
    while (i < count) {
        const QPointF &first = points[i];
        if (!isFinite(first)) {
            out.append(first);
            ++i;
            continue;
        }
        const double column = std::floor(first.x());
        int lo = i;
        int hi = i;
        int end = i + 1;
        for (; end < count && isFinite(points[end]) && std::floor(points[end].x()) == column; ++end) {
            if (points[end].y() < points[lo].y())
                lo = end;
            if (points[end].y() > points[hi].y())
                hi = end;
        }
        if (end - i <= 4) {
            for (int k = i; k < end; ++k)
                out.append(points[k]);
        } else {
            int nearer = lo;
            int farther = hi;
            if (std::abs(points[hi].y() - first.y()) < std::abs(points[lo].y() - first.y()))
                std::swap(nearer, farther);
            const int last = end - 1;
            out.append(first);
            if (nearer != i && nearer != last)
                out.append(points[nearer]);
            if (farther != i && farther != last && farther != nearer)
                out.append(points[farther]);
            out.append(points[last]);
        }
        i = end;
    }
}

HLColumnRaster::HLColumnRaster(QImage &image, const QRect &clip, QRgb pixel)
    // Through constBits: the image is the device of an active painter and must not detach.
    : m_bits(const_cast<uchar *>(image.constBits()))
    , m_stride(image.bytesPerLine())
    , m_clip(clip & image.rect())
    , m_pixel(pixel)
{}

HLColumnRaster::~HLColumnRaster()
{
    finish();
}

void HLColumnRaster::addPolyline(const QPointF *points, int count)
{
    if (m_clip.isEmpty())
        return;
    const double rowMin = m_clip.top() - 1.0;
    const double rowMax = m_clip.bottom() + 1.0;
    const double colMin = m_clip.left() - 1.0;
    const double colMax = m_clip.right() + 1.0;
    // Each stretch between non-finite points is a line of its own; a lone point draws nothing, as with the painter.
    // Dense lines have most of their segments inside one column: those only widen the column's run.
    int i = 0;
    while (i < count) {
        if (!isFinite(points[i])) {
            ++i;
            continue;
        }
        int end = i + 1;
        while (end < count && isFinite(points[end]))
            ++end;
        double x0 = points[i].x();
        double y0 = points[i].y();
        for (int k = i + 1; k < end; ++k) {
            const double x1 = points[k].x();
            const double y1 = points[k].y();
            if (x0 >= colMin && x0 <= colMax && x1 >= colMin && x1 <= colMax) {
                const int c = floorToInt(x0);
                const int d = floorToInt(x1);
                if (c == d) {
                    const int r0 = floorToInt(std::clamp(y0, rowMin, rowMax));
                    const int r1 = floorToInt(std::clamp(y1, rowMin, rowMax));
                    addRun(c, std::min(r0, r1), std::max(r0, r1));
                    x0 = x1;
                    y0 = y1;
                    continue;
                }
                if ((d == c + 1 || d == c - 1) && y0 >= rowMin && y0 <= rowMax && y1 >= rowMin && y1 <= rowMax) {
                    // Into the next column: each end's pixel and the rows whose middles lie between it and the
                    // line's y on the border, as addSegment takes them.
                    const double yb = y0 + (y1 - y0) * (double(std::max(c, d)) - x0) / (x1 - x0);
                    const int up = -floorToInt(0.5 - yb);
                    const int down = floorToInt(yb - 0.5);
                    const int r0 = floorToInt(y0);
                    const int r1 = floorToInt(y1);
                    addRun(c, yb >= y0 ? r0 : std::min(r0, up), yb >= y0 ? std::max(r0, down) : r0);
                    addRun(d, y1 >= yb ? std::min(r1, up) : r1, y1 >= yb ? r1 : std::max(r1, down));
                    x0 = x1;
                    y0 = y1;
                    continue;
                }
            }
            addSegment(x0, y0, x1, y1);
            x0 = x1;
            y0 = y1;
        }
        i = end;
    }
}

void HLColumnRaster::finish()
{
    flush();
    m_bottom = m_top - 1;
}

void HLColumnRaster::addSegment(double x0, double y0, double x1, double y1)
{
    if (x1 < x0) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    if (x1 < m_clip.left() || x0 >= m_clip.right() + 1.0)
        return;
    // Columns and rows far outside the clip are cut to beyond it before they become integers.
    const double rowMin = m_clip.top() - 1.0;
    const double rowMax = m_clip.bottom() + 1.0;
    const auto row = [rowMin, rowMax](double y) { return floorToInt(std::clamp(y, rowMin, rowMax)); };
    const int c0 = floorToInt(std::max(x0, m_clip.left() - 2.0));
    const int c1 = floorToInt(std::min(x1, m_clip.right() + 2.0));
    const int from = std::max(c0, m_clip.left());
    const int to = std::min(c1, m_clip.right());
    const double slope = c0 == c1 ? 0.0 : (y1 - y0) / (x1 - x0);
    for (int c = from; c <= to; ++c) {
        const bool hasStart = c == c0 && x0 >= m_clip.left() - 1.0;
        const bool hasEnd = c == c1 && x1 <= m_clip.right() + 1.0;
        // The segment's y where it enters and leaves column c.
        const double ya = hasStart ? y0 : y0 + slope * (c - x0);
        const double yb = hasEnd ? y1 : y0 + slope * (c + 1.0 - x0);
        const double lo = std::clamp(std::min(ya, yb), rowMin, rowMax);
        const double hi = std::clamp(std::max(ya, yb), rowMin, rowMax);
        // The rows whose middles the segment crosses in the column, and the pixels of its ends.
        int top = -floorToInt(0.5 - lo);
        int bottom = floorToInt(hi - 0.5);
        if (hasStart) {
            top = std::min(top, row(y0));
            bottom = std::max(bottom, row(y0));
        }
        if (hasEnd) {
            top = std::min(top, row(y1));
            bottom = std::max(bottom, row(y1));
        }
        if (top > bottom)
            top = bottom = row((ya + yb) / 2);
        addRun(c, top, bottom);
    }
}

void HLColumnRaster::addRun(int x, int top, int bottom)
{
    if (m_top <= m_bottom && x == m_x && top <= m_bottom + 1 && bottom >= m_top - 1) {
        m_top = std::min(m_top, top);
        m_bottom = std::max(m_bottom, bottom);
        return;
    }
    flush();
    m_x = x;
    m_top = top;
    m_bottom = bottom;
}

void HLColumnRaster::flush()
{
    const int top = std::max(m_top, m_clip.top());
    const int bottom = std::min(m_bottom, m_clip.bottom());
    if (top > bottom || m_x < m_clip.left() || m_x > m_clip.right())
        return;
    uchar *p = m_bits + qsizetype(top) * m_stride + qsizetype(m_x) * 4;
    for (int y = top; y <= bottom; ++y, p += m_stride)
        *reinterpret_cast<QRgb *>(p) = m_pixel;
}

HLGraphCurve::HLGraphCurve(QCPAxis *keyAxis, QCPAxis *valueAxis)
    : QCPGraph(keyAxis, valueAxis)
{
    setAntialiased(false);
    setAntialiasedFill(false);
    setAntialiasedScatters(false);
}

HLGraphCurve::~HLGraphCurve() = default;

void HLGraphCurve::drawLinePlot(QCPPainter *painter, const QVector<QPointF> &lines) const
{
    const QPen pen = painter->pen();
    if (pen.style() == Qt::NoPen || pen.color().alpha() == 0)
        return;
    applyDefaultAntialiasingHint(painter);
    QPoint offset;
    if (painter->antialiasing() || !thinSolidPen(pen) || !wholePixelOffset(painter, offset) ||
        painter->modes().testFlag(QCPPainter::pmVectorized)) {
        QCPGraph::drawLinePlot(painter, lines);
        return;
    }
    QPaintDevice *device = painter->device();
    auto *image = device && device->devType() == QInternal::Image ? static_cast<QImage *>(device) : nullptr;
    const bool direct = image && image->devicePixelRatio() == 1.0 &&
                        (image->format() == QImage::Format_ARGB32_Premultiplied ||
                         image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32) &&
                        pen.color().alpha() == 255 && painter->opacity() == 1.0 &&
                        painter->compositionMode() == QPainter::CompositionMode_SourceOver;
    QRect clip = image ? image->rect() : QRect();
    if (direct && painter->hasClipping()) {
        const QRegion region = painter->clipRegion();
        clip = region.rectCount() == 1 ? region.boundingRect().translated(offset) & clip : QRect();
    }
    if (direct && (!painter->hasClipping() || !clip.isNull())) {
        QVector<QPointF> shifted;
        const QVector<QPointF> *points = &lines;
        if (!offset.isNull()) {
            shifted = lines;
            for (QPointF &p : shifted)
                p += offset;
            points = &shifted;
        }
        HLColumnRaster raster(*image, clip, pen.color().rgba());
        raster.addPolyline(points->constData(), points->size());
        return;
    }
    QVector<QPointF> reduced;
    if (!offset.isNull()) {
        QVector<QPointF> shifted = lines;
        for (QPointF &p : shifted)
            p += offset;
        hlReducePolylineToColumns(shifted.constData(), shifted.size(), reduced);
        for (QPointF &p : reduced)
            p -= offset;
    } else {
        hlReducePolylineToColumns(lines.constData(), lines.size(), reduced);
    }
    QCPGraph::drawLinePlot(painter, reduced);
}
