/*
 * Supplies what the kinds of channel reference share: saving the type key beside a kind's own
 * fields, and lookups worked out from the virtual channels(). Lookup by key uses a hash that the
 * first lookup builds and that the reference's own append, remove and move signals then keep in
 * step. A stored size of -1 marks the hash as stale, so the next lookup rebuilds it. The hash
 * therefore depends on subclasses announcing changes to their list.
 */
#include "hl/config/channels/hlconfigchannelsref.h"

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/hlconfigkeys.h"

#include <QJsonObject>

HLConfigChannelsRefPlugin::~HLConfigChannelsRefPlugin() = default;

bool HLConfigChannelsRefPlugin::hasParamsWidget() const
{
    return false;
}

HLConfigChannelsRef::HLConfigChannelsRef(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent)
{}

HLConfigChannelsRef::~HLConfigChannelsRef() = default;

void HLConfigChannelsRef::loadConfig(const QJsonObject &json, AcqError &err)
{
    loadRefConfig(json, err);
}

void HLConfigChannelsRef::saveConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::typeKey(), typeKey());
    saveRefConfig(json);
}

bool HLConfigChannelsRef::isValid() const
{
    return true;
}

bool HLConfigChannelsRef::contains(HLConfigChannel *ch) const
{
    return channels().contains(ch);
}

HLConfigChannel *HLConfigChannelsRef::channelByKey(const QString &key) const
{
    const QList<HLConfigChannel *> chs = channels();
    // No list has size -1, so a stale index fails this test, as does one built under an older key
    // revision.
    if (m_keyIndexSize != chs.size() || m_keyIndexRevision != HLConfigChannel::configKeyRevision())
        buildKeyIndex(chs);
    const auto it = m_keyIndex.constFind(key);
    if (it == m_keyIndex.constEnd())
        return nullptr;
    HLConfigChannel *ch = it.value();
    // The weak pointer turns null when the channel is deleted, and the key may differ by now, so a
    // hit is checked before it is returned.
    if (ch && ch->configKey() == key)
        return ch;
    // A change the reference did not announce: the plain walk answers.
    m_keyIndexSize = -1;
    for (HLConfigChannel *c : chs) {
        if (c->configKey() == key)
            return c;
    }
    return nullptr;
}

void HLConfigChannelsRef::buildKeyIndex(const QList<HLConfigChannel *> &chs) const
{
    if (!m_keyIndexFollowed) {
        // Connected once, on the first build: connecting again would run the slots twice per
        // signal. The cast is needed because lookups are const.
        auto *self = const_cast<HLConfigChannelsRef *>(this);
        connect(self, &HLConfigChannelsRef::channelsAppend, self, &HLConfigChannelsRef::keyIndexAppend);
        connect(self, &HLConfigChannelsRef::channelsRemoved, self, &HLConfigChannelsRef::keyIndexRemove);
        connect(self, &HLConfigChannelsRef::channelsMoved, self, &HLConfigChannelsRef::keyIndexMove);
        m_keyIndexFollowed = true;
    }
    m_keyIndexRevision = HLConfigChannel::configKeyRevision();
    m_keyIndex.clear();
    m_keyIndex.reserve(chs.size());
    m_keyIndexShared = false;
    for (HLConfigChannel *ch : chs) {
        // The first channel in list order keeps the key, as a walk from the front would find it.
        auto it = m_keyIndex.find(ch->configKey());
        if (it == m_keyIndex.end())
            m_keyIndex.insert(ch->configKey(), ch);
        else
            m_keyIndexShared = true;
    }
    m_keyIndexSize = chs.size();
}

void HLConfigChannelsRef::keyIndexAppend(const QList<HLConfigChannel *> &chs)
{
    if (m_keyIndexSize < 0)
        return;
    // Which of two channels of one key comes first is not known without a walk.
    if (m_keyIndexShared || m_keyIndexRevision != HLConfigChannel::configKeyRevision()) {
        m_keyIndexSize = -1;
        return;
    }
    int added = 0;
    for (HLConfigChannel *ch : chs) {
        const QString key = ch->configKey();
        const auto it = m_keyIndex.constFind(key);
        if (it == m_keyIndex.constEnd()) {
            m_keyIndex.insert(key, ch);
            ++added;
        } else if (it.value() != ch) {
            m_keyIndexSize = -1;
            return;
        }
        // The same channel again: announced twice, or indexed by a lookup during this announcement.
    }
    const int size = channels().size();
    // With 3 indexed channels and 2 new ones the list must now hold 5; another size means an
    // unannounced change. If a lookup during the signal already indexed all 5, added is 0 and 5
    // still matches.
    m_keyIndexSize = size == m_keyIndexSize + added ? size : -1;
}

void HLConfigChannelsRef::keyIndexRemove(const QList<HLConfigChannel *> &chs)
{
    if (m_keyIndexSize < 0)
        return;
    // Removing the first of two channels with one key would have to bring up the second, which the
    // hash does not hold.
    if (m_keyIndexShared) {
        m_keyIndexSize = -1;
        return;
    }
    int removed = 0;
    for (HLConfigChannel *ch : chs) {
        const auto it = m_keyIndex.find(ch->configKey());
        if (it != m_keyIndex.end() && it.value() == ch) {
            m_keyIndex.erase(it);
            ++removed;
        }
    }
    const int size = channels().size();
    m_keyIndexSize = size == m_keyIndexSize - removed ? size : -1;
}

void HLConfigChannelsRef::keyIndexMove()
{
    // With one channel per key the order does not matter.
    if (m_keyIndexShared)
        m_keyIndexSize = -1;
}

void HLConfigChannelsRef::followRemovalOf(HLConfigChannel *) {}

int HLConfigChannelsRef::indexOf(HLConfigChannel *ch) const
{
    return channels().indexOf(ch);
}

QString HLConfigChannelsRef::typeKey() const
{
    const HLConfigChannelsRefPlugin *p = plugin();
    // A kind without a plugin yields an empty string, which saveConfig then writes as its type.
    return p ? p->typeId() : QString();
}

QString HLConfigChannelsRef::typeKeyFromJson(const QJsonObject &json)
{
    return json.value(HLConfigKeys::typeKey()).toString();
}
