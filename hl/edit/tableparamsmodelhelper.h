#ifndef TABLEPARAMSMODELHELPER_H
#define TABLEPARAMSMODELHELPER_H

#include "hl/edit/tableparameter.h"

#include <QList>

// The list keeper of a parameter table: the column objects (owned), the items (one row each, not owned), a
// model-wide read-only switch and the hooks run as items enter and leave.
template <typename Item> class TableParamsModelHelper
{
public:
    using Param = TableParameter<Item *>;

    TableParamsModelHelper() = default;
    TableParamsModelHelper(const TableParamsModelHelper &) = delete;
    TableParamsModelHelper &operator=(const TableParamsModelHelper &) = delete;

    // Runs after the concrete model is gone: only the empty itemRemoved of this class is reached.
    virtual ~TableParamsModelHelper()
    {
        for (int row = items.size() - 1; row >= 0; --row)
            removeItem(row);
        qDeleteAll(params);
    }

    void removeItem(int row)
    {
        if (row < 0 || row >= items.size())
            return;
        itemRemoved(row, items.at(row));
        items.removeAt(row);
    }

    void clearItems()
    {
        while (!items.isEmpty()) {
            itemRemoved(0, items.first());
            items.removeFirst();
        }
    }

    int itemRow(const Item *item) const
    {
        for (int row = 0; row < items.size(); ++row)
            if (items.at(row) == item)
                return row;
        return -1;
    }

    bool readOnly = false;
    QList<Param *> params;
    QList<Item *> items;

protected:
    // Called in the GUI thread after an item was put into items at row; concrete models connect its signals.
    virtual void itemAdded(int row, Item *item)
    {
        Q_UNUSED(row)
        Q_UNUSED(item)
    }
    // Called in the GUI thread before an item leaves items; concrete models disconnect here.
    virtual void itemRemoved(int row, Item *item)
    {
        Q_UNUSED(row)
        Q_UNUSED(item)
    }
};

#endif // TABLEPARAMSMODELHELPER_H
