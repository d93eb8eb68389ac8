#ifndef TABLEPARAMETERDOUBLE_H
#define TABLEPARAMETERDOUBLE_H

#include "hl/edit/tableparameter.h"
#include "hl/widgets/delegates/doublespinboxdelegate.h"

#include <QLocale>

// A column of double values edited in a double spin box (DoubleSpinBoxDelegate): the display role is the prefix,
// the value in fixed notation with displayDecimals() decimals in the locale the column was made in (no group
// separators) and the suffix; the edit role the value; UserRole + 1 to + 6 the editor's decimals, step, maximum,
// minimum, prefix and suffix. A value typed in the editor comes back through the edit role to setDoubleValue. T is
// the row pointer type. GUI thread only.
template <typename T> class TableParameterDouble : public TableParameter<T>
{
public:
    TableParameterDouble() { m_locale.setNumberOptions(m_locale.numberOptions() | QLocale::OmitGroupSeparator); }

    virtual double doubleValue(T item) const = 0;
    // True when the change was made.
    virtual bool setDoubleValue(T item, double value) = 0;
    virtual int decimals(T item) const = 0;
    virtual double singleStep(T item) const = 0;
    virtual double maximum(T item) const = 0;
    virtual double minimum(T item) const = 0;
    virtual int displayDecimals(T item) const { return decimals(item); }
    virtual QString prefix(T) const { return QString(); }
    virtual QString suffix(T) const { return QString(); }
    // Shown instead of the value where the cell does not apply.
    virtual QString notApplicableText(T) const { return QString(); }

    QVariant value(T item, int role) const override
    {
        switch (role) {
        case Qt::DisplayRole:
            if (!this->isApplicable(item))
                return notApplicableText(item);
            return prefix(item) + m_locale.toString(doubleValue(item), 'f', displayDecimals(item)) + suffix(item);
        case Qt::EditRole:
            return doubleValue(item);
        case Qt::UserRole + 1:
            return decimals(item);
        case Qt::UserRole + 2:
            return singleStep(item);
        case Qt::UserRole + 3:
            return maximum(item);
        case Qt::UserRole + 4:
            return minimum(item);
        case Qt::UserRole + 5:
            return prefix(item);
        case Qt::UserRole + 6:
            return suffix(item);
        default:
            return QVariant();
        }
    }
    bool setValue(T item, const QVariant &val, int role) override
    {
        if (role != Qt::EditRole)
            return false;
        bool ok = false;
        const double v = val.toDouble(&ok);
        return ok && setDoubleValue(item, v);
    }
    QAbstractItemDelegate *createDelegate(QObject *parent) const override { return new DoubleSpinBoxDelegate(parent); }

private:
    QLocale m_locale;
};

#endif // TABLEPARAMETERDOUBLE_H
