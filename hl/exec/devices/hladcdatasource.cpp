/*
 * Passes raw ADC blocks through their channels' converters and emits them as one list. The
 * constructor builds one processor per channel in the given order, so an index links a block, its
 * processor and its entry in receiverConverters(). Blocks are changed in place before they go out
 * as const, so nobody else may be using them during the call.
 */
#include "hl/exec/devices/hladcdatasource.h"

#include "hl/exec/blocks/hlchanneldataconverterlist.h"

HLDevChannelsDataSource::HLDevChannelsDataSource(int channelCount, bool extSync, QObject *parent)
    : HLChannelsDataSource(channelCount, parent)
    , m_extSync(extSync)
{}

HLAdcChannelDataProcessor::HLAdcChannelDataProcessor(HLConfigChannel *owner)
    : HLChannelDataConverter(owner)
{}

HLAdcChannelDataProcessor::~HLAdcChannelDataProcessor() = default;

void HLAdcChannelDataProcessor::setConverters(const QList<HLChannelDataConverter *> &converters)
{
    // This destroys the converters held so far, so pointers to them handed out earlier become
    // invalid; the new ones are owned from here on.
    m_converters.clear();
    for (HLChannelDataConverter *conv : converters)
        m_converters.emplace_back(conv);
    // Only the first one qualifies: the receiver works ahead of this processor, so a later
    // converter would get samples that those before it have not converted yet.
    m_receiverConverter =
        !converters.isEmpty() && converters.first()->runsOnReceiverThread() ? converters.first() : nullptr;
}

void HLAdcChannelDataProcessor::process(HLChannelData &block, HLErrorTracker *errors)
{
    for (const auto &conv : m_converters)
        if (conv.get() != m_receiverConverter)
            conv->process(block, errors);
}

void HLAdcChannelDataProcessor::segmentBreak()
{
    for (const auto &conv : m_converters)
        if (conv.get() != m_receiverConverter)
            conv->segmentBreak();
}

HLAdcDataSource::HLAdcDataSource(const QList<Channel> &channels, bool extSync, HLErrorTracker *errorTracker,
                                 const ConvertersAdded &convertersAdded, QObject *parent)
    : HLDevChannelsDataSource(channels.size(), extSync, parent)
    , m_errorTracker(errorTracker)
{
    for (const Channel &ch : channels) {
        auto processor = std::make_unique<HLAdcChannelDataProcessor>(ch.channel);
        HLChannelDataConverterList list(ch.channel);
        list.appendChain(ch.chain);
        processor->setConverters(list.converters());
        m_processors.push_back(std::move(processor));
        // The processor already owns the converters here, so the callback may use them but must
        // not delete them.
        if (convertersAdded)
            convertersAdded(ch.position, list);
    }
}

HLAdcDataSource::~HLAdcDataSource() = default;

QList<HLChannelDataConverter *> HLAdcDataSource::receiverConverters() const
{
    QList<HLChannelDataConverter *> list;
    bool any = false;
    for (const auto &processor : m_processors) {
        // Null entries keep the positions: if only the second of two channels has such a
        // converter, the list is {null, converter}.
        list << processor->receiverConverter();
        any = any || processor->receiverConverter();
    }
    return any ? list : QList<HLChannelDataConverter *>();
}

void HLAdcDataSource::processAdcData(const HLChannelDataList &dataList)
{
    HLChannelDataConstList out;
    out.reserve(dataList.size());
    // Blocks beyond the processors go on unconverted, so 3 blocks with 2 processors still give a
    // list of 3.
    const int n = qMin(dataList.size(), int(m_processors.size()));
    for (int i = 0; i < dataList.size(); ++i) {
        if (i < n)
            m_processors[size_t(i)]->process(*dataList.at(i), m_errorTracker);
        out << dataList.at(i);
    }
    emit chDataReceived(out);
}

void HLAdcDataSource::processAdcDataBreak()
{
    // The converters finish their segment before consumers hear of the break.
    for (const auto &processor : m_processors)
        processor->segmentBreak();
    emit chDataSegmentBreak();
}
