#ifndef HLPROCCHMODULEVALUECHANGEMODULE_H
#define HLPROCCHMODULEVALUECHANGEMODULE_H

#include "hl/proc/hlprocchmoduleframeinst.h"

// The change across every frame: its last sample minus its first (0 for one sample). Segment breaks are not
// passed on.
class HLProcChModuleValueChangeChInst : public HLProcChModuleFrameInst
{
    Q_OBJECT
public:
    using HLProcChModuleFrameInst::HLProcChModuleFrameInst;
    ~HLProcChModuleValueChangeChInst() override;

    void processSegmentBreak(const HLMapIndex &key) override;

protected:
    double frameValue(const QVector<double> &samples) const override;
};

// The run-time "proc_value_change" module: one instance per input channel.
class HLProcChModuleValueChangeModule final : public HLProcChModuleFrameModule<HLProcChModuleValueChangeChInst>
{
public:
    using HLProcChModuleFrameModule::HLProcChModuleFrameModule;
};

#endif // HLPROCCHMODULEVALUECHANGEMODULE_H
