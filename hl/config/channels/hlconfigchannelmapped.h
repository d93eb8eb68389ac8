#ifndef HLCONFIGCHANNELMAPPED_H
#define HLCONFIGCHANNELMAPPED_H

#include "hl/config/hlconfigitem.h"
#include "hl/config/hlconfigobject.h"

#include <QString>

#include <memory>

class HLConfigChannel;
class HLConfigChannelPtr;
class HLConfigInput;

// Channel key and instance number of a per-channel setting.
class HLConfigChannelMappedKey
{
public:
    HLConfigChannelMappedKey() = default;
    HLConfigChannelMappedKey(const QString &key, int instanceNum)
        : m_key(key)
        , m_instanceNum(instanceNum)
    {}

    const QString &key() const { return m_key; }
    int instanceNum() const { return m_instanceNum; }
    bool operator==(const HLConfigChannelMappedKey &o) const
    {
        return m_key == o.m_key && m_instanceNum == o.m_instanceNum;
    }
    bool operator!=(const HLConfigChannelMappedKey &o) const { return !(*this == o); }

private:
    QString m_key;
    int m_instanceNum = 0;
};

// A tracking channel pointer over an input plus an instance number.
// Stored as {"InstanceNum": n, "Channel": {"ChKey": key}}.
class HLConfigChannelMappedPtr : public HLConfigItem
{
public:
    HLConfigChannelMappedPtr(HLConfigInput *input, HLConfigChannel *ch, int instanceNum);
    HLConfigChannelMappedPtr(HLConfigInput *input, int instanceNum);
    HLConfigChannelMappedPtr(const HLConfigChannelMappedPtr &other);
    ~HLConfigChannelMappedPtr() override;

    HLConfigChannelPtr *channelPtr() const { return m_ptr.get(); }
    HLConfigChannel *channel() const;
    int instanceNum() const { return m_instanceNum; }
    QString channelKey() const;
    bool refersTo(const HLConfigChannel *ch) const;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLConfigChannelMappedPtr &operator=(const HLConfigChannelMappedPtr &) = delete;

    std::unique_ptr<HLConfigChannelPtr> m_ptr;
    int m_instanceNum;
};

// One per-use setting of a channel. Stored as {"ChRef": pointer, configKey(): {"CustomName", members...}}.
class HLConfigChannelMapped : public HLConfigObject
{
    Q_OBJECT
public:
    HLConfigChannelMapped(const HLConfigChannelMappedPtr &ptr, QObject *parent = nullptr);
    ~HLConfigChannelMapped() override;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

    virtual void loadMappedConfig(const QJsonObject &json, AcqError &err) = 0;
    virtual void saveMappedConfig(QJsonObject &json) = 0;
    virtual QString configKey() const;

    const HLConfigChannelMappedPtr &mappedPtr() const { return m_ptr; }
    HLConfigChannel *channel() const { return m_ptr.channel(); }
    bool hasChannel() const { return m_ptr.channel() != nullptr; }
    HLConfigChannelMappedKey mappedKey() const;
    const QString &customName() const { return m_customName; }
    void setCustomName(const QString &name);
    // The custom name, else the channel's full display name with "(n)" for instances after the first.
    QString displayName() const;

private:
    HLConfigChannelMappedPtr m_ptr;
    QString m_customName;
};

#endif // HLCONFIGCHANNELMAPPED_H
