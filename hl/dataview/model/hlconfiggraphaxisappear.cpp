/*
 * Stores the look of a graph axis as nested JSON objects and supplies the defaults for what is
 * absent. HLConfigGraphAxisAppear hands each of its parts a child object, and the parts read their
 * own members from it. Loading writes the plain fields directly, while the setters go through the
 * shared helpers setField, setEnum and setDouble. A missing member is not treated alike
 * everywhere: some fields return to their default, while an absent nested object leaves the fields
 * it covers as they are.
 */
#include "hl/dataview/model/hlconfiggraphaxisappear.h"

#include "hl/config/values/hlconfigenumvalues.h"
#include "hl/dataview/model/hlconfiggraphappearstore.h"

#include <QJsonValue>

HLConfigGraphAxisTickLabelSide::HLConfigGraphAxisTickLabelSide(const char *id, const char *name, int qcpSide)
    : HLConfigAppearEnumValue("HLConfigGraphAxisTickLabelSides", id, name), m_side(qcpSide)
{
}

// Each value is a function-local static, made at the first call and kept until the program ends,
// so its address can be stored. The numbers 1 and 0 are QCPAxis::lsOutside and QCPAxis::lsInside.
// QT_TRANSLATE_NOOP only marks the text for translation and passes it on untranslated.
HL_GRAPH_VALUE(HLConfigGraphAxisTickLabelSides, HLConfigGraphAxisTickLabelSide, outside, "axis_side_out",
               QT_TRANSLATE_NOOP("HLConfigGraphAxisTickLabelSides", "Outside"), 1)
HL_GRAPH_VALUE(HLConfigGraphAxisTickLabelSides, HLConfigGraphAxisTickLabelSide, inside, "axis_side_in",
               QT_TRANSLATE_NOOP("HLConfigGraphAxisTickLabelSides", "Inside"), 0)

QList<const HLConfigGraphAxisTickLabelSide *> HLConfigGraphAxisTickLabelSides::all()
{
    // This is the list that fromJson() searches, so a new side has to be added here as well before
    // it can be loaded.
    static const QList<const HLConfigGraphAxisTickLabelSide *> list{&outside(), &inside()};
    return list;
}

const HLConfigGraphAxisTickLabelSide &HLConfigGraphAxisTickLabelSides::fromJson(
    const QJsonValue &value, const HLConfigGraphAxisTickLabelSide &def)
{
    return enumValueFromJson(value, def, all());
}

// HLConfigGraphAxisBaseLineAppear

HLConfigGraphAxisBaseLineAppear::HLConfigGraphAxisBaseLineAppear(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent),
      m_line(forwarded(new HLConfigGraphLineAppear(root, false, HLConfigGraphLineEndingStyles::lineArrow(), this), this))
{
}

void HLConfigGraphAxisBaseLineAppear::loadConfig(const QJsonObject &json, AcqError &err)
{
    // The line sits one level deeper than the other parts: the axis stores this object under
    // "BaseLine", and the line is a child within that.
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

void HLConfigGraphAxisGridAppear::loadConfig(const QJsonObject &json, AcqError &err)
{
    // Without the key the grid becomes visible again, whatever it was before the load.
    m_visible = json.value(keyVisible()).toBool(true);
    loadChild(json, m_pen, keyPen(), err);
    const QJsonObject sub = child(json, "Subgrid");
    // An absent or empty "Subgrid" leaves the flag and the pen untouched. One that holds only a
    // pen switches the subgrid off, because the missing flag then reads as false.
    if (!sub.isEmpty()) {
        m_subVisible = sub.value(keyVisible()).toBool(false);
        loadChild(sub, m_subPen, keyPen(), err);
    }
    const QJsonObject zero = child(json, "ZeroLine");
    if (!zero.isEmpty())
        loadChild(zero, m_zeroPen, keyPen(), err);
}

void HLConfigGraphAxisGridAppear::saveConfig(QJsonObject &json)
{
    json.insert(keyVisible(), m_visible);
    saveChild(json, m_pen, keyPen());
    // The flag is written even when it is false, so a saved "Subgrid" is not empty and
    // loadConfig() restores a switched-off subgrid too.
    writeNested(json, "Subgrid", [this](QJsonObject &sub) {
        sub.insert(keyVisible(), m_subVisible);
        saveChild(sub, m_subPen, keyPen());
    });
    // The zero line has a pen but no visibility flag of its own.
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
    // m_side is a pointer, so the side passed in must outlive this object; the values of
    // HLConfigGraphAxisTickLabelSides do.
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
    // Taking the address is sound because fromJson() returns a reference to a static value or to
    // its default, which is outside() here.
    m_side = &HLConfigGraphAxisTickLabelSides::fromJson(json.value(HLConfigKeys::side()));
    // The text style shares this object instead of having a child of its own, so its keys lie
    // beside the visibility, side and rotation. A key added here must not clash with one of the
    // text style.
    m_text->load(json, err);
}

void HLConfigGraphAxisTickLabelAppear::saveConfig(QJsonObject &json)
{
    json.insert(keyVisible(), m_visible);
    json.insert(HLConfigKeys::side(), enumValueToJson(*m_side));
    json.insert(HLConfigKeys::rotation(), m_rotation);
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

void HLConfigGraphAxisTickAppear::loadConfig(const QJsonObject &json, AcqError &)
{
    m_visible = json.value(keyVisible()).toBool(true);
    const QJsonObject length = child(json, "Length");
    // Without "Length" both lengths stay as they are. With it, a missing or non-integer member
    // falls back to the constructor's default, not to the current value: ticks built with 5 and 0
    // and since set to 8 and 2 become 5 and 3 when only an outer length of 3 is stored.
    if (!length.isEmpty()) {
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

void HLConfigGraphAxisAppear::loadConfig(const QJsonObject &json, AcqError &err)
{
    loadChild(json, m_baseLine, QStringLiteral("BaseLine"), err);
    loadChild(json, m_grid, QStringLiteral("Grid"), err);
    loadChild(json, m_tickLabels, QStringLiteral("TickLabel"), err);
    // Ticks and subticks are of one class and differ only in their key and in the default inner
    // length, 5 against 2, which each keeps for its own loading.
    loadChild(json, m_ticks, QStringLiteral("Ticks"), err);
    loadChild(json, m_subticks, QStringLiteral("Subticks"), err);
}

void HLConfigGraphAxisAppear::saveConfig(QJsonObject &json)
{
    // These keys are literals repeated from loadConfig() and have to stay equal to them.
    saveChild(json, m_baseLine, QStringLiteral("BaseLine"));
    saveChild(json, m_grid, QStringLiteral("Grid"));
    saveChild(json, m_tickLabels, QStringLiteral("TickLabel"));
    saveChild(json, m_ticks, QStringLiteral("Ticks"));
    saveChild(json, m_subticks, QStringLiteral("Subticks"));
}
