/*
 * Draws the values box that stands beside a graph's trace point, and the text items it is made of.
 * The box is a chain of anchors: its top left corner hangs on the tracer, the title or first line
 * on that corner, each further line on the bottom left of the one above, and the box's bottom on
 * the last line. Moving the tracer thus carries everything along, and updatePos corrects the
 * offset from the point and the width. As each link asks a text for its box, a text keeps its
 * layout while text, font and alignment stay, and its pixel position while a memo is open.
 */
#include "hl/dataview/plot/hlgraphvaluesrect.h"

#include "hl/dataview/model/hlconfiggraphappear.h"
#include "hl/dataview/plot/hlglyphline.h"
#include "hl/dataview/plot/hlgraphitemrect.h"
#include "hl/dataview/plot/hlgraphplot.h"
#include "hl/dataview/plot/hlgraphtracer.h"
#include "hl/exec/views/hldatadisplayformat.h"

#include <QFontInfo>
#include <QTextLayout>

#include <algorithm>

namespace {
QString noValueText()
{
    return QStringLiteral("---");
}

// The offset along one direction: t is the point, extent the box's size there, limit the far edge of the axis
// rectangle; the near edge is the widget's.
double placed(int placement, double offset, double t, double extent, double limit)
{
    switch (placement) {
    case HLGraphValuesRect::Flip:
        // With offset 10, extent 50 and limit 200, a point at 150 gives 218 > 200 and 150 > 68, so
        // the box goes to -60 and ends 10 before the point. With room on neither side the offset
        // stays as it is.
        if (t + offset + extent + 8 > limit && t > offset + extent + 8)
            return -(offset + extent);
        return offset;
    case HLGraphValuesRect::ShiftWhileInside:
        // A point outside keeps the plain offset, so the box leaves together with its point
        // instead of sticking to the edge.
        if (t < 0 || t > limit)
            return offset;
        return placed(HLGraphValuesRect::Shift, offset, t, extent, limit);
    case HLGraphValuesRect::Shift: {
        // The near edge is tested first: t = 3 with offset -3 gives -8 < 0, so the offset becomes
        // 5 and the box starts 8 pixels in.
        if (t + offset - 8 < 0)
            return 8 - t;
        // With t = 190, offset -3, extent 40 and limit 200 the box is 35 too far, so the offset
        // becomes -38 and the box ends at 192, 8 before the limit.
        const double over = t + offset + extent + 8 - limit;
        return over > 0 ? offset - over : offset;
    }
    default:
        return offset;
    }
}

// Text that QTextLayout lays out in one line as drawText does.
bool isOneLine(const QString &text)
{
    // Empty texts and those with a break, a tab or an ampersand are measured by QFontMetrics and
    // drawn by drawText instead of being kept as a line.
    return !text.isEmpty() && std::none_of(text.begin(), text.end(), [](QChar c) {
        return c == QLatin1Char('\n') || c == QLatin1Char('\t') || c == QLatin1Char('&') || c == QChar::LineSeparator;
    });
}

// A position's pixels. QCPItemPosition asks a parent anchor once per direction: lines anchored below each other
// would cost twice as much with each line. An absolute position under one anchor asks it once here.
QPointF positionPixels(const QCPItemPosition &p)
{
    QCPItemAnchor *parent = p.parentAnchorX();
    // The shortcut holds only when both directions share one parent and are absolute; in the other
    // cases the library has to work out each direction for itself.
    if (parent && parent == p.parentAnchorY() && p.typeX() == QCPItemPosition::ptAbsolute &&
        p.typeY() == QCPItemPosition::ptAbsolute)
        return parent->pixelPosition() + p.coords();
    return p.pixelPosition();
}

QRectF padded(const QRectF &rect, double pad)
{
    // Normalized first, because a rectangle with swapped corners would shrink by pad instead of
    // growing.
    return rect.normalized().adjusted(-pad, -pad, pad, pad);
}

// The open memos, and the pass a kept position belongs to (a new one at each first open and last close).
thread_local int memoDepth = 0;
// The first open makes this 1, while a new text's m_memoPass is 0, so a text that has kept nothing
// yet cannot match the pass.
thread_local quint64 memoPass = 0;
} // namespace

