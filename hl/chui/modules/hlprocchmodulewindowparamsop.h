#ifndef HLPROCCHMODULEWINDOWPARAMSOP_H
#define HLPROCCHMODULEWINDOWPARAMSOP_H

#include "hl/chui/hlprocchmodulesop.h"
#include "hl/config/dsp/hlconfigmathwindow.h"
#include "hl/widgets/values/hlmathwindowconfigwidget.h"

#include <QCoreApplication>
#include <QPointer>

class HLConfigProcChModuleWindowed;

// A change of a windowed module's window (FFT, AC/DC): exec gives the module the new window, undo the old one,
// each through the module's setWindowParams. Never merges. GUI thread only.
class HLProcChModuleWindowParamsChangeOp : public HLProcChModuleSpecOp
{
public:
    HLProcChModuleWindowParamsChangeOp(const HLConfigProcChModuleWindowed *module, const HLConfigMathWindow &oldWindow,
                                       const HLConfigMathWindow &newWindow);
    ~HLProcChModuleWindowParamsChangeOp() override;

    bool hasEffect() const override { return m_old != m_new; }

    const HLConfigMathWindow &oldWindow() const { return m_old; }
    const HLConfigMathWindow &newWindow() const { return m_new; }

protected:
    void execModule(HLConfigProcChModule *module, AcqError &err) override;
    void undoModule(HLConfigProcChModule *module, AcqError &err) override;
    // "Change process module '%1' window from '%2' to '%3'" with the module's name and the two windows.
    QString describe(const QString &text) const;

private:
    void apply(HLConfigProcChModule *module, const HLConfigMathWindow &window, AcqError &err);

    HLConfigMathWindow m_old;
    HLConfigMathWindow m_new;
};

class HLProcChModuleFFTConfigOpWindowParamsChange final : public HLProcChModuleWindowParamsChangeOp
{
    Q_DECLARE_TR_FUNCTIONS(HLProcChModuleFFTConfigWidget)
public:
    using HLProcChModuleWindowParamsChangeOp::HLProcChModuleWindowParamsChangeOp;
    QString description() const override;
};

class HLProcChModuleACDCConfigOpWindowParamsChange final : public HLProcChModuleWindowParamsChangeOp
{
    Q_DECLARE_TR_FUNCTIONS(HLProcChModuleACDCGenConfigWidget)
public:
    using HLProcChModuleWindowParamsChangeOp::HLProcChModuleWindowParamsChangeOp;
    QString description() const override;
};

// The executor of a windowed module's window editor: each change becomes Op on the module, run by the global
// tracker. A change after the module was deleted is dropped.
template <class Op> class HLProcChModuleWindowParamChangeExecutor : public HLConfigWindowParamChangeOpExecutor
{
public:
    explicit HLProcChModuleWindowParamChangeExecutor(HLConfigProcChModuleWindowed *module)
        : m_module(module)
    {}

    bool exec(const HLMathWindowChange &change) override;

private:
    QPointer<HLConfigProcChModuleWindowed> m_module;
};

using HLProcChModuleFFTWindowParamChangeExecutor =
    HLProcChModuleWindowParamChangeExecutor<HLProcChModuleFFTConfigOpWindowParamsChange>;
using HLProcChModuleACDCWindowParamChangeExecutor =
    HLProcChModuleWindowParamChangeExecutor<HLProcChModuleACDCConfigOpWindowParamsChange>;

#endif // HLPROCCHMODULEWINDOWPARAMSOP_H
