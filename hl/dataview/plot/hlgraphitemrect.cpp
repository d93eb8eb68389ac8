#include "hl/dataview/plot/hlgraphitemrect.h"

#include "hl/dataview/plot/hlgraphplot.h"

#include <algorithm>
#include <cmath>

HLGraphItemRect::HLGraphItemRect(QCustomPlot *plot)
    : QCPItemRect(plot)
{}

QRect HLGraphItemRect::drawnBounds() const
{
    const double pad = std::max(pen().widthF(), selectedPen().widthF()) + 2.0;
    return QRectF(topLeft->pixelPosition(), bottomRight->pixelPosition())
        .normalized()
        .adjusted(-pad, -pad, pad, pad)
        .toAlignedRect();
}

void HLGraphItemRect::draw(QCPPainter *painter)
{
    if (m_radius <= 0) {
        QCPItemRect::draw(painter);
        reportOpaque(painter);
        return;
    }
    const QPointF p1 = topLeft->pixelPosition();
    const QPointF p2 = bottomRight->pixelPosition();
    if (p1.toPoint() == p2.toPoint())
        return;
    const QRectF rect = QRectF(p1, p2).normalized();
    const double pad = mainPen().widthF();
    if (!rect.adjusted(-pad, -pad, pad, pad).intersects(clipRect()))
        return;
    painter->setPen(mainPen());
    painter->setBrush(mainBrush());
    painter->drawRoundedRect(rect, m_radius, m_radius);
    reportOpaque(painter);
}

void HLGraphItemRect::reportOpaque(const QCPPainter *painter) const
{
    HLGraphPaintBuffer *buffer = HLGraphPaintBuffer::painting();
    const QBrush brush = mainBrush();
    // The painter is moved by half a pixel at most (QCPPainter's shift for smoothed drawing).
    const QTransform &t = painter->transform();
    if (!buffer || brush.style() != Qt::SolidPattern || brush.color().alpha() != 255 || painter->opacity() < 1.0 ||
        painter->compositionMode() != QPainter::CompositionMode_SourceOver || t.type() > QTransform::TxTranslate ||
        std::abs(t.dx()) > 0.5 || std::abs(t.dy()) > 0.5)
        return;
    // The pixels inside the corners' curve and a pixel away from the smoothed edge, within the clip the layer
    // gives the item; whatever is drawn over opaque pixels leaves them opaque.
    const double inset = std::max(m_radius, 0.0) + 1.0;
    const QRectF inner = QRectF(topLeft->pixelPosition(), bottomRight->pixelPosition())
                             .normalized()
                             .adjusted(inset, inset, -inset, -inset);
    if (inner.isEmpty())
        return;
    const QPoint from(int(std::ceil(inner.left())), int(std::ceil(inner.top())));
    const QPoint to(int(std::floor(inner.right())) - 1, int(std::floor(inner.bottom())) - 1);
    buffer->addOpaque(painter, QRect(from, to) & clipRect().translated(0, -1));
}
