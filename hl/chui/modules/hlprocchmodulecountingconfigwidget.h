#ifndef HLPROCCHMODULECOUNTINGCONFIGWIDGET_H
#define HLPROCCHMODULECOUNTINGCONFIGWIDGET_H

#include "hl/chui/hlprocchmoduleconfigopsubexec.h"
#include "hl/chui/hlprocesschannelmoduleparamwidget.h"
#include "hl/chui/modules/hlprocchmodulemappedchannelsconfigwidget.h"
#include "hl/chui/modules/hlprocchmodulemappedsplitconfigwidget.h"
#include "hl/config/proc/hlconfigprocintervalparam.h"
#include "hl/config/proc/hlprocchmoduleeventcounterconfig.h"
#include "hl/config/proc/hlprocchmoduleeventsperintervalconfig.h"
#include "hl/config/values/hlconfigdatamanualvaluerange.h"
#include "hl/widgets/channels/hlchannelsmappedconfigmodel.h"

#include <QPointer>

#include <memory>

class HLDataRangeConfigWidget;
class HLMultiUnitValueEdit;
class HLUnitValueEdit;
class QLabel;

// The editors of the counting modules, the event counter and the events per interval: the input channels with
// their settings per channel, the settings of the "Counter" parameter (update interval, the counter's increment step,
// output range) and the result channels. A channel setting is a property snapshot edit of the channel's settings
// found by the channel's key; a parameter edit is an embedded edit of the module ("proc_evtcntr_params_" first),
// merged only with edits of the same module. GUI thread only.

// An edit of the "Counter" parameter.
using HLProcChModuleIntervalParamConfigSubOp = HLEmbeddedEdit<HLConfigProcIntervalParam>;
// The host of the range editor: key prefix "outch_range_", subject "<parent> output channels range".
using HLProcChModuleIntervalParamConfigOpRange =
    HLEmbeddedSubHost<HLConfigProcIntervalParam, HLConfigDataManualValueRange>;

// "upd_interval": the update interval in seconds; no effect when fuzzy-equal.
struct HLProcChModuleIntervalParamSubOpUpdateInterval : HLProcChModuleIntervalParamConfigSubOp
{
    HLProcChModuleIntervalParamSubOpUpdateInterval(const HLConfigProcIntervalParam &param, double dt);
};
using HLProcChModuleEventCounterParamSubOpUpdateInterval = HLProcChModuleIntervalParamSubOpUpdateInterval;
using HLProcChModuleEventsPerIntervalParamSubOpUpdateInterval = HLProcChModuleIntervalParamSubOpUpdateInterval;

// "inc_step": the event counter's increment step; unit is the step edit's, for the text.
struct HLProcChModuleEventCounterParamSubOpIncStep : HLProcChModuleIntervalParamConfigSubOp
{
    HLProcChModuleEventCounterParamSubOpIncStep(const HLProcChModuleEventCounterParamConfig &param, double step,
                                                const Acq::Unit *unit);
};

// "Update interval", for the event counter also "Increment step", beside the output range.
class HLProcChModuleIntervalParamConfigWidget : public HLBaseConfigWidget,
                                                public HLEmbeddedEditor<HLConfigProcIntervalParam>
{
    Q_OBJECT
public:
    ~HLProcChModuleIntervalParamConfigWidget() override;

    void setParamConfig(HLConfigProcIntervalParam *param, bool editEnabled);
    HLConfigProcIntervalParam *param() const { return m_param; }

    HLMultiUnitValueEdit *updateInterval() const { return m_interval; }
    // Null without a step.
    HLUnitValueEdit *stepValue() const { return m_step; }
    HLDataRangeConfigWidget *manualRange() const { return m_range; }

    void updateFromConfig() override;
    void retranslateUi() override;

public slots:
    void setUpdateInterval();
    void setValueStep();

protected:
    HLProcChModuleIntervalParamConfigWidget(QWidget *parent, const QString &name, bool withStep);
    HLConfigProcIntervalParam *editedValue() const override { return m_param; }

private:
    QPointer<HLConfigProcIntervalParam> m_param;
    QLabel *m_intervalLabel;
    QLabel *m_stepLabel = nullptr;
    HLMultiUnitValueEdit *m_interval;
    HLUnitValueEdit *m_step = nullptr;
    HLDataRangeConfigWidget *m_range;
    HLProcChModuleIntervalParamConfigOpRange m_execRange;
};

