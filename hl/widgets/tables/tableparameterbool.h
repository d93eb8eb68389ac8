#ifndef TABLEPARAMETERBOOL_H
#define TABLEPARAMETERBOOL_H

#include "hl/edit/tableparameter.h"
#include "hl/widgets/delegates/checkboxitemdelegate.h"

#include <QCoreApplication>

// A yes/no column: a centred check box, 40 pixels wide. Display role "Yes" / "No", edit role the bool,
// check-state role ticked or not; a new value arrives only through the check-state role (the check box).
template <typename T> class TableParameterBool : public TableParameter<T>
{
public:
    // The cell's state.
    virtual bool boolValue(T item) const = 0;
    // Called with a new state; true when it was taken. Refuses by default.
    virtual bool setBoolValue(T item, bool value)
    {
        Q_UNUSED(item)
        Q_UNUSED(value)
        return false;
    }

    QVariant value(T item, int role) const override
    {
        if (role == Qt::DisplayRole)
            return boolValue(item) ? QCoreApplication::translate("TableParameterBool", "Yes")
                                   : QCoreApplication::translate("TableParameterBool", "No");
        if (role == Qt::EditRole)
            return boolValue(item);
        return QVariant();
    }
    bool isCheckable(T) const override { return true; }
    Qt::CheckState checkState(T item) const override { return boolValue(item) ? Qt::Checked : Qt::Unchecked; }
    bool setCheckState(T item, Qt::CheckState state) override { return setBoolValue(item, state == Qt::Checked); }
    QAbstractItemDelegate *createDelegate(QObject *parent) const override { return new CheckBoxItemDelegate(parent); }
    int defaultWidth() const override { return 40; }
};

#endif // TABLEPARAMETERBOOL_H
