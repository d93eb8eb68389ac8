/*
 * Implements the configuration objects for colours, pens, backgrounds, borders, texts and
 * alignment. Constructors set defaults and hook the members up so that their changes count as
 * changes of the owner; setters then change a member, and loadConfig() and saveConfig() move the
 * state to and from a JSON object under matching keys. Some members are stored as children under
 * their own key, others write straight into the owner's object. Several classes also turn their
 * state into a style sheet fragment.
 */
#include "hl/dataview/model/hlconfigappearobjects.h"

#include "hl/config/hlconfigkeys.h"
#include "hl/config/values/hlconfigenumvalues.h"

#include <QJsonValue>

using HLConfigAppear::setField;

namespace {
// "Radius" is stored as {"Value": radius}; anything else reads as the default.
QJsonValue radiusValue(const QJsonObject &json)
{
    return json.value(HLConfigKeys::radius()).toObject().value(QStringLiteral("Value"));
}
} // namespace

// HLConfigColorGradient

HLConfigColorGradient::HLConfigColorGradient(HLConfig *root, const HLConfigColor &start, const HLConfigColor &end,
                                             QObject *parent)
    : HLConfigObject(root, parent), m_start(start), m_end(end)
{
    // Done in the constructor body, when both colours already hold their initial values. Without
    // this hook a changed colour would not mark the gradient as modified, because the colour
    // setters do not call setModified() themselves.
    HLConfigAppear::forwarded(&m_start, this);
    HLConfigAppear::forwarded(&m_end, this);
}

void HLConfigColorGradient::loadConfig(const QJsonObject &json, AcqError &err)
{
    // Start and end are separate children, so the keys here must be the same as those in
    // saveConfig().
    loadChild(json, m_start, HLConfigKeys::start(), err);
    loadChild(json, m_end, HLConfigKeys::end(), err);
}

void HLConfigColorGradient::saveConfig(QJsonObject &json)
{
    saveChild(json, m_start, HLConfigKeys::start());
    saveChild(json, m_end, HLConfigKeys::end());
}

// HLConfigPen

HLConfigPen::HLConfigPen(HLConfig *root, const HLConfigPenParams &params, QObject *parent)
    : HLConfigObject(root, parent), m_params(params)
{
    // params() hands out a mutable reference, so edits can bypass this class; the hook is what
    // lets them reach the pen as a modification.
    HLConfigAppear::forwarded(&m_params, this);
}

HLConfigPen::HLConfigPen(HLConfig *root, QObject *parent) : HLConfigPen(root, HLConfigPenParams(), parent) {}

void HLConfigPen::loadConfig(const QJsonObject &json, AcqError &err)
{
    // The parameters read from the pen's own object, with no key in between. Wrapping them in a
    // child would change the stored layout.
    m_params.load(json, err);
}

void HLConfigPen::saveConfig(QJsonObject &json)
{
    m_params.save(json);
}

// HLConfigBackground

HLConfigBackground::HLConfigBackground(HLConfig *root, const HLConfigBrush &brush, QObject *parent)
    : HLConfigObject(root, parent), m_brush(brush)
{
    HLConfigAppear::forwarded(&m_brush, this);
}

HLConfigBackground::HLConfigBackground(HLConfig *root, QObject *parent)
    : HLConfigBackground(root, HLConfigBrush(), parent)
{
}

void HLConfigBackground::setBgColor(const HLConfigBrush &brush)
{
    // Replaces the whole brush, not just its colour. No comparison with the old brush is made at
    // this level.
    m_brush = brush;
}

void HLConfigBackground::loadConfig(const QJsonObject &json, AcqError &err)
{
    loadChild(json, m_brush, HLConfigKeys::brush(), err);
}

void HLConfigBackground::saveConfig(QJsonObject &json)
{
    saveChild(json, m_brush, HLConfigKeys::brush());
}

QString HLConfigBackground::styleSheet() const
{
    // Only the brush's colour goes into the fragment. With a colour name of "#ff0000" the result
    // is "background-color: #ff0000;".
    return QStringLiteral("background-color: %1;").arg(m_brush.color().colorName());
}

// HLConfigOptionalBackground

