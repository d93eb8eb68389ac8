/*
 * Opens the converter chain dialog for a table cell. The channel travels as a Params in the cell's
 * edit role; createDialog unpacks it and passes on whether the view takes edits, which it learns
 * from the delegate's parent. A null result stands for a cell that has no dialog.
 */
#include "hl/devui/channels/hladcdataconverterconfigdelegate.h"

#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/devui/channels/hladcdataconverterconfigdialog.h"
#include "hl/devui/channels/hldevchannelsconfigview.h"

#include <QAbstractItemView>

int HLAdcDataConverterConfigDelegate::Params::metaTypeId()
{
    // The static local registers the type once; later calls return the stored id.
    static const int id = qRegisterMetaType<Params>("HLAdcDataConverterConfigDelegate::Params");
    return id;
}

HLAdcDataConverterConfigDelegate::HLAdcDataConverterConfigDelegate(QObject *parent)
    : DialogDelegate(parent)
{
    Params::metaTypeId();
}

QDialog *HLAdcDataConverterConfigDelegate::createDialog(QWidget *dialogParent, QAbstractItemModel *,
                                                        const QModelIndex &index)
{
    QVariant value = index.data(Qt::EditRole);
    // convert() changes the variant in place and fails for a cell that holds some other type.
    if (!value.convert(Params::metaTypeId()))
        return nullptr;
    HLConfigChannelAdc *channel = value.value<Params>().channel;
    if (!channel || !channel->isAvailable())
        return nullptr;
    return new HLAdcDataConverterConfigDialog(dialogParent, channel, viewEditable());
}

void HLAdcDataConverterConfigDelegate::applyDialog(QDialog *, QAbstractItemModel *, const QModelIndex &) {}

bool HLAdcDataConverterConfigDelegate::viewEditable() const
{
    // The channels view answers for itself, a plain item view is judged by its edit triggers, and
    // under another parent editing stays on.
    if (auto *channels = qobject_cast<HLDevChannelsConfigView *>(parent()))
        return channels->isEditable();
    if (auto *view = qobject_cast<QAbstractItemView *>(parent()))
        return view->editTriggers() != QAbstractItemView::NoEditTriggers;
    return true;
}
