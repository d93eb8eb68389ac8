#ifndef MBXMODULESYNCMARKSCHANNELSCONFIGMODEL_H
#define MBXMODULESYNCMARKSCHANNELSCONFIGMODEL_H

#include "hl/devui/channels/hlsyncmarkchannelconfigui.h"

// The row of one of a crate module's mark counter channels (START or SECOND): enabling it turns on counting of
// that mark type in the module's reception item.
class MBXModuleSyncMarksChannelConfigUI : public HLSyncMarkChannelConfigUI
{
    Q_OBJECT
public:
    MBXModuleSyncMarksChannelConfigUI(HLConfigDevice *device, int index);

protected:
    void applyEnabled(bool en) override;
};

// A crate module's mark counter channels: En, Channel, Custom name.
class MBXModuleSyncMarksChannelsConfigModel : public HLSyncMarkChannelsConfigModel
{
    Q_OBJECT
public:
    explicit MBXModuleSyncMarksChannelsConfigModel(QObject *parent = nullptr);

protected:
    HLSyncMarkChannelConfigUI *createChannelUI(HLConfigDevice *device, int index) override;
};

#endif // MBXMODULESYNCMARKSCHANNELSCONFIGMODEL_H
