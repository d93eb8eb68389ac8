/*
 * Ties a table row to one ADC channel and, for rows with ranges, builds the range list from the
 * device's ADC item. The item is looked up anew on each call, so a device without a configuration
 * or ADC item gives null: the row then cannot be enabled and its built list is empty. applyRange
 * acts only on rows with own ranges, updateRanges only on the others.
 */
#include "hl/devui/channels/hladcchannelconfigui.h"

#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/adc/acqdevadcconfig.h"
#include "acq/devices/adc/acqdevadcinfo.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannels.h"

// The device must not be null and index must lie within its ADC channel list, as both are used
// unchecked.
HLAdcChannelConfigUI::HLAdcChannelConfigUI(HLConfigDevice *device, int index)
    : HLDevChannelConfigUI(device->channels(HLDeviceChannelKindId::Adc).at(index))
{}

Acq::DevAdcConfig *HLAdcChannelConfigUI::adcConfig() const
{
    const QSharedPointer<Acq::DeviceConfig> &cfg = device()->devConfig();
    return cfg ? cfg->adcConfig() : nullptr;
}

bool HLAdcChannelConfigUI::canEnable() const
{
    Acq::DevAdcConfig *adc = adcConfig();
    return adc && adc->adcChAvailable(channelNum());
}

void HLAdcChannelConfigUI::applyEnabled(bool en)
{
    adcSetChEnabled(en);
}

HLAdcChannelConfigRangeUI::HLAdcChannelConfigRangeUI(HLConfigDevice *device, int index, bool ownRanges)
    : HLAdcChannelConfigUI(device, index)
    , m_ownRanges(ownRanges)
{
    // With own ranges this returns at once, and the deriving class has to supply the list through
    // applyRange.
    updateRanges();
}

void HLAdcChannelConfigRangeUI::update()
{
    updateRanges();
}

void HLAdcChannelConfigRangeUI::applyRange(const QList<Range *> &ranges, int currentId)
{
    if (m_ownRanges)
        setRanges(ranges, currentId, false);
}

void HLAdcChannelConfigRangeUI::updateRanges()
{
    if (m_ownRanges)
        return;
    Acq::DevAdcConfig *adc = adcConfig();
    const Acq::DevAdcInfo *info = adc ? adc->adcInfo() : nullptr;
    if (!info) {
        setRanges({}, 0, true);
        return;
    }
    const int ch = channelNum();
    const int mode = adc->adcChMeasMode(ch);
    const int n = info->adcRangesCnt(ch, mode);
    QList<Range *> ranges;
    for (int i = 0; i < n; ++i)
        ranges << new RangeDC(i, info->adcRangeMaxVal(ch, i, mode), info->adcRangeMinVal(ch, i, mode),
                              adc->adcChUnit(ch));
    // The ranges were allocated here, so the row takes them over (true); applyRange passes false
    // because its list is not owned.
    setRanges(ranges, adc->adcChRangeNum(ch), true);
}
