#ifndef HLFRAMESELECTOR_H
#define HLFRAMESELECTOR_H

#include "hl/exec/blocks/hlchanneldataconsumer.h"
#include "hl/exec/blocks/hlchannelsdatasource.h"

#include <QList>
#include <QObject>

#include <functional>

class HLConfigChannel;
class HLConfigChannelDataFrameDescr;
class HLConfigFrameSelector;

// The frames of one input channel of a selector: a one-channel source.
class HLFrameSelectorChannel : public HLChannelsDataSource
{
    Q_OBJECT
public:
    explicit HLFrameSelectorChannel(QObject *parent = nullptr);
    ~HLFrameSelectorChannel() override;

    // Contract for both: called by the owning selector on the thread of the block's producer (not
    // necessarily the GUI thread), one call at a time, no lock held. Frames go out through sendData; must not
    // register consumers or touch other channels.
    // A block of the input channel.
    virtual void processFrameData(const HLChannelDataConstPtr &block) = 0;
    // The input's next block does not continue the previous one.
    virtual void segmentBreak() = 0;
};

// Run-time frame selector: the consumer of its input channels, one channel object per input, routed by the
// input number of the routing key. Built by the scheme through createSelector; derived constructors call
// createChannels.
class HLFrameSelector : public QObject, public HLChannelDataConsumer
{
    Q_OBJECT
public:
    explicit HLFrameSelector(QObject *parent = nullptr);
    ~HLFrameSelector() override;

    // The channel for input number input, framing inChannel with descr into outChannel; owned by the
    // selector. Called from createChannels in the derived constructor (scheme's thread); null leaves the input
    // without frames.
    virtual HLFrameSelectorChannel *createChannel(int input, const HLConfigChannelDataFrameDescr &descr,
                                                  HLConfigChannel *inChannel, HLConfigChannel *outChannel) = 0;

    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override;
    void processDataFlush(const HLMapIndex &key) override;
    void processSegmentBreak(const HLMapIndex &key) override;

    // One per input of the configuration, in input order (null where createChannel gave none).
    const QList<HLFrameSelectorChannel *> &channels() const { return m_channels; }
    // The output config offers for its input channel input; null when it has none.
    static HLConfigChannel *outChannelFor(const HLConfigFrameSelector *config, const HLConfigChannel *input);

    // The run-time selector of config's kind (HLFrameSelectorRunTimeHook), owned by the caller; null when the
    // kind has none.
    static HLFrameSelector *createSelector(HLConfigFrameSelector *config);

protected:
    // One channel per input channel of config, with the configuration's frames of that input.
    void createChannels(HLConfigFrameSelector *config);

private:
    QList<HLFrameSelectorChannel *> m_channels;
};

// The run-time selector of a frame-selector kind (HLPluginFamily<HLFrameSelectorPlugin>), attached by type id
// from the processing folder's registration. Called on the scheme's thread while the scheme is created.
struct HLFrameSelectorRunTimeHook
{
    using Factory = std::function<HLFrameSelector *(HLConfigFrameSelector *config)>;
};

#endif // HLFRAMESELECTOR_H
