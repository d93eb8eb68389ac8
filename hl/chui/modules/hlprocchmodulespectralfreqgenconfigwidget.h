#ifndef HLPROCCHMODULESPECTRALFREQGENCONFIGWIDGET_H
#define HLPROCCHMODULESPECTRALFREQGENCONFIGWIDGET_H

#include "hl/config/proc/hlprocchmodulespectralfreqconfig.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlembeddededit.h"
#include "hl/widgets/values/hloptionalvalueconfigwidget.h"


class HLProcChModuleSpectralFreqGenConfigWidget;
class HLSpinBox;
class QGroupBox;
class QLabel;

// An edit of the general settings of a Spectral Parameters module.
using HLProcChModuleSpectralFreqGenConfigSubOp = HLEmbeddedEdit<HLProcChModuleSpectralFreqConfig>;
using HLProcChModuleSpectralFreqGenConfigSubOpExecutor = HLEmbeddedEditHost<HLProcChModuleSpectralFreqConfig>;

// "Analyzable harmonics count": the count when the edit was made and the requested one clamped to 0...200; undo and
// redo restore the count alone. Never merges; focuses the spin box.
struct HLProcChModuleSpectralFreqHarmCntChangeOp : HLProcChModuleSpectralFreqGenConfigSubOp
{
    HLProcChModuleSpectralFreqHarmCntChangeOp(const HLProcChModuleSpectralFreqConfig &config, int count);
};

// The host of one limit of the peak search band, its optional-value editor: key prefix "peak_freq_limit_high_" or
// "peak_freq_limit_low_", named "<process module 'name'> peak frequency band high limit" (or low).
using HLProcChModuleSpectralFreqConfigOpFreqLimit =
    HLEmbeddedSubHost<HLProcChModuleSpectralFreqConfig, HLConfigOptionalValue>;
using HLProcChModuleSpectralFreqGenConfigOpExecFreqLimit = HLProcChModuleSpectralFreqConfigOpFreqLimit;

// "General module configuration" of a Spectral Parameters module: the harmonic count and the two limits of the
// peak search band, high above low. Each edit goes to the host the module editor sets; without one it is applied
// at once. The limits' display units are kept in the view state. GUI thread
// only.
class HLProcChModuleSpectralFreqGenConfigWidget
    : public HLBaseConfigWidget,
      public HLEmbeddedEditor<HLProcChModuleSpectralFreqConfig>
{
    Q_OBJECT
public:
    explicit HLProcChModuleSpectralFreqGenConfigWidget(QWidget *parent = nullptr);
    ~HLProcChModuleSpectralFreqGenConfigWidget() override;

    // Binds the module configuration once; without editEnabled every control is read-only.
    void setModuleConfig(HLProcChModuleSpectralFreqConfig *config, bool editEnabled);
    HLProcChModuleSpectralFreqConfig *moduleConfig() const;

    HLSpinBox *harmCountBox() const { return m_harmCount; }
    HLOptionalValueConfigWidget *highFreqWidget() const { return m_highFreq; }
    HLOptionalValueConfigWidget *lowFreqWidget() const { return m_lowFreq; }
    QLabel *highLabel() const { return m_labelHigh; }
    QLabel *lowLabel() const { return m_labelLow; }

    void updateFromConfig() override;
    void retranslateUi() override;

public slots:
    void setHarmCount();

protected:
    HLProcChModuleSpectralFreqConfig *editedValue() const override { return moduleConfig(); }

private:
    QGroupBox *m_group;
    QLabel *m_labelCount;
    QLabel *m_labelHigh;
    QLabel *m_labelLow;
    HLSpinBox *m_harmCount;
    HLOptionalValueConfigWidget *m_highFreq;
    HLOptionalValueConfigWidget *m_lowFreq;
    HLProcChModuleSpectralFreqConfigOpFreqLimit m_highExec;
    HLProcChModuleSpectralFreqConfigOpFreqLimit m_lowExec;
    bool m_bound = false;
};

#endif // HLPROCCHMODULESPECTRALFREQGENCONFIGWIDGET_H
