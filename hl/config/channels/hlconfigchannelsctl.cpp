/*
 * Merges the channels of all connected source lists into one flat list, ordered by list, then
 * source, then place in the source, and keeps the usable ones as a second list in the same order.
 * Signals of the sources end in addChannels, removeChannels or moveChannels, which bring the lists
 * and the count per source up to date first and emit afterwards. Positions are computed from those
 * counts, so the counts must follow every insertion and removal. init() has to run once the other
 * modules can be found in the root, as it builds the filtered references and connects the lists.
 */
#include "hl/config/channels/hlconfigchannelsctl.h"

#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/hlconfig.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchanneldirections.h"
#include "hl/config/channels/hlconfigchannelsfilter.h"
#include "hl/config/channels/hlconfigchannelsrefbaseall.h"
#include "hl/config/channels/hlconfigchannelsrefdynamiclist.h"
#include "hl/config/channels/hlconfigchannelssource.h"
#include "hl/config/channels/hlconfigchannelssourcelist.h"
#include "hl/config/events/hlconfigeventdiginchannelsref.h"
#include "hl/core/hlerrors.h"

#include <QSet>

HLConfigChannelsCtl::HLConfigChannelsCtl(HLConfig *root)
    : QObject(root)
    , HLConfigRef(root)
{}

HLConfigChannelsCtl::~HLConfigChannelsCtl()
{
    // The references go first: they listen to this module.
    delete m_eventChannelsRef;
    delete m_stateEventChannelsRef;
    delete m_eventSourcesRef;
    delete m_stateEventSourcesRef;
    delete m_discreteOutChannelsRef;
    delete m_discreteInChannelsRef;
    delete m_analogOutChannelsRef;
    delete m_analogInChannelsRef;
    // Deleted after the references above, which were built on it.
    delete m_enabledChannelsRef;
    delete m_allChannelsRef;
}

HLConfigChannelsCtl *HLConfigChannelsCtl::fromRoot(HLConfig *root)
{
    if (!root)
        return nullptr;
    // Null also when the root has no module of that name or one of another type.
    return dynamic_cast<HLConfigChannelsCtl *>(root->module(HLConfig::moduleChannels()));
}

QString HLConfigChannelsCtl::moduleName() const
{
    return HLConfig::moduleChannels();
}

void HLConfigChannelsCtl::init()
{
    // A second call does nothing, so the references are created once.
    if (m_allChannelsRef)
        return;
    const auto &in = HLConfigChannelDirections::input();
    const auto &out = HLConfigChannelDirections::output();
    m_allChannelsRef = new HLConfigChannelsRefBaseAll(root(), this);
    m_enabledChannelsRef = new HLConfigChannelsRefBaseAllEnabled(root(), this);
    m_analogInChannelsRef =
        new HLConfigChannelsRefDirType(m_enabledChannelsRef, in, HLChannelDataTypes::analog(), this);
    m_analogOutChannelsRef =
        new HLConfigChannelsRefDirType(m_enabledChannelsRef, out, HLChannelDataTypes::analog(), this);
    m_discreteInChannelsRef =
        new HLConfigChannelsRefDirType(m_enabledChannelsRef, in, HLChannelDataTypes::discrete(), this);
    m_discreteOutChannelsRef =
        new HLConfigChannelsRefDirType(m_enabledChannelsRef, out, HLChannelDataTypes::discrete(), this);
    // The states are combined as bits: the state event references ask for stateful alone,
    // m_eventSourcesRef for either.
    const int stateful = int(HLConfigChannelsFilterEvents::StateType::Stateful);
    const int stateless = int(HLConfigChannelsFilterEvents::StateType::Stateless);
    m_stateEventSourcesRef = new HLConfigEventDigInChannelsRef(m_enabledChannelsRef, stateful, this);
    m_eventSourcesRef = new HLConfigEventDigInChannelsRef(m_enabledChannelsRef, stateful | stateless, this);
    m_stateEventChannelsRef = new HLConfigChannelsRefEnabled(
        m_enabledChannelsRef,
        {new HLConfigChannelsFilterDir(in), new HLConfigChannelsFilterEvents(stateful, {}, 0, 1000)}, this);
    m_eventChannelsRef = new HLConfigChannelsRefDirType(m_enabledChannelsRef, in, HLChannelDataTypes::events(), this);

    // This order is the order of the channels: those of the devices come before those of the frame
    // selectors, and so on. The lists are connected last, so the references above exist when the
    // channels already present are announced.
    const QStringList modules{HLConfig::moduleDevices(), HLConfig::moduleFrameSelectors(),
                              HLConfig::moduleProcModules(), HLConfig::moduleEvents()};
    for (const QString &name : modules) {
        // A module that is absent or holds no source list is passed over.
        auto *holder = root() ? dynamic_cast<HLConfigChannelsSourceListHolder *>(root()->module(name)) : nullptr;
        if (holder && holder->channelsSourceList())
            connectSourceList(holder->channelsSourceList());
    }
}

