#include "hl/config/channels/hlconfiginput.h"

#include "hl/config/channels/hlchannelsrefmanualsingleconfig.h"
#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/channels/hlconfigchannelsrefplugins.h"

#include <QJsonObject>

namespace {
const QString keyRef = QStringLiteral("Ref");
}

HLConfigInput::HLConfigInput(HLConfigChannelsRef *candidates, QObject *parent)
    : HLConfigObject(candidates ? candidates->root() : nullptr, parent)
    , m_candidates(candidates)
{}

HLConfigInput::~HLConfigInput()
{
    delete m_ref;
}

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
    if (ref == m_ref)
        return;
    HLConfigChannelsRef *old = m_ref;
    if (old) {
        disconnect(old, &HLConfigChannelsRef::channelsAppend, this, &HLConfigInput::channelsAppend);
        disconnect(old, &HLConfigChannelsRef::channelsRemoved, this, &HLConfigInput::channelsRemoved);
        disconnect(old, &HLConfigChannelsRef::channelsMoved, this, &HLConfigInput::channelsMoved);
        emit channelsRemoved(old->channels());
    }
    m_ref = ref;
    emit channelsRefChanged(ref, old);
    if (ref) {
        connect(ref, &HLConfigChannelsRef::channelsAppend, this, &HLConfigInput::channelsAppend);
        connect(ref, &HLConfigChannelsRef::channelsRemoved, this, &HLConfigInput::channelsRemoved);
        connect(ref, &HLConfigChannelsRef::channelsMoved, this, &HLConfigInput::channelsMoved);
        emit channelsAppend(ref->channels());
    }
    // Later: a consumer may change the selection from inside a signal of the old reference.
    if (old)
        old->deleteLater();
}

void HLConfigInput::clearSelection()
{
    setChannelsRef(nullptr);
}

void HLConfigInput::loadConfig(const QJsonObject &json, AcqError &err)
{
    const QJsonObject refObj = json.value(keyRef).toObject();
    setChannelsRef(HLConfigChannelsRefPlugins::configFromJson(m_candidates, refObj, err));
}

void HLConfigInput::saveConfig(QJsonObject &json)
{
    if (!m_ref)
        return;
    QJsonObject refObj;
    m_ref->save(refObj);
    json.insert(keyRef, refObj);
}

HLConfigInputSingleChannel::HLConfigInputSingleChannel(HLConfigChannelsRef *candidates, QObject *parent)
    : HLConfigInput(candidates, parent)
{
    setChannelsRef(HLChannelsRefManualSinglePlugin::instance().createConfig(candidates));
}

HLConfigInputSingleChannel::~HLConfigInputSingleChannel() = default;

void HLConfigInputSingleChannel::clearSelection()
{
    if (auto *single = qobject_cast<HLChannelsRefManualSingleConfig *>(channelsRef()))
        single->setChannel(nullptr);
    else
        setChannelsRef(HLChannelsRefManualSinglePlugin::instance().createConfig(candidatesRef()));
}

void HLConfigInputSingleChannel::loadConfig(const QJsonObject &json, AcqError &err)
{
    HLConfigInput::loadConfig(json, err);
    if (!channelsRef())
        setChannelsRef(HLChannelsRefManualSinglePlugin::instance().createConfig(candidatesRef()));
}
