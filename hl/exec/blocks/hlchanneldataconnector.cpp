/*
 * Delivers each source's blocks, flushes and segment breaks to the registrations of its channels,
 * all under one recursive mutex. A removal during a delivery only clears the entry's consumer;
 * endDispatch erases cleared entries once the outermost delivery has ended. HLChannelSourceBinding
 * ties a channel to its source's connector, creating that connector on first use.
 */
#include "hl/exec/blocks/hlchanneldataconnector.h"

#include "hl/exec/blocks/hlchannelsdatasource.h"
#include "hl/exec/hlexeclog.h"

#include <QMutexLocker>

#include <algorithm>

// The source must not be null. Its channel count is read once, here; a negative count gives no
// channels.
HLChannelDataConnector::HLChannelDataConnector(HLChannelsDataSource *source, QObject *parent)
    : QObject(parent)
    , m_consumers(size_t(qMax(0, source->channelCount())))
    , m_source(source)
{
    connect(source, &HLChannelsDataSource::chDataReceived, this, &HLChannelDataConnector::processData);
    connect(source, &HLChannelsDataSource::chDataSegmentBreak, this, &HLChannelDataConnector::processSegmentBreak);
}

HLChannelDataConnector::HLChannelDataConnector(int channelCount, QObject *parent)
    : QObject(parent)
    , m_consumers(size_t(qMax(0, channelCount)))
{
    HLChannelDataMeta::registerTypes();
}

HLChannelDataConnector::~HLChannelDataConnector() = default;

void HLChannelDataConnector::addConsumer(int channel, const HLMapIndex &key, HLChannelDataConsumer *consumer)
{
    // The outer vector keeps its size after construction, so this check needs no lock.
    if (channel < 0 || channel >= channelCount() || !consumer) {
        qCWarning(lcHlExec) << "consumer refused for channel" << channel << "of" << channelCount();
        return;
    }
    QMutexLocker lock(&m_mutex);
    m_consumers[size_t(channel)].push_back(Registration{consumer, std::unique_ptr<HLMapIndex>(key.clone())});
}

int HLChannelDataConnector::removeConsumer(const HLChannelDataConsumer *consumer)
{
    QMutexLocker lock(&m_mutex);
    int removed = 0;
    for (auto &channel : m_consumers) {
        for (Registration &r : channel) {
            // A null argument must not match entries that an earlier removal has already cleared.
            if (consumer && r.consumer == consumer) {
                // Cleared, not erased, because a delivery further up this thread's stack may be
                // walking the vector. With A, B, C registered, erasing A during its own call at
                // index 0 would move B there, and the walk would go on with C.
                r.consumer = nullptr;
                ++removed;
            }
        }
    }
    if (removed > 0) {
        m_removedInDispatch = true;
        if (m_dispatching == 0)
            endDispatch();
    }
    return removed;
}

void HLChannelDataConnector::endDispatch()
{
    // A delivery started from inside a consumer call ends with the count still at 1, so the
    // erasing is left to the outer one.
    if (m_dispatching > 0 || !m_removedInDispatch)
        return;
    m_removedInDispatch = false;
    for (auto &channel : m_consumers)
        channel.erase(std::remove_if(channel.begin(), channel.end(), [](const Registration &r) { return !r.consumer; }),
                      channel.end());
}

// The three deliveries hold the mutex throughout and walk by index, up to the size each channel had when its
// turn came: a consumer may add (the vector may grow) or remove (the entry is cleared) on this thread meanwhile.
void HLChannelDataConnector::processData(const HLChannelDataConstList &dataList)
{
    QMutexLocker lock(&m_mutex);
    ++m_dispatching;
    // A list shorter than the channel count serves the first channels only: 2 blocks for 3
    // channels leave channel 2 without a call.
    const int n = qMin(dataList.size(), channelCount());
    for (int i = 0; i < n; ++i) {
        const HLChannelDataConstPtr &block = dataList.at(i);
        const std::vector<Registration> &channel = m_consumers[size_t(i)];
        const size_t count = channel.size();
        for (size_t j = 0; j < count; ++j) {
            // The entry is looked up anew on each pass, as an addition may have reallocated the
            // vector. The key has its own heap object, so the reference passed on survives both
            // that and a removal.
            if (HLChannelDataConsumer *c = channel[j].consumer)
                c->processData(*channel[j].key, block);
        }
    }
    --m_dispatching;
    endDispatch();
}

void HLChannelDataConnector::processDataFlush()
{
    QMutexLocker lock(&m_mutex);
    ++m_dispatching;
    for (const auto &channel : m_consumers) {
        const size_t count = channel.size();
        for (size_t j = 0; j < count; ++j) {
            if (HLChannelDataConsumer *c = channel[j].consumer)
                c->processDataFlush(*channel[j].key);
        }
    }
    --m_dispatching;
    endDispatch();
}

void HLChannelDataConnector::processSegmentBreak()
{
    QMutexLocker lock(&m_mutex);
    ++m_dispatching;
    for (const auto &channel : m_consumers) {
        const size_t count = channel.size();
        for (size_t j = 0; j < count; ++j) {
            if (HLChannelDataConsumer *c = channel[j].consumer)
                c->processSegmentBreak(*channel[j].key);
        }
    }
    --m_dispatching;
    endDispatch();
}

HLChannelSourceBinding::HLChannelSourceBinding(int channel, HLChannelsDataSource *source, ConnectorMap &connectors,
                                               QObject *connectorParent)
    : m_channel(channel)
    , m_connector(connectors.value(source))
{
    // Later bindings of the same source find this connector, so its signals are connected once.
    // Map and binding hold plain pointers, valid only while the connector lives.
    if (!m_connector) {
        m_connector = new HLChannelDataConnector(source, connectorParent);
        connectors.insert(source, m_connector);
    }
}

void HLChannelSourceBinding::addConsumer(HLChannelDataConsumer *consumer, const HLMapIndex &key)
{
    m_connector->addConsumer(m_channel, key, consumer);
}
