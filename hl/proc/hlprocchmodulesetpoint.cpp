/*
 * Turns blocks of analog samples into on/off events for a list of setpoints. A channel instance
 * holds one HLDataSetpointState per enabled setpoint; processData runs each state over the whole
 * block with advance, gathers the confirmed changes and replays them in sample order into one
 * reused event list, which send() emits. The states live on from block to block, so a delay may
 * start in one block and run out in a later one. Blocks whose step is not positive go through
 * update sample by sample instead, so the switching rules of update and advance have to stay the
 * same.
 */
#include "hl/proc/hlprocchmodulesetpoint.h"

#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/proc/hlprocchmodulesetpointconfig.h"
#include "hl/config/setpoints/hlconfigsetpointcondition.h"
#include "hl/config/setpoints/hldatasetpointconditioncheck.h"
#include "hl/config/values/hlconfigtimeoptionallen.h"
#include "hl/exec/blocks/hlchanneleventlist.h"

#include <algorithm>

HLDataSetpointState::HLDataSetpointState(const HLConfigSetpointCondition *condition)
{
    // m_check is non-null on each path out of here, so update and advance use it without a test.
    if (!condition) {
        m_check = std::make_unique<HLDataSetpointConditionCheckDisabled>();
        return;
    }
    m_activationDelay = condition->activateDelay()->timeLen();
    m_deactivationDelay = condition->deactivateDelay()->timeLen();
    m_check.reset(condition->type().createCheck(condition->lowerThreshold(), condition->upperThreshold(),
                                                condition->hyst()));
    if (!m_check)
        m_check = std::make_unique<HLDataSetpointConditionCheckDisabled>();
}

HLDataSetpointState::~HLDataSetpointState() = default;

// A raw change restarts the wait, and it is confirmed only if the raw state still differs at or
// after the switch time. With a delay of 30 and samples 10 apart, a raw state that turns on at 100
// is confirmed at 130; if it drops at 120, it equals the confirmed state again and nothing is
// reported.
bool HLDataSetpointState::update(HLRelTime t, double x)
{
    const bool r = m_check->check(x, m_raw);
    if (r != m_raw) {
        m_raw = r;
        m_switchTime = t + (r ? m_activationDelay : m_deactivationDelay);
    }
    if (r != m_confirmed && t >= m_switchTime) {
        m_confirmed = r;
        return true;
    }
    return false;
}

// Jumps from one raw change to the next instead of testing the delay at each sample. The samples
// after a returned index are not evaluated yet, so the caller has to go on from that index plus
// one.
int HLDataSetpointState::advance(const double *values, int from, int count, qint64 t0, qint64 dt)
{
    int k = from;
    while (k < count) {
        // The next sample whose raw state differs.
        const int c = k + m_check->firstChange(values + k, count - k, m_raw);
        if (m_raw != m_confirmed) {
            // A pending change: confirmed at the first sample at or after the switch time, unless the raw
            // state turns back first.
            const __int128 wait = __int128(m_switchTime.fractCnt()) - t0;
            // The switch time rounded up to a sample index, but not below k: with t0 100, dt 10
            // and switch time 125, wait is 25 and due is 3, the sample at 130. The 128-bit type
            // keeps the difference and k * dt from overflowing.
            __int128 due = k;
            if (wait > __int128(k) * dt)
                due = wait / dt + (wait % dt != 0 ? 1 : 0);
            // Strictly before c: at sample c the raw state is back at the confirmed one, so a
            // change due just there lapses, as it does in update.
            if (due < c) {
                m_confirmed = m_raw;
                return int(due);
            }
        }
        if (c >= count)
            return count;
        m_raw = !m_raw;
        const HLRelTime t(t0 + qint64(c) * dt);
        m_switchTime = t + (m_raw ? m_activationDelay : m_deactivationDelay);
        // With a zero delay the change is confirmed at the very sample that caused it.
        if (m_raw != m_confirmed && t >= m_switchTime) {
            m_confirmed = m_raw;
            return c;
        }
        k = c + 1;
    }
    return count;
}

HLProcChModuleSetpointChannelInst::HLProcChModuleSetpointChannelInst(const HLProcChModuleSetpointConfig *config,
                                                                     HLConfigChannel *channel, QObject *parent)
    : HLProcChModuleChInstance(config, parent)
{
    const HLProcChModuleSetpointChannelConfig *settings = config->channelsConfig()->setpointConfig(channel);
    for (HLConfigProcChModuleCalcParam *p : config->enabledCalcParams()) {
        const auto *sp = qobject_cast<const HLProcChModuleSetpointConfigParam *>(p);
        const HLProcChModuleSetpointChannelParamConfig *entry =
            sp && settings ? settings->paramEntry(sp->instanceNum()) : nullptr;
        // A setpoint without an entry still gets a state, a disabled one, so that index i means
        // the same setpoint in m_states, m_state and the event list.
        m_states.push_back(std::make_unique<HLDataSetpointState>(entry ? entry->condition() : nullptr));
    }
    m_state.assign(m_states.size(), 0);
    m_out = std::make_unique<HLChannelEventList>(int(m_states.size()));
}

