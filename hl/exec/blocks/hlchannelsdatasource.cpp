/*
 * Wraps a single block in a one-element list and emits it ahead of the break, so the block still
 * belongs to the segment that ends.
 */
#include "hl/exec/blocks/hlchannelsdatasource.h"

HLChannelsDataSource::HLChannelsDataSource(int channelCount, QObject *parent)
    : QObject(parent)
    , m_channelCount(channelCount)
{
    HLChannelDataMeta::registerTypes();
}

HLChannelsDataSource::~HLChannelsDataSource() = default;

void HLChannelsDataSource::sendData(const HLChannelDataConstPtr &block, bool segmentBreak)
{
    emit chDataReceived(HLChannelDataConstList{block});
    if (segmentBreak)
        emit chDataSegmentBreak();
}
