/*
 * Decides whether a channel passes, through small tests that can be combined with and/or. A test
 * reads the channel's present state when accepts() is called; the two exclusion filters also
 * follow a channel reference or a channel pointer. A change travels by modified(): the followed
 * object's signals raise it on the exclusion filter, and a combined filter repeats what its
 * members emit. Directions, data types and event types are compared by address, so the objects
 * handed in must be the same instances the channels refer to and must outlive the filter.
 */
#include "hl/config/channels/hlconfigchannelsfilter.h"

#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/channels/hlconfigchannelptr.h"
#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/events/hlconfigeventdescr.h"
#include "hl/config/events/hlconfigeventtype.h"

#include <QSet>

HLConfigChannelsFilter::HLConfigChannelsFilter(QObject *parent)
    : QObject(parent)
{}

HLConfigChannelsFilter::~HLConfigChannelsFilter() = default;

// Being a slot without arguments, it can be connected to signals of differing signatures; Qt drops
// the arguments.
void HLConfigChannelsFilter::setModified()
{
    emit modified();
}

HLConfigChannelsFilterNone::HLConfigChannelsFilterNone(QObject *parent)
    : HLConfigChannelsFilter(parent)
{}

bool HLConfigChannelsFilterNone::accepts(HLConfigChannel *) const
{
    return false;
}

HLConfigChannelsFilterEnabled::HLConfigChannelsFilterEnabled(bool enabled, QObject *parent)
    : HLConfigChannelsFilter(parent)
    , m_enabled(enabled)
{}

bool HLConfigChannelsFilterEnabled::accepts(HLConfigChannel *ch) const
{
    // Usability is read at each call and not followed here, so a change of it does not raise
    // modified() from this filter.
    return ch->isUsable() == m_enabled;
}

HLConfigChannelsFilterDir::HLConfigChannelsFilterDir(const HLConfigChannelDirection &dir, QObject *parent)
    : HLConfigChannelsFilter(parent)
    , m_dir(&dir)
{}

bool HLConfigChannelsFilterDir::accepts(HLConfigChannel *ch) const
{
    return &ch->direction() == m_dir;
}

HLConfigChannelsFilterDataType::HLConfigChannelsFilterDataType(const HLChannelDataType &type, QObject *parent)
    : HLConfigChannelsFilter(parent)
    , m_type(&type)
{}

bool HLConfigChannelsFilterDataType::accepts(HLConfigChannel *ch) const
{
    const HLConfigChannelDataDescr *d = ch->dataDescr();
    // A channel without a data description has no type to match and is rejected.
    return d && &d->dataType() == m_type;
}

// stateMask combines StateType bits: 1 takes stateful events, 2 stateless ones, 3 both, and 0
// rejects every channel.
HLConfigChannelsFilterEvents::HLConfigChannelsFilterEvents(int stateMask, const QList<const HLConfigEventType *> &types,
                                                           int minSeverity, int maxSeverity, QObject *parent)
    : HLConfigChannelsFilterDataType(HLChannelDataTypes::events(), parent)
    , m_stateMask(stateMask)
    , m_types(types)
    , m_minSeverity(minSeverity)
    , m_maxSeverity(maxSeverity)
{}

bool HLConfigChannelsFilterEvents::accepts(HLConfigChannel *ch) const
{
    // Must come first: it rejects channels without a data description, which is why dataDescr() is
    // used unchecked below.
    if (!HLConfigChannelsFilterDataType::accepts(ch))
        return false;
    const HLConfigEventDescr *ed = ch->dataDescr()->eventDescr();
    if (!ed)
        return false;
    // With a mask of 1 a stateless event gives bit 2, and 1 & 2 is 0, so it is rejected; a mask of
    // 3 lets it through.
    const int bit = int(ed->type().isStateless() ? StateType::Stateless : StateType::Stateful);
    if (!(m_stateMask & bit))
        return false;
    // An empty type list means no restriction by type, not that nothing matches.
    if (!m_types.isEmpty() && !m_types.contains(&ed->type()))
        return false;
    // With bounds 2 and 4, severities 2 and 4 pass and 5 does not; a minimum above the maximum
    // rejects everything.
    return m_minSeverity <= ed->severity() && ed->severity() <= m_maxSeverity;
}

