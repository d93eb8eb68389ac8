#ifndef HLGRAPHBOUNDEDITEM_H
#define HLGRAPHBOUNDEDITEM_H

#include <QRect>

// A plot item that knows the widget pixels it draws on. A partial layer replot clips the item to them as well, so
// that its clip stays one rectangle where the part is several (a rectangle clip paints fastest).
class HLGraphBoundedItem
{
public:
    virtual ~HLGraphBoundedItem() = default;
    // Every pixel the item's draw can touch, margins for pens and glyphs included; empty when it draws nothing.
    // A null rectangle: not known (the item is clipped to the part alone).
    virtual QRect drawnBounds() const = 0;
};

#endif // HLGRAPHBOUNDEDITEM_H