void HLConfigChannelsCtl::connectSourceList(HLConfigChannelsSourceList *list)
{
    if (!list || m_sourceLists.contains(list))
        return;
    // Entered before its sources are taken, because sourceBase() walks m_sourceLists to find their
    // place.
    m_sourceLists.append(list);
    connect(list, &HLConfigChannelsSourceList::channelsSrcAppend, this, &HLConfigChannelsCtl::onSrcAppend);
    connect(list, &HLConfigChannelsSourceList::channelsSrcRemoved, this, &HLConfigChannelsCtl::onSrcRemoved);
    connect(list, &HLConfigChannelsSourceList::channelsSrcMoved, this, &HLConfigChannelsCtl::onSrcMoved);
    const QList<HLConfigChannelsSource *> srcs = list->sources();
    for (HLConfigChannelsSource *src : srcs)
        onSrcAppend(src);
}

QList<HLConfigChannel *> HLConfigChannelsCtl::enabledChannels() const
{
    // Rebuilt on demand: moves only mark the list stale, so several in a row cost one pass at the
    // next use. m_enabledCache gives the order, m_enabledSet the quick lookup, and both must hold
    // the same channels.
    if (m_enabledDirty) {
        m_enabledCache.clear();
        m_enabledSet.clear();
        m_enabledCache.reserve(m_channels.size());
        for (HLConfigChannel *ch : m_channels) {
            if (ch->isUsable()) {
                m_enabledCache.append(ch);
                m_enabledSet.insert(ch);
            }
        }
        m_enabledDirty = false;
    }
    return m_enabledCache;
}

bool HLConfigChannelsCtl::holdsEnabled(const HLConfigChannel *ch) const
{
    // Called for its rebuild alone; the set may be out of date while m_enabledDirty is set.
    enabledChannels();
    return m_enabledSet.contains(ch);
}

// Brings the usable list in line with one channel's present state; pos is that channel's index in
// m_channels.
void HLConfigChannelsCtl::updateEnabled(HLConfigChannel *ch, int pos)
{
    // A stale list is rebuilt whole on its next use.
    if (m_enabledDirty)
        return;
    const bool usable = ch->isUsable();
    if (usable == m_enabledSet.contains(ch))
        return;
    if (!usable) {
        m_enabledSet.remove(ch);
        m_enabledCache.removeAt(m_enabledCache.lastIndexOf(ch));
        return;
    }
    // After the nearest usable channel before it; searched from the end, where a load appends.
    int at = 0;
    // With channels A, B, C and usable A, C, a B turning usable has pos 1: A is found at i = 0, at
    // becomes 1 and the list reads A, B, C. If nothing usable comes before it, at stays 0.
    for (int i = pos - 1; i >= 0; --i) {
        if (m_enabledSet.contains(m_channels.at(i))) {
            at = m_enabledCache.lastIndexOf(m_channels.at(i)) + 1;
            break;
        }
    }
    m_enabledCache.insert(at, ch);
    m_enabledSet.insert(ch);
}

// Only checks the name and sets nothing: an error is reported if another channel in the list
// already has it. The channel itself is left out, so keeping its own name is accepted.
void HLConfigChannelsCtl::renameChannel(const QString &name, HLConfigChannel *ch, AcqError &err) const
{
    // No custom name is no name: any number of channels may have none.
    if (name.isEmpty())
        return;
    for (HLConfigChannel *other : m_channels) {
        if (other != ch && other->customName() == name) {
            err.keepFirst(HLErrors::channelNameDuplicate());
            return;
        }
    }
}

// Index in m_channels at which the source's channels begin: the sum of the counts of the sources
// before it. With 3 channels taken from the first source and none from a disabled second one, the
// third starts at 3.
int HLConfigChannelsCtl::sourceBase(const HLConfigChannelsSource *src) const
{
    int base = 0;
    for (const HLConfigChannelsSourceList *list : m_sourceLists) {
        for (const HLConfigChannelsSource *s : list->sources()) {
            if (s == src)
                return base;
            base += m_perSource.value(s, 0);
        }
    }
    // A source in none of the lists gets the total, which puts it behind all listed ones.
    return base;
}

