#ifndef HLDIGOUTCHANNELCONFIGOP_H
#define HLDIGOUTCHANNELCONFIGOP_H

#include "hl/devui/channels/hldacchannelconfigop.h"
#include "hl/widgets/channels/hlinputsinglechrefconfigwidget.h"

#include <memory>

// The initial asynchronous level of a digital output.
class HLDigOutChannelConfigOpSetInitAsyncVal : public HLDevChannelPropertyOp<HLConfigChannelDigOut, bool>
{
    Q_DECLARE_TR_FUNCTIONS(HLDigOutChannelConfigOpSetInitAsyncVal)
public:
    HLDigOutChannelConfigOpSetInitAsyncVal(const HLConfigDeviceChannel &channel, bool level);

    static const Property &initLevel();
};

// The signal of a digital output.
class HLDigOutChannelConfigOpSetSignal : public HLOutChannelConfigOpSetSignal
{
public:
    using HLOutChannelConfigOpSetSignal::HLOutChannelConfigOpSetSignal;
};

// A change of a digital output's asynchronous output source made by a channel picker: owns the picker's
// sub-operation and runs it on the source of the channel found by key. It merges (within the tracker's window) with
// the previous one of the same channel when the sub-operations can merge.
class HLDigOutChannelConfigOpChAsyncInRef : public HLDevChannelSpecConfigOp
{
    Q_DECLARE_TR_FUNCTIONS(HLDigOutChannelConfigOpChAsyncInRef)
public:
    // Takes subOp.
    HLDigOutChannelConfigOpChAsyncInRef(const HLConfigChannelDigOut &channel, HLInputSingleChConfigSubOp *subOp);
    ~HLDigOutChannelConfigOpChAsyncInRef() override;

    QString mergeKey() const override;
    QString description() const override;
    bool hasEffect() const override;
    bool isMergeable() const override;
    bool canMergeWith(const HLConfigModificationOp *previous) const override;
    bool mergeWith(HLConfigModificationOp *previous) override;

    HLInputSingleChConfigSubOp *subOp() const { return m_subOp.get(); }

protected:
    void execCh(HLConfigChannel *channel, AcqError &err) override;
    void undoCh(HLConfigChannel *channel, AcqError &err) override;

private:
    HLConfigInput *source(HLConfigChannel *channel, AcqError &err) const;

    std::unique_ptr<HLInputSingleChConfigSubOp> m_subOp;
};

// Where a digital output row's source picker hands its sub-operations: each becomes an
// HLDigOutChannelConfigOpChAsyncInRef of the row's channel, run through the modification tracker.
class HLDigOutChannelConfigOpExecChAsyncInRef : public HLInputSingleChConfigSubOpExecutor
{
public:
    // The channel outlives the executor (the row's).
    explicit HLDigOutChannelConfigOpExecChAsyncInRef(HLConfigChannelDigOut *channel);

    // The target is the channel's source; the operation finds it again by itself.
    bool exec(HLConfigInput &input, HLInputSingleChConfigSubOp *subOp) override;

private:
    HLConfigChannelDigOut *m_channel;
};

#endif // HLDIGOUTCHANNELCONFIGOP_H
