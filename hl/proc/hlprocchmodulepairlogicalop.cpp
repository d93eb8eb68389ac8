/*
 * Combines the states of two channels with each enabled logical operation. Incoming blocks are
 * queued; once both channels reach past the current position, a pass runs over the time they have
 * in common and one of three routines is used, depending on which inputs are events. The routines
 * share the position, the last known state of each input and the time handled so far, which is
 * what lets a pass continue where the previous one stopped. Results leave as lists with one entry
 * per operation, in the order of the enabled parameters.
 */
#include "hl/proc/hlprocchmodulepairlogicalop.h"

#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/proc/hlprocchmodulepairlogicalopconfig.h"

#include <algorithm>

HLProcChModulePairLogicalOpChInst::HLProcChModulePairLogicalOpChInst(const HLConfigProcChModule *config,
                                                                     QObject *parent)
    : HLProcChModuleChInstance(config, parent)
{
    // The order of m_ops fixes the order of the outputs in each emitted list; parameters of
    // another type get no entry.
    for (HLConfigProcChModuleCalcParam *p : config->enabledCalcParams()) {
        if (auto *op = qobject_cast<HLProcChModulePairLogicalOpParam *>(p))
            m_ops.emplace_back(op->createOp());
    }
    // One byte per operation, starting as false, so a first result of true is reported as changed
    // and a first result of false is not.
    m_lastOut = QByteArray(int(m_ops.size()), '\0');
}

HLProcChModulePairLogicalOpChInst::~HLProcChModulePairLogicalOpChInst() = default;

void HLProcChModulePairLogicalOpChInst::setInputKinds(bool firstEvents, bool secondEvents)
{
    // These flags pick the routine in processData, so they have to be set before the first block
    // comes in.
    m_firstEvents = firstEvents;
    m_secondEvents = secondEvents;
}

void HLProcChModulePairLogicalOpChInst::processData(const HLMapIndex &key, const HLChannelDataConstPtr &block)
{
    if (!m_in.append(key.subIndex(), block))
        return;
    const HLRelTime common = m_in.commonTime();
    // Without a block from both channels, or with no time beyond what was already handled, the
    // block just waits in its queue.
    if (!common.isValid() || common < m_position)
        return;
    const HLChannelDataConstList first = m_in.queues[0].blocksInInterval(m_position, common);
    const HLChannelDataConstList second = m_in.queues[1].blocksInInterval(m_position, common);
    // Reset so that a pass that finds nothing to handle can be told apart: the position and both
    // queues then stay as they are.
    m_done = HLRelTime::invalid();
    if (m_firstEvents && m_secondEvents)
        eventsWithEvents(first, second);
    else if (m_firstEvents)
        eventsWithDiscrete(first, second, common);
    else
        discreteFirst(first, second, common);
    if (!m_done.isValid())
        return;
    // Everything up to m_done is handled; a block ending later (an event one tick on) stays for the next pass.
    m_position = m_done + HLRelTime(1);
    m_in.queues[0].dropBefore(m_done);
    m_in.queues[1].dropBefore(m_done);
}

// Emits one event per operation at m_position, even for results that stayed the same; only the
// changed flag tells them apart. The caller must have set m_position, m_first and m_second for
// that moment.
void HLProcChModulePairLogicalOpChInst::emitEvents()
{
    HLChannelDataConstList out;
    for (size_t j = 0; j < m_ops.size(); ++j) {
        const bool r = m_ops[j]->calc(m_first, m_second);
        const bool changed = r != bool(m_lastOut.at(int(j)));
        if (changed)
            m_lastOut[int(j)] = char(r);
        out << HLChannelDataConstPtr(new HLChannelEventData(m_position, r, changed));
    }
    emit chDataReceived(out);
}