HLConfigOptionalBackground::HLConfigOptionalBackground(HLConfig *root, const HLConfigBrush &brush, bool enabled,
                                                       QObject *parent)
    : HLConfigBackground(root, brush, parent), m_defaultEnabled(enabled), m_enabled(enabled)
{
}

HLConfigOptionalBackground::HLConfigOptionalBackground(HLConfig *root, bool enabled, QObject *parent)
    : HLConfigOptionalBackground(root, HLConfigBrush(), enabled, parent)
{
}

void HLConfigOptionalBackground::setEnabled(bool enabled)
{
    setField(this, m_enabled, enabled);
}

void HLConfigOptionalBackground::loadConfig(const QJsonObject &json, AcqError &err)
{
    // The base reads the brush from the same JSON object, so the brush and the enabled flag are
    // stored side by side.
    HLConfigBackground::loadConfig(json, err);
    // A missing or non-boolean entry gives the value passed to the constructor, not the current
    // one, so a reload also undoes an earlier setEnabled(). The field is written directly, so this
    // line does not mark the object as modified.
    m_enabled = json.value(HLConfigKeys::enabled()).toBool(m_defaultEnabled);
}

void HLConfigOptionalBackground::saveConfig(QJsonObject &json)
{
    HLConfigBackground::saveConfig(json);
    json.insert(HLConfigKeys::enabled(), m_enabled);
}

QString HLConfigOptionalBackground::styleSheet() const
{
    // When disabled, the empty string adds no background rule at all, which differs from setting a
    // transparent colour. The brush itself is kept and returns when the flag is set again.
    return m_enabled ? HLConfigBackground::styleSheet() : QString();
}

// HLConfigWidgetBorder

HLConfigWidgetBorder::HLConfigWidgetBorder(HLConfig *root, bool visible, QObject *parent)
    : HLConfigObject(root, parent), m_defaultVisible(visible), m_visible(visible), m_color(QColor(Qt::gray)),
      m_style(&HLConfigWidgetBorderStyles::solid())
{
    HLConfigAppear::forwarded(&m_color, this);
}

void HLConfigWidgetBorder::setVisible(bool visible)
{
    setField(this, m_visible, visible);
}

void HLConfigWidgetBorder::setCustomAppearance(bool custom)
{
    setField(this, m_custom, custom);
}

void HLConfigWidgetBorder::setColor(const HLConfigColor &color)
{
    // Passes only the colour value to the member. The hook from the constructor reports the
    // change, so setModified() is not called here.
    m_color.setColor(color.color());
}

void HLConfigWidgetBorder::setStyle(const HLConfigWidgetBorderStyle &style)
{
    // Compares ids through the overloaded operator, not addresses, so setting the same style again
    // changes nothing.
    if (*m_style == style)
        return;
    // Keeps the address of the argument, so it must be one of the static values from
    // HLConfigWidgetBorderStyles. A temporary would leave m_style dangling.
    m_style = &style;
    setModified();
}

void HLConfigWidgetBorder::setWidth(int width)
{
    setField(this, m_width, width);
}

void HLConfigWidgetBorder::setRadius(int radius)
{
    setField(this, m_radius, radius);
}

// The error parameter is unnamed because nothing is reported here: an unusable entry simply falls
// back to a default.
void HLConfigWidgetBorder::loadConfig(const QJsonObject &json, AcqError &)
{
    // Visibility falls back to the constructor's value, while the lines below use fixed defaults.
    // Those repeat the initial values of a new border (not custom, gray, solid, width 1, radius 3)
    // and must be changed together with them.
    m_visible = json.value(HLConfigKeys::isVisible()).toBool(m_defaultVisible);
    m_custom = json.value(HLConfigKeys::custom()).toBool(false);
    m_color.setColor(HLConfigColor::fromJsonValue(json.value(HLConfigKeys::color()), Qt::gray));
    m_style = &HLConfigWidgetBorderStyles::fromJson(json.value(HLConfigKeys::style()));
    // toInt() returns the default for a number that is not whole, so a stored width of 2.5 loads
    // as 1.
    m_width = json.value(HLConfigKeys::width()).toInt(1);
    m_radius = radiusValue(json).toInt(3);
}

