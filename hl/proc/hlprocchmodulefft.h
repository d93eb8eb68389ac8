#ifndef HLPROCCHMODULEFFT_H
#define HLPROCCHMODULEFFT_H

#include "hl/exec/engine/hlprocchmodule.h"
#include "hl/proc/hlfftframeaccumulator.h"

#include <QVector>

#include <memory>
#include <vector>

class HLFFTPlan;

// The spectra of one framed analog input: each complete frame becomes one spectrum block on the one output. A
// segment break drops the partial frame and is not passed on.
class HLProcChModuleFFTChannelInst : public HLProcChModuleChInstance
{
    Q_OBJECT
public:
    // plan (not owned) outlives the instance; df is the output's bin spacing in Hz.
    HLProcChModuleFFTChannelInst(const HLConfigProcChModule *config, HLFFTPlan *plan, double df,
                                 QObject *parent = nullptr);
    ~HLProcChModuleFFTChannelInst() override;

    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override;
    void processSegmentBreak(const HLMapIndex &key) override;

    const HLFFTFrameAccumulator &accumulator() const { return m_accumulator; }

private:
    HLFFTFrameAccumulator m_accumulator;
};

// The run-time "FFT" module: one plan per distinct frame size among the inputs (made with the module's window)
// and one instance per input over the plan of its size. An input without a positive frame size gets neither
// and gives nothing; a plan that cannot be made is reported on the scheme's error tracker when the inputs are
// connected, and its inputs give nothing. The other inputs work.
class HLProcChModuleFFT : public HLProcChModuleInstPerCh
{
    Q_OBJECT
public:
    explicit HLProcChModuleFFT(HLConfigProcChModule *config, QObject *parent = nullptr);
    ~HLProcChModuleFFT() override;

    // Reports every refused plan, then subscribes the inputs.
    void connectInputs(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLExecScheme *scheme,
                       HLConfigProcChModule *config) override;
    HLProcChModuleChInstance *createChannelInstance(HLConfigProcChModule *config, int input, HLConfigChannel *channel,
                                                    const QList<HLConfigChannel *> &outputs) override;

    int planCount() const { return int(m_plans.size()); }
    // The plan of input i (also a refused one), or null when the input has no positive frame size.
    HLFFTPlan *planOfInput(int input) const;

private:
    QString m_name;
    std::vector<std::unique_ptr<HLFFTPlan>> m_plans;
    // Per input, the index of its plan or -1.
    QVector<int> m_planOfInput;
};

#endif // HLPROCCHMODULEFFT_H
