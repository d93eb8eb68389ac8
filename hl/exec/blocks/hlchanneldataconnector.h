#ifndef HLCHANNELDATACONNECTOR_H
#define HLCHANNELDATACONNECTOR_H

#include "hl/exec/blocks/hlchanneldataconsumer.h"

#include <QHash>
#include <QObject>
#include <QRecursiveMutex>
#include <QVector>

#include <memory>
#include <vector>

class HLChannelsDataSource;

// Fans the blocks of one source out to the consumers registered per channel, in registration order.
// Lives on the scheme's thread, which delivers. Registering and removing work from any thread: one recursive
// mutex covers the registrations and each whole delivery, so once removeConsumer returns the consumer is
// neither in a call nor called again (a removal on the delivering thread, also from inside a consumer call,
// takes effect at once). A consumer therefore never waits for another thread while it is called, and nobody
// registers or removes while holding a lock that a consumer takes.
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
    // any number of times. A channel outside the source's is refused (a warning, nothing registered). Any
    // thread; a registration made during a delivery gets the next one.
    void addConsumer(int channel, const HLMapIndex &key, HLChannelDataConsumer *consumer);
    // Drops every registration of consumer (also from a consumer call); it gets nothing afterwards. Any thread:
    // waits for a delivery in progress on another thread. Returns how many there were.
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

    QRecursiveMutex m_mutex;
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
