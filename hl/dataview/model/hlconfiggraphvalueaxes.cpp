/*
 * Models the value axes of a graph and stores them as JSON. The list owns its axes, hands out
 * their ids and announces each insertion, removal and move by signal. A reference to an axis
 * listens to those signals: it binds when an axis with its id appears and falls back to waiting
 * when that axis is removed. Since only the id is saved, references and axes can be loaded in
 * either order. Setters mark the configuration modified on a real change, while loading writes the
 * fields directly.
 */
#include "hl/dataview/model/hlconfiggraphvalueaxes.h"

#include "hl/config/hlconfig.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/values/hlconfigdatadisplayformatreal.h"
#include "hl/config/values/hlconfigenumvalues.h"
#include "hl/config/values/hlconfigrealvalueformattypes.h"
#include "hl/dataview/model/hlconfiggraphappear.h"

#include <QJsonArray>

HLConfigGraphValueAxisPosition::HLConfigGraphValueAxisPosition(const char *id, const char *name)
    : HLConfigAppearEnumValue("HLConfigGraphValueAxisPositions", id, name)
{
}

// The function-local static is built on the first call and lives until the program ends, so axes
// can keep its address in m_position.
const HLConfigGraphValueAxisPosition &HLConfigGraphValueAxisPositions::left()
{
    // QT_TRANSLATE_NOOP only marks the text for the translation tools; the string stored here is
    // the untranslated source text.
    static const HLConfigGraphValueAxisPosition v("left", QT_TRANSLATE_NOOP("HLConfigGraphValueAxisPositions", "Left"));
    return v;
}

const HLConfigGraphValueAxisPosition &HLConfigGraphValueAxisPositions::right()
{
    static const HLConfigGraphValueAxisPosition v("right",
                                                  QT_TRANSLATE_NOOP("HLConfigGraphValueAxisPositions", "Right"));
    return v;
}

// fromJson hands this list to enumValueFromJson as its candidates, so a new position has to be
// added here as well as given its own accessor.
QList<const HLConfigGraphValueAxisPosition *> HLConfigGraphValueAxisPositions::all()
{
    static const QList<const HLConfigGraphValueAxisPosition *> list{&left(), &right()};
    return list;
}

const HLConfigGraphValueAxisPosition &HLConfigGraphValueAxisPositions::fromJson(
    const QJsonValue &value, const HLConfigGraphValueAxisPosition &def)
{
    return enumValueFromJson(value, def, all());
}

// HLConfigGraphTitle

HLConfigGraphTitle::HLConfigGraphTitle(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent), m_text(new HLConfigTextValue(root, QString(), this))
{
    HLConfigAppear::forwarded(m_text, this);
}

void HLConfigGraphTitle::loadConfig(const QJsonObject &json, AcqError &err)
{
    // The text reads from the title's own object, not from a nested one, so its key sits beside
    // whatever else shares that object.
    m_text->load(json, err);
}

void HLConfigGraphTitle::saveConfig(QJsonObject &json)
{
    m_text->save(json);
}

// HLConfigGraphAxisScale

HLConfigGraphAxisScale::HLConfigGraphAxisScale(HLConfig *root, double min, double max, bool autoscale)
    : HLConfigObject(root), m_min(min), m_max(max), m_autoscale(autoscale)
{
}

// Takes over the root but no parent; whoever holds the copy has to parent it, as the value axis
// constructor does.
HLConfigGraphAxisScale::HLConfigGraphAxisScale(const HLConfigGraphAxisScale &other)
    : HLConfigObject(other.root()), m_min(other.m_min), m_max(other.m_max), m_autoscale(other.m_autoscale)
{
}

// A QObject base cannot be assigned, so the target keeps its own root and parent.
HLConfigGraphAxisScale &HLConfigGraphAxisScale::operator=(const HLConfigGraphAxisScale &other)
{
    m_min = other.m_min;
    m_max = other.m_max;
    m_autoscale = other.m_autoscale;
    return *this;
}

void HLConfigGraphAxisScale::setScaleMin(double min)
{
    // A value that counts as the same returns early, so writing back an unchanged number does not
    // mark the configuration modified.
    if (hlConfigAppearSameDouble(min, m_min))
        return;
    m_min = min;
    setModified();
}

void HLConfigGraphAxisScale::setScaleMax(double max)
{
    if (hlConfigAppearSameDouble(max, m_max))
        return;
    m_max = max;
    setModified();
}

