/*
 * Keeps settings objects for the channels of an input, in the input's order. The input's signals
 * drive it: an arriving channel gets settings restored from cached JSON or newly created, and a
 * leaving one has its settings saved to that cache, announced and deleted. New settings go through
 * insertConfig, which picks the place, files them in the key index and connects their signals. The
 * key index and the channel ranks are rebuilt lazily, so code that changes the list must update
 * them or mark them stale. Nothing can be added or loaded until an input is set.
 */
#include "hl/config/channels/hlconfigchannelsmappedcachedinstconfig.h"

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchannelptr.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/core/hlerrors.h"

#include <QJsonArray>
#include <QSet>

#include <algorithm>
#include <limits>

HLConfigChannelsMappedCachedInstConfig::HLConfigChannelsMappedCachedInstConfig(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent)
{}

HLConfigChannelsMappedCachedInstConfig::~HLConfigChannelsMappedCachedInstConfig()
{
    // Unannounced, and done here while the members that the settings' signal handlers write to
    // still exist.
    clearConfigs();
}

void HLConfigChannelsMappedCachedInstConfig::clearConfigs(bool announce)
{
    // The list is emptied before the first signal, so a listener that looks at configs() finds
    // none of the leaving settings. The index is emptied along with it and so still matches the
    // list, which is why m_indexValid can stay as it is.
    const QList<HLConfigChannelMapped *> cfgs = m_configs;
    m_configs.clear();
    m_orderChecked = false;
    m_byKey.clear();
    m_keyOf.clear();
    for (HLConfigChannelMapped *c : cfgs) {
        // Cut before the delete, so that nothing the setting or its channel pointer emits while
        // going away reaches this object.
        disconnect(c, nullptr, this, nullptr);
        disconnect(c->mappedPtr().channelPtr(), nullptr, this, nullptr);
        if (announce)
            emit channelMappedConfigRemoved(c);
        delete c;
    }
}

int HLConfigChannelsMappedCachedInstConfig::maxInstances() const
{
    return -1;
}

QString HLConfigChannelsMappedCachedInstConfig::listKey() const
{
    return HLConfigKeys::channelsMappedCfg();
}

void HLConfigChannelsMappedCachedInstConfig::setChannelsRef(HLConfigInput *input)
{
    // Without this, setting the same input twice would connect the slots twice, and a replaced
    // input would go on changing the list.
    if (m_input) {
        disconnect(m_input, &HLConfigInput::channelsAppend, this,
                   &HLConfigChannelsMappedCachedInstConfig::onChannelsAppend);
        disconnect(m_input, &HLConfigInput::channelsRemoved, this,
                   &HLConfigChannelsMappedCachedInstConfig::onChannelsRemoved);
        disconnect(m_input, &HLConfigInput::channelsMoved, this,
                   &HLConfigChannelsMappedCachedInstConfig::onChannelsMoved);
    }
    // Must come before onChannelsAppend, because addMappedConfig and createMappedConfig refuse to
    // work without an input.
    m_input = input;
    m_rankValid = false;
    m_orderChecked = false;
    if (!input)
        return;
    // Channels already in the input are treated as if they had just arrived. Those that have
    // settings keep them, so calling this again adds no second copy.
    onChannelsAppend(input->channels());
    connect(input, &HLConfigInput::channelsAppend, this, &HLConfigChannelsMappedCachedInstConfig::onChannelsAppend);
    connect(input, &HLConfigInput::channelsRemoved, this, &HLConfigChannelsMappedCachedInstConfig::onChannelsRemoved);
    connect(input, &HLConfigInput::channelsMoved, this, &HLConfigChannelsMappedCachedInstConfig::onChannelsMoved);
}

QList<HLConfigChannel *> HLConfigChannelsMappedCachedInstConfig::channels() const
{
    return m_input ? m_input->channels() : QList<HLConfigChannel *>();
}