HLGraphText::PositionMemo::PositionMemo()
{
    // Only the outermost memo starts a pass; a nested one goes on using the positions already
    // kept.
    if (memoDepth++ == 0)
        ++memoPass;
}

HLGraphText::PositionMemo::~PositionMemo()
{
    if (--memoDepth == 0)
        ++memoPass;
}

HLGraphText::HLGraphText(QCustomPlot *plot)
    : QCPItemText(plot)
{
}

// Defined here because the unique_ptr member needs the complete QTextLayout to delete it, and the
// header only declares that class.
HLGraphText::~HLGraphText() = default;

// What changed decides how much is redone: a new font drops the QTextLayout and the glyph margin,
// a new text or alignment only measures the text again. Padding and position alignment are applied
// at each call, so a change of these needs no new layout.
QRect HLGraphText::laidBox() const
{
    // QCPItemText's geometry, with the text's bounding rectangle kept while text, font and alignment stay.
    const QFont &font = mSelected ? mSelectedFont : mFont;
    const bool newFont = !m_laidOut || m_laidFont != font;
    if (newFont || m_laidText != mText || m_laidAlignment != mTextAlignment) {
        if (newFont)
            m_layout.reset();
        if (isOneLine(mText)) {
            // Laid out once, for the box and the drawing: the line is as wide and as high as QFontMetrics
            // measures it. A new text of the same font reuses the layout.
            // Numbers and names are placed from their glyphs' advances where the shaper would place them so.
            HLGlyphLine::Laid glyphs;
            // A text placed this way leaves m_layout untouched, with an earlier text or none at
            // all, so draw has to look at m_laidGlyphs before it uses the layout.
            m_laidGlyphs = HLGlyphLine::forFont(font)->layout(mText, &glyphs);
            bool valid = m_laidGlyphs;
            double w = glyphs.width;
            double h = glyphs.height;
            if (m_laidGlyphs) {
                m_glyphs = glyphs.run;
                m_glyphsWidth = w;
                m_glyphsHeight = h;
            } else {
                if (m_layout) {
                    m_layout->setText(mText);
                } else {
                    m_layout = std::make_unique<QTextLayout>(mText, font);
                    // Without the cache QTextLayout drops most of its shaping at endLayout and has
                    // to shape the text again at each draw.
                    m_layout->setCacheEnabled(true);
                }
                m_layout->beginLayout();
                QTextLine line = m_layout->createLine();
                if (line.isValid()) {
                    // So wide that the text does not wrap; the box takes its width from
                    // naturalTextWidth, not from this.
                    line.setLineWidth(0x01000000);
                    line.setPosition(QPointF());
                }
                m_layout->endLayout();
                valid = line.isValid();
                w = valid ? line.naturalTextWidth() : 0.0;
                h = valid ? line.height() : 0.0;
            }
            // Placed by the text's alignment around the origin as QFontMetrics::boundingRect places it, whole
            // pixels outwards: a centred text's box may be a pixel wider than its text.
            const double x = mTextAlignment & Qt::AlignHCenter ? -w / 2 : mTextAlignment & Qt::AlignRight ? -w : 0.0;
            const double y = mTextAlignment & Qt::AlignVCenter ? -h / 2 : mTextAlignment & Qt::AlignBottom ? -h : 0.0;
            // A centred text of 41 by 15 starts at (-20.5, -7.5) and ends at (20.5, 7.5); rounded
            // outwards it covers 42 by 16 pixels from (-21, -8).
            m_textRect = valid ? QRectF(x, y, w, h).toAlignedRect() : QRect();
            m_laidOneLine = true;
        } else {
            // The rectangle without size lets the alignment flags place the text around the
            // origin, just as the one-line case does by hand.
            m_textRect = QFontMetrics(font).boundingRect(0, 0, 0, 0, Qt::TextDontClip | mTextAlignment, mText);
            m_laidOneLine = false;
            m_laidGlyphs = false;
        }
        // Glyphs may reach a little beyond their text's box, the more the larger the font.
        if (newFont)
            m_glyphMargin = std::max(4.0, QFontInfo(font).pixelSize() / 4.0);
        m_laidText = mText;
        m_laidFont = font;
        m_laidAlignment = mTextAlignment;
        m_laidOut = true;
    }
    QRect box = m_textRect.adjusted(-mPadding.left(), -mPadding.top(), mPadding.right(), mPadding.bottom());
    // The corner found from the text alignment is given up here: only the size counts, and the
    // position alignment decides where the box lies relative to a position at (0, 0), in whole
    // pixels.
    box.moveTopLeft(getTextDrawPoint(QPointF(0, 0), box, mPositionAlignment).toPoint());
    return box;
}

