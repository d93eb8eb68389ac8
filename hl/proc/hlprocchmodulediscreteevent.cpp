/*
 * Turns the level changes of a discrete input into events, with one output per enabled parameter
 * of the matching class. processData walks the bits, shows each new level to the generators and
 * calls emitAt once some output has changed. The outputs keep the order of the enabled parameters,
 * and each emitted list follows it. The previous level and the output states live in the instance,
 * so blocks must arrive in time order.
 */
#include "hl/proc/hlprocchmodulediscreteevent.h"

#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/proc/hlprocchmodulediscreteeventconfig.h"

#include <memory>
#include <vector>

namespace {
class HLProcChModuleDiscreteEventChannelInst final : public HLProcChModuleChInstance
{
public:
    HLProcChModuleDiscreteEventChannelInst(HLConfigProcChModule *config, QObject *parent)
        : HLProcChModuleChInstance(config, parent)
    {
        for (const HLConfigProcChModuleCalcParam *param : config->enabledCalcParams()) {
            if (const auto *kind = qobject_cast<const HLProcChModuleDiscreteEventConfigParam *>(param))
                m_outputs.push_back(Output{std::unique_ptr<HLProcChModuleDiscreteEventGen>(kind->createEventGen())});
        }
        // The edge property is read once here and not asked again for each sample.
        for (Output &out : m_outputs)
            out.edge = out.gen->isEdge();
    }

    void processData(const HLMapIndex &, const HLChannelDataConstPtr &block) override
    {
        // Data types are compared by the address of their type object; the match is what permits
        // the static_cast below.
        if (&block->dataType() != &HLChannelDataTypes::discrete())
            return;
        const auto *data = static_cast<const HLChannelDiscreteData *>(block.data());
        const qint32 n = data->count();
        const auto *bytes = reinterpret_cast<const quint8 *>(data->bits().constData());
        const qint32 offset = data->bitOffset();
        bool emitted = false;
        for (qint32 i = 0; i < n; ++i) {
            const qint32 pos = offset + i;
            // Whole bytes equal to the previous level are skipped at once.
            if (m_havePrev && (pos & 7) == 0 && i + 8 <= n && bytes[pos >> 3] == (m_prev ? 0xFF : 0x00)) {
                // The loop's own ++i adds the eighth step. With a bit offset of 3, samples 0 to 4
                // are tested singly and i = 5 is the first on a byte boundary.
                i += 7;
                continue;
            }
            const bool cur = (bytes[pos >> 3] >> (pos & 7)) & 1;
            // The very first sample gets past this test, so the generators see it with m_havePrev
            // false.
            if (m_havePrev && cur == m_prev)
                continue;
            bool changed = false;
            bool edge = false;
            // All generators are asked before anything is emitted, so outputs that change on the
            // same sample share one emission.
            for (Output &out : m_outputs) {
                const bool d = out.gen->check(cur, m_prev, m_havePrev);
                if (d != out.state) {
                    out.state = d;
                    out.changed = true;
                    changed = true;
                    edge = edge || out.edge;
                }
            }
            if (changed) {
                // Computed from the sample index in whole ticks, so no rounding error builds up
                // along the block.
                const HLRelTime t(data->firstTime().fractCnt() + qint64(i) * data->dt().fractCnt());
                emitAt(t);
                // For an edge at t, the first emission carries true and changed, the one a tick
                // later false and changed. Level outputs appear in the second one as unchanged.
                if (edge)
                    emitAt(t + HLRelTime(1));
                emitted = true;
            }
            m_prev = cur;
            m_havePrev = true;
        }
        // No changed flag is set at this point, so this emission only repeats the current states.
        if (!emitted)
            emitAt(data->lastTime());
    }

private:
    struct Output
    {
        std::unique_ptr<HLProcChModuleDiscreteEventGen> gen;
        bool edge = false;
        bool state = false;
        // Set when the state changes and kept until emitAt has sent that change.
        bool changed = false;
    };

    // One event per output at t; then a raised edge falls back (still changed) and everything else is settled.
    void emitAt(HLRelTime t)
    {
        HLChannelDataConstList list;
        list.reserve(int(m_outputs.size()));
        for (Output &out : m_outputs) {
            list << QSharedPointer<HLChannelEventData>::create(t, out.state, out.changed);
            if (!out.changed)
                continue;
            if (out.edge && out.state)
                out.state = false;
            else
                out.changed = false;
        }
        emit chDataReceived(list);
    }

    std::vector<Output> m_outputs;
    bool m_prev = false;
    bool m_havePrev = false;
};
} // namespace

HLProcChModuleDiscreteEvent::HLProcChModuleDiscreteEvent(HLConfigProcChModule *config, QObject *parent)
    : HLProcChModuleInstPerCh(parent)
{
    createChInstances(config);
}

HLProcChModuleDiscreteEvent::~HLProcChModuleDiscreteEvent() = default;

HLProcChModuleChInstance *HLProcChModuleDiscreteEvent::createChannelInstance(HLConfigProcChModule *config, int,
                                                                             HLConfigChannel *,
                                                                             const QList<HLConfigChannel *> &)
{
    return new HLProcChModuleDiscreteEventChannelInst(config, this);
}
