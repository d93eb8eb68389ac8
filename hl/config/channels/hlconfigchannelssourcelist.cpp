#include "hl/config/channels/hlconfigchannelssourcelist.h"

HLConfigChannelsSourceList::HLConfigChannelsSourceList(const QString &name)
    : QObject(nullptr)
    , m_name(name)
{}

HLConfigChannelsSourceList::~HLConfigChannelsSourceList() = default;

void HLConfigChannelsSourceList::addChannelsSrc(HLConfigChannelsSource *src, int idx)
{
    if (idx < 0 || idx >= m_sources.size())
        m_sources.append(src);
    else
        m_sources.insert(idx, src);
    emit channelsSrcAppend(src);
}

void HLConfigChannelsSourceList::removeChannelsSrc(HLConfigChannelsSource *src)
{
    if (!m_sources.removeOne(src))
        return;
    emit channelsSrcRemoved(src);
}

void HLConfigChannelsSourceList::moveChannelSrc(int from, int to, int cnt)
{
    QList<HLConfigChannelsSource *> moved;
    for (int i = 0; i < cnt && from >= 0 && from < m_sources.size(); ++i)
        moved.append(m_sources.takeAt(from));
    int at = qBound(0, to, m_sources.size());
    for (HLConfigChannelsSource *s : qAsConst(moved))
        m_sources.insert(at++, s);
    emit channelsSrcMoved(moved);
}

HLConfigChannelsSourceListHolder::~HLConfigChannelsSourceListHolder() = default;
