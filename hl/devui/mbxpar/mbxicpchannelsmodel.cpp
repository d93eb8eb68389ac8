/*
 * Builds the rows of an ICP module's channel table and keeps the enabled channels within the
 * number the configuration allows. The check runs after a rebuild and on each change of the
 * enabled count, and reaches the rows through their availability interface.
 */
#include "hl/devui/mbxpar/mbxicpchannelsmodel.h"

#include "acq/devices/acqdeviceconfig.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/devui/channels/hladcicpchannelconfigparam.h"

MBXIcpChannelsModel::MBXIcpChannelsModel(QObject *parent)
    : HLAdcChannelsConfigModel(parent)
{
    addParam(new HLAdcICPChannelConfigParamSensorROut);
    connect(this, &HLDevChannelsConfigModel::enabledChannelCountChanged, this,
            &MBXIcpChannelsModel::checkChAvailability);
}

void MBXIcpChannelsModel::rebuild(HLConfigDevice *device, int channels)
{
    beginRebuild();
    m_device = device;
    // A null device leaves the table empty.
    const int count = device ? qMin(channels, device->channels(HLDeviceChannelKindId::Adc).size()) : 0;
    for (int i = 0; i < count; ++i)
        appendChannelUI(makeRow(device, i));
    endRebuild();
    checkChAvailability();
}

void MBXIcpChannelsModel::checkChAvailability()
{
    Acq::DeviceConfig *config = m_device ? m_device->devConfig().data() : nullptr;
    auto *adc = config ? qobject_cast<Acq::MBXIcpAdcConfig *>(config->adcConfig()) : nullptr;
    if (m_checking || !adc)
        return;
    // Switching a row off below changes the enabled count, whose signal leads back here; the flag
    // stops that inner call.
    m_checking = true;
    // The configuration is updated before the count and the limit are read from it.
    config->update();
    const int enabled = adc->adcEnabledChCnt();
    const int limit = adc->adcAvailableChCnt();
    int kept = 0;
    for (int r = 0; r < channelUICount(); ++r) {
        HLDevChannelConfigUI *row = channelUI(r);
        auto *availability = dynamic_cast<MBXIcpChannelAvailability *>(row);
        if (!availability)
            continue;
        // Below the limit every row is available. Otherwise, with a limit of 4 and channels 0 to 5
        // enabled, rows 0 to 3 stay available and the rest become unavailable; with exactly 4
        // enabled, just those 4 stay available.
        if (enabled < limit)
            availability->setAvailable(true);
        else
            availability->setAvailable(row->isEnabled() && kept < limit);
        // Asked again after setAvailable, which may have switched the row off; such a row does not
        // count as kept.
        if (row->isEnabled())
            ++kept;
    }
    m_checking = false;
    if (channelUICount() > 0)
        rowsChanged(0, channelUICount() - 1);
}