void HLGraphText::draw(QCPPainter *painter)
{
    // The kept layout, unless the text is turned or framed, or the painter's device measures the font otherwise
    // than the screen does.
    const QFont &font = mSelected ? mSelectedFont : mFont;
    const bool framed = (mainBrush().style() != Qt::NoBrush && mainBrush().color().alpha() != 0) ||
                        (mainPen().style() != Qt::NoPen && mainPen().color().alpha() != 0);
    if (framed || !qFuzzyIsNull(mRotation) || !measuresAsScreen(painter->device(), font)) {
        QCPItemText::draw(painter);
        return;
    }
    const QRect box = laidBox();
    const QPointF pos = positionPixels();
    if (!QRectF(box).translated(pos).intersects(clipRect()))
        return;
    // From here on coordinates are relative to the position. Nothing restores the painter here, as
    // the plotting library saves and restores it around each item it draws.
    painter->translate(pos);
    painter->setFont(font);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(mainColor()));
    const QRect textRect = box.marginsRemoved(mPadding);
    if (!m_laidOneLine) {
        painter->drawText(textRect, Qt::TextDontClip | mTextAlignment, mText);
        return;
    }
    // Where the text's alignment puts the line in its rectangle, as drawText does.
    const QTextLine line = m_laidGlyphs ? QTextLine() : m_layout->lineAt(0);
    const double spareX = textRect.width() - (m_laidGlyphs ? m_glyphsWidth : line.naturalTextWidth());
    const double spareY = textRect.height() - (m_laidGlyphs ? m_glyphsHeight : line.height());
    const double x = mTextAlignment & Qt::AlignHCenter ? spareX / 2 : mTextAlignment & Qt::AlignRight ? spareX : 0.0;
    const double y = mTextAlignment & Qt::AlignVCenter ? spareY / 2 : mTextAlignment & Qt::AlignBottom ? spareY : 0.0;
    if (m_laidGlyphs)
        painter->drawGlyphRun(QPointF(textRect.left() + x, textRect.top() + y), m_glyphs);
    else
        m_layout->draw(painter, QPointF(textRect.left() + x, textRect.top() + y));
}

QRect HLGraphText::drawnBounds() const
{
    if (!qFuzzyIsNull(mRotation))
        return QRect();
    const QRect box = laidBox();
    // A frame's pen lies on the box's edge.
    const double pad = std::max(m_glyphMargin, mainPen().widthF() + 2.0);
    return padded(QRectF(box).translated(positionPixels()), pad).toAlignedRect();
}

double HLGraphText::boxWidth() const
{
    if (qFuzzyIsNull(mRotation))
        return laidBox().width();
    // For turned text this is the horizontal distance between the middles of the left and right
    // edges: a box 100 wide turned by 60 degrees gives about 50, and one turned by 180 degrees
    // gives -100.
    return right->pixelPosition().x() - left->pixelPosition().x();
}

bool HLGraphText::measuresAsScreen(const QPaintDevice *device, const QFont &font) const
{
    if (!device)
        return false;
    const int dpiX = device->logicalDpiX();
    const int dpiY = device->logicalDpiY();
    // draw asks each time, so the answer is kept for the last resolution and font. A painter with
    // another resolution has it worked out anew, and so does the next one on the screen.
    if (!m_measuredOnce || dpiX != m_measuredDpiX || dpiY != m_measuredDpiY || font != m_measuredFont) {
        m_measuresAsScreen = QFontMetrics(QFont(font, device)) == QFontMetrics(font);
        m_measuredDpiX = dpiX;
        m_measuredDpiY = dpiY;
        m_measuredFont = font;
        m_measuredOnce = true;
    }
    return m_measuresAsScreen;
}

