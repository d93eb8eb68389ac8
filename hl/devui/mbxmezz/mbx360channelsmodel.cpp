/*
 * Builds the channel table from what the device's ADC configuration reports, and hands a row's
 * enable request to that configuration under the row's channel number.
 */
#include "hl/devui/mbxmezz/mbx360channelsmodel.h"

#include "acq/devices/adc/acqdevadcinfo.h"
#include "acq/mbx/mbx360/acqmbx360config.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/channels/hldevchannelconfigparam.h"

MBX360ChannelUI::MBX360ChannelUI(HLConfigDevice *device, int index)
    : HLAdcChannelConfigRangeUI(device, index, false)
{}

void MBX360ChannelUI::adcSetChEnabled(bool en)
{
    if (auto *adc = qobject_cast<Acq::MBX360AdcConfig *>(adcConfig()))
        adc->adcSetChEnabled(channelNum(), en);
}

MBX360ChannelsModel::MBX360ChannelsModel(QObject *parent)
    : HLAdcChannelsConfigModel(parent)
{
    insertParam(new HLDevChannelConfigParamRange);
}

void MBX360ChannelsModel::setAdcConfig(HLConfigDevice *device)
{
    beginRebuild();
    const Acq::DevAdcConfig *adc = device && device->devConfig() ? device->devConfig()->adcConfig() : nullptr;
    const int reported = adc && adc->adcInfo() ? adc->adcInfo()->adcChannelsCnt() : 0;
    // The smaller count wins, so a row index is valid both among the reported ADC channels and in
    // the device's channel list: 16 reported and 8 listed give 8 rows. A null device, or one
    // without ADC information, leaves the table empty.
    const int count = device ? qMin(reported, device->channels(HLDeviceChannelKindId::Adc).size()) : 0;
    for (int i = 0; i < count; ++i)
        appendChannelUI(new MBX360ChannelUI(device, i));
    endRebuild();
}
