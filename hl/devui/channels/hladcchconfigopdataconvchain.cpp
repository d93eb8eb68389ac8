#include "hl/devui/channels/hladcchconfigopdataconvchain.h"

#include "acq/devices/acqdeviceconfig.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/conv/hldataconverterschainconfigsubop.h"
#include "hl/core/hlerrors.h"

namespace {
Acq::DeviceConfig *deviceConfig(const HLConfigChannelAdc *channel)
{
    return channel->device() ? channel->device()->devConfig().data() : nullptr;
}

// The chain of the channel the base found; a channel of another kind under the key counts as not found.
HLConfigChannelAdc *adcChannel(HLConfigChannel *channel, AcqError &err)
{
    auto *adc = qobject_cast<HLConfigChannelAdc *>(channel);
    if (!adc || !adc->converterChain()) {
        err.keepFirst(HLErrors::channelNotFound());
        return nullptr;
    }
    return adc;
}
} // namespace

HLAdcChConfigOpDataConvChain::HLAdcChConfigOpDataConvChain(const HLConfigChannelAdc &channel,
                                                           HLDataConvertersChainConfigSubOp *subOp)
    : HLDevChannelSpecConfigOp(channel)
    , m_subOp(subOp)
{}

HLAdcChConfigOpDataConvChain::~HLAdcChConfigOpDataConvChain() = default;

QString HLAdcChConfigOpDataConvChain::mergeKey() const
{
    return QStringLiteral("adc_ch_dataconv_") + m_subOp->mergeKey();
}

QString HLAdcChConfigOpDataConvChain::description() const
{
    return m_subOp->description(
        tr("device '%1' channel '%2' data conversion formula").arg(target().name(), channelName()));
}

bool HLAdcChConfigOpDataConvChain::hasEffect() const
{
    return m_subOp->hasEffect();
}

bool HLAdcChConfigOpDataConvChain::isMergeable() const
{
    return m_subOp->isMergeable();
}

bool HLAdcChConfigOpDataConvChain::canMergeWith(const HLConfigModificationOp *previous) const
{
    auto *prev = dynamic_cast<const HLAdcChConfigOpDataConvChain *>(previous);
    return prev && HLDevChannelSpecConfigOp::canMergeWith(previous) && prev->channelKey() == channelKey() &&
           m_subOp->canMergeWith(*prev->m_subOp);
}

bool HLAdcChConfigOpDataConvChain::mergeWith(HLConfigModificationOp *previous)
{
    auto *prev = dynamic_cast<HLAdcChConfigOpDataConvChain *>(previous);
    if (!prev || !m_subOp->mergeWith(*prev->m_subOp))
        return false;
    // Undo goes back to before the first of the merged changes.
    m_snapshot = prev->m_snapshot;
    return true;
}

void HLAdcChConfigOpDataConvChain::execCh(HLConfigChannel *channel, AcqError &err)
{
    HLConfigChannelAdc *adc = adcChannel(channel, err);
    if (!adc || !err.isSuccess())
        return;
    if (m_snapshot.isEmpty()) {
        if (Acq::DeviceConfig *config = deviceConfig(adc))
            config->save(m_snapshot);
    }
    m_subOp->exec(*adc->converterChain(), err);
}

void HLAdcChConfigOpDataConvChain::undoCh(HLConfigChannel *channel, AcqError &err)
{
    HLConfigChannelAdc *adc = adcChannel(channel, err);
    if (!adc || !err.isSuccess())
        return;
    m_subOp->undo(*adc->converterChain(), err);
    if (!err.isSuccess() || m_snapshot.isEmpty())
        return;
    if (Acq::DeviceConfig *config = deviceConfig(adc))
        config->load(m_snapshot);
}
