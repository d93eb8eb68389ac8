/*
 * Builds five sets of named appearance values, each value a const object created on first use and
 * kept until the program ends. One macro generates the accessors that return references to these
 * objects. For each set, all() gathers their addresses, and fromJson() passes that list with a
 * fallback to enumValueFromJson to turn stored JSON back into a value. Callers keep references and
 * pointers, not copies, so an accessor has to return the same object on each call.
 */
#include "hl/dataview/model/hlconfigappearenums.h"

#include "hl/config/values/hlconfigenumvalues.h"

#include <QCoreApplication>

// context and name are kept as bare pointers, so they must outlive the object; the string literals
// passed in this file do. The id is converted to a QString as Latin-1, which limits the characters
// an id can use.
HLConfigAppearEnumValue::HLConfigAppearEnumValue(const char *context, const char *id, const char *name)
    : m_context(context), m_name(name), m_id(QLatin1String(id))
{
}

QString HLConfigAppearEnumValue::displayName() const
{
    // The lookup runs on each call and not once in the constructor, so a translator installed
    // after the value was built still takes effect. When no translation matches, Qt returns m_name
    // itself, the English source text.
    return QCoreApplication::translate(m_context, m_name);
}

// The context string must equal the first argument of QT_TRANSLATE_NOOP in the definitions below:
// translation tools file the text under that one, while displayName() searches under this one. A
// mismatch would leave the text untranslated without an error.
HLConfigLineStyle::HLConfigLineStyle(const char *id, const char *name, Qt::PenStyle style)
    : HLConfigAppearEnumValue("HLConfigLineStyles", id, name), m_style(style)
{
}

HLConfigWidgetBorderStyle::HLConfigWidgetBorderStyle(const char *id, const char *name, const char *css)
    : HLConfigAppearEnumValue("HLConfigWidgetBorderStyles", id, name), m_css(css)
{
}

// css is stored as a pointer, so like the name it must outlive the object. It and flag have to
// describe the same alignment, since one is read through cssName() and the other through qtFlag().
HLConfigHorizontalAlignment::HLConfigHorizontalAlignment(const char *id, const char *name, const char *css,
                                                         Qt::AlignmentFlag flag)
    : HLConfigAppearEnumValue("HLConfigHorizontalAlignments", id, name), m_css(css), m_flag(flag)
{
}

HLConfigVerticalAlignment::HLConfigVerticalAlignment(const char *id, const char *name, const char *css,
                                                     Qt::AlignmentFlag flag)
    : HLConfigAppearEnumValue("HLConfigVerticalAlignments", id, name), m_css(css), m_flag(flag)
{
}

HLConfigAdjacentPosition::HLConfigAdjacentPosition(const char *id, const char *name)
    : HLConfigAppearEnumValue("HLConfigAdjacentPositions", id, name)
{
}

// Generates the body of one accessor. The function-local static is built on the first call, which
// the language makes thread-safe, so static initialisers elsewhere can also call it in whatever
// order they run. The variadic part carries the constructor arguments, whose number differs by
// type: three for a line style, four for an alignment, two for an adjacent position.
#define HL_APPEAR_VALUE(Ns, Type, accessor, ...)                                                                      \
    const Type &Ns::accessor()                                                                                      \
    {                                                                                                               \
        static const Type v(__VA_ARGS__);                                                                           \
        return v;                                                                                                   \
    }

// QT_TRANSLATE_NOOP expands to its second argument, so solid() is built from "solid", "Solid line"
// and Qt::SolidLine. The first string is the id that identifies the value in stored data, so
// renaming it would cut the link to configurations already saved.
HL_APPEAR_VALUE(HLConfigLineStyles, HLConfigLineStyle, solid, "solid", QT_TRANSLATE_NOOP("HLConfigLineStyles", "Solid line"), Qt::SolidLine)
HL_APPEAR_VALUE(HLConfigLineStyles, HLConfigLineStyle, dash, "dash", QT_TRANSLATE_NOOP("HLConfigLineStyles", "Dash line"), Qt::DashLine)
HL_APPEAR_VALUE(HLConfigLineStyles, HLConfigLineStyle, dot, "dot", QT_TRANSLATE_NOOP("HLConfigLineStyles", "Dot line"), Qt::DotLine)
HL_APPEAR_VALUE(HLConfigLineStyles, HLConfigLineStyle, dashDot, "dashdot", QT_TRANSLATE_NOOP("HLConfigLineStyles", "Dash-dot line"), Qt::DashDotLine)
HL_APPEAR_VALUE(HLConfigLineStyles, HLConfigLineStyle, dashDotDot, "dashdotdot", QT_TRANSLATE_NOOP("HLConfigLineStyles", "Dash-dot-dot line"), Qt::DashDotDotLine)

