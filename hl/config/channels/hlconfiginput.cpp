/*
 * Holds a consumer's channel selection and forwards the signals of the current reference as its
 * own, so followers stay connected when the reference is replaced. Every replacement goes through
 * setChannelsRef, which fixes the order of the signals and the handover of ownership. The
 * single-channel form puts a manual reference back when loading yields none.
 */
#include "hl/config/channels/hlconfiginput.h"

#include "hl/config/channels/hlchannelsrefmanualsingleconfig.h"
#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/channels/hlconfigchannelsrefplugins.h"
#include "hl/config/hlconfigkeys.h"

#include <QJsonObject>

#include <utility>

HLConfigInput::HLConfigInput(HLConfigChannelsRef *candidates, QObject *parent)
    : HLConfigObject(candidates ? candidates->root() : nullptr, parent)
    , m_candidates(candidates)
{}

HLConfigInput::~HLConfigInput() = default;

QList<HLConfigChannel *> HLConfigInput::channels() const
{
    return m_ref ? m_ref->channels() : QList<HLConfigChannel *>();
}

HLConfigChannel *HLConfigInput::channelByKey(const QString &key) const
{
    return m_ref ? m_ref->channelByKey(key) : nullptr;
}

void HLConfigInput::setChannelsRef(HLConfigChannelsRef *ref)
{
    // Also protects ownership: going on with the same pointer would keep it in m_ref and delete it
    // later as the old one.
    if (ref == m_ref.get())
        return;
    HLConfigChannelsRef *old = m_ref.get();
    if (old) {
        disconnect(old, &HLConfigChannelsRef::channelsAppend, this, &HLConfigInput::channelsAppend);
        disconnect(old, &HLConfigChannelsRef::channelsRemoved, this, &HLConfigInput::channelsRemoved);
        disconnect(old, &HLConfigChannelsRef::channelsMoved, this, &HLConfigInput::channelsMoved);
        // Sent while m_ref still holds the old reference, so channels() still answers from it.
        // Going from channels a, b to c, followers get channelsRemoved with a, b, then
        // channelsRefChanged, then channelsAppend with c.
        emit channelsRemoved(old->channels());
    }
    // Keeps the old reference alive during the signals below, which hand it out as oldRef.
    std::unique_ptr<HLConfigChannelsRef> oldOwned =
        std::exchange(m_ref, std::unique_ptr<HLConfigChannelsRef>(ref));
    emit channelsRefChanged(ref, old);
    if (ref) {
        connect(ref, &HLConfigChannelsRef::channelsAppend, this, &HLConfigInput::channelsAppend);
        connect(ref, &HLConfigChannelsRef::channelsRemoved, this, &HLConfigInput::channelsRemoved);
        connect(ref, &HLConfigChannelsRef::channelsMoved, this, &HLConfigInput::channelsMoved);
        emit channelsAppend(ref->channels());
    }
    // Deleted later: a consumer may change the selection from inside a signal of the old reference.
    if (oldOwned)
        oldOwned.release()->deleteLater();
}

void HLConfigInput::clearSelection()
{
    setChannelsRef(nullptr);
}

void HLConfigInput::loadConfig(const QJsonObject &json, AcqError &err)
{
    const QJsonObject refObj = json.value(HLConfigKeys::ref()).toObject();
    setChannelsRef(HLConfigChannelsRefPlugins::configFromJson(m_candidates, refObj, err));
}

void HLConfigInput::saveConfig(QJsonObject &json)
{
    // Without a reference no key is written; loading then reads an empty object.
    if (!m_ref)
        return;
    QJsonObject refObj;
    m_ref->save(refObj);
    json.insert(HLConfigKeys::ref(), refObj);
}

HLConfigInputSingleChannel::HLConfigInputSingleChannel(HLConfigChannelsRef *candidates, QObject *parent)
    : HLConfigInput(candidates, parent)
{
    setChannelsRef(new HLChannelsRefManualSingleConfig(candidates));
}

HLConfigInputSingleChannel::~HLConfigInputSingleChannel() = default;

void HLConfigInputSingleChannel::clearSelection()
{
    // Keeps the manual reference and only drops its channel, so no channelsRefChanged is sent; a
    // reference of another kind is replaced instead.
    if (auto *single = qobject_cast<HLChannelsRefManualSingleConfig *>(channelsRef()))
        single->setChannel(nullptr);
    else
        setChannelsRef(new HLChannelsRefManualSingleConfig(candidatesRef()));
}

void HLConfigInputSingleChannel::loadConfig(const QJsonObject &json, AcqError &err)
{
    HLConfigInput::loadConfig(json, err);
    if (!channelsRef())
        setChannelsRef(new HLChannelsRefManualSingleConfig(candidatesRef()));
}
