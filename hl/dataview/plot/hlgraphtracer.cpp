/*
 * Draws a graph's tracer marker by blending a cached picture of it instead of stroking the shape
 * at each draw. The draw step rounds the centre to a quarter of a device pixel, fetches the
 * picture for that fraction and places it on whole device pixels. Pictures are made on first use
 * and stay until the style, size, pen, brush, antialiasing or scale changes. Crosshairs and
 * rotated or unevenly scaled painters take the library's own drawing. Separately, the bounds give
 * a padded pixel rectangle around what the tracer covers.
 */
#include "hl/dataview/plot/hlgraphtracer.h"

#include <QPainter>

#include <cmath>

namespace {
QRectF padded(const QRectF &rect, double pad)
{
    return rect.normalized().adjusted(-pad, -pad, pad, pad);
}

// The shape of a tracer as the plotting library draws it, centred on centre.
void drawShape(QPainter &painter, QCPItemTracer::TracerStyle style, const QPointF &centre, double half)
{
    switch (style) {
    case QCPItemTracer::tsPlus:
        painter.drawLine(QLineF(centre + QPointF(-half, 0), centre + QPointF(half, 0)));
        painter.drawLine(QLineF(centre + QPointF(0, -half), centre + QPointF(0, half)));
        break;
    case QCPItemTracer::tsCircle:
        painter.drawEllipse(centre, half, half);
        break;
    case QCPItemTracer::tsSquare:
        painter.drawRect(QRectF(centre - QPointF(half, half), centre + QPointF(half, half)));
        break;
    default:
        break;
    }
}
} // namespace

HLGraphTracer::HLGraphTracer(QCustomPlot *plot)
    : QCPItemTracer(plot)
{}

// Relies on the position as last updated; it does not move the tracer to its graph point itself. A
// hidden tracer or one without a style gives an empty rectangle.
QRect HLGraphTracer::bounds(const QCPItemTracer &tracer)
{
    if (!tracer.realVisibility() || tracer.style() == tsNone)
        return QRect();
    const QPointF centre = tracer.position->pixelPosition();
    // The wider of the two pens counts, so the rectangle holds whether or not the tracer is
    // selected. With size 6 and pens 1 and 2 wide, pad is 4 and the rectangle reaches 7 pixels
    // from the centre.
    const double pad = std::max(tracer.pen().widthF(), tracer.selectedPen().widthF()) + 2.0;
    if (tracer.style() == tsCrosshair) {
        // Lines across the axis rectangle.
        const QRectF clip = tracer.clipAxisRect() ? QRectF(tracer.clipAxisRect()->rect()) : QRectF();
        const QRectF across(clip.left(), centre.y(), clip.width(), 0);
        const QRectF down(centre.x(), clip.top(), 0, clip.height());
        // Uniting the two strips gives their common bounding box, so a crosshair inside the axis
        // rectangle reports all of it plus the pad.
        return (padded(across, pad) | padded(down, pad)).toAlignedRect();
    }
    const double half = tracer.size() / 2.0;
    return padded(QRectF(centre.x() - half, centre.y() - half, 2 * half, 2 * half), pad).toAlignedRect();
}

QRect HLGraphTracer::drawnBounds() const
{
    return bounds(*this);
}

// phase is 0 to 15: the column phase % 4 and the row phase / 4, in quarter pixels. The reference
// points into the cache, and a later call with other settings empties that image.
const QImage &HLGraphTracer::sprite(const QPen &pen, const QBrush &brush, bool antialiased, double scale, int phase)
{
    if (m_spriteStyle != mStyle || m_spriteSize != mSize || m_spritePen != pen || m_spriteBrush != brush ||
        m_spriteAntialiased != antialiased || m_spriteScale != scale) {
        for (QImage &image : m_sprites)
            image = QImage();
        m_spriteStyle = mStyle;
        m_spriteSize = mSize;
        m_spritePen = pen;
        m_spriteBrush = brush;
        m_spriteAntialiased = antialiased;
        m_spriteScale = scale;
        // Device pixels from the image's edge to the centre at phase 0. Size 6, pen width 1 and
        // scale 1 give 5 + 1 = 6, hence an image 14 pixels wide.
        m_spriteOrigin = int(std::ceil((mSize / 2.0 + pen.widthF() + 1.0) * scale)) + 1;
    }
    QImage &image = m_sprites[phase];
    if (!image.isNull())
        return image;
    image = QImage(2 * m_spriteOrigin + 2, 2 * m_spriteOrigin + 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // Drawn in device pixels; the pixel ratio set afterwards makes the painter show them one to one.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
        painter.translate(m_spriteOrigin + (phase % 4) / 4.0, m_spriteOrigin + (phase / 4) / 4.0);
        painter.scale(scale, scale);
        painter.setPen(pen);
        painter.setBrush(brush);
        drawShape(painter, mStyle, QPointF(), mSize / 2.0);
    }
    image.setDevicePixelRatio(scale);
    return image;
}

void HLGraphTracer::draw(QCPPainter *painter)
{
    const QTransform device = painter->deviceTransform();
    const bool plain = device.type() <= QTransform::TxScale && device.m11() > 0 && device.m11() == device.m22();
    if (!plain || (mStyle != tsPlus && mStyle != tsCircle && mStyle != tsSquare)) {
        QCPItemTracer::draw(painter);
        return;
    }
    // The base class's draw, bypassed here, would do this; without it the marker would stay at its
    // old graph point.
    updatePosition();
    const QPointF centre = position->pixelPosition();
    const double half = mSize / 2.0;
    if (!clipRect().intersects(QRectF(centre - QPointF(half, half), centre + QPointF(half, half)).toRect()))
        return;
    // The centre in device pixels, to the nearest quarter.
    const QPointF at = device.map(centre);
    const qint64 qx = std::llround(at.x() * 4.0);
    const qint64 qy = std::llround(at.y() * 4.0);
    // Rounds down for negative values too, where plain division would round towards zero: x = -0.3
    // gives qx = -1, px = -1 and a remainder of 3 quarters, so the phase stays in range.
    const qint64 px = qx >= 0 ? qx / 4 : -((-qx + 3) / 4);
    const qint64 py = qy >= 0 ? qy / 4 : -((-qy + 3) / 4);
    const int phase = int(qx - 4 * px) + 4 * int(qy - 4 * py);
    // Has to precede the use of m_spriteOrigin below, which this call may change.
    const QImage &image = sprite(mainPen(), mainBrush(), painter->antialiasing(), device.m11(), phase);
    // At whole device pixels the picture is blended as it is, not resampled.
    const QPointF topLeft(double(px - m_spriteOrigin), double(py - m_spriteOrigin));
    painter->drawImage(device.inverted().map(topLeft), image);
}
