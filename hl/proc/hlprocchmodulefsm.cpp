#include "hl/proc/hlprocchmodulefsm.h"

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/events/hlconfigeventdescr.h"
#include "hl/config/proc/hlprocchmodulefsmconfig.h"
#include "hl/config/values/hlconfigtextvalue.h"
#include "hl/config/values/hlconfigtimeoptionallen.h"
#include "hl/exec/engine/hlexecscheme.h"
#include "hl/proc/hlproclog.h"

#include <QTimer>

#include <algorithm>
#include <limits>
#include <typeinfo>

namespace {
constexpr HLRelTime oneTick(1);
// The step of the update timer, whatever time really passed.
constexpr HLRelTime updateStep(20 * HLRelTime::fractInMs);
// The shortest maximum time that gets an update timer (21 ms).
constexpr HLRelTime updateTimerMinLen(21 * HLRelTime::fractInMs);
} // namespace

HLProcChModuleFSMEventsSource::HLProcChModuleFSMEventsSource(int channelCount, QObject *parent)
    : HLChannelsDataSource(channelCount, parent)
    , m_list(channelCount)
{}

HLProcChModuleFSMEventsSource::~HLProcChModuleFSMEventsSource() = default;

void HLProcChModuleFSMEventsSource::emitBlocks(HLRelTime time, int stateIdx)
{
    // The last blocks at the new time; on a change, the left state's channel goes off and the entered one's on,
    // both with the change mark. A copy is sent: it keeps the sent list and its blocks intact when a consumer
    // calls back in here.
    m_list.begin(time);
    if (stateIdx != m_prev) {
        if (m_prev >= 0 && m_prev < m_list.count())
            m_list.set(m_prev, false, true);
        if (stateIdx >= 0 && stateIdx < m_list.count())
            m_list.set(stateIdx, true, true);
    }
    m_prev = stateIdx;
    m_last = time;
    const HLChannelDataConstList list = m_list.list();
    emit chDataReceived(list);
}

void HLProcChModuleFSMEventsSource::setState(HLRelTime time, int stateIdx)
{
    emitBlocks(time, stateIdx);
}

void HLProcChModuleFSMEventsSource::updateEvents(HLRelTime time)
{
    // Output time never goes back: a state whose inputs lag behind its entry reports earlier times.
    if (m_last.isValid() && time < m_last)
        return;
    emitBlocks(time, m_prev);
}

HLProcChModuleFSMState::HLProcChModuleFSMState(HLProcChModuleFSM *module, HLProcChModuleFSMConfig *config,
                                               HLProcChModuleFSMStateConfig *state)
    : QObject(module)
    , m_name(state->displayName())
    , m_minTime(state->minTime()->timeLen())
    , m_maxTime(state->maxTime()->timeLen())
{
    if (state->maxTime()->isEnabled())
        m_timeoutState = config->stateIndexByNum(state->timeoutState()->stateNum());

    for (HLConfigChannelMapped *mapped : state->transitions()->configs()) {
        auto *settings = qobject_cast<HLProcChModuleFSMEventTransitionConfig *>(mapped);
        HLConfigChannel *ch = mapped->channel();
        HLConfigChannelDataDescr *descr = ch ? ch->dataDescr() : nullptr;
        HLConfigEventDescr *event = descr ? descr->eventDescr() : nullptr;
        HLProcChModuleFSMStateConfig *target = settings ? settings->transition()->targetState()->state() : nullptr;
        if (!event || !target)
            continue;
        Transition t;
        t.priority = event->severity();
        t.target = config->stateIndexByNum(target->number());
        t.channelKey = ch->configKey();
        m_transitions.push_back(t);
    }

    if (m_transitions.empty() && m_timeoutState >= 0) {
        m_timeoutTimer = new QTimer(this);
        m_timeoutTimer->setSingleShot(true);
        connect(m_timeoutTimer, &QTimer::timeout, this, &HLProcChModuleFSMState::onTimerTimeout);
        if (m_maxTime >= updateTimerMinLen) {
            m_updateTimer = new QTimer(this);
            m_updateTimer->setInterval(int(updateStep.fractCnt() / HLRelTime::fractInMs));
            connect(m_updateTimer, &QTimer::timeout, this, &HLProcChModuleFSMState::onTimerUpdate);
        }
    }
}