void HLConfigGraphAxisScale::setAutoscale(bool autoscale)
{
    if (autoscale == m_autoscale)
        return;
    m_autoscale = autoscale;
    setModified();
}

void HLConfigGraphAxisScale::loadConfig(const QJsonObject &json, AcqError &)
{
    // The current value is the fallback for a key of the wrong type too. A fresh scale of -10 to
    // 10 loaded with only a maximum of 50 becomes -10 to 50; a minimum stored as the string "5"
    // leaves -10 in place.
    m_max = json.value(HLConfigKeys::maxValue()).toDouble(m_max);
    m_min = json.value(HLConfigKeys::minValue()).toDouble(m_min);
    m_autoscale = json.value(HLConfigKeys::autoscale()).toBool(m_autoscale);
}

void HLConfigGraphAxisScale::saveConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::maxValue(), m_max);
    json.insert(HLConfigKeys::minValue(), m_min);
    json.insert(HLConfigKeys::autoscale(), m_autoscale);
}

// HLConfigGraphValueAxis

HLConfigGraphValueAxis::HLConfigGraphValueAxis(HLConfig *root, int id, const HLConfigGraphAxisScale &scale)
    : HLConfigObject(root, root), m_id(id), m_scale(scale), m_position(&HLConfigGraphValueAxisPositions::left()),
      m_axisFormat(new HLConfigDataDisplayFormatReal(root, HLConfigRealValueFormatTypes::g(), 6, false, this)),
      m_graphFormat(new HLConfigChannelValueDisplayFormat(root, this)), m_appear(new HLConfigGraphAxisAppear(root, this))
{
    // m_scale is a member held by value and its copy constructor sets no parent. Members are
    // destroyed before the QObject base deletes its children, so the scale has left the child list
    // by then and is not deleted twice.
    m_scale.setParent(this);
    m_name = defaultName();
    HLConfigAppear::forwarded(m_axisFormat, this);
    HLConfigAppear::forwarded(m_graphFormat, this);
    HLConfigAppear::forwarded(m_appear, this);
}

HLConfigGraphValueAxis::HLConfigGraphValueAxis(HLConfig *root, int id)
    : HLConfigGraphValueAxis(root, id, HLConfigGraphAxisScale(root))
{
}

HLConfigGraphValueAxis::~HLConfigGraphValueAxis() = default;

QString HLConfigGraphValueAxis::defaultName() const
{
    // Ids count from 0 but names from 1: id 0 gives "Axis 1".
    return tr("Axis %1").arg(m_id + 1);
}

void HLConfigGraphValueAxis::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    // References bound to this axis pass the signal on as axisNameChanged. loadConfig sets m_name
    // without emitting it.
    emit nameChanged(m_name);
    setModified();
}

// Keeps the address of the argument, so pass one of the shared HLConfigGraphValueAxisPositions
// objects; a temporary would leave m_position dangling.
void HLConfigGraphValueAxis::setPosititionType(const HLConfigGraphValueAxisPosition &position)
{
    if (*m_position == position)
        return;
    m_position = &position;
    emit positionChanged();
    setModified();
}

void HLConfigGraphValueAxis::setCustomAppearEnabled(bool enabled)
{
    if (enabled == m_customAppear)
        return;
    m_customAppear = enabled;
    setModified();
}

void HLConfigGraphValueAxis::loadConfig(const QJsonObject &json, AcqError &err)
{
    loadChild(json, m_scale, HLConfigKeys::scale(), err);
    loadChild(json, m_axisFormat, QStringLiteral("AxisValuesDispFormat"), err);
    loadChild(json, m_graphFormat, QStringLiteral("GraphValuesDispFormat"), err);
    loadChild(json, m_appear, HLConfigKeys::appearance(), err);
    // A missing flag resets to false here, unlike the scale, whose missing keys keep their current
    // values.
    m_customAppear = json.value(HLConfigKeys::customAppearEn()).toBool(false);
    const QString name = json.value(HLConfigKeys::name()).toString();
    // An empty or missing name falls back to the one built from the id.
    m_name = name.isEmpty() ? defaultName() : name;
    m_position = &HLConfigGraphValueAxisPositions::fromJson(json.value(HLConfigKeys::position()));
}