HLConfigChannelsFilterFramed::HLConfigChannelsFilterFramed(bool framed, QObject *parent)
    : HLConfigChannelsFilter(parent)
    , m_framed(framed)
{}

bool HLConfigChannelsFilterFramed::accepts(HLConfigChannel *ch) const
{
    const HLConfigChannelDataDescr *d = ch->dataDescr();
    // A missing description counts as not framed, so such a channel passes when the flag is false.
    return (d && d->isFramed()) == m_framed;
}

HLConfigChannelsFilterFrameDescr::HLConfigChannelsFilterFrameDescr(QObject *parent)
    : HLConfigChannelsFilter(parent)
{}

bool HLConfigChannelsFilterFrameDescr::accepts(HLConfigChannel *ch) const
{
    const HLConfigChannelDataDescr *d = ch->dataDescr();
    return d && d->frameDescr();
}

HLConfigChannelsFilterFrameSelector::HLConfigChannelsFilterFrameSelector(bool frameSel, QObject *parent)
    : HLConfigChannelsFilter(parent)
    , m_frameSel(frameSel)
{}

bool HLConfigChannelsFilterFrameSelector::accepts(HLConfigChannel *ch) const
{
    return (ch->typeKey() == QLatin1String("FrameSel")) == m_frameSel;
}

HLConfigChannelsFilterExcludeRef::HLConfigChannelsFilterExcludeRef(HLConfigChannelsRef *ref, bool deep, QObject *parent)
    : HLConfigChannelsFilter(parent)
    , m_ref(ref)
    , m_deep(deep)
{
    follow(true);
}

HLConfigChannelsFilterExcludeRef::~HLConfigChannelsFilterExcludeRef() = default;

// Both directions work on the current m_ref, so setRef() must call this once before and once after
// replacing the pointer. Without a reference there is nothing to connect, and accepts() returns
// before it looks at the cache.
void HLConfigChannelsFilterExcludeRef::follow(bool on)
{
    if (!m_ref)
        return;
    m_dirty = true;
    if (on) {
        // Invalidated first, so that whoever follows the filter sees the new list.
        connect(m_ref, &HLConfigChannelsRef::channelsAppend, this, [this]() { m_dirty = true; });
        connect(m_ref, &HLConfigChannelsRef::channelsRemoved, this, [this]() { m_dirty = true; });
        // Directly connected slots run in the order they were connected, so the cache is already
        // marked stale when modified() goes out.
        connect(m_ref, &HLConfigChannelsRef::channelsAppend, this, &HLConfigChannelsFilter::setModified);
        connect(m_ref, &HLConfigChannelsRef::channelsRemoved, this, &HLConfigChannelsFilter::setModified);
    } else {
        // Drops all connections from the reference to this filter at once, including the two
        // lambdas, which could not be named in a disconnect.
        disconnect(m_ref, nullptr, this, nullptr);
    }
}

void HLConfigChannelsFilterExcludeRef::setRef(HLConfigChannelsRef *ref)
{
    if (ref == m_ref)
        return;
    follow(false);
    m_ref = ref;
    follow(true);
    // Emitted last, so that listeners calling accepts() at once are answered from the new
    // reference.
    emit modified();
}

bool HLConfigChannelsFilterExcludeRef::accepts(HLConfigChannel *ch) const
{
    // Also the case after the reference has been destroyed, since the QPointer then reads as null:
    // nothing is excluded any more.
    if (!m_ref)
        return true;
    if (m_dirty) {
        // Kept in a local list so that both iterators below belong to the same container.
        const QList<HLConfigChannel *> chs = m_ref->channels();
        m_excluded = QSet<HLConfigChannel *>(chs.cbegin(), chs.cend());
        m_dirty = false;
    }
    // The cached set only tells whether anything is excluded at all; membership itself is asked of
    // the reference.
    const QSet<HLConfigChannel *> &excluded = m_excluded;
    if (excluded.isEmpty())
        return true;
    // The reference's own test: a source's list answers for other sources' channels at once.
    if (m_ref->contains(ch))
        return false;
    // If a channel is computed from a and b and the reference holds only b, the channel itself is
    // not found above, but the deep test rejects it because of its input b.
    if (m_deep) {
        const QList<HLConfigChannel *> ins = ch->allInputChannels();
        for (HLConfigChannel *in : ins) {
            if (m_ref->contains(in))
                return false;
        }
    }
    return true;
}

