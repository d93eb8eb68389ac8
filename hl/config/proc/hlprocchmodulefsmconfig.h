#ifndef HLPROCCHMODULEFSMCONFIG_H
#define HLPROCCHMODULEFSMCONFIG_H

#include "hl/config/events/hlconfigeventsselector.h"
#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/config/proc/hlconfigprocchmodule.h"

#include <QPointer>

class HLConfigEventDescr;
class HLConfigTextValue;
class HLConfigTimeOptionalLen;
class HLProcChModuleFSMConfig;
class HLProcChModuleFSMStateConfig;

// A reference from a state (or a transition) to a state of the same module, by the state's number. Stays bound
// to the state with that number while the module holds one. Stored as {"InstanceNum": n}, -1 for none.
class HLProcChModuleFSMStateRefConfig : public HLConfigObject
{
    Q_OBJECT
public:
    HLProcChModuleFSMStateRefConfig(HLProcChModuleFSMConfig *module, QObject *parent);
    ~HLProcChModuleFSMStateRefConfig() override;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

    // Null while no state of the module has the number.
    HLProcChModuleFSMStateConfig *state() const { return m_state; }
    int stateNum() const { return m_num; }
    void setState(HLProcChModuleFSMStateConfig *state);

signals:
    void statePtrUpdated(HLProcChModuleFSMStateConfig *state);

public slots:
    void onParamAppend(HLConfigProcChModuleCalcParam *param);
    void onParamRemoved(HLConfigProcChModuleCalcParam *param);

private:
    void bind(HLProcChModuleFSMStateConfig *state);

    HLProcChModuleFSMConfig *m_module;
    int m_num = -1;
    QPointer<HLProcChModuleFSMStateConfig> m_state;
};

// The event channel of one state: on while the machine is in the state. Its key part is the state's number,
// so the channel keeps its identity when the state is renamed.
class HLProcChModuleFSMStateEventChannelConfig : public HLConfigProcChannel
{
    Q_OBJECT
public:
    explicit HLProcChModuleFSMStateEventChannelConfig(HLProcChModuleFSMStateConfig *state);
    ~HLProcChModuleFSMStateEventChannelConfig() override;

    QList<HLConfigChannel *> inputChannels() const override { return {}; }
    // The state's custom name as stored (empty when it has none).
    QString inputsDisplayText() const override;
    QString inputsFullName() const override;
    // The state's number.
    QString inputsIdText() const override;

    void loadConfig(const QJsonObject &json, AcqError &err) override;

    HLProcChModuleFSMStateConfig *state() const;
    HLConfigEventDescr *eventDescr() const { return m_eventDescr; }
    // A key made before the module had its id follows the id; a stored key stays.
    void renewGeneratedKey();

private:
    HLConfigEventDescr *m_eventDescr;
    bool m_keyLoaded = false;
    // Kept for the key of a channel that outlives its state.
    int m_num;
};

// Where one transition leads.
class HLProcChModuleFSMTransitionConfig : public HLConfigObject
{
    Q_OBJECT
public:
    HLProcChModuleFSMTransitionConfig(HLProcChModuleFSMStateConfig *state, QObject *parent);
    ~HLProcChModuleFSMTransitionConfig() override;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

    HLProcChModuleFSMStateConfig *ownerState() const { return m_state; }
    HLProcChModuleFSMStateRefConfig *targetState() const { return m_target; }

private:
    HLProcChModuleFSMStateConfig *m_state;
    HLProcChModuleFSMStateRefConfig *m_target;
};

// The settings of one transition event channel: "Transition" beside "CustomName".
class HLProcChModuleFSMEventTransitionConfig : public HLConfigChannelMapped
{
    Q_OBJECT
public:
    HLProcChModuleFSMEventTransitionConfig(const HLConfigChannelMappedPtr &ptr, HLProcChModuleFSMStateConfig *state,
                                           QObject *parent);
    ~HLProcChModuleFSMEventTransitionConfig() override;

    void loadMappedConfig(const QJsonObject &json, AcqError &err) override;
    void saveMappedConfig(QJsonObject &json) override;

    HLProcChModuleFSMTransitionConfig *transition() const { return m_transition; }

private:
    HLProcChModuleFSMTransitionConfig *m_transition;
};

