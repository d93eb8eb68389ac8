/*
 * Wraps one channel pointer as a channel reference with zero or one channel. The pointer does the
 * binding and reports changes; this class turns its signals into the list signals of the base
 * class. Choosing, loading and saving all pass through the pointer.
 */
#include "hl/config/channels/hlchannelsrefmanualsingleconfig.h"

#include "hl/config/channels/hlconfigchannelptr.h"
#include "hl/config/channels/hlconfigchannelsrefplugins.h"
#include "hl/config/hlconfigkeys.h"

#include <QJsonObject>

HLChannelsRefManualSingleConfig::HLChannelsRefManualSingleConfig(HLConfigChannelsRef *source, QObject *parent)
    : HLConfigChannelsRef(source->root(), parent)
    , m_source(source)
    , m_ptr(new HLConfigChannelPtr(source, true))
{
    m_ptr->setParent(this);
    connect(m_ptr, &HLConfigChannelPtr::channelAppend, this,
            [this](HLConfigChannel *ch) { emit channelsAppend({ch}); });
    connect(m_ptr, &HLConfigChannelPtr::channelRemoved, this,
            [this](HLConfigChannel *ch) { emit channelsRemoved({ch}); });
}

HLChannelsRefManualSingleConfig::~HLChannelsRefManualSingleConfig()
{
    // The pointer is a child and dies later, in the QObject destructor. Disconnecting first keeps
    // a late signal from running the lambdas on a partly destroyed object.
    disconnect(m_ptr, nullptr, this, nullptr);
}

const HLConfigChannelsRefPlugin *HLChannelsRefManualSingleConfig::plugin() const
{
    return HLConfigChannelsRefPlugins::plugin(HLConfigChannelsRefPlugins::manualSingleId());
}

QList<HLConfigChannel *> HLChannelsRefManualSingleConfig::channels() const
{
    if (HLConfigChannel *ch = m_ptr->channel())
        return {ch};
    return {};
}

HLConfigChannelsRef *HLChannelsRefManualSingleConfig::clone() const
{
    // The copy has no parent, so the caller owns it.
    auto *copy = new HLChannelsRefManualSingleConfig(m_source);
    // Same key and channel: a stored key is kept even while its channel is absent.
    QJsonObject ptr;
    m_ptr->save(ptr);
    AcqError err;
    copy->m_ptr->load(ptr, err);
    return copy;
}

HLConfigChannelsRef *HLChannelsRefManualSingleConfig::sourceRef() const
{
    return m_source;
}

void HLChannelsRefManualSingleConfig::loadRefConfig(const QJsonObject &json, AcqError &err)
{
    HLStoredItem::loadChild(json, *m_ptr, HLConfigKeys::channelPtr(), err);
}

void HLChannelsRefManualSingleConfig::saveRefConfig(QJsonObject &json)
{
    QJsonObject ptr;
    // Written even when no channel is bound.
    m_ptr->save(ptr);
    json.insert(HLConfigKeys::channelPtr(), ptr);
}

void HLChannelsRefManualSingleConfig::setChannel(HLConfigChannel *ch)
{
    // No signal is emitted here; listeners hear of the change through the pointer's own signals.
    m_ptr->setChannel(ch);
}
