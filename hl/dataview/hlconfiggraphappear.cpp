/*
 * Keeps the look of a graph as a tree of config objects and moves it between memory and JSON.
 * HLConfigGraphAppear is the root: its load and save pass sections of the JSON object to its
 * children, which do the same down to pens, text styles and plain fields. Constructors set the
 * starting values, load overwrites them, and save writes the keys load reads, so the two must
 * change together in each class. Choices such as line endings are shared static objects held by
 * address, which carry QCustomPlot's enum numbers. applyToLine() and applyToTracer() copy the
 * stored settings onto QCustomPlot items.
 */
#include "hl/dataview/hlconfiggraphappear.h"

#include "hl/config/hlconfigkeys.h"
#include "hl/config/values/hlconfigenumvalues.h"

#include <QJsonValue>

#include <qcustomplot.h>

using HLConfigAppear::forwarded;
using HLConfigAppear::setDouble;
using HLConfigAppear::setEnum;
using HLConfigAppear::setField;

namespace {
// A pen of width 1.0 in the given colour and line style, for sections whose starting pen differs
// from that of a plain HLConfigPen: black dash-dot for data breaks, grey (200, 200, 200) dotted or
// solid for the grid, dark grey dashed for the cursor line.
HLConfigPen *newPen(HLConfig *root, QObject *parent, const QColor &color, const HLConfigLineStyle &style)
{
    return new HLConfigPen(root, HLConfigPenParams(HLConfigColor(color), style, 1.0), parent);
}

QJsonObject child(const QJsonObject &json, const char *key)
{
    // A missing key and a value that is not an object both give an empty object here, since
    // QJsonValue::toObject() falls back to one. Callers therefore test isEmpty() and need no
    // separate check for a wrong type.
    return json.value(QLatin1String(key)).toObject();
}

// An object written whole under key by fill.
template <typename F> void writeNested(QJsonObject &json, const char *key, F fill)
{
    // QJsonObject is a value type and insert() stores a copy, so the object has to be filled
    // first; anything added to obj after the insert would not reach json. An object already stored
    // under the key is replaced, not merged.
    QJsonObject obj;
    fill(obj);
    json.insert(QLatin1String(key), obj);
}

QString keyVisible()
{
    // Used at more than one depth: a section's own object has this key, and so does the "Subgrid"
    // object inside the grid's. The load and save sides both take it from here, which keeps them
    // in step.
    return HLConfigKeys::isVisible();
}

QString keyPen()
{
    return HLConfigKeys::pen();
}
} // namespace

// Enumerations

HLConfigGraphLineEndingStyle::HLConfigGraphLineEndingStyle(const char *id, const char *name, int qcpStyle, bool width,
                                                           bool length, bool inverse)
    : HLConfigAppearEnumValue("HLConfigGraphLineEndingStyles", id, name), m_style(qcpStyle), m_width(width),
      m_length(length), m_inverse(inverse)
{
}

// Defines an accessor returning one function-local static, built on the first call and alive until
// the program ends. Config objects can therefore keep plain pointers to the value without owning
// it, and the construction order of globals in other files does not matter. The trailing arguments
// go unchanged to the constructor of Type.
#define HL_GRAPH_VALUE(Ns, Type, accessor, ...)                                                                       \
    const Type &Ns::accessor()                                                                                      \
    {                                                                                                               \
        static const Type v(__VA_ARGS__);                                                                           \
        return v;                                                                                                   \
    }

// QT_TRANSLATE_NOOP leaves the text as it is, so the value holds the source text and not a
// translation. Its context has to stay equal to the one the HLConfigGraphLineEndingStyle
// constructor passes to its base.
#define HL_ENDING(accessor, id, name, style, w, l, i)                                                                 \
    HL_GRAPH_VALUE(HLConfigGraphLineEndingStyles, HLConfigGraphLineEndingStyle, accessor, id,                       \
                   QT_TRANSLATE_NOOP("HLConfigGraphLineEndingStyles", name), style, w, l, i)

// The number is the QCPLineEnding::EndingStyle value that qcpLineEnding() casts back, so it has to
// follow QCustomPlot's enum: 0 is esNone, 3 is esLineArrow, 9 is esSkewedBar. The three flags
// after it are the width, length and inverse flags of the style. They do not alter the conversion:
// disc has false for length, yet qcpLineEnding() still passes the stored length on.
HL_ENDING(none, "lineend_none", "None", 0, false, false, false)
HL_ENDING(flatArrow, "lineend_flat_arrow", "Filled stright back arrow", 1, true, true, true)
HL_ENDING(spikeArrow, "lineend_spike_arrow", "Filled indented back arrow", 2, true, true, true)
HL_ENDING(lineArrow, "lineend_line_arrow", "Non-filled arrow", 3, true, true, true)
HL_ENDING(disc, "lineend_disc", "Filled circle", 4, true, false, false)
HL_ENDING(square, "lineend_square", "Filled square", 5, true, false, false)
HL_ENDING(diamond, "lineend_diamond", "Filled diamond", 6, true, false, false)
HL_ENDING(bar, "lineend_bar", "Perpendicular bar", 7, true, false, false)
HL_ENDING(halfBar, "lineend_halfbar", "Perpendicular one side bar", 8, true, false, true)
HL_ENDING(skewedBar, "lineend_skewedbar", "Skewed bar", 9, true, true, true)

