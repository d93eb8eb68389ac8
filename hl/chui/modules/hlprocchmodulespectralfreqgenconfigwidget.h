#ifndef HLPROCCHMODULESPECTRALFREQGENCONFIGWIDGET_H
#define HLPROCCHMODULESPECTRALFREQGENCONFIGWIDGET_H

#include "hl/config/proc/hlprocchmodulespectralfreqconfig.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlconfigmodificationsubop.h"
#include "hl/widgets/values/hloptionalvalueconfigwidget.h"

#include <QCoreApplication>

#include <memory>

class HLProcChModuleSpectralFreqGenConfigWidget;
class HLProcChModuleSpectralFreqGenConfigSubOp;
class HLProcChModuleSpectralFreqConfigOpFreqLimit;
class HLSpinBox;
class QGroupBox;
class QLabel;

using HLProcChModuleSpectralFreqGenConfigWidgetFinishUpdater =
    HLConfigModificationSubOpWgtUpdater<HLProcChModuleSpectralFreqGenConfigSubOp,
                                        HLProcChModuleSpectralFreqGenConfigWidget>;

// An edit of the general settings of a Spectral Parameters module.
class HLProcChModuleSpectralFreqGenConfigSubOp
    : public HLConfigModificationSubOp<HLProcChModuleSpectralFreqConfig,
                                       HLProcChModuleSpectralFreqGenConfigWidgetFinishUpdater,
                                       HLProcChModuleSpectralFreqGenConfigSubOp>
{};

using HLProcChModuleSpectralFreqGenConfigSubOpExecutor =
    HLConfigModificationSubOpExecutor<HLProcChModuleSpectralFreqGenConfigSubOp, HLProcChModuleSpectralFreqConfig>;

// "Analyzable harmonics count": the count when the edit was made and the requested one clamped to 0...200.
// Never merges.
class HLProcChModuleSpectralFreqHarmCntChangeOp final : public HLProcChModuleSpectralFreqGenConfigSubOp
{
    Q_DECLARE_TR_FUNCTIONS(HLProcChModuleSpectralFreqGenConfigWidget)
public:
    HLProcChModuleSpectralFreqHarmCntChangeOp(const HLProcChModuleSpectralFreqConfig &config, int count);

    QString mergeKey() const override { return QStringLiteral("harms_cnt"); }
    QString description(const QString &parentName) const override;
    bool hasEffect() const override { return m_old != m_new; }
    void exec(HLProcChModuleSpectralFreqConfig &config, AcqError &err) override;
    void undo(HLProcChModuleSpectralFreqConfig &config, AcqError &err) override;
    // Focuses the spin box.
    const HLProcChModuleSpectralFreqGenConfigWidgetFinishUpdater &wgtUpdater() const override;

    int oldCount() const { return m_old; }
    int newCount() const { return m_new; }

private:
    int m_old;
    int m_new;
};

using HLProcChModuleSpectralFreqGenConfigWidgetUpdaterFreqLimit =
    HLConfigModificationSubOpProxyWidgetUpdater<HLProcChModuleSpectralFreqGenConfigWidgetFinishUpdater,
                                                HLProcChModuleSpectralFreqGenConfigWidget, HLOptionalValueConfigWidget,
                                                HLOptionalValueConfigSubOp, HLProcChModuleSpectralFreqGenConfigSubOp,
                                                HLProcChModuleSpectralFreqConfigOpFreqLimit>;

// An edit of one limit of the peak search band, made by its optional-value editor: key prefix
// "peak_freq_limit_high_" or "peak_freq_limit_low_". The parent name is the module's name.
class HLProcChModuleSpectralFreqConfigOpFreqLimit final
    : public HLConfigModificationSubOpProxy<HLProcChModuleSpectralFreqConfig, HLConfigOptionalValue,
                                            HLProcChModuleSpectralFreqGenConfigWidgetUpdaterFreqLimit,
                                            HLProcChModuleSpectralFreqGenConfigWidgetFinishUpdater,
                                            HLProcChModuleSpectralFreqGenConfigWidget, HLOptionalValueConfigWidget,
                                            HLOptionalValueConfigSubOp, HLProcChModuleSpectralFreqGenConfigSubOp,
                                            HLProcChModuleSpectralFreqConfigOpFreqLimit>
{
    Q_DECLARE_TR_FUNCTIONS(HLProcChModuleSpectralFreqGenConfigWidget)
public:
    // Takes ownership of child.
    HLProcChModuleSpectralFreqConfigOpFreqLimit(HLOptionalValueConfigSubOp *child, bool high);

    QString keyPrefix() const override;
    // "<parent> peak frequency band high limit" (or low).
    QString childName(const QString &parentName) const override;
    HLConfigOptionalValue &childConfig(HLProcChModuleSpectralFreqConfig &config) const override;
    HLOptionalValueConfigWidget *childWidget(HLProcChModuleSpectralFreqGenConfigWidget &widget) const override;

    bool isHigh() const { return m_high; }

private:
    bool m_high;
};

// The executor of one limit editor: wraps its sub-operations for the general section's owner.
class HLProcChModuleSpectralFreqGenConfigOpExecFreqLimit final : public HLOptionalValueConfigSubOpExecutor
{
public:
    HLProcChModuleSpectralFreqGenConfigOpExecFreqLimit(HLProcChModuleSpectralFreqGenConfigWidget *owner, bool high)
        : m_owner(owner)
        , m_high(high)
    {}

    bool exec(HLConfigOptionalValue &config, HLOptionalValueConfigSubOp *subOp) override;

private:
    HLProcChModuleSpectralFreqGenConfigWidget *m_owner;
    bool m_high;
};

// "General module configuration" of a Spectral Parameters module: the harmonic count and the two limits of the
// peak search band, high above low. Each edit is a sub-operation handed to the executor the module editor
// installs; without one it is applied at once. The limits' display units are kept in the view state. GUI thread
// only.
class HLProcChModuleSpectralFreqGenConfigWidget
    : public HLBaseConfigWidget,
      public HLConfigSubOpWidget<HLProcChModuleSpectralFreqGenConfigSubOp, HLProcChModuleSpectralFreqConfig>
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
    HLProcChModuleSpectralFreqConfig *subOpConfig() const override { return moduleConfig(); }

private:
    QGroupBox *m_group;
    QLabel *m_labelCount;
    QLabel *m_labelHigh;
    QLabel *m_labelLow;
    HLSpinBox *m_harmCount;
    HLOptionalValueConfigWidget *m_highFreq;
    HLOptionalValueConfigWidget *m_lowFreq;
    HLProcChModuleSpectralFreqGenConfigOpExecFreqLimit m_highExec;
    HLProcChModuleSpectralFreqGenConfigOpExecFreqLimit m_lowExec;
    bool m_bound = false;
};

#endif // HLPROCCHMODULESPECTRALFREQGENCONFIGWIDGET_H
