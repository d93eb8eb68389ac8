#ifndef HLPROCCHMODULEEVENTCOUNTER_H
#define HLPROCCHMODULEEVENTCOUNTER_H

#include "hl/exec/engine/hlchanneldatablockqueue.h"
#include "hl/exec/engine/hlprocchmodule.h"
#include "hl/proc/hlchanneldatasampleiterator.h"

#include <array>
#include <memory>
#include <vector>

class HLProcChModuleEventCounterChannelConfig;
class HLProcChModuleEventCounterConfig;

// One counter: the events of the counted input (sub-input 0), merged in time order with the direction (1),
// reset (2) and count enable (3) inputs, sampled on the grid 0, dt, 2 dt, ... as far as every input has
// delivered data. A sample at time T holds the value after every event at or before T. An instance whose
// update interval is below one tick is refused: it has no inputs and sends nothing.
class HLProcChModuleEventCounterChInst : public HLProcChModuleChInstance
{
    Q_OBJECT
public:
    enum CountedKind { Events = 0, Discrete = 1, Counters = 2 };
    enum SubInput { Counted = 0, Direction = 1, Reset = 2, Enable = 3, SubInputCount = 4 };

    // settings null: the defaults (initial value 0, rise).
    HLProcChModuleEventCounterChInst(const HLProcChModuleEventCounterConfig *config,
                                     const HLProcChModuleEventCounterChannelConfig *settings, HLConfigChannel *channel,
                                     QObject *parent = nullptr);
    ~HLProcChModuleEventCounterChInst() override;

    // key.subIndex() is the sub-input of block.
    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override;

    bool isRefused() const { return m_refused; }
    // The channel of a sub-input the instance takes, or null.
    HLConfigChannel *inputChannel(int sub) const;
    double value() const { return m_value; }

private:
    struct Input
    {
        Input(int s, HLChannelDataSampleIterator::Mode mode, HLConfigChannel *ch)
            : sub(s)
            , scanner(mode)
            , channel(ch)
        {}
        int sub;
        HLChannelDataSampleIterator scanner;
        HLChannelDataBlockQueue queue;
        HLConfigChannel *channel;
    };

    Input *addInput(int sub, HLChannelDataSampleIterator::Mode mode, HLConfigChannel *ch);
    void buildInputs(const HLProcChModuleEventCounterChannelConfig *settings, HLConfigChannel *counted);
    // The earliest pending event time over the inputs and the mask (1 << sub) of the inputs with an event then.
    int nextEvents(HLRelTime &t) const;
    void count(const Input &counted);

    HLRelTime m_interval;
    double m_step = 1.0;
    double m_min = -1000.0;
    double m_max = 1000.0;
    double m_initValue = 0.0;
    bool m_countRise = true;
    bool m_countFall = false;
    double m_value = 0.0;
    bool m_dirUp = true;
    bool m_enabled = true;
    bool m_resetIsLevel = false;
    bool m_resetActive = false;
    CountedKind m_kind = Events;
    bool m_refused = false;
    HLRelTime m_position;
    HLRelTime m_nextOutTime;
    std::array<std::unique_ptr<Input>, SubInputCount> m_bySub;
    // The existing inputs: counted, direction, reset, enable.
    std::vector<Input *> m_inputs;
};

// The run-time event counter: one counter per input channel; routes blocks by input number and sub-input.
class HLProcChModuleEventCounterModule final : public HLProcChModuleInstPerCh
{
    Q_OBJECT
public:
    explicit HLProcChModuleEventCounterModule(HLConfigProcChModule *config);
    ~HLProcChModuleEventCounterModule() override;

    void connectInput(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLExecScheme *scheme,
                      HLConfigProcChModule *config, HLProcChModuleChInstance *instance, int input,
                      HLConfigChannel *channel) override;
    HLProcChModuleChInstance *createChannelInstance(HLConfigProcChModule *config, int input, HLConfigChannel *channel,
                                                    const QList<HLConfigChannel *> &outputs) override;
    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override;
};

#endif // HLPROCCHMODULEEVENTCOUNTER_H
