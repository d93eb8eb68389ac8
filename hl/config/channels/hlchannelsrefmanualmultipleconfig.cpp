/*
 * Keeps an ordered list of entries picked from a source reference. An entry is resolved while it
 * has its channel; otherwise it waits with its key, hidden from channels() and from the positions
 * that callers use. Edits change the list first and then emit the matching signal. Removals in the
 * source are followed from construction on, appends just while followAppends finds a waiting
 * entry.
 */
#include "hl/config/channels/hlchannelsrefmanualmultipleconfig.h"

#include "hl/config/channels/hlconfigchannelptr.h"
#include "hl/config/channels/hlconfigchannelsrefplugins.h"
#include "hl/config/hlconfigkeys.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <utility>

namespace {
const QString keyDup = QStringLiteral("DupChannelsEn");
} // namespace

HLChannelsRefManualMultipleConfig::HLChannelsRefManualMultipleConfig(HLConfigChannelsRef *source, QObject *parent)
    : HLConfigChannelsRef(source->root(), parent)
    , m_source(source)
{
    connect(source, &HLConfigChannelsRef::channelsRemoved, this, &HLChannelsRefManualMultipleConfig::onChannelsRemoved);
}

HLChannelsRefManualMultipleConfig::~HLChannelsRefManualMultipleConfig()
{
    // Deletes the entries while m_entries still exists; as child objects they would otherwise go
    // later, in the QObject destructor.
    clearEntries();
}

HLConfigChannelPtr *HLChannelsRefManualMultipleConfig::newEntry()
{
    // The entry gets the source's changes from this class, through onChannelsAppend and
    // onChannelsRemoved.
    auto *e = new HLConfigChannelPtr(m_source, false);
    e->setParent(this);
    return e;
}

void HLChannelsRefManualMultipleConfig::clearEntries()
{
    // The member list is emptied before the entries die, so code that runs during their
    // destruction finds no dangling pointers in it.
    const QList<HLConfigChannelPtr *> entries = m_entries;
    m_entries.clear();
    qDeleteAll(entries);
}

void HLChannelsRefManualMultipleConfig::followAppends()
{
    // Appends only matter to an entry that has a key but no channel; a source that fills its list on demand
    // is then spared the following of every append.
    bool waiting = false;
    for (const HLConfigChannelPtr *e : qAsConst(m_entries)) {
        if (!e->channel() && !e->channelKey().isEmpty()) {
            waiting = true;
            break;
        }
    }
    // The connection handle doubles as the flag for being connected. Repeated calls therefore
    // never connect twice, which would run onChannelsAppend twice for one signal.
    if (waiting && !m_appendConn)
        m_appendConn = connect(m_source, &HLConfigChannelsRef::channelsAppend, this,
                               &HLChannelsRefManualMultipleConfig::onChannelsAppend);
    else if (!waiting && m_appendConn)
        disconnect(std::exchange(m_appendConn, {}));
}

const HLConfigChannelsRefPlugin *HLChannelsRefManualMultipleConfig::plugin() const
{
    return HLConfigChannelsRefPlugins::plugin(HLConfigChannelsRefPlugins::manualMultipleId());
}

QList<HLConfigChannel *> HLChannelsRefManualMultipleConfig::channels() const
{
    QList<HLConfigChannel *> result;
    for (const HLConfigChannelPtr *e : m_entries) {
        if (e->channel())
            result.append(e->channel());
    }
    return result;
}

HLConfigChannelsRef *HLChannelsRefManualMultipleConfig::clone() const
{
    // The copy has no parent, so the caller must take ownership. Waiting entries are copied as
    // well and keep their places.
    auto *copy = new HLChannelsRefManualMultipleConfig(m_source);
    copy->m_dupEnabled = m_dupEnabled;
    for (const HLConfigChannelPtr *e : m_entries) {
        auto *c = new HLConfigChannelPtr(*e);
        c->setParent(copy);
        copy->m_entries.append(c);
        if (c->channel())
            m_source->followRemovalOf(c->channel());
    }
    copy->followAppends();
    return copy;
}

HLConfigChannelsRef *HLChannelsRefManualMultipleConfig::sourceRef() const
{
    return m_source;
}

void HLChannelsRefManualMultipleConfig::loadRefConfig(const QJsonObject &json, AcqError &err)
{
    // Taken before the entries are deleted, since the removal signal below still needs the old
    // channels.
    const QList<HLConfigChannel *> before = channels();
    clearEntries();
    const QJsonArray arr = json.value(HLConfigKeys::channels()).toArray();
    for (const QJsonValue &v : arr) {
        HLConfigChannelPtr *e = newEntry();
        e->load(v.toObject(), err);
        m_entries.append(e);
    }
    m_dupEnabled = json.value(keyDup).toBool(false);
    followAppends();
    // Listeners of a reference that is loaded again see the old selection leave and the new one come.
    if (!before.isEmpty())
        emit channelsRemoved(before);
    const QList<HLConfigChannel *> after = channels();
    if (!after.isEmpty())
        emit channelsAppend(after);
}

void HLChannelsRefManualMultipleConfig::saveRefConfig(QJsonObject &json)
{
    QJsonArray arr;
    for (HLConfigChannelPtr *e : qAsConst(m_entries)) {
        // Waiting entries are not written, so the stored array holds resolved entries only.
        if (!e->channel())
            continue;
        QJsonObject o;
        e->save(o);
        arr.append(o);
    }
    json.insert(HLConfigKeys::channels(), arr);
    json.insert(keyDup, m_dupEnabled);
}

