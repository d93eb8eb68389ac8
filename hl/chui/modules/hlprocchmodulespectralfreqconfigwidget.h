#ifndef HLPROCCHMODULESPECTRALFREQCONFIGWIDGET_H
#define HLPROCCHMODULESPECTRALFREQCONFIGWIDGET_H

#include "hl/chui/hlprocchmoduleconfigopsubexec.h"
#include "hl/chui/modules/hlprocchmodulegenparamswidget.h"
#include "hl/chui/modules/hlprocchmodulespectralfreqgenconfigwidget.h"

#include <memory>

// The general section's host: an edit of the general settings as a snapshot edit of the module, key prefix
// "proc_evtcntr_params_"; after undo and redo the general section takes the focus.
using HLProcChModuleSpectralFreqConfigWidgetOpExecGen = HLProcChModuleEditPage<HLProcChModuleSpectralFreqConfig>;
using HLProcChModuleSpectralFreqConfigWidgetOpGen = HLEmbeddedSnapshotOp;
// Shows the general section after undo and redo.
using HLProcChModuleSpectralFreqConfigOpTrackerParams = HLProcChModuleSpectralFreqConfigWidgetOpExecGen::ChildEditor;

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
