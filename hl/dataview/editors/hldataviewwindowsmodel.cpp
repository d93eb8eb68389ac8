/*
 * Mirrors the windows of a data view as table rows. Edits and updates take separate paths: a
 * committed title goes to the modification tracker as an operation, while rows and cells change in
 * answer to the signals of the data view and its windows. The slots look positions up in the data
 * view's own list, so that list has to be up to date when its signals arrive.
 */
#include "hl/dataview/editors/hldataviewwindowsmodel.h"

#include "hl/dataview/editors/hldataviewwindowops.h"
#include "hl/dataview/model/hlconfigdataview.h"
#include "hl/edit/hlconfigmodificationtracker.h"

#include <QCoreApplication>

#include <algorithm>

namespace {
// The title column. It reads straight from the window and never sets the title directly: a commit
// succeeds or fails with the tracker's execute.
class HLDataviewWindowsModelParamTitle final : public TableParameter<HLConfigDataviewWindow *>
{
    // Gives this class, which is no QObject, a tr that uses the model's translation context.
    Q_DECLARE_TR_FUNCTIONS(HLDataviewWindowsModel)
public:
    QString name() const override { return tr("Title"); }
    QVariant value(HLConfigDataviewWindow *window, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return window->title();
        return QVariant();
    }
    bool setValue(HLConfigDataviewWindow *window, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole)
            return false;
        return HLConfigModificationTracker::instance()->execute(
            new HLDataviewOpWindowChangeTitle(window, value.toString()));
    }
};
} // namespace

HLDataviewWindowsModel::HLDataviewWindowsModel(QObject *parent)
    : TableParamsModel(parent)
{
    // The first parameter added is column 0, the column that onWindowTitleChanged refreshes.
    addParam(new HLDataviewWindowsModelParamTitle);
}

HLDataviewWindowsModel::~HLDataviewWindowsModel() = default;

void HLDataviewWindowsModel::setDataview(HLConfigDataview *dataview)
{
    // Also ends the destroyed connection, so a data view bound earlier cannot empty the model when
    // it is deleted.
    if (m_dataview)
        disconnect(m_dataview, nullptr, this, nullptr);
    m_dataview = dataview;
    if (m_dataview) {
        connect(m_dataview, &HLConfigDataview::windowAppend, this, &HLDataviewWindowsModel::onAppend);
        connect(m_dataview, &HLConfigDataview::windowRemoved, this, &HLDataviewWindowsModel::onRemoved);
        connect(m_dataview, &HLConfigDataview::windowMoved, this, &HLDataviewWindowsModel::onMoved);
        // A configuration that loads anew deletes its data views at once, windows included, without signals.
        connect(m_dataview, &QObject::destroyed, this, [this]() { setDataview(nullptr); });
    }
    // Runs for null as well, with an empty list, so no row keeps a pointer into the former data
    // view.
    resetItems(m_dataview ? m_dataview->windows() : QList<HLConfigDataviewWindow *>());
}

HLConfigDataviewWindow *HLDataviewWindowsModel::windowAt(int row) const
{
    return row >= 0 && row < items.size() ? items.at(row) : nullptr;
}

void HLDataviewWindowsModel::onAppend(HLConfigDataviewWindow *window)
{
    const int row = int(m_dataview->windows().indexOf(window));
    // A window already listed is not inserted twice. The row is capped at the end of the model:
    // place 3 with only 2 rows present becomes row 2.
    if (row >= 0 && itemRow(window) < 0)
        insertItem(std::min(row, int(items.size())), window);
}

void HLDataviewWindowsModel::onRemoved(HLConfigDataviewWindow *window)
{
    removeItemAt(itemRow(window));
}

void HLDataviewWindowsModel::onMoved(HLConfigDataviewWindow *window)
{
    const int from = itemRow(window);
    const int to = int(m_dataview->windows().indexOf(window));
    // Moves only a window known to both sides; from is its row here, to its place in the data view
    // after the move.
    if (from >= 0 && to >= 0)
        moveItem(from, to);
}

void HLDataviewWindowsModel::onWindowTitleChanged()
{
    // The signal's sender identifies the window, so this slot works only when called through a
    // connection.
    const int row = itemRow(qobject_cast<HLConfigDataviewWindow *>(sender()));
    if (row >= 0)
        cellChanged(row, 0);
}

void HLDataviewWindowsModel::itemAdded(int, HLConfigDataviewWindow *item)
{
    // The unique connection keeps a window that is added again from refreshing its cell twice per
    // title change.
    connect(item, &HLConfigDataviewWindow::titleChanged, this, &HLDataviewWindowsModel::onWindowTitleChanged,
            Qt::UniqueConnection);
}

void HLDataviewWindowsModel::itemRemoved(int, HLConfigDataviewWindow *item)
{
    // Once its row is gone, a window's title changes no longer reach the model.
    disconnect(item, &HLConfigDataviewWindow::titleChanged, this, &HLDataviewWindowsModel::onWindowTitleChanged);
}
