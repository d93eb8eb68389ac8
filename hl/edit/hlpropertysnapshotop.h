#ifndef HLPROPERTYSNAPSHOTOP_H
#define HLPROPERTYSNAPSHOTOP_H

#include "hl/core/hlerrors.h"
#include "hl/edit/hleditproperty.h"
#include "hl/edit/hlsnapshotop.h"

#include <QJsonValue>

#include <functional>
#include <type_traits>
#include <utility>

// The snapshot edit of one declared property of an object found again from the document root (find; null: the
// object is gone, the error find recorded or else HLErrors::objectNotFound, nothing changes). Its stored form is the
// property's value alone, for objects whose own stored form holds lists of other edited objects (loading that would
// make the list items anew under their editors). Known to change nothing when the object has the value already. The
// description is the property's text with name (empty when the texts name no object), the value found and the new one.
// The focus key is page and object as given, the property's key as field. Whatever shows the edit after undo and redo
// is a finish tracker.
template <class Object, class T> class HLPropertySnapshotOp : public HLSnapshotOp
{
public:
    using Find = std::function<Object *(HLConfig *root, AcqError &err)>;

    // current: the object as found now; null (gone already) makes an edit that fails when it runs. object names
    // the edited object among its kind (a key) for the focus key and merging.
    HLPropertySnapshotOp(Object *(*find)(HLConfig *root), const Object *current,
                         const HLEditProperty<Object, T> &property, const T &value, const QString &page = QString(),
                         const QString &object = QString(), const QString &name = QString())
        : HLPropertySnapshotOp([find](HLConfig *root, AcqError &) { return find(root); }, current, property, value,
                               page, object, name)
    {}
    HLPropertySnapshotOp(Find find, const Object *current, const HLEditProperty<Object, T> &property, const T &value,
                         const QString &page = QString(), const QString &object = QString(),
                         const QString &name = QString())
        : HLSnapshotOp(Describe(), HLEditFocusKey{page, object, property.key()})
        , m_find(std::move(find))
        , m_property(&property)
        , m_value(value)
    {
        const T old = current ? property.get(*current) : T();
        setUnchanged(current && property.equal(old, value));
        setDescribe([this, old, name] { return m_property->text(name, old, m_value); });
    }

protected:
    // The new value.
    const T &value() const { return m_value; }

    void saveState(HLConfig *target, QJsonObject &state, AcqError &err) const override
    {
        if (const Object *object = find(target, err))
            state.insert(m_property->key(), toJson(m_property->get(*object)));
    }
    void loadState(HLConfig *target, const QJsonObject &state, AcqError &err) const override
    {
        if (Object *object = find(target, err))
            m_property->set(*object, fromJson(state.value(m_property->key())));
    }
    bool sameObject(const HLSnapshotOp &previous) const override
    {
        return static_cast<const HLPropertySnapshotOp &>(previous).m_property == m_property;
    }
    void apply(HLConfig *target, AcqError &err) override
    {
        if (Object *object = find(target, err))
            m_property->set(*object, m_value);
    }

    // The edited object found again, or null with the error kept in err.
    Object *find(HLConfig *target, AcqError &err) const
    {
        AcqError findErr = AcqError::success();
        Object *object = target ? m_find(target, findErr) : nullptr;
        if (!findErr.isSuccess())
            err.keepFirst(findErr);
        else if (!object)
            err.keepFirst(HLErrors::objectNotFound());
        return findErr.isSuccess() ? object : nullptr;
    }

private:
    // A pointer (a unit, a type of a registry) is kept as its address: the stored forms of an edit live in memory only.
    static QJsonValue toJson(const T &value)
    {
        if constexpr (std::is_pointer<T>::value)
            return QJsonValue(QString::number(quintptr(value), 16));
        else if constexpr (std::is_enum<T>::value)
            return QJsonValue(int(value));
        else
            return QJsonValue(value);
    }
    static T fromJson(const QJsonValue &json)
    {
        if constexpr (std::is_pointer<T>::value)
            return reinterpret_cast<T>(quintptr(json.toString().toULongLong(nullptr, 16)));
        else if constexpr (std::is_enum<T>::value)
            return T(json.toInt());
        else if constexpr (std::is_same<T, bool>::value)
            return json.toBool();
        else if constexpr (std::is_same<T, QJsonObject>::value)
            return json.toObject();
        else if constexpr (std::is_integral<T>::value)
            return T(json.toInt());
        else if constexpr (std::is_floating_point<T>::value)
            return T(json.toDouble());
        else
            return json.toString();
    }

    Find m_find;
    const HLEditProperty<Object, T> *m_property;
    T m_value;
};

#endif // HLPROPERTYSNAPSHOTOP_H