HLProcChModuleFSMState::~HLProcChModuleFSMState() = default;

void HLProcChModuleFSMState::processData(const HLMapIndex &key, const HLChannelDataConstPtr &block)
{
    const int i = key.index();
    // The event block class is final: comparing the exact type is enough, and far cheaper than a dynamic_cast.
    if (!block || typeid(*block) != typeid(HLChannelEventData) || i < 0 || i >= int(m_transitions.size()))
        return;
    const auto *event = static_cast<const HLChannelEventData *>(block.data());
    const HLRelTime t = event->lastTime();
    Transition &input = m_transitions[std::size_t(i)];
    const HLRelTime before = input.inputTime;
    input.inputTime = t;
    if (event->changed()) {
        if (!m_active && m_queue.size() - m_queueHead >= size_t(maxQueuedEvents)) {
            if (!m_dropWarned)
                qCWarning(lcHlProc, "state machine state %s: more than %d input changes wait, later ones dropped",
                          qUtf8Printable(m_name), maxQueuedEvents);
            m_dropWarned = true;
        } else {
            // Blocks normally come in time order: search from the end; equal times keep their arrival order.
            auto pos = m_queue.end();
            const auto head = m_queue.begin() + std::ptrdiff_t(m_queueHead);
            while (pos != head && std::prev(pos)->time > t)
                --pos;
            m_queue.insert(pos, QueuedEvent{i, event->state(), t});
        }
    }
    // The input time is the least over the transitions: a full pass only when this input may have held it.
    if (t < m_inputTime) {
        m_inputTime = t;
    } else if (before == m_inputTime && t != before) {
        HLRelTime least = t;
        for (const Transition &tr : m_transitions)
            least = std::min(least, tr.inputTime);
        m_inputTime = least;
    }
    advance();
}

void HLProcChModuleFSMState::activate(HLRelTime t)
{
    m_active = true;
    if (m_timeoutState >= 0) {
        m_timeoutTime = t + m_maxTime;
        m_timeoutLeftMs = m_maxTime.fractCnt() / HLRelTime::fractInMs;
        armTimeout();
    }
    if (m_transitions.empty()) {
        m_curTime = t;
        if (m_updateTimer)
            m_updateTimer->start();
        return;
    }
    m_holdEnd = t + (m_minTime >= oneTick ? m_minTime : oneTick);
    advance();
}

HLProcChModuleFSMState::QueuedEvent HLProcChModuleFSMState::takeQueueFront()
{
    const QueuedEvent e = m_queue[m_queueHead++];
    // The storage is reused: emptied, it starts again at the front; taken events are dropped once they are at
    // least half of it.
    if (m_queueHead == m_queue.size()) {
        m_queue.clear();
        m_queueHead = 0;
    } else if (m_queueHead >= 64 && 2 * m_queueHead >= m_queue.size()) {
        m_queue.erase(m_queue.begin(), m_queue.begin() + std::ptrdiff_t(m_queueHead));
        m_queueHead = 0;
    }
    return e;
}

void HLProcChModuleFSMState::applyEvent(const QueuedEvent &e)
{
    Transition &tr = m_transitions[std::size_t(e.index)];
    if (tr.active != e.state)
        m_activeCount += e.state ? 1 : -1;
    tr.active = e.state;
    if (e.state) {
        if (tr.priority > m_activePriority) {
            m_activePriority = tr.priority;
            m_activeTransition = e.index;
        }
    } else if (e.index == m_activeTransition) {
        // With no event on, the search would find none.
        if (m_activeCount == 0) {
            m_activeTransition = -1;
            m_activePriority = -1;
            return;
        }
        int best = -1;
        int bestPriority = -1;
        const Transition *all = m_transitions.data();
        for (int k = 0; k < int(m_transitions.size()); ++k) {
            if (all[k].active && all[k].priority > bestPriority) {
                best = k;
                bestPriority = all[k].priority;
            }
        }
        m_activeTransition = best;
        m_activePriority = bestPriority;
    }
}

