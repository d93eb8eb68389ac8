/*
 * Connects DAC table rows to the device's output configuration. A row is built from the device's
 * DAC channel at an index, and enabling it writes straight to that channel. Range rows take their
 * entries and current number from the device's output item: the list is filled at construction,
 * and update() afterwards moves just the selection.
 */
#include "hl/devui/channels/hldacchannelconfigui.h"

#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/output/acqdevoutconfig.h"
#include "acq/devices/output/acqdevoutinfo.h"
#include "acq/devices/signals/acqsignaltype.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannels.h"

namespace {
Acq::DevOutConfig *outConfigOf(const HLConfigDevice *device)
{
    // A missing device, configuration or output item all end as null, so callers need a single
    // test.
    const Acq::DeviceConfig *cfg = device ? device->devConfig().data() : nullptr;
    return cfg ? cfg->outConfig() : nullptr;
}
} // namespace

HLDacChannelConfigUI::HLDacChannelConfigUI(HLConfigDevice *device, int index)
    : HLDacChannelConfigUI(device->channelsOf<HLConfigChannelDac>().at(index))
{}

HLDacChannelConfigUI::HLDacChannelConfigUI(HLConfigDeviceOutChannel *channel)
    : HLDevChannelConfigUI(channel)
{}

HLConfigDeviceOutChannel *HLDacChannelConfigUI::outChannel() const
{
    // The cast is unchecked; it holds because both constructors accept nothing but an output
    // channel.
    return static_cast<HLConfigDeviceOutChannel *>(channel());
}

void HLDacChannelConfigUI::applyEnabled(bool en)
{
    outChannel()->setEnabled(en);
}

HLSignalPlugin::Family::List HLDacChannelConfigUI::pluginsOfClass(const QString &classId)
{
    HLSignalPlugin::Family::List list;
    for (const HLSignalPlugin *plugin : HLSignalPlugin::plugins()) {
        if (plugin->signalTypeInfo()->classId() == classId)
            list << plugin;
    }
    return list;
}

HLSignalPlugin::Family::List HLDacChannelConfigUI::signalPlugins() const
{
    return pluginsOfClass(Acq::AnalogSignalType::staticClassId());
}

HLDacChannelConfigRangeUI::HLDacChannelConfigRangeUI(HLConfigDevice *device, int index, bool ownRanges)
    : HLDacChannelConfigUI(device, index)
    , m_ownRanges(ownRanges)
{
    // With own ranges the list stays empty here, and update() leaves the selection alone as well.
    if (ownRanges)
        return;
    Acq::DevOutConfig *out = outConfigOf(device);
    const Acq::DevOutInfo *info = out ? out->outInfo() : nullptr;
    if (!info)
        return;
    const int ch = channelNum();
    const int n = info->outDacRangesCnt();
    QList<Range *> ranges;
    // Ranges are numbered by position from 0, so n = 3 gives 0, 1 and 2, the numbering that
    // outDacChRangeNum is matched against. The maximum is passed before the minimum.
    for (int i = 0; i < n; ++i)
        ranges << new RangeDC(i, info->outDacRangeMaxVal(ch, i), info->outDacRangeMinVal(ch, i),
                              out->outDacChUnit(ch));
    setRanges(ranges, out->outDacChRangeNum(ch), true);
}

void HLDacChannelConfigRangeUI::update()
{
    if (m_ownRanges)
        return;
    if (Acq::DevOutConfig *out = outConfigOf(device()))
        selectCurrent(out->outDacChRangeNum(channelNum()));
}

HLDacChannelsConfigModel::HLDacChannelsConfigModel(QObject *parent)
    : HLDevChannelsConfigModel(parent)
{}
