/*
 * Supplies the data conversion column and the model that keeps it behind the columns a derived
 * model inserts. The cell's text is the name of the channel's converter chain, and its edit role
 * carries the channel to the delegate, which opens the chain dialog. The model notes the insert
 * position before it adds this column, and each insertion moves the position on by one.
 */
#include "hl/devui/channels/hladcchannelsconfigmodel.h"

#include "hl/config/converters/hlconfigchanneldataconverterschain.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/devui/channels/hladcchannelconfigui.h"
#include "hl/devui/channels/hladcdataconverterconfigdelegate.h"

HLAdcChannelConfigUI *HLAdcChannelConfigModelParam::adcRow(HLDevChannelConfigUI *row)
{
    // The cast is unchecked and holds only while the table contains nothing but ADC rows.
    return static_cast<HLAdcChannelConfigUI *>(row);
}

QString HLAdcDataConverterConfigParam::name() const
{
    return tr("Data conversion");
}

QAbstractItemDelegate *HLAdcDataConverterConfigParam::createDelegate(QObject *parent) const
{
    return new HLAdcDataConverterConfigDelegate(parent);
}

QString HLAdcDataConverterConfigParam::chainText(HLDevChannelConfigUI *row)
{
    auto *adc = qobject_cast<HLConfigChannelAdc *>(row->channel());
    return adc && adc->converterChain() ? adc->converterChain()->displayName() : QString();
}

QString HLAdcDataConverterConfigParam::toolTip(HLDevChannelConfigUI *row) const
{
    // A chain named "A; B" gives a tool tip with A and B on separate lines.
    return chainText(row).replace(QStringLiteral("; "), QStringLiteral("\n"));
}

QVariant HLAdcDataConverterConfigParam::value(HLDevChannelConfigUI *row, int role) const
{
    if (role == Qt::DisplayRole)
        return chainText(row);
    if (role == Qt::EditRole) {
        HLAdcDataConverterConfigDelegate::Params params;
        // A channel of another kind leaves null here, and the delegate then opens nothing.
        params.channel = qobject_cast<HLConfigChannelAdc *>(row->channel());
        return QVariant::fromValue(params);
    }
    return QVariant();
}

HLAdcChannelsConfigModel::HLAdcChannelsConfigModel(QObject *parent)
    : HLDevChannelsConfigModel(parent)
{
    // With three columns present the position is 3: the first inserted column gets index 3, the
    // next 4, and "Data conversion" ends up at 5.
    m_insertPos = params.size();
    addParam(new HLAdcDataConverterConfigParam);
}

int HLAdcChannelsConfigModel::insertParam(Param *param)
{
    const int pos = m_insertPos++;
    // Views must hear of the new column before the list changes, so the insertion stays between
    // the begin and end calls.
    beginInsertColumns(QModelIndex(), pos, pos);
    params.insert(pos, param);
    endInsertColumns();
    return pos;
}

int HLAdcChannelsConfigModel::adcRowCount(HLConfigDevice *device, int max)
{
    return device ? qMin(max, device->channels(HLDeviceChannelKindId::Adc).size()) : 0;
}
