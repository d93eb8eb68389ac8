#ifndef HLPROPERTYCOLUMN_H
#define HLPROPERTYCOLUMN_H

#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hleditproperty.h"
#include "hl/edit/tableparameter.h"

#include <QVariant>

#include <functional>
#include <type_traits>
#include <utility>

class HLConfigModificationOp;

// The table column of a declared property, for rows whose item is an Object pointer: the header is the property's
// label, the cell its value (a check box, and no text editor, for a bool), and an edit is the operation makeEdit
// returns for the row and the new value, run by the modification tracker. The value the row has already is no
// edit. A read-only row (readOnly) takes no edit and, for a bool, shows no tick box to click. GUI thread only.
template <class Object, class T> class HLPropertyColumn : public TableParameter<Object *>
{
public:
    using MakeEdit = std::function<HLConfigModificationOp *(Object *item, const T &value)>;
    using ReadOnly = std::function<bool(const Object *item)>;

    HLPropertyColumn(const HLEditProperty<Object, T> &property, MakeEdit makeEdit, int width = 0,
                     ReadOnly readOnly = ReadOnly())
        : m_property(&property)
        , m_makeEdit(std::move(makeEdit))
        , m_width(width)
        , m_readOnly(std::move(readOnly))
    {}

    QString name() const override { return m_property->label(); }
    int defaultWidth() const override { return m_width; }
    bool isReadOnly(Object *item) const override { return m_readOnly && m_readOnly(item); }
    bool isCheckable(Object *) const override { return isBool; }
    Qt::ItemFlags flags(Object *item) const override
    {
        Qt::ItemFlags f = TableParameter<Object *>::flags(item);
        if (isBool) {
            f &= ~Qt::ItemIsEditable;
            if (isReadOnly(item))
                f &= ~Qt::ItemIsUserCheckable;
        }
        return f;
    }
    Qt::CheckState checkState(Object *item) const override
    {
        if constexpr (isBool)
            return m_property->get(*item) ? Qt::Checked : Qt::Unchecked;
        else
            return Qt::Unchecked;
    }
    bool setCheckState(Object *item, Qt::CheckState state) override
    {
        if constexpr (isBool)
            return submit(item, state != Qt::Unchecked);
        else
            return false;
    }
    QVariant value(Object *item, int role) const override
    {
        if (isBool || (role != Qt::DisplayRole && role != Qt::EditRole))
            return QVariant();
        return QVariant::fromValue(m_property->get(*item));
    }
    bool setValue(Object *item, const QVariant &value, int role) override
    {
        if (isBool || role != Qt::EditRole || !value.canConvert<T>())
            return false;
        return submit(item, value.value<T>());
    }

private:
    static constexpr bool isBool = std::is_same<T, bool>::value;

    bool submit(Object *item, const T &value)
    {
        if (m_property->equal(m_property->get(*item), value))
            return false;
        return HLConfigModificationTracker::instance()->execute(m_makeEdit(item, value));
    }

    const HLEditProperty<Object, T> *m_property;
    MakeEdit m_makeEdit;
    int m_width;
    ReadOnly m_readOnly;
};

#endif // HLPROPERTYCOLUMN_H