void HLProcChModulePairLogicalOpChInst::eventsWithEvents(const HLChannelDataConstList &first,
                                                         const HLChannelDataConstList &second)
{
    // Merges the two lists by time. Events at 10 and 20 on the first channel and at 10 and 15 on
    // the second give outputs at 10, 15 and 20.
    int i = 0, k = 0;
    while (i < first.size() || k < second.size()) {
        const HLRelTime ta = i < first.size() ? first.at(i)->firstTime() : HLRelTime::invalid();
        const HLRelTime tb = k < second.size() ? second.at(k)->firstTime() : HLRelTime::invalid();
        HLRelTime t;
        // A list that has run out yields an invalid time, so validity is tested before the two
        // times are compared.
        if (!tb.isValid() || (ta.isValid() && ta <= tb))
            t = ta;
        else
            t = tb;
        // Both this branch and the next one run when the times are equal, so simultaneous events
        // update both states before a single output. At least one of them matches in every round,
        // which ends the loop.
        if (i < first.size() && ta == t) {
            if (auto *e = dynamic_cast<const HLChannelEventData *>(first.at(i).data()))
                m_first = e->state();
            ++i;
        }
        if (k < second.size() && tb == t) {
            if (auto *e = dynamic_cast<const HLChannelEventData *>(second.at(k).data()))
                m_second = e->state();
            ++k;
        }
        m_position = t;
        m_done = t;
        emitEvents();
    }
}

namespace {
// The samples of a sampled block as bits: packed bits read in place, other kinds through their values.
class BitReader
{
public:
    explicit BitReader(const HLChannelTimeData *block = nullptr) { reset(block); }
    void reset(const HLChannelTimeData *block)
    {
        m_block = block;
        m_bits = nullptr;
        m_offset = 0;
        if (auto *d = dynamic_cast<const HLChannelDiscreteData *>(block)) {
            // Points into the block's own bytes, so the block must outlive the reader.
            m_bits = reinterpret_cast<const quint8 *>(d->bits().constData());
            m_offset = d->bitOffset();
        }
    }
    // The index is not checked: it must lie within the block, and a reader reset to null must not
    // be called. With an offset of 3, sample 6 is at position 9, which is bit 1 of byte 1.
    bool operator()(int i) const
    {
        if (m_bits) {
            const int pos = i + m_offset;
            return (m_bits[pos >> 3] >> (pos & 7)) & 1;
        }
        return m_block->value(i).toBool();
    }

private:
    const HLChannelTimeData *m_block = nullptr;
    const quint8 *m_bits = nullptr;
    int m_offset = 0;
};

// Returns the unchanged current state for a block that is not an event.
bool eventState(const HLChannelDataConstPtr &block, bool current)
{
    auto *e = dynamic_cast<const HLChannelEventData *>(block.data());
    return e ? e->state() : current;
}
} // namespace

// Walks the samples of the second channel and slots the first channel's events in between. Output
// arises at each first event and at each sample where the second state flips. With samples 0 at 10
// and 1 at 20 and an event at 15, the event is combined with 0 and a further output follows at 20.
void HLProcChModulePairLogicalOpChInst::eventsWithDiscrete(const HLChannelDataConstList &first,
                                                           const HLChannelDataConstList &second, HLRelTime common)
{
    int i = 0;
    // Saved because m_position moves with every output, while the sample ranges must be cut from
    // the start of the pass.
    const HLRelTime from = m_position;
    for (const HLChannelDataConstPtr &b : second) {
        auto *d = dynamic_cast<const HLChannelTimeData *>(b.data());
        if (!d)
            continue;
        const HLProcChSampleRange range(*d, from, common);
        if (range.count() == 0)
            continue;
        const BitReader bit(d);
        const qint64 f = d->firstTime().fractCnt();
        const qint64 dt = d->dt().fractCnt();
        for (int s = range.start; s < range.end; ++s) {
            const qint64 t = f + dt * s;
            const bool v = bit(s);
            for (; i < first.size() && first.at(i)->firstTime().fractCnt() <= t; ++i) {
                m_first = eventState(first.at(i), m_first);
                m_position = first.at(i)->firstTime();
                // An event at exactly the sample's time already sees the new sample; the check for
                // a flip below then finds no difference and does not emit a second time.
                if (m_position.fractCnt() == t)
                    m_second = v;
                emitEvents();
            }
            if (v != m_second) {
                m_second = v;
                m_position = HLRelTime(t);
                emitEvents();
            }
        }
        // Only the time up to the last sample read counts as handled, so first events after it
        // wait until the second state there is known.
        m_done = HLRelTime(f + dt * (range.end - 1));
    }
}

