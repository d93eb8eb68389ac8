#include "hl/config/channels/hlconfigchannelsrefdynamiclist.h"

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchannelsfilter.h"
#include "hl/config/channels/hlconfigchannelssource.h"
#include "hl/config/hlconfig.h"

#include <QPointer>
#include <QSet>

// Follows the configuration changes of the channels of one reference for every dynamic list over it: one
// connection per source of its channels (a channel without source: one of its own) however many lists watch
// them, and one queued delivery for the changes of one turn of the event loop (each list then rechecks each
// changed channel, in the order the channels changed).
class HLConfigChannelsWatch final : public QObject
{
public:
    // The watch of source, made on first use; it lives as long as source.
    static HLConfigChannelsWatch *of(HLConfigChannelsRef *source)
    {
        const QObjectList &children = source->children();
        for (QObject *child : children) {
            if (auto *w = dynamic_cast<HLConfigChannelsWatch *>(child))
                return w;
        }
        return new HLConfigChannelsWatch(source);
    }

    void subscribe(HLConfigChannelsRefDynamicList *list) { m_lists.append(list); }
    void unsubscribe(HLConfigChannelsRefDynamicList *list) { m_lists.removeOne(list); }

private:
    struct SourceConnection
    {
        int channels = 0;
        QMetaObject::Connection connection;
    };

    explicit HLConfigChannelsWatch(HLConfigChannelsRef *source)
        : QObject(source)
    {
        connect(source, &HLConfigChannelsRef::channelsAppend, this, &HLConfigChannelsWatch::watch);
        connect(source, &HLConfigChannelsRef::channelsRemoved, this, &HLConfigChannelsWatch::unwatch);
        watch(source->channels());
    }

    void watch(const QList<HLConfigChannel *> &chs)
    {
        // Once per channel, however often it is announced.
        for (HLConfigChannel *ch : chs) {
            HLConfigChannelsSource *src = ch->source();
            const auto it = m_watched.constFind(ch);
            if (it != m_watched.constEnd()) {
                // Another channel at the address of one deleted unannounced starts afresh.
                if (it.value() == src && (src || bool(m_own.value(ch))))
                    continue;
                unwatch({ch});
            }
            m_watched.insert(ch, src);
            if (!src) {
                m_own.insert(ch, connect(ch, &HLStoredObject::modified, this, [this, ch] { changed(ch); }));
                continue;
            }
            SourceConnection &sc = m_sources[src];
            ++sc.channels;
            if (!sc.connection) {
                sc.connection = connect(src, &HLConfigChannelsSource::channelModified, this, [this](HLConfigChannel *c) {
                    if (m_watched.contains(c))
                        changed(c);
                });
            }
        }
    }

    void unwatch(const QList<HLConfigChannel *> &chs)
    {
        for (HLConfigChannel *ch : chs) {
            const auto it = m_watched.find(ch);
            if (it == m_watched.end())
                continue;
            HLConfigChannelsSource *src = it.value();
            m_watched.erase(it);
            if (!src) {
                disconnect(m_own.take(ch));
                continue;
            }
            const auto sc = m_sources.find(src);
            if (sc != m_sources.end() && --sc->channels <= 0) {
                disconnect(sc->connection);
                m_sources.erase(sc);
            }
        }
    }

    void changed(HLConfigChannel *ch)
    {
        // Held weakly: the channel may be deleted before the delivery. A dead entry at the same address is
        // another channel's.
        const auto it = m_pendingAt.constFind(ch);
        if (it != m_pendingAt.constEnd() && m_pending.at(it.value()) == ch)
            return;
        m_pendingAt.insert(ch, m_pending.size());
        m_pending.append(QPointer<HLConfigChannel>(ch));
        if (m_deliveryPosted)
            return;
        m_deliveryPosted = true;
        QMetaObject::invokeMethod(this, [this] { deliver(); }, Qt::QueuedConnection);
    }

    void deliver()
    {
        m_deliveryPosted = false;
        const QList<QPointer<HLConfigChannel>> pending = m_pending;
        m_pending.clear();
        m_pendingAt.clear();
        // A list's reaction may delete lists, channels or this watch.
        QPointer<HLConfigChannelsWatch> self(this);
        QList<QPointer<HLConfigChannelsRefDynamicList>> lists;
        lists.reserve(m_lists.size());
        for (HLConfigChannelsRefDynamicList *l : qAsConst(m_lists))
            lists.append(l);
        for (const QPointer<HLConfigChannel> &ch : pending) {
            for (const QPointer<HLConfigChannelsRefDynamicList> &l : qAsConst(lists)) {
                if (!self)
                    return;
                // A channel that left the source since its change was queued is not checked.
                if (ch && l && m_lists.contains(l.data()) && m_watched.contains(ch.data()))
                    l->channelCfgChanged(ch.data());
            }
        }
    }

