#ifndef HLCONFIGCHANNELSCACHEDCONFIG_H
#define HLCONFIGCHANNELSCACHEDCONFIG_H

#include "hl/config/hlconfigobject.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>

class HLConfigChannel;
class HLConfigChannelsRef;

// Keeps the stored settings of the channels of a reference by channel key, so that channels created anew
// (a module's outputs) get them back. Stored as "Channels": [{"Key", "Config"}].
class HLConfigChannelsCachedConfig : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigChannelsCachedConfig(HLConfigChannelsRef *ref, QObject *parent = nullptr);
    ~HLConfigChannelsCachedConfig() override;

    const QList<HLConfigChannel *> &channels() const { return m_channels; }

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

public slots:
    void onChannelsAppend(const QList<HLConfigChannel *> &chs);
    void onChannelsRemoved(const QList<HLConfigChannel *> &chs);

private:
    QPointer<HLConfigChannelsRef> m_ref;
    QHash<QString, QJsonObject> m_cache;
    QList<HLConfigChannel *> m_channels;
};

#endif // HLCONFIGCHANNELSCACHEDCONFIG_H
