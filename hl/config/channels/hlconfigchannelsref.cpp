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
    if (m_keyIndexSize != chs.size() || m_keyIndexRevision != HLConfigChannel::configKeyRevision())
        buildKeyIndex(chs);
    const auto it = m_keyIndex.constFind(key);
    if (it == m_keyIndex.constEnd())
        return nullptr;
    HLConfigChannel *ch = chs.at(it.value());
    if (ch->configKey() == key)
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
        // Appends at the end extend the index; every other announced change drops it.
        auto *self = const_cast<HLConfigChannelsRef *>(this);
        connect(self, &HLConfigChannelsRef::channelsAppend, self, &HLConfigChannelsRef::extendKeyIndex);
        connect(self, &HLConfigChannelsRef::channelsRemoved, self, [self] { self->m_keyIndexSize = -1; });
        connect(self, &HLConfigChannelsRef::channelsMoved, self, [self] { self->m_keyIndexSize = -1; });
        m_keyIndexFollowed = true;
    }
    m_keyIndexRevision = HLConfigChannel::configKeyRevision();
    m_keyIndex.clear();
    m_keyIndex.reserve(chs.size());
    for (int i = 0; i < chs.size(); ++i) {
        const QString key = chs.at(i)->configKey();
        if (!m_keyIndex.contains(key))
            m_keyIndex.insert(key, i);
    }
    m_keyIndexSize = chs.size();
}

void HLConfigChannelsRef::extendKeyIndex(const QList<HLConfigChannel *> &chs)
{
    if (m_keyIndexSize < 0)
        return;
    // Only the announced channels at the end of the list, in order, extend the index.
    const QList<HLConfigChannel *> all = channels();
    const int first = m_keyIndexSize;
    // A lookup during this announcement rebuilt it already.
    if (first == all.size() && m_keyIndexRevision == HLConfigChannel::configKeyRevision())
        return;
    if (all.size() != first + chs.size() || m_keyIndexRevision != HLConfigChannel::configKeyRevision()) {
        m_keyIndexSize = -1;
        return;
    }
    for (int i = 0; i < chs.size(); ++i) {
        if (all.at(first + i) != chs.at(i)) {
            m_keyIndexSize = -1;
            return;
        }
    }
    for (int i = 0; i < chs.size(); ++i) {
        const QString key = chs.at(i)->configKey();
        if (!m_keyIndex.contains(key))
            m_keyIndex.insert(key, first + i);
    }
    m_keyIndexSize = all.size();
}

int HLConfigChannelsRef::indexOf(HLConfigChannel *ch) const
{
    return channels().indexOf(ch);
}

QString HLConfigChannelsRef::typeKey() const
{
    const HLConfigChannelsRefPlugin *p = plugin();
    return p ? p->typeId() : QString();
}

QString HLConfigChannelsRef::typeKeyFromJson(const QJsonObject &json)
{
    return json.value(HLConfigKeys::typeKey()).toString();
}
