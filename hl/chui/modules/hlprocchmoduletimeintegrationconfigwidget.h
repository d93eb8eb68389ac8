#ifndef HLPROCCHMODULETIMEINTEGRATIONCONFIGWIDGET_H
#define HLPROCCHMODULETIMEINTEGRATIONCONFIGWIDGET_H

#include "hl/chui/hlprocchmoduleconfigopsubexec.h"
#include "hl/chui/modules/hlprocchmodulemappedchannelsconfigwidget.h"
#include "hl/chui/modules/hlprocchmodulemappedsplitconfigwidget.h"
#include "hl/config/proc/hlprocchmoduletimeintegrationconfig.h"
#include "hl/conv/hldatarangeconfigwidget.h"
#include "hl/widgets/channels/hlchannelsmappedconfigmodel.h"

#include <QCoreApplication>

#include <memory>

class HLProcChModuleTimeIntegrationParamConfigWidget;
class HLProcChModuleTimeIntegrationParamsConfigWidget;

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

// An edit of the "Integral" parameter.
using HLProcChModuleTimeIntegrationParamConfigSubOp = HLEmbeddedEdit<HLProcChModuleTimeIntegrationParamConfig>;

// The host of the range editor of the parameter's output range: key prefix "outch_range_", subject "<parent> output
// channels range"; after undo and redo the range editor refreshes, then the edited control takes the focus.
using HLProcChModuleTimeIntegrationParamConfigOpRange =
    HLEmbeddedSubHost<HLProcChModuleTimeIntegrationParamConfig, HLConfigDataManualValueRange>;
using HLProcChModuleTimeIntegrationParamConfigOpExecRange = HLProcChModuleTimeIntegrationParamConfigOpRange;

// The settings of the "Integral" parameter: its output range ("manualRange"). Each edit is a sub-operation handed
// to the host the module editor sets; without one it is applied at once. GUI thread only.
class HLProcChModuleTimeIntegrationParamConfigWidget final
    : public HLBaseConfigWidget,
      public HLEmbeddedEditor<HLProcChModuleTimeIntegrationParamConfig>
{
    Q_OBJECT
public:
    explicit HLProcChModuleTimeIntegrationParamConfigWidget(QWidget *parent = nullptr);
    ~HLProcChModuleTimeIntegrationParamConfigWidget() override;

    void setConfig(HLProcChModuleTimeIntegrationParamConfig *param, bool editEnabled);
    HLDataRangeConfigWidget *manualRange() const { return m_range; }

protected:
    HLProcChModuleTimeIntegrationParamConfig *editedValue() const override;

private:
    QPointer<HLProcChModuleTimeIntegrationParamConfig> m_param;
    HLDataRangeConfigWidget *m_range;
    HLProcChModuleTimeIntegrationParamConfigOpExecRange m_execRange;
};

// The parameter editor's hosts: its edits become the module's ("proc_evtcntr_params_" first, named "process module
// '<name>'"), a snapshot edit of the module; after undo and redo the parameter editor takes the focus.
using HLProcChModuleTimeIntegrationParamsConfigOpParam =
    HLEmbeddedSubHost<HLProcChModuleTimeIntegrationConfig, HLProcChModuleTimeIntegrationParamConfig>;
using HLProcChModuleTimeIntegrationParamsConfigOpParamExec =
    HLProcChModuleEditPage<HLProcChModuleTimeIntegrationConfig>;
using HLProcChModuleTimeIntegrationConfigOpTrackerParams =
    HLProcChModuleTimeIntegrationParamsConfigOpParamExec::ChildEditor;

// "proc_time_integr": the input channels over the output range of the integral and the result channels.
class HLProcChModuleTimeIntegrationParamsConfigWidget final
    : public HLProcChModuleMappedSplitConfigWidget,
      public HLEmbeddedEditor<HLProcChModuleTimeIntegrationConfig>
{
    Q_OBJECT
public:
    HLProcChModuleTimeIntegrationParamsConfigWidget(QWidget *parent, HLConfigProcChModule *module, bool editEnabled);
    ~HLProcChModuleTimeIntegrationParamsConfigWidget() override;

    HLProcChModuleTimeIntegrationChannelsConfigWidget *input() const;
    HLProcChModuleTimeIntegrationParamConfigWidget *calcParams() const;
    HLProcChModuleTimeIntegrationParamsConfigOpParamExec *editPage() const { return m_execParam.get(); }

protected:
    HLProcChModuleTimeIntegrationConfig *editedValue() const override;

private:
    std::unique_ptr<HLProcChModuleTimeIntegrationParamsConfigOpParamExec> m_execParam;
    std::unique_ptr<HLProcChModuleTimeIntegrationParamsConfigOpParam> m_paramHost;
};

#endif // HLPROCCHMODULETIMEINTEGRATIONCONFIGWIDGET_H
