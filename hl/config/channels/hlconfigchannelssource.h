#ifndef HLCONFIGCHANNELSSOURCE_H
#define HLCONFIGCHANNELSSOURCE_H

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchannelsreffromsource.h"
#include "hl/config/hlconfigref.h"

#include <QList>
#include <QObject>
#include <QPointer>

class HLConfigChannelsRefEnabled;

// The owner of a group of channels (a device, frame selector, processing module or event).
class HLConfigChannelsSource : public QObject, public HLConfigRef
{
    Q_OBJECT
public:
    explicit HLConfigChannelsSource(HLConfig *root, QObject *parent = nullptr);
    // Deletes the channels still held, at once.
    ~HLConfigChannelsSource() override;

    virtual bool isEnabled() const = 0;
    virtual QString typeKey() const = 0;
    virtual QString sourceKey() const = 0;
    virtual QString displayText() const;
    virtual QString typeName() const;
    virtual QString name() const = 0;

    // typeKey + "_" + sourceKey: the middle part of the channels' keys.
    QString fullKey() const;
    const QList<HLConfigChannel *> &channels() const { return m_channels; }
    HLConfigChannelsRefFromSource *allChannelsRef() const { return m_allRef; }
    // Made on first use: most sources never have their usable channels asked for.
    HLConfigChannelsRefEnabled *enabledChannelsRef() const;

signals:
    void channelsAppend(const QList<HLConfigChannel *> &chs);
    void channelsRemoved(const QList<HLConfigChannel *> &chs);
    void channelsMoved(const QList<HLConfigChannel *> &chs);
    void enabledStateChanged(bool en);
    void displayTextChanged(const QString &text);
    // A channel whose source this is announced a change of its usability (before its own enableStateChanged)
    // or emitted `modified`: one connection per source serves the holders of many of its channels.
    void channelEnableStateChanged(HLConfigChannel *ch);
    void channelModified(HLConfigChannel *ch);

public slots:
    // idx out of range appends; the source takes ownership.
    void addChannel(HLConfigChannel *ch, int idx);
    void addChannel(HLConfigChannel *ch);
    // Several channels at idx (out of range appends) in the order given, with one announcement.
    void addChannels(const QList<HLConfigChannel *> &chs, int idx = -1);
    // Announced, then deleted through the event loop; channels of other sources are ignored.
    void removeChannel(HLConfigChannel *ch);
    // The same for several in one pass and one announcement, in the order they hold here.
    void removeChannels(const QList<HLConfigChannel *> &chs);
    void notifyEnabledStateChanged();
    void notifyDisplayTextChanged();
    void notifyChannelEnableStateChanged(HLConfigChannel *ch);
    void notifyChannelModified(HLConfigChannel *ch);

private:
    QList<HLConfigChannel *> m_channels;
    // A child of the root: guarded, should the root go first.
    QPointer<HLConfigChannelsRefFromSource> m_allRef;
    mutable HLConfigChannelsRefEnabled *m_enabledRef = nullptr;
};

#endif // HLCONFIGCHANNELSSOURCE_H
