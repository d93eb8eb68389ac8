#ifndef HLSYNCMARKCHANNELCONFIGUI_H
#define HLSYNCMARKCHANNELCONFIGUI_H

#include "hl/devui/channels/hldevchannelconfigui.h"
#include "hl/devui/channels/hldevchannelsconfigmodel.h"

// The row of one synchronisation-mark channel; each device family writes the enabled state (applyEnabled).
class HLSyncMarkChannelConfigUI : public HLDevChannelConfigUI
{
    Q_OBJECT
public:
    // The device's synchronisation-mark channel at index.
    HLSyncMarkChannelConfigUI(HLConfigDevice *device, int index);
};

// The table of synchronisation-mark channels: one row per channel, made by the family's createChannelUI.
class HLSyncMarkChannelsConfigModel : public HLDevChannelsConfigModel
{
    Q_OBJECT
public:
    explicit HLSyncMarkChannelsConfigModel(QObject *parent = nullptr);

    // Rebuilds the rows for the device: one model reset.
    void setSyncMarksConfig(HLConfigDevice *device);

protected:
    // A new row of the device's synchronisation-mark channel at index.
    virtual HLSyncMarkChannelConfigUI *createChannelUI(HLConfigDevice *device, int index) = 0;
};

#endif // HLSYNCMARKCHANNELCONFIGUI_H
