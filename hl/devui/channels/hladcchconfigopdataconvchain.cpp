/*
 * Runs a chain edit on an ADC channel's converter chain and keeps a saved device configuration for
 * undo. Execution takes the snapshot before the edit touches the chain; undo reverses the edit
 * first and loads the snapshot last. A merge takes in the earlier run together with its snapshot,
 * so a single undo covers both changes.
 */
#include "hl/devui/channels/hladcchconfigopdataconvchain.h"

#include "acq/devices/acqdeviceconfig.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/core/hlerrors.h"

namespace {
Acq::DeviceConfig *deviceConfig(const HLConfigChannelAdc *channel)
{
    // The pointer is for immediate use only; the device's shared pointer is what keeps the
    // configuration alive.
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
                                                           HLDataConvertersChainConfigSubOp edit)
    : HLDevChannelSpecConfigOp(channel)
    , m_run(std::move(edit))
{}

QString HLAdcChConfigOpDataConvChain::mergeKey() const
{
    return QStringLiteral("adc_ch_dataconv_") + m_run.edit().key;
}

QString HLAdcChConfigOpDataConvChain::description() const
{
    return m_run.description(
        tr("device '%1' channel '%2' data conversion formula").arg(target().name(), channelName()));
}

bool HLAdcChConfigOpDataConvChain::hasEffect() const
{
    return m_run.edit().changes;
}

bool HLAdcChConfigOpDataConvChain::isMergeable() const
{
    return m_run.edit().mergeable;
}

bool HLAdcChConfigOpDataConvChain::canMergeWith(const HLConfigModificationOp *previous) const
{
    auto *prev = dynamic_cast<const HLAdcChConfigOpDataConvChain *>(previous);
    // The merge key names the edit but not the channel, so the channel is compared here; without
    // that, equal edits on two channels could merge.
    return prev && HLDevChannelSpecConfigOp::canMergeWith(previous) && prev->channelKey() == channelKey() &&
           m_run.canMergeWith(prev->m_run);
}

bool HLAdcChConfigOpDataConvChain::mergeWith(HLConfigModificationOp *previous)
{
    auto *prev = dynamic_cast<HLAdcChConfigOpDataConvChain *>(previous);
    if (!prev)
        return false;
    m_run.mergeFrom(prev->m_run);
    // Undo goes back to before the first of the merged changes.
    m_snapshot = prev->m_snapshot;
    return true;
}

void HLAdcChConfigOpDataConvChain::execCh(HLConfigChannel *channel, AcqError &err)
{
    HLConfigChannelAdc *adc = adcChannel(channel, err);
    // An error already set on entry stops the edit too, even when the channel was found.
    if (!adc || !err.isSuccess())
        return;
    // Only an empty snapshot is filled. Running the operation again, or after a merge, keeps the
    // older state, which a fresh save would replace with a later one.
    if (m_snapshot.isEmpty()) {
        if (Acq::DeviceConfig *config = deviceConfig(adc))
            config->save(m_snapshot);
    }
    m_run.exec(*adc->converterChain(), err);
}

void HLAdcChConfigOpDataConvChain::undoCh(HLConfigChannel *channel, AcqError &err)
{
    HLConfigChannelAdc *adc = adcChannel(channel, err);
    if (!adc || !err.isSuccess())
        return;
    m_run.undo(*adc->converterChain(), err);
    // After a failed undo the device configuration is left alone; an empty snapshot means there is
    // nothing to load.
    if (!err.isSuccess() || m_snapshot.isEmpty())
        return;
    if (Acq::DeviceConfig *config = deviceConfig(adc))
        config->load(m_snapshot);
}