    QList<HLConfigChannelsRefDynamicList *> m_lists;
    // Each watched channel with the source whose signal brings its changes (null: its own connection).
    QHash<const HLConfigChannel *, HLConfigChannelsSource *> m_watched;
    QHash<const HLConfigChannelsSource *, SourceConnection> m_sources;
    QHash<const HLConfigChannel *, QMetaObject::Connection> m_own;
    QList<QPointer<HLConfigChannel>> m_pending;
    QHash<const HLConfigChannel *, int> m_pendingAt;
    bool m_deliveryPosted = false;
};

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
    , m_filled(true)
{
    init();
}

HLConfigChannelsRefDynamicList::HLConfigChannelsRefDynamicList(HLConfigChannelsRef *source,
                                                               const QList<HLConfigChannelsFilter *> &filters,
                                                               QObject *parent, Fill fill)
    : HLConfigChannelsRef(source->root(), parent)
    , m_source(source)
    , m_filters(new HLConfigChannelsFilterAnd(filters))
    , m_filled(fill == Fill::Now)
{
    init();
}

HLConfigChannelsRefDynamicList::~HLConfigChannelsRefDynamicList()
{
    if (m_watch)
        m_watch->unsubscribe(this);
    // The shared filter set may outlive this list (a clone holds it too).
    disconnect(m_filters.data(), nullptr, this, nullptr);
}

void HLConfigChannelsRefDynamicList::fill()
{
    if (m_filled)
        return;
    m_filled = true;
    takeSourceChannels();
}

void HLConfigChannelsRefDynamicList::unfilledRemoved(const QList<HLConfigChannel *> &) {}

void HLConfigChannelsRefDynamicList::unfilledChannelChanged(HLConfigChannel *) {}

void HLConfigChannelsRefDynamicList::unfilledFiltersChanged() {}

void HLConfigChannelsRefDynamicList::init()
{
    // Connected at once in either form, so that the list hears of every change at the same turn among the
    // source's listeners whenever it is filled. The watch follows the source before this list does.
    m_watch = HLConfigChannelsWatch::of(m_source);
    m_watch->subscribe(this);
    connect(m_source, &HLConfigChannelsRef::channelsAppend, this, &HLConfigChannelsRefDynamicList::checkAppendChannels);
    connect(m_source, &HLConfigChannelsRef::channelsRemoved, this,
            &HLConfigChannelsRefDynamicList::checkRemovedChannels);
    connect(m_source, &HLConfigChannelsRef::channelsMoved, this, &HLConfigChannelsRefDynamicList::checkMovedChannels);
    connect(m_filters.data(), &HLConfigChannelsFilter::modified, this,
            &HLConfigChannelsRefDynamicList::refreshChannelsRequest);
    connect(this, &HLConfigChannelsRefDynamicList::refreshChannelsRequested, this,
            &HLConfigChannelsRefDynamicList::refreshChannels, Qt::QueuedConnection);
    if (m_filled)
        takeSourceChannels();
}

