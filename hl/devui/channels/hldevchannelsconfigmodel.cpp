/*
 * Holds the row objects of a channel table and turns their signals into notifications of the
 * model. A derived model calls beginRebuild, then appendChannelUI for each channel, then
 * endRebuild; every appended row goes through itemAdded, which hands it the edit flag and connects
 * it. From then on a configChanged both emits modified and reports that one row changed, while an
 * enableStateChanged is passed on as the channel count and frequency signals.
 */
#include "hl/devui/channels/hldevchannelsconfigmodel.h"

#include "hl/config/devices/hlconfigdevicechannel.h"
#include "hl/devui/channels/hldevchannelconfigparam.h"

HLDevChannelsConfigModel::HLDevChannelsConfigModel(QObject *parent)
    : TableParamsModel<HLDevChannelConfigUI>(parent)
{
    addParam(new HLDevChannelConfigParamEnabled);
    addParam(new HLDevChannelConfigParamOrigName);
    addParam(new HLDevChannelConfigParamCustomName);
}

HLDevChannelsConfigModel::~HLDevChannelsConfigModel()
{
    // Done here rather than left to the base destructor, from which a virtual call would no longer
    // reach this class's itemRemoved.
    dropRows();
}

void HLDevChannelsConfigModel::dropRows()
{
    // The pointers are copied before clearItems, so the rows can still be deleted once the model
    // has let go of them.
    const QList<HLDevChannelConfigUI *> rows = items;
    clearItems();
    qDeleteAll(rows);
}

void HLDevChannelsConfigModel::beginRebuild()
{
    beginResetModel();
    dropRows();
}

void HLDevChannelsConfigModel::endRebuild()
{
    endResetModel();
}

int HLDevChannelsConfigModel::appendChannelUI(HLDevChannelConfigUI *row)
{
    items.append(row);
    // The row went straight into items, so the wiring hook is called by hand; the enclosing model
    // reset stands in for an insertion notice.
    itemAdded(items.size() - 1, row);
    return items.size() - 1;
}

int HLDevChannelsConfigModel::rowByChannelKey(const QString &configKey) const
{
    for (int row = 0; row < items.size(); ++row) {
        if (items.at(row)->channel()->configKey() == configKey)
            return row;
    }
    return -1;
}

void HLDevChannelsConfigModel::updateAllData()
{
    // Without rows the range reported below would be 0 to -1.
    if (items.isEmpty())
        return;
    for (HLDevChannelConfigUI *row : qAsConst(items))
        row->update();
    rowsChanged(0, items.size() - 1);
}

// Found by identity: tables of the per-model pages need not keep row n for channel n.
void HLDevChannelsConfigModel::onChannelParamChanged()
{
    const int row = itemRow(qobject_cast<HLDevChannelConfigUI *>(sender()));
    if (row >= 0)
        rowChanged(row);
}

void HLDevChannelsConfigModel::setEditEnabled(bool en)
{
    m_editEnabled = en;
    for (HLDevChannelConfigUI *row : qAsConst(items))
        row->setEditEnabled(en);
}

void HLDevChannelsConfigModel::itemAdded(int, HLDevChannelConfigUI *item)
{
    item->setEditEnabled(m_editEnabled);
    connect(item, &HLDevChannelConfigUI::configChanged, this, &HLDevChannelsConfigModel::modified);
    connect(item, &HLDevChannelConfigUI::configChanged, this, &HLDevChannelsConfigModel::onChannelParamChanged);
    connect(item, &HLDevChannelConfigUI::availabilityChanged, this, &HLDevChannelsConfigModel::onChannelParamChanged);
    connect(item, &HLDevChannelConfigUI::enableStateChanged, this, &HLDevChannelsConfigModel::enabledChannelCountChanged);
    connect(item, &HLDevChannelConfigUI::enableStateChanged, this, &HLDevChannelsConfigModel::freqParamsChanged);
}

void HLDevChannelsConfigModel::itemRemoved(int, HLDevChannelConfigUI *item)
{
    // Mirrors itemAdded connection by connection; a connection added there needs its counterpart
    // here.
    disconnect(item, &HLDevChannelConfigUI::configChanged, this, &HLDevChannelsConfigModel::modified);
    disconnect(item, &HLDevChannelConfigUI::configChanged, this, &HLDevChannelsConfigModel::onChannelParamChanged);
    disconnect(item, &HLDevChannelConfigUI::availabilityChanged, this,
               &HLDevChannelsConfigModel::onChannelParamChanged);
    disconnect(item, &HLDevChannelConfigUI::enableStateChanged, this,
               &HLDevChannelsConfigModel::enabledChannelCountChanged);
    disconnect(item, &HLDevChannelConfigUI::enableStateChanged, this, &HLDevChannelsConfigModel::freqParamsChanged);
}
