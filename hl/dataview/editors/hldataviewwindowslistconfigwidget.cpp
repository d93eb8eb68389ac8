/*
 * Fills in the window-specific parts of a generic item list: action texts, selection by row or
 * window, and the operation that adds a window. The model maps rows to windows, and the view's
 * selection decides which window is current. init has to bind the data view before it selects,
 * since row 0 exists only once the model is filled.
 */
#include "hl/dataview/editors/hldataviewwindowslistconfigwidget.h"

#include "hl/dataview/model/hlconfigdataview.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QAction>
#include <QGroupBox>
#include <QItemSelectionModel>

HLDataviewWindowsListConfigWidget::HLDataviewWindowsListConfigWidget(QWidget *parent)
    : HLDataviewItemsListOf(parent, {QStringLiteral("HLDataviewWindowsListConfigWidget"), QStringLiteral("WindowsView"),
                                     QStringLiteral("windowsView"), 229, "actionAddWidow", "actionRemoveWindow",
                                     "actionMoveWindowUp", "actionMoveWindowDown"})
{
    // Called here because a virtual call made in a base constructor would not reach this override.
    retranslateUi();
}

HLDataviewWindowsListConfigWidget::~HLDataviewWindowsListConfigWidget() = default;

void HLDataviewWindowsListConfigWidget::retranslateUi()
{
    removeItemAction()->setText(tr("Remove window"));
    removeItemAction()->setToolTip(tr("Remove window"));
    addItemAction()->setText(tr("Add window"));
    addItemAction()->setToolTip(tr("Add window"));
    moveUpAction()->setText(tr("Move window up"));
    moveUpAction()->setToolTip(tr("Move window up"));
    moveDownAction()->setText(tr("Move window down"));
    moveDownAction()->setToolTip(tr("Move window down"));
    groupBox()->setTitle(tr("Windows"));
}

void HLDataviewWindowsListConfigWidget::init(HLConfigDataview *dataview, bool editEnabled)
{
    model()->setDataview(dataview);
    initList(editEnabled);
    // Does nothing for a data view without windows; currentWindow is null if no row is selected.
    selectRow(0);
    setAnnounced(currentWindow());
}

HLConfigDataviewWindow *HLDataviewWindowsListConfigWidget::currentWindow() const
{
    return model()->windowAt(selectedRow());
}

void HLDataviewWindowsListConfigWidget::selectRow(int row)
{
    HLDataviewWindowsModel *m = model();
    if (row < 0 || row >= m->rowCount())
        return;
    // Spans the first to the last column, so the whole row is selected.
    const QItemSelection selection(m->index(row, 0), m->index(row, m->columnCount() - 1));
    view()->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the current index and leaves the selection just made as it is.
    view()->selectionModel()->setCurrentIndex(m->index(row, 0), QItemSelectionModel::NoUpdate);
}

void HLDataviewWindowsListConfigWidget::selectWindow(HLConfigDataviewWindow *window)
{
    const int row = model()->itemRow(window);
    if (row >= 0)
        selectRow(row);
}

void HLDataviewWindowsListConfigWidget::announce(QObject *item)
{
    // The items of this list are windows, which is what the unchecked cast relies on.
    emit currentWindowChanged(static_cast<HLConfigDataviewWindow *>(item));
}

bool HLDataviewWindowsListConfigWidget::canAdd() const
{
    // Without a data view there is nothing for makeAddOp to add a window to.
    return model()->dataview();
}

HLConfigModificationOp *HLDataviewWindowsListConfigWidget::makeAddOp(int position) const
{
    return new HLDataviewOpWindowAdd(model()->dataview(), position);
}