void HLConfigChannelsRefDynamicList::takeSourceChannels()
{
    // The sources of a document being destroyed may be half gone: nothing is read from them.
    if (HLConfig::isTearingDown(root()))
        return;
    const QList<HLConfigChannel *> src = m_source->channels();
    for (HLConfigChannel *ch : src) {
        if (m_filters->accepts(ch) && !m_held.contains(ch)) {
            m_channels.append(ch);
            m_held.insert(ch);
        }
    }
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
    return m_held.contains(ch);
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
    if (appendAfterHeld(src, chs))
        return;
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

bool HLConfigChannelsRefDynamicList::appendAfterHeld(const QList<HLConfigChannel *> &src,
                                                     const QList<HLConfigChannel *> &chs)
{
    // From the end of the source: every new channel, in order, with no other held channel after the first.
    int j = chs.size() - 1;
    for (int i = src.size() - 1; i >= 0 && j >= 0; --i) {
        HLConfigChannel *s = src.at(i);
        if (s == chs.at(j))
            --j;
        else if (m_held.contains(s))
            return false;
    }
    if (j >= 0)
        return false;
    m_channels.append(chs);
    return true;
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
    if (!m_filled)
        return;
    // A channel may be announced again (the channels module re-sends usable channels): it is taken once. While
    // every channel is taken, the announced list itself is passed on (no copy).
    QList<HLConfigChannel *> added;
    bool all = true;
    for (int i = 0; i < chs.size(); ++i) {
        HLConfigChannel *ch = chs.at(i);
        if (!m_filters->accepts(ch) || m_held.contains(ch)) {
            if (all && i > 0)
                added = chs.mid(0, i);
            all = false;
            continue;
        }
        m_held.insert(ch);
        if (!all)
            added.append(ch);
    }
    const QList<HLConfigChannel *> &out = all ? chs : added;
    if (out.isEmpty())
        return;
    insertInSourceOrder(out);
    emit channelsAppend(out);
}

void HLConfigChannelsRefDynamicList::checkRemovedChannels(const QList<HLConfigChannel *> &chs)
{
    if (!m_filled) {
        unfilledRemoved(chs);
        return;
    }
    QList<HLConfigChannel *> removed;
    for (HLConfigChannel *ch : chs) {
        if (m_held.remove(ch))
            removed.append(ch);
    }
    if (removed.isEmpty())
        return;
    if (removed.size() == 1) {
        m_channels.removeAt(m_channels.lastIndexOf(removed.first()));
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
    if (!m_filled)
        return;
    QList<HLConfigChannel *> moved;
    QSet<HLConfigChannel *> movedSet;
    for (HLConfigChannel *ch : chs) {
        if (m_held.contains(ch) && !movedSet.contains(ch)) {
            moved.append(ch);
            movedSet.insert(ch);
        }
    }
    if (moved.isEmpty())
        return;
    QList<HLConfigChannel *> kept;
    kept.reserve(m_channels.size());
    for (HLConfigChannel *ch : qAsConst(m_channels)) {
        if (!movedSet.contains(ch))
            kept.append(ch);
    }
    m_channels = kept;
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
    // A channel its source no longer offers leaves with the source's announcement: the filters, which may read
    // what the channel is computed from, are not run on it.
    if (HLConfig::isTearingDown(root()) || !m_source->contains(ch))
        return;
    if (!m_filled) {
        unfilledChannelChanged(ch);
        return;
    }
    const bool accepted = m_filters->accepts(ch);
    const bool present = m_held.contains(ch);
    if (accepted == present)
        return;
    if (accepted) {
        m_held.insert(ch);
        insertInSourceOrder({ch});
        emit channelsAppend({ch});
    } else {
        m_held.remove(ch);
        m_channels.removeAt(m_channels.lastIndexOf(ch));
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
    if (HLConfig::isTearingDown(root()))
        return;
    if (!m_filled) {
        unfilledFiltersChanged();
        return;
    }
    const QList<HLConfigChannel *> src = m_source->channels();
    QList<HLConfigChannel *> add;
    QSet<HLConfigChannel *> remove;
    for (HLConfigChannel *ch : src) {
        const bool accepted = m_filters->accepts(ch);
        const bool present = m_held.contains(ch);
        if (accepted && !present)
            add.append(ch);
        else if (!accepted && present)
            remove.insert(ch);
    }
    if (!remove.isEmpty()) {
        QList<HLConfigChannel *> removed;
        QList<HLConfigChannel *> kept;
        for (HLConfigChannel *ch : qAsConst(m_channels)) {
            if (remove.contains(ch)) {
                removed.append(ch);
                m_held.remove(ch);
            } else {
                kept.append(ch);
            }
        }
        m_channels = kept;
        emit channelsRemoved(removed);
    }
    if (!add.isEmpty()) {
        // A source that lists a channel twice gives it once.
        QList<HLConfigChannel *> added;
        for (HLConfigChannel *ch : qAsConst(add)) {
            if (!m_held.contains(ch)) {
                m_held.insert(ch);
                added.append(ch);
            }
        }
        insertInSourceOrder(added);
        emit channelsAppend(added);
    }
}

HLConfigChannelsRefEnabled::HLConfigChannelsRefEnabled(HLConfigChannelsRef *source,
                                                       const QList<HLConfigChannelsFilter *> &extraFilters,
                                                       QObject *parent)
    : HLConfigChannelsRefDynamicList(source, withFirst(new HLConfigChannelsFilterEnabled(true), extraFilters), parent)
{}

HLConfigChannelsRefEnabled::HLConfigChannelsRefEnabled(HLConfigChannelsRef *source,
                                                       const QList<HLConfigChannelsFilter *> &extraFilters,
                                                       QObject *parent, Fill fill)
    : HLConfigChannelsRefDynamicList(source, withFirst(new HLConfigChannelsFilterEnabled(true), extraFilters), parent,
                                     fill)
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
