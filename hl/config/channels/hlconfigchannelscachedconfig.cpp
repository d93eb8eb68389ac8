/*
 * Carries channel settings over the time in which a channel does not exist. A removed channel's
 * settings are saved into a cache under its key, and a channel appended later with that key is
 * loaded from it; a loaded document fills the same cache. Alongside, the class keeps its own list
 * of the present channels in the reference's order, and that list decides what is written.
 */
#include "hl/config/channels/hlconfigchannelscachedconfig.h"

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/hlconfigkeys.h"

#include <QJsonArray>
#include <QSet>

#include <algorithm>

HLConfigChannelsCachedConfig::HLConfigChannelsCachedConfig(HLConfigChannelsRef *ref, QObject *parent)
    : HLConfigObject(ref->root(), parent)
    , m_ref(ref)
{
    connect(ref, &HLConfigChannelsRef::channelsAppend, this, &HLConfigChannelsCachedConfig::onChannelsAppend);
    connect(ref, &HLConfigChannelsRef::channelsRemoved, this, &HLConfigChannelsCachedConfig::onChannelsRemoved);
    // Channels already in the reference were announced before the connection, so they are taken
    // over by hand.
    onChannelsAppend(ref->channels());
}

HLConfigChannelsCachedConfig::~HLConfigChannelsCachedConfig() = default;

void HLConfigChannelsCachedConfig::onChannelsAppend(const QList<HLConfigChannel *> &chs)
{
    const int before = m_channels.size();
    for (HLConfigChannel *ch : chs) {
        // A channel announced again is held once.
        if (m_channels.contains(ch))
            continue;
        auto it = m_cache.constFind(ch->configKey());
        if (it != m_cache.constEnd()) {
            // A failed restore is not reported here: the slot has no caller to hand an error to.
            AcqError ignored;
            ch->load(it.value(), ignored);
        }
        m_channels.append(ch);
    }
    if (m_channels.size() == before)
        return;
    // The list keeps the reference's order, the order a loaded document gives: a channel that appears between
    // others (a parameter taken on later, an input chosen in the middle) takes its place among them.
    const QList<HLConfigChannel *> &refChs = m_ref->channels();
    // Quick way out when the new channels are also the reference's last ones. Held A, B plus new C
    // against A, B, C matches; against A, C, B the tail is B, so the list is reordered. The size
    // check keeps the iterator from running before the start.
    if (refChs.size() >= m_channels.size() &&
        std::equal(m_channels.cbegin() + before, m_channels.cend(), refChs.cend() - (m_channels.size() - before)))
        return;
    QSet<HLConfigChannel *> held(m_channels.cbegin(), m_channels.cend());
    QList<HLConfigChannel *> ordered;
    ordered.reserve(m_channels.size());
    for (HLConfigChannel *ch : refChs) {
        if (held.remove(ch))
            ordered.append(ch);
    }
    // Held channels the reference does not list go to the end: A, X, C against C, A becomes C, A,
    // X.
    for (HLConfigChannel *ch : qAsConst(m_channels)) {
        if (held.contains(ch))
            ordered.append(ch);
    }
    m_channels = ordered;
}

void HLConfigChannelsCachedConfig::onChannelsRemoved(const QList<HLConfigChannel *> &chs)
{
    // Many at once leave the list in one pass; the list holds each channel once.
    QSet<HLConfigChannel *> held;
    if (chs.size() > 1) {
        const QSet<HLConfigChannel *> gone(chs.cbegin(), chs.cend());
        QList<HLConfigChannel *> kept;
        kept.reserve(m_channels.size());
        for (HLConfigChannel *ch : qAsConst(m_channels)) {
            if (gone.contains(ch))
                held.insert(ch);
            else
                kept.append(ch);
        }
        m_channels = kept;
    }
    for (HLConfigChannel *ch : chs) {
        // Skips channels not held, and a duplicate in chs, whose second removal finds nothing.
        // Without this their settings would overwrite cache entries.
        if (chs.size() > 1 ? !held.remove(ch) : !m_channels.removeOne(ch))
            continue;
        QJsonObject obj;
        ch->save(obj);
        m_cache.insert(ch->configKey(), obj);
    }
}

void HLConfigChannelsCachedConfig::loadConfig(const QJsonObject &json, AcqError &err)
{
    const QJsonArray arr = json.value(HLConfigKeys::channels()).toArray();
    for (const QJsonValue &v : arr) {
        const QJsonObject el = v.toObject();
        const QString key = el.value(HLConfigKeys::key()).toString();
        // Entries are added to the cache, replacing those with the same key and leaving the
        // others; channels that appear later are served from here.
        if (!key.isEmpty())
            m_cache.insert(key, el.value(HLConfigKeys::config()).toObject());
    }
    for (HLConfigChannel *ch : qAsConst(m_channels)) {
        auto it = m_cache.constFind(ch->configKey());
        if (it == m_cache.constEnd())
            continue;
        // An error per channel, so that one failing channel does not keep the remaining ones from
        // loading.
        AcqError chErr;
        ch->load(it.value(), chErr);
        err.keepFirst(chErr);
    }
}

void HLConfigChannelsCachedConfig::saveConfig(QJsonObject &json)
{
    QJsonArray arr;
    // Only channels present now are written; cached settings of absent ones stay in memory.
    for (HLConfigChannel *ch : qAsConst(m_channels)) {
        QJsonObject el;
        el.insert(HLConfigKeys::key(), ch->generateConfigKey());
        QJsonObject cfg;
        ch->save(cfg);
        el.insert(HLConfigKeys::config(), cfg);
        arr.append(el);
    }
    json.insert(HLConfigKeys::channels(), arr);
}