QPointF HLGraphText::positionPixels() const
{
    // A kept position counts only while a memo is open, as items may move between two calls
    // outside one.
    if (memoDepth > 0 && m_memoPass == memoPass)
        return m_memoPos;
    // Asking a parent line leads back here through its anchorPixelPosition. Drawing ten chained
    // lines thus takes 10 look-ups with a memo, and 1 + 2 + ... + 10 = 55 without.
    const QPointF pos = ::positionPixels(*position);
    if (memoDepth > 0) {
        m_memoPos = pos;
        m_memoPass = memoPass;
    }
    return pos;
}

QPointF HLGraphText::anchorPixelPosition(int anchorId) const
{
    // The conversion to QRectF matters: its right and bottom are left + width and top + height,
    // while those of a QRect are one less and would make the chained lines overlap by a pixel.
    const QRectF box = laidBox();
    const QPointF pos(positionPixels());
    if (qFuzzyIsNull(mRotation)) {
        switch (anchorId) {
        case aiTopLeft:
            return pos + box.topLeft();
        case aiTop:
            return pos + QPointF(box.center().x(), box.top());
        case aiTopRight:
            return pos + box.topRight();
        case aiRight:
            return pos + QPointF(box.right(), box.center().y());
        case aiBottomRight:
            return pos + box.bottomRight();
        case aiBottom:
            return pos + QPointF(box.center().x(), box.bottom());
        case aiBottomLeft:
            return pos + box.bottomLeft();
        case aiLeft:
            return pos + QPointF(box.left(), box.center().y());
        default:
            return QCPItemText::anchorPixelPosition(anchorId);
        }
    }
    QTransform transform;
    transform.translate(pos.x(), pos.y());
    if (!qFuzzyIsNull(mRotation))
        transform.rotate(mRotation);
    // The box is turned around the position, not around its own centre. The polygon's points 0 to
    // 3 are the top left, top right, bottom right and bottom left corners, and a side's anchor is
    // the middle of its two corners.
    const QPolygonF poly = transform.map(QPolygonF(box));
    switch (anchorId) {
    case aiTopLeft:
        return poly.at(0);
    case aiTop:
        return (poly.at(0) + poly.at(1)) * 0.5;
    case aiTopRight:
        return poly.at(1);
    case aiRight:
        return (poly.at(1) + poly.at(2)) * 0.5;
    case aiBottomRight:
        return poly.at(2);
    case aiBottom:
        return (poly.at(2) + poly.at(3)) * 0.5;
    case aiBottomLeft:
        return poly.at(3);
    case aiLeft:
        return (poly.at(3) + poly.at(0)) * 0.5;
    default:
        return QCPItemText::anchorPixelPosition(anchorId);
    }
}

HLGraphValueText::HLGraphValueText(QCustomPlot *plot, const HLDataDisplayFormat *format)
    : HLGraphText(plot)
    , m_format(format)
{
    setText(noValueText());
}

void HLGraphValueText::setTimeText(const HLChannelDataValue &value)
{
    m_value = value;
    // A line without a format shows the dashes too. m_value is kept in either case, so value() may
    // hold a value the line does not show.
    setText(value.kind() != HLChannelDataValue::None && m_format ? m_format->text(value) : noValueText());
}

void HLGraphValueText::clearTimeText()
{
    setTimeText(HLChannelDataValue());
}

