#include "hl/config/channels/hlconfigchannelsrefdynamiclist.h"

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchannelsfilter.h"

#include <QPointer>
#include <QSet>

namespace {
QList<HLConfigChannelsFilter *> withFirst(HLConfigChannelsFilter *first, const QList<HLConfigChannelsFilter *> &rest)
{
    QList<HLConfigChannelsFilter *> all{first};
    all.append(rest);
    return all;
}
} // namespace

HLConfigChannelsRefDynamicList::HLConfigChannelsRefDynamicList(HLConfigChannelsRef *source,
                                                               const QList<HLConfigChannelsFilter *> &filters,
                                                               QObject *parent)
    : HLConfigChannelsRefDynamicList(
          source, QSharedPointer<HLConfigChannelsFilterAnd>(new HLConfigChannelsFilterAnd(filters)), parent)
{}

HLConfigChannelsRefDynamicList::HLConfigChannelsRefDynamicList(HLConfigChannelsRef *source,
                                                               QSharedPointer<HLConfigChannelsFilterAnd> filters,
                                                               QObject *parent)
    : HLConfigChannelsRef(source->root(), parent)
    , m_source(source)
    , m_filters(std::move(filters))
{
    init();
}

HLConfigChannelsRefDynamicList::~HLConfigChannelsRefDynamicList()
{
    for (const QMetaObject::Connection &c : qAsConst(m_watched))
        disconnect(c);
    // The shared filter set may outlive this list (a clone holds it too).
    disconnect(m_filters.data(), nullptr, this, nullptr);
}

void HLConfigChannelsRefDynamicList::init()
{
    connect(m_source, &HLConfigChannelsRef::channelsAppend, this, &HLConfigChannelsRefDynamicList::checkAppendChannels);
    connect(m_source, &HLConfigChannelsRef::channelsRemoved, this,
            &HLConfigChannelsRefDynamicList::checkRemovedChannels);
    connect(m_source, &HLConfigChannelsRef::channelsMoved, this, &HLConfigChannelsRefDynamicList::checkMovedChannels);
    connect(m_filters.data(), &HLConfigChannelsFilter::modified, this,
            &HLConfigChannelsRefDynamicList::refreshChannelsRequest);
    connect(this, &HLConfigChannelsRefDynamicList::refreshChannelsRequested, this,
            &HLConfigChannelsRefDynamicList::refreshChannels, Qt::QueuedConnection);
    const QList<HLConfigChannel *> src = m_source->channels();
    for (HLConfigChannel *ch : src) {
        watchChannel(ch);
        if (m_filters->accepts(ch))
            m_channels.append(ch);
    }
}

bool HLConfigChannelsRefDynamicList::watchChannel(HLConfigChannel *ch)
{
    // One connection per channel, however often it is announced. The channel is held weakly: the queued call
    // may arrive after the channel was deleted.
    auto it = m_watched.constFind(ch);
    if (it != m_watched.constEnd() && bool(it.value()))
        return false;
    QPointer<HLConfigChannel> weak(ch);
    m_watched.insert(ch, connect(
                             ch, &HLStoredObject::modified, this,
                             [this, weak]() {
                                 if (weak)
                                     channelCfgChanged(weak.data());
                             },
                             Qt::QueuedConnection));
    return true;
}

void HLConfigChannelsRefDynamicList::unwatchChannel(HLConfigChannel *ch)
{
    auto it = m_watched.find(ch);
    if (it == m_watched.end())
        return;
    disconnect(it.value());
    m_watched.erase(it);
}

const HLConfigChannelsRefPlugin *HLConfigChannelsRefDynamicList::plugin() const
{
    return nullptr;
}

QList<HLConfigChannel *> HLConfigChannelsRefDynamicList::channels() const
{
    return m_channels;
}

HLConfigChannelsRef *HLConfigChannelsRefDynamicList::clone() const
{
    return new HLConfigChannelsRefDynamicList(m_source, m_filters, parent());
}

HLConfigChannelsRef *HLConfigChannelsRefDynamicList::sourceRef() const
{
    return m_source;
}

bool HLConfigChannelsRefDynamicList::contains(HLConfigChannel *ch) const
{
    return m_channels.contains(ch);
}

