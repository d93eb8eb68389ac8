#ifndef HLPROCCHMODULEPAIRMATHOP_H
#define HLPROCCHMODULEPAIRMATHOP_H

#include "hl/proc/hlprocchmodulepair.h"

#include <QVector>

#include <memory>
#include <vector>

class HLProcChPairMathOp;

// One pair of analog channels: per enabled operation one analog block per first-channel block, with the second
// channel's value at each first sample time (its own sample there, else linearly interpolated between its
// neighbours; its first sample before it starts).
class HLProcChModulePairMathOpChInst : public HLProcChModuleChInstance
{
    Q_OBJECT
public:
    explicit HLProcChModulePairMathOpChInst(const HLConfigProcChModule *config, QObject *parent = nullptr);
    ~HLProcChModulePairMathOpChInst() override;

    // key.subIndex(): 0 first channel, 1 second.
    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override;

private:
    HLProcChPairQueues m_in;
    std::vector<std::unique_ptr<HLProcChPairMathOp>> m_ops;
    HLRelTime m_position{0};
    QVector<double> m_second;
};

class HLProcChModulePairMathOpModule final : public HLProcChModulePairModule
{
    Q_OBJECT
public:
    explicit HLProcChModulePairMathOpModule(HLConfigProcChModule *config);
    ~HLProcChModulePairMathOpModule() override;

    HLProcChModuleChInstance *createChannelInstance(HLConfigProcChModule *config, int input, HLConfigChannel *channel,
                                                    const QList<HLConfigChannel *> &outputs) override;
};

#endif // HLPROCCHMODULEPAIRMATHOP_H
