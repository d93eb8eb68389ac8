#ifndef HLCHANNELDATACONNECTOR_H
#define HLCHANNELDATACONNECTOR_H

#include "hl/exec/blocks/hlchanneldataconsumer.h"

#include <QHash>
#include <QObject>
#include <QVector>

#include <memory>
#include <vector>

class HLChannelsDataSource;

// Fans the blocks of one source out to the consumers registered per channel, in registration order.
// Lives on the scheme's thread; registrations are added while the scheme is built and removed, on the same
// thread, when a consumer goes away before the scheme.
class HLChannelDataConnector : public QObject
{
    Q_OBJECT
public:
    // Listens to source (automatic connection).
    HLChannelDataConnector(HLChannelsDataSource *source, QObject *parent = nullptr);
    // Without a source: fed by direct calls of the slots.
    HLChannelDataConnector(int channelCount, QObject *parent = nullptr);
    ~HLChannelDataConnector() override;

    int channelCount() const { return int(m_consumers.size()); }
    HLChannelsDataSource *source() const { return m_source; }

    // Registers consumer (not owned) for channel with its own copy of key; a consumer may be registered
    // any number of times. A channel outside the source's is refused (a warning, nothing registered).
    void addConsumer(int channel, const HLMapIndex &key, HLChannelDataConsumer *consumer);
    // Drops every registration of consumer (also from a consumer call); it gets nothing afterwards. Returns
    // how many there were.
    int removeConsumer(const HLChannelDataConsumer *consumer);

public slots:
    // Block i goes to the registrations of channel i; blocks beyond the connector's channels are dropped.
    void processData(const HLChannelDataConstList &dataList);
    void processDataFlush();
    void processSegmentBreak();

private:
    struct Registration
    {
        HLChannelDataConsumer *consumer;
        std::unique_ptr<HLMapIndex> key;
    };

    void endDispatch();

    std::vector<std::vector<Registration>> m_consumers;
    HLChannelsDataSource *m_source = nullptr;
    // Dispatch calls in progress; registrations removed meanwhile are cleared and erased afterwards.
    int m_dispatching = 0;
    bool m_removedInDispatch = false;
};

// The scheme's binding of one source channel: finds or makes the source's connector in the scheme's map.
class HLChannelSourceBinding
{
public:
    using ConnectorMap = QHash<HLChannelsDataSource *, HLChannelDataConnector *>;

    // New connectors are parented to connectorParent.
    HLChannelSourceBinding(int channel, HLChannelsDataSource *source, ConnectorMap &connectors,
                           QObject *connectorParent);

    void addConsumer(HLChannelDataConsumer *consumer, const HLMapIndex &key);
    HLChannelDataConnector *connector() const { return m_connector; }

private:
    int m_channel;
    HLChannelDataConnector *m_connector;
};

#endif // HLCHANNELDATACONNECTOR_H