// Puts back one channel at its source's base plus its index in the source. A negative base means
// it is looked up here; a channel without a source, or not listed by it, goes to the end.
int HLConfigChannelsCtl::insertAtSourcePos(HLConfigChannel *ch, int base)
{
    HLConfigChannelsSource *src = ch->source();
    int pos = base >= 0 ? base : sourceBase(src);
    // From the end: a source appends its new channels there.
    const int own = src ? src->channels().lastIndexOf(ch) : -1;
    pos = own < 0 ? m_channels.size() : pos + own;
    // While other channels of the source are still out of the list, base plus index can lie past
    // the end.
    if (pos > m_channels.size())
        pos = m_channels.size();
    m_channels.insert(pos, ch);
    ++m_perSource[src];
    return pos;
}

// Inserts neighbouring channels in one step, so a large run moves the rest of the list once
// instead of once per channel. The caller passes a run that is not empty and at no greater than
// the list's size.
void HLConfigChannelsCtl::insertRun(const QList<HLConfigChannel *> &run, int at)
{
    if (run.size() == 1) {
        HLConfigChannel *ch = run.first();
        m_channels.insert(qMin(at, m_channels.size()), ch);
        // The list has grown by one, so size() - 1 is the old size and this is the position just
        // used.
        updateEnabled(ch, qMin(at, m_channels.size() - 1));
        return;
    }
    if (at >= m_channels.size()) {
        m_channels.append(run);
    } else {
        QList<HLConfigChannel *> all;
        all.reserve(m_channels.size() + run.size());
        all.append(m_channels.mid(0, at));
        all.append(run);
        all.append(m_channels.mid(at));
        m_channels = all;
    }
    // A stale usable list is rebuilt whole on its next use.
    if (m_enabledDirty)
        return;
    QList<HLConfigChannel *> usable;
    for (HLConfigChannel *ch : run) {
        if (ch->isUsable() && !m_enabledSet.contains(ch)) {
            usable.append(ch);
            m_enabledSet.insert(ch);
        }
    }
    if (usable.isEmpty())
        return;
    // After the nearest usable channel before the run; searched from the end, where a load appends.
    int e = 0;
    // Entries before at were not shifted by the insertion. With A, B, C, usable A, C and a usable
    // run X, Y at 2, B is skipped and A gives e = 1, so the usable list becomes A, X, Y, C.
    for (int i = at - 1; i >= 0; --i) {
        if (m_enabledSet.contains(m_channels.at(i))) {
            e = m_enabledCache.lastIndexOf(m_channels.at(i)) + 1;
            break;
        }
    }
    if (e >= m_enabledCache.size()) {
        m_enabledCache.append(usable);
    } else {
        QList<HLConfigChannel *> all;
        all.reserve(m_enabledCache.size() + usable.size());
        all.append(m_enabledCache.mid(0, e));
        all.append(usable);
        all.append(m_enabledCache.mid(e));
        m_enabledCache = all;
    }
}