void HLProcChModuleFSMState::applyEventsUntil(HLRelTime limit)
{
    const HLRelTime t = std::min(limit, m_inputTime);
    while (!queueEmpty() && queueFront().time <= t) {
        const QueuedEvent e = takeQueueFront();
        applyEvent(e);
    }
    m_curTime = t;
}

void HLProcChModuleFSMState::takeTransitionUntil(HLRelTime limit)
{
    const HLRelTime t = std::min(limit, m_inputTime);
    if (m_activeTransition < 0) {
        while (!queueEmpty() && queueFront().time <= t) {
            const QueuedEvent e = takeQueueFront();
            applyEvent(e);
            if (m_activeTransition < 0)
                continue;
            // Simultaneous changes are applied together before the decision.
            while (!queueEmpty() && queueFront().time == e.time) {
                const QueuedEvent same = takeQueueFront();
                applyEvent(same);
            }
            m_curTime = e.time;
            if (m_activeTransition >= 0)
                break;
        }
    }
    if (m_activeTransition < 0) {
        m_curTime = t;
        return;
    }
    leave(m_curTime, m_transitions[std::size_t(m_activeTransition)].target);
}

void HLProcChModuleFSMState::advance()
{
    if (!m_active || m_inputTime <= m_curTime)
        return;
    bool holding = false;
    if (m_curTime < m_holdEnd) {
        // During the minimum time, changes only decide which transition is active.
        applyEventsUntil(m_holdEnd);
        holding = m_curTime < m_holdEnd;
    }
    if (!holding) {
        if (m_timeoutState < 0) {
            takeTransitionUntil(m_inputTime);
        } else {
            if (m_curTime < m_timeoutTime)
                takeTransitionUntil(m_timeoutTime);
            if (m_active && m_curTime >= m_timeoutTime)
                leave(m_curTime, m_timeoutState);
        }
    }
    if (m_active)
        emit updateTimeRequest(m_curTime);
}

void HLProcChModuleFSMState::leave(HLRelTime t, int target)
{
    m_active = false;
    if (m_updateTimer)
        m_updateTimer->stop();
    if (m_timeoutTimer)
        m_timeoutTimer->stop();
    emit changeStateRequest(t, target);
}

void HLProcChModuleFSMState::updateTime(HLRelTime t)
{
    if (!m_active && !m_transitions.empty())
        applyEventsUntil(t);
}

void HLProcChModuleFSMState::armTimeout()
{
    if (!m_timeoutTimer)
        return;
    // A timer waits at most INT_MAX ms (24.8 days): a longer time is waited for in steps.
    const qint64 step = std::min<qint64>(m_timeoutLeftMs, std::numeric_limits<int>::max());
    m_timeoutLeftMs -= step;
    m_timeoutTimer->start(int(step));
}

void HLProcChModuleFSMState::onTimerTimeout()
{
    if (!m_active)
        return;
    if (m_timeoutLeftMs > 0) {
        armTimeout();
        return;
    }
    // The change carries the exact timeout time, whatever the timer's real delay.
    m_curTime = m_timeoutTime;
    leave(m_timeoutTime, m_timeoutState);
}

void HLProcChModuleFSMState::onTimerUpdate()
{
    if (!m_active)
        return;
    HLRelTime next = m_curTime + updateStep;
    // Progress stays below the timeout, so that the change at the timeout is never older than a keep-alive.
    if (m_timeoutState >= 0 && next >= m_timeoutTime)
        next = m_timeoutTime - oneTick;
    if (next <= m_curTime)
        return;
    m_curTime = next;
    emit updateTimeRequest(m_curTime);
}

