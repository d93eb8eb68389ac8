#ifndef HLPROCCHMODULEWINDOWPARAMSOP_H
#define HLPROCCHMODULEWINDOWPARAMSOP_H

#include "hl/chui/hlprocchmodulesop.h"
#include "hl/config/dsp/hlconfigmathwindow.h"
#include "hl/widgets/values/hlmathwindowconfigwidget.h"

#include <QPointer>

class HLConfigProcChModuleWindowed;

// A change of a windowed module's window (FFT, AC/DC), a snapshot edit of the module's stored "Window"; undo and
// redo give the module the window through its setWindowParams. The text (source and context, "Change process module
// '%1' window from '%2' to '%3'") gets the module's name and the two windows. No effect for the window it has.
class HLProcChModuleWindowParamsChangeOp : public HLProcChModuleSnapshotOp
{
public:
    HLProcChModuleWindowParamsChangeOp(const HLConfigProcChModuleWindowed *module, const HLConfigMathWindow &oldWindow,
                                       const HLConfigMathWindow &newWindow, const char *context, const char *text);

protected:
    void saveState(HLConfig *target, QJsonObject &state, AcqError &err) const override;
    void loadState(HLConfig *target, const QJsonObject &state, AcqError &err) const override;
};

class HLProcChModuleFFTConfigOpWindowParamsChange final : public HLProcChModuleWindowParamsChangeOp
{
public:
    HLProcChModuleFFTConfigOpWindowParamsChange(const HLConfigProcChModuleWindowed *module,
                                                const HLConfigMathWindow &oldWindow,
                                                const HLConfigMathWindow &newWindow);
};

class HLProcChModuleACDCConfigOpWindowParamsChange final : public HLProcChModuleWindowParamsChangeOp
{
public:
    HLProcChModuleACDCConfigOpWindowParamsChange(const HLConfigProcChModuleWindowed *module,
                                                 const HLConfigMathWindow &oldWindow,
                                                 const HLConfigMathWindow &newWindow);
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
