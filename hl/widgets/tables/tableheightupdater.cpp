/*
 * Limits a table's height to its header, its rows and the horizontal scroll bar if visible.
 * updateHeight() runs at construction, when rows come or go, on a model reset, and when the event
 * filter sees the scroll bar shown or hidden. The model is connected only in the constructor, so
 * the view must have it by then.
 */
#include "hl/widgets/tables/tableheightupdater.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

TableHeightUpdater::TableHeightUpdater(QTableView *view, int flags)
    : QObject(view)
    , m_view(view)
    , m_flags(flags)
{
    if (QAbstractItemModel *model = view->model()) {
        connect(model, &QAbstractItemModel::rowsInserted, this, &TableHeightUpdater::updateHeight);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &TableHeightUpdater::updateHeight);
        connect(model, &QAbstractItemModel::modelReset, this, &TableHeightUpdater::updateHeight);
    }
    view->horizontalScrollBar()->installEventFilter(this);
    connect(view, &QObject::destroyed, this, &TableHeightUpdater::onTableRemove);
    updateHeight();
}

void TableHeightUpdater::updateHeight()
{
    if (!m_view)
        return;
    if (m_flags & ResizeRows)
        m_view->resizeRowsToContents();
    // A header of 24 and three rows of 20 give 24 + 60 + 2 = 86 without a scroll bar.
    int height = m_view->horizontalHeader()->height();
    const int rows = m_view->model() ? m_view->model()->rowCount() : 0;
    for (int row = 0; row < rows; ++row)
        height += m_view->rowHeight(row);
    if (m_view->horizontalScrollBar()->isVisible())
        height += m_view->horizontalScrollBar()->height();
    height += 2;
    m_view->setMaximumHeight(height);
    if (m_flags & FixMinimumHeight) {
        m_view->setMinimumHeight(height);
        m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    // The limits are set on every call, but the signal is sent only for a new height.
    if (height != m_lastHeight) {
        m_lastHeight = height;
        emit heightChanged(height);
    }
}

void TableHeightUpdater::onTableRemove()
{
    m_view.clear();
}

bool TableHeightUpdater::eventFilter(QObject *watched, QEvent *event)
{
    if (m_view && watched == m_view->horizontalScrollBar() &&
        (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        updateHeight();
    // The event is only observed; the base class result lets it go on to the scroll bar.
    return QObject::eventFilter(watched, event);
}
