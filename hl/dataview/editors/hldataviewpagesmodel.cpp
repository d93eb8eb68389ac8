/*
 * Presents a window's pages as a table with one editable "Title" column. Edits do not write to the
 * page: the column runs an operation through the modification tracker, and the page's titleChanged
 * signal then refreshes the cell. The window's append, remove and move signals keep the rows in
 * step, and setWindow replaces both these connections and the rows.
 */
#include "hl/dataview/editors/hldataviewpagesmodel.h"

#include "hl/dataview/editors/hldataviewpageops.h"
#include "hl/dataview/model/hlconfigdataview.h"
#include "hl/edit/hlconfigmodificationtracker.h"

#include <QCoreApplication>

#include <algorithm>

namespace {
class HLDataviewPagesModelParamTitle final : public TableParameter<HLConfigDataviewPage *>
{
    Q_DECLARE_TR_FUNCTIONS(HLDataviewPagesModel)
public:
    QString name() const override { return tr("Title"); }
    QVariant value(HLConfigDataviewPage *page, int role) const override
    {
        // Both roles return the same text, so a cell editor opens with the title as shown.
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return page->title();
        return QVariant();
    }
    bool setValue(HLConfigDataviewPage *page, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole)
            return false;
        // The result of execute tells the caller whether the edit was accepted.
        return HLConfigModificationTracker::instance()->execute(new HLDataviewOpPageChangeTitle(page, value.toString()));
    }
};
} // namespace

HLDataviewPagesModel::HLDataviewPagesModel(QObject *parent)
    : TableParamsModel(parent)
{
    // The first and only parameter, hence column 0 in onTitleChanged.
    addParam(new HLDataviewPagesModelParamTitle);
}

HLDataviewPagesModel::~HLDataviewPagesModel() = default;

void HLDataviewPagesModel::setWindow(HLConfigDataviewWindow *window)
{
    // Drops every connection from the old window, including the destroyed lambda, which would
    // otherwise empty the model when that window is deleted later.
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    if (m_window) {
        connect(m_window, &HLConfigDataviewWindow::pageAppend, this, &HLDataviewPagesModel::onAppend);
        connect(m_window, &HLConfigDataviewWindow::pageRemoved, this, &HLDataviewPagesModel::onRemoved);
        connect(m_window, &HLConfigDataviewWindow::pageMoved, this, &HLDataviewPagesModel::onMoved);
        // A data view deleted at once takes its windows and pages along without signals.
        connect(m_window, &QObject::destroyed, this, [this]() { setWindow(nullptr); });
    }
    resetItems(m_window ? m_window->pages() : QList<HLConfigDataviewPage *>());
}

HLConfigDataviewPage *HLDataviewPagesModel::pageAt(int row) const
{
    return row >= 0 && row < items.size() ? items.at(row) : nullptr;
}

void HLDataviewPagesModel::onAppend(HLConfigDataviewPage *page)
{
    // The row comes from the window's order. A page already listed is skipped, and the row is
    // capped at the end: index 5 with 3 rows inserts at 3.
    const int row = int(m_window->pages().indexOf(page));
    if (row >= 0 && itemRow(page) < 0)
        insertItem(std::min(row, int(items.size())), page);
}

void HLDataviewPagesModel::onRemoved(HLConfigDataviewPage *page)
{
    removeItemAt(itemRow(page));
}

void HLDataviewPagesModel::onMoved(HLConfigDataviewPage *page)
{
    // The old row comes from the model and the new one from the window, which has already
    // reordered its pages. With A, B, C and C moved to the front, this moves row 2 to row 0.
    const int from = itemRow(page);
    const int to = int(m_window->pages().indexOf(page));
    if (from >= 0 && to >= 0)
        moveItem(from, to);
}

void HLDataviewPagesModel::onTitleChanged()
{
    // Works only as a slot, because the page is taken from sender().
    const int row = itemRow(qobject_cast<HLConfigDataviewPage *>(sender()));
    if (row >= 0)
        cellChanged(row, 0);
}

void HLDataviewPagesModel::itemAdded(int, HLConfigDataviewPage *item)
{
    // Unique, so a page added again while still connected does not refresh its cell twice per
    // change.
    connect(item, &HLConfigDataviewPage::titleChanged, this, &HLDataviewPagesModel::onTitleChanged,
            Qt::UniqueConnection);
}

void HLDataviewPagesModel::itemRemoved(int, HLConfigDataviewPage *item)
{
    disconnect(item, &HLConfigDataviewPage::titleChanged, this, &HLDataviewPagesModel::onTitleChanged);
}
