#include "hl/proc/hlprocchmodulesetpoint.h"

#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/proc/hlprocchmodulesetpointconfig.h"
#include "hl/config/setpoints/hlconfigsetpointcondition.h"
#include "hl/config/setpoints/hldatasetpointconditioncheck.h"
#include "hl/config/values/hlconfigtimeoptionallen.h"

HLDataSetpointState::HLDataSetpointState(const HLConfigSetpointCondition *condition)
{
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

HLProcChModuleSetpointChannelInst::HLProcChModuleSetpointChannelInst(const HLProcChModuleSetpointConfig *config,
                                                                     HLConfigChannel *channel, QObject *parent)
    : HLProcChModuleChInstance(config, parent)
{
    const HLProcChModuleSetpointChannelConfig *settings = config->channelsConfig()->setpointConfig(channel);
    for (HLConfigProcChModuleCalcParam *p : config->enabledCalcParams()) {
        const auto *sp = qobject_cast<const HLProcChModuleSetpointConfigParam *>(p);
        const HLProcChModuleSetpointChannelParamConfig *entry =
            sp && settings ? settings->paramEntry(sp->instanceNum()) : nullptr;
        m_states.push_back(std::make_unique<HLDataSetpointState>(entry ? entry->condition() : nullptr));
    }
    m_changed.assign(m_states.size(), 0);
}

HLProcChModuleSetpointChannelInst::~HLProcChModuleSetpointChannelInst() = default;

void HLProcChModuleSetpointChannelInst::send(HLRelTime t, bool anyChange)
{
    HLChannelDataConstList list;
    list.reserve(int(m_states.size()));
    for (std::size_t i = 0; i < m_states.size(); ++i)
        list.append(HLChannelDataConstPtr(
            new HLChannelEventData(t, m_states[i]->confirmed(), anyChange && m_changed[i] != 0)));
    emit chDataReceived(list);
}

void HLProcChModuleSetpointChannelInst::processData(const HLMapIndex &, const HLChannelDataConstPtr &block)
{
    if (!block || &block->dataType() != &HLChannelDataTypes::analog() || m_states.empty())
        return;
    const auto *a = static_cast<const HLChannelAnalogData *>(block.data());
    const QVector<double> &samples = a->samples();
    const qint64 t0 = a->firstTime().fractCnt();
    const qint64 dt = a->dt().fractCnt();
    const std::size_t n = m_states.size();
    bool sent = false;
    for (int k = 0; k < samples.size(); ++k) {
        const HLRelTime t(t0 + k * dt);
        const double x = samples[k];
        bool any = false;
        for (std::size_t i = 0; i < n; ++i) {
            const bool c = m_states[i]->update(t, x);
            m_changed[i] = c;
            any |= c;
        }
        if (any) {
            send(t, true);
            sent = true;
        }
    }
    if (!sent)
        send(a->lastTime(), false);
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
