/*
 * Keeps the ordered channel sources of a module and tells followers about changes: each slot first
 * alters the list and then emits, so a receiver already sees the new state through sources().
 */
#include "hl/config/channels/hlconfigchannelssourcelist.h"

#include "hl/config/channels/hlconfigchannelssource.h"

HLConfigChannelsSourceList::HLConfigChannelsSourceList(const QString &name)
    : QObject(nullptr)
    , m_name(name)
{}

HLConfigChannelsSourceList::~HLConfigChannelsSourceList() = default;

void HLConfigChannelsSourceList::addChannelsSrc(HLConfigChannelsSource *src, int idx)
{
    m_sources.add(src, idx);
    emit channelsSrcAppend(src);
}

void HLConfigChannelsSourceList::removeChannelsSrc(HLConfigChannelsSource *src)
{
    if (!m_sources.take(src))
        return;
    emit channelsSrcRemoved(src);
}

void HLConfigChannelsSourceList::moveChannelSrc(int from, int to, int cnt)
{
    QList<HLConfigChannelsSource *> moved;
    // Each take shifts the rest down, so from stays fixed. Moving two from 0 to 1 in A B C D
    // leaves C D, then gives C A B D.
    for (int i = 0; i < cnt && from >= 0 && from < m_sources.size(); ++i)
        moved.append(m_sources.take(from));
    int at = qBound(0, to, m_sources.size());
    for (HLConfigChannelsSource *s : qAsConst(moved))
        m_sources.add(s, at++);
    emit channelsSrcMoved(moved);
}

HLConfigChannelsSourceListHolder::~HLConfigChannelsSourceListHolder() = default;
