/*
 * Holds a channel key together with the channel it currently stands for, and rebinds as the
 * available channels change. A load, or a new reference from the input, goes through resolve(),
 * which looks the key up at once; after that a tracking pointer is driven by the reference's
 * signals. The connections are derived from key, channel and reference, so a change to one of
 * these has to be followed by connectRef(true). channelAppend and channelRemoved tell of the
 * binding, keyChanged of the key alone.
 */
#include "hl/config/channels/hlconfigchannelptr.h"

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/hlconfig.h"

#include <QJsonObject>

namespace {
const QString keyChKey = QStringLiteral("ChKey");
}

HLConfigChannelPtr::HLConfigChannelPtr(HLConfigChannelsRef *ref, bool track)
    : HLConfigObject(ref ? ref->root() : nullptr, nullptr)
    , m_ref(ref)
    , m_track(track)
{
    connectRef(true);
}

HLConfigChannelPtr::HLConfigChannelPtr(HLConfigInput *input, bool track)
    : HLConfigObject(input->root(), nullptr)
    , m_ref(input->channelsRef())
    , m_input(input)
    , m_track(track)
{
    connectRef(true);
    // Connected without regard to track, which decides only about the append and removal signals
    // in connectRef.
    connect(input, &HLConfigInput::channelsRefChanged, this, &HLConfigChannelPtr::setChannelsRef);
}

HLConfigChannelPtr::HLConfigChannelPtr(HLConfigInput *input, bool track, Unparented tag)
    : HLConfigObject(input->root(), tag)
    , m_ref(input->channelsRef())
    , m_input(input)
    , m_track(track)
{
    connectRef(true);
    connect(input, &HLConfigInput::channelsRefChanged, this, &HLConfigChannelPtr::setChannelsRef);
}

HLConfigChannelPtr::HLConfigChannelPtr(const HLConfigChannelPtr &other)
    : HLConfigChannelPtr(other, Unparented())
{
    // The delegated copy has no parent yet; from here on the root owns it as a QObject child.
    setParent(root());
}

HLConfigChannelPtr::HLConfigChannelPtr(const HLConfigChannelPtr &other, Unparented tag)
    : HLConfigObject(other.root(), tag)
    , m_key(other.m_key)
    , m_ref(other.m_ref)
    , m_input(other.m_input)
    , m_track(other.m_track)
{
    m_channel = other.m_channel;
    connectRef(true);
    if (m_input)
        connect(m_input, &HLConfigInput::channelsRefChanged, this, &HLConfigChannelPtr::setChannelsRef);
    if (m_channel)
        emit channelAppend(m_channel);
}

HLConfigChannelPtr::~HLConfigChannelPtr() = default;

void HLConfigChannelPtr::connectRef(bool on)
{
    // Only what the pointer waits for is connected: the appends while it has a key but no channel, the removals
    // while it has a channel. An announcement of the reference then wakes only the pointers it concerns. In a
    // document being destroyed the pointer waits for nothing: its channel's going binds it to no other.
    if (HLConfig::isTearingDown(root()))
        on = false;
    // Without tracking ref is null, so nothing is wanted below and whatever was connected is
    // dropped.
    HLConfigChannelsRef *ref = on && m_track ? m_ref.data() : nullptr;
    HLConfigChannel *bound = ref ? m_channel.data() : nullptr;
    // With key "A" and no channel only the append is wanted; once bound only the removal; with
    // neither key nor channel nothing at all.
    const bool wantAppend = ref && !bound && !m_key.isEmpty();
    if (m_appendConn && (!wantAppend || m_connectedRef != ref)) {
        disconnect(m_appendConn);
        m_appendConn = {};
    }
    if (m_removedConn && (!bound || m_connectedRef != ref || m_connectedChannel != bound)) {
        disconnect(m_removedConn);
        disconnect(m_destroyedConn);
        m_removedConn = {};
        m_destroyedConn = {};
    }
    // Remembered so that a repeated call in an unchanged state keeps its connections instead of
    // adding second ones.
    m_connectedRef = ref;
    m_connectedChannel = bound;
    if (wantAppend && !m_appendConn)
        m_appendConn = connect(ref, &HLConfigChannelsRef::channelsAppend, this, &HLConfigChannelPtr::onChannelsAppend);
    if (bound && !m_removedConn) {
        ref->followRemovalOf(bound);
        m_removedConn = connect(ref, &HLConfigChannelsRef::channelsRemoved, this, &HLConfigChannelPtr::onChannelsRemoved);
        // A channel deleted without its removal leaves the pointer waiting for its key again.
        m_destroyedConn = connect(bound, &QObject::destroyed, this, [this] { connectRef(true); });
    }
}