QList<const HLConfigGraphLineEndingStyle *> HLConfigGraphLineEndingStyles::all()
{
    // Holds the addresses of the accessors' statics, so an entry is the same object that none() or
    // disc() returns. fromJson() looks values up in this list alone, so a new style needs an entry
    // here besides its HL_ENDING line.
    static const QList<const HLConfigGraphLineEndingStyle *> list{&none(), &flatArrow(), &spikeArrow(), &lineArrow(),
                                                                  &disc(), &square(),    &diamond(),    &bar(),
                                                                  &halfBar(), &skewedBar()};
    return list;
}

const HLConfigGraphLineEndingStyle &HLConfigGraphLineEndingStyles::fromJson(const QJsonValue &value,
                                                                            const HLConfigGraphLineEndingStyle &def)
{
    // def is the caller's choice and not a fixed style, because HLConfigGraphLineEnding objects
    // differ in their default: an arrow for one end of a line, none for the other.
    return enumValueFromJson(value, def, all());
}

HLConfigGraphTracePointStyle::HLConfigGraphTracePointStyle(const char *id, const char *name, int qcpStyle, bool filled)
    : HLConfigAppearEnumValue("HLConfigGraphTracePointStyles", id, name), m_style(qcpStyle), m_filled(filled)
{
}

// Unlike the line endings, a point style is a shape number plus a fill flag, so two entries can
// share a number and differ only in how applyToTracer() sets the brush.
#define HL_TRACEPT(accessor, id, name, style, filled)                                                                 \
    HL_GRAPH_VALUE(HLConfigGraphTracePointStyles, HLConfigGraphTracePointStyle, accessor, id,                       \
                   QT_TRANSLATE_NOOP("HLConfigGraphTracePointStyles", name), style, filled)

// The numbers are QCPItemTracer::TracerStyle values: 0 tsNone, 1 tsPlus, 3 tsCircle, 4 tsSquare.
// The crosshair, 2, is not offered. QCustomPlot has no filled shapes of its own, hence circle and
// filledCircle are both 3, with false and true as the flag.
HL_TRACEPT(none, "tracept_none", "None", 0, false)
HL_TRACEPT(plus, "tracept_plus", "Plus", 1, false)
HL_TRACEPT(circle, "tracept_circle", "Circle", 3, false)
HL_TRACEPT(filledCircle, "tracept_fcircle", "Filled Circle", 3, true)
HL_TRACEPT(square, "tracept_square", "Square", 4, false)
HL_TRACEPT(filledSquare, "tracept_fsquare", "Filled Square", 4, true)

QList<const HLConfigGraphTracePointStyle *> HLConfigGraphTracePointStyles::all()
{
    static const QList<const HLConfigGraphTracePointStyle *> list{&none(),         &plus(),   &circle(),
                                                                  &filledCircle(), &square(), &filledSquare()};
    return list;
}

const HLConfigGraphTracePointStyle &HLConfigGraphTracePointStyles::fromJson(const QJsonValue &value,
                                                                            const HLConfigGraphTracePointStyle &def)
{
    return enumValueFromJson(value, def, all());
}

HLConfigGraphAxisTickLabelSide::HLConfigGraphAxisTickLabelSide(const char *id, const char *name, int qcpSide)
    : HLConfigAppearEnumValue("HLConfigGraphAxisTickLabelSides", id, name), m_side(qcpSide)
{
}

// The last argument equals QCPAxis::LabelSide, where lsInside is 0 and lsOutside is 1. The list in
// all() starts with outside, so a position in that list is not the enum number: outside is at
// index 0 but has the value 1.
HL_GRAPH_VALUE(HLConfigGraphAxisTickLabelSides, HLConfigGraphAxisTickLabelSide, outside, "axis_side_out",
               QT_TRANSLATE_NOOP("HLConfigGraphAxisTickLabelSides", "Outside"), 1)
HL_GRAPH_VALUE(HLConfigGraphAxisTickLabelSides, HLConfigGraphAxisTickLabelSide, inside, "axis_side_in",
               QT_TRANSLATE_NOOP("HLConfigGraphAxisTickLabelSides", "Inside"), 0)

QList<const HLConfigGraphAxisTickLabelSide *> HLConfigGraphAxisTickLabelSides::all()
{
    static const QList<const HLConfigGraphAxisTickLabelSide *> list{&outside(), &inside()};
    return list;
}