void HLConfigWidgetBorder::saveConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::isVisible(), m_visible);
    json.insert(HLConfigKeys::custom(), m_custom);
    json.insert(HLConfigKeys::color(), HLConfigColor::toJsonValue(m_color.color()));
    json.insert(HLConfigKeys::style(), enumValueToJson(*m_style));
    json.insert(HLConfigKeys::width(), m_width);
    // The radius is wrapped in an object of its own because radiusValue() looks for it one level
    // down. A plain number here would be read back as the default.
    json.insert(HLConfigKeys::radius(), QJsonObject{{HLConfigKeys::value(), m_radius}});
}

QString HLConfigWidgetBorder::styleSheet() const
{
    // Visibility is tested first, so a hidden border gives "border: none;" even when a custom look
    // is set.
    if (!m_visible)
        return QStringLiteral("border: none;");
    // A visible border without a custom look returns no rule, which leaves the widget's usual
    // border in place. The stored colour, style, width and radius are ignored but kept.
    if (!m_custom)
        return QString();
    // With width 1, the solid style, radius 3 and a colour name of "#808080" this gives "border:
    // 1px solid #808080; border-radius: 3;". The two strings go in through one arg() call, which
    // fills %2 and %3 in a single pass, so a percent sign in the first could not be taken for a
    // marker.
    return QStringLiteral("border: %1px %2 %3; border-radius: %4;")
        .arg(m_width)
        .arg(m_style->cssName(), m_color.colorName())
        .arg(m_radius);
}

// HLConfigCustomBorder

HLConfigCustomBorder::HLConfigCustomBorder(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent), m_pen(new HLConfigPen(root, this))
{
    // The pen was created with this object as parent, so Qt deletes it along with the border.
    HLConfigAppear::forwarded(m_pen, this);
}

void HLConfigCustomBorder::setRadius(double radius)
{
    // Doubles are compared by a helper instead of through setField(), which the other simple
    // setters use.
    if (hlConfigAppearSameDouble(radius, m_radius))
        return;
    m_radius = radius;
    setModified();
}

void HLConfigCustomBorder::loadConfig(const QJsonObject &json, AcqError &err)
{
    loadChild(json, m_pen, HLConfigKeys::pen(), err);
    // Read as a double with 0 as default. A stored 2.5 stays 2.5 here, whereas
    // HLConfigWidgetBorder would load it as its default of 3.
    m_radius = radiusValue(json).toDouble(0);
}

void HLConfigCustomBorder::saveConfig(QJsonObject &json)
{
    saveChild(json, m_pen, HLConfigKeys::pen());
    json.insert(HLConfigKeys::radius(), QJsonObject{{HLConfigKeys::value(), m_radius}});
}

// HLConfigTextStyle

HLConfigTextStyle::HLConfigTextStyle(HLConfig *root, const HLConfigColor &color, QObject *parent)
    : HLConfigObject(root, parent), m_color(color)
{
    connectMembers();
}

HLConfigTextStyle::HLConfigTextStyle(HLConfig *root, double pointSize, const HLConfigColor &color, QObject *parent)
    : HLConfigObject(root, parent), m_font(pointSize), m_color(color)
{
    connectMembers();
}

// Delegates to the colour constructor, which already calls connectMembers(); calling it here as
// well would hook the members twice.
HLConfigTextStyle::HLConfigTextStyle(HLConfig *root, QObject *parent)
    : HLConfigTextStyle(root, HLConfigColor(Qt::black), parent)
{
}

HLConfigTextStyle::HLConfigTextStyle(HLConfig *root, HLConfigFont::Hints hints, double pointSize,
                                     const HLConfigColor &color, QObject *parent)
    : HLConfigObject(root, parent), m_font(hints, pointSize), m_color(color)
{
    connectMembers();
}

// Shared by the three constructors that do not delegate. A member added later that can change by
// itself needs a line here.
void HLConfigTextStyle::connectMembers()
{
    HLConfigAppear::forwarded(&m_font, this);
    HLConfigAppear::forwarded(&m_color, this);
}

void HLConfigTextStyle::setFont(const HLConfigFont &font)
{
    m_font.setQtFont(font.qtFont());
}

void HLConfigTextStyle::setColor(const HLConfigColor &color)
{
    m_color.setColor(color.color());
}

