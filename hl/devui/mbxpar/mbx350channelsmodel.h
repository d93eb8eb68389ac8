#ifndef MBX350CHANNELSMODEL_H
#define MBX350CHANNELSMODEL_H

#include "acq/mbx/mbx350/acqmbx350config.h"
#include "hl/devui/mbxpar/mbxicpchannelsmodel.h"

// The row of one MBX350 channel: an ICP input of the single range +-10 V, without a range list.
class MBX350ChannelUI : public MBXIcpChannelRow<HLAdcChannelConfigUI>
{
    Q_OBJECT
public:
    MBX350ChannelUI(HLConfigDevice *device, int index);
};

// The MBX350's channel table: En, Channel, Custom name, Data conversion, Sensor Rout; eight rows.
class MBX350ChannelsModel : public MBXIcpChannelsModel
{
    Q_OBJECT
public:
    explicit MBX350ChannelsModel(QObject *parent = nullptr);

    // Rebuilds the rows for the device, then checks the availability.
    void setAdcConfig(HLConfigDevice *device);

protected:
    HLDevChannelConfigUI *makeRow(HLConfigDevice *device, int index) override;
};

#endif // MBX350CHANNELSMODEL_H
