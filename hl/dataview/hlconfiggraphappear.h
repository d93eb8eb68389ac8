/*
 * Holds the look of a graph as a tree of configuration objects, keeps it in JSON, and turns parts
 * of it into settings for the plotting library. HLConfigGraphAppear is the top; its parts split
 * further until they reach pens, text styles, numbers, flags and enumeration values. Nodes offer
 * loadConfig() and saveConfig(), so an owner can hand JSON on to its parts level by level. Editing
 * happens in place: a caller walks down the getters to a part and uses that part's setters. The
 * look reaches the plot through qcpLineEnding(), applyToLine() and applyToTracer().
 */
#ifndef HLCONFIGGRAPHAPPEAR_H
#define HLCONFIGGRAPHAPPEAR_H

#include "hl/dataview/hlconfigappearobjects.h"

#include <QList>

// Forward declarations are enough here because these classes appear only as pointer parameters or
// as a declared return type. Their nested enums cannot be named without the full definitions,
// which is why the style values below travel as int. Code that calls qcpLineEnding() must include
// the library header itself, since it returns a complete object.
class QCPItemLine;
class QCPItemTracer;
class QCPLineEnding;

// The enumerations of the graph appearance. qcpStyle / qcpSide hold the plotting library's enum values
// (QCPLineEnding::EndingStyle, QCPItemTracer::TracerStyle, QCPAxis::LabelSide) as ints.
class HLConfigGraphLineEndingStyle final : public HLConfigAppearEnumValue
{
public:
    // The three flags are adjacent bools, and id and name are both plain strings, so the compiler
    // accepts them in the wrong order. Keep to id, name, then width, length, inverse.
    HLConfigGraphLineEndingStyle(const char *id, const char *name, int qcpStyle, bool width, bool length, bool inverse);
    int qcpStyle() const { return m_style; }
    bool usesWidth() const { return m_width; }
    bool usesLength() const { return m_length; }
    bool usesInverse() const { return m_inverse; }

private:
    int m_style;
    // These say which of the dimensions mean something for this style. The numbers themselves
    // belong to HLConfigGraphLineEnding, so one style value can serve many endings with different
    // sizes.
    bool m_width;
    bool m_length;
    bool m_inverse;
};

class HLConfigGraphLineEndingStyles
{
public:
    // A style is handed out by const reference and has no setters, so users can share it and keep
    // just its address.
    static const HLConfigGraphLineEndingStyle &none();
    static const HLConfigGraphLineEndingStyle &flatArrow();
    static const HLConfigGraphLineEndingStyle &spikeArrow();
    static const HLConfigGraphLineEndingStyle &lineArrow();
    static const HLConfigGraphLineEndingStyle &disc();
    static const HLConfigGraphLineEndingStyle &square();
    static const HLConfigGraphLineEndingStyle &diamond();
    static const HLConfigGraphLineEndingStyle &bar();
    static const HLConfigGraphLineEndingStyle &halfBar();
    static const HLConfigGraphLineEndingStyle &skewedBar();
    // The list belongs to the caller, but the styles it points to do not and must not be deleted.
    static QList<const HLConfigGraphLineEndingStyle *> all();
    // Unlike the other fromJson() functions here, this one has no default for def: which ending
    // style is the usual one depends on the line end being loaded, so the caller has to say.
    static const HLConfigGraphLineEndingStyle &fromJson(const QJsonValue &value,
                                                        const HLConfigGraphLineEndingStyle &def);
};

class HLConfigGraphTracePointStyle final : public HLConfigAppearEnumValue
{
public:
    HLConfigGraphTracePointStyle(const char *id, const char *name, int qcpStyle, bool filled);
    // Not a unique key. The library has one circle and one square tracer style, so an outlined and
    // a filled value can carry the same number and differ just in isFilled(). Look at both when
    // mapping back from a tracer.
    int qcpStyle() const { return m_style; }
    bool isFilled() const { return m_filled; }

private:
    int m_style;
    bool m_filled;
};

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
    // Leaving out def passes filledCircle(), so a change to that default argument affects every
    // caller that relies on it.
    static const HLConfigGraphTracePointStyle &fromJson(const QJsonValue &value,
                                                        const HLConfigGraphTracePointStyle &def = filledCircle());
};

