/*
 * Passes each block or segment break to the channel object of the input it came from.
 * createChannels fills the list in input order, and the index of the routing key later selects the
 * entry. createSelector obtains the concrete selector from the factory attached to the
 * configuration's plugin.
 */
#include "hl/exec/engine/hlframeselector.h"

#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/proc/hlconfigframeselector.h"
#include "hl/config/proc/hlframeselectorplugin.h"

HLFrameSelectorChannel::HLFrameSelectorChannel(QObject *parent)
    : HLChannelsDataSource(1, parent)
{}

HLFrameSelectorChannel::~HLFrameSelectorChannel() = default;

HLFrameSelector::HLFrameSelector(QObject *parent)
    : QObject(parent)
{}

HLFrameSelector::~HLFrameSelector()
{
    // Deleted explicitly because a channel that came with its own parent was not adopted here.
    // Adopted ones detach from this object as they die, so none is deleted twice.
    qDeleteAll(m_channels);
}

void HLFrameSelector::processData(const HLMapIndex &key, const HLChannelDataConstPtr &block)
{
    // value() gives null for an index outside the list as well as for an input without a channel;
    // the block is then dropped.
    if (HLFrameSelectorChannel *channel = m_channels.value(key.index()))
        channel->processFrameData(block);
}

// The flush ends here: channels are not told, so none can count on it to push out a partial frame.
void HLFrameSelector::processDataFlush(const HLMapIndex &) {}

void HLFrameSelector::processSegmentBreak(const HLMapIndex &key)
{
    if (HLFrameSelectorChannel *channel = m_channels.value(key.index()))
        channel->segmentBreak();
}

HLFrameSelector *HLFrameSelector::createSelector(HLConfigFrameSelector *config)
{
    if (!config)
        return nullptr;
    const auto make = HLPluginFamily<HLFrameSelectorPlugin>::instance().hook<HLFrameSelectorRunTimeHook>(
        &config->plugin());
    return make ? make(config) : nullptr;
}

HLConfigChannel *HLFrameSelector::outChannelFor(const HLConfigFrameSelector *config, const HLConfigChannel *input)
{
    // Paired by the output's own input channel, not by position: the outputs keep their order when the input
    // is reordered.
    for (HLConfigChannel *channel : config->channelsSource()->channels()) {
        if (channel->inputChannels().value(0) == input)
            return channel;
    }
    return nullptr;
}

void HLFrameSelector::createChannels(HLConfigFrameSelector *config)
{
    const int n = config->inChannelsCount();
    for (int i = 0; i < n; ++i) {
        HLConfigChannel *input = config->inChannel(i);
        HLConfigChannelDataFrameDescrManual descr;
        config->frameDescrFor(descr, input);
        HLFrameSelectorChannel *channel = createChannel(i, descr, input, outChannelFor(config, input));
        if (channel && !channel->parent())
            channel->setParent(this);
        // Null is appended too, keeping position equal to input number: if input 1 of three has no
        // channel, key index 2 still reaches the third.
        m_channels.append(channel);
    }
}