const HLConfigGraphAxisTickLabelSide &HLConfigGraphAxisTickLabelSides::fromJson(
    const QJsonValue &value, const HLConfigGraphAxisTickLabelSide &def)
{
    // loadConfig() of the tick labels calls this with the JSON value alone, so the fallback side
    // it gets is the default argument of the declaration.
    return enumValueFromJson(value, def, all());
}

// HLConfigGraphBackgroundAppear

HLConfigGraphBackgroundAppear::HLConfigGraphBackgroundAppear(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent), m_base(forwarded(new HLConfigBackground(root, this), this)),
      m_enabled(forwarded(new HLConfigBackground(root, this), this)),
      m_disabled(forwarded(new HLConfigBackground(root, HLConfigBrush(HLConfigColor(QColor(245, 245, 245))), this), this))
{
}

// The base background lies directly in the section, the enabled and disabled ones inside
// "AxisRect".
void HLConfigGraphBackgroundAppear::loadConfig(const QJsonObject &json, AcqError &err)
{
    loadChild(json, m_base, HLConfigKeys::base(), err);
    const QJsonObject rect = child(json, "AxisRect");
    // Without a filled "AxisRect" both backgrounds keep what they hold, which on a fresh object is
    // the constructor's setting, with (245, 245, 245) for the disabled one. Loading into an object
    // already in use does not reset them.
    if (!rect.isEmpty()) {
        loadChild(rect, m_enabled, HLConfigKeys::enabled(), err);
        loadChild(rect, m_disabled, HLConfigKeys::disabled(), err);
    }
}

void HLConfigGraphBackgroundAppear::saveConfig(QJsonObject &json)
{
    saveChild(json, m_base, HLConfigKeys::base());
    // The lambda captures this to reach the members and gets the nested object by reference;
    // writeNested() stores it once the lambda has returned.
    writeNested(json, "AxisRect", [this](QJsonObject &rect) {
        saveChild(rect, m_enabled, HLConfigKeys::enabled());
        saveChild(rect, m_disabled, HLConfigKeys::disabled());
    });
}

// HLConfigGraphTitleAppear

HLConfigGraphTitleAppear::HLConfigGraphTitleAppear(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent), m_text(forwarded(new HLConfigTextStyle(root, this), this))
{
}

void HLConfigGraphTitleAppear::setVisible(bool visible)
{
    setField(this, m_visible, visible);
}

void HLConfigGraphTitleAppear::loadConfig(const QJsonObject &json, AcqError &err)
{
    // A title without a stored flag is hidden, while the legend, grid, ticks and tick labels read
    // a missing flag as shown.
    m_visible = json.value(keyVisible()).toBool(false);
    // The text style reads from the section's own object, not from a child object, so its keys lie
    // beside the visibility flag. A new key of this section must not clash with one of the text
    // style.
    m_text->load(json, err);
}

void HLConfigGraphTitleAppear::saveConfig(QJsonObject &json)
{
    json.insert(keyVisible(), m_visible);
    m_text->save(json);
}

// HLConfigGraphLegendAppear

HLConfigGraphLegendAppear::HLConfigGraphLegendAppear(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent), m_text(forwarded(new HLConfigTextStyle(root, this), this))
{
}

void HLConfigGraphLegendAppear::setVisible(bool visible)
{
    setField(this, m_visible, visible);
}

void HLConfigGraphLegendAppear::setShowValues(bool show)
{
    setField(this, m_showValues, show);
}

void HLConfigGraphLegendAppear::loadConfig(const QJsonObject &json, AcqError &err)
{
    // Both flags are set on every load: a missing or non-boolean value gives visible true and
    // "ShowValues" false, whatever the object held before.
    m_visible = json.value(keyVisible()).toBool(true);
    m_showValues = json.value(QStringLiteral("ShowValues")).toBool(false);
    m_text->load(json, err);
}

void HLConfigGraphLegendAppear::saveConfig(QJsonObject &json)
{
    json.insert(keyVisible(), m_visible);
    json.insert(QStringLiteral("ShowValues"), m_showValues);
    // Adds to the same object after the two flags, mirroring the flat layout that loadConfig()
    // reads.
    m_text->save(json);
}

// HLConfigGraphDataBreakAppear

HLConfigGraphDataBreakAppear::HLConfigGraphDataBreakAppear(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent),
      m_pen(forwarded(newPen(root, this, Qt::black, HLConfigLineStyles::dashDot()), this))
{
}

void HLConfigGraphDataBreakAppear::loadConfig(const QJsonObject &json, AcqError &err)
{
    // The pen is the only setting here. It still gets an object of its own under the pen key, so
    // further fields can sit beside it without mixing with the pen's.
    loadChild(json, m_pen, keyPen(), err);
}

void HLConfigGraphDataBreakAppear::saveConfig(QJsonObject &json)
{
    saveChild(json, m_pen, keyPen());
}

// HLConfigGraphLineEnding

