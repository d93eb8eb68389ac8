/*
 * Declares a channel reference that holds at most one channel and leaves its state to a single
 * pointer object.
 */
#ifndef HLCHANNELSREFMANUALSINGLECONFIG_H
#define HLCHANNELSREFMANUALSINGLECONFIG_H

#include "hl/config/channels/hlconfigchannelsref.h"

class HLConfigChannelPtr;

// One chosen channel, kept by key while it is absent from the candidates. Stored as "ChannelPtr".
class HLChannelsRefManualSingleConfig : public HLConfigChannelsRef
{
    Q_OBJECT
public:
    explicit HLChannelsRefManualSingleConfig(HLConfigChannelsRef *source, QObject *parent = nullptr);
    ~HLChannelsRefManualSingleConfig() override;

    const HLConfigChannelsRefPlugin *plugin() const override;
    // Empty while the pointer has no channel, otherwise exactly one element.
    QList<HLConfigChannel *> channels() const override;
    HLConfigChannelsRef *clone() const override;
    HLConfigChannelsRef *sourceRef() const override;
    void loadRefConfig(const QJsonObject &json, AcqError &err) override;
    void saveRefConfig(QJsonObject &json) override;

    HLConfigChannelPtr *channelPtr() const { return m_ptr; }

public slots:
    void setChannel(HLConfigChannel *ch);

private:
    // A plain pointer that clones share, so the source must outlive them too.
    HLConfigChannelsRef *m_source;
    // Created in the constructor as a child of this object, never null.
    HLConfigChannelPtr *m_ptr;
};

#endif // HLCHANNELSREFMANUALSINGLECONFIG_H
