/*
 * Supplies the MBX350's row type and channel count to the shared ICP channel table, whose rebuild
 * calls back makeRow for each row.
 */
#include "hl/devui/mbxpar/mbx350channelsmodel.h"

MBX350ChannelUI::MBX350ChannelUI(HLConfigDevice *device, int index)
    : MBXIcpChannelRow(device, index)
{}

MBX350ChannelsModel::MBX350ChannelsModel(QObject *parent)
    : MBXIcpChannelsModel(parent)
{}

void MBX350ChannelsModel::setAdcConfig(HLConfigDevice *device)
{
    // Eight is an upper bound: a device with fewer ADC channels gets fewer rows.
    rebuild(device, 8);
}

HLDevChannelConfigUI *MBX350ChannelsModel::makeRow(HLConfigDevice *device, int index)
{
    return new MBX350ChannelUI(device, index);
}