HLConfigGraphLineEnding::HLConfigGraphLineEnding(HLConfig *root, const HLConfigGraphLineEndingStyle &defaultStyle,
                                                 QObject *parent)
    : HLConfigObject(root, parent), m_default(&defaultStyle), m_style(&defaultStyle)
{
}

void HLConfigGraphLineEnding::setStyle(const HLConfigGraphLineEndingStyle &style)
{
    // m_style is a pointer, so the style should be one of the HLConfigGraphLineEndingStyles
    // statics and not a temporary. m_default stays as constructed; it matters again on the next
    // load.
    setEnum(this, m_style, style);
}

void HLConfigGraphLineEnding::setWidth(double width)
{
    setDouble(this, m_width, width);
}

void HLConfigGraphLineEnding::setLength(double length)
{
    setDouble(this, m_length, length);
}

void HLConfigGraphLineEnding::setInverse(bool inverse)
{
    setField(this, m_inverse, inverse);
}

// Builds a new QCPLineEnding from the current fields on each call, so an item that was given an
// earlier result does not follow later changes and has to be set again. With the load defaults and
// lineArrow the result is style 3, width 8, length 10, not inverted.
QCPLineEnding HLConfigGraphLineEnding::qcpLineEnding() const
{
    return QCPLineEnding(QCPLineEnding::EndingStyle(m_style->qcpStyle()), m_width, m_length, m_inverse);
}

void HLConfigGraphLineEnding::loadConfig(const QJsonObject &json, AcqError &)
{
    // Falls back to the style given to the constructor and not to the current one. An empty object
    // loaded into an ending made with lineArrow thus gives lineArrow, width 8, length 10 and no
    // inversion, even after setStyle(disc()).
    m_style = &HLConfigGraphLineEndingStyles::fromJson(json.value(HLConfigKeys::style()), *m_default);
    m_width = json.value(HLConfigKeys::width()).toDouble(8.0);
    m_length = json.value(HLConfigKeys::length()).toDouble(10.0);
    m_inverse = json.value(HLConfigKeys::inverse()).toBool(false);
}

void HLConfigGraphLineEnding::saveConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::style(), enumValueToJson(*m_style));
    json.insert(HLConfigKeys::width(), m_width);
    json.insert(HLConfigKeys::length(), m_length);
    json.insert(HLConfigKeys::inverse(), m_inverse);
}

// HLConfigGraphLineAppear

HLConfigGraphLineAppear::HLConfigGraphLineAppear(HLConfig *root, bool twoEnds,
                                                 const HLConfigGraphLineEndingStyle &style, QObject *parent)
    : HLConfigObject(root, parent), m_twoEnds(twoEnds), m_pen(forwarded(new HLConfigPen(root, this), this)),
      m_upper(forwarded(new HLConfigGraphLineEnding(root, style, this), this)),
      m_lower(forwarded(
          new HLConfigGraphLineEnding(root, twoEnds ? style : HLConfigGraphLineEndingStyles::none(), this), this))
{
}

// In QCustomPlot the head is the ending at the line's end position and the tail the one at its
// start position, so upper belongs to end and lower to start. For a line built with one end, lower
// starts as the none style and leaves the tail bare. The plot shows the new look only after its
// next replot.
void HLConfigGraphLineAppear::applyToLine(QCPItemLine *line) const
{
    line->setPen(m_pen->qtPen());
    line->setHead(m_upper->qcpLineEnding());
    line->setTail(m_lower->qcpLineEnding());
}

// A line built with one end ignores a stored lower ending, so JSON written by a two-ended line
// cannot give it a second arrow.
void HLConfigGraphLineAppear::loadConfig(const QJsonObject &json, AcqError &err)
{
    loadChild(json, m_pen, keyPen(), err);
    const QJsonObject ending = child(json, "LineEnding");
    // With no "LineEnding" object neither ending is loaded, so the fallbacks inside
    // HLConfigGraphLineEnding::loadConfig() do not run either and both keep their current values.
    if (!ending.isEmpty()) {
        loadChild(ending, m_upper, HLConfigKeys::upper(), err);
        if (m_twoEnds)
            loadChild(ending, m_lower, HLConfigKeys::lower(), err);
    }
}

void HLConfigGraphLineAppear::saveConfig(QJsonObject &json)
{
    saveChild(json, m_pen, keyPen());
    // The same m_twoEnds test as in loadConfig(): a one-ended line writes no lower ending at all,
    // not even as none.
    writeNested(json, "LineEnding", [this](QJsonObject &ending) {
        saveChild(ending, m_upper, HLConfigKeys::upper());
        if (m_twoEnds)
            saveChild(ending, m_lower, HLConfigKeys::lower());
    });
}

// HLConfigGraphAxisBaseLineAppear

HLConfigGraphAxisBaseLineAppear::HLConfigGraphAxisBaseLineAppear(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent),
      m_line(forwarded(new HLConfigGraphLineAppear(root, false, HLConfigGraphLineEndingStyles::lineArrow(), this), this))
{
}

