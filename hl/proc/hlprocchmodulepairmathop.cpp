/*
 * Calculates arithmetic results of two analog channels at the sample times of the first one.
 * Blocks are queued until both channels cover a common span; the second channel is then
 * interpolated linearly onto the first one's times, and every operation works on the two equally
 * long arrays. The position and the tail of the second queue that is kept afterwards let
 * interpolation go on across passes.
 */
#include "hl/proc/hlprocchmodulepairmathop.h"

#include "hl/config/proc/hlprocchmodulepairmathopconfig.h"

#include <algorithm>

HLProcChModulePairMathOpChInst::HLProcChModulePairMathOpChInst(const HLConfigProcChModule *config, QObject *parent)
    : HLProcChModuleChInstance(config, parent)
{
    for (HLConfigProcChModuleCalcParam *p : config->enabledCalcParams()) {
        if (auto *op = qobject_cast<HLProcChModulePairMathOpParam *>(p))
            m_ops.emplace_back(op->createOp());
    }
}

HLProcChModulePairMathOpChInst::~HLProcChModulePairMathOpChInst() = default;

void HLProcChModulePairMathOpChInst::processData(const HLMapIndex &key, const HLChannelDataConstPtr &block)
{
    // The type is tested before queuing, which is what makes the static casts to
    // HLChannelAnalogData further down valid.
    if (!dynamic_cast<const HLChannelAnalogData *>(block.data()) || !m_in.append(key.subIndex(), block))
        return;
    const HLRelTime common = m_in.commonTime();
    HLChannelDataBlockQueue &q0 = m_in.queues[0];
    HLChannelDataBlockQueue &q1 = m_in.queues[1];
    if (!common.isValid() || common < q0.start() || common < m_position)
        return;
    const HLRelTime s = std::max(q0.start(), m_position);
    const HLChannelDataConstList first = q0.blocksInInterval(s, common);
    const HLChannelDataConstList second = q1.blocksForInterval(s, common);
    if (second.isEmpty())
        return;

    // Per-pass interpolation state: the previous second sample and the cursor in the current second block.
    HLRelTime c = s;
    bool any = false;
    HLRelTime prevTime = HLRelTime::invalid();
    double prevValue = 0.0;
    if (second.first()->firstTime() > s) {
        // No listed block reaches back to s: the last sample before s is in the held block before them.
        const int k = q1.blocks().indexOf(second.first());
        // Neither a block that is not found (-1) nor the first held block (0) has a predecessor;
        // prevTime then stays invalid and the nearest sample is used instead of interpolation.
        if (k > 0) {
            auto *p = static_cast<const HLChannelAnalogData *>(q1.blocks().at(k - 1).data());
            prevTime = p->lastTime();
            prevValue = p->samples().last();
        }
    }
    int it = 0;
    int cursor = 0;
    for (const HLChannelDataConstPtr &b : first) {
        auto *x = static_cast<const HLChannelAnalogData *>(b.data());
        const HLProcChSampleRange range(*x, c, common);
        const int n = range.count();
        const qint64 dt = x->dt().fractCnt();
        m_second.resize(n);
        for (int i = 0; i < n; ++i) {
            const HLRelTime t = x->firstTime() + HLRelTime(dt * (range.start + i));
            c = t;
            any = true;
            // The last block is never left, so it stays a valid index. The final sample of a
            // skipped block becomes the left point for interpolating across the gap to the next
            // block.
            while (it < second.size() - 1 && second.at(it)->lastTime() < t) {
                auto *w = static_cast<const HLChannelAnalogData *>(second.at(it).data());
                prevTime = w->lastTime();
                prevValue = w->samples().last();
                cursor = 0;
                ++it;
            }
            auto *w = static_cast<const HLChannelAnalogData *>(second.at(it).data());
            const qint64 g = w->firstTime().fractCnt();
            const qint64 e = w->dt().fractCnt();
            qint64 next = g + qint64(cursor) * e;
            if (next < t.fractCnt()) {
                // Rounds up to the first sample at or after t, limited to the last one. With g =
                // 0, e = 10 and t = 25 the cursor becomes 3 (time 30), and sample 2 at time 20 is
                // the left point.
                cursor = int(std::min<qint64>(w->count() - 1, (t.fractCnt() - g + e - 1) / e));
                if (cursor > 0) {
                    prevTime = HLRelTime(g + qint64(cursor - 1) * e);
                    prevValue = w->samples().at(cursor - 1);
                }
                next = g + qint64(cursor) * e;
            }
            double y;
            if (next == t.fractCnt()) {
                y = w->samples().at(cursor);
                // Moving on at once means that with equal steps the next first sample finds its
                // match without a search.
                if (cursor < w->count() - 1)
                    ++cursor;
            } else if (next < t.fractCnt() || !prevTime.isValid()) {
                // Before the second channel's first sample, or past its last one: the nearest sample.
                y = w->samples().at(cursor);
            } else {
                const double p = prevValue;
                // The fraction of the way from the left point to the next sample; the common
                // divisor cancels out. With 4 at time 20 and 8 at time 30, t = 25 gives r = 0.5
                // and y = 6.
                const double r = (double((t - prevTime).fractCnt()) / 1e11) / (double(next - prevTime.fractCnt()) / 1e11);
                y = p + (w->samples().at(cursor) - p) * r;
            }
            // The point just calculated becomes the left point. It lies on the same line, so the
            // result does not change: going on from 6 at 25 to 8 at 30, t = 27 gives 6.8, as from
            // the original samples.
            prevTime = t;
            prevValue = y;
            m_second[i] = y;
        }
        HLChannelDataConstList out;
        const HLRelTime t0 = x->firstTime() + HLRelTime(dt * range.start);
        for (const auto &op : m_ops) {
            QVector<double> values(n);
            // Only the first channel's data needs the offset, because m_second was filled from
            // index 0 for the selected range.
            op->calc(x->samples().constData() + range.start, m_second.constData(), n, values.data());
            out << HLChannelDataConstPtr(new HLChannelAnalogData(t0, x->dt(), values));
        }
        emit chDataReceived(out);
    }
    if (!any)
        return;
    // One tick past the last sample handled, so that the next pass does not calculate it again.
    m_position = c + HLRelTime(1);
    q0.dropBefore(m_position);
    // Keep the second channel's last sample at or before c for the next interpolation: it is in the block the
    // iterator stopped at, or, when that block starts after c (a gap), the last one of the block before it.
    HLRelTime keep = second.at(it)->firstTime();
    if (keep > c) {
        const int k = q1.blocks().indexOf(second.at(it));
        // With no block before it, keep remains the start of the current block.
        if (k > 0)
            keep = q1.blocks().at(k - 1)->lastTime();
    }
    q1.dropBefore(keep - HLRelTime(1));
}

HLProcChModulePairMathOpModule::HLProcChModulePairMathOpModule(HLConfigProcChModule *config)
{
    // Called from this constructor because virtual calls reach this class's createChannelInstance
    // only once the base part has been built.
    createChInstances(config);
}

HLProcChModulePairMathOpModule::~HLProcChModulePairMathOpModule() = default;

HLProcChModuleChInstance *HLProcChModulePairMathOpModule::createChannelInstance(HLConfigProcChModule *config, int,
                                                                                HLConfigChannel *,
                                                                                const QList<HLConfigChannel *> &)
{
    return new HLProcChModulePairMathOpChInst(config);
}
