#ifndef HLPROCCHMODULESETPOINTCONFIGWIDGET_H
#define HLPROCCHMODULESETPOINTCONFIGWIDGET_H

#include "hl/chui/calcparams/hlprocchmodulecalcparamconfigwidget.h"
#include "hl/chui/hlprocchmodulesop.h"
#include "hl/chui/hlprocesschannelmoduleparamwidget.h"
#include "hl/chui/modules/hlprocchmodulemappedchannelsconfigwidget.h"
#include "hl/chui/modules/hlprocchmodulemappedsplitconfigwidget.h"
#include "hl/config/proc/hlprocchmodulesetpointconfig.h"
#include "hl/config/setpoints/hlconfigsetpointcondition.h"
#include "hl/widgets/channels/hlchannelsmappedconfigmodel.h"

#include <memory>

class HLProcChModuleCalcParamsConfigWidget;
class HLSetpointLevelConfigWidget;

// The settings of one input channel of a setpoint module, found again by the channel's configuration key (a
// channel gone: "Specified channel not found in configuration"); after undo and redo its row is selected.
using HLProcChModuleSetpointChannelConfigOpBgFinishTracker =
    HLProcChModulePartOpBgFinishTracker<HLProcChModuleSetpointChannelConfig>;

// The condition of one setpoint for one input channel, found by the setpoint's instance number (none: "Specified
// calculated parameter is not found in process module", nothing changed). No effect for an equal condition; never
// merges.
class HLProcChModuleSetpointChannelsConfigOpParamCond final
    : public HLProcChModulePartSnapshotOp<HLProcChModuleSetpointChannelConfig>
{
public:
    HLProcChModuleSetpointChannelsConfigOpParamCond(const HLProcChModuleSetpointChannelConfig *cfg,
                                                    const HLProcChModuleSetpointConfigParam *setpoint,
                                                    const HLConfigSetpointCondition &condition);

protected:
    void saveState(HLConfig *target, QJsonObject &state, AcqError &err) const override;
    void loadState(HLConfig *target, const QJsonObject &state, AcqError &err) const override;
    void apply(HLConfig *target, AcqError &err) override;

private:
    HLProcChModuleSetpointChannelParamConfig *findEntry(HLConfig *target, AcqError &err) const;

    int m_instanceNum;
    std::unique_ptr<HLConfigSetpointCondition> m_condition;
};

// The input channels of a setpoint module: name, range and unit, then one condition per enabled setpoint in the
// module's order, headed by the setpoint's name. The condition columns follow the setpoints being enabled,
// disabled, added and removed. GUI thread only.
class HLProcChModuleSetpointChannelsConfigModel final : public HLChannelsMappedConfigModel
{
    Q_OBJECT
public:
    explicit HLProcChModuleSetpointChannelsConfigModel(QObject *parent = nullptr);
    ~HLProcChModuleSetpointChannelsConfigModel() override;

    // Binds the module once: its channels and a column per enabled setpoint.
    void setModule(HLProcChModuleSetpointConfig *module);
    static constexpr int fixedColumns = 4;

public slots:
    void onCalcParameterAppend(HLConfigProcChModuleCalcParam *param);
    void onCalcParameterRemoved(HLConfigProcChModuleCalcParam *param);
};

class HLProcChModuleSetpointChannelsConfigWidget final : public HLProcChModuleMappedChannelsConfigWidget
{
    Q_OBJECT
public:
    explicit HLProcChModuleSetpointChannelsConfigWidget(QWidget *parent = nullptr);
    void setModuleConfig(HLProcChModuleSetpointConfig *module, bool editEnabled);

protected:
    void retranslateUi() override;
};

// "proc_setpoint": the input channels with their conditions above the setpoints and the result channels.
class HLProcChModuleSetpointConfigWidget final : public HLProcChModuleMappedSplitConfigWidget
{
    Q_OBJECT
public:
    HLProcChModuleSetpointConfigWidget(QWidget *parent, HLConfigProcChModule *module, bool editEnabled);

    void selectCalcParam(HLConfigProcChModuleCalcParam *param) override;

    HLProcChModuleSetpointChannelsConfigWidget *input() const;
    HLProcChModuleCalcParamsConfigWidget *calcParams() const;
};

// The alarm level of one setpoint in the parameter dialogs; it changes the setpoint it is given (the dialog's copy).
class HLProcChModuleSetpointParamConfigWidget final : public HLProcChModuleCalcParamConfigWidget
{
    Q_OBJECT
public:
    HLProcChModuleSetpointParamConfigWidget(QWidget *parent, HLConfigProcChModuleCalcParam *param, bool editEnabled);

    HLSetpointLevelConfigWidget *level() const { return m_level; }

private:
    HLSetpointLevelConfigWidget *m_level;
};

#endif // HLPROCCHMODULESETPOINTCONFIGWIDGET_H