void HLConfigGraphAxisBaseLineAppear::loadConfig(const QJsonObject &json, AcqError &err)
{
    // The line is a one-ended HLConfigGraphLineAppear starting with a lineArrow, so the base line
    // can have an arrow at its upper end and nothing is stored for the lower one.
    loadChild(json, m_line, HLConfigKeys::line(), err);
}

void HLConfigGraphAxisBaseLineAppear::saveConfig(QJsonObject &json)
{
    saveChild(json, m_line, HLConfigKeys::line());
}

// HLConfigGraphAxisGridAppear

HLConfigGraphAxisGridAppear::HLConfigGraphAxisGridAppear(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent),
      m_pen(forwarded(newPen(root, this, QColor(200, 200, 200), HLConfigLineStyles::dot()), this)),
      m_subPen(forwarded(newPen(root, this, QColor(200, 200, 200), HLConfigLineStyles::dot()), this)),
      m_zeroPen(forwarded(newPen(root, this, QColor(200, 200, 200), HLConfigLineStyles::solid()), this))
{
}

void HLConfigGraphAxisGridAppear::setVisible(bool visible)
{
    setField(this, m_visible, visible);
}

void HLConfigGraphAxisGridAppear::setSubgridVisible(bool visible)
{
    setField(this, m_subVisible, visible);
}

// Three pens are read from three levels: the main pen from the section itself, the others from
// "Subgrid" and "ZeroLine". Each nested object is optional, and a missing one leaves its fields
// alone.
void HLConfigGraphAxisGridAppear::loadConfig(const QJsonObject &json, AcqError &err)
{
    m_visible = json.value(keyVisible()).toBool(true);
    loadChild(json, m_pen, keyPen(), err);
    const QJsonObject sub = child(json, "Subgrid");
    if (!sub.isEmpty()) {
        // The false fallback applies only when "Subgrid" exists but has no usable flag. With no
        // "Subgrid" at all, m_subVisible keeps its value, unlike m_visible above, which goes back
        // to true when its key is missing.
        m_subVisible = sub.value(keyVisible()).toBool(false);
        loadChild(sub, m_subPen, keyPen(), err);
    }
    // The zero line has a pen but no visibility flag of its own.
    const QJsonObject zero = child(json, "ZeroLine");
    if (!zero.isEmpty())
        loadChild(zero, m_zeroPen, keyPen(), err);
}

void HLConfigGraphAxisGridAppear::saveConfig(QJsonObject &json)
{
    json.insert(keyVisible(), m_visible);
    saveChild(json, m_pen, keyPen());
    // The grid, subgrid and zero line pens all use the same pen key, so the nested objects are
    // what keeps them apart; written side by side, each would overwrite the one before.
    writeNested(json, "Subgrid", [this](QJsonObject &sub) {
        sub.insert(keyVisible(), m_subVisible);
        saveChild(sub, m_subPen, keyPen());
    });
    writeNested(json, "ZeroLine", [this](QJsonObject &zero) { saveChild(zero, m_zeroPen, keyPen()); });
}

// HLConfigGraphAxisTickLabelAppear

HLConfigGraphAxisTickLabelAppear::HLConfigGraphAxisTickLabelAppear(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent), m_side(&HLConfigGraphAxisTickLabelSides::outside()),
      m_text(forwarded(new HLConfigTextStyle(root, this), this))
{
}

void HLConfigGraphAxisTickLabelAppear::setVisible(bool visible)
{
    setField(this, m_visible, visible);
}

void HLConfigGraphAxisTickLabelAppear::setSide(const HLConfigGraphAxisTickLabelSide &side)
{
    setEnum(this, m_side, side);
}

void HLConfigGraphAxisTickLabelAppear::setRotation(double rotation)
{
    setDouble(this, m_rotation, rotation);
}

void HLConfigGraphAxisTickLabelAppear::loadConfig(const QJsonObject &json, AcqError &err)
{
    m_visible = json.value(keyVisible()).toBool(true);
    m_rotation = json.value(HLConfigKeys::rotation()).toDouble(0);
    // fromJson() returns a reference to one of the static sides, so keeping its address is valid
    // for the life of the program.
    m_side = &HLConfigGraphAxisTickLabelSides::fromJson(json.value(HLConfigKeys::side()));
    m_text->load(json, err);
}

void HLConfigGraphAxisTickLabelAppear::saveConfig(QJsonObject &json)
{
    json.insert(keyVisible(), m_visible);
    json.insert(HLConfigKeys::side(), enumValueToJson(*m_side));
    json.insert(HLConfigKeys::rotation(), m_rotation);
    // The text style goes into the same object as the flag, side and rotation, the same flat
    // layout as for the title and legend.
    m_text->save(json);
}

// HLConfigGraphAxisTickAppear

