#ifndef HLPROCCHMODULEAVG_H
#define HLPROCCHMODULEAVG_H

#include "hl/proc/hlprocchmoduleframeinst.h"

// The mean of every frame: the samples summed in order in double precision and divided by their count (all
// of the block's samples, also when it is longer than a frame). Segment breaks are passed on.
class HLProcChModuleAvgChannelInst : public HLProcChModuleFrameInst
{
    Q_OBJECT
public:
    using HLProcChModuleFrameInst::HLProcChModuleFrameInst;
    ~HLProcChModuleAvgChannelInst() override;

protected:
    double frameValue(const QVector<double> &samples) const override;
};

// The run-time "Avg" module: one averaging instance per input channel.
class HLProcChModuleAvg final : public HLProcChModuleFrameModule<HLProcChModuleAvgChannelInst>
{
public:
    using HLProcChModuleFrameModule::HLProcChModuleFrameModule;
};

#endif // HLPROCCHMODULEAVG_H
