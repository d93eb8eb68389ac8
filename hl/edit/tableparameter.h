#ifndef TABLEPARAMETER_H
#define TABLEPARAMETER_H

#include "hl/edit/tableviewsettings.h"

#include <QList>
#include <QString>
#include <QVariant>

class QAbstractItemDelegate;
class QObject;

// One column of a parameter table or tree: its header and how it shows, colours, checks and edits one
// property of an item. T is the item pointer type. Called from the model in the GUI thread only.
template <typename T> class TableParameter
{
public:
    virtual ~TableParameter() = default;

    // The translated header text.
    virtual QString name() const = 0;

    // Display rule: not applicable (empty, light gray), read-only and inactive backgrounds, tool tip,
    // check state, then value(). Columns do not override it.
    virtual QVariant data(T item, int role) const
    {
        if (!isApplicable(item))
            return role == Qt::BackgroundRole ? QVariant(TableViewSettings::instance()->lightGrayBrush()) : QVariant();
        if (role == Qt::BackgroundRole && isReadOnly(item) && !keepsReadOnlyBackground(item))
            return TableViewSettings::disabledWindowBrush();
        if (role == Qt::BackgroundRole && isInactive(item))
            return TableViewSettings::inactiveWindowBrush();
        if (role == Qt::ToolTipRole) {
            const QString tip = toolTip(item);
            if (!tip.isEmpty())
                return tip;
        }
        if (role == Qt::CheckStateRole && isCheckable(item))
            return int(checkState(item));
        return value(item, role);
    }

    // Edit rule: nothing on a cell that does not apply or is read-only; check state or value otherwise.
    virtual bool setData(T item, const QVariant &val, int role)
    {
        if (!isApplicable(item) || isReadOnly(item))
            return false;
        if (role == Qt::CheckStateRole && isCheckable(item))
            return setCheckState(item, Qt::CheckState(val.toInt()));
        return setValue(item, val, role);
    }

    virtual Qt::ItemFlags flags(T item) const
    {
        Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        if (isApplicable(item) && !isReadOnly(item))
            f |= Qt::ItemIsEditable;
        if (isApplicable(item) && isCheckable(item))
            f |= Qt::ItemIsUserCheckable;
        return f;
    }

    virtual QString toolTip(T) const { return QString(); }
    virtual QString headerToolTip() const { return QString(); }
    // A new delegate owned by parent, or null for the view's default one.
    virtual QAbstractItemDelegate *createDelegate(QObject *) const { return nullptr; }
    // Pixels; 0 sets no width.
    virtual int defaultWidth() const { return 0; }
    // After a successful edit: announce the whole row (or else just the cell) as changed.
    virtual bool updateRowOnSet() const { return false; }
    virtual bool updateCellOnSet() const { return false; }
    virtual bool isApplicable(T) const { return true; }
    virtual bool isReadOnly(T) const { return false; }
    virtual bool isInactive(T) const { return false; }
    virtual bool keepsReadOnlyBackground(T) const { return false; }
    virtual bool isCheckable(T) const { return false; }
    virtual Qt::CheckState checkState(T) const { return Qt::Unchecked; }
    virtual bool setCheckState(T, Qt::CheckState) { return false; }
    // The cell's value for every other role.
    virtual QVariant value(T item, int role) const = 0;
    virtual bool setValue(T, const QVariant &, int) { return false; }
};

// The horizontal header of a model made of column objects: the column's name and header tool tip.
template <typename T>
QVariant tableParamsHeaderData(const QList<TableParameter<T> *> &params, int section, Qt::Orientation orientation,
                               int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= params.size())
        return QVariant();
    if (role == Qt::DisplayRole)
        return params.at(section)->name();
    if (role == Qt::ToolTipRole)
        return params.at(section)->headerToolTip();
    return QVariant();
}

#endif // TABLEPARAMETER_H
