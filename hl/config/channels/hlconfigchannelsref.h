#ifndef HLCONFIGCHANNELSREF_H
#define HLCONFIGCHANNELSREF_H

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/hlconfigobject.h"
#include "hl/core/hlpluginfamily.h"

#include <QHash>
#include <QList>
#include <QPointer>

class HLConfigChannelsRef;

// A kind of reference the user can choose (one static instance per kind, listed in
// HLPluginFamily<HLConfigChannelsRefPlugin>; see HLConfigChannelsRefPlugins). A folder above attaches the
// parameter editor by type id.
class HLConfigChannelsRefPlugin : public HLPlugin
{
    Q_OBJECT
public:
    ~HLConfigChannelsRefPlugin() override;

    // A new reference over the candidate channels of source, owned by the caller. Called in the main
    // thread; must not load the reference or change source.
    virtual HLConfigChannelsRef *createConfig(HLConfigChannelsRef *source) const = 0;
    // Whether the kind has parameters the user edits (the selected channels); false by default.
    virtual bool hasParamsWidget() const;

protected:
    HLConfigChannelsRefPlugin() = default;
};

// A live, ordered set of channels. Changes are announced by channelsAppend, channelsRemoved and channelsMoved.
class HLConfigChannelsRef : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigChannelsRef(HLConfig *root, QObject *parent = nullptr);
    ~HLConfigChannelsRef() override;

    // Writes "TypeKey" and the kind's fields; the type key is read by the creator.
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

    virtual const HLConfigChannelsRefPlugin *plugin() const = 0;
    virtual QList<HLConfigChannel *> channels() const = 0;
    virtual HLConfigChannelsRef *clone() const = 0;
    virtual HLConfigChannelsRef *sourceRef() const = 0;
    virtual bool isValid() const;
    virtual bool contains(HLConfigChannel *ch) const;
    // The first channel of that key in channels(), or null.
    virtual HLConfigChannel *channelByKey(const QString &key) const;
    virtual int indexOf(HLConfigChannel *ch) const;
    virtual QString typeKey() const;
    virtual void loadRefConfig(const QJsonObject &json, AcqError &err) = 0;
    virtual void saveRefConfig(QJsonObject &json) = 0;
    // A consumer that keeps ch (bound it without asking the reference) tells so, that the reference announces
    // ch's removal even while it does not follow all its channels. Nothing by default.
    virtual void followRemovalOf(HLConfigChannel *ch);

    static QString typeKeyFromJson(const QJsonObject &json);

signals:
    void channelsAppend(const QList<HLConfigChannel *> &chs);
    void channelsRemoved(const QList<HLConfigChannel *> &chs);
    void channelsMoved(const QList<HLConfigChannel *> &chs);

private:
    // The first channel of each key in channels(), built on the first lookup and kept in step with the announced
    // appends and removals (wherever they fall in the list) while no two channels share a key; a shared key, a
    // replaced key or a change the announcements do not account for rebuilds it on the next lookup.
    void buildKeyIndex(const QList<HLConfigChannel *> &chs) const;
    void keyIndexAppend(const QList<HLConfigChannel *> &chs);
    void keyIndexRemove(const QList<HLConfigChannel *> &chs);
    void keyIndexMove();

    mutable QHash<QString, QPointer<HLConfigChannel>> m_keyIndex;
    mutable int m_keyIndexSize = -1;
    mutable quint64 m_keyIndexRevision = 0;
    mutable bool m_keyIndexShared = false;
    mutable bool m_keyIndexFollowed = false;
};

#endif // HLCONFIGCHANNELSREF_H
