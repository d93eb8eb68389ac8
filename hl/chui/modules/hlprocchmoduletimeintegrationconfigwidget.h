#ifndef HLPROCCHMODULETIMEINTEGRATIONCONFIGWIDGET_H
#define HLPROCCHMODULETIMEINTEGRATIONCONFIGWIDGET_H

#include "hl/chui/hlprocchmoduleconfigopsubexec.h"
#include "hl/chui/modules/hlprocchmodulemappedchannelsconfigwidget.h"
#include "hl/config/proc/hlprocchmoduletimeintegrationconfig.h"
#include "hl/conv/hldatarangeconfigwidget.h"
#include "hl/edit/hlconfigmodificationsubop.h"
#include "hl/widgets/channels/hlchannelsmappedconfigmodel.h"

#include <QCoreApplication>

#include <memory>

class HLProcChModuleOutputChsWidget;
class HLProcChModuleTimeIntegrationParamConfigSubOp;
class HLProcChModuleTimeIntegrationParamConfigWidget;
class HLProcChModuleTimeIntegrationParamsConfigWidget;
class QSplitter;

// The per-channel table of a time integration module: the input channels' name, data type, range, unit and
// frequency. GUI thread only.
class HLProcChModuleTimeIntegrationChannelsConfigModel : public HLChannelsMappedConfigModel
{
    Q_OBJECT
public:
    explicit HLProcChModuleTimeIntegrationChannelsConfigModel(QObject *parent = nullptr);
    ~HLProcChModuleTimeIntegrationChannelsConfigModel() override;
};

class HLProcChModuleTimeIntegrationChannelsConfigWidget final : public HLProcChModuleMappedChannelsConfigWidget
{
    Q_OBJECT
public:
    explicit HLProcChModuleTimeIntegrationChannelsConfigWidget(QWidget *parent = nullptr);
    void setModuleConfig(HLConfigProcChModuleInstPerCh *module, bool editEnabled);

protected:
    void retranslateUi() override;
};

using HLProcChModuleTimeIntegrationParamConfigWidgetFinishUpdater =
    HLConfigModificationSubOpWgtUpdater<HLProcChModuleTimeIntegrationParamConfigSubOp,
                                        HLProcChModuleTimeIntegrationParamConfigWidget>;

// An edit of the "Integral" parameter.
class HLProcChModuleTimeIntegrationParamConfigSubOp
    : public HLConfigModificationSubOp<HLProcChModuleTimeIntegrationParamConfig,
                                       HLProcChModuleTimeIntegrationParamConfigWidgetFinishUpdater,
                                       HLProcChModuleTimeIntegrationParamConfigSubOp>
{};

class HLProcChModuleTimeIntegrationParamConfigOpRange;

// After an undo or a redo of a range edit: refreshes the range editor, then focuses the edited control.
class HLProcChModuleTimeIntegrationParamConfigWidgetUpdaterDuration final
    : public HLProcChModuleTimeIntegrationParamConfigWidgetFinishUpdater
{
public:
    void update(HLProcChModuleTimeIntegrationParamConfigWidget &widget,
                const HLProcChModuleTimeIntegrationParamConfigSubOp &subOp,
                const HLConfigModificationOpAction &action) const override;
};

// A range edit of the parameter's output range: key prefix "outch_range_", subject "<parent> output channels
// range".
class HLProcChModuleTimeIntegrationParamConfigOpRange final
    : public HLConfigModificationSubOpProxy<HLProcChModuleTimeIntegrationParamConfig, HLConfigDataManualValueRange,
                                            HLProcChModuleTimeIntegrationParamConfigWidgetUpdaterDuration,
                                            HLProcChModuleTimeIntegrationParamConfigWidgetFinishUpdater,
                                            HLProcChModuleTimeIntegrationParamConfigWidget, HLDataRangeConfigWidget,
                                            HLDataRangeConfigSubOp, HLProcChModuleTimeIntegrationParamConfigSubOp,
                                            HLProcChModuleTimeIntegrationParamConfigOpRange>
{
    Q_DECLARE_TR_FUNCTIONS(HLProcChModuleTimeIntegrationParamConfigWidget)
public:
    using HLConfigModificationSubOpProxy::HLConfigModificationSubOpProxy;
    QString keyPrefix() const override { return QStringLiteral("outch_range_"); }
    QString childName(const QString &parentName) const override;
    HLConfigDataManualValueRange &childConfig(HLProcChModuleTimeIntegrationParamConfig &config) const override;
    HLDataRangeConfigWidget *childWidget(HLProcChModuleTimeIntegrationParamConfigWidget &widget) const override;
};

// Wraps the range editor's sub-operations for the parameter editor's owner.
class HLProcChModuleTimeIntegrationParamConfigOpExecRange final : public HLDataRangeConfigSubOpExecutor
{
public:
    explicit HLProcChModuleTimeIntegrationParamConfigOpExecRange(HLProcChModuleTimeIntegrationParamConfigWidget *owner)
        : m_owner(owner)
    {}
    bool exec(HLConfigDataManualValueRange &range, HLDataRangeConfigSubOp *subOp) override;

private:
    HLProcChModuleTimeIntegrationParamConfigWidget *m_owner;
};

