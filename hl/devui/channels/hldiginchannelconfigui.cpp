/*
 * Builds the digital input table: setInDigConfig makes one row per input, and each row writes its
 * enabled state straight to its channel.
 */
#include "hl/devui/channels/hldiginchannelconfigui.h"

#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannels.h"

HLDigInChannelConfigUI::HLDigInChannelConfigUI(HLConfigDevice *device, int index)
    : HLDevChannelConfigUI(device->channels(HLDeviceChannelKindId::DigIn).at(index))
{}

void HLDigInChannelConfigUI::applyEnabled(bool en)
{
    // The cast holds because the constructor took the channel from the DigIn list.
    static_cast<HLConfigChannelDigIn *>(channel())->setEnabled(en);
}

HLDigInChannelsConfigModel::HLDigInChannelsConfigModel(QObject *parent)
    : HLDevChannelsConfigModel(parent)
{}

void HLDigInChannelsConfigModel::setInDigConfig(HLConfigDevice *device)
{
    beginRebuild();
    // A null device counts as having no inputs, which empties the table.
    const int count = device ? device->channels(HLDeviceChannelKindId::DigIn).size() : 0;
    for (int i = 0; i < count; ++i)
        appendChannelUI(new HLDigInChannelConfigUI(device, i));
    endRebuild();
}
