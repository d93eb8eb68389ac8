/*
 * Builds the columns of the output tables. The two models that offer a signal column record where
 * it and the initial value column stand, and updateViewColumns passes the mode to that record to
 * adjust the view. The asynchronous digital model has no such switch.
 */
#include "hl/devui/mbxout/mbxoutchannelsmodels.h"

#include "hl/devui/channels/hldigoutchannelconfigmodelparam.h"

MBXDacChannelsModel::MBXDacChannelsModel(MakeRow makeRow, QObject *parent)
    : HLDacChannelsConfigModel(parent)
    , m_makeRow(std::move(makeRow))
{
    addParam(new HLDevChannelConfigParamRange);
    // columnCount() read just before addParam is the index the new column gets: after En, Channel,
    // Custom name and Range, initValue is 4 and signal becomes 5.
    m_columns.initValue = columnCount();
    addParam(new HLDacChannelConfigModelParamAsyncInitValue);
    m_columns.signal = columnCount();
    addParam(new HLDacChannelConfigModelParamSyncSignal);
}

void MBXDacChannelsModel::setDevice(HLConfigDevice *device)
{
    beginRebuild();
    // A null device gives a count of 0, and the rebuild still runs to its end.
    const int count = device ? device->channels(HLDeviceChannelKindId::Dac).size() : 0;
    for (int i = 0; i < count; ++i)
        appendChannelUI(m_makeRow(device, i));
    endRebuild();
}

void MBXDacChannelsModel::updateViewColumns(QTableView *view, bool sync)
{
    m_columns.updateView(view, sync);
    updateAllData();
}

MBXDigOutChannelsModel::MBXDigOutChannelsModel(QObject *parent)
    : HLDigOutChannelsConfigModel(parent)
{
    // With no Range column, the indexes here are 3 and 4.
    m_columns.initValue = columnCount();
    addParam(new HLDigOutChannelConfigModelParamAsyncInitValue);
    m_columns.signal = columnCount();
    addParam(new HLDigOutChannelConfigModelParamSyncSignal);
}

void MBXDigOutChannelsModel::updateViewColumns(QTableView *view, bool sync)
{
    m_columns.updateView(view, sync);
    updateAllData();
}

MBXDigOutAsyncChannelsModel::MBXDigOutAsyncChannelsModel(QObject *parent)
    : HLDigOutChannelsConfigModel(parent)
{
    addParam(new HLDigOutChannelConfigModelParamAsyncInitValue);
    addParam(new HLDigOutChannelConfigModelParamAsyncSrcChannel);
}
