#ifndef HLPROCCHMODULEFRAMEINST_H
#define HLPROCCHMODULEFRAMEINST_H

#include "hl/core/hlreltime.h"
#include "hl/exec/engine/hlprocchmodule.h"

#include <QVector>

// The channel instance of a module that reduces every frame (one analog block) of a framed input to one
// value: a block shorter than the frame size, or without samples, gives nothing; otherwise one analog
// one-value block at the block's end time with the output's sample interval. Both are fixed at creation.
class HLProcChModuleFrameInst : public HLProcChModuleChInstance
{
    Q_OBJECT
public:
    HLProcChModuleFrameInst(const HLConfigProcChModule *config, qint32 frameSize, HLRelTime outInterval,
                            QObject *parent = nullptr);
    ~HLProcChModuleFrameInst() override;

    // The input's points per frame (-1 without a frame description) and the output's sample interval in
    // ticks, as read from the configuration when the instance is built.
    static qint32 frameSizeOf(const HLConfigChannel *input);
    static HLRelTime outIntervalOf(const QList<HLConfigChannel *> &outputs);

    qint32 frameSize() const { return m_frameSize; }
    HLRelTime outInterval() const { return m_outInterval; }

    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override;

protected:
    // The value of one frame of at least one sample. Called from processData on the producer's thread.
    virtual double frameValue(const QVector<double> &samples) const = 0;

private:
    const qint32 m_frameSize;
    const HLRelTime m_outInterval;
};

// A module of one Inst (an HLProcChModuleFrameInst) per input channel, each with its input's frame size and
// its output's interval.
template <class Inst> class HLProcChModuleFrameModule : public HLProcChModuleInstPerCh
{
public:
    explicit HLProcChModuleFrameModule(HLConfigProcChModule *config, QObject *parent = nullptr)
        : HLProcChModuleInstPerCh(parent)
    {
        createChInstances(config);
    }

    HLProcChModuleChInstance *createChannelInstance(HLConfigProcChModule *config, int, HLConfigChannel *channel,
                                                    const QList<HLConfigChannel *> &outputs) override
    {
        return new Inst(config, Inst::frameSizeOf(channel), Inst::outIntervalOf(outputs), this);
    }
};

#endif // HLPROCCHMODULEFRAMEINST_H
