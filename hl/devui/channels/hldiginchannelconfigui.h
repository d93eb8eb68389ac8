#ifndef HLDIGINCHANNELCONFIGUI_H
#define HLDIGINCHANNELCONFIGUI_H

#include "hl/devui/channels/hldevchannelconfigui.h"
#include "hl/devui/channels/hldevchannelsconfigmodel.h"

// The row of one digital input.
class HLDigInChannelConfigUI : public HLDevChannelConfigUI
{
    Q_OBJECT
public:
    // The device's digital input at index.
    HLDigInChannelConfigUI(HLConfigDevice *device, int index);

protected:
    void applyEnabled(bool en) override;
};

// The table of digital inputs: one row per input of the device.
class HLDigInChannelsConfigModel : public HLDevChannelsConfigModel
{
    Q_OBJECT
public:
    explicit HLDigInChannelsConfigModel(QObject *parent = nullptr);

    // Rebuilds the rows for the device: one model reset.
    void setInDigConfig(HLConfigDevice *device);
};

#endif // HLDIGINCHANNELCONFIGUI_H