// Maps a position among resolved entries to an index in m_entries. With the entries A, a waiting
// one and B, position 0 gives 0, position 1 gives 2, and position 2 gives 3, the length. A
// negative position also gives the length, which means append.
int HLChannelsRefManualMultipleConfig::listIndex(int pos) const
{
    if (pos < 0)
        return m_entries.size();
    int resolved = 0;
    for (int i = 0; i < m_entries.size(); ++i) {
        if (!m_entries.at(i)->channel())
            continue;
        if (resolved == pos)
            return i;
        ++resolved;
    }
    return m_entries.size();
}

void HLChannelsRefManualMultipleConfig::addChannels(int pos, const QList<HLConfigChannel *> &chs)
{
    // Looked up once and then advanced per insertion, so the new channels stay together in the
    // order given. Adding C and D at position 1 to A, a waiting entry and B gives A, the waiting
    // entry, C, D, B.
    int idx = listIndex(pos);
    const QList<HLConfigChannel *> current = channels();
    QList<HLConfigChannel *> added;
    for (HLConfigChannel *ch : chs) {
        if (!ch || (!m_dupEnabled && current.contains(ch)))
            continue;
        HLConfigChannelPtr *e = newEntry();
        e->setChannel(ch);
        m_entries.insert(idx++, e);
        added.append(ch);
        m_source->followRemovalOf(ch);
    }
    emit channelsAppend(added);
}

void HLChannelsRefManualMultipleConfig::removeChannels(int pos, int count)
{
    QList<HLConfigChannel *> removed;
    // Goes from the last position to the first, so a removal does not shift the positions still to
    // be handled. Prepending brings the channels back into list order for the signal.
    for (int p = pos + count - 1; p >= pos; --p) {
        if (p < 0)
            break;
        const int idx = listIndex(p);
        // A position past the last resolved entry is skipped.
        if (idx >= m_entries.size())
            continue;
        HLConfigChannelPtr *e = m_entries.takeAt(idx);
        removed.prepend(e->channel());
        delete e;
    }
    followAppends();
    if (!removed.isEmpty())
        emit channelsRemoved(removed);
}

void HLChannelsRefManualMultipleConfig::move(int from, int to, int count)
{
    const int shift = to - from;
    if (shift == 0 || count <= 0 || from < 0)
        return;
    QList<QPair<int, HLConfigChannel *>> moved;
    auto moveOne = [&](int p) {
        const int idx = listIndex(p);
        if (idx >= m_entries.size())
            return;
        HLConfigChannelPtr *e = m_entries.takeAt(idx);
        // The target is looked up after the entry was taken out, so it counts the positions
        // without that entry.
        m_entries.insert(listIndex(p + shift), e);
        moved.append({p, e->channel()});
    };
    // Moving down the list starts with the last entry. For A, B, C, D and move(0, 2, 2), B goes
    // first and gives A, C, D, B, then A gives C, D, A, B. Starting with A would put C at position
    // 1, and the wrong entry would move next.
    if (shift > 0) {
        for (int p = from + count - 1; p >= from; --p)
            moveOne(p);
    } else {
        for (int p = from; p < from + count; ++p)
            moveOne(p);
    }
    if (moved.isEmpty())
        return;
    // A downward move recorded the channels back to front; sorting by old position restores their
    // order for the signal.
    std::sort(moved.begin(), moved.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<HLConfigChannel *> chs;
    for (const auto &m : qAsConst(moved))
        chs.append(m.second);
    emit channelsMoved(chs);
}

// Offers the new channels to the waiting entries and reports those that resolve in runs of
// neighbours. With entries W1, A, W2, W3, where A already has its channel and the others get
// theirs, it emits W1 alone and then W2 with W3.
void HLChannelsRefManualMultipleConfig::onChannelsAppend(const QList<HLConfigChannel *> &chs)
{
    QList<HLConfigChannel *> run;
    for (HLConfigChannelPtr *e : qAsConst(m_entries)) {
        bool nowResolved = false;
        if (!e->channel()) {
            e->onChannelsAppend(chs);
            nowResolved = e->channel() != nullptr;
        }
        if (nowResolved) {
            run.append(e->channel());
        } else if (!run.isEmpty()) {
            emit channelsAppend(run);
            run.clear();
        }
    }
    followAppends();
    if (!run.isEmpty())
        emit channelsAppend(run);
}

void HLChannelsRefManualMultipleConfig::onChannelsRemoved(const QList<HLConfigChannel *> &chs)
{
    QList<HLConfigChannel *> run;
    for (HLConfigChannelPtr *e : qAsConst(m_entries)) {
        // Read before the entry lets go of its channel, because the signal still has to name it.
        HLConfigChannel *ch = e->channel();
        const bool lost = ch && chs.contains(ch);
        if (lost) {
            e->onChannelsRemoved(chs);
            run.append(ch);
        } else if (!run.isEmpty()) {
            emit channelsRemoved(run);
            run.clear();
        }
    }
    // The entries that just lost their channels now wait, so this is where appends start to be
    // followed.
    followAppends();
    if (!run.isEmpty())
        emit channelsRemoved(run);
}
