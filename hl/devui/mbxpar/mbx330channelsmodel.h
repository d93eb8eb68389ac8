#ifndef MBX330CHANNELSMODEL_H
#define MBX330CHANNELSMODEL_H

#include "acq/mbx/mbx330/acqmbx330config.h"
#include "hl/devui/channels/hladcchannelconfigui.h"
#include "hl/devui/channels/hladcchannelsconfigmodel.h"

// The row of one MBX330 channel: enable and range (the device's six ranges).
class MBX330ChannelUI : public HLAdcChannelConfigRangeUI
{
    Q_OBJECT
public:
    MBX330ChannelUI(HLConfigDevice *device, int index);

protected:
    void adcSetChEnabled(bool en) override;
    void writeRange(int id) override;

private:
    Acq::MBX330AdcConfig *mbxAdc() const;
};

// The MBX330's channel table: En, Channel, Custom name, Range, Data conversion; four rows.
class MBX330ChannelsModel : public HLAdcChannelsConfigModel
{
    Q_OBJECT
public:
    explicit MBX330ChannelsModel(QObject *parent = nullptr);

    // Rebuilds the rows for the device: one model reset.
    void setAdcConfig(HLConfigDevice *device);
};

#endif // MBX330CHANNELSMODEL_H