HLProcChModuleSetpointChannelInst::~HLProcChModuleSetpointChannelInst() = default;

void HLProcChModuleSetpointChannelInst::send()
{
    // A copy: the blocks of a list being sent stay as they are, even when a consumer calls back in here.
    const HLChannelDataConstList list = m_out->list();
    emit chDataReceived(list);
}

void HLProcChModuleSetpointChannelInst::processSamples(const HLChannelAnalogData &block)
{
    const QVector<double> &samples = block.samples();
    const qint64 t0 = block.firstTime().fractCnt();
    const qint64 dt = block.dt().fractCnt();
    const std::size_t n = m_states.size();
    bool sent = false;
    for (int k = 0; k < samples.size(); ++k) {
        const HLRelTime t(t0 + k * dt);
        const double x = samples[k];
        bool any = false;
        for (std::size_t i = 0; i < n; ++i) {
            if (!m_states[i]->update(t, x))
                continue;
            if (!any)
                m_out->begin(t);
            any = true;
            m_state[i] = m_states[i]->confirmed();
            m_out->set(int(i), m_state[i] != 0, true);
        }
        if (any) {
            send();
            sent = true;
        }
    }
    if (!sent) {
        m_out->begin(block.lastTime());
        send();
    }
}

void HLProcChModuleSetpointChannelInst::processData(const HLMapIndex &, const HLChannelDataConstPtr &block)
{
    // The comparison with the analog type is what makes the static_cast below valid.
    if (!block || &block->dataType() != &HLChannelDataTypes::analog() || m_states.empty())
        return;
    const auto *a = static_cast<const HLChannelAnalogData *>(block.data());
    const qint64 t0 = a->firstTime().fractCnt();
    const qint64 dt = a->dt().fractCnt();
    if (dt <= 0) {
        processSamples(*a);
        return;
    }
    // Setpoint by setpoint over the whole block (the states do not depend on each other), then the changes
    // sent in sample order: the same lists as evaluating every setpoint at every sample.
    const double *values = a->samples().constData();
    const int count = a->samples().size();
    const std::size_t n = m_states.size();
    m_changes.clear();
    bool sorted = true;
    for (std::size_t i = 0; i < n; ++i) {
        HLDataSetpointState &state = *m_states[i];
        // Read before advance moves the state on: the replay below starts from this value and
        // flips it once per change.
        m_state[i] = state.confirmed();
        const std::size_t before = m_changes.size();
        for (int k = state.advance(values, 0, count, t0, dt); k < count; k = state.advance(values, k + 1, count, t0, dt))
            m_changes.push_back(quint64(k) << 32 | i);
        // The indexes of one setpoint rise by themselves, so a sort is needed only once a later
        // setpoint adds to earlier entries. Setpoint 0 changing at sample 7 and setpoint 1 at
        // sample 3 would otherwise be sent as 7, then 3.
        if (before > 0 && m_changes.size() > before)
            sorted = false;
    }
    if (m_changes.empty()) {
        m_out->begin(a->lastTime());
        send();
        return;
    }
    if (!sorted)
        std::sort(m_changes.begin(), m_changes.end());
    // One list per sample with changes: the last list with those setpoints switched.
    for (std::size_t e = 0; e < m_changes.size();) {
        const quint64 k = m_changes[e] >> 32;
        m_out->begin(HLRelTime(t0 + qint64(k) * dt));
        for (; e < m_changes.size() && m_changes[e] >> 32 == k; ++e) {
            const std::size_t i = std::size_t(m_changes[e] & 0xffffffffu);
            m_state[i] = !m_state[i];
            m_out->set(int(i), m_state[i] != 0, true);
        }
        send();
    }
}

HLProcChModuleSetpoint::HLProcChModuleSetpoint(HLConfigProcChModule *config)
{
    createChInstances(config);
}

HLProcChModuleSetpoint::~HLProcChModuleSetpoint() = default;

HLProcChModuleChInstance *HLProcChModuleSetpoint::createChannelInstance(HLConfigProcChModule *config, int,
                                                                        HLConfigChannel *channel,
                                                                        const QList<HLConfigChannel *> &)
{
    auto *setpoints = qobject_cast<HLProcChModuleSetpointConfig *>(config);
    return setpoints ? new HLProcChModuleSetpointChannelInst(setpoints, channel) : nullptr;
}
