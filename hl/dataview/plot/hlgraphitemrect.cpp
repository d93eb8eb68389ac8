#include "hl/dataview/plot/hlgraphitemrect.h"

#include <algorithm>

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
}