// The returned pointer leads into m_byKey and holds only until the index next changes or is
// rebuilt. Callers that add or remove settings while walking the result use the copy from
// channelsOfRef instead.
const QList<HLConfigChannelMapped *> *HLConfigChannelsMappedCachedInstConfig::configsOfKey(const QString &key) const
{
    // The revision is shared by the channels, so a changed channel key makes the index stale even
    // when no setting reported it.
    const quint64 revision = HLConfigChannel::configKeyRevision();
    if (!m_indexValid || m_indexRevision != revision) {
        m_byKey.clear();
        m_keyOf.clear();
        for (HLConfigChannelMapped *c : m_configs) {
            const QString k = c->mappedPtr().channelKey();
            m_byKey[k].append(c);
            // The key is remembered as filed, so that unindexConfig finds the right list even if
            // the setting's key has changed since.
            m_keyOf.insert(c, k);
        }
        m_indexRevision = revision;
        m_indexValid = true;
    }
    const auto it = m_byKey.constFind(key);
    return it == m_byKey.constEnd() ? nullptr : &it.value();
}

// cfg must already be in m_configs at pos, since the positions compared here are those after the
// insertion.
void HLConfigChannelsMappedCachedInstConfig::indexConfig(HLConfigChannelMapped *cfg, int pos)
{
    // A stale index is rebuilt whole on its next use.
    if (!m_indexValid)
        return;
    const QString key = cfg->mappedPtr().channelKey();
    QList<HLConfigChannelMapped *> &same = m_byKey[key];
    int at = same.size();
    // The last setting has no other after it.
    if (pos != m_configs.size() - 1) {
        // Walks back over the settings of this key that stand after pos. With A0, B0, A1 in the
        // list and another setting of A inserted at 1, A1 is now at 3 and is passed, A0 at 0 stops
        // the walk, and the new one is filed between them.
        while (at > 0 && m_configs.indexOf(same.at(at - 1)) > pos)
            --at;
    }
    same.insert(at, cfg);
    m_keyOf.insert(cfg, key);
}

void HLConfigChannelsMappedCachedInstConfig::unindexConfig(HLConfigChannelMapped *cfg)
{
    const auto it = m_keyOf.find(cfg);
    if (it == m_keyOf.end())
        return;
    const auto list = m_byKey.find(it.value());
    if (list != m_byKey.end()) {
        list->removeOne(cfg);
        // An empty list is dropped, so a list returned by configsOfKey has at least one entry;
        // findByChannel relies on that when it calls first().
        if (list->isEmpty())
            m_byKey.erase(list);
    }
    m_keyOf.erase(it);
}

void HLConfigChannelsMappedCachedInstConfig::takeConfig(HLConfigChannelMapped *cfg)
{
    // Everything is undone except the connection to the setting's modified signal, which
    // removeMappedConfig cuts itself.
    m_configs.removeOne(cfg);
    unindexConfig(cfg);
    disconnect(cfg->mappedPtr().channelPtr(), nullptr, this, nullptr);
    m_orderChecked = false;
}

QList<HLConfigChannelMapped *> HLConfigChannelsMappedCachedInstConfig::channelsOfRef(const HLConfigChannel *ch) const
{
    if (!ch)
        return {};
    const QList<HLConfigChannelMapped *> *same = configsOfKey(ch->configKey());
    return same ? *same : QList<HLConfigChannelMapped *>();
}

HLConfigChannelMapped *HLConfigChannelsMappedCachedInstConfig::chConfig(const HLConfigChannel *ch) const
{
    return findByChannel(ch);
}

// Gives the first setting in list order, whatever its instance number, while findByChannelKey asks
// for instance 0 and can return null for a channel that still has others.
HLConfigChannelMapped *HLConfigChannelsMappedCachedInstConfig::findByChannel(const HLConfigChannel *ch) const
{
    if (!ch)
        return nullptr;
    const QList<HLConfigChannelMapped *> *same = configsOfKey(ch->configKey());
    return same ? same->first() : nullptr;
}

HLConfigChannelMapped *HLConfigChannelsMappedCachedInstConfig::findByKey(const HLConfigChannelMappedKey &key) const
{
    const QList<HLConfigChannelMapped *> *same = configsOfKey(key.key());
    if (!same)
        return nullptr;
    for (HLConfigChannelMapped *c : *same) {
        if (c->mappedPtr().instanceNum() == key.instanceNum())
            return c;
    }
    return nullptr;
}

HLConfigChannelMapped *HLConfigChannelsMappedCachedInstConfig::findByChannelKey(const QString &key) const
{
    return findByKey(HLConfigChannelMappedKey(key, 0));
}

