#ifndef HLADCDATASOURCE_H
#define HLADCDATASOURCE_H

#include "hl/exec/blocks/hlchanneldataconverter.h"
#include "hl/exec/blocks/hlchannelsdatasource.h"

#include <QList>

#include <functional>
#include <memory>
#include <vector>

class HLChannelDataConverterList;
class HLConfigChannelDataConvertersChain;

// The source of one device function (digital input, counters, ADC): extSync tells that its start or
// sampling clock comes from outside the device, so the device context starts it first.
class HLDevChannelsDataSource : public HLChannelsDataSource
{
    Q_OBJECT
public:
    HLDevChannelsDataSource(int channelCount, bool extSync, QObject *parent = nullptr);
    bool extSync() const { return m_extSync; }

private:
    const bool m_extSync;
};

// Runs one ADC channel's converters in order over its block, in place. A leading converter that runs on the
// receiver thread is kept (and owned) here but skipped: the receiver applies it.
class HLAdcChannelDataProcessor final : public HLChannelDataConverter
{
public:
    explicit HLAdcChannelDataProcessor(HLConfigChannel *owner);
    ~HLAdcChannelDataProcessor() override;

    void setConverters(const QList<HLChannelDataConverter *> &converters);
    const std::vector<std::unique_ptr<HLChannelDataConverter>> &converters() const { return m_converters; }
    // The leading converter the receiver runs, or null.
    HLChannelDataConverter *receiverConverter() const { return m_receiverConverter; }

    void process(HLChannelData &block, HLErrorTracker *errors) override;
    void segmentBreak() override;

private:
    std::vector<std::unique_ptr<HLChannelDataConverter>> m_converters;
    HLChannelDataConverter *m_receiverConverter = nullptr;
};

// The ADC channels of a device: converts each raw block through its channel's processor on the scheme's
// thread, then hands the blocks on as const blocks.
class HLAdcDataSource : public HLDevChannelsDataSource
{
    Q_OBJECT
public:
    struct Channel
    {
        HLConfigChannel *channel = nullptr;
        const HLConfigChannelDataConvertersChain *chain = nullptr;
        int position = 0; // place among all ADC channels of the device configuration
    };
    // Called with each enabled channel's position and converter list once its converters are built.
    using ConvertersAdded = std::function<void(int position, HLChannelDataConverterList &list)>;

    HLAdcDataSource(const QList<Channel> &channels, bool extSync, HLErrorTracker *errorTracker,
                    const ConvertersAdded &convertersAdded = ConvertersAdded(), QObject *parent = nullptr);
    ~HLAdcDataSource() override;

    HLAdcChannelDataProcessor *processor(int i) const { return m_processors.at(size_t(i)).get(); }
    // Per channel (in block order) the converter the receiver runs before emitting, or null; none at all gives
    // an empty list. The converters stay owned by the processors.
    QList<HLChannelDataConverter *> receiverConverters() const;
    HLErrorTracker *errorTracker() const { return m_errorTracker; }

public slots:
    void processAdcData(const HLChannelDataList &dataList);
    void processAdcDataBreak();

private:
    HLErrorTracker *m_errorTracker;
    std::vector<std::unique_ptr<HLAdcChannelDataProcessor>> m_processors;
};

#endif // HLADCDATASOURCE_H
