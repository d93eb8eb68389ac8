/*
 * Implements small value objects for colour, font, brush, grid cell and pen, which load from and
 * save to JSON and convert to Qt drawing types. Interactive changes go through setters that
 * compare first and then call setModified, and assignment operators are built on those setters.
 * Loading writes the fields directly instead, so reading a configuration does not pass through the
 * change check. Brush and pen contain a colour object and connect its modified signal to
 * themselves, so a change of the inner colour counts as a change of the whole. Two helpers at the
 * top translate font styles and weights into CSS terms.
 */
#include "hl/dataview/model/hlconfigappearvalues.h"

#include "hl/config/hlconfigkeys.h"
#include "hl/config/values/hlconfigenumvalues.h"

#include <QJsonValue>

#include <algorithm>
#include <cmath>

namespace {
// Gives the words that both the style sheet and the saved JSON use; protLoad of the font compares
// against "italic" and "oblique", so changing a word here breaks reading of stored fonts.
QString fontStyleName(QFont::Style style)
{
    switch (style) {
    case QFont::StyleNormal:
        return QStringLiteral("normal");
    case QFont::StyleItalic:
        return QStringLiteral("italic");
    case QFont::StyleOblique:
        return QStringLiteral("oblique");
    }
    return QString();
}

// Turns a font weight on the 0 to 99 scale into a CSS weight from 100 to 900. Each limit is the
// first weight that belongs to the next step: 50 passes 12, 25 and 50, raising css to 400, and
// stops at 57, so it gives 400. In the same way 75 gives 700, and 87 or more passes every limit
// and gives 900.
int cssFontWeight(int w)
{
    static const int limits[] = {12, 25, 50, 57, 63, 75, 81, 87};
    int css = 100;
    for (int limit : limits) {
        if (w < limit)
            return css;
        css += 100;
    }
    return 900;
}
} // namespace

// Compares relative to the smaller magnitude, so 1.0 and 1.0 + 1e-13 are the same (0.1 <= 1),
// while 0 and 0.001 differ (1e9 <= 0 fails).
bool hlConfigAppearSameDouble(double a, double b)
{
    // Near zero the relative test is too strict: 0 against 1e-13 would ask for 0.1 <= 0. Two
    // magnitudes up to 1e-12 therefore count as equal before it runs.
    const double fa = std::fabs(a), fb = std::fabs(b);
    if (fa <= 1e-12 && fb <= 1e-12)
        return true;
    return std::fabs(a - b) * 1e12 <= std::min(fa, fb);
}

// The old value stays when the difference is within the tolerance, so rounding noise from an
// editor or a conversion does not mark the item as modified.
void HLConfigAppear::setDouble(HLStoredItem *item, double &field, double value)
{
    if (hlConfigAppearSameDouble(field, value))
        return;
    field = value;
    item->setModified();
}

// HLConfigColor

HLConfigColor::HLConfigColor(const HLConfigColor &other) : HLStoredObject(nullptr), m_color(other.m_color) {}

HLConfigColor::HLConfigColor(const QColor &color, QObject *parent) : HLStoredObject(parent), m_color(color) {}

HLConfigColor::HLConfigColor() : HLStoredObject(nullptr) {}

// Goes through setColor, so assigning an equal colour leaves the modified state alone, and the
// target keeps its own QObject parent and connections.
HLConfigColor &HLConfigColor::operator=(const HLConfigColor &other)
{
    setColor(other.m_color);
    return *this;
}

QColor HLConfigColor::fromJsonValue(const QJsonValue &value, const QColor &fallback)
{
    // A value that is not a JSON string converts to an empty text here, so a missing key, a number
    // or an object also ends in the fallback.
    const QString text = value.toString();
    if (text.isEmpty())
        return fallback;
    const QColor color(text);
    return color.isValid() ? color : fallback;
}

QJsonValue HLConfigColor::toJsonValue(const QColor &color)
{
    return QJsonValue(color.name());
}

void HLConfigColor::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    setModified();
}

void HLConfigColor::protLoad(const QJsonObject &obj, AcqError &)
{
    // The present colour is the fallback, so a missing or unreadable entry keeps the default the
    // owner constructed this object with.
    m_color = fromJsonValue(obj.value(HLConfigKeys::color()), m_color);
}

void HLConfigColor::protSave(QJsonObject &obj)
{
    obj.insert(HLConfigKeys::color(), toJsonValue(m_color));
}

// HLConfigFont

HLConfigFont::HLConfigFont(const HLConfigFont &other) : HLStoredObject(nullptr), m_font(other.m_font) {}