HLConfigGraphAxisTickAppear::HLConfigGraphAxisTickAppear(HLConfig *root, int defaultInner, int defaultOuter,
                                                         QObject *parent)
    : HLConfigObject(root, parent), m_defaultInner(defaultInner), m_defaultOuter(defaultOuter), m_inner(defaultInner),
      m_outer(defaultOuter)
{
}

void HLConfigGraphAxisTickAppear::setVisible(bool visible)
{
    setField(this, m_visible, visible);
}

void HLConfigGraphAxisTickAppear::setInnerLength(int length)
{
    setField(this, m_inner, length);
}

void HLConfigGraphAxisTickAppear::setOuterLength(int length)
{
    setField(this, m_outer, length);
}

// Major ticks and subticks share this class and differ in the lengths given to the constructor:
// HLConfigGraphAxisAppear passes 5 and 0 for ticks, 2 and 0 for subticks. Those are kept as
// m_defaultInner and m_defaultOuter for use here.
void HLConfigGraphAxisTickAppear::loadConfig(const QJsonObject &json, AcqError &)
{
    m_visible = json.value(keyVisible()).toBool(true);
    const QJsonObject length = child(json, "Length");
    if (!length.isEmpty()) {
        // toInt() takes whole numbers only and otherwise returns the default. For the major ticks
        // an inner length of 3.5 thus gives 5, and one of 3 with no outer length gives 3 and 0.
        // Once "Length" has any content both fields are overwritten, even if only one was stored.
        m_inner = length.value(HLConfigKeys::inner()).toInt(m_defaultInner);
        m_outer = length.value(HLConfigKeys::outer()).toInt(m_defaultOuter);
    }
}

void HLConfigGraphAxisTickAppear::saveConfig(QJsonObject &json)
{
    json.insert(keyVisible(), m_visible);
    writeNested(json, "Length", [this](QJsonObject &length) {
        length.insert(HLConfigKeys::inner(), m_inner);
        length.insert(HLConfigKeys::outer(), m_outer);
    });
}

// HLConfigGraphAxisAppear

HLConfigGraphAxisAppear::HLConfigGraphAxisAppear(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent), m_baseLine(forwarded(new HLConfigGraphAxisBaseLineAppear(root, this), this)),
      m_grid(forwarded(new HLConfigGraphAxisGridAppear(root, this), this)),
      m_tickLabels(forwarded(new HLConfigGraphAxisTickLabelAppear(root, this), this)),
      m_ticks(forwarded(new HLConfigGraphAxisTickAppear(root, 5, 0, this), this)),
      m_subticks(forwarded(new HLConfigGraphAxisTickAppear(root, 2, 0, this), this))
{
}

// The same layout serves the graph's base axis and the custom appearance of a single value axis,
// so a change of these keys affects both.
void HLConfigGraphAxisAppear::loadConfig(const QJsonObject &json, AcqError &err)
{
    loadChild(json, m_baseLine, QStringLiteral("BaseLine"), err);
    loadChild(json, m_grid, QStringLiteral("Grid"), err);
    loadChild(json, m_tickLabels, QStringLiteral("TickLabel"), err);
    loadChild(json, m_ticks, QStringLiteral("Ticks"), err);
    loadChild(json, m_subticks, QStringLiteral("Subticks"), err);
}

void HLConfigGraphAxisAppear::saveConfig(QJsonObject &json)
{
    saveChild(json, m_baseLine, QStringLiteral("BaseLine"));
    saveChild(json, m_grid, QStringLiteral("Grid"));
    saveChild(json, m_tickLabels, QStringLiteral("TickLabel"));
    // Ticks and subticks write identical inner keys, so the two section names are all that tells
    // them apart.
    saveChild(json, m_ticks, QStringLiteral("Ticks"));
    saveChild(json, m_subticks, QStringLiteral("Subticks"));
}

// HLConfigGraphTracePointAppear

HLConfigGraphTracePointAppear::HLConfigGraphTracePointAppear(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent), m_style(&HLConfigGraphTracePointStyles::filledCircle()),
      m_pen(forwarded(new HLConfigPen(root, this), this))
{
}

void HLConfigGraphTracePointAppear::setStyle(const HLConfigGraphTracePointStyle &style)
{
    setEnum(this, m_style, style);
}

void HLConfigGraphTracePointAppear::setSize(double size)
{
    setDouble(this, m_size, size);
}

// Sets the style, pen, brush and size of the tracer and leaves its position and graph alone, so it
// can be called again on the same tracer after a change of settings.
void HLConfigGraphTracePointAppear::applyToTracer(QCPItemTracer *tracer) const
{
    tracer->setStyle(QCPItemTracer::TracerStyle(m_style->qcpStyle()));
    tracer->setPen(m_pen->qtPen());
    // A filled point takes its fill from the pen's colour; there is no separate fill setting. The
    // explicit NoBrush matters when a tracer is reused: going from filledCircle to circle keeps
    // style 3, and only the brush change removes the old fill.
    tracer->setBrush(m_style->isFilled() ? QBrush(m_pen->params().color().color(), Qt::SolidPattern)
                                         : QBrush(Qt::NoBrush));
    tracer->setSize(m_size);
}

