/*
 * Models a graph cursor as nested config objects: a tracer or marker holds a cursor, the cursor
 * holds a line pen and a values box, and the box holds the trace point, border, background and
 * texts. The constructors create the whole tree and pass the title choice down to the box. The
 * getters return pointers to the parts themselves, so callers edit them in place. Drawing code
 * uses applyToTracer() to carry the trace point over to the plotting library.
 */
#ifndef HLCONFIGGRAPHCURSORAPPEAR_H
#define HLCONFIGGRAPHCURSORAPPEAR_H

#include "hl/dataview/model/hlconfigappearobjects.h"

#include <QList>

// Only a pointer is needed here, so qcustomplot.h is included in the .cpp and not by every user of
// this header.
class QCPItemTracer;

// The look of a graph cursor (the tracer and the markers): its line, values box and trace point. qcpStyle holds
// the plotting library's QCPItemTracer::TracerStyle as an int.
class HLConfigGraphTracePointStyle final : public HLConfigAppearEnumValue
{
public:
    HLConfigGraphTracePointStyle(const char *id, const char *name, int qcpStyle, bool filled);
    int qcpStyle() const { return m_style; }
    bool isFilled() const { return m_filled; }

private:
    int m_style;
    // Not part of the library's style number: it makes applyToTracer() choose between a solid
    // brush and none.
    bool m_filled;
};

// The set of shared styles. Config objects keep the address of a value returned here, so the
// values must outlive them.
class HLConfigGraphTracePointStyles
{
public:
    static const HLConfigGraphTracePointStyle &none();
    static const HLConfigGraphTracePointStyle &plus();
    static const HLConfigGraphTracePointStyle &circle();
    static const HLConfigGraphTracePointStyle &filledCircle();
    static const HLConfigGraphTracePointStyle &square();
    static const HLConfigGraphTracePointStyle &filledSquare();
    static QList<const HLConfigGraphTracePointStyle *> all();
    // The default argument suits a trace point, whose constructor also starts with filledCircle().
    static const HLConfigGraphTracePointStyle &fromJson(const QJsonValue &value,
                                                        const HLConfigGraphTracePointStyle &def = filledCircle());
};

class HLConfigGraphTracePointAppear : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigGraphTracePointAppear(HLConfig *root, QObject *parent = nullptr);
    const HLConfigGraphTracePointStyle &style() const { return *m_style; }
    void setStyle(const HLConfigGraphTracePointStyle &style);
    double size() const { return m_size; }
    void setSize(double size);
    HLConfigPen *pen() const { return m_pen; }
    // Style, pen, size, and a solid brush of the pen's colour for the filled styles.
    void applyToTracer(QCPItemTracer *tracer) const;
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    // Refers to a shared value and is not owned. style() and applyToTracer() dereference it
    // without a check, so it must point at a style at any time.
    const HLConfigGraphTracePointStyle *m_style;
    // Equal to the fallback in loadConfig(), so a new object and one loaded without a size agree.
    // Change both together.
    double m_size = 6.0;
    // Gives the outline and, for filled styles, the colour of the fill.
    HLConfigPen *m_pen;
};

class HLConfigGraphValuesRectAppear : public HLConfigObject
{
    Q_OBJECT
public:
    // title is used twice: it goes to the optional title text and is kept for hasTitle().
    HLConfigGraphValuesRectAppear(HLConfig *root, bool title, QObject *parent = nullptr);
    // Whether the box has a title (fixed when made).
    bool hasTitle() const { return m_hasTitle; }
    HLConfigCustomBorder *border() const { return m_border; }
    HLConfigOptionalBackground *background() const { return m_background; }
    HLConfigGraphTracePointAppear *tracePoint() const { return m_tracePoint; }
    HLConfigTextStyle *textStyle() const { return m_text; }
    HLConfigOptionalTextAppear *title() const { return m_title; }
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLConfigCustomBorder *m_border;
    HLConfigOptionalBackground *m_background;
    HLConfigGraphTracePointAppear *m_tracePoint;
    HLConfigTextStyle *m_text;
    HLConfigOptionalTextAppear *m_title;
    // Tells the two kinds of box apart, which m_title cannot do because it is created in both
    // cases.
    bool m_hasTitle;
};

class HLConfigGraphCursorAppear : public HLConfigObject
{
    Q_OBJECT
public:
    HLConfigGraphCursorAppear(HLConfig *root, bool title, QObject *parent = nullptr);
    HLConfigGraphValuesRectAppear *valuesRect() const { return m_rect; }
    HLConfigPen *linePen() const { return m_pen; }
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLConfigGraphValuesRectAppear *m_rect;
    // Stored inside a nested "Line" object, unlike m_rect, which has its key directly in the
    // cursor's object.
    HLConfigPen *m_pen;
};

// The tracer (no title) and the marker (with title): one cursor under "Cursor".
class HLConfigGraphTracerAppear : public HLConfigObject
{
    Q_OBJECT
public:
    HLConfigGraphTracerAppear(HLConfig *root, bool title, QObject *parent = nullptr);
    HLConfigGraphCursorAppear *cursor() const { return m_cursor; }
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLConfigGraphCursorAppear *m_cursor;
};

// Differs from its base only in always asking for a title, so it loads and saves in the same way.
class HLConfigGraphMarkerAppear : public HLConfigGraphTracerAppear
{
    Q_OBJECT
public:
    explicit HLConfigGraphMarkerAppear(HLConfig *root, QObject *parent = nullptr)
        : HLConfigGraphTracerAppear(root, true, parent)
    {
    }
};

#endif // HLCONFIGGRAPHCURSORAPPEAR_H
