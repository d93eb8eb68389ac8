#include "hl/config/channels/hlconfigchannelsreffromsource.h"

#include "hl/config/channels/hlconfigchannelsfilter.h"
#include "hl/config/channels/hlconfigchannelssource.h"
#include "hl/config/channels/hlconfigchannelssourceptr.h"

namespace {
QList<HLConfigChannelsFilter *> excludeFirst(HLConfigChannelsSource *excluded,
                                             const QList<HLConfigChannelsFilter *> &extra)
{
    QList<HLConfigChannelsFilter *> all{
        new HLConfigChannelsFilterExcludeRef(excluded ? excluded->allChannelsRef() : nullptr, true)};
    all.append(extra);
    return all;
}
} // namespace

HLConfigChannelsRefFromSource::HLConfigChannelsRefFromSource(HLConfigChannelsSource *source)
    : HLConfigChannelsRef(source->root(), nullptr)
    , m_source(source)
{
    connect(source, &HLConfigChannelsSource::channelsAppend, this, &HLConfigChannelsRef::channelsAppend);
    connect(source, &HLConfigChannelsSource::channelsRemoved, this, &HLConfigChannelsRef::channelsRemoved);
    connect(source, &HLConfigChannelsSource::channelsMoved, this, &HLConfigChannelsRef::channelsMoved);
}

HLConfigChannelsRefFromSource::~HLConfigChannelsRefFromSource() = default;

HLConfigChannelsSource *HLConfigChannelsRefFromSource::source() const
{
    return m_source;
}

const HLConfigChannelsRefPlugin *HLConfigChannelsRefFromSource::plugin() const
{
    return nullptr;
}

QList<HLConfigChannel *> HLConfigChannelsRefFromSource::channels() const
{
    return m_source ? m_source->channels() : QList<HLConfigChannel *>();
}

HLConfigChannelsRef *HLConfigChannelsRefFromSource::clone() const
{
    return m_source ? new HLConfigChannelsRefFromSource(m_source) : nullptr;
}

HLConfigChannelsRef *HLConfigChannelsRefFromSource::sourceRef() const
{
    return const_cast<HLConfigChannelsRefFromSource *>(this);
}

bool HLConfigChannelsRefFromSource::isValid() const
{
    return false;
}

void HLConfigChannelsRefFromSource::loadRefConfig(const QJsonObject &, AcqError &) {}

void HLConfigChannelsRefFromSource::saveRefConfig(QJsonObject &) {}

bool HLConfigChannelsRefFromSource::contains(HLConfigChannel *ch) const
{
    return m_source && ch && ch->source() == m_source && m_source->channels().contains(ch);
}

HLConfigChannelsRefNoSourceCycle::HLConfigChannelsRefNoSourceCycle(HLConfigChannelsSource *excluded,
                                                                   HLConfigChannelsRef *base,
                                                                   const QList<HLConfigChannelsFilter *> &extraFilters,
                                                                   QObject *parent)
    : HLConfigChannelsRefEnabled(base, excludeFirst(excluded, extraFilters), parent)
{}

HLConfigChannelsRefNoSourceCycle::~HLConfigChannelsRefNoSourceCycle() = default;

HLConfigChannelsRefNoSourcePtrCycle::HLConfigChannelsRefNoSourcePtrCycle(
    HLConfigChannelsSourcePtr *srcPtr, HLConfigChannelsRef *base, const QList<HLConfigChannelsFilter *> &extraFilters,
    QObject *parent)
    : HLConfigChannelsRefEnabled(base, extraFilters, parent)
    , m_srcPtr(srcPtr)
    , m_exclude(new HLConfigChannelsFilterExcludeRef(nullptr, true, this))
{
    updateSource();
    if (srcPtr)
        connect(srcPtr, &HLConfigChannelsSourcePtr::channelsSourceChanged, this,
                &HLConfigChannelsRefNoSourcePtrCycle::updateSource);
    addFilter(m_exclude);
}

HLConfigChannelsRefNoSourcePtrCycle::~HLConfigChannelsRefNoSourcePtrCycle() = default;

HLConfigChannelsRef *HLConfigChannelsRefNoSourcePtrCycle::clone() const
{
    return new HLConfigChannelsRefNoSourcePtrCycle(m_srcPtr, sourceRef());
}

void HLConfigChannelsRefNoSourcePtrCycle::updateSource()
{
    HLConfigChannelsSource *src = m_srcPtr ? m_srcPtr->channelsSource() : nullptr;
    m_exclude->setRef(src ? src->allChannelsRef() : nullptr);
}