void HLConfigTextStyle::loadConfig(const QJsonObject &json, AcqError &err)
{
    // Without "Font" the style keeps its own default font (a 24-point indication text stays 24 points).
    if (json.contains(HLConfigKeys::font()))
        loadChild(json, m_font, HLConfigKeys::font(), err);
    // The colour reads from the style's own object, not from a child, and does so whether or not a
    // font was present.
    m_color.load(json, err);
}

void HLConfigTextStyle::saveConfig(QJsonObject &json)
{
    // The font is written unconditionally, so once saved, a style no longer depends on its
    // built-in default font.
    saveChild(json, m_font, HLConfigKeys::font());
    m_color.save(json);
}

QString HLConfigTextStyle::styleSheet() const
{
    // The space after the semicolon separates the colour rule from the font rules appended to it.
    return QStringLiteral("color: %1; ").arg(m_color.colorName()) + m_font.styleSheet();
}

// HLConfigOptionalTextAppear

HLConfigOptionalTextAppear::HLConfigOptionalTextAppear(HLConfig *root, bool visible, HLConfigFont::Hints hints,
                                                       double pointSize, const HLConfigColor &color, QObject *parent)
    : HLConfigObject(root, parent), m_defaultVisible(visible), m_visible(visible),
      m_textStyle(new HLConfigTextStyle(root, hints, pointSize, color, this))
{
    HLConfigAppear::forwarded(m_textStyle, this);
}

void HLConfigOptionalTextAppear::setVisible(bool visible)
{
    setField(this, m_visible, visible);
}

void HLConfigOptionalTextAppear::loadConfig(const QJsonObject &json, AcqError &err)
{
    m_visible = json.value(HLConfigKeys::isVisible()).toBool(m_defaultVisible);
    // The style reads from the same object as the visibility flag, so the flag, font and colour
    // sit on one level. Their keys must therefore not collide.
    m_textStyle->load(json, err);
}

void HLConfigOptionalTextAppear::saveConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::isVisible(), m_visible);
    m_textStyle->save(json);
}

// HLConfigTitle

HLConfigTitle::HLConfigTitle(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent), m_text(new HLConfigTextValue(root, QString(), this))
{
    HLConfigAppear::forwarded(m_text, this);
}

void HLConfigTitle::loadConfig(const QJsonObject &json, AcqError &err)
{
    // The text takes over the title's whole object; the title adds no key of its own.
    m_text->load(json, err);
}

void HLConfigTitle::saveConfig(QJsonObject &json)
{
    m_text->save(json);
}

// HLConfigAlignment

HLConfigAlignment::HLConfigAlignment(HLConfig *root, const HLConfigHorizontalAlignment &horizontal,
                                     const HLConfigVerticalAlignment &vertical, QObject *parent)
    : HLConfigObject(root, parent), m_horizontal(&horizontal), m_vertical(&vertical)
{
}

// Left and top match the fallbacks used in loadConfig().
HLConfigAlignment::HLConfigAlignment(HLConfig *root, QObject *parent)
    : HLConfigAlignment(root, HLConfigHorizontalAlignments::left(), HLConfigVerticalAlignments::top(), parent)
{
}

void HLConfigAlignment::setHorizontal(const HLConfigHorizontalAlignment &value)
{
    if (*m_horizontal == value)
        return;
    // Stores the address, so the argument has to be one of the static alignment values.
    m_horizontal = &value;
    setModified();
}

void HLConfigAlignment::setVertical(const HLConfigVerticalAlignment &value)
{
    if (*m_vertical == value)
        return;
    m_vertical = &value;
    setModified();
}

void HLConfigAlignment::loadConfig(const QJsonObject &json, AcqError &)
{
    // No fallback is passed, so left applies here and top below, whatever alignment the
    // constructor was given. The fields are set directly, without the setters' comparison and
    // modified mark.
    m_horizontal = &HLConfigHorizontalAlignments::fromJson(json.value(QStringLiteral("Horizontal")));
    m_vertical = &HLConfigVerticalAlignments::fromJson(json.value(QStringLiteral("Vertical")));
}

void HLConfigAlignment::saveConfig(QJsonObject &json)
{
    json.insert(QStringLiteral("Horizontal"), enumValueToJson(*m_horizontal));
    json.insert(QStringLiteral("Vertical"), enumValueToJson(*m_vertical));
}