void HLConfigGraphTracePointAppear::loadConfig(const QJsonObject &json, AcqError &err)
{
    // The style and size are replaced on every load, with 6.0 for a missing size, while the pen is
    // left to loadChild() and its own object.
    m_style = &HLConfigGraphTracePointStyles::fromJson(json.value(HLConfigKeys::style()));
    m_size = json.value(HLConfigKeys::size()).toDouble(6.0);
    loadChild(json, m_pen, keyPen(), err);
}

void HLConfigGraphTracePointAppear::saveConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::style(), enumValueToJson(*m_style));
    json.insert(HLConfigKeys::size(), m_size);
    saveChild(json, m_pen, keyPen());
}

// HLConfigGraphValuesRectAppear

HLConfigGraphValuesRectAppear::HLConfigGraphValuesRectAppear(HLConfig *root, bool title, QObject *parent)
    : HLConfigObject(root, parent), m_border(forwarded(new HLConfigCustomBorder(root, this), this)),
      m_background(forwarded(
          new HLConfigOptionalBackground(root, HLConfigBrush(HLConfigColor(QColor(Qt::lightGray))), true, this), this)),
      m_tracePoint(forwarded(new HLConfigGraphTracePointAppear(root, this), this)),
      m_text(forwarded(new HLConfigTextStyle(root, this), this)),
      m_title(forwarded(new HLConfigOptionalTextAppear(root, title,
                                                       HLConfigFont::Hint::Bold | HLConfigFont::Hint::Underline, 0,
                                                       HLConfigColor(), this),
                        this))
{
}

// The title is read here and written by saveConfig() whatever title flag the constructor got. That
// differs from HLConfigGraphLineAppear, whose constructor flag decides whether the lower ending is
// stored.
void HLConfigGraphValuesRectAppear::loadConfig(const QJsonObject &json, AcqError &err)
{
    loadChild(json, m_border, HLConfigKeys::border(), err);
    loadChild(json, m_background, HLConfigKeys::background(), err);
    loadChild(json, m_tracePoint, HLConfigKeys::tracePoint(), err);
    loadChild(json, m_text, HLConfigKeys::textStyle(), err);
    loadChild(json, m_title, HLConfigKeys::title(), err);
}

void HLConfigGraphValuesRectAppear::saveConfig(QJsonObject &json)
{
    saveChild(json, m_border, HLConfigKeys::border());
    saveChild(json, m_background, HLConfigKeys::background());
    saveChild(json, m_tracePoint, HLConfigKeys::tracePoint());
    saveChild(json, m_text, HLConfigKeys::textStyle());
    saveChild(json, m_title, HLConfigKeys::title());
}

// HLConfigGraphCursorAppear

HLConfigGraphCursorAppear::HLConfigGraphCursorAppear(HLConfig *root, bool title, QObject *parent)
    : HLConfigObject(root, parent), m_rect(forwarded(new HLConfigGraphValuesRectAppear(root, title, this), this)),
      m_pen(forwarded(newPen(root, this, Qt::darkGray, HLConfigLineStyles::dash()), this))
{
}

// The values rectangle is a direct child, but the pen lies one level deeper, inside "Line". If
// that object is missing, the pen stays as it is, dark grey and dashed on a fresh object.
void HLConfigGraphCursorAppear::loadConfig(const QJsonObject &json, AcqError &err)
{
    loadChild(json, m_rect, HLConfigKeys::valuesRect(), err);
    const QJsonObject line = child(json, "Line");
    if (!line.isEmpty())
        loadChild(line, m_pen, keyPen(), err);
}

void HLConfigGraphCursorAppear::saveConfig(QJsonObject &json)
{
    saveChild(json, m_rect, HLConfigKeys::valuesRect());
    writeNested(json, "Line", [this](QJsonObject &line) { saveChild(line, m_pen, keyPen()); });
}

// HLConfigGraphTracerAppear

HLConfigGraphTracerAppear::HLConfigGraphTracerAppear(HLConfig *root, bool title, QObject *parent)
    : HLConfigObject(root, parent), m_cursor(forwarded(new HLConfigGraphCursorAppear(root, title, this), this))
{
}

// Adds one level around the cursor settings, so the cursor line's pen is found by going through
// the cursor object, then "Line", then the pen key. Dropping this level would change the stored
// format.
void HLConfigGraphTracerAppear::loadConfig(const QJsonObject &json, AcqError &err)
{
    loadChild(json, m_cursor, HLConfigKeys::cursor(), err);
}

void HLConfigGraphTracerAppear::saveConfig(QJsonObject &json)
{
    saveChild(json, m_cursor, HLConfigKeys::cursor());
}

// HLConfigGraphMeasAppear