QString HLConfigChannelPtr::channelKey() const
{
    return m_channel ? m_channel->configKey() : m_key;
}

bool HLConfigChannelPtr::refersTo(const HLConfigChannel *ch) const
{
    // Compares keys, not objects: a pointer still waiting for "A" already refers to a channel
    // whose key is "A".
    return ch && ch->configKey() == channelKey();
}

void HLConfigChannelPtr::notifyKeyChange(const QString &before)
{
    if (channelKey() != before)
        emit keyChanged();
}

void HLConfigChannelPtr::setChannel(HLConfigChannel *ch)
{
    if (ch == m_channel)
        return;
    // Taken before anything changes, so that going over to another channel with the same key emits
    // no keyChanged.
    const QString before = channelKey();
    if (HLConfigChannel *old = m_channel) {
        m_channel = nullptr;
        emit channelRemoved(old);
    }
    if (ch) {
        m_key = ch->configKey();
        m_channel = ch;
        emit channelAppend(ch);
    } else {
        m_key.clear();
    }
    connectRef(true);
    notifyKeyChange(before);
}

void HLConfigChannelPtr::resolve()
{
    HLConfigChannel *found = nullptr;
    if (!m_key.isEmpty() && m_ref)
        found = m_ref->channelByKey(m_key);
    // Also true when both are null: a pointer waiting for "A" keeps its key in a reference that
    // has no "A". The key is cleared below only when a channel was bound and the reference has
    // none for it.
    if (found == m_channel)
        return;
    const QString before = channelKey();
    if (HLConfigChannel *old = m_channel) {
        m_channel = nullptr;
        emit channelRemoved(old);
    }
    if (found) {
        m_key = found->configKey();
        m_channel = found;
        emit channelAppend(found);
    } else {
        m_key.clear();
    }
    connectRef(true);
    notifyKeyChange(before);
}

void HLConfigChannelPtr::setChannelsRef(HLConfigChannelsRef *ref)
{
    if (ref != m_ref) {
        m_ref = ref;
        connectRef(true);
    }
    // Done for an unchanged reference too, so a key that can be found by now gets bound.
    resolve();
}

void HLConfigChannelPtr::onChannelsAppend(const QList<HLConfigChannel *> &chs)
{
    if (m_channel || m_key.isEmpty())
        return;
    for (HLConfigChannel *ch : chs) {
        if (ch->configKey() == m_key) {
            m_channel = ch;
            // Before the signal, so that listeners calling back find the connections matching the
            // new binding.
            connectRef(true);
            emit channelAppend(ch);
            return;
        }
    }
}

void HLConfigChannelPtr::onChannelsRemoved(const QList<HLConfigChannel *> &chs)
{
    if (!m_channel || !chs.contains(m_channel))
        return;
    HLConfigChannel *old = m_channel;
    // The channel's present key, which may differ from the one stored at binding, is what the
    // pointer waits for from now on.
    m_key = old->configKey();
    m_channel = nullptr;
    connectRef(true);
    emit channelRemoved(old);
}

void HLConfigChannelPtr::loadConfig(const QJsonObject &json, AcqError &)
{
    const QString before = channelKey();
    // Unbinding first makes resolve() start from no channel, so a loaded key that is not found
    // stays stored instead of being cleared. Loading the key already bound therefore emits
    // channelRemoved and then channelAppend.
    if (HLConfigChannel *old = m_channel) {
        m_channel = nullptr;
        m_key.clear();
        emit channelRemoved(old);
    }
    m_key = json.value(keyChKey).toString();
    resolve();
    // Needed because resolve() returns early when nothing is found, and the pointer must then
    // start waiting for the new key.
    connectRef(true);
    notifyKeyChange(before);
}

void HLConfigChannelPtr::saveConfig(QJsonObject &json)
{
    json.insert(keyChKey, channelKey());
}
