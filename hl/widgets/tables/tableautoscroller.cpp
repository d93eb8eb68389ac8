/*
 * Keeps a view at its bottom as rows arrive, but leaves it alone when the user has scrolled up.
 * The mode is asked before each insertion, while the scroll bar still shows the old position, and
 * its answer connects or disconnects scrollExec(). The view needs its model before this object is
 * made.
 */
#include "hl/widgets/tables/tableautoscroller.h"

#include <QAbstractItemView>
#include <QScrollBar>

namespace {
class TableAutoScrollModeScroll final : public TableAutoScrollMode
{
public:
    bool needsScroll(QAbstractItemView *view) const override
    {
        // A table that fits without scrolling has value 0 and maximum 0, so it counts as being at
        // the bottom.
        return view->verticalScrollBar()->value() == view->verticalScrollBar()->maximum();
    }
    void scroll(QAbstractItemView *view) const override { view->scrollToBottom(); }
};
} // namespace

TableAutoScroller::TableAutoScroller(QAbstractItemView *view, const TableAutoScrollMode *mode)
    : QObject(view)
    , m_view(view)
    , m_mode(mode)
{
    if (view->model())
        connect(view->model(), &QAbstractItemModel::rowsAboutToBeInserted, this, &TableAutoScroller::checkScroll);
    checkScroll();
}

const TableAutoScrollMode *TableAutoScroller::scrollMode()
{
    static const TableAutoScrollModeScroll mode;
    return &mode;
}

void TableAutoScroller::checkScroll()
{
    const bool needs = m_mode && m_mode->needsScroll(m_view);
    // m_connected mirrors the connection, so a run of insertions does not connect scrollExec()
    // again.
    if (needs == m_connected || !m_view->model())
        return;
    if (needs)
        connect(m_view->model(), &QAbstractItemModel::rowsInserted, this, &TableAutoScroller::scrollExec);
    else
        disconnect(m_view->model(), &QAbstractItemModel::rowsInserted, this, &TableAutoScroller::scrollExec);
    m_connected = needs;
}

void TableAutoScroller::scrollExec()
{
    if (m_mode)
        m_mode->scroll(m_view);
}