bool HLConfigChannelsMappedCachedInstConfig::canAddInstance(const HLConfigChannel *ch) const
{
    const int max = maxInstances();
    if (max < 0)
        return true;
    const QList<HLConfigChannelMapped *> *same = ch ? configsOfKey(ch->configKey()) : nullptr;
    // The limit counts settings by channel key, so channels sharing a key share the limit. A limit
    // of 0 refuses every addition.
    return (same ? same->size() : 0) < max;
}

int HLConfigChannelsMappedCachedInstConfig::insertPosition(const QString &key) const
{
    // After the settings of every channel up to its own, in input order.
    int pos = 0;
    const QList<HLConfigChannel *> chs = channels();
    for (const HLConfigChannel *ch : chs) {
        const QString chKey = ch->configKey();
        if (const QList<HLConfigChannelMapped *> *same = configsOfKey(chKey))
            pos += same->size();
        // The settings of the channel itself are counted before returning, so a new instance lands
        // after its siblings. With input A, B, C and settings A0, A1, C0, key B gives 2 + 0 = 2,
        // just before C0. The bound matters when channels share a key, as their settings are then
        // counted more than once.
        if (chKey == key)
            return qMin(pos, m_configs.size());
    }
    // No input channel has this key, so the setting goes last.
    return m_configs.size();
}

void HLConfigChannelsMappedCachedInstConfig::extendRank(const QList<HLConfigChannel *> &chs)
{
    if (!m_rankValid)
        return;
    // Channels appended at the end of the input take the next ranks; anywhere else the ranks are rebuilt.
    const QList<HLConfigChannel *> all = channels();
    // Where the appended channels should start: with 5 channels of which 2 are new, they must be
    // at 3 and 4. A mismatch means they came in elsewhere, or the input has changed again since.
    const int first = all.size() - chs.size();
    for (int i = 0; i < chs.size(); ++i) {
        if (first < 0 || all.at(first + i) != chs.at(i)) {
            m_rankValid = false;
            return;
        }
    }
    appendRanks(chs);
}

void HLConfigChannelsMappedCachedInstConfig::appendRanks(const QList<HLConfigChannel *> &chs) const
{
    for (const HLConfigChannel *ch : chs) {
        // Ranks need only grow with the input order, not be consecutive. After the channel of rank
        // 1 leaves 0, 1, 2, the rest keep 0 and 2 and the next one gets 3.
        m_rank.insert(ch, m_nextRank++);
        const QString key = ch->configKey();
        // With a shared key, insertPosition stops at the first channel that has it, which the rank
        // of the setting's own channel need not match. The flag makes rankOrderHolds turn the
        // ranks down.
        if (m_rankKeys.contains(key))
            m_rankKeysDistinct = false;
        else
            m_rankKeys.insert(key);
    }
}

void HLConfigChannelsMappedCachedInstConfig::ensureRank() const
{
    if (m_rankValid && m_rankRevision == HLConfigChannel::configKeyRevision())
        return;
    m_rank.clear();
    m_rankKeys.clear();
    m_rankKeysDistinct = true;
    m_nextRank = 0;
    // The last answer of rankOrderHolds was worked out from the old ranks.
    m_orderChecked = false;
    const QList<HLConfigChannel *> chs = channels();
    m_rank.reserve(chs.size());
    m_rankKeys.reserve(chs.size());
    appendRanks(chs);
    m_rankRevision = HLConfigChannel::configKeyRevision();
    m_rankValid = true;
}

bool HLConfigChannelsMappedCachedInstConfig::rankOrderHolds() const
{
    ensureRank();
    // Tested before the kept answer, because extendRank can meet a repeated key without clearing
    // m_orderChecked.
    if (!m_rankKeysDistinct)
        return false;
    if (!m_orderChecked) {
        m_orderHolds = true;
        int last = 0;
        for (const HLConfigChannelMapped *cfg : m_configs) {
            const HLConfigChannel *ch = cfg->channel();
            const auto r = ch ? m_rank.constFind(ch) : m_rank.constEnd();
            // Equal ranks are fine, being several settings of one channel: 0, 0, 1, 3 holds, while
            // 0, 2, 1 fails at the 1. A setting with no channel, or one that has no rank, fails as
            // well.
            if (r == m_rank.constEnd() || r.value() < last) {
                m_orderHolds = false;
                break;
            }
            last = r.value();
        }
        m_orderChecked = true;
    }
    return m_orderHolds;
}