class HLConfigGraphAxisTickLabelSide final : public HLConfigAppearEnumValue
{
public:
    HLConfigGraphAxisTickLabelSide(const char *id, const char *name, int qcpSide);
    int qcpSide() const { return m_side; }

private:
    int m_side;
};

class HLConfigGraphAxisTickLabelSides
{
public:
    static const HLConfigGraphAxisTickLabelSide &outside();
    static const HLConfigGraphAxisTickLabelSide &inside();
    static QList<const HLConfigGraphAxisTickLabelSide *> all();
    static const HLConfigGraphAxisTickLabelSide &fromJson(const QJsonValue &value,
                                                          const HLConfigGraphAxisTickLabelSide &def = outside());
};

// Objects of the graph appearance; setters store and mark modified only on a real change, and every owner
// forwards the modifications of its parts.

class HLConfigGraphBackgroundAppear : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigGraphBackgroundAppear(HLConfig *root, QObject *parent = nullptr);
    // The const covers the pointer and not the object behind it: even through a const owner the
    // returned part can be edited. There is no setter that swaps the part for another, here or in
    // the classes below, so changes are made on the part itself.
    HLConfigBackground *base() const { return m_base; }
    HLConfigBackground *axisRectEnabled() const { return m_enabled; }
    HLConfigBackground *axisRectDisabled() const { return m_disabled; }
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    // Raw pointers with no destructor declared to free them, so the parts need a QObject parent to
    // be deleted with their owner. The same holds for the part pointers of the other classes.
    HLConfigBackground *m_base;
    HLConfigBackground *m_enabled;
    HLConfigBackground *m_disabled;
};

// A title or legend: visibility, optional value display, and a text style in the same object.
class HLConfigGraphTitleAppear : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigGraphTitleAppear(HLConfig *root, QObject *parent = nullptr);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    // The style shares this object's JSON level, so a key added to the title must not collide with
    // one the text style uses.
    HLConfigTextStyle *textStyle() const { return m_text; }
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    bool m_visible = false;
    HLConfigTextStyle *m_text;
};

class HLConfigGraphLegendAppear : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigGraphLegendAppear(HLConfig *root, QObject *parent = nullptr);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    bool showValues() const { return m_showValues; }
    void setShowValues(bool show);
    HLConfigTextStyle *textStyle() const { return m_text; }
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    // Visible from the start, whereas a title starts hidden: a graph with untouched settings has a
    // legend without values and no title.
    bool m_visible = true;
    bool m_showValues = false;
    HLConfigTextStyle *m_text;
};

class HLConfigGraphDataBreakAppear : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigGraphDataBreakAppear(HLConfig *root, QObject *parent = nullptr);
    // The pen is the whole state of this class, so there is no setter; edits go through the
    // returned pen.
    HLConfigPen *pen() const { return m_pen; }
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLConfigPen *m_pen;
};