QList<const HLConfigLineStyle *> HLConfigLineStyles::all()
{
    // Taking the addresses runs the accessors, so the five values are complete before the list is
    // and are destroyed after it. A new value needs its declaration, its macro line and an entry
    // here; without the entry fromJson() could not offer it as a candidate.
    static const QList<const HLConfigLineStyle *> list{&solid(), &dash(), &dot(), &dashDot(), &dashDotDot()};
    // Returned by value, but QList shares its data implicitly, so the copy is cheap and a caller
    // that edits it leaves the static list unchanged.
    return list;
}

const HLConfigLineStyle &HLConfigLineStyles::fromJson(const QJsonValue &value, const HLConfigLineStyle &def)
{
    return enumValueFromJson(value, def, all());
}

// The last argument is the style sheet keyword, which may differ from the id: "dash" is stored but
// "dashed" goes into the CSS, and "dashdot" becomes "dot-dash". The accessor name is free as well,
// as ridget() with the id "ridge" shows. Keep the two strings apart when editing one of them.
HL_APPEAR_VALUE(HLConfigWidgetBorderStyles, HLConfigWidgetBorderStyle, solid, "solid", QT_TRANSLATE_NOOP("HLConfigWidgetBorderStyles", "Solid line"), "solid")
HL_APPEAR_VALUE(HLConfigWidgetBorderStyles, HLConfigWidgetBorderStyle, dash, "dash", QT_TRANSLATE_NOOP("HLConfigWidgetBorderStyles", "Dash line"), "dashed")
HL_APPEAR_VALUE(HLConfigWidgetBorderStyles, HLConfigWidgetBorderStyle, dot, "dot", QT_TRANSLATE_NOOP("HLConfigWidgetBorderStyles", "Dot line"), "dotted")
HL_APPEAR_VALUE(HLConfigWidgetBorderStyles, HLConfigWidgetBorderStyle, dashDot, "dashdot", QT_TRANSLATE_NOOP("HLConfigWidgetBorderStyles", "Dash-dot line"), "dot-dash")
HL_APPEAR_VALUE(HLConfigWidgetBorderStyles, HLConfigWidgetBorderStyle, dashDotDot, "dashdotdot", QT_TRANSLATE_NOOP("HLConfigWidgetBorderStyles", "Dash-dot-dot line"), "dot-dot-dash")
HL_APPEAR_VALUE(HLConfigWidgetBorderStyles, HLConfigWidgetBorderStyle, doubleSolid, "double", QT_TRANSLATE_NOOP("HLConfigWidgetBorderStyles", "Double line"), "double")
HL_APPEAR_VALUE(HLConfigWidgetBorderStyles, HLConfigWidgetBorderStyle, groove, "groove", QT_TRANSLATE_NOOP("HLConfigWidgetBorderStyles", "Groove"), "groove")
HL_APPEAR_VALUE(HLConfigWidgetBorderStyles, HLConfigWidgetBorderStyle, inset, "inset", QT_TRANSLATE_NOOP("HLConfigWidgetBorderStyles", "Inset"), "inset")
HL_APPEAR_VALUE(HLConfigWidgetBorderStyles, HLConfigWidgetBorderStyle, outset, "outset", QT_TRANSLATE_NOOP("HLConfigWidgetBorderStyles", "Outset"), "outset")
HL_APPEAR_VALUE(HLConfigWidgetBorderStyles, HLConfigWidgetBorderStyle, ridget, "ridge", QT_TRANSLATE_NOOP("HLConfigWidgetBorderStyles", "Ridge"), "ridge")

QList<const HLConfigWidgetBorderStyle *> HLConfigWidgetBorderStyles::all()
{
    // Holds all ten border styles, in the order callers will see them.
    static const QList<const HLConfigWidgetBorderStyle *> list{&solid(),       &dash(),   &dot(),   &dashDot(),
                                                               &dashDotDot(),  &doubleSolid(), &groove(),
                                                               &inset(),       &outset(), &ridget()};
    return list;
}