// The settings of the "Integral" parameter: its output range ("manualRange"). Each edit is a sub-operation handed
// to the executor the module editor installs; without one it is applied at once. GUI thread only.
class HLProcChModuleTimeIntegrationParamConfigWidget final
    : public HLBaseConfigWidget,
      public HLConfigSubOpWidget<HLProcChModuleTimeIntegrationParamConfigSubOp,
                                 HLProcChModuleTimeIntegrationParamConfig>
{
    Q_OBJECT
public:
    explicit HLProcChModuleTimeIntegrationParamConfigWidget(QWidget *parent = nullptr);
    ~HLProcChModuleTimeIntegrationParamConfigWidget() override;

    void setConfig(HLProcChModuleTimeIntegrationParamConfig *param, bool editEnabled);
    HLDataRangeConfigWidget *manualRange() const { return m_range; }

protected:
    HLProcChModuleTimeIntegrationParamConfig *subOpConfig() const override;

private:
    QPointer<HLProcChModuleTimeIntegrationParamConfig> m_param;
    HLDataRangeConfigWidget *m_range;
    HLProcChModuleTimeIntegrationParamConfigOpExecRange m_execRange;
};

class HLProcChModuleTimeIntegrationParamsConfigOpParam;

// After an undo or a redo of a parameter edit: focuses the parameter editor and refreshes the edited control.
class HLProcChModuleTimeIntegrationConfigOpTrackerParams final
    : public HLProcChModuleConfigOpSubExecBgFinishTracker<
          HLProcChModuleTimeIntegrationConfig, HLProcChModuleTimeIntegrationParamConfigWidgetFinishUpdater,
          HLProcChModuleTimeIntegrationParamsConfigWidget, HLProcChModuleTimeIntegrationParamConfigWidget,
          HLProcChModuleTimeIntegrationParamsConfigOpParam, HLProcChModuleTimeIntegrationConfigOpTrackerParams>
{
public:
    using HLProcChModuleConfigOpSubExecBgFinishTracker::HLProcChModuleConfigOpSubExecBgFinishTracker;
    HLProcChModuleTimeIntegrationParamConfigWidget *
    childWidget(HLProcChModuleTimeIntegrationParamsConfigWidget &widget) const override;
};

// An edit of the "Integral" parameter as an operation on the module.
class HLProcChModuleTimeIntegrationParamsConfigOpParam final
    : public HLProcChModuleConfigOpSubExec<
          HLProcChModuleTimeIntegrationConfig, HLProcChModuleTimeIntegrationParamConfig,
          HLProcChModuleTimeIntegrationConfigOpTrackerParams, HLProcChModuleTimeIntegrationParamConfigSubOp,
          HLProcChModuleTimeIntegrationParamsConfigOpParam>
{
public:
    using HLProcChModuleConfigOpSubExec::HLProcChModuleConfigOpSubExec;
    QString keyPrefix() const override { return QStringLiteral("proc_evtcntr_params_"); }
    HLProcChModuleTimeIntegrationParamConfig *childConfig(HLProcChModuleTimeIntegrationConfig &module) const override;
};

using HLProcChModuleTimeIntegrationParamsConfigOpParamExec = HLProcChModuleConfigOpSubExecutor<
    HLProcChModuleTimeIntegrationParamsConfigWidget, HLProcChModuleTimeIntegrationConfig,
    HLProcChModuleTimeIntegrationParamConfig, HLProcChModuleTimeIntegrationParamConfigSubOp,
    HLProcChModuleTimeIntegrationParamsConfigOpParam, HLProcChModuleTimeIntegrationConfigOpTrackerParams>;

// "proc_time_integr": the input channels over the output range of the integral and the result channels.
class HLProcChModuleTimeIntegrationParamsConfigWidget final : public HLProcessChannelModuleParamWidget
{
    Q_OBJECT
public:
    HLProcChModuleTimeIntegrationParamsConfigWidget(QWidget *parent, HLConfigProcChModule *module, bool editEnabled);
    ~HLProcChModuleTimeIntegrationParamsConfigWidget() override;

    void selectOutputChannel(HLConfigChannel *channel) override;
    void selectInputChannel(HLConfigChannel *channel) override;

    QSplitter *inChSplitter() const { return m_inChSplitter; }
    QSplitter *outChSplitter() const { return m_outChSplitter; }
    HLProcChModuleTimeIntegrationChannelsConfigWidget *input() const { return m_input; }
    HLProcChModuleTimeIntegrationParamConfigWidget *calcParams() const { return m_calcParams; }
    HLProcChModuleOutputChsWidget *outputs() const { return m_outputs; }

private:
    QSplitter *m_inChSplitter;
    QSplitter *m_outChSplitter;
    HLProcChModuleTimeIntegrationChannelsConfigWidget *m_input;
    HLProcChModuleTimeIntegrationParamConfigWidget *m_calcParams;
    HLProcChModuleOutputChsWidget *m_outputs;
    std::unique_ptr<HLProcChModuleTimeIntegrationParamsConfigOpParamExec> m_execParam;
};

#endif // HLPROCCHMODULETIMEINTEGRATIONCONFIGWIDGET_H