int HLConfigChannelsRefDynamicList::indexOf(HLConfigChannel *ch) const
{
    return m_channels.indexOf(ch);
}

void HLConfigChannelsRefDynamicList::loadRefConfig(const QJsonObject &, AcqError &) {}

void HLConfigChannelsRefDynamicList::saveRefConfig(QJsonObject &) {}

void HLConfigChannelsRefDynamicList::addFilter(HLConfigChannelsFilter *filter)
{
    m_filters->addFilter(filter);
    emit modified();
}

void HLConfigChannelsRefDynamicList::insertInSourceOrder(const QList<HLConfigChannel *> &chs)
{
    if (chs.isEmpty())
        return;
    const QList<HLConfigChannel *> src = m_source->channels();
    if (chs.size() == 1) {
        insertOneInSourceOrder(src, chs.first());
        return;
    }
    // The kept list is a subsequence of the source, so one merge walk finds every insertion point. It walks
    // from the end: a load announces channels at the end of the source, and the walk stops once all are in.
    const bool few = chs.size() <= 8;
    QSet<HLConfigChannel *> pendingSet;
    QList<HLConfigChannel *> pendingList;
    if (few)
        pendingList = chs;
    else
        pendingSet = QSet<HLConfigChannel *>(chs.cbegin(), chs.cend());
    int idx = m_channels.size();
    for (auto it = src.crbegin(); it != src.crend(); ++it) {
        HLConfigChannel *s = *it;
        if (few ? pendingList.removeOne(s) : pendingSet.remove(s)) {
            m_channels.insert(idx, s);
            if (few ? pendingList.isEmpty() : pendingSet.isEmpty())
                break;
        } else if (idx > 0 && m_channels.at(idx - 1) == s) {
            --idx;
        }
    }
}

void HLConfigChannelsRefDynamicList::insertOneInSourceOrder(const QList<HLConfigChannel *> &src, HLConfigChannel *ch)
{
    // The kept list is a subsequence of the source. Walk from both ends at once, so that a channel near either
    // end of a long source (the common case while a script loads) is placed after a few steps.
    int front = 0;
    int back = src.size() - 1;
    int idxFront = 0;
    int idxBack = m_channels.size();
    while (front <= back) {
        HLConfigChannel *f = src.at(front++);
        if (f == ch) {
            m_channels.insert(idxFront, ch);
            return;
        }
        if (idxFront < m_channels.size() && m_channels.at(idxFront) == f)
            ++idxFront;
        if (front > back)
            break;
        HLConfigChannel *b = src.at(back--);
        if (b == ch) {
            m_channels.insert(idxBack, ch);
            return;
        }
        if (idxBack > 0 && m_channels.at(idxBack - 1) == b)
            --idxBack;
    }
}

void HLConfigChannelsRefDynamicList::checkAppendChannels(const QList<HLConfigChannel *> &chs)
{
    // A channel may be announced again (the channels module re-sends usable channels): it is taken once.
    QList<HLConfigChannel *> added;
    QSet<HLConfigChannel *> held;
    bool heldBuilt = false;
    for (HLConfigChannel *ch : chs) {
        // A channel not watched until now cannot be held yet; the held set is built only when needed.
        const bool isNew = watchChannel(ch);
        if (!m_filters->accepts(ch))
            continue;
        if (!isNew && !heldBuilt && chs.size() > 8) {
            held = QSet<HLConfigChannel *>(m_channels.cbegin(), m_channels.cend());
            heldBuilt = true;
        }
        const bool isHeld = !isNew && (chs.size() > 8 ? held.contains(ch) : m_channels.contains(ch));
        if (isHeld || added.contains(ch))
            continue;
        added.append(ch);
    }
    if (added.isEmpty())
        return;
    insertInSourceOrder(added);
    emit channelsAppend(added);
}

void HLConfigChannelsRefDynamicList::checkRemovedChannels(const QList<HLConfigChannel *> &chs)
{
    QSet<HLConfigChannel *> held(m_channels.cbegin(), m_channels.cend());
    QList<HLConfigChannel *> removed;
    for (HLConfigChannel *ch : chs) {
        unwatchChannel(ch);
        if (held.remove(ch))
            removed.append(ch);
    }
    if (removed.isEmpty())
        return;
    if (removed.size() == 1) {
        m_channels.removeOne(removed.first());
    } else {
        const QSet<HLConfigChannel *> gone(removed.cbegin(), removed.cend());
        QList<HLConfigChannel *> kept;
        kept.reserve(m_channels.size());
        for (HLConfigChannel *ch : qAsConst(m_channels)) {
            if (!gone.contains(ch))
                kept.append(ch);
        }
        m_channels = kept;
    }
    emit channelsRemoved(removed);
}

