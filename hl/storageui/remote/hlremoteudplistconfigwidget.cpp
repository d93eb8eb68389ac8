/*
 * Common part of the remote-control list editors: it describes the table and its actions to the
 * base class, moves the selection, and works out where a new item goes and which actions are
 * enabled. Derived widgets call enableActions() again whenever their data, edit mode or selection
 * changes.
 */
#include "hl/storageui/remote/hlremoteudplistconfigwidget.h"

#include "hl/widgets/tables/tableparamsview.h"

#include <QAction>
#include <QItemSelectionModel>

HLRemoteUdpListConfigWidget::HLRemoteUdpListConfigWidget(QWidget *parent, const Names &names,
                                                         const QString &uiStateGroup, const QString &viewKey)
    : HLListEditorBase(parent, [&] {
        // The base takes the finished form as a constructor argument, so it is filled in a lambda
        // called on the spot.
        Form form;
        form.uiStateGroup = uiStateGroup;
        form.viewKey = viewKey;
        form.viewName = QLatin1String(names.view);
        form.cellEdit = false;
        form.rowChangeSelect = false;
        form.box = QLatin1String(names.group);
        form.boxLayout = QLatin1String(names.layout);
        form.boxColumn = true;
        form.actions = {{Add, names.add}, {Remove, names.remove}, {Configure, names.cfg}};
        return form;
    }())
{}

void HLRemoteUdpListConfigWidget::selectRow(int row)
{
    QAbstractItemModel *model = view()->model();
    QItemSelectionModel *selection = view()->selectionModel();
    if (!model || !selection)
        return;
    const int count = model->rowCount();
    // With three rows, row 5 becomes 2; in an empty table it becomes -1 and the selection is
    // cleared.
    if (row >= count)
        row = count - 1;
    if (row < 0) {
        selection->clear();
    } else {
        const QModelIndex index = model->index(row, 0);
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    view()->setFocus();
}

int HLRemoteUdpListConfigWidget::insertIndex() const
{
    const int selected = selectedRow();
    // A negative selectedRow() means no selection.
    return selected >= 0 ? selected + 1 : view()->model()->rowCount();
}

void HLRemoteUdpListConfigWidget::enableActions(bool canAdd, bool canChange)
{
    const bool change = isEditEnabled() && canChange && selectedRow() >= 0;
    removeItemAction()->setEnabled(change);
    cfgItemAction()->setEnabled(change);
    addItemAction()->setEnabled(isEditEnabled() && canAdd);
}