HLConfigGraphMeasAppear::HLConfigGraphMeasAppear(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent), m_rect(forwarded(new HLConfigGraphValuesRectAppear(root, true, this), this)),
      m_line(forwarded(new HLConfigGraphLineAppear(root, true, HLConfigGraphLineEndingStyles::lineArrow(), this), this))
{
}

// The rectangle is built with its title flag true, where the graph's tracer passes false, and the
// line has two ends, both starting as lineArrow. The lower ending is therefore loaded and saved
// here, unlike for an axis base line.
void HLConfigGraphMeasAppear::loadConfig(const QJsonObject &json, AcqError &err)
{
    loadChild(json, m_rect, HLConfigKeys::valuesRect(), err);
    loadChild(json, m_line, HLConfigKeys::line(), err);
}

void HLConfigGraphMeasAppear::saveConfig(QJsonObject &json)
{
    saveChild(json, m_rect, HLConfigKeys::valuesRect());
    saveChild(json, m_line, HLConfigKeys::line());
}

// HLConfigGraphLoadIndicationAppear

HLConfigGraphLoadIndicationAppear::HLConfigGraphLoadIndicationAppear(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent),
      m_text(forwarded(new HLConfigTextStyle(root, 24, HLConfigColor(QColor(Qt::black)), this), this))
{
}

void HLConfigGraphLoadIndicationAppear::setVisible(bool visible)
{
    setField(this, m_visible, visible);
}

void HLConfigGraphLoadIndicationAppear::setDisplayDelay(int ms)
{
    // The delay is in milliseconds, and loadConfig() falls back to 300 when none is stored.
    setField(this, m_delay, ms);
}

void HLConfigGraphLoadIndicationAppear::loadConfig(const QJsonObject &json, AcqError &err)
{
    m_visible = json.value(keyVisible()).toBool(true);
    m_delay = json.value(HLConfigKeys::delay()).toInt(300);
    // Read from the section's own object, beside the flag and the delay. On a fresh object the
    // text style starts at size 24 in black.
    m_text->load(json, err);
}

void HLConfigGraphLoadIndicationAppear::saveConfig(QJsonObject &json)
{
    json.insert(keyVisible(), m_visible);
    json.insert(HLConfigKeys::delay(), m_delay);
    m_text->save(json);
}

// HLConfigGraphAppear

HLConfigGraphAppear::HLConfigGraphAppear(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent), m_background(forwarded(new HLConfigGraphBackgroundAppear(root, this), this)),
      m_title(forwarded(new HLConfigGraphTitleAppear(root, this), this)),
      m_legend(forwarded(new HLConfigGraphLegendAppear(root, this), this)),
      m_dataBreak(forwarded(new HLConfigGraphDataBreakAppear(root, this), this)),
      m_tracer(forwarded(new HLConfigGraphTracerAppear(root, false, this), this)),
      m_baseAxis(forwarded(new HLConfigGraphAxisAppear(root, this), this)),
      m_marker(forwarded(new HLConfigGraphMarkerAppear(root, this), this)),
      m_meas(forwarded(new HLConfigGraphMeasAppear(root, this), this)),
      m_load(forwarded(new HLConfigGraphLoadIndicationAppear(root, this), this))
{
}

// One err is passed through all sections and not tested between them, so a problem in one section
// does not stop the later ones from loading. A new section needs a child in the constructor and
// the same key here and in saveConfig().
void HLConfigGraphAppear::loadConfig(const QJsonObject &json, AcqError &err)
{
    loadChild(json, m_background, HLConfigKeys::background(), err);
    loadChild(json, m_title, HLConfigKeys::title(), err);
    loadChild(json, m_legend, HLConfigKeys::legend(), err);
    loadChild(json, m_dataBreak, QStringLiteral("DataBreak"), err);
    loadChild(json, m_tracer, HLConfigKeys::tracer(), err);
    loadChild(json, m_baseAxis, HLConfigKeys::baseAxis(), err);
    loadChild(json, m_marker, HLConfigKeys::marker(), err);
    loadChild(json, m_meas, HLConfigKeys::meas(), err);
    loadChild(json, m_load, QStringLiteral("LoadIndication"), err);
}

// Writes the sections whether or not they differ from their starting values, so the stored form
// does not depend on the defaults in the constructors: changing a default later leaves values
// saved earlier as they were.
void HLConfigGraphAppear::saveConfig(QJsonObject &json)
{
    saveChild(json, m_background, HLConfigKeys::background());
    saveChild(json, m_title, HLConfigKeys::title());
    saveChild(json, m_legend, HLConfigKeys::legend());
    saveChild(json, m_dataBreak, QStringLiteral("DataBreak"));
    saveChild(json, m_tracer, HLConfigKeys::tracer());
    saveChild(json, m_baseAxis, HLConfigKeys::baseAxis());
    saveChild(json, m_marker, HLConfigKeys::marker());
    saveChild(json, m_meas, HLConfigKeys::meas());
    saveChild(json, m_load, QStringLiteral("LoadIndication"));
}
