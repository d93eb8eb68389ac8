/*
 * Supplies the sync-mark channel table with row objects that write to a crate module's
 * configuration: the model creates them, and applyEnabled() sets reception for the mark type of
 * the row's channel.
 */
#include "hl/devui/mbx/mbxmodulesyncmarkschannelsconfigmodel.h"

#include "acq/mbx/acqmbxsyncmarksrecvconfig.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/devui/mbx/mbxmodulesyncmarksconfigop.h"

MBXModuleSyncMarksChannelConfigUI::MBXModuleSyncMarksChannelConfigUI(HLConfigDevice *device, int index)
    : HLSyncMarkChannelConfigUI(device, index)
{}

void MBXModuleSyncMarksChannelConfigUI::applyEnabled(bool en)
{
    // A channel of another kind, or a device without a receiver configuration, leaves everything
    // unchanged.
    const auto *marks = qobject_cast<const HLConfigChannelSyncMarks *>(channel());
    Acq::MBXSyncMarksRecvConfig *recv = MBXModuleSyncMarksConfigOp::recvConfig(*device());
    if (marks && recv)
        recv->setMarkRecvEnabled(&marks->markType(), en);
}

MBXModuleSyncMarksChannelsConfigModel::MBXModuleSyncMarksChannelsConfigModel(QObject *parent)
    : HLSyncMarkChannelsConfigModel(parent)
{}

HLSyncMarkChannelConfigUI *MBXModuleSyncMarksChannelsConfigModel::createChannelUI(HLConfigDevice *device, int index)
{
    return new MBXModuleSyncMarksChannelConfigUI(device, index);
}
