/*
 * Inverts discrete blocks and events, each input block giving at most one output block. Sampled
 * bits go through a byte-wise shift and complement that also realigns them to bit 0, while an
 * event only has its state flipped. Nothing is carried from one block to the next.
 */
#include "hl/proc/hlprocchmodulelogicalnot.h"

namespace {
class HLProcChModuleLogicalNotChannelInst final : public HLProcChModuleChInstance
{
public:
    using HLProcChModuleChInstance::HLProcChModuleChInstance;

    void processData(const HLMapIndex &, const HLChannelDataConstPtr &block) override
    {
        if (const auto *data = dynamic_cast<const HLChannelDiscreteData *>(block.data())) {
            sendData(QSharedPointer<HLChannelDiscreteData>::create(data->firstTime(), data->dt(), inverted(*data),
                                                                   data->count(), 0));
        } else if (const auto *event = dynamic_cast<const HLChannelEventData *>(block.data())) {
            sendData(QSharedPointer<HLChannelEventData>::create(event->lastTime(), !event->state(), event->changed()));
        }
    }

private:
    // The block's samples inverted, from bit 0 of the first byte; the bits past the last sample stay 0.
    static QByteArray inverted(const HLChannelDiscreteData &data)
    {
        // A negative count is treated as zero, which gives an empty array.
        const qint32 n = qMax(data.count(), 0);
        const qint32 bytes = (n + 7) / 8;
        // May start uninitialized because the loops below together write every byte from 0 to
        // bytes - 1.
        QByteArray out(bytes, Qt::Uninitialized);
        const QByteArray &in = data.bits();
        const auto *src = reinterpret_cast<const quint8 *>(in.constData());
        auto *dst = reinterpret_cast<quint8 *>(out.data());
        const qint32 size = in.size();
        const qint32 first = data.bitOffset() >> 3;
        const int shift = data.bitOffset() & 7;
        // Bytes past the end of the input read as 0.
        const qint32 avail = qMax(size - first, 0);
        qint32 i = 0;
        if (shift == 0) {
            for (const qint32 m = qMin(bytes, avail); i < m; ++i)
                dst[i] = quint8(~src[first + i]);
        } else {
            // Stops one byte early since each step also reads the following byte. With a shift of
            // 3, output bits 0 to 4 come from bits 3 to 7 of one input byte and bits 5 to 7 from
            // bits 0 to 2 of the next.
            for (const qint32 m = qMin(bytes, avail - 1); i < m; ++i)
                dst[i] = quint8(~((unsigned(src[first + i]) >> shift) | (unsigned(src[first + i + 1]) << (8 - shift))));
        }
        for (; i < bytes; ++i)
            dst[i] = quint8(~(first + i < size ? unsigned(src[first + i]) >> shift : 0u));
        // Complementing turned the padding into ones; for n = 10 the mask is 3 and clears bits 2
        // to 7 of the second byte.
        if (n & 7)
            dst[bytes - 1] &= quint8((1u << (n & 7)) - 1);
        return out;
    }
};
} // namespace

HLProcChModuleLogicalNot::HLProcChModuleLogicalNot(HLConfigProcChModule *config, QObject *parent)
    : HLProcChModuleInstPerCh(parent)
{
    createChInstances(config);
}

HLProcChModuleLogicalNot::~HLProcChModuleLogicalNot() = default;

HLProcChModuleChInstance *HLProcChModuleLogicalNot::createChannelInstance(HLConfigProcChModule *config, int,
                                                                          HLConfigChannel *,
                                                                          const QList<HLConfigChannel *> &)
{
    return new HLProcChModuleLogicalNotChannelInst(config, this);
}