// Takes channels into the list, each at the place its source gives it, and announces them once all
// are in. src is the source whose signals already cover these channels; any channel of another
// source gets its own connection.
void HLConfigChannelsCtl::addChannels(HLConfigChannelsSource *src, const QList<HLConfigChannel *> &chs)
{
    HLConfigChannelsSource *baseSrc = nullptr;
    int base = 0;
    int lastOwn = -1;
    // Channels bound for consecutive positions go in as one run: a source announces its new channels together.
    QList<HLConfigChannel *> run;
    int runAt = 0;
    // While every channel is taken (and usable), the announced list itself is passed on (no copy).
    QList<HLConfigChannel *> added;
    QList<HLConfigChannel *> usable;
    bool allAdded = true;
    bool allUsable = true;
    for (int i = 0; i < chs.size(); ++i) {
        HLConfigChannel *ch = chs.at(i);
        // A channel already in the list is not taken twice.
        if (m_inList.contains(ch)) {
            // The first skipped channel ends the sharing: what came before it is copied, later
            // ones are appended. For A, B, C with B already held, added becomes A here and A, C in
            // the end.
            if (allAdded && i > 0)
                added = chs.mid(0, i);
            allAdded = false;
            if (allUsable && i > 0)
                usable = chs.mid(0, i);
            allUsable = false;
            continue;
        }
        HLConfigChannelsSource *chSrc = ch->source();
        // Channels of one source share its base: found once (it walks every source before it).
        if (chSrc != baseSrc) {
            baseSrc = chSrc;
            base = sourceBase(chSrc);
            lastOwn = -1;
        }
        // Its place in its source: next to the previous one's, else searched from the end (where a source
        // appends its new channels).
        int own = -1;
        if (chSrc) {
            const QList<HLConfigChannel *> &srcChs = chSrc->channels();
            own = lastOwn >= 0 && lastOwn + 1 < srcChs.size() && srcChs.at(lastOwn + 1) == ch ? lastOwn + 1
                                                                                              : srcChs.lastIndexOf(ch);
        }
        lastOwn = own;
        // Positions count the pending run as placed already.
        const int size = m_channels.size() + run.size();
        // With base 3 and source channels A, B, C, D of which A and B are held, C has own 2 and
        // goes to 5, D has own 3 and goes to 6: one run starting at 5.
        const int pos = own < 0 ? size : qMin(base + own, size);
        // A gap or a step back ends the run; it is inserted before the next one starts, so runAt
        // stays valid.
        if (!run.isEmpty() && pos != runAt + run.size()) {
            insertRun(run, runAt);
            run.clear();
        }
        if (run.isEmpty())
            runAt = pos;
        run.append(ch);
        // Counted although the run is still pending, so that sourceBase() for a following source
        // includes it.
        ++m_perSource[chSrc];
        // A channel of the announcing source is heard through that source's signal; another one on its own.
        m_inList.insert(ch);
        if (chSrc != src) {
            m_ownConnections.insert(ch, connect(ch, &HLConfigChannel::enableStateChanged, this,
                                                [this, ch](bool) { onChEnableStateChanged(ch); }));
        }
        if (!allAdded)
            added.append(ch);
        if (ch->isUsable()) {
            if (!allUsable)
                usable.append(ch);
        } else {
            if (allUsable && i > 0)
                usable = chs.mid(0, i);
            allUsable = false;
        }
    }
    if (!run.isEmpty())
        insertRun(run, runAt);
    const QList<HLConfigChannel *> &addedOut = allAdded ? chs : added;
    const QList<HLConfigChannel *> &usableOut = allUsable ? chs : usable;
    // Emitted after the last insertion, so listeners that ask for the lists find them complete.
    // The full list is announced before the usable one.
    if (!addedOut.isEmpty())
        emit channelsAppend(addedOut);
    if (!usableOut.isEmpty())
        emit enabledChannelsAppend(usableOut);
}

void HLConfigChannelsCtl::removeChannels(const QList<HLConfigChannel *> &chs)
{
    QList<HLConfigChannel *> removed;
    QList<HLConfigChannel *> usable;
    for (HLConfigChannel *ch : chs) {
        // Channels that are not held, and the second mention of one in chs, end here, which keeps
        // the counts right.
        if (!m_inList.remove(ch))
            continue;
        const auto conn = m_ownConnections.find(ch);
        if (conn != m_ownConnections.end()) {
            disconnect(*conn);
            m_ownConnections.erase(conn);
        }
        removed.append(ch);
        if (ch->isUsable())
            usable.append(ch);
        // An entry that reaches zero is dropped, so no key is left behind for a source that may be
        // deleted later.
        int &n = m_perSource[ch->source()];
        if (--n <= 0)
            m_perSource.remove(ch->source());
    }
    if (removed.isEmpty())
        return;
    // One channel is cut out directly; for more, a single pass with a set avoids a search and a
    // shift for each.
    if (removed.size() == 1) {
        HLConfigChannel *ch = removed.first();
        m_channels.removeAt(m_channels.lastIndexOf(ch));
        if (!m_enabledDirty && m_enabledSet.remove(ch))
            m_enabledCache.removeAt(m_enabledCache.lastIndexOf(ch));
    } else {
        const QSet<HLConfigChannel *> gone(removed.cbegin(), removed.cend());
        const auto keep = [&gone](const QList<HLConfigChannel *> &from) {
            QList<HLConfigChannel *> kept;
            kept.reserve(from.size());
            for (HLConfigChannel *ch : from) {
                if (!gone.contains(ch))
                    kept.append(ch);
            }
            return kept;
        };
        m_channels = keep(m_channels);
        // A stale usable list is left alone, since its rebuild reads m_channels, which no longer
        // has these channels.
        if (!m_enabledDirty) {
            m_enabledCache = keep(m_enabledCache);
            for (HLConfigChannel *ch : qAsConst(removed))
                m_enabledSet.remove(ch);
        }
    }
    emit channelsRemoved(removed);
    if (!usable.isEmpty())
        emit enabledChannelsRemoved(usable);
}

