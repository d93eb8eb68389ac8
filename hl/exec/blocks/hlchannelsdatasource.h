#ifndef HLCHANNELSDATASOURCE_H
#define HLCHANNELSDATASOURCE_H

#include "hl/exec/blocks/hlchanneldata.h"

#include <QObject>

// Producer of channel data blocks: emits one block per channel, in channel order, per list.
class HLChannelsDataSource : public QObject
{
    Q_OBJECT
public:
    explicit HLChannelsDataSource(int channelCount, QObject *parent = nullptr);
    ~HLChannelsDataSource() override;

    int channelCount() const { return m_channelCount; }

    // For single-channel sources: emits a one-block list, then the break when segmentBreak is set.
    void sendData(const HLChannelDataConstPtr &block, bool segmentBreak = false);

signals:
    void chDataReceived(const HLChannelDataConstList &dataList);
    void chDataSegmentBreak();

private:
    const int m_channelCount;
};

#endif // HLCHANNELSDATASOURCE_H
