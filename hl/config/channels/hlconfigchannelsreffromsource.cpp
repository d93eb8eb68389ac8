/*
 * Builds references on a channel source: one hands through all its channels, the other two filter
 * a base reference so that a consumer is not offered its own source's channels. The on-demand list
 * answers lookups from the base and the filters, recording what it vouched for in m_followed and
 * m_followOrder. The unfilled hooks turn that record into channelsRemoved. The first full read, or
 * a connection that needs the whole list, fills it and drops the record.
 */
#include "hl/config/channels/hlconfigchannelsreffromsource.h"

#include "hl/config/channels/hlconfigchannelsfilter.h"
#include "hl/config/channels/hlconfigchannelssource.h"
#include "hl/config/channels/hlconfigchannelssourceptr.h"

#include <QHash>
#include <QMetaMethod>

#include <algorithm>
#include <utility>

namespace {
bool fillOnDemandFlag = true;

// Called while the base class is being initialised, before any member exists, so the exclusion
// filter has to travel in the argument list.
QList<HLConfigChannelsFilter *> excludeFirst(HLConfigChannelsSource *excluded,
                                             const QList<HLConfigChannelsFilter *> &extra)
{
    QList<HLConfigChannelsFilter *> all{
        new HLConfigChannelsFilterExcludeRef(excluded ? excluded->allChannelsRef() : nullptr, true)};
    all.append(extra);
    return all;
}
} // namespace

// source must not be null: it is dereferenced here. This also runs inside the source's own
// constructor, so nothing a derived source overrides may be called from here.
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
    // The owner test spares a linear search for other sources' channels. The search is still
    // needed, as a removed channel lives on until the event loop deletes it.
    return m_source && ch && ch->source() == m_source && m_source->channels().contains(ch);
}

HLConfigChannelsRefNoSourceCycle::HLConfigChannelsRefNoSourceCycle(HLConfigChannelsSource *excluded,
                                                                   HLConfigChannelsRef *base,
                                                                   const QList<HLConfigChannelsFilter *> &extraFilters,
                                                                   QObject *parent)
    : HLConfigChannelsRefEnabled(base, excludeFirst(excluded, extraFilters), parent,
                                 fillOnDemandFlag ? Fill::OnDemand : Fill::Now)
{}

HLConfigChannelsRefNoSourceCycle::~HLConfigChannelsRefNoSourceCycle() = default;

void HLConfigChannelsRefNoSourceCycle::setFillOnDemand(bool onDemand)
{
    fillOnDemandFlag = onDemand;
}

bool HLConfigChannelsRefNoSourceCycle::fillOnDemand()
{
    return fillOnDemandFlag;
}

void HLConfigChannelsRefNoSourceCycle::fillNow() const
{
    if (isFilled())
        return;
    // The record serves the unfilled state alone; once filled, the list announces removals from
    // the channels it holds.
    m_followed.clear();
    m_followOrder.clear();
    const_cast<HLConfigChannelsRefNoSourceCycle *>(this)->fill();
}

void HLConfigChannelsRefNoSourceCycle::connectNotify(const QMetaMethod &signal)
{
    // Whoever follows the appends or the order needs the whole list; removals are announced unfilled too.
    if (signal == QMetaMethod::fromSignal(&HLConfigChannelsRef::channelsAppend) ||
        signal == QMetaMethod::fromSignal(&HLConfigChannelsRef::channelsMoved))
        fillNow();
    HLConfigChannelsRefEnabled::connectNotify(signal);
}

QList<HLConfigChannel *> HLConfigChannelsRefNoSourceCycle::channels() const
{
    fillNow();
    return HLConfigChannelsRefEnabled::channels();
}

int HLConfigChannelsRefNoSourceCycle::indexOf(HLConfigChannel *ch) const
{
    fillNow();
    return HLConfigChannelsRefEnabled::indexOf(ch);
}

bool HLConfigChannelsRefNoSourceCycle::inBase(HLConfigChannel *ch) const
{
    // Through the base's key index; a channel that shares its key with an earlier one is searched for.
    HLConfigChannel *first = sourceRef()->channelByKey(ch->configKey());
    // With x and y both keyed K and x indexed, asking about y finds x and goes on to contains(y).
    // If the key finds nothing, ch cannot be in the base and no search is made.
    return first == ch || (first && sourceRef()->contains(ch));
}

bool HLConfigChannelsRefNoSourceCycle::contains(HLConfigChannel *ch) const
{
    if (isFilled())
        return HLConfigChannelsRefEnabled::contains(ch);
    if (!ch || !filterSet()->accepts(ch) || !inBase(ch))
        return false;
    // The caller may keep ch after a yes, so its removal has to be announced from now on.
    follow(ch);
    return true;
}

