/*
 * Connects signal cells of an item view to HLSignalConfigDialog, for DAC and digital outputs
 * alike. Two templates do the work: one unpacks the cell's edit value into a new dialog, the other
 * packs the dialog's signal back into the model. Each delegate supplies its own Params type, so
 * the two kinds of cell value stay distinct in QVariant.
 */
#include "hl/widgets/signals/hldacsyncsignaldelegate.h"

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/signals/hlconfigsignal.h"
#include "hl/widgets/signals/hlsignalconfigdialog.h"

#include <QAbstractItemModel>

namespace {

template <class Params> QDialog *openSignalDialog(QWidget *dialogParent, const QModelIndex &index, bool allowNoSignal)
{
    const QVariant value = index.data(Qt::EditRole);
    if (!value.isValid())
        return nullptr;
    // A valid value of another type opens the dialog with empty parameters.
    const Params params = value.canConvert<Params>() ? value.value<Params>() : Params();
    // An explicit descriptor wins over the channel's own; with neither, the dialog gets null.
    const HLConfigChannelDataDescr *descr =
        params.dataDescr ? params.dataDescr : (params.channel ? params.channel->dataDescr() : nullptr);
    return new HLSignalConfigDialog(dialogParent, params.signal, params.channel, descr, params.plugins,
                                    allowNoSignal);
}

template <class Params> void writeSignal(QDialog *dialog, QAbstractItemModel *model, const QModelIndex &index)
{
    // A dialog of another class writes nothing to the model.
    auto *signalDialog = qobject_cast<HLSignalConfigDialog *>(dialog);
    if (!signalDialog)
        return;
    // The channel, descriptor and plugins stay at their defaults: the receiver must read only the
    // signal.
    Params params;
    params.signal = signalDialog->currentSignal();
    model->setData(index, QVariant::fromValue(params), Qt::EditRole);
}

} // namespace

HLDacSyncSignalDelegate::HLDacSyncSignalDelegate(QObject *parent, bool allowNoSignal)
    : DialogDelegate(parent)
    , m_allowNoSignal(allowNoSignal)
{
    // The static local makes the registration run once, however many delegates are created.
    static const int registered = qRegisterMetaType<Params>("HLDacSyncSignalDelegate::Params");
    Q_UNUSED(registered)
}

QDialog *HLDacSyncSignalDelegate::createDialog(QWidget *dialogParent, QAbstractItemModel *, const QModelIndex &index)
{
    return openSignalDialog<Params>(dialogParent, index, m_allowNoSignal);
}

void HLDacSyncSignalDelegate::applyDialog(QDialog *dialog, QAbstractItemModel *model, const QModelIndex &index)
{
    writeSignal<Params>(dialog, model, index);
}

HLDigOutSyncSignalDelegate::HLDigOutSyncSignalDelegate(QObject *parent)
    : DialogDelegate(parent)
{
    static const int registered = qRegisterMetaType<Params>("HLDigOutSyncSignalDelegate::Params");
    Q_UNUSED(registered)
}

QDialog *HLDigOutSyncSignalDelegate::createDialog(QWidget *dialogParent, QAbstractItemModel *,
                                                  const QModelIndex &index)
{
    return openSignalDialog<Params>(dialogParent, index, true);
}

void HLDigOutSyncSignalDelegate::applyDialog(QDialog *dialog, QAbstractItemModel *model, const QModelIndex &index)
{
    writeSignal<Params>(dialog, model, index);
}
