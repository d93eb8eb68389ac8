#ifndef HLGRAPHVALUESRECT_H
#define HLGRAPHVALUESRECT_H

#include "hl/dataview/plot/hlgraphboundeditem.h"
#include "hl/dataview/runtime/hldataviewvisualitem.h"
#include "hl/exec/blocks/hlchanneldata.h"

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QObject>
#include <QPointer>

#include <qcustomplot.h>

#include <memory>

class HLConfigGraphValuesRectAppear;
class HLDataDisplayFormat;
class HLGraphItemRect;
class HLGraphPlot;
class QTextLayout;

// A text item that lays its text out once per text and font: the boxes chain their lines by anchors, and every
// anchor asked for would lay out the text of each line above it again.
class HLGraphText : public QCPItemText, public HLGraphBoundedItem
{
    Q_OBJECT
public:
    explicit HLGraphText(QCustomPlot *plot);
    ~HLGraphText() override;

    // The width of the text with its padding, turned as the text is.
    double boxWidth() const;
    // Not known for turned text.
    QRect drawnBounds() const override;

    // While one is open nothing may move: each text's position is worked out once, not again for every line
    // anchored below it. Opened around a layer's draw that runs no layout; may nest.
    class PositionMemo
    {
    public:
        PositionMemo();
        ~PositionMemo();
        PositionMemo(const PositionMemo &) = delete;
        PositionMemo &operator=(const PositionMemo &) = delete;
    };

protected:
    QPointF anchorPixelPosition(int anchorId) const override;
    // Draws the kept layout.
    void draw(QCPPainter *painter) override;

private:
    // The text's box with its padding, placed by the position alignment, relative to the position.
    QRect laidBox() const;
    // Whether device measures the font as the screen does (the kept layout holds for it).
    bool measuresAsScreen(const QPaintDevice *device, const QFont &font) const;
    // The position's pixels, kept while a memo is open.
    QPointF positionPixels() const;

    mutable QString m_laidText;
    mutable QFont m_laidFont;
    mutable Qt::Alignment m_laidAlignment;
    mutable QRect m_textRect;
    mutable std::unique_ptr<QTextLayout> m_layout;
    mutable bool m_laidOut = false;
    // m_layout holds the text (else it holds an earlier one of the same font, or none).
    mutable bool m_laidOneLine = false;
    // A one-line text placed glyph by glyph: m_glyphs holds it, m_layout does not.
    mutable bool m_laidGlyphs = false;
    mutable QGlyphRun m_glyphs;
    mutable double m_glyphsWidth = 0.0;
    mutable double m_glyphsHeight = 0.0;
    mutable double m_glyphMargin = 4.0;
    mutable QFont m_measuredFont;
    mutable int m_measuredDpiX = 0;
    mutable int m_measuredDpiY = 0;
    mutable bool m_measuresAsScreen = false;
    mutable bool m_measuredOnce = false;
    mutable QPointF m_memoPos;
    mutable quint64 m_memoPass = 0;
};

// One line of a values box: a value shown through a display format, "---" while there is none.
class HLGraphValueText : public HLGraphText
{
    Q_OBJECT
public:
    // format is not owned and must outlive the line.
    HLGraphValueText(QCustomPlot *plot, const HLDataDisplayFormat *format);

    const HLChannelDataValue &value() const { return m_value; }
    // Shows value through the display format; a value of kind none shows "---".
    void setTimeText(const HLChannelDataValue &value);
    void clearTimeText();

private:
    const HLDataDisplayFormat *m_format;
    HLChannelDataValue m_value;
};

// The box a graph draws beside a point of interest: a trace point marks the point, and a framed rectangle next to
// it lists an optional title and one line per value. It keeps itself inside the axis rectangle when the point
// moves (updatePos) or the plot is resized. GUI thread only; the box is not a child of the plot and takes its
// items out of the plot when deleted.
class HLGraphValuesRect : public QObject, public HLDataviewSizeDepItem
{
    Q_OBJECT
public:
    // Placements, per direction: flip to the other side of the point when the box does not fit, shift to stay
    // inside, shift only while the point is inside the axis rectangle; any other value keeps the offset.
    enum Placement { Flip = 1, ShiftWhileInside = 2, Shift = 3 };

    // appear is read here only.
    HLGraphValuesRect(HLGraphPlot *plot, const HLConfigGraphValuesRectAppear &appear);
    ~HLGraphValuesRect() override;

    // A new value line below the last one, in the values' font and color (the values' colour when null). The
    // caller finishes its lines with updateTextAnchors.
    HLGraphValueText *addValueText(const HLDataDisplayFormat *format, const QColor *color = nullptr);
    // Anchors the first line below a non-empty title (else at (4, 0) in the box) and the box's bottom to the
    // last text line.
    void updateTextAnchors();
    // Nothing for a box without title; an empty text hides the title.
    void setTitle(const QString &text);
    void setTracerVisible(bool visible);
    // Where the point is: the graph kinds attach it to a graph and a key.
    QCPItemPosition *tracerPosition() const;
    // Moves the tracer, the box and its lines to layer.
    void setLayer(QCPLayer *layer);

    double xOffset() const { return m_xOffset; }
    double yOffset() const { return m_yOffset; }
    void setXOffset(double offset) { m_xOffset = offset; }
    void setYOffset(double offset) { m_yOffset = offset; }
    int horizontalPlacement() const { return m_hPlacement; }
    int verticalPlacement() const { return m_vPlacement; }
    void setHorizontalPlacement(int placement) { m_hPlacement = placement; }
    void setVerticalPlacement(int placement) { m_vPlacement = placement; }
    bool isVisible() const { return m_visible; }

    QCPItemTracer *tracer() const { return m_tracer; }
    HLGraphItemRect *rect() const { return m_rect; }
    // Null without a title.
    QCPItemText *title() const { return m_title; }
    // The title (when there is one), then the value lines.
    const QList<QCPItemText *> &textItems() const { return m_textItems; }
    const QList<HLGraphValueText *> &valueLines() const { return m_valueLines; }

    void sizeChanged() override;

    // The widget pixels the shown box and its lines cover, with a margin for their pens and glyphs (the tracer:
    // HLGraphTracer::bounds).
    QRect bounds() const;

public slots:
    // Places the box beside the point by the placements.
    void updatePos();
    // The tracer, the box and its lines; the title only when it has text.
    void setVisible(bool visible);

private:
    void addTextItem(QCPItemText *item, const QFont &font, const QColor &color);
    bool titleShown() const;

    QPointer<HLGraphPlot> m_plot;
    double m_xOffset;
    double m_yOffset = -3.0;
    int m_hPlacement = Flip;
    int m_vPlacement = Shift;
    bool m_visible = true;
    QCPItemTracer *m_tracer;
    HLGraphItemRect *m_rect;
    QCPItemText *m_title = nullptr;
    QList<QCPItemText *> m_textItems;
    QList<HLGraphValueText *> m_valueLines;
    QFont m_valuesFont;
    QColor m_valuesColor;
};

#endif // HLGRAPHVALUESRECT_H
