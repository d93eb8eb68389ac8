/*
 * Remembers which channel source is selected and emits channelsSourceChanged when a different one
 * is set; setting the current source again stays silent.
 */
#include "hl/config/channels/hlconfigchannelssourceptr.h"

#include "hl/config/channels/hlconfigchannelssource.h"

HLConfigChannelsSourcePtr::HLConfigChannelsSourcePtr(QObject *parent)
    : QObject(parent)
{}

HLConfigChannelsSourcePtr::~HLConfigChannelsSourcePtr() = default;

HLConfigChannelsSource *HLConfigChannelsSourcePtr::channelsSource() const
{
    return m_source;
}

void HLConfigChannelsSourcePtr::setChannelsSource(HLConfigChannelsSource *src)
{
    if (src == m_source)
        return;
    m_source = src;
    emit channelsSourceChanged(src);
}
