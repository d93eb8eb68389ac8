/*
 * Supplies the rows of the MBX395 channel table and writes their edits into the ADC configuration.
 * A write may cause the rows to be rebuilt, so the row methods guard themselves with a QPointer.
 */
#include "hl/devui/mbx395/mbx395channelsmodel.h"

#include "acq/devices/acqdeviceconfig.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/mbx395/mbx395adcrules.h"

#include <QPointer>

using Adc = Acq::MBX395AdcConfig;

MBX395ChannelUI::MBX395ChannelUI(HLConfigDevice *device, int index)
    : HLAdcChannelConfigRangeUI(device, index, false)
{}

Adc *MBX395ChannelUI::mbxAdc() const
{
    return qobject_cast<Adc *>(adcConfig());
}

bool MBX395ChannelUI::canEnable() const
{
    const Adc *adc = mbxAdc();
    return HLAdcChannelConfigRangeUI::canEnable() && (!adc || MBX395AdcRules::chAvailable(*adc, channelNum()));
}

// The channel number is read up front because the row may be gone after any write. The others go
// off before this one comes on, so two channels are never on in between; switching a channel off
// leaves the others alone.
void MBX395ChannelUI::adcSetChEnabled(bool en)
{
    Adc *adc = mbxAdc();
    if (!adc)
        return;
    const QPointer<MBX395ChannelUI> self(this);
    const int ch = channelNum();
    if (en && adc->singleChannelMode()) {
        for (int other = 0; other < Adc::channels && self; ++other) {
            if (other != ch)
                adc->adcSetChEnabled(other, false);
        }
    }
    if (self)
        adc->adcSetChEnabled(ch, en);
}

void MBX395ChannelUI::writeRange(int id)
{
    Adc *adc = mbxAdc();
    if (!adc)
        return;
    const QPointer<MBX395ChannelUI> self(this);
    adc->adcSetChRangeNum(channelNum(), id);
    if (self)
        updateDevConfig();
}

MBX395ChannelsModel::MBX395ChannelsModel(QObject *parent)
    : HLAdcChannelsConfigModel(parent)
{
    insertParam(new HLDevChannelConfigParamRange);
}

// No device gives no rows; a device reporting more ADC channels than Adc::channels is cut to that
// number.
void MBX395ChannelsModel::setDevice(HLConfigDevice *device)
{
    beginRebuild();
    const int count = device ? qMin(int(Adc::channels), device->channels(HLDeviceChannelKindId::Adc).size()) : 0;
    for (int i = 0; i < count; ++i)
        appendChannelUI(new MBX395ChannelUI(device, i));
    endRebuild();
}
