/*
 * Builds the look of a graph cursor as a tree of config objects and turns its trace point into
 * settings of a QCPItemTracer. A load or save enters at the tracer, passes to the cursor, then to
 * the values box and the line pen, and from the box to the border, background, trace point and
 * texts. Each level hands its children the JSON object and a key, so loadConfig and saveConfig of
 * one class must use the same keys and nesting. The trace point styles are shared constants that
 * the config objects refer to by pointer.
 */
#include "hl/dataview/model/hlconfiggraphcursorappear.h"

#include "hl/config/values/hlconfigenumvalues.h"
#include "hl/dataview/model/hlconfiggraphappearstore.h"

#include <QJsonValue>

#include <qcustomplot.h>

// The first base argument is the same text as the context in the QT_TRANSLATE_NOOP entries below,
// under which the translation tools file the names.
HLConfigGraphTracePointStyle::HLConfigGraphTracePointStyle(const char *id, const char *name, int qcpStyle, bool filled)
    : HLConfigAppearEnumValue("HLConfigGraphTracePointStyles", id, name), m_style(qcpStyle), m_filled(filled)
{
}

// Fixes the set and the class for the rows below, so a row gives only the accessor, id, name and
// the last two constructor arguments.
#define HL_TRACEPT(accessor, id, name, style, filled)                                                                  \
    HL_GRAPH_VALUE(HLConfigGraphTracePointStyles, HLConfigGraphTracePointStyle, accessor, id, name, style, filled)

// The numbers must be values of QCPItemTracer::TracerStyle, since applyToTracer() casts them back.
// They are not consecutive (2 has no entry) and not unique: circle and filledCircle share 3,
// square and filledSquare share 4, and only the flag tells them apart.
HL_TRACEPT(none, "tracept_none", QT_TRANSLATE_NOOP("HLConfigGraphTracePointStyles", "None"), 0, false)
HL_TRACEPT(plus, "tracept_plus", QT_TRANSLATE_NOOP("HLConfigGraphTracePointStyles", "Plus"), 1, false)
HL_TRACEPT(circle, "tracept_circle", QT_TRANSLATE_NOOP("HLConfigGraphTracePointStyles", "Circle"), 3, false)
HL_TRACEPT(filledCircle, "tracept_fcircle", QT_TRANSLATE_NOOP("HLConfigGraphTracePointStyles", "Filled Circle"), 3,
           true)
HL_TRACEPT(square, "tracept_square", QT_TRANSLATE_NOOP("HLConfigGraphTracePointStyles", "Square"), 4, false)
HL_TRACEPT(filledSquare, "tracept_fsquare", QT_TRANSLATE_NOOP("HLConfigGraphTracePointStyles", "Filled Square"), 4,
           true)

QList<const HLConfigGraphTracePointStyle *> HLConfigGraphTracePointStyles::all()
{
    // Built on the first call and kept. A new style needs an entry here as well as a row above,
    // because fromJson() offers only this list for matching.
    static const QList<const HLConfigGraphTracePointStyle *> list{&none(),         &plus(),   &circle(),
                                                                  &filledCircle(), &square(), &filledSquare()};
    return list;
}

const HLConfigGraphTracePointStyle &HLConfigGraphTracePointStyles::fromJson(const QJsonValue &value,
                                                                            const HLConfigGraphTracePointStyle &def)
{
    return enumValueFromJson(value, def, all());
}

// HLConfigGraphTracePointAppear

HLConfigGraphTracePointAppear::HLConfigGraphTracePointAppear(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent), m_style(&HLConfigGraphTracePointStyles::filledCircle()),
      m_pen(forwarded(new HLConfigPen(root, this), this))
{
}

void HLConfigGraphTracePointAppear::setStyle(const HLConfigGraphTracePointStyle &style)
{
    // The setters pass this object along with the field to a helper, while loadConfig() assigns
    // the fields directly and calls no setter.
    setEnum(this, m_style, style);
}

void HLConfigGraphTracePointAppear::setSize(double size)
{
    setDouble(this, m_size, size);
}

// Copies the present settings into the tracer. Nothing links the two afterwards, so a later change
// of style, size or pen shows only after another call.
void HLConfigGraphTracePointAppear::applyToTracer(QCPItemTracer *tracer) const
{
    tracer->setStyle(QCPItemTracer::TracerStyle(m_style->qcpStyle()));
    tracer->setPen(m_pen->qtPen());
    // The fill takes the pen's colour, so outline and inside match. The empty brush is set
    // explicitly to remove an earlier fill: going from filledCircle to circle leaves the library
    // style at 3, and only the brush changes.
    tracer->setBrush(m_style->isFilled() ? QBrush(m_pen->params().color().color(), Qt::SolidPattern)
                                         : QBrush(Qt::NoBrush));
    tracer->setSize(m_size);
}

void HLConfigGraphTracePointAppear::loadConfig(const QJsonObject &json, AcqError &err)
{
    // The omitted second argument is filledCircle(), the style the constructor also starts with.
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
                        this)),
      m_hasTitle(title)
{
}

// The title is loaded whatever m_hasTitle says, and saveConfig() writes it on the same terms, so
// both kinds of box have the same JSON layout.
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

void HLConfigGraphCursorAppear::loadConfig(const QJsonObject &json, AcqError &err)
{
    loadChild(json, m_rect, HLConfigKeys::valuesRect(), err);
    // The pen lies one level deeper than the values box, inside "Line". If that object is empty
    // the pen is not loaded and keeps its present state, at first dark gray and dashed.
    const QJsonObject line = child(json, "Line");
    if (!line.isEmpty())
        loadChild(line, m_pen, keyPen(), err);
}

void HLConfigGraphCursorAppear::saveConfig(QJsonObject &json)
{
    saveChild(json, m_rect, HLConfigKeys::valuesRect());
    // Wraps the pen in the "Line" object that loadConfig() looks for.
    writeNested(json, "Line", [this](QJsonObject &line) { saveChild(line, m_pen, keyPen()); });
}

// HLConfigGraphTracerAppear

HLConfigGraphTracerAppear::HLConfigGraphTracerAppear(HLConfig *root, bool title, QObject *parent)
    : HLConfigObject(root, parent), m_cursor(forwarded(new HLConfigGraphCursorAppear(root, title, this), this))
{
}

// Adds only the cursor level to the JSON, and the title choice made in the constructor plays no
// part here.
void HLConfigGraphTracerAppear::loadConfig(const QJsonObject &json, AcqError &err)
{
    loadChild(json, m_cursor, HLConfigKeys::cursor(), err);
}

void HLConfigGraphTracerAppear::saveConfig(QJsonObject &json)
{
    saveChild(json, m_cursor, HLConfigKeys::cursor());
}