class HLConfigGraphLineEnding : public HLConfigObject
{
    Q_OBJECT
public:
    // defaultStyle must outlive this object, because it is remembered by address and not by value.
    // Pass one of the HLConfigGraphLineEndingStyles values, never a temporary.
    HLConfigGraphLineEnding(HLConfig *root, const HLConfigGraphLineEndingStyle &defaultStyle,
                            QObject *parent = nullptr);
    const HLConfigGraphLineEndingStyle &style() const { return *m_style; }
    double width() const { return m_width; }
    double length() const { return m_length; }
    bool isInverse() const { return m_inverse; }
    // The member behind style() is a pointer, so the argument has to stay alive as long as this
    // object may refer to it. The shared style values meet this.
    void setStyle(const HLConfigGraphLineEndingStyle &style);
    void setWidth(double width);
    void setLength(double length);
    void setInverse(bool inverse);
    // Returns a separate value object, so altering the result does not alter this configuration.
    QCPLineEnding qcpLineEnding() const;
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    // Kept beside the current style because the default differs from one ending to the next and is
    // still needed after construction. Members are initialised in declaration order, so m_default
    // has to stay ahead of m_style if the latter is to start from it.
    const HLConfigGraphLineEndingStyle *m_default;
    const HLConfigGraphLineEndingStyle *m_style;
    // Width 8, length 10 and not inverted are also what a QCPLineEnding takes when it is built
    // from a style alone, so an ending with untouched dimensions looks like the library's own.
    double m_width = 8.0;
    double m_length = 10.0;
    bool m_inverse = false;
};

class HLConfigGraphLineAppear : public HLConfigObject
{
    Q_OBJECT
public:
    // twoEnds is settled here for good, as there is no setter for it. The style is needed because
    // an HLConfigGraphLineEnding cannot be built without a default style.
    HLConfigGraphLineAppear(HLConfig *root, bool twoEnds, const HLConfigGraphLineEndingStyle &style,
                            QObject *parent = nullptr);
    bool hasTwoEnds() const { return m_twoEnds; }
    HLConfigPen *pen() const { return m_pen; }
    HLConfigGraphLineEnding *upper() const { return m_upper; }
    HLConfigGraphLineEnding *lower() const { return m_lower; }
    // Pen, head (upper ending) and tail (lower ending) of line.
    void applyToLine(QCPItemLine *line) const;
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    bool m_twoEnds;
    HLConfigPen *m_pen;
    // Neither ending pointer has an initialiser here, so the constructor must set both, also when
    // twoEnds is false; otherwise lower() would return an indeterminate pointer.
    HLConfigGraphLineEnding *m_upper;
    HLConfigGraphLineEnding *m_lower;
};

class HLConfigGraphAxisBaseLineAppear : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigGraphAxisBaseLineAppear(HLConfig *root, QObject *parent = nullptr);
    // The axis line reuses the general line class, so its pen and endings are reached one step
    // further down, for instance through baseLine()->line()->upper().
    HLConfigGraphLineAppear *line() const { return m_line; }
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLConfigGraphLineAppear *m_line;
};

class HLConfigGraphAxisGridAppear : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigGraphAxisGridAppear(HLConfig *root, QObject *parent = nullptr);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    // Returns its own flag without looking at isVisible(). With the grid off and the subgrid on,
    // this still gives true, so code that wants the subgrid to follow the grid must test both.
    bool isSubgridVisible() const { return m_subVisible; }
    void setSubgridVisible(bool visible);
    HLConfigPen *pen() const { return m_pen; }
    HLConfigPen *subgridPen() const { return m_subPen; }
    // The zero line has a pen but no visibility flag of its own, unlike the grid and the subgrid.
    HLConfigPen *zeroLinePen() const { return m_zeroPen; }
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    bool m_visible = true;
    HLConfigPen *m_pen;
    bool m_subVisible = false;
    HLConfigPen *m_subPen;
    HLConfigPen *m_zeroPen;
};

class HLConfigGraphAxisTickLabelAppear : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigGraphAxisTickLabelAppear(HLConfig *root, QObject *parent = nullptr);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    // Dereferences without a null check, which relies on the constructor setting m_side; the
    // member has no initialiser of its own.
    const HLConfigGraphAxisTickLabelSide &side() const { return *m_side; }
    void setSide(const HLConfigGraphAxisTickLabelSide &side);
    double rotation() const { return m_rotation; }
    void setRotation(double rotation);
    HLConfigTextStyle *textStyle() const { return m_text; }
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    bool m_visible = true;
    const HLConfigGraphAxisTickLabelSide *m_side;
    double m_rotation = 0;
    HLConfigTextStyle *m_text;
};

