#include "hl/proc/hlprocchmodulepairlogicalop.h"

#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/proc/hlprocchmodulepairlogicalopconfig.h"

HLProcChModulePairLogicalOpChInst::HLProcChModulePairLogicalOpChInst(const HLConfigProcChModule *config,
                                                                     QObject *parent)
    : HLProcChModuleChInstance(config, parent)
{
    for (HLConfigProcChModuleCalcParam *p : config->enabledCalcParams()) {
        if (auto *op = qobject_cast<HLProcChModulePairLogicalOpParam *>(p))
            m_ops.emplace_back(op->createOp());
    }
    m_lastOut = QByteArray(int(m_ops.size()), '\0');
}

HLProcChModulePairLogicalOpChInst::~HLProcChModulePairLogicalOpChInst() = default;

void HLProcChModulePairLogicalOpChInst::setInputKinds(bool firstEvents, bool secondEvents)
{
    m_firstEvents = firstEvents;
    m_secondEvents = secondEvents;
}

void HLProcChModulePairLogicalOpChInst::processData(const HLMapIndex &key, const HLChannelDataConstPtr &block)
{
    if (!m_in.append(key.subIndex(), block))
        return;
    const HLRelTime common = m_in.commonTime();
    if (!common.isValid() || common < m_position)
        return;
    const HLChannelDataConstList first = m_in.queues[0].blocksInInterval(m_position, common);
    const HLChannelDataConstList second = m_in.queues[1].blocksInInterval(m_position, common);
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
    int i = 0, k = 0;
    while (i < first.size() || k < second.size()) {
        const HLRelTime ta = i < first.size() ? first.at(i)->firstTime() : HLRelTime::invalid();
        const HLRelTime tb = k < second.size() ? second.at(k)->firstTime() : HLRelTime::invalid();
        HLRelTime t;
        if (!tb.isValid() || (ta.isValid() && ta <= tb))
            t = ta;
        else
            t = tb;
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

void HLProcChModulePairLogicalOpChInst::eventsWithDiscrete(const HLChannelDataConstList &first,
                                                           const HLChannelDataConstList &second, HLRelTime common)
{
    int i = 0;
    const HLRelTime from = m_position;
    for (const HLChannelDataConstPtr &b : second) {
        auto *d = dynamic_cast<const HLChannelTimeData *>(b.data());
        if (!d)
            continue;
        const HLProcChSampleRange range(*d, from, common);
        for (int s = range.start; s < range.start + range.count(); ++s) {
            const HLRelTime t = d->firstTime() + HLRelTime(d->dt().fractCnt() * s);
            const bool v = d->value(s).toBool();
            for (; i < first.size() && first.at(i)->firstTime() <= t; ++i) {
                if (auto *e = dynamic_cast<const HLChannelEventData *>(first.at(i).data()))
                    m_first = e->state();
                m_position = first.at(i)->firstTime();
                if (m_position == t)
                    m_second = v;
                emitEvents();
            }
            if (v != m_second) {
                m_second = v;
                m_position = t;
                emitEvents();
            }
            m_done = t;
        }
    }
}

void HLProcChModulePairLogicalOpChInst::discreteFirst(const HLChannelDataConstList &first,
                                                      const HLChannelDataConstList &second, HLRelTime common)
{
    int blockIt = 0;
    int cursor = 0;
    int eventIt = 0;
    const HLRelTime from = m_position;
    for (const HLChannelDataConstPtr &b : first) {
        auto *d = dynamic_cast<const HLChannelTimeData *>(b.data());
        if (!d)
            continue;
        const HLProcChSampleRange range(*d, from, common);
        const int n = range.count();
        std::vector<QByteArray> bits(m_ops.size(), QByteArray((n + 7) / 8, '\0'));
        for (int s = 0; s < n; ++s) {
            const HLRelTime t = d->firstTime() + HLRelTime(d->dt().fractCnt() * (range.start + s));
            const bool a = d->value(range.start + s).toBool();
            m_position = t;
            m_done = t;
            if (m_secondEvents) {
                for (; eventIt < second.size() && second.at(eventIt)->firstTime() <= t; ++eventIt) {
                    if (auto *e = dynamic_cast<const HLChannelEventData *>(second.at(eventIt).data()))
                        m_second = e->state();
                }
            } else {
                for (; blockIt < second.size() && second.at(blockIt)->lastTime() < t; ++blockIt) {
                    auto *sd = dynamic_cast<const HLChannelTimeData *>(second.at(blockIt).data());
                    if (sd && sd->count() > 0)
                        m_second = sd->value(sd->count() - 1).toBool();
                    cursor = 0;
                }
                if (blockIt < second.size()) {
                    auto *sd = dynamic_cast<const HLChannelTimeData *>(second.at(blockIt).data());
                    if (sd && sd->count() > 0) {
                        const qint64 g = sd->firstTime().fractCnt();
                        const qint64 e = sd->dt().fractCnt();
                        if (g + qint64(cursor) * e < t.fractCnt())
                            cursor = int((t.fractCnt() - g + e - 1) / e);
                        cursor = std::min(cursor, sd->count() - 1);
                        m_second = sd->value(cursor).toBool();
                    }
                }
            }
            for (size_t j = 0; j < m_ops.size(); ++j) {
                if (m_ops[j]->calc(a, m_second))
                    bits[j][s / 8] = char(quint8(bits[j].at(s / 8)) | (1u << (s % 8)));
            }
        }
        HLChannelDataConstList out;
        const HLRelTime t0 = d->firstTime() + HLRelTime(d->dt().fractCnt() * range.start);
        for (size_t j = 0; j < m_ops.size(); ++j)
            out << HLChannelDataConstPtr(new HLChannelDiscreteData(t0, d->dt(), bits[j], n, 0));
        emit chDataReceived(out);
    }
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
        return ch->dataDescr() && &ch->dataDescr()->dataType() == &HLChannelDataTypes::events();
    };
    if (auto *inst = qobject_cast<HLProcChModulePairLogicalOpChInst *>(instance))
        inst->setInputKinds(isEvents(first), isEvents(second));
}
