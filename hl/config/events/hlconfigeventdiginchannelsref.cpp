/*
 * Narrows a channel reference to inputs that carry either discrete data or events matching a state
 * mask.
 */
#include "hl/config/events/hlconfigeventdiginchannelsref.h"

#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchanneldirections.h"
#include "hl/config/channels/hlconfigchannelsfilter.h"

// The direction filter stands beside the Or filter, so an event channel must be an input as well.
HLConfigEventDigInChannelsRef::HLConfigEventDigInChannelsRef(HLConfigChannelsRef *source, int stateMask,
                                                             QObject *parent)
    : HLConfigChannelsRefEnabled(
          source,
          {new HLConfigChannelsFilterDir(HLConfigChannelDirections::input()),
           new HLConfigChannelsFilterOr(new HLConfigChannelsFilterDataType(HLChannelDataTypes::discrete()),
                                        new HLConfigChannelsFilterEvents(stateMask, {}, 0, 1000))},
          parent)
    , m_stateMask(stateMask)
{}

HLConfigEventDigInChannelsRef::~HLConfigEventDigInChannelsRef() = default;

HLConfigChannelsRef *HLConfigEventDigInChannelsRef::clone() const
{
    // Builds the filters anew from the same source and mask; the copy has no parent.
    return new HLConfigEventDigInChannelsRef(sourceRef(), m_stateMask);
}
