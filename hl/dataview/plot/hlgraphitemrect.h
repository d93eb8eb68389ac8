#ifndef HLGRAPHITEMRECT_H
#define HLGRAPHITEMRECT_H

#include "hl/dataview/plot/hlgraphboundeditem.h"

#include <qcustomplot.h>

// A rectangle item whose corners are rounded when its radius is above 0.
class HLGraphItemRect : public QCPItemRect, public HLGraphBoundedItem
{
    Q_OBJECT
public:
    explicit HLGraphItemRect(QCustomPlot *plot);

    double radius() const { return m_radius; }
    // Pixels; 0 or less draws square corners.
    void setRadius(double radius) { m_radius = radius; }

    QRect drawnBounds() const override;

protected:
    void draw(QCPPainter *painter) override;

private:
    // Tells the buffer painted which pixels the rectangle's opaque fill covers entirely.
    void reportOpaque(const QCPPainter *painter) const;

    double m_radius = 0;
};

#endif // HLGRAPHITEMRECT_H