// Produces one discrete block per operation for each sampled block of the first channel. The
// second state comes from the latest event at or before the sample or, for a sampled channel, from
// the first sample at or after it.
void HLProcChModulePairLogicalOpChInst::discreteFirst(const HLChannelDataConstList &first,
                                                      const HLChannelDataConstList &second, HLRelTime common)
{
    // The second channel: the event or block reached so far and, for blocks, the sample cursor in it.
    int blockIt = -1;
    int cursor = 0;
    int eventIt = 0;
    const HLChannelTimeData *sd = nullptr;
    BitReader secondBit;
    qint64 g = 0, e = 1, secondLast = 0;
    // Makes block k current and loads its timing. Past the end of the list, or for an empty or
    // unsampled block, sd becomes null, and g, e and secondLast must not be relied on.
    auto enterBlock = [&](int k) {
        blockIt = k;
        cursor = 0;
        sd = k < second.size() ? dynamic_cast<const HLChannelTimeData *>(second.at(k).data()) : nullptr;
        if (sd && sd->count() <= 0)
            sd = nullptr;
        secondBit.reset(sd);
        if (sd) {
            g = sd->firstTime().fractCnt();
            e = sd->dt().fractCnt();
            secondLast = sd->lastTime().fractCnt();
        }
    };
    if (!m_secondEvents)
        enterBlock(0);

    // Each operation's results for the four input pairs, bit (first * 2 + second).
    std::vector<quint8> tables(m_ops.size(), 0);
    // Calculating the four cases once replaces a virtual-style call per sample by a bit lookup.
    // AND is true only in row 3, giving table 8; OR is true in rows 1 to 3, giving 14.
    for (size_t j = 0; j < m_ops.size(); ++j) {
        for (int row = 0; row < 4; ++row) {
            if (m_ops[j]->calc(row & 2, row & 1))
                tables[j] = quint8(tables[j] | (1u << row));
        }
    }
    const HLRelTime from = m_position;
    bool secondState = m_second;
    for (const HLChannelDataConstPtr &b : first) {
        auto *d = dynamic_cast<const HLChannelTimeData *>(b.data());
        if (!d)
            continue;
        const HLProcChSampleRange range(*d, from, common);
        const int n = range.count();
        const qint64 f = d->firstTime().fractCnt();
        const qint64 dt = d->dt().fractCnt();
        // Per sample the row of its input pair, then per operation the rows' results packed into bits.
        m_rows.resize(size_t(n));
        quint8 *rows = m_rows.data();
        const BitReader firstBit(d);
        for (int s = 0; s < n;) {
            const qint64 t = f + dt * (range.start + s);
            const bool a = firstBit(range.start + s);
            if (m_secondEvents) {
                // The cursor only moves forward, across first blocks too, so each event is read
                // once and the last one reached keeps its state.
                for (; eventIt < second.size() && second.at(eventIt)->firstTime().fractCnt() <= t; ++eventIt)
                    secondState = eventState(second.at(eventIt), secondState);
            } else if (blockIt < second.size()) {
                // Blocks ending before t give their last sample; then the first sample at or after t.
                while (blockIt < second.size() && (!sd || secondLast < t)) {
                    // This value remains in force if no further block follows, so the second
                    // channel's last sample is held for the rest of the pass.
                    if (sd)
                        secondState = secondBit(sd->count() - 1);
                    enterBlock(blockIt + 1);
                }
                // Needs equal steps and t on the second block's grid. With g = 100, step 10 and t
                // = 120, j0 is 2; if 5 samples are left and the second block has 6, len is 4. The
                // loop above made sure that the block does not end before t, so len is at least 1
                // and s advances.
                if (sd && e == dt && t >= g && (t - g) % e == 0) {
                    // The second block samples at the first's times: the samples it covers pair up directly.
                    const int j0 = int((t - g) / e);
                    const int len = int(std::min<qint64>(n - s, sd->count() - j0));
                    for (int k = 0; k < len; ++k)
                        rows[s + k] = quint8((firstBit(range.start + s + k) ? 2 : 0) | (secondBit(j0 + k) ? 1 : 0));
                    cursor = j0 + len - 1;
                    secondState = secondBit(cursor);
                    s += len;
                    continue;
                }
                if (sd) {
                    const qint64 next = g + qint64(cursor) * e;
                    if (next < t) {
                        // Usually one step is enough; otherwise the index is computed by rounding
                        // up. With g = 100, e = 10 and t = 125 the result is 3, the sample at 130.
                        // The limit keeps the cursor on the block's last sample.
                        if (next + e >= t && cursor + 1 < sd->count())
                            ++cursor;
                        else
                            cursor = int(std::min<qint64>(sd->count() - 1, (t - g + e - 1) / e));
                    }
                    secondState = secondBit(cursor);
                }
            }
            rows[s] = quint8((a ? 2 : 0) | (secondState ? 1 : 0));
            ++s;
        }
        // A block without samples in range must not move m_done, or times that were never read
        // would count as handled.
        if (n > 0) {
            m_position = HLRelTime(f + dt * (range.start + n - 1));
            m_done = m_position;
        }
        HLChannelDataConstList out;
        const HLRelTime t0(f + dt * range.start);
        for (const quint8 table : tables) {
            QByteArray bits((n + 7) / 8, '\0');
            auto *o = reinterpret_cast<quint8 *>(bits.data());
            for (int k = 0; k * 8 < n; ++k) {
                unsigned v = 0;
                // Looks up each sample's row in the table, lowest bit first. With AND (table 8),
                // rows 3, 1, 2, 3 give bits 1, 0, 0, 1, so the byte is 9. Unused bits of the last
                // byte stay 0.
                for (int q = 0, m = std::min(8, n - k * 8); q < m; ++q)
                    v |= ((table >> rows[k * 8 + q]) & 1u) << q;
                o[k] = quint8(v);
            }
            out << HLChannelDataConstPtr(new HLChannelDiscreteData(t0, d->dt(), bits, n, 0));
        }
        emit chDataReceived(out);
    }
    // Carries the second state into the next pass, where it applies until a newer event or sample
    // replaces it.
    m_second = secondState;
}

HLProcChModulePairLogicalOpModule::HLProcChModulePairLogicalOpModule(HLConfigProcChModule *config)
{
    createChInstances(config);
}

HLProcChModulePairLogicalOpModule::~HLProcChModulePairLogicalOpModule() = default;

HLProcChModuleChInstance *HLProcChModulePairLogicalOpModule::createChannelInstance(HLConfigProcChModule *config, int,
                                                                                   HLConfigChannel *,
                                                                                   const QList<HLConfigChannel *> &)
{
    return new HLProcChModulePairLogicalOpChInst(config);
}

void HLProcChModulePairLogicalOpModule::pairConnected(HLProcChModuleChInstance *instance, HLConfigChannel *first,
                                                      HLConfigChannel *second)
{
    auto isEvents = [](HLConfigChannel *ch) {
        // Types are compared by address, not by content. A channel without a data description
        // counts as sampled.
        return ch->dataDescr() && &ch->dataDescr()->dataType() == &HLChannelDataTypes::events();
    };
    if (auto *inst = qobject_cast<HLProcChModulePairLogicalOpChInst *>(instance))
        inst->setInputKinds(isEvents(first), isEvents(second));
}
