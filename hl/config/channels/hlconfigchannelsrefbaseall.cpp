/*
 * Implements two references that mirror the channels module directly, one over its whole list and
 * one over its enabled channels. Neither keeps a list: channels() and contains() ask the module at
 * each call, and the module's signals are passed on as the reference's own. Without a module both
 * act as empty sets that announce nothing.
 */
#include "hl/config/channels/hlconfigchannelsrefbaseall.h"

#include "hl/config/channels/hlconfigchannelsctl.h"

HLConfigChannelsRefBaseAll::HLConfigChannelsRefBaseAll(HLConfig *root, QObject *parent)
    : HLConfigChannelsRefBaseAll(root, parent, false)
{}

HLConfigChannelsRefBaseAll::HLConfigChannelsRefBaseAll(HLConfig *root, QObject *parent, bool usableOnly)
    : HLConfigChannelsRef(root, parent)
    , m_ctl(HLConfigChannelsCtl::fromRoot(root))
{
    // The enabled variant passes true and connects its own signals; with these connected too, it
    // would also announce channels outside its list.
    if (m_ctl && !usableOnly) {
        connect(m_ctl, &HLConfigChannelsCtl::channelsAppend, this, &HLConfigChannelsRef::channelsAppend);
        connect(m_ctl, &HLConfigChannelsCtl::channelsRemoved, this, &HLConfigChannelsRef::channelsRemoved);
        connect(m_ctl, &HLConfigChannelsCtl::channelsMoved, this, &HLConfigChannelsRef::channelsMoved);
    }
}

HLConfigChannelsRefBaseAll::~HLConfigChannelsRefBaseAll() = default;

const HLConfigChannelsRefPlugin *HLConfigChannelsRefBaseAll::plugin() const
{
    // With no plugin, typeKey() is empty for this reference.
    return nullptr;
}

QList<HLConfigChannel *> HLConfigChannelsRefBaseAll::channels() const
{
    return m_ctl ? m_ctl->channels() : QList<HLConfigChannel *>();
}

bool HLConfigChannelsRefBaseAll::contains(HLConfigChannel *ch) const
{
    return m_ctl && m_ctl->holds(ch);
}

HLConfigChannelsRef *HLConfigChannelsRefBaseAll::clone() const
{
    // Made without a parent, so the caller has to take ownership.
    return new HLConfigChannelsRefBaseAll(root());
}

HLConfigChannelsRef *HLConfigChannelsRefBaseAll::sourceRef() const
{
    // There is no reference beneath this one, so it is its own source; the enabled variant
    // inherits this and returns itself.
    return const_cast<HLConfigChannelsRefBaseAll *>(this);
}

void HLConfigChannelsRefBaseAll::loadRefConfig(const QJsonObject &, AcqError &) {}

void HLConfigChannelsRefBaseAll::saveRefConfig(QJsonObject &) {}

HLConfigChannelsRefBaseAllEnabled::HLConfigChannelsRefBaseAllEnabled(HLConfig *root, QObject *parent)
    : HLConfigChannelsRefBaseAll(root, parent, true)
{
    // The base constructor has already set m_ctl, which may be null.
    if (m_ctl) {
        connect(m_ctl, &HLConfigChannelsCtl::enabledChannelsAppend, this, &HLConfigChannelsRef::channelsAppend);
        connect(m_ctl, &HLConfigChannelsCtl::enabledChannelsRemoved, this, &HLConfigChannelsRef::channelsRemoved);
        connect(m_ctl, &HLConfigChannelsCtl::enabledChannelsMoved, this, &HLConfigChannelsRef::channelsMoved);
    }
}

HLConfigChannelsRefBaseAllEnabled::~HLConfigChannelsRefBaseAllEnabled() = default;

QList<HLConfigChannel *> HLConfigChannelsRefBaseAllEnabled::channels() const
{
    return m_ctl ? m_ctl->enabledChannels() : QList<HLConfigChannel *>();
}

bool HLConfigChannelsRefBaseAllEnabled::contains(HLConfigChannel *ch) const
{
    return m_ctl && m_ctl->holdsEnabled(ch);
}

HLConfigChannelsRef *HLConfigChannelsRefBaseAllEnabled::clone() const
{
    // Without this override a copy would widen to the whole channel list.
    return new HLConfigChannelsRefBaseAllEnabled(root());
}
