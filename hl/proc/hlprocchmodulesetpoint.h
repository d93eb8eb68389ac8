#ifndef HLPROCCHMODULESETPOINT_H
#define HLPROCCHMODULESETPOINT_H

#include "hl/core/hlreltime.h"
#include "hl/exec/engine/hlprocchmodule.h"

#include <memory>
#include <vector>

class HLChannelEventList;
class HLConfigSetpointCondition;
class HLDataSetpointConditionCheck;
class HLProcChModuleSetpointConfig;

// The alarm state of one setpoint for one channel: the raw state follows the condition sample by sample (with
// hysteresis); the confirmed state follows the raw state once the change has lasted its delay.
class HLDataSetpointState
{
public:
    // condition null: a disabled condition. Read once.
    explicit HLDataSetpointState(const HLConfigSetpointCondition *condition);
    ~HLDataSetpointState();

    // Evaluates the sample x at time t; true when the confirmed state changed.
    bool update(HLRelTime t, double x);
    // Evaluates values[from], values[from + 1], ... (sample k at time t0 + k·dt, dt > 0) up to the first sample
    // that changes the confirmed state and returns its index, or count when no sample does: the same states
    // as update on each of those samples in turn.
    int advance(const double *values, int from, int count, qint64 t0, qint64 dt);
    bool confirmed() const { return m_confirmed; }
    bool raw() const { return m_raw; }

private:
    bool m_confirmed = false;
    bool m_raw = false;
    HLRelTime m_switchTime;
    HLRelTime m_activationDelay;
    HLRelTime m_deactivationDelay;
    std::unique_ptr<HLDataSetpointConditionCheck> m_check;
};

// The alarm events of one analog channel: output i is the i-th enabled setpoint. Each sample that changes a
// confirmed state sends one event per setpoint (change flag set on those that changed); a block without a
// change sends one keep-alive per setpoint at its last sample time. Other data types send nothing.
class HLProcChModuleSetpointChannelInst : public HLProcChModuleChInstance
{
    Q_OBJECT
public:
    HLProcChModuleSetpointChannelInst(const HLProcChModuleSetpointConfig *config, HLConfigChannel *channel,
                                      QObject *parent = nullptr);
    ~HLProcChModuleSetpointChannelInst() override;

    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override;

    int stateCount() const { return int(m_states.size()); }

private:
    // Sample by sample, for blocks whose samples do not advance in time.
    void processSamples(const HLChannelAnalogData &block);
    // Sends the list filled in m_out.
    void send();

    std::vector<std::unique_ptr<HLDataSetpointState>> m_states;
    // Per setpoint: its confirmed state as last sent.
    std::vector<char> m_state;
    // The changes of one block: sample index << 32 | setpoint.
    std::vector<quint64> m_changes;
    // The lists sent: one event per setpoint, the last list moved on to the next time.
    std::unique_ptr<HLChannelEventList> m_out;
};

// The run-time setpoint module: one instance per input channel.
class HLProcChModuleSetpoint final : public HLProcChModuleInstPerCh
{
    Q_OBJECT
public:
    explicit HLProcChModuleSetpoint(HLConfigProcChModule *config);
    ~HLProcChModuleSetpoint() override;

    HLProcChModuleChInstance *createChannelInstance(HLConfigProcChModule *config, int input, HLConfigChannel *channel,
                                                    const QList<HLConfigChannel *> &outputs) override;
};

#endif // HLPROCCHMODULESETPOINT_H
