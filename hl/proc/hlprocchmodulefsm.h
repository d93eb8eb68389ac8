#ifndef HLPROCCHMODULEFSM_H
#define HLPROCCHMODULEFSM_H

#include "hl/exec/blocks/hlchanneleventlist.h"
#include "hl/exec/blocks/hlchannelsdatasource.h"
#include "hl/exec/engine/hlexecschemeobject.h"
#include "hl/exec/engine/hlprocchmodule.h"

#include <QList>
#include <QString>

#include <deque>
#include <vector>

class HLProcChModuleFSM;
class HLProcChModuleFSMConfig;
class HLProcChModuleFSMStateConfig;
class QTimer;

// One event channel per state: entering a state gives one block per channel at that time, the entered state's
// on and the left state's off with the change mark, the others off without it.
class HLProcChModuleFSMEventsSource : public HLChannelsDataSource
{
    Q_OBJECT
public:
    explicit HLProcChModuleFSMEventsSource(int channelCount, QObject *parent = nullptr);
    ~HLProcChModuleFSMEventsSource() override;

    int stateIndex() const { return m_prev; }
    // Time of the last blocks emitted; invalid before the first.
    HLRelTime lastTime() const { return m_last; }

public slots:
    void setState(HLRelTime time, int stateIdx);
    // The current state of every channel at time, no change marks (skipped when earlier than the last blocks).
    void updateEvents(HLRelTime time);

private:
    void emitBlocks(HLRelTime time, int stateIdx);

    int m_prev = -1;
    HLRelTime m_last = HLRelTime::invalid();
    HLChannelEventList m_list;
};

// One state at run time: a consumer of the event channels of its transitions. It runs in data time: with
// transitions it goes only as far as its inputs have delivered; without, its timers move it on.
class HLProcChModuleFSMState : public QObject, public HLChannelDataConsumer
{
    Q_OBJECT
public:
    struct Transition
    {
        bool active = false;
        int priority = 0;
        int target = -1;
        QString channelKey;
        HLRelTime inputTime;
    };
    // 16 bytes: every state of a machine queues every change of its inputs.
    struct QueuedEvent
    {
        int index;
        bool state;
        HLRelTime time;
    };

    // Changes an inactive state holds at most; later ones are dropped (one warning per run).
    static constexpr int maxQueuedEvents = 100000;

    HLProcChModuleFSMState(HLProcChModuleFSM *module, HLProcChModuleFSMConfig *config,
                           HLProcChModuleFSMStateConfig *state);
    ~HLProcChModuleFSMState() override;

    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override;

    // Enters the state at t.
    void activate(HLRelTime t);
    void setCurrentTime(HLRelTime t) { m_curTime = t; }

    bool isActive() const { return m_active; }
    HLRelTime currentTime() const { return m_curTime; }
    const std::vector<Transition> &transitions() const { return m_transitions; }
    QString name() const { return m_name; }

signals:
    void changeStateRequest(HLRelTime time, int stateIdx);
    void updateTimeRequest(HLRelTime time);

public slots:
    // The machine's time moved on: an inactive state applies its inputs' changes up to t.
    void updateTime(HLRelTime t);

private slots:
    void onTimerTimeout();
    void onTimerUpdate();

private:
    bool queueEmpty() const { return m_queueHead == m_queue.size(); }
    const QueuedEvent &queueFront() const { return m_queue[m_queueHead]; }
    QueuedEvent takeQueueFront();
    void applyEvent(const QueuedEvent &e);
    void applyEventsUntil(HLRelTime limit);
    void takeTransitionUntil(HLRelTime limit);
    void advance();
    void leave(HLRelTime t, int target);
    // Starts the timeout timer for what is left of the maximum time, INT_MAX ms at most.
    void armTimeout();

    QString m_name;
    bool m_active = false;
    HLRelTime m_curTime;
    HLRelTime m_inputTime;
    HLRelTime m_holdEnd;
    HLRelTime m_timeoutTime;
    int m_activeTransition = -1;
    int m_activePriority = -1;
    // Transitions whose event is on.
    int m_activeCount = 0;
    // Queued events from m_queueHead on, in time order.
    std::vector<QueuedEvent> m_queue;
    std::size_t m_queueHead = 0;
    // A std::vector: its elements are reached without touching a header of their own.
    std::vector<Transition> m_transitions;
    HLRelTime m_minTime;
    HLRelTime m_maxTime;
    int m_timeoutState = -1;
    QTimer *m_timeoutTimer = nullptr;
    // Of the maximum time, what the timer waits for after its current wait, in ms.
    qint64 m_timeoutLeftMs = 0;
    QTimer *m_updateTimer = nullptr;
    bool m_dropWarned = false;
};

// The run time of a state machine module: one object for the whole module, started by the scheme; its states
// consume their transitions' event channels and it reports one event channel per state.
class HLProcChModuleFSM : public HLProcChModule, public HLExecSchemeObject
{
    Q_OBJECT
public:
    explicit HLProcChModuleFSM(HLConfigProcChModule *config);
    ~HLProcChModuleFSM() override;

    HLExecSchemeObject *schemeObject() override { return this; }
    HLChannelsDataSource *outputSource(HLConfigProcChModule *config, HLConfigChannel *channel,
                                       int &sourceChannel) override;
    void connectInputs(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLExecScheme *scheme,
                       HLConfigProcChModule *config) override;
    void processData(const HLMapIndex &, const HLChannelDataConstPtr &) override {}

    void start(HLExecSessionInfo *sessionInfo) override;
    bool isFinished() const override { return true; }

    HLProcChModuleFSMEventsSource *eventsSource() const { return m_source; }
    const QList<HLProcChModuleFSMState *> &states() const { return m_states; }

signals:
    void timeUpdated(HLRelTime time);
    void started();

public slots:
    void startExec();
    void updateTime(HLRelTime time);
    // A change requested while another is handled runs after that one returns, so that a chain of changes
    // never nests calls.
    void setState(HLRelTime time, int stateIdx);

private:
    struct Change
    {
        HLRelTime time;
        int state;
    };

    QString m_name;
    HLProcChModuleFSMEventsSource *m_source;
    QList<HLProcChModuleFSMState *> m_states;
    std::deque<Change> m_pending;
    bool m_changing = false;
};

#endif // HLPROCCHMODULEFSM_H