void HLConfigGraphValueAxis::saveConfig(QJsonObject &json)
{
    saveChild(json, m_scale, HLConfigKeys::scale());
    saveChild(json, m_axisFormat, QStringLiteral("AxisValuesDispFormat"));
    saveChild(json, m_graphFormat, QStringLiteral("GraphValuesDispFormat"));
    saveChild(json, m_appear, HLConfigKeys::appearance());
    json.insert(HLConfigKeys::customAppearEn(), m_customAppear);
    json.insert(HLConfigKeys::name(), m_name);
    json.insert(HLConfigKeys::position(), enumValueToJson(*m_position));
}

// HLConfigGraphValueAxes

HLConfigGraphValueAxes::HLConfigGraphValueAxes(HLConfig *root, QObject *parent) : HLConfigObject(root, parent)
{
    // A new list starts with the axis of id 0. Nobody can be connected yet, so users of a fresh
    // list read its axes instead of waiting for axisAppend.
    insertNewAxis();
}

HLConfigGraphValueAxes::~HLConfigGraphValueAxes() = default;

// Turns a lasting id into the current position, which changes with inserts, removals and moves.
// The first match wins, and -1 means the list has no such axis.
int HLConfigGraphValueAxes::axisIndex(int id) const
{
    for (int i = 0; i < m_axes.size(); ++i) {
        if (m_axes.at(i)->id() == id)
            return i;
    }
    return -1;
}

HLConfigGraphValueAxis *HLConfigGraphValueAxes::axisById(int id) const
{
    return m_axes.value(axisIndex(id));
}

// Only ever raises the counter: with m_nextId at 2, reserving 5 makes the next new id 6, while
// reserving 1 changes nothing.
void HLConfigGraphValueAxes::reserveId(int id)
{
    if (id >= m_nextId)
        m_nextId = id + 1;
}

HLConfigGraphValueAxis *HLConfigGraphValueAxes::insertNewAxis(int position)
{
    // The id is used up even if the axis is removed later. After ids 0, 1 and 2, removing 2 still
    // gives the next axis 3, so an undo can bring 2 back without a clash.
    auto *axis = new HLConfigGraphValueAxis(root(), m_nextId++);
    insertAxis(axis, position);
    return axis;
}

void HLConfigGraphValueAxes::insertAxis(HLConfigGraphValueAxis *axis, int position)
{
    // Out-of-range positions append: with three axes, both -1 and 7 become 3. The signal then
    // carries the corrected position.
    if (position < 0 || position > m_axes.size())
        position = int(m_axes.size());
    // An axis put back by an undo is still held by m_removed. Both lists own their items, so it
    // has to leave one before it joins the other.
    m_removed.take(axis);
    m_axes.add(axis, position);
    emit axisAppend(axis, position);
}

void HLConfigGraphValueAxes::removeAxis(int index)
{
    if (index < 0 || index >= m_axes.size())
        return;
    // Kept until the list goes, so that an undo can put the same axis back after any number of events.
    HLConfigGraphValueAxis *axis = m_axes.take(index);
    m_removed.add(axis);
    emit axisRemoved(axis, index);
}

void HLConfigGraphValueAxes::moveAxis(HLConfigGraphValueAxis *axis, int to)
{
    // The old position is read before the move because axisMoved reports it; an axis outside the
    // list is ignored.
    const int from = m_axes.indexOf(axis);
    if (from < 0)
        return;
    m_axes.move(axis, to);
    emit axisMoved(axis, from, to);
}

void HLConfigGraphValueAxes::clear()
{
    // Walking backwards keeps the reported positions true at each step: three axes are announced
    // as 2, 1, 0.
    for (int i = int(m_axes.size()) - 1; i >= 0; --i) {
        HLConfigGraphValueAxis *axis = m_axes.take(i);
        emit axisRemoved(axis, i);
        axis->deleteLater();
    }
    // Numbering starts afresh, so after a load the counter depends on the loaded ids alone.
    m_nextId = 0;
}

void HLConfigGraphValueAxes::loadConfig(const QJsonObject &json, AcqError &err)
{
    // Bound references go back to waiting during this call and keep their ids, so the axisAppend
    // signals below can bind them to the new axes. A missing or empty list leaves no axes at all,
    // not the single one of a new list.
    clear();
    const QJsonArray list = json.value(HLConfigKeys::axesList()).toArray();
    for (const QJsonValue &v : list) {
        const QJsonObject obj = v.toObject();
        const int id = obj.value(QStringLiteral("id")).toInt(0);
        auto *axis = new HLConfigGraphValueAxis(root(), id);
        // Loaded before axisAppend goes out, so receivers see the stored name, scale and position.
        axis->load(obj.value(HLConfigKeys::config()).toObject(), err);
        m_axes.add(axis);
        // Keeps new ids above the loaded ones: ids 0 and 3 leave m_nextId at 4.
        if (id >= m_nextId)
            m_nextId = id + 1;
        emit axisAppend(axis, int(m_axes.size()) - 1);
    }
}

