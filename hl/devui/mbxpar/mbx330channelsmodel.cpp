/*
 * Fills the MBX330 channel table with one row per channel and carries a row's enable and range
 * edits to the ADC configuration, doing nothing when the device has another kind of configuration.
 */
#include "hl/devui/mbxpar/mbx330channelsmodel.h"

#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannels.h"

#include <QPointer>

using Adc = Acq::MBX330AdcConfig;

MBX330ChannelUI::MBX330ChannelUI(HLConfigDevice *device, int index)
    : HLAdcChannelConfigRangeUI(device, index, false)
{}

Acq::MBX330AdcConfig *MBX330ChannelUI::mbxAdc() const
{
    return qobject_cast<Adc *>(adcConfig());
}

void MBX330ChannelUI::adcSetChEnabled(bool en)
{
    if (Adc *adc = mbxAdc())
        adc->adcSetChEnabled(channelNum(), en);
}

void MBX330ChannelUI::writeRange(int id)
{
    Adc *adc = mbxAdc();
    if (!adc)
        return;
    // Turns null if the row is deleted while the range is written; updateDevConfig() then must not
    // run.
    const QPointer<MBX330ChannelUI> self(this);
    adc->adcSetChRange(channelNum(), id);
    if (self)
        updateDevConfig();
}

MBX330ChannelsModel::MBX330ChannelsModel(QObject *parent)
    : HLAdcChannelsConfigModel(parent)
{
    insertParam(new HLDevChannelConfigParamRange);
}

void MBX330ChannelsModel::setAdcConfig(HLConfigDevice *device)
{
    beginRebuild();
    // No more rows than either side has: 2 device channels give 2 rows, a null device none.
    const int count = device ? qMin(int(Adc::chCnt), device->channels(HLDeviceChannelKindId::Adc).size()) : 0;
    for (int i = 0; i < count; ++i)
        appendChannelUI(new MBX330ChannelUI(device, i));
    endRebuild();
}