const HLConfigWidgetBorderStyle &HLConfigWidgetBorderStyles::fromJson(const QJsonValue &value,
                                                                      const HLConfigWidgetBorderStyle &def)
{
    return enumValueFromJson(value, def, all());
}

// The ids carry a "halign_" prefix, so the horizontal center ("halign_center") does not compare
// equal to the vertical one ("valign_center"), although both share the CSS word "center".
HL_APPEAR_VALUE(HLConfigHorizontalAlignments, HLConfigHorizontalAlignment, left, "halign_left", QT_TRANSLATE_NOOP("HLConfigHorizontalAlignments", "Left"), "left", Qt::AlignLeft)
HL_APPEAR_VALUE(HLConfigHorizontalAlignments, HLConfigHorizontalAlignment, center, "halign_center", QT_TRANSLATE_NOOP("HLConfigHorizontalAlignments", "Center"), "center", Qt::AlignHCenter)
HL_APPEAR_VALUE(HLConfigHorizontalAlignments, HLConfigHorizontalAlignment, right, "halign_right", QT_TRANSLATE_NOOP("HLConfigHorizontalAlignments", "Right"), "right", Qt::AlignRight)

QList<const HLConfigHorizontalAlignment *> HLConfigHorizontalAlignments::all()
{
    static const QList<const HLConfigHorizontalAlignment *> list{&left(), &center(), &right()};
    return list;
}

const HLConfigHorizontalAlignment &HLConfigHorizontalAlignments::fromJson(const QJsonValue &value,
                                                                          const HLConfigHorizontalAlignment &def)
{
    return enumValueFromJson(value, def, all());
}

// AlignVCenter is used here and AlignHCenter in the horizontal set. Each flag covers one axis
// only, which lets a pair be combined with a bitwise or.
HL_APPEAR_VALUE(HLConfigVerticalAlignments, HLConfigVerticalAlignment, top, "valign_top", QT_TRANSLATE_NOOP("HLConfigVerticalAlignments", "Top"), "top", Qt::AlignTop)
HL_APPEAR_VALUE(HLConfigVerticalAlignments, HLConfigVerticalAlignment, center, "valign_center", QT_TRANSLATE_NOOP("HLConfigVerticalAlignments", "Center"), "center", Qt::AlignVCenter)
HL_APPEAR_VALUE(HLConfigVerticalAlignments, HLConfigVerticalAlignment, bottom, "valign_bottom", QT_TRANSLATE_NOOP("HLConfigVerticalAlignments", "Bottom"), "bottom", Qt::AlignBottom)

QList<const HLConfigVerticalAlignment *> HLConfigVerticalAlignments::all()
{
    static const QList<const HLConfigVerticalAlignment *> list{&top(), &center(), &bottom()};
    return list;
}

const HLConfigVerticalAlignment &HLConfigVerticalAlignments::fromJson(const QJsonValue &value,
                                                                      const HLConfigVerticalAlignment &def)
{
    return enumValueFromJson(value, def, all());
}

// These values have an id and a display text but no CSS word or Qt flag, so code that places
// something by them must compare against the accessors.
HL_APPEAR_VALUE(HLConfigAdjacentPositions, HLConfigAdjacentPosition, left, "adjpos_left", QT_TRANSLATE_NOOP("HLConfigAdjacentPositions", "Left"))
HL_APPEAR_VALUE(HLConfigAdjacentPositions, HLConfigAdjacentPosition, top, "adjpos_top", QT_TRANSLATE_NOOP("HLConfigAdjacentPositions", "Top"))
HL_APPEAR_VALUE(HLConfigAdjacentPositions, HLConfigAdjacentPosition, right, "adjpos_right", QT_TRANSLATE_NOOP("HLConfigAdjacentPositions", "Right"))
HL_APPEAR_VALUE(HLConfigAdjacentPositions, HLConfigAdjacentPosition, bottom, "adjpos_bottom", QT_TRANSLATE_NOOP("HLConfigAdjacentPositions", "Bottom"))

QList<const HLConfigAdjacentPosition *> HLConfigAdjacentPositions::all()
{
    // The order runs clockwise from the left: left, top, right, bottom.
    static const QList<const HLConfigAdjacentPosition *> list{&left(), &top(), &right(), &bottom()};
    return list;
}

const HLConfigAdjacentPosition &HLConfigAdjacentPositions::fromJson(const QJsonValue &value,
                                                                    const HLConfigAdjacentPosition &def)
{
    return enumValueFromJson(value, def, all());
}