class HLConfigGraphAxisTickAppear : public HLConfigObject
{
    Q_OBJECT
public:
    // Both lengths are ints, so swapped arguments compile silently: inner comes first, then outer.
    HLConfigGraphAxisTickAppear(HLConfig *root, int defaultInner, int defaultOuter, QObject *parent = nullptr);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    int innerLength() const { return m_inner; }
    int outerLength() const { return m_outer; }
    void setInnerLength(int length);
    void setOuterLength(int length);
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    // The defaults are stored per object because this class serves both ticks and subticks, which
    // can be given different lengths. They stand before m_inner and m_outer, so the constructor
    // can initialise the current lengths from them.
    int m_defaultInner;
    int m_defaultOuter;
    bool m_visible = true;
    int m_inner;
    int m_outer;
};

class HLConfigGraphAxisAppear : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigGraphAxisAppear(HLConfig *root, QObject *parent = nullptr);
    HLConfigGraphAxisBaseLineAppear *baseLine() const { return m_baseLine; }
    HLConfigGraphAxisGridAppear *grid() const { return m_grid; }
    HLConfigGraphAxisTickLabelAppear *tickLabels() const { return m_tickLabels; }
    HLConfigGraphAxisTickAppear *ticks() const { return m_ticks; }
    HLConfigGraphAxisTickAppear *subticks() const { return m_subticks; }
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLConfigGraphAxisBaseLineAppear *m_baseLine;
    HLConfigGraphAxisGridAppear *m_grid;
    HLConfigGraphAxisTickLabelAppear *m_tickLabels;
    // Two separate objects of one class: hiding or resizing the ticks leaves the stored values of
    // the subticks as they were.
    HLConfigGraphAxisTickAppear *m_ticks;
    HLConfigGraphAxisTickAppear *m_subticks;
};

class HLConfigGraphTracePointAppear : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigGraphTracePointAppear(HLConfig *root, QObject *parent = nullptr);
    const HLConfigGraphTracePointStyle &style() const { return *m_style; }
    // Keeps referring to the given style, so pass one of the HLConfigGraphTracePointStyles values
    // and not a temporary.
    void setStyle(const HLConfigGraphTracePointStyle &style);
    double size() const { return m_size; }
    void setSize(double size);
    HLConfigPen *pen() const { return m_pen; }
    // Style, pen, size, and a solid brush of the pen's colour for the filled styles.
    void applyToTracer(QCPItemTracer *tracer) const;
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    const HLConfigGraphTracePointStyle *m_style;
    double m_size = 6.0;
    // For filled styles this pen also decides the fill colour, so changing its colour affects more
    // than the outline.
    HLConfigPen *m_pen;
};

class HLConfigGraphValuesRectAppear : public HLConfigObject
{
    Q_OBJECT
public:
    // title is fixed at construction and has no default, so each creator must decide whether the
    // rectangle comes with a title.
    HLConfigGraphValuesRectAppear(HLConfig *root, bool title, QObject *parent = nullptr);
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
    // No initialiser here, so the constructor has to give this pointer a defined value for title
    // == false as well, or title() would return an indeterminate one.
    HLConfigOptionalTextAppear *m_title;
};

class HLConfigGraphCursorAppear : public HLConfigObject
{
    Q_OBJECT
public:
    HLConfigGraphCursorAppear(HLConfig *root, bool title, QObject *parent = nullptr);
    // The trace point and the texts sit below the rectangle, not the cursor: a marker's point is
    // at cursor()->valuesRect()->tracePoint().
    HLConfigGraphValuesRectAppear *valuesRect() const { return m_rect; }
    HLConfigPen *linePen() const { return m_pen; }
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLConfigGraphValuesRectAppear *m_rect;
    HLConfigPen *m_pen;
};

