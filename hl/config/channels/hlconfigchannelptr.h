#ifndef HLCONFIGCHANNELPTR_H
#define HLCONFIGCHANNELPTR_H

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/hlconfigobject.h"

#include <QList>
#include <QPointer>

// Names one channel by its configuration key ("ChKey") and resolves it in a reference. With tracking it binds
// when its channel is appended to the reference and unbinds, keeping the key, when it is removed.
class HLConfigChannelPtr : public HLConfigObject
{
    Q_OBJECT
public:
    HLConfigChannelPtr(HLConfigChannelsRef *ref, bool track);
    // Resolves against the input's current reference, following its changes.
    HLConfigChannelPtr(HLConfigInput *input, bool track);
    // The same without a QObject parent, for an owner that holds the pointer as a member.
    HLConfigChannelPtr(HLConfigInput *input, bool track, Unparented);
    HLConfigChannelPtr(const HLConfigChannelPtr &other);
    HLConfigChannelPtr(const HLConfigChannelPtr &other, Unparented);
    ~HLConfigChannelPtr() override;

    HLConfigChannel *channel() const { return m_channel; }
    HLConfigChannelsRef *channelsRef() const { return m_ref; }
    bool isTracking() const { return m_track; }
    // The bound channel's key, else the stored key.
    QString channelKey() const;
    bool refersTo(const HLConfigChannel *ch) const;
    void setChannel(HLConfigChannel *ch);

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

signals:
    void channelAppend(HLConfigChannel *ch);
    void channelRemoved(HLConfigChannel *ch);
    // channelKey() now answers another key (also when it went empty).
    void keyChanged();

public slots:
    void onChannelsAppend(const QList<HLConfigChannel *> &chs);
    void onChannelsRemoved(const QList<HLConfigChannel *> &chs);
    void setChannelsRef(HLConfigChannelsRef *ref);

private:
    HLConfigChannelPtr &operator=(const HLConfigChannelPtr &) = delete;
    // Connects to the reference what the pointer's state waits for (on), or nothing.
    void connectRef(bool on);
    void resolve();
    void notifyKeyChange(const QString &before);

    QString m_key;
    QPointer<HLConfigChannel> m_channel;
    QPointer<HLConfigChannelsRef> m_ref;
    // The input whose selection the pointer follows, if built from one (a copy follows it too).
    QPointer<HLConfigInput> m_input;
    bool m_track;
    // What connectRef connected: the reference and the bound channel (compared only, never used).
    const HLConfigChannelsRef *m_connectedRef = nullptr;
    const HLConfigChannel *m_connectedChannel = nullptr;
    QMetaObject::Connection m_appendConn;
    QMetaObject::Connection m_removedConn;
    QMetaObject::Connection m_destroyedConn;
};

#endif // HLCONFIGCHANNELPTR_H
