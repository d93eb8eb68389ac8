/*
 * Follows the row signals of the model that the view has at construction, and answers each change
 * by selecting a row near it and giving the view the focus.
 */
#include "hl/widgets/tables/tablerowchangeselector.h"

#include <QTableView>

TableRowChangeSelector::TableRowChangeSelector(QTableView *view)
    : QObject(view)
    , m_view(view)
{
    if (QAbstractItemModel *model = view->model()) {
        connect(model, &QAbstractItemModel::rowsInserted, this, &TableRowChangeSelector::onRowInserted);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &TableRowChangeSelector::onRowRemoved);
        connect(model, &QAbstractItemModel::rowsMoved, this, &TableRowChangeSelector::onRowMoved);
        connect(model, &QAbstractItemModel::modelReset, this, &TableRowChangeSelector::onReset);
    }
}

void TableRowChangeSelector::onRowInserted(const QModelIndex &, int first, int)
{
    selectRow(first);
}

void TableRowChangeSelector::onRowRemoved(const QModelIndex &, int first, int)
{
    // The rows are already gone here: removing the last of five rows gives first 4 and rows 4, so
    // row 3 is selected.
    const int rows = m_view->model()->rowCount();
    if (rows > 0)
        selectRow(first < rows ? first : rows - 1);
}

void TableRowChangeSelector::onRowMoved(const QModelIndex &, int start, int, const QModelIndex &, int row)
{
    // The target row is counted before the move: a row moved from 1 to 4 lands at 3, one moved
    // from 4 to 1 lands at 1.
    selectRow(start < row ? row - 1 : row);
}

void TableRowChangeSelector::onReset()
{
    if (m_view->model()->rowCount() > 0)
        selectRow(0);
}

void TableRowChangeSelector::selectRow(int row)
{
    m_view->selectRow(row);
    m_view->setFocus(Qt::OtherFocusReason);
}
