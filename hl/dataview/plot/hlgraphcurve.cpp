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
    , m_rowMin(m_clip.top() - 1.0)
    , m_rowMax(m_clip.bottom() + 1.0)
    , m_colMin(m_clip.left() - 1.0)
    , m_colMax(m_clip.right() + 1.0)
{
    // Nothing is drawn into an empty clip.
    if (m_clip.isEmpty())
        m_colMin = m_colMax = std::numeric_limits<double>::quiet_NaN();
}

HLColumnRaster::~HLColumnRaster()
{
    finish();
}

void HLColumnRaster::addPolyline(const QPointF *points, int count)
{
    for (int i = 0; i < count; ++i)
        addPoint(points[i].x(), points[i].y());
    endLine();
}

void HLColumnRaster::endLine()
{
    closeColumn();
    m_open = false;
    m_column = noColumn;
}

void HLColumnRaster::closeColumn()
{
    // The segments between points of one column cover, as one vertical run, the rows from the lowest to the
    // highest of them.
    if (m_column != noColumn && m_columnPoints > 1)
        addRun(m_column, floorToInt(std::clamp(m_low, m_rowMin, m_rowMax)),
               floorToInt(std::clamp(m_high, m_rowMin, m_rowMax)));
    m_columnPoints = 0;
}

void HLColumnRaster::addStep(double x1, double y1)
{
    if (m_clip.isEmpty())
        return;
    if (m_open) {
        closeColumn();
        const double x0 = m_lastX;
        const double y0 = m_lastY;
        bool done = false;
        if (x0 >= m_colMin && x0 <= m_colMax && x1 >= m_colMin && x1 <= m_colMax) {
            const int c = floorToInt(x0);
            const int d = floorToInt(x1);
            if (c == d) {
                const int r0 = floorToInt(std::clamp(y0, m_rowMin, m_rowMax));
                const int r1 = floorToInt(std::clamp(y1, m_rowMin, m_rowMax));
                addRun(c, std::min(r0, r1), std::max(r0, r1));
                done = true;
            } else if ((d == c + 1 || d == c - 1) && y0 >= m_rowMin && y0 <= m_rowMax && y1 >= m_rowMin &&
                       y1 <= m_rowMax) {
                // Into the next column: each end's pixel and the rows whose middles lie between it and the
                // line's y on the border, as addSegment takes them.
                const double yb = y0 + (y1 - y0) * (double(std::max(c, d)) - x0) / (x1 - x0);
                const int up = -floorToInt(0.5 - yb);
                const int down = floorToInt(yb - 0.5);
                const int r0 = floorToInt(y0);
                const int r1 = floorToInt(y1);
                addRun(c, yb >= y0 ? r0 : std::min(r0, up), yb >= y0 ? std::max(r0, down) : r0);
                addRun(d, y1 >= yb ? std::min(r1, up) : r1, y1 >= yb ? r1 : std::max(r1, down));
                done = true;
            }
        }
        if (!done)
            addSegment(x0, y0, x1, y1);
    }
    // A lone point draws nothing, as with the painter; a stretch draws from its second point on.
    m_open = true;
    m_lastX = x1;
    m_lastY = y1;
    if (x1 >= m_colMin && x1 <= m_colMax) {
        m_column = floorToInt(x1);
        m_low = m_high = y1;
        m_columnPoints = 1;
    } else {
        m_column = noColumn;
    }
}