void HLConfigChannelsRefDynamicList::checkMovedChannels(const QList<HLConfigChannel *> &chs)
{
    QList<HLConfigChannel *> moved;
    for (HLConfigChannel *ch : chs) {
        if (m_channels.contains(ch) && !moved.contains(ch))
            moved.append(ch);
    }
    if (moved.isEmpty())
        return;
    for (HLConfigChannel *ch : qAsConst(moved))
        m_channels.removeOne(ch);
    insertInSourceOrder(moved);
    emit channelsMoved(moved);
}

void HLConfigChannelsRefDynamicList::checkChannelCfgChanged()
{
    if (auto *ch = qobject_cast<HLConfigChannel *>(sender()))
        channelCfgChanged(ch);
}

void HLConfigChannelsRefDynamicList::channelCfgChanged(HLConfigChannel *ch)
{
    const bool accepted = m_filters->accepts(ch);
    const bool present = m_channels.contains(ch);
    if (accepted == present)
        return;
    if (accepted) {
        // Only a channel the source still offers goes in.
        if (!m_source->contains(ch))
            return;
        insertInSourceOrder({ch});
        emit channelsAppend({ch});
    } else {
        m_channels.removeOne(ch);
        emit channelsRemoved({ch});
    }
}

void HLConfigChannelsRefDynamicList::refreshChannelsRequest()
{
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    emit refreshChannelsRequested();
}

void HLConfigChannelsRefDynamicList::refreshChannels()
{
    m_refreshPending = false;
    const QList<HLConfigChannel *> src = m_source->channels();
    QSet<HLConfigChannel *> held(m_channels.cbegin(), m_channels.cend());
    QList<HLConfigChannel *> add;
    QSet<HLConfigChannel *> remove;
    for (HLConfigChannel *ch : src) {
        const bool accepted = m_filters->accepts(ch);
        const bool present = held.contains(ch);
        if (accepted && !present)
            add.append(ch);
        else if (!accepted && present)
            remove.insert(ch);
    }
    if (!remove.isEmpty()) {
        QList<HLConfigChannel *> removed;
        QList<HLConfigChannel *> kept;
        for (HLConfigChannel *ch : qAsConst(m_channels)) {
            if (remove.contains(ch))
                removed.append(ch);
            else
                kept.append(ch);
        }
        m_channels = kept;
        emit channelsRemoved(removed);
    }
    if (!add.isEmpty()) {
        insertInSourceOrder(add);
        emit channelsAppend(add);
    }
}

HLConfigChannelsRefEnabled::HLConfigChannelsRefEnabled(HLConfigChannelsRef *source,
                                                       const QList<HLConfigChannelsFilter *> &extraFilters,
                                                       QObject *parent)
    : HLConfigChannelsRefDynamicList(source, withFirst(new HLConfigChannelsFilterEnabled(true), extraFilters), parent)
{}

HLConfigChannelsRefEnabled::~HLConfigChannelsRefEnabled() = default;

HLConfigChannelsRef *HLConfigChannelsRefEnabled::clone() const
{
    return new HLConfigChannelsRefEnabled(sourceRef());
}

HLConfigChannelsRefDirType::HLConfigChannelsRefDirType(HLConfigChannelsRef *source, const HLConfigChannelDirection &dir,
                                                       const HLChannelDataType &type, QObject *parent)
    : HLConfigChannelsRefDynamicList(
          source, {new HLConfigChannelsFilterDir(dir), new HLConfigChannelsFilterDataType(type)}, parent)
    , m_dir(&dir)
    , m_type(&type)
{}

HLConfigChannelsRefDirType::~HLConfigChannelsRefDirType() = default;

HLConfigChannelsRef *HLConfigChannelsRefDirType::clone() const
{
    return new HLConfigChannelsRefDirType(sourceRef(), *m_dir, *m_type);
}
