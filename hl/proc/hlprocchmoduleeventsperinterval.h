#ifndef HLPROCCHMODULEEVENTSPERINTERVAL_H
#define HLPROCCHMODULEEVENTSPERINTERVAL_H

#include "hl/exec/engine/hlchanneldatablockqueue.h"
#include "hl/exec/engine/hlprocchmodule.h"
#include "hl/proc/hlchanneldatasampleiterator.h"

#include <memory>

class HLProcChModuleEventsPerIntervalChannelConfig;
class HLProcChModuleEventsPerIntervalConfig;

// The weighted events of one input per interval: the sample at T = k * interval holds the events in
// (T - interval, T], up to the range's maximum, and is sent once the input has reached T; a gap gives zero
// samples. An instance whose interval is below one tick is refused: it sends nothing.
class HLProcChModuleEventsPerIntervalChInst : public HLProcChModuleChInstance
{
    Q_OBJECT
public:
    enum InputMode { Events = 0, Discrete = 1, Counters = 2 };

    // settings null: the defaults (step 1, rise).
    HLProcChModuleEventsPerIntervalChInst(const HLProcChModuleEventsPerIntervalConfig *config,
                                          const HLProcChModuleEventsPerIntervalChannelConfig *settings,
                                          HLConfigChannel *channel, QObject *parent = nullptr);
    ~HLProcChModuleEventsPerIntervalChInst() override;

    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override;

    bool isRefused() const { return !m_scanner; }

private:
    HLRelTime m_interval;
    double m_step = 1.0;
    double m_max = 1000.0;
    bool m_countRise = true;
    bool m_countFall = false;
    double m_value = 0.0;
    InputMode m_mode = Events;
    HLRelTime m_position;
    HLRelTime m_nextOutTime;
    HLChannelDataBlockQueue m_queue;
    // Null when the instance is refused or its channel is of no counted kind.
    std::unique_ptr<HLChannelDataSampleIterator> m_scanner;
};

// The run-time events-per-interval module: one instance per input channel.
class HLProcChModuleEventsPerIntervalModule final : public HLProcChModuleInstPerCh
{
    Q_OBJECT
public:
    explicit HLProcChModuleEventsPerIntervalModule(HLConfigProcChModule *config);
    ~HLProcChModuleEventsPerIntervalModule() override;

    HLProcChModuleChInstance *createChannelInstance(HLConfigProcChModule *config, int input, HLConfigChannel *channel,
                                                    const QList<HLConfigChannel *> &outputs) override;
};

#endif // HLPROCCHMODULEEVENTSPERINTERVAL_H