// The horizontal offset clears the trace point's mark: a point of size 10 with a pen 1 wide gives
// 5 + 1 + 3 = 9, and small points get at least 6.
HLGraphValuesRect::HLGraphValuesRect(HLGraphPlot *plot, const HLConfigGraphValuesRectAppear &appear)
    : m_plot(plot)
    , m_xOffset(std::max(6.0, appear.tracePoint()->size() * 0.5 + appear.tracePoint()->pen()->params().lineWidth()
                                   + 3.0))
    , m_tracer(new HLGraphTracer(plot))
    , m_rect(new HLGraphItemRect(plot))
    , m_valuesFont(appear.textStyle()->font().qtFont())
    , m_valuesColor(appear.textStyle()->color().color())
{
    appear.tracePoint()->applyToTracer(m_tracer);

    m_rect->topLeft->setType(QCPItemPosition::ptAbsolute);
    m_rect->bottomRight->setType(QCPItemPosition::ptAbsolute);
    m_rect->topLeft->setParentAnchor(m_tracer->position);
    // Set after the parent, since setParentAnchor puts the coordinates back to 0 unless it is told
    // to keep the pixel position.
    m_rect->topLeft->setCoords(m_xOffset, m_yOffset);
    if (appear.background()->isEnabled())
        m_rect->setBrush(appear.background()->brush().qtBrush());
    else
        m_rect->setBrush(Qt::NoBrush);
    m_rect->setPen(appear.border()->pen()->qtPen());
    m_rect->setRadius(appear.border()->radius());

    const HLConfigOptionalTextAppear *titleAppear = appear.title();
    if (titleAppear && titleAppear->isVisible()) {
        m_title = new HLGraphText(plot);
        // A new QCPItemText holds the word "text"; titleShown needs an empty text to take the
        // title as absent.
        m_title->setText(QString());
        m_title->position->setType(QCPItemPosition::ptAbsolute);
        m_title->position->setParentAnchor(m_rect->topLeft);
        m_title->position->setCoords(4, 0);
        m_title->setVisible(false);
        addTextItem(m_title, titleAppear->textStyle()->font().qtFont(), titleAppear->textStyle()->color().color());
    }

    // The right side is measured from the box's own left, the bottom from the last line, so the
    // height follows the lines by itself while the width waits for updatePos.
    m_rect->bottomRight->setParentAnchorX(m_rect->topLeft);
    m_rect->bottomRight->setParentAnchorY(m_textItems.isEmpty() ? m_rect->topLeft : m_textItems.last()->bottomLeft);
    plot->registerSizeDepItem(this);
}

HLGraphValuesRect::~HLGraphValuesRect()
{
    // A plot that was deleted first has deleted its items too, and the QPointer is null by then.
    if (!m_plot)
        return;
    m_plot->unregisterSizeDepItem(this);
    for (QCPItemText *item : qAsConst(m_textItems))
        m_plot->removeItem(item);
    m_plot->removeItem(m_rect);
    m_plot->removeItem(m_tracer);
}

void HLGraphValuesRect::addTextItem(QCPItemText *item, const QFont &font, const QColor &color)
{
    // Aligned to the top left and without padding, a line's bottomLeft is exactly where the next
    // line starts.
    item->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);
    item->setPadding(QMargins());
    item->setFont(font);
    item->setColor(color);
    // The list has the order of the chain: its last item is the one the box's bottom hangs on.
    m_textItems.append(item);
}

bool HLGraphValuesRect::titleShown() const
{
    // Goes by the text and not by the item's visibility, so that the anchors come out right in a
    // hidden box too.
    return m_title && !m_title->text().isEmpty();
}

HLGraphValueText *HLGraphValuesRect::addValueText(const HLDataDisplayFormat *format, const QColor *color)
{
    auto *line = new HLGraphValueText(m_plot, format);
    line->position->setType(QCPItemPosition::ptAbsolute);
    // The first line gets its parent in updateTextAnchors, which knows whether a title stands
    // above it.
    if (!m_valueLines.isEmpty())
        line->position->setParentAnchor(m_valueLines.last()->bottomLeft);
    addTextItem(line, m_valuesFont, color ? *color : m_valuesColor);
    // Items start out visible, so a line added to a hidden box has to be hidden here.
    line->setVisible(m_visible);
    m_valueLines.append(line);
    return line;
}