HLConfigChannelsFilterExcludeChannel::HLConfigChannelsFilterExcludeChannel(const HLConfigChannelPtr &ptr,
                                                                           QObject *parent)
    : HLConfigChannelsFilter(parent)
    , m_ptr(&ptr)
{
    // The excluded channel is looked up in accepts(), so these signals need only ask for a new
    // evaluation and carry nothing over.
    connect(&ptr, &HLConfigChannelPtr::channelAppend, this, &HLConfigChannelsFilter::setModified);
    connect(&ptr, &HLConfigChannelPtr::channelRemoved, this, &HLConfigChannelsFilter::setModified);
    connect(&ptr, &HLConfigChannelPtr::keyChanged, this, &HLConfigChannelsFilter::setModified);
}

HLConfigChannelsFilterExcludeChannel::~HLConfigChannelsFilterExcludeChannel() = default;

const HLConfigChannelPtr *HLConfigChannelsFilterExcludeChannel::channelPtr() const
{
    return m_ptr.data();
}

bool HLConfigChannelsFilterExcludeChannel::accepts(HLConfigChannel *ch) const
{
    // With the pointer gone or without a channel, own is null and every actual channel passes.
    const HLConfigChannel *own = m_ptr ? m_ptr->channel() : nullptr;
    return ch != own;
}

HLConfigChannelsFilterAnd::HLConfigChannelsFilterAnd(const QList<HLConfigChannelsFilter *> &filters, QObject *parent)
    : HLConfigChannelsFilter(parent)
{
    for (HLConfigChannelsFilter *f : filters)
        adopt(f);
}

HLConfigChannelsFilterAnd::HLConfigChannelsFilterAnd(HLConfigChannelsFilter *a, HLConfigChannelsFilter *b,
                                                     QObject *parent)
    : HLConfigChannelsFilter(parent)
{
    adopt(a);
    adopt(b);
}

// Takes ownership by reparenting. An adopted filter has to live as long as this one, because
// nothing takes it out of m_filters if it is deleted separately.
void HLConfigChannelsFilterAnd::adopt(HLConfigChannelsFilter *filter)
{
    if (!filter)
        return;
    filter->setParent(this);
    m_filters.append(filter);
    connect(filter, &HLConfigChannelsFilter::modified, this, &HLConfigChannelsFilter::modified);
}

// Unlike adopt(), this leaves the parent alone and announces the change, since lists may already
// be using the combined filter. Duplicates are not checked: a filter added twice is tested twice,
// and its destruction removes both entries.
void HLConfigChannelsFilterAnd::addFilter(HLConfigChannelsFilter *filter)
{
    if (!filter)
        return;
    m_filters.append(filter);
    connect(filter, &HLConfigChannelsFilter::modified, this, &HLConfigChannelsFilter::modified);
    // A filter that is not owned may go first.
    connect(filter, &QObject::destroyed, this, [this, filter]() { m_filters.removeAll(filter); });
    emit modified();
}

bool HLConfigChannelsFilterAnd::accepts(HLConfigChannel *ch) const
{
    for (const HLConfigChannelsFilter *f : m_filters) {
        // Stops at the first rejection, so filters placed early spare the later ones their work.
        if (!f->accepts(ch))
            return false;
    }
    return true;
}

HLConfigChannelsFilterOr::HLConfigChannelsFilterOr(HLConfigChannelsFilter *a, HLConfigChannelsFilter *b,
                                                   QObject *parent)
    : HLConfigChannelsFilter(parent)
{
    // A null argument is skipped: with one filter left the result is simply that filter's, with
    // none every channel is rejected.
    for (HLConfigChannelsFilter *f : {a, b}) {
        if (!f)
            continue;
        f->setParent(this);
        m_filters.append(f);
        connect(f, &HLConfigChannelsFilter::modified, this, &HLConfigChannelsFilter::modified);
    }
}

bool HLConfigChannelsFilterOr::accepts(HLConfigChannel *ch) const
{
    for (const HLConfigChannelsFilter *f : m_filters) {
        // The first acceptance settles the result; later members are not asked.
        if (f->accepts(ch))
            return true;
    }
    return false;
}
