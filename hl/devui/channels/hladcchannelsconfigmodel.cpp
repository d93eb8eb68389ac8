#include "hl/devui/channels/hladcchannelsconfigmodel.h"

#include "hl/config/converters/hlconfigchanneldataconverterschain.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/devui/channels/hladcchannelconfigui.h"

HLAdcChannelConfigUI *HLAdcChannelConfigModelParam::adcRow(HLDevChannelConfigUI *row)
{
    return static_cast<HLAdcChannelConfigUI *>(row);
}

QString HLAdcDataConverterConfigParam::name() const
{
    return tr("Data conversion");
}

Qt::ItemFlags HLAdcDataConverterConfigParam::flags(HLDevChannelConfigUI *row) const
{
    return HLAdcChannelConfigModelParam::flags(row) & ~Qt::ItemIsEditable;
}

QString HLAdcDataConverterConfigParam::chainText(HLDevChannelConfigUI *row)
{
    auto *adc = qobject_cast<HLConfigChannelAdc *>(row->channel());
    return adc && adc->converterChain() ? adc->converterChain()->displayName() : QString();
}

QString HLAdcDataConverterConfigParam::toolTip(HLDevChannelConfigUI *row) const
{
    return chainText(row).replace(QStringLiteral("; "), QStringLiteral("\n"));
}

QVariant HLAdcDataConverterConfigParam::value(HLDevChannelConfigUI *row, int role) const
{
    return role == Qt::DisplayRole ? QVariant(chainText(row)) : QVariant();
}

HLAdcChannelsConfigModel::HLAdcChannelsConfigModel(QObject *parent)
    : HLDevChannelsConfigModel(parent)
{
    m_insertPos = params.size();
    addParam(new HLAdcDataConverterConfigParam);
}

int HLAdcChannelsConfigModel::insertParam(Param *param)
{
    const int pos = m_insertPos++;
    beginInsertColumns(QModelIndex(), pos, pos);
    params.insert(pos, param);
    endInsertColumns();
    return pos;
}
