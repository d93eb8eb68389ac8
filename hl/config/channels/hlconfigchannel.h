#ifndef HLCONFIGCHANNEL_H
#define HLCONFIGCHANNEL_H

#include "hl/config/hlconfigobject.h"

#include <QList>
#include <QPointer>
#include <QString>

class HLConfigChannelDataDescr;
class HLConfigChannelDirection;
class HLConfigChannelsSource;

// One configured stream of values. Owned by its source; named persistently by its configuration key.
class HLConfigChannel : public HLConfigObject
{
    Q_OBJECT
public:
    HLConfigChannel(HLConfigChannelsSource *source, QObject *parent = nullptr);
    ~HLConfigChannel() override;

    static QString originSeparator();
    static QString nameSeparator();

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

    virtual QString customName() const;
    virtual void setCustomName(const QString &name);
    virtual const HLConfigChannelDirection &direction() const = 0;
    virtual HLConfigChannelDataDescr *dataDescr() const = 0;
    virtual QString typeKey() const = 0;
    virtual QString idText() const = 0;
    virtual QString defaultName() const = 0;
    virtual QString displayFullName() const;
    virtual QString displayName() const;
    virtual QString defaultFullName() const;
    virtual QString fullName() const = 0;
    virtual QString displayNameWithOrigin() const;
    virtual bool isAvailable() const;
    virtual bool isInput() const;
    virtual bool isContinuous() const;
    virtual QList<HLConfigChannel *> inputChannels() const;
    virtual bool isEnabled() const = 0;

    HLConfigChannelsSource *source() const { return m_source; }
    // Available and enabled.
    bool isUsable() const { return isAvailable() && isEnabled(); }
    // The stored key; generated and kept on first use.
    QString configKey() const;
    // Grows whenever a key that may have been read is replaced (a load over it, or the channel of such a key
    // going): holders that index channels by key rebuild when it moved.
    static quint64 configKeyRevision();
    QString generateConfigKey() const;
    // Inputs depth first, each followed by its own inputs.
    QList<HLConfigChannel *> allInputChannels() const;

signals:
    void enableStateChanged(bool en);
    void displayNameChanged();

public slots:
    // Tells the source first (see HLConfigChannelsSource::channelEnableStateChanged), then emits.
    void notifyEnableStateChanged();

protected:
    // `modified` is passed on to the source too (HLConfigChannelsSource::channelModified).
    void notifyModified() override;

private:
    // The base's load with the end-of-load `modified` passed on to the source as well.
    void loadBody(const QJsonObject &obj, AcqError &err) override;

    HLConfigChannelsSource *m_source;
    // The source told of the channel's changes; a channel may outlive its source.
    QPointer<HLConfigChannelsSource> m_notified;
    QString m_customName;
    mutable QString m_configKey;
    bool m_keyReplaced = false;
};

#endif // HLCONFIGCHANNEL_H