HLProcChModuleFSM::HLProcChModuleFSM(HLConfigProcChModule *config)
    : m_name(config ? config->customName() : QString())
{
    auto *fsm = qobject_cast<HLProcChModuleFSMConfig *>(config);
    const QList<HLProcChModuleFSMStateConfig *> stateConfigs =
        fsm ? fsm->states() : QList<HLProcChModuleFSMStateConfig *>();
    m_source = new HLProcChModuleFSMEventsSource(stateConfigs.size(), this);
    for (HLProcChModuleFSMStateConfig *stateConfig : stateConfigs) {
        auto *state = new HLProcChModuleFSMState(this, fsm, stateConfig);
        m_states.append(state);
        connect(state, &HLProcChModuleFSMState::changeStateRequest, this, &HLProcChModuleFSM::setState);
        connect(state, &HLProcChModuleFSMState::updateTimeRequest, this, &HLProcChModuleFSM::updateTime);
        connect(this, &HLProcChModuleFSM::timeUpdated, state, &HLProcChModuleFSMState::updateTime);
    }
    connect(this, &HLProcChModuleFSM::started, this, &HLProcChModuleFSM::startExec, Qt::QueuedConnection);
}

HLProcChModuleFSM::~HLProcChModuleFSM() = default;

HLChannelsDataSource *HLProcChModuleFSM::outputSource(HLConfigProcChModule *config, HLConfigChannel *channel,
                                                      int &sourceChannel)
{
    // Each state's channel is added and removed with it: its position is the state's index.
    const int idx = config ? config->channelsSource()->channels().indexOf(channel) : -1;
    if (idx < 0 || idx >= m_source->channelCount())
        return nullptr;
    sourceChannel = idx;
    return m_source;
}

void HLProcChModuleFSM::connectInputs(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLExecScheme *scheme,
                                      HLConfigProcChModule *)
{
    for (HLProcChModuleFSMState *state : qAsConst(m_states)) {
        const std::vector<HLProcChModuleFSMState::Transition> &transitions = state->transitions();
        for (int i = 0; i < int(transitions.size()); ++i) {
            // Without a source the transition's input stays at 0: the state is never left once entered.
            if (!scheme->connectChannelConsumer(ctx, transitions.at(i).channelKey, HLMapIndex(i, 0, 0), state))
                qCWarning(lcHlProc, "state machine %s, state %s: transition channel %s has no source",
                          qUtf8Printable(m_name), qUtf8Printable(state->name()),
                          qUtf8Printable(transitions.at(i).channelKey));
        }
        state->setCurrentTime(HLRelTime(-1));
    }
}

void HLProcChModuleFSM::start(HLExecSessionInfo *)
{
    emit started();
}

void HLProcChModuleFSM::startExec()
{
    if (m_states.isEmpty()) {
        qCWarning(lcHlProc, "state machine %s has no states: it reports nothing", qUtf8Printable(m_name));
        return;
    }
    setState(HLRelTime(0), 0);
}

void HLProcChModuleFSM::updateTime(HLRelTime time)
{
    if (m_source->lastTime().isValid() && time < m_source->lastTime())
        return;
    m_source->updateEvents(time);
    emit timeUpdated(time);
}

void HLProcChModuleFSM::setState(HLRelTime time, int stateIdx)
{
    m_pending.push_back(Change{time, stateIdx});
    if (m_changing)
        return;
    m_changing = true;
    while (!m_pending.empty()) {
        const Change c = m_pending.front();
        m_pending.pop_front();
        if (c.state < 0 || c.state >= m_states.size())
            continue;
        m_source->setState(c.time, c.state);
        m_states.at(c.state)->activate(c.time);
    }
    m_changing = false;
}
