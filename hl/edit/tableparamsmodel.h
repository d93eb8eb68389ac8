/*
 * Presents a list of item pointers as a flat Qt table, one row per item and one column per
 * parameter object. Reads and edits pass the isCell check and then go to the column object, which
 * applies its own rules to the item. Changes to the list go through the protected functions, which
 * put the Qt begin and end calls around each change and run the itemAdded and itemRemoved hooks
 * between them. The interface overrides let code that does not know the item type announce changes
 * too.
 */
#ifndef TABLEPARAMSMODEL_H
#define TABLEPARAMSMODEL_H

#include "hl/edit/tableparamsmodelhelper.h"
#include "hl/edit/tableparamsmodeliface.h"

#include <QAbstractTableModel>

// The item-model operations shared by every flat parameter table. A concrete model derives from it, adds
// its columns in its constructor and keeps its items with insertItem, removeItemAt, moveItem and resetItems.
template <typename Item>
class TableParamsModel : public QAbstractTableModel, public TableParamsModelHelper<Item>, public TableParamsModelIface
{
public:
    using Helper = TableParamsModelHelper<Item>;
    using Helper::items;
    using Helper::params;

    explicit TableParamsModel(QObject *parent = nullptr)
        : QAbstractTableModel(parent)
    {}

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // A flat table has no children, so a valid parent gets 0 rows.
        return parent.isValid() ? 0 : items.size();
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : params.size();
    }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!isCell(index))
            return QVariant();
        return params.at(index.column())->data(items.at(index.row()), role);
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!isCell(index))
            return Qt::NoItemFlags;
        Qt::ItemFlags f = params.at(index.column())->flags(items.at(index.row()));
        // The model-wide switch overrides a column that would allow editing.
        if (Helper::readOnly)
            f &= ~Qt::ItemIsEditable;
        return f;
    }

    // A read-only model takes no edit either.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override
    {
        if (!isCell(index) || Helper::readOnly)
            return false;
        Param *param = params.at(index.column());
        const bool ok = param->setData(items.at(index.row()), value, role);
        if (ok) {
            // A row announcement already covers the cell, so it is tested first. If the column
            // asks for neither, no dataChanged is emitted here.
            if (param->updateRowOnSet())
                rowChanged(index.row());
            else if (param->updateCellOnSet())
                cellChanged(index.row(), index.column());
        }
        return ok;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        return tableParamsHeaderData(params, section, orientation, role);
    }

    void cellsChanged(int row, int firstColumn, int lastColumn) override
    {
        emit dataChanged(index(row, firstColumn), index(row, lastColumn));
    }
    // Makes the protected Qt function reachable through the interface and fills in the root
    // parent. Each begin call needs its matching end call after the list has changed.
    void beginInsertRows(int first, int last) override { QAbstractTableModel::beginInsertRows(QModelIndex(), first, last); }
    void endInsertRows() override { QAbstractTableModel::endInsertRows(); }
    void beginRemoveRows(int first, int last) override { QAbstractTableModel::beginRemoveRows(QModelIndex(), first, last); }
    void endRemoveRows() override { QAbstractTableModel::endRemoveRows(); }
    void rowsChanged(int first, int last) override
    {
        // Without columns the last index would be invalid, and a reversed range has nothing to
        // announce.
        if (params.isEmpty() || first > last)
            return;
        emit dataChanged(index(first, 0), index(last, params.size() - 1));
    }
    int columnDefaultWidth(int column) const override
    {
        return column >= 0 && column < params.size() ? params.at(column)->defaultWidth() : 0;
    }
    QAbstractItemDelegate *columnDelegate(int column, QObject *parent) const override
    {
        return column >= 0 && column < params.size() ? params.at(column)->createDelegate(parent) : nullptr;
    }
    QAbstractItemModel *model() override { return this; }

protected:
    using Param = typename Helper::Param;

    // The helper base deletes the column objects, so pass one allocated with new. No column signal
    // is sent, so add columns before a view uses the model.
    void addParam(Param *param) { params.append(param); }

    // The row must lie in 0 to items.size(); the upper end appends.
    void insertItem(int row, Item *item)
    {
        beginInsertRows(row, row);
        items.insert(row, item);
        // The hook finds the item already at its row. The this-> is required because the base
        // class depends on the template parameter.
        this->itemAdded(row, item);
        endInsertRows();
    }
    void appendItem(Item *item) { insertItem(items.size(), item); }

    void removeItemAt(int row)
    {
        // Checked before beginRemoveRows, because the helper's own check would come after the
        // removal was already announced.
        if (row < 0 || row >= items.size())
            return;
        beginRemoveRows(row, row);
        Helper::removeItem(row);
        endRemoveRows();
    }

    // Here to is the item's final row. Moving row 0 to 2 in A, B, C, D gives B, C, A, D.
    void moveItem(int from, int to)
    {
        if (from == to || from < 0 || to < 0 || from >= items.size() || to >= items.size())
            return;
        Item *item = items.at(from);
        // Qt counts the target row before the item is taken out, so a downward move needs one
        // more: from 0 to 2 passes 3, while from 3 to 1 passes 1.
        beginMoveRows(QModelIndex(), from, from, QModelIndex(), from < to ? to + 1 : to);
        // The hooks run for a move as well, so connections made in itemAdded are dropped and made
        // again.
        Helper::removeItem(from);
        items.insert(to, item);
        this->itemAdded(to, item);
        endMoveRows();
    }

    // By value: the new list may be the model's own items.
    void resetItems(QList<Item *> newItems)
    {
        beginResetModel();
        Helper::clearItems();
        for (Item *item : newItems) {
            items.append(item);
            this->itemAdded(items.size() - 1, item);
        }
        endResetModel();
    }

private:
    // A valid index has no negative row or column, so only the upper bounds are compared, against
    // the current lists.
    bool isCell(const QModelIndex &index) const
    {
        return index.isValid() && index.row() < items.size() && index.column() < params.size();
    }
};

#endif // TABLEPARAMSMODEL_H
