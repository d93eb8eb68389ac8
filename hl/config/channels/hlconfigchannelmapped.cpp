/*
 * Pairs a channel reference with an instance number, so that one channel can be used several times
 * with separate settings. HLConfigChannelMappedPtr stores the pair, and HLConfigChannelMapped
 * keeps its own copy, adding a custom name and whatever loadMappedConfig() and saveMappedConfig()
 * handle. The key and the default name are derived from the pair, and both work from the stored
 * channel key when the channel itself is not found.
 */
#include "hl/config/channels/hlconfigchannelmapped.h"

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchannelptr.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/hlconfigkeys.h"

#include <QJsonObject>

HLConfigChannelMappedPtr::HLConfigChannelMappedPtr(HLConfigInput *input, HLConfigChannel *ch, int instanceNum)
    : HLConfigItem(input->root())
    // Owned by this item alone.
    , m_ptr(new HLConfigChannelPtr(input, true, HLConfigObject::Unparented()))
    , m_instanceNum(instanceNum)
{
    m_ptr->setChannel(ch);
}

HLConfigChannelMappedPtr::HLConfigChannelMappedPtr(HLConfigInput *input, int instanceNum)
    : HLConfigItem(input->root())
    , m_ptr(new HLConfigChannelPtr(input, true, HLConfigObject::Unparented()))
    , m_instanceNum(instanceNum)
{}

// Makes a new HLConfigChannelPtr from the other's instead of sharing it, so loading into one item
// does not redirect the other.
HLConfigChannelMappedPtr::HLConfigChannelMappedPtr(const HLConfigChannelMappedPtr &other)
    : HLConfigItem(other.root())
    , m_ptr(new HLConfigChannelPtr(*other.m_ptr, HLConfigObject::Unparented()))
    , m_instanceNum(other.m_instanceNum)
{}

HLConfigChannelMappedPtr::~HLConfigChannelMappedPtr() = default;

HLConfigChannel *HLConfigChannelMappedPtr::channel() const
{
    return m_ptr->channel();
}

QString HLConfigChannelMappedPtr::channelKey() const
{
    return m_ptr->channelKey();
}

bool HLConfigChannelMappedPtr::refersTo(const HLConfigChannel *ch) const
{
    return m_ptr->refersTo(ch);
}

void HLConfigChannelMappedPtr::loadConfig(const QJsonObject &json, AcqError &err)
{
    // A missing or non-integer number becomes 0, the first instance.
    m_instanceNum = json.value(HLConfigKeys::instanceNum()).toInt(0);
    HLStoredItem::loadChild(json, *m_ptr, HLConfigKeys::channel(), err);
}

void HLConfigChannelMappedPtr::saveConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::instanceNum(), m_instanceNum);
    QJsonObject ch;
    m_ptr->save(ch);
    // Inserted after the save because the JSON object is stored by value; later changes to ch
    // would be lost.
    json.insert(HLConfigKeys::channel(), ch);
}

HLConfigChannelMapped::HLConfigChannelMapped(const HLConfigChannelMappedPtr &ptr, QObject *parent)
    : HLConfigObject(ptr.root(), parent)
    , m_ptr(ptr)
{}

HLConfigChannelMapped::~HLConfigChannelMapped() = default;

QString HLConfigChannelMapped::configKey() const
{
    return HLConfigKeys::config();
}

HLConfigChannelMappedKey HLConfigChannelMapped::mappedKey() const
{
    // Instances of one channel share the channel key and differ in the number.
    return HLConfigChannelMappedKey(m_ptr.channelKey(), m_ptr.instanceNum());
}

void HLConfigChannelMapped::setCustomName(const QString &name)
{
    // Setting the same name again does not mark the configuration as modified.
    if (name == m_customName)
        return;
    m_customName = name;
    setModified();
}

QString HLConfigChannelMapped::displayName() const
{
    if (!m_customName.isEmpty())
        return m_customName;
    const HLConfigChannel *ch = channel();
    // Without a channel the stored key is shown, so the entry can still be told apart.
    const QString name = ch ? ch->displayFullName() : m_ptr.channelKey();
    if (m_ptr.instanceNum() == 0)
        return name;
    // Instances count from 0 but are shown from 1: number 0 has no suffix, number 1 reads "name
    // (2)". Widening before the addition keeps the largest int from overflowing.
    return QStringLiteral("%1 (%2)").arg(name).arg(qint64(m_ptr.instanceNum()) + 1);
}

void HLConfigChannelMapped::loadConfig(const QJsonObject &json, AcqError &err)
{
    // Without a stored reference the one given at construction stays.
    if (json.contains(HLConfigKeys::chRef()))
        HLStoredItem::loadChild(json, m_ptr, HLConfigKeys::chRef(), err);
    // A missing section reads as an empty object, so the custom name is cleared and
    // loadMappedConfig() still runs. The name is assigned directly, so this step does not call
    // setModified().
    const QJsonObject cfg = json.value(configKey()).toObject();
    m_customName = cfg.value(HLConfigKeys::customName()).toString();
    loadMappedConfig(cfg, err);
}

void HLConfigChannelMapped::saveConfig(QJsonObject &json)
{
    QJsonObject ref;
    m_ptr.save(ref);
    json.insert(HLConfigKeys::chRef(), ref);
    QJsonObject cfg;
    cfg.insert(HLConfigKeys::customName(), m_customName);
    // Writes into the same object as the custom name, so it must not reuse that key; it has to run
    // before cfg is copied into json.
    saveMappedConfig(cfg);
    json.insert(configKey(), cfg);
}