void HLGraphValuesRect::updateTextAnchors()
{
    if (m_valueLines.isEmpty())
        return;
    QCPItemPosition *first = m_valueLines.first()->position;
    if (titleShown()) {
        first->setParentAnchor(m_title->bottomLeft);
        // The title already stands 4 pixels inside the box, so a line below it needs no indent of
        // its own.
        first->setCoords(0, 0);
    } else {
        first->setParentAnchor(m_rect->topLeft);
        first->setCoords(4, 0);
    }
    // The new parent resets the corner's vertical coordinate to 0; the space below the last line
    // and the width come with the next updatePos.
    m_rect->bottomRight->setParentAnchorY(m_textItems.last()->bottomLeft);
}

void HLGraphValuesRect::setTitle(const QString &text)
{
    if (!m_title)
        return;
    m_title->setText(text);
    m_title->setVisible(m_visible && !text.isEmpty());
    // A title that appears or goes empty changes what the first line hangs on.
    updateTextAnchors();
}

void HLGraphValuesRect::setTracerVisible(bool visible)
{
    m_tracer->setVisible(visible);
}

QCPItemPosition *HLGraphValuesRect::tracerPosition() const
{
    return m_tracer->position;
}

void HLGraphValuesRect::setLayer(QCPLayer *layer)
{
    m_tracer->setLayer(layer);
    m_rect->setLayer(layer);
    for (QCPItemText *item : qAsConst(m_textItems))
        item->setLayer(layer);
}

void HLGraphValuesRect::sizeChanged()
{
    updatePos();
}

void HLGraphValuesRect::updatePos()
{
    if (!m_plot)
        return;
    // The rectangle the box is clipped to: the plot's first, kept by the item rather than found in the layout.
    QCPAxisRect *axisRect = m_tracer->clipAxisRect();
    if (!axisRect)
        axisRect = m_plot->axisRect(0);
    if (!axisRect)
        return;
    const QPointF point = m_tracer->position->pixelPosition();
    const double right = axisRect->left() + axisRect->width();
    const double bottom = axisRect->top() + axisRect->height();
    double width = 0;
    for (const QCPItemText *item : qAsConst(m_textItems)) {
        const auto *text = dynamic_cast<const HLGraphText *>(item);
        width = std::max(width, text ? text->boxWidth()
                                     : item->right->pixelPosition().x() - item->left->pixelPosition().x());
    }
    // The lines start 4 pixels inside the box and get as much room on the right: a widest line of
    // 60 makes a box of 68.
    width += 8;
    // Both corners hang on the same chain, so their distance does not depend on where the box
    // stands now.
    const double height = m_rect->bottomRight->pixelPosition().y() - m_rect->topLeft->pixelPosition().y();
    // Worked out from the set offsets, not from the present coordinates, so repeated calls do not
    // add up.
    m_rect->topLeft->setCoords(placed(m_hPlacement, m_xOffset, point.x(), width, right),
                               placed(m_vPlacement, m_yOffset, point.y(), height, bottom));
    m_rect->bottomRight->setCoords(width, 4);
}

QRect HLGraphValuesRect::bounds() const
{
    QRect result;
    if (m_rect->realVisibility()) {
        // updatePos keeps the lines inside the box, 4 pixels from its sides: the margin takes glyphs that reach
        // a little beyond their text's box.
        const double pen = std::max(m_rect->pen().widthF(), m_rect->selectedPen().widthF());
        return result | padded(QRectF(m_rect->topLeft->pixelPosition(), m_rect->bottomRight->pixelPosition()),
                               std::max(pen + 2.0, 4.0))
                            .toAlignedRect();
    }
    // Reached only while the rectangle is not shown; lines that still are visible then count one
    // by one.
    for (const QCPItemText *item : qAsConst(m_textItems))
        if (item->realVisibility())
            result |= padded(QRectF(item->topLeft->pixelPosition(), item->bottomRight->pixelPosition()), 4.0)
                          .toAlignedRect();
    return result;
}

void HLGraphValuesRect::setVisible(bool visible)
{
    m_visible = visible;
    m_tracer->setVisible(visible);
    m_rect->setVisible(visible);
    for (QCPItemText *item : qAsConst(m_textItems))
        item->setVisible(item == m_title ? visible && titleShown() : visible);
}
