/*
 * Opens a dialog for a cell's condition and writes the result back to the model. createDialog
 * reads Params from the edit role and returns null when the cell holds none or no condition;
 * applyDialog puts a copy of the dialog's condition into the same role, as a shared pointer rather
 * than as Params.
 */
#include "hl/widgets/values/hlsetpointconditionconfigdelegate.h"

#include "hl/config/setpoints/hlconfigsetpointcondition.h"
#include "hl/widgets/values/hlsetpointconditionconfigdialog.h"

HLSetpointConditionConfigDelegate::HLSetpointConditionConfigDelegate(QObject *parent)
    : DialogDelegate(parent)
{
    // The lambda runs once, for the first delegate, and registers both types.
    static const int registered = [] {
        qRegisterMetaType<Params>("HLSetpointConditionConfigDelegate::Params");
        return qRegisterMetaType<Result>("HLSetpointConditionConfigDelegate::Result");
    }();
    Q_UNUSED(registered)
}

QDialog *HLSetpointConditionConfigDelegate::createDialog(QWidget *dialogParent, QAbstractItemModel *,
                                                         const QModelIndex &index)
{
    const QVariant data = index.data(Qt::EditRole);
    if (!data.canConvert<Params>())
        return nullptr;
    const Params params = data.value<Params>();
    if (!params.condition)
        return nullptr;
    return new HLSetpointConditionConfigDialog(dialogParent, *params.condition, params.dataDescr);
}

void HLSetpointConditionConfigDelegate::applyDialog(QDialog *dialog, QAbstractItemModel *model,
                                                    const QModelIndex &index)
{
    auto *conditionDialog = qobject_cast<HLSetpointConditionConfigDialog *>(dialog);
    if (!conditionDialog)
        return;
    // The dialog owns its condition and deletes it, so the model gets a separate copy.
    auto *copy = new HLConfigSetpointCondition(*conditionDialog->condition());
    // A configuration object takes the root as parent by default; the shared pointer is the only owner.
    copy->setParent(nullptr);
    const Result result(copy);
    model->setData(index, QVariant::fromValue(result), Qt::EditRole);
}