void HLColumnRaster::finish()
{
    endLine();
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

namespace {
// Where a thin solid opaque aliased line goes straight into the pixels: the painter's image, the clip in its
// pixels and the painter's whole-pixel offset.
struct DirectTarget
{
    QImage *image = nullptr;
    QRect clip;
    QPoint offset;
};

// After the graph's antialiasing hint: whether the painter draws pen as an aliased thin solid line with a
// whole-pixel offset (offset set), and whether it does so into a 32-bit image that the line's pixels may be
// written to directly (target set).
bool aliasedThinLine(const QCPPainter *painter, const QPen &pen, QPoint &offset)
{
    return !painter->antialiasing() && thinSolidPen(pen) && wholePixelOffset(painter, offset) &&
           !painter->modes().testFlag(QCPPainter::pmVectorized);
}

bool directTarget(QCPPainter *painter, const QPen &pen, const QPoint &offset, DirectTarget &target)
{
    QPaintDevice *device = painter->device();
    auto *image = device && device->devType() == QInternal::Image ? static_cast<QImage *>(device) : nullptr;
    if (!image || image->devicePixelRatio() != 1.0 ||
        (image->format() != QImage::Format_ARGB32_Premultiplied && image->format() != QImage::Format_RGB32 &&
         image->format() != QImage::Format_ARGB32) ||
        pen.color().alpha() != 255 || painter->opacity() != 1.0 ||
        painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    QRect clip = image->rect();
    if (painter->hasClipping()) {
        const QRegion region = painter->clipRegion();
        if (region.rectCount() != 1)
            return false;
        clip = region.boundingRect().translated(offset) & clip;
        if (clip.isNull())
            return false;
    }
    target.image = image;
    target.clip = clip;
    target.offset = offset;
    return true;
}

// Coordinates to pixels of a linear axis: the axis's pixel at its lower bound plus the distance from it.
struct LinearMap
{
    explicit LinearMap(const QCPAxis &axis, double offset)
        : lower(axis.range().lower)
        , origin(axis.coordToPixel(axis.range().lower) + offset)
        , scale((axis.coordToPixel(axis.range().upper) - axis.coordToPixel(axis.range().lower)) / axis.range().size())
    {}
    double operator()(double v) const { return origin + (v - lower) * scale; }

    double lower;
    double origin;
    double scale;
};
} // namespace

void HLGraphCurve::draw(QCPPainter *painter)
{
    // The stock draw, step by step, for a plain line: the points in view mapped one by one into the raster.
    QCPAxis *keyAxis = mKeyAxis.data();
    QCPAxis *valueAxis = mValueAxis.data();
    const bool plain = keyAxis && valueAxis && mLineStyle == lsLine && mScatterStyle.isNone() &&
                       selection().isEmpty() && (mBrush.style() == Qt::NoBrush || mBrush.color().alpha() == 0) &&
                       keyAxis->orientation() == Qt::Horizontal && valueAxis->orientation() == Qt::Vertical &&
                       keyAxis->scaleType() == QCPAxis::stLinear && valueAxis->scaleType() == QCPAxis::stLinear &&
                       keyAxis->range().size() > 0 && valueAxis->range().size() > 0;
    QPoint offset;
    DirectTarget target;
    if (!plain || mDataContainer->isEmpty() || mPen.style() == Qt::NoPen || mPen.color().alpha() == 0) {
        QCPGraph::draw(painter);
        return;
    }
    painter->setPen(mPen);
    painter->setBrush(Qt::NoBrush);
    applyDefaultAntialiasingHint(painter);
    if (!aliasedThinLine(painter, mPen, offset) || !directTarget(painter, mPen, offset, target)) {
        QCPGraph::draw(painter);
        return;
    }
    QCPGraphDataContainer::const_iterator begin;
    QCPGraphDataContainer::const_iterator end;
    getVisibleDataBounds(begin, end, QCPDataRange(0, dataCount()));
    const LinearMap toX(*keyAxis, offset.x());
    const LinearMap toY(*valueAxis, offset.y());
    HLColumnRaster raster(*target.image, target.clip, mPen.color().rgba());
    for (auto it = begin; it != end; ++it)
        raster.addPoint(toX(it->key), toY(it->value));
    raster.endLine();
}

void HLGraphCurve::drawLinePlot(QCPPainter *painter, const QVector<QPointF> &lines) const
{
    const QPen pen = painter->pen();
    if (pen.style() == Qt::NoPen || pen.color().alpha() == 0)
        return;
    applyDefaultAntialiasingHint(painter);
    QPoint offset;
    if (!aliasedThinLine(painter, pen, offset)) {
        QCPGraph::drawLinePlot(painter, lines);
        return;
    }
    DirectTarget target;
    if (directTarget(painter, pen, offset, target)) {
        HLColumnRaster raster(*target.image, target.clip, pen.color().rgba());
        for (const QPointF &p : lines)
            raster.addPoint(p.x() + offset.x(), p.y() + offset.y());
        raster.endLine();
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