// The tracer (no title) and the marker (with title): one cursor under "Cursor".
class HLConfigGraphTracerAppear : public HLConfigObject
{
    Q_OBJECT
public:
    // Do not leave out title when passing a parent: a pointer in second place converts to bool, so
    // (root, this) would mean title = true and a null parent.
    HLConfigGraphTracerAppear(HLConfig *root, bool title, QObject *parent = nullptr);
    HLConfigGraphCursorAppear *cursor() const { return m_cursor; }
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLConfigGraphCursorAppear *m_cursor;
};

class HLConfigGraphMarkerAppear : public HLConfigGraphTracerAppear
{
    Q_OBJECT
public:
    // Fixing title to true is all that sets a marker apart in construction; loading and saving are
    // inherited, so both kinds share one JSON layout. Since a marker is also a tracer, a
    // qobject_cast to HLConfigGraphTracerAppear succeeds for both, and telling them apart takes a
    // cast to this class.
    explicit HLConfigGraphMarkerAppear(HLConfig *root, QObject *parent = nullptr)
        : HLConfigGraphTracerAppear(root, true, parent)
    {
    }
};

class HLConfigGraphMeasAppear : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigGraphMeasAppear(HLConfig *root, QObject *parent = nullptr);
    // A measurement holds the rectangle directly, with no cursor in between, and has a full line
    // with endings where a cursor has just a pen.
    HLConfigGraphValuesRectAppear *valuesRect() const { return m_rect; }
    HLConfigGraphLineAppear *line() const { return m_line; }
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLConfigGraphValuesRectAppear *m_rect;
    HLConfigGraphLineAppear *m_line;
};

class HLConfigGraphLoadIndicationAppear : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigGraphLoadIndicationAppear(HLConfig *root, QObject *parent = nullptr);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    int displayDelay() const { return m_delay; }
    void setDisplayDelay(int ms);
    HLConfigTextStyle *textStyle() const { return m_text; }
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    bool m_visible = true;
    // In milliseconds, as the parameter of setDisplayDelay() says, so the default is 0.3 seconds.
    int m_delay = 300;
    HLConfigTextStyle *m_text;
};

// The whole look of one graph, stored in the graph element's own object beside its channels.
class HLConfigGraphAppear : public HLConfigObject
{
    Q_OBJECT
public:
    HLConfigGraphAppear(HLConfig *root, QObject *parent = nullptr);
    HLConfigGraphBackgroundAppear *background() const { return m_background; }
    HLConfigGraphTitleAppear *title() const { return m_title; }
    HLConfigGraphLegendAppear *legend() const { return m_legend; }
    HLConfigGraphDataBreakAppear *dataBreak() const { return m_dataBreak; }
    HLConfigGraphTracerAppear *tracer() const { return m_tracer; }
    HLConfigGraphAxisAppear *baseAxis() const { return m_baseAxis; }
    // Markers have their own cursor tree, separate from that of tracer(), so restyling one leaves
    // the other's settings alone.
    HLConfigGraphMarkerAppear *marker() const { return m_marker; }
    HLConfigGraphMeasAppear *meas() const { return m_meas; }
    HLConfigGraphLoadIndicationAppear *loadIndication() const { return m_load; }
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    // The given object also holds the graph's channels, so saving has to add its keys to json and
    // must not replace the object or reuse a key of the channels.
    void saveConfig(QJsonObject &json) override;

private:
    HLConfigGraphBackgroundAppear *m_background;
    HLConfigGraphTitleAppear *m_title;
    HLConfigGraphLegendAppear *m_legend;
    HLConfigGraphDataBreakAppear *m_dataBreak;
    HLConfigGraphTracerAppear *m_tracer;
    HLConfigGraphAxisAppear *m_baseAxis;
    HLConfigGraphMarkerAppear *m_marker;
    HLConfigGraphMeasAppear *m_meas;
    HLConfigGraphLoadIndicationAppear *m_load;
};

#endif // HLCONFIGGRAPHAPPEAR_H