// Takes all moved channels out before putting the first one back, so that the old places do not
// distort the new ones. m_inList stays as it is because membership does not change.
void HLConfigChannelsCtl::moveChannels(const QList<HLConfigChannel *> &chs)
{
    QList<HLConfigChannel *> moved;
    QList<HLConfigChannel *> usable;
    for (HLConfigChannel *ch : chs) {
        if (!m_channels.removeOne(ch))
            continue;
        m_enabledDirty = true;
        --m_perSource[ch->source()];
        moved.append(ch);
        if (ch->isUsable())
            usable.append(ch);
    }
    // Suppose S1 with a, b and S2 with c have swapped to S2, S1. All counts are 0 at first, so a
    // goes to 0 and b to 1; c then has base 0 and goes in front, giving c, a, b.
    for (HLConfigChannel *ch : qAsConst(moved))
        insertAtSourcePos(ch);
    if (!moved.isEmpty())
        emit channelsMoved(moved);
    if (!usable.isEmpty())
        emit enabledChannelsMoved(usable);
}

void HLConfigChannelsCtl::onSrcAppend(HLConfigChannelsSource *src)
{
    if (!src)
        return;
    // Connected once however often it is announced.
    QList<QMetaObject::Connection> &conns = m_srcConnections[src];
    for (const QMetaObject::Connection &conn : qAsConst(conns))
        disconnect(conn);
    {
        conns = {
            connect(src, &HLConfigChannelsSource::channelsAppend, this,
                    [this, src](const QList<HLConfigChannel *> &chs) { onChsAppend(src, chs); }),
            // A channel that is in the list goes, whatever its source's state now.
            connect(src, &HLConfigChannelsSource::channelsRemoved, this,
                    [this](const QList<HLConfigChannel *> &chs) { removeChannels(chs); }),
            connect(src, &HLConfigChannelsSource::channelsMoved, this,
                    [this, src](const QList<HLConfigChannel *> &chs) { onChsMoved(src, chs); }),
            connect(src, &HLConfigChannelsSource::enabledStateChanged, this,
                    [this, src](bool en) { onSrcEnableStateChanged(src, en); }),
            connect(src, &HLConfigChannelsSource::channelEnableStateChanged, this, [this, src](HLConfigChannel *ch) {
                // Only the channels taken from this source without a connection of their own.
                if (ch->source() == src && m_inList.contains(ch) && !m_ownConnections.contains(ch))
                    onChEnableStateChanged(ch);
            })};
    }
    // A disabled source is connected all the same; its channels are taken when it reports being
    // enabled. Channels already held are skipped by addChannels, so a repeated announcement adds
    // nothing twice.
    if (src->isEnabled())
        addChannels(src, src->channels());
}

void HLConfigChannelsCtl::onSrcRemoved(HLConfigChannelsSource *src)
{
    if (!src)
        return;
    // Disconnected first, so nothing the source emits from here on can bring its channels back.
    const QList<QMetaObject::Connection> conns = m_srcConnections.take(src);
    for (const QMetaObject::Connection &conn : conns)
        disconnect(conn);
    // Whatever its state now, none of its channels may stay behind.
    removeChannels(src->channels());
}

void HLConfigChannelsCtl::onSrcMoved(const QList<HLConfigChannelsSource *> &srcs)
{
    // Collected over all moved sources, so they are placed in one go and announced with one
    // signal. Disabled sources have no channels in the list to move.
    QList<HLConfigChannel *> chs;
    for (HLConfigChannelsSource *src : srcs) {
        if (src && src->isEnabled())
            chs.append(src->channels());
    }
    moveChannels(chs);
}

// A source enters or leaves as a whole. On its return its base is computed anew, so its channels
// come back at their place among the other sources rather than at the end.
void HLConfigChannelsCtl::onSrcEnableStateChanged(HLConfigChannelsSource *src, bool en)
{
    if (en)
        addChannels(src, src->channels());
    else
        removeChannels(src->channels());
}

void HLConfigChannelsCtl::onChsAppend(HLConfigChannelsSource *src, const QList<HLConfigChannel *> &chs)
{
    // Channels appended to a disabled source are not lost: enabling it later takes its whole
    // channel list.
    if (src->isEnabled())
        addChannels(src, chs);
}

void HLConfigChannelsCtl::onChsMoved(HLConfigChannelsSource *src, const QList<HLConfigChannel *> &chs)
{
    if (src->isEnabled())
        moveChannels(chs);
}

void HLConfigChannelsCtl::onChEnableStateChanged(HLConfigChannel *ch)
{
    if (!m_inList.contains(ch))
        return;
    // The channel keeps its place in m_channels whatever its state; only the usable list changes,
    // and it does so before the signal, so listeners see the new state.
    updateEnabled(ch, m_channels.lastIndexOf(ch));
    if (ch->isUsable())
        emit enabledChannelsAppend({ch});
    else
        emit enabledChannelsRemoved({ch});
}
