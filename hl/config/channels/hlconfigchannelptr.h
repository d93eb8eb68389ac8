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
    HLConfigChannelPtr(const HLConfigChannelPtr &other);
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
    void connectRef(bool on);
    void resolve();
    void notifyKeyChange(const QString &before);

    QString m_key;
    QPointer<HLConfigChannel> m_channel;
    QPointer<HLConfigChannelsRef> m_ref;
    // The input whose selection the pointer follows, if built from one (a copy follows it too).
    QPointer<HLConfigInput> m_input;
    bool m_track;
};

#endif // HLCONFIGCHANNELPTR_H