HLConfigChannel *HLConfigChannelsRefNoSourceCycle::channelByKey(const QString &key) const
{
    if (isFilled())
        return HLConfigChannelsRefEnabled::channelByKey(key);
    HLConfigChannel *ch = sourceRef()->channelByKey(key);
    if (!ch)
        return nullptr;
    if (!filterSet()->accepts(ch)) {
        // A later channel of the same key may pass.
        ch = nullptr;
        // With x and y both under the key and x rejected, the scan passes over x again and returns
        // y. Keys are compared first, so the filters run for that key's channels alone.
        const QList<HLConfigChannel *> base = sourceRef()->channels();
        for (HLConfigChannel *c : base) {
            if (c->configKey() == key && filterSet()->accepts(c)) {
                ch = c;
                break;
            }
        }
        if (!ch)
            return nullptr;
    }
    follow(ch);
    return ch;
}

// contains() is called for its side effect: a passing channel of the base is recorded, a null or
// rejected one is not.
void HLConfigChannelsRefNoSourceCycle::followRemovalOf(HLConfigChannel *ch)
{
    if (!isFilled())
        contains(ch);
}

// The set decides membership; the list adds the order. Removal leaves the list entry behind, so a
// channel that leaves and is vouched for again can stand in it twice.
void HLConfigChannelsRefNoSourceCycle::follow(HLConfigChannel *ch) const
{
    if (m_followed.contains(ch))
        return;
    m_followed.insert(ch);
    m_followOrder.append(ch);
}

void HLConfigChannelsRefNoSourceCycle::unfilledRemoved(const QList<HLConfigChannel *> &chs)
{
    QList<HLConfigChannel *> removed;
    for (HLConfigChannel *ch : chs) {
        // remove() is true once per recorded channel, so a repeat in chs is not announced twice
        // and channels nobody asked about go unmentioned.
        if (m_followed.remove(ch))
            removed.append(ch);
    }
    if (!removed.isEmpty())
        emit channelsRemoved(removed);
}

// A channel that starts to pass is not announced: a connection to channelsAppend would already
// have filled the list.
void HLConfigChannelsRefNoSourceCycle::unfilledChannelChanged(HLConfigChannel *ch)
{
    // A changed channel that no longer passes leaves on its own, as the filled list announces it.
    if (m_followed.contains(ch) && !filterSet()->accepts(ch)) {
        m_followed.remove(ch);
        emit channelsRemoved({ch});
    }
}

void HLConfigChannelsRefNoSourceCycle::unfilledFiltersChanged()
{
    // The rejected ones leave in one announcement, in the base's order.
    QList<HLConfigChannel *> removed;
    // The old order is taken out whole and the survivors are appended again. Destroyed channels
    // and those already announced as gone are dropped on the way; a rejected double entry is
    // announced once, as its first turn takes it out of m_followed.
    const QList<QPointer<HLConfigChannel>> order = std::exchange(m_followOrder, {});
    for (const QPointer<HLConfigChannel> &ch : order) {
        if (!ch || !m_followed.contains(ch.data()))
            continue;
        if (filterSet()->accepts(ch.data())) {
            m_followOrder.append(ch);
        } else {
            m_followed.remove(ch.data());
            removed.append(ch.data());
        }
    }
    if (removed.isEmpty())
        return;
    // With base a, b, c and c asked about before a, rejecting both collects c, a; their ranks 2
    // and 0 turn that into a, c. Channels no longer in the base rank -1 and come first, in the
    // order they were asked about.
    if (removed.size() > 1) {
        QHash<const HLConfigChannel *, int> rank;
        const QList<HLConfigChannel *> base = sourceRef()->channels();
        for (int i = 0; i < base.size(); ++i)
            rank.insert(base.at(i), i);
        std::stable_sort(removed.begin(), removed.end(), [&rank](HLConfigChannel *a, HLConfigChannel *b) {
            return rank.value(a, -1) < rank.value(b, -1);
        });
    }
    emit channelsRemoved(removed);
}

HLConfigChannelsRefNoSourcePtrCycle::HLConfigChannelsRefNoSourcePtrCycle(
    HLConfigChannelsSourcePtr *srcPtr, HLConfigChannelsRef *base, const QList<HLConfigChannelsFilter *> &extraFilters,
    QObject *parent)
    : HLConfigChannelsRefEnabled(base, extraFilters, parent)
    , m_srcPtr(srcPtr)
    , m_exclude(new HLConfigChannelsFilterExcludeRef(nullptr, true, this))
{
    // m_exclude does not exist yet when the base class is constructed, so it is added afterwards.
    // Its reference is set first, so that the refresh addFilter requests works with the current
    // source.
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
