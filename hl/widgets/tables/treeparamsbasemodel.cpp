/*
 * Presents a tree of items to Qt's views, with one column object for each column. Each index
 * carries its item as internal pointer, so an index leads straight to its item, while the way back
 * searches the parent's children for the row. Data, flags and edits are handed to the column
 * object at the index's column. The root is supplied by the subclass and stands behind the invalid
 * index, so its children are the top-level rows.
 */
#include "hl/widgets/tables/treeparamsbasemodel.h"

#include <QTreeView>

void TreeParamsBaseItem::appendDescendants(QList<TreeParamsBaseItem *> &list, int depth, int skip) const
{
    if (depth <= 0)
        return;
    // Both limits shrink by one per level. With depth 3 and skip 2 the children see s = 1 and are
    // passed over, the grandchildren see s = 0 and are added, and so is the level below, where d =
    // 0 ends the descent.
    const int d = depth - 1;
    const int s = skip - 1;
    for (int i = 0; i < childCount(); ++i) {
        TreeParamsBaseItem *child = childItem(i);
        if (!child)
            continue;
        if (s <= 0)
            list.append(child);
        if (d > 0)
            child->appendDescendants(list, d, s);
    }
}

TreeParamsBaseModel::TreeParamsBaseModel(QObject *parent)
    : QAbstractItemModel(parent)
{}

TreeParamsBaseModel::~TreeParamsBaseModel()
{
    qDeleteAll(params);
}

void TreeParamsBaseModel::addParam(Param *param)
{
    // The position in the list is the column number. No column insertion is signalled, so a view
    // attached earlier would not learn of it.
    params.append(param);
}

void TreeParamsBaseModel::attachView(QTreeView *view)
{
    // The header gets its sections from the model, so this must precede the widths.
    view->setModel(this);
    for (int column = 0; column < params.size(); ++column) {
        if (QAbstractItemDelegate *delegate = params.at(column)->createDelegate(view))
            view->setItemDelegateForColumn(column, delegate);
        if (params.at(column)->defaultWidth() > 0)
            view->setColumnWidth(column, params.at(column)->defaultWidth());
    }
}

TreeParamsBaseItem *TreeParamsBaseModel::itemFromIndex(const QModelIndex &index) const
{
    // The cast relies on the pointer stored by createIndex, so an index of another model must not
    // be passed in.
    return index.isValid() ? static_cast<TreeParamsBaseItem *>(index.internalPointer()) : rootItem();
}

QModelIndex TreeParamsBaseModel::indexOfItem(TreeParamsBaseItem *item, int column) const
{
    // Null and the root both end up with no parent here and give the invalid index.
    TreeParamsBaseItem *parent = item ? item->parentItem() : nullptr;
    if (!parent)
        return QModelIndex();
    int row = 0;
    for (int i = 0; i < parent->childCount(); ++i) {
        if (parent->childItem(i) == item) {
            row = i;
            break;
        }
    }
    return createIndex(row, column, item);
}

QModelIndex TreeParamsBaseModel::index(int row, int column, const QModelIndex &parent) const
{
    TreeParamsBaseItem *item = itemFromIndex(parent);
    // The bounds are checked before childItem is asked, so it gets no row outside the child count.
    if (!item || row < 0 || row >= item->childCount() || column < 0 || column >= params.size())
        return QModelIndex();
    return createIndex(row, column, item->childItem(row));
}

QModelIndex TreeParamsBaseModel::parent(const QModelIndex &child) const
{
    TreeParamsBaseItem *item = child.isValid() ? itemFromIndex(child) : nullptr;
    TreeParamsBaseItem *parent = item ? item->parentItem() : nullptr;
    // Top-level items report no parent, because the root has no index of its own.
    if (!parent || parent == rootItem())
        return QModelIndex();
    // Parents are given in column 0, which agrees with rowCount: cells in other columns have no
    // children.
    return indexOfItem(parent, 0);
}

int TreeParamsBaseModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    TreeParamsBaseItem *item = itemFromIndex(parent);
    return item ? item->childCount() : 0;
}

int TreeParamsBaseModel::columnCount(const QModelIndex &) const
{
    return params.size();
}

QVariant TreeParamsBaseModel::data(const QModelIndex &index, int role) const
{
    // Validity is tested first because itemFromIndex would turn an invalid index into the root;
    // flags and setData do the same.
    TreeParamsBaseItem *item = index.isValid() ? itemFromIndex(index) : nullptr;
    if (!item || index.column() >= params.size())
        return QVariant();
    return params.at(index.column())->data(item, role);
}

Qt::ItemFlags TreeParamsBaseModel::flags(const QModelIndex &index) const
{
    TreeParamsBaseItem *item = index.isValid() ? itemFromIndex(index) : nullptr;
    if (!item || index.column() >= params.size())
        return Qt::NoItemFlags;
    return params.at(index.column())->flags(item);
}

bool TreeParamsBaseModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    TreeParamsBaseItem *item = index.isValid() ? itemFromIndex(index) : nullptr;
    if (!item || index.column() >= params.size())
        return false;
    const bool ok = params.at(index.column())->setData(item, value, role);
    // Views are told only when the column took the value, and only about this one cell.
    if (ok)
        emit dataChanged(index, index);
    return ok;
}

QVariant TreeParamsBaseModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return tableParamsHeaderData(params, section, orientation, role);
}