// Needs the ranks and the order that rankOrderHolds has just confirmed, as the search relies on a
// sorted list.
int HLConfigChannelsMappedCachedInstConfig::rankedPosition(const HLConfigChannel *own) const
{
    const auto it = m_rank.constFind(own);
    if (it == m_rank.constEnd())
        return -1;
    // The settings are in input order: the first one whose channel comes after own.
    int lo = 0;
    int hi = m_configs.size();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        const auto r = m_rank.constFind(m_configs.at(mid)->channel());
        if (r == m_rank.constEnd())
            return -1;
        // Equal ranks move the lower bound on, so a new instance goes behind its siblings. For
        // settings ranked 0, 0, 1, 3 and own rank 1, mid 2 moves lo to 3, mid 3 moves hi to 3, and
        // the answer is 3.
        if (r.value() <= it.value())
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

void HLConfigChannelsMappedCachedInstConfig::insertConfig(HLConfigChannelMapped *cfg)
{
    // A load and the announcements of a script add settings in input order. While every setting is bound to a
    // channel of the input, in its order, and the input's keys are distinct, those of the input's last channel go
    // at the end and the others are placed by the channels' ranks; otherwise the walk of the input places it.
    const HLConfigChannel *own = cfg->channel();
    int pos = -1;
    if (own && rankOrderHolds()) {
        const QList<HLConfigChannel *> chs = channels();
        // A setting of the last channel goes at the end without a search, which keeps a load in
        // input order cheap.
        pos = !chs.isEmpty() && chs.constLast() == own ? m_configs.size() : rankedPosition(own);
    }
    if (pos < 0) {
        pos = insertPosition(cfg->mappedPtr().channelKey());
        // The walk may place a setting that breaks the rank order, so the order has to be checked
        // again. An insertion by rank keeps it, and the kept answer stays good.
        m_orderChecked = false;
    }
    m_configs.insert(pos, cfg);
    // Has to follow the list insertion directly: a lookup in between could rebuild the index with
    // cfg in it, and cfg would then be filed twice.
    indexConfig(cfg, pos);
    HLConfigChannelPtr *ptr = cfg->mappedPtr().channelPtr();
    connect(ptr, &HLConfigChannelPtr::keyChanged, this, [this] {
        m_indexValid = false;
        m_orderChecked = false;
    });
    // A setting whose channel leaves without its removal is no longer placed by rank.
    connect(ptr, &HLConfigChannelPtr::channelRemoved, this, [this] { m_orderChecked = false; });
    // Sent once the setting is in the list and the index, so listeners can look it up. The
    // modified signal is connected afterwards, so changes made to the setting by slots run
    // directly from this signal are not reported as changes.
    emit channelMappedConfigAppend(cfg);
    connect(cfg, &HLStoredObject::modified, this, [this, cfg] { onChannelConfigChanged(cfg); });
}

HLConfigChannelMapped *HLConfigChannelsMappedCachedInstConfig::addMappedConfig(HLConfigChannel *ch)
{
    if (!ch || !m_input || !canAddInstance(ch))
        return nullptr;
    int inst = 0;
    const QList<HLConfigChannelMapped *> own = channelsOfRef(ch);
    if (!own.isEmpty()) {
        int highest = 0;
        for (const HLConfigChannelMapped *c : own)
            highest = qMax(highest, c->mappedPtr().instanceNum());
        // A stored number at the int limit leaves no number for another instance.
        if (highest == std::numeric_limits<int>::max())
            return nullptr;
        // Gaps left by removed instances are not filled: with instances 0 and 2 the next is 3. The
        // first setting of a channel gets 0.
        inst = highest + 1;
    }
    HLConfigChannelMappedPtr ptr(m_input, ch, inst);
    // The index passed is the present size of the list, not the final place, which insertConfig
    // chooses later.
    HLConfigChannelMapped *cfg = createMapped(ptr, m_configs.size());
    if (!cfg)
        return nullptr;
    insertConfig(cfg);
    return cfg;
}

// Builds a setting with no channel bound yet and lets the stored data name it. The setting is kept
// only if err shows success after the load, so callers pass a fresh error; otherwise it is deleted
// and null is returned.
HLConfigChannelMapped *HLConfigChannelsMappedCachedInstConfig::createMappedConfig(const QJsonObject &json,
                                                                                  AcqError &err)
{
    if (!m_input)
        return nullptr;
    HLConfigChannelMappedPtr ptr(m_input, 0);
    HLConfigChannelMapped *cfg = createMapped(ptr, m_configs.size());
    if (!cfg)
        return nullptr;
    cfg->load(json, err);
    // One setting per channel key and instance: a second copy of a stored instance is dropped too.
    if (err.isSuccess() && cfg->hasChannel() && canAddInstance(cfg->channel()) && !findByKey(cfg->mappedKey())) {
        insertConfig(cfg);
        return cfg;
    }
    delete cfg;
    return nullptr;
}

void HLConfigChannelsMappedCachedInstConfig::removeMappedConfig(const HLConfigChannelMappedKey &key, AcqError &err)
{
    HLConfigChannelMapped *cfg = findByKey(key);
    if (!cfg) {
        err.keepFirst(HLErrors::objectNotFound());
        return;
    }
    // Out of the list and the index before the signal, yet still alive while listeners handle it.
    // Unlike in onChannelsRemoved, nothing is saved to m_removedCache.
    takeConfig(cfg);
    disconnect(cfg, &HLStoredObject::modified, this, nullptr);
    emit channelMappedConfigRemoved(cfg);
    delete cfg;
}

void HLConfigChannelsMappedCachedInstConfig::onChannelConfigChanged(HLConfigChannelMapped *cfg)
{
    if (!cfg)
        return;
    emit channelMappedConfigChanged(cfg);
    setModified();
}

void HLConfigChannelsMappedCachedInstConfig::onChannelsAppend(const QList<HLConfigChannel *> &chs)
{
    extendRank(chs);
    for (HLConfigChannel *ch : chs) {
        // Settings may already be there, for instance when setChannelsRef is called again or a
        // channel occurs twice in chs.
        if (!channelsOfRef(ch).isEmpty())
            continue;
        auto it = m_removedCache.constFind(ch->configKey());
        if (it == m_removedCache.constEnd()) {
            addMappedConfig(ch);
            continue;
        }
        // A copy, because createMappedConfig emits signals, and a listener that changes the cache
        // would otherwise disturb the loop.
        const QList<QJsonObject> stored = it.value();
        for (const QJsonObject &obj : stored) {
            AcqError dropped;
            createMappedConfig(obj, dropped);
        }
    }
}

void HLConfigChannelsMappedCachedInstConfig::onChannelsRemoved(const QList<HLConfigChannel *> &chs)
{
    // The settings of all the channels leave the list in one pass, then each is announced and deleted. The
    // other channels keep their ranks' order.
    QList<HLConfigChannelMapped *> gone;
    for (HLConfigChannel *ch : chs) {
        // A departed key is forgotten so that its channel can return without counting as a
        // duplicate. Once keys have been shared the set is left alone, as another channel may
        // still hold the key; the flag stays down until ensureRank rebuilds.
        if (m_rank.remove(ch) && m_rankKeysDistinct)
            m_rankKeys.remove(ch->configKey());
    }
    m_orderChecked = false;
    for (HLConfigChannel *ch : chs) {
        const QList<HLConfigChannelMapped *> own = channelsOfRef(ch);
        if (own.isEmpty())
            continue;
        QList<QJsonObject> saved;
        for (HLConfigChannelMapped *cfg : own) {
            QJsonObject obj;
            // Saved before anything is taken apart, as this JSON is what onChannelsAppend restores
            // from.
            cfg->save(obj);
            saved.append(obj);
            // Also makes a second leaving channel with the same key find nothing, so it does not
            // overwrite the cache entry written for the first.
            unindexConfig(cfg);
            disconnect(cfg->mappedPtr().channelPtr(), nullptr, this, nullptr);
            disconnect(cfg, &HLStoredObject::modified, this, nullptr);
            gone.append(cfg);
        }
        // Replaces whatever an earlier removal or a load left under this key.
        m_removedCache.insert(ch->configKey(), saved);
    }
    if (gone.isEmpty())
        return;
    if (gone.size() == 1) {
        m_configs.removeOne(gone.first());
    } else {
        // With several settings leaving, one pass with a set lookup avoids searching the whole
        // list for each of them.
        const QSet<HLConfigChannelMapped *> goneSet(gone.cbegin(), gone.cend());
        QList<HLConfigChannelMapped *> kept;
        kept.reserve(m_configs.size() - gone.size());
        for (HLConfigChannelMapped *cfg : qAsConst(m_configs)) {
            if (!goneSet.contains(cfg))
                kept.append(cfg);
        }
        m_configs = kept;
    }
    for (HLConfigChannelMapped *cfg : qAsConst(gone)) {
        emit channelMappedConfigRemoved(cfg);
        delete cfg;
    }
}

void HLConfigChannelsMappedCachedInstConfig::onChannelsMoved(const QList<HLConfigChannel *> &chs)
{
    // The settings take their channels' new order (those of one channel stay together, in their order); the
    // listeners get the moved ones in that order.
    m_rankValid = false;
    m_orderChecked = false;
    const QList<HLConfigChannel *> order = channels();
    QHash<const HLConfigChannel *, int> rank;
    // Filled from the back, so that a channel listed twice ends up with its first position.
    for (int i = order.size() - 1; i >= 0; --i)
        rank.insert(order.at(i), i);
    const auto byRank = [&rank](const HLConfigChannelMapped *a, const HLConfigChannelMapped *b) {
        // Settings without a channel in the input sort to the end.
        const int none = std::numeric_limits<int>::max();
        return rank.value(a->channel(), none) < rank.value(b->channel(), none);
    };
    std::stable_sort(m_configs.begin(), m_configs.end(), byRank);
    QList<HLConfigChannelMapped *> moved;
    for (const HLConfigChannel *ch : chs) {
        for (HLConfigChannelMapped *cfg : channelsOfRef(ch)) {
            if (!moved.contains(cfg))
                moved.append(cfg);
        }
    }
    std::stable_sort(moved.begin(), moved.end(), byRank);
    if (!moved.isEmpty())
        emit channelMappedConfigsMoved(moved);
}

void HLConfigChannelsMappedCachedInstConfig::loadConfig(const QJsonObject &json, AcqError &err)
{
    m_removedCache.clear();
    // The settings in place leave announced, so that views over the list drop their rows.
    clearConfigs(true);
    const QJsonArray arr = json.value(listKey()).toArray();
    for (const QJsonValue &v : arr) {
        const QJsonObject el = v.toObject();
        // One error per element, so a bad entry does not stop the rest; err keeps the first.
        AcqError elErr;
        if (!m_input)
            continue;
        if (el.contains(HLConfigKeys::chRef())) {
            // A trial pointer, loaded just to learn whether the channel is in the input. If it is,
            // createMappedConfig reads the whole element again into a real setting; if not, the
            // element waits in the cache under its channel key until onChannelsAppend sees that
            // channel.
            HLConfigChannelMappedPtr ptr(m_input, 0);
            HLStoredItem::loadChild(el, ptr, HLConfigKeys::chRef(), elErr);
            if (elErr.isSuccess()) {
                if (ptr.channel())
                    createMappedConfig(el, elErr);
                else
                    m_removedCache[ptr.channelKey()].append(el);
            }
        } else if (el.contains(HLConfigKeys::key())) {
            const QString key = el.value(HLConfigKeys::key()).toString();
            const QList<HLConfigChannel *> chs = channels();
            // An entry stored by plain key applies to every input channel with that key, so one
            // element can fill several settings.
            for (HLConfigChannel *ch : chs) {
                if (ch->configKey() != key)
                    continue;
                // Null when the channel already has as many settings as maxInstances allows; the
                // element is then skipped for that channel.
                if (HLConfigChannelMapped *cfg = addMappedConfig(ch))
                    cfg->load(el, elErr);
            }
        } else if (el.contains(HLConfigKeys::channelPtr())) {
            HLConfigChannelPtr ptr(m_input, false);
            HLStoredItem::loadChild(el, ptr, HLConfigKeys::channelPtr(), elErr);
            if (elErr.isSuccess() && ptr.channel()) {
                if (HLConfigChannelMapped *cfg = addMappedConfig(ptr.channel()))
                    cfg->load(el, elErr);
            }
        }
        err.keepFirst(elErr);
    }
    // Channels that the stored list did not cover get a setting as createMapped makes it, so each
    // input channel has one unless its creation was refused.
    const QList<HLConfigChannel *> chs = channels();
    for (HLConfigChannel *ch : chs) {
        if (channelsOfRef(ch).isEmpty())
            addMappedConfig(ch);
    }
}

void HLConfigChannelsMappedCachedInstConfig::saveConfig(QJsonObject &json)
{
    // Written in list order. Cached settings of absent channels are not part of the output.
    json.insert(listKey(), HLStoredItem::saveList(m_configs));
}
