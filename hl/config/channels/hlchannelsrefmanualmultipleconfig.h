#ifndef HLCHANNELSREFMANUALMULTIPLECONFIG_H
#define HLCHANNELSREFMANUALMULTIPLECONFIG_H

#include "hl/config/channels/hlconfigchannelsref.h"

class HLConfigChannelPtr;

// Channels chosen one by one, in the user's order. An entry whose channel leaves the candidates keeps its
// place and key and takes the channel back when it returns. Positions count resolved entries only.
class HLChannelsRefManualMultipleConfig : public HLConfigChannelsRef
{
    Q_OBJECT
public:
    explicit HLChannelsRefManualMultipleConfig(HLConfigChannelsRef *source, QObject *parent = nullptr);
    ~HLChannelsRefManualMultipleConfig() override;

    const HLConfigChannelsRefPlugin *plugin() const override;
    QList<HLConfigChannel *> channels() const override;
    HLConfigChannelsRef *clone() const override;
    HLConfigChannelsRef *sourceRef() const override;
    void loadRefConfig(const QJsonObject &json, AcqError &err) override;
    void saveRefConfig(QJsonObject &json) override;

    bool dupChannelsEnabled() const { return m_dupEnabled; }
    void setDupChannelsEnabled(bool en) { m_dupEnabled = en; }
    int entryCount() const { return m_entries.size(); }

public slots:
    void addChannels(int pos, const QList<HLConfigChannel *> &chs);
    void removeChannels(int pos, int count);
    void move(int from, int to, int count);
    void onChannelsAppend(const QList<HLConfigChannel *> &chs);
    void onChannelsRemoved(const QList<HLConfigChannel *> &chs);

private:
    // List index of the pos-th resolved entry, or the list length.
    int listIndex(int pos) const;
    HLConfigChannelPtr *newEntry();
    void clearEntries();
    // Follows the source's appends only while an entry waits for its channel.
    void followAppends();

    HLConfigChannelsRef *m_source;
    QList<HLConfigChannelPtr *> m_entries;
    bool m_dupEnabled = false;
    QMetaObject::Connection m_appendConn;
};

#endif // HLCHANNELSREFMANUALMULTIPLECONFIG_H
