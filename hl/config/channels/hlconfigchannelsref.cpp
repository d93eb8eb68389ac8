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
    const int n = chs.size();
    const int start = m_keyHint < n ? m_keyHint : 0;
    for (int k = 0; k < n; ++k) {
        const int i = start + k < n ? start + k : start + k - n;
        if (chs.at(i)->configKey() == key) {
            m_keyHint = i;
            return chs.at(i);
        }
    }
    return nullptr;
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
