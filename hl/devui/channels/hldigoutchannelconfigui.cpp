/*
 * Builds the digital output table, one row per output, on top of the analog output row. Each row
 * owns the executor that its source channel cell passes to the delegate, and narrows the offered
 * signals to the discrete class.
 */
#include "hl/devui/channels/hldigoutchannelconfigui.h"

#include "acq/devices/signals/acqsignaltype.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/devui/channels/hldigoutchannelconfigop.h"

// The base is initialised first, so digOutChannel already has a channel when the executor is made.
HLDigOutChannelConfigUI::HLDigOutChannelConfigUI(HLConfigDevice *device, int index)
    : HLDacChannelConfigUI(device->channelsOf<HLConfigChannelDigOut>().at(index))
    , m_asyncSourceExecutor(new HLDigOutChannelConfigOpExecChAsyncInRef(digOutChannel()))
{}

// Defined here, where the executor's class is complete; the header only declares it, and
// unique_ptr needs the full type to delete it.
HLDigOutChannelConfigUI::~HLDigOutChannelConfigUI() = default;

HLConfigChannelDigOut *HLDigOutChannelConfigUI::digOutChannel() const
{
    return static_cast<HLConfigChannelDigOut *>(channel());
}

HLSignalPlugin::Family::List HLDigOutChannelConfigUI::signalPlugins() const
{
    return pluginsOfClass(Acq::DiscreteSignalType::staticClassId());
}

HLDigOutChannelsConfigModel::HLDigOutChannelsConfigModel(QObject *parent)
    : HLDevChannelsConfigModel(parent)
{}

void HLDigOutChannelsConfigModel::setOutDigConfig(HLConfigDevice *device)
{
    beginRebuild();
    const int count = device ? device->channels(HLDeviceChannelKindId::DigOut).size() : 0;
    for (int i = 0; i < count; ++i)
        appendChannelUI(new HLDigOutChannelConfigUI(device, i));
    endRebuild();
}
