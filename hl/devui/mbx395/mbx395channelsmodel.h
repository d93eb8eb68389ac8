#ifndef MBX395CHANNELSMODEL_H
#define MBX395CHANNELSMODEL_H

#include "acq/mbx/mbx395/acqmbx395config.h"
#include "hl/devui/channels/hladcchannelconfigui.h"
#include "hl/devui/channels/hladcchannelsconfigmodel.h"

// The row of one MBX395 channel: its range. It may be enabled while MBX395AdcRules::chAvailable holds; in
// single-channel mode enabling it switches every other channel off first.
class MBX395ChannelUI : public HLAdcChannelConfigRangeUI
{
    Q_OBJECT
public:
    MBX395ChannelUI(HLConfigDevice *device, int index);

    bool canEnable() const override;

protected:
    void adcSetChEnabled(bool en) override;
    void writeRange(int id) override;

private:
    Acq::MBX395AdcConfig *mbxAdc() const;
};

// The MBX395's channel table: En, Channel, Custom name, Range, Data conversion; 16 rows, the last channel 16.
class MBX395ChannelsModel : public HLAdcChannelsConfigModel
{
    Q_OBJECT
public:
    explicit MBX395ChannelsModel(QObject *parent = nullptr);

    // Rebuilds the rows for the device: one model reset.
    void setDevice(HLConfigDevice *device);
};

#endif // MBX395CHANNELSMODEL_H
