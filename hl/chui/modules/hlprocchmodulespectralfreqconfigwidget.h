#ifndef HLPROCCHMODULESPECTRALFREQCONFIGWIDGET_H
#define HLPROCCHMODULESPECTRALFREQCONFIGWIDGET_H

#include "hl/chui/hlprocchmoduleconfigopsubexec.h"
#include "hl/chui/modules/hlprocchmodulegenparamswidget.h"
#include "hl/chui/modules/hlprocchmodulespectralfreqgenconfigwidget.h"

#include <memory>

class HLProcChModuleSpectralFreqConfigWidget;
class HLProcChModuleSpectralFreqConfigWidgetOpGen;

// After an undo or a redo of a general-settings edit: focuses the general section and refreshes the edited
// control.
class HLProcChModuleSpectralFreqConfigOpTrackerParams final
    : public HLProcChModuleConfigOpSubExecBgFinishTracker<
          HLProcChModuleSpectralFreqConfig, HLProcChModuleSpectralFreqGenConfigWidgetFinishUpdater,
          HLProcChModuleSpectralFreqConfigWidget, HLProcChModuleSpectralFreqGenConfigWidget,
          HLProcChModuleSpectralFreqConfigWidgetOpGen, HLProcChModuleSpectralFreqConfigOpTrackerParams>
{
public:
    using HLProcChModuleConfigOpSubExecBgFinishTracker::HLProcChModuleConfigOpSubExecBgFinishTracker;
    HLProcChModuleSpectralFreqGenConfigWidget *
    childWidget(HLProcChModuleSpectralFreqConfigWidget &widget) const override;
};

// An edit of the general settings as an operation on the module.
class HLProcChModuleSpectralFreqConfigWidgetOpGen final
    : public HLProcChModuleConfigOpSubExec<HLProcChModuleSpectralFreqConfig, HLProcChModuleSpectralFreqConfig,
                                           HLProcChModuleSpectralFreqConfigOpTrackerParams,
                                           HLProcChModuleSpectralFreqGenConfigSubOp,
                                           HLProcChModuleSpectralFreqConfigWidgetOpGen>
{
public:
    using HLProcChModuleConfigOpSubExec::HLProcChModuleConfigOpSubExec;
    QString keyPrefix() const override { return QStringLiteral("proc_evtcntr_params_"); }
    HLProcChModuleSpectralFreqConfig *childConfig(HLProcChModuleSpectralFreqConfig &module) const override
    {
        return &module;
    }
    // The module's name alone: the general section's texts say "process module '%1'" themselves.
    QString parentName() const override { return specTracker().moduleName(); }
};

using HLProcChModuleSpectralFreqConfigWidgetOpExecGen =
    HLProcChModuleConfigOpSubExecutor<HLProcChModuleSpectralFreqConfigWidget, HLProcChModuleSpectralFreqConfig,
                                      HLProcChModuleSpectralFreqConfig, HLProcChModuleSpectralFreqGenConfigSubOp,
                                      HLProcChModuleSpectralFreqConfigWidgetOpGen,
                                      HLProcChModuleSpectralFreqConfigOpTrackerParams>;

// "SpectralFreqParams": the input spectra, the general settings ("gen") with the calculated parameters, and the
// result channels.
class HLProcChModuleSpectralFreqConfigWidget final : public HLProcChModuleGenParamsWidget
{
    Q_OBJECT
public:
    HLProcChModuleSpectralFreqConfigWidget(QWidget *parent, HLConfigProcChModule *module, bool editEnabled);
    ~HLProcChModuleSpectralFreqConfigWidget() override;

    HLProcChModuleSpectralFreqGenConfigWidget *gen() const { return m_gen; }

private:
    HLProcChModuleSpectralFreqGenConfigWidget *m_gen;
    std::unique_ptr<HLProcChModuleSpectralFreqConfigWidgetOpExecGen> m_execGen;
};

#endif // HLPROCCHMODULESPECTRALFREQCONFIGWIDGET_H
