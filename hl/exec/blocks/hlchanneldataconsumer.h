#ifndef HLCHANNELDATACONSUMER_H
#define HLCHANNELDATACONSUMER_H

#include "hl/exec/blocks/hlchanneldata.h"

// Routing key handed back to a consumer with every block: which of its inputs the block belongs to.
// Consumers may derive their own keys; clone() must copy the dynamic type.
class HLMapIndex
{
public:
    explicit HLMapIndex(qint32 index = 0, qint32 subIndex = 0, qint32 extIndex = 0)
        : m_index(index)
        , m_subIndex(subIndex)
        , m_extIndex(extIndex)
    {}
    HLMapIndex(const HLMapIndex &) = default;
    HLMapIndex &operator=(const HLMapIndex &) = default;
    virtual ~HLMapIndex();

    virtual HLMapIndex *clone() const;

    qint32 index() const { return m_index; }
    qint32 subIndex() const { return m_subIndex; }
    qint32 extIndex() const { return m_extIndex; }

private:
    qint32 m_index;
    qint32 m_subIndex;
    qint32 m_extIndex;
};

// Receiver of channel data blocks, registered per channel with a key.
//
// Contract: called by HLChannelDataConnector on the thread that delivers (the scheme's thread), synchronously
// and one block at a time, with the connector's recursive mutex held. From these calls a consumer may add
// consumers (they get the next delivery) and remove any (at once); it never waits for another thread, which may
// be waiting for that mutex in removeConsumer. It keeps the shared pointer when it needs the block later and
// never modifies it.
class HLChannelDataConsumer
{
public:
    virtual void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) = 0;
    // No more data follows for now.
    virtual void processDataFlush(const HLMapIndex &key);
    // The next block does not continue the previous one in time.
    virtual void processSegmentBreak(const HLMapIndex &key);
    virtual ~HLChannelDataConsumer();
};

#endif // HLCHANNELDATACONSUMER_H