HLConfigFont::HLConfigFont(QObject *parent) : HLStoredObject(parent) {}

HLConfigFont::HLConfigFont(double pointSize, QObject *parent) : HLStoredObject(parent)
{
    // Qt accepts only sizes above zero, so 0 or a negative size means that the application's
    // default font size is kept.
    if (pointSize > 0)
        m_font.setPointSizeF(pointSize);
}

HLConfigFont::HLConfigFont(Hints hints, double pointSize, QObject *parent) : HLStoredObject(parent)
{
    if (pointSize > 0)
        m_font.setPointSizeF(pointSize);
    // 75 is bold and 50 is normal on the same 0 to 99 scale that protLoad clamps to and
    // cssFontWeight reads.
    m_font.setWeight(hints.testFlag(Hint::Bold) ? 75 : 50);
    if (hints.testFlag(Hint::Italic))
        m_font.setStyle(QFont::StyleItalic);
    m_font.setUnderline(hints.testFlag(Hint::Underline));
    m_font.setOverline(hints.testFlag(Hint::Overline));
    m_font.setStrikeOut(hints.testFlag(Hint::Strikeout));
}

HLConfigFont &HLConfigFont::operator=(const HLConfigFont &other)
{
    setQtFont(other.m_font);
    return *this;
}

// A font has either a pixel or a point size, and Qt reports -1 for pixelSize when points were set.
// The point size is cut to a whole number for display, so 9.75 shows as 9.
QString HLConfigFont::displayText() const
{
    const QString size = m_font.pixelSize() >= 1 ? QString::number(m_font.pixelSize())
                                                  : QString::number(static_cast<int>(m_font.pointSizeF()));
    return QStringLiteral("%1, %2").arg(m_font.family(), size);
}

// Builds a CSS font shorthand, in which weight and style must come before the size and the family
// last. A normal Arial font of weight 50 and 10.5 points gives: font: 400 normal 10.5pt "Arial";
QString HLConfigFont::styleSheet() const
{
    const QString size = m_font.pixelSize() > 0 ? QStringLiteral("%1px").arg(m_font.pixelSize())
                                                : QStringLiteral("%1pt").arg(m_font.pointSizeF(), 0, 'g', -1);
    // The three texts go into one arg call, which replaces them in a single pass, so a percent
    // sign followed by a digit in a family name is not taken for another placeholder.
    QString css = QStringLiteral("font: %1 %2 %3 \"%4\";")
                      .arg(cssFontWeight(m_font.weight()))
                      .arg(fontStyleName(m_font.style()), size, m_font.family());
    // CSS takes several decoration words in one property, so they are gathered first; separate
    // text-decoration entries would override one another. Each word brings its own leading space.
    QString decoration;
    if (m_font.overline())
        decoration += QLatin1String(" overline");
    if (m_font.underline())
        decoration += QLatin1String(" underline");
    if (m_font.strikeOut())
        decoration += QLatin1String(" line-through");
    if (!decoration.isEmpty())
        css += QStringLiteral("text-decoration: %1;").arg(decoration);
    return css;
}

void HLConfigFont::setQtFont(const QFont &font)
{
    if (m_font == font)
        return;
    m_font = font;
    setModified();
}

void HLConfigFont::protLoad(const QJsonObject &obj, AcqError &)
{
    // Reading starts from a default QFont, not from the present one. An object without "Family"
    // therefore resets the whole font to the application default and ignores the other keys.
    QFont font;
    if (obj.contains(QStringLiteral("Family"))) {
        font.setFamily(obj.value(QStringLiteral("Family")).toString());
        // The flag decides which of the two size keys counts; a missing flag reads as false and
        // selects points. A size of zero or less leaves the default size in place.
        if (obj.value(QStringLiteral("UsePixelSize")).toBool()) {
            const int px = obj.value(QStringLiteral("PixelSize")).toInt();
            if (px > 0)
                font.setPixelSize(px);
        } else {
            const double pt = obj.value(QStringLiteral("PointSize")).toDouble();
            if (pt > 0)
                font.setPointSizeF(pt);
        }
        // The weight is tested for presence because a missing value would read as 0, the thinnest
        // weight, instead of the default. Stored values are forced into 0 to 99, so 400 becomes
        // 99.
        if (obj.contains(QStringLiteral("Weight")))
            font.setWeight(qBound(0, obj.value(QStringLiteral("Weight")).toInt(), 99));
        const QString style = obj.value(HLConfigKeys::style()).toString();
        // Unknown or missing style text falls back to the normal style.
        font.setStyle(style == QLatin1String("italic")    ? QFont::StyleItalic
                      : style == QLatin1String("oblique") ? QFont::StyleOblique
                                                          : QFont::StyleNormal);
        const QString styleName = obj.value(QStringLiteral("StyleName")).toString();
        // An empty style name is skipped, so the font keeps being chosen by its weight and style.
        if (!styleName.isEmpty())
            font.setStyleName(styleName);
        font.setOverline(obj.value(QStringLiteral("Overline")).toBool());
        font.setUnderline(obj.value(QStringLiteral("Underline")).toBool());
        font.setStrikeOut(obj.value(QStringLiteral("StrikeOut")).toBool());
    }
    m_font = font;
}

