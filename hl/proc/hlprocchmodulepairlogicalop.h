#ifndef HLPROCCHMODULEPAIRLOGICALOP_H
#define HLPROCCHMODULEPAIRLOGICALOP_H

#include "hl/proc/hlprocchmodulepair.h"

#include <QByteArray>

#include <memory>
#include <vector>

class HLProcChPairLogicalOp;

// One pair of discrete or event channels: per enabled operation the operation of the two states at each point
// of the first channel (discrete blocks with the first channel's timing) or at each change (events).
class HLProcChModulePairLogicalOpChInst : public HLProcChModuleChInstance
{
    Q_OBJECT
public:
    explicit HLProcChModulePairLogicalOpChInst(const HLConfigProcChModule *config, QObject *parent = nullptr);
    ~HLProcChModulePairLogicalOpChInst() override;

    void setInputKinds(bool firstEvents, bool secondEvents);
    // key.subIndex(): 0 first channel, 1 second.
    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override;

private:
    void eventsWithEvents(const HLChannelDataConstList &first, const HLChannelDataConstList &second);
    void eventsWithDiscrete(const HLChannelDataConstList &first, const HLChannelDataConstList &second,
                            HLRelTime common);
    void discreteFirst(const HLChannelDataConstList &first, const HLChannelDataConstList &second, HLRelTime common);
    void emitEvents();

    bool m_firstEvents = false;
    bool m_secondEvents = false;
    HLProcChPairQueues m_in;
    std::vector<std::unique_ptr<HLProcChPairLogicalOp>> m_ops;
    HLRelTime m_position{0};
    // The last time handled in this pass (invalid: nothing).
    HLRelTime m_done = HLRelTime::invalid();
    bool m_first = false;
    bool m_second = false;
    QByteArray m_lastOut;
    // Scratch of discrete passes: per first-channel sample its (first, second) row.
    std::vector<quint8> m_rows;
};

class HLProcChModulePairLogicalOpModule final : public HLProcChModulePairModule
{
    Q_OBJECT
public:
    explicit HLProcChModulePairLogicalOpModule(HLConfigProcChModule *config);
    ~HLProcChModulePairLogicalOpModule() override;

    HLProcChModuleChInstance *createChannelInstance(HLConfigProcChModule *config, int input, HLConfigChannel *channel,
                                                    const QList<HLConfigChannel *> &outputs) override;

protected:
    void pairConnected(HLProcChModuleChInstance *instance, HLConfigChannel *first, HLConfigChannel *second) override;
};

#endif // HLPROCCHMODULEPAIRLOGICALOP_H