class HLProcChModuleEventCounterParamConfigWidget final : public HLProcChModuleIntervalParamConfigWidget
{
    Q_OBJECT
public:
    explicit HLProcChModuleEventCounterParamConfigWidget(QWidget *parent = nullptr);
};

class HLProcChModuleEventsPerIntervalParamConfigWidget final : public HLProcChModuleIntervalParamConfigWidget
{
    Q_OBJECT
public:
    explicit HLProcChModuleEventsPerIntervalParamConfigWidget(QWidget *parent = nullptr);
};

// The module editor's hosts of the parameter editor.
using HLProcChModuleCountingConfigOpExec = HLProcChModuleEditPage<HLConfigProcChModuleInstPerCh>;
using HLProcChModuleCountingConfigOpParam = HLEmbeddedSubHost<HLConfigProcChModuleInstPerCh, HLConfigProcIntervalParam>;
using HLProcChModuleEventCounterParamsConfigOpParamExec = HLProcChModuleCountingConfigOpExec;
using HLProcChModuleEventsPerIntervalParamsConfigOpParamExec = HLProcChModuleCountingConfigOpExec;

// Direction, reset and count enable channels, "Initial Value" and "Detect Edge" of the counted channels.
class HLProcChModuleEventCounterChannelsConfigModel final : public HLChannelsMappedConfigModel
{
    Q_OBJECT
public:
    explicit HLProcChModuleEventCounterChannelsConfigModel(QObject *parent = nullptr);
};

// "Increment Step" and "Detect Edge" of the counted channels.
class HLProcChModuleEventsPerIntervalChannelsConfigModel final : public HLChannelsMappedConfigModel
{
    Q_OBJECT
public:
    explicit HLProcChModuleEventsPerIntervalChannelsConfigModel(QObject *parent = nullptr);
};

// The input channels of a counting module over its table; the rows refresh when the parameter changes.
class HLProcChModuleCountingChannelsConfigWidget final : public HLProcChModuleMappedChannelsConfigWidget
{
    Q_OBJECT
public:
    HLProcChModuleCountingChannelsConfigWidget(QWidget *parent, const QString &name,
                                               HLChannelsMappedConfigModel *model);
    void setModuleConfig(HLConfigProcChModuleInstPerCh *module, HLConfigChannelsMappedCachedInstConfig *channels,
                         bool editEnabled);

protected:
    void retranslateUi() override;
};
using HLProcChModuleEventCounterChannelsConfigWidget = HLProcChModuleCountingChannelsConfigWidget;
using HLProcChModuleEventsPerIntervalChannelsConfigWidget = HLProcChModuleCountingChannelsConfigWidget;

// The editor of a counting module: the input table over the parameter's settings and the result channels.
class HLProcChModuleCountingConfigWidget : public HLProcChModuleMappedSplitConfigWidget,
                                           public HLEmbeddedEditor<HLConfigProcChModuleInstPerCh>
{
    Q_OBJECT
public:
    ~HLProcChModuleCountingConfigWidget() override;

    HLProcChModuleCountingChannelsConfigWidget *input() const;
    HLProcChModuleIntervalParamConfigWidget *calcParams() const;

protected:
    HLProcChModuleCountingConfigWidget(QWidget *parent, HLConfigProcChModule *module, bool editEnabled,
                                       const QString &name, HLChannelsMappedConfigModel *model,
                                       HLConfigChannelsMappedCachedInstConfig *channels,
                                       HLProcChModuleIntervalParamConfigWidget *params);
    HLConfigProcChModuleInstPerCh *editedValue() const override;

private:
    std::unique_ptr<HLProcChModuleCountingConfigOpExec> m_execParam;
    std::unique_ptr<HLProcChModuleCountingConfigOpParam> m_paramHost;
};

// "proc_evt_counter".
class HLProcChModuleEventCounterParamsConfigWidget final : public HLProcChModuleCountingConfigWidget
{
    Q_OBJECT
public:
    HLProcChModuleEventCounterParamsConfigWidget(QWidget *parent, HLConfigProcChModule *module, bool editEnabled);
};

// "proc_evts_per_interval".
class HLProcChModuleEventsPerIntervalParamsConfigWidget final : public HLProcChModuleCountingConfigWidget
{
    Q_OBJECT
public:
    HLProcChModuleEventsPerIntervalParamsConfigWidget(QWidget *parent, HLConfigProcChModule *module, bool editEnabled);
};

#endif // HLPROCCHMODULECOUNTINGCONFIGWIDGET_H