// The event channels that lead out of a state: any enabled input event channel of the configuration except
// the module's own outputs.
class HLProcChModuleFSMEventsTransitionSelectionConfig : public HLConfigEventsSelector
{
    Q_OBJECT
public:
    explicit HLProcChModuleFSMEventsTransitionSelectionConfig(HLProcChModuleFSMStateConfig *state);
    ~HLProcChModuleFSMEventsTransitionSelectionConfig() override;

    HLConfigChannelMapped *createMapped(const HLConfigChannelMappedPtr &ptr, int index) override;

    HLProcChModuleFSMStateConfig *ownerState() const { return m_state; }

private:
    HLProcChModuleFSMStateConfig *m_state;
};

// One state of a state machine: its name, its number (the identity other states refer to), its event channel,
// its transitions, an optional minimum and maximum time and the state entered when the maximum has passed.
class HLProcChModuleFSMStateConfig : public HLConfigProcChModuleCalcParam
{
    Q_OBJECT
public:
    // Numbered and named as the next state of module; not added to it.
    explicit HLProcChModuleFSMStateConfig(HLProcChModuleFSMConfig *module);
    ~HLProcChModuleFSMStateConfig() override;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;
    const HLConfigProcChModuleCalcParamPlugin *plugin() const override;
    // "fsm_state" and the number.
    QString key() const override;
    QString displayText() const override;
    // The custom name, or "<State n>" when it is empty.
    QString displayName() const override;

    HLProcChModuleFSMConfig *fsm() const { return m_fsm; }
    int number() const { return m_num; }
    HLConfigTextValue *customName() const { return m_name; }
    HLProcChModuleFSMStateEventChannelConfig *outChannel() const { return m_channel; }
    HLProcChModuleFSMEventsTransitionSelectionConfig *transitions() const { return m_transitions; }
    HLConfigTimeOptionalLen *minTime() const { return m_minTime; }
    HLConfigTimeOptionalLen *maxTime() const { return m_maxTime; }
    HLProcChModuleFSMStateRefConfig *timeoutState() const { return m_timeoutState; }

private:
    HLProcChModuleFSMConfig *m_fsm;
    HLConfigTextValue *m_name;
    int m_num;
    QPointer<HLProcChModuleFSMStateEventChannelConfig> m_channel;
    HLProcChModuleFSMEventsTransitionSelectionConfig *m_transitions;
    HLConfigTimeOptionalLen *m_minTime;
    HLConfigTimeOptionalLen *m_maxTime;
    HLProcChModuleFSMStateRefConfig *m_timeoutState;
};

// "proc_state_machine": a list of states, each with its own output event channel in state order; the first
// state is where the machine starts. No module input: its inputs are the transition events of its states.
class HLProcChModuleFSMConfig : public HLConfigProcChModule
{
    Q_OBJECT
public:
    // A new module holds "Default State" (number 0) and "State 2" (number 1).
    HLProcChModuleFSMConfig(HLConfig *root, const HLProcChModulePlugin &plugin);
    ~HLProcChModuleFSMConfig() override;

    QList<const HLConfigProcChModuleCalcParamPlugin *> calcParamPlugins() const override;
    void loadNamedConfig(const QJsonObject &json, AcqError &err) override;
    void registerInstance(AcqError &err) override;
    void loadInput(const QJsonObject &json, AcqError &err) override;
    void saveInput(QJsonObject &json) override;
    void onParamAppend(int pos, HLConfigProcChModuleCalcParam *param) override;
    void onParamRemove(HLConfigProcChModuleCalcParam *param) override;

    QList<HLProcChModuleFSMStateConfig *> states() const;
    // The greatest number of the states plus 1; 0 without states.
    int nextStateNum() const;
    // The default name of the state about to be added.
    QString newStateName() const;
    HLProcChModuleFSMStateConfig *stateByNum(int num) const;
    int stateIndexByNum(int num) const;
    // The kind of the states ("fsm_state").
    static const HLConfigProcChModuleCalcParamPlugin &statePlugin();

private:
    // The output channels of the states made with the module exist before the module has its id.
    void renewGeneratedKeys();
};

#endif // HLPROCCHMODULEFSMCONFIG_H