void HLConfigGraphValueAxes::saveConfig(QJsonObject &json)
{
    QJsonArray list;
    for (HLConfigGraphValueAxis *axis : m_axes.items()) {
        QJsonObject config;
        axis->save(config);
        list.append(QJsonObject{{QStringLiteral("id"), axis->id()}, {HLConfigKeys::config(), config}});
    }
    json.insert(HLConfigKeys::axesList(), list);
}

// HLConfigGraphValueAxisPtr

HLConfigGraphValueAxisPtr::HLConfigGraphValueAxisPtr(HLConfigGraphValueAxes *axes)
    : HLConfigObject(axes->root()), m_axes(axes)
{
    connect(axes, &HLConfigGraphValueAxes::axisAppend, this,
            [this](HLConfigGraphValueAxis *axis, int) { onAxisAppend(axis); });
    connect(axes, &HLConfigGraphValueAxes::axisRemoved, this,
            [this](HLConfigGraphValueAxis *axis, int) { onAxisRemoved(axis); });
}

void HLConfigGraphValueAxisPtr::setAxis(HLConfigGraphValueAxis *axis)
{
    if (axis == m_axis)
        return;
    // The old name connection has to go first, or renaming the former axis would still be reported
    // through this reference.
    if (m_axis) {
        disconnect(m_axis, &HLConfigGraphValueAxis::nameChanged, this, &HLConfigGraphValueAxisPtr::axisNameChanged);
        emit axisRemoved(m_axis);
    }
    m_axis = axis;
    if (axis) {
        m_id = axis->id();
        connect(axis, &HLConfigGraphValueAxis::nameChanged, this, &HLConfigGraphValueAxisPtr::axisNameChanged);
        emit axisAppend(axis);
    } else {
        m_id = -1;
    }
}

void HLConfigGraphValueAxisPtr::onAxisAppend(HLConfigGraphValueAxis *axis)
{
    // Binds only while unbound. With a stored id of 2 loaded before the axes, m_id stays 2 until
    // an axis with id 2 is announced here.
    if (!m_axis && axis && axis->id() == m_id)
        setAxis(axis);
}

// Drops the pointer but keeps the id, so the reference binds again when an undo or a load brings
// the axis back; setting a bound reference to null clears the id instead.
void HLConfigGraphValueAxisPtr::onAxisRemoved(HLConfigGraphValueAxis *axis)
{
    if (!axis || axis != m_axis)
        return;
    disconnect(m_axis, &HLConfigGraphValueAxis::nameChanged, this, &HLConfigGraphValueAxisPtr::axisNameChanged);
    m_id = axis->id();
    m_axis = nullptr;
    emit axisRemoved(nullptr);
}

void HLConfigGraphValueAxisPtr::release()
{
    if (!m_axis)
        return;
    disconnect(m_axis, &HLConfigGraphValueAxis::nameChanged, this, &HLConfigGraphValueAxisPtr::axisNameChanged);
    HLConfigGraphValueAxis *old = m_axis;
    m_axis = nullptr;
    m_id = -1;
    emit axisRemoved(old);
}

void HLConfigGraphValueAxisPtr::setAxisId(int id)
{
    // Releasing comes first because it resets m_id to -1 and because setAxis returns early for an
    // axis already bound. Setting the current id again therefore emits axisRemoved and then
    // axisAppend.
    release();
    m_id = id;
    if (HLConfigGraphValueAxis *axis = m_axes->axisById(id))
        setAxis(axis);
}

void HLConfigGraphValueAxisPtr::loadConfig(const QJsonObject &json, AcqError &)
{
    setAxisId(json.value(QStringLiteral("AxisID")).toInt(0));
}

void HLConfigGraphValueAxisPtr::saveConfig(QJsonObject &json)
{
    // The id is written even while the reference is waiting, so saving does not lose the link to
    // an absent axis.
    json.insert(QStringLiteral("AxisID"), m_id);
}
