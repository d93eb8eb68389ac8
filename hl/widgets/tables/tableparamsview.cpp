/*
 * A table view that leaves its model set-up, copy action and stored state to an updater, and its
 * optional behaviour to helper objects. setParamsModel() comes first, as addCopyAction() and
 * saveState() do nothing without the updater. The auto-scroll and height helpers connect to the
 * view's model when they are made, so they also need it in place.
 */
#include "hl/widgets/tables/tableparamsview.h"

#include "hl/widgets/tables/tableautoscroller.h"
#include "hl/widgets/tables/tableheightupdater.h"
#include "hl/widgets/tables/tableparamsviewupdater.h"
#include "hl/widgets/tables/tablerowchangeselector.h"

#include <QHeaderView>
#include <QItemSelectionModel>

TableParamsView::TableParamsView(QWidget *parent)
    : QTableView(parent)
{}

void TableParamsView::setParamsModel(TableParamsModelIface *iface, QAbstractItemModel *model)
{
    // Only the first call takes effect; a later one with another model changes nothing.
    if (!m_updater)
        m_updater = new TableParamsViewUpdater(this, iface, model);
}

void TableParamsView::addCopyAction()
{
    if (m_updater)
        m_updater->addCopyAction();
}

void TableParamsView::setTableLook()
{
    setAlternatingRowColors(true);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setVisible(false);
}

void TableParamsView::setListLook()
{
    setTableLook();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    horizontalHeader()->setVisible(false);
}

void TableParamsView::enableAutoScroll()
{
    // The view is the parent and deletes the scroller. Each call makes another one, so call this
    // once per view.
    new TableAutoScroller(this, TableAutoScroller::scrollMode());
}

void TableParamsView::enableRowChangeSelect()
{
    new TableRowChangeSelector(this);
}

void TableParamsView::enableHeightUpdate(int flags)
{
    if (!m_heightUpdater)
        m_heightUpdater = new TableHeightUpdater(this, flags);
}

void TableParamsView::updateHeight()
{
    if (m_heightUpdater)
        m_heightUpdater->updateHeight();
}

void TableParamsView::restoreState(QSettings *settings, const QString &prefix)
{
    if (m_updater)
        m_updater->restoreState(settings, prefix);
    // A stored state holds the resize modes as well.
    if (m_stretchColumn >= 0)
        fitColumnsToContents(m_stretchColumn);
}

void TableParamsView::fitColumnsToContents(int stretchColumn)
{
    m_stretchColumn = stretchColumn;
    QHeaderView *header = horizontalHeader();
    // setTableLook() turns this on; left on, the last column would stretch too and take width from
    // the chosen one.
    header->setStretchLastSection(false);
    // Only columns present now get a mode, so the model must be set before. With 3 columns and
    // stretchColumn 1, columns 0 and 2 fit their contents.
    for (int column = 0; column < header->count(); ++column)
        header->setSectionResizeMode(column, column == stretchColumn ? QHeaderView::Stretch
                                                                     : QHeaderView::ResizeToContents);
}

void TableParamsView::saveState(QSettings *settings, const QString &prefix)
{
    // A header without columns has no widths to keep, and saving it would replace a useful stored
    // state.
    if (m_updater && horizontalHeader()->count() > 0)
        m_updater->saveState(settings, prefix);
}

int TableParamsView::selectedRow() const
{
    if (!selectionModel())
        return -1;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    // When whole rows are selected singly, all selected indexes share one row, so the first is
    // enough.
    return selected.isEmpty() ? -1 : selected.first().row();
}

void TableParamsView::setReadOnly(bool readOnly)
{
    // Leaving read-only sets these fixed triggers, not the ones in force before.
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed);
}

void TableParamsView::updateIndex(const QModelIndex &index)
{
    update(index);
}
