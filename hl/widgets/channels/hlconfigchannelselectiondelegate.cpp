/*
 * Lets a table cell choose a channel through a dialog. createDialog reads Params from the cell's
 * edit role, and applyDialog writes the choice back to the same index and role as a Result, so the
 * model sends one type and receives another.
 */
#include "hl/widgets/channels/hlconfigchannelselectiondelegate.h"

#include "hl/widgets/channels/hlconfigchannelselectiondialog.h"

#include <QAbstractItemModel>

HLConfigChannelSelectionDelegate::HLConfigChannelSelectionDelegate(QObject *parent)
    : DialogDelegate(parent)
{
    qRegisterMetaType<Params>("HLConfigChannelSelectionDelegate::Params");
    qRegisterMetaType<Result>("HLConfigChannelSelectionDelegate::Result");
}

QDialog *HLConfigChannelSelectionDelegate::createDialog(QWidget *dialogParent, QAbstractItemModel *,
                                                        const QModelIndex &index)
{
    const QVariant value = index.data(Qt::EditRole);
    // Another type would convert to a default Params, and the dialog would open without a
    // reference.
    if (!value.isValid() || value.userType() != qMetaTypeId<Params>())
        return nullptr;
    const Params params = value.value<Params>();
    return new HLConfigChannelSelectionDialog(dialogParent, params.ref, params.current);
}

void HLConfigChannelSelectionDelegate::applyDialog(QDialog *dialog, QAbstractItemModel *model,
                                                   const QModelIndex &index)
{
    auto *selection = qobject_cast<HLConfigChannelSelectionDialog *>(dialog);
    if (!selection)
        return;
    model->setData(index, QVariant::fromValue(Result{selection->selectedChannel()}), Qt::EditRole);
}