void HLConfigFont::protSave(QJsonObject &obj)
{
    obj.insert(QStringLiteral("Family"), m_font.family());
    // Writes one size key and the flag that tells protLoad which one to read, because the size in
    // the unit that was not set is no usable number.
    const bool usePixels = m_font.pixelSize() > 0;
    obj.insert(QStringLiteral("UsePixelSize"), usePixels);
    if (usePixels)
        obj.insert(QStringLiteral("PixelSize"), m_font.pixelSize());
    else
        obj.insert(QStringLiteral("PointSize"), m_font.pointSizeF());
    obj.insert(QStringLiteral("Weight"), m_font.weight());
    obj.insert(HLConfigKeys::style(), fontStyleName(m_font.style()));
    obj.insert(QStringLiteral("StyleName"), m_font.styleName());
    obj.insert(QStringLiteral("Overline"), m_font.overline());
    obj.insert(QStringLiteral("Underline"), m_font.underline());
    obj.insert(QStringLiteral("StrikeOut"), m_font.strikeOut());
}

// HLConfigBrush

HLConfigBrush::HLConfigBrush(const HLConfigBrush &other) : HLStoredObject(nullptr), m_color(other.m_color)
{
    // Signal connections are not copied with an object, so the copy has to connect its own colour;
    // without this, changes to the copied brush's colour would go unnoticed.
    connect(&m_color, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLConfigBrush::HLConfigBrush(const HLConfigColor &color, QObject *parent) : HLStoredObject(parent), m_color(color)
{
    connect(&m_color, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

// Delegates to the colour constructor, which also makes the modified connection, so it is made
// exactly once.
HLConfigBrush::HLConfigBrush(QObject *parent) : HLConfigBrush(HLConfigColor(Qt::white), parent) {}

HLConfigBrush &HLConfigBrush::operator=(const HLConfigBrush &other)
{
    // The colour's own assignment does the comparison and the marking, and the connection made in
    // the constructor carries a change on to the brush.
    m_color = other.m_color;
    return *this;
}

void HLConfigBrush::protLoad(const QJsonObject &obj, AcqError &err)
{
    // The colour reads from the brush's own JSON object, not from a nested one, so its key sits
    // directly among the brush's keys; protSave matches this.
    m_color.load(obj, err);
}

void HLConfigBrush::protSave(QJsonObject &obj)
{
    m_color.save(obj);
}

// HLConfigCellPosition

HLConfigCellPosition::HLConfigCellPosition(const HLConfigCellPosition &other)
    : HLStoredObject(nullptr), m_row(other.m_row), m_column(other.m_column), m_rowSpan(other.m_rowSpan),
      m_columnSpan(other.m_columnSpan)
{
}

HLConfigCellPosition::HLConfigCellPosition(int row, int column, int rowSpan, int columnSpan, QObject *parent)
    : HLStoredObject(parent), m_row(std::max(0, row)), m_column(std::max(0, column)), m_rowSpan(std::max(0, rowSpan)),
      m_columnSpan(std::max(0, columnSpan))
{
}

// Each field that differs calls setModified by itself, so an assignment that changes row and
// column marks the cell twice, the first time with the old column still in place.
HLConfigCellPosition &HLConfigCellPosition::operator=(const HLConfigCellPosition &other)
{
    setRow(other.m_row);
    setColumn(other.m_column);
    setRowSpan(other.m_rowSpan);
    setColumnSpan(other.m_columnSpan);
    return *this;
}

bool HLConfigCellPosition::operator==(const HLConfigCellPosition &other) const
{
    return m_row == other.m_row && m_column == other.m_column && m_rowSpan == other.m_rowSpan &&
           m_columnSpan == other.m_columnSpan;
}

void HLConfigCellPosition::setField(int &field, int value)
{
    // Clamping comes before the comparison, so setting -3 on a field that already holds 0 is no
    // change.
    value = std::max(0, value);
    if (field == value)
        return;
    field = value;
    setModified();
}

void HLConfigCellPosition::setRow(int row)
{
    setField(m_row, row);
}

void HLConfigCellPosition::setColumn(int column)
{
    setField(m_column, column);
}

void HLConfigCellPosition::setRowSpan(int span)
{
    setField(m_rowSpan, span);
}

void HLConfigCellPosition::setColumnSpan(int span)
{
    setField(m_columnSpan, span);
}

void HLConfigCellPosition::protLoad(const QJsonObject &obj, AcqError &)
{
    m_row = std::max(0, obj.value(QStringLiteral("Row")).toInt(0));
    m_column = std::max(0, obj.value(QStringLiteral("Col")).toInt(0));
    // A missing span means one cell, but a stored 0 is kept because it has a meaning of its own;
    // negative spans become 0 as well.
    m_rowSpan = std::max(0, obj.value(QStringLiteral("RowSpan")).toInt(1));
    m_columnSpan = std::max(0, obj.value(QStringLiteral("ColSpan")).toInt(1));
}

void HLConfigCellPosition::protSave(QJsonObject &obj)
{
    obj.insert(QStringLiteral("Row"), m_row);
    obj.insert(QStringLiteral("Col"), m_column);
    obj.insert(QStringLiteral("RowSpan"), m_rowSpan);
    obj.insert(QStringLiteral("ColSpan"), m_columnSpan);
}

// HLConfigPenParams

HLConfigPenParams::HLConfigPenParams(const HLConfigPenParams &other)
    : HLStoredObject(nullptr), m_color(other.m_color), m_style(other.m_style), m_width(other.m_width)
{
    // The copy shares the line style object by address but has its own colour member, which needs
    // its own connection.
    connect(&m_color, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

// Keeps the address of the style, not a copy, so the style passed in must outlive the pen; a
// temporary would leave a dangling pointer.
HLConfigPenParams::HLConfigPenParams(const HLConfigColor &color, const HLConfigLineStyle &style, double width)
    : HLStoredObject(nullptr), m_color(color), m_style(&style), m_width(width)
{
    connect(&m_color, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLConfigPenParams &HLConfigPenParams::operator=(const HLConfigPenParams &other)
{
    // The three setters compare separately, so an assignment marks the pen once for each part that
    // differs and not at all when the pens are equal.
    setColor(other.m_color);
    setLineStyle(*other.m_style);
    setLineWidth(other.m_width);
    return *this;
}

bool HLConfigPenParams::operator==(const HLConfigPenParams &other) const
{
    return m_color == other.m_color && *m_style == *other.m_style && hlConfigAppearSameDouble(m_width, other.m_width);
}

QPen HLConfigPenParams::qtPen() const
{
    // The square cap extends a line by half its width at both ends, and the bevel join cuts
    // corners flat.
    return QPen(QBrush(m_color.color(), Qt::SolidPattern), m_width, m_style->qtPenStyle(), Qt::SquareCap,
                Qt::BevelJoin);
}

void HLConfigPenParams::setColor(const HLConfigColor &color)
{
    // There is no setModified here because the colour member marks itself on a real change and its
    // connection informs the pen.
    m_color.setColor(color.color());
}

void HLConfigPenParams::setLineStyle(const HLConfigLineStyle &style)
{
    // Styles are compared by value, although the address is what gets stored.
    if (*m_style == style)
        return;
    m_style = &style;
    setModified();
}

void HLConfigPenParams::setLineWidth(double width)
{
    if (hlConfigAppearSameDouble(width, m_width))
        return;
    m_width = width;
    setModified();
}

void HLConfigPenParams::protLoad(const QJsonObject &obj, AcqError &err)
{
    m_color.load(obj, err);
    // A missing style keeps the owner's default (a dotted grid pen stays dotted); unknown text gives solid.
    if (obj.contains(QStringLiteral("LineStyle")))
        m_style = &HLConfigLineStyles::fromJson(obj.value(QStringLiteral("LineStyle")));
    // Unlike colour and style, a missing width does not keep the present value but becomes 1.0.
    m_width = obj.value(QStringLiteral("LineWidth")).toDouble(1.0);
}

void HLConfigPenParams::protSave(QJsonObject &obj)
{
    m_color.save(obj);
    obj.insert(QStringLiteral("LineStyle"), enumValueToJson(*m_style));
    obj.insert(QStringLiteral("LineWidth"), m_width);
}
