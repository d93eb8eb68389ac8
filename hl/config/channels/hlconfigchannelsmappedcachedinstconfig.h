#ifndef HLCONFIGCHANNELSMAPPEDCACHEDINSTCONFIG_H
#define HLCONFIGCHANNELSMAPPEDCACHEDINSTCONFIG_H

#include "hl/config/channels/hlconfigchannelmapped.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/hlconfigobject.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QSet>

class HLConfigChannel;

// Per-channel settings of a consumer, kept in step with its input: settings of a channel that leaves are
// cached and come back when it returns. The subclass creates the settings objects (createMapped).
class HLConfigChannelsMappedCachedInstConfig : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigChannelsMappedCachedInstConfig(HLConfig *root, QObject *parent = nullptr);
    ~HLConfigChannelsMappedCachedInstConfig() override;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

    virtual HLConfigChannelMapped *createMapped(const HLConfigChannelMappedPtr &ptr, int index) = 0;
    // How many settings one channel may have; below 0: no limit.
    virtual int maxInstances() const;
    virtual QString listKey() const;

    HLConfigInput *input() const { return m_input; }
    void setChannelsRef(HLConfigInput *input);
    QList<HLConfigChannel *> channels() const;
    const QList<HLConfigChannelMapped *> &configs() const { return m_configs; }
    QList<HLConfigChannelMapped *> channelsOfRef(const HLConfigChannel *ch) const;
    HLConfigChannelMapped *chConfig(const HLConfigChannel *ch) const;
    HLConfigChannelMapped *findByChannel(const HLConfigChannel *ch) const;
    HLConfigChannelMapped *findByKey(const HLConfigChannelMappedKey &key) const;
    HLConfigChannelMapped *findByChannelKey(const QString &key) const;
    bool canAddInstance(const HLConfigChannel *ch) const;
    HLConfigChannelMapped *addMappedConfig(HLConfigChannel *ch);
    HLConfigChannelMapped *createMappedConfig(const QJsonObject &json, AcqError &err);
    void removeMappedConfig(const HLConfigChannelMappedKey &key, AcqError &err);
    // Cached settings of channels that are not in the input now.
    const QHash<QString, QList<QJsonObject>> &removedCache() const { return m_removedCache; }

signals:
    void channelMappedConfigAppend(HLConfigChannelMapped *cfg);
    void channelMappedConfigRemoved(HLConfigChannelMapped *cfg);
    void channelMappedConfigsMoved(const QList<HLConfigChannelMapped *> &cfgs);
    void channelMappedConfigChanged(HLConfigChannelMapped *cfg);

public slots:
    void onChannelsAppend(const QList<HLConfigChannel *> &chs);
    void onChannelsRemoved(const QList<HLConfigChannel *> &chs);
    void onChannelsMoved(const QList<HLConfigChannel *> &chs);
    // Connected to each setting's modified with the setting bound.
    void onChannelConfigChanged(HLConfigChannelMapped *cfg);

private:
    void insertConfig(HLConfigChannelMapped *cfg);
    // Where a setting of the channel key goes: after the settings of every channel up to its own, in input order.
    int insertPosition(const QString &key) const;
    // The same from the ranks of the channels, or -1 when a rank is missing.
    int rankedPosition(const HLConfigChannel *own) const;
    // Whether the ranks give insertPosition's answer: the input's channels have distinct keys and every
    // setting is bound to one of them, in their order.
    bool rankOrderHolds() const;
    void ensureRank() const;
    // The next ranks to chs, in order; notes a key met before.
    void appendRanks(const QList<HLConfigChannel *> &chs) const;
    // Gives the channels just appended to the input their ranks.
    void extendRank(const QList<HLConfigChannel *> &chs);
    // Takes cfg out of the list and the index; the caller deletes it.
    void takeConfig(HLConfigChannelMapped *cfg);
    // Deletes every setting; announce: each leaves with channelMappedConfigRemoved first.
    void clearConfigs(bool announce = false);
    // The settings whose channel key is key, in list order (null when none).
    const QList<HLConfigChannelMapped *> *configsOfKey(const QString &key) const;
    // cfg is at pos in the list.
    void indexConfig(HLConfigChannelMapped *cfg, int pos);
    void unindexConfig(HLConfigChannelMapped *cfg);

    QPointer<HLConfigInput> m_input;
    QList<HLConfigChannelMapped *> m_configs;
    // The settings by channel key, each list in list order; rebuilt when a setting's key or a channel's key
    // changed since it was built.
    mutable QHash<QString, QList<HLConfigChannelMapped *>> m_byKey;
    mutable QHash<const HLConfigChannelMapped *, QString> m_keyOf;
    mutable bool m_indexValid = false;
    mutable quint64 m_indexRevision = 0;
    QHash<QString, QList<QJsonObject>> m_removedCache;
    // A rank per input channel, growing with the input order; rebuilt when channels move or come in between.
    mutable QHash<const HLConfigChannel *, int> m_rank;
    mutable QSet<QString> m_rankKeys;
    mutable int m_nextRank = 0;
    mutable quint64 m_rankRevision = 0;
    mutable bool m_rankValid = false;
    mutable bool m_rankKeysDistinct = true;
    // rankOrderHolds's last answer, kept until a setting or the input changes in another way than an insertion
    // by rank.
    mutable bool m_orderChecked = false;
    mutable bool m_orderHolds = false;
};

#endif // HLCONFIGCHANNELSMAPPEDCACHEDINSTCONFIG_H
