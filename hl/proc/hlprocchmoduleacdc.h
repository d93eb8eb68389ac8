#ifndef HLPROCCHMODULEACDC_H
#define HLPROCCHMODULEACDC_H

#include "hl/config/proc/hlprocchmoduleacdcconfig.h"
#include "hl/core/hlreltime.h"
#include "hl/exec/engine/hlprocchmodule.h"

#include <QMutex>
#include <QVector>

#include <array>
#include <vector>

struct DspWindow;

// The scratch of a module's instances: as long as the largest frame, used under its mutex (inputs may come
// from several receiver threads).
struct HLProcChModuleACDCWork
{
    QMutex mutex;
    std::vector<double> buffer;
};

// The AC and DC values of every frame of one framed analog input: a block of at least N points (the window's
// size) gives one one-value block per enabled parameter, in parameter order, at the block's end time, all in
// one list; a shorter block gives nothing. DC and RMS are windowed over the block's first N samples, the peak
// values walk all of its samples. Segment breaks are passed on.
class HLProcChModuleACDCChannelInst : public HLProcChModuleChInstance
{
    Q_OBJECT
public:
    using Params = std::array<bool, HLProcChModuleACDCConfig::ParamCount>;

    // window and work (not owned) outlive the instance; outStep is the outputs' sample interval, params which
    // of them are enabled (indexed by HLProcChModuleACDCConfig::Param).
    HLProcChModuleACDCChannelInst(const HLConfigProcChModule *config, const DspWindow *window,
                                  HLProcChModuleACDCWork *work, HLRelTime outStep, const Params &params,
                                  QObject *parent = nullptr);
    ~HLProcChModuleACDCChannelInst() override;

    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override;

    int frameSize() const { return m_frameSize; }
    HLRelTime outStep() const { return m_outStep; }

private:
    const DspWindow *m_window;
    HLProcChModuleACDCWork *m_work;
    const int m_frameSize;
    const HLRelTime m_outStep;
    const Params m_params;
};

// The run-time "ACDC" module: one window per distinct frame size among the inputs (the module's window type),
// one scratch buffer as long as the largest frame, and one instance per input over the window of its size. An
// input without a positive frame size gets neither and gives nothing; so does every input of a module without
// an enabled parameter.
class HLProcChModuleACDC : public HLProcChModuleInstPerCh
{
    Q_OBJECT
public:
    explicit HLProcChModuleACDC(HLConfigProcChModule *config, QObject *parent = nullptr);
    ~HLProcChModuleACDC() override;

    HLProcChModuleChInstance *createChannelInstance(HLConfigProcChModule *config, int input, HLConfigChannel *channel,
                                                    const QList<HLConfigChannel *> &outputs) override;

    int windowCount() const { return int(m_windows.size()); }
    int workSize() const { return int(m_work.buffer.size()); }
    // The window of input i, or null.
    const DspWindow *windowOfInput(int input) const;

private:
    std::vector<DspWindow *> m_windows;
    // Per input, the index of its window or -1.
    QVector<int> m_windowOfInput;
    HLProcChModuleACDCWork m_work;
};

#endif // HLPROCCHMODULEACDC_H
