/*
 * Builds the table of synchronisation-mark channels in one model reset, leaving the concrete row
 * class to the derived model.
 */
#include "hl/devui/channels/hlsyncmarkchannelconfigui.h"

#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannel.h"

HLSyncMarkChannelConfigUI::HLSyncMarkChannelConfigUI(HLConfigDevice *device, int index)
    : HLDevChannelConfigUI(device->channels(HLDeviceChannelKindId::SyncMarks).at(index))
{}

HLSyncMarkChannelsConfigModel::HLSyncMarkChannelsConfigModel(QObject *parent)
    : HLDevChannelsConfigModel(parent)
{}

void HLSyncMarkChannelsConfigModel::setSyncMarksConfig(HLConfigDevice *device)
{
    beginRebuild();
    const int count = device ? device->channels(HLDeviceChannelKindId::SyncMarks).size() : 0;
    // Rows are created in index order, and the model takes each one over; a null device gives
    // none.
    for (int i = 0; i < count; ++i)
        appendChannelUI(createChannelUI(device, i));
    endRebuild();
}
