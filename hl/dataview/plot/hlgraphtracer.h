#ifndef HLGRAPHTRACER_H
#define HLGRAPHTRACER_H

#include "hl/dataview/plot/hlgraphboundeditem.h"

#include <QBrush>
#include <QImage>
#include <QPen>

#include <qcustomplot.h>

// A trace point that draws its plus, circle or square from a kept picture: stroking the shape again at each cursor
// move costs as much as the rest of the move. The picture is made when the look (style, size, pen, brush,
// antialiasing, pixel ratio) changes, one for each quarter of a device pixel the centre may fall on, and is drawn at
// whole device pixels, so that the mark lies within an eighth of a pixel of where the library would draw it. A
// crosshair, and a painter that turns or stretches unevenly, are drawn as the plotting library draws them.
class HLGraphTracer : public QCPItemTracer, public HLGraphBoundedItem
{
    Q_OBJECT
public:
    explicit HLGraphTracer(QCustomPlot *plot);

    QRect drawnBounds() const override;
    // The widget pixels a tracer covers, with a margin for its pen; empty when it is hidden or has no shape.
    static QRect bounds(const QCPItemTracer &tracer);

protected:
    void draw(QCPPainter *painter) override;

private:
    // The picture for the look at scale (device pixels per widget pixel) with the shape's centre at
    // m_spriteOrigin plus phase quarters of a device pixel (phase: x + 4 y).
    const QImage &sprite(const QPen &pen, const QBrush &brush, bool antialiased, double scale, int phase);

    QImage m_sprites[16];
    int m_spriteOrigin = 0;
    TracerStyle m_spriteStyle = tsNone;
    double m_spriteSize = 0;
    QPen m_spritePen;
    QBrush m_spriteBrush;
    bool m_spriteAntialiased = false;
    double m_spriteScale = 0;
};

#endif // HLGRAPHTRACER_H
