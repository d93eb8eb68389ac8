#ifndef MBX360CHANNELSMODEL_H
#define MBX360CHANNELSMODEL_H

#include "hl/devui/channels/hladcchannelconfigui.h"
#include "hl/devui/channels/hladcchannelsconfigmodel.h"

// The row of one MBX360 channel: it exists, and may be enabled, when its slot (channel / 2) holds a mezzanine with
// that many channels; its one range is its mezzanine's, which cannot be changed.
class MBX360ChannelUI : public HLAdcChannelConfigRangeUI
{
    Q_OBJECT
public:
    MBX360ChannelUI(HLConfigDevice *device, int index);

protected:
    void adcSetChEnabled(bool en) override;
    void writeRange(int) override {}
};

// The MBX360's channel table: En, Channel, Custom name, Range, Data conversion; one row per channel of the module
// (sixteen), existing or not.
class MBX360ChannelsModel : public HLAdcChannelsConfigModel
{
    Q_OBJECT
public:
    explicit MBX360ChannelsModel(QObject *parent = nullptr);

    // Rebuilds the rows for the device: one model reset.
    void setAdcConfig(HLConfigDevice *device);
};

#endif // MBX360CHANNELSMODEL_H
