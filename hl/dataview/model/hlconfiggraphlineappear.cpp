/*
 * Stores the pen and the two endings of a graph line and carries them over to a QCPItemLine. The
 * ending styles are shared constants from a table, and each ending points at its present style and
 * at the default it falls back to on loading. A load or save goes from the line to its pen and,
 * through a nested "LineEnding" object, to the endings. The lower ending takes part in that only
 * for lines with two ends, yet it exists and is applied for all lines.
 */
#include "hl/dataview/model/hlconfiggraphlineappear.h"

#include "hl/config/values/hlconfigenumvalues.h"
#include "hl/dataview/model/hlconfiggraphappearstore.h"

#include <QJsonValue>

#include <qcustomplot.h>

HLConfigGraphLineEndingStyle::HLConfigGraphLineEndingStyle(const char *id, const char *name, int qcpStyle, bool width,
                                                           bool length, bool inverse)
    : HLConfigAppearEnumValue("HLConfigGraphLineEndingStyles", id, name), m_style(qcpStyle), m_width(width),
      m_length(length), m_inverse(inverse)
{
}

// w, l and i become the width, length and inverse flags of the style. The set and class are fixed
// here, so the rows cannot differ in them.
#define HL_ENDING(accessor, id, name, style, w, l, i)                                                                  \
    HL_GRAPH_VALUE(HLConfigGraphLineEndingStyles, HLConfigGraphLineEndingStyle, accessor, id, name, style, w, l, i)

// The numbers must be values of QCPLineEnding::EndingStyle, as qcpLineEnding() casts them back.
// The flags differ by shape: disc (4) has width only, halfBar (8) has width and inverse but no
// length, flatArrow (1) has all three.
HL_ENDING(none, "lineend_none", QT_TRANSLATE_NOOP("HLConfigGraphLineEndingStyles", "None"), 0, false, false, false)
HL_ENDING(flatArrow, "lineend_flat_arrow",
          QT_TRANSLATE_NOOP("HLConfigGraphLineEndingStyles", "Filled stright back arrow"), 1, true, true, true)
HL_ENDING(spikeArrow, "lineend_spike_arrow",
          QT_TRANSLATE_NOOP("HLConfigGraphLineEndingStyles", "Filled indented back arrow"), 2, true, true, true)
HL_ENDING(lineArrow, "lineend_line_arrow", QT_TRANSLATE_NOOP("HLConfigGraphLineEndingStyles", "Non-filled arrow"), 3,
          true, true, true)
HL_ENDING(disc, "lineend_disc", QT_TRANSLATE_NOOP("HLConfigGraphLineEndingStyles", "Filled circle"), 4, true, false,
          false)
HL_ENDING(square, "lineend_square", QT_TRANSLATE_NOOP("HLConfigGraphLineEndingStyles", "Filled square"), 5, true, false,
          false)
HL_ENDING(diamond, "lineend_diamond", QT_TRANSLATE_NOOP("HLConfigGraphLineEndingStyles", "Filled diamond"), 6, true,
          false, false)
HL_ENDING(bar, "lineend_bar", QT_TRANSLATE_NOOP("HLConfigGraphLineEndingStyles", "Perpendicular bar"), 7, true, false,
          false)
HL_ENDING(halfBar, "lineend_halfbar", QT_TRANSLATE_NOOP("HLConfigGraphLineEndingStyles", "Perpendicular one side bar"),
          8, true, false, true)
HL_ENDING(skewedBar, "lineend_skewedbar", QT_TRANSLATE_NOOP("HLConfigGraphLineEndingStyles", "Skewed bar"), 9, true,
          true, true)

QList<const HLConfigGraphLineEndingStyle *> HLConfigGraphLineEndingStyles::all()
{
    // Built once, on the first call. A style added to the table above must be added here too, or
    // fromJson() will not offer it for matching.
    static const QList<const HLConfigGraphLineEndingStyle *> list{&none(), &flatArrow(), &spikeArrow(), &lineArrow(),
                                                                  &disc(), &square(),    &diamond(),    &bar(),
                                                                  &halfBar(), &skewedBar()};
    return list;
}

const HLConfigGraphLineEndingStyle &HLConfigGraphLineEndingStyles::fromJson(const QJsonValue &value,
                                                                            const HLConfigGraphLineEndingStyle &def)
{
    return enumValueFromJson(value, def, all());
}

// HLConfigGraphLineEnding

HLConfigGraphLineEnding::HLConfigGraphLineEnding(HLConfig *root, const HLConfigGraphLineEndingStyle &defaultStyle,
                                                 QObject *parent)
    : HLConfigObject(root, parent), m_default(&defaultStyle), m_style(&defaultStyle)
{
}

void HLConfigGraphLineEnding::setStyle(const HLConfigGraphLineEndingStyle &style)
{
    // Like the other setters, this hands the object and the field to a helper, whereas
    // loadConfig() writes the fields directly.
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

QCPLineEnding HLConfigGraphLineEnding::qcpLineEnding() const
{
    // Returns a new value each time, so a line that already received one does not follow later
    // changes. A fresh ending with lineArrow gives style 3, width 8, length 10 and inverse false.
    // The numbers are passed even for styles whose flags do not name them.
    return QCPLineEnding(QCPLineEnding::EndingStyle(m_style->qcpStyle()), m_width, m_length, m_inverse);
}

// The error parameter has no name because nothing here reports through it: a missing number or
// flag, or one of the wrong type, is replaced by its default.
void HLConfigGraphLineEnding::loadConfig(const QJsonObject &json, AcqError &)
{
    // The fallback is the default given to the constructor, not the style held before, so each
    // ending can have its own.
    m_style = &HLConfigGraphLineEndingStyles::fromJson(json.value(HLConfigKeys::style()), *m_default);
    // The fallbacks repeat the initial values in the header and must change with them. An object
    // that holds only a width of 12 loads as 12, 10 and false, whatever the ending held before.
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

// The tail is set for one-ended lines too, which replaces any tail the item had. Their lower
// ending is none() unless someone changed it through lower().
void HLConfigGraphLineAppear::applyToLine(QCPItemLine *line) const
{
    line->setPen(m_pen->qtPen());
    line->setHead(m_upper->qcpLineEnding());
    line->setTail(m_lower->qcpLineEnding());
}

void HLConfigGraphLineAppear::loadConfig(const QJsonObject &json, AcqError &err)
{
    loadChild(json, m_pen, keyPen(), err);
    const QJsonObject ending = child(json, "LineEnding");
    // Without ending data both endings stay as they are, since their own defaults apply only when
    // their loadConfig() runs.
    if (!ending.isEmpty()) {
        loadChild(ending, m_upper, HLConfigKeys::upper(), err);
        // A one-ended line skips the lower ending even if the JSON has one, so a load cannot give
        // it a second arrow.
        if (m_twoEnds)
            loadChild(ending, m_lower, HLConfigKeys::lower(), err);
    }
}

void HLConfigGraphLineAppear::saveConfig(QJsonObject &json)
{
    saveChild(json, m_pen, keyPen());
    // Follows the same m_twoEnds rule as loadConfig(), so a change to a one-ended line's lower
    // ending is not stored.
    writeNested(json, "LineEnding", [this](QJsonObject &ending) {
        saveChild(ending, m_upper, HLConfigKeys::upper());
        if (m_twoEnds)
            saveChild(ending, m_lower, HLConfigKeys::lower());
    });
}
